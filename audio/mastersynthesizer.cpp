/*
 * Mixes the registered synthesizers into one stereo buffer, runs that mix through up to two
 * effects and scales it by the gain. Synthesizers and effects are registered first, and
 * setSampleRate then initialises them and lifts the block under which process returns at once.
 * After that, play marks a synthesizer active and process renders the active ones. Two atomic
 * flags, _blocked and _rendering, keep an effect from being swapped in the middle of a block. The
 * settings travel as a SynthesizerState: state and storeState gather and write it, init and
 * setState read and apply it.
 */
#include "mastersynthesizer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include <QFile>
#include <QSaveFile>

#include "effects/effect.h"
#include "midi/playevent.h"
#include "instruments/midipatch.h"
#include "playback/synthesizer.h"
#include "synthesizerpanels.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"
#include "file/savefilecommit.h"

namespace Cv {

QString dataPath;
MasterSynthesizer* synti = nullptr;
SynthesizerPanels synthesizerPanels;

MasterSynthesizer::MasterSynthesizer()
    : _effect1Buffer(MAX_BUFFERSIZE)
{
}

// Only the lists own their objects; the _effect entries merely point into _effectList and are not
// deleted again. Registering one object twice would therefore delete it twice.
MasterSynthesizer::~MasterSynthesizer()
{
    for (Synthesizer* s : _synthesizers) {
        delete s;
    }
    for (auto& list : _effectList) {
        for (Effect* e : list) {
            delete e;
        }
    }
}

void MasterSynthesizer::registerSynthesizer(Synthesizer* s)
{
    // The position in this vector is the index that play takes and that index and name translate,
    // so the order of registration matters.
    _synthesizers.push_back(s);
}

void MasterSynthesizer::registerEffect(int slot, Effect* e)
{
    _effectList[slot].push_back(e);
}

int MasterSynthesizer::index(const QString& name) const
{
    for (size_t i = 0; i < _synthesizers.size(); ++i) {
        if (name == _synthesizers[i]->name()) {
            return int(i);
        }
    }
    return 0;
}

QString MasterSynthesizer::name(int i) const
{
    if (i < 0 || i >= int(_synthesizers.size())) {
        return QString();
    }
    return _synthesizers[size_t(i)]->name();
}

Synthesizer* MasterSynthesizer::synthesizer(const QString& name) const
{
    for (Synthesizer* s : _synthesizers) {
        if (name == s->name()) {
            return s;
        }
    }
    return nullptr;
}

int MasterSynthesizer::indexOfEffect(int slot, const QString& name) const
{
    const std::vector<Effect*>& list = _effectList[slot];
    for (size_t i = 0; i < list.size(); ++i) {
        // Null entries are skipped but still count as positions, so the result remains valid for
        // setEffect.
        if (list[i] && name == list[i]->name()) {
            return int(i);
        }
    }
    return -1;
}

// Searches by name instead of by pointer: if two effects in the slot's list share a name, the
// first one's index comes back.
int MasterSynthesizer::indexOfEffect(int slot) const
{
    const Effect* e = _effect[slot];
    return e ? indexOfEffect(slot, e->name()) : 0;
}

std::list<MidiPatch*> MasterSynthesizer::getPatchInfo() const
{
    std::list<MidiPatch*> pl;
    for (const Synthesizer* s : _synthesizers) {
        const std::list<MidiPatch*>& l = s->getPatchInfo();
        // Copies the pointers only; the patches are the same objects the synthesizers list.
        pl.insert(pl.end(), l.begin(), l.end());
    }
    return pl;
}

const MidiPatch* MasterSynthesizer::getPatchInfo(const QString& synti, int bank, int program) const
{
    for (const Synthesizer* s : _synthesizers) {
        for (const MidiPatch* p : s->getPatchInfo()) {
            if (p->synti == synti && p->bank == bank && p->prog == program) {
                return p;
            }
        }
    }
    return nullptr;
}

bool MasterSynthesizer::hasSoundFontsLoaded() const
{
    return std::any_of(_synthesizers.begin(), _synthesizers.end(),
                       [](const Synthesizer* s) { return !s->soundFontsInfo().empty(); });
}

void MasterSynthesizer::play(const PlayEvent& event, unsigned synthIndex)
{
    if (synthIndex >= _synthesizers.size()) {
        return;
    }
    Synthesizer* s = _synthesizers[synthIndex];
    // process skips inactive synthesizers, so without this flag the event would not be heard. The
    // flag stays set until reset.
    s->setActive(true);
    s->play(event);
}

void MasterSynthesizer::reset()
{
    for (Synthesizer* s : _synthesizers) {
        s->setActive(false);
    }
}

void MasterSynthesizer::allNotesOff(int channel)
{
    for (Synthesizer* s : _synthesizers) {
        s->allNotesOff(channel);
    }
}

void MasterSynthesizer::allSoundsOff(int channel)
{
    for (Synthesizer* s : _synthesizers) {
        s->allSoundsOff(channel);
    }
}

void MasterSynthesizer::setEffect(int slot, int index)
{
    // Also catches the -1 that indexOfEffect gives for an unknown name; the slot then keeps its
    // present effect.
    if (index < 0 || index >= int(_effectList[slot].size())) {
        return;
    }
    // rendering stays refused when no rate was set yet
    const bool wasBlocked = _blocked.exchange(true);
    // The order matters: _blocked is raised first, so no new block can get past process's checks,
    // and then a block already under way is waited out. The caller sleeps in steps of 1 ms
    // meanwhile.
    while (_rendering) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    _effect[slot] = _effectList[slot][size_t(index)];
    _blocked = wasBlocked;
}

void MasterSynthesizer::setMasterTuning(double hz)
{
    _masterTuning = hz;
    for (Synthesizer* s : _synthesizers) {
        s->setMasterTuning(hz);
    }
}

void MasterSynthesizer::setSampleRate(float rate)
{
    _sampleRate = rate;
    for (Synthesizer* s : _synthesizers) {
        s->init(rate);
        SynthesizerGui* gui = s->gui();
        if (gui && synthesizerPanels.connectToMaster) {
            synthesizerPanels.connectToMaster(gui, this);
        }
    }
    for (auto& list : _effectList) {
        for (Effect* e : list) {
            e->init(rate);
        }
    }
    // Comes after all the init calls, so that the first block let through finds synthesizers and
    // effects that know their rate.
    _blocked = false;
    _rendering = false;
}

// ---------------------------------------------------------------------------
// gain
// ---------------------------------------------------------------------------

void MasterSynthesizer::setGain(float g)
{
    // a NaN differs from everything
    if (!(g == _gain.load())) {
        _gain = g;
        emit gainChanged(g);
    }
}

// The scale is shifted by 20 dB, so a gain of 10 is 0 dB and the initial 0.1 gives 20 * -1 - 20 =
// -40 dB. Zero has no logarithm and is shown as the minimum, -80 dB.
float MasterSynthesizer::convertGainToDecibels(float gain) const
{
    if (gain == 0.0f) {
        return _minGainAsDecibels;
    }
    return float(20.0 * std::log10(double(gain)) - 20.0);
}

void MasterSynthesizer::setGainAsDecibels(float db)
{
    // Mirrors convertGainToDecibels: exactly -80 means silence, where the formula would give 10^-3
    // = 0.001. For -40 it gives 10^-1 = 0.1.
    if (db == _minGainAsDecibels) {
        setGain(0.0f);
    } else {
        setGain(float(std::pow(10.0, (double(db) + 20.0) / 20.0)));
    }
}

// ---------------------------------------------------------------------------
// rendering
// ---------------------------------------------------------------------------

void MasterSynthesizer::process(unsigned n, float* buffer)
{
    if (_blocked) {
        return;
    }
    _rendering = true;
    // Second look, after _rendering is visible: setEffect may have raised _blocked since the first
    // check. Either it sees _rendering and waits, or this check sees _blocked and gives up.
    // _rendering must be cleared on this way out too, or setEffect would wait forever.
    if (_blocked) {
        _rendering = false;
        return;
    }
    // Two floats per frame make 4096 frames, the most _effect1Buffer can hold. A call with 10000
    // frames runs as 4096, 4096 and 1808.
    constexpr unsigned maxFrames = MAX_BUFFERSIZE / 2;
    Effect* a = _effect[0];
    Effect* b = _effect[1];
    // Read once, so the whole call uses one gain even if setGain runs meanwhile. At the initial
    // 0.1 the boost of 10 makes the factor 1.
    const float g = _gain * _boost;
    // longer blocks, such as JACK periods of 8192 frames, go in pieces
    for (unsigned done = 0; done < n;) {
        const unsigned frames = std::min(maxFrames, n - done);
        float* p = buffer + 2 * done;
        // the effect slots work on the whole mix: the synthesizers' sends go nowhere
        for (Synthesizer* s : _synthesizers) {
            if (s->active()) {
                s->process(frames, p, nullptr, nullptr);
            }
        }
        const size_t samples = size_t(frames) * 2;
        // With both slots filled, the first effect writes to the scratch buffer, which the second
        // reads. With one, the mix is copied so that input and output are separate memory. Either
        // way p is not cleared before the last effect is called.
        if (a && b) {
            std::fill_n(_effect1Buffer.begin(), samples, 0.0f);
            a->process(int(frames), p, _effect1Buffer.data());
            b->process(int(frames), _effect1Buffer.data(), p);
        } else if (a || b) {
            std::copy_n(p, samples, _effect1Buffer.begin());
            (a ? a : b)->process(int(frames), _effect1Buffer.data(), p);
        }
        for (size_t i = 0; i < samples; ++i) {
            p[i] *= g;
        }
        done += frames;
    }
    _rendering = false;
}

// ---------------------------------------------------------------------------
// state
// ---------------------------------------------------------------------------

SynthesizerState MasterSynthesizer::state() const
{
    SynthesizerState ss;
    const Effect* a = _effect[0];
    const Effect* b = _effect[1];
    // %g keeps six significant digits, so a tuning of 440.1234 is stored as 440.123.
    const QString gain = QString::asprintf("%g", double(_gain.load()));
    const QString tuning = QString::asprintf("%g", _masterTuning.load());
    // This group has to come first: setState matches effect groups against the effects currently
    // selected, and ids 0 and 1 here select them. The ids must agree with the switch in setState.
    ss.push_back(SynthesizerGroup("master", {
        { 0, a ? a->name() : "NoEffect" },
        { 1, b ? b->name() : "NoEffect" },
        { 2, gain },
        { 3, tuning },
        { 4, QString::number(_dynamicsMethod) },
        { 5, QString::number(_ccToUseIndex) },
    }));
    for (const Synthesizer* s : _synthesizers) {
        ss.push_back(s->state());
    }
    if (a) {
        ss.push_back(a->state());
    }
    if (b) {
        ss.push_back(b->state());
    }
    ss.setIsDefault(true);
    return ss;
}

bool MasterSynthesizer::setState(const SynthesizerState& ss)
{
    bool result = true;
    _loadProblems.clear();
    for (const SynthesizerGroup& g : ss) {
        if (g.name() == "master") {
            for (const IdValue& v : g) {
                switch (v.id) {
                case 0:
                case 1:
                    setEffect(v.id, indexOfEffect(v.id, v.data));
                    break;
                case 2:
                    setGain(v.data.toFloat());
                    break;
                case 3:
                    setMasterTuning(v.data.toDouble());
                    break;
                case 4:
                    _dynamicsMethod = v.data.toInt();
                    break;
                case 5:
                    _ccToUseIndex = v.data.toInt();
                    break;
                default:
                    break;
                }
            }
        } else if (Synthesizer* s = synthesizer(g.name())) {
            // A rejected group only marks the result; the loop goes on, so a false return still
            // leaves the other groups applied.
            if (!s->setState(g)) {
                result = false;
            }
            _loadProblems += s->loadProblems();
        } else if (Effect* a = _effect[0]; a && g.name() == a->name()) {
            a->setState(g);
        } else if (Effect* b = _effect[1]; b && g.name() == b->name()) {
            b->setState(g);
        }
    }
    return result;
}

QString MasterSynthesizer::settingsFile()
{
    return dataPath + "/synthesizer.xml";
}

bool MasterSynthesizer::storeState()
{
    QSaveFile f(settingsFile());
    if (!f.open(QIODevice::WriteOnly)) {
        return false;
    }
    {
        XmlWriter xml(nullptr, &f);
        xml.header();
        state().write(xml, true);
        xml.flush();
    }
    return commitSaveFile(f);
}

void MasterSynthesizer::init()
{
    QFile f(settingsFile());
    if (!f.open(QIODevice::ReadOnly)) {
        setState(SynthesizerState::defaultState());
        return;
    }
    SynthesizerState ss;
    XmlReader e(&f);
    while (e.readNextStartElement()) {
        if (e.name() == "Synthesizer") {
            ss.read(e);
        } else {
            e.unknown();
        }
    }
    // Closed before the rename below, since Windows does not rename a file that is still open.
    f.close();
    if (!setState(ss)) {
        // keep what the user had, e.g. a sound font on a disk that is not mounted
        const QString aside = settingsFile() + ".rejected";
        // QFile::rename does not overwrite, so an earlier .rejected file has to go first; only the
        // latest one is kept.
        QFile::remove(aside);
        if (!QFile::rename(settingsFile(), aside)) {
            qWarning("cannot move %s aside", qPrintable(settingsFile()));
        }
        setState(SynthesizerState::defaultState());
    }
}

}  // namespace Cv
