/*
 * Turns note and controller events into voices and mixes them into the output, while instruments
 * are loaded and removed from outside the audio path. play and process pass through enter and
 * leave, and code that changes instruments raises _busy and waits for them to drain. A voice goes
 * from the free ring to the active list in trigger and returns once process finds it off.
 * Instruments are shared between synthesizers through globalInstruments and live as long as their
 * reference count is above zero.
 */
#include "ziraduvu/ziraduvu.h"

#include <cstdio>
#include <cstdlib>
#include <set>
#include <thread>

#include <QFileInfo>

#include "midi/playevent.h"
#include "extension.h"
#include "instruments/midipatch.h"
#include "soundfolders.h"
#include "ziraduvu/channel.h"
#include "ziraduvu/voice.h"
#include "ziraduvu/zinstrument.h"
#include "synthesizerpanels.h"

bool Ziraduvu::initialized = false;
// Holds each loaded instrument once for all synthesizers; the reference count tells how many of
// them use it.
std::list<ZInstrument*> Ziraduvu::globalInstruments;

Ziraduvu* createZiraduvu()
{
    return new Ziraduvu;
}

Ziraduvu::Ziraduvu()
{
    if (!initialized) {
        initialized = true;
        Voice::init();
    }
    // The free ring and the active list point into this vector, so it must not reallocate after
    // the first voice is added.
    _voices.reserve(VOICES);
    _freeVoices.resize(VOICES);
    for (int i = 0; i < VOICES; ++i) {
        _voices.emplace_back(this);
        _freeVoices[size_t(i)] = &_voices.back();
    }
    _freeCount = VOICES;
    for (int i = 0; i < CHANNELS; ++i) {
        _channels.push_back(new Channel(this, i));
    }
    // Starts held: play and process do nothing until loadInstrument lowers the flag.
    _busy = true;
}

Ziraduvu::~Ziraduvu()
{
    // the panel waits for a load it started
    if (_gui) {
        Cv::synthesizerPanels.deletePanel(_gui);
    }
    // This hold is not lifted again, so no event or audio block touches the voices, channels and
    // instruments deleted below.
    holdAudio();
    while (!_instruments.empty()) {
        ZInstrument* i = _instruments.front();
        _instruments.pop_front();
        dropInstrument(i);
    }
    for (Channel* c : _channels) {
        delete c;
    }
    for (Cv::MidiPatch* p : _patchList) {
        delete p;
    }
}

// Leaves _busy raised; the caller lowers it when its change is complete. It must not be called
// from within play or process, since it would wait for its own caller to leave.
void Ziraduvu::holdAudio()
{
    _busy = true;
    while (_inUse > 0) {
        std::this_thread::yield();
    }
}

Ziraduvu::Exclusive::Exclusive(Ziraduvu& z)
    : _z(z), _wasBusy(z._busy.exchange(true))
{
    _z.holdAudio();
}

Ziraduvu::Exclusive::~Exclusive()
{
    if (!_wasBusy) {
        _z._busy = false;
    }
}

bool Ziraduvu::enter()
{
    // The count goes up before the flag is read. The other way round, holdAudio could raise the
    // flag and see a count of zero between the two steps, and both sides would go on together. A
    // refused call takes its count back, so only a successful enter is paired with leave.
    ++_inUse;
    if (_busy) {
        --_inUse;
        return false;
    }
    return true;
}

Voice* Ziraduvu::takeFreeVoice()
{
    if (_freeCount == 0) {
        return nullptr;
    }
    Voice* v = _freeVoices[size_t(_freeFront)];
    _freeFront = (_freeFront + 1) % VOICES;
    --_freeCount;
    return v;
}

void Ziraduvu::putFreeVoice(Voice* v)
{
    // The back of the ring is front plus count, wrapped: with front 510 and 4 free voices, the
    // voice goes to slot 2. Each voice may be returned only once per take, or the count would
    // outgrow the ring.
    _freeVoices[size_t((_freeFront + _freeCount) % VOICES)] = v;
    ++_freeCount;
}

