/*
 * Converts the raw zones of a loaded SoundFont into generator and modulator settings, starts
 * voices from them and fetches sample frames on demand. SFont::read calls load, then has every
 * instrument and preset convert its zones; that must be done before Preset::noteon, which pairs
 * matching preset zones with matching instrument zones and sets up one voice per pair. Sample
 * frames come later: Preset::loadSamples walks the same zones down to Sample::load, which reopens
 * the file by its path. SFont owns the samples, presets and instruments, while a zone's ref merely
 * points at one of them.
 */
#include "midi/fluid/sfont.h"

#include <algorithm>
#include <cstdlib>

#include <QtEndian>
#include <QtGlobal>

#include "audiofile/audiofile.h"
#include "midi/fluid/fluid.h"
#include "midi/fluid/instrument.h"
#include "midi/fluid/preset.h"
#include "midi/fluid/sample.h"
#include "midi/fluid/voice.h"
#include "midi/fluid/zone.h"

namespace FluidS {

namespace {

// Converts a raw source word into a modulator source; false when its curve is unknown.
bool importModSource(unsigned short word, unsigned char* src, unsigned char* flags)
{
    *src = (unsigned char)(word & 127);
    // Bits 0 to 6 hold the source number, bits 7 to 9 the flags and the bits from 10 up the curve.
    // The word 0x0502, for example, gives src 2 with FLUID_MOD_NEGATIVE and FLUID_MOD_CONCAVE.
    unsigned char f = 0;
    if (word & (1 << 7)) {
        f |= FLUID_MOD_CC;
    }
    if (word & (1 << 8)) {
        f |= FLUID_MOD_NEGATIVE;
    }
    if (word & (1 << 9)) {
        f |= FLUID_MOD_BIPOLAR;
    }
    bool known = true;
    switch (word >> 10) {
    case 0:
        f |= FLUID_MOD_LINEAR;
        break;
    case 1:
        f |= FLUID_MOD_CONCAVE;
        break;
    case 2:
        f |= FLUID_MOD_CONVEX;
        break;
    case 3:
        f |= FLUID_MOD_SWITCH;
        break;
    // The flags are still written for an unknown curve; importZone reacts to the false result by
    // zeroing the modulator's amount.
    default:
        known = false;
        break;
    }
    *flags = f;
    return known;
}

// The modulators of a zone after those of its global zone that it does not replace.
int mergeZoneModulators(const Zone* global, const Zone* zone, const Mod** list)
{
    // The list borrows the zones' modulators and needs room for FLUID_NUM_MOD pointers; entries
    // beyond that number are left out.
    int count = 0;
    if (global) {
        for (const Mod* gm : global->modList) {
            bool replaced = false;
            for (const Mod* zm : zone->modList) {
                if (test_identity(gm, zm)) {
                    replaced = true;
                    break;
                }
            }
            if (!replaced && count < FLUID_NUM_MOD) {
                list[count++] = gm;
            }
        }
    }
    for (const Mod* zm : zone->modList) {
        if (count < FLUID_NUM_MOD) {
            list[count++] = zm;
        }
    }
    return count;
}

// A first zone without reference becomes the global zone; every zone is converted.
void importZoneList(Zone*& globalZone, std::list<Zone*>& zones)
{
    // A zone without ref has no instrument or sample to play, so in first place it supplies
    // defaults. Taking it out of the list keeps noteon from treating it as playable and lets
    // deleteZoneList free it exactly once. A list must be converted once, since importZone appends
    // to modList.
    if (!zones.empty() && zones.front() && !zones.front()->ref) {
        globalZone = zones.front();
        zones.pop_front();
        globalZone->importZone();
    }
    for (Zone* z : zones) {
        if (z) {
            z->importZone();
        }
    }
}

// Null is accepted both for the global zone and for entries of the list.
void deleteZoneList(Zone* globalZone, std::list<Zone*>& zones)
{
    delete globalZone;
    for (Zone* z : zones) {
        delete z;
    }
}

}  // namespace

//---------------------------------------------------------
//   SFont
//---------------------------------------------------------

SFont::SFont(Fluid* s)
    : synth(s)
{
}

// Zones do not follow their ref pointers when they are destroyed, so these three loops may run in
// any order.
SFont::~SFont()
{
    for (Sample* s : samples) {
        delete s;
    }
    for (Preset* p : presets) {
        delete p;
    }
    for (Instrument* i : instruments) {
        delete i;
    }
}

// The font's bank offset is taken off the requested bank: with an offset of 100, bank 101 finds
// the preset that reports bank 1. The first match in list order wins, and null means there is
// none.
Preset* SFont::get_preset(int bank, int num) const
{
    for (Preset* p : presets) {
        if (p->get_banknum() == bank - bankOffset && p->get_num() == num) {
            return p;
        }
    }
    return nullptr;
}

// Returns false when loading fails, when a conversion fails or when the user cancels, which is
// checked before each object. Whatever was loaded by then stays in the lists until the font is
// destroyed.
bool SFont::read(const QString& s)
{
    file.setFileName(s);
    if (!load()) {
        return false;
    }
    synth->loadProgress = 0;
    for (Instrument* i : instruments) {
        if (synth->loadWasCanceled) {
            return false;
        }
        if (!i->import_sfont()) {
            return false;
        }
    }
    for (Preset* p : presets) {
        if (synth->loadWasCanceled) {
            return false;
        }
        if (!p->importSfont()) {
            return false;
        }
    }
    return true;
}

//---------------------------------------------------------
//   Zone
//---------------------------------------------------------

Zone::~Zone()
{
    for (SFGen* g : gens) {
        delete g;
    }
    for (SFMod* m : mods) {
        delete m;
    }
    for (Mod* m : modList) {
        delete m;
    }
}

// Builds gen and modList from the raw records. A generator that occurs twice keeps its last value,
// and ids from GEN_LAST up are ignored because gen has no slot for them.
bool Zone::importZone()
{
    for (const SFGen* g : gens) {
        if (!g) {
            continue;
        }
        switch (g->id) {
        case GEN_KEYRANGE:
            keylo = g->amount.range.lo;
            keyhi = g->amount.range.hi;
            break;
        case GEN_VELRANGE:
            vello = g->amount.range.lo;
            velhi = g->amount.range.hi;
            break;
        default:
            if (g->id < GEN_LAST) {
                gen[g->id].val = double(g->amount.sword);
                // The flag tells noteon that the zone states this value itself, so zero is a real
                // setting and not a gap to fill from the global zone.
                gen[g->id].flags = GEN_SET;
            }
            break;
        }
    }
    for (const SFMod* m : mods) {
        if (!m) {
            continue;
        }
        Mod* mod = new Mod;
        modList.push_back(mod);
        // A modulator with an unknown curve or a transform is kept with amount 0 instead of being
        // dropped. It can then still replace an identical one in the voice, which silences that
        // one.
        mod->amount = m->amount;
        if (!importModSource(m->src, &mod->src1, &mod->flags1)) {
            mod->amount = 0;
        }
        if (!importModSource(m->amtsrc, &mod->src2, &mod->flags2)) {
            mod->amount = 0;
        }
        mod->dest = (unsigned char)m->dest;
        if (m->trans != 0) {
            mod->amount = 0;
        }
    }
    return true;
}

//---------------------------------------------------------
//   Instrument
//---------------------------------------------------------

Instrument::~Instrument()
{
    deleteZoneList(globalZone, zones);
}

bool Instrument::import_sfont()
{
    importZoneList(globalZone, zones);
    return true;
}

//---------------------------------------------------------
//   Preset
//---------------------------------------------------------

Preset::~Preset()
{
    deleteZoneList(globalZone, zones);
}

bool Preset::importSfont()
{
    // An unnamed preset is called after its numbers, for example Bank0,Preset5.
    if (name.isEmpty()) {
        name = QString("Bank%1,Preset%2").arg(bank).arg(num);
    }
    importZoneList(globalZone, zones);
    return true;
}

// Starts one voice for each pair of preset zone and instrument zone that both cover the key and
// velocity. Returns 0 as soon as no voice can be had, leaving those already started running, and
// otherwise 1, even if no zone matched.
int Preset::noteon(Fluid* synth, unsigned noteId, int chan, int key, int vel, double tuning)
{
    // Generators that a preset may not adjust: indices 0 to 4, 12, 45 to 47, 50, 54, 57 and 58.
    // The preset pass below leaves them at the instrument's values.
    static const bool presetSkips[GEN_LAST] = {
        // 0-9
        true, true, true, true, true, false, false, false, false, false,
        // 10-19
        false, false, true, false, false, false, false, false, false, false,
        // 20-29
        false, false, false, false, false, false, false, false, false, false,
        // 30-39
        false, false, false, false, false, false, false, false, false, false,
        // 40-49
        false, false, false, false, false, true, true, true, false, false,
        // 50-59
        true, false, false, false, true, false, false, true, true, false
    };
    const Mod* modList[FLUID_NUM_MOD];
    for (Zone* pz : zones) {
        if (!pz || !pz->inside_range(key, vel)) {
            continue;
        }
        synth->setFromKeyPortamento(chan, key);
        Instrument* inst = static_cast<Instrument*>(pz->ref);
        if (!inst) {
            continue;
        }
        const Zone* globalInst = inst->globalZone;
        for (Zone* iz : inst->zones) {
            Sample* sample = iz ? static_cast<Sample*>(iz->ref) : nullptr;
            if (!sample || sample->inRom() || !iz->inside_range(key, vel)) {
                continue;
            }
            Voice* voice = synth->alloc_voice(noteId, sample, chan, key, vel, tuning);
            if (!voice) {
                return 0;
            }
            // Instrument values replace the voice's defaults, and the zone goes before its global
            // zone. A zone value of 100 over a global 50 leaves 100 in the voice.
            for (int i = 0; i < GEN_LAST; ++i) {
                if (iz->gen[i].flags) {
                    voice->gen_set(i, iz->gen[i].val);
                } else if (globalInst && globalInst->gen[i].flags) {
                    voice->gen_set(i, globalInst->gen[i].val);
                }
            }
            // Overwriting lets an instrument modulator take the place of an identical one that the
            // voice already has.
            int n = mergeZoneModulators(globalInst, iz, modList);
            for (int i = 0; i < n; ++i) {
                voice->add_mod(modList[i], FLUID_VOICE_OVERWRITE);
            }
            // Preset values are offsets, so they must follow the instrument's: 100 from the
            // instrument and 20 from the preset give 120. Run the other way round, gen_set would
            // wipe the offset.
            for (int i = 0; i < GEN_LAST; ++i) {
                if (presetSkips[i]) {
                    continue;
                }
                if (pz->gen[i].flags) {
                    voice->gen_incr(i, pz->gen[i].val);
                } else if (globalZone && globalZone->gen[i].flags) {
                    voice->gen_incr(i, globalZone->gen[i].val);
                }
            }
            n = mergeZoneModulators(globalZone, pz, modList);
            for (int i = 0; i < n; ++i) {
                // Adding an amount of zero changes nothing, and skipping it saves a place in the
                // voice's limited modulator array.
                if (modList[i]->amount != 0.0) {
                    voice->add_mod(modList[i], FLUID_VOICE_ADD);
                }
            }
            synth->start_voice(voice);
            // Read back from the voice because a GEN_KEYNUM generator can replace the key that was
            // played.
            synth->lastNote = voice->getKey();
        }
    }
    return 1;
}

// Loads the samples behind all zones of the preset and reports progress as it goes. Sample::load
// returns at once for data already present, so zones may share samples.
void Preset::loadSamples()
{
    Fluid* synth = sfont->getSynth();
    const bool locked = synth->mutex.tryLock();
    // Returns false when loading was aborted, which also ends the loop over the preset's zones.
    auto loadInstrument = [](Instrument* inst, Fluid* fluid, bool checkAbort) {
        if (inst->globalZone && inst->globalZone->ref) {
            static_cast<Sample*>(inst->globalZone->ref)->load();
        }
        for (Zone* iz : inst->zones) {
            if (checkAbort && fluid->abortLoading) {
                return false;
            }
            if (iz && iz->ref) {
                static_cast<Sample*>(iz->ref)->load();
            }
        }
        return true;
    };
    if (globalZone && globalZone->ref) {
        loadInstrument(static_cast<Instrument*>(globalZone->ref), synth, false);
    }
    const int n = int(zones.size());
    int i = 0;
    for (Zone* z : zones) {
        // Progress counts the zones finished before this one: four zones report 0, 25, 50 and 75.
        synth->loadProgress = int(double(i) / n * 100.0);
        ++i;
        if (z && z->ref && !loadInstrument(static_cast<Instrument*>(z->ref), synth, true)) {
            break;
        }
    }
    // Release the mutex just when this call obtained it.
    if (locked) {
        synth->mutex.unlock();
    }
}

//---------------------------------------------------------
//   Sample
//---------------------------------------------------------

Sample::~Sample()
{
    delete[] data;
}

// Reads the frames once and leaves data null on failure. On success the positions are relative to
// data, and end is the index of the last frame.
void Sample::load()
{
    if (!valid || data) {
        return;
    }
    QFile fd(sfont->filePath());
    if (!fd.open(QIODevice::ReadOnly)) {
        return;
    }
    // For compressed samples start is a byte offset, otherwise it counts 16-bit frames: a start of
    // 1000 lies 2000 bytes into the sample data.
    const qint64 pos = isCompressed() ? qint64(sfont->samplePosition()) + start
                                      : qint64(sfont->samplePosition()) + 2 * qint64(start);
    if (!fd.seek(pos)) {
        return;
    }
    const unsigned n = end - start;
    if (!isCompressed()) {
        short* buf = new short[n];
        const qint64 bytes = qint64(n) * 2;
        if (fd.read(reinterpret_cast<char*>(buf), bytes) != bytes) {
            delete[] buf;
            return;
        }
        // Frames are stored little-endian, so big-endian machines swap them.
        if (Q_BYTE_ORDER == Q_BIG_ENDIAN) {
            for (unsigned i = 0; i < n; ++i) {
                buf[i] = short(qFromLittleEndian(quint16(buf[i])));
            }
        }
        data = buf;
        // The loop points must be shifted before start is cleared. Start 1000, end 2000 and loop
        // start 1200 become 0, 999 and 200.
        loopstart -= start;
        loopend -= start;
        end = n - 1;
        start = 0;
    } else {
        QByteArray bytes;
        if (n) {
            bytes = fd.read(n);
            if (bytes.size() != int(n)) {
                return;
            }
        }
        if (!decompressOggVorbis(bytes.data(), n)) {
            return;
        }
    }
    optimize();
}

// Decodes size bytes at p into data and takes the sample's length from the decoded frames. The
// bytes are wrapped without a copy, so p must stay valid until the decoder is gone.
bool Sample::decompressOggVorbis(char* p, unsigned size)
{
    start = 0;
    end = 0;
    AudioFile af;
    if (!af.open(QByteArray::fromRawData(p, int(size)))) {
        return false;
    }
    const sf_count_t frames = af.frames();
    const int channels = af.channels();
    if (frames <= 0 || channels <= 0) {
        return false;
    }
    short* buf = new short[size_t(frames) * size_t(channels)];
    if (af.readData(buf, frames) != frames) {
        delete[] buf;
        return false;
    }
    data = buf;
    end = unsigned(frames - 1);
    // Loop points that do not fit the decoded length are replaced by ones just inside it: with end
    // 100 the loop becomes 8 to 92, with end 10 it becomes 1 to 9. If at most 8 frames were
    // decoded, the sample is then marked invalid.
    if (loopend > end || loopstart >= loopend || start >= loopstart) {
        if (end - start >= 20) {
            loopstart = start + 8;
            loopend = end - 8;
        } else {
            loopstart = start + 1;
            loopend = end - 1;
        }
        if (end - start <= 7) {
            valid = false;
        }
    }
    return true;
}

// Brings the loop inside the sample and measures how loud it is, once per sample. Voices use the
// result to decide when a looping note has become inaudible.
void Sample::optimize()
{
    if (!valid || !data) {
        return;
    }
    if (loopstart < start) {
        qCritical("ASSERT: \"%s\" in file %s, line %d", "s->loopstart >= s->start", __FILE__, __LINE__);
        loopstart = start;
    }
    if (loopend > end) {
        loopend = end;
    }
    if (!noiseFloorValid) {
        int peak = 0;
        for (unsigned i = loopstart; i < loopend; ++i) {
            peak = std::max(peak, std::abs(int(data[i])));
        }
        // The quieter the loop, the higher the floor and the sooner a voice may stop: a peak of
        // 16384 gives 6e-5. A silent loop gets 0.98304, the same as a peak of 1, which avoids
        // dividing by zero.
        noiseFloor = peak > 0 ? 3e-5 / (double(peak) / 32768.0) : 0.98304;
        noiseFloorValid = true;
    }
}

}  // namespace FluidS
