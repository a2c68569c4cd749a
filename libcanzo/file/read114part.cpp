// Parts and frames of 1.14 files: staves with their clef and key lists,
// one instrument with one sound and default strings, and frames with
// their texts, symbols and pictures.

#include <iterator>

#include "frames/box.h"
#include "core/canzo.h"
#include "instruments/channel.h"
#include "instruments/drumset.h"
#include "file/read114.h"
#include "file/read206.h"
#include "frames/hbox.h"
#include "marks/image.h"
#include "instruments/instrument.h"
#include "model/part.h"
#include "model/score.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "instruments/stringdata.h"
#include "symbols/symbol.h"
#include "frames/tbox.h"
#include "text/text.h"
#include "frames/vbox.h"
#include "xmlreader.h"

namespace Cv {

namespace {

// Turns the Part and box elements of a 1.14 file into Part, Staff, Instrument and Box objects.
// readPart114 walks a part's children in file order and hands staves and instruments to their
// readers, which fill objects the part already holds; what needs both the instrument and the
// staves waits until its loop has ended. File ticks are converted while reading, so the clef list
// holds engine ticks. readBox114 works apart from this: it fills a frame its caller created and
// calls itself for a frame inside a frame.
void readStaff114(Staff* staff, XmlReader& e)
{
    Score* score = staff->score();
    const Fraction zero(0, 1);
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == "lines") {
            const int lines = e.readInt();
            // A count out of range leaves the line count and the bar line ends as they were. The
            // element has been consumed by readInt, so the loop can simply go on.
            if (!e.inBounds("Staff lines", lines, 0, StaffType::maxLines)) {
                continue;
            }
            staff->setLines(zero, lines);
            // Bar line ends count two steps for the gap between neighbouring lines: 3 lines give 0
            // to 4, 4 lines give 0 to 6. A single line has no gap, so its bar line reaches 4 steps
            // to either side. Five lines keep the ends the staff already has.
            if (lines == 1) {
                staff->setBarLineFrom(-4);
                staff->setBarLineTo(4);
            } else if (lines != 5) {
                staff->setBarLineFrom(0);
                staff->setBarLineTo(2 * lines - 2);
            }
        } else if (tag == "small") {
            staff->staffType(zero)->setSmall(e.readInt() != 0);
        } else if (tag == "invisible") {
            staff->setInvisible(zero, e.readInt() != 0);
        } else if (tag == "slashStyle") {
            e.skipCurrentElement();
        } else if (tag == "cleflist") {
            Staff::ClefList& clefs = staff->clefList();
            // Insertion does not replace an entry, so a clef left in the list from before would
            // win over the file's clef at the same tick. Clearing comes first for that reason.
            clefs.clear();
            while (e.readNextStartElement()) {
                if (e.name() != "clef") {
                    e.unknown();
                    continue;
                }
                const int tick = score->fileTickToFraction(e.intAttribute("tick", 0), e).ticks();
                const ClefType ct = oldClefType114(e.attribute("idx", "0"));
                // the first clef at a tick wins
                clefs.insert({ tick, ClefTypeList(ct) });
                e.skipCurrentElement();
            }
            // A clef list without usable entries still has to give the staff a clef at its start.
            if (clefs.empty()) {
                clefs.insert({ 0, ClefTypeList(ClefType::G) });
            }
        } else if (tag == "keylist") {
            staff->keyList().read(e, score);
        } else if (tag == "bracket") {
            // The next free level is the number of levels in use, so brackets stack in file order.
            // One that is beyond the last level or out of bounds is dropped. The attributes are
            // read before the element is skipped, because skipping moves the reader past them.
            const int level = staff->bracketLevels();
            const int type = e.intAttribute("type", -1);
            const int span = e.intAttribute("span", 0);
            if (level < Staff::maxBracketLevels && e.inBounds("bracket type", type, -1, int(BracketType::LINE))
                && e.inBounds("bracket span", span, 0, Staff::maxFileSpan)) {
                staff->setBracketType(level, BracketType(type));
                staff->setBracketSpan(level, span);
            }
            e.skipCurrentElement();
        } else if (tag == "barLineSpan") {
            // The score's number of staves is not known yet, so just a fixed upper bound is
            // checked here. addClefsAndKeys114 later cuts the span to the staves that really
            // follow.
            const int span = e.readInt();
            if (e.inBounds("barLineSpan", span, 0, Staff::maxFileSpan)) {
                staff->setBarLineSpan(span);
            }
        } else {
            e.unknown();
        }
    }
}

