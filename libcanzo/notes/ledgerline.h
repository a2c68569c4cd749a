#ifndef CV_LEDGERLINE_H
#define CV_LEDGERLINE_H

#include "model/element.h"

namespace Cv {

class Chord;

// One short line above or below the staff for the notes of a chord. The
// chord keeps its ledger lines in a singly linked list.
class LedgerLine : public Element
{
public:
    explicit LedgerLine(Score* s = nullptr);

    ElementType type() const override { return ElementType::LEDGER_LINE; }
    LedgerLine* clone() const override { return new LedgerLine(*this); }

    Chord* chord() const;
    double len() const { return _len; }
    void setLen(double v) { _len = v; }
    double lineWidth() const { return _width; }
    // Drawn downwards instead of to the right.
    bool vertical() const { return _vertical; }
    void setVertical(bool v) { _vertical = v; }
    // x relative to the measure.
    double measureXPos() const;
    LedgerLine* next() const { return _next; }
    void setNext(LedgerLine* l) { _next = l; }

    // Line width from the style and the chord's size, the staff type's offset, the box.
    void layout() override;
    void draw(QPainter* painter) const override;
    QPointF pagePos() const override;
    void spatiumChanged(double oldValue, double newValue) override;
    void writeProperties(XmlWriter& xml) const override;
    bool readProperties(XmlReader& e) override;

private:
    double _width = 0.0;
    double _len = 0.0;
    LedgerLine* _next = nullptr;
    bool _vertical = false;
};

}  // namespace Cv

#endif
