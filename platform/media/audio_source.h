#pragma once
// A sound on an object. Playing is state here; the window's audio output
// plays it, and holds it while the global audio pause is on.
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

class AudioSource : public Component {
public:
    std::string clip;    // a sound the game makes itself: "engine", "horn", "win", ...
    bool loop = false;
    bool playOnAwake = false;
    float volume = 1.0f;
    // The player's volume it follows: "music" or "effects"; empty, the
    // sound's own (the win jingle is music, the rest effects).
    std::string group;

    bool isPlaying() const { return playing_; }
    void Play();
    void Stop();
    // Times Play was called: the audio output starts a voice for each.
    unsigned playCount() const { return plays_; }

    void OnAttached() override {
        if (playOnAwake) Play();
    }
    static void Describe(TypeInfo<AudioSource>& t) {
        t.field("clip", &AudioSource::clip).field("loop", &AudioSource::loop)
            .field("playOnAwake", &AudioSource::playOnAwake).field("volume", &AudioSource::volume)
            .field("group", &AudioSource::group)
            .op("Play", &AudioSource::Play).op("Stop", &AudioSource::Stop);
    }

private:
    bool playing_ = false;
    unsigned plays_ = 0;
};

// An object's animation clips; Play starts the default or a named one.
class Animation : public Component {
public:
    std::string clip;                  // default clip
    std::vector<std::string> clips;
    bool isPlaying() const { return playing_; }
    const std::string& playingClip() const { return current_; }
    unsigned playCount() const { return plays_; }
    void Play() { Play(clip); }
    void Play(const std::string& name) {
        current_ = name;
        playing_ = true;
        ++plays_;
    }
    void Stop() { playing_ = false; }
    static void Describe(TypeInfo<Animation>& t) {
        t.field("clip", &Animation::clip).field("clips", &Animation::clips)
            .op("Play", static_cast<void (Animation::*)()>(&Animation::Play)).op("Stop", &Animation::Stop);
    }

private:
    bool playing_ = false;
    unsigned plays_ = 0;
    std::string current_;
};

}  // namespace rm
