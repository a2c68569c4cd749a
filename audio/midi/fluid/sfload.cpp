/*
 * Parses a SoundFont file into presets, instruments, zones and sample headers, noting only where
 * the audio lies. SFont::load checks the RIFF header, then walks three lists in a fixed order;
 * they share one file position, so each step has to consume exactly the bytes of its chunk. The
 * preset and instrument tables are built in passes: headers append null zone slots, bags fill them
 * with zones that have null modulator and generator slots, and the next passes fill those. Zone
 * indices become pointers at the end. Malformed input throws a QString, a type that Fluid::sfload
 * catches.
 */
#include <algorithm>
#include <cstring>
#include <functional>

#include <QtEndian>
#include <QtGlobal>

#include "midi/fluid/fluid.h"
#include "midi/fluid/gen.h"
#include "midi/fluid/instrument.h"
#include "midi/fluid/preset.h"
#include "midi/fluid/sample.h"
#include "midi/fluid/sfont.h"
#include "midi/fluid/zone.h"

namespace FluidS {

namespace {

// Chunk ids in the order of the id table; 0 is unknown.
enum SFChunkId : unsigned {
    UNKN_ID, RIFF_ID, LIST_ID, SFBK_ID, INFO_ID, SDTA_ID, PDTA_ID, IFIL_ID, ISNG_ID, INAM_ID, IROM_ID,
    IVER_ID, ICRD_ID, IENG_ID, IPRD_ID, ICOP_ID, ICMT_ID, ISFT_ID, SNAM_ID, SMPL_ID, PHDR_ID, PBAG_ID,
    PMOD_ID, PGEN_ID, IHDR_ID, IBAG_ID, IMOD_ID, IGEN_ID, SHDR_ID
};

// Four characters an entry without separators, so entry i starts at 4 * i. LIST is at offset 4,
// which is i = 1, and gives LIST_ID = 2. A new id has to be added at the same place in the enum
// and here.
const char sfChunkIdTable[] = "RIFFLISTsfbkINFOsdtapdtaifilisngINAMiromiverICRDIENGIPRDICOPICMTISFTsnamsmplphdrpbagpmodpgeninstibagimodigenshdr";

// Sizes in bytes of the records in the file. Fields are read one by one, so these must equal what
// the loaders consume: a preset header takes 20 for the name, three words and 12 skipped bytes,
// together 38.
constexpr int SFPHDRSIZE = 38;
constexpr int SFBAGSIZE = 4;
constexpr int SFMODSIZE = 10;
constexpr int SFGENSIZE = 4;
constexpr int SFIHDRSIZE = 22;
constexpr int SFSHDRSIZE = 46;

unsigned sfChunkIdNumber(const char id[4])
{
    const int n = int(sizeof(sfChunkIdTable) - 1) / 4;
    for (int i = 0; i < n; ++i) {
        if (std::memcmp(id, sfChunkIdTable + 4 * i, 4) == 0) {
            return unsigned(i + 1);
        }
    }
    return UNKN_ID;
}

QString sfChunkIdName(unsigned id)
{
    // Needs a known id: for UNKN_ID the unsigned subtraction would wrap and point far outside the
    // table.
    return QString::fromLatin1(sfChunkIdTable + 4 * (id - 1), 4);
}

// A generator operator that a zone may hold besides the terminal and range ones.
bool sfGenValid(unsigned id)
{
    static const unsigned invalid[] = { GEN_UNUSED1, GEN_UNUSED2, GEN_UNUSED3, GEN_UNUSED4, GEN_RESERVED1, GEN_RESERVED2,
                                        GEN_RESERVED3 };
    if (id > GEN_OVERRIDEROOTKEY) {
        return false;
    }
    return std::find(std::begin(invalid), std::end(invalid), id) == std::end(invalid);
}

}  // namespace

// A short read counts as a failure, so callers can use the buffer without a check of their own. A
// count of zero does nothing, which lets empty chunks through.
void SFont::safe_fread(void* buf, int count)
{
    if (count <= 0) {
        return;
    }
    if (file.read(static_cast<char*>(buf), count) != count) {
        if (file.atEnd()) {
            throw QString("EOF while attempting to read %1 bytes").arg(count);
        }
        throw QString("File read failed");
    }
}

// The offset is relative to the current position, as the callers use it to skip fields and
// records.
void SFont::safe_fseek(long ofs)
{
    const qint64 newPos = file.pos() + ofs;
    if (newPos < 0 || !file.seek(newPos)) {
        throw QString("File seek failed with offset = %1").arg(ofs);
    }
}

unsigned char SFont::READB()
{
    unsigned char c;
    safe_fread(&c, 1);
    return c;
}

unsigned short SFont::READW()
{
    uchar b[2];
    safe_fread(b, 2);
    // The bytes are combined as little-endian whatever the byte order of the host.
    return qFromLittleEndian<quint16>(b);
}

unsigned SFont::READD()
{
    uchar b[4];
    safe_fread(b, 4);
    return qFromLittleEndian<quint32>(b);
}

// An id that is not in the table comes back as UNKN_ID without an exception; the callers compare
// it and decide.
unsigned SFont::READC()
{
    char id[4];
    safe_fread(id, 4);
    return sfChunkIdNumber(id);
}

// The buffer must hold 21 characters: the field has a fixed 20 bytes and may fill them without a
// terminator, so one is added.
void SFont::READSTR(char* name)
{
    safe_fread(name, 20);
    name[20] = 0;
}

void SFont::FSKIPW()
{
    safe_fseek(2);
}

void SFont::readchunk(SFChunk* chunk)
{
    chunk->id = READC();
    chunk->size = READD();
}

void SFont::read_listchunk(SFChunk* chunk)
{
    readchunk(chunk);
    if (chunk->id != LIST_ID) {
        throw QString("Invalid chunk id in level 0 parse");
    }
    // The list type replaces the LIST id in the chunk. Its 4 bytes are part of the list's size, so
    // a size of 104 leaves 100 bytes of content.
    chunk->id = READC();
    chunk->size -= 4;
}

// Returns false when the file cannot be opened; a file with bad content throws instead.
bool SFont::load()
{
    if (!file.open(QIODevice::ReadOnly)) {
        qCritical("Unable to open file \"%s\"", qPrintable(file.fileName()));
        return false;
    }
    SFChunk chunk;
    readchunk(&chunk);
    if (chunk.id != RIFF_ID) {
        throw QString("Not a RIFF file");
    }
    if (READC() != SFBK_ID) {
        throw QString("Not a sound font file");
    }
    // The RIFF size leaves out the 8 bytes of its own id and size, so a file of 1008 bytes must
    // say 1000. A truncated or extended file is refused here.
    if (qint64(chunk.size) != file.size() - 8) {
        throw QString("Sound font file size mismatch %1 %2").arg(chunk.size).arg(file.size() - 8);
    }

    read_listchunk(&chunk);
    if (chunk.id != INFO_ID) {
        throw QString("Invalid ID found when expecting INFO chunk");
    }
    process_info(int(chunk.size));

    read_listchunk(&chunk);
    if (chunk.id != SDTA_ID) {
        throw QString("Invalid ID found when expecting SAMPLE chunk");
    }
    process_sdta(int(chunk.size));

    read_listchunk(&chunk);
    if (chunk.id != PDTA_ID) {
        throw QString("Invalid ID found when expecting HYDRA chunk");
    }
    process_pdta(int(chunk.size));

    // References are resolved after the whole list is read, because the sample headers come last,
    // behind the instrument zones that name them.
    fixup_pgen();
    fixup_igen();
    file.close();

    // The bank weighs more than the number: bank 0 number 127 gives 127, bank 1 number 0 gives
    // 65536. The sort has to wait until here because the bag, modulator and generator passes match
    // their records to presets in file order.
    presets.sort([](const Preset* a, const Preset* b) {
        return a->get_banknum() * 65536 + a->get_num() < b->get_banknum() * 65536 + b->get_num();
    });
    return true;
}

void SFont::process_info(int size)
{
    SFChunk chunk;
    while (size > 0) {
        readchunk(&chunk);
        // size is what remains of the list: 8 bytes go for the sub-chunk header here and its
        // content is taken off at the end of the loop.
        size -= 8;
        const unsigned id = chunk.id;
        if (id == UNKN_ID) {
            throw QString("Invalid chunk id in INFO chunk");
        }
        if (id == IFIL_ID) {
            if (chunk.size != 4) {
                throw QString("Sound font version info chunk has invalid size");
            }
            version.major = READW();
            version.minor = READW();
            if (version.major != 2 && version.major != 3) {
                throw QString("Bad Sound font version %1.%2").arg(version.major).arg(version.minor);
            }
        } else if (id == IVER_ID) {
            if (chunk.size != 4) {
                throw QString("ROM version info chunk has invalid size");
            }
            romVersion.major = READW();
            romVersion.minor = READW();
        } else {
            // A comment may take up to 65536 bytes, other texts 256, and an odd length is refused.
            // This also bounds the allocation below.
            if ((id != ICMT_ID && chunk.size > 256) || chunk.size > 65536 || chunk.size % 2) {
                throw QString("INFO sub chunk has invalid chunk size");
            }
            // The first byte holds the chunk id and the text follows, so a text of 4 bytes makes
            // an item of 5.
            QByteArray item(int(chunk.size) + 1, 0);
            item[0] = char(id);
            safe_fread(item.data() + 1, int(chunk.size));
            // The last text byte is overwritten by a terminator. With an empty text the last byte
            // is the id itself, which must stay.
            if (chunk.size > 0) {
                item[item.size() - 1] = 0;
            }
            if (id == INAM_ID) {
                name = QString::fromLatin1(item.constData() + 1);
            }
            infos.push_back(item);
        }
        size -= int(chunk.size);
    }
    // Below zero means that a sub-chunk reached beyond the end of its list.
    if (size < 0) {
        throw QString("INFO chunk size mismatch");
    }
}

void SFont::process_sdta(int size)
{
    if (size == 0) {
        return;
    }
    SFChunk chunk;
    readchunk(&chunk);
    size -= 8;
    if (chunk.id != SMPL_ID) {
        throw QString("Expected SMPL chunk found invalid id instead");
    }
    // The size test comes first because a negative size would turn into a huge unsigned number in
    // the comparison.
    if (size < 0 || chunk.size > unsigned(size)) {
        throw QString("SDTA chunk size mismatch %1 != %2").arg(size).arg(chunk.size);
    }
    // The position and length in bytes are kept and the audio is not read; load_shdr checks the
    // sample ends against this length.
    samplePos = unsigned(file.pos());
    sampleSize = chunk.size;
    // Skips the rest of the list, not just chunk.size, so that whatever follows the sample chunk
    // in it is passed over as well.
    safe_fseek(size);
}

// Reads the next sub-chunk header and checks it before a loader sees it: the expected id, whole
// records, and a size within what remains. size is reduced by the header and the content, so the
// caller can go straight to the next table.
void SFont::pdtahelper(unsigned expid, unsigned reclen, SFChunk* chunk, int* size)
{
    readchunk(chunk);
    *size -= 8;
    if (chunk->id != expid) {
        throw QString("Expected PDTA sub-chunk %1 found invalid id instead").arg(sfChunkIdName(expid));
    }
    if (chunk->size % reclen) {
        throw QString("chunk size is not a multiple of %1 bytes").arg(reclen);
    }
    // Compared in 64 bits, since an unsigned size above the int range would become negative and
    // pass.
    if (qint64(*size) - qint64(chunk->size) < 0) {
        throw QString("%1 chunk size exceeds remaining PDTA chunk size").arg(sfChunkIdName(expid));
    }
    *size -= int(chunk->size);
}

// The order is that of the file and also what the loaders depend on. Headers come before bags, and
// bags before the records that fill their slots. Modulators must be in place before generators,
// because load_gens moves and erases zones and would break the match with the modulator records.
void SFont::process_pdta(int size)
{
    SFChunk chunk;
    pdtahelper(PHDR_ID, SFPHDRSIZE, &chunk, &size);
    load_phdr(int(chunk.size));
    pdtahelper(PBAG_ID, SFBAGSIZE, &chunk, &size);
    load_pbag(int(chunk.size));
    pdtahelper(PMOD_ID, SFMODSIZE, &chunk, &size);
    load_pmod(int(chunk.size));
    pdtahelper(PGEN_ID, SFGENSIZE, &chunk, &size);
    load_pgen(int(chunk.size));
    pdtahelper(IHDR_ID, SFIHDRSIZE, &chunk, &size);
    load_ihdr(int(chunk.size));
    pdtahelper(IBAG_ID, SFBAGSIZE, &chunk, &size);
    load_ibag(int(chunk.size));
    pdtahelper(IMOD_ID, SFMODSIZE, &chunk, &size);
    load_imod(int(chunk.size));
    pdtahelper(IGEN_ID, SFGENSIZE, &chunk, &size);
    load_igen(int(chunk.size));
    pdtahelper(SHDR_ID, SFSHDRSIZE, &chunk, &size);
    load_shdr(chunk.size);
}

// Headers of presets or instruments. readRecord reads one record, makes its owner and
// returns the owner's zone list with the record's bag index; the previous owner gets one
// zone slot per bag up to that index. Messages: size invalid, no owners, indices not
// monotonic, zones not referenced, terminal index not monotonic.
void SFont::load_headers(int size, int recordSize, const char* const msg[5],
                         const std::function<std::list<Zone*>*(unsigned short*)>& readRecord, int terminalBefore,
                         int terminalAfter)
{
    if (size % recordSize || size == 0) {
        throw QString(msg[0]);
    }
    // The last record is a terminal one and makes no owner: three preset headers, 114 bytes, give
    // two presets.
    int i = size / recordSize - 1;
    if (i == 0) {
        qWarning("%s", msg[1]);
        safe_fseek(recordSize);
        return;
    }
    std::list<Zone*>* prev = nullptr;
    unsigned short pzndx = 0;
    for (; i > 0; --i) {
        unsigned short zndx = 0;
        std::list<Zone*>* zones = readRecord(&zndx);
        if (prev) {
            if (zndx < pzndx) {
                throw QString(msg[2]);
            }
            // An owner's zone count is known once the next record is read. Indices 0, 2 and 5 give
            // the first owner two slots and the second three.
            prev->insert(prev->end(), size_t(zndx - pzndx), nullptr);
        } else if (zndx > 0) {
            qWarning(msg[3], zndx);
        }
        prev = zones;
        pzndx = zndx;
    }
    // The terminal record is used for its bag index alone; the skips before and after it make up
    // the rest of recordSize, for presets 24 + 2 + 12 = 38.
    safe_fseek(terminalBefore);
    const unsigned short zndx = READW();
    safe_fseek(terminalAfter);
    if (zndx < pzndx) {
        throw QString(msg[4]);
    }
    // prev is set here because the loop ran at least once; the terminal index closes the last
    // owner.
    prev->insert(prev->end(), size_t(zndx - pzndx), nullptr);
}

void SFont::load_phdr(int size)
{
    static const char* const msg[5] = { "Preset header chunk size is invalid", "File contains no presets",
                                        "Preset header indices not monotonic", "%d preset zones not referenced, discarding",
                                        "Preset header indices not monotonic" };
    load_headers(
        size, SFPHDRSIZE, msg,
        [this](unsigned short* zndx) {
            Preset* p = new Preset(this);
            // The preset joins the list before its fields are read, so it stays reachable from the
            // font if a read throws.
            presets.push_back(p);
            char name[21];
            READSTR(name);
            p->name = QString::fromLatin1(name);
            p->num = READW();
            p->bank = READW();
            *zndx = READW();
            safe_fseek(12);
            // The pointer stays good while more presets are added, because the list holds pointers
            // and the Preset itself does not move.
            return &p->zones;
        },
        24, 12);
}

void SFont::load_ihdr(int size)
{
    static const char* const msg[5] = { "Instrument header has invalid size", "File contains no instruments",
                                        "Instrument header indices not monotonic",
                                        "%d instrument zones not referenced, discarding",
                                        "Instrument header indices not monotonic" };
    load_headers(
        size, SFIHDRSIZE, msg,
        [this](unsigned short* zndx) {
            Instrument* inst = new Instrument;
            instruments.push_back(inst);
            char name[21];
            READSTR(name);
            *zndx = READW();
            return &inst->zones;
        },
        20, 0);
}

// Bags: each zone slot gets a zone; indices give the zone's generator and modulator slots.
// Messages: size invalid, size mismatch, generators not monotonic, modulators not monotonic,
// terminal size mismatch, no generators, no modulators.
void SFont::load_bags(const std::vector<std::list<Zone*>*>& owners, int size, const char* const msg[7])
{
    if (size % SFBAGSIZE || size == 0) {
        throw QString(msg[0]);
    }
    Zone* pz = nullptr;
    unsigned short pgenndx = 0;
    unsigned short pmodndx = 0;
    // Completes the previous zone with the indices of the next record: generators from 10 to 13
    // give three null slots. An index may repeat, which leaves that zone with no slots of the
    // kind, but may not fall.
    auto close = [&](unsigned short genndx, unsigned short modndx) {
        if (genndx < pgenndx) {
            throw QString(msg[2]);
        }
        if (modndx < pmodndx) {
            throw QString(msg[3]);
        }
        pz->gens.insert(pz->gens.end(), size_t(genndx - pgenndx), nullptr);
        pz->mods.insert(pz->mods.end(), size_t(modndx - pmodndx), nullptr);
    };
    for (std::list<Zone*>* zones : owners) {
        // A reference to the list element, so that the new zone replaces the null in the list.
        for (Zone*& slot : *zones) {
            if ((size -= SFBAGSIZE) < 0) {
                throw QString(msg[1]);
            }
            Zone* z = new Zone;
            slot = z;
            const unsigned short genndx = READW();
            const unsigned short modndx = READW();
            if (pz) {
                close(genndx, modndx);
            }
            pz = z;
            pgenndx = genndx;
            pmodndx = modndx;
        }
    }
    // Exactly the terminal record must be left: three zones need 16 bytes, 12 for them and 4 for
    // it.
    size -= SFBAGSIZE;
    if (size != 0) {
        throw QString(msg[4]);
    }
    const unsigned short genndx = READW();
    const unsigned short modndx = READW();
    // Without zones there is nothing to close, and a terminal index above 0 gets a warning but
    // does not stop the load.
    if (!pz) {
        if (genndx > 0) {
            qWarning("%s", msg[5]);
        }
        if (modndx > 0) {
            qWarning("%s", msg[6]);
        }
        return;
    }
    close(genndx, modndx);
}

void SFont::load_pbag(int size)
{
    static const char* const msg[7] = { "Preset bag chunk size is invalid", "1:Preset bag chunk size mismatch",
                                        "Preset bag generator indices not monotonic",
                                        "Preset bag modulator indices not monotonic", "2:Preset bag chunk size mismatch",
                                        "No preset generators and terminal index not 0",
                                        "No preset modulators and terminal index not 0" };
    std::vector<std::list<Zone*>*> owners;
    for (Preset* p : presets) {
        owners.push_back(&p->zones);
    }
    load_bags(owners, size, msg);
}

void SFont::load_ibag(int size)
{
    static const char* const msg[7] = { "Instrument bag chunk size is invalid", "Instrument bag chunk size mismatch",
                                        "Instrument generator indices not monotonic",
                                        "Instrument modulator indices not monotonic",
                                        "Instrument bag chunk size mismatch",
                                        "No instrument generators and terminal index not 0",
                                        "No instrument modulators and terminal index not 0" };
    std::vector<std::list<Zone*>*> owners;
    for (Instrument* inst : instruments) {
        owners.push_back(&inst->zones);
    }
    load_bags(owners, size, msg);
}

// Modulator slots of every zone, in order.
void SFont::load_mods(const std::vector<std::list<Zone*>*>& owners, int size, const char* msg)
{
    for (std::list<Zone*>* zones : owners) {
        for (Zone* z : *zones) {
            for (SFMod*& slot : z->mods) {
                if ((size -= SFMODSIZE) < 0) {
                    throw QString(msg);
                }
                SFMod* m = new SFMod;
                slot = m;
                m->src = READW();
                m->dest = READW();
                // The file stores the amount as a signed word; without the cast 0xFFFF would
                // become 65535 instead of -1.
                m->amount = short(READW());
                m->amtsrc = READW();
                m->trans = READW();
            }
        }
    }
    // A table without a terminal record is accepted if the slots used it up exactly.
    if (size == 0) {
        return;
    }
    size -= SFMODSIZE;
    if (size != 0) {
        throw QString(msg);
    }
    safe_fseek(SFMODSIZE);
}

void SFont::load_pmod(int size)
{
    std::vector<std::list<Zone*>*> owners;
    for (Preset* p : presets) {
        owners.push_back(&p->zones);
    }
    load_mods(owners, size, "Preset modulator chunk size mismatch");
}

void SFont::load_imod(int size)
{
    std::vector<std::list<Zone*>*> owners;
    for (Instrument* inst : instruments) {
        owners.push_back(&inst->zones);
    }
    load_mods(owners, size, "Instrument modulator chunk size mismatch");
}

// Generators of every zone; terminal is the instrument or sample operator.
// Messages: slot mismatch, terminal skip mismatch, final mismatch.
void SFont::load_gens(const std::vector<std::list<Zone*>*>& owners, int size, unsigned terminal, const char* const msg[3])
{
    for (std::list<Zone*>* zones : owners) {
        bool hasGlobal = false;
        for (auto zit = zones->begin(); zit != zones->end();) {
            Zone* z = *zit;
            // Tracks how far the zone has come: 0 at the start, 1 after a key range, 2 after a
            // velocity range or another generator, 3 once the terminal operator is found.
            int level = 0;
            auto git = z->gens.begin();
            while (git != z->gens.end()) {
                if ((size -= SFGENSIZE) < 0) {
                    throw QString(msg[0]);
                }
                const unsigned short genid = READW();
                if (genid == GEN_KEYRANGE || genid == GEN_VELRANGE) {
                    // A key range counts when it comes first, and a velocity range when at most a
                    // key range came before. Elsewhere the amount is skipped and the slot erased,
                    // so the file position and the slots stay in step.
                    if ((genid == GEN_KEYRANGE && level == 0) || (genid == GEN_VELRANGE && level <= 1)) {
                        level = genid == GEN_KEYRANGE ? 1 : 2;
                        SFGen* g = new SFGen;
                        *git = g;
                        g->id = genid;
                        g->amount.range.lo = READB();
                        g->amount.range.hi = READB();
                        ++git;
                    } else {
                        FSKIPW();
                        git = z->gens.erase(git);
                    }
                    continue;
                }
                if (genid == terminal) {
                    level = 3;
                    // Stored one higher than in the file, so that 0 can mean no reference:
                    // instrument 0 becomes 1.
                    z->index = uintptr_t(READW()) + 1;
                    git = z->gens.erase(git);
                    // Generators after the terminal operator are dropped, but their records still
                    // have to be counted and skipped or the next zone would read them.
                    while (git != z->gens.end()) {
                        if ((size -= SFGENSIZE) < 0) {
                            throw QString(msg[1]);
                        }
                        safe_fseek(SFGENSIZE);
                        git = z->gens.erase(git);
                    }
                    break;
                }
                if (!sfGenValid(genid)) {
                    FSKIPW();
                    git = z->gens.erase(git);
                    continue;
                }
                level = 2;
                const unsigned short amount = READW();
                SFGen* same = nullptr;
                // Searches the slots before git, as those from git on are not filled yet. A
                // repeated generator overwrites the earlier amount, so the last value holds and
                // the list keeps one entry for it.
                for (auto it = z->gens.begin(); it != git; ++it) {
                    if (*it && (*it)->id == genid) {
                        same = *it;
                        break;
                    }
                }
                if (same) {
                    same->amount.uword = amount;
                    git = z->gens.erase(git);
                } else {
                    SFGen* g = new SFGen;
                    *git = g;
                    g->id = genid;
                    g->amount.uword = amount;
                    ++git;
                }
            }
            if (level != 3) {
                // No terminal generator: a global zone, only the first one counts.
                if (!hasGlobal) {
                    hasGlobal = true;
                    if (zit != zones->begin()) {
                        // The iterator moves on before the splice takes its zone to the front, so
                        // the loop resumes with the following zone and must not advance again.
                        auto cur = zit++;
                        zones->splice(zones->begin(), *zones, cur);
                        continue;
                    }
                } else {
                    // A further zone without a terminal operator is deleted; erase returns the
                    // next zone, so this path also skips the increment.
                    delete z;
                    zit = zones->erase(zit);
                    continue;
                }
            }
            ++zit;
        }
    }
    if (size == 0) {
        return;
    }
    size -= SFGENSIZE;
    if (size != 0) {
        throw QString(msg[2]);
    }
    safe_fseek(SFGENSIZE);
}

void SFont::load_pgen(int size)
{
    static const char* const msg[3] = { "1:Preset generator chunk size mismatch", "2:Preset generator chunk size mismatch",
                                        "3:Preset generator chunk size mismatch" };
    std::vector<std::list<Zone*>*> owners;
    for (Preset* p : presets) {
        owners.push_back(&p->zones);
    }
    // Preset zones end in an instrument reference, and instrument zones, in load_igen, in a sample
    // reference.
    load_gens(owners, size, GEN_INSTRUMENT, msg);
}

void SFont::load_igen(int size)
{
    static const char* const msg[3] = { "IGEN chunk size mismatch", "Instrument generator chunk size mismatch",
                                        "IGEN chunk size mismatch" };
    std::vector<std::list<Zone*>*> owners;
    for (Instrument* inst : instruments) {
        owners.push_back(&inst->zones);
    }
    load_gens(owners, size, GEN_SAMPLEID, msg);
}

void SFont::load_shdr(unsigned size)
{
    if (size % SFSHDRSIZE || size == 0) {
        throw QString("Sample header has invalid size");
    }
    const unsigned count = size / SFSHDRSIZE - 1;
    if (count == 0) {
        qWarning("File contains no samples");
        safe_fseek(SFSHDRSIZE);
        return;
    }
    unsigned invalid = 0;
    for (unsigned i = 0; i < count; ++i) {
        Sample* p = new Sample(this);
        // Disabled samples are kept in the list as well, since instrument zones refer to samples
        // by their position in it.
        samples.push_back(p);
        char name[21];
        READSTR(name);
        p->start = READD();
        p->end = READD();
        p->loopstart = READD();
        p->loopend = READD();
        p->samplerate = READD();
        p->origpitch = READB();
        p->pitchadj = (signed char)READB();
        FSKIPW();
        p->sampletype = READW();
        // A ROM sample has no audio in this file. It is disabled without being counted among the
        // invalid ones.
        if (p->inRom()) {
            p->valid = false;
            continue;
        }
        // An uncompressed end counts 16-bit frames, a compressed one bytes.
        const quint64 endBytes = p->isCompressed() ? quint64(p->end) : 2 * quint64(p->end);
        if (endBytes > sampleSize || p->start > p->end - 4) {
            ++invalid;
            p->valid = false;
            continue;
        }
        p->valid = true;
        if (!p->isCompressed()) {
            // An unusable loop is replaced, not refused: start 100 and end 200 give the loop 108
            // to 192. Below 20 frames the margin shrinks to one, so 100 to 110 gives 101 to 109.
            if (p->loopend > p->end || p->loopstart >= p->loopend || p->start >= p->loopstart) {
                if (p->end - p->start >= 20) {
                    p->loopstart = p->start + 8;
                    p->loopend = p->end - 8;
                } else {
                    p->loopstart = p->start + 1;
                    p->loopend = p->end - 1;
                }
            }
            // Uncompressed samples of 7 frames or fewer are disabled, and the warning below does
            // not count them.
            if (p->end - p->start <= 7) {
                p->valid = false;
            }
        }
    }
    // said once for the file, not once a sample
    if (invalid > 0) {
        qWarning("%u of %u samples have invalid start/end file positions; they are disabled", invalid, count);
    }
    safe_fseek(SFSHDRSIZE);
}

// Replaces a zone's 1-based index by the object it names; index 0 leaves the zone empty.
template <typename T>
static bool sfResolveZoneRef(Zone* z, const std::vector<T*>& targets)
{
    // The index is read before ref is set. With the 1-based numbering, 3 names targets[2] and the
    // highest valid index equals the size of the list.
    const uintptr_t i = z->index;
    if (i == 0) {
        z->ref = nullptr;
        return true;
    }
    if (i > targets.size()) {
        return false;
    }
    z->ref = targets[i - 1];
    return true;
}

void SFont::fixup_pgen()
{
    for (Preset* p : presets) {
        for (Zone* z : p->zones) {
            // A zone without an instrument, such as a global one, gets a null reference and
            // passes; an index beyond the list ends the load.
            if (z && !sfResolveZoneRef(z, instruments)) {
                throw QString("Preset %1 %2: Invalid instrument reference").arg(p->bank).arg(p->num);
            }
        }
    }
}

void SFont::fixup_igen()
{
    for (Instrument* inst : instruments) {
        for (Zone* z : inst->zones) {
            if (z && !sfResolveZoneRef(z, samples)) {
                throw QString("Instrument: Invalid sample reference");
            }
        }
    }
}

}  // namespace FluidS
