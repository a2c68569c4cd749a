// Lines and spanners of older files: texts as text elements, hooks as
// flags, numeric types and widths in spatium units.

#include <iterator>

#include "notes/accidental.h"
#include "file/read206.h"
#include "spanners/hairpin.h"
#include "spanners/ottava.h"
#include "spanners/pedal.h"
#include "model/score.h"
#include "spanners/slur.h"
#include "spanners/slurtie.h"
#include "text/text.h"
#include "spanners/textline.h"
#include "spanners/textlinebase.h"
#include "spanners/tie.h"
#include "spanners/tiesegment.h"
#include "spanners/trill.h"
#include "spanners/volta.h"
#include "xmlreader.h"

namespace Cv {

namespace {

// A value read from the file: styled properties stop following the style.
void setFileProperty206(ScoreElement* el, Pid pid, const QVariant& v)
{
    el->setProperty(pid, v);
    if (el->isStyled(pid)) {
        el->setPropertyFlags(pid, PropertyFlags::UNSTYLED);
    }
}

}  // namespace

bool readSlurTieProperties206(XmlReader& e, SlurTie* st)
{
    const QStringRef tag(e.name());
    if (st->readProperty(tag, e, Pid::SLUR_DIRECTION)) {
    } else if (tag == "lineType") {
        st->setLineType(e.readInt());
    } else if (tag == "SlurSegment") {
        SlurTieSegment* s = st->newSlurTieSegment();
        s->read(e);
        st->add(s);
    } else {
        return st->Element::readProperties(e);
    }
    return true;
}

void readSlur206(XmlReader& e, Slur* s)
{
    s->setTrack(e.track());
    // Registered before the children are read; the slur references in chords and rests look the
    // slur up by this id.
    e.addSpanner(e.intAttribute("id"), s);
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == "track2") {
            s->setTrack2(e.readInt());
        } else if (tag == "startTrack") {
            s->setTrack(e.readInt());
        } else if (tag == "endTrack") {
            e.readInt();
        } else if (!readSlurTieProperties206(e, s)) {
            e.unknown();
        }
    }
    // An end track of -1 means none was read. This has to wait for the end of the loop, as
    // startTrack may still change the start: with startTrack 5 and no track2 the slur ends on
    // track 5. An end kept from an earlier stop is set later by readOldMeasureSpanner and wins.
    if (s->track2() == -1) {
        s->setTrack2(s->track());
    }
}

void readTie206(XmlReader& e, Tie* t)
{
    e.addSpanner(e.intAttribute("id"), t);
    while (e.readNextStartElement()) {
        if (!readSlurTieProperties206(e, t)) {
            e.unknown();
        }
    }
    // grips of files below 1.15 do not fit the current shape
    if (t->score()->cvcVersion() < 115 && t->spannerSegments().size() == 1) {
        // Grip offsets and segment offset go back to zero; a tie of several segments keeps what
        // the file gave.
        SlurTieSegment* s = t->frontSegment();
        for (int g = 0; g < SlurTieSegment::GRIPS; ++g) {
            s->ups(Grip(g)).off = QPointF();
        }
        s->setOffset(QPointF());
    }
}

bool readTextLineProperties206(XmlReader& e, TextLineBase* tl)
{
    const QStringRef tag(e.name());
    if (tag == "beginText" || tag == "continueText" || tag == "endText") {
        const Pid pid = tag == "beginText" ? Pid::BEGIN_TEXT
                        : (tag == "continueText" ? Pid::CONTINUE_TEXT : Pid::END_TEXT);
        // The text stands in the file as a whole text element; it is read into a local, and just
        // its xml text is kept as the line's property.
        Text text(tl->score());
        readText206(e, &text, tl);
        setFileProperty206(tl, pid, text.xmlText());
    } else if (tag == "beginHook" || tag == "endHook") {
        // beginHook and endHook say whether there is a hook, the Type tags below which one: 0 is
        // the 90 degree hook, another number the 45 degree one. They set the same property, so the
        // later tag wins: beginHook 1 followed by beginHookType 1 ends as HOOK_45.
        const HookType h = e.readBool() ? HookType::HOOK_90 : HookType::NONE;
        setFileProperty206(tl, tag == "beginHook" ? Pid::BEGIN_HOOK_TYPE : Pid::END_HOOK_TYPE, int(h));
    } else if (tag == "beginHookType" || tag == "endHookType") {
        const HookType h = e.readInt() == 0 ? HookType::HOOK_90 : HookType::HOOK_45;
        setFileProperty206(tl, tag == "beginHookType" ? Pid::BEGIN_HOOK_TYPE : Pid::END_HOOK_TYPE, int(h));
    } else {
        return tl->readProperties(e);
    }
    return true;
}

namespace {

// The children of a text-line kind that only the shared tags read.
void readTextLineChildren206(XmlReader& e, TextLineBase* tl)
{
    while (e.readNextStartElement()) {
        if (!readTextLineProperties206(e, tl)) {
            e.unknown();
        }
    }
}

}  // namespace

