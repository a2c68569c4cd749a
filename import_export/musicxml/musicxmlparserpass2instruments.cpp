// Pass 2 of the MusicXML reader: the parts' instruments, instrument changes
// and drum sets.

#include "musicxmlparserpass2.h"

#include <array>
#include <memory>
#include <set>
#include <vector>

#include <QSet>

#include "instruments/channel.h"
#include "instruments/drumset.h"
#include "instruments/instrument.h"
#include "text/instrumentchange.h"
#include "text/stafftext.h"
#include "instruments/instrumenttemplate.h"
#include "model/measure.h"
#include "musicxmlparserpass1.h"
#include "mxmllogger.h"
#include "model/part.h"
#include "model/masterscore.h"
#include "model/score.h"
#include "model/segment.h"
#include "model/staff.h"
#include "style/stafftype.h"

namespace Cv {

// Gives each part its instruments, its channels and, where needed, its drum set, from what pass 1
// collected. setPartInstruments() sets the part's main instrument and fills _partSounds when the
// notes name more than one. setPartSounds() relies on that list, adds a channel for each further
// instrument and writes hidden staff texts that switch voices between the channels.
// setPartDrumset() builds a drum set from the declared unpitched instruments, and
// setPartDrumsetOfNotes() from the drums gathered in _noteDrums. The shared helpers build an
// instrument from its MusicXML data and hand it to the part.
bool partHasUnpitched(const MusicXMLInstruments& instruments)
{
    for (const MusicXMLInstrument& instr : instruments) {
        if (instr.unpitched >= 0 && instr.unpitched <= 127) {
            return true;
        }
    }
    return false;
}

// Looks for a template by sound id, then by name, then by MIDI program, and stops at the first
// hit. The result has at least one channel whether or not a template was found, and the callers
// use channel(0) without testing it.
Instrument instrumentFromMusicXml(const MusicXMLInstrument& mxmlInstr, const Interval& interval)
{
    Instrument instr;
    InstrumentTemplate* t = nullptr;
    if (!mxmlInstr.sound.isEmpty()) {
        t = searchTemplateForMusicXmlId(mxmlInstr.sound);
    }
    if (!t) {
        t = searchTemplateForInstrNameList({ mxmlInstr.name });
    }
    if (!t) {
        t = searchTemplateForMidiProgram(mxmlInstr.midiProgram, false);
    }
    if (t) {
        instr = Instrument::fromTemplate(t);
        instr.setTranspose(Interval());
    } else {
        instr.takeListArticulations();
    }
    if (!instr.channel(0)) {
        instr.appendChannel(new Channel());
    }
    // A template's own program is kept here, and the callers put the file's program over it if
    // there is one. Without a template a missing program of -1 becomes 0.
    if (!t) {
        instr.channel(0)->setProgram(qMax(0, mxmlInstr.midiProgram));
    }
    instr.channel(0)->setPan(mxmlInstr.midiPan);
    instr.channel(0)->setVolume(mxmlInstr.midiVolume);
    instr.setTrackName(mxmlInstr.name);
    // The file's transposition counts, not the template's.
    instr.setTranspose(interval);
    return instr;
}

void applyInstrumentToPart(Part* part, const MusicXMLInstrument& mxmlInstr, const Interval& interval,
                           const bool drumset)
{
    Instrument instr = instrumentFromMusicXml(mxmlInstr, interval);
    if (drumset) {
        // The bank goes on the local instrument, so it must be set before the part is given that
        // instrument.
        instr.channel(0)->setBank(128);
    }
    part->setInstrument(instr, Fraction(-1, 1));
    // Negative numbers mean that the file gave none. Channel and program then stay as the
    // instrument brought them.
    if (mxmlInstr.midiChannel >= 0) {
        part->setMidiChannel(mxmlInstr.midiChannel, mxmlInstr.midiPort, Fraction(-1, 1));
    }
    if (mxmlInstr.midiProgram >= 0) {
        part->setMidiProgram(mxmlInstr.midiProgram, 0);
    }
}

namespace {

// A transposition that changes within the part without an instrument
// change: a change to the instrument in effect, transposed anew.
void addMxmlTranspositionChanges(Score* score, Part* part, const MusicXmlIntervalList& intervals)
{
    for (auto it = intervals.cbegin(); it != intervals.cend(); ++it) {
        const Fraction tick = it.key();
        // The transposition at tick 0 is already part of the main instrument, so only later ones
        // matter. One that equals the transposition in effect would change nothing and is passed
        // over.
        if (tick <= Fraction(0, 1) || part->instrument(tick)->transpose() == it.value()) {
            continue;
        }
        Measure* m = score->tick2measure(tick);
        Segment* seg = m ? m->getSegment(SegmentType::ChordRest, tick) : nullptr;
        if (!seg) {
            continue;
        }
        // Works on a copy, so that the new transposition does not reach back into the instrument
        // in effect before the change.
        Instrument instr(*part->instrument(tick));
        instr.setTranspose(it.value());
        InstrumentChange* ic = new InstrumentChange(instr, score);
        ic->setTrack(score->staffIdx(part) * VOICES);
        ic->setPlainText(QString("Transposition change"));
        ic->setVisible(false);
        seg->add(ic);
    }
}

}  // namespace

void MusicXMLParserPass2::setPartInstruments(const QString& partId)
{
    Part* part = _pass1.getPart(partId);
    const MusicXMLInstruments instruments = _pass1.getInstruments(partId);
    const MusicXmlIntervalList intervals = _pass1.getIntervals(partId);

    if (instruments.isEmpty()) {
        // A part that declares no instrument still gets one, built from default data, and its
        // transpositions are kept.
        applyInstrumentToPart(part, MusicXMLInstrument(), intervals.interval(Fraction(0, 1)), false);
        addMxmlTranspositionChanges(_score, part, intervals);
        return;
    }
    if (_hasDrumset) {
        // A drum part takes no transposition and no transposition changes, since its pitches
        // select drums.
        applyInstrumentToPart(part, instruments.first(), Interval(), true);
        return;
    }
    // notes naming an instrument the part does not declare keep the one they had
    const MusicXmlInstrList changes = _pass1.getInstrList(partId);
    QSet<QString> unknown;
    for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
        // The first entry is not a change, and an empty id names nothing. Each unknown id is
        // logged once, however many notes use it.
        if (it != changes.cbegin() && !it.value().isEmpty() && !instruments.contains(it.value())
            && !unknown.contains(it.value())) {
            unknown.insert(it.value());
            _logger->logError(QString("changed instrument '%1' at tick %2 not found in part '%3'")
                              .arg(it.value()).arg(it.key().ticks()).arg(partId), &_e);
        }
    }
    // the instruments the notes name sound side by side, each on a channel of
    // the part's instrument, which is the first of them
    const QStringList used = _pass1.usedInstruments(partId);
    // A single sound needs no channel switching, so the list stays empty unless at least two are
    // used. Its order matters: an entry's position is also its channel index in setPartSounds().
    _partSounds = used.size() > 1 ? used : QStringList();
    const MusicXMLInstrument first = used.isEmpty() ? instruments.first() : instruments.value(used.front());
    applyInstrumentToPart(part, first, intervals.interval(Fraction(0, 1)), false);
    addMxmlTranspositionChanges(_score, part, intervals);
}

