/*
 * Plays voices through OpenAL, on a real device or on a loopback device whose mix is fetched with
 * Render. Init creates a fixed set of sources; an allocator maps voice ids to slots, and a slot
 * number indexes both _sources and _voicePaused. Start uploads or reuses the clip's buffer, takes
 * a slot and plays, and Update frees the slots of sources that have stopped. When Update finds the
 * device gone, a NullAudioBackend takes over and the voice calls go to it from then on.
 */
#include "engine/backends/openal/OpenAlBackend.h"

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine::al {

namespace {

// AL wants a rate above zero; our sources allow 0 and negative pitch (played forwards).
float AlPitch(float pitch) {
    // Pitch -2 plays as 2, and pitch 0 as 0.01, so such a voice creeps on at a hundredth of its
    // speed instead of standing still.
    return std::clamp(std::fabs(pitch), 0.01f, 3.f);
}

// The sound libraries write their own lines to stderr: OpenAL Soft its "AL lib" errors and ALSA,
// which it loads, a page of configuration errors when a machine has no sound card. Both are taken
// over here: OpenAL Soft is told to stay quiet (unless the player set ALSOFT_LOGLEVEL), and ALSA's
// lines come to our log, or, while a device opens, are kept so that a failure can say why in one
// line of ours.
class DriverLog {
public:
    // Never destroyed: ALSA may still call in from the mixer thread while the process exits.
    static DriverLog& Get() {
        static DriverLog* log = new DriverLog();
        return *log;
    }

    void BeginOpen() {
        std::lock_guard lock(_mutex);
        _opening = true;
        // A line left from an earlier open must not be given as the reason for this one.
        _last.clear();
    }
    // Ends the open and returns the last line the driver wrote while it lasted.
    std::string EndOpen() {
        std::lock_guard lock(_mutex);
        _opening = false;
        // The returned string is built before the lock is released, so the handler cannot write to
        // _last during the move.
        return std::move(_last);
    }

private:
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);

    DriverLog() {
        // The last argument, 0, keeps a value that is already set.
        setenv("ALSOFT_LOGLEVEL", "0", 0);
#ifndef __EMSCRIPTEN__
        // The same library OpenAL Soft loads for its ALSA backend; without it there is nothing to hush.
        // (The browser's OpenAL plays through WebAudio and loads no libraries.)
        if (void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL)) {
            // The library is not closed again, so the handler stays installed.
            auto setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"));
            if (setHandler) setHandler(&DriverLog::FromAlsa);
        }
#endif
    }

    static void FromAlsa(const char* /*file*/, int /*line*/, const char* /*function*/, int err,
                         const char* format, ...) {
        char text[512];
        va_list args;
        va_start(args, format);
        // Longer messages are cut to 511 characters and still end in a null.
        std::vsnprintf(text, sizeof text, format, args);
        va_end(args);
        std::string line = std::string("ALSA: ") + text;
        // Error codes may arrive negated: -2 is looked up as 2, "No such file or directory".
        if (err != 0) line += std::string(" (") + std::strerror(err < 0 ? -err : err) + ")";
        DriverLog& self = Get();
        {
            // The inner scope drops the lock before the log call below, so a slow log does not
            // block other threads here, and a driver line raised while logging cannot deadlock on
            // this non-recursive mutex.
            std::lock_guard lock(self._mutex);
            if (self._opening) {
                // Each line replaces the one before, so only the last one written during an open
                // survives.
                self._last = std::move(line);
                return;
            }
        }
        Log::Warning("Sound driver: " + line);
    }

    std::mutex _mutex;
    bool _opening = false;
    std::string _last;
};

}  // namespace

std::unique_ptr<OpenAlBackend> OpenAlBackend::OpenDevice(std::string& error) {
    DriverLog& driverLog = DriverLog::Get();
    driverLog.BeginOpen();
    ALCdevice* device = alcOpenDevice(nullptr);
    // The open is ended before the result is looked at, so later driver lines go to the log
    // whether or not it succeeded.
    const std::string why = driverLog.EndOpen();
    if (!device) {
        error = "no sound device could be opened";
        if (!why.empty()) error += " (" + why + ")";
        return nullptr;
    }
    // Pairs of name and value, ended by a 0. The source counts are requests; Init finds out how
    // many sources it really gets.
    const ALCint attributes[] = {ALC_MONO_SOURCES, 64, ALC_STEREO_SOURCES, 16, 0};
    std::unique_ptr<OpenAlBackend> self(new OpenAlBackend());
    // If Init fails, destroying self closes the device and the context, so neither is released
    // here.
    if (!self->Init(device, attributes, false, error)) return nullptr;
    return self;
}

