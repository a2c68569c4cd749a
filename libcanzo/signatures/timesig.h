#ifndef CV_TIMESIG_H
#define CV_TIMESIG_H

#include <vector>

#include <QPointF>
#include <QSizeF>
#include <QString>

#include "model/element.h"
#include "groups.h"

namespace Cv {

class XmlReader;
class XmlWriter;

// The kind of a time signature: numbers, or one of the symbols.
enum class TimeSigType : char {
    NORMAL,       // numerator over denominator
    FOUR_FOUR,    // common time
    ALLA_BREVE,   // cut time
    CUT_BACH,
    CUT_TRIPLE,
};

// A time signature in a measure: the signature, its stretch against the
// global one, its own beam groups, its kind and custom texts, and its file form.
class TimeSig : public Element
{
public:
    explicit TimeSig(Score* s = nullptr);

    // bounds of a signature read from a file
    static constexpr int maxNumerator = 128;
    static constexpr int maxDenominator = 128;
    // A power of two from 1 to maxDenominator.
    static bool isDenominator(int d);

    ElementType type() const override { return ElementType::TIME_SIG; }
    TimeSig* clone() const override { return new TimeSig(*this); }

    // The same signature as written (3/4 is not 6/8), stretch, kind, texts
    // and beam groups.
    bool operator==(const TimeSig& ts) const;

    Fraction sig() const { return _sig; }
    // Sets the signature and kind and clears the custom texts.
    void setSig(const Fraction& f, TimeSigType st = TimeSigType::NORMAL);
    TimeSigType timeSigType() const { return _timeSigType; }
    // Local signature divided by the global one.
    Fraction stretch() const { return _stretch; }
    void setStretch(const Fraction& f) { _stretch = f; }
    Fraction globalSig() const { return (_sig / _stretch).reduced(); }
    void setGlobalSig(const Fraction& f) { _stretch = (_sig / f).reduced(); }
    // Large parentheses round the signature; not stored.
    bool largeParentheses() const { return _largeParentheses; }
    void setLargeParentheses(bool v) { _largeParentheses = v; }
    const Groups& groups() const { return _groups; }
    void setGroups(const Groups& g) { _groups = g; }
    // Whether a change to this signature is announced at the end of the previous system.
    bool showCourtesySig() const { return _showCourtesySig; }
    void setShowCourtesySig(bool v) { _showCourtesySig = v; }
    // Texts drawn instead of the numbers; only a normal signature takes them.
    const QString& numeratorString() const { return _numeratorString; }
    void setNumeratorString(const QString& s);
    const QString& denominatorString() const { return _denominatorString; }
    void setDenominatorString(const QString& s);
    QSizeF scale() const { return _scale; }
    void setScale(const QSizeF& s) { _scale = s; }
    // Takes over the kind, custom texts, signature, stretch and groups of ts.
    void setFrom(const TimeSig* ts);

    // The staff's size at the signature's tick.
    double mag() const override;
    // Glyphs and their positions from the kind, the texts and the staff.
    void layout() override;
    void draw(QPainter* painter) const override;
    // At least from a space above the staff to a space below it.
    Shape shape() const override;
    // Laid-out glyphs and where they stand.
    const std::vector<SymId>& numeratorSymbols() const { return _ns; }
    const std::vector<SymId>& denominatorSymbols() const { return _ds; }
    QPointF numeratorPos() const { return _pz; }
    QPointF denominatorPos() const { return _pn; }

    void write(XmlWriter& xml) const override;
    void read(XmlReader& e) override;

    QVariant getProperty(Pid id) const override;
    bool setProperty(Pid id, const QVariant& v) override;
    QVariant propertyDefault(Pid id) const override;
    using Element::propertyDefault;
    Pid propertyId(const QStringRef& name) const override;

private:
    QString _numeratorString;
    QString _denominatorString;
    std::vector<SymId> _ns;
    std::vector<SymId> _ds;
    QPointF _pz;
    QPointF _pn;
    QPointF _pointLargeLeftParen;
    QPointF _pointLargeRightParen;
    Fraction _sig { 4, 4 };
    Fraction _stretch { 1, 1 };
    Groups _groups;
    QSizeF _scale { 1.0, 1.0 };
    TimeSigType _timeSigType = TimeSigType::NORMAL;
    bool _showCourtesySig = true;
    bool _largeParentheses = false;
};

}  // namespace Cv

#endif
