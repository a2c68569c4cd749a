#ifndef CV_SYMBOLTEXTENGINE_H
#define CV_SYMBOLTEXTENGINE_H

class QPointF;
class QString;

namespace Cv {

// A paint engine that draws the symbols of a score font itself: a lone
// character of its painter's font, without the text shaping the painter
// does for any text it is handed. What it writes is what QPainter::drawText
// of the same character would have it write.
class SymbolTextEngine
{
public:
    virtual ~SymbolTextEngine() = default;
    virtual void drawSymbolText(const QPointF& p, const QString& text) = 0;
};

}  // namespace Cv

#endif
