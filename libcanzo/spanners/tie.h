#ifndef CV_TIE_H
#define CV_TIE_H

#include "slurtie.h"

namespace Cv {

class Note;
class System;
class TieSegment;

// The curve that joins a note to the next one of the same pitch. It is owned
// by its start note; its end note refers to it as its backward tie. It is
// laid out per system by layoutFor and layoutBack.
class Tie : public SlurTie
{
public:
    explicit Tie(Score* s = nullptr);
    // A copy has neither segments nor end note.
    Tie(const Tie&);
    Tie& operator=(const Tie&) = delete;

    Tie* clone() const override { return new Tie(*this); }
    ElementType type() const override { return ElementType::TIE; }
    SlurTieSegment* newSlurTieSegment() override;

    Note* startNote() const;
    Note* endNote() const;
    void setStartNote(Note* n);
    void setEndNote(Note* n);

    // Sets the direction upward() gives.
    void calculateDirection();
    // Whether the tie bends up: as set, or as the notes it joins and their
    // chords give.
    bool upward() const;
    void slurPos(SlurPos* sp) override;

    void setTrack(int t) override;
    void write(XmlWriter& xml) const override;

    // The first segment, on the start note's system; null without start note.
    TieSegment* layoutFor(System* system);
    // The last segment, on a later system.
    TieSegment* layoutBack(System* system);

    TieSegment* frontSegment() const;
    TieSegment* backSegment() const;

private:
    // Whether the staff type at the start hides ties (tablature without back-tied frets).
    bool hiddenOnTablature();
    // Lays the single segment out again clear of the stems of the staff's
    // other voices between its notes, where it crossed one.
    void clearOtherVoicesStems(TieSegment* segment, const SlurPos& pos);
};

}  // namespace Cv

#endif
