#pragma once
// A runner script's run as a coroutine that stops after every frame of the
// game, so whoever drives it picks when the next frame runs: the desktop
// straight on to the end, a web page for as long as its browser frame has
// time. The run's exit code is the coroutine's result.
#include <coroutine>
#include <exception>
#include <utility>

namespace rm {

class ScriptRun {
public:
    struct promise_type {
        int result = 0;
        std::exception_ptr error;
        ScriptRun get_return_object() { return ScriptRun(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_value(int code) noexcept { result = code; }
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    // Where the run stops once a frame has run.
    using FrameDone = std::suspend_always;

    ScriptRun() = default;
    ScriptRun(ScriptRun&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    ScriptRun& operator=(ScriptRun&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ScriptRun(const ScriptRun&) = delete;
    ScriptRun& operator=(const ScriptRun&) = delete;
    ~ScriptRun() {
        if (h_) h_.destroy();
    }

    // Runs on to the end of the next frame, or to the end of the script.
    // Whatever the script's commands threw comes out here, as it would from
    // a plain loop.
    void Step() {
        if (done()) return;
        h_.resume();
        if (h_.done() && h_.promise().error) std::rethrow_exception(std::exchange(h_.promise().error, {}));
    }
    bool started() const { return static_cast<bool>(h_); }
    bool done() const { return !h_ || h_.done(); }
    int result() const { return h_ ? h_.promise().result : 0; }

private:
    explicit ScriptRun(Handle h) : h_(h) {}
    Handle h_{};
};

}  // namespace rm
