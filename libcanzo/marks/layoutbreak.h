#ifndef CV_LAYOUTBREAK_H
#define CV_LAYOUTBREAK_H

#include <QPainterPath>

#include "model/element.h"

namespace Cv {

class XmlReader;
class XmlWriter;

// A forced or forbidden break after a measure or frame: its kind, the pause
// and the options of a section break. It is drawn on screen only, as a
// dashed square with a symbol for its kind.
class LayoutBreak : public Element
{
    Q_GADGET

public:
    enum Type {
        PAGE, LINE, SECTION, NOBREAK
    };
    Q_ENUM(Type)

    explicit LayoutBreak(Score* s);
    LayoutBreak(const LayoutBreak&);
    LayoutBreak& operator=(const LayoutBreak&) = delete;

    ElementType type() const override { return ElementType::LAYOUT_BREAK; }
    LayoutBreak* clone() const override { return new LayoutBreak(*this); }
    int subtype() const override { return int(_layoutBreakType); }

    Type layoutBreakType() const { return _layoutBreakType; }
    // Sets the kind and rebuilds the symbol.
    void setLayoutBreakType(Type t);
    double pause() const { return _pause; }
    void setPause(double v) { _pause = v; }
    bool startWithLongNames() const { return _startWithLongNames; }
    void setStartWithLongNames(bool v) { _startWithLongNames = v; }
    bool startWithMeasureOne() const { return _startWithMeasureOne; }
    void setStartWithMeasureOne(bool v) { _startWithMeasureOne = v; }
    bool firstSystemIndentation() const { return _firstSystemIndentation; }
    void setFirstSystemIndentation(bool v) { _firstSystemIndentation = v; }

    double lineWidth() const { return _lw; }
    // The square and the symbol of the kind, from the top left corner of the square.
    const QPainterPath& framePath() const { return _frame; }
    const QPainterPath& symbolPath() const { return _path; }

    // Another kind of break replaces this one.
    bool acceptDrop(EditData& data) const override;
    Element* drop(EditData& data) override;
    void draw(QPainter* painter) const override;
    void spatiumChanged(double oldValue, double newValue) override;

    void write(XmlWriter& xml) const override;
    void read(XmlReader& e) override;

    QVariant getProperty(Pid id) const override;
    bool setProperty(Pid id, const QVariant& v) override;
    QVariant propertyDefault(Pid id) const override;
    Pid propertyId(const QStringRef& name) const override;

private:
    void layout0();

    double _lw = 0.0;
    QPainterPath _frame;
    QPainterPath _path;
    double _pause = 0.0;
    Type _layoutBreakType = PAGE;
    bool _startWithLongNames = false;
    bool _startWithMeasureOne = false;
    bool _firstSystemIndentation = false;
};

}  // namespace Cv

#endif