std::unique_ptr<OpenAlBackend> OpenAlBackend::OpenLoopback(int sampleRate, std::string& error) {
    DriverLog::Get();  // before OpenAL Soft reads its settings
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        error = "ALC_SOFT_loopback is not available";
        return nullptr;
    }
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto render =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    ALCdevice* device = open ? open(nullptr) : nullptr;
    if (!device || !render) {
        error = "the loopback device could not be opened";
        return nullptr;
    }
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT, ALC_FREQUENCY, sampleRate, ALC_MONO_SOURCES, 64,
                                 ALC_STEREO_SOURCES, 16,
                                 // No resampling tricks or head-related filters: tests compare levels.
                                 ALC_HRTF_SOFT, ALC_FALSE, 0};
    std::unique_ptr<OpenAlBackend> self(new OpenAlBackend());
    self->_renderSamples = render;
    if (!self->Init(device, attributes, true, error)) return nullptr;
    return self;
}

// Takes over the device before anything can fail, so the destructor can clean up after every early
// return. On success the sources, the pause flags and the allocator all have the same size.
bool OpenAlBackend::Init(ALCdevice* device, const ALCint* attributes, bool loopback, std::string& error) {
    _device = device;
    _loopback = loopback;
    _context = alcCreateContext(device, attributes);
    // The al* calls act on the current context, so it has to be current before the first source is
    // made.
    if (!_context || !alcMakeContextCurrent(_context)) {
        error = "the sound context could not be made";
        return false;
    }
    for (int i = 0; i < WANTED_VOICES; ++i) {
        ALuint source = 0;
        // Reading the error also clears it, so the check below sees only what alGenSources
        // reports.
        alGetError();
        alGenSources(1, &source);
        // Running out is not a failure while at least one source was made: a device that stops
        // after 20 leaves a backend of 20 voices.
        if (alGetError() != AL_NO_ERROR) break;
        // Sound is not placed in the world: every voice plays at the listener.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0.f, 0.f, 0.f);
        alSourcef(source, AL_ROLLOFF_FACTOR, 0.f);
        // OpenAL limits a source's gain to this value, and its default limit is 1.
        alSourcef(source, AL_MAX_GAIN, MAX_GAIN);
        _sources.push_back(source);
    }
    if (_sources.empty()) {
        error = "the sound device gives no voices";
        return false;
    }
    _voicePaused.assign(_sources.size(), false);
    _allocator = std::make_unique<VoiceAllocator>(static_cast<int>(_sources.size()));
    alListenerf(AL_GAIN, _listenerVolume);
    return true;
}

// The order matters: sources go before buffers, because a buffer still attached to a source cannot
// be deleted, and the context goes before the device, because a device with a live context cannot
// be closed. Each step tolerates an Init that stopped halfway.
OpenAlBackend::~OpenAlBackend() {
    if (_context) {
        alcMakeContextCurrent(_context);
        if (!_sources.empty()) {
            for (ALuint s : _sources) alSourceStop(s);
            alDeleteSources(static_cast<ALsizei>(_sources.size()), _sources.data());
        }
        for (auto& [id, b] : _buffers) alDeleteBuffers(1, &b.buffer);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(_context);
    }
    if (_device) alcCloseDevice(_device);
}

std::string OpenAlBackend::DeviceName() const {
    const ALCchar* name = _device ? alcGetString(_device, ALC_DEVICE_SPECIFIER) : nullptr;
    return name ? name : "none";
}

int OpenAlBackend::MaxVoices() const {
    return _fallback ? _fallback->MaxVoices() : static_cast<int>(_sources.size());
}

