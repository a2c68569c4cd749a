#ifndef CV_TREMOLO_H
#define CV_TREMOLO_H

#include "durationtype.h"
#include "element.h"

namespace Cv {

class Chord;

enum class TremoloType : signed char {
    INVALID_TREMOLO = -1,
    R8 = 0, R16, R32, R64, BUZZ_ROLL,   // one chord
    C8, C16, C32, C64,                  // between two chords
};

// Tremolo strokes through the stem of one chord, or between two chords.
// A two-chord tremolo keeps the value its chords show (twice their own).
class Tremolo : public Element
{
public:
    explicit Tremolo(Score* s = nullptr);
    // Copies type and settings, not the chords.
    Tremolo(const Tremolo&);
    Tremolo& operator=(const Tremolo&) = delete;

    ElementType type() const override { return ElementType::TREMOLO; }
    Tremolo* clone() const override { return new Tremolo(*this); }
    int subtype() const override { return int(_tremoloType); }

    TremoloType tremoloType() const { return _tremoloType; }
    void setTremoloType(TremoloType t) { _tremoloType = t; }
    bool twoNotes() const { return _tremoloType >= TremoloType::C8; }
    // Number of strokes; 0 for a buzz roll.
    int lines() const;

    Chord* chord1() const { return _chord1; }
    Chord* chord2() const { return _chord2; }
    void setChords(Chord* c1, Chord* c2) { _chord1 = c1; _chord2 = c2; }
    void setChord1(Chord* c) { _chord1 = c; }
    void setChord2(Chord* c) { _chord2 = c; }
    const TDuration& durationType() const { return _durationType; }
    void setDurationType(const TDuration& d) { _durationType = d; }

    // The stem length the strokes need, in spaces scaled by the chord size.
    double minHeight() const;
    void layout() override;
    void localSpatiumChanged(double oldValue, double newValue) override;

    static const char* typeName(TremoloType t);
    static TremoloType nameToType(const QString& s);

    void write(XmlWriter&) const override;
    bool readProperties(XmlReader&) override;

    QVariant getProperty(Pid) const override;
    bool setProperty(Pid, const QVariant&) override;
    QVariant propertyDefault(Pid) const override;

private:
    double chordMag() const;

    TremoloType _tremoloType = TremoloType::R8;
    Chord* _chord1 = nullptr;
    Chord* _chord2 = nullptr;
    TDuration _durationType;
};

}  // namespace Cv

#endif