void Ziraduvu::play(const Cv::PlayEvent& event)
{
    if (!enter()) {
        return;
    }
    Channel* c = _channels[event.channel()];
    if (c->instrument()) {
        const int type = event.type();
        // A note-on with velocity 0 counts as a note-off, as MIDI allows.
        if (type == Cv::ME_NOTEON && event.dataB() != 0) {
            processNoteOn(c, event.dataA(), event.dataB());
        } else if (type == Cv::ME_NOTEON || type == Cv::ME_NOTEOFF) {
            processNoteOff(c, event.dataA());
        } else if (type == Cv::ME_CONTROLLER) {
            c->controller(event.dataA(), event.dataB());
            // Controller triggers carry no note, so key and velocity are -1; note triggers pass -1
            // for the controller instead.
            trigger(c, -1, -1, Trigger::CC, event.dataA(), event.dataB(), 0.0);
        }
    }
    leave();
}

void Ziraduvu::processNoteOn(Channel* c, int key, int velocity)
{
    // Striking a key again while the pedal still holds its earlier voices fades those out over 100
    // ms, so they don't pile up under the new note.
    for (Voice* v = _activeVoices; v; v = v->next) {
        if (v->channel() == c && v->key() == key && v->isSustained()) {
            v->stop(100.0f);
        }
    }
    trigger(c, key, velocity, Trigger::ATTACK, -1, -1, 0.0);
}

void Ziraduvu::processNoteOff(Channel* c, int key)
{
    for (Voice* v = _activeVoices; v; v = v->next) {
        // Voices with loop mode 1 ignore the note-off and play on.
        if (v->channel() != c || v->key() != key || v->loopMode() == 1) {
            continue;
        }
        // Controller values from 64 up mean the pedal is down: the voice is only marked as
        // sustained, and no release zones are triggered yet.
        if (c->sustain() > 63) {
            if (v->state() == VoiceState::ATTACK || v->state() == VoiceState::PLAYING) {
                v->sustained();
            }
        } else if (!v->isStopped()) {
            v->release();
            // trigger puts new voices at the head of the list, behind this loop's position, so the
            // loop does not visit them. The time since note-on comes from the voice's sample
            // count: 24000 samples at 48000 Hz give 0.5 seconds.
            trigger(c, key, v->velocity(), Trigger::RELEASE, -1, -1, v->samplesSinceStart() / double(_sampleRate));
        }
    }
}

void Ziraduvu::trigger(Channel* c, int key, int velocity, Trigger et, int cc, int ccVal, double secondsSinceNoteOn)
{
    // One draw serves all zones of the call, so zones that divide the random range between them
    // are judged by the same number.
    const double random = rand() / 2147483647.0;
    ZInstrument* instrument = c->instrument();
    if (!instrument) {
        return;
    }
    for (Zone* z : instrument->zones()) {
        if (!z->match(c, key, velocity, et, random, cc, ccVal)) {
            continue;
        }
        // Group 0 means no group. Silencing happens before the new voice joins the list, so a zone
        // that is switched off by its own group does not cut the voice it is about to start.
        if (z->group) {
            for (Voice* v = _activeVoices; v; v = v->next) {
                if (v->offBy() == z->group) {
                    if (v->offMode() == 0) {
                        v->stop(1.0f);
                    } else {
                        v->release();
                    }
                }
            }
        }
        // No sounding voice is taken over when the pool is empty; this zone and the remaining ones
        // stay silent.
        Voice* v = takeFreeVoice();
        if (!v) {
            return;
        }
        v->start(c, key, velocity, z, secondsSinceNoteOn);
        v->next = _activeVoices;
        _activeVoices = v;
    }
}

// Voices add to out, so a call refused by enter leaves the buffer as it was.
void Ziraduvu::process(unsigned n, float* out, float*, float*)
{
    if (!enter()) {
        return;
    }
    for (Voice* v = _activeVoices; v; v = v->next) {
        if (!v->isOff()) {
            v->process(int(n), out);
        }
    }
    // Done after rendering, so voices that ended during this block are free for the next event.
    recycleOffVoices();
    leave();
}

void Ziraduvu::recycleOffVoices()
{
    Voice* prev = nullptr;
    for (Voice* v = _activeVoices; v;) {
        // Saved first, because recycling clears the voice's own link.
        Voice* next = v->next;
        if (v->isOff()) {
            if (prev) {
                prev->next = next;
            } else {
                _activeVoices = next;
            }
            v->next = nullptr;
            putFreeVoice(v);
        } else {
            prev = v;
        }
        v = next;
    }
}

