/*
 * Declares the object that stands for one SoundFont: it reads the file into lists of presets,
 * instruments and samples, owns them and answers lookups. After construction, read has to succeed
 * before the lists are used for playing. The QFile member stays for the life of the object because
 * its name is needed again when sample frames are loaded later.
 */
#ifndef FLUIDS_SFONT_H
#define FLUIDS_SFONT_H

#include <functional>
#include <list>
#include <vector>

#include <QByteArray>
#include <QFile>
#include <QString>

namespace FluidS {

// Forward declarations suffice, since the class handles these types through pointers.
class Fluid;
class Instrument;
class Preset;
class Sample;
class Zone;

struct SFVersion {
    unsigned short major = 0;
    unsigned short minor = 0;
};

struct SFChunk {
    unsigned id = 0;
    unsigned size = 0;
};

// One loaded SoundFont file.
class SFont
{
public:
    explicit SFont(Fluid* synth);
    virtual ~SFont();
    // The destructor deletes the objects in the lists, so a copy would delete them a second time.
    SFont(const SFont&) = delete;
    SFont& operator=(const SFont&) = delete;

    bool read(const QString& file);
    // Takes the bank as the synthesizer numbers it, including this font's offset, and returns null
    // when nothing matches. The font keeps ownership.
    Preset* get_preset(int bank, int prenum) const;

    unsigned int get_id() const { return id; }
    void set_id(unsigned i) { id = i; }
    QString get_name() const { return file.fileName(); }
    const QString& fontName() const { return name; }
    int getBankOffset() const { return bankOffset; }
    // Takes effect at the next get_preset call; the presets' own bank numbers are left alone.
    void setBankOffset(int v) { bankOffset = v; }
    const std::list<Preset*>& getPresets() const { return presets; }
    const std::vector<Sample*>& getSamples() const { return samples; }
    const std::vector<Instrument*>& getInstruments() const { return instruments; }
    Fluid* getSynth() const { return synth; }
    // Base position in the file to which Sample::load adds a sample's own start.
    unsigned samplePosition() const { return samplePos; }
    unsigned sampleDataSize() const { return sampleSize; }
    const SFVersion& getVersion() const { return version; }

    // The path given to read, for the lazy sample reads.
    QString filePath() const { return file.fileName(); }
    // Why the file could not be opened.
    QString fileError() const { return file.errorString(); }

private:
    // Called by read before any zone is converted; false makes read give up.
    bool load();
    void readchunk(SFChunk* chunk);
    void read_listchunk(SFChunk* chunk);
    void process_info(int size);
    void process_sdta(int size);
    void pdtahelper(unsigned expid, unsigned reclen, SFChunk* chunk, int* size);
    void process_pdta(int size);
    void load_phdr(int size);
    void load_pbag(int size);
    void load_pmod(int size);
    void load_pgen(int size);
    void load_ihdr(int size);
    void load_ibag(int size);
    void load_imod(int size);
    void load_igen(int size);
    void load_shdr(unsigned size);
    void load_headers(int size, int recordSize, const char* const msg[5],
                      const std::function<std::list<Zone*>*(unsigned short*)>& readRecord, int terminalBefore,
                      int terminalAfter);
    void load_bags(const std::vector<std::list<Zone*>*>& owners, int size, const char* const msg[7]);
    void load_mods(const std::vector<std::list<Zone*>*>& owners, int size, const char* msg);
    void load_gens(const std::vector<std::list<Zone*>*>& owners, int size, unsigned terminal, const char* const msg[3]);
    void fixup_pgen();
    void fixup_igen();
    void safe_fread(void* buf, int count);
    void safe_fseek(long ofs);
    unsigned char READB();
    unsigned short READW();
    unsigned READD();
    unsigned READC();
    void READSTR(char* name);
    void FSKIPW();

    // Borrowed, not deleted here, and used by read for progress and cancelling, so it must outlive
    // the font.
    Fluid* synth;
    QFile file;
    unsigned samplePos = 0;
    unsigned sampleSize = 0;
    // These three containers own what they point to. Zones refer to instruments and samples by
    // plain pointers, so an entry must not be deleted while a zone or voice still uses it.
    std::vector<Instrument*> instruments;
    std::list<Preset*> presets;
    std::vector<Sample*> samples;
    unsigned id = 0;
    // Subtracted from the requested bank in get_preset.
    int bankOffset = 0;
    SFVersion version;
    SFVersion romVersion;
    QString name;
    std::list<QByteArray> infos;
};

}  // namespace FluidS

#endif