// Keeps one buffer per clip instance and fills it again only when the clip's version has changed.
// Returns 0, which is no valid buffer for playing, if the clip is neither mono nor stereo, has no
// samples or has no positive rate.
ALuint OpenAlBackend::BufferFor(const AudioClip& clip) {
    const std::vector<std::int16_t>& data = clip.Pcm();
    auto it = _buffers.find(clip.GetInstanceID());
    if (it != _buffers.end() && it->second.version == clip.Version()) return it->second.buffer;
    if (clip.Channels() < 1 || clip.Channels() > 2 || data.empty() || clip.Frequency() <= 0) return 0;
    ALuint buffer = 0;
    if (it != _buffers.end()) {
        buffer = it->second.buffer;
        // A buffer cannot be refilled while a source holds it.
        for (ALuint s : _sources) {
            ALint held = 0;
            alGetSourcei(s, AL_BUFFER, &held);
            // Voices still playing the old contents are cut off here, since the refill would
            // otherwise fail.
            if (static_cast<ALuint>(held) == buffer) {
                alSourceStop(s);
                alSourcei(s, AL_BUFFER, 0);
            }
        }
    } else {
        alGenBuffers(1, &buffer);
    }
    // The clip keeps 16-bit PCM already: the device copies it as it is.
    static_assert(sizeof(ALshort) == sizeof(std::int16_t));
    // The size is in bytes: 44100 stereo frames are 88200 values, or 176400 bytes.
    alBufferData(buffer, clip.Channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, data.data(),
                 static_cast<ALsizei>(data.size() * sizeof(std::int16_t)), clip.Frequency());
    if (clip.LoopStart() > 0) {
        // An intro before the loop: the device repeats only the frames from the loop start on.
        if (alIsExtensionPresent("AL_SOFT_loop_points")) {
            // The second point is exclusive: with loop start 12000 and 48000 frames, frames 12000
            // to 47999 repeat. Loop points, too, can only be set while no source holds the buffer.
            const ALint points[2] = {clip.LoopStart(), clip.Samples()};
            alBufferiv(buffer, AL_LOOP_POINTS_SOFT, points);
        } else {
            Log::Warning("AudioClip " + clip.Name() +
                         ": the sound device cannot loop from a point; it repeats whole");
        }
    }
    _buffers[clip.GetInstanceID()] = {buffer, clip.Version()};
    return buffer;
}

// Returns 0 for an id that no longer has a slot; OpenAL never gives 0 as a source name, so callers
// can test for it.
ALuint OpenAlBackend::SourceOf(VoiceId voice) const {
    int slot = _allocator ? _allocator->SlotOf(voice) : -1;
    return slot < 0 ? 0 : _sources[static_cast<size_t>(slot)];
}

VoiceId OpenAlBackend::Start(const VoiceParams& params) {
    if (_fallback) return _fallback->Start(params);
    if (!params.clip || params.startTime >= params.clip->LengthSeconds()) return 0;
    // The buffer comes before the slot, so a clip that cannot be played does not take a voice.
    ALuint buffer = BufferFor(*params.clip);
    if (!buffer) return 0;
    VoiceAllocator::Grant grant = _allocator->Acquire(params.priority);
    if (grant.slot < 0) return 0;
    ALuint source = _sources[static_cast<size_t>(grant.slot)];
    // The slot's source may still hold its previous sound, and OpenAL refuses a new buffer on a
    // source that is playing or paused.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(source, AL_GAIN, std::max(0.f, params.volume));
    alSourcef(source, AL_PITCH, AlPitch(params.pitch));
    alSourcei(source, AL_LOOPING, params.loop ? AL_TRUE : AL_FALSE);
    // Set before playing, so the first sound heard is already at the start time.
    alSourcef(source, AL_SEC_OFFSET, static_cast<ALfloat>(std::max(0.0, params.startTime)));
    alSourcePlay(source);
    // Played and then paused, not left unplayed: IsPlaying counts a paused source, and
    // SetListenerPaused(false) resumes only sources in that state.
    if (_listenerPaused) alSourcePause(source);
    // The flag belongs to the slot, so a pause of the previous voice must not stick to the new
    // one.
    _voicePaused[static_cast<size_t>(grant.slot)] = false;
    return grant.id;
}

void OpenAlBackend::Stop(VoiceId voice) {
    if (_fallback) return _fallback->Stop(voice);
    int slot = _allocator->SlotOf(voice);
    if (slot < 0) return;
    alSourceStop(_sources[static_cast<size_t>(slot)]);
    // Frees the slot at once, without waiting for the next Update to find the source stopped.
    _allocator->Release(voice);
}

