#ifndef CV_TEXTLINEBASE_H
#define CV_TEXTLINEBASE_H

#include <array>

#include "core/align.h"
#include "text/placetext.h"
#include "sline.h"
#include "core/spatium.h"

namespace Cv {

class Text;
class TextLineBase;

// The hook at one end of a text line.
enum class HookType : char {
    NONE, HOOK_90, HOOK_45, HOOK_90_CENTERED
};

// The piece of a text line on one system: its begin or continue text, its
// end text, and the corner points of the line and its hooks.
class TextLineBaseSegment : public LineSegment
{
public:
    TextLineBaseSegment(Spanner* sp, Score* s, ElementFlags f = ElementFlag::NOTHING);
    // Copies the texts and lays the copy out at once.
    TextLineBaseSegment(const TextLineBaseSegment&);
    TextLineBaseSegment& operator=(const TextLineBaseSegment&) = delete;
    ~TextLineBaseSegment() override;

    TextLineBase* textLineBase() const;
    Text* text() const { return _text; }
    Text* endText() const { return _endText; }
    // piece i of the line runs from point i to point i + 1
    int npoints() const { return _npoints; }
    const QPointF& point(int i) const { return _points[size_t(i)]; }
    double lineLength() const { return _lineLength; }
    bool twoLines() const { return _twoLines; }

    void layout() override;
    void draw(QPainter* painter) const override;
    Shape shape() const override;
    void setSelected(bool f) override;
    void spatiumChanged(double oldValue, double newValue) override;
    Element* propertyDelegate(Pid id) override;

    // A custom dash pattern fitted to a piece of length len (all in pen
    // widths) so that the piece starts and ends with a dash; kept positive.
    static QVector<qreal> fittedDashPattern(double len, double dash, double gap);

protected:
    Text* _text = nullptr;
    Text* _endText = nullptr;
    std::array<QPointF, 6> _points;
    int _npoints = 0;
    double _lineLength = 0.0;
    bool _twoLines = false;
};

// A line with a begin text, a continue text on later systems and an end
// text, each with its own font, alignment, place and offset, a hook at each
// end, and a switch that hides the line but keeps the texts.
class TextLineBase : public SLine
{
public:
    TextLineBase(Score* s, ElementFlags f = ElementFlag::NOTHING);

    // The 26 properties of the texts, hooks and line visibility, in file order.
    static const std::array<Pid, 26>& textLineBasePropertyIds();
    static bool isTextLineBaseProperty(Pid id);

    bool lineVisible() const { return _lineVisible; }
    void setLineVisible(bool v) { _lineVisible = v; }
    HookType beginHookType() const { return _beginHookType; }
    void setBeginHookType(HookType t) { _beginHookType = t; }
    HookType endHookType() const { return _endHookType; }
    void setEndHookType(HookType t) { _endHookType = t; }
    Spatium beginHookHeight() const { return _beginHookHeight; }
    void setBeginHookHeight(Spatium v) { _beginHookHeight = v; }
    Spatium endHookHeight() const { return _endHookHeight; }
    void setEndHookHeight(Spatium v) { _endHookHeight = v; }

    const QString& beginText() const { return _beginText; }
    void setBeginText(const QString& s) { _beginText = s; }
    PlaceText beginTextPlace() const { return _beginTextPlace; }
    void setBeginTextPlace(PlaceText p) { _beginTextPlace = p; }
    Align beginTextAlign() const { return _beginTextAlign; }
    void setBeginTextAlign(Align a) { _beginTextAlign = a; }
    const QString& beginFontFace() const { return _beginFontFace; }
    double beginFontSize() const { return _beginFontSize; }
    int beginFontStyle() const { return _beginFontStyle; }
    const QPointF& beginTextOffset() const { return _beginTextOffset; }

    const QString& continueText() const { return _continueText; }
    void setContinueText(const QString& s) { _continueText = s; }
    PlaceText continueTextPlace() const { return _continueTextPlace; }
    void setContinueTextPlace(PlaceText p) { _continueTextPlace = p; }
    Align continueTextAlign() const { return _continueTextAlign; }
    const QString& continueFontFace() const { return _continueFontFace; }
    double continueFontSize() const { return _continueFontSize; }
    int continueFontStyle() const { return _continueFontStyle; }
    const QPointF& continueTextOffset() const { return _continueTextOffset; }

    const QString& endText() const { return _endText; }
    void setEndText(const QString& s) { _endText = s; }
    PlaceText endTextPlace() const { return _endTextPlace; }
    void setEndTextPlace(PlaceText p) { _endTextPlace = p; }
    Align endTextAlign() const { return _endTextAlign; }
    void setEndTextAlign(Align a) { _endTextAlign = a; }
    const QString& endFontFace() const { return _endFontFace; }
    double endFontSize() const { return _endFontSize; }
    int endFontStyle() const { return _endFontStyle; }
    const QPointF& endTextOffset() const { return _endTextOffset; }

    void write(XmlWriter& xml) const override;
    void read(XmlReader& e) override;
    void writeProperties(XmlWriter& xml) const override;
    bool readProperties(XmlReader& e) override;
    void spatiumChanged(double, double) override {}

    QVariant getProperty(Pid id) const override;
    bool setProperty(Pid id, const QVariant& v) override;
    Pid propertyId(const QStringRef& name) const override;

protected:
    // linePos of the pedal, let-ring and palm-mute lines: from the start
    // chord-rest to the end one, or on to the next chord-rest or bar line.
    QPointF chordRestLinePos(Grip grip, System** system) const;
    // The defaults of the let-ring and palm-mute lines, whose begin text
    // comes from the style id beginTextSid; invalid for other properties.
    QVariant guitarLineDefault(Pid id, Sid beginTextSid) const;

private:
    bool _lineVisible = true;
    HookType _beginHookType = HookType::NONE;
    HookType _endHookType = HookType::NONE;
    Spatium _beginHookHeight { 1.9 };
    Spatium _endHookHeight { 1.9 };

    PlaceText _beginTextPlace = PlaceText::AUTO;
    QString _beginText;
    Align _beginTextAlign = Align::LEFT | Align::VCENTER;
    QString _beginFontFace;
    double _beginFontSize = 10.0;
    int _beginFontStyle = 0;
    QPointF _beginTextOffset;

    PlaceText _continueTextPlace = PlaceText::AUTO;
    QString _continueText;
    Align _continueTextAlign = Align::LEFT | Align::VCENTER;
    QString _continueFontFace;
    double _continueFontSize = 10.0;
    int _continueFontStyle = 0;
    QPointF _continueTextOffset;

    PlaceText _endTextPlace = PlaceText::AUTO;
    QString _endText;
    Align _endTextAlign = Align::LEFT | Align::VCENTER;
    QString _endFontFace;
    double _endFontSize = 10.0;
    int _endFontStyle = 0;
    QPointF _endTextOffset;
};

}  // namespace Cv

#endif
