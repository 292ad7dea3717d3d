#pragma once
// Props that travel back and forth between two values for as long as they
// exist: each leg's completion asks for the other leg, and the way up waits a
// moment first. The members differ only in their values, some by level.
#include <span>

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

class SwingLoop : public Behaviour {
public:
    void Start() override { startMoving(); }

protected:
    explicit SwingLoop(const Swing& swing) : swing_(swing) {}

    template <class T>
    static void DescribeLegs(TypeInfo<T>& t) {
        t.template op<void>("startMoving", &SwingLoop::startMoving).template op<void>("moveDown", &SwingLoop::moveDown);
    }

private:
    void startMoving();
    void moveDown();
    // The values of the level being played, read at every leg.
    const SwingLevel& Values() const;
    void Leg(float target, float delay, const char* next);

    const Swing& swing_;
};

class loopro final : public SwingLoop {
public:
    loopro();
    static void Describe(TypeInfo<loopro>& t) { DescribeLegs(t); }
};

class looproat final : public SwingLoop {
public:
    looproat();
    static void Describe(TypeInfo<looproat>& t) { DescribeLegs(t); }
};

class looproat1 final : public SwingLoop {
public:
    looproat1();
    static void Describe(TypeInfo<looproat1>& t) { DescribeLegs(t); }
};

class jack final : public SwingLoop {
public:
    jack();
    static void Describe(TypeInfo<jack>& t) { DescribeLegs(t); }
};

class jack1 final : public SwingLoop {
public:
    jack1();
    static void Describe(TypeInfo<jack1>& t) { DescribeLegs(t); }
};

}  // namespace rm
