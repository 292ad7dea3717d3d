#include "app/options.h"

#include <charconv>
#include <cmath>

namespace rm {
namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* b = text.data();
    const char* e = b + text.size();
    auto [p, ec] = std::from_chars(b, e, out);
    return ec == std::errc() && p == e;
}

bool ParseFloat(const std::string& text, float& out) {
    try {
        std::size_t used = 0;
        out = std::stof(text, &used);
        return used == text.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

}  // namespace

const char* UsageText() {
    return "usage: ride-missions [options]\n"
           "  --headless              run without a window (scripts, tests, benchmarks)\n"
           "  --script FILE           run a runner script (headless); exit 0 ok, 1 an expectation failed, 2 bad input\n"
           "  --scenes DIR            read scenes from DIR (scenes.json lists them)\n"
           "  --data-dir DIR          keep the settings store in DIR\n"
           "  --level N               start straight in the gameplay scene at level N (1-12)\n"
           "  --vehicle V             vehicle 1-4 for --level\n"
           "  --seed N                fix the random numbers\n"
           "  --frame-time S          headless frame time in seconds (default 1/60)\n"
           "  --frames N              headless without a script: run N frames, then quit\n"
           "  --trace FILE            write the trace (one JSON line per event)\n"
           "  --screenshot FILE       save a frame as PNG\n"
           "  --fullscreen, --windowed\n"
           "  --quality low|high      picture quality (default: low on a software GL driver, else high)\n"
           "  --no-ads                run with no advertising service\n"
           "  --config FILE           web addresses (default assets/config.json)\n"
           "  --store-page URL, --developer-page URL, --privacy-policy URL\n"
           "  --list-types            print every registered type, one JSON line each\n"
           "  --help, --version\n";
}

bool ParseOptions(const std::vector<std::string>& args, AppOptions& o, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = "flag " + a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") o.headless = true;
        else if (a == "--list-types") o.listTypes = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--version") o.version = true;
        else if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--windowed") o.windowed = true;
        else if (a == "--no-ads") o.noAds = true;
        else if (a == "--script") { if (!value(o.script)) return false; }
        else if (a == "--scenes") { if (!value(o.scenesDir)) return false; }
        else if (a == "--data-dir") { if (!value(o.dataDir)) return false; }
        else if (a == "--trace") { if (!value(o.traceFile)) return false; }
        else if (a == "--screenshot") { if (!value(o.screenshot)) return false; }
        else if (a == "--config") { if (!value(o.configFile)) return false; }
        else if (a == "--quality") {
            if (!value(o.quality)) return false;
            if (o.quality != "low" && o.quality != "high") {
                error = "flag --quality: expected low or high, got \"" + o.quality + "\"";
                return false;
            }
        }
        else if (a == "--store-page" || a == "--developer-page" || a == "--privacy-policy") {
            if (!value(v)) return false;
            std::string key = a.substr(2);
            for (char& c : key)
                if (c == '-') c = '_';
            o.webOverrides[key] = v;
        } else if (a == "--level") {
            int n;
            if (!value(v)) return false;
            if (!ParseNumber(v, n) || n < 1 || n > 12) {
                error = "flag --level: expected a level from 1 to 12, got \"" + v + "\"";
                return false;
            }
            o.level = n;
        } else if (a == "--vehicle") {
            int n;
            if (!value(v)) return false;
            if (!ParseNumber(v, n) || n < 1 || n > 4) {
                error = "flag --vehicle: expected a vehicle from 1 to 4, got \"" + v + "\"";
                return false;
            }
            o.vehicle = n;
        } else if (a == "--seed") {
            unsigned long long n;
            if (!value(v)) return false;
            if (!ParseNumber(v, n)) {
                error = "flag --seed: expected a whole number, got \"" + v + "\"";
                return false;
            }
            o.seed = n;
        } else if (a == "--frame-time") {
            float f;
            if (!value(v)) return false;
            if (!ParseFloat(v, f) || f <= 0 || f > 1) {
                error = "flag --frame-time: expected seconds above 0 and at most 1, got \"" + v + "\"";
                return false;
            }
            o.frameTime = f;
        } else if (a == "--frames") {
            long n;
            if (!value(v)) return false;
            if (!ParseNumber(v, n) || n < 0) {
                error = "flag --frames: expected a frame count, got \"" + v + "\"";
                return false;
            }
            o.frames = n;
        } else {
            error = "unknown flag \"" + a + "\" (see --help)";
            return false;
        }
    }
    if (o.fullscreen && o.windowed) {
        error = "flags --fullscreen and --windowed exclude each other";
        return false;
    }
    if (o.vehicle && !o.level) {
        error = "flag --vehicle needs --level";
        return false;
    }
    return true;
}

}  // namespace rm