void Ziraduvu::allNotesOff(int channel)
{
    // Keeps process from changing the active list during the walk. Channel -1 releases the voices
    // of every channel.
    Exclusive exclusive(*this);
    for (Voice* v = _activeVoices; v; v = v->next) {
        if (channel == -1 || v->channel()->idx() == channel) {
            v->release();
        }
    }
}

ZInstrument* Ziraduvu::instrument(int n) const
{
    if (n < 0) {
        return nullptr;
    }
    for (ZInstrument* i : _instruments) {
        // Counts down along the list: n = 1 is 1 at the first instrument and 0 at the second,
        // which is returned. Past the end the result is null.
        if (n-- == 0) {
            return i;
        }
    }
    return nullptr;
}

QStringList Ziraduvu::soundFonts() const
{
    QStringList paths;
    for (ZInstrument* i : _instruments) {
        paths.append(i->path());
    }
    return paths;
}

std::vector<Cv::SoundFontInfo> Ziraduvu::soundFontsInfo() const
{
    std::vector<Cv::SoundFontInfo> info;
    for (ZInstrument* i : _instruments) {
        info.emplace_back(i->path());
    }
    return info;
}

Cv::SynthesizerGroup Ziraduvu::state() const
{
    std::vector<Cv::IdValue> values;
    for (const QString& path : soundFonts()) {
        // Only the paths are stored, in load order; setState loads them again from each value's
        // data.
        values.push_back({ 0, path });
    }
    return Cv::SynthesizerGroup("Ziraduvu", values);
}

bool Ziraduvu::setState(const Cv::SynthesizerGroup& group)
{
    QStringList paths;
    for (const Cv::IdValue& v : group) {
        paths.append(v.data);
    }
    return loadSoundFonts(paths);
}

bool Ziraduvu::loadSoundFonts(const QStringList& paths)
{
    for (const QString& path : paths) {
        if (!loadInstrument(path)) {
            return false;
        }
    }
    updatePatchList();
    return true;
}

bool Ziraduvu::addSoundFont(const QString& path)
{
    std::lock_guard<std::mutex> guard(_mutex);
    const bool ok = loadInstrument(path);
    updatePatchList();
    return ok;
}

bool Ziraduvu::removeSoundFonts(const QStringList& paths)
{
    for (const QString& path : paths) {
        // removeSoundFont compares whole paths, and loaded instruments carry absolute ones, so a
        // relative path is made absolute first.
        if (!removeSoundFont(QFileInfo(path).absoluteFilePath())) {
            return false;
        }
    }
    updatePatchList();
    return true;
}

QStringList Ziraduvu::sfzFolders()
{
    return Cv::soundFolders() + Cv::Extension::getDirectoriesByType(Cv::Extension::sfzsDir);
}

QFileInfoList Ziraduvu::sfzFiles()
{
    QFileInfoList files;
    for (const QString& folder : sfzFolders()) {
        // An empty entry would search the working folder: it is skipped.
        if (!folder.isEmpty()) {
            Cv::scanSoundFolder(folder, { "sfz" }, files);
        }
    }
    return files;
}

// Acts only when the list holds exactly one instrument, so loading a second one leaves the
// channels' assignments alone.
void Ziraduvu::assignFirstInstrument()
{
    if (_instruments.size() != 1) {
        return;
    }
    for (Channel* c : _channels) {
        c->setInstrument(_instruments.front());
        c->resetCC();
    }
}

