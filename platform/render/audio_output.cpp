/*
 * Turns the state of the scene's audio sources into mixer voices and feeds the mixed samples to an
 * SDL device through its queue, without a callback. Sync compares each source with its entry in
 * seen_ and starts, adjusts or stops the voice under the same key; Pump then mixes enough to
 * refill the queue. Without an opened device Sync still tracks the sources and Pump does nothing.
 */
#include "platform/render/audio_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include <SDL2/SDL.h>

#include "platform/media/audio_source.h"
#include "platform/render/sounds.h"
#include "platform/scene/scene.h"

namespace rm {

namespace {
// About 60 ms ahead: enough to ride out a slow frame, short enough to feel instant.
constexpr int kAheadFrames = kSampleRate * 6 / 100;

// The sound libraries print their own complaints (eight lines of "ALSA lib
// ..." on a machine without a sound card) while a device is looked for; the
// game says "no sound" once in its own words instead.
class QuietStderr {
public:
    // Redirects the descriptor itself, so output that bypasses the C stream is silenced too, for
    // the whole process. Flushing first lets text already buffered reach the real stderr.
    QuietStderr() {
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    // Flushes while still redirected, so text buffered meanwhile is dropped instead of appearing
    // after the restore. A negative saved_ means nothing was redirected.
    ~QuietStderr() {
        std::fflush(stderr);
        if (saved_ < 0) return;
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

SoundGroup GroupOf(const AudioSource& src) {
    if (src.group == "music") return SoundGroup::Music;
    if (src.group == "effects") return SoundGroup::Effects;
    return IsMusic(src.clip) ? SoundGroup::Music : SoundGroup::Effects;
}

}  // namespace

AudioOutput::AudioOutput() : mixer_(kSampleRate) {
    seen_.reserve(256);
    // The largest fill Pump asks for, reached when the queue is empty.
    scratch_.resize(kAheadFrames * 2);
}

AudioOutput::~AudioOutput() {
    if (device_) {
        // Nothing left to drain, so closing the window never waits on sound.
        SDL_PauseAudioDevice(device_, 1);
        SDL_ClearQueuedAudio(device_);
        SDL_CloseAudioDevice(device_);
    }
    // Runs after the device is closed, and only if Open started the subsystem itself.
    if (ownsAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioOutput::Open(std::string& error) {
    QuietStderr quiet;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = std::string("no sound: ") + SDL_GetError();
            return false;
        }
        ownsAudio_ = true;
    }
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = nullptr;   // queued from the main thread
    SDL_AudioSpec have{};
    // With no format changes allowed, SDL converts for the hardware and a frame stays one float,
    // which Pump's arithmetic relies on.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) {
        error = std::string("no sound: ") + SDL_GetError();
        return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioOutput::Sync(Scene* scene, bool paused) {
    ++frame_;
    if (paused != paused_) {
        paused_ = paused;
        if (device_) {
            SDL_PauseAudioDevice(device_, paused ? 1 : 0);
            if (paused) SDL_ClearQueuedAudio(device_);
        }
    }
    if (scene) {
        for (const auto& owned : scene->objects()) {
            SceneObject& obj = *owned;
            const auto& comps = obj.components();
            for (std::size_t i = 0; i < comps.size(); ++i) {
                const auto* src = dynamic_cast<const AudioSource*>(comps[i].get());
                if (!src) continue;
                // The component's index takes the low eight bits: slot 3, component 2 gives 3 *
                // 256 + 2 = 770.
                const std::uint64_t key = (static_cast<std::uint64_t>(obj.slotIndex()) << 8) | (i & 0xFF);
                auto [it, fresh] = seen_.try_emplace(key);
                Seen& s = it->second;
                // A slot can pass to another object; its entry then restarts at zero plays, so the
                // newcomer is not measured against the old count.
                if (fresh || s.object.get() != &obj) s = Seen{obj.ref(), 0, 0};
                s.frame = frame_;
                const bool audible = src->enabled() && obj.activeInHierarchy() && !obj.destroying();
                if (src->playCount() != s.plays) {
                    // Recorded even when the source is inaudible, so a Play made while it was
                    // disabled does not start late once it is enabled.
                    s.plays = src->playCount();
                    if (audible && src->isPlaying()) mixer_.Start(key, src->clip, src->volume, src->loop, GroupOf(*src));
                }
                if (!audible || !src->isPlaying()) mixer_.Stop(key);
                else mixer_.SetVolume(key, src->volume);
            }
        }
    }
    // Sources that went with their objects or their scene.
    for (auto it = seen_.begin(); it != seen_.end();) {
        // A null scene stamps no entries, so this stops every tracked voice.
        if (it->second.frame != frame_) {
            mixer_.Stop(it->first);
            it = seen_.erase(it);
        } else {
            ++it;
        }
    }
}

void AudioOutput::Pump() {
    if (!device_ || paused_) return;
    const auto queued = static_cast<int>(SDL_GetQueuedAudioSize(device_) / sizeof(float));
    if (queued >= kAheadFrames) return;
    // Fills to twice the threshold: with half of kAheadFrames queued, it mixes one and a half
    // times kAheadFrames.
    const int frames = kAheadFrames * 2 - queued;
    mixer_.Mix(scratch_.data(), frames);
    SDL_QueueAudio(device_, scratch_.data(), static_cast<Uint32>(frames * sizeof(float)));
}

}  // namespace rm
