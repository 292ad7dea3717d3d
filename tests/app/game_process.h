#pragma once
// The real executable run as a player's shell would run it: its own process,
// its own environment and start folder, its exit code and what it said on
// stderr. A crash reads as 128 + the signal, as in a shell.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace rm {

struct GameRun {
    std::vector<std::string> args;
    // Variables to set, or to unset (nullopt), over the test's own environment.
    std::map<std::string, std::optional<std::string>> env;
    std::string cwd;                    // empty: the test's own
    int stdoutFd = -1;                  // -1: /dev/null
};

struct GameExit {
    int code = -1;
    std::string err;
};

inline pid_t StartGame(const GameRun& run, const std::string& errFile) {
    std::map<std::string, std::optional<std::string>> env = {{"SDL_VIDEODRIVER", "offscreen"},
                                                              {"SDL_AUDIODRIVER", "dummy"}};
    for (const auto& [k, v] : run.env) env[k] = v;
    std::vector<std::string> envText;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (!env.count(entry.substr(0, entry.find('=')))) envText.push_back(entry);
    }
    for (const auto& [k, v] : env)
        if (v) envText.push_back(k + "=" + *v);
    std::vector<std::string> argText = {RM_GAME_EXE};
    argText.insert(argText.end(), run.args.begin(), run.args.end());
    std::vector<char*> argv, envp;
    for (auto& a : argText) argv.push_back(a.data());
    for (auto& e : envText) envp.push_back(e.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (run.stdoutFd >= 0) posix_spawn_file_actions_adddup2(&actions, run.stdoutFd, STDOUT_FILENO);
    else posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (!run.cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, run.cwd.c_str());
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

inline GameExit WaitForGame(pid_t pid, const std::string& errFile) {
    GameExit r;
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid)
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
    std::ifstream in(errFile, std::ios::binary);
    r.err.assign(std::istreambuf_iterator<char>(in), {});
    std::filesystem::remove(errFile);
    return r;
}

inline GameExit RunGame(const GameRun& run, const std::string& errFile) {
    return WaitForGame(StartGame(run, errFile), errFile);
}

}  // namespace rm
