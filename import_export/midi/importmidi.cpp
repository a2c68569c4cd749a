/*
 * Reads a MIDI file, refuses one past the import limits and turns the rest into a score.
 * importMidi loads and checks a path until an import of it has succeeded, keeping the events in
 * midiImportOperations; convertMidi then runs a fixed chain of passes over the tracks: first on
 * chord times, then quantizing, then building measures, notes and markings in the score. The
 * passes share the options and findings of the file through midiImportOperations.data(), where a
 * processingCount of 0 marks the first conversion. Their order matters, since they work on what
 * earlier passes left behind.
 */
#include "importmidi.h"

#include <QFile>
#include <QObject>
#include <algorithm>
#include <stdexcept>

#include "core/cantoviacore.h"
#include "core/canzo.h"
#include "file/importlimits.h"
#include "lrhand.h"
#include "model/masterscore.h"
#include "mchord.h"
#include "midi/midifile.h"
#include "midibeat.h"
#include "midichordname.h"
#include "midiclef.h"
#include "mididrum.h"
#include "midiinstr.h"
#include "midikey.h"
#include "midilyrics.h"
#include "midimeasures.h"
#include "midioperationsdata.h"
#include "midiswing.h"
#include "miditempo.h"
#include "miditracklist.h"
#include "midituplet.h"
#include "midivoice.h"
#include "quantize.h"
#include "simplify.h"
#include "maps/timesigmap.h"