namespace {

// The instrument keeps its first channel, named and described, and plays
// the others given, copied, in place of those of its template.
void reshapeChannels(Instrument* instr, const QString& description, const std::vector<std::unique_ptr<Channel>>& others)
{
    // Removing from the back leaves channel 0 in place. The instrument must have that channel, as
    // it is used right after the loop.
    while (instr->channel().size() > 1) {
        instr->removeChannel(instr->channel().back());
    }
    Channel* first = instr->channel(0);
    if (first->name().isEmpty()) {
        first->setName(Channel::DEFAULT_NAME);
    }
    first->setDescription(description);
    for (const auto& c : others) {
        // Each instrument gets its own copies, because the same list is used again for every
        // instrument change of the part.
        instr->appendChannel(new Channel(*c));
    }
}

}  // namespace

// Needs _partSounds as setPartInstruments() left it, with at least one entry, since the first
// sound is read without a test. The steps build on each other: channels first, then the instrument
// changes, then the switches that refer to channels by name.
void MusicXMLParserPass2::setPartSounds(const QString& partId)
{
    Part* part = _pass1.getPart(partId);
    const MusicXMLInstruments instruments = _pass1.getInstruments(partId);
    QList<MusicXMLInstrument> sounds;
    for (const QString& id : _partSounds) {
        sounds.append(instruments.value(id));
    }
    const QString firstName = part->instrument()->channel(0)->name().isEmpty()
                              ? QString(Channel::DEFAULT_NAME) : part->instrument()->channel(0)->name();
    // the channels of the instruments after the first, named after them apart from each other
    std::vector<std::unique_ptr<Channel>> others;
    // The switches find a channel by its name, so names must differ within the part. The first
    // channel's name and the harmony channel's name are taken from the start.
    QStringList names { firstName, QString(Channel::HARMONY_NAME) };
    for (int i = 1; i < sounds.size(); ++i) {
        const Instrument sound = instrumentFromMusicXml(sounds[i], Interval());
        auto c = std::make_unique<Channel>(*sound.channel(0));
        // A program from the file replaces the template's, and the bank goes back to 0 so that a
        // template's bank does not select another sound.
        if (sounds[i].midiProgram >= 0) {
            c->setProgram(sounds[i].midiProgram);
            c->setBank(0);
        }
        const QString name = sounds[i].name.isEmpty() ? _partSounds[i] : sounds[i].name;
        QString unique = name;
        // Three instruments called "Violin" become "Violin", "Violin 2" and "Violin 3", provided
        // none of these names is taken yet.
        for (int k = 2; names.contains(unique); ++k) {
            unique = QString("%1 %2").arg(name).arg(k);
        }
        names.append(unique);
        c->setName(unique);
        c->setDescription(sounds[i].name);
        // Drops the channel number copied along with the template's channel. mapChannels() below
        // maps the sounds for which the file gives a MIDI channel.
        c->setChannel(-1);
        others.push_back(std::move(c));
    }
    // the channels of an instrument the part plays sound on the MIDI channels the file gives them
    MasterScore* ms = _score->masterScore();
    auto mapChannels = [&](Instrument* instr, int from) {
        for (int i = from; i < sounds.size() && i < instr->channel().size() && ms; ++i) {
            if (sounds[i].midiChannel >= 0) {
                ms->addMidiMapping(instr->channel(i), part, sounds[i].midiPort, sounds[i].midiChannel);
            }
        }
    };
    reshapeChannels(part->instrument(), sounds.front().name, others);
    // Starts at 1 because applyInstrumentToPart() has already dealt with the first channel. The
    // instrument of a change has had no such step, so there the mapping starts at 0.
    mapChannels(part->instrument(), 1);
    // a transposition change plays the same channels; like any instrument
    // change it starts all voices of the part on the first again
    std::set<Fraction> resets;
    for (Segment* seg = _score->firstSegment(SegmentType::ChordRest); seg; seg = seg->next1(SegmentType::ChordRest)) {
        for (Element* e : seg->annotations()) {
            if (e->type() != ElementType::INSTRUMENT_CHANGE || e->part() != part) {
                continue;
            }
            InstrumentChange* ic = static_cast<InstrumentChange*>(e);
            reshapeChannels(ic->instrument(), sounds.front().name, others);
            part->setInstrument(*ic->instrument(), seg->tick());
            // Maps the channels of the instrument as read back from the part, so it has to follow
            // setInstrument().
            mapChannels(part->instrument(seg->tick()), 0);
            resets.insert(seg->tick());
        }
    }
    Instrument* instr = part->instrument();

    // per staff and tick the channel each voice switches to, -1 for none
    QMap<QPair<int, Fraction>, std::array<int, VOICES>> switches;
    for (auto t = _noteSounds.cbegin(); t != _noteSounds.cend(); ++t) {
        // A key of _noteSounds is a track: the remainder gives the voice, and the quotient below
        // gives the staff. Each value maps ticks to sound indexes.
        const int voice = t.key() % VOICES;
        // Voices start on channel 0, so notes of the first instrument need no switch until another
        // one has sounded.
        int current = 0;
        auto reset = resets.cbegin();
        for (auto n = t.value().cbegin(); n != t.value().cend(); ++n) {
            // Resets up to and including the note's tick are applied before comparing. If a voice
            // plays sound 1 at tick 0 and again at 1/1, where a transposition changes, it gets a
            // switch at both places.
            for (; reset != resets.cend() && *reset <= n.key(); ++reset) {
                current = 0;
            }
            if (n.value() == current) {
                continue;
            }
            const QPair<int, Fraction> at(t.key() / VOICES, n.key());
            if (!switches.contains(at)) {
                // Marks all voices as not switching, so that those without a change at this tick
                // get no channel name in the shared text.
                switches[at].fill(-1);
            }
            switches[at][size_t(voice)] = n.value();
            current = n.value();
        }
    }
    for (auto sw = switches.cbegin(); sw != switches.cend(); ++sw) {
        const Fraction tick = sw.key().second;
        Measure* m = _score->tick2measure(tick);
        if (!m) {
            continue;
        }
        StaffText* text = new StaffText(_score);
        text->setTrack(sw.key().first * VOICES);
        text->setVisible(false);
        for (int voice = 0; voice < VOICES; ++voice) {
            const int idx = sw.value()[size_t(voice)];
            // Skips voices marked -1 and indexes beyond the channels that exist.
            if (idx >= 0 && idx < instr->channel().size()) {
                text->setChannelName(voice, instr->channel(idx)->name());
            }
        }
        m->getSegment(SegmentType::ChordRest, tick)->add(text);
    }
}

