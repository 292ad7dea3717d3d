#pragma once
// The game's own --screenshot, run in process, and the picture it saved.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/app.h"

#ifdef RM_HAS_WINDOW
#include <stb/stb_image.h>
#endif

namespace rm::test {

// The test drive's own scene list, beside the tests that drive it.
inline const std::string kTestDriveScenes = std::string(RM_SOURCE_DIR) + "/tests/app/scenes";

struct Shot {
    int code = 0;
    std::string err;
    // A machine with no GL driver fails while making the context, before any frame is saved.
    bool noGl() const {
        return code == 1 && err.rfind("screenshot: ", 0) == 0 && err.find("saved") == std::string::npos;
    }
};

inline Shot RunScreenshot(std::vector<std::string> args) {
    args.insert(args.begin(), {"ride-missions", "--headless"});
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    Shot s;
    s.code = RunApp(static_cast<int>(argv.size()), argv.data());
    ::testing::internal::GetCapturedStdout();
    s.err = ::testing::internal::GetCapturedStderr();
    return s;
}

struct Rgb {
    int r, g, b;
};

#ifdef RM_HAS_WINDOW
// A saved PNG, read back as RGB.
class Picture {
public:
    explicit Picture(const std::string& file)
        : pixels_(stbi_load(file.c_str(), &w_, &h_, &channels_, 3), stbi_image_free) {}
    bool ok() const { return pixels_ != nullptr; }
    int width() const { return w_; }
    int height() const { return h_; }
    Rgb at(int x, int y) const {
        const unsigned char* p = pixels_.get() + (static_cast<std::size_t>(y) * w_ + x) * 3;
        return Rgb{p[0], p[1], p[2]};
    }
    template <class Test>
    bool anyIn(int x0, int y0, int x1, int y1, Test&& test) const {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (test(at(x, y))) return true;
        return false;
    }

private:
    int w_ = 0, h_ = 0, channels_ = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels_;
};
#endif

}  // namespace rm::test
