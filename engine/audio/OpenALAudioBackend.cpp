/*
 * Turns voices into OpenAL sources and clips into OpenAL buffers, and mixes to the default device
 * or, through the loopback extension, into memory. Both openers pass a device and context to the
 * one constructor, which then owns them. Play finds or uploads the clip's buffer, attaches it to
 * the voice's source and starts it; later frames send setting changes through Apply. Voices share
 * buffers, cached by clip id behind weak pointers, and a dead clip's buffer is deleted at the next
 * upload. Public methods make the context current before touching AL, since AL calls act on
 * whichever context is current.
 */
#include "engine/audio/OpenALAudioBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>

namespace engine {
namespace {

void SetUpSource(ALuint source) {
    // Sounds are not positioned: every voice plays at the listener, at full level.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    // The position is an offset from the listener here, so zero keeps the voice on it wherever the
    // listener is.
    alSource3f(source, AL_POSITION, 0, 0, 0);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0);
}

void ApplyTo(ALuint source, const VoiceSettings& s) {
    alSourcef(source, AL_GAIN, s.gain);
    alSourcef(source, AL_PITCH, s.pitch);
    alSourcei(source, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
}

}  // namespace

OpenALAudioBackend::OpenALAudioBackend(void* device, void* context, bool loopback, int sampleRate)
    : device_(device), context_(context), loopback_(loopback), sampleRate_(sampleRate) {
    // The distance model is state of the current context, so this has to come first.
    MakeCurrent();
    alDistanceModel(AL_NONE);
}

std::unique_ptr<OpenALAudioBackend> OpenALAudioBackend::OpenDevice(std::string* error) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        if (error) *error = "no default output device";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context) {
        if (error) *error = "the output device refused a context";
        // No backend owns the device yet, so this path closes it by hand; once constructed, the
        // destructor does.
        alcCloseDevice(device);
        return nullptr;
    }
    ALCint rate = 44100;
    alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
    return std::unique_ptr<OpenALAudioBackend>(
        new OpenALAudioBackend(device, context, false, rate));
}

std::unique_ptr<OpenALAudioBackend> OpenALAudioBackend::OpenLoopback(int sampleRate,
                                                                     std::string* error) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        if (error) *error = "ALC_SOFT_loopback is not available";
        return nullptr;
    }
    // Extension functions are fetched at run time. A null pointer ends in the same error as a
    // device that fails to open.
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    ALCdevice* device = open ? open(nullptr) : nullptr;
    if (!device) {
        if (error) *error = "the loopback device did not open";
        return nullptr;
    }
    // Key and value pairs ended by 0. Channels and type must match what Render allocates, two
    // floats per frame.
    ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                           ALC_STEREO_SOFT,
                           ALC_FORMAT_TYPE_SOFT,
                           ALC_FLOAT_SOFT,
                           ALC_FREQUENCY,
                           sampleRate,
                           ALC_HRTF_SOFT,
                           ALC_FALSE,
                           0};
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context) {
        if (error) *error = "the loopback device refused a stereo float context";
        alcCloseDevice(device);
        return nullptr;
    }
    return std::unique_ptr<OpenALAudioBackend>(
        new OpenALAudioBackend(device, context, true, sampleRate));
}

// Sources go before buffers, because OpenAL refuses to delete a buffer that is still attached to a
// source. The context is then released, destroyed, and the device closed last.
OpenALAudioBackend::~OpenALAudioBackend() {
    MakeCurrent();
    for (auto& [id, v] : voices_) {
        alSourceStop(v.source);
        alDeleteSources(1, &v.source);
    }
    voices_.clear();
    for (auto& [key, b] : buffers_)
        alDeleteBuffers(1, &b.buffer);
    buffers_.clear();
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(static_cast<ALCdevice*>(device_));
}

void OpenALAudioBackend::MakeCurrent() const {
    auto* context = static_cast<ALCcontext*>(context_);
    if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
}

AudioBackend::VoiceId OpenALAudioBackend::CreateVoice() {
    MakeCurrent();
    // Clears an error left by an earlier call, so the check below judges alGenSources alone.
    // Returning 0 is unambiguous because ids start at 1.
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return 0;  // out of hardware voices
    SetUpSource(source);
    VoiceId id = next_++;
    voices_[id] = Voice{source, nullptr, VoiceSettings{}.Clamped()};
    return id;
}

void OpenALAudioBackend::DestroyVoice(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    MakeCurrent();
    alSourceStop(it->second.source);
    alDeleteSources(1, &it->second.source);
    std::erase(pausedSources_, it->second.source);
    voices_.erase(it);
}

// Needs the context current. A voice holds its attached clip strongly, so an expired clip means no
// source still uses the buffer.
void OpenALAudioBackend::ForgetDeadBuffers() {
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        if (it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.buffer);
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    }
}

