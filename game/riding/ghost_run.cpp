/*
 * Records the ridden vehicle's pose at a fixed spacing of physics steps, stores a winning run as a
 * setting, and replays the stored run as a see-through copy. Start loads the record and prepares
 * the new recording; Running, called from both update methods, begins and ends the run; Record and
 * playback share the step counter. A first win is stored at once, while a later one waits until
 * NewBestRun is called for the same level.
 */
#include "game/riding/ghost_run.h"

#include <cmath>
#include <cstdio>

#include "game/levelrun/game_controller.h"
#include "game/levelrun/vehicle_choice.h"
#include "game/riding/ghost_stamp.h"
#include "game/state/game_manager.h"
#include "platform/engine/engine.h"
#include "platform/hud/hud_text.h"
#include "platform/scene/mesh_renderer.h"
#include "platform/scene/scene.h"

namespace rm {
namespace {

// A layer of paint this faint is a slot left empty, not a colour to copy.
constexpr float kUnpainted = 0.01f;

}  // namespace

void GhostRun::Start() {
    const GameManager& g = GameManager::Instance();
    SceneObject* body = vehicle.get();
    // An idle ghost never gets past Running, so it neither records, counts steps nor builds a
    // copy.
    idle_ = g.i_GameMode != 1 || !body;
    if (idle_) return;
    Engine& e = engine();
    level_ = g.i_CurrentLevel;
    key_ = GhostKey(level_);
    if (GameController* gc = FindGamePlayController(gameObject().scene())) controller_ = ObjectRef(&gc->gameObject());
    const ObjectRef* group = GameManager::Instance().LevelGroupOrNull(g.i_CurrentLevel);
    const float step = e.clock().fixedStep();
    // Made from the level group, the vehicle's pose at Start and the step length. The same value
    // goes into the new recording and to the decoder that accepts or refuses the stored one.
    stamp_ = LevelStamp(group ? group->get() : nullptr, body->transform().position(), body->transform().rotation(),
                        step);
    stamp = static_cast<int>(stamp_);

    run_.stamp = stamp_;
    run_.fixedStep = step;
    // With sampleEvery 0.1 and a step of 0.02 the quotient may come out just under 5; the small
    // addition keeps floor from making it 4. The minimum of 1 keeps the modulo in Record from
    // dividing by zero.
    run_.stepsPerSample = static_cast<std::uint32_t>(std::max(1.0, std::floor(sampleEvery / step + 1e-4)));
    run_.samples.reserve(GhostTrack::kMaxSamples);

    Settings& s = e.settings();
    if (!s.HasKey(key_)) return;
    const std::optional<SettingValue> stored = s.Get(key_);
    const auto* text = stored ? std::get_if<std::string>(&*stored) : nullptr;
    GhostDecoded d = text ? DecodeGhost(*text, stamp_) : GhostDecoded{std::nullopt, "it holds a number, not a recording"};
    if (d.track) {
        best_ = std::move(d.track);
        bestSeconds = best_->runSeconds();
        return;
    }
    // The record stays where it is: the next won run takes its place.
    std::fprintf(stderr, "ghost: the recording under \"%s\" is refused: %s; the level rides without it\n",
                 key_.c_str(), d.refusal.c_str());
    e.trace().Event("ghost", {{"key", key_}, {"refused", d.refusal}});
}

bool GhostRun::Running() {
    if (idle_ || over_) return false;
    const GameManager& g = GameManager::Instance();
    // Tested before the losing flags, so a run that shows both counts as won. A flag already up
    // before the run has begun finishes nothing.
    if (g.gamewin) {
        if (begun_) Finish(true);
        return false;
    }
    if (g.gameover || g.b_IsGameOver || g.timeover || g.time) {
        if (begun_) Finish(false);
        return false;
    }
    if (!begun_) {
        const SceneObject* c = controller_.get();
        const auto* gc = c ? c->GetComponent<GameController>() : nullptr;
        // The run, and with it step 0, waits until the brief is down; without a controller it
        // begins at once.
        if (gc && gc->BriefUp()) return false;
        Begin();
    }
    return true;
}

void GhostRun::Begin() {
    begun_ = true;
    if (best_ && engine().options().ghost) BuildCopy();
}

void GhostRun::Record() {
    // At 5 steps per sample, poses are taken at steps 0, 5, 10 and so on, so a sample's index
    // alone gives its time. Filling the track marks the whole recording as unusable, and Finish
    // then drops it.
    if (overflow_ || steps % static_cast<int>(run_.stepsPerSample) != 0) return;
    if (run_.samples.size() >= GhostTrack::kMaxSamples) {
        overflow_ = true;
        return;
    }
    const Transform& t = Ridden()->transform();
    run_.samples.push_back({t.position(), t.rotation()});
}

SceneObject* GhostRun::Ridden() const {
    // A level that hands the player another vehicle mid-run (the removal
    // truck) moves the controller's hold to it: the ride goes on in that one.
    const SceneObject* c = controller_.get();
    if (const auto* gc = c ? c->GetComponent<GameController>() : nullptr)
        if (SceneObject* ridden = gc->position.get()) return ridden;
    return vehicle.get();
}

void GhostRun::Finish(bool won) {
    over_ = true;
    // A sample is added here only when the count falls on the spacing: at step 15 it is new,
    // because FixedUpdate counts after recording; at step 12 the sample from step 10 already
    // covers the end.
    if (!won || overflow_ || !Ridden()) return;
    // The winning pose closes the ride, so the run's length falls within its last sample.
    Record();
    if (run_.samples.empty()) return;
    run_.runSteps = static_cast<std::uint32_t>(steps);
    // With a ghost stored, the level's records decide whether this run beat
    // it: the ghost follows the best time the board shows.
    if (best_) {
        waiting_ = true;
        return;
    }
    Keep();
}

void GhostRun::Keep() {
    // Cleared first, so a repeated NewBestRun stores nothing more.
    waiting_ = false;
    engine().settings().SetString(key_, EncodeGhost(run_));
    kept = true;
}

void GhostRun::NewBestRun(int level) {
    if (waiting_ && level == level_) Keep();
}

void GhostRun::FixedUpdate() {
    if (Running()) {
        // A vehicle gone mid-run leaves a hole no ghost could ride: the recording ends.
        if (Ridden()) Record();
        else overflow_ = true;
    }
    // Counts after recording, so the first pose belongs to step 0. It goes on once the run is
    // over, which lets the ghost ride on; the run's own length was saved in Finish.
    if (begun_) ++steps;
}

void GhostRun::Update() {
    // Asked here too, so a start or end is noticed on frames without a physics step. The begun and
    // over flags keep either from happening twice.
    Running();
    if (!playing || !best_) return;
    const GhostPose p = best_->At(static_cast<std::uint32_t>(steps));
    transform().SetPosition(p.position);
    transform().SetRotation(p.rotation);
}

void GhostRun::BuildCopy() {
    SceneObject* root = vehicle.get();
    const auto* choice = root->GetComponent<VehicleChoice>();
    const Transform* body = choice && !choice->rides.empty() ? root->transform().Find(choice->rides) : nullptr;
    // Without an active body to copy, playing stays false, but the run is still recorded.
    if (!body || !body->gameObject().activeInHierarchy()) return;
    CopyPart(body->gameObject(), gameObject());
    playing = true;
    // Posed at once, since Begin can come from FixedUpdate, before Update has placed the copy.
    const GhostPose p = best_->At(0);
    transform().SetPosition(p.position);
    transform().SetRotation(p.rotation);
}

// Copies only transforms and enabled mesh renderers, walking down the children; an inactive part
// is left out with everything below it.
void GhostRun::CopyPart(const SceneObject& from, SceneObject& parent) {
    if (!from.activeSelf()) return;
    SceneObject& to = gameObject().scene().CreateObject("Ghost" + from.name(), &parent);
    const Transform& ft = from.transform();
    to.transform().SetLocalPosition(ft.localPosition());
    to.transform().SetLocalRotation(ft.localRotation());
    to.transform().SetLocalScale(ft.localScale());
    if (const auto* mr = from.GetComponent<MeshRenderer>(); mr && mr->enabled()) {
        auto* copy = to.AddComponent<MeshRenderer>();
        copy->mesh = mr->mesh;
        copy->castShadows = false;
        copy->materials.clear();
        // Taken by value, so fading leaves the vehicle's own paint alone. Alpha multiplies: a
        // layer at 0.5 with a ghost alpha of 0.4 ends at 0.2.
        for (Material m : mr->materials) {
            if (m.color.a < kUnpainted) continue;
            m.color.a *= alpha;
            copy->materials.push_back(m);
        }
        if (copy->materials.empty()) copy->SetEnabled(false);
    }
    for (const Transform* c : ft.children()) CopyPart(c->gameObject(), to);
}

void GhostRun::Describe(TypeInfo<GhostRun>& t) {
    t.field("vehicle", &GhostRun::vehicle)
        .field("alpha", &GhostRun::alpha)
        .field("sampleEvery", &GhostRun::sampleEvery)
        .field("playing", &GhostRun::playing)
        .field("kept", &GhostRun::kept)
        .field("steps", &GhostRun::steps)
        .field("bestSeconds", &GhostRun::bestSeconds)
        .field("stamp", &GhostRun::stamp)
        .op("NewBestRun", &GhostRun::NewBestRun);
}

void GhostToggle::Start() { Show(); }

// Decides once, in the first Update rather than in Start, because GhostRun loads its record in its
// own Start. The button hides only when a GhostRun is found and has no record.
void GhostToggle::Update() {
    if (checked_) return;
    checked_ = true;
    const SceneObject* g = ghost.get();
    const auto* run = g ? g->GetComponent<GhostRun>() : nullptr;
    if (run && !run->best()) gameObject().SetActive(false);
}

void GhostToggle::Toggle() {
    // The same switch as the options panel's GHOST row.
    PlayerOptions o = engine().options();
    // GhostRun reads this option only in Begin, so a switch made during a run takes effect from
    // the next one.
    o.ghost = !o.ghost;
    engine().SetOptions(o);
    Show();
}

void GhostToggle::Show() {
    SceneObject* o = label.get();
    if (auto* text = o ? o->GetComponent<TextMesh>() : nullptr)
        text->text = engine().options().ghost ? "GHOST: ON" : "GHOST: OFF";
}

void GhostToggle::Describe(TypeInfo<GhostToggle>& t) {
    t.field("label", &GhostToggle::label).field("ghost", &GhostToggle::ghost).op("Toggle", &GhostToggle::Toggle);
}

}  // namespace rm
