/*
 * Turns the words of the command line into an AppOptions in one pass from left to right, then
 * checks the flags that depend on or exclude each other. Flags with a value take it through the
 * value lambda, and numbers go on through ParseNumber or ParseFloat and a range check. The first
 * problem ends the parse with a message in error and leaves the options half filled, so a caller
 * may use them only after a true return. Paths are stored as plain text; no file is opened here.
 */
#include "app/options.h"

#include <charconv>
#include <cmath>

#include "platform/core/printable.h"

namespace rm {
namespace {

// At the default 1/60 s a frame this is about 166,667 s, or 46 hours, of game time.
constexpr long kMaxFrames = 10'000'000;
constexpr int kMinSide = 64, kMaxSide = 8192;
// One day, 86400 s, which a float holds exactly, so the limit itself is accepted and prints as
// 86400 in the message.
constexpr float kMaxSoakSeconds = 24 * 3600;
// A float like the value it is compared with, so 0.001 typed on the command line equals the limit
// and passes.
constexpr float kMinFrameTime = 0.001f;

// Reads a whole number that must fill the text from end to end. from_chars skips no spaces and
// takes no plus sign, so " 5", "+5" and an empty text fail, and a minus sign fails when T is
// unsigned. A failed parse leaves out as it was, so callers test the result before they read it.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* b = text.data();
    const char* e = b + text.size();
    auto [p, ec] = std::from_chars(b, e, out);
    // ec reports text without digits and values too large for T; p == e refuses leftovers, as in
    // "12x", where p stops at the x after reading 12.
    return ec == std::errc() && p == e;
}

// Looser than ParseNumber, since stof skips leading spaces and takes a sign or an exponent: "5e-2"
// gives 0.05. Ranges are left to the caller. out can already be changed on a false return: "0.5s"
// stores 0.5 and then fails on the length.
bool ParseFloat(const std::string& text, float& out) {
    try {
        std::size_t used = 0;
        out = std::stof(text, &used);
        // stof reads "inf" and "nan" without throwing. A nan has to be stopped here, because
        // comparisons such as f < 0.001 and f > 1 are both false for it and the range checks would
        // let it through.
        return used == text.size() && std::isfinite(out);
    } catch (...) {
        // stof throws when it finds no number and when the number does not fit a float; both
        // become a plain false.
        return false;
    }
}

}  // namespace