void readTextLine206(XmlReader& e, TextLineBase* tl)
{
    readTextLineChildren206(e, tl);
    // The placement is converted after the children, when the values from the file are in place.
    convertPlacement206(tl);
}

void readPedal206(XmlReader& e, Pedal* p)
{
    readTextLineChildren206(e, p);
    convertPlacement206(p);
}

void readOttava206(XmlReader& e, Ottava* o)
{
    // The index in this table is cast to OttavaType, so the order of the names has to match the
    // enum.
    static const char* const ottavaNames[] = { "8va", "8vb", "15ma", "15mb", "22ma", "22mb" };
    const int types = int(std::size(ottavaNames));
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == "subtype") {
            const QString s = e.readElementText();
            bool ok = false;
            // The subtype may be a number or a name. "3" and "15mb" both give 3; an unknown name,
            // -1 or 6 gives 0, the type of the first name.
            int t = s.toInt(&ok);
            if (!ok) {
                t = 0;
                for (int i = 0; i < types; ++i) {
                    if (s == QLatin1String(ottavaNames[i])) {
                        t = i;
                        break;
                    }
                }
            } else if (t < 0 || t >= types) {
                t = 0;
            }
            o->setOttavaType(OttavaType(t));
        } else if (tag == "numbersOnly") {
            o->setNumbersOnly(e.readBool());
            o->setPropertyFlags(Pid::NUMBERS_ONLY, PropertyFlags::UNSTYLED);
        } else if (!readTextLineProperties206(e, o)) {
            e.unknown();
        }
    }
    // Runs after the loop, when the type and the numbersOnly flag from the file are known.
    o->styleChanged();
    convertPlacement206(o);
}

std::vector<int> readOldVoltaEndings(XmlReader& e)
{
    std::vector<int> endings;
    // "1, 2" gives 1 and 2, and "1,,3" gives 1 and 3, as empty parts are skipped. A part that is
    // no number gives 0.
    for (const QString& part : e.readElementText().split(',', Qt::SkipEmptyParts)) {
        endings.push_back(part.simplified().toInt());
    }
    return endings;
}

void readVolta206(XmlReader& e, Volta* v)
{
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == "endings") {
            v->setEndings(readOldVoltaEndings(e));
        } else if (tag == "lineWidth") {
            // The file has the width in spatium units, the property takes it scaled: 0.1 with a
            // spatium of 25 is set as 2.5.
            setFileProperty206(v, Pid::LINE_WIDTH, e.readDouble() * v->spatium());
        } else if (!readTextLineProperties206(e, v)) {
            e.unknown();
        }
    }
    convertPlacement206(v);
}

void readTrill206(XmlReader& e, Trill* t)
{
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == "subtype") {
            t->setTrillType(e.readElementText());
        } else if (tag == "Accidental") {
            Accidental* a = new Accidental(t->score());
            readAccidental206(a, e);
            a->setParent(t);
            // A second Accidental tag replaces the first, so the one held so far is deleted before
            // the pointer is overwritten.
            delete t->accidental();
            t->setAccidental(a);
        } else if (tag == "ornamentStyle") {
            t->readProperty(e, Pid::ORNAMENT_STYLE);
        } else if (tag == "play") {
            t->setPlay(e.readBool());
        } else if (!t->SLine::readProperties(e)) {
            e.unknown();
        }
    }
    convertPlacement206(t);
}

void readHairpin206(XmlReader& e, Hairpin* h)
{
    bool useText = false;
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == "subtype") {
            const int t = e.readInt();
            // A number outside 0 to DECRESC_LINE falls back to CRESC_HAIRPIN, so no invalid value
            // is cast.
            h->setHairpinType(t >= 0 && t <= int(HairpinType::DECRESC_LINE) ? HairpinType(t)
                                                                             : HairpinType::CRESC_HAIRPIN);
        } else if (tag == "lineWidth") {
            setFileProperty206(h, Pid::LINE_WIDTH, e.readDouble() * h->spatium());
        } else if (tag == "hairpinHeight") {
            // Unlike the line width, the two heights stay in spatium units and are wrapped as
            // Spatium.
            setFileProperty206(h, Pid::HAIRPIN_HEIGHT, QVariant::fromValue(Spatium(e.readDouble())));
        } else if (tag == "hairpinContHeight") {
            setFileProperty206(h, Pid::HAIRPIN_CONT_HEIGHT, QVariant::fromValue(Spatium(e.readDouble())));
        } else if (tag == "hairpinCircledTip") {
            h->setHairpinCircledTip(e.readInt() != 0);
        } else if (tag == "veloChange") {
            h->setVeloChange(e.readInt());
        } else if (tag == "dynType") {
            h->setProperty(Pid::DYNAMIC_RANGE, e.readInt());
        } else if (tag == "useTextLine") {
            // The presence of the tag counts, not its number. It turns a wedge into the line type
            // of the same direction, which works from the subtype read so far; a subtype tag after
            // this one would set the type again.
            e.readInt();
            useText = true;
            if (h->hairpinType() == HairpinType::CRESC_HAIRPIN) {
                h->setHairpinType(HairpinType::CRESC_LINE);
            } else if (h->hairpinType() == HairpinType::DECRESC_HAIRPIN) {
                h->setHairpinType(HairpinType::DECRESC_LINE);
            }
        } else if (!readTextLineProperties206(e, h)) {
            e.unknown();
        }
    }
    // Without useTextLine the three texts are emptied and stop following the style, so that a text
    // from the style does not appear on the hairpin. A text read from the file is emptied as well.
    if (!useText) {
        for (Pid pid : { Pid::BEGIN_TEXT, Pid::CONTINUE_TEXT, Pid::END_TEXT }) {
            setFileProperty206(h, pid, QString());
        }
    }
    convertPlacement206(h);
}

