#ifndef CV_STEMSLASH_H
#define CV_STEMSLASH_H

#include <QLineF>

#include "model/element.h"

namespace Cv {

class Chord;

// The slash through the stem of an acciaccatura.
class StemSlash : public Element
{
public:
    explicit StemSlash(Score* s = nullptr);

    ElementType type() const override { return ElementType::STEM_SLASH; }
    StemSlash* clone() const override { return new StemSlash(*this); }

    Chord* chord() const;
    const QLineF& line() const { return _line; }
    void setLine(const QLineF& l);
    // The chord's size.
    double mag() const override;
    // Places the slash across the end of the chord's stem and flag.
    void layout() override;
    void draw(QPainter*) const override;

private:
    QLineF _line;
};

}  // namespace Cv

#endif
