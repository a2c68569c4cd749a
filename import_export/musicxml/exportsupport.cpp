// Colour, position, line-type, font and accidental attributes of the
// MusicXML writers.

#include "exportsupport.h"

#include "notes/accidental.h"
#include "core/canzo.h"
#include "model/element.h"
#include "musicxmlsupport.h"
#include "prefs/preferences.h"
#include "model/score.h"
#include "spanners/slurtie.h"
#include "spanners/spanner.h"
#include "file/xmlwriter.h"

namespace Cv {

// Turns properties of score elements into attribute text to append to a tag name, and writes
// accidental elements. A property at its default, such as the default colour or a position near
// zero, adds no text, so callers can append the result without a test. positioningAttributes picks
// the coordinates of an element and hands them to addPositioningAttributes, which converts them to
// MusicXML units.
QString colorAttribute(const Element* el)
{
    if (el->color() != Canzo::defaultColor) {
        return QString(" color=\"%1\"").arg(el->color().name().toUpper());
    }
    return QString();
}

QString positioningAttributes(const Element* el, bool isSpanStart)
{
    if (!preferences.getBool("export/musicXML/exportLayout")) {
        return QString();
    }
    double dx = 0.0;
    double dy = 0.0;
    double rx = 0.0;
    double ry = 0.0;
    // lines are placed by their first or last segment
    const Spanner* sp = el->isSLine() ? static_cast<const Spanner*>(el) : nullptr;
    // A line without segments is treated like a plain element. With segments, a start takes its
    // height and horizontal offset from the first one, and an end only the horizontal offset,
    // where the last segment's two offsets add up.
    if (sp && !sp->spannerSegments().empty()) {
        if (isSpanStart) {
            const SpannerSegment* seg = sp->frontSegment();
            dy = seg->pos().y();
            rx = seg->offset().x();
        } else {
            const SpannerSegment* seg = sp->backSegment();
            rx = seg->offset().x() + seg->offset2().x();
        }
    } else {
        dx = el->ipos().x();
        dy = el->ipos().y();
        rx = el->offset().x();
        ry = el->offset().y();
    }
    return addPositioningAttributes(dx, dy, rx, ry, el->spatium());
}

QString addPositioningAttributes(double dx, double dy, double rx, double ry, double spatium)
{
    const float spatiumF = float(spatium);
    // MusicXML measures in tenths, ten to a staff space, with y growing upwards, hence the factor
    // and the changed sign. With a spatium of 25, a dx and dy of 5 give default-x 2.00 and
    // default-y -2.00. The spatium is a divisor and must not be zero.
    const float values[4] = { float(dx) * 10 / spatiumF, -float(dy) * 10 / spatiumF, float(rx) * 10 / spatiumF,
                              -float(ry) * 10 / spatiumF };
    static const char* const names[4] = { "default-x", "default-y", "relative-x", "relative-y" };
    QString res;
    for (int i = 0; i < 4; ++i) {
        if (qAbs(values[i]) > 0.1f) {
            res += QString(" %1=\"%2\"").arg(names[i]).arg(double(values[i]), 0, 'f', 2);
        }
    }
    return res;
}

QString lineTypeAttribute(const SlurTie* st)
{
    switch (st->lineType()) {
    case 1:
        return " line-type=\"dotted\"";
    case 2:
        return " line-type=\"dashed\"";
    // Solid is the MusicXML default, so other line types add no attribute.
    default:
        return QString();
    }
}

QString fontStyleAttributes(FontStyle style, bool allowUnderline)
{
    QString res;
    if (!!(style & FontStyle::Bold)) {
        res += " font-weight=\"bold\"";
    }
    if (!!(style & FontStyle::Italic)) {
        res += " font-style=\"italic\"";
    }
    if (allowUnderline && !!(style & FontStyle::Underline)) {
        res += " underline=\"1\"";
    }
    return res;
}

CharFormat styleCharFormat(const Score* score)
{
    CharFormat fmt;
    fmt.setStyle(FontStyle::Normal);
    fmt.setValign(VerticalAlignment::AlignNormal);
    fmt.setLineSpacing(1.0);
    fmt.setFontFamily(score->styleV(Sid::staffTextFontFace).toString());
    fmt.setFontSize(score->styleD(Sid::staffTextFontSize));
    return fmt;
}

void writeAccidental(XmlWriter& xml, const QString& tagName, const Accidental* acc)
{
    if (!acc) {
        return;
    }
    const QString name = accidentalType2MxmlString(acc->accidentalType());
    // A type without a MusicXML name writes no element at all.
    if (name.isEmpty()) {
        return;
    }
    QString tag = tagName;
    // Any kind of bracket is written as parentheses.
    if (acc->bracket() != AccidentalBracket::NONE) {
        tag += " parentheses=\"yes\"";
    }
    xml.tag(tag, name);
}

}  // namespace Cv
