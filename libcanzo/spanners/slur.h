#ifndef CV_SLUR_H
#define CV_SLUR_H

#include "slurtie.h"

namespace Cv {

class Chord;
class ChordRest;
class Slur;

// The part of a slur drawn on one system. Its arch grows with its length
// and, to clear the notes under it, by the extra height.
class SlurSegment : public SlurTieSegment
{
public:
    explicit SlurSegment(Score* s = nullptr) : SlurTieSegment(s) {}
    SlurSegment(const SlurSegment& s) : SlurTieSegment(s) {}
    SlurSegment& operator=(const SlurSegment&) = delete;

    SlurSegment* clone() const override { return new SlurSegment(*this); }
    ElementType type() const override { return ElementType::SLUR_SEGMENT; }
    int subtype() const override;

    Slur* slur() const;
    double extraHeight() const { return _extraHeight; }

    // Lays the segment out from p1 to p2, arching or moving it clear of the notes.
    void layoutSegment(const QPointF& p1, const QPointF& p2);
    void computeBezier(QPointF p6 = QPointF()) override;
    void changeAnchor(EditData& ed, Element* e) override;

    bool edit(EditData& ed) override;
    void draw(QPainter* p) const override { drawBand(p); }

private:
    // Shift with an arrow key on the edited end: the chord-rest it moves to, or null.
    ChordRest* arrowTarget(ChordRest* cr, int key) const;

    double _extraHeight = 0.0;
};

// A curve over a run of chords and rests, one segment per system.
class Slur : public SlurTie
{
public:
    explicit Slur(Score* s = nullptr);
    // A copy has no segments.
    Slur(const Slur& s) : SlurTie(s) {}
    Slur& operator=(const Slur&) = delete;

    Slur* clone() const override { return new Slur(*this); }
    ElementType type() const override { return ElementType::SLUR; }
    SlurTieSegment* newSlurTieSegment() override;

    SlurSegment* frontSegment() const { return static_cast<SlurSegment*>(Spanner::frontSegment()); }
    SlurSegment* backSegment() const { return static_cast<SlurSegment*>(Spanner::backSegment()); }

    void setTrack(int t) override;
    void write(XmlWriter& xml) const override;

    void slurPos(SlurPos* sp) override;
    // Works out the up flag; withCrossBeam applies the cross-staff beam rule.
    void computeUp(bool withCrossBeam);
    SpannerSegment* layoutSystem(System* system) override;
    void layout() override;

private:
    // Moves y clear of the chord's close articulations on one side.
    double articulationClearance(double y, const Chord* c, double s, bool stemSide) const;
    // Whether a chord of the slur's track in the start measure has a stem other than the start's.
    bool stemsMixed(const Chord* c1, const Chord* c2) const;
    SlurSegment* newLayoutSegment();
};

}  // namespace Cv

#endif
