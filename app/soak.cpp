#include "app/soak.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <string_view>

#include "app/app.h"
#include "app/paths.h"
#include "app/soak_hands.h"
#include "game/menus/level_selection.h"
#include "game/menus/scene_indices.h"
#include "game/state/app_constants.h"
#include "game/state/game_manager.h"
#include "platform/engine/engine.h"
#include "platform/hud/button.h"
#include "platform/scene/scene.h"

namespace rm {
namespace {

// The early memory figures are taken a minute in, or a third of the way
// through a shorter run, once the level has settled in.
constexpr double kFirstSampleSeconds = 60.0;

// While riding, a new touch every 0.1 to 0.8 s; on a dialog or a menu the
// player reads a little first.
constexpr float kRideGapMin = 0.1f, kRideGapMax = 0.8f;
constexpr float kReadGapMin = 0.4f, kReadGapMax = 1.6f;
constexpr float kHoldMin = 0.2f, kHoldMax = 3.0f;
// After a tap the player watches what it did (a dialog sliding in, a
// loading wait) before touching anything else.
constexpr float kWatchMin = 1.0f, kWatchMax = 5.0f;
// A panel that asks to be confirmed (the level's instructions) is read and
// confirmed soon; this is the chance per touch.
constexpr float kConfirmChance = 0.35f;
// While riding, a touch goes to some other button (the pause button, mostly)
// about this often, so most of the time is spent riding and the level's
// clock gets the chance to run out.
constexpr float kSecondsBetweenOtherTouches = 90.0f;
// Until the early memory figures the player finds its way around instead,
// touching other buttons every few seconds, so that pause, a replay and the
// menus have most likely been seen once and their first-time costs are in
// the early figures: what memory does after them is what long play adds.
constexpr float kSecondsBetweenOtherTouchesAtFirst = 6.0f;
// Out of the level: a look around the menus, then the way back through their
// buttons; a way back that has not worked by the limit is replaced by
// loading the level.
constexpr float kLookAroundMin = 1.0f, kLookAroundMax = 4.0f;
constexpr float kWayBackLimit = 20.0f;

// The buttons the soak leaves alone: the one that ends the program, and the
// one that locks every level again under the soak's feet.
constexpr std::string_view kNeverTouched[] = {"quit_Yes", "ResetYes"};

// The result each dialog shows; its buttons being on screen is the result seen.
struct ResultDialog {
    std::string_view name;
    int LevelSoak::*count;
};
constexpr ResultDialog kResultDialogs[] = {
    {"LevelCompleteDialog", &LevelSoak::wins}, {"GameCompleteDialog", &LevelSoak::wins},
    {"TimeOverDialog", &LevelSoak::timeOvers}, {"GameOverDialog", &LevelSoak::gameOvers},
    {"LevelOverDialog", &LevelSoak::gameOvers},
};
constexpr std::size_t kResultCount = std::size(kResultDialogs);

bool NeverTouched(const Button& b) {
    for (std::string_view op : kNeverTouched)
        if (b.onClick == op || b.onRelease == op || b.onPress == op) return true;
    return false;
}

// Which result dialog holds the object, or kResultCount for none.
std::size_t ResultDialogOf(const SceneObject& o) {
    for (const Transform* t = &o.transform(); t; t = t->parent())
        for (std::size_t i = 0; i < kResultCount; ++i)
            if (t->gameObject().name() == kResultDialogs[i].name) return i;
    return kResultCount;
}

long FramesFor(double seconds, float frameTime) {
    return static_cast<long>(std::ceil(seconds / static_cast<double>(frameTime) - 1e-6));
}

// The seeded player of one level. It runs from the engine's input hook, at
// the start of every frame, as a window's input would.
class SoakPlayer {
public:
    SoakPlayer(Engine& engine, const AppOptions& o, int level, long exploreUntil, LevelSoak& report,
               std::vector<std::string>* log)
        : engine_(engine), o_(o), level_(level), exploreUntil_(exploreUntil), report_(report),
          fingers_(o.seed.value_or(0) * 1000003ull + level) {
        fingers_.KeepLog(log);
    }

    void BeforeFrame(long frame);
    std::uint64_t digest() const { return fingers_.digest(); }

private:
    enum class Where { Riding, Stopped, Away };
    bool SceneChanged(Scene& scene);
    void Arrived(Scene& scene, long frame);
    void Decide(Scene& scene, long frame);
    void Ride(Scene& scene, long frame);
    void WayBack(Scene& scene, long frame);
    void TapAny(Scene& scene, long frame);
    bool TapBound(Scene& scene, std::string_view key, long frame);
    void Tapped(Scene& scene, const TouchableButton& b, long frame);
    void CountResults();
    void LoadLevel();
    long Frames(float seconds) const { return std::max(1L, FramesFor(seconds, o_.frameTime)); }
    long After(float minSeconds, float maxSeconds) { return Frames(fingers_.random().Range(minSeconds, maxSeconds)); }