void OpenAlBackend::SetParams(VoiceId voice, float volume, float pitch, bool loop) {
    if (_fallback) return _fallback->SetParams(voice, volume, pitch, loop);
    ALuint source = SourceOf(voice);
    if (!source) return;
    alSourcef(source, AL_GAIN, std::max(0.f, volume));
    alSourcef(source, AL_PITCH, AlPitch(pitch));
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void OpenAlBackend::SetPaused(VoiceId voice, bool paused) {
    if (_fallback) return _fallback->SetPaused(voice, paused);
    int slot = _allocator->SlotOf(voice);
    if (slot < 0) return;
    // The voice's own pause is recorded apart from the listener's, and sound needs both to be off.
    // Lifting it while the listener is paused only clears the flag; SetListenerPaused starts the
    // source later.
    _voicePaused[static_cast<size_t>(slot)] = paused;
    ALuint source = _sources[static_cast<size_t>(slot)];
    if (paused)
        alSourcePause(source);
    else if (!_listenerPaused)
        alSourcePlay(source);
}

void OpenAlBackend::Seek(VoiceId voice, double seconds) {
    if (_fallback) return _fallback->Seek(voice, seconds);
    if (ALuint source = SourceOf(voice))
        alSourcef(source, AL_SEC_OFFSET, static_cast<ALfloat>(std::max(0.0, seconds)));
}

bool OpenAlBackend::IsPlaying(VoiceId voice) const {
    if (_fallback) return _fallback->IsPlaying(voice);
    ALuint source = SourceOf(voice);
    if (!source) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    // A paused source still counts as playing, so a pause is not mistaken for the end of the clip.
    return state == AL_PLAYING || state == AL_PAUSED;
}

double OpenAlBackend::Position(VoiceId voice) const {
    if (_fallback) return _fallback->Position(voice);
    ALuint source = SourceOf(voice);
    if (!source) return 0.0;
    ALfloat seconds = 0.f;
    alGetSourcef(source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void OpenAlBackend::SetListenerPaused(bool paused) {
    if (_fallback) return _fallback->SetListenerPaused(paused);
    if (paused == _listenerPaused) return;
    _listenerPaused = paused;
    for (size_t i = 0; i < _sources.size(); ++i) {
        if (!_allocator->IdAt(static_cast<int>(i))) continue;
        ALint state = AL_STOPPED;
        alGetSourcei(_sources[i], AL_SOURCE_STATE, &state);
        // The state is checked because alSourcePlay on a stopped source would start a finished
        // sound again from the beginning. On resume, voices paused on their own stay silent.
        if (paused && state == AL_PLAYING)
            alSourcePause(_sources[i]);
        else if (!paused && state == AL_PAUSED && !_voicePaused[i])
            alSourcePlay(_sources[i]);
    }
}

void OpenAlBackend::SetListenerVolume(float volume) {
    // Stored before forwarding, as Lose hands the value to the fallback.
    _listenerVolume = volume;
    if (_fallback) return _fallback->SetListenerVolume(volume);
    alListenerf(AL_GAIN, volume);
}

// Switches to silent playback for good, as nothing here resets _fallback. The replacement gets the
// same voice count, listener pause and volume but starts without voices, so what was sounding is
// not carried over.
void OpenAlBackend::Lose(const std::string& why) {
    _lost = true;
    Log::Warning("Sound device lost (" + why + "); the game continues silently");
    for (ALuint s : _sources) alSourceStop(s);
    _fallback = std::make_unique<NullAudioBackend>(static_cast<int>(_sources.size()));
    _fallback->SetListenerPaused(_listenerPaused);
    _fallback->SetListenerVolume(_listenerVolume);
}

void OpenAlBackend::Update(float unscaledDeltaTime) {
    if (_fallback) return _fallback->Update(unscaledDeltaTime);
    ALCint connected = ALC_TRUE;
    // Without this extension the device counts as connected.
    if (alcIsExtensionPresent(_device, "ALC_EXT_disconnect"))
        alcGetIntegerv(_device, ALC_CONNECTED, 1, &connected);
    if (_simulateLoss || connected == ALC_FALSE) {
        Lose(_simulateLoss ? "simulated" : DeviceName() + " disconnected");
        // The new fallback has no voices yet, so it is first advanced by the next Update.
        return;
    }
    // Voices that ran out free their slot, so the allocator sees what really sounds.
    for (size_t i = 0; i < _sources.size(); ++i) {
        VoiceId id = _allocator->IdAt(static_cast<int>(i));
        if (!id) continue;
        ALint state = AL_STOPPED;
        alGetSourcei(_sources[i], AL_SOURCE_STATE, &state);
        // Only stopped sources give up their slot; paused ones keep it.
        if (state == AL_STOPPED) _allocator->Release(id);
    }
}

// Writes interleaved stereo floats, so out needs room for two per frame: 960 for 480 frames. On a
// real device, or with no frames asked for, out is left untouched.
void OpenAlBackend::Render(float* out, int frames) {
    if (!_loopback || !_renderSamples || frames <= 0) return;
    _renderSamples(_device, out, frames);
}

}  // namespace engine::al
