#ifndef FLUIDS_FLUID_H
#define FLUIDS_FLUID_H

#include <atomic>
#include <cstdint>
#include <list>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include <QFileInfoList>
#include <QStringList>

#include "playback/synthesizer.h"
#include "midi/playevent.h"

namespace Cv {
struct MidiPatch;
}

namespace FluidS {

class Channel;
class Preset;
class Sample;
class SFont;
class Voice;

constexpr int FLUID_NUM_VOICES = 512;

// The SoundFont synthesizer.
class Fluid : public Cv::Synthesizer
{
public:
    Fluid();
    ~Fluid() override;

    void init(float sampleRate) override;
    const char* name() const override { return "Fluid"; }
    void setMasterTuning(double f) override { _masterTuning = float(f); }
    double masterTuning() const override { return _masterTuning; }

    bool loadSoundFonts(const QStringList& names) override;
    bool addSoundFont(const QString& path) override;
    bool removeSoundFont(const QString& fileName) override;
    std::vector<Cv::SoundFontInfo> soundFontsInfo() const override;
    QStringList loadProblems() const override { return _loadProblems; }
    bool sounds(int bank, int program) const override;
    bool addSoundFontBelow(const QString& fileName) override;

    void process(unsigned n, float* out, float* effect1, float* effect2) override;
    void play(const Cv::PlayEvent& event) override;

    const std::list<Cv::MidiPatch*>& getPatchInfo() const override { return patches; }
    Cv::SynthesizerGroup state() const override;
    bool setState(const Cv::SynthesizerGroup& group) override;

    void allSoundsOff(int chan) override;
    void allNotesOff(int chan) override;
    // The panel of the SoundFonts, built on first use.
    Cv::SynthesizerGui* gui() override;

    // Search folders and the SoundFont stack.
    static QStringList sfFolders();
    static QFileInfoList sfFiles();
    // The new SoundFont's id, or -1 with the reason in error when given.
    int sfload(const QString& path, QString* error = nullptr);
    bool sfunload(unsigned id);
    QStringList soundFonts() const;
    SFont* get_sfont_by_name(const QString& name) const;
    SFont* get_sfont_by_id(unsigned id) const;
    const std::list<SFont*>& getSFonts() const { return sfonts; }

    // Engine operations, called with the stack held.
    void all_sounds_off(int chan);
    void all_notes_off(int chan);
    void program_change(int chan, int prog);
    Preset* find_preset(unsigned banknum, unsigned prognum) const;
    // The preset a program change finds: of the bank, else of bank 0, else
    // the first of bank 0; then the same in the fonts loaded below, each at
    // its own banks.
    Preset* programPreset(unsigned banknum, unsigned prognum) const;
    Preset* get_preset(unsigned sfontnum, unsigned banknum, unsigned prognum) const;
    Voice* alloc_voice(unsigned id, Sample* sample, int chan, int key, int vel, double tuning);
    void start_voice(Voice* voice);
    void free_voice_by_kill();
    void freeVoice(Voice* voice);
    void damp_voices(int chan);
    void modulate_voices(int chan, bool is_cc, int ctrl);
    void modulate_voices_all(int chan);
    void setFromKeyPortamento(int chan, int key);
    void set_gen(int chan, int param, float value);
    void set_gen2(int chan, int param, float value, bool absolute, bool normalized);
    float get_gen(int chan, int param) const;
    bool program_select(int chan, unsigned sfont_id, unsigned bank_num, unsigned preset_num);
    void get_program(int chan, unsigned* sfont_id, unsigned* bank_num, unsigned* preset_num) const;
    int get_pitch_bend(int chan) const;
    void pitch_wheel_sens(int chan, int val);
    void set_interp_method(int chan, int method);
    void update_presets();
    void system_reset();
    void updatePatchList();

    double getSampleRate() const { return _rate; }
    // Pitch in cents of a key; keys outside 0..127 take the nearest entry.
    double pitchOf(int key) const { return pitchTable[key < 0 ? 0 : (key > 127 ? 127 : key)]; }
    Channel* channel(int n) const { return n >= 0 && n < int(channels.size()) ? channels[size_t(n)] : nullptr; }
    int channelCount() const { return int(channels.size()); }
    const std::vector<Voice*>& getActiveVoices() const { return activeVoices; }
    size_t freeVoiceCount() const { return freeVoices.size(); }
    unsigned getNoteIdCounter() const { return noteIdCounter; }

    // Non-recursive; tryLock in the thread that holds it fails instead of waiting.
    class Mutex
    {
    public:
        void lock()
        {
            m.lock();
            owner = std::this_thread::get_id();
        }
        bool tryLock()
        {
            if (owner.load() == std::this_thread::get_id() || !m.try_lock()) {
                return false;
            }
            owner = std::this_thread::get_id();
            return true;
        }
        void unlock()
        {
            owner = std::thread::id();
            m.unlock();
        }

    private:
        std::mutex m;
        std::atomic<std::thread::id> owner;
    };

    // Holds the SoundFont stack for a change: the audio thread renders nothing meanwhile,
    // notes are dropped and other events wait until it ends.
    class StackChange
    {
    public:
        explicit StackChange(Fluid& f)
            : fluid(f)
        {
            fluid.mutex.lock();
            fluid._loading = true;
        }
        ~StackChange()
        {
            fluid._loading = false;
            fluid.mutex.unlock();
        }
        StackChange(const StackChange&) = delete;
        StackChange& operator=(const StackChange&) = delete;

    private:
        Fluid& fluid;
    };

    std::atomic<int> loadProgress { 0 };
    std::atomic<bool> loadWasCanceled { false };
    std::atomic<bool> abortLoading { false };
    Mutex mutex;
    int fromKey = -1;
    int lastNote = -1;

private:
    struct PendingEvent {
        Cv::PlayEvent event;
        int kind;  // 0 event, 1 all notes off, 2 all sounds off
        int channel;
    };

    bool lockForEvent();
    void queuePending(const PendingEvent& e);
    void applyPending();
    void playLocked(const Cv::PlayEvent& event);
    void ensureChannel(int chan);
    void stopAllVoices();

    std::list<SFont*> sfonts;
    std::list<Cv::MidiPatch*> patches;
    std::vector<Voice*> freeVoices;
    std::vector<Voice*> activeVoices;
    // The frames of each voice that process adds once every voice has made its own.
    struct VoiceMix {
        Voice* voice;
        int start;
        int count;
    };
    std::vector<VoiceMix> mixes;
    double _rate = 44100.0;
    std::atomic<float> _masterTuning { 440.0f };
    double pitchTable[128];
    unsigned sfontIdCounter = 0;
    std::vector<Channel*> channels;
    uint32_t noteIdCounter = 0;

    // Set while the stack is being changed under the mutex.
    std::atomic<bool> _loading { false };
    // Of the last loadSoundFonts that changed the stack.
    QStringList _loadProblems;
    // the ids of the fonts loaded below the others (addSoundFontBelow)
    std::set<unsigned> _belowIds;
    std::mutex pendingMutex;
    std::vector<PendingEvent> pending;
};

}  // namespace FluidS

#endif
