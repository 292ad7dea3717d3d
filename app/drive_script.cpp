/*
 * Reads the scripted rider's two lines into a ScriptCommand and tests whether the player's vehicle
 * has arrived. The line readers set the op before they check the words, so a refused command may
 * be partly filled.
 */
#include "app/drive_script.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/ride_driver.h"
#include "platform/core/printable.h"

namespace rm {

std::string DriveLine(std::size_t argc, ScriptCommand& c, const std::vector<std::string>& words) {
    c.op = ScriptOp::Drive;
    const std::string want = "drive OBJ [SECONDS], with SECONDS from 0 to " +
                             std::to_string(static_cast<long>(kMaxScriptSeconds));
    if (argc < 1 || argc > 2) return want;
    c.seconds = kDefaultDriveSeconds;
    if (argc == 2) {
        // Here argc leaves out the command word itself, so the seconds of "drive OBJ 5" are
        // words[2].
        const std::string& s = words[2];
        char* end = nullptr;
        errno = 0;
        const double v = s.empty() ? -1 : std::strtod(s.c_str(), &end);
        // The end test refuses "5s", ERANGE refuses "1e999", and isfinite refuses "inf" and "nan",
        // which strtod accepts.
        if (s.empty() || end != s.c_str() + s.size() || errno == ERANGE || !std::isfinite(v) || v < 0 ||
            v > kMaxScriptSeconds)
            return want + ", got " + Quoted(s);
        c.seconds = v;
    }
    return {};
}

std::string ExpectReachedLine(std::size_t argc, ScriptCommand& c) {
    c.op = ScriptOp::Expect;
    c.expect = ExpectKind::Reached;
    c.valueWord = 2;
    return argc == 2 ? "" : "expect reached OBJ";
}

bool ReachedBy(const Scene& scene, const SceneObject& target, nlohmann::json& actual) {
    const float d = DistanceFromPlayer(scene, target);
    if (d >= 0 && d <= kDriveReach) return true;
    char buf[64];
    // A negative distance stands for having no vehicle to measure from.
    if (d < 0) std::snprintf(buf, sizeof buf, "no vehicle of the player");
    else std::snprintf(buf, sizeof buf, "%.1f units away (within %.0f wanted)", d, kDriveReach);
    actual = buf;
    return false;
}

}  // namespace rm
