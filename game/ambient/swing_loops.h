#pragma once
// Props that travel back and forth between two values for as long as they
// exist: each leg's completion asks for the other leg, and the way up waits a
// moment first. The members differ only in their values, some by level.
#include <span>

#include "game/family_row.h"
#include "platform/scene/component.h"
#include "platform/scene/registry.h"
#include "platform/tween/tweener.h"

namespace rm {

// The two ends and the wait of one level; level 0 holds for every level
// without a row of its own.
struct SwingLevel {
    int level;
    float upTarget;   // where startMoving goes
    float upDelay;    // the wait before it
    float downTarget; // where moveDown goes
};

struct Swing {
    TweenKind kind;   // move or rotate, in local space
    int axis;         // 0 x, 1 y, 2 z
    float speed;      // units or degrees a second
    std::span<const SwingLevel> levels;
};

inline constexpr SwingLevel kLooproLevels[] = {{0, 12.75f, 2.0f, 9.12f}};
inline constexpr SwingLevel kLooproatLevels[] = {{0, -20, 0.5f, -70}};
inline constexpr SwingLevel kLooproat1Levels[] = {{0, -100, 0.5f, -160}};
inline constexpr SwingLevel kJackLevels[] = {{3, -0.5f, 0.5f, -1.45f}, {0, -0.5f, 0.5f, -1.4f}};
inline constexpr SwingLevel kJack1Levels[] = {{7, 0.7f, 0.2f, -0.2f}, {6, -0.2f, 0.2f, -1.3f}, {0, -0.5f, 0.3f, -1.25f}};

inline constexpr Swing kLooproSwing{TweenKind::Move, 1, 2, kLooproLevels};
inline constexpr Swing kLooproatSwing{TweenKind::Rotate, 0, 55, kLooproatLevels};
inline constexpr Swing kLooproat1Swing{TweenKind::Rotate, 0, 55, kLooproat1Levels};
inline constexpr Swing kJackSwing{TweenKind::Move, 1, 3, kJackLevels};
inline constexpr Swing kJack1Swing{TweenKind::Move, 1, 3, kJack1Levels};

class SwingLoop : public Behaviour {
public:
    void Start() override { startMoving(); }

    // The legs are called by name: the first by the start, then each by the
    // other's completion.
    template <class T>
    static void Describe(TypeInfo<T>& t) {
        t.template op<void>("startMoving", &SwingLoop::startMoving).template op<void>("moveDown", &SwingLoop::moveDown);
    }

protected:
    explicit SwingLoop(const Swing& swing) : swing_(swing) {}

private:
    void startMoving();
    void moveDown();
    // The values of the level being played, read at every leg.
    const SwingLevel& Values() const;
    void Leg(float target, float delay, const char* next);

    const Swing& swing_;
};

class loopro final : public WithRow<SwingLoop, kLooproSwing> {};
class looproat final : public WithRow<SwingLoop, kLooproatSwing> {};
class looproat1 final : public WithRow<SwingLoop, kLooproat1Swing> {};
class jack final : public WithRow<SwingLoop, kJackSwing> {};
class jack1 final : public WithRow<SwingLoop, kJack1Swing> {};

}  // namespace rm
