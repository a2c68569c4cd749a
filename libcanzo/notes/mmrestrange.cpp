/*
 * A text element that wraps its range in brackets: setXmlText adds them to the string, and the
 * bracket type comes from the style, a property or the file.
 */
#include "mmrestrange.h"

#include "file/xmlreader.h"

namespace Cv {

namespace {

const ElementStyle mmRestRangeStyle {
    { Sid::mmRestRangeBracketType, Pid::MMREST_RANGE_BRACKET_TYPE },
    { Sid::mmRestRangeVPlacement, Pid::PLACEMENT },
    { Sid::mmRestRangeHPlacement, Pid::HPLACEMENT },
};

}  // namespace

MMRestRange::MMRestRange(Score* s)
    : MeasureNumberBase(s, Tid::MMREST_RANGE)
{
    initElementStyle(&mmRestRangeStyle);
}

MMRestRange* MMRestRange::clone() const
{
    MMRestRange* c = new MMRestRange(*this);
    c->initElementStyle(&mmRestRangeStyle);
    return c;
}

// The brackets become part of the text, so the bracket type has to be set before the text. With
// type 0, "2-5" is stored as "[2-5]".
void MMRestRange::setXmlText(const QString& s)
{
    if (_bracketType == 0) {
        TextBase::setXmlText("[" + s + "]");
    } else if (_bracketType == 1) {
        TextBase::setXmlText("(" + s + ")");
    } else {
        TextBase::setXmlText(s);
    }
}

QVariant MMRestRange::getProperty(Pid id) const
{
    if (id == Pid::MMREST_RANGE_BRACKET_TYPE) {
        return _bracketType;
    }
    return MeasureNumberBase::getProperty(id);
}

bool MMRestRange::setProperty(Pid id, const QVariant& v)
{
    if (id == Pid::MMREST_RANGE_BRACKET_TYPE) {
        _bracketType = v.toInt();
        // Marks the text blocks for rebuilding before a new layout is asked for.
        setBlocksOutdated(true);
        triggerLayout();
        return true;
    }
    return MeasureNumberBase::setProperty(id, v);
}

QVariant MMRestRange::propertyDefault(Pid id) const
{
    if (id == Pid::TEXT_STYLE) {
        return QVariant::fromValue(Tid::MMREST_RANGE);
    }
    return MeasureNumberBase::propertyDefault(id);
}

// The bracket tag is tried first; other tags go to the base class.
bool MMRestRange::readProperties(XmlReader& e)
{
    return readProperty(e.name(), e, Pid::MMREST_RANGE_BRACKET_TYPE) || MeasureNumberBase::readProperties(e);
}

}  // namespace Cv
