#ifndef CV_SEQ_H
#define CV_SEQ_H

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <future>
#include <list>
#include <memory>
#include <mutex>
#include <vector>

#include <QElapsedTimer>
#include <QList>
#include <QObject>

#include <vorbis/vorbisfile.h>

#include "driver.h"
#include "core/fraction.h"
#include "midi/eventmap.h"
#include "playback/midirenderer.h"
#include "maps/rangemap.h"
#include "seqmsg.h"
#include "playback/sequencer.h"

class QTimer;

namespace Cv {

class CantoviaView;
class MasterScore;
class MasterSynthesizer;
class Note;
class Score;
enum class POS : char;

// The sequencer: plays the rendered events of the attached score through the
// master synthesizer and the driver's MIDI output. process runs on the
// driver's audio thread; the rest on the GUI thread unless said otherwise.
// Fields that both threads touch are atomics or guarded by a mutex.
class Seq : public QObject, public Sequencer
{
    Q_OBJECT

public:
    // The preferences the audio thread reads, copied on the GUI thread.
    struct CachedPreferences {
        std::atomic<int> outputLatencyMilliseconds { 0 };
        std::atomic<bool> jackTimebaseMaster { false };
        std::atomic<bool> useJackTransport { false };
        std::atomic<bool> useJackMidi { false };
        std::atomic<bool> useJackAudio { false };
        std::atomic<bool> useAlsaAudio { false };
        std::atomic<bool> usePortAudio { false };
        std::atomic<bool> usePulseAudio { false };

        void update();
    };

    // What the audio thread needs of the MIDI mapping and the mute settings,
    // built on the GUI thread and replaced whole when they change.
    struct PlaybackChannels {
        struct Entry {
            int synthIndex = 0;
            int midiChannel = 0;
            bool muted = false;
            std::vector<MidiCoreEvent> init;
            bool operator==(const Entry& e) const
            {
                return synthIndex == e.synthIndex && midiChannel == e.midiChannel && muted == e.muted
                       && init == e.init;
            }
        };
        std::vector<Entry> entries;
        // the voices each staff plays
        std::vector<std::array<bool, 4>> staffVoices;
        int midiPorts = 0;
        bool operator==(const PlaybackChannels& p) const
        {
            return entries == p.entries && staffVoices == p.staffVoices && midiPorts == p.midiPorts;
        }
    };

    Seq();
    ~Seq() override;

    // lifecycle
    bool init(bool hotPlug = false);
    void exit();
    Driver* driver() const { return _driver; }
    // Takes ownership; a driver held before is stopped and deleted.
    void setDriver(Driver* d);
    MasterSynthesizer* synthesizer() const { return _synti; }
    void setMasterSynthesizer(MasterSynthesizer* ms) { _synti = ms; }
    void setScoreView(CantoviaView* v);
    MasterScore* score() const { return _cs.load(); }
    CantoviaView* viewer() const { return _view; }
    bool isRunning() const { return _running; }
    // Why the running driver plays nothing now (its server went, say);
    // empty while its output works or when no driver runs.
    QString outputProblem() const;
    bool isPlaying() const { return _state == TransportState::Playing; }
    bool isStopped() const { return _state == TransportState::Stopped; }
    TransportState state() const { return _state; }
    bool inCountIn() const { return _inCountIn; }
    CachedPreferences& preferences() { return _prefs; }

    // transport
    bool canStart();
    void start();
    void stop();
    // Stops and waits for the audio thread to report the stop, at most
    // maxWaits times 100 ms; false, with a log line, when it never does.
    bool stopWait(int maxWaits = 50);
    void guiStop();
    void seek(int utick);
    void loopStart() { start(); }
    void rewindStart() { seek(0); }
    void seekEnd() {}
    int getPlayStartUtick();
    void startTransport();
    void stopTransport();
    // Never waits for the audio thread: false when its queue is full and
    // the message is lost.
    bool guiToSeq(const SeqMsg& msg);
    void eventToGui(NPlayEvent e);
    SeqMsgFifo& toSeqFifo() { return _toSeqFifo; }
    SeqMsgFifo& fromSeqFifo() { return _fromSeqFifo; }

    // rendering ahead
    void collectEvents(int utick);
    void ensureBufferAsync(int utick);
    void renderChunk(const MidiRenderer::Chunk& chunk, EventMap* eventMap);
    void updateEventsEnd();
    // Whether a background render job is running.
    bool isRendering() const;
    const EventMap& events() const { return _events; }
    // The rendered events with the mutex held; for reading while playing.
    template<typename F> void withEvents(F f)
    {
        std::lock_guard<std::mutex> lock(_mutex);
        f(_events, _renderedRanges);
    }
    int endUTick() const { return _endUTick; }
    // Builds the audio thread's view of the mapping anew when it changed.
    void updatePlaybackChannels();

