#pragma once
// A flip-book on the HUD: frames shown one after another on game time, so a
// frozen game freezes the animation too.
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

class SpriteAnimation : public Component {
public:
    std::vector<std::string> frames;   // one picture per frame
    float framesPerSecond = 12;
    bool loop = true;
    bool playOnAwake = false;
    Color color = Color::White();
    Vec2 size{1, 1};

    void Play();
    // Stops and goes back to the first frame.
    void Stop();
    bool isPlaying() const;
    unsigned playCount() const { return plays_; }
    // The frame shown now, and at a given game time.
    int frame() const;
    int frameAt(double gameTime) const;
    // The picture of the frame shown now ("" when there are no frames).
    const std::string& currentPicture() const;

    void OnAttached() override {
        if (playOnAwake) Play();
    }
    static void Describe(TypeInfo<SpriteAnimation>& t) {
        t.field("frames", &SpriteAnimation::frames)
            .field("framesPerSecond", &SpriteAnimation::framesPerSecond)
            .field("loop", &SpriteAnimation::loop)
            .field("playOnAwake", &SpriteAnimation::playOnAwake)
            .field("color", &SpriteAnimation::color)
            .field("size", &SpriteAnimation::size)
            .op("Play", &SpriteAnimation::Play)
            .op("Stop", &SpriteAnimation::Stop);
    }

private:
    double now() const;
    bool playing_ = false;
    double startTime_ = 0;
    unsigned plays_ = 0;
};

}  // namespace rm
