/*
 * Matches imported tracks with instrument templates and builds the parts and staves from them.
 * findInstrumentsForAllTracks stores a ranked list of candidates for each track in the import
 * data, and chosenTemplate reads the selected one back. createInstruments then makes one part for
 * each track or group of adjacent tracks and gives every track its staff. createInstrumentChanges
 * depends on those staves and on segments already in the score, so it comes last.
 * setGrandStaffProgram and createInstruments find the groups with the same tests.
 */
#include "midiinstr.h"

#include <algorithm>
#include <climits>
#include <map>
#include <set>
#include <vector>

#include <QObject>

#include "instruments/drumset.h"
#include "instruments/instrument.h"
#include "text/instrumentchange.h"
#include "instruments/instrumentgroup.h"
#include "instruments/instrumenttemplate.h"
#include "mchord.h"
#include "midi/midiinstrument.h"
#include "midioperationsdata.h"
#include "model/part.h"
#include "model/score.h"
#include "model/segment.h"
#include "model/staff.h"
#include "style/stafftype.h"

namespace Cv {
namespace MidiInstr {

namespace {

using Templates = QList<const InstrumentTemplate*>;

bool isDrum(const MTrack& track)
{
    return track.mtrack && track.mtrack->drumTrack();
}

bool isTablature(const InstrumentTemplate* t)
{
    return t->staffTypePreset && t->staffTypePreset->group() == StaffGroup::TAB;
}

std::set<int> findAllPitches(const MTrack& track)
{
    std::set<int> pitches;
    for (const auto& chord : track.chords) {
        for (const MidiNote& note : chord.second.notes) {
            pitches.insert(note.pitch);
        }
    }
    return pitches;
}

std::set<int> findNotEmptyDrumPitches(const Drumset* drumset)
{
    std::set<int> pitches;
    for (int pitch = 0; pitch < 128; ++pitch) {
        if (drumset->isValid(pitch)) {
            pitches.insert(pitch);
        }
    }
    return pitches;
}

// One undefined pitch is enough to rule a drum template out, since that note would have no place
// in its drum set.
bool hasNotDefinedDrumPitch(const std::set<int>& trackPitches, const std::set<int>& drumPitches)
{
    for (int pitch : trackPitches) {
        if (drumPitches.find(pitch) == drumPitches.end()) {
            return true;
        }
    }
    return false;
}

// The search ends at the first group with this id, even if the instrument is not in it.
const InstrumentTemplate* findInstrument(const QString& groupId, const QString& instrId)
{
    for (const InstrumentGroup* group : instrumentGroups()) {
        if (group->id != groupId) {
            continue;
        }
        for (const InstrumentTemplate* t : group->instrumentTemplates) {
            if (t->id == instrId) {
                return t;
            }
        }
        return nullptr;
    }
    return nullptr;
}

// Takes the template with the highest program below the track's own: for program 45 and templates
// at 40, 43 and 48 it is the one at 43. On equal programs the first one found stays. Null when no
// lower program exists.
const InstrumentTemplate* findClosestInstrument(const MTrack& track)
{
    int maxLessProgram = -1;
    const InstrumentTemplate* closest = nullptr;
    for (const InstrumentGroup* group : instrumentGroups()) {
        for (const InstrumentTemplate* t : group->instrumentTemplates) {
            if (isTablature(t) || t->useDrumset != isDrum(track)) {
                continue;
            }
            for (const Channel& channel : t->channel) {
                if (channel.program() < track.program && channel.program() > maxLessProgram) {
                    maxLessProgram = channel.program();
                    closest = t;
                    break;
                }
            }
        }
    }
    return closest;
}

// Collects the templates that have exactly the track's program. Only if there are none do the
// substitutes below apply, so the list can still be empty at the end.
Templates findInstrumentsForProgram(const MTrack& track)
{
    Templates candidates;
    const bool drum = isDrum(track);
    // Pitches matter only for drums, where they select a sound and have to exist in the drum set.
    const std::set<int> trackPitches = drum ? findAllPitches(track) : std::set<int>();
    for (const InstrumentGroup* group : instrumentGroups()) {
        for (const InstrumentTemplate* t : group->instrumentTemplates) {
            if (isTablature(t) || t->useDrumset != drum) {
                continue;
            }
            std::set<int> drumPitches;
            if (t->drumset) {
                drumPitches = findNotEmptyDrumPitches(t->drumset.get());
            }
            for (const Channel& channel : t->channel) {
                if (channel.program() != track.program) {
                    continue;
                }
                if (!drum || !hasNotDefinedDrumPitch(trackPitches, drumPitches)) {
                    candidates.append(t);
                }
                // Leaves the channels after the first match, so a template with several channels
                // of this program is listed once.
                break;
            }
        }
    }
    if (!candidates.isEmpty()) {
        return candidates;
    }
    // The named substitutes may be absent from the loaded instrument groups; a null must not get
    // into the list here, because findSuitableInstruments tests whether it is empty.
    auto add = [&candidates](const InstrumentTemplate* t) {
        if (t) {
            candidates.append(t);
        }
    };
    const int program = track.program;
    if (program == 55) {
        add(findInstrument("electronic-instruments", "brass-synthesizer"));
    } else if (program == 110) {
        add(findInstrument("strings", "violin"));
    } else if (program >= 80 && program <= 103) {
        add(findInstrument("electronic-instruments", drum ? "percussion-synthesizer" : "effect-synth"));
    } else if (program >= 112 && program <= 127 && drum) {
        // a melodic track keeps its pitches: only a drum track becomes a drum
        add(findInstrument("unpitched-percussion", "snare-drum"));
    } else if (program == 36 || program == 37) {
        // Both are offered; the sorting by pitch range decides which comes first.
        add(findInstrument("plucked-strings", "electric-bass"));
        add(findInstrument("plucked-strings", "5-string-electric-bass"));
    } else {
        add(findClosestInstrument(track));
    }
    return candidates;
}

// A track without notes returns INT_MAX and -1, which lie outside no ordinary pitch range, so
// findMaxPitchDiff gives 0 and the other criteria decide.
std::pair<int, int> findMinMaxPitch(const MTrack& track)
{
    int minPitch = INT_MAX;
    int maxPitch = -1;
    for (const auto& chord : track.chords) {
        for (const MidiNote& note : chord.second.notes) {
            minPitch = std::min(minPitch, note.pitch);
            maxPitch = std::max(maxPitch, note.pitch);
        }
    }
    return { minPitch, maxPitch };
}

// The larger of the two overshoots, not their sum: notes from 40 to 90 against a range of 48 to 84
// miss by 8 below and 6 above, which gives 8.
int findMaxPitchDiff(const std::pair<int, int>& minMax, const InstrumentTemplate* t)
{
    int diff = 0;
    if (minMax.first < t->minPitchP) {
        diff = t->minPitchP - minMax.first;
    }
    if (minMax.second > t->maxPitchP) {
        diff = std::max(diff, minMax.second - t->maxPitchP);
    }
    return diff;
}

bool hasCommonGenre(const InstrumentTemplate* t)
{
    return t->genres.contains("common");
}

// Each criterion counts only when the ones before it are equal: the pitch misfit, then having a
// drum set, then the common genre, then the number of genres. The sort is stable, so full ties
// keep the order of the instrument groups.
void sortInstrumentTemplates(Templates& templates, const std::pair<int, int>& minMax)
{
    std::stable_sort(templates.begin(), templates.end(),
                     [&minMax](const InstrumentTemplate* x, const InstrumentTemplate* y) {
        const int diffX = findMaxPitchDiff(minMax, x);
        const int diffY = findMaxPitchDiff(minMax, y);
        if (diffX != diffY) {
            return diffX < diffY;
        }
        const bool drumX = bool(x->drumset);
        const bool drumY = bool(y->drumset);
        if (drumX != drumY) {
            return drumX;
        }
        const bool commonX = hasCommonGenre(x);
        const bool commonY = hasCommonGenre(y);
        if (commonX != commonY) {
            return commonX;
        }
        return x->genres.size() > y->genres.size();
    });
}

Templates findSuitableInstruments(const MTrack& track)
{
    Templates templates = findInstrumentsForProgram(track);
    if (templates.isEmpty()) {
        return templates;
    }
    sortInstrumentTemplates(templates, findMinMaxPitch(track));
    // The last entry stands for no template. It is added after the sort, whose comparison
    // dereferences each entry. An empty list stays without it, and chosenTemplate returns null in
    // both cases.
    templates.append(nullptr);
    return templates;
}

// Tracks without a MIDI track match nothing, not even each other.
bool isSameChannel(const MTrack& a, const MTrack& b)
{
    return a.mtrack && b.mtrack && a.mtrack->outChannel() == b.mtrack->outChannel();
}

bool is3StaffOrgan(int program)
{
    return program >= 16 && program <= 20;
}

// The bound is tested before the second track is read, so the last track of the list gives false.
bool areNext2GrandStaff(int i, const QList<MTrack>& tracks)
{
    return i + 1 < tracks.size() && isGrandStaff(tracks[i], tracks[i + 1]);
}

// Three adjacent tracks on one channel, the first with an organ program. The first two must pass
// the grand staff test, so a triple passes the two-staff test as well and has to be tried first.
bool areNext3OrganStaff(int i, const QList<MTrack>& tracks)
{
    return i + 2 < tracks.size() && is3StaffOrgan(tracks[i].program) && isGrandStaff(tracks[i], tracks[i + 1])
           && isSameChannel(tracks[i + 1], tracks[i + 2]);
}

}  // namespace

// The chosen template of a track; an index outside the list counts as the default.
const InstrumentTemplate* chosenTemplate(int trackIndex)
{
    const MidiOperations::FileData* d = midiImportOperations.data();
    if (!d) {
        return nullptr;
    }
    const Templates& list = d->trackOpers.cvInstrList.value(trackIndex);
    int index = d->trackOpers.cvInstrIndex.value(trackIndex);
    if (index < 0 || index >= list.size()) {
        // The default is checked again below because it can miss too: with an empty list a default
        // of 0 is already outside.
        index = d->trackOpers.cvInstrIndex.defaultValue();
    }
    if (index < 0 || index >= list.size()) {
        return nullptr;
    }
    return list[index];
}

// The program can carry its bank: bits 16 and up hold the high bank, bits 8 to 15 the low bank and
// the lowest 8 bits the program. 0x010205 is split into 1, 2 and 5. A program of -1 is looked up
// as 0 with both banks left at -1.
QString instrumentName(MidiType type, int program, bool isDrumTrack)
{
    if (isDrumTrack) {
        return QStringLiteral("Percussion");
    }
    int hbank = -1;
    int lbank = -1;
    if (program == -1) {
        program = 0;
    } else {
        hbank = (program >> 16);
        lbank = (program >> 8) & 0xff;
        program = program & 0xff;
    }
    return MidiInstrument::instrName(int(type), hbank, lbank, program);
}

// The template's track name comes first, then its first long name; empty without a template or
// when it has neither.
QString cvInstrName(int trackIndex)
{
    const InstrumentTemplate* t = chosenTemplate(trackIndex);
    if (!t) {
        return QString();
    }
    if (!t->trackName.isEmpty()) {
        return t->trackName;
    }
    if (!t->longNames.isEmpty()) {
        return t->longNames.front().name;
    }
    return QString();
}

QString concatenateWithComma(const QString& left, const QString& right)
{
    if (left.isEmpty()) {
        return right;
    }
    if (right.isEmpty()) {
        return left;
    }
    return left + ", " + right;
}

// Only the first track's program is tested. The second may still have its own, which
// setGrandStaffProgram replaces.
bool isGrandStaff(const MTrack& t1, const MTrack& t2)
{
    return isSameChannel(t1, t2) && MChord::isGrandStaffProgram(t1.program) && !isDrum(t1) && !isDrum(t2);
}

void setGrandStaffProgram(QList<MTrack>& tracks)
{
    for (int i = 0; i < tracks.size();) {
        // A group is stepped over as a whole, so a track belongs to one group at most.
        if (areNext3OrganStaff(i, tracks)) {
            tracks[i + 1].program = tracks[i].program;
            tracks[i + 2].program = tracks[i].program;
            // "Organ" becomes "Organ, Manual", and an empty name becomes just "Manual".
            tracks[i].name = concatenateWithComma(tracks[i].name, "Manual");
            tracks[i + 1].name.clear();
            tracks[i + 2].name = concatenateWithComma(tracks[i + 2].name, "Pedal");
            i += 3;
        } else if (areNext2GrandStaff(i, tracks)) {
            tracks[i + 1].program = tracks[i].program;
            // Two different names cannot both name one instrument, so both are dropped; equal
            // names stay.
            if (tracks[i].name != tracks[i + 1].name) {
                tracks[i].name.clear();
                tracks[i + 1].name.clear();
            }
            i += 2;
        } else {
            ++i;
        }
    }
}

void findInstrumentsForAllTracks(const QList<MTrack>& tracks, bool forceReload)
{
    MidiOperations::FileData* d = midiImportOperations.data();
    if (!d) {
        return;
    }
    auto& opers = d->trackOpers;
    // Without forceReload the lists are made only while processingCount is 0, so later passes keep
    // the lists and the selection that refers to them.
    if (forceReload) {
        opers.cvInstrList.clearValues();
    } else if (d->processingCount != 0) {
        return;
    }
    for (const MTrack& track : tracks) {
        opers.cvInstrList.setValue(track.indexOfOperation, findSuitableInstruments(track));
        if (!opers.cvInstrList.value(track.indexOfOperation).isEmpty()) {
            // The list starts with the best match, which makes 0 the default. chosenTemplate also
            // falls back to it for an index outside the list.
            opers.cvInstrIndex.setDefaultValue(0);
        }
    }
}

// Takes the template, the program and the volume of a group from its first track. The programs
// should have been through setGrandStaffProgram, since the grouping below depends on them.
void createInstruments(Score* score, QList<MTrack>& tracks)
{
    for (int i = 0; i < tracks.size();) {
        MTrack& track = tracks[i];
        Part* part = new Part(score);
        const InstrumentTemplate* t = chosenTemplate(track.indexOfOperation);
        if (t) {
            part->initFromInstrTemplate(t);
        } else {
            // Keeps the lowest 7 bits and drops the bank: 0x010205 leaves 5.
            part->setMidiProgram(track.program & 0x7F);
        }
        // The organ test goes first, because its first two staves alone would pass as a pair. The
        // staves have to be created before part->staff() can return them.
        const int staffCount = areNext3OrganStaff(i, tracks) ? 3 : areNext2GrandStaff(i, tracks) ? 2 : 1;
        part->setStaves(staffCount);

        Staff* first = part->staff(0);
        if (staffCount > 1) {
            if (t) {
                first->setBarLineSpan(t->barlineSpan[0]);
                first->setBracketType(0, t->bracket[0]);
            } else {
                first->setBarLineSpan(1);
                first->setBracketType(0, BracketType::BRACE);
            }
            // The bracket covers two staves even with three, so the third staff of an organ stays
            // outside it.
            first->setBracketSpan(0, 2);
        } else if (isDrum(track)) {
            if (const StaffType* perc = StaffType::presetFromXmlName("perc5Line")) {
                first->setStaffType(Fraction(0, 1), *perc);
            }
            // A template brings its own drum set; without one the part uses the standard set.
            if (!t) {
                part->instrument()->setDrumset(smDrumset);
            }
        }
        if (t) {
            for (int k = 0; k < staffCount; ++k) {
                Staff* staff = part->staff(k);
                if (t->staffTypePreset) {
                    staff->init(t, nullptr, k);
                    staff->setStaffType(Fraction(0, 1), *t->staffTypePreset);
                }
                // MidiClef::createClefs leaves this clef in place when the template does not use
                // both treble and bass.
                staff->setDefaultClefType(t->clefType(k));
            }
        }
        for (int k = 0; k < staffCount; ++k) {
            // This link is what later steps use to get from a track to its staff, part and score.
            tracks[i + k].staff = part->staff(k);
        }
        // One volume at time 0 holds for the whole track and becomes the channel volume. With more
        // values, or a later one, the channel keeps its own.
        if (track.volumes.size() == 1 && track.volumes.begin()->first == ReducedFraction(0, 1)) {
            if (Channel* channel = part->instrument()->channel(0)) {
                channel->setVolume(track.volumes.begin()->second);
            }
        }
        score->appendPart(part);
        i += staffCount;
    }
}

namespace {

// The programs of a track's changes after its first note, by file tick; the
// ones before give the instrument it starts with.
std::vector<std::pair<int, int>> programChangesAfterStart(const MidiTrack& track)
{
    // A program event before the first note in event order is left out; from then on each is kept,
    // even if it repeats the program before it.
    std::vector<std::pair<int, int>> changes;
    bool noteSeen = false;
    for (const auto& ie : track.events()) {
        if (ie.second.type() == ME_NOTE) {
            noteSeen = true;
        } else if (ie.second.type() == ME_PROGRAM && noteSeen) {
            changes.emplace_back(ie.first, ie.second.dataB());
        }
    }
    return changes;
}

// The chords of the tracks of a part, as (first note's time in the file,
// time in the score), ordered by the first.
std::vector<std::pair<ReducedFraction, ReducedFraction>> chordsOfPart(const QList<MTrack>& tracks, const Part* part)
{
    std::vector<std::pair<ReducedFraction, ReducedFraction>> chords;
    for (const MTrack& track : tracks) {
        // Compares the part and not the staff, so all staves of a grand staff contribute their
        // chords.
        if (!track.staff || track.staff->part() != part) {
            continue;
        }
        for (const auto& chord : track.chords) {
            if (chord.second.notes.isEmpty()) {
                continue;
            }
            // Notes gathered into one chord can have started at different times in the file, and
            // the earliest counts. The empty chord was skipped above because front() needs a note.
            ReducedFraction first = chord.second.notes.front().origOnTime;
            for (const MidiNote& note : chord.second.notes) {
                first = std::min(first, note.origOnTime);
            }
            chords.emplace_back(first, chord.first);
        }
    }
    // The chords come from several tracks one after another, and the binary search in
    // createInstrumentChanges needs them in order of file time.
    std::sort(chords.begin(), chords.end());
    return chords;
}

}  // namespace

void createInstrumentChanges(const QList<MTrack>& tracks, MidiType type)
{
    for (const MTrack& track : tracks) {
        // A part with several staves is handled once, through its top staff.
        if (!track.staff || !track.staff->isTop() || !track.mtrack || isDrum(track)) {
            continue;
        }
        const std::vector<std::pair<int, int>> changes = programChangesAfterStart(*track.mtrack);
        if (changes.empty()) {
            continue;
        }
        Part* part = track.staff->part();
        const auto chords = chordsOfPart(tracks, part);
        // each change sounds from the first note played at or after it; of
        // several before one note the last
        std::map<ReducedFraction, int> programs;
        for (const auto& change : changes) {
            const ReducedFraction time = toCantoviaTicks(change.first, track.division, track.isDivisionInTps);
            // Compares file times only; the second value of the searched pair is a filler. With
            // chords at 1/4 and 1/2, changes at 3/8 and 7/16 both land on the chord at 1/2, and
            // the second overwrites the first. A change after the last chord is dropped.
            const auto chord = std::lower_bound(chords.begin(), chords.end(), std::make_pair(time, ReducedFraction(0, 1)),
                                                [](const auto& a, const auto& b) { return a.first < b.first; });
            if (chord != chords.end()) {
                programs[chord->second] = change.second;
            }
        }
        Score* score = part->score();
        // Cut to 7 bits as in createInstruments, so that a bank in the track's program does not
        // make an equal program look different.
        int current = track.program & 0x7F;
        for (const auto& p : programs) {
            // Repeated programs leave no mark: starting at 0, the series 0, 40, 40, 0 gives two
            // changes, to 40 and back to 0.
            if (p.second == current) {
                continue;
            }
            const Fraction tick = p.first.fraction();
            Segment* seg = score->tick2segment(tick, true, SegmentType::ChordRest);
            // A change needs a segment at exactly this time. One that is skipped here leaves
            // current as it was, so the next change is compared with the last one placed.
            if (!seg || seg->tick() != tick) {
                continue;
            }
            current = p.second;
            QString name = instrumentName(type == MidiType::UNKNOWN ? MidiType::GM : type, current, false);
            if (name.isEmpty()) {
                name = QObject::tr("Instrument change");
            }
            // Starts from the instrument in force at this time, so what is not overwritten below,
            // such as its pitch ranges, carries over.
            Instrument instr(*part->instrument(tick));
            if (Channel* channel = instr.channel(0)) {
                channel->setProgram(current);
                // The collected changes hold a program number without a bank.
                channel->setBank(0);
            }
            instr.setLongName(name);
            instr.setShortName(name);
            instr.setTrackName(name);
            InstrumentChange* ic = new InstrumentChange(instr, score);
            ic->setTrack(score->staffIdx(part) * VOICES);
            ic->setPlainText(name);
            seg->add(ic);
        }
    }
}

// The candidate lists hold plain pointers to templates, so they have to be rebuilt for every file
// once the templates are replaced.
void instrumentTemplatesChanged()
{
    const QString saved = midiImportOperations.currentMidiFile();
    for (const QString& file : midiImportOperations.allMidiFiles()) {
        // data() returns the data of the current file, so each file is made current in turn and
        // the former one is restored at the end.
        midiImportOperations.setCurrentMidiFile(file);
        if (const MidiOperations::FileData* d = midiImportOperations.data()) {
            // Forced, because files already processed would otherwise keep their old lists.
            findInstrumentsForAllTracks(d->tracks, true);
        }
    }
    midiImportOperations.setCurrentMidiFile(saved);
}

}  // namespace MidiInstr
}  // namespace Cv
