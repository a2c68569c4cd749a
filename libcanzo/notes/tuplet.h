#ifndef CV_TUPLET_H
#define CV_TUPLET_H

#include <utility>
#include <vector>

#include <QPointF>
#include <QString>

#include "core/direction.h"
#include "durationelement.h"
#include "durationtype.h"
#include "layout/shape.h"

namespace Cv {

class Text;
class XmlReader;
class XmlWriter;

// A group of chords, rests and nested tuplets played in a ratio of the
// written lengths: ratio 3/2 puts three notes of the base length in the time
// of two. Members are kept in tick order; the tuplet's own length is that of
// normal-notes base lengths in the enclosing time.
class Tuplet : public DurationElement
{
public:
    enum class NumberType : char { SHOW_NUMBER, SHOW_RELATION, NO_TEXT };
    enum class BracketType : char { AUTO_BRACKET, SHOW_BRACKET, SHOW_NO_BRACKET };

    // bounds of what files may hold: ratio numbers and tuplets within tuplets
    static constexpr int maxRatioNumber = 64;
    static constexpr int maxNesting = 16;

    explicit Tuplet(Score* s);
    // Copies ratio, base length, number and bracket settings; no members.
    Tuplet(const Tuplet&);
    ~Tuplet() override;

    Tuplet* clone() const override { return new Tuplet(*this); }
    ElementType type() const override { return ElementType::TUPLET; }

    void setTrack(int val) override;

    // Inserts a chord, rest or tuplet in tick order and makes this its tuplet.
    void add(Element*) override;
    void remove(Element*) override;
    const std::vector<DurationElement*>& elements() const { return _elements; }
    void clear() { _elements.clear(); }
    bool containsElement(const DurationElement* e) const;
    // The sum of the members' nominal lengths.
    Fraction elementsDuration() const;
    void sortElements();
    // Clean-up after reading: a length that disagrees with complete members is repaired.
    void sanitizeTuplet();
    // Clean-up after reading: rests on the tuplet's track fill the gaps between
    // its members and before its end.
    void addMissingElements();

    Fraction ratio() const { return _ratio; }
    void setRatio(const Fraction& r) { _ratio = r; }
    const TDuration& baseLen() const { return _baseLen; }
    void setBaseLen(const TDuration& d) { _baseLen = d; }

    Fraction tick() const override { return _tick; }
    void setTick(const Fraction& f) { _tick = f; }
    // The tick relative to the enclosing measure (the parent).
    Fraction rtick() const override;

    int id() const { return _id; }
    void setId(int i) const { _id = i; }

    NumberType numberType() const { return _numberType; }
    void setNumberType(NumberType v) { _numberType = v; }
    BracketType bracketType() const { return _bracketType; }
    void setBracketType(BracketType v) { _bracketType = v; }
    bool hasBracket() const { return _hasBracket; }
    void setHasBracket(bool v) { _hasBracket = v; }
    Direction direction() const { return _direction; }
    void setDirection(Direction d) { _direction = d; }
    bool isUp() const { return _isUp; }
    void setUp(bool v) { _isUp = v; }
    const QPointF& p1() const { return _p1; }
    const QPointF& p2() const { return _p2; }

    // Whether a bracket is shown when the tuplet points up (else down): by
    // the bracket type; automatically none exactly when every member is a
    // chord or rest of one beam that starts and ends with the tuplet and
    // points the same way.
    bool computeHasBracket(bool up) const;
    // Whether a member (nested ones included) stands on another staff or
    // lies in a beam that waits for the staff distances (cross-staff or with
    // a chord moved up), so the tuplet waits for them too.
    bool cross() const;

    // One member's limit for the bracket: x and the nearest y the bracket
    // may reach, clearances included.
    struct Extent {
        double x;
        double e;
    };
    // The y at x1 and x2 of the line the bracket or number stands on, delta
    // (hook height or half the number's height) beyond it: through the end
    // extents, its slope clamped to maxSlope keeping the outer end, moved
    // outwards until every extent is clear, and, when staffLimit is given,
    // until both ends clear it (the staff's top above, its bottom below,
    // with the clearance).
    static std::pair<double, double> bracketLine(double x1, double x2, const std::vector<Extent>& extents, double delta,
                                                 double maxSlope, bool up, const double* staffLimit);

    // The number text of the tuplet, or null when it shows none.
    Text* number() const { return _number; }
    // The bracket's six points (hook, start, before the number, after the
    // number, end, hook) in the tuplet's coordinates; empty without bracket.
    const std::vector<QPointF>& bracket() const { return _bracket; }

    // Direction, bracket, number and bracket line from the members' stems
    // and heads, then autoplacement against the staff's skyline.
    void layout() override;
    Shape shape() const override;
    void draw(QPainter*) const override;
    void scanElements(void* data, void (*func)(void*, Element*), bool all = true) override;

    void read(XmlReader& e) override;
    void writeProperties(XmlWriter& xml) const override;
    bool readProperties(XmlReader& e) override;

    QVariant getProperty(Pid) const override;
    bool setProperty(Pid, const QVariant&) override;
    QVariant propertyDefault(Pid) const override;

private:
    std::vector<DurationElement*> _elements;
    Fraction _ratio { 1, 1 };
    TDuration _baseLen;
    Fraction _tick { 0, 1 };
    mutable int _id = 0;
    Direction _direction = Direction::AUTO;
    NumberType _numberType = NumberType::SHOW_NUMBER;
    BracketType _bracketType = BracketType::AUTO_BRACKET;
    bool _hasBracket = false;
    bool _isUp = true;
    QPointF _p1;
    QPointF _p2;
    // the bracket's line and the number's font
    double _lineWidth = 0.0;
    QString _fontFace;
    double _fontSize = 9.0;
    int _fontStyle = 0;
    Text* _number = nullptr;
    std::vector<QPointF> _bracket;
    Shape _shape;
};

}  // namespace Cv

#endif
