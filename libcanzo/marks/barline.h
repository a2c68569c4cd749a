#ifndef CV_BARLINE_H
#define CV_BARLINE_H

#include <vector>

#include <QString>

#include "model/element.h"
#include "symid.h"

namespace Cv {

class System;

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

    // Width from the line and dot items of the type, height of the own
    // staff; line distances are centre to centre.
    void layout() override;
    // Once staff positions are final: the span down to the next shown staff,
    // the repeat tips, and nothing at all on a staff not shown.
    void layout2();
    // The own staff's rectangle with its tips, never the span to the next staff.
    QRectF layoutRect() const;
    void draw(QPainter*) const override;
    // Where the span reaches, relative to the own staff's top line.
    double y1() const { return _y1; }
    double y2() const { return _y2; }
    bool topTip() const { return _topTip; }
    bool bottomTip() const { return _bottomTip; }

    int subtype() const override { return int(_barLineType); }
    QString subtypeName() const override { return barLineTypeName(); }

    void writeProperties(XmlWriter& xml) const override;
    bool readProperties(XmlReader& e) override;

    QVariant getProperty(Pid) const override;
    bool setProperty(Pid, const QVariant&) override;
    QVariant propertyDefault(Pid) const override;
    // A new type of a bar line in a segment is the bar line's own type
    // change, which may set or clear repeats of its measure or the one next
    // to it; other properties change as on every element.
    using Element::undoChangeProperty;
    void undoChangeProperty(Pid id, const QVariant& v, PropertyFlags ps) override;

    // A dropped bar line: its span on this bar line when it has a custom
    // span, else its type on the bar lines of this segment (this staff's
    // alone with Control). The dropped element is deleted.
    bool acceptDrop(EditData& data) const override;
    Element* drop(EditData& data) override;

    static bool isRepeatType(BarLineType t)
    {
        return int(t) & (int(BarLineType::START_REPEAT) | int(BarLineType::END_REPEAT)
                         | int(BarLineType::END_START_REPEAT));
    }

private:
    void undoChangeBarLineType(BarLineType t, PropertyFlags ps);

    // One line or the pair of repeat dots, by its left edge and width.
    struct Item {
        enum class Kind : char { THIN, THICK, DOTS } kind;
        double x;
        double width;
    };
    // The items of the type from x 0; the dot diameter is the glyph's width.
    std::vector<Item> items() const;
    // Whether the bar line of staff idx in the same segment (else the staff's
    // own setting) joins the next staff.
    bool spans(int idx) const;
    // Whether staff idx is shown (in sys, when given).
    bool shownIn(const System* sys, int idx) const;
    // The staff below that the bar line reaches, -1 when it stops here.
    int spanTarget(const System* sys) const;
    // Whether the bar line of a shown staff above reaches down into this one.
    bool joinedFromAbove(const System* sys) const;
    void setTips(const System* sys);
    // The repeat tips at the top or bottom end: start repeats take the bracket
    // ends with their origin at the thick line's left edge, end repeats the
    // reversed ends right-aligned to it.
    std::vector<std::pair<SymId, QPointF>> tipSymbols(bool top) const;
    // The lines from y1 down to y2 and the tips.
    QRectF withTips(double y2) const;

    BarLineType _barLineType = BarLineType::NORMAL;
    int _spanStaff = 0;
    int _spanFrom = 0;
    int _spanTo = 0;

    // layout state
    std::vector<Item> _items;
    double _y1 = 0.0;
    double _y2 = 0.0;
    double _ownY2 = 0.0;       // the own staff's bottom
    double _lineDistance = 0.0;
    int _lines = 5;
    bool _topTip = false;
    bool _bottomTip = false;
    bool _shown = true;        // false on a staff not shown in its system
};

}  // namespace Cv

#endif
