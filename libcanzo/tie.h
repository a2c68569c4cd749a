#ifndef CV_TIE_H
#define CV_TIE_H

#include "spanner.h"

namespace Cv {

class Note;
class System;
class TieSegment;

// The curve that joins a note to the next one of the same pitch. It is owned
// by its start note; its end note refers to it as its backward tie.
class Tie : public Spanner
{
public:
    explicit Tie(Score* s = nullptr);
    // A copy has neither segments nor end note.
    Tie(const Tie&);
    Tie& operator=(const Tie&) = delete;

    Tie* clone() const override { return new Tie(*this); }
    ElementType type() const override { return ElementType::TIE; }

    Note* startNote() const;
    Note* endNote() const;
    void setStartNote(Note* n);
    void setEndNote(Note* n);

    bool up() const { return _up; }
    void setUp(bool v) { _up = v; }
    void calculateDirection() {}

    void setTrack(int t) override;

    // Layout of the segments; completed with the lines.
    void layout() override {}
    void layoutFor(System*) {}
    void layoutBack(System*) {}

    TieSegment* frontSegment() const;

private:
    bool _up = true;
};

}  // namespace Cv

#endif
