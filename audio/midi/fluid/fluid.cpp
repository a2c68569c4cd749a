/*
 * Turns MIDI events into channel changes and voices, and mixes the active voices into the output
 * buffers. One mutex guards fonts, channels and voices: play, allNotesOff and allSoundsOff wait
 * for it unless a load holds it, in which case they queue what must not be lost, and process gives
 * up at once. The lower-level methods take no lock and rely on their caller. Voices move between
 * freeVoices and activeVoices, so loops that may end a voice run over a copy of the list. init
 * must come before the first note, as it builds the tables and the voices.
 */
#include "midi/fluid/fluid.h"

#include <algorithm>
#include <mutex>

#include <QThread>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "instruments/midipatch.h"
#include "midi/fluid/channel.h"
#include "midi/fluid/conv.h"
#include "synthesizerpanels.h"
#include "midi/fluid/mod.h"
#include "midi/fluid/preset.h"
#include "midi/fluid/sfont.h"
#include "midi/fluid/voice.h"

namespace FluidS {

namespace {

constexpr size_t FLUID_MAX_PENDING = 4096;

// Flushes denormal floats to zero while it lives: decaying filter states would otherwise
// slow rendering down many times.
class FluidDenormalGuard
{
public:
    FluidDenormalGuard()
    {
#if defined(__SSE__)
        saved = _mm_getcsr();
        // Adds flush-to-zero for results and denormals-are-zero for operands to the thread's
        // current settings, which the destructor puts back.
        _mm_setcsr(saved | 0x8040);
#endif
    }
    ~FluidDenormalGuard()
    {
#if defined(__SSE__)
        _mm_setcsr(saved);
#endif
    }
    FluidDenormalGuard(const FluidDenormalGuard&) = delete;
    FluidDenormalGuard& operator=(const FluidDenormalGuard&) = delete;

private:
    unsigned saved = 0;
};

}  // namespace

Fluid::Fluid()
{
    for (int i = 0; i < 128; ++i) {
        // Pitch in cents: key 60 is 6000.
        pitchTable[i] = i * 100.0;
    }
}

Fluid::~Fluid()
{
    // the panel waits for a load it started
    if (_gui) {
        Cv::synthesizerPanels.deletePanel(_gui);
    }
    // Raised before waiting for the mutex, so that a load holding it can see the flag while this
    // thread spins.
    abortLoading = true;
    while (!mutex.tryLock()) {
        QThread::yieldCurrentThread();
    }
    // A voice sits in exactly one of the two lists, so it is deleted once.
    for (Voice* v : activeVoices) {
        delete v;
    }
    for (Voice* v : freeVoices) {
        delete v;
    }
    for (SFont* sf : sfonts) {
        delete sf;
    }
    for (Channel* c : channels) {
        delete c;
    }
    for (Cv::MidiPatch* p : patches) {
        delete p;
    }
    mutex.unlock();
}

void Fluid::init(float sr)
{
    static std::once_flag tablesBuilt;
    // The tables are shared by all instances, hence built once per process, even when two threads
    // initialise at the same time.
    std::call_once(tablesBuilt, [] {
        fluid_conversion_config();
        dsp_float_config();
    });
    Synthesizer::init(sr);
    _rate = sr;
    noteIdCounter = 0;
    for (int i = 0; i < 128; ++i) {
        pitchTable[i] = i * 100.0;
    }
    _masterTuning = 440.0f;
    fromKey = -1;
    lastNote = -1;
    // A second init, for a new sample rate for example, keeps the voices it already has.
    if (freeVoices.empty() && activeVoices.empty()) {
        for (int i = 0; i < FLUID_NUM_VOICES; ++i) {
            freeVoices.push_back(new Voice(this));
        }
    }
}

// Takes the stack for an event unless a load holds it.
bool Fluid::lockForEvent()
{
    for (;;) {
        if (mutex.tryLock()) {
            return true;
        }
        // Other holders are waited for; a load may take long, so the caller gets false and must
        // not unlock.
        if (_loading) {
            return false;
        }
        QThread::yieldCurrentThread();
    }
}

void Fluid::queuePending(const PendingEvent& e)
{
    std::lock_guard<std::mutex> guard(pendingMutex);
    // When the queue is full the newest events are dropped and the earlier ones keep their order.
    if (pending.size() < FLUID_MAX_PENDING) {
        pending.push_back(e);
    }
}

// Needs the mutex held. Runs before new events and before rendering, so that queued events keep
// their place in time.
void Fluid::applyPending()
{
    std::vector<PendingEvent> events;
    {
        std::lock_guard<std::mutex> guard(pendingMutex);
        if (pending.empty()) {
            return;
        }
        // Taking the list out under pendingMutex keeps that lock short: other threads can queue
        // while the events are applied.
        events.swap(pending);
    }
    for (const PendingEvent& e : events) {
        switch (e.kind) {
        case 1:
            all_notes_off(e.channel);
            break;
        case 2:
            all_sounds_off(e.channel);
            break;
        default:
            playLocked(e.event);
            break;
        }
    }
}

void Fluid::play(const Cv::PlayEvent& event)
{
    if (!lockForEvent()) {
        // A load holds the stack: notes are dropped, other events are applied afterwards.
        if (!(event.type() == 0x90 && event.velo() > 0)) {
            // A note-on with velocity 0 is a note-off and is queued too; without it a note held
            // since before the load would go on sounding.
            queuePending({ event, 0, 0 });
        }
        return;
    }
    applyPending();
    playLocked(event);
    mutex.unlock();
}

void Fluid::ensureChannel(int chan)
{
    // Channels are added without gaps, so that the index equals the channel number: the first
    // event on channel 3 creates 0 to 3.
    while (int(channels.size()) <= chan) {
        channels.push_back(new Channel(this, int(channels.size())));
    }
}

void Fluid::playLocked(const Cv::PlayEvent& event)
{
    const int ch = event.channel();
    ensureChannel(ch);
    Channel* cp = channels[size_t(ch)];
    const int type = event.type();
    if (type == 0x90) {
        const int key = event.dataA();
        const int vel = event.dataB();
        if (vel > 0) {
            // A channel whose program found no preset stays silent.
            if (!cp->preset) {
                return;
            }
            // Striking a key again releases the voices still playing it on this channel.
            // noteIdCounter is the id the new note is about to get.
            for (Voice* v : std::vector<Voice*>(activeVoices)) {
                if (v->isPlaying() && v->getChan() == ch && v->getKey() == key && v->getId() != noteIdCounter) {
                    v->noteoff();
                }
            }
            // One id serves the whole note; start_voice uses it to tell voices of the same note
            // from others.
            const unsigned id = noteIdCounter++;
            cp->preset->noteon(this, id, ch, key, vel, event.tuning());
        } else {
            for (Voice* v : std::vector<Voice*>(activeVoices)) {
                // Voices already in their release section are left alone, so a second note-off
                // does not restart the release.
                if (v->isOn() && v->volenvSection < FLUID_VOICE_ENVRELEASE && v->getChan() == ch && v->getKey() == key) {
                    v->noteoff();
                }
            }
        }
    } else if (type == 0xB0) {
        const int ctrl = event.dataA();
        // 129 lies above the MIDI controller range and carries a program number; 131 is ignored
        // here.
        if (ctrl == 129) {
            program_change(ch, event.dataB());
        } else if (ctrl != 131) {
            cp->setcc(ctrl, event.dataB());
        }
    } else if (type == 0xA0) {
        cp->setKeyPressure(event.dataA(), event.dataB());
    } else if (type == 0xD0) {
        cp->setChannelPressure(event.dataA());
    } else if (type == 0xE0) {
        // Two seven-bit halves: dataB = 64 and dataA = 0 give 8192, the centre.
        cp->pitchBend((event.dataB() << 7) + event.dataA());
    }
}

void Fluid::process(unsigned n, float* out, float* effect1, float* effect2)
{
    // The audio thread does not wait: if the mutex is taken, the buffers are left as they were and
    // queued events stay for later.
    if (!mutex.tryLock()) {
        return;
    }
    applyPending();
    const FluidDenormalGuard denormals;
    const std::vector<Voice*> voices(activeVoices);
    const bool apart = std::all_of(voices.begin(), voices.end(), [n](const Voice* v) { return v->rendersAlone(n); });
    // The grouped path separates rendering from filtering, which is allowed only if every voice
    // reports that it renders alone for these n frames. Otherwise each voice is finished before
    // the next one starts.
    if (!dsp_avx2() || !apart) {
        for (Voice* v : voices) {
            v->write(n, out, effect1, effect2);
        }
        mutex.unlock();
        return;
    }
    // The samples of a group of voices first, then their filters in the same
    // order, two voices at a time where they allow it: each output frame
    // still gets the voices one after the other. The group's samples stay in
    // the cache.
    constexpr size_t group = 16;
    for (size_t k = 0; k < std::min(voices.size(), group); ++k) {
        voices[k]->prefetch(n);
    }
    // 40 voices make groups of 16, 16 and 8. The first group was prefetched above; each round
    // prefetches the one after it.
    for (size_t from = 0; from < voices.size(); from += group) {
        // the next group's samples come while this group is made
        for (size_t k = from + group; k < std::min(voices.size(), from + 2 * group); ++k) {
            voices[k]->prefetch(n);
        }
        mixes.clear();
        for (size_t k = from; k < std::min(voices.size(), from + group); ++k) {
            int start = 0;
            const int count = voices[k]->render(n, start);
            // A negative count means the voice has nothing to mix and gets no entry.
            if (count >= 0) {
                mixes.push_back({ voices[k], start, count });
            }
        }
        for (size_t k = 0; k < mixes.size();) {
            const VoiceMix& m = mixes[k];
            // Two neighbours are filtered together if they have equal counts and effectsPair
            // accepts them. If it refuses, the first is done alone and the second may still pair
            // with its successor. Three equal voices that can pair go as two and then one.
            if (k + 1 < mixes.size() && mixes[k + 1].count == m.count
                && Voice::effectsPair(*m.voice, m.start, *mixes[k + 1].voice, mixes[k + 1].start, m.count, out,
                                      effect1, effect2)) {
                k += 2;
            } else {
                m.voice->effects(m.start, m.count, out, effect1, effect2);
                ++k;
            }
        }
    }
    mutex.unlock();
}

// Needs the mutex held; allSoundsOff is the entry that takes it. A chan of -1 means every channel.
void Fluid::all_sounds_off(int chan)
{
    for (Voice* v : std::vector<Voice*>(activeVoices)) {
        if (chan == -1 || v->getChan() == chan) {
            v->off();
        }
    }
}

void Fluid::all_notes_off(int chan)
{
    for (Voice* v : std::vector<Voice*>(activeVoices)) {
        if (chan == -1 || v->getChan() == chan) {
            v->noteoff();
        }
    }
}

void Fluid::allSoundsOff(int chan)
{
    if (!lockForEvent()) {
        // Kind 2 is replayed by applyPending as all_sounds_off, kind 1 as all_notes_off.
        queuePending({ Cv::PlayEvent(), 2, chan });
        return;
    }
    all_sounds_off(chan);
    mutex.unlock();
}

void Fluid::allNotesOff(int chan)
{
    if (!lockForEvent()) {
        queuePending({ Cv::PlayEvent(), 1, chan });
        return;
    }
    all_notes_off(chan);
    mutex.unlock();
}

void Fluid::stopAllVoices()
{
    for (Voice* v : std::vector<Voice*>(activeVoices)) {
        v->off();
    }
}

Preset* Fluid::find_preset(unsigned banknum, unsigned prognum) const
{
    // The order of the stack decides: the first font with this exact bank and program wins.
    for (SFont* sf : sfonts) {
        if (Preset* p = sf->get_preset(int(banknum), int(prognum))) {
            return p;
        }
    }
    return nullptr;
}

Preset* Fluid::get_preset(unsigned sfontnum, unsigned banknum, unsigned prognum) const
{
    SFont* sf = get_sfont_by_id(sfontnum);
    return sf ? sf->get_preset(int(banknum), int(prognum)) : nullptr;
}

SFont* Fluid::get_sfont_by_id(unsigned id) const
{
    for (SFont* sf : sfonts) {
        if (sf->get_id() == id) {
            return sf;
        }
    }
    return nullptr;
}

// True also when just a fallback preset would sound.
bool Fluid::sounds(int bank, int program) const
{
    return programPreset(unsigned(bank), unsigned(program)) != nullptr;
}

// Finds a preset for a program, falling back step by step. Bank 5, program 40 is looked for as
// 5/40, then 0/40, then 0/0, each through the whole stack before the next is tried.
Preset* Fluid::programPreset(unsigned banknum, unsigned prognum) const
{
    if (Preset* p = find_preset(banknum, prognum)) {
        return p;
    }
    if (Preset* p = find_preset(0, prognum)) {
        return p;
    }
    if (Preset* p = find_preset(0, 0)) {
        return p;
    }
    for (SFont* sf : sfonts) {
        // Last resort: fonts listed in _belowIds, asked with their bank offset added. With an
        // offset of 129 the same request becomes 134/40, 129/40 and 129/0, and one font is tried
        // with all three before the next.
        if (!_belowIds.count(sf->get_id())) {
            continue;
        }
        const int offset = sf->getBankOffset();
        for (const auto& bp : { std::make_pair(int(banknum), int(prognum)), std::make_pair(0, int(prognum)),
                                std::make_pair(0, 0) }) {
            if (Preset* p = sf->get_preset(offset + bp.first, bp.second)) {
                return p;
            }
        }
    }
    return nullptr;
}

void Fluid::program_change(int chan, int prognum)
{
    ensureChannel(chan);
    Channel* c = channels[size_t(chan)];
    // The bank comes from earlier bank controllers, which is why they must be sent before the
    // program change.
    const unsigned banknum = c->getBanknum();
    c->setPrognum(unsigned(prognum));
    Preset* preset = programPreset(banknum, unsigned(prognum));
    if (preset) {
        c->setSfontnum(preset->get_sfont()->get_id());
        c->setPreset(preset);
    } else {
        c->setSfontnum(0);
        // With no preset at all, later notes on this channel are dropped. The program number is
        // kept, so updatePatchList can try again once the fonts change.
        c->preset = nullptr;
    }
}

Voice* Fluid::alloc_voice(unsigned id, Sample* sample, int chan, int key, int vel, double tuning)
{
    // Ends a voice to make room when none is free. The caller must still expect null, as there may
    // be no voice to end.
    if (freeVoices.empty()) {
        free_voice_by_kill();
    }
    if (freeVoices.empty()) {
        return nullptr;
    }
    Voice* v = freeVoices.back();
    freeVoices.pop_back();
    activeVoices.push_back(v);
    // A negative chan gives a voice that belongs to no channel.
    v->init(sample, chan >= 0 ? channel(chan) : nullptr, key, vel, id, tuning);
    for (const Mod& m : defaultModulators) {
        v->add_mod(&m, FLUID_VOICE_DEFAULT);
    }
    v->add_mod(&customPanModulator, FLUID_VOICE_OVERWRITE);
    return v;
}

void Fluid::start_voice(Voice* voice)
{
    const int exclClass = int(voice->gen_value(GEN_EXCLUSIVECLASS));
    // A nonzero class lets one note cut off another on the same channel, as a closed hi-hat does
    // an open one. Voices with the same id are spared, or the layers of one note would silence
    // each other.
    if (exclClass != 0) {
        for (Voice* v : std::vector<Voice*>(activeVoices)) {
            if (v->isPlaying() && v->getChan() == voice->getChan() && int(v->gen_value(GEN_EXCLUSIVECLASS)) == exclClass
                && v->getId() != voice->getId()) {
                v->kill_excl();
            }
        }
    }
    voice->voice_start();
}

// Ends the active voice with the lowest score. Channel 9 starts higher and voices without a
// channel lower; being sustained and being old lower the score, and a loud envelope raises it. A
// sustained voice on channel 0, 50 notes old with envelope 0.3, scores 10000 - 1000 - 50 + 300 =
// 9250 and goes before a new one in its attack at 9999.
void Fluid::free_voice_by_kill()
{
    float bestPrio = 999999.0f;
    Voice* best = nullptr;
    for (Voice* v : activeVoices) {
        float prio = 10000.0f;
        if (v->getChan() == 9) {
            prio = 14000.0f;
        } else if (v->getChan() == NO_CHANNEL) {
            prio = 8000.0f;
        }
        if (v->isSustained()) {
            prio -= 1000.0f;
        }
        // Unsigned subtraction keeps the age right after the note counter wraps around.
        prio -= float(uint32_t(noteIdCounter - v->getId()));
        if (v->volenvSection != FLUID_VOICE_ENVATTACK) {
            prio += float(double(v->volenvVal) * 1000.0);
        }
        if (prio < bestPrio) {
            bestPrio = prio;
            best = v;
        }
    }
    if (best) {
        best->off();
    }
}

void Fluid::freeVoice(Voice* v)
{
    auto it = std::find(activeVoices.begin(), activeVoices.end(), v);
    // A voice that is not active is ignored, so freeing it twice cannot put it into freeVoices
    // twice.
    if (it != activeVoices.end()) {
        activeVoices.erase(it);
        freeVoices.push_back(v);
    }
}

void Fluid::damp_voices(int chan)
{
    for (Voice* v : std::vector<Voice*>(activeVoices)) {
        // The pedal has come up: keys still held down are not sustained and keep sounding.
        if (v->getChan() == chan && v->isSustained()) {
            v->noteoff();
        }
    }
}

void Fluid::modulate_voices(int chan, bool is_cc, int ctrl)
{
    // Runs over the live list, so modulate must not add or remove active voices.
    for (Voice* v : activeVoices) {
        if (v->getChan() == chan) {
            v->modulate(is_cc, ctrl);
        }
    }
}

void Fluid::modulate_voices_all(int chan)
{
    for (Voice* v : activeVoices) {
        if (v->getChan() == chan) {
            v->modulate_all();
        }
    }
}

// Chooses the key a glide starts from and leaves it in fromKey, -1 for no glide. A start key given
// by CC 84 comes before the last note.
void Fluid::setFromKeyPortamento(int chan, int key)
{
    Channel* c = channel(chan);
    if (!c) {
        fromKey = -1;
        return;
    }
    const int ptc = c->getCC(84);
    if (ptc >= 0 && ptc <= 254) {
        fromKey = ptc;
        // Marks the start key as used, so that it serves one note.
        c->cc[84] = -1;
        return;
    }
    fromKey = -1;
    // Glide time from a high and a low controller: CC 5 = 1 and CC 37 = 2 give 130. Zero means no
    // glide.
    const int time = c->getCC(5) * 128 + c->getCC(37);
    if (time == 0) {
        return;
    }
    // Glide from the last started note, when there is one and the new key is valid.
    if (lastNote >= 0 && lastNote <= 127 && key >= 0 && key <= 127) {
        fromKey = lastNote;
    }
}

void Fluid::set_gen(int chan, int param, float value)
{
    set_gen2(chan, param, value, false, false);
}

void Fluid::set_gen2(int chan, int param, float value, bool absolute, bool normalized)
{
    Channel* c = channel(chan);
    if (!c || param < 0 || param >= GEN_LAST) {
        return;
    }
    const float v = normalized ? fluid_gen_scale(param, value) : value;
    // The value is kept on the channel for get_gen and also sent to the voices already sounding. A
    // missing channel or a generator out of range has been turned away before this.
    c->gen[param] = v;
    c->genAbs[param] = absolute ? 1 : 0;
    for (Voice* voice : activeVoices) {
        if (voice->getChan() == chan) {
            voice->set_param(param, v, 0);
        }
    }
}

float Fluid::get_gen(int chan, int param) const
{
    Channel* c = channel(chan);
    if (!c || param < 0 || param >= GEN_LAST) {
        return 0.0f;
    }
    return c->gen[param];
}

bool Fluid::program_select(int chan, unsigned sfont_id, unsigned bank_num, unsigned preset_num)
{
    Channel* c = channel(chan);
    Preset* preset = get_preset(sfont_id, bank_num, preset_num);
    // Everything is checked before anything is set, so a failed call leaves the channel unchanged.
    // Unlike program_change, there is no fallback.
    if (!c || !preset) {
        return false;
    }
    c->setSfontnum(sfont_id);
    c->setBanknum(bank_num);
    c->setPrognum(preset_num);
    c->setPreset(preset);
    return true;
}

void Fluid::get_program(int chan, unsigned* sfont_id, unsigned* bank_num, unsigned* preset_num) const
{
    Channel* c = channel(chan);
    *sfont_id = c ? c->getSfontnum() : 0;
    *bank_num = c ? c->getBanknum() : 0;
    *preset_num = c ? c->getPrognum() : 0;
}

int Fluid::get_pitch_bend(int chan) const
{
    Channel* c = channel(chan);
    return c ? c->pitchBendValue : 8192;
}

void Fluid::pitch_wheel_sens(int chan, int val)
{
    if (Channel* c = channel(chan)) {
        c->pitchWheelSens(val);
    }
}

void Fluid::set_interp_method(int chan, int method)
{
    for (Channel* c : channels) {
        // A negative chan sets every existing channel; channels created later start with their own
        // default.
        if (chan < 0 || c->getNum() == chan) {
            c->setInterpMethod(method);
        }
    }
}

void Fluid::update_presets()
{
    for (Channel* c : channels) {
        // Looks up by font id with no fallback, so a channel whose font or preset is gone ends up
        // with null.
        c->setPreset(get_preset(c->getSfontnum(), c->getBanknum(), c->getPrognum()));
    }
}

void Fluid::system_reset()
{
    stopAllVoices();
    for (Channel* c : channels) {
        c->reset();
    }
}

// Rebuilds the patch list and gives the fonts consecutive bank ranges. The old patches are
// deleted, so pointers to them must not be kept across this call.
void Fluid::updatePatchList()
{
    for (Cv::MidiPatch* p : patches) {
        delete p;
    }
    patches.clear();
    int bankOffset = 0;
    int sfid = 0;
    for (SFont* sf : sfonts) {
        sf->setBankOffset(bankOffset);
        int highest = 0;
        for (Preset* p : sf->getPresets()) {
            Cv::MidiPatch* patch = new Cv::MidiPatch;
            // Tested on the font's own bank number, before the offset moves it.
            patch->drum = p->get_banknum() == 128;
            patch->synti = "Fluid";
            patch->bank = p->get_banknum() + bankOffset;
            patch->prog = p->get_num();
            // The position in the stack, not the font's id.
            patch->sfid = sfid;
            patch->name = p->get_name();
            patches.push_back(patch);
            highest = std::max(highest, p->get_banknum());
        }
        // A font whose highest bank is 128 takes 129 banks, so bank 0 of the next font is listed
        // as 129. A font without presets still takes one.
        bankOffset += highest + 1;
        ++sfid;
    }
    // Comes last because programPreset reads the bank offsets set above. It also replaces presets
    // chosen from the former stack.
    for (Channel* c : channels) {
        program_change(c->getNum(), int(c->getPrognum()));
    }
}

Cv::SynthesizerGroup Fluid::state() const
{
    std::vector<Cv::IdValue> values;
    // Each font is stored under id 0 in stack order; setState reads back that id alone and keeps
    // the order.
    for (const QString& name : soundFonts()) {
        values.push_back({ 0, name });
    }
    return Cv::SynthesizerGroup(name(), values);
}

bool Fluid::setState(const Cv::SynthesizerGroup& group)
{
    QStringList names;
    for (const Cv::IdValue& v : group) {
        if (v.id == 0) {
            names.append(v.data);
        }
    }
    return loadSoundFonts(names);
}

Cv::SynthesizerGui* Fluid::gui()
{
    // Created on the first call and then reused; without a registered panel factory the result
    // stays null.
    if (!_gui && Cv::synthesizerPanels.fluid) {
        _gui = Cv::synthesizerPanels.fluid(this);
    }
    return _gui;
}

}  // namespace FluidS
