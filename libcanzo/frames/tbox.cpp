/*
 * Runs a vertical frame around one text that it holds in _text, apart from the child list.
 * Copying, setting the score, writing, reading and scanning therefore each handle that text
 * explicitly. layout() takes the height from the text and the margins, not from the box height.
 * The methods use _text without testing for null, so newText() has to refill it whenever it is
 * given away.
 */
#include "tbox.h"

#include "core/canzo.h"
#include "core/cvpaintdevice.h"
#include "model/system.h"
#include "text/text.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace Cv {

TBox::TBox(Score* s)
    : VBox(s)
{
    setBoxHeight(Spatium(1.0));
    newText();
}

TBox::TBox(const TBox& tbox)
    : VBox(tbox), _text(new Text(*tbox._text))
{
    // The copied text needs this frame as its parent; each frame deletes its own text.
    _text->setParent(this);
}

TBox::~TBox()
{
    delete _text;
}

void TBox::setScore(Score* s)
{
    VBox::setScore(s);
    _text->setScore(s);
}

void TBox::newText()
{
    _text = new Text(score(), Tid::FRAME);
    _text->setLayoutToParentWidth(true);
    _text->setParent(this);
}

void TBox::write(XmlWriter& xml) const
{
    xml.stag(this);
    Box::writeProperties(xml);
    _text->write(xml);
    xml.etag();
}

void TBox::read(XmlReader& e)
{
    while (e.readNextStartElement()) {
        // Caught before Box::readProperties(), which would create another Text for this tag.
        if (e.name() == "Text") {
            _text->read(e);
        } else if (!Box::readProperties(e)) {
            e.unknown();
        }
    }
}

// A plain text hands over its markup and stays with the caller.
void TBox::add(Element* e)
{
    if (e->type() == ElementType::TEXT) {
        _text->undoChangeProperty(Pid::TEXT, static_cast<Text*>(e)->xmlText());
        return;
    }
    VBox::add(e);
}

void TBox::remove(Element* el)
{
    if (el == _text) {
        // the removed text now belongs to the caller
        newText();
        return;
    }
    VBox::remove(el);
}

void TBox::layout()
{
    setPos(QPointF());
    const double w = parent() ? parent()->width() : 0.0;
    // The width has to stand before the text is laid out, since the text fills its parent's width.
    setbbox(QRectF(0.0, 0.0, w, 0.0));
    _text->layout();
    double h = _text->height();
    if (_text->empty()) {
        // An empty text still gets the room of one line, so the frame does not collapse to its
        // margins.
        h = Canzo::fontMetrics(_text->font()).ascent();
    }
    const double y = topMargin() * DPMM;
    _text->setPos(leftMargin() * DPMM, y);
    h += y + bottomMargin() * DPMM;
    setbbox(QRectF(0.0, 0.0, w, h));
    MeasureBase::layout();
}

Element* TBox::drop(EditData& data)
{
    Element* e = data.dropElement;
    if (e->type() == ElementType::TEXT) {
        _text->undoChangeProperty(Pid::TEXT, static_cast<Text*>(e)->xmlText());
        // Unlike add(), a drop takes the element over, so it is deleted once its markup is copied.
        delete e;
        return _text;
    }
    return VBox::drop(data);
}

void TBox::scanElements(void* data, void (*func)(void*, Element*), bool all)
{
    _text->scanElements(data, func, all);
    VBox::scanElements(data, func, all);
}

QString TBox::accessibleExtraInfo() const
{
    return _text->screenReaderInfo();
}

}  // namespace Cv
