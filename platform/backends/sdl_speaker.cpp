// The window back-end's speaker: an SDL audio device playing a square wave at the
// frequency last asked for. The device opens once, on a thread of its own started with
// the window, so that start-up does not wait for it; the first tone waits for it instead,
// if it comes that early. Without a device the speaker stays silent and nothing fails.
#include <SDL2/SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>

#include "platform/backends/sdl_backend.h"

namespace rw {

// The device and the tone it plays; Fill runs on the audio thread.
struct SdlBackend::Speaker {
  SDL_AudioDeviceID device = 0;
  int rate = 0;
  std::atomic<int> hz{0};
  double phase = 0;  // only the audio thread touches it

  static void Fill(void* user, Uint8* stream, int length) {
    auto& speaker = *static_cast<Speaker*>(user);
    auto* samples = reinterpret_cast<float*>(stream);
    int count = length / static_cast<int>(sizeof(float));
    int hz = speaker.hz.load(std::memory_order_relaxed);
    double step = speaker.rate > 0 ? static_cast<double>(hz) / speaker.rate : 0;
    for (int i = 0; i < count; ++i) {
      if (hz <= 0) {
        samples[i] = 0;
        continue;
      }
      speaker.phase += step;
      if (speaker.phase >= 1) speaker.phase -= static_cast<int>(speaker.phase);
      samples[i] = speaker.phase < 0.5 ? 0.2f : -0.2f;
    }
  }
};

// The device closes and audio stops before the video goes (see ~SdlBackend).
void SdlBackend::SpeakerCloser::operator()(Speaker* speaker) const {
  SDL_CloseAudioDevice(speaker->device);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  delete speaker;
}

void SdlBackend::StartSpeaker() {
  // The sound driver announces every device it finds with an event, from threads of its
  // own, and each such event would wake the window's event wait from there. The program
  // has no use for them: they are not made at all.
  SDL_EventState(SDL_AUDIODEVICEADDED, SDL_IGNORE);
  SDL_EventState(SDL_AUDIODEVICEREMOVED, SDL_IGNORE);
  // An SDL thread, so that what SDL keeps for the thread is freed when it ends.
  auto open = [](void* self) -> int {
    static_cast<SdlBackend*>(self)->OpenSpeaker();
    return 0;
  };
  speaker_opener_ = SDL_CreateThread(open, "speaker", this);
  if (speaker_opener_ == nullptr) OpenSpeaker();
}

void SdlBackend::OpenSpeaker() {
  // The sound libraries report a missing device on standard error, line after line, and
  // the terminal belongs to the farewell: their messages go nowhere while the device
  // opens. The program itself writes nothing there once its window is open.
  std::fflush(stderr);
  const int saved_stderr = dup(STDERR_FILENO);
  const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (saved_stderr >= 0 && null >= 0) dup2(null, STDERR_FILENO);
  if (null >= 0) close(null);

  // Audio starts on its own, after video: with no sound device it stays silent. Giving
  // up again waits for the sound driver's device watch to stop, on this thread.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    auto speaker = std::make_unique<Speaker>();
    SDL_AudioSpec want{};
    SDL_AudioSpec have{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = &Speaker::Fill;
    want.userdata = speaker.get();
    speaker->device =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (speaker->device != 0) {
      speaker->rate = have.freq;
      // From here on the device is speaker_'s to close.
      speaker_.reset(speaker.release());
    } else {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
  }

  std::fflush(stderr);
  if (saved_stderr >= 0) {
    dup2(saved_stderr, STDERR_FILENO);
    close(saved_stderr);
  }
}

SdlBackend::Speaker* SdlBackend::ReadySpeaker() {
  if (speaker_opener_ != nullptr) {
    SDL_WaitThread(speaker_opener_, nullptr);
    speaker_opener_ = nullptr;
  }
  return speaker_.get();
}

bool SdlBackend::SpeakerOpened() { return ReadySpeaker() != nullptr; }

void SdlBackend::sound(int hz) {
  if (hz <= 0) {
    no_sound();
    return;
  }
  Speaker* speaker = ReadySpeaker();
  if (speaker == nullptr) return;
  speaker->hz.store(std::min(hz, speaker->rate / 2), std::memory_order_relaxed);
  SDL_PauseAudioDevice(speaker->device, 0);
}

void SdlBackend::no_sound() {
  // While the device is still opening nothing sounds: the first tone waits for it.
  if (speaker_opener_ != nullptr || speaker_ == nullptr) return;
  speaker_->hz.store(0, std::memory_order_relaxed);
  SDL_PauseAudioDevice(speaker_->device, 1);
}

}  // namespace rw