    Engine& engine_;
    const AppOptions& o_;
    int level_;
    long exploreUntil_;
    LevelSoak& report_;
    SoakFingers fingers_;
    std::vector<TouchableButton> touchable_;
    std::vector<TouchableButton> choice_;
    bool resultShown_[kResultCount] = {};
    Scene* scene_ = nullptr;
    ObjectRef sceneMark_;        // a root of the scene last seen: gone once it is unloaded
    bool marked_ = false;
    Where where_ = Where::Stopped;
    long nextDecision_ = 0;
    long awaySince_ = -1;        // frame the level was left, or -1 while in it
    long lookAroundUntil_ = 0;
    long watchUntil_ = 0;
    bool loadingBack_ = false;
};

bool SoakPlayer::SceneChanged(Scene& scene) {
    const bool changed = &scene != scene_ || (marked_ && !sceneMark_);
    scene_ = &scene;
    marked_ = !scene.roots().empty();
    sceneMark_ = marked_ ? ObjectRef(scene.roots().front()) : ObjectRef();
    return changed;
}

void SoakPlayer::LoadLevel() {
    GameManager& g = GameManager::Instance();
    g.i_CurrentLevel = level_;
    g.i_GameMode = 1;
    if (o_.vehicle) g.bus_Number = *o_.vehicle;
    engine_.SetTimeScale(1.0f);
    engine_.scenes().LoadScene(scene_index::kGameplay);
    loadingBack_ = true;
}

void SoakPlayer::Arrived(Scene& scene, long frame) {
    fingers_.LetGo();
    std::fill(std::begin(resultShown_), std::end(resultShown_), false);
    nextDecision_ = frame + After(kReadGapMin, kReadGapMax);
    if (scene.buildIndex() != scene_index::kGameplay) {
        if (awaySince_ < 0) {
            awaySince_ = frame;
            ++report_.left;
            lookAroundUntil_ = frame + After(kLookAroundMin, kLookAroundMax);
        }
        return;
    }
    const GameManager& g = GameManager::Instance();
    if (g.i_CurrentLevel != level_ || g.i_GameMode != 1) {
        // The way back led to another level (next level, another panel): this one is loaded instead.
        if (awaySince_ < 0) {
            awaySince_ = frame;
            ++report_.left;
        }
        LoadLevel();
        return;
    }
    if (awaySince_ >= 0) ++(loadingBack_ ? report_.backByLoad : report_.backByButtons);
    awaySince_ = -1;
    loadingBack_ = false;
}

void SoakPlayer::CountResults() {
    bool shown[kResultCount] = {};
    for (const TouchableButton& t : touchable_)
        if (const SceneObject* o = t.object.get())
            if (const std::size_t d = ResultDialogOf(*o); d < kResultCount) shown[d] = true;
    for (std::size_t d = 0; d < kResultCount; ++d) {
        if (shown[d] && !resultShown_[d]) ++(report_.*kResultDialogs[d].count);
        resultShown_[d] = shown[d];
    }
}

void SoakPlayer::TapAny(Scene& scene, long frame) {
    choice_.clear();
    for (const TouchableButton& t : touchable_)
        if (!t.held) choice_.push_back(t);
    if (choice_.empty()) return;
    Tapped(scene, choice_[static_cast<std::size_t>(fingers_.random().Range(0, static_cast<int>(choice_.size())))], frame);
}

void SoakPlayer::Tapped(Scene& scene, const TouchableButton& b, long frame) {
    fingers_.Tap(scene, b, frame);
    ++report_.tapped;
    watchUntil_ = frame + After(kWatchMin, kWatchMax);
}

bool SoakPlayer::TapBound(Scene& scene, std::string_view key, long frame) {
    for (const TouchableButton& t : touchable_) {
        if (t.held || !t.button->HasKey(key)) continue;
        Tapped(scene, t, frame);
        return true;
    }
    return false;
}

void SoakPlayer::Ride(Scene& scene, long frame) {
    choice_.clear();
    for (const TouchableButton& t : touchable_)
        if (t.held) choice_.push_back(t);
    if (fingers_.random().Value() < kConfirmChance && TapBound(scene, "confirm", frame)) return;
    const float meanGap = (kRideGapMin + kRideGapMax) * 0.5f;
    const float between = frame < exploreUntil_ ? kSecondsBetweenOtherTouchesAtFirst : kSecondsBetweenOtherTouches;
    if (choice_.empty() || fingers_.random().Value() < meanGap / between) {
        TapAny(scene, frame);
        return;
    }
    const auto& pick = choice_[static_cast<std::size_t>(fingers_.random().Range(0, static_cast<int>(choice_.size())))];
    const long span = After(kHoldMin, kHoldMax);
    if (fingers_.Holding(pick.object) || fingers_.holding() >= SoakFingers::kMaxHeld) return;
    fingers_.Hold(scene, pick, frame, frame + span);
    ++report_.held;
}

// Back to the level the way a player would: through the level selection's
// carousel to its panel and Play, or whatever confirms on the other screens.
void SoakPlayer::WayBack(Scene& scene, long frame) {
    for (const auto& owned : scene.objects()) {
        const auto* selection = owned->GetComponent<levelselection>();
        if (!selection || !selection->enabled() || !owned->activeInHierarchy()) continue;
        const std::string_view step = selection->level < level_   ? "right"
                                      : selection->level > level_ ? "left"
                                                                  : "confirm";
        TapBound(scene, step, frame);
        return;
    }
    // A panel with no confirm on it (the quit question) is closed by whatever it offers.
    if (!TapBound(scene, "confirm", frame)) TapAny(scene, frame);
}

void SoakPlayer::Decide(Scene& scene, long frame) {
    FindTouchableButtons(scene, Vec2(engine_.screen().width, engine_.screen().height), touchable_);
    std::erase_if(touchable_, [](const TouchableButton& t) { return NeverTouched(*t.button); });
    CountResults();
    const bool inLevel = scene.buildIndex() == scene_index::kGameplay && awaySince_ < 0;
    const bool rideControls =
        std::any_of(touchable_.begin(), touchable_.end(), [](const TouchableButton& t) { return t.held; });
    where_ = !inLevel ? Where::Away : rideControls && engine_.timeScale() > 0 ? Where::Riding : Where::Stopped;

    if (inLevel) Ride(scene, frame);
    else if (frame < lookAroundUntil_) TapAny(scene, frame);
    else WayBack(scene, frame);

    nextDecision_ = frame + (where_ == Where::Riding ? After(kRideGapMin, kRideGapMax) : After(kReadGapMin, kReadGapMax));
    nextDecision_ = std::max(nextDecision_, watchUntil_);
}

void SoakPlayer::BeforeFrame(long frame) {
    Scene* scene = engine_.scene();
    if (!scene) return;
    if (SceneChanged(*scene)) Arrived(*scene, frame);
    fingers_.DropHidden();
    fingers_.LiftDue(*scene, frame);
    if (awaySince_ >= 0 && !loadingBack_ && frame - awaySince_ > Frames(kWayBackLimit)) LoadLevel();
    if (frame >= nextDecision_ && !engine_.scenes().loadPending()) Decide(*scene, frame);
    if (where_ == Where::Riding) ++report_.ridingFrames;
}

// The store of a player who has opened every level and is past the first
// opening (which would lock them again), so the way back through level
// selection finds the level's panel open.
void OpenEveryLevel(Settings& s) {
    s.SetBool(AppConstants::IS_FIRST_TIME, true);
    for (int k = 2; k <= AppConstants::kLevelCount; ++k) s.SetBool(AppConstants::LevelLockKey(k), false);
}

constexpr const char* kCouldNotStart = "the game could not start";

double MegaBytes(long kb) { return kb < 0 ? -1.0 : static_cast<double>(kb) / 1024.0; }

}  // namespace

MemoryFigures ReadMemoryFigures() {
    MemoryFigures m;
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line)) {
        long kb = 0;
        if (std::sscanf(line.c_str(), "VmHWM: %ld kB", &kb) == 1) m.peakKb = kb;
        else if (std::sscanf(line.c_str(), "VmRSS: %ld kB", &kb) == 1) m.residentKb = kb;
    }
    return m;
}

