#ifndef CV_BSYMBOL_H
#define CV_BSYMBOL_H

#include <QList>

#include "core/align.h"
#include "model/element.h"

namespace Cv {

// The base of the free-standing glyph and picture elements (Symbol, FSymbol,
// Image): it owns the symbols and images stacked onto the element, which
// move with it, are drawn beneath it and are saved inside its XML, and it
// holds an alignment that the subclasses apply in their layout.
class BSymbol : public Element
{
public:
    explicit BSymbol(Score* s, ElementFlags f = ElementFlag::NOTHING);
    BSymbol(const BSymbol&);
    BSymbol& operator=(const BSymbol&) = delete;
    ~BSymbol() override;

    // Only a Symbol or an Image is attached; anything else is ignored.
    // On a segment the position is measured from the symbol's staff in the system.
    QPointF pagePos() const override;
    QPointF canvasPos() const override;
    // The offset follows the pointer, snapped to the raster; the attached
    // elements move along.
    QRectF drag(EditData&) override;
    QVector<QLineF> dragAnchorLines() const override { return genericDragAnchorLines(); }

    void add(Element*) override;
    void remove(Element*) override;
    bool acceptDrop(EditData&) const override;
    // A dropped Symbol or Image is attached (undoably) where it is dropped; anything else is deleted.
    Element* drop(EditData&) override;
    void scanElements(void* data, void (*func)(void*, Element*), bool all = true) override;
    void layout() override;
    void writeProperties(XmlWriter&) const override;
    bool readProperties(XmlReader&) override;

    const QList<Element*>& leafs() const { return _leafs; }
    Align align() const { return _align; }
    void setAlign(Align a) { _align = a; }

private:
    QList<Element*> _leafs;
    Align _align = Align::BASELINE;
};

}  // namespace Cv

#endif
