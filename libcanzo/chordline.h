/*
 * Holds a type and a straight flag on top of Element, open to direct calls through inline
 * accessors and to generic code by Pid.
 */
#ifndef CV_CHORDLINE_H
#define CV_CHORDLINE_H

#include "element.h"

namespace Cv {

class Chord;

// The numbers count up from 0 and are what subtype and getProperty hand out, so a new type belongs
// at the end.
enum class ChordLineType : char {
    NOTYPE, FALL, DOIT, PLOP, SCOOP
};

// A fall, doit, plop or scoop drawn at the notes of a chord.
class ChordLine : public Element
{
public:
    explicit ChordLine(Score* s = nullptr);

    ElementType type() const override { return ElementType::CHORD_LINE; }
    ChordLine* clone() const override { return new ChordLine(*this); }
    int subtype() const override { return int(_chordLineType); }

    Chord* chord() const;
    ChordLineType chordLineType() const { return _chordLineType; }
    // Only stores the value, as setStraight does; setProperty also triggers a layout.
    void setChordLineType(ChordLineType t) { _chordLineType = t; }
    bool isStraight() const { return _straight; }
    void setStraight(bool v) { _straight = v; }

    void write(XmlWriter&) const override;
    bool readProperties(XmlReader&) override;

    QVariant getProperty(Pid) const override;
    bool setProperty(Pid, const QVariant&) override;
    QVariant propertyDefault(Pid) const override;

private:
    ChordLineType _chordLineType = ChordLineType::NOTYPE;
    bool _straight = false;
};

}  // namespace Cv

#endif
