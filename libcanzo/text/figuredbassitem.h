#ifndef CV_FIGUREDBASSITEM_H
#define CV_FIGUREDBASSITEM_H

#include <QFont>
#include <QString>

#include "model/element.h"

namespace Cv {

class FiguredBass;

// One figure of a figured bass: a digit with an accidental or stroke before
// or after it, parentheses in five slots and a continuation line. Owned by
// its FiguredBass, never stored in a segment.
class FiguredBassItem : public Element
{
public:
    enum class Modifier : char {
        NONE, DOUBLEFLAT, FLAT, NATURAL, SHARP, DOUBLESHARP, CROSS, BACKSLASH, SLASH, NUM_OF
    };
    enum class Parenthesis : char {
        NONE, ROUNDOPEN, ROUNDCLOSED, SQUAREOPEN, SQUARECLOSED, NUM_OF
    };
    enum class ContLine : char { NONE, SINGLE, DOUBLE };
    static constexpr int PARENTH_SLOTS = 5;
    static const QChar normParenthToChar[int(Parenthesis::NUM_OF)];

    FiguredBassItem(Score* s = nullptr, int line = 0);
    FiguredBassItem(const FiguredBassItem&) = default;
    FiguredBassItem& operator=(const FiguredBassItem&) = delete;

    // A figure is no element type of its own.
    ElementType type() const override { return ElementType::INVALID; }
    FiguredBassItem* clone() const override { return new FiguredBassItem(*this); }

    // Reads one typed line into the figure, consuming it; false when invalid.
    bool parse(QString& text);
    int parsePrefixSuffix(QString& str, bool bPrefix);
    int parseDigit(QString& str);
    int parseParenthesis(QString& str, int parenthIdx);
    QString normalizedText() const;
    bool startsWithParenthesis() const;

    int ord() const { return _ord; }
    void setOrd(int n) { _ord = n; }
    Modifier prefix() const { return _prefix; }
    void setPrefix(Modifier v) { _prefix = v; }
    int digit() const { return _digit; }
    void setDigit(int v) { _digit = v; }
    Modifier suffix() const { return _suffix; }
    void setSuffix(Modifier v) { _suffix = v; }
    ContLine contLine() const { return _contLine; }
    void setContLine(ContLine v) { _contLine = v; }
    Parenthesis parenth(int slot) const { return _parenth[slot]; }
    void setParenth(int slot, Parenthesis p) { _parenth[slot] = p; }
    const QString& displayText() const { return _displayText; }
    double textWidth() const { return _textWidth; }

    void undoSetPrefix(Modifier pref);
    void undoSetDigit(int digit);
    void undoSetSuffix(Modifier suff);
    void undoSetContLine(ContLine val);
    void undoSetParenth1(Parenthesis par);
    void undoSetParenth2(Parenthesis par);
    void undoSetParenth3(Parenthesis par);
    void undoSetParenth4(Parenthesis par);
    void undoSetParenth5(Parenthesis par);

    static Modifier MusicXML2Modifier(const QString& prefix);
    static QString Modifier2MusicXML(Modifier prefix);
    // The figure's MusicXML "figure"; isStart at the note where the figured
    // bass starts, crEndTick and fbEndTick the ends of the note and of the bass.
    void writeMusicXML(XmlWriter& xml, bool isStart, int crEndTick, int fbEndTick) const;

    void write(XmlWriter& xml) const override;
    void read(XmlReader& e) override;
    // Builds the display text from the figured-bass font and places the
    // figure in its line, the digit centred under the note head.
    void layout() override;
    void draw(QPainter* painter) const override;

    QVariant getProperty(Pid propertyId) const override;
    bool setProperty(Pid propertyId, const QVariant&) override;
    QVariant propertyDefault(Pid) const override;

private:
    FiguredBass* figuredBass() const;
    QFont figureFont(bool forDrawing) const;
    void drawLastParenthesis(QPainter* painter, double x) const;
    void undoSetParenth(int slot, Parenthesis par);

    QString _displayText;
    int _ord = 0;
    Modifier _prefix = Modifier::NONE;
    int _digit = -1;
    Modifier _suffix = Modifier::NONE;
    ContLine _contLine = ContLine::NONE;
    Parenthesis _parenth[PARENTH_SLOTS] = {};
    double _textWidth = 0.0;
};

}  // namespace Cv

Q_DECLARE_METATYPE(Cv::FiguredBassItem::Modifier)
Q_DECLARE_METATYPE(Cv::FiguredBassItem::Parenthesis)
Q_DECLARE_METATYPE(Cv::FiguredBassItem::ContLine)

#endif