    // Sequencer interface
    void sendEvent(const NPlayEvent& e) override;
    void startNote(int channel, int pitch, int velo, double tuning) override;
    void startNote(int channel, int pitch, int velo, int duration, double tuning) override;
    void playMetronomeBeat(BeatType type) override;
    void waitForRendering() override;

    // preview and channels
    void startNoteTimer(int ms);
    void stopNoteTimer();
    void setController(int channel, int ctrl, int value);
    void initInstruments(bool realTime = false);
    void recomputeMaxMidiOutPort();

    // loop and navigation
    void setLoopIn();
    void setLoopOut();
    void setLoopSelection();
    void nextMeasure();
    void prevMeasure();
    void nextChord();
    void prevChord();

    // audio thread
    void process(unsigned frames, float* buffer);
    // Takes the GUI's messages, then silences what a stop that found the
    // queue full asked for.
    void processMessages();
    void playEvent(const NPlayEvent& event, unsigned framePos);
    void putEvent(const NPlayEvent& event, unsigned framePos = 0);
    void setPos(int utick);
    void updateSynthesizerState(int from, int to);
    void seekRT(int utick);
    void seekCommon(int utick);
    void metronome(unsigned frames, float* buffer, bool force);
    void addCountInClicks();
    const EventMap& countInEvents() const { return _countInEvents; }
    int getCurTick() const;
    double curTempo() const;
    int playFrame() const { return _playFrame; }
    void setInitialMillisecondTimestampWithLatency();
    unsigned getCurrentMillisecondTimestampWithLatency(unsigned framePos) const;

    double meterValue(int channel) const { return _meterValue[channel]; }
    double meterPeak(int channel) const { return _meterPeak[channel]; }
    double metronomeGain() const { return _metronomeGain; }

    // The click sounds, one mono sample per frame.
    static const std::vector<double>& accentClick();
    static const std::vector<double>& normalClick();

public slots:
    void setRelTempo(double t);
    void seqMessage(int code, int arg);
    void stopNotes(int channel = -1, bool realTime = false);
    void setMetronomeGain(float v) { _metronomeGain = double(v); }
    void heartBeatTimeout();
    void setPlaylistChanged() { _playlistChanged = true; }
    void handleTimeSigTempoChanged();
    void midiInputReady();
    void setPos(POS, unsigned) {}
    void unmarkNotes();

signals:
    void started();
    void stopped();
    void toGui(int code, int arg = 0);
    void heartBeat(int tick, int utick, int frame);
    void tempoChanged();
    void timeSigChanged();
    // The running driver's output stopped working or works again; the
    // problem as outputProblem says it, empty when it works.
    void outputChanged(const QString& problem);

private:
    struct VorbisData {
        int pos = 0;
        QByteArray data;
    };

    static size_t vorbisRead(void* ptr, size_t size, size_t nmemb, void* datasource);
    static int vorbisSeek(void* datasource, ogg_int64_t offset, int whence);
    static long vorbisTell(void* datasource);

    bool playPeriod(MasterScore* cs, unsigned frames, float* buffer);
    // Emits outputChanged when the output's problem changed since the last look.
    void checkOutput();
    void openAudio();
    void closeAudio();
    // Renders frames of the period: the attached audio, or clicks and synthesizers.
    void renderGap(unsigned frames, float*& p, int& position, unsigned& framePos, unsigned& framesLeft);
    void startClick(const NPlayEvent& e);
    bool eventMuted(const NPlayEvent& e, const PlaybackChannels* pc) const;
    std::shared_ptr<const PlaybackChannels> playbackChannels() const;
    // Gives an event to putEvent in real time, else to sendEvent.
    void put(const NPlayEvent& e, bool realTime);
    // Has the audio thread silence the channel (-1: all) at its next period.
    void requestNotesOff(int channel);
    // When the audio thread has taken no message for a while, empties its
    // queue on the GUI thread; the last tempo and position stay queued.
    void clearStalledQueue();
    // Silences what the pending stop asks for once the messages sent before
    // it are taken, or now; clears it.
    void silencePending(uint64_t& stop, bool now);
    bool playsAudio() const;
    bool jackTransport() const;
    // Stores "io/jack/useJackTransport" on the GUI thread; called by the audio thread.
    void storeJackTransportLater(bool on);
    // The loop-out position as an unrolled tick.
    int loopOutUtick() const;
    // The event before playPos, or the first; end when there is none.
    EventMap::const_iterator lastPlayedEvent() const;
    // Its key, under the mutex; -1 when there is none.
    int lastPlayedUtick();
    void markNotes(int lastUtick, QRectF& r);

