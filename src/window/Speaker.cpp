// SPDX-License-Identifier: GPL-2.0-or-later
#include "window/Speaker.h"

#include "window/Clock.h"

namespace tintbox {

namespace {

// The sound card's clock and the processor's drift apart a little: when the
// timeline is this far from where it should be, it starts again from now.
constexpr int64_t ResyncNs = 25000000;
// However long a tone, a timeline this far off is started again.
constexpr int64_t GiveUpNs = 1000000000;

}  // namespace

bool Speaker::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec want{};
  want.freq = SampleRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 256;  // about 5 ms a buffer
  want.callback = &Speaker::Fill;
  want.userdata = this;
  SDL_AudioSpec have{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);  // SDL converts to what the card takes
  if (device_ == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void Speaker::Close() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Speaker::Set(int64_t atNs, unsigned hz) {
  if (device_ == 0) return;
  SDL_LockAudioDevice(device_);
  if (count_ == changes_.size()) {  // the audio thread is stuck: forget the oldest
    first_ = (first_ + 1) % changes_.size();
    --count_;
  }
  changes_[(first_ + count_) % changes_.size()] = Change{atNs, hz};
  ++count_;
  SDL_UnlockAudioDevice(device_);
}

void Speaker::Fill(void* self, Uint8* stream, int length) {
  static_cast<Speaker*>(self)->Fill(reinterpret_cast<int16_t*>(stream), length / static_cast<int>(sizeof(int16_t)));
}

void Speaker::Fill(int16_t* samples, int count) {
  int64_t due = MonotonicNs() - LatencyNs;
  int64_t at = baseNs_ + samplesDone_ * 1000000000 / SampleRate;
  int64_t drift = at > due ? at - due : due - at;
  // Only in silence, with nothing waiting to be played, so that a late sound
  // thread plays a tone late but whole rather than cutting it.
  bool quiet = hz_ == 0 && count_ == 0;
  if (!synced_ || (drift > ResyncNs && quiet) || drift > GiveUpNs) {
    synced_ = true;
    baseNs_ = due;
    samplesDone_ = 0;
  }
  for (int i = 0; i < count; ++i, ++samplesDone_) {
    int64_t t = baseNs_ + samplesDone_ * 1000000000 / SampleRate;
    while (count_ > 0 && changes_[first_].atNs <= t) {
      unsigned hz = changes_[first_].hz;
      if (hz != hz_) phase_ = 0;  // a new count starts the wave afresh
      hz_ = hz;
      first_ = (first_ + 1) % changes_.size();
      --count_;
    }
    if (hz_ == 0) {
      samples[i] = 0;
      continue;
    }
    samples[i] = phase_ < 0.5 ? Amplitude : static_cast<int16_t>(-Amplitude);
    phase_ += static_cast<double>(hz_) / SampleRate;
    if (phase_ >= 1) phase_ -= 1;
  }
  // Whole minutes move into the base, so that the sample count stays small.
  constexpr int64_t Minute = int64_t{SampleRate} * 60;
  if (samplesDone_ >= Minute) {
    baseNs_ += int64_t{60} * 1000000000;
    samplesDone_ -= Minute;
  }
}

}  // namespace tintbox