// Strings of the common fretted programs: frets, open pitches lowest first.
void setDefaultStrings114(Instrument* instr)
{
    static const int guitar[] = { 40, 45, 50, 55, 59, 64 };
    static const int bass[] = { 28, 33, 38, 43 };
    static const int violin[] = { 55, 62, 69, 76 };
    static const int viola[] = { 48, 55, 62, 69 };
    static const int cello[] = { 36, 43, 50, 57 };
    // Channel 0 has to exist, which readInstrument114 ensures before it calls. Program 25 gets the
    // six guitar strings with 19 frets, program 43 shares the bass strings with 32 to 39, and a
    // program outside these ranges, such as 60, leaves the string data untouched.
    const int program = instr->channel(0)->program();
    if (program >= 24 && program <= 30) {
        instr->setStringData(StringData(19, int(std::size(guitar)), guitar));
    } else if ((program >= 32 && program <= 39) || program == 43) {
        instr->setStringData(StringData(24, int(std::size(bass)), bass));
    } else if (program == 40) {
        instr->setStringData(StringData(24, int(std::size(violin)), violin));
    } else if (program == 41) {
        instr->setStringData(StringData(24, int(std::size(viola)), viola));
    } else if (program == 42) {
        instr->setStringData(StringData(24, int(std::size(cello)), cello));
    }
}

// The old sound values are collected in locals and become a channel after the loop, and then just
// if readProperties produced none. If it did, volume, pan, reverb and chorus from here are
// dropped, and the program serves to fill a negative one in channel 0.
void readInstrument114(Instrument* instr, Part* part, XmlReader& e)
{
    // After the loop an empty channel list means that the file brought no channels. A channel left
    // over from before would hide the sound values read here.
    instr->clearChannels();
    int volume = 100;
    int pan = 60;
    int reverb = 30;
    int chorus = 30;
    int program = -1;
    bool customDrumset = false;
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == "chorus") {
            chorus = e.readInt();
        } else if (tag == "reverb") {
            reverb = e.readInt();
        } else if (tag == "midiProgram") {
            program = e.readInt();
        } else if (tag == "volume") {
            volume = e.readInt();
        } else if (tag == "pan") {
            pan = e.readInt();
        } else if (tag == "midiChannel") {
            e.skipCurrentElement();
        } else if (tag == "Drum") {
            readDrum206(instr, &customDrumset, e);
        } else if (!instr->readProperties(e, part, &customDrumset)) {
            e.unknown();
        }
    }
    if (instr->instrumentId().isEmpty()) {
        instr->setInstrumentId(instr->recognizeInstrumentId());
    }
    // -1 still standing here means the file named no program, so one is derived from what was read
    // about the instrument.
    if (program == -1) {
        program = instr->recognizeMidiProgram();
    }
    if (instr->channel().isEmpty()) {
        Channel* c = new Channel;
        c->setName(Channel::DEFAULT_NAME);
        c->setProgram(program);
        c->setBank(0);
        c->setVolume(volume);
        c->setPan(pan);
        c->setReverb(reverb);
        c->setChorus(chorus);
        instr->appendChannel(c);
    } else if (instr->channel(0)->program() < 0) {
        instr->channel(0)->setProgram(program);
    }
    // Must run before the loop below. A drumset on bank 0 moves to bank 128 and so keeps its bank
    // controller setting, while a channel still on bank 0 has it switched off. A bank other than 0
    // is left as it is.
    if (instr->useDrumset() && instr->channel(0)->bank() == 0) {
        instr->channel(0)->setBank(128);
    }
    for (Channel* c : instr->channel()) {
        if (c->bank() == 0) {
            c->setUserBankController(false);
        }
    }
    instr->setSingleNoteDynamicsFromTemplate();
    if (instr->stringData()->strings() == 0 && !instr->drumset()) {
        setDefaultStrings114(instr);
    }
    // drum lines of a one-line staff were counted from its middle
    if (instr->drumset() && !part->staves().empty()) {
        const int lines = part->staves().front()->lines(Fraction(0, 1));
        if (lines == 1) {
            for (int pitch = 0; pitch < Drumset::DRUM_INSTRUMENTS; ++pitch) {
                instr->drumset()->drum(pitch).line -= 4;
            }
        }
    }
}

// An instrument name: the XML of an old text.
QString readInstrumentName114(Score* score, XmlReader& e)
{
    // The text object is a scratch holder that is never added to the score and goes away on
    // return; its XML string is what survives.
    Text t(score, Tid::DEFAULT);
    readTextElement114(e, &t);
    return t.xmlText();
}

}  // namespace

