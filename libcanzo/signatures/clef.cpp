/*
 * Describes clefs by a table and places their symbols on the staff. The lookups by clef type go
 * through row(), which uses the type as an index, while tag2type() searches the other way. A Clef
 * keeps one type for concert and one for transposed pitch; clefType() picks by the current mode,
 * and layout() turns the result into the symbol, offset and box. draw() uses only what the last
 * layout stored, so a changed type shows after the next one.
 */
#include "clef.h"

#include <QCoreApplication>

#include "model/measure.h"
#include "model/score.h"
#include "model/segment.h"
#include "symbols/scorefont.h"
#include "model/staff.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace Cv {

namespace {

constexpr StaffGroup STD = StaffGroup::STANDARD;
constexpr StaffGroup PRC = StaffGroup::PERCUSSION;
constexpr StaffGroup TB = StaffGroup::TAB;

}  // namespace

// Key-signature lines shared by clefs whose top line has the same letter.
#define LINES_G  { 0, 3, -1, 2, 5, 1, 4,   4, 1, 5, 2, 6, 3, 7 }
// Values are half spaces down from the top line, so 0, 2, 4, 6 and 8 are the lines and -1 is the
// space above the staff. Each entry here is the treble one plus 2, as the top line lies two steps
// higher in pitch: the first sharp moves from 0 to 2.
#define LINES_F  { 2, 5, 1, 4, 7, 3, 6,   6, 3, 7, 4, 8, 5, 9 }
// The top line is two steps lower than in treble, so values drop by 2, and those that would leave
// the staff at the top move by an octave, 7 half spaces: the first sharp goes from 0 to -2 and so
// to 5, the second from 3 to 1.
#define LINES_C1 { 5, 1, 4, 0, 3, -1, 2,  2, 6, 3, 7, 4, 8, 5 }
#define LINES_C2 { 3, 6, 2, 5, 1, 4, 0,   0, 4, 1, 5, 2, 6, 3 }
#define LINES_C3 { 1, 4, 0, 3, 6, 2, 5,   5, 2, 6, 3, 7, 4, 8 }
#define LINES_C4 { 6, 2, 5, 1, 4, 0, 3,   3, 0, 4, 1, 5, 2, 6 }
#define LINES_C5 { 4, 0, 3, -1, 2, 5, 1,  1, 5, 2, 6, 3, 7, 4 }

