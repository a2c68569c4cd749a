// Texts of older files: old text styles, text elements read with their
// style first, and old vertical offsets turned into placements.

#include <QRegularExpression>

#include "file/read206.h"
#include "file/textreadercontext206.h"
#include "model/score.h"
#include "spanners/spanner.h"
#include "model/staff.h"
#include "style/style.h"
#include "text/textbase.h"
#include "text/textstyle.h"
#include "xmlreader.h"

namespace Cv {

namespace {

// Old text style names and the text styles they became.
const struct {
    const char* name;
    Tid tid;
    // True for old styles without a successor: readTextStyle206 reads such an element to its end
    // and then discards it.
    bool dropped;
} oldTextStyleNames206[] = {
    { "",                        Tid::DEFAULT,             false },
    { "Title",                   Tid::TITLE,               false },
    { "Subtitle",                Tid::SUBTITLE,            false },
    { "Composer",                Tid::COMPOSER,            false },
    { "Lyricist",                Tid::POET,                false },
    { "Lyrics Odd Lines",        Tid::LYRICS_ODD,          false },
    { "Lyrics Even Lines",       Tid::LYRICS_EVEN,         false },
    { "Fingering",               Tid::FINGERING,           false },
    { "LH Guitar Fingering",     Tid::LH_GUITAR_FINGERING, false },
    { "RH Guitar Fingering",     Tid::RH_GUITAR_FINGERING, false },
    { "String Number",           Tid::STRING_NUMBER,       false },
    { "Instrument Name (Long)",  Tid::INSTRUMENT_LONG,     false },
    { "Instrument Name (Short)", Tid::INSTRUMENT_SHORT,    false },
    { "Instrument Name (Part)",  Tid::INSTRUMENT_EXCERPT,  false },
    { "Dynamics",                Tid::DYNAMICS,            false },
    { "Technique",               Tid::EXPRESSION,          false },
    { "Tempo",                   Tid::TEMPO,               false },
    { "Metronome",               Tid::METRONOME,           false },
    { "Measure Number",          Tid::MEASURE_NUMBER,      false },
    { "Translator",              Tid::TRANSLATOR,          false },
    { "Tuplet",                  Tid::TUPLET,              false },
    { "System",                  Tid::SYSTEM,              false },
    { "Staff",                   Tid::STAFF,               false },
    { "Chord Symbol",            Tid::HARMONY_A,           false },
    { "Rehearsal Mark",          Tid::REHEARSAL_MARK,      false },
    { "Repeat Text Left",        Tid::REPEAT_LEFT,         false },
    { "Repeat Text Right",       Tid::REPEAT_RIGHT,        false },
    { "Frame",                   Tid::FRAME,               false },
    { "Text Line",               Tid::TEXTLINE,            false },
    { "Glissando",               Tid::GLISSANDO,           false },
    { "Ottava",                  Tid::OTTAVA,              false },
    { "Pedal",                   Tid::PEDAL,               false },
    { "Hairpin",                 Tid::HAIRPIN,             false },
    { "Bend",                    Tid::BEND,                false },
    { "Header",                  Tid::HEADER,              false },
    { "Footer",                  Tid::FOOTER,              false },
    { "Instrument Change",       Tid::INSTRUMENT_CHANGE,   false },
    { "Repeat Text",             Tid::DEFAULT,             true },
    { "Figured Bass",            Tid::DEFAULT,             true },
    { "Volta",                   Tid::VOLTA,               false },
};

// The style id holding the name of user style tid.
Sid userTextStyleNameSid206(Tid tid)
{
    // User style ids are consecutive while their name ids lie 16 apart: two past Tid::USER1 gives
    // Sid::user1Name + 32. The factor must follow the layout of the style ids.
    return Sid(int(Sid::user1Name) + (int(tid) - int(Tid::USER1)) * 16);
}

}  // namespace

// One table for the whole program: readStyle206 clears it, readTextStyle206 fills it with styles
// that got no user style id, and applyTextStyle206 looks names up in it.
ExcessTextStyles206& excessTextStyles206()
{
    static ExcessTextStyles206 table;
    return table;
}

// Gathers the whole element into locals, since the name that decides the target may come after the
// values. The target is then a built-in style from the table, a user style, or, when no user style
// is to be had, an entry in excess.
void readTextStyle206(CvStyle* style, XmlReader& e, ExcessTextStyles206& excess)
{
    QString name = e.attribute("name");
    QString family = "FreeSerif";
    double size = 10.0;
    int fontStyle = 0;
    Align align = Align::LEFT | Align::TOP;
    int frameType = 0;
    double frameWidth = 0.0;
    double padding = 0.0;
    QColor frameColor(0, 0, 0, 255);
    QColor backgroundColor(255, 255, 255, 0);
    bool sizeSpatiumDependent = false;
    bool systemFlag = false;
    int placement = int(Placement::ABOVE);
    // Tells a placement named in the file from the preset one, so that without the element the
    // style's own placement stays.
    bool placementGiven = false;
    double lineWidth = -1.0;

    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == "name") {
            name = e.readElementText();
        } else if (tag == "family") {
            family = e.readElementText();
        } else if (tag == "size") {
            size = e.readDouble();
        } else if (tag == "bold" || tag == "italic" || tag == "underline") {
            // The bits add up: bold and italic give 1 | 2 = 3. A zero value sets nothing, but
            // readInt must still consume the element.
            const int bit = tag == "bold" ? 1 : (tag == "italic" ? 2 : 4);
            if (e.readInt()) {
                fontStyle |= bit;
            }
        } else if (tag == "align") {
            // Replaces the whole alignment, whereas halign and valign add bits to what is there;
            // "left" and "top" match no branch and change nothing.
            align = Align(e.readInt());
        } else if (tag == "halign") {
            const QString s = e.readElementText();
            if (s == "center") {
                align |= Align::HCENTER;
            } else if (s == "right") {
                align |= Align::RIGHT;
            }
        } else if (tag == "valign") {
            const QString s = e.readElementText();
            if (s == "center") {
                align |= Align::VCENTER;
            } else if (s == "bottom") {
                align |= Align::BOTTOM;
            } else if (s == "baseline") {
                align |= Align::BASELINE;
            }
        } else if (tag == "anchor" || tag == "offsetType" || tag == "foregroundColor" || tag == "frameRound") {
            e.skipCurrentElement();
        } else if (tag == "xoffset" || tag == "yoffset" || tag == "rxoffset" || tag == "ryoffset"
                   || tag == "paddingWidth") {
            e.readDouble();
        } else if (tag == "frameWidth") {
            e.readDouble();
            frameType = 1;
        } else if (tag == "sizeIsSpatiumDependent" || tag == "spatiumSizeDependent") {
            sizeSpatiumDependent = e.readInt();
        } else if (tag == "frameWidthS") {
            frameWidth = e.readDouble();
            frameType = 1;
        } else if (tag == "frame") {
            // Several elements write frameType, so the last one in the file decides: frameWidthS
            // followed by a frame of 0 ends with type 0 and the width still set.
            frameType = e.readInt() ? 1 : 0;
        } else if (tag == "paddingWidthS") {
            padding = e.readDouble();
        } else if (tag == "frameColor") {
            frameColor = e.readColor();
        } else if (tag == "backgroundColor") {
            backgroundColor = e.readColor();
        } else if (tag == "circle") {
            frameType = e.readInt() ? 2 : 0;
        } else if (tag == "systemFlag") {
            systemFlag = e.readInt();
        } else if (tag == "placement") {
            const QString s = e.readElementText();
            if (s == "above") {
                placement = int(Placement::ABOVE);
            } else if (s == "below") {
                placement = int(Placement::BELOW);
            }
            placementGiven = true;
        } else if (tag == "lineWidth") {
            lineWidth = e.readDouble();
        } else {
            e.unknown();
        }
    }
    if (family == "CantoJazz") {
        family = "CantoJazz Text";
    }

    Tid tid = Tid::TEXT_STYLES;
    bool found = false;
    for (const auto& row : oldTextStyleNames206) {
        if (name == QLatin1String(row.name)) {
            if (row.dropped) {
                return;
            }
            tid = row.tid;
            found = true;
            break;
        }
    }
    bool toExcess = false;
    if (!found) {
        // TEXT_STYLES as the result means that no user style was assigned. USER1 then serves
        // merely as the list of properties to collect, and its own values in the style are not
        // touched.
        tid = e.addUserTextStyle(name);
        if (tid == Tid::TEXT_STYLES) {
            toExcess = true;
            tid = Tid::USER1;
        } else {
            style->set(userTextStyleNameSid206(tid), name);
        }
    }

    QMap<Sid, QVariant> values;
    // The property list of the chosen style filters the values: a style with begin, continue and
    // end fonts gets the one family read here in all three places, and a value without a matching
    // property is dropped.
    for (const StyledProperty& p : *textStyle(tid)) {
        QVariant value;
        switch (p.pid) {
        case Pid::PLACEMENT:
            if (placementGiven) {
                value = placement;
            }
            break;
        case Pid::LINE_WIDTH:
            if (lineWidth != -1.0) {
                value = QVariant::fromValue(Spatium(lineWidth));
            }
            break;
        case Pid::TEXT_STYLE:
            value = QVariant::fromValue(tid);
            break;
        case Pid::FONT_FACE:
        case Pid::BEGIN_FONT_FACE:
        case Pid::CONTINUE_FONT_FACE:
        case Pid::END_FONT_FACE:
            value = family;
            break;
        case Pid::FONT_SIZE:
        case Pid::BEGIN_FONT_SIZE:
        case Pid::CONTINUE_FONT_SIZE:
        case Pid::END_FONT_SIZE:
            value = size;
            break;
        case Pid::FONT_STYLE:
        case Pid::BEGIN_FONT_STYLE:
        case Pid::CONTINUE_FONT_STYLE:
        case Pid::END_FONT_STYLE:
            value = fontStyle;
            break;
        case Pid::FRAME_TYPE:
            value = frameType;
            break;
        case Pid::FRAME_WIDTH:
            value = frameWidth;
            break;
        case Pid::FRAME_PADDING:
            value = padding;
            break;
        case Pid::FRAME_FG_COLOR:
            value = frameColor;
            break;
        case Pid::FRAME_BG_COLOR:
            value = backgroundColor;
            break;
        case Pid::SIZE_SPATIUM_DEPENDENT:
            value = sizeSpatiumDependent;
            break;
        case Pid::ALIGN:
        case Pid::BEGIN_TEXT_ALIGN:
        case Pid::CONTINUE_TEXT_ALIGN:
        case Pid::END_TEXT_ALIGN:
            value = QVariant::fromValue(align);
            break;
        case Pid::SYSTEM_FLAG:
            value = systemFlag;
            break;
        default:
            break;
        }
        // An unset value marks a property that the file says nothing about or that is not handled
        // above; the style keeps what it has.
        if (!value.isValid()) {
            continue;
        }
        if (toExcess) {
            // Keyed by the style ids of USER1, which is why applyTextStyle206 walks the USER1 list
            // to find them again.
            values.insert(p.sid, value);
        } else {
            style->set(p.sid, value);
        }
    }
    if (toExcess && !values.isEmpty()) {
        excess.insert(name, values);
    }
}

