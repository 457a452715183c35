/*
 * Plays voices through one AudioContext on the page, split between C++ bookkeeping and JavaScript
 * functions that share Module.webAudio. Play uploads a clip once, then starts a buffer source on
 * the voice's gain node and passes the address of a flag; the source's ended event sets it, and
 * IsPlaying reads it without calling the page. Voice and buffer ids are chosen in C++ and index
 * the page's arrays. The factory functions at the end have the same names as those in
 * OpenALAudioBackend.cpp, so a build links one of the two files.
 */
#include "engine/audio/WebAudioBackend.h"

#include <emscripten.h>

#include <algorithm>
#include <string>

#include "engine/core/Debug.h"

namespace engine {
namespace {

// Where the browser's OpenAL put every sound until now: a mono clip through an equal-power
// panner at the listener, which gives each speaker cos(pi/4) of it; a stereo clip unpanned.
constexpr float kMonoLevel = 0.70710678f;

// Module.webAudio is a single slot, so one backend may exist at a time: Open sets this and the
// destructor clears it.
const WebAudioBackend* live = nullptr;

// clang-format off
// The page's side: Module.webAudio holds the context, the voices (a gain node each, the source
// playing and a spare source made between frames: when the last one ends, or after the frame
// that cut it short) and the clips' buffers by id.
EM_JS(int, ballfall_webaudio_open, (), {
    var Context = typeof window !== 'undefined' && (window.AudioContext || window.webkitAudioContext);
    if (!Context) return 0;
    var ctx;
    try { ctx = new Context(); } catch (e) { return 0; }
    var A = { ctx: ctx, voices: [], buffers: [], paused: false, useSpare: true, needy: [], refillQueued: false };
    A.source = function(v) {
        // A buffer source can be started only once, so each play needs a new one. Making it ahead
        // as a spare takes that work out of the play call.
        var s = ctx.createBufferSource();
        s.connect(v.gain);
        return s;
    };
    A.ended = function() {
        // `this` is the source node, carrying the voice and flag address that play put on it. It
        // runs only for a sound that ended by itself, since the code that cuts a source clears
        // onended first. A voice dropped meanwhile gets no spare.
        var v = this.voice;
        if (v.src === this) v.src = null;
        HEAPU8[this.flag] = 1;
        if (A.useSpare && !v.spare && A.voices[v.id] === v) v.spare = A.source(v);
    };
    A.later = function(v) {
        if (!A.useSpare) return;
        // One timeout serves all voices queued before it fires, and it fires only after the
        // running frame code has returned to the browser.
        A.needy.push(v);
        if (!A.refillQueued) { A.refillQueued = true; setTimeout(A.refill, 0); }
    };
    A.refill = function() {
        A.refillQueued = false;
        var needy = A.needy;
        A.needy = [];
        for (var i = 0; i < needy.length; i++) {
            var v = needy[i];
            // Between queueing and now the voice may have been dropped, or queued twice and
            // already given its spare.
            if (A.voices[v.id] === v && !v.spare) v.spare = A.source(v);
        }
    };
    A.at = function(v, now) {
        // Position is the offset at the last change plus the time since then, scaled by the rate.
        // With off 0.5, 2 seconds elapsed and rate 1.5 it is 3.5; in a 2-second clip that wraps to
        // 1.5 when looping and stops at 2 otherwise.
        var t = v.off + (now - v.t0) * v.r;
        if (v.l) return v.dur > 0 ? t % v.dur : 0;
        return Math.min(t, v.dur);
    };
    A.wake = function() {
        // Browsers may hold a context suspended until the user interacts, so these gestures retry.
        // The paused check keeps a click from ending the game's own pause.
        if (!A.paused && ctx.state === 'suspended') ctx.resume();
    };
    ['pointerdown', 'touchend', 'keydown', 'click'].forEach(function(name) {
        document.addEventListener(name, A.wake, { capture: true, passive: true });
    });
    Module['webAudio'] = A;
    return ctx.sampleRate | 0;
});

// The onended handlers are cleared because their flags lie in Voice objects about to be freed.
// Listener removal matches on name, function and capture, so `passive` is not repeated.
EM_JS(void, ballfall_webaudio_close, (), {
    var A = Module['webAudio'];
    if (!A) return;
    ['pointerdown', 'touchend', 'keydown', 'click'].forEach(function(name) {
        document.removeEventListener(name, A.wake, { capture: true });
    });
    A.voices.forEach(function(v) { if (v && v.src) v.src.onended = null; });
    A.ctx.close();
    delete Module['webAudio'];
});

// The cached g of 1 equals a new gain node's default, so play and apply can skip an unchanged gain
// from the start.
EM_JS(void, ballfall_webaudio_voice, (int id), {
    var A = Module['webAudio'];
    var gain = A.ctx.createGain();
    gain.connect(A.ctx.destination);
    A.voices[id] = { id: id, gain: gain, src: null, spare: null, g: 1, r: 1, l: false, t0: 0, off: 0, dur: 0 };
});

// The ended event arrives after stop() returns, so a handler left in place would flag whatever the
// voice plays by then. A sound that ended by itself has left src null and needs nothing here.
EM_JS(void, ballfall_webaudio_stop, (int id), {
    var A = Module['webAudio'];
    var v = A.voices[id];
    if (!v || !v.src) return;
    v.src.onended = null;
    v.src.stop();
    v.src = null;
    A.later(v);
});

// Deleting the array entry is what makes a pending refill skip this voice.
EM_JS(void, ballfall_webaudio_drop_voice, (int id), {
    var A = Module['webAudio'];
    var v = A.voices[id];
    if (!v) return;
    if (v.src) { v.src.onended = null; v.src.stop(); }
    v.gain.disconnect();
    delete A.voices[id];
});

// Returns 0 when the browser throws on the channel count, length or rate. The byte address becomes
// a HEAP16 index by halving: 4096 becomes 2048.
EM_JS(int, ballfall_webaudio_buffer, (int id, const short* samples, int frames, int channels, int rate), {
    var A = Module['webAudio'];
    var buffer;
    try { buffer = A.ctx.createBuffer(channels, frames, rate); } catch (e) { return 0; }
    var first = samples >> 1;
    for (var c = 0; c < channels; c++) {
        var out = buffer.getChannelData(c);
        // Splits interleaved samples into channels: for stereo, channel 1 starts one sample in and
        // steps by 2. Dividing by 32768 maps -32768 to -1 and 16384 to 0.5.
        for (var i = 0, j = first + c; i < frames; i++, j += channels) out[i] = HEAP16[j] / 32768;
    }
    A.buffers[id] = buffer;
    return 1;
});

EM_JS(void, ballfall_webaudio_forget_buffer, (int id), {
    delete Module['webAudio'].buffers[id];
});

// Rate and loop are set only when they differ from a new source's defaults, which hold because a
// source is never reused. A replaced sound has lost its ended handler, the usual maker of the next
// spare, so the voice is queued for one instead.
EM_JS(void, ballfall_webaudio_play, (int id, int bufferId, double gain, double rate, int loop, unsigned char* ended), {
    var A = Module['webAudio'];
    var v = A.voices[id];
    if (!v) return;
    var cut = v.src;
    if (cut) { cut.onended = null; cut.stop(); }
    var s = v.spare || A.source(v);
    v.spare = null;
    var buffer = A.buffers[bufferId];
    s.buffer = buffer;
    if (rate !== 1) s.playbackRate.value = rate;
    if (loop) s.loop = true;
    if (v.g !== gain) { v.g = gain; v.gain.gain.value = gain; }
    v.r = rate; v.l = !!loop; v.off = 0; v.dur = buffer.duration; v.t0 = A.ctx.currentTime;
    s.voice = v;
    s.flag = ended;
    s.onended = A.ended;
    s.start();
    v.src = s;
    if (cut) A.later(v);
});

EM_JS(void, ballfall_webaudio_apply, (int id, double gain, double rate, int loop), {
    var A = Module['webAudio'];
    var v = A.voices[id];
    if (!v) return;
    if (v.g !== gain) { v.g = gain; v.gain.gain.value = gain; }
    var s = v.src;
    var looping = !!loop;
    if (s && (v.r !== rate || v.l !== looping)) {
        // The position so far must be fixed with the old rate and loop before the new ones are
        // stored. One second at rate 1 and then one at rate 2 gives 1 + 2 = 3, where scaling the
        // whole time would give 4.
        var now = A.ctx.currentTime;
        v.off = A.at(v, now);
        v.t0 = now;
        if (v.r !== rate) s.playbackRate.value = rate;
        if (v.l !== looping) s.loop = looping;
    }
    v.r = rate; v.l = looping;
});

EM_JS(double, ballfall_webaudio_position, (int id), {
    var A = Module['webAudio'];
    var v = A.voices[id];
    return v && v.src ? A.at(v, A.ctx.currentTime) : 0;
});

// Suspending the context also stops currentTime, so positions freeze and no voice needs its own
// pause state.
EM_JS(void, ballfall_webaudio_pause, (int paused), {
    var A = Module['webAudio'];
    A.paused = !!paused;
    if (paused) A.ctx.suspend(); else A.ctx.resume();
});
// clang-format on

}  // namespace

std::unique_ptr<WebAudioBackend> WebAudioBackend::Open(std::string* error) {
    if (live) {
        if (error) *error = "the page's Web Audio is already in use";
        return nullptr;
    }
    const int rate = ballfall_webaudio_open();
    if (rate <= 0) {
        if (error) *error = "the page has no Web Audio";
        return nullptr;
    }
    Debug::Log("Sound through Web Audio at " + std::to_string(rate) + " Hz");
    auto backend = std::unique_ptr<WebAudioBackend>(new WebAudioBackend());
    live = backend.get();
    return backend;
}

// The page lets go of the flag addresses here, before the voices_ member is destroyed.
WebAudioBackend::~WebAudioBackend() {
    ballfall_webaudio_close();
    if (live == this) live = nullptr;
}

const WebAudioBackend* WebAudioBackend::Live() {
    return live;
}

// Reads only C++ state, so counting makes no calls into the page.
int WebAudioBackend::PlayingVoices(bool oneShotsOnly) const {
    int count = 0;
    for (const auto& [id, v] : voices_)
        if (IsPlaying(id) && !(oneShotsOnly && v->applied.loop)) ++count;
    return count;
}

AudioBackend::VoiceId WebAudioBackend::CreateVoice() {
    VoiceId id = next_++;
    ballfall_webaudio_voice(static_cast<int>(id));
    auto voice = std::make_unique<Voice>();
    voice->applied = VoiceSettings{}.Clamped();
    voices_[id] = std::move(voice);
    return id;
}

void WebAudioBackend::DestroyVoice(VoiceId voice) {
    if (voices_.erase(voice) == 0) return;
    ballfall_webaudio_drop_voice(static_cast<int>(voice));
}

void WebAudioBackend::ForgetDeadBuffers() {
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        if (it->second.clip.expired()) {
            ballfall_webaudio_forget_buffer(it->second.id);
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    }
}

// An entry whose clip has died is a miss. Ids start at 1, which leaves 0 to mean refused.
int WebAudioBackend::BufferFor(const AudioClipPtr& clip) {
    auto it = buffers_.find(clip->instanceId());
    if (it != buffers_.end() && !it->second.clip.expired()) return it->second.id;
    ForgetDeadBuffers();
    const int id = nextBuffer_++;
    if (!ballfall_webaudio_buffer(id, clip->samples().data(), static_cast<int>(clip->frameCount()),
                                  clip->channels(), clip->frequency())) {
        Debug::LogError("Web Audio refused the sound \"" + clip->name() + "\" (" +
                        std::to_string(clip->channels()) + " channels at " +
                        std::to_string(clip->frequency()) + " Hz): it stays silent");
        // Remembering the refusal logs the error once and avoids another upload attempt for as
        // long as the clip lives.
        buffers_[clip->instanceId()] = Buffer{clip, 0};
        return 0;
    }
    buffers_[clip->instanceId()] = Buffer{clip, id};
    return id;
}

void WebAudioBackend::Prepare(const AudioClipPtr& clip) {
    if (clip && !clip->empty()) BufferFor(clip);
}

void WebAudioBackend::Play(VoiceId voice, const AudioClipPtr& clip, const VoiceSettings& settings) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    Voice& v = *it->second;
    const int buffer = clip && !clip->empty() ? BufferFor(clip) : 0;
    // A null, empty or refused clip still ends what the voice was playing.
    if (buffer == 0) {
        if (v.playing) ballfall_webaudio_stop(static_cast<int>(voice));
        v.playing = false;
        v.clip.reset();
        return;
    }
    v.clip = clip;
    v.applied = settings.Clamped();
    // Kept on the voice so that Apply scales later gains the same way: a mono clip at gain 0.5 is
    // sent as about 0.354.
    v.level = clip->channels() == 1 ? kMonoLevel : 1.0f;
    v.playing = true;
    // Reset before the page gets the address, or the previous sound's end would make this one look
    // finished.
    v.ended = 0;
    ballfall_webaudio_play(static_cast<int>(voice), buffer, v.applied.gain * v.level,
                           v.applied.pitch, v.applied.loop ? 1 : 0, &v.ended);
}

