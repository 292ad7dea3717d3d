#pragma once
// The runner: drives the game from a script, one command a line, headless or
// in the window. Exit codes: 0 every expectation held, 1 an expectation
// failed, 2 bad input.
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/runner_script.h"
#include "app/script_run.h"

namespace rm {

class Engine;

class Runner {
public:
    // One frame of the game; headless runs call Engine::Frame, the window
    // also draws and keeps to real time.
    using FrameFn = std::function<void(float dt)>;

    Runner(Engine& engine, float frameTime, std::ostream& out, std::ostream& err);
    void SetFrame(FrameFn frame) { frame_ = std::move(frame); }
    // The window was closed: the script stops there.
    void SetStopWhenQuit(bool on) { stopWhenQuit_ = on; }

    // The whole run, to the end.
    int RunFile(const std::string& path);
    // Checks every line first: a bad line anywhere runs none of them.
    int RunText(const std::string& text, const std::string& name);

    // The same run in slices, for a loop that is not the runner's own (a web
    // page's frame callback). Start reads and checks the script and runs
    // nothing; false when the script is bad, with exitCode() saying so.
    bool StartFile(const std::string& path);
    bool StartText(const std::string& text, const std::string& name);
    // Runs the script on, asking keepGoing() after every frame whether to
    // run another; true once the run has ended. The frames, the game time
    // and the lines are those of a run straight to the end.
    template <class KeepGoing>
    bool Resume(KeepGoing&& keepGoing) {
        while (!run_.done()) {
            run_.Step();
            if (!keepGoing()) break;
        }
        return finished();
    }
    bool finished() const { return run_.done(); }
    int exitCode() const { return run_.started() ? run_.result() : startCode_; }
    // Frames the run has been through so far.
    long long framesRun() const { return framesRun_; }

    static constexpr int kOk = 0;
    static constexpr int kExpectFailed = 1;
    static constexpr int kBadInput = 2;

private:
    ScriptRun Play(std::vector<ScriptCommand> commands);
    void Frame();
    // The commands that run no frame of their own.
    int Execute(const ScriptCommand& c);
    int Loaded(const ScriptCommand& c);
    int PressOrRelease(const ScriptCommand& c);
    void ReleaseTapped(const ScriptCommand& c);
    int Expect(const ScriptCommand& c);
    int Bad(const ScriptCommand& c, const std::string& why);

    Engine& engine_;
    float frameTime_;
    std::ostream& out_;
    std::ostream& err_;
    FrameFn frame_;
    bool stopWhenQuit_ = false;
    std::string name_;
    ScriptRun run_;
    int startCode_ = kOk;
    long long framesRun_ = 0;
};

}  // namespace rm
