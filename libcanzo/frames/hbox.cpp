/*
 * Lays out a horizontal frame in two passes and adds the system header flag to the properties of
 * Box. In a system, layout() first reserves the frame's width together with its gaps; once the
 * height is set, layout2() narrows the box to the frame itself.
 */
#include "hbox.h"

#include <algorithm>

#include "core/canzo.h"

#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace Cv {

// A new horizontal frame is 5 staff spaces wide; the width's default stays 0.
HBox::HBox(Score* s)
    : Box(s)
{
    setBoxWidth(Spatium(5.0));
}

void HBox::layout()
{
    const double w = boxWidth().val() * spatium();
    const Element* p = parent();
    if (p && p->type() == ElementType::VBOX) {
        const Box* outer = static_cast<const Box*>(p);
        // The margins are in millimetres; if together they exceed the outer height, the result is
        // clamped to 0 below.
        const double h = outer->height() - (outer->topMargin() + outer->bottomMargin()) * DPMM;
        setbbox(QRectF(0.0, 0.0, w, std::max(h, 0.0)));
    } else {
        // The top and bottom gaps widen the frame sideways here, and the height stays 0 until the
        // system sets it.
        setbbox(QRectF(0.0, 0.0, topGap() + w + bottomGap(), 0.0));
    }
    layoutChildren();
}

void HBox::layout2()
{
    // Keeps the height found in the box, so that has to be set before this call.
    setbbox(QRectF(0.0, 0.0, boxWidth().val() * spatium(), height()));
    layoutChildren();
}

void HBox::writeProperties(XmlWriter& xml) const
{
    writeProperty(xml, Pid::CREATE_SYSTEM_HEADER);
    Box::writeProperties(xml);
}

bool HBox::readProperties(XmlReader& e)
{
    if (readProperty(e.name(), e, Pid::CREATE_SYSTEM_HEADER)) {
        return true;
    }
    return Box::readProperties(e);
}

QVariant HBox::getProperty(Pid id) const
{
    if (id == Pid::CREATE_SYSTEM_HEADER) {
        return _createSystemHeader;
    }
    return Box::getProperty(id);
}

bool HBox::setProperty(Pid id, const QVariant& v)
{
    if (id == Pid::CREATE_SYSTEM_HEADER) {
        _createSystemHeader = v.toBool();
        triggerLayout();
        return true;
    }
    return Box::setProperty(id, v);
}

QVariant HBox::propertyDefault(Pid id) const
{
    if (id == Pid::CREATE_SYSTEM_HEADER) {
        return true;
    }
    return Box::propertyDefault(id);
}

}  // namespace Cv