// Rows must stand in the order of ClefType, since row() indexes by it. For pitched clefs, top
// steps that agree modulo 7 share one set of lines: 33 for the bass clef and 47 for the French
// violin clef both leave 5 and use LINES_F. An octave change moves the top step by 7, as from 45
// to 38. The names are only marked for translation here; name() translates them.
const ClefInfo::Row ClefInfo::clefTable[] = {
    { "G",          "G", 2, 0,  45, LINES_G,  SymId::gClef, QT_TRANSLATE_NOOP("clefTable", "Treble clef"), STD },
    { "G15mb",      "G", 2, -2, 31, LINES_G,  SymId::gClef15mb, QT_TRANSLATE_NOOP("clefTable", "Treble clef 15ma bassa"), STD },
    { "G8vb",       "G", 2, -1, 38, LINES_G,  SymId::gClef8vb, QT_TRANSLATE_NOOP("clefTable", "Treble clef 8va bassa"), STD },
    { "G8va",       "G", 2, 1,  52, LINES_G,  SymId::gClef8va, QT_TRANSLATE_NOOP("clefTable", "Treble clef 8va alta"), STD },
    { "G15ma",      "G", 2, 2,  59, LINES_G,  SymId::gClef15ma, QT_TRANSLATE_NOOP("clefTable", "Treble clef 15ma alta"), STD },
    { "G8vbo",      "G", 2, -1, 38, LINES_G,  SymId::gClef8vbOld, QT_TRANSLATE_NOOP("clefTable", "Double treble clef 8va bassa on 2nd line"), STD },
    { "G8vbp",      "G", 2, 0,  45, LINES_G,  SymId::gClef8vbParens, QT_TRANSLATE_NOOP("clefTable", "Treble clef optional 8va bassa"), STD },
    { "G1",         "G", 1, 0,  47, LINES_F,  SymId::gClef, QT_TRANSLATE_NOOP("clefTable", "French violin clef"), STD },
    { "C1",         "C", 1, 0,  43, LINES_C1, SymId::cClef, QT_TRANSLATE_NOOP("clefTable", "Soprano clef"), STD },
    { "C2",         "C", 2, 0,  41, LINES_C2, SymId::cClef, QT_TRANSLATE_NOOP("clefTable", "Mezzo-soprano clef"), STD },
    { "C3",         "C", 3, 0,  39, LINES_C3, SymId::cClef, QT_TRANSLATE_NOOP("clefTable", "Alto clef"), STD },
    { "C4",         "C", 4, 0,  37, LINES_C4, SymId::cClef, QT_TRANSLATE_NOOP("clefTable", "Tenor clef"), STD },
    { "C5",         "C", 5, 0,  35, LINES_C5, SymId::cClef, QT_TRANSLATE_NOOP("clefTable", "Baritone clef (C clef)"), STD },
    { "C_19C",      "G", 2, 0,  45, LINES_G,  SymId::cClefSquare, QT_TRANSLATE_NOOP("clefTable", "C clef, H shape (19th century)"), STD },
    { "C1_F18C",    "C", 1, 0,  43, LINES_C1, SymId::cClefFrench, QT_TRANSLATE_NOOP("clefTable", "Soprano clef (French, 18th century)"), STD },
    { "C3_F18C",    "C", 3, 0,  39, LINES_C3, SymId::cClefFrench, QT_TRANSLATE_NOOP("clefTable", "Alto clef (French, 18th century)"), STD },
    { "C4_F18C",    "C", 4, 0,  37, LINES_C4, SymId::cClefFrench, QT_TRANSLATE_NOOP("clefTable", "Tenor clef (French, 18th century)"), STD },
    { "C1_F20C",    "C", 1, 0,  43, LINES_C1, SymId::cClefFrench20C, QT_TRANSLATE_NOOP("clefTable", "Soprano clef (French, 20th century)"), STD },
    { "C3_F20C",    "C", 3, 0,  39, LINES_C3, SymId::cClefFrench20C, QT_TRANSLATE_NOOP("clefTable", "Alto clef (French, 20th century)"), STD },
    { "C4_F20C",    "C", 4, 0,  37, LINES_C4, SymId::cClefFrench20C, QT_TRANSLATE_NOOP("clefTable", "Tenor clef (French, 20th century)"), STD },
    { "F",          "F", 4, 0,  33, LINES_F,  SymId::fClef, QT_TRANSLATE_NOOP("clefTable", "Bass clef"), STD },
    { "F15mb",      "F", 4, -2, 19, LINES_F,  SymId::fClef15mb, QT_TRANSLATE_NOOP("clefTable", "Bass clef 15ma bassa"), STD },
    { "F8vb",       "F", 4, -1, 26, LINES_F,  SymId::fClef8vb, QT_TRANSLATE_NOOP("clefTable", "Bass clef 8va bassa"), STD },
    { "F8va",       "F", 4, 1,  40, LINES_F,  SymId::fClef8va, QT_TRANSLATE_NOOP("clefTable", "Bass clef 8va alta"), STD },
    { "F15ma",      "F", 4, 2,  47, LINES_F,  SymId::fClef15ma, QT_TRANSLATE_NOOP("clefTable", "Bass clef 15ma alta"), STD },
    { "F3",         "F", 3, 0,  35, LINES_C5, SymId::fClef, QT_TRANSLATE_NOOP("clefTable", "Baritone clef (F clef)"), STD },
    { "F5",         "F", 5, 0,  31, LINES_G,  SymId::fClef, QT_TRANSLATE_NOOP("clefTable", "Subbass clef"), STD },
    { "F_F18C",     "F", 4, 0,  33, LINES_F,  SymId::fClefFrench, QT_TRANSLATE_NOOP("clefTable", "F clef (French, 18th century)"), STD },
    { "F_19C",      "F", 4, 0,  33, LINES_F,  SymId::fClef19thCentury, QT_TRANSLATE_NOOP("clefTable", "F clef (19th century)"), STD },
    { "PERC",       "percussion", 2, 0, 45, LINES_G, SymId::unpitchedPercussionClef1, QT_TRANSLATE_NOOP("clefTable", "Percussion"), PRC },
    { "PERC2",      "percussion", 2, 0, 45, LINES_G, SymId::unpitchedPercussionClef2, QT_TRANSLATE_NOOP("clefTable", "Percussion 2"), PRC },
    { "TAB",        "TAB", 5, 0, 0, LINES_G,  SymId::sixStringTabClef, QT_TRANSLATE_NOOP("clefTable", "Tablature"), TB },
    { "TAB4",       "TAB", 5, 0, 0, LINES_G,  SymId::fourStringTabClef, QT_TRANSLATE_NOOP("clefTable", "Tablature 4 lines"), TB },
    { "TAB2",       "TAB", 5, 0, 0, LINES_G,  SymId::sixStringTabClefSerif, QT_TRANSLATE_NOOP("clefTable", "Tablature Serif"), TB },
    { "TAB4_SERIF", "TAB", 5, 0, 0, LINES_G,  SymId::fourStringTabClefSerif, QT_TRANSLATE_NOOP("clefTable", "Tablature Serif 4 lines"), TB },
};

