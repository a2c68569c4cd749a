#ifndef CV_LAYOUTBREAK_H
#define CV_LAYOUTBREAK_H

#include "element.h"

namespace Cv {

class XmlReader;
class XmlWriter;

// A forced or forbidden break after a measure or frame. So far its kind, its
// pause and its file form.
class LayoutBreak : public Element
{
public:
    enum Type {
        PAGE, LINE, SECTION, NOBREAK
    };

    explicit LayoutBreak(Score* s);

    ElementType type() const override { return ElementType::LAYOUT_BREAK; }
    LayoutBreak* clone() const override { return new LayoutBreak(*this); }

    Type layoutBreakType() const { return _layoutBreakType; }
    void setLayoutBreakType(Type t) { _layoutBreakType = t; }
    double pause() const { return _pause; }
    void setPause(double v) { _pause = v; }

    void write(XmlWriter& xml) const override;
    void read(XmlReader& e) override;

    QVariant getProperty(Pid id) const override;
    bool setProperty(Pid id, const QVariant& v) override;

private:
    double _pause = 0.0;
    Type _layoutBreakType = LINE;
};

}  // namespace Cv

#endif
