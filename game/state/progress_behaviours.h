#pragma once
// The small behaviours that write or read stored progress on their own.
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

// First-run lock writer: on the first start of an installation, level 1 open
// and levels 2 to 12 locked. Later starts change nothing.
class LockInApps : public Behaviour {
public:
    void Start() override;
    static void Describe(TypeInfo<LockInApps>&) {}
};

// Jet-ski and second-world locks.
class prefs1 : public Behaviour {
public:
    std::vector<std::string> JETS{"JETSKI1", "JETSKI2", "JETSKI3", "JETSKI4", "JETSKI5"};

    void setFIRST();
    bool check_jetski_locked(int i);
    void unlock_jetski(int i);
    bool check_world2();
    void unlock_WORLD2();

    static void Describe(TypeInfo<prefs1>& t);

private:
    // The key of jet ski i (1 to 5), or null outside the five.
    const std::string* JetKey(int i) const;
};

// Switches on one authored level object chosen by the stored "LevelID".
class LevelLoader : public Behaviour {
public:
    std::vector<ObjectRef> Levels;
    void Start() override;
    static void Describe(TypeInfo<LevelLoader>& t) { t.field("Levels", &LevelLoader::Levels); }
};

}  // namespace rm