// Drum `pitch` of `drumset` becomes a fresh drum of these looks.
static void setDrum(Drumset& drumset, int pitch, const QString& name, NoteHead::Group notehead, int line,
                    Direction stem)
{
    DrumInstrument& drum = drumset.drum(pitch);
    // Wipes whatever the pitch held before. When two instruments share a pitch, the later one
    // replaces the earlier one completely and no looks are mixed.
    drum = DrumInstrument();
    drum.name = name;
    drum.notehead = static_cast<signed char>(notehead);
    drum.line = line;
    drum.stemDirection = stem;
}

// The part's instrument plays `drumset` from the percussion bank.
static void giveDrumset(Part* part, const Drumset& drumset)
{
    Instrument* instr = part->instrument();
    instr->setDrumset(&drumset);
    if (!instr->channel(0)) {
        instr->appendChannel(new Channel());
    }
    instr->channel(0)->setBank(128);
}

// Builds the drum set from the declared instruments that have an unpitched number. It starts from
// a cleared set, so only the file's own drums are in it.
void MusicXMLParserPass2::setPartDrumset(const QString& partId)
{
    Part* part = _pass1.getPart(partId);
    Drumset drumset;
    drumset.clear();
    const MusicXMLInstruments instruments = _pass1.getInstruments(partId);
    for (const MusicXMLInstrument& instr : instruments) {
        // An instrument without a number in the MIDI range 0 to 127 has no place in the set, which
        // is indexed by pitch.
        if (instr.unpitched < 0 || instr.unpitched > 127) {
            continue;
        }
        setDrum(drumset, instr.unpitched, QString::fromLatin1(instr.name.toLatin1()), instr.notehead, instr.line,
                instr.stemDirection);
    }
    const StaffType* perc = StaffType::presetFromXmlName("perc5Line");
    for (Staff* staff : part->staves()) {
        // Only five-line staves get the five-line percussion type. Staves with another line count,
        // and those that are drum staves already, keep their type.
        if (staff->lines(Fraction(0, 1)) == 5 && !staff->isDrumStaff(Fraction(0, 1)) && perc) {
            staff->setStaffType(Fraction(0, 1), *perc);
        }
    }
    giveDrumset(part, drumset);
}

