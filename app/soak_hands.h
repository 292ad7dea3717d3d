#pragma once
// The soak's fingers: which on-screen buttons a player could touch right now,
// and seeded touches on them through the HUD's own touch input, so a press
// takes the same way as a finger's (hit test, press, release, click).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/random.h"
#include "platform/hud/hud_input.h"
#include "platform/scene/handle.h"

namespace rm {

class Button;
class Scene;

// A button a finger could touch now, and the HUD point to touch.
struct TouchableButton {
    ObjectRef object;
    Button* button = nullptr;   // good until the scene changes
    Vec2 point{0, 0};           // HUD space (hud_space.h)
    bool held = false;          // acts while held down (the ride controls)
};

// A button acts while held when its press starts something its release ends,
// or when nothing is sent and the game reads whether it is down (the car's
// pedals); one that acts on a release or a click alone is tapped.
bool ActsWhileHeld(const Button& b);

// Every button of the scene a player could touch now: switched on, enabled,
// drawn, its centre on screen, and nothing else on top at that point.
// screenSize is in pixels (for the screen's aspect).
void FindTouchableButtons(Scene& scene, Vec2 screenSize, std::vector<TouchableButton>& out);

// Seeded touches with a finger each. Taps come down on one frame and lift on
// the next; holds lift at the frame they are given. Each touch is written to
// a running digest (and to a log when one is given), so two runs can be
// compared press by press.
class SoakFingers {
public:
    static constexpr int kMaxHeld = 3;

    explicit SoakFingers(std::uint64_t seed) : random_(seed) {}
    Random& random() { return random_; }

    // Lifts the fingers whose time has come; once a frame, before it runs.
    void LiftDue(Scene& scene, long frame);
    // Lets go of everything (the scene changed under the fingers).
    void LetGo();
    // Lets go, silently, of buttons hidden or switched off since they were pressed.
    void DropHidden() { hud_.DropHidden(); }

    void Tap(Scene& scene, const TouchableButton& b, long frame);
    void Hold(Scene& scene, const TouchableButton& b, long frame, long untilFrame);
    bool Holding(const ObjectRef& button) const;
    int holding() const;

    std::uint64_t digest() const { return digest_; }
    void KeepLog(std::vector<std::string>* log) { log_ = log; }

private:
    struct Finger {
        long long id = 0;
        ObjectRef button;
        Vec2 point{0, 0};
        long liftAt = 0;
        bool down = false;
    };
    void Down(Scene& scene, const TouchableButton& b, long frame, long liftAt, const char* how);
    void Note(long frame, const char* how, const std::string& path);

    Random random_;
    HudInput hud_;
    Finger fingers_[kMaxHeld + 1];
    long long nextId_ = 1;
    std::uint64_t digest_ = 1469598103934665603ull;
    std::vector<std::string>* log_ = nullptr;
};

}  // namespace rm
