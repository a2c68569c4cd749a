#include "sfwriter.h"

#include <cmath>
#include <cstring>
#include <functional>

#include <QFile>
#include <QTemporaryFile>

#include <sndfile.h>

namespace sfwriter {

namespace {

class Out
{
public:
    QByteArray data;

    void u8(uint8_t v) { data.append(char(v)); }
    void u16(uint16_t v)
    {
        u8(uint8_t(v & 0xff));
        u8(uint8_t(v >> 8));
    }
    void u32(uint32_t v)
    {
        u16(uint16_t(v & 0xffff));
        u16(uint16_t(v >> 16));
    }
    void id(const char* s) { data.append(s, 4); }
    void name20(const std::string& s)
    {
        QByteArray b(20, 0);
        std::memcpy(b.data(), s.data(), std::min<size_t>(s.size(), 20));
        data.append(b);
    }
    int pos() const { return data.size(); }
    void patch32(int at, uint32_t v)
    {
        for (int i = 0; i < 4; ++i) {
            data[at + i] = char((v >> (8 * i)) & 0xff);
        }
    }
};

struct Chunk {
    Out& out;
    int sizeAt;
    Layout* layout;
    Chunk(Out& o, const char* id, Layout* l)
        : out(o), layout(l)
    {
        out.id(id);
        sizeAt = out.pos();
        out.u32(0);
        if (layout) {
            layout->sizeFields.push_back(sizeAt);
        }
    }
    ~Chunk() { out.patch32(sizeAt, uint32_t(out.pos() - sizeAt - 4)); }
};

void note16(Layout* l, int at)
{
    if (l) {
        l->indexFields16.push_back(at);
    }
}

void note32(Layout* l, int at)
{
    if (l) {
        l->indexFields32.push_back(at);
    }
}

template <typename T>
void writeBags(Out& o, const std::vector<T>& owners, Layout* l)
{
    int gen = 0;
    int mod = 0;
    for (const T& owner : owners) {
        for (const ZoneDef& z : owner.zones) {
            note16(l, o.pos());
            o.u16(uint16_t(gen));
            note16(l, o.pos());
            o.u16(uint16_t(mod));
            gen += int(z.gens.size());
            mod += int(z.mods.size());
        }
    }
    note16(l, o.pos());
    o.u16(uint16_t(gen));
    note16(l, o.pos());
    o.u16(uint16_t(mod));
}

template <typename T>
void writeMods(Out& o, const std::vector<T>& owners)
{
    for (const T& owner : owners) {
        for (const ZoneDef& z : owner.zones) {
            for (const RawMod& m : z.mods) {
                o.u16(m.src);
                o.u16(m.dest);
                o.u16(uint16_t(m.amount));
                o.u16(m.amtsrc);
                o.u16(m.trans);
            }
        }
    }
    for (int i = 0; i < 10; ++i) {
        o.u8(0);
    }
}

template <typename T>
void writeGens(Out& o, const std::vector<T>& owners, Layout* l)
{
    for (const T& owner : owners) {
        for (const ZoneDef& z : owner.zones) {
            for (const Gen& g : z.gens) {
                o.u16(g.op);
                if (g.op == 41 || g.op == 53) {
                    note16(l, o.pos());
                }
                o.u16(g.amount);
            }
        }
    }
    o.u32(0);
}

}  // namespace

QByteArray build(const SoundFontDef& def, Layout* l)
{
    Out o;
    // Sample data first, to know where each sample lies.
    QByteArray smpl;
    struct Pos {
        uint32_t start, end, ls, le;
    };
    std::vector<Pos> pos;
    for (const SampleDef& s : def.samples) {
        Pos p;
        if (s.type & 0x10) {
            p.start = uint32_t(smpl.size());
            smpl.append(s.ogg);
            p.end = uint32_t(smpl.size());
            p.ls = s.loopStart;
            p.le = s.loopEnd;
        } else {
            p.start = uint32_t(smpl.size() / 2);
            for (int16_t f : s.frames) {
                smpl.append(char(f & 0xff));
                smpl.append(char((uint16_t(f) >> 8) & 0xff));
            }
            p.end = uint32_t(smpl.size() / 2);
            p.ls = p.start + s.loopStart;
            p.le = p.start + s.loopEnd;
            smpl.append(QByteArray(46 * 2, 0));
        }
        if (s.endOverride) {
            p.end = *s.endOverride;
        }
        pos.push_back(p);
    }
    if (smpl.size() % 2) {
        smpl.append(char(0));
    }

    {
        Chunk riff(o, "RIFF", l);
        o.id("sfbk");
        {
            Chunk list(o, "LIST", l);
            o.id("INFO");
            {
                Chunk c(o, "ifil", l);
                o.u16(def.major);
                o.u16(def.minor);
            }
            QByteArray name = def.name.toLatin1();
            name.append(char(0));
            if (name.size() % 2) {
                name.append(char(0));
            }
            {
                Chunk c(o, "INAM", l);
                o.data.append(name);
            }
            for (const auto& info : def.infos) {
                Chunk c(o, info.first.c_str(), l);
                o.data.append(info.second);
            }
        }
        {
            Chunk list(o, "LIST", l);
            o.id("sdta");
            Chunk c(o, "smpl", l);
            o.data.append(smpl);
        }
        {
            Chunk list(o, "LIST", l);
            o.id("pdta");
            {
                Chunk c(o, "phdr", l);
                int bag = 0;
                for (const PresetDef& p : def.presets) {
                    o.name20(p.name);
                    o.u16(p.num);
                    o.u16(p.bank);
                    note16(l, o.pos());
                    o.u16(uint16_t(bag));
                    o.u32(0);
                    o.u32(0);
                    o.u32(0);
                    bag += int(p.zones.size());
                }
                o.name20("EOP");
                o.u16(0);
                o.u16(0);
                note16(l, o.pos());
                o.u16(uint16_t(bag));
                o.u32(0);
                o.u32(0);
                o.u32(0);
            }
            {
                Chunk c(o, "pbag", l);
                writeBags(o, def.presets, l);
            }
            {
                Chunk c(o, "pmod", l);
                writeMods(o, def.presets);
            }
            {
                Chunk c(o, "pgen", l);
                writeGens(o, def.presets, l);
            }
            {
                Chunk c(o, "inst", l);
                int bag = 0;
                for (const InstDef& inst : def.instruments) {
                    o.name20(inst.name);
                    note16(l, o.pos());
                    o.u16(uint16_t(bag));
                    bag += int(inst.zones.size());
                }
                o.name20("EOI");
                note16(l, o.pos());
                o.u16(uint16_t(bag));
            }
            {
                Chunk c(o, "ibag", l);
                writeBags(o, def.instruments, l);
            }
            {
                Chunk c(o, "imod", l);
                writeMods(o, def.instruments);
            }
            {
                Chunk c(o, "igen", l);
                writeGens(o, def.instruments, l);
            }
            {
                Chunk c(o, "shdr", l);
                for (size_t i = 0; i < def.samples.size(); ++i) {
                    const SampleDef& s = def.samples[i];
                    o.name20("sample");
                    for (uint32_t v : { pos[i].start, pos[i].end, pos[i].ls, pos[i].le }) {
                        note32(l, o.pos());
                        o.u32(v);
                    }
                    o.u32(s.rate);
                    o.u8(s.key);
                    o.u8(uint8_t(s.correction));
                    o.u16(0);
                    o.u16(s.type);
                }
                o.name20("EOS");
                for (int i = 0; i < 5; ++i) {
                    o.u32(0);
                }
                o.u8(0);
                o.u8(0);
                o.u16(0);
                o.u16(0);
            }
        }
    }
    return o.data;
}

SoundFontDef simpleFont(const std::vector<int16_t>& frames, uint32_t loopStart, uint32_t loopEnd)
{
    SoundFontDef def;
    SampleDef s;
    s.frames = frames;
    s.loopStart = loopStart;
    s.loopEnd = loopEnd;
    def.samples.push_back(s);
    def.instruments.push_back({ "inst", { ZoneDef { { { 54, 1 }, { 53, 0 } }, {} } } });
    def.presets.push_back({ "Piano", 0, 0, { ZoneDef { { { 41, 0 } }, {} } } });
    return def;
}

std::vector<int16_t> sine(int frames, double period, double amplitude)
{
    std::vector<int16_t> v(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        v[size_t(i)] = int16_t(std::lround(amplitude * std::sin(2.0 * M_PI * i / period)));
    }
    return v;
}

namespace {

QByteArray encodeWith(int format, int rate, const std::function<void(SNDFILE*)>& write, int channels = 1)
{
    QTemporaryFile tmp;
    if (!tmp.open()) {
        return QByteArray();
    }
    const QString path = tmp.fileName();
    tmp.close();
    SF_INFO info;
    std::memset(&info, 0, sizeof(info));
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* sf = sf_open(path.toLocal8Bit().constData(), SFM_WRITE, &info);
    if (!sf) {
        return QByteArray();
    }
    write(sf);
    sf_close(sf);
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

QByteArray encodeOgg(const std::vector<float>& frames, int rate)
{
    return encodeWith(SF_FORMAT_OGG | SF_FORMAT_VORBIS, rate, [&](SNDFILE* sf) {
        sf_writef_float(sf, frames.data(), sf_count_t(frames.size()));
    });
}

QByteArray encodeWav16(const std::vector<int16_t>& frames, int rate, bool withLoop, int loopStart, int loopEnd)
{
    return encodeWith(SF_FORMAT_WAV | SF_FORMAT_PCM_16, rate, [&](SNDFILE* sf) {
        if (withLoop) {
            SF_INSTRUMENT inst;
            std::memset(&inst, 0, sizeof(inst));
            inst.basenote = 60;
            inst.velocity_hi = 127;
            inst.key_hi = 127;
            inst.loop_count = 1;
            inst.loops[0].mode = SF_LOOP_FORWARD;
            inst.loops[0].start = uint32_t(loopStart);
            inst.loops[0].end = uint32_t(loopEnd);
            sf_command(sf, SFC_SET_INSTRUMENT, &inst, sizeof(inst));
        }
        std::vector<short> data(frames.begin(), frames.end());
        sf_writef_short(sf, data.data(), sf_count_t(data.size()));
    });
}

QByteArray encode16(const std::vector<int16_t>& frames, int channels, int rate, int format)
{
    return encodeWith(format, rate, [&](SNDFILE* sf) {
        std::vector<short> data(frames.begin(), frames.end());
        sf_writef_short(sf, data.data(), sf_count_t(data.size()) / channels);
    }, channels);
}

bool writeFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

}  // namespace sfwriter