// A part of unpitched notes on percussion clefs that names no instrument
// for them: each pitch they were read at is a drum of the part's name,
// standing on the line of its display step, and the staves with a
// percussion clef become percussion staves of their line count.
void MusicXMLParserPass2::setPartDrumsetOfNotes(const QString& partId)
{
    Part* part = _pass1.getPart(partId);
    Drumset drumset;
    drumset.clear();
    const QString name = part->partName().isEmpty() ? QString("Percussion") : part->partName();
    for (auto it = _noteDrums.cbegin(); it != _noteDrums.cend(); ++it) {
        // Guards the drum lookup in setDrum() against pitches outside the set.
        if (it.key() < 0 || it.key() >= Drumset::DRUM_INSTRUMENTS) {
            continue;
        }
        setDrum(drumset, it.key(), name, it.value().head, it.value().line, it.value().stem);
    }
    const StaffType* perc = StaffType::presetFromXmlName("perc5Line");
    for (Staff* staff : part->staves()) {
        const ClefType clef = staff->clef(Fraction(0, 1));
        if (perc && !staff->isDrumStaff(Fraction(0, 1)) && (clef == ClefType::PERC || clef == ClefType::PERC2)) {
            // The line count must be read before the type changes, as the preset brings its own
            // five lines. A one-line staff is thus set to the preset and then back to one line.
            const int lines = staff->lines(Fraction(0, 1));
            staff->setStaffType(Fraction(0, 1), *perc);
            staff->setLines(Fraction(0, 1), lines);
        }
    }
    giveDrumset(part, drumset);
}

}  // namespace Cv
