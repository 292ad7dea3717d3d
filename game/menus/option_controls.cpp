/*
 * Ties the options panel's sliders and choosers to the engine's options. Start looks up the table
 * row named by `option`; Update then compares the engine's value with the one last drawn and
 * redraws on a difference. Input runs the other way: it becomes a value or an index, is written
 * into a copy of the options, and the copy is handed back whole through SetOptions. A control
 * whose name finds no row of its kind logs that at Start and from then on ignores input.
 */
#include "game/menus/option_controls.h"

#include <cmath>
#include <cstdio>

#include "game/menus/options_table.h"
#include "platform/engine/engine.h"
#include "platform/hud/button.h"
#include "platform/hud/hud_image.h"
#include "platform/hud/hud_text.h"
#include "platform/scene/scene_object.h"

namespace rm {

namespace {

const OptionRow* RowOfKind(std::string_view name, OptionRow::Kind kind, const char* type) {
    const OptionRow* row = FindOptionRow(name);
    if (row && row->kind == kind) return row;
    std::fprintf(stderr, "options: %s has no row called \"%.*s\"; it does nothing\n", type,
                 static_cast<int>(name.size()), name.data());
    return nullptr;
}

}  // namespace

void OptionSlider::Start() {
    row_ = RowOfKind(option, OptionRow::Kind::Slider, "OptionSlider");
    shown_ = -1.0f;
    Update();
}

void OptionSlider::Update() {
    if (!row_) return;
    // `number` is a pointer to member, so one slider class serves whichever float option the table
    // row names.
    const float v = engine().options().*(row_->number);
    if (v != shown_) Show(v);
}

void OptionSlider::Show(float v) {
    shown_ = v;
    const float f = FractionOf(*row_, v);
    if (SceneObject* k = knob.get()) {
        const Vec3 p = k->transform().localPosition();
        // The track is centred on zero: with width 4.6 a fraction of 0.75 puts the knob at 0.25 *
        // 4.6 = 1.15.
        k->transform().SetLocalPosition({(f - 0.5f) * width, p.y, p.z});
    }
    if (SceneObject* o = fill.get())
        if (Image* image = o->GetComponent<Image>()) image->fillAmount = f;
    if (SceneObject* o = value.get())
        if (HudText* text = o->GetComponent<HudText>())
            text->SetText(std::to_string(static_cast<int>(std::lround(v * 100.0f))) + "%");
}

void OptionSlider::Set(float v) {
    if (!row_) return;
    PlayerOptions o = engine().options();
    // An unchanged value stops here, so a finger held still on the track does not hand the options
    // over again.
    if (o.*(row_->number) == v) return;
    o.*(row_->number) = v;
    engine().SetOptions(o);
    Show(v);
}

void OptionSlider::Step(int direction) {
    if (row_) Set(SteppedValue(*row_, engine().options().*(row_->number), direction < 0 ? -1 : 1));
}

void OptionSlider::Grab() {
    const Button* b = gameObject().GetComponent<Button>();
    // Enter on a focused slider presses it too; only a finger says where.
    if (!row_ || !b || !b->touched() || width <= 0) return;
    const Vec2 p = b->touchPoint();
    // The HUD point back into the track's own units, however the panel is
    // placed or shrunk.
    const Vec4 local = glm::inverse(transform().localToWorld()) * Vec4(p.x, p.y, transform().position().z, 1);
    // Undoes the knob formula in Show: a touch at local x 1.15 on a 4.6 track gives 0.25 + 0.5 =
    // 0.75 of the way.
    Set(ValueAt(*row_, local.x / width + 0.5f));
}

void OptionSlider::Describe(TypeInfo<OptionSlider>& t) {
    using S = OptionSlider;
    t.field("option", &S::option)
        .field("width", &S::width)
        .field("knob", &S::knob)
        .field("fill", &S::fill)
        .field("value", &S::value)
        .op("Step", &S::Step)
        .op("Grab", &S::Grab);
}

void OptionChooser::Start() {
    row_ = RowOfKind(option, OptionRow::Kind::Choice, "OptionChooser");
    // Minus one is no index into the choices, so the Update that follows draws the word at once.
    shown_ = -1;
    Update();
}

void OptionChooser::Update() {
    if (!row_) return;
    const int i = row_->get(engine().options());
    if (i == shown_) return;
    shown_ = i;
    if (SceneObject* o = label.get())
        if (HudText* text = o->GetComponent<HudText>(); text && i >= 0 && i < static_cast<int>(row_->choices.size()))
            text->SetText(std::string(row_->choices[static_cast<std::size_t>(i)]));
}

void OptionChooser::Choose(int index) {
    if (!row_) return;
    PlayerOptions o = engine().options();
    if (row_->get(o) == index) return;
    row_->set(o, index);
    engine().SetOptions(o);
    Update();
}

void OptionChooser::Step(int direction) {
    if (row_) Choose(SteppedChoice(*row_, row_->get(engine().options()), direction < 0 ? -1 : 1));
}

void OptionChooser::Next() {
    // An empty list would make the remainder below divide by zero. With three choices, index 2
    // goes to 3 % 3 = 0.
    if (!row_ || row_->choices.empty()) return;
    Choose((row_->get(engine().options()) + 1) % static_cast<int>(row_->choices.size()));
}

void OptionChooser::Describe(TypeInfo<OptionChooser>& t) {
    using C = OptionChooser;
    t.field("option", &C::option).field("label", &C::label).op("Step", &C::Step).op("Next", &C::Next);
}

}  // namespace rm
