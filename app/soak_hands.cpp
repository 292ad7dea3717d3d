/*
 * Turns seeded choices into HUD touches through a small fixed table of fingers. A touch takes a
 * free slot, goes into the digest and then to the HUD. The slot stays taken until LiftDue reaches
 * its lift frame or LetGo empties the table.
 */
#include "app/soak_hands.h"

#include "platform/hud/button.h"
#include "platform/hud/reach.h"
#include "platform/scene/scene.h"

namespace rm {

bool ActsWhileHeld(const Button& b) {
    // A click handler makes it a tap, even when a press handler is set too.
    if (!b.onClick.empty()) return false;
    return !b.onPress.empty() || b.onRelease.empty();
}

void FindTouchableButtons(Scene& scene, Vec2 screenSize, std::vector<TouchableButton>& out) {
    out.clear();
    for (const auto& owned : scene.objects()) {
        SceneObject& o = *owned;
        if (!o.activeInHierarchy()) continue;
        Button* b = o.GetComponent<Button>();
        if (!b) continue;
        if (const auto point = TouchPointOf(scene, *b, screenSize)) out.push_back({o.ref(), b, *point, ActsWhileHeld(*b)});
    }
}

void SoakFingers::Note(long frame, const char* how, const std::string& path) {
    // FNV-1a over what was touched, how and when.
    auto mix = [this](const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) digest_ = (digest_ ^ p[i]) * 1099511628211ull;
    };
    // The raw bytes of a long go in, so digests compare only between builds with the same long
    // size and byte order.
    mix(&frame, sizeof frame);
    mix(how, std::char_traits<char>::length(how));
    mix(path.data(), path.size());
    if (log_) log_->push_back(std::to_string(frame) + " " + how + " " + path);
}

void SoakFingers::Down(Scene& scene, const TouchableButton& b, long frame, long liftAt, const char* how) {
    for (Finger& f : fingers_) {
        if (f.down) continue;
        f = Finger{nextId_++, b.object, b.point, liftAt, true};
        // Noted before the press is sent, so the path is read before any handler can run.
        if (SceneObject* o = b.object.get()) Note(frame, how, o->path());
        hud_.PointerDown(scene, f.id, f.point);
        return;
    }
}

void SoakFingers::Tap(Scene& scene, const TouchableButton& b, long frame) { Down(scene, b, frame, frame + 1, "tap"); }

void SoakFingers::Hold(Scene& scene, const TouchableButton& b, long frame, long untilFrame) {
    // Taps still down count too. With kMaxHeld at 3 and four slots, a refused hold leaves the last
    // slot for a tap.
    if (holding() >= kMaxHeld) return;
    Down(scene, b, frame, untilFrame, "hold");
}

bool SoakFingers::Holding(const ObjectRef& button) const {
    for (const Finger& f : fingers_)
        if (f.down && f.button == button) return true;
    return false;
}

int SoakFingers::holding() const {
    int n = 0;
    for (const Finger& f : fingers_) n += f.down ? 1 : 0;
    return n;
}

void SoakFingers::LiftDue(Scene& scene, long frame) {
    for (Finger& f : fingers_) {
        // A late call still lifts: a finger due at frame 40 goes up at 45 if that is the next
        // call.
        if (!f.down || f.liftAt > frame) continue;
        // The finger lifts where it came down; a button that slid away
        // under it is let go without a click, as on a real screen.
        hud_.PointerUp(scene, f.id, f.point);
        f = Finger{};
    }
}

void SoakFingers::LetGo() {
    // The HUD and the table are cleared together, so LiftDue sends no release for a touch already
    // dropped.
    hud_.ReleaseAll();
    for (Finger& f : fingers_) f = Finger{};
}

}  // namespace rm
