#ifndef CV_TEST_SFWRITER_H
#define CV_TEST_SFWRITER_H

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <QByteArray>
#include <QString>

// Writes small SoundFont files for the tests, and the sound files inside them.
namespace sfwriter {

struct Gen {
    uint16_t op;
    uint16_t amount;
};

inline Gen range(uint16_t op, int lo, int hi)
{
    return { op, uint16_t((hi << 8) | lo) };
}

struct RawMod {
    uint16_t src = 0;
    uint16_t dest = 0;
    int16_t amount = 0;
    uint16_t amtsrc = 0;
    uint16_t trans = 0;
};

// A zone's generators are written as given, the terminal one included.
struct ZoneDef {
    std::vector<Gen> gens;
    std::vector<RawMod> mods;
};

struct PresetDef {
    std::string name;
    uint16_t num = 0;
    uint16_t bank = 0;
    std::vector<ZoneDef> zones;
};

struct InstDef {
    std::string name;
    std::vector<ZoneDef> zones;
};

// Frames of an uncompressed sample, or the bytes of an Ogg Vorbis one (type 0x10).
struct SampleDef {
    std::vector<int16_t> frames;
    QByteArray ogg;
    uint32_t loopStart = 0;
    uint32_t loopEnd = 0;
    uint32_t rate = 44100;
    uint8_t key = 60;
    int8_t correction = 0;
    uint16_t type = 1;
    std::optional<uint32_t> endOverride;
};

struct SoundFontDef {
    uint16_t major = 2;
    uint16_t minor = 4;
    QString name = "Test Font";
    std::vector<std::pair<std::string, QByteArray>> infos;
    std::vector<PresetDef> presets;
    std::vector<InstDef> instruments;
    std::vector<SampleDef> samples;
};

// Offsets of every size and index field of a written file.
struct Layout {
    std::vector<int> sizeFields;
    std::vector<int> indexFields16;
    std::vector<int> indexFields32;
};

QByteArray build(const SoundFontDef& def, Layout* layout = nullptr);
// A font with one preset (bank 0, program 0) playing one looped sample on every key.
SoundFontDef simpleFont(const std::vector<int16_t>& frames, uint32_t loopStart, uint32_t loopEnd);
std::vector<int16_t> sine(int frames, double period, double amplitude = 16000.0);
// Encodes float frames (mono) with libsndfile.
QByteArray encodeOgg(const std::vector<float>& frames, int rate = 44100);
QByteArray encodeWav16(const std::vector<int16_t>& frames, int rate, bool withLoop, int loopStart, int loopEnd);
// Encodes interleaved 16-bit frames in a libsndfile format (SF_FORMAT_FLAC | SF_FORMAT_PCM_16 ...).
QByteArray encode16(const std::vector<int16_t>& frames, int channels, int rate, int format);
bool writeFile(const QString& path, const QByteArray& data);

}  // namespace sfwriter

#endif
