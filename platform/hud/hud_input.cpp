/*
 * Routes pointers, named keys and typed text to buttons and input fields, and remembers what each
 * pointer or key holds until it is let go. Pointers go through the hit test; keys go to the
 * focused button of a dialog or to the reachable buttons bound to their name. Held buttons are
 * kept as ObjectRef and resolved again at each use, so one that no longer resolves is skipped.
 * KeyDown calls Focus before any focus move, because Focus refills the dialog list that MoveFocus
 * and MoveFocusRow read.
 */
#include "platform/hud/hud_input.h"

#include <algorithm>
#include <cmath>

#include "platform/hud/button.h"
#include "platform/hud/canvas.h"
#include "platform/hud/hit_test.h"
#include "platform/engine/engine.h"
#include "platform/hud/input_field.h"
#include "platform/hud/reach.h"
#include "platform/scene/scene.h"

namespace rm {

namespace {

Button* ButtonOf(const ObjectRef& ref) {
    SceneObject* o = ref.get();
    return o ? o->GetComponent<Button>() : nullptr;
}

void CollectBound(SceneObject& obj, std::string_view name, std::vector<ObjectRef>& out) {
    if (!obj.activeInHierarchy()) return;
    // The reach test comes last because it is the costly one: it hit-tests the HUD, so only
    // buttons bound to this name pay for it.
    if (auto* b = obj.GetComponent<Button>(); b && b->HasKey(name) && TouchPointOf(obj.scene(), *b))
        out.push_back(obj.ref());
    for (Transform* ch : obj.transform().children()) CollectBound(ch->gameObject(), name, out);
}

void TraceKey(Scene& scene, std::string_view name, const std::vector<ObjectRef>& pressed, SceneObject* focus) {
    nlohmann::json buttons = nlohmann::json::array();
    for (const ObjectRef& r : pressed)
        if (SceneObject* o = r.get()) buttons.push_back(o->path());
    nlohmann::json fields{{"name", std::string(name)}, {"buttons", std::move(buttons)}};
    if (focus) fields["focus"] = focus->path();
    scene.engine().trace().Event("key", std::move(fields));
}

}  // namespace

HudInput::Held* HudInput::FindHeld(long long id) {
    for (Held& h : pointers_)
        if (h.used && h.id == id) return &h;
    return nullptr;
}

int HudInput::heldPointers() const {
    return static_cast<int>(std::count_if(pointers_.begin(), pointers_.end(), [](const Held& h) { return h.used; }));
}

void HudInput::PointerDown(Scene& scene, long long id, Vec2 point) {
    // A second down for the same pointer means its up was lost: let go first.
    if (Held* old = FindHeld(id)) {
        if (Button* b = ButtonOf(old->button)) b->Cancel();
        *old = Held{};
    }
    const HudHit hit = HitTestHud(scene, point);
    InputField* wasFocused = focusedField();
    if (hit.field) {
        // The old field is blurred before the new one takes the focus, so two fields are not left
        // focused at once.
        if (wasFocused && wasFocused != hit.field) wasFocused->Blur();
        hit.field->Focus();
        focused_ = hit.object->ref();
    } else {
        Blur();
    }
    if (!hit.button) return;
    Held* slot = nullptr;
    for (Held& h : pointers_)
        if (!h.used) { slot = &h; break; }
    if (!slot) return;   // more fingers than anyone has
    *slot = Held{id, hit.object->ref(), true};
    hit.button->SetTouchPoint(point);
    hit.button->Press();
}

void HudInput::PointerUp(Scene& scene, long long id, Vec2 point) {
    Held* h = FindHeld(id);
    if (!h) return;
    // The reference is copied out because the slot is freed before the button is told, and the
    // comparison below still needs it.
    const ObjectRef pressed = h->button;
    *h = Held{};
    Button* b = ButtonOf(pressed);
    if (!b) return;
    const HudHit hit = HitTestHud(scene, point);
    if (hit.object == pressed.get()) b->Release();
    else b->Cancel();
}

void HudInput::PointerMove(long long id, Vec2 point) {
    if (Held* h = FindHeld(id))
        if (Button* b = ButtonOf(h->button)) b->Drag(point);
}

int HudInput::KeyDown(Scene& scene, std::string_view name) {
    if (name.empty()) return 0;
    for (const KeyHold& k : keys_)
        if (k.name == name) return static_cast<int>(k.buttons.size());   // already down
    // Kept local until the presses are done, so a press that changes keys_ cannot disturb the list
    // being walked. A repeat without a KeyUp between returns above and neither presses nor moves
    // anything.
    KeyHold hold{std::string(name), {}};
    Button* focus = Focus(scene);
    int taken = 0;
    if (focus && (name == "left" || name == "right")) {
        // A button that takes the step keeps the focus. Either way the key counts as taken, even
        // at the end of the row, so buttons bound to "left" or "right" are not pressed while a
        // dialog is up.
        if (!focus->Step(name == "left" ? -1 : 1)) MoveFocus(name == "left" ? -1 : 1);
        taken = 1;
    } else if (focus && (name == "up" || name == "down") && MoveFocusRow(name == "up" ? -1 : 1)) {
        taken = 1;
    } else if (focus && name == "confirm") {
        hold.buttons.push_back(focus->gameObject().ref());
    } else {
        for (SceneObject* root : scene.roots()) CollectBound(*root, name, hold.buttons);
    }
    for (const ObjectRef& r : hold.buttons)
        if (Button* b = ButtonOf(r)) {
            b->ForgetTouch();
            b->Press();
        }
    taken += static_cast<int>(hold.buttons.size());
    TraceKey(scene, name, hold.buttons, focusButton_.get());
    keys_.push_back(std::move(hold));
    return taken;
}

Button* HudInput::Focus(Scene& scene) {
    FindDialog(scene, dialog_);
    if (!dialog_.panel) {
        focusPanel_.reset();
        focusButton_.reset();
        return nullptr;
    }
    Button* focused = ButtonOf(focusButton_);
    // A focused button that no longer resolves gives a null here, which IndexOf reports as -1, so
    // the default takes over. FindDialog sets preferred whenever it sets panel, so it can be used
    // without a check.
    if (focusPanel_.get() != dialog_.panel || dialog_.IndexOf(focused) < 0) {
        focusPanel_ = dialog_.panel->ref();
        focused = dialog_.preferred;
        focusButton_ = focused->gameObject().ref();
    }
    return focused;
}

namespace {
// Buttons whose centres lie within half a button's height of each other
// stand in one row.
constexpr float kSameRow = 0.4f;
}  // namespace

void HudInput::MoveFocus(int step) {
    const int count = static_cast<int>(dialog_.buttons.size());
    const int at = dialog_.IndexOf(ButtonOf(focusButton_));
    if (at < 0 || count == 0) return;
    // Along the focused button's own row first, the nearest that way; a
    // button alone in its row steps through the dialog's order instead.
    const Vec3 from = dialog_.buttons[static_cast<std::size_t>(at)]->transform().position();
    Button* beside = nullptr;
    float nearest = 0;
    for (Button* b : dialog_.buttons) {
        const Vec3 p = b->transform().position();
        // Multiplying by step makes dx positive in the direction asked. From x -3 with others at 0
        // and 3, "right" gives 3 and 6 and picks the one at 0; "left" gives only negative values
        // and picks none.
        const float dx = (p.x - from.x) * static_cast<float>(step);
        if (std::abs(p.y - from.y) > kSameRow || dx <= 1e-3f) continue;
        if (!beside || dx < nearest) {
            beside = b;
            nearest = dx;
        }
    }
    if (beside) {
        focusButton_ = beside->gameObject().ref();
        return;
    }
    // The row ends at its ends: a held arrow does not wrap round to the other side.
    const int next = std::clamp(at + step, 0, count - 1);
    focusButton_ = dialog_.buttons[static_cast<std::size_t>(next)]->gameObject().ref();
}

bool HudInput::MoveFocusRow(int step) {
    Button* at = ButtonOf(focusButton_);
    if (!at) return false;
    // The rows are read off where the buttons stand on the screen, so a
    // dialog needs no list of its own.
    const Vec3 from = at->transform().position();
    Button* best = nullptr;
    float bestDy = 0, bestDx = 0;
    for (Button* b : dialog_.buttons) {
        const Vec3 p = b->transform().position();
        const float dy = (from.y - p.y) * static_cast<float>(step);   // > 0 the way asked
        if (dy <= kSameRow) continue;
        const float dx = std::abs(p.x - from.x);
        // A row nearer by more than kSameRow wins outright; within that margin the smaller
        // sideways distance decides. Going down from (2, 2), a button at (-3, 0) has dy 2 and dx
        // 5, and one at (3, 0) has dy 2 and dx 1, so the second wins; one at y -2 has dy 4 and
        // loses to both.
        if (!best || dy < bestDy - kSameRow || (std::abs(dy - bestDy) <= kSameRow && dx < bestDx)) {
            best = b;
            bestDy = dy;
            bestDx = dx;
        }
    }
    if (!best) return false;
    focusButton_ = best->gameObject().ref();
    return true;
}

void HudInput::KeyUp(std::string_view name) {
    auto it = std::find_if(keys_.begin(), keys_.end(), [&](const KeyHold& k) { return k.name == name; });
    if (it == keys_.end()) return;
    // The entry is taken out of keys_ before any Release, which may run code that changes keys_. A
    // button already let go some other way is no longer pressed and gets no second release.
    KeyHold hold = std::move(*it);
    keys_.erase(it);
    for (const ObjectRef& r : hold.buttons)
        if (Button* b = ButtonOf(r); b && b->pressed()) b->Release();
}

InputField* HudInput::focusedField() const {
    SceneObject* o = focused_.get();
    InputField* f = o ? o->GetComponent<InputField>() : nullptr;
    // The field's own flag must agree, so a field that has given up or refused the focus counts as
    // none even while focused_ still points to it.
    return f && f->focused() ? f : nullptr;
}

void HudInput::TypeText(std::string_view utf8) {
    if (InputField* f = focusedField()) f->Type(utf8);
}

void HudInput::Backspace() {
    if (InputField* f = focusedField()) f->Backspace();
}

void HudInput::Submit() {
    // Looked up before the reset, since focusedField reads focused_.
    InputField* f = focusedField();
    focused_.reset();
    if (f) f->Submit();
}

void HudInput::Blur() {
    if (InputField* f = focusedField()) f->Blur();
    focused_.reset();
}

void HudInput::DropHidden() {
    for (Held& h : pointers_) {
        if (!h.used) continue;
        Button* b = ButtonOf(h.button);
        // A hidden button is dropped and its pointer slot freed, so the later PointerUp for that
        // finger finds nothing to release.
        if (b && b->shown()) continue;
        if (b) b->Drop();
        h = Held{};
    }
    for (KeyHold& k : keys_) {
        // Only the buttons leave the hold; the key itself stays in keys_ until its KeyUp, so a
        // repeat of a key still down does not press whatever has appeared since.
        std::erase_if(k.buttons, [](const ObjectRef& r) {
            Button* b = ButtonOf(r);
            if (b && b->shown()) return false;
            if (b) b->Drop();
            return true;
        });
    }
}

void HudInput::ReleaseAll() {
    for (Held& h : pointers_) {
        if (!h.used) continue;
        if (Button* b = ButtonOf(h.button)) b->Cancel();
        h = Held{};
    }
    while (!keys_.empty()) KeyUp(std::string(keys_.back().name));
}

}  // namespace rm
