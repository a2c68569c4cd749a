#ifndef CV_MEASURENUMBER_H
#define CV_MEASURENUMBER_H

#include <QString>

#include "element.h"

namespace Cv {

// The number of a measure, shown above a staff. So far
// the text; the text model lays it out later.
class MeasureNumber : public Element
{
public:
    explicit MeasureNumber(Score* s) : Element(s) {}

    ElementType type() const override { return ElementType::MEASURE_NUMBER; }
    MeasureNumber* clone() const override { return new MeasureNumber(*this); }

    const QString& xmlText() const { return _text; }
    void setXmlText(const QString& s) { _text = s; }

    void layout() override;

private:
    QString _text;
};

}  // namespace Cv

#endif