// Searches the raw XML text without a reader and returns the first match. The pattern wants at
// least one character, so an empty style element gives an empty result, as a missing one does.
QString oldTextStyleName206(const QString& xml)
{
    if (!xml.contains("<style>")) {
        return QString();
    }
    static const QRegularExpression re("<style>([^<]+)</style>");
    return re.match(xml).captured(1);
}

// Looks the name up in three places in turn: the excess table, the reader's user styles and the
// built-in names. Returns false and leaves the text as it is when the XML names no style.
bool applyTextStyle206(const QString& xml, XmlReader& e, TextBase* t, Element* owner)
{
    const QString name = oldTextStyleName206(xml);
    if (name.isEmpty()) {
        return false;
    }
    const ExcessTextStyles206& excess = excessTextStyles206();
    // Texts of a tuplet bypass the excess table and go on to the lookups below; a null owner does
    // not.
    if (!(owner && owner->type() == ElementType::TUPLET) && excess.contains(name)) {
        t->initTid(Tid::DEFAULT);
        const QMap<Sid, QVariant>& values = excess[name];
        for (const StyledProperty& p : *textStyle(Tid::USER1)) {
            // The collected values are laid over the DEFAULT style, but a property that already
            // differs from its default keeps its value.
            if (values.contains(p.sid) && t->getProperty(p.pid) == t->propertyDefault(p.pid)) {
                t->setProperty(p.pid, values[p.sid]);
            }
        }
        return true;
    }
    // Searched before the built-in names, so a user style wins over a built-in one of the same
    // name; TEXT_STYLES means not found.
    Tid tid = e.lookupUserTextStyle(name);
    if (tid == Tid::TEXT_STYLES) {
        tid = textStyleFromName(name);
    }
    t->initTid(tid);
    return true;
}

