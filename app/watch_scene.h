#pragma once
// --watch: the running scene's files (its top file and every file it
// includes) are looked at a few times a second; when one changes and has
// stayed the same for one more look (an editor still writing is not read
// half-way), the scene is built again and the player put back where they
// were: the same level, the vehicle's place and heading (at rest), the
// clock's time left; a run already won or lost starts afresh. A save that
// does not build is reported on stderr and on screen, and the running scene
// stays.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace rm {

class Engine;

class SceneWatcher {
public:
    // Looks this often, in seconds of real time.
    static constexpr float kPollSeconds = 0.25f;

    SceneWatcher(Engine& engine, std::ostream& err);
    // Hooks itself to the start of every frame of the engine, which must outlive it.
    void Attach();
    // One frame's look; what Attach runs.
    void BeforeFrame();

    int reloads() const { return reloads_; }
    int failures() const { return failures_; }

private:
    struct Stamp {
        std::int64_t mtimeNs = 0;
        std::int64_t size = -1;  // -1: not there
        bool operator==(const Stamp& o) const { return mtimeNs == o.mtimeNs && size == o.size; }
        bool operator!=(const Stamp& o) const { return !(*this == o); }
    };
    struct Watched {
        std::string path;
        Stamp known;  // as last built, or as last found broken
        Stamp seen;   // at the last look
    };
    // Where the player was, to be put back once the new scene has started.
    struct Place {
        bool pending = false;
        std::string vehicle;  // its path in the scene; empty: no vehicle
        Vec3 position;
        Quat rotation;
        bool riding = false;  // past the level's instructions panel, the run still open
        float minutes = 0, seconds = 0, hundredths = 0;
        bool clockRunning = false;
    };

    static Stamp Look(const std::string& path);
    void WatchFiles(const std::vector<std::string>& files, bool keepKnown);
    void Reload(const std::string& changed);
    void Remember();
    void PutBack();

    Engine& engine_;
    std::ostream& err_;
    std::vector<Watched> files_;
    std::uint64_t swaps_ = ~std::uint64_t{0};
    float sinceLook_ = 0;
    Place place_;
    int reloads_ = 0;
    int failures_ = 0;
};

}  // namespace rm
