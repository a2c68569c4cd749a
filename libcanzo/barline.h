#ifndef CV_BARLINE_H
#define CV_BARLINE_H

#include <QString>

#include "element.h"

namespace Cv {

// The kinds of bar line, as bits.
enum class BarLineType {
    NORMAL = 1,
    DOUBLE = 2,
    START_REPEAT = 4,
    END_REPEAT = 8,
    DASHED = 16,
    END = 32,
    END_START_REPEAT = 64,
    DOTTED = 128,
    REVERSE_END = 256,
    HEAVY = 512,
    DOUBLE_HEAVY = 1024,
};

// One row of the bar-line table.
struct BarLineTableItem {
    BarLineType type;
    const char* userName;   // translated in the context "symUserNames"
    const char* name;       // the name in score files
};

// A bar line on one staff. Its span joins it to the bar line of the next
// staff (a non-zero count); the span offsets move its ends in half spaces.
class BarLine : public Element
{
public:
    explicit BarLine(Score* s);
    BarLine(const BarLine&);

    BarLine* clone() const override { return new BarLine(*this); }
    ElementType type() const override { return ElementType::BAR_LINE; }

    // the bar-line table
    static const BarLineTableItem* barLineTableItem(unsigned i);
    static unsigned barLineTableSize();
    // The type of the first row with that name; NORMAL for an unknown name.
    static BarLineType barLineType(const QString& name);
    // The file name of a type, "??" for a value not in the table.
    static QString barLineTypeName(BarLineType t);
    // The translated user name of a type, empty for a value not in the table.
    static QString userTypeName(BarLineType t);

    BarLineType barLineType() const { return _barLineType; }
    void setBarLineType(BarLineType t) { _barLineType = t; }
    void setBarLineType(const QString& name) { _barLineType = barLineType(name); }
    QString barLineTypeName() const { return barLineTypeName(_barLineType); }

    int spanStaff() const { return _spanStaff; }
    void setSpanStaff(int v) { _spanStaff = v; }
    int spanFrom() const { return _spanFrom; }
    void setSpanFrom(int v) { _spanFrom = v; }
    int spanTo() const { return _spanTo; }
    void setSpanTo(int v) { _spanTo = v; }

    // Width from the line and dot items of the type, height of the own staff.
    void layout() override;
    // The own staff's rectangle, never the span to the next staff.
    QRectF layoutRect() const;

    int subtype() const override { return int(_barLineType); }
    QString subtypeName() const override { return barLineTypeName(); }

    void writeProperties(XmlWriter& xml) const override;
    bool readProperties(XmlReader& e) override;

    QVariant getProperty(Pid) const override;
    bool setProperty(Pid, const QVariant&) override;
    QVariant propertyDefault(Pid) const override;

private:
    BarLineType _barLineType = BarLineType::NORMAL;
    int _spanStaff = 0;
    int _spanFrom = 0;
    int _spanTo = 0;
};

}  // namespace Cv

#endif