    std::mutex _mutex;
    // written on the GUI thread, read by the audio thread
    std::atomic<MasterScore*> _cs { nullptr };
    CantoviaView* _view = nullptr;
    std::atomic<bool> _running { false };
    std::atomic<TransportState> _state { TransportState::Stopped };
    std::atomic<bool> _inCountIn { false };
    std::atomic<bool> _restoreJackTransport { false };
    std::atomic<int> _maxMidiOutPort { 0 };
    Fraction _lastTimeSig { 0, 1 };
    std::atomic<double> _lastTempo { 0.0 };
    std::atomic<bool> _playlistChanged { false };

    SeqMsgFifo _toSeqFifo;
    SeqMsgFifo _fromSeqFifo;
    // one reader of _toSeqFifo at a time; both sides only try it
    std::mutex _toSeqReader;
    // Messages put on _toSeqFifo and taken from it (by its reader) so far.
    std::atomic<uint32_t> _sentToSeq { 0 };
    uint32_t _takenFromSeq = 0;
    // A stop that found the queue full, 0 for none: in the high half the
    // messages sent before it, in the low half the channel (-1: all) + 2.
    std::atomic<uint64_t> _pendingNotesOff { 0 };
    // true on a thread while it renders a period
    static thread_local bool _inProcess;
    // counts the audio thread's visits to the queue
    std::atomic<unsigned> _audioVisits { 0 };
    unsigned _seenAudioVisits = 0;
    int _stalledBeats = 0;
    // the queue was emptied of the channels' set-up while the audio side
    // stalled: the audio side applies it again before the next messages
    std::atomic<bool> _setUpDropped { false };

    Driver* _driver = nullptr;
    MasterSynthesizer* _synti = nullptr;

    std::atomic<double> _meterValue[2] { { 0.0 }, { 0.0 } };
    std::atomic<double> _meterPeak[2] { { 0.0 }, { 0.0 } };
    std::atomic<int> _peakTimer[2] { { 0 }, { 0 } };

    EventMap _events;
    EventMap::const_iterator _eventsEnd;
    EventMap _renderEvents;
    RangeMap _renderedRanges;
    MidiRenderer _renderer { nullptr };
    std::future<void> _renderFuture;
    std::atomic<bool> _allowBackgroundRendering { false };
    EventMap _countInEvents;
    std::mutex _clickQueueMutex;
    std::list<NPlayEvent> _clickQueue;

    std::atomic<int> _playFrame { 0 };
    int _countInFrame = 0;
    std::atomic<int> _endUTick { 0 };
    EventMap::const_iterator _playPos;
    EventMap::const_iterator _countInPos;
    EventMap::const_iterator _guiPos;
    QList<const Note*> _markedNotes;

    int _clickRemaining = 0;
    int _accentClickRemaining = 0;
    double _clickVolume = 1.0;
    double _accentClickVolume = 1.0;
    std::atomic<double> _metronomeGain { 0.3 };
    int _latencyBaseMs = 0;

    QTimer* _heartBeatTimer = nullptr;
    QTimer* _noteTimer = nullptr;
    // since the note timer started; a release sooner than the shortest
    // preview ends the notes once it has passed
    QElapsedTimer _noteStarted;
    static constexpr int SHORTEST_PREVIEW_MS = 100;
    // looks at the running driver's output
    QTimer* _outputTimer = nullptr;
    QString _outputProblem;
    CachedPreferences _prefs;
    std::shared_ptr<const PlaybackChannels> _channels;

    // the attached Ogg Vorbis recording; the audio thread only tries the lock
    std::mutex _audioMutex;
    bool _audioOpen = false;
    VorbisData _vorbisData;
    OggVorbis_File _vf;
    // A recording of another rate is resampled: decoded stereo frames not
    // yet played, the read position in them, and recording frames per
    // output frame (1 plays the decoded frames as they are).
    std::vector<float> _audioFrames;
    double _audioReadPos = 0.0;
    double _audioStep = 1.0;
    // Decodes frames of the recording into p, at the output rate; how many.
    unsigned readAudio(unsigned frames, float* p);
};

}  // namespace Cv

#endif
