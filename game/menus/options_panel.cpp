#include "game/menus/options_panel.h"

#include <algorithm>
#include <cstdio>

#include "game/menus/option_controls.h"
#include "game/menus/options_reset.h"
#include "game/menus/options_table.h"
#include "platform/engine/engine.h"
#include "platform/hud/button.h"
#include "platform/hud/hud_image.h"
#include "platform/hud/hud_text.h"
#include "platform/scene/scene.h"

namespace rm {

namespace {

// The look of the game's other dialogs: a dark rounded plate, an orange
// band under the title, green for the way out, blue for a choice.
const Color kPlate{0.07f, 0.09f, 0.14f, 0.97f};
const Color kDim{0.02f, 0.03f, 0.06f, 0.6f};
const Color kBand{1.0f, 0.62f, 0.08f, 1};
const Color kTitle{1.0f, 0.85f, 0.2f, 1};
const Color kWhite{1, 1, 1, 1};
const Color kSoft{0.8f, 0.84f, 0.92f, 1};
const Color kTrack{0.25f, 0.28f, 0.36f, 1};
const Color kGreen{0.15f, 0.75f, 0.3f, 1};
const Color kBlue{0.15f, 0.6f, 0.95f, 1};
const Color kRed{0.8f, 0.2f, 0.16f, 1};

constexpr Vec2 kFrameSize{11.6f, 8.2f};
constexpr float kLabelX = -5.3f;     // left end of the row's words
constexpr float kControlX = 1.0f;    // centre of the slider or chooser
constexpr float kTrackWidth = 4.6f;
constexpr float kValueX = 4.75f;
constexpr float kButtonsY = -3.3f;
// A front-to-back step, so each layer draws over the one it sits on.
constexpr float kFront = -0.05f;

SceneObject& Make(SceneObject& parent, std::string name, Vec3 at) {
    SceneObject& o = parent.scene().CreateObject(std::move(name), &parent);
    o.transform().SetLocalPosition(at);
    return o;
}

Image& Picture(SceneObject& o, Vec2 size, const Color& c, const char* texture = "", bool blocks = false) {
    auto* i = o.AddComponent<Image>();
    i->size = size;
    i->color = c;
    i->texture = texture;
    i->blocksTouches = blocks;
    return *i;
}

HudText& Words(SceneObject& parent, std::string name, Vec3 at, std::string text, float size, const Color& c,
               bool bold = true, const char* anchor = "center") {
    SceneObject& o = Make(parent, std::move(name), at);
    auto* t = o.AddComponent<TextMesh>();
    t->text = std::move(text);
    t->size = size;
    t->color = c;
    t->bold = bold;
    t->anchor = anchor;
    return *t;
}

Button& PlainButton(SceneObject& parent, std::string name, Vec3 at, Vec2 size, const Color& c, std::string label,
                    SceneObject& target, std::string op, std::string key = {}) {
    SceneObject& o = Make(parent, std::move(name), at);
    Picture(o, size, c, "rounded");
    auto* b = o.AddComponent<Button>();
    b->target = target.ref();
    b->onClick = std::move(op);
    b->key = std::move(key);
    Words(o, "Label", {0, 0, kFront}, std::move(label), 0.36f, kWhite);
    return *b;
}

void SliderRow(SceneObject& row, const OptionRow& r) {
    SceneObject& slider = Make(row, "Slider", {kControlX, 0, 0});
    Picture(slider, {kTrackWidth, 0.16f}, kTrack, "rounded");
    SceneObject& fill = Make(slider, "Fill", {0, 0, kFront * 0.2f});
    Picture(fill, {kTrackWidth, 0.16f}, kBand, "rounded");
    SceneObject& knob = Make(slider, "Knob", {0, 0, kFront * 0.4f});
    Picture(knob, {0.46f, 0.46f}, kWhite, "circle");
    HudText& value = Words(row, "Value", {kValueX, 0, 0}, "", 0.32f, kSoft);
    auto* b = slider.AddComponent<Button>();
    b->target = slider.ref();
    // Taller than the track, so a thumb finds it.
    b->size = {kTrackWidth + 0.5f, 0.66f};
    b->onPress = "Grab";
    b->onDrag = "Grab";
    b->onStep = "Step";
    auto* s = slider.AddComponent<OptionSlider>();
    s->option = std::string(r.name);
    s->width = kTrackWidth;
    s->knob = knob.ref();
    s->fill = fill.ref();
    s->value = value.gameObject().ref();
}

void ChoiceRow(SceneObject& row, const OptionRow& r) {
    SceneObject& choice = Make(row, "Choice", {kControlX, 0, 0});
    Picture(choice, {3.0f, 0.66f}, kBlue, "rounded");
    HudText& word = Words(choice, "Label", {0, 0, kFront}, "", 0.34f, kWhite);
    Words(choice, "Less", {-1.2f, 0, kFront}, "<", 0.34f, kWhite);
    Words(choice, "More", {1.2f, 0, kFront}, ">", 0.34f, kWhite);
    auto* b = choice.AddComponent<Button>();
    b->target = choice.ref();
    b->onClick = "Next";
    b->onStep = "Step";
    auto* c = choice.AddComponent<OptionChooser>();
    c->option = std::string(r.name);
    c->label = word.gameObject().ref();
}

}  // namespace

void OptionsPanel::Start() {
    if (!panel_) Build();
}

void OptionsPanel::Build() {
    SceneObject& root = gameObject();
    SceneObject& panel = Make(root, "Panel", {0, 0, 0});
    panel_ = panel.ref();
    // Behind the plate and wider than any screen: nothing under the panel
    // takes a touch while it is up.
    Picture(Make(panel, "Dim", {0, 0, 0.2f}), {60, 20}, kDim, "", true);
    SceneObject& frame = Make(panel, "Frame", {0, 0, 0});
    Picture(frame, kFrameSize, kPlate, "rounded", true);
    Words(frame, "Title", {0, 3.6f, kFront}, "Options", 0.58f, kTitle);
    Picture(Make(frame, "Band", {0, 3.15f, kFront * 0.4f}), {kFrameSize.x, 0.14f}, kBand);

    int shown = 0;
    const int count = static_cast<int>(rows.size());
    // Rows close up when there are more than the plate holds at the usual spacing.
    const float spacing = count > 1 ? std::min(kRowSpacing, 5.6f / static_cast<float>(count - 1)) : kRowSpacing;
    for (const std::string& name : rows) {
        const OptionRow* r = FindOptionRow(name);
        if (!r) {
            std::fprintf(stderr, "options: no row called \"%s\"; the panel leaves it out\n", name.c_str());
            continue;
        }
        SceneObject& row = Make(frame, name, {0, kFirstRow - spacing * static_cast<float>(shown++), kFront});
        Words(row, "Label", {kLabelX, 0, 0}, std::string(r->label), 0.34f, kWhite, true, "left");
        if (r->kind == OptionRow::Kind::Slider) SliderRow(row, *r);
        else ChoiceRow(row, *r);
    }

    PlainButton(frame, "Done", {reset ? 2.6f : 0.0f, kButtonsY, kFront}, {2.6f, 0.85f}, kGreen, "DONE", root, "Close",
                "confirm, back");
    if (reset)
        PlainButton(frame, "Reset", {-2.6f, kButtonsY, kFront}, {3.8f, 0.85f}, kRed, "RESET PROGRESS", root,
                    "AskReset");

    SceneObject& confirm = Make(panel, "Confirm", {0, 0, -0.3f});
    confirm_ = confirm.ref();
    // Its own dim, so the rows round the question take no touch and no key.
    Picture(Make(confirm, "Dim", {0, 0, 0.1f}), {60, 20}, kDim, "", true);
    Picture(confirm, {8.4f, 4.2f}, {0.06f, 0.08f, 0.14f, 0.98f}, "rounded", true);
    Picture(Make(confirm, "Band", {0, 1.55f, kFront * 0.4f}), {8.4f, 0.18f}, kBand);
    Words(confirm, "Question", {0, 0.85f, kFront}, "Reset all progress?", 0.56f, kWhite);
    Words(confirm, "Note", {0, 0.15f, kFront}, "Levels lock again and records go. Options stay.", 0.3f, kSoft, false);
    PlainButton(confirm, "Yes", {-1.7f, -1.1f, kFront}, {2.6f, 0.95f}, kRed, "YES", root, "ResetYes");
    PlainButton(confirm, "No", {1.7f, -1.1f, kFront}, {2.6f, 0.95f}, kGreen, "NO", root, "ResetNo", "confirm, back");
    confirm.SetActive(false);
    panel.SetActive(false);
}

bool OptionsPanel::isOpen() const {
    const SceneObject* p = panel_.get();
    return p && p->activeSelf();
}

void OptionsPanel::Open() {
    if (!panel_) Build();
    if (SceneObject* c = confirm_.get()) c->SetActive(false);
    if (SceneObject* p = panel_.get()) p->SetActive(true);
}

void OptionsPanel::Close() {
    if (SceneObject* c = confirm_.get()) c->SetActive(false);
    if (SceneObject* p = panel_.get()) p->SetActive(false);
}

void OptionsPanel::AskReset() {
    if (!reset || !isOpen()) return;
    if (SceneObject* c = confirm_.get()) c->SetActive(true);
}

void OptionsPanel::ResetYes() {
    SceneObject* c = confirm_.get();
    // Only an answer to the question asked: a stray call resets nothing.
    if (!reset || !c || !c->activeSelf() || !isOpen()) return;
    ResetProgress(engine().settings());
    engine().trace().Event("progress", {{"reset", true}});
    c->SetActive(false);
}

void OptionsPanel::ResetNo() {
    if (SceneObject* c = confirm_.get()) c->SetActive(false);
}

void OptionsPanel::Describe(TypeInfo<OptionsPanel>& t) {
    using P = OptionsPanel;
    t.field("rows", &P::rows)
        .field("reset", &P::reset)
        .op("Open", &P::Open)
        .op("Close", &P::Close)
        .op("AskReset", &P::AskReset)
        .op("ResetYes", &P::ResetYes)
        .op("ResetNo", &P::ResetNo);
}

}  // namespace rm