void readSpanner206(XmlReader& e, Spanner* sp)
{
    // The casts rest on type(), which names the class. MeasureReader206 hands this function to
    // readOldMeasureSpanner as its line reader, and that function sends slurs straight to
    // readSlur206. Kinds without a case use their current reader and get no placement conversion
    // here.
    switch (sp->type()) {
    case ElementType::SLUR:
        readSlur206(e, static_cast<Slur*>(sp));
        break;
    case ElementType::HAIRPIN:
        readHairpin206(e, static_cast<Hairpin*>(sp));
        break;
    case ElementType::OTTAVA:
        readOttava206(e, static_cast<Ottava*>(sp));
        break;
    case ElementType::PEDAL:
        readPedal206(e, static_cast<Pedal*>(sp));
        break;
    case ElementType::TRILL:
        readTrill206(e, static_cast<Trill*>(sp));
        break;
    case ElementType::VOLTA:
        readVolta206(e, static_cast<Volta*>(sp));
        break;
    case ElementType::TEXT_LINE:
        readTextLine206(e, static_cast<TextLine*>(sp));
        break;
    default:
        sp->read(e);
        break;
    }
}

AccidentalType oldAccidentalType206(const QString& name)
{
    // Old names lead to a symbol name, and name2subtype turns that into the type, so the table
    // does not depend on the order of the enum. "sori" goes through accidentalSori; a name not in
    // the table gives NONE.
    static const struct {
        const char* oldName;
        const char* symbol;
    } oldAccidentalNames[] = {
        { "none",               "noSym" },
        { "sharp",              "accidentalSharp" },
        { "flat",               "accidentalFlat" },
        { "natural",            "accidentalNatural" },
        { "double sharp",       "accidentalDoubleSharp" },
        { "double flat",        "accidentalDoubleFlat" },
        { "flat-slash",         "accidentalBakiyeFlat" },
        { "flat-slash2",        "accidentalBuyukMucennebFlat" },
        { "mirrored-flat2",     "accidentalThreeQuarterTonesFlatZimmermann" },
        { "mirrored-flat",      "accidentalQuarterToneFlatStein" },
        { "sharp-slash",        "accidentalQuarterToneSharpStein" },
        { "sharp-slash2",       "accidentalBuyukMucennebSharp" },
        { "sharp-slash3",       "accidentalKucukMucennebSharp" },
        { "sharp-slash4",       "accidentalThreeQuarterTonesSharpStein" },
        { "sharp arrow up",     "accidentalThreeQuarterTonesSharpArrowUp" },
        { "sharp arrow down",   "accidentalQuarterToneSharpArrowDown" },
        { "flat arrow up",      "accidentalQuarterToneFlatArrowUp" },
        { "flat arrow down",    "accidentalThreeQuarterTonesFlatArrowDown" },
        { "natural arrow up",   "accidentalQuarterToneSharpNaturalArrowUp" },
        { "natural arrow down", "accidentalQuarterToneFlatNaturalArrowDown" },
        { "sori",               "accidentalSori" },
        { "koron",              "accidentalKoron" },
    };
    for (const auto& row : oldAccidentalNames) {
        if (name == QLatin1String(row.oldName)) {
            return Accidental::name2subtype(row.symbol);
        }
    }
    return AccidentalType::NONE;
}

bool readAccidentalProperties206(Accidental* a, XmlReader& e)
{
    const QStringRef tag(e.name());
    if (tag == "bracket") {
        const int i = e.readInt();
        // Just 0 and 1 are accepted; another number is read but leaves the bracket as it was, so
        // the cast stays within known values. The role below follows the same rule.
        if (i == 0 || i == 1) {
            a->setBracket(AccidentalBracket(i));
        }
    } else if (tag == "role") {
        const int i = e.readInt();
        if (i == 0 || i == 1) {
            a->setRole(AccidentalRole(i));
        }
    } else if (tag == "small") {
        a->setSmall(e.readInt() != 0);
    } else {
        return a->Element::readProperties(e);
    }
    return true;
}

void readAccidental206(Accidental* a, XmlReader& e)
{
    while (e.readNextStartElement()) {
        // The subtype is an old name here and has to be translated, so it is caught before the
        // shared properties. Notes and trills both read their accidentals this way.
        if (e.name() == "subtype") {
            a->setAccidentalType(oldAccidentalType206(e.readElementText()));
        } else if (!readAccidentalProperties206(a, e)) {
            e.unknown();
        }
    }
}

}  // namespace Cv
