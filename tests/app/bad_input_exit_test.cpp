// The game as a careless user, a hostile file and a full disk meet it: every
// bad file or flag is refused with exit 2 and a message naming it; a write
// that fails is said, never passed off as done; a device or a pipe in place of
// a file is never read, so nothing hangs and nothing grows.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/app/game_process.h"
#include "tests/support/test_world.h"

namespace rm {
namespace {

namespace fs = std::filesystem;

// A folder of its own for each run, with the odd files the cases point at,
// and, where the machine allows, a tiny file system that is full.
struct BadInput : ::testing::Test {
    fs::path dir = fs::path(::testing::TempDir()) / ("bad-input-" + std::to_string(::getpid()));
    fs::path full = dir / "full";
    bool haveFullDisk = false;

    BadInput() {
        fs::remove_all(dir);
        fs::create_directories(dir / "xdg");
        fs::create_directories(dir / "start");
        ::mkfifo((dir / "pipe").c_str(), 0600);
        Sparse(dir / "big.rms", 2u << 20);
        Write("seconds.rms", "seconds 172800\n");
        Write("rate.rms", "frames 30\ncall Menu RateBtnUp\nframes 1\n");
        Write("broken.json", "store_page = https://store.example/");
        Write("long.json", R"({"store_page": "https://store.example/)" + std::string(3000, 'a') + "\"}");
        Scenes("list-zero", "/dev/zero", "");
        Scenes("scene-urandom", "", "/dev/urandom");
        Scenes("scene-pipe", "", "");
        ::mkfifo((dir / "scene-pipe" / "S.json").c_str(), 0600);
        Scenes("scene-big", "", "");
        Sparse(dir / "scene-big" / "S.json", 9u << 20);
        // Root can make a 64 KB file system and fill it; elsewhere those rows wait.
        fs::create_directories(full);
        haveFullDisk = ::mount("tmpfs", full.c_str(), "tmpfs", 0, "size=64k") == 0;
        if (haveFullDisk) {
            std::ofstream fill(full / "fill", std::ios::binary);
            const std::string block(4096, 'x');
            for (int i = 0; i < 64 && fill; ++i) fill << block << std::flush;
        }
    }
    ~BadInput() override {
        if (haveFullDisk) ::umount2(full.c_str(), MNT_DETACH);
        fs::remove_all(dir);
    }
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name, std::ios::binary) << text; }
    static void Sparse(const fs::path& p, std::uintmax_t size) {
        std::ofstream(p).close();
        fs::resize_file(p, size);
    }
    // A scenes folder listing one scene S; a link replaces the list or the scene.
    void Scenes(const std::string& name, const std::string& listLink, const std::string& sceneLink) {
        const fs::path d = dir / name;
        fs::create_directories(d);
        if (listLink.empty()) std::ofstream(d / "scenes.json") << R"({"scenes":["S"]})";
        else fs::create_symlink(listLink, d / "scenes.json");
        if (!sceneLink.empty()) fs::create_symlink(sceneLink, d / "S.json");
    }
    std::string P(const std::string& rel) const { return (dir / rel).string(); }
};

TEST_F(BadInput, EachIsRefusedOrSaidByName) {
    const std::string drive = TestWorld::SourcePath("tests/app/scenes");
    const std::string data = P("data");
    const std::string longAddress = "https://store.example/" + std::string(3000, 'a');
    const std::string notUtf8 = "https://store.example/\x80\xff";
    using Env = std::map<std::string, std::optional<std::string>>;
    struct Case {
        std::string what;
        std::vector<std::string> args;
        int code;
        std::string says;
        Env env = {};
        std::string traceHas = {};     // in the trace written to dir/t.jsonl
        std::string cwd = {};
        std::string absent = {};       // a path the run must not leave behind
        bool needsFullDisk = false;
    };
    const std::vector<Case> cases = {
        // Files that never end or never come.
        {"script from /dev/zero", {"--headless", "--script", "/dev/zero"}, 2,
         "/dev/zero: cannot read the script: it is a character device, not a regular file"},
        {"script from a FIFO", {"--headless", "--script", P("pipe")}, 2,
         P("pipe") + ": cannot read the script: it is a named pipe (FIFO), not a regular file"},
        {"script of 2 MB", {"--headless", "--script", P("big.rms")}, 2, "big.rms: cannot read the script: it is larger than 1 MB"},
        {"config from /dev/urandom", {"--headless", "--scenes", drive, "--config", "/dev/urandom"}, 2,
         "--config: config file \"/dev/urandom\" cannot be read: it is a character device"},
        {"config from a FIFO", {"--headless", "--scenes", drive, "--config", P("pipe")}, 2,
         "cannot be read: it is a named pipe (FIFO)"},
        {"scene list linked to /dev/zero", {"--headless", "--scenes", P("list-zero")}, 2,
         "list-zero/scenes.json: expected a readable file of at most 8 MB, but it is a character device"},
        {"scene linked to /dev/urandom", {"--headless", "--scenes", P("scene-urandom")}, 2,
         "scene-urandom/S.json: expected a readable file of at most 8 MB, but it is a character device"},
        {"scene that is a FIFO", {"--headless", "--scenes", P("scene-pipe")}, 2,
         "scene-pipe/S.json: expected a readable file of at most 8 MB, but it is a named pipe (FIFO)"},
        {"scene of 9 MB", {"--headless", "--scenes", P("scene-big")}, 2, "scene-big/S.json: expected a readable file of at most 8 MB, but it is larger than 8 MB"},
        {"named config that is not JSON", {"--headless", "--scenes", drive, "--config", P("broken.json")}, 2,
         "--config: config file \"" + P("broken.json") + "\" is not valid JSON"},
        // Frame times and the frames they make.
        {"frame time under a millisecond", {"--headless", "--frame-time", "0.0009"}, 2,
         "flag --frame-time: expected seconds from 0.001 to 1, got \"0.0009\""},
        {"frame time of 1e-30", {"--headless", "--frame-time", "1e-30"}, 2, "flag --frame-time: expected seconds from 0.001 to 1"},
        {"seconds past the frame limit", {"--headless", "--scenes", drive, "--frame-time", "0.001", "--script", P("seconds.rms")}, 2,
         "seconds.rms:1: expected at most 10000000 frames, but 172800 s at the frame time of 0.001 s make"},
        // Empty values, as an unset variable in a script gives them.
        {"empty --data-dir", {"--headless", "--data-dir", ""}, 2, "flag --data-dir needs a value, but it is empty", {}, {}, {}, "xdg/ride-missions"},
        {"empty --config", {"--headless", "--config", ""}, 2, "flag --config needs a value, but it is empty"},
        {"empty --scenes", {"--headless", "--scenes", ""}, 2, "flag --scenes needs a value, but it is empty"},
        {"empty --trace", {"--headless", "--trace", ""}, 2, "flag --trace needs a value, but it is empty"},
        {"empty --screenshot", {"--headless", "--screenshot", ""}, 2, "flag --screenshot needs a value, but it is empty"},
        {"empty --script", {"--headless", "--script", ""}, 2, "flag --script needs a value, but it is empty"},
        {"empty --store-page", {"--headless", "--store-page", ""}, 2, "flag --store-page needs a value, but it is empty"},
        // Web addresses too long to be pages: refused where they are read.
        {"long address from a flag", {"--headless", "--scenes", drive, "--store-page", longAddress}, 2,
         "--store-page is 3022 bytes long, more than the 2048 a web address may have"},
        {"long address in a named config", {"--headless", "--scenes", drive, "--config", P("long.json")}, 2,
         "--config: config file \"" + P("long.json") + "\" at /store_page: \"store_page\" is 3022 bytes long"},
        {"long address from the environment", {"--headless", "--scenes", drive}, 0,
         "environment variable RIDE_MISSIONS_STORE_PAGE is 3022 bytes long, more than the 2048 a web address may have",
         {{"RIDE_MISSIONS_STORE_PAGE", longAddress}}},
        // No home: nothing lands in the folder the game was started from.
        {"no HOME and no XDG_DATA_HOME", {"--headless", "--frames", "2", "--trace", P("t.jsonl")}, 0,
         "settings: there is no home folder to keep progress in (neither HOME nor an absolute XDG_DATA_HOME is set); progress is kept for this run only",
         {{"HOME", std::nullopt}, {"XDG_DATA_HOME", std::nullopt}}, "\"ok\":false", P("start"), "start/ride-missions-data"},
        // Text that is not UTF-8 reaches the trace mended, and stderr escaped.
        {"data folder whose name is not UTF-8", {"--headless", "--frames", "2", "--trace", P("t.jsonl")}, 0,
         "cannot create the folder \"/proc/x\\x80y/ride-missions\"", {{"XDG_DATA_HOME", "/proc/x\x80y"}},
         "/proc/x\xef\xbf\xbdy/ride-missions"},
        {"store page that is not UTF-8", {"--headless", "--script", P("rate.rms"), "--store-page", notUtf8, "--trace", P("t.jsonl")},
         0, "", {}, "{\"address\":\"https://store.example/\xef\xbf\xbd\xef\xbf\xbd\",\"event\":\"browser\""},
        // Writes that fail.
        {"trace to a full device", {"--headless", "--scenes", drive, "--frames", "3", "--trace", "/dev/full"}, 0,
         "trace: cannot write to \"/dev/full\" (No space left on device); the trace stops here and the game goes on"},
        {"screenshot to a full device", {"--headless", "--scenes", drive, "--screenshot", "/dev/full"}, 1,
         "screenshot: cannot write \"/dev/full\": No space left on device"},
        {"screenshot on a full disk", {"--headless", "--scenes", drive, "--screenshot", P("full/shot.png")}, 1,
         "screenshot: cannot write \"" + P("full/shot.png") + "\": No space left on device (the unfinished file was removed)",
         {}, {}, {}, "full/shot.png", true},
        {"named data folder on a full disk", {"--headless", "--scenes", drive, "--data-dir", P("full/data")}, 2,
         "ride-missions: --data-dir: the disk holding \"" + P("full/data") + "\" is full", {}, {}, {}, "full/data/settings.db", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsFullDisk && !haveFullDisk) {
            std::cout << "[ note ] " << c.what << ": no small file system could be mounted here\n";
            continue;
        }
        std::vector<std::string> args = c.args;
        // Never the player's own store; the no-home case has no store at all.
        const bool namesData = std::find(args.begin(), args.end(), "--data-dir") != args.end();
        if (!namesData && !c.env.count("XDG_DATA_HOME")) {
            args.push_back("--data-dir");
            args.push_back(data);
        }
        Env env = {{"XDG_DATA_HOME", P("xdg")}};
        for (const auto& [k, v] : c.env) env[k] = v;
        fs::remove(P("t.jsonl"));
        const GameExit r = RunGame({args, env, c.cwd}, P("err.txt"));
        EXPECT_EQ(r.code, c.code) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find('\x80'), std::string::npos) << "unescaped outside bytes on stderr: " << r.err;
        if (!c.traceHas.empty()) {
            std::ifstream in(P("t.jsonl"), std::ios::binary);
            const std::string trace(std::istreambuf_iterator<char>(in), {});
            EXPECT_NE(trace.find(c.traceHas), std::string::npos) << trace.substr(0, 2000);
        }
        if (!c.absent.empty()) {
            EXPECT_FALSE(fs::exists(P(c.absent))) << c.absent;
        }
        if (c.code == 2) {
            EXPECT_FALSE(fs::exists(P("xdg/ride-missions"))) << "bad input wrote the player's store";
        }
    }
}