namespace Cv {

namespace {

// Returned by reference so that the setter can replace the function in place; while it is empty,
// pass() skips it.
std::function<void(const char*)>& passObserver()
{
    static std::function<void(const char*)> observer;
    return observer;
}

std::function<void(const char*, const std::multimap<int, MTrack>&)>& trackObserver()
{
    static std::function<void(const char*, const std::multimap<int, MTrack>&)> observer;
    return observer;
}

// Called after the step it names, so a track observer sees the outcome of that step. Steps that
// give no map are announced by name only.
void pass(const char* name, const std::multimap<int, MTrack>* tracks = nullptr)
{
    if (passObserver()) {
        passObserver()(name);
    }
    if (tracks && trackObserver()) {
        trackObserver()(name, *tracks);
    }
}

// importMidi raises processingCount only after convertMidi has returned, so the count is still 0
// throughout the first conversion. Without file data a conversion counts as a first one.
bool isFirstConversion()
{
    const MidiOperations::FileData* d = midiImportOperations.data();
    return !d || d->processingCount == 0;
}

// The reason to refuse a file whose notes end past the import limit; empty when none do.
QString checkTimeLimit(const MidiFile& mf)
{
    const ReducedFraction limit(maxImportWholeNotes, 1);
    int64_t heldWholeNotes = 0;
    for (int i = 0; i < mf.tracks().size(); ++i) {
        for (const auto& ie : mf.tracks()[i].events()) {
            if (ie.second.type() != ME_NOTE) {
                continue;
            }
            // Widened before the addition, because a late start plus a long duration may pass the
            // range of int.
            const int64_t end = int64_t(ie.first) + ie.second.dataLength();
            if (toCantoviaTicks(end, mf.division(), mf.isDivisionInTps()) > limit) {
                return QObject::tr("bad midifile: a note of track %1 ends beyond the limit of %2 whole notes")
                       .arg(i + 1).arg(maxImportWholeNotes);
            }
            const ReducedFraction len = toCantoviaTicks(ie.second.dataLength(), mf.division(), mf.isDivisionInTps());
            // Rounded down for each note: one of 3/2 whole notes adds 1, a half note adds 0. Only
            // notes of a whole note or longer use up this limit, however many short ones there
            // are.
            heldWholeNotes += len.numerator() / std::max<int64_t>(1, len.denominator());
            if (heldWholeNotes > maxImportHeldWholeNotes) {
                return QObject::tr("bad midifile: the notes together are held longer than the limit of %1 whole notes")
                       .arg(maxImportHeldWholeNotes);
            }
        }
    }
    return QString();
}

// Rounds a non-negative time down to whole notes, 7/2 to 3. The lower bound of 1 keeps a zero
// denominator from dividing.
int64_t wholeNotes(const ReducedFraction& f)
{
    return f.numerator() / std::max<int64_t>(1, f.denominator());
}

// The reason to refuse a file of more tracks than staves a score holds, of
// a silence of thousands of empty measures, or of few notes on staves that
// last thousands of measures; empty when none.
QString checkTracksAndSilence(const MidiFile& mf)
{
    // Start and end of the notes of all tracks together, in file ticks: a silence counts only when
    // no track sounds.
    std::vector<std::pair<int64_t, int64_t>> notes;
    int tracksWithNotes = 0;
    for (const MidiTrack& track : mf.tracks()) {
        bool hasNotes = false;
        for (const auto& ie : track.events()) {
            if (ie.second.type() == ME_NOTE) {
                hasNotes = true;
                notes.emplace_back(ie.first, int64_t(ie.first) + ie.second.dataLength());
            }
        }
        tracksWithNotes += hasNotes ? 1 : 0;
    }
    if (tracksWithNotes > maxImportTracks) {
        return QObject::tr("bad midifile: %1 tracks with notes, more than the limit of %2")
               .arg(tracksWithNotes).arg(maxImportTracks);
    }
    std::sort(notes.begin(), notes.end());
    const ReducedFraction limit(maxImportSilenceWholeNotes, 1);
    // The latest end among the notes so far. It starts at 0, so silence before the first note
    // counts as well.
    int64_t sounding = 0;
    for (const auto& n : notes) {
        if (toCantoviaTicks(n.first - sounding, mf.division(), mf.isDivisionInTps()) > limit) {
            return QObject::tr("bad midifile: no note sounds for more than %1 whole notes before the note at %2 whole notes")
                   .arg(maxImportSilenceWholeNotes)
                   .arg(wholeNotes(toCantoviaTicks(n.first, mf.division(), mf.isDivisionInTps())));
        }
        // A long note may outlast later ones. With notes at 0-100, 20-50 and 300-400 the end stays
        // 100 after the second, and the silence before the third is 200, not 250.
        sounding = std::max(sounding, n.second);
    }
    // The 1 covers a last whole note that is only partly filled. Three tracks that sound until
    // whole note 5000 come to 3 * 5001 = 15003.
    const int64_t staffWholeNotes = int64_t(tracksWithNotes)
                                    * (wholeNotes(toCantoviaTicks(sounding, mf.division(), mf.isDivisionInTps())) + 1);
    // 100 notes allow 6400 staff measures, or ImportLimits::maxMeasures if that is more. A file
    // with a single track of notes is exempt from this check.
    const int64_t allowed = std::max<int64_t>(ImportLimits::maxMeasures,
                                              int64_t(maxImportStaffWholeNotesPerNote) * int64_t(notes.size()));
    if (tracksWithNotes > 1 && staffWholeNotes > allowed) {
        return QObject::tr("bad midifile: %1 notes on %2 staves of %3 whole notes, more measures than %4 per note")
               .arg(notes.size()).arg(tracksWithNotes).arg(staffWholeNotes / std::max(1, tracksWithNotes))
               .arg(maxImportStaffWholeNotesPerNote);
    }
    return QString();
}

// Cuts the texts of meta events longer than maxImportMetaText bytes at the
// start of a character, and says so for each.
void clampMetaTexts(MidiFile& mf)
{
    for (int i = 0; i < mf.tracks().size(); ++i) {
        for (auto& ie : mf.tracks()[i].events()) {
            MidiEvent& e = ie.second;
            if (e.type() != ME_META || e.metaType() >= 0x20 || e.dataLength() <= maxImportMetaText) {
                continue;
            }
            const QByteArray bytes = e.payload();
            int len = maxImportMetaText;
            // In UTF-8 the bytes inside a character have the top bits 10. If the first byte to be
            // cut is such a byte, the cut moves back to where the character starts: for the third
            // byte of a character, len drops by 2. Reading at len is within bounds because the
            // text is longer than maxImportMetaText.
            while (len > 0 && (uchar(bytes.at(len)) & 0xC0) == 0x80) {
                --len;
            }
            qWarning("MIDI import: a text of track %d at tick %d is %d bytes long, cut to its first %d bytes", i + 1,
                     ie.first, e.dataLength(), len);
            e.setEData(bytes.left(len));
        }
    }
}

// Reads the file; the reason of a failure, or empty.
QString readMidiFile(QIODevice* device, MidiFile& mf)
{
    // A failed read shows itself in two ways, by returning false or by throwing a QString with the
    // reason; both end as the returned text.
    try {
        if (!mf.read(device)) {
            return QObject::tr("bad midifile: cannot read the events of track %1").arg(mf.tracks().size());
        }
    } catch (const QString& error) {
        return error;
    }
    // The limits are checked on ME_NOTE events and their lengths, so note-ons and note-offs have
    // to be merged first.
    loadMidiData(mf);
    clampMetaTexts(mf);
    const QString why = checkTimeLimit(mf);
    return why.isEmpty() ? checkTracksAndSilence(mf) : why;
}

}  // namespace

// Replaces the observer set before; an empty function ends the calls.
void setMidiImportPassObserver(std::function<void(const char*)> observer)
{
    passObserver() = std::move(observer);
}

void setMidiImportTrackObserver(std::function<void(const char*, const std::multimap<int, MTrack>&)> observer)
{
    trackObserver() = std::move(observer);
}

void loadMidiData(MidiFile& mf)
{
    // a file of no tracks opens as one of an empty track
    if (mf.tracks().isEmpty()) {
        mf.tracks().append(MidiTrack());
    }
    mf.separateChannel();
    MidiType midiType = MidiType::UNKNOWN;
    // One variable goes through all tracks, so a type found in one is known when the next is
    // examined, and the outcome is stored for the whole file.
    for (MidiTrack& t : mf.tracks()) {
        t.mergeNoteOnOffAndFindMidiType(&midiType);
    }
    mf.setMidiType(midiType);
}

// Also writes the voice into the tuplets that the chord and its notes refer to, so that both sides
// agree. The tuplet iterators must therefore still be valid when this is called.
void setChordVoice(MidiChord& chord, int voice)
{
    chord.voice = voice;
    if (chord.isInTuplet) {
        chord.tuplet->second.voice = voice;
    }
    for (MidiNote& note : chord.notes) {
        if (note.isInTuplet) {
            note.tuplet->second.voice = voice;
        }
    }
}

// Returns two maps, either of which may be empty: voice 1 goes to the second, every other voice to
// the first. The chords are copies, and the source map stays as it is.
std::vector<ChordMap> separateDrumChordsTo2Voices(const ChordMap& chords)
{
    std::vector<ChordMap> maps(2);
    for (const auto& chord : chords) {
        const int voice = chord.second.voice == 1 ? 1 : 0;
        maps[size_t(voice)].insert(chord);
    }
    return maps;
}

// Searches each voice on its own, with its own tuplet map, then puts the chords of both back into
// the track. The first voice is inserted first, so at equal times its chords precede those of the
// second.
void findAllTupletsForDrums(MTrack& track, TimeSigMap* sigmap, const ReducedFraction& basicQuant)
{
    std::vector<ChordMap> maps = separateDrumChordsTo2Voices(track.chords);
    std::vector<MidiTuplet::TupletMap> tuplets(2);
    for (size_t voice = 0; voice < 2; ++voice) {
        if (!maps[voice].empty()) {
            MidiTuplet::findAllTuplets(tuplets[voice], maps[voice], sigmap, basicQuant);
        }
    }
    track.chords.clear();
    for (size_t voice = 0; voice < 2; ++voice) {
        for (auto& chord : maps[voice]) {
            setChordVoice(chord.second, int(voice));
            track.chords.insert(chord);
        }
    }
    // the chords refer to the temporary maps until here
    track.updateTupletsFromChords();
}

// Only sets the split option of tracks that seem to be written for two hands; the chords are left
// alone. Drum tracks and tracks without chords are passed over, and without file data nothing
// happens.
void setLeftRightHandSplit(const std::multimap<int, MTrack>& tracks)
{
    MidiOperations::FileData* d = midiImportOperations.data();
    if (!d) {
        return;
    }
    auto& opers = d->trackOpers;
    for (auto it = tracks.begin(); it != tracks.end(); ++it) {
        const MTrack& track = it->second;
        const bool isDrum = track.mtrack && track.mtrack->drumTrack();
        if (isDrum || track.chords.empty()) {
            continue;
        }
        const auto next = std::next(it);
        // Two neighbouring tracks that already form a grand staff need no split. Both are skipped:
        // the second here, and the loop then steps past it.
        if (next != tracks.end() && MidiInstr::isGrandStaff(track, next->second)) {
            ++it;
            continue;
        }
        if (LRHand::needToSplit(track.chords, track.program, isDrum) && !opers.doStaffSplit.value(it->first)) {
            opers.doStaffSplit.setValue(it->first, true);
        }
    }
}

void quantizeAllTracks(std::multimap<int, MTrack>& tracks, TimeSigMap* sigmap, const ReducedFraction& lastTick)
{
    MidiOperations::FileData* d = midiImportOperations.data();
    if (!d) {
        return;
    }
    auto& opers = d->trackOpers;
    for (auto& t : tracks) {
        MTrack& track = t.second;
        if (track.chords.empty()) {
            continue;
        }
        // The steps below run with this track as the current one, and the previous one is put back
        // at the end of the loop body. An early exit added in between would have to restore it
        // too.
        const int savedTrack = midiImportOperations.currentTrack();
        midiImportOperations.setCurrentTrack(track.indexOfOperation);
        const int index = track.indexOfOperation;
        const bool isDrum = track.mtrack && track.mtrack->drumTrack();
        // Done on the first conversion only, so that values set between imports survive the next
        // one.
        if (d->processingCount == 0) {
            opers.isDrumTrack.setValue(index, isDrum);
            if (isDrum && int(opers.maxVoiceCount.value(index)) != 0) {
                opers.maxVoiceCount.setValue(index, MidiOperations::VoiceCount(0));
            }
        }
        const ReducedFraction basicQuant = Quantize::quantValueToFraction(opers.quantValue.value(index));
        MChord::setBarIndexes(track.chords, basicQuant, lastTick, sigmap);
        if (isDrum) {
            findAllTupletsForDrums(track, sigmap, basicQuant);
        } else {
            // Tuplets are searched while the chords still have their unquantized times.
            // quantizeChords then moves the chords, and removeEmptyTuplets comes last, when they
            // have settled.
            MidiTuplet::findAllTuplets(track.tuplets, track.chords, sigmap, basicQuant);
        }
        MChord::collectChords(track, ReducedFraction(2, 1), ReducedFraction(4, 3));
        Quantize::quantizeChords(track.chords, sigmap, basicQuant);
        MidiTuplet::removeEmptyTuplets(track);
        midiImportOperations.setCurrentTrack(savedTrack);
    }
}

// Works on a map of tracks up to prepareTrackList and mostly on the resulting list of staves
// afterwards. It copes without file data by leaving out what would be stored there. An exception
// from a pass goes to the caller, by which time the score may already be partly filled.
QList<MTrack> convertMidi(Score* score, const MidiFile* mf)
{
    MidiOperations::FileData* d = midiImportOperations.data();
    const bool first = isFirstConversion();
    TimeSigMap* sigmap = score->sigmap();

    auto tracks = createMTrackList(sigmap, mf);
    pass("createMTrackList", &tracks);
    if (first) {
        MidiChordName::findChordNames(tracks);
        pass("findChordNames", &tracks);
    }
    lengthenTooShortNotes(tracks);
    pass("lengthenTooShortNotes", &tracks);
    if (first) {
        if (d) {
            // The entry with key -1 is not counted.
            d->trackCount = int(std::count_if(tracks.begin(), tracks.end(),
                                              [](const std::pair<const int, MTrack>& t) { return t.first != -1; }));
        }
        MidiLyrics::extractLyricsToMidiData(mf);
        pass("extractLyricsToMidiData", &tracks);
        Quantize::setIfHumanPerformance(tracks, sigmap);
        pass("setIfHumanPerformance", &tracks);
    } else {
        // The performance is examined once. Later conversions only set the time signature again,
        // as the sigmap comes from the score passed in.
        MidiBeat::setTimeSignature(sigmap);
        pass("setTimeSignature", &tracks);
    }
    // the notes of a chord played by hand scatter by tens of milliseconds
    // around its beat: up to a 32nd note apart they are one chord
    MChord::collectChords(tracks, ReducedFraction(4, 1), ReducedFraction(1, 2));
    pass("collectChords", &tracks);
    MidiBeat::adjustChordsToBeats(tracks);
    pass("adjustChordsToBeats", &tracks);
    MChord::mergeChordsWithEqualOnTimeAndVoice(tracks);
    pass("mergeChordsWithEqualOnTimeAndVoice", &tracks);
    // The split is proposed only while the default of the option is still open, so a default that
    // was fixed beforehand wins.
    if (first && d && d->trackOpers.doStaffSplit.canRedefineDefaultLater()) {
        setLeftRightHandSplit(tracks);
        pass("setLeftRightHandSplit", &tracks);
    }
    MChord::removeOverlappingNotes(tracks);
    pass("removeOverlappingNotes", &tracks);
    LRHand::splitIntoLeftRightHands(tracks);
    pass("splitIntoLeftRightHands", &tracks);
    MidiDrum::splitDrumVoices(tracks);
    pass("splitDrumVoices", &tracks);
    MidiDrum::splitDrumTracks(tracks);
    pass("splitDrumTracks", &tracks);
    // A provisional end, needed for the bar indexes. Quantizing moves chords, so the end is found
    // again before the measures are created.
    ReducedFraction lastTick = findLastChordTick(tracks);
    pass("findLastChordTick", &tracks);
    quantizeAllTracks(tracks, sigmap, lastTick);
    pass("quantizeAllTracks", &tracks);
    // Quantizing can bring chords to the same time or make notes overlap, so these two passes,
    // already run on the unquantized chords, are repeated.
    MChord::removeOverlappingNotes(tracks);
    pass("removeOverlappingNotes", &tracks);
    MChord::mergeChordsWithEqualOnTimeAndVoice(tracks);
    pass("mergeChordsWithEqualOnTimeAndVoice", &tracks);
    Simplify::simplifyDurationsNotDrums(tracks, sigmap);
    pass("simplifyDurationsNotDrums", &tracks);
    // Durations are simplified a second time only if separateVoices returns true, since notes
    // moved to other voices leave different durations to simplify.
    if (MidiVoice::separateVoices(tracks, sigmap)) {
        Simplify::simplifyDurationsNotDrums(tracks, sigmap);
    }
    pass("separateVoices", &tracks);
    Simplify::simplifyDurationsForDrums(tracks, sigmap);
    pass("simplifyDurationsForDrums", &tracks);
    MChord::splitUnequalChords(tracks);
    pass("splitUnequalChords", &tracks);

    // From here on the staves come from trackList, but the map stays in use: the last tick, the
    // keys of the meta track and the tempo are still taken from it.
    QList<MTrack> trackList = prepareTrackList(tracks);
    pass("prepareTrackList");
    MidiInstr::setGrandStaffProgram(trackList);
    pass("setGrandStaffProgram");
    MidiInstr::findInstrumentsForAllTracks(trackList, false);
    pass("findInstrumentsForAllTracks");
    MidiInstr::createInstruments(score, trackList);
    pass("createInstruments");
    MidiDrum::setStaffBracketForDrums(trackList);
    pass("setStaffBracketForDrums");
    const ReducedFraction firstTick = findFirstChordTick(trackList);
    pass("findFirstChordTick");
    // the measures end with the last quantized note: a note let go a little
    // after a bar line adds no bar
    lastTick = findLastChordTick(tracks);
    if (lastTick == ReducedFraction(0, 1)) {
        // no notes: the file's length, at least one measure
        lastTick = std::max(toCantoviaTicks(mf->endTick(), mf->division(), mf->isDivisionInTps()),
                            ReducedFraction::fromTicks(1));
    }
    // Comes before createNotes, which needs measures to put the notes into.
    createMeasures(firstTick, lastTick, score);
    pass("createMeasures");
    processNonLyricMeta(trackList);
    pass("processNonLyricMeta");
    setTrackInfo(trackList, mf->midiType());
    pass("setTrackInfo");
    createKeys(trackList, findMetaTrackKeys(tracks));
    pass("createKeys");
    MidiKey::recognizeMainKeySig(trackList);
    pass("recognizeMainKeySig");
    createNotes(lastTick, trackList);
    pass("createNotes");
    MidiInstr::createInstrumentChanges(trackList, mf->midiType());
    pass("createInstrumentChanges");
    for (const MTrack& track : trackList) {
        const auto swing = d ? d->trackOpers.swing.value(track.indexOfOperation) : MidiOperations::Swing(0);
        Swing::detectSwing(track.staff, swing);
    }
    pass("detectSwing");
    for (const MTrack& track : trackList) {
        MidiClef::createClefs(track.staff, track.indexOfOperation, track.mtrack && track.mtrack->drumTrack());
    }
    pass("createClefs");
    createTimeSignatures(score);
    pass("createTimeSignatures");
    // Waits until all notes exist, since a tie joins two of them.
    score->connectTies(false);
    pass("connectTies");
    MidiLyrics::setLyricsToScore(trackList);
    pass("setLyricsToScore");
    MidiTempo::setTempo(tracks, score);
    pass("setTempo");
    MidiChordName::setChordNames(trackList);
    pass("setChordNames");
    return trackList;
}

// On failure the reason is left in Canzo::lastError, except for an empty name, which only returns
// NotFound.
ScoreFileError importMidi(MasterScore* score, const QString& name)
{
    if (name.isEmpty()) {
        return ScoreFileError::NotFound;
    }
    // Stands before the call of data(), which takes no name and answers for the current file. The
    // object lives until the function returns, by whichever path.
    MidiOperations::CurrentFileSaver currentFile(midiImportOperations, name);
    midiImportOperations.addNewMidiFile(name);
    MidiOperations::FileData* d = midiImportOperations.data();

    // Once an import has succeeded, the file on disk is not opened again; the kept events are
    // converted with the options as they are now.
    if (d->processingCount == 0) {
        QFile fp(name);
        if (!fp.open(QIODevice::ReadOnly)) {
            Canzo::lastError = QObject::tr("Cannot open file %1: %2").arg(name, fp.errorString());
            return ScoreFileError::OpenError;
        }
        MidiFile mf;
        const QString error = readMidiFile(&fp, mf);
        fp.close();
        if (!error.isEmpty()) {
            Canzo::lastError = error;
            // Without a GUI there is no dialog, and the reason is found in Canzo::lastError alone.
            if (!Canzo::noGui) {
                cvCore->warnOfFailure(QObject::tr("Load MIDI"), QObject::tr("Load failed: %1").arg(error),
                                      QObject::tr("Quit"));
            }
            return ScoreFileError::BadFormat;
        }
        midiImportOperations.setMidiFileData(name, mf);
    }
    try {
        // Assigned only when convertMidi returns, so a conversion that throws leaves the tracks of
        // the last successful one in place.
        d->tracks = convertMidi(score, midiImportOperations.midiFile(name));
    } catch (const std::overflow_error&) {
        Canzo::lastError = QObject::tr("bad midifile: a time of the file is out of range");
        return ScoreFileError::BadFormat;
    } catch (const std::length_error& e) {
        Canzo::lastError = QObject::tr("bad midifile: %1").arg(QString::fromStdString(e.what()));
        return ScoreFileError::BadFormat;
    }
    // Not reached after a failure: the count then stays as it was, and a file that has never been
    // converted is read afresh next time.
    ++d->processingCount;
    return ScoreFileError::NoError;
}

}  // namespace Cv
