/*
 * Builds the options dialog out of scene objects and keeps it laid out for the screen's shape.
 * Build runs once, from Start or from the first Open, whichever comes earlier; it makes the parts,
 * many of them at zero positions, and leaves them hidden. Update then picks the wide or the
 * upright table and Place moves the parts by it, finding them by object name. After that Open,
 * Close and the reset question switch objects on and off, and ResetYes also clears the progress.
 * The rows work by themselves through the OptionSlider or OptionChooser put on them.
 */
#include "game/menus/options_panel.h"

#include <algorithm>
#include <cstdio>

#include "game/menus/option_controls.h"
#include "game/menus/options_reset.h"
#include "game/menus/options_table.h"
#include "game/menus/portrait_layout.h"
#include "platform/engine/engine.h"
#include "platform/hud/button.h"
#include "platform/hud/hud_image.h"
#include "platform/hud/hud_text.h"
#include "platform/scene/scene.h"

namespace rm {

// Where everything stands on the plate: side by side on a wide screen; held
// upright each row's words stand over its control, so the plate is narrow
// enough to keep its size on a phone.
struct OptionsLayout {
    Vec2 frame;
    float titleY, bandY;
    float firstRowY, spacing, rowSpan;   // rows close up when more would not fit in rowSpan
    // controlDy drops the control and its value below the row's own line while the label stays on
    // it, which is how the upright table gets words over controls.
    float labelX, controlX, controlDy, valueX;
    float buttonsY, doneX, doneWidth, resetX, resetWidth;
    Vec2 confirm;
    float answerX;
};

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

// Filled by position, so a field added to or moved within OptionsLayout needs both tables changed
// in step.
constexpr OptionsLayout kWide{{11.6f, 8.2f}, 3.6f, 3.15f, 2.55f, 0.7f, 5.6f, -5.3f, 1.0f, 0.0f, 4.75f,
                              -3.3f, 2.6f, 2.6f, -2.6f, 3.8f, {8.4f, 4.2f}, 1.7f};
constexpr OptionsLayout kUpright{{7.2f, 8.7f}, 3.85f, 3.43f, 2.98f, 0.88f, 5.28f, -3.3f, -0.5f, -0.45f, 2.65f,
                                 -3.72f, 2.0f, 2.3f, -1.65f, 3.5f, {6.8f, 4.2f}, 1.55f};
constexpr float kTrackWidth = 4.6f;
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

// Adds a TextMesh and hands it back as HudText, the type the option controls look for when they
// write their text.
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

// `op` is run by name on `target`, so it has to match an op that a component there registers in
// Describe.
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
    SceneObject& slider = Make(row, "Slider", {0, 0, 0});
    Picture(slider, {kTrackWidth, 0.16f}, kTrack, "rounded");
    SceneObject& fill = Make(slider, "Fill", {0, 0, kFront * 0.2f});
    Picture(fill, {kTrackWidth, 0.16f}, kBand, "rounded");
    SceneObject& knob = Make(slider, "Knob", {0, 0, kFront * 0.4f});
    Picture(knob, {0.46f, 0.46f}, kWhite, "circle");
    // The value hangs on the row and not on the slider, so Place can set it apart from the track.
    HudText& value = Words(row, "Value", {0, 0, 0}, "", 0.32f, kSoft);
    auto* b = slider.AddComponent<Button>();
    b->target = slider.ref();
    // Taller than the track, so a thumb finds it.
    b->size = {kTrackWidth + 0.5f, 0.66f};
    // Press and drag share one op: Grab works from the finger's present position and needs no
    // start point.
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
    SceneObject& choice = Make(row, "Choice", {0, 0, 0});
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
    Update();
}