// The text is a string literal, so the pointer stays valid for the whole run and nobody frees it.
// The limits in it, such as levels 1 to 12 or frame times from 0.001 to 1, are typed by hand, so a
// changed check in ParseOptions needs the same change here.
const char* UsageText() {
    return "usage: ride-missions [options]\n"
           "  --headless              run without a window (scripts, tests, benchmarks)\n"
           "  --script FILE           run a runner script; in the window at real speed unless --headless.\n"
           "                          Exit 0 ok, 1 an expectation failed, 2 bad input. A first line\n"
           "                          \"# scenes: DIR\" reads scenes from DIR beside the script; a line\n"
           "                          \"# seed: N\" among its opening comments fixes its seed over --seed.\n"
           "                          Without --data-dir the script gets a fresh store of its own, gone\n"
           "                          at exit.\n"
           "                          Commands: load, frames, seconds, press, release, tap, call, set,\n"
           "                          setfield, setting, unset, teleport, dump, expect; drive OBJ [SECONDS]\n"
           "                          rides the player's vehicle on its ride buttons toward OBJ until within\n"
           "                          3 units (default 30 s); expect reached OBJ checks that it is there\n"
           "  --scenes DIR            read scenes from DIR (scenes.json lists them)\n"
           "  --check-scenes          check every scene of scenes.json (JSON, types, fields, references),\n"
           "                          then exit 0, or 2 naming each problem\n"
           "  --watch                 reload the running scene when one of its files (or a file it\n"
           "                          includes) changes on disk, the player kept in place: level,\n"
           "                          vehicle, heading and the clock's time left. A save that does not\n"
           "                          build is reported and the running scene kept\n"
           "  --data-dir DIR          keep the settings store in DIR\n"
           "  --level N               start straight in the gameplay scene at level N, 1 to 12 in play\n"
           "                          order; a testing shortcut that opens locked levels too\n"
           "  --vehicle V             the vehicle for --level, as the main menu's buttons name them:\n"
           "                          1 RED BIKE, 2 GREEN BIKE, 3 BLUE CAR, 4 YELLOW CAR\n"
           "  --seed N                fix the random numbers\n"
           "  --frame-time S          frame time in seconds for scripts and headless runs, 0.001 to 1\n"
           "                          (default 1/60)\n"
           "  --frames N              without a script: run N frames, then quit\n"
           "  --soak SECONDS          headless soak: play each level (or the one of --level) for SECONDS\n"
           "                          of game time, pressing random on-screen buttons (seeded by --seed)\n"
           "                          and watching resident memory; a line per level and a summary. Exit\n"
           "                          1 when a level could not be played or its memory kept growing\n"
           "  --size WxH              window or screenshot size in pixels (default 1280x720)\n"
           "  --trace FILE            write the trace (one JSON line per event)\n"
           "  --screenshot FILE       save a frame as PNG (needs no display)\n"
           "  --fullscreen, --windowed\n"
           "  --quality low|high      picture quality (default: low on a software GL driver, else high)\n"
           "  --no-ads                run with no advertising service\n"
           "  --config FILE           web addresses (default assets/config.json)\n"
           "  --store-page URL, --developer-page URL, --privacy-policy URL\n"
           "  --list-types            print every registered type, one JSON line each\n"
           "  --help, --version\n"
           "\n"
           "controls in the window:\n"
           "  arrows or WASD          ride: up throttle, down brake and reverse, left and right steer\n"
           "  Space                   brake\n"
           "  Shift                   boost\n"
           "  Esc                     pause or resume in a level, back from a dialog or a menu, the\n"
           "                          quit panel in the main menu; never quits\n"
           "  Enter                   the dialog's highlighted button (its default at first)\n"
           "  Left, Right             move the highlight along a dialog's buttons\n"
           "  Q                       quit, on the quit panel\n"
           "  Ctrl+Q                  quit at once, progress kept\n"
           "  gamepad                 left stick or d-pad ride, right trigger throttle, left trigger\n"
           "                          brake, X or right shoulder boost, Start or Back pause, A confirm,\n"
           "                          B brake while riding and back in dialogs and menus\n"
           "  touch or mouse          the on-screen buttons; several fingers can hold several at once\n";
}

