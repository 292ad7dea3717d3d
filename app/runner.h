#pragma once
// The headless runner: drives the game from a script, one command a line.
// Exit codes: 0 every expectation held, 1 an expectation failed, 2 bad input.
#include <iosfwd>
#include <string>
#include <vector>

namespace rm {

class Engine;
class SceneObject;

class Runner {
public:
    Runner(Engine& engine, float frameTime, std::ostream& out, std::ostream& err);

    int RunFile(const std::string& path);
    int RunText(const std::string& text, const std::string& name);

    static constexpr int kOk = 0;
    static constexpr int kExpectFailed = 1;
    static constexpr int kBadInput = 2;

private:
    struct Line {
        int number;
        std::vector<std::string> words;
    };
    int Execute(const Line& line);
    int Bad(const Line& line, const std::string& why);
    int ExpectReached(const Line& line, const SceneObject* target);
    void Frames(long n);

    Engine& engine_;
    float frameTime_;
    std::ostream& out_;
    std::ostream& err_;
    std::string name_;
};

// Splits a line into words; "double quotes" keep spaces. False on an open quote.
bool SplitWords(const std::string& line, std::vector<std::string>& words);

}  // namespace rm
