#ifndef CV_MASTERSCORE_H
#define CV_MASTERSCORE_H

#include <list>
#include <memory>
#include <set>
#include <vector>

#include <QFileInfo>

#include "edit/cmdstate.h"
#include "core/fraction.h"
#include "midi/midiinputevent.h"
#include "instruments/midimapping.h"
#include "instruments/partchannelsettingslink.h"
#include "revisions.h"
#include "score.h"
#include "scorefileerror.h"
#include "playback/synthesizerstate.h"

class QIODevice;

namespace Cv {

class Audio;
class Movements;
class Omr;
class Synthesizer;
class TempoMap;
class TimeSigMap;

// The score of one file or movement: what the main score shares with its
// part scores (time-signature and tempo maps, command state, play state).
// Its undo stack and style live in its Movements, which it shares with the
// other movements of the file and which is freed with its last movement.
class MasterScore : public Score
{
public:
    MasterScore();
    explicit MasterScore(const CvStyle& s);
    ~MasterScore() override;

    bool isMaster() const override { return true; }
    bool readOnly() const override { return _readOnly; }
    void setReadOnly(bool v) { _readOnly = v; }
    Movements* movements() const override { return _movements; }
    // Moves this score to m (appended); a Movements left empty is freed.
    void setMovements(Movements* m);
    MasterScore* next() const { return _next; }
    void setNext(MasterScore* s) { _next = s; }
    MasterScore* prev() const { return _prev; }
    void setPrev(MasterScore* s) { _prev = s; }

    UndoStack* undoStack() const override;
    CmdState& cmdState() override { return _cmdState; }
    const CmdState& cmdState() const override { return _cmdState; }
    TimeSigMap* sigmap() const override { return _sigmap.get(); }
    TempoMap* tempomap() const override { return _tempomap.get(); }
    // Takes ownership of tm.
    void setTempomap(TempoMap* tm);
    CvStyle& style() override;
    const CvStyle& style() const override;
    QList<Page*>& pages() override;
    const QList<Page*>& pages() const override;

    void setUpdateAll() override { _cmdState.setUpdateMode(UpdateMode::UpdateAll); }
    void addLayoutFlags(int f) override { _cmdState.addLayoutFlags(f); }
    void setInstrumentsChanged(bool v) override { _instrumentsChanged = v; }
    bool instrumentsChanged() const { return _instrumentsChanged; }
    bool playlistDirty() const override { return _playlistDirty; }
    void setPlaylistDirty() override;
    void setPlaylistClean() { _playlistDirty = false; }
    // Set after a command left the score dirty; the autosave timer clears it.
    bool autosaveDirty() const { return _autosaveDirty; }
    void setAutosaveDirty(bool v) { _autosaveDirty = v; }
    // The score's autosave copy; empty when it has none.
    const QString& autosaveFile() const { return _autosaveFile; }
    void setAutosaveFile(const QString& s) { _autosaveFile = s; }
    // The empty score the program opened by itself at start-up.
    bool startedEmpty() const { return _startedEmpty; }
    void setStartedEmpty(bool v) { _startedEmpty = v; }
    // An image capture of the score was saved in this run.
    bool captureSaved() const { return _captureSaved; }
    void setCaptureSaved(bool v) { _captureSaved = v; }

    // playback order
    RepeatList* repeatList() const override;
    // The list as it is, not rebuilt: for readers on other threads, which
    // hold its rebuild mutex while they use it.
    RepeatList* repeatListAsIs() const { return _repeatList.get(); }
    RepeatList* repeatList2() const override;
    bool expandRepeats() const { return _expandRepeats; }
    void setExpandRepeats(bool v);
    void updateRepeatListTempo();

    // play positions
    Fraction pos(POS kind) const { return _pos[int(kind)]; }
    // Clamps tick to the score and tells every score of the file.
    void setPos(POS kind, Fraction tick);

    // part scores
    QList<Excerpt*>& excerpts() override { return _excerpts; }
    const QList<Excerpt*>& excerpts() const override { return _excerpts; }
    // The master, then the part score of each excerpt that has one.
    QList<Score*> scoreList();
    // Appends the part score, or inserts it at index.
    void addExcerpt(Excerpt* e, int index = -1);
    bool removeExcerpt(Excerpt* e);
    // Unlinks the excerpt's part score from this score and removes the
    // excerpt, through undo; nothing without a part score.
    void deleteExcerpt(Excerpt* e);
    bool excerptsChanged() const { return _excerptsChanged; }
    void setExcerptsChanged(bool v) { _excerptsChanged = v; }

