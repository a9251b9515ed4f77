// Forward declarations of the audio model.
#pragma once

#include <cstdint>

namespace engine {
class AudioClip;
class AudioSource;
class AudioListener;
class AudioMixerGroup;
class AudioBackend;
class NullAudioBackend;
class AudioService;
struct VoiceParams;
using VoiceId = std::uint32_t;
}  // namespace engine