// A repeated flag is no error; the later value replaces the earlier, so "--level 2 --level 5"
// gives level 5.
bool ParseOptions(const std::vector<std::string>& args, AppOptions& o, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next word as the flag's value and moves i onto it, so the loop does not read
        // it again as a flag. The word is taken whatever it looks like: "--script --headless"
        // names a script called "--headless". a stays bound to the flag's own word after i moves.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = "flag " + Printable(a) + " needs a value";
                return false;
            }
            // An empty value is most often a script's unset variable: taking
            // it as no flag at all would, for --data-dir, write the player's store.
            if (args[i + 1].empty()) {
                error = "flag " + Printable(a) + " needs a value, but it is empty";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        // These switches only record a wish; RunApp decides which one acts first. The parse goes
        // on after --help, so a bad word later on the line still ends in an error instead of the
        // usage text.
        if (a == "--headless") o.headless = true;
        else if (a == "--list-types") o.listTypes = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--version") o.version = true;
        else if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--windowed") o.windowed = true;
        else if (a == "--no-ads") o.noAds = true;
        else if (a == "--check-scenes") o.checkScenes = true;
        else if (a == "--watch") o.watch = true;
        else if (a == "--script") { if (!value(o.script)) return false; }
        else if (a == "--scenes") { if (!value(o.scenesDir)) return false; }
        else if (a == "--data-dir") { if (!value(o.dataDir)) return false; }
        else if (a == "--trace") { if (!value(o.traceFile)) return false; }
        else if (a == "--screenshot") { if (!value(o.screenshot)) return false; }
        else if (a == "--config") { if (!value(o.configFile)) return false; }
        else if (a == "--quality") {
            // Stored before it is checked, which does no harm because a refused word ends the
            // parse.
            if (!value(o.quality)) return false;
            if (o.quality != "low" && o.quality != "high") {
                error = "flag --quality: expected low or high, got \"" + o.quality + "\"";
                return false;
            }
        }
        else if (a == "--store-page" || a == "--developer-page" || a == "--privacy-policy") {
            if (!value(v)) return false;
            // Builds the override's key from the flag: "--store-page" loses its two dashes and
            // becomes "store_page". The address itself is not checked here; ChooseWebAddresses
            // passes the map on and reports what is refused.
            std::string key = a.substr(2);
            for (char& c : key)
                if (c == '-') c = '_';
            o.webOverrides[key] = v;
        } else if (a == "--level") {
            int n;
            if (!value(v)) return false;
            // The parse has to come first: n has no value until it succeeds, and the || chain
            // stops at a failure before the range tests read it. "12" passes, while "13" fails the
            // range and "1.5" fails the parse at the dot.
            if (!ParseNumber(v, n) || n < 1 || n > 12) {
                error = "flag --level: expected a level from 1 to 12, got " + Quoted(v);
                return false;
            }
            o.level = n;
        } else if (a == "--vehicle") {
            int n;
            if (!value(v)) return false;
            if (!ParseNumber(v, n) || n < 1 || n > 4) {
                error = "flag --vehicle: expected a vehicle from 1 to 4, got " + Quoted(v);
                return false;
            }
            o.vehicle = n;
        } else if (a == "--seed") {
            unsigned long long n;
            if (!value(v)) return false;
            // No range check, as each value of the unsigned type is a usable seed. Zero counts as
            // a seed too, since the optional tells it apart from no flag; "-1" fails the parse.
            if (!ParseNumber(v, n)) {
                error = "flag --seed: expected a whole number, got " + Quoted(v);
                return false;
            }
            o.seed = n;
        } else if (a == "--frame-time") {
            float f;
            if (!value(v)) return false;
            // Below a millisecond a second of script is more frames than a run takes.
            if (!ParseFloat(v, f) || f < kMinFrameTime || f > 1) {
                error = "flag --frame-time: expected seconds from 0.001 to 1, got " + Quoted(v);
                return false;
            }
            o.frameTime = f;
        } else if (a == "--frames") {
            long n;
            if (!value(v)) return false;
            // Zero is allowed: RunHeadless then runs no frame and returns 0.
            if (!ParseNumber(v, n) || n < 0 || n > kMaxFrames) {
                error = "flag --frames: expected a frame count from 0 to " + std::to_string(kMaxFrames) + ", got " +
                        Quoted(v);
                return false;
            }
            o.frames = n;
        } else if (a == "--soak") {
            float f;
            if (!value(v)) return false;
            if (!ParseFloat(v, f) || f <= 0 || f > kMaxSoakSeconds) {
                error = "flag --soak: expected seconds of game time per level, above 0 and at most " +
                        std::to_string(static_cast<long>(kMaxSoakSeconds)) + ", got " + Quoted(v);
                return false;
            }
            o.soakSeconds = f;
        } else if (a == "--size") {
            if (!value(v)) return false;
            const std::size_t x = v.find('x');
            int w = 0, h = 0;
            // The npos test comes before the substr calls because npos + 1 wraps round to 0.
            // "1280x720" splits into 1280 and 720; in "1280x720x2" the second part is "720x2",
            // which ParseNumber refuses.
            if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) || !ParseNumber(v.substr(x + 1), h) ||
                w < kMinSide || h < kMinSide || w > kMaxSide || h > kMaxSide) {
                error = "flag --size: expected WIDTHxHEIGHT, each from " + std::to_string(kMinSide) + " to " +
                        std::to_string(kMaxSide) + " pixels, got " + Quoted(v);
                return false;
            }
            o.width = w;
            o.height = h;
        } else {
            // Words without dashes end up here as well, and so does "--level=3", since a value has
            // to be a word of its own.
            error = "unknown flag " + Quoted(a) + " (see --help)";
            return false;
        }
    }
    // Checked after the loop, so the order of the flags on the line makes no difference.
    if (o.fullscreen && o.windowed) {
        error = "flags --fullscreen and --windowed exclude each other";
        return false;
    }
    // The soak opens every level in its store, so it never plays on a named one.
    if (o.soakSeconds && (!o.script.empty() || o.frames || !o.screenshot.empty() || !o.dataDir.empty())) {
        // An optional counts as given whatever it holds, so --frames 0 is refused here too.
        error = "flag --soak plays by itself on stores of its own: it takes no --script, --frames, --screenshot or "
                "--data-dir";
        return false;
    }
    // StartGame reads the vehicle only when a level is set, so without one the choice would be
    // dropped in silence.
    if (o.vehicle && !o.level) {
        error = "flag --vehicle needs --level";
        return false;
    }
    return true;
}

}  // namespace rm