// Called for every voice every frame: only a change reaches the page.
void WebAudioBackend::Apply(VoiceId voice, const VoiceSettings& settings) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    Voice& v = *it->second;
    const VoiceSettings wanted = settings.Clamped();
    if (wanted == v.applied) return;
    v.applied = wanted;
    ballfall_webaudio_apply(static_cast<int>(voice), wanted.gain * v.level, wanted.pitch,
                            wanted.loop ? 1 : 0);
}

void WebAudioBackend::Stop(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    Voice& v = *it->second;
    if (v.playing) ballfall_webaudio_stop(static_cast<int>(voice));
    v.playing = false;
    v.clip.reset();
}

// `playing` stays true after a natural end; the flag written by the page is what turns the answer
// false.
bool WebAudioBackend::IsPlaying(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && it->second->playing && it->second->ended == 0;
}

double WebAudioBackend::Position(VoiceId voice) const {
    return IsPlaying(voice) ? ballfall_webaudio_position(static_cast<int>(voice)) : 0.0;
}

void WebAudioBackend::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    ballfall_webaudio_pause(paused ? 1 : 0);
}

std::unique_ptr<AudioBackend> OpenDeviceAudioBackend(std::string* error) {
    return WebAudioBackend::Open(error);
}

// Always null: this backend has no way to render into memory, so callers must handle its absence.
std::unique_ptr<AudioBackend> OpenLoopbackAudioBackend(int /*sampleRate*/) {
    return nullptr;
}

}  // namespace engine

// For the browser test: the voices playing, in all and the one-shots among them.
extern "C" EMSCRIPTEN_KEEPALIVE const char* ballfall_audio_status() {
    // Static so that the returned pointer stays valid until the next call. Three voices with one
    // looping give {"playing":3,"oneShots":2}; with no backend the text is null.
    static std::string line;
    const engine::WebAudioBackend* backend = engine::WebAudioBackend::Live();
    line = backend ? "{\"playing\":" + std::to_string(backend->PlayingVoices(false)) +
                         ",\"oneShots\":" + std::to_string(backend->PlayingVoices(true)) + "}"
                   : "null";
    return line.c_str();
}
