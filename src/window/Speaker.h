// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The PC speaker through SDL audio: a square wave of the asked pitch. Tones
// are switched on and off at times of the device's clock; the audio thread
// plays that timeline a fixed latency behind, so that a tone lasts exactly as
// long as the program asked (a 1 ms click is 1 ms of sound) whenever the
// switching reached it. Without a sound device the speaker is silent.
#include <SDL.h>

#include <array>
#include <cstdint>

namespace tintbox {

class Speaker {
 public:
  static constexpr int SampleRate = 48000;
  static constexpr int16_t Amplitude = 4000;      // about -18 dB: a beep, not a blast
  static constexpr int64_t LatencyNs = 40000000;  // the timeline is played this far behind

  // Opens the default sound device; false (and silence) when there is none.
  bool Open();
  void Close();
  bool IsOpen() const { return device_ != 0; }

  // From time atNs on, the speaker sounds hz (0: silence).
  void Set(int64_t atNs, unsigned hz);

 private:
  struct Change {
    int64_t atNs;
    unsigned hz;
  };
  static void Fill(void* self, Uint8* stream, int length);
  void Fill(int16_t* samples, int count);

  SDL_AudioDeviceID device_ = 0;
  // Changes still to be played, in time order; a ring filled by the program
  // and emptied by the audio thread, under the device lock.
  std::array<Change, 64> changes_{};
  size_t first_ = 0, count_ = 0;
  // The audio thread's own state.
  unsigned hz_ = 0;
  double phase_ = 0;  // 0..1 through the current period
  bool synced_ = false;
  int64_t baseNs_ = 0;      // the clock time of sample 0 after the last resync
  int64_t samplesDone_ = 0;  // samples played since then
};

}  // namespace tintbox
