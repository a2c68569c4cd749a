// Parts of older files: staves with old hiding and bar-line tags, and an
// instrument whose drums use numbered heads and whose sound may be missing.

#include "marks/articulation.h"
#include "core/canzo.h"
#include "instruments/channel.h"
#include "instruments/drumset.h"
#include "file/read206.h"
#include "marks/image.h"
#include "instruments/instrument.h"
#include "model/part.h"
#include "model/score.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "notes/tremolo.h"
#include "xmlreader.h"

namespace Cv {

namespace {

void readStaff206(Staff* staff, XmlReader& e)
{
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == "type") {
            e.readInt();
        } else if (tag == "neverHide") {
            if (e.readInt() != 0) {
                staff->setHideWhenEmpty(Staff::HideMode::NEVER);
            }
        } else if (tag == "barLineSpan") {
            const int from = e.intAttribute("from", 0);
            const int to = e.intAttribute("to", 0);
            const int span = e.readInt();
            const int bound = 4 * StaffType::maxLines;
            if (e.inBounds("barLineSpan from", from, -bound, bound) && e.inBounds("barLineSpan to", to, -bound, bound)
                && e.inBounds("barLineSpan", span, 0, Staff::maxFileSpan)) {
                staff->setBarLineFrom(from);
                staff->setBarLineTo(to);
                staff->setBarLineSpan(span - 1);
            }
        } else if (!staff->readProperties(e)) {
            e.unknown();
        }
    }
}

void readDrumVariants206(Drumset* ds, int pitch, XmlReader& e)
{
    while (e.readNextStartElement()) {
        if (e.name() != "variant") {
            e.unknown();
            continue;
        }
        DrumInstrumentVariant v;
        v.pitch = e.intAttribute("pitch");
        while (e.readNextStartElement()) {
            const QStringRef tag(e.name());
            if (tag == "articulation") {
                v.articulationName
                    = Articulation::symId2ArticulationName(oldArticulationNames2SymId(e.readElementText()));
            } else if (tag == "tremolo") {
                v.tremolo = int(Tremolo::name2Type(e.readElementText()));
            } else {
                e.unknown();
            }
        }
        ds->drum(pitch).variants.append(v);
    }
}

void readInstrument206(Instrument* instr, Part* part, XmlReader& e)
{
    instr->clearChannels();
    bool customDrumset = false;
    while (e.readNextStartElement()) {
        if (e.name() == "Drum") {
            readDrum206(instr, &customDrumset, e);
        } else if (!instr->readProperties(e, part, &customDrumset)) {
            e.unknown();
        }
    }
    if (instr->instrumentId().isEmpty()) {
        instr->setInstrumentId(instr->recognizeInstrumentId());
    }
    instr->setSingleNoteDynamicsFromTemplate();

    if (instr->channel().isEmpty()) {
        Channel* c = new Channel;
        c->setName(Channel::DEFAULT_NAME);
        c->setProgram(instr->recognizeMidiProgram());
        c->setBank(0);
        c->setVolume(100);
        c->setPan(60);
        c->setReverb(30);
        c->setChorus(30);
        instr->appendChannel(c);
    } else if (instr->channel(0)->program() < 0) {
        instr->channel(0)->setProgram(instr->recognizeMidiProgram());
    }
    if (instr->useDrumset() && instr->channel(0)->bank() == 0) {
        instr->channel(0)->setBank(128);
    }

    // drum lines were counted in steps of the staff's line distance
    if (!part->staves().empty() && instr->drumset()) {
        const int d = qRound(part->staves().front()->lineDistance(Fraction(0, 1)));
        if (d >= 2) {
            for (int pitch = 0; pitch < Drumset::DRUM_INSTRUMENTS; ++pitch) {
                instr->drumset()->drum(pitch).line /= d;
            }
        }
    }
}

}  // namespace

void readDrum206(Instrument* instr, bool* customDrumset, XmlReader& e)
{
    if (!instr->drumset()) {
        instr->setDrumset(smDrumset);
    }
    if (!*customDrumset) {
        instr->drumset()->clear();
        *customDrumset = true;
    }
    Drumset* ds = instr->drumset();
    const int pitch = e.intAttribute("pitch", -1);
    if (pitch < 0 || pitch >= Drumset::DRUM_INSTRUMENTS) {
        e.skipCurrentElement();
        return;
    }
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == "head") {
            ds->drum(pitch).notehead = static_cast<signed char>(convertHeadGroup206(e.readInt()));
        } else if (tag == "variants") {
            readDrumVariants206(ds, pitch, e);
        } else if (!ds->readProperties(e, pitch)) {
            e.unknown();
        }
    }
}

Staff* appendOldStaff(Part* part)
{
    Staff* staff = new Staff(part->score());
    staff->setPart(part);
    part->score()->staves().push_back(staff);
    part->staves().push_back(staff);
    return staff;
}

Image* readOldImage(XmlReader& e, Score* score)
{
    if (Canzo::noImages) {
        e.skipCurrentElement();
        return nullptr;
    }
    Image* image = new Image(score);
    image->setTrack(e.track());
    image->read(e);
    return image;
}

void readPart206(Part* part, XmlReader& e)
{
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == "Staff") {
            readStaff206(appendOldStaff(part), e);
        } else if (tag == "Instrument") {
            readInstrument206(part->instrument(), part, e);
        } else if (!part->readProperties(e)) {
            e.unknown();
        }
    }
}

}  // namespace Cv
