/*
 * Play raises a count besides the flag, so restarting a playing sound still shows.
 */
#include "platform/media/audio_source.h"

namespace rm {

void AudioSource::Play() {
    playing_ = true;
    ++plays_;
}

void AudioSource::Stop() { playing_ = false; }

}  // namespace rm