#undef LINES_G
#undef LINES_F
#undef LINES_C1
#undef LINES_C2
#undef LINES_C3
#undef LINES_C4
#undef LINES_C5

// An invalid clef type reads as the treble clef.
const ClefInfo::Row& ClefInfo::row(ClefType t)
{
    // This checks the number of rows, not their order: two swapped rows would still compile.
    static_assert(sizeof(clefTable) / sizeof(clefTable[0]) == size_t(ClefType::MAX), "one row per clef type");
    const int i = int(t);
    // INVALID is -1 and MAX is one past the last row, so both ends need the test. Callers that
    // must tell an invalid type from the treble clef have to compare with INVALID themselves, as
    // layout() does.
    return clefTable[(i >= 0 && i < int(ClefType::MAX)) ? i : 0];
}

const char* ClefInfo::tag(ClefType t) { return row(t).tag; }
const char* ClefInfo::xmlSign(ClefType t) { return row(t).sign; }
int ClefInfo::xmlLine(ClefType t) { return row(t).line; }
int ClefInfo::xmlOctaveChange(ClefType t) { return row(t).octaveChange; }
int ClefInfo::pitchOffset(ClefType t) { return row(t).pitchOffset; }
const signed char* ClefInfo::lines(ClefType t) { return row(t).lines; }
SymId ClefInfo::symId(ClefType t) { return row(t).symId; }
const char* ClefInfo::userName(ClefType t) { return row(t).name; }
StaffGroup ClefInfo::staffGroup(ClefType t) { return row(t).group; }

QString ClefInfo::name(ClefType t)
{
    // Translating at each call lets the name follow the language now in use. The context must
    // match the one given in the table.
    return QCoreApplication::translate("clefTable", row(t).name);
}

ClefType ClefInfo::tag2type(const QString& s)
{
    for (int i = 0; i < int(ClefType::MAX); ++i) {
        // The match is exact, including case, and the row number found is the clef type.
        if (s == QLatin1String(clefTable[i].tag)) {
            return ClefType(i);
        }
    }
    return ClefType::INVALID;
}

// ---------------------------------------------------------------------------
// Clef
// ---------------------------------------------------------------------------

Clef::Clef(Score* s)
    : Element(s, ElementFlag::ON_STAFF)
{
}

ClefType Clef::clefType() const
{
    return concertPitch() ? _concertClef : _transposingClef;
}

void Clef::setClefType(ClefType t)
{
    // On a new clef both types are invalid, so setting F in concert pitch sets both. Setting C4
    // later in transposed pitch changes the transposing type alone and leaves F for concert pitch.
    if (concertPitch()) {
        _concertClef = t;
        if (_transposingClef == ClefType::INVALID) {
            _transposingClef = t;
        }
    } else {
        _transposingClef = t;
        if (_concertClef == ClefType::INVALID) {
            _concertClef = t;
        }
    }
}

Clef* Clef::otherClef() const
{
    const Element* p = parent();
    if (!p || p->type() != ElementType::SEGMENT) {
        return nullptr;
    }
    const Segment* seg = static_cast<const Segment*>(p);
    const Measure* m = seg->measure();
    if (!m) {
        return nullptr;
    }
    const Measure* om = nullptr;
    Segment* os = nullptr;
    // The end of one measure and the start of the next share a tick: after an opening 4/4 measure
    // both lie at 4/4. That is why the clef's own tick finds the partner in either direction. A
    // clef inside a measure leaves os null, and so does the lack of a neighbouring measure.
    if (seg->segmentType() == SegmentType::HeaderClef) {
        om = m->prevMeasure();
        os = om ? om->findSegment(SegmentType::Clef, seg->tick()) : nullptr;
    } else if (seg->tick() == m->endTick()) {
        om = m->nextMeasure();
        os = om ? om->findSegment(SegmentType::HeaderClef, seg->tick()) : nullptr;
    }
    Element* e = os ? os->element(track()) : nullptr;
    // The type is tested before the cast, as the segment lookup returns a plain Element.
    return e && e->type() == ElementType::CLEF ? static_cast<Clef*>(e) : nullptr;
}

void Clef::clear()
{
    _symId = SymId::noSym;
    setbbox(QRectF());
}