bool MemoryStayedFlat(const LevelSoak& r) {
    if (r.first.residentKb < 0 || r.last.residentKb < 0) return true;   // not measurable here
    const long allowed = std::max(kFlatMemoryMarginKb,
                                  static_cast<long>(static_cast<double>(r.first.residentKb) * kFlatMemoryMarginShare));
    return r.last.residentKb - r.first.residentKb <= allowed;
}

LevelSoak SoakLevel(const AppOptions& options, int level, std::ostream& err, std::vector<std::string>* log) {
    LevelSoak r;
    r.level = level;
    // Each level starts as a fresh process would, on a fresh store of its
    // own unless a test names one, so a level's soak is the same alone or
    // after the others; and a soak never touches the player's own progress.
    GameManager::ResetToFirstUse();
    AppOptions o = options;
    o.level = level;
    TemporaryDataDir scratch;
    if (o.dataDir.empty()) {
        if (const std::string problem = scratch.Create(); !problem.empty()) {
            err << "ride-missions: " << problem << "\n";
            r.problem = kCouldNotStart;
            return r;
        }
        o.dataDir = scratch.path();
    }
    auto engine = MakeEngine(o, err);
    if (!engine) {
        r.problem = kCouldNotStart;
        return r;
    }
    // Hours of trace would otherwise pile up in memory.
    engine->trace().SetKeepInMemory(false);
    OpenEveryLevel(engine->settings());
    if (!StartGame(*engine, o, err)) {
        r.problem = "the level could not be loaded";
        return r;
    }

    const double seconds = static_cast<double>(o.soakSeconds.value_or(0.0f));
    const long frames = FramesFor(seconds, o.frameTime);
    const long firstSampleFrame = FramesFor(std::min(kFirstSampleSeconds, seconds / 3.0), o.frameTime);
    long frame = 0;
    SoakPlayer player(*engine, o, level, firstSampleFrame, r, log);
    engine->SetInputHook([&] { player.BeforeFrame(frame); });

    const auto wallStart = std::chrono::steady_clock::now();
    for (; frame < frames; ++frame) {
        engine->Frame(o.frameTime);
        if (frame + 1 == firstSampleFrame) {
            r.first = ReadMemoryFigures();
            r.firstSampleAt = static_cast<double>(frame + 1) * o.frameTime;
        }
        if (engine->quitRequested()) {
            r.problem = "the game quit";
            ++frame;
            break;
        }
        if (!engine->scenes().lastError().empty()) {
            r.problem = "a scene failed to load";
            ++frame;
            break;
        }
    }
    r.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    r.last = ReadMemoryFigures();
    r.frames = frame;
    r.gameSeconds = static_cast<double>(frame) * o.frameTime;
    if (r.problem.empty() && r.held == 0) r.problem = "no ride control could be touched";
    engine->SetInputHook(nullptr);
    r.digest = player.digest();
    return r;
}