// A reader that stops (a trace piped into head) ends the trace, not the game:
// the script plays to its end, its writes are saved, and the trace says once
// why it stopped.
TEST_F(BadInput, ATraceWhoseReaderWentAwayEndsAndTheGamePlaysOn) {
    // Far more trace than a pipe holds, so the game is still writing when the reader goes.
    std::string script;
    for (int f = 0; f < 1200; ++f) script += "setting k" + std::to_string(f) + " int " + std::to_string(f) + "\nframes 1\n";
    script += "expect setting k1199 1199\n";
    Write("long.rms", script);
    int fds[2];
    // Only the game may hold the writing end, and nobody else the reading end.
    ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
    const pid_t pid = StartGame({{"--headless", "--scenes", TestWorld::SourcePath("tests/app/scenes"), "--data-dir",
                                  P("data"), "--script", P("long.rms"), "--trace", "/dev/stdout"},
                                 {{"XDG_DATA_HOME", P("xdg")}}, "", fds[1]},
                                P("err.txt"));
    ::close(fds[1]);
    ASSERT_GT(pid, 0);
    // The first line, then the reader goes.
    std::string first;
    char ch = 0;
    while (::read(fds[0], &ch, 1) == 1 && ch != '\n') first += ch;
    ::close(fds[0]);
    const GameExit r = WaitForGame(pid, P("err.txt"));
    EXPECT_NE(first.find("\"event\":"), std::string::npos) << first;
    EXPECT_EQ(r.code, 0) << r.err;
    const std::string message = "trace: cannot write to \"/dev/stdout\" (Broken pipe)";
    EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("trace:", r.err.find(message) + 1), std::string::npos) << r.err;
}

}  // namespace
}  // namespace rm