// Changes one axis and keeps the other: for a halign of "center" on RIGHT | BOTTOM, VMASK keeps
// BOTTOM and the result is HCENTER | BOTTOM. "left" and "top" add no bit, so that axis stays
// empty. The caller passes the word that stands for vertical centering.
void readOldTextAlign(XmlReader& e, TextBase* t, const char* vcenter)
{
    const bool horizontal = e.name() == "halign";
    const QString s = e.readElementText();
    Align a = t->align() & (horizontal ? Align::VMASK : Align::HMASK);
    if (horizontal) {
        if (s == "center") {
            a |= Align::HCENTER;
        } else if (s == "right") {
            a |= Align::RIGHT;
        }
    } else if (s == vcenter) {
        a |= Align::VCENTER;
    } else if (s == "bottom") {
        a |= Align::BOTTOM;
    } else if (s == "baseline") {
        a |= Align::BASELINE;
    }
    t->setAlign(a);
    t->setPropertyFlags(Pid::ALIGN, PropertyFlags::UNSTYLED);
}

// Translates the old tags itself and passes the rest to readProperties. A false result means that
// nobody knew the tag, which readText206 answers with unknown().
bool readTextProperties206(XmlReader& e, TextBase* t)
{
    const QStringRef tag(e.name());
    if (tag == "style" || tag == "foregroundColor") {
        e.skipCurrentElement();
    } else if (tag == "frame") {
        t->setFrameType(e.readBool() ? 1 : 0);
        t->setPropertyFlags(Pid::FRAME_TYPE, PropertyFlags::UNSTYLED);
    } else if (tag == "frameRound") {
        t->readProperty(e, Pid::FRAME_ROUND);
    } else if (tag == "circle") {
        // A circle of 0 turns a circle into the plain frame 1 and leaves other types alone, so it
        // does not bring a frame to a text without one.
        if (e.readBool()) {
            t->setFrameType(2);
        } else if (t->circle()) {
            t->setFrameType(1);
        }
        t->setPropertyFlags(Pid::FRAME_TYPE, PropertyFlags::UNSTYLED);
    } else if (tag == "paddingWidthS") {
        t->readProperty(e, Pid::FRAME_PADDING);
    } else if (tag == "frameWidthS") {
        t->readProperty(e, Pid::FRAME_WIDTH);
    } else if (tag == "frameColor") {
        t->readProperty(e, Pid::FRAME_FG_COLOR);
    } else if (tag == "backgroundColor") {
        t->readProperty(e, Pid::FRAME_BG_COLOR);
    } else if (tag == "halign" || tag == "valign") {
        readOldTextAlign(e, t, "center");
    } else if (tag == "pos") {
        t->readProperty(e, Pid::OFFSET);
        // No vertical bits means top alignment; such a text moves down by half a spatium, 2.5 for
        // a spatium of 5. This has to come before convertPlacement206, which derives the placement
        // from the offset and rewrites it.
        if (!(t->align() & Align::VMASK)) {
            t->setOffset(t->offset() + QPointF(0.0, 0.5 * t->score()->spatium()));
        }
        convertPlacement206(t);
    } else {
        return t->readProperties(e);
    }
    return true;
}

