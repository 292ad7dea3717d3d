#pragma once
// The runner: drives the game from a script, one command a line, headless or
// in the window. Exit codes: 0 every expectation held, 1 an expectation
// failed, 2 bad input.
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/runner_script.h"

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

    int RunFile(const std::string& path);
    // Checks every line first: a bad line anywhere runs none of them.
    int RunText(const std::string& text, const std::string& name);

    static constexpr int kOk = 0;
    static constexpr int kExpectFailed = 1;
    static constexpr int kBadInput = 2;

private:
    int Execute(const ScriptCommand& c);
    int Load(const ScriptCommand& c);
    int Expect(const ScriptCommand& c);
    int Bad(const ScriptCommand& c, const std::string& why);
    void Frames(long long n);

    Engine& engine_;
    float frameTime_;
    std::ostream& out_;
    std::ostream& err_;
    FrameFn frame_;
    bool stopWhenQuit_ = false;
    std::string name_;
};

}  // namespace rm
