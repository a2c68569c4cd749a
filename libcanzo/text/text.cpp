/*
 * Builds a text element that takes its first values from style tables, then reads its own tags,
 * handling the style name itself and passing the rest on to TextBase.
 */
#include "text.h"

#include "file/xmlreader.h"

namespace Cv {

namespace {

const ElementStyle plainTextStyle {
    { Sid::defaultSystemFlag, Pid::SYSTEM_FLAG },
};

}  // namespace

Text::Text(Score* s, Tid tid)
    : TextBase(s, tid)
{
    initElementStyle(&plainTextStyle);
}

void Text::read(XmlReader& e)
{
    while (e.readNextStartElement()) {
        if (e.name() == "style") {
            const QString name = e.readElementText();
            if (name != "Tuplet") {
                // Resets the properties of that style, so overrides must be read after it.
                initTid(textStyleFromName(name));
            }
        } else if (!readProperties(e)) {
            e.unknown();
        }
    }
}

QVariant Text::propertyDefault(Pid id) const
{
    if (id == Pid::TEXT_STYLE) {
        return QVariant::fromValue(Tid::DEFAULT);
    }
    return TextBase::propertyDefault(id);
}

}  // namespace Cv
