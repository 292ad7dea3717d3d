/*
 * Advances two independent clocks each frame and writes them to text components. TimeHandler
 * counts down the time held in GameManager, which other code can change, and sets the game-over
 * flags at zero. Timer derives its figures from the game time elapsed since Start.
 */
#include "game/objectives/level_clock.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "game/state/game_manager.h"
#include "platform/engine/engine.h"
#include "platform/hud/hud_items.h"
#include "platform/scene/scene_object.h"

namespace rm {
namespace {

// Writes the text in place: its storage is kept from frame to frame.
template <class Text>
void Show(SceneObject* o, const char* s, int n) {
    if (!o) return;
    if (auto* t = o->GetComponent<Text>()) {
        t->text.assign(s, static_cast<std::size_t>(n));
        t->color = Color::White();
    }
}

}  // namespace

// The output has no terminating zero, so callers must use the returned length. A number that does
// not fit is left out.
int FormatCountdown(char* out, int size, float minutes, float seconds, float hundredths) {
    char* const end = out + size;
    char* p = out;
    auto put = [&](float v) {
        auto r = std::to_chars(p, end, v);
        p = r.ec == std::errc() ? r.ptr : p;
    };
    put(minutes);
    if (p < end) *p++ = ':';
    put(seconds);
    if (p < end) *p++ = ':';
    auto r = std::to_chars(p, end, static_cast<int>(hundredths));
    p = r.ec == std::errc() ? r.ptr : p;
    return static_cast<int>(p - out);
}

void TimeHandler::Update() {
    GameManager& g = GameManager::Instance();
    if (!g.b_IsTimeEnable || g.b_IsGameOver) return;
    // Used-up hundredths borrow a second, and used-up seconds borrow a minute: 1:0:0 becomes
    // 0:59:100 before this frame's time is taken off.
    if (g.f_Miliseconds <= 0) {
        if (g.f_Seconds <= 0) {
            g.f_Munites -= 1;
            g.f_Seconds = 59;
        } else {
            g.f_Seconds -= 1;
        }
        g.f_Miliseconds = 100;
    }
    g.f_Miliseconds -= 100 * deltaTime();
    // Less than one hundredth counts as zero, so the run ends without waiting for another borrow.
    if (g.f_Munites < 1 && g.f_Seconds < 1 && g.f_Miliseconds < 1) {
        g.b_IsGameOver = true;
        g.gameover = true;
        g.b_IsTimeEnable = false;
    }
    char buf[64];
    const int n = FormatCountdown(buf, sizeof buf, g.f_Munites, g.f_Seconds, g.f_Miliseconds);
    Show<TextMesh>(timer.get(), buf, n);
}

void Timer::Start() { starttime = static_cast<float>(engine().clock().time()); }

void Timer::Update() {
    timecount = static_cast<float>(engine().clock().time()) - starttime;
    minutes = static_cast<int>(std::floor(timecount / 60.0f));
    seconds = static_cast<int>(std::floor(std::fmod(timecount, 60.0f)));
    // At 75.5 s the three parts are 1, 15 and 50.
    fraction = static_cast<int>(std::floor(std::fmod(timecount * 100.0f, 100.0f)));
    char buf[48];
    const int n = std::snprintf(buf, sizeof buf, "%02d : %02d : %02d", minutes, seconds, fraction);
    Show<TextLabel>(timerLabel.get(), buf, n > 0 ? n : 0);
}

}  // namespace rm
