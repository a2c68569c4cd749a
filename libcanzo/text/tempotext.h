#ifndef CV_TEMPOTEXT_H
#define CV_TEMPOTEXT_H

#include "notes/durationtype.h"
#include "text/textbase.h"

namespace Cv {

class Segment;

// A tempo marking attached to a chord-rest segment: a metronome mark, a
// tempo word or a metric modulation. It keeps the tempo in beats (quarter
// notes) per second and sets it in the score's tempo map from its tick on;
// with follow text it reads the tempo from its own text.
class TempoText : public TextBase
{
public:
    explicit TempoText(Score* s = nullptr);

    ElementType type() const override { return ElementType::TEMPO; }
    TempoText* clone() const override { return new TempoText(*this); }

    Segment* segment() const;
    // beats per second, within 1/12 and 16.65
    double tempo() const { return _tempo; }
    void setTempo(double v);
    void undoSetTempo(double v);
    bool followText() const { return _followText; }
    void setFollowText(bool v) { _followText = v; }
    void undoSetFollowText(bool v);
    bool isRelative() const { return _isRelative; }
    double relative() const { return _relative; }
    // Makes the tempo the one before this text times v.
    void setRelative(double v) { _isRelative = true; _relative = v; }

    // Writes the tempo into the score's tempo map.
    void updateScore();
    // A relative tempo: the tempo just before this one times the factor.
    void updateRelative();
    // Reads the tempo from the text: a note and a number, or two notes.
    void updateTempo();

    // The first note symbol (maybe dotted) in a plain text: its position,
    // length and duration; -1 without one.
    static int findTempoDuration(const QString& s, int& len, TDuration& dur);
    // The markup of a note symbol for a duration; empty when the table has none.
    static QString duration2tempoTextString(const TDuration& dur);
    static QString duration2userName(const TDuration& dur);

    QVariant getProperty(Pid id) const override;
    bool setProperty(Pid id, const QVariant& v) override;
    QVariant propertyDefault(Pid id) const override;
    using TextBase::undoChangeProperty;
    void undoChangeProperty(Pid id, const QVariant& v, PropertyFlags ps) override;

    void write(XmlWriter& xml) const override;
    void read(XmlReader& e) override;
    void endEdit(EditData& ed) override;
    void layout() override;
    QString accessibleInfo() const override;

private:
    double _tempo = 2.0;
    bool _followText = false;
    double _relative = 1.0;
    bool _isRelative = false;
};

}  // namespace Cv

#endif
