#ifndef CV_TREMOLO_H
#define CV_TREMOLO_H

#include <QPainterPath>

#include "durationtype.h"
#include "model/element.h"
#include "core/fraction.h"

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
    // Copies type, stroke style and duration type; the chords stay the same.
    Tremolo(const Tremolo&);
    Tremolo& operator=(const Tremolo&) = delete;

    ElementType type() const override { return ElementType::TREMOLO; }
    Tremolo* clone() const override { return new Tremolo(*this); }
    int subtype() const override { return int(_tremoloType); }
    QString subtypeName() const override;
    QString accessibleInfo() const override;

    TremoloType tremoloType() const { return _tremoloType; }
    // Sets the type, its number of strokes and the shape.
    void setTremoloType(TremoloType t);
    void setTremoloType(const QString& s) { setTremoloType(name2Type(s)); }
    bool twoNotes() const { return _tremoloType >= TremoloType::C8; }
    // Number of strokes.
    int lines() const { return _lines; }
    // The value of one repetition.
    Fraction tremoloLen() const;

    Chord* chord1() const { return _chord1; }
    Chord* chord2() const { return _chord2; }
    void setChords(Chord* c1, Chord* c2) { _chord1 = c1; _chord2 = c2; }
    void setChord1(Chord* c) { _chord1 = c; }
    void setChord2(Chord* c) { _chord2 = c; }
    const TDuration& durationType() const { return _durationType; }
    void setDurationType(const TDuration& d) { _durationType = d; }

    // 0 default, 1 traditional, 2 traditional alternate.
    int strokeStyle() const { return _strokeStyle; }
    // Only two-chord tremolos between half notes off tablature take a stroke style.
    bool customStyleApplicable() const;
    // Two chords on different staves with their stems turned towards each other.
    bool crossStaffBeamBetween() const;

    double chordMag() const;
    double mag() const override;
    // The stem length the strokes need, in spaces scaled by the chord size.
    double minHeight() const;

    // The strokes before they are placed.
    QPainterPath basePath() const;
    const QPainterPath& path() const { return _path; }
    void computeShape();
    void layout() override;
    void layoutOneNoteTremolo(double x, double spatium);
    // Beside a tablature staff the strokes stand on the stem, clear of its
    // start by the staff; without a stem, right of the fret marks.
    void layoutBesideTablature();
    // How far the strokes on a stem beside a tablature keep from its start
    // and from the beam or the flag at its end, in spaces.
    static constexpr double tabStemClearance = 0.5;
    void layoutTwoNotesTremolo(double spatium);
    void draw(QPainter* painter) const override;
    void spatiumChanged(double oldValue, double newValue) override;
    void localSpatiumChanged(double oldValue, double newValue) override;
    void styleChanged() override;

    // "??" for a type outside the table.
    static const char* type2name(TremoloType t);
    // INVALID_TREMOLO for an unknown name.
    static TremoloType name2Type(const QString& s);
    QString tremoloTypeName() const { return type2name(_tremoloType); }

    void write(XmlWriter&) const override;
    bool readProperties(XmlReader&) override;

    QVariant getProperty(Pid) const override;
    bool setProperty(Pid, const QVariant&) override;
    QVariant propertyDefault(Pid) const override;
    using Element::propertyDefault;
    Pid propertyId(const QStringRef& name) const override;
    QString propertyUserValue(Pid) const override;

private:
    // The chord the tremolo stands on: chord 1, else the parent chord.
    Chord* ownerChord() const;

    TremoloType _tremoloType = TremoloType::R8;
    Chord* _chord1 = nullptr;
    Chord* _chord2 = nullptr;
    TDuration _durationType;
    QPainterPath _path;
    int _lines = 1;
    int _strokeStyle = 0;
};

}  // namespace Cv

#endif
