/*
 * Fills a score from the song model, driven by convert(), the one public step. The song, the
 * score, the measure-to-tick table and a pedal pointer are members shared by the private steps,
 * which work only once convert() has set them. The header frame, the parts with their staves and
 * the bare measures come first, then the content of each measure, then a separate pass for lines.
 * Staves are numbered through the whole score, counting on from part to part, and a track number
 * is that index times VOICES.
 */
#include "ovetocanzo.h"

#include "frames/box.h"
#include "marks/bracketitem.h"
#include "instruments/channel.h"
#include "instruments/drumset.h"
#include "instruments/instrument.h"
#include "core/interval.h"
#include "model/measure.h"
#include "measuretotick.h"
#include "ovesong.h"
#include "model/part.h"
#include "spanners/pedal.h"
#include "model/score.h"
#include "model/segment.h"
#include "spanners/spanner.h"
#include "maps/spannermap.h"
#include "model/staff.h"
#include "text/text.h"
#include "text/textstyle.h"
#include "signatures/timesig.h"
#include "maps/timesigmap.h"
#include "frames/vbox.h"

namespace Cv {

// Octave clefs keep their direction, 8va or 8vb. A type without a case here becomes the G clef, so
// the caller gets a usable clef for every input.
ClefType OveClefToClef(OVE::ClefType type)
{
    switch (type) {
    case OVE::ClefType::Bass:
        return ClefType::F;
    case OVE::ClefType::Alto:
        return ClefType::C3;
    case OVE::ClefType::Tenor:
        return ClefType::C4;
    case OVE::ClefType::Soprano:
        return ClefType::C1;
    case OVE::ClefType::MezzoSoprano:
        return ClefType::C2;
    case OVE::ClefType::Baritone:
        return ClefType::C5;
    case OVE::ClefType::Treble8va:
        return ClefType::G8_VA;
    case OVE::ClefType::Bass8va:
        return ClefType::F8_VA;
    case OVE::ClefType::Treble8vb:
        return ClefType::G8_VB;
    case OVE::ClefType::Bass8vb:
        return ClefType::F8_VB;
    case OVE::ClefType::Percussion1:
        return ClefType::PERC;
    case OVE::ClefType::Percussion2:
        return ClefType::PERC2;
    case OVE::ClefType::Tab:
        return ClefType::TAB;
    default:
        return ClefType::G;
    }
}

// Numbered variants of a shape share one group, so Do and Do2 can't be told apart afterwards.
// Types without a case, including odd numbers cast from a drum kit entry in convertTrackHeader(),
// give the normal head.
NoteHead::Group getHeadGroup(OVE::NoteHeadType type)
{
    switch (type) {
    case OVE::NoteHeadType::Slash:
    case OVE::NoteHeadType::Slash2:
    case OVE::NoteHeadType::Slash3:
        return NoteHead::Group::HEAD_SLASH;
    case OVE::NoteHeadType::CircledCross:
        return NoteHead::Group::HEAD_XCIRCLE;
    case OVE::NoteHeadType::Cross:
    case OVE::NoteHeadType::Cross2:
        return NoteHead::Group::HEAD_CROSS;
    case OVE::NoteHeadType::Do:
    case OVE::NoteHeadType::Do2:
        return NoteHead::Group::HEAD_DO;
    case OVE::NoteHeadType::Re:
    case OVE::NoteHeadType::Re2:
        return NoteHead::Group::HEAD_RE;
    case OVE::NoteHeadType::Mi:
    case OVE::NoteHeadType::Mi2:
        return NoteHead::Group::HEAD_MI;
    case OVE::NoteHeadType::Fa:
    case OVE::NoteHeadType::Fa2:
        return NoteHead::Group::HEAD_FA;
    case OVE::NoteHeadType::La:
    case OVE::NoteHeadType::La2:
        return NoteHead::Group::HEAD_LA;
    case OVE::NoteHeadType::Ti:
    case OVE::NoteHeadType::Ti2:
        return NoteHead::Group::HEAD_TI;
    default:
        return NoteHead::Group::HEAD_NORMAL;
    }
}

// A quarter has no case of its own: it comes out of the default, together with every value the
// switch doesn't list. A new note type therefore needs its own case, or it silently turns into a
// quarter.
TDuration OveNoteType_To_Duration(OVE::NoteType noteType)
{
    switch (noteType) {
    case OVE::NoteType::DoubleWhole:
        return TDuration(TDuration::DurationType::V_BREVE);
    case OVE::NoteType::Whole:
        return TDuration(TDuration::DurationType::V_WHOLE);
    case OVE::NoteType::Half:
        return TDuration(TDuration::DurationType::V_HALF);
    case OVE::NoteType::Eighth:
        return TDuration(TDuration::DurationType::V_EIGHTH);
    case OVE::NoteType::Sixteenth:
        return TDuration(TDuration::DurationType::V_16TH);
    case OVE::NoteType::ThirtySecond:
        return TDuration(TDuration::DurationType::V_32ND);
    case OVE::NoteType::SixtyFourth:
        return TDuration(TDuration::DurationType::V_64TH);
    case OVE::NoteType::OneHundredTwentyEighth:
        return TDuration(TDuration::DurationType::V_128TH);
    case OVE::NoteType::TwoHundredFiftySixth:
        return TDuration(TDuration::DurationType::V_256TH);
    default:
        return TDuration(TDuration::DurationType::V_QUARTER);
    }
}

// The box is a reference to the caller's pointer, so the first text that isn't empty creates it
// and later ones join it. Empty text returns before that, which keeps a song without header texts
// from getting an empty frame.
void addText(VBox*& box, Score* score, QString text, Tid tid)
{
    if (text.isEmpty()) {
        return;
    }
    Text* t = new Text(score, tid);
    // setXmlText() takes markup, so an ampersand or angle bracket in a title has to be escaped or
    // it would be read as part of a tag or entity.
    t->setXmlText(text.toHtmlEscaped());
    if (!box) {
        box = new VBox(score);
    }
    box->add(t);
}

// Looks only at the song's first line; index counts staves through all parts, as in
// convertGroups(). No song, no line or a line without staves gives null, which the caller has to
// check.
const OVE::Staff* getStaff(const OVE::OveSong* ove, int index)
{
    if (!ove || ove->getLineCount() == 0) {
        return nullptr;
    }
    const OVE::Line* line = ove->getLine(0);
    if (!line || line->getStaffCount() == 0) {
        return nullptr;
    }
    return line->getStaff(index);
}

// The tick table is owned through a raw pointer and deleted in the destructor. A copy of the
// converter would delete it a second time, which is why the class has its copying deleted.
OveToCanzo::OveToCanzo() : _mtt(new MeasureToTick) {}

OveToCanzo::~OveToCanzo()
{
    delete _mtt;
}

// The steps depend on each other's results: the tick table must be built before createStructure()
// asks it for ticks, the staves must exist before convertGroups() looks them up, and the time
// signatures must be in the sigmap before convertMeasures() takes lengths from it. Neither pointer
// may be null, and neither object is deleted here.
void OveToCanzo::convert(OVE::OveSong* ove, Score* score)
{
    _ove = ove;
    _score = score;
    _mtt->build(_ove, _ove->getQuarter());

    convertHeader();
    createStructure();
    convertGroups();
    convertSignatures();

    // A part with two staves is visited twice, once for each track, so the later track overwrites
    // the patch and any shown name set by the earlier one.
    for (int part = 0; part < _ove->getPartCount(); ++part) {
        for (int staff = 0; staff < _ove->getStaffCount(part); ++staff) {
            convertTrackHeader(_ove->getTrack(part, staff), _score->parts().value(part));
        }
    }

    convertMeasures();

    // convertTrackElements() gets the plain staff index, not the index times VOICES: parts of two
    // staves and one staff lead to calls with 0, 1 and 2.
    int staffCount = 0;
    for (int part = 0; part < _ove->getPartCount(); ++part) {
        staffCount += _ove->getStaffCount(part);
    }
    for (int g = 0; g < staffCount; ++g) {
        convertTrackElements(g);
    }
    // the lines were made before all measures had their lengths
    for (const auto& entry : _score->spannerMap().map()) {
        entry.second->computeStartElement();
        entry.second->computeEndElement();
    }

    clearUp();
}

void OveToCanzo::convertHeader()
{
    VBox* box = nullptr;

    const QList<QString> titles = _ove->getTitles();
    if (!titles.isEmpty() && !titles.first().isEmpty()) {
        _score->setMetaTag("movementTitle", titles.first());
        addText(box, _score, titles.first(), Tid::TITLE);
    }
    const QList<QString> copyrights = _ove->getCopyrights();
    if (!copyrights.isEmpty() && !copyrights.first().isEmpty()) {
        _score->setMetaTag("copyright", copyrights.first());
    }
    const QList<QString> annotates = _ove->getAnnotates();
    if (!annotates.isEmpty() && !annotates.first().isEmpty()) {
        addText(box, _score, annotates.first(), Tid::POET);
    }
    const QList<QString> writers = _ove->getWriters();
    if (!writers.isEmpty()) {
        _score->setMetaTag("composer", writers.first());
        addText(box, _score, writers.first(), Tid::COMPOSER);
        if (writers.size() > 1) {
            addText(box, _score, writers.at(1), Tid::POET);
        }
    }

    // The frame enters the measure list before createStructure() adds the measures, which puts it
    // at the top of the score. A null box means that there was no text to show.
    if (box) {
        box->setTick(Fraction(0, 1));
        _score->measures()->add(box);
    }
}

// Each staff is entered in two lists, its part's and the score's. The score's list runs through
// the parts in order, and its index is the staff number that the later steps use.
void OveToCanzo::createStructure()
{
    for (int p = 0; p < _ove->getPartCount(); ++p) {
        Part* part = new Part(_score);
        const int staffCount = _ove->getStaffCount(p);
        for (int s = 0; s < staffCount; ++s) {
            Staff* staff = new Staff(_score);
            staff->setPart(part);
            part->staves().push_back(staff);
            _score->staves().push_back(staff);
        }
        _score->appendPart(part);
        part->setStaves(staffCount);
    }

    for (int i = 0; i < _ove->getMeasureCount(); ++i) {
        Measure* measure = new Measure(_score);
        measure->setTick(Fraction::fromTicks(_mtt->getTick(i, 0)));
        // The number is the zero-based bar index in the song; convertMeasure() and convertLines()
        // check it against the song's bar count. The measure's length is set later, in
        // convertMeasures().
        measure->setNo(i);
        _score->measures()->add(measure);
    }
}

void OveToCanzo::convertGroups()
{
    int first = 0;
    for (int p = 0; p < _ove->getPartCount(); ++p) {
        const int staffCount = _ove->getStaffCount(p);
        for (int k = 0; k < staffCount; ++k) {
            // first counts the staves of the parts before this one. With parts of one and two
            // staves, the second part has first = 1, and its brace covers staves 1 and 2.
            const int g = first + k;
            Staff* staff = _score->staves().value(g);
            if (!staff) {
                continue;
            }
            if (k == 0 && staffCount == 2) {
                staff->setBracketType(0, BracketType::BRACE);
                staff->setBracketSpan(0, 2);
                staff->setBarLineSpan(2);
            }
            const OVE::Staff* oveStaff = getStaff(_ove, g);
            if (oveStaff && oveStaff->getGroupType() == OVE::GroupType::Bracket) {
                // The stored count leaves out the staff that carries the bracket: a count of 3
                // gives a span of 4. A span reaching past the last track is dropped, so at g = 2
                // this one needs at least six tracks. An accepted span also replaces the bar line
                // span set for a brace.
                const int span = oveStaff->getGroupStaffCount() + 1;
                if (span > 0 && g + span <= _ove->getTrackCount()) {
                    staff->addBracket(new BracketItem(_score, BracketType::NORMAL, span));
                    staff->setBarLineSpan(span);
                }
            }
        }
        first += staffCount;
    }
}

void OveToCanzo::convertTrackHeader(OVE::Track* track, Part* part)
{
    if (!track || !part) {
        return;
    }
    if (!track->getName().isEmpty() && track->getShowName()) {
        part->setPlainLongName(track->getName());
    }
    if (!track->getBriefName().isEmpty() && track->getShowBriefName()) {
        part->setPlainShortName(track->getBriefName());
    }
    part->setMidiProgram(static_cast<int>(track->getPatch()), 0);

    Instrument* instrument = part->instrument();
    if (_ove->getShowTransposeTrack() && track->getTranspose() != 0 && instrument) {
        Interval interval = instrument->transpose();
        interval.diatonic = static_cast<signed char>(-track->getTranspose());
        instrument->setTranspose(interval);
    }

    if (instrument && (track->getStartClef() == OVE::ClefType::Percussion1
                       || track->getStartClef() == OVE::ClefType::Percussion2)) {
        // Every pitch starts from the default drum set, then the track's own kit is laid over it.
        // The kit replaces line, head and voice, so name and stem direction stay as in the
        // defaults.
        Drumset drumset;
        for (int pitch = 0; pitch < Drumset::DRUM_INSTRUMENTS; ++pitch) {
            DrumInstrument& drum = drumset.drum(pitch);
            drum.name = smDrumset->name(pitch);
            drum.notehead = smDrumset->noteHead(pitch);
            drum.line = smDrumset->line(pitch);
            drum.stemDirection = smDrumset->stemDirection(pitch);
            drum.voice = smDrumset->voice(pitch);
            drum.shortcut = 0;
        }
        const QList<OVE::Track::DrumNode> nodes = track->getDrumKit();
        for (const OVE::Track::DrumNode& node : nodes) {
            // The pitch comes from the song and indexes the drum table, so an entry out of range
            // is passed over.
            if (node.pitch < 0 || node.pitch >= Drumset::DRUM_INSTRUMENTS) {
                continue;
            }
            DrumInstrument& drum = drumset.drum(node.pitch);
            drum.line = node.line;
            drum.notehead = static_cast<signed char>(getHeadGroup(static_cast<OVE::NoteHeadType>(node.headType)));
            drum.voice = node.voice;
        }
        if (Channel* channel = instrument->channel(0)) {
            channel->setProgram(0);
            channel->setBank(128);
        }
        instrument->setDrumset(&drumset);
    }
}

// Works in two passes. Lines wait until every measure has its length and content, so that one
// running into a later measure finds it filled.
void OveToCanzo::convertMeasures()
{
    for (MeasureBase* mb = _score->measures()->first(); mb; mb = mb->next()) {
        if (mb->type() != ElementType::MEASURE) {
            continue;
        }
        Measure* measure = static_cast<Measure*>(mb);
        // The signature in force at the measure's start tick gives both its length and its time
        // signature. Frames were skipped above because they have neither.
        const Fraction sig = _score->sigmap()->timesig(measure->tick().ticks()).timesig();
        measure->setTicks(sig);
        measure->setTimesig(sig);
        convertMeasure(measure);
    }
    for (Measure* measure = _score->firstMeasure(); measure; measure = measure->nextMeasure()) {
        convertLines(measure);
    }
}

// g runs on across the parts and is never reset, unlike k. With VOICES at 4, the third staff of
// the score has track 8, whichever part it belongs to.
void OveToCanzo::convertMeasure(Measure* measure)
{
    if (measure->no() < 0 || measure->no() >= _ove->getMeasureCount()) {
        return;
    }
    int g = 0;
    for (int p = 0; p < _ove->getPartCount(); ++p) {
        for (int k = 0; k < _ove->getStaffCount(p); ++k, ++g) {
            const int track = g * VOICES;
            convertMeasureMisc(measure, p, k, track);
            convertNotes(measure, p, k, track);
            convertLyrics(measure, p, k, track);
            convertHarmonys(measure, p, k, track);
            convertRepeats(measure, p, k, track);
            convertDynamics(measure, p, k, track);
            convertExpressions(measure, p, k, track);
        }
    }
}

// Must number the staves exactly as convertMeasure() does, or the lines would be put on other
// staves than their notes.
void OveToCanzo::convertLines(Measure* measure)
{
    if (measure->no() < 0 || measure->no() >= _ove->getMeasureCount()) {
        return;
    }
    int g = 0;
    for (int p = 0; p < _ove->getPartCount(); ++p) {
        for (int k = 0; k < _ove->getStaffCount(p); ++k, ++g) {
            const int track = g * VOICES;
            convertSlurs(measure, p, k, track);
            convertGlissandos(measure, p, k, track);
            convertWedges(measure, p, k, track);
        }
    }
}

// Deletes the pedal still held when the conversion ends. Deleting null does nothing, and resetting
// the pointer keeps a second convert() from meeting a deleted object.
void OveToCanzo::clearUp()
{
    delete _pedal;
    _pedal = nullptr;
}

}  // namespace Cv
