#ifndef ZIRADUVU_ZIRADUVU_H
#define ZIRADUVU_ZIRADUVU_H

#include <atomic>
#include <list>
#include <memory>
#include <mutex>
#include <vector>

#include <QFileInfoList>
#include <QStringList>

#include "playback/synthesizer.h"
#include "ziraduvu/zone.h"

namespace Cv {
struct MidiPatch;
}

class Channel;
class Voice;
class ZInstrument;

// The SFZ sampler: instruments shared by file name, 256 channels and a fixed
// pool of 512 voices.
class Ziraduvu : public Cv::Synthesizer
{
public:
    static constexpr int VOICES = 512;
    static constexpr int CHANNELS = 256;

    Ziraduvu();
    ~Ziraduvu() override;

    const char* name() const override { return "Ziraduvu"; }
    void setMasterTuning(double f) override { _masterTuningHz = f; }
    double masterTuning() const override { return _masterTuningHz; }

    bool loadSoundFonts(const QStringList& paths) override;
    bool addSoundFont(const QString& path) override;
    bool removeSoundFont(const QString& path) override;
    std::vector<Cv::SoundFontInfo> soundFontsInfo() const override;

    void process(unsigned n, float* out, float* effect1, float* effect2) override;
    void play(const Cv::PlayEvent& event) override;

    const std::list<Cv::MidiPatch*>& getPatchInfo() const override { return _patchList; }
    Cv::SynthesizerGroup state() const override;
    bool setState(const Cv::SynthesizerGroup& group) override;

    void allSoundsOff(int channel) override { allNotesOff(channel); }
    void allNotesOff(int channel) override;

    virtual bool removeSoundFonts(const QStringList& paths);
    // The panel of the instruments, built on first use.
    Cv::SynthesizerGui* gui() override;

    // The folders searched for SFZ files and the files found in them.
    static QStringList sfzFolders();
    static QFileInfoList sfzFiles();

    ZInstrument* instrument(int n) const;
    QStringList soundFonts() const;
    bool loadInstrument(const QString& path);
    void trigger(Channel* c, int key, int velocity, Trigger trigger, int cc, int ccVal, double secondsSinceNoteOn);
    void processNoteOn(Channel* c, int key, int velocity);
    void processNoteOff(Channel* c, int key);
    void updatePatchList();

    Channel* channel(int n) const { return n >= 0 && n < CHANNELS ? _channels[size_t(n)] : nullptr; }
    Voice* activeVoices() const { return _activeVoices; }
    int freeVoiceCount() const { return _freeCount; }
    bool busy() const { return _busy; }

    std::atomic<int> loadProgress { 0 };
    std::atomic<bool> loadWasCanceled { false };

    static bool initialized;
    static std::list<ZInstrument*> globalInstruments;

private:
    // Keeps the audio side out while it lives: play and process do nothing and any
    // call already inside them has left.
    class Exclusive
    {
    public:
        explicit Exclusive(Ziraduvu& z);
        ~Exclusive();
        Exclusive(const Exclusive&) = delete;
        Exclusive& operator=(const Exclusive&) = delete;

    private:
        Ziraduvu& _z;
        bool _wasBusy;
    };
    friend class Exclusive;

    // Raises busy and waits until no call is inside play or process.
    void holdAudio();
    bool enter();
    void leave() { --_inUse; }
    Voice* takeFreeVoice();
    void putFreeVoice(Voice* v);
    // Moves the voices that have ended from the active list to the free ones.
    void recycleOffVoices();
    void assignFirstInstrument();
    void dropInstrument(ZInstrument* instrument);

    std::list<Cv::MidiPatch*> _patchList;
    double _masterTuningHz = 440.0;
    std::atomic<bool> _busy { false };
    std::atomic<int> _inUse { 0 };
    std::list<ZInstrument*> _instruments;
    std::vector<Channel*> _channels;
    // A ring of idle voices: taken at the front, returned at the back.
    std::vector<Voice*> _freeVoices;
    int _freeFront = 0;
    int _freeCount = 0;
    std::vector<Voice> _voices;
    Voice* _activeVoices = nullptr;
    std::mutex _mutex;
};

Ziraduvu* createZiraduvu();

#endif
