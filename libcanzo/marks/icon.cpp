/*
 * Boxes, paints and stores a palette icon. The extent sets both the square box and the pixmap
 * size, while the file keeps just the type number and the command name.
 */
#include "icon.h"

#include <QPainter>

#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace Cv {

void Icon::layout()
{
    setbbox(QRectF(0, 0, _extent, _extent));
}

void Icon::draw(QPainter* painter) const
{
    // QIcon may return a smaller pixmap than asked for, which then fills just the top left part of
    // the box.
    const QPixmap pm = _icon.pixmap(_extent, _extent, QIcon::Normal, QIcon::Off);
    painter->drawPixmap(0, 0, pm);
}

void Icon::write(XmlWriter& xml) const
{
    xml.stag(this);
    xml.tag("subtype", int(_iconType));
    if (!_action.isEmpty()) {
        xml.tag("action", QString::fromLatin1(_action));
    }
    xml.etag();
}

void Icon::read(XmlReader& e)
{
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == "action") {
            _action = e.readElementText().toLocal8Bit();
        } else if (tag == "subtype") {
            // The setter narrows the number to one byte, so 256 would become 0.
            setIconType(e.readInt());
        } else {
            e.unknown();
        }
    }
}

QVariant Icon::getProperty(Pid id) const
{
    if (id == Pid::ACTION) {
        return QString::fromLatin1(_action);
    }
    return Element::getProperty(id);
}

bool Icon::setProperty(Pid id, const QVariant& v)
{
    if (id == Pid::ACTION) {
        _action = v.toString().toLatin1();
        triggerLayout();
        return true;
    }
    return Element::setProperty(id, v);
}

}  // namespace Cv