// Instruments are identified by file name alone: the folder in path is ignored, and a name this
// synthesizer already holds succeeds without loading anything.
bool Ziraduvu::loadInstrument(const QString& path)
{
    if (path.isEmpty()) {
        return false;
    }
    const QString fileName = QFileInfo(path).fileName();
    for (ZInstrument* i : _instruments) {
        if (QFileInfo(i->path()).fileName() == fileName) {
            return true;
        }
    }
    for (ZInstrument* i : globalInstruments) {
        if (QFileInfo(i->path()).fileName() == fileName) {
            // Another synthesizer has already loaded this name, so the instrument is shared and
            // its count raised instead of reading the file again.
            holdAudio();
            _instruments.push_back(i);
            i->setRefCount(i->refCount() + 1);
            assignFirstInstrument();
            _busy = false;
            return true;
        }
    }

    // The file of that name in the search folders, and the folder it was found in.
    QString loadPath;
    QString searchFolder;
    for (const QString& folder : sfzFolders()) {
        if (folder.isEmpty()) {
            continue;
        }
        QFileInfoList files;
        Cv::scanSoundFolder(folder, { "sfz" }, files);
        for (const QFileInfo& fi : files) {
            if (fi.fileName() == fileName) {
                loadPath = fi.absoluteFilePath();
                searchFolder = folder;
                break;
            }
        }
        // The first folder that has the file wins, in the order sfzFolders gives them.
        if (!loadPath.isEmpty()) {
            break;
        }
    }

    // Audio stays held during the whole load. If no file was found, loadPath is empty and load
    // returns false.
    holdAudio();
    ZInstrument* instrument = new ZInstrument(this);
    bool ok = false;
    try {
        ok = instrument->load(loadPath, searchFolder);
    } catch (...) {
        // Any exception counts as a failed load, so the path below still deletes the instrument
        // and lets audio in again.
        ok = false;
    }
    if (!ok) {
        delete instrument;
        _busy = false;
        return false;
    }
    globalInstruments.push_back(instrument);
    _instruments.push_back(instrument);
    instrument->setRefCount(1);
    assignFirstInstrument();
    _busy = false;
    return true;
}

// The caller must already have taken the instrument out of its own list, since this may delete it.
void Ziraduvu::dropInstrument(ZInstrument* instrument)
{
    instrument->setRefCount(instrument->refCount() - 1);
    if (instrument->refCount() <= 0) {
        globalInstruments.remove(instrument);
        delete instrument;
    }
}

bool Ziraduvu::removeSoundFont(const QString& path)
{
    ZInstrument* instrument = nullptr;
    for (ZInstrument* i : _instruments) {
        if (i->path() == path) {
            instrument = i;
            break;
        }
    }
    if (!instrument) {
        updatePatchList();
        return false;
    }
    {
        // No voice may play the instrument's zones once it is gone.
        Exclusive exclusive(*this);
        // Voices know their zone but not their instrument, so the instrument's zones are gathered
        // to find the voices playing them.
        const std::set<const Zone*> zones(instrument->zones().begin(), instrument->zones().end());
        for (Voice* v = _activeVoices; v; v = v->next) {
            if (zones.count(v->zone())) {
                v->off();
            }
        }
        // Takes the silenced voices off the active list now instead of at the next process call.
        recycleOffVoices();
        _instruments.remove(instrument);
        for (Channel* c : _channels) {
            if (c->instrument() == instrument) {
                c->setInstrument(nullptr);
            }
        }
        // Channels left without an instrument fall back to the first one remaining, with their
        // controllers reset.
        if (!_instruments.empty()) {
            for (Channel* c : _channels) {
                if (!c->instrument()) {
                    c->setInstrument(_instruments.front());
                    c->resetCC();
                }
            }
        }
        // Comes last, when no active voice, channel or list entry here refers to the instrument;
        // another synthesizer's reference keeps it alive.
        dropInstrument(instrument);
    }
    updatePatchList();
    return true;
}

// Rebuilds the list from scratch, so patch pointers taken from getPatchInfo are invalid
// afterwards. prog is the position in _instruments, the same index that instrument(n) takes.
void Ziraduvu::updatePatchList()
{
    for (Cv::MidiPatch* p : _patchList) {
        delete p;
    }
    _patchList.clear();
    int idx = 0;
    for (ZInstrument* i : _instruments) {
        Cv::MidiPatch* p = new Cv::MidiPatch;
        p->drum = false;
        p->synti = "Ziraduvu";
        p->bank = 0;
        p->prog = idx++;
        p->sfid = 0;
        p->name = i->name();
        _patchList.push_back(p);
    }
}

Cv::SynthesizerGui* Ziraduvu::gui()
{
    // Without a registered panel factory the result is null, and the next call tries again.
    if (!_gui && Cv::synthesizerPanels.ziraduvu) {
        _gui = Cv::synthesizerPanels.ziraduvu(this);
    }
    return _gui;
}
