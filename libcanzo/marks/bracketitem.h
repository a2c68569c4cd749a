#ifndef CV_BRACKETITEM_H
#define CV_BRACKETITEM_H

#include "model/scoreelement.h"

namespace Cv {

class Staff;

enum class BracketType : signed char {
    NORMAL = 0,
    BRACE = 1,
    SQUARE = 2,
    LINE = 3,
    NO_BRACKET = -1,
};

// One bracket of a staff: its kind, its column (0 next to the staff) and the
// number of staves it spans from its staff down. The staff owns it.
class BracketItem : public ScoreElement
{
public:
    explicit BracketItem(Score* s) : ScoreElement(s) {}
    BracketItem(Score* s, BracketType t, int span) : ScoreElement(s), _bracketType(t), _bracketSpan(span) {}

    ElementType type() const override { return ElementType::BRACKET_ITEM; }
    QVariant getProperty(Pid) const override;
    bool setProperty(Pid, const QVariant&) override;
    QVariant propertyDefault(Pid) const override;

    BracketType bracketType() const { return _bracketType; }
    void setBracketType(BracketType t) { _bracketType = t; }
    int bracketSpan() const { return _bracketSpan; }
    void setBracketSpan(int v) { _bracketSpan = v; }
    int column() const { return _column; }
    void setColumn(int v) { _column = v; }
    Staff* staff() const { return _staff; }
    void setStaff(Staff* s) { _staff = s; }

private:
    BracketType _bracketType = BracketType::NO_BRACKET;
    int _column = 0;
    int _bracketSpan = 0;
    Staff* _staff = nullptr;
};

}  // namespace Cv

#endif