void Clef::layout()
{
    const ClefType t = clefType();
    const StaffType* st = staffType();
    // Without a staff type the clef is laid out as on five lines one space apart, with no step
    // offset.
    const int lines = st ? st->lines() : 5;
    const double ld = st ? st->lineDistance().val() : 1.0;
    const int stepOffset = st ? st->stepOffset() : 0;

    const Staff* stf = staff();
    double m = stf ? stf->mag(tick()) : 1.0;
    if (_small) {
        m *= score()->styleD(Sid::smallClefMag);
    }
    setMag(m);
    // The position goes back to the origin because the vertical shift is kept in _symY, which both
    // the box and draw() add.
    setPos(QPointF());

    // The invalid type needs its own test, since symId() would return the treble clef's symbol for
    // it.
    _symId = t == ClefType::INVALID ? SymId::noSym : ClefInfo::symId(t);
    if (_symId == SymId::noSym) {
        clear();
        return;
    }
    const double sp = spatium();
    const QRectF box = symBbox(_symId);
    switch (ClefInfo::staffGroup(t)) {
    case StaffGroup::STANDARD: {
        const int l = 2 * (5 - ClefInfo::xmlLine(t));
        _symY = (l + stepOffset) * 0.5 * ld * sp;
        break;
    }
    default:
        // Half the height of the staff, less the centre of the symbol's own box, puts that centre
        // on the middle of the staff. Six lines at a distance of 1.5 have their middle at 5 * 0.5
        // * 1.5 = 3.75 spaces.
        _symY = (lines - 1) * 0.5 * ld * sp - box.center().y();
        break;
    }
    setbbox(box.translated(0.0, _symY));
}

void Clef::draw(QPainter* p) const
{
    if (_symId == SymId::noSym) {
        return;
    }
    p->setPen(curColor());
    drawSymbol(_symId, p, QPointF(0.0, _symY));
}

// ---------------------------------------------------------------------------
// file form
// ---------------------------------------------------------------------------

void Clef::writeProperties(XmlWriter& xml) const
{
    // The concert type comes first and is written in each case, while the transposing type follows
    // only when it differs. Reading the concert type sets both, so a missing transposing tag comes
    // back as the same clef.
    xml.tag(propertyName(Pid::CONCERT_CLEF_TYPE), ClefInfo::tag(_concertClef));
    if (_transposingClef != _concertClef) {
        xml.tag(propertyName(Pid::TRANSPOSING_CLEF_TYPE), ClefInfo::tag(_transposingClef));
    }
    writeProperty(xml, Pid::SHOW_COURTESY);
    writeProperty(xml, Pid::SMALL);
    Element::writeProperties(xml);
}

bool Clef::readProperties(XmlReader& e)
{
    const QStringRef tag(e.name());
    if (tag == "concertClefType" || tag == "subtype") {
        // This overwrites the transposing type too, so a transposing tag counts only when it comes
        // after this one. An unknown tag name leaves both types INVALID.
        _concertClef = ClefInfo::tag2type(e.readElementText());
        _transposingClef = _concertClef;
    } else if (tag == "transposingClefType") {
        _transposingClef = ClefInfo::tag2type(e.readElementText());
    } else if (tag == "showCourtesySig") {
        // The number becomes a bool: 0 hides the courtesy clef, other values show it.
        _showCourtesy = e.readInt();
    } else if (readProperty(tag, e, Pid::SMALL)) {
    } else {
        return Element::readProperties(e);
    }
    return true;
}

// ---------------------------------------------------------------------------
// properties
// ---------------------------------------------------------------------------

QVariant Clef::getProperty(Pid id) const
{
    switch (id) {
    // Clef types travel as integers in the QVariant, and setProperty() turns them back into
    // ClefType.
    case Pid::CONCERT_CLEF_TYPE:     return int(_concertClef);
    case Pid::TRANSPOSING_CLEF_TYPE: return int(_transposingClef);
    case Pid::SHOW_COURTESY:         return _showCourtesy;
    case Pid::SMALL:                 return _small;
    default:                         return Element::getProperty(id);
    }
}

bool Clef::setProperty(Pid id, const QVariant& v)
{
    switch (id) {
    case Pid::CONCERT_CLEF_TYPE:
        // Unlike setClefType(), this sets the one type named by the property, whatever the current
        // pitch mode, and does not fill in the other.
        _concertClef = ClefType(v.toInt());
        break;
    case Pid::TRANSPOSING_CLEF_TYPE:
        _transposingClef = ClefType(v.toInt());
        break;
    case Pid::SHOW_COURTESY:
        _showCourtesy = v.toBool();
        break;
    case Pid::SMALL:
        _small = v.toBool();
        break;
    default:
        return Element::setProperty(id, v);
    }
    // Reached only for the clef's own properties; the others return with the base class's result
    // above. The plain setters and setClefType() request no layout, so their callers must see to
    // it.
    triggerLayout();
    return true;
}

QVariant Clef::propertyDefault(Pid id) const
{
    switch (id) {
    // The default is the treble clef for both types, although a new clef holds INVALID until a
    // type is set.
    case Pid::CONCERT_CLEF_TYPE:
    case Pid::TRANSPOSING_CLEF_TYPE: return int(ClefType::G);
    case Pid::SHOW_COURTESY:         return true;
    case Pid::SMALL:                 return false;
    default:                         return Element::propertyDefault(id);
    }
}

}  // namespace Cv