// The style may stand anywhere among the children, so it is found in the raw XML and applied
// first; the properties read in the loop then land on top of it.
void readText206(XmlReader& e, TextBase* t, Element* owner)
{
    TextReaderContext206 ctx(e);
    // the outer reader holds the document's user text styles
    applyTextStyle206(ctx.xml(), e, t, owner);
    XmlReader& r = ctx.reader();
    while (r.readNextStartElement()) {
        if (!readTextProperties206(r, t)) {
            r.unknown();
        }
    }
}

// Turns an old vertical offset into a placement and an offset counted from that side. y is the
// distance from the top of the staff, and from the staff height on it counts as BELOW. With a
// height of 20 and a default of ABOVE, an offset of 25 becomes BELOW with 5, while -10 stays ABOVE
// with -10. Elements without a staff and spanners without segments are left alone.
void convertPlacement206(Element* e)
{
    const Staff* st = e->staff();
    if (!st) {
        return;
    }
    const bool spanner = e->isSpanner();
    const Element* measured = e;
    if (spanner) {
        measured = static_cast<Spanner*>(e)->frontSegment();
        if (!measured) {
            return;
        }
    }
    const double h = st->height();
    const Placement p0 = Placement(e->propertyDefault(Pid::PLACEMENT).toInt());
    const bool below0 = p0 == Placement::BELOW;
    // A styled offset of an element that is below by default counts from the bottom of the staff,
    // so the height is added for the comparison: 3 becomes 23 for a height of 20, and the shift of
    // -20 makes it 3 again.
    const double base = below0 && measured->isStyled(Pid::OFFSET) ? h : 0.0;
    const double y = base + measured->offset().y();
    const Placement np = y >= h ? Placement::BELOW : Placement::ABOVE;
    const double shift = np == Placement::BELOW ? -h : 0.0;
    e->setPlacement(np);
    if (np != p0) {
        e->setPropertyFlags(Pid::PLACEMENT, PropertyFlags::UNSTYLED);
    }
    if (!spanner) {
        e->setOffset(QPointF(e->offset().x(), e->offset().y() + base + shift));
        // The element reaches into the staff, so automatic placement is turned off to keep it
        // there. With an element height of 4, y = -4 is still clear of the staff and y = -3 is
        // not.
        if (0.0 < y + e->height() && y <= h) {
            e->setAutoplace(false);
        }
        return;
    }
    for (SpannerSegment* s : static_cast<Spanner*>(e)->spannerSegments()) {
        // The base is found per segment, since one may have its own offset while another is still
        // styled; the shift is shared, as the placement belongs to the whole spanner.
        const double sbase = below0 && s->isStyled(Pid::OFFSET) ? h : 0.0;
        const double ys = sbase + s->offset().y();
        const double sh = s->height();
        s->setOffset(QPointF(0.0, s->offset().y() + sbase + shift));
        // Besides overlap with the staff this covers a segment on the other side than the front
        // one: with the spanner ABOVE and a staff height of 20, an unstyled segment at 30 keeps
        // its 30 and loses automatic placement.
        if ((0.0 < ys + sh && ys <= h) || (ys > h && np == Placement::ABOVE)
            || (ys + sh <= 0.0 && np == Placement::BELOW)) {
            s->setAutoplace(false);
        }
    }
}

}  // namespace Cv