void readPart114(Part* part, XmlReader& e)
{
    Score* score = part->score();
    Instrument* instr = part->instrument();
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == "Staff") {
            readStaff114(appendOldStaff(part), e);
        } else if (tag == "Instrument") {
            readInstrument114(instr, part, e);
        } else if (tag == "name") {
            instr->setLongName(readInstrumentName114(score, e));
        } else if (tag == "shortName") {
            instr->setShortName(readInstrumentName114(score, e));
        } else if (tag == "trackName") {
            part->setPartName(e.readElementText());
        } else if (tag == "show") {
            part->setShow(e.readInt() != 0);
        } else {
            e.unknown();
        }
    }
    // Done after the loop, since the track name comes from the Instrument element, which may stand
    // after the place where the part's own name would be.
    if (part->partName().isEmpty()) {
        part->setPartName(instr->trackName());
    }
    if (instr->useDrumset()) {
        const Fraction zero(0, 1);
        for (Staff* staff : part->staves()) {
            // The percussion preset brings its own line count, so the values set by readStaff114
            // are put aside and restored around the change of type. A one-line staff thus keeps 1
            // line and bar line ends of -4 and 4.
            const int lines = staff->lines(zero);
            const int from = staff->barLineFrom();
            const int to = staff->barLineTo();
            // A copy is changed here, because the preset itself is shared by whoever asks for it.
            StaffType st = *StaffType::getDefaultPreset(StaffGroup::PERCUSSION);
            st.setLines(lines);
            if (lines == 2 || lines == 3) {
                st.setLineDistance(Spatium(2.0));
            }
            staff->setStaffType(zero, st);
            staff->setBarLineFrom(from);
            staff->setBarLineTo(to);
        }
    }
    // The assignment replaces the whole list, so articulations that came with the Instrument
    // element do not survive it.
    instr->articulation() = {
        { "", "", 100, 100 }, { "staccato", "", 100, 50 }, { "tenuto", "", 100, 100 }, { "sforzato", "", 120, 100 },
    };
}

void readBox114(XmlReader& e, Box* box)
{
    Score* score = box->score();
    // Sizes and margins start from zero, so one the file omits does not fall back on the box's own
    // default. This has to precede the loop, or it would wipe out the values read there.
    for (Pid pid : { Pid::WIDTH, Pid::HEIGHT }) {
        box->setProperty(pid, QVariant::fromValue(Spatium(0.0)));
    }
    for (Pid pid : { Pid::LEFT_MARGIN, Pid::RIGHT_MARGIN, Pid::TOP_MARGIN, Pid::BOTTOM_MARGIN }) {
        box->setProperty(pid, 0.0);
    }
    box->setProperty(Pid::BOX_AUTO_SIZE, false);
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == "HBox" || tag == "VBox") {
            // frames nest one level deep; a crafted file could nest them without end
            if (box->parent() && box->parent()->isBox()) {
                e.skipCurrentElement();
                continue;
            }
            // Both branches are cast to Box, since the conditional operator finds no common type
            // for two different frame classes.
            Box* inner = tag == "HBox" ? static_cast<Box*>(new HBox(score)) : static_cast<Box*>(new VBox(score));
            // The parent is set before the recursive call because the nesting check above asks for
            // it. Without it an inner frame would look like an outer one and accept further
            // frames.
            inner->setParent(box);
            readBox114(e, inner);
            box->add(inner);
        } else if (tag == "height") {
            box->setBoxHeight(Spatium(e.readDouble()));
        } else if (tag == "width") {
            box->setBoxWidth(Spatium(e.readDouble()));
        } else if (tag == "topGap") {
            box->readProperty(e, Pid::TOP_GAP);
        } else if (tag == "bottomGap") {
            box->readProperty(e, Pid::BOTTOM_GAP);
        } else if (tag == "leftMargin" || tag == "rightMargin" || tag == "topMargin" || tag == "bottomMargin") {
            const Pid pid = tag == "leftMargin" ? Pid::LEFT_MARGIN
                            : tag == "rightMargin" ? Pid::RIGHT_MARGIN
                            : tag == "topMargin" ? Pid::TOP_MARGIN : Pid::BOTTOM_MARGIN;
            box->setProperty(pid, e.readDouble());
        } else if (tag == "offset") {
            // The stored offset counts in spatium units and is scaled by the spatium in force now,
            // so a later change of spatium does not reach it.
            box->setOffset(e.readPoint() * box->spatium());
        } else if (tag == "pos") {
            e.readPoint();
        } else if (tag == "Text") {
            // A text frame owns its text already, so that one is filled in place. Other frames get
            // a new text, which is deleted if it turns out empty, as nothing else holds it by
            // then.
            if (box->type() == ElementType::TBOX) {
                readTextElement114(e, static_cast<TBox*>(box)->text());
            } else {
                Text* t = new Text(score, Tid::DEFAULT);
                readTextElement114(e, t);
                if (t->empty()) {
                    delete t;
                } else {
                    box->add(t);
                }
            }
        } else if (tag == "Symbol") {
            Symbol* s = new Symbol(score);
            s->read(e);
            box->add(s);
        } else if (tag == "Image") {
            // An image that could not be made comes back as null and leaves the frame without it.
            if (Image* image = readOldImage(e, score)) {
                box->add(image);
            }
        } else {
            e.unknown();
        }
    }
}

}  // namespace Cv
