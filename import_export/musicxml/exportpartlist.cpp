// The MusicXML part list: part groups, score and MIDI instruments.

#include "exportpartlist.h"
#include "musicxmlsupport.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "canzotexttomxml.h"
#include "instruments/channel.h"
#include "notes/chord.h"
#include "notes/chordrestwalk.h"
#include "instruments/drumset.h"
#include "model/masterscore.h"
#include "instruments/midimapping.h"
#include "notes/note.h"
#include "model/part.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "file/xmlwriter.h"

namespace Cv {

namespace {

// Writes the MusicXML part-list: before each part the starts of its groups, then its score-part
// with names and sounds, then the stops of groups that end there. writePartList drives this with a
// running staff count and eight group slots, each holding the staff count at which its group ends,
// or -1 when free. Bar line runs across parts are worked out beforehand, because a group must
// start before its first part. Instrument ids come from part and instrument numbers, so a sound's
// score-instrument and midi-instrument must be given the same pair.
constexpr int partListGroupSlots = 8;

// The mapping entry of an instrument's channel, or null.
const MidiMapping* partListChannelMapping(const Instrument* instr, const Score* score, int channel = 0)
{
    const Channel* ch = instr->channel(channel);
    const MasterScore* ms = score ? score->masterScore() : nullptr;
    // The channel's number is an index into the master score's mapping table, so a negative or too
    // large one counts as no mapping.
    if (!ch || !ms || ch->channel() < 0 || ch->channel() >= int(ms->midiMapping().size())) {
        return nullptr;
    }
    return &ms->midiMapping()[size_t(ch->channel())];
}

// The first free group slot, or -1.
int partListFreeGroupSlot(const std::array<int, partListGroupSlots>& groupEnd)
{
    for (int i = 0; i < partListGroupSlots; ++i) {
        if (groupEnd[size_t(i)] == -1) {
            return i;
        }
    }
    return -1;
}

// Whether the bar lines of count staves from first go through all of them.
bool partListBarLinesJoined(const Score* score, int first, int count)
{
    // The last staff is left out, since its span only matters for what lies below it: first 2 and
    // count 3 test staves 2 and 3. A count of 1 tests nothing and is joined.
    for (int i = first; i < first + count - 1; ++i) {
        if (i >= score->nstaves() || score->staff(i)->barLineSpan() == 0) {
            return false;
        }
    }
    return true;
}

// For each part the last part of the run of parts from it whose bar lines
// are joined through all their staves, when a group must say so; -1 else.
// A group from a bracket that joins them says it already; a part alone has
// its own group or takes its staves' joining from their kind.
std::vector<int> partListBarLineRuns(const Score* score, const std::vector<std::pair<int, int>>& joinedGroups)
{
    const QList<Part*>& parts = score->parts();
    std::vector<int> runs(size_t(parts.size()), -1);
    int p = 0;
    while (p < parts.size()) {
        int q = p;
        const int first = score->staffIdx(parts.at(p));
        // The count reaches just to the first staff of the next part, so this tests the staves of
        // the run so far, down to the gap before that part. The inner staves of the part being
        // added are not tested yet.
        while (q + 1 < parts.size()
               && partListBarLinesJoined(score, first, score->staffIdx(parts.at(q + 1)) - first + 1)) {
            ++q;
        }
        if (q > p) {
            const int count = score->staffIdx(parts.at(q)) + parts.at(q)->nstaves() - first;
            // Only here are the inner staves of the last part tested too. With parts of 1 and 2
            // staves from staff 0, the loop tested staff 0 alone, and count 3 now adds staff 1.
            if (partListBarLinesJoined(score, first, count)
                && std::find(joinedGroups.begin(), joinedGroups.end(), std::make_pair(first, count))
                   == joinedGroups.end()) {
                runs[size_t(p)] = q;
            }
        }
        // Going on behind the run keeps runs from overlapping, so a part belongs to one run at
        // most.
        p = q + 1;
    }
    return runs;
}

// Gives each drum sound its own instrument, numbered pitch + 1. The sounds are the pitches the
// drumset defines, played or not, and those that notes or grace notes use without a definition,
// which get a generic name. Pitch 35 in part 1 becomes P1-I36 with midi-unpitched 36.
void partListDrumInstruments(XmlWriter& xml, const Score* score, const Part* part, int partNr)
{
    std::set<int> pitches;
    forAllChordRests(score, part->startTrack(), part->endTrack(), [&pitches](ChordRest* cr) {
        if (cr->type() == ElementType::CHORD) {
            const Chord* c = static_cast<const Chord*>(cr);
            for (const Chord* g : c->graceNotesBefore()) {
                collectPitches(g, pitches);
            }
            collectPitches(c, pitches);
            for (const Chord* g : c->graceNotesAfter()) {
                collectPitches(g, pitches);
            }
        }
        return true;
    });

    const Instrument* instr = part->instrument();
    const Drumset* drumset = instr->drumset();
    auto defined = [drumset](int pitch) { return drumset && drumset->isValid(pitch); };
    for (int pitch = 0; pitch < 128; ++pitch) {
        if (defined(pitch)) {
            writeScoreInstrument(xml, partNr, pitch + 1, drumset->name(pitch));
        } else if (pitches.count(pitch)) {
            writeScoreInstrument(xml, partNr, pitch + 1, QString("Instrument %1").arg(pitch + 1));
        }
    }
    const int port = part->midiPort();
    if (port >= 0 && port <= 15) {
        xml.tag(QString("midi-device port=\"%1\"").arg(port + 1), QString());
    }
    // A second loop, because MusicXML wants all score-instrument elements of a part before its
    // first midi-device or midi-instrument. The condition must match the first loop's, or an id
    // would be left without its counterpart.
    for (int pitch = 0; pitch < 128; ++pitch) {
        if (defined(pitch) || pitches.count(pitch)) {
            writeMidiInstrument(xml, partNr, pitch + 1, instr, score, pitch + 1);
        }
    }
}

// The name of a sound: its channel's description, else the instrument's name.
QString partListSoundName(const MxmlSound& sound)
{
    const Channel* ch = sound.first->channel(sound.second);
    if (ch && !ch->description().isEmpty()) {
        return ch->description();
    }
    return CanzoTextToMXML::toPlainText(sound.first->trackName());
}

// Writes one instrument per entry of partSounds, numbered by its position there from 1. Names come
// in a first pass and MIDI data in a second, as the schema's order demands.
void partListPitchedInstruments(XmlWriter& xml, const Score* score, const Part* part, int partNr)
{
    const std::vector<MxmlSound> sounds = partSounds(score, part);
    for (size_t i = 0; i < sounds.size(); ++i) {
        writeScoreInstrument(xml, partNr, int(i) + 1, partListSoundName(sounds[i]));
    }
    for (size_t i = 0; i < sounds.size(); ++i) {
        const Instrument* instr = sounds[i].first;
        // The part's port serves only when the instrument lacks this channel. Otherwise the
        // mapping decides, and a channel without a mapping gives 0, which falls outside 1 to 16
        // and so leaves the port attribute out.
        int port = part->midiPort() + 1;
        if (instr->channel(sounds[i].second)) {
            const MidiMapping* mm = partListChannelMapping(instr, score, sounds[i].second);
            port = mm ? mm->port() + 1 : 0;
        }
        const QString id = instrumentId(partNr, int(i) + 1);
        if (port >= 1 && port <= 16) {
            xml.tag(QString("midi-device %1 port=\"%2\"").arg(id).arg(port), QString());
        } else {
            xml.tag(QString("midi-device %1").arg(id), QString());
        }
        writeMidiInstrument(xml, partNr, int(i) + 1, instr, score, 0, sounds[i].second);
    }
}

}  // namespace

// Returns the whole attribute, not the bare value, so that callers can put it straight behind an
// element name.
QString instrumentId(int partNr, int instrNr)
{
    return QString("id=\"P%1-I%2\"").arg(partNr).arg(instrNr);
}

void buildInstrumentMap(std::map<const Instrument*, int>& instrMap, const InstrumentList& instruments)
{
    instrMap.clear();
    for (const auto& entry : instruments) {
        const Instrument* instr = entry.second;
        // An instrument listed at several ticks keeps the number of its first entry; null entries
        // take no number. The numbers therefore run without gaps from 0, which partSounds relies
        // on when it uses them as indices.
        if (instr && instrMap.find(instr) == instrMap.end()) {
            const int number = int(instrMap.size());
            instrMap.emplace(instr, number);
        }
    }
}

int soundChannel(const Chord* chord)
{
    const Part* part = chord->part();
    const Staff* staff = chord->staff();
    if (!part || !staff) {
        return 0;
    }
    const int idx = staff->channel(chord->tick(), chord->voice());
    // The staff's channel index may not exist in the instrument sounding at that tick, so an index
    // out of range falls back to channel 0.
    return idx >= 0 && idx < part->instrument(chord->tick())->channel().size() ? idx : 0;
}

std::vector<MxmlSound> partSounds(const Score* score, const Part* part)
{
    // A set per instrument drops repeated channels and yields them in ascending order, which fixes
    // the order of the sounds.
    std::map<const Instrument*, std::set<int>> played;
    forAllChordRests(score, part->startTrack(), part->endTrack(), [&played, part](ChordRest* cr) {
        if (cr->type() == ElementType::CHORD) {
            played[part->instrument(cr->tick())].insert(soundChannel(static_cast<const Chord*>(cr)));
        }
        return true;
    });
    std::map<const Instrument*, int> instruments;
    buildInstrumentMap(instruments, part->instruments());
    // The map is sorted by pointer, which says nothing about ticks, so it is turned round into a
    // list by number.
    std::vector<const Instrument*> byNumber(instruments.size(), nullptr);
    for (const auto& entry : instruments) {
        byNumber[size_t(entry.second)] = entry.first;
    }
    std::vector<MxmlSound> sounds;
    for (const Instrument* instr : byNumber) {
        const auto p = played.find(instr);
        if (p == played.end()) {
            // An instrument without chords still gets an entry, for its first channel. One whose
            // chords play channels 0 and 2 gets two, and one that plays only channel 2 gets just
            // that.
            sounds.emplace_back(instr, 0);
            continue;
        }
        for (int channel : p->second) {
            sounds.emplace_back(instr, channel);
        }
    }
    return sounds;
}

void writeScoreInstrument(XmlWriter& xml, int partNr, int instrNr, const QString& name)
{
    xml.stag(QString("score-instrument %1").arg(instrumentId(partNr, instrNr)));
    xml.tag("instrument-name", name);
    xml.etag();
}

// Writes the children in the order the schema fixes: channel, program, unpitched, volume, pan.
// Channel and program count from 0 in the score and from 1 in MusicXML, so channel 9 is written as
// 10; values out of MIDI range are left out. An unpitched of 0 means none, which is why drum
// callers pass pitch + 1.
void writeMidiInstrument(XmlWriter& xml, int partNr, int instrNr, const Instrument* instr, const Score* score,
                         int unpitched, int channel)
{
    xml.stag(QString("midi-instrument %1").arg(instrumentId(partNr, instrNr)));
    const Channel* ch = instr->channel(channel);
    const MidiMapping* mm = partListChannelMapping(instr, score, channel);
    if (mm && mm->channel() >= 0 && mm->channel() < 16) {
        xml.tag("midi-channel", mm->channel() + 1);
    }
    if (ch && ch->program() >= 0 && ch->program() < 128) {
        xml.tag("midi-program", ch->program() + 1);
    }
    if (unpitched > 0) {
        xml.tag("midi-unpitched", unpitched);
    }
    if (ch) {
        xml.tag("volume", mxmlVolumePercent(ch->volume()));
        xml.tag("pan", mxmlPanDegrees(ch->pan()));
    }
    xml.etag();
}

void writePartGroupStart(XmlWriter& xml, int number, BracketType bracket, bool barline)
{
    xml.stag(QString("part-group type=\"start\" number=\"%1\"").arg(number));
    switch (bracket) {
    case BracketType::NO_BRACKET:
        xml.tag("group-symbol", "none");
        break;
    case BracketType::NORMAL:
        xml.tag("group-symbol", "bracket");
        break;
    case BracketType::BRACE:
        xml.tag("group-symbol", "brace");
        break;
    case BracketType::LINE:
        xml.tag("group-symbol", "line");
        break;
    case BracketType::SQUARE:
        xml.tag("group-symbol", "square");
        break;
    }
    xml.tag("group-barline", barline ? "yes" : "no");
    xml.etag();
}

// Adds to the set without clearing it, so calls for several chords gather the distinct pitches of
// a whole part.
void collectPitches(const Chord* chord, std::set<int>& pitches)
{
    for (const Note* note : chord->notes()) {
        pitches.insert(note->pitch());
    }
}

void writePartList(XmlWriter& xml, Score* score, std::map<const Instrument*, int>& instrMap)
{
    xml.stag("part-list");
    std::array<int, partListGroupSlots> groupEnd;
    groupEnd.fill(-1);
    int staffCount = 0;
    const QList<Part*>& parts = score->parts();
    // the staves of the bracket groups whose bar lines are joined
    std::vector<std::pair<int, int>> joinedGroups;
    // Looks only at brackets on a part's first staff, since those are the ones that can become
    // part groups below. The list must be complete before the runs are computed, or a run could
    // repeat a bracket's group.
    for (const Part* part : parts) {
        const Staff* st = part->staff(0);
        const int first = score->staffIdx(part);
        for (int l = 0; st && l <= st->bracketLevels(); ++l) {
            const int span = st->bracketSpan(l);
            if (st->bracketType(l) != BracketType::NO_BRACKET && partListBarLinesJoined(score, first, span)) {
                joinedGroups.emplace_back(first, span);
            }
        }
    }
    const std::vector<int> runs = partListBarLineRuns(score, joinedGroups);
    auto startGroup = [&](int staves, BracketType type, bool barline) {
        const int slot = partListFreeGroupSlot(groupEnd);
        if (slot >= 0) {
            // The end is counted from the current part's first staff, so staffCount must not
            // include that part yet: with 2 staves before it and a group of 3, the end is 5. When
            // all slots are taken, neither start nor stop is written.
            groupEnd[size_t(slot)] = staffCount + staves;
            writePartGroupStart(xml, slot + 1, type, barline);
        }
    };
    for (int idx = 0; idx < parts.size(); ++idx) {
        const Part* part = parts.at(idx);
        const int nstaves = part->nstaves();
        bool bracketFound = false;
        for (int k = 0; k < nstaves; ++k) {
            const Staff* st = part->staff(k);
            for (int l = 0; l <= st->bracketLevels(); ++l) {
                const BracketType type = st->bracketType(l);
                if (type == BracketType::NO_BRACKET) {
                    continue;
                }
                bracketFound = true;
                // A part-group can only start between parts, so a bracket on an inner staff starts
                // none. It still counts as found and keeps the symbol-less group below from being
                // written.
                if (k != 0) {
                    continue;
                }
                const bool joined = partListBarLinesJoined(score, staffCount, st->bracketSpan(l));
                // a brace over exactly the part's staves is the part's own;
                // it needs a group only when its bar lines are not joined as
                // the kinds of its staves would have them
                if (st->bracketSpan(l) == nstaves && type == BracketType::BRACE) {
                    const StaffGroup kind = st->constStaffType(Fraction(0, 1))->group();
                    bool sameKind = true;
                    for (const Staff* s : part->staves()) {
                        sameKind = sameKind && s->constStaffType(Fraction(0, 1))->group() == kind;
                    }
                    // Two staves of one kind with joined bar lines need no group, nor do staves of
                    // different kinds with separate ones. Two of one kind with separate bar lines
                    // do get one.
                    if (joined == sameKind) {
                        continue;
                    }
                }
                startGroup(st->bracketSpan(l), type, joined);
            }
        }
        if (!bracketFound && nstaves > 1) {
            startGroup(nstaves, BracketType::NO_BRACKET, partListBarLinesJoined(score, staffCount, nstaves));
        }
        if (runs[size_t(idx)] >= 0) {
            const Part* last = parts.at(runs[size_t(idx)]);
            // Counts the staves from this part's first to the last of the run's final part, so the
            // group closes after that part.
            startGroup(score->staffIdx(last) + last->nstaves() - staffCount, BracketType::NO_BRACKET, true);
        }

        xml.stag(QString("score-part id=\"P%1\"").arg(idx + 1));
        // Refills the caller's map for each part, so after the loop it holds the numbers of the
        // last part only.
        buildInstrumentMap(instrMap, part->instruments());
        const QString longName = part->longName();
        if (!longName.isEmpty()) {
            xml.tag("part-name", TextBase::unEscape(CanzoTextToMXML::toPlainText(longName)));
        } else if (!part->partName().isEmpty()) {
            xml.tag("part-name print-object=\"no\"", CanzoTextToMXML::toPlainText(part->partName()));
        } else {
            // MusicXML requires a part-name in each score-part, so an empty one is written when no
            // name is set.
            xml.tag("part-name", QString());
        }
        const QString shortName = part->shortName();
        if (!shortName.isEmpty()) {
            xml.tag("part-abbreviation", TextBase::unEscape(CanzoTextToMXML::toPlainText(shortName)));
        }
        if (part->instrument()->useDrumset()) {
            partListDrumInstruments(xml, score, part, idx + 1);
        } else {
            partListPitchedInstruments(xml, score, part, idx + 1);
        }
        xml.etag();

        staffCount += nstaves;
        // Groups started before the same part took rising slots, so going downwards stops the last
        // started first. The comparison also closes a group whose end falls inside the part just
        // written. A freed slot's number can be used again by a later group.
        for (int slot = partListGroupSlots - 1; slot >= 0; --slot) {
            if (groupEnd[size_t(slot)] != -1 && groupEnd[size_t(slot)] <= staffCount) {
                xml.tagE(QString("part-group type=\"stop\" number=\"%1\"").arg(slot + 1));
                groupEnd[size_t(slot)] = -1;
            }
        }
    }
    xml.etag();
}

}  // namespace Cv