    // Keys played on a MIDI keyboard and not yet entered, oldest first; the
    // keys held down now.
    std::list<MidiInputEvent>& midiInputQueue() { return _midiInputQueue; }
    std::list<MidiInputEvent>& activeMidiPitches() { return _activeMidiPitches; }

    // MIDI mapping and mixer: one entry per instrument channel; a channel's
    // mapping index is the position of its entry
    std::vector<MidiMapping>& midiMapping() { return _midiMapping; }
    const std::vector<MidiMapping>& midiMapping() const { return _midiMapping; }
    // Appends an entry for a channel of a part of a master score; port and
    // channel -1 are left for the rebuild to assign.
    void addMidiMapping(Channel* channel, Part* part, int midiPort, int midiChannel);
    // Changes the entry of channel: values other than -1, and a non-null part.
    void updateMidiMapping(Channel* channel, Part* part, int midiPort, int midiChannel);
    // A free slot (port * 16 + channel) on that port or channel (-1: any),
    // taken; both given: that slot, not taken. Channel 9 is left to drums.
    int getNextFreeMidiMapping(int port = -1, int channel = -1);
    // A free slot on channel 9, taken.
    int getNextFreeDrumMidiMapping();
    // Gives every instrument channel an entry with port and channel; returns
    // the highest port of the entries that had both before or were added.
    int updateMidiMapping();
    // Drops entries of removed parts and channels, and entries without port
    // and channel; later entries move down.
    void removeDeletedMidiMapping();
    // Puts the entries into part, instrument and channel order.
    void reorderMidiMapping();
    // Gives the channels of the part scores their master channels' indices.
    void rebuildExcerptsMidiMapping();
    void rebuildMidiMapping();
    // Rebuilds and tells whether the mapping has the layout a new score
    // gets, in which case the file leaves the ports and channels out.
    void checkMidiMapping();
    bool isSimpleMidiMapping() const { return _isSimpleMidiMapping; }
    int highestMidiPort() const { return _highestMidiPort; }
    void setHighestMidiPort(int v) { _highestMidiPort = v; }
    void setSoloMute();
    Score* playbackScore() const { return _playbackScore; }
    void setPlaybackScore(Score* s);
    const std::vector<std::unique_ptr<PartChannelSettingsLink>>& playbackChannelLinks() const
    {
        return _playbackChannelLinks;
    }
    void updateExpressive(Synthesizer* synth, bool expressive, bool force = false);
    void updateExpressive(Synthesizer* synth);
    void rebuildAndUpdateExpressive(Synthesizer* synth);
    const SynthesizerState& synthesizerState() const { return _synthesizerState; }
    void setSynthesizerState(const SynthesizerState& s) { _synthesizerState = s; }

    // attached audio, owned
    Audio* audio() const { return _audio; }
    void setAudio(Audio* a) { _audio = a; }
    void removeAudio();
    void addAudioTrack() {}
    const QString& importedFilePath() const { return _importedFilePath; }
    void setImportedFilePath(const QString& s) { _importedFilePath = s; }

    // Requests for a new layout of a tick range, widening the command state.
    void setLayout(const Fraction& tick, int staff, Element* e);
    void setLayout(const Fraction& tick1, const Fraction& tick2, int staff1, int staff2, Element* e);
    void setLayoutAll(int staff = -1, Element* e = nullptr);

    // A new score, owned by the caller, with the repeats written out in
    // playing order and named after this one with "_unrolled".
    MasterScore* unrollRepeats();

    // Slashes become underscores; ".cvcz" is appended unless the name ends
    // with ".cvcz" or ".cvcx".
    void setName(const QString& name);
    // The file is writable or does not exist yet.
    bool isSavable() const;
    // Elements whose deletion waits for the end of the command.
    QList<ScoreElement*>& postponedDeletes() { return _postponedDeletes; }

