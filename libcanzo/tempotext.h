#ifndef CV_TEMPOTEXT_H
#define CV_TEMPOTEXT_H

#include "fraction.h"
#include "textbase.h"

namespace Cv {

class Segment;

// A tempo marking attached to a chord-rest segment. So far its tempo and
// the relative form that takes the tempo before it times a factor.
class TempoText : public TextBase
{
public:
    explicit TempoText(Score* s = nullptr);

    ElementType type() const override { return ElementType::TEMPO; }
    TempoText* clone() const override { return new TempoText(*this); }
    QVariant propertyDefault(Pid id) const override;

    Segment* segment() const;
    // beats per second
    double tempo() const { return _tempo; }
    void setTempo(double v) { _tempo = v; }
    bool isRelative() const { return _isRelative; }
    void setRelative(const Fraction& f) { _isRelative = true; _relative = f; }
    // A relative tempo: the tempo just before this one times the factor.
    void updateRelative();

private:
    double _tempo = 2.0;
    Fraction _relative { 1, 1 };
    bool _isRelative = false;
};

}  // namespace Cv

#endif
