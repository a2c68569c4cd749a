#ifndef CV_MMRESTRANGE_H
#define CV_MMRESTRANGE_H

#include "text/measurenumberbase.h"

namespace Cv {

// The range of bars a multi-measure rest stands for, shown at a staff, in
// square brackets (bracket type 0), parentheses (1) or bare (any other).
class MMRestRange : public MeasureNumberBase
{
public:
    explicit MMRestRange(Score* s = nullptr);

    ElementType type() const override { return ElementType::MMREST_RANGE; }
    // A copy follows the style again.
    MMRestRange* clone() const override;

    int bracketType() const { return _bracketType; }
    void setBracketType(int v) { _bracketType = v; }
    // Puts the brackets of the bracket type around s.
    using TextBase::setXmlText;
    void setXmlText(const QString& s) override;

    QVariant getProperty(Pid id) const override;
    bool setProperty(Pid id, const QVariant& v) override;
    QVariant propertyDefault(Pid id) const override;
    bool readProperties(XmlReader& e) override;

private:
    int _bracketType = 0;
};

}  // namespace Cv

#endif