    // loading
    // Opens the file name and reads it; OpenError when it cannot be opened.
    ScoreFileError loadCvc(const QString& name, bool ignoreVersion);
    // A zip container by its first bytes, else an XML document.
    ScoreFileError loadCvc(const QString& name, QIODevice* io, bool ignoreVersion);
    // Registers the container's pictures, reads its root document and takes
    // the attached audio's bytes.
    ScoreFileError loadCompressedCvc(QIODevice* io, bool ignoreVersion);
    // Reads a document: finds the root, checks its version, chooses the
    // starting style and the reader of that version.
    ScoreFileError read1(XmlReader& e, bool ignoreVersion);
    // The children of the root of a current-format document.
    ScoreFileError read302(XmlReader& e);
    // The children of the root of a document of versions 1.15 to 2.07, and
    // the repairs of the score read.
    ScoreFileError read206(XmlReader& e);
    // The children of the root of a document of version 1.14, and the
    // conversions of the score read.
    ScoreFileError read114(XmlReader& e);
    // A program version text ("3.6.2") against the running program's:
    // negative when older, 0 when the same, positive when newer; missing
    // numbers count as 0.
    static int parseVersion(const QString& version);
    bool read(XmlReader& e);
    // Appends score to the movements of this one and relinks prev and next.
    void addMovement(MasterScore* score);
    // The document of the score's file, read again from disk; empty for a
    // file that is not a score document or container.
    QByteArray readToBuffer();
    // The root document of the score's container; its pictures enter the
    // image store.
    QByteArray readCompressedToBuffer();
    int readStyleDefaultsVersion();
    static int styleDefaultByCvcVersion(int formatVersion);
    bool showOmr() const { return _showOmr; }
    void setShowOmr(bool v) { _showOmr = v; }
    // The scan data of an optically recognised score; not owned.
    Omr* omr() const { return _omr; }
    void setOmr(Omr* o) { _omr = o; }
    // Forgets the scan data (deleting nothing) and stops showing it.
    void removeOmr()
    {
        _omr = nullptr;
        _showOmr = false;
    }

    // saving
    using Score::saveFile;
    // Saves to the score's own file: a container unless the suffix is
    // "cvcx"; at the first save, with makeBackup, the file as it was is kept
    // as "." + name + "," in the backup folder. Marks the score saved.
    bool saveFile(bool makeBackup);
    // The backup made at the first save: the file as it was when opened.
    const QFileInfo& backupInfo() const { return _backupInfo; }

    // revision records, owned
    Revisions* revisions() const { return _revisions.get(); }
    // Records a revision of the score file; revisions are not kept apart yet.
    void createRevision() {}

    const QFileInfo& fileInfo() const { return _fileInfo; }
    void setFileInfo(const QFileInfo& f) { _fileInfo = f; }
    QString title() const override { return _fileInfo.completeBaseName(); }

private:
    // e belongs to this score itself (not to a part score).
    bool ownElement(const Element* e) const;

    std::unique_ptr<TimeSigMap> _sigmap;
    std::unique_ptr<TempoMap> _tempomap;
    std::unique_ptr<RepeatList> _repeatList;
    std::unique_ptr<RepeatList> _repeatList2;
    bool _expandRepeats;
    bool _playlistDirty = true;
    bool _autosaveDirty = false;
    QString _autosaveFile;
    bool _startedEmpty = false;
    bool _captureSaved = false;
    QList<Excerpt*> _excerpts;
    std::vector<std::unique_ptr<PartChannelSettingsLink>> _playbackChannelLinks;
    Score* _playbackScore = nullptr;
    MasterScore* _next = nullptr;
    MasterScore* _prev = nullptr;
    Movements* _movements = nullptr;
    bool _readOnly = false;
    CmdState _cmdState;
    bool _excerptsChanged = false;
    bool _instrumentsChanged = false;
    Fraction _pos[3] { Fraction(0, 1), Fraction(0, 1), Fraction(0, 1) };
    std::vector<MidiMapping> _midiMapping;
    std::list<MidiInputEvent> _midiInputQueue;
    std::list<MidiInputEvent> _activeMidiPitches;
    std::set<int> _occupiedMidiChannels;
    int _searchMidiMappingFrom = 0;
    bool _isSimpleMidiMapping = false;
    int _highestMidiPort = 0;
    SynthesizerState _synthesizerState;
    Audio* _audio = nullptr;
    QString _importedFilePath;
    QFileInfo _fileInfo;
    QFileInfo _backupInfo;
    std::unique_ptr<Revisions> _revisions { std::make_unique<Revisions>() };
    bool _showOmr = false;
    Omr* _omr = nullptr;
    QList<ScoreElement*> _postponedDeletes;
};

}  // namespace Cv

#endif
