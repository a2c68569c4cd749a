/*
 * Decodes chord names from sequencer-specific meta events and writes them into the score as
 * Harmony elements. findChordNames first collects the names in the current file's import data,
 * keyed by their time in the file. setChordNames later looks them up through the origOnTime of
 * each chord's notes, so a chord that was moved to another score time still finds its name. By
 * then the tracks need their staves and the score its measures.
 */
#include "midichordname.h"

#include <set>

#include "text/harmony.h"
#include "model/measure.h"
#include "midi/midievent.h"
#include "midi/miditrack.h"
#include "midioperationsdata.h"
#include "model/score.h"
#include "model/segment.h"
#include "model/staff.h"

namespace Cv {
namespace MidiChordName {

namespace {

const char* const noteTexts[] = { "", "C", "D", "E", "F", "G", "A", "B" };
// Index 3 is the natural: the signs run from three flats at 0 to three sharps at 6.
const char* const accidentalTexts[] = { "bbb", "bb", "b", "", "#", "##", "###" };
const char* const typeTexts[] = {
    "", "6", "Maj7", "Maj7#11", "Maj9", "Maj9", "6(9)", "aug", "m", "m6", "m7", "m7b5",
    "m9", "m9", "m7(11)", "mMaj7", "mMaj9", "dim", "dim7", "7", "7sus4", "7b5", "9", "7#11",
    "7(13)", "7b9", "7b13", "7#9", "Maj7#5", "7#5", "", "5", "sus4", "sus2", "N.C."
};

// An index outside the table gives an empty string, so an unknown byte shortens the name instead
// of reading past the array.
template<size_t N>
QString tableText(const char* const (&table)[N], int index)
{
    return index >= 0 && size_t(index) < N ? QString(table[index]) : QString();
}

}  // namespace

int readFirstHalf(unsigned char byte)
{
    return (byte >> 4) & 0x0f;
}

int readSecondHalf(unsigned char byte)
{
    return byte & 0x0f;
}

// The low nibble picks the note and the high nibble the accidental: 0x22 gives "D" and "b", hence
// "Db", while 0x31 gives a plain "C".
QString readChordRoot(unsigned char byte)
{
    return tableText(noteTexts, readSecondHalf(byte)) + tableText(accidentalTexts, readFirstHalf(byte));
}

QString readChordType(unsigned char byte)
{
    return tableText(typeTexts, byte);
}

QString readChordName(const MidiEvent& event)
{
    if (event.type() != ME_META || event.metaType() != 0x7f) {
        return QString();
    }
    const QByteArray data = event.payload();
    // Three fixed bytes mark a chord name and at least the root must follow; the type, the bass
    // root and the bass type are each optional.
    if (data.size() <= 3 || uchar(data[0]) != 0x43 || uchar(data[1]) != 0x7b || uchar(data[2]) != 0x01) {
        return QString();
    }
    QString text = readChordRoot(uchar(data[3]));
    if (data.size() > 4) {
        text += readChordType(uchar(data[4]));
    }
    if (data.size() > 5) {
        const QString bass = readChordRoot(uchar(data[5]));
        if (!bass.isEmpty()) {
            const QString bassType = data.size() > 6 ? readChordType(uchar(data[6])) : QString();
            // A bass chord that spells the same as the main chord adds just its root: "Cm" over C
            // with type "m" becomes "Cm/C". Otherwise the bass type is kept as well.
            text += bass + bassType == text ? "/" + bass : "/" + bass + bassType;
        }
    }
    return text;
}

QString findChordName(const QList<MidiNote>& notes, const std::multimap<ReducedFraction, QString>& chordNames)
{
    for (const MidiNote& note : notes) {
        const auto range = chordNames.equal_range(note.origOnTime);
        if (range.first == range.second) {
            continue;
        }
        QStringList names;
        for (auto it = range.first; it != range.second; ++it) {
            names << it->second;
        }
        return names.join('\n');
    }
    return QString();
}

void findChordNames(const std::multimap<int, MTrack>& tracks)
{
    MidiOperations::FileData* d = midiImportOperations.data();
    if (!d) {
        return;
    }
    for (const auto& t : tracks) {
        const MTrack& track = t.second;
        if (!track.mtrack) {
            continue;
        }
        for (const auto& e : track.mtrack->events()) {
            const QString name = readChordName(e.second);
            if (!name.isEmpty()) {
                // The lookup in findChordName needs an exact match, so file ticks are converted
                // with the track's own division. Several names at one time are all kept.
                d->chordNames.insert({ toCantoviaTicks(e.first, track.division, track.isDivisionInTps), name });
            }
        }
    }
}

void setChordNames(QList<MTrack>& tracks)
{
    const MidiOperations::FileData* d = midiImportOperations.data();
    if (!d || d->chordNames.empty() || !d->trackOpers.showChordNames.value()) {
        return;
    }
    // Shared by all tracks, so one score time gets at most one symbol even if several tracks or
    // voices have a chord there.
    std::set<ReducedFraction> labelled;
    for (const MTrack& track : tracks) {
        if (!track.staff) {
            continue;
        }
        Score* score = track.staff->score();
        for (const auto& chord : track.chords) {
            if (labelled.count(chord.first)) {
                continue;
            }
            const QString text = findChordName(chord.second.notes, d->chordNames);
            if (text.isEmpty()) {
                continue;
            }
            const Fraction tick = chord.first.fraction();
            Measure* measure = score->tick2measure(tick);
            if (!measure) {
                continue;
            }
            // Marked only once a measure is found; until then another chord at this time may still
            // take the name.
            labelled.insert(chord.first);
            Harmony* harmony = new Harmony(score);
            harmony->setHarmony(text);
            harmony->setTrack(track.staff->idx() * VOICES);
            measure->getSegmentR(SegmentType::ChordRest, tick - measure->tick())->add(harmony);
        }
    }
}

}  // namespace MidiChordName
}  // namespace Cv