std::string DescribeLevelSoak(const LevelSoak& r) {
    char line[640];
    const double riding = r.frames > 0 ? 100.0 * static_cast<double>(r.ridingFrames) / static_cast<double>(r.frames) : 0;
    const double fps = r.wallSeconds > 0 ? static_cast<double>(r.frames) / r.wallSeconds : 0;
    std::snprintf(line, sizeof line,
                  "soak level=%d frames=%ld game_s=%.1f held=%d tapped=%d win=%d time_over=%d game_over=%d "
                  "left=%d back_by_buttons=%d back_by_load=%d riding=%.0f%% "
                  "first_at_s=%.1f hwm_first_mb=%.1f rss_first_mb=%.1f hwm_end_mb=%.1f rss_end_mb=%.1f "
                  "wall_s=%.1f fps=%.0f digest=%016llx %s",
                  r.level, r.frames, r.gameSeconds, r.held, r.tapped, r.wins, r.timeOvers, r.gameOvers, r.left,
                  r.backByButtons, r.backByLoad, riding, r.firstSampleAt, MegaBytes(r.first.peakKb),
                  MegaBytes(r.first.residentKb), MegaBytes(r.last.peakKb), MegaBytes(r.last.residentKb),
                  r.wallSeconds, fps, static_cast<unsigned long long>(r.digest),
                  !r.problem.empty() ? "failed" : MemoryStayedFlat(r) ? "ok" : "grew");
    std::string s = line;
    if (!r.problem.empty()) s += " (" + r.problem + ")";
    return s;
}

int RunSoak(const AppOptions& o, std::ostream& out, std::ostream& err) {
    std::vector<int> levels;
    if (o.level) levels.push_back(*o.level);
    else
        for (int k = 1; k <= AppConstants::kLevelCount; ++k) levels.push_back(k);

    int failed = 0, grew = 0;
    long frames = 0;
    double wall = 0;
    for (int level : levels) {
        const LevelSoak r = SoakLevel(o, level, err);
        out << DescribeLevelSoak(r) << std::endl;
        if (r.problem == kCouldNotStart) return 2;
        failed += r.problem.empty() ? 0 : 1;
        grew += r.problem.empty() && !MemoryStayedFlat(r) ? 1 : 0;
        frames += r.frames;
        wall += r.wallSeconds;
    }
    char line[256];
    std::snprintf(line, sizeof line, "soak: %zu level(s), %ld frames in %.1f s (%.0f frames/s); %d failed, %d grew",
                  levels.size(), frames, wall, wall > 0 ? static_cast<double>(frames) / wall : 0.0, failed, grew);
    out << line << std::endl;
    return failed + grew > 0 ? 1 : 0;
}

}  // namespace rm