void OptionsPanel::Update() {
    if (!panel_) return;
    const ScreenState& screen = engine().screen();
    // At least one pixel each way, so a screen of zero height does not divide by zero.
    const float aspect = static_cast<float>(std::max(screen.width, 1)) / static_cast<float>(std::max(screen.height, 1));
    // Upright where the panel's own upright layout says so, so the two agree.
    const PortraitLayout* portrait = gameObject().GetComponent<PortraitLayout>();
    // Without a PortraitLayout beside it the panel stays wide at any aspect.
    const bool upright = portrait && aspect < portrait->belowAspect;
    // placed_ lets the first pass through: upright_ starts false, so a wide screen would otherwise
    // look already laid out and the parts would stay at zero.
    if (placed_ && upright == upright_) return;
    placed_ = true;
    upright_ = upright;
    Place(upright ? kUpright : kWide);
}

namespace {

void Put(Transform* t, float x, float y) {
    if (!t) return;
    const Vec3 p = t->localPosition();
    t->SetLocalPosition({x, y, p.z});
}

void Resize(Transform* t, Vec2 size) {
    if (!t) return;
    if (auto* i = t->gameObject().GetComponent<Image>()) i->size = size;
    if (auto* b = t->gameObject().GetComponent<Button>(); b && (b->size.x > 0 || b->size.y > 0)) b->size = size;
}

}  // namespace

// Put and Resize pass over a null transform, so a part that was not built does no harm here, but a
// name that differs from the one in Build leaves its part unmoved without any message.
void OptionsPanel::Place(const OptionsLayout& l) {
    SceneObject* panel = panel_.get();
    Transform* frame = panel ? panel->transform().Find("Frame") : nullptr;
    if (!frame) return;
    Resize(frame, l.frame);
    Put(frame->Find("Title"), 0, l.titleY);
    if (Transform* band = frame->Find("Band")) {
        Put(band, 0, l.bandY);
        Resize(band, {l.frame.x, 0.14f});
    }
    int count = 0;
    for (const std::string& name : rows) count += frame->Find(name) ? 1 : 0;
    // Rows are spaced by the gaps between them. Wide, eight rows have 7 gaps and 5.6 / 7 = 0.8, so
    // the usual 0.7 holds; upright, 5.28 / 7 is about 0.75, below the usual 0.88, so they close
    // up. One row or none has no gap to divide by.
    const float spacing = count > 1 ? std::min(l.spacing, l.rowSpan / static_cast<float>(count - 1)) : l.spacing;
    int at = 0;
    for (const std::string& name : rows) {
        Transform* row = frame->Find(name);
        if (!row) continue;
        // Only rows that exist move `at` on, so a name Build left out leaves no hole. Wide, the
        // third row lands at 2.55 - 2 * 0.7 = 1.15.
        Put(row, 0, l.firstRowY - spacing * static_cast<float>(at++));
        Put(row->Find("Label"), l.labelX, 0);
        Put(row->Find("Slider"), l.controlX, l.controlDy);
        Put(row->Find("Choice"), l.controlX, l.controlDy);
        Put(row->Find("Value"), l.valueX, l.controlDy);
    }
    const bool withReset = frame->Find("Reset") != nullptr;
    Put(frame->Find("Done"), withReset ? l.doneX : 0.0f, l.buttonsY);
    Resize(frame->Find("Done"), {l.doneWidth, 0.85f});
    Put(frame->Find("Reset"), l.resetX, l.buttonsY);
    Resize(frame->Find("Reset"), {l.resetWidth, 0.85f});
    if (Transform* confirm = panel->transform().Find("Confirm")) {
        Resize(confirm, l.confirm);
        Resize(confirm->Find("Band"), {l.confirm.x, 0.18f});
        Put(confirm->Find("Yes"), -l.answerX, -1.1f);
        Put(confirm->Find("No"), l.answerX, -1.1f);
    }
}

