#ifndef CV_SLUR_H
#define CV_SLUR_H

#include "shape.h"
#include "spanner.h"

namespace Cv {

class ChordRest;

// The part of a slur drawn on one system; its outline is computed by its
// layout and kept.
class SlurSegment : public SpannerSegment
{
public:
    explicit SlurSegment(Score* s = nullptr) : SpannerSegment(s) {}

    SlurSegment* clone() const override { return new SlurSegment(*this); }
    ElementType type() const override { return ElementType::SLUR_SEGMENT; }

    Shape shape() const override { return _shape; }
    void setShape(const Shape& s) { _shape = s; }

private:
    Shape _shape;
};

// A curve over a run of chords and rests, one segment per system. So far
// what chord layout asks of it.
class Slur : public Spanner
{
public:
    explicit Slur(Score* s = nullptr) : Spanner(s) {}
    // A copy has no segments.
    Slur(const Slur& s) : Spanner(s), _up(s._up) {}
    Slur& operator=(const Slur&) = delete;

    Slur* clone() const override { return new Slur(*this); }
    ElementType type() const override { return ElementType::SLUR; }

    // Whether the curve bends upward.
    bool up() const { return _up; }
    void setUp(bool v) { _up = v; }

    SlurSegment* frontSegment() const { return static_cast<SlurSegment*>(Spanner::frontSegment()); }
    SlurSegment* backSegment() const { return static_cast<SlurSegment*>(Spanner::backSegment()); }

private:
    bool _up = true;
};

}  // namespace Cv

#endif
