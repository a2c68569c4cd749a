#ifndef CV_TRILL_H
#define CV_TRILL_H

#include "sline.h"

namespace Cv {

// The piece of a trill line on one system. Not drawn yet.
class TrillSegment : public LineSegment
{
public:
    TrillSegment(Spanner* sp, Score* s) : LineSegment(sp, s, ElementFlag::MOVABLE | ElementFlag::ON_STAFF) {}

    ElementType type() const override { return ElementType::TRILL_SEGMENT; }
    TrillSegment* clone() const override { return new TrillSegment(*this); }
    void draw(QPainter*) const override {}
};

// The trill line: a trill sign and a wavy line over a range of notes. So far its type and play switch.
class Trill : public SLine
{
public:
    enum class Type : char {
        TRILL_LINE, UPPRALL_LINE, DOWNPRALL_LINE, PRALLPRALL
    };

    explicit Trill(Score* s = nullptr);

    ElementType type() const override { return ElementType::TRILL; }
    Trill* clone() const override { return new Trill(*this); }
    LineSegment* createLineSegment() override;

    Type trillType() const { return _trillType; }
    void setTrillType(Type t) { _trillType = t; }
    bool play() const { return _play; }
    void setPlay(bool v) { _play = v; }
    // "?" for a type not in the table
    static const char* type2name(Type t);

    QVariant getProperty(Pid id) const override;
    bool setProperty(Pid id, const QVariant& v) override;

private:
    Type _trillType = Type(0);
    bool _play = true;
};

}  // namespace Cv

#endif