// Needs a non-empty clip and a current context. An entry whose clip has died counts as a miss and
// is swept before the new one is stored, so no buffer name is overwritten and lost. The upload
// size is in bytes: 1000 stereo frames are 2000 samples, 4000 bytes.
unsigned OpenALAudioBackend::BufferFor(const AudioClipPtr& clip) {
    auto it = buffers_.find(clip->instanceId());
    if (it != buffers_.end() && !it->second.clip.expired()) return it->second.buffer;
    ForgetDeadBuffers();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16,
                 clip->samples().data(), static_cast<ALsizei>(clip->samples().size() * 2),
                 clip->frequency());
    buffers_[clip->instanceId()] = Buffer{clip, buffer};
    return buffer;
}

void OpenALAudioBackend::Prepare(const AudioClipPtr& clip) {
    if (!clip || clip->empty()) return;
    MakeCurrent();
    BufferFor(clip);
}

void OpenALAudioBackend::Play(VoiceId voice, const AudioClipPtr& clip,
                              const VoiceSettings& settings) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    MakeCurrent();
    ALuint source = it->second.source;
    // The source is stopped first because OpenAL rejects a buffer change while it plays, and
    // detached before the voice drops its clip because BufferFor may delete that clip's buffer. A
    // null or empty clip therefore acts like Stop.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    std::erase(pausedSources_, source);
    it->second.clip.reset();
    if (!clip || clip->empty()) return;
    alSourcei(source, AL_BUFFER, static_cast<ALint>(BufferFor(clip)));
    it->second.clip = clip;
    it->second.applied = settings.Clamped();
    ApplyTo(source, it->second.applied);
    alSourcePlay(source);
    // Playing and pausing at once leaves the source in AL_PAUSED, so IsPlaying reports it and the
    // next SetPaused(false) starts it.
    if (paused_) {
        alSourcePause(source);
        pausedSources_.push_back(source);
    }
}

// Called for every voice every frame: the browser's OpenAL does real work for each call.
void OpenALAudioBackend::Apply(VoiceId voice, const VoiceSettings& settings) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    const VoiceSettings wanted = settings.Clamped();
    // Both sides are clamped, so out-of-range requests that clamp to the same values send nothing.
    if (wanted == it->second.applied) return;
    MakeCurrent();
    it->second.applied = wanted;
    ApplyTo(it->second.source, wanted);
}

void OpenALAudioBackend::Stop(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    MakeCurrent();
    alSourceStop(it->second.source);
    alSourcei(it->second.source, AL_BUFFER, 0);
    // Otherwise the next resume would call alSourcePlay on a source that was stopped on purpose.
    std::erase(pausedSources_, it->second.source);
    it->second.clip.reset();
}

bool OpenALAudioBackend::IsPlaying(VoiceId voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    MakeCurrent();
    ALint state = AL_STOPPED;
    alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
    // Paused counts as playing, so a pause is not mistaken for the end of the clip.
    return state == AL_PLAYING || state == AL_PAUSED;
}

double OpenALAudioBackend::Position(VoiceId voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return 0;
    MakeCurrent();
    ALfloat seconds = 0;
    alGetSourcef(it->second.source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void OpenALAudioBackend::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    MakeCurrent();
    if (paused) {
        for (auto& [id, v] : voices_) {
            ALint state = AL_STOPPED;
            alGetSourcei(v.source, AL_SOURCE_STATE, &state);
            // Finished sources stay off the list: alSourcePlay would start them again from the
            // beginning.
            if (state == AL_PLAYING) {
                alSourcePause(v.source);
                pausedSources_.push_back(v.source);
            }
        }
    } else {
        for (ALuint source : pausedSources_)
            alSourcePlay(source);  // a paused source resumes where it stopped
        pausedSources_.clear();
    }
}

// Returns two floats per frame, so 512 frames give 1024. Off the loopback device the result is
// silence of that length; a zero or negative count gives an empty vector.
std::vector<float> OpenALAudioBackend::Render(int frames) {
    std::vector<float> out(static_cast<std::size_t>(std::max(frames, 0)) * 2, 0.0f);
    if (!loopback_ || frames <= 0) return out;
    static auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    MakeCurrent();
    if (render) render(static_cast<ALCdevice*>(device_), out.data(), frames);
    return out;
}

std::unique_ptr<AudioBackend> OpenDeviceAudioBackend(std::string* error) {
    return OpenALAudioBackend::OpenDevice(error);
}

std::unique_ptr<AudioBackend> OpenLoopbackAudioBackend(int sampleRate) {
    return OpenALAudioBackend::OpenLoopback(sampleRate);
}

}  // namespace engine