void OptionsPanel::Build() {
    SceneObject& root = gameObject();
    SceneObject& panel = Make(root, "Panel", {0, 0, 0});
    panel_ = panel.ref();
    // Behind the plate and wider than any screen: nothing under the panel
    // takes a touch while it is up.
    Picture(Make(panel, "Dim", {0, 0, 0.2f}), {60, 20}, kDim, "", true);
    SceneObject& frame = Make(panel, "Frame", {0, 0, 0});
    // The wide sizes here are provisional: Place sets the real ones for the current shape.
    Picture(frame, kWide.frame, kPlate, "rounded", true);
    Words(frame, "Title", {0, 0, kFront}, "Options", 0.58f, kTitle);
    Picture(Make(frame, "Band", {0, 0, kFront * 0.4f}), {kWide.frame.x, 0.14f}, kBand);

    for (const std::string& name : rows) {
        const OptionRow* r = FindOptionRow(name);
        if (!r) {
            std::fprintf(stderr, "options: no row called \"%s\"; the panel leaves it out\n", name.c_str());
            continue;
        }
        SceneObject& row = Make(frame, name, {0, 0, kFront});
        Words(row, "Label", {0, 0, 0}, std::string(r->label), 0.34f, kWhite, true, "left");
        if (r->kind == OptionRow::Kind::Slider) SliderRow(row, *r);
        else ChoiceRow(row, *r);
    }

    // The target is root and not the panel: the ops belong to this component, which sits on the
    // object that Panel hangs under.
    PlainButton(frame, "Done", {0, 0, kFront}, {kWide.doneWidth, 0.85f}, kGreen, "DONE", root, "Close", "confirm, back");
    if (reset)
        PlainButton(frame, "Reset", {0, 0, kFront}, {kWide.resetWidth, 0.85f}, kRed, "RESET PROGRESS", root, "AskReset");

    // Lower z is nearer. With Confirm at -0.3 its dim, 0.1 behind, stands at -0.2, still in front
    // of the foremost words in the frame, which reach -0.05 - 0.05 = -0.1.
    SceneObject& confirm = Make(panel, "Confirm", {0, 0, -0.3f});
    confirm_ = confirm.ref();
    // Its own dim, so the rows round the question take no touch and no key.
    Picture(Make(confirm, "Dim", {0, 0, 0.1f}), {60, 20}, kDim, "", true);
    Picture(confirm, kWide.confirm, {0.06f, 0.08f, 0.14f, 0.98f}, "rounded", true);
    Picture(Make(confirm, "Band", {0, 1.55f, kFront * 0.4f}), {kWide.confirm.x, 0.18f}, kBand);
    Words(confirm, "Question", {0, 0.95f, kFront}, "Reset all progress?", 0.56f, kWhite);
    Words(confirm, "Note", {0, 0.1f, kFront}, "Levels lock again and records go.\nOptions stay.", 0.3f, kSoft, false);
    PlainButton(confirm, "Yes", {0, 0, kFront}, {2.6f, 0.95f}, kRed, "YES", root, "ResetYes");
    // The confirm and back keys both answer NO; YES is given no key, so neither of them wipes the
    // progress.
    PlainButton(confirm, "No", {0, 0, kFront}, {2.6f, 0.95f}, kGreen, "NO", root, "ResetNo", "confirm, back");
    confirm.SetActive(false);
    // Only the child is hidden; the object with this component is left as it is, so Update can go
    // on following the screen while the panel is closed.
    panel.SetActive(false);
}

bool OptionsPanel::isOpen() const {
    const SceneObject* p = panel_.get();
    return p && p->activeSelf();
}

void OptionsPanel::Open() {
    if (!panel_) {
        Build();
        Update();
    }
    if (SceneObject* c = confirm_.get()) c->SetActive(false);
    if (SceneObject* p = panel_.get()) p->SetActive(true);
}

void OptionsPanel::Close() {
    // The question keeps its own active flag under a hidden parent, so it is switched off too and
    // no unanswered question outlasts the closing.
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
    // The panel itself stays open; only the question goes away.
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
