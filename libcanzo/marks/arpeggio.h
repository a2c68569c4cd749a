#ifndef CV_ARPEGGIO_H
#define CV_ARPEGGIO_H

#include <vector>

#include <QLineF>
#include <QVector>

#include "model/element.h"

namespace Cv {

class Chord;

enum class ArpeggioType : char {
    NORMAL, UP, DOWN, BRACKET, UP_STRAIGHT, DOWN_STRAIGHT
};

// The wavy line or bracket before a chord that is played rolled. It may
// reach down over further staves of its part (span); the chord layout gives
// it its height, the user lengthens either end with a grip.
class Arpeggio : public Element
{
public:
    explicit Arpeggio(Score* s = nullptr);

    ElementType type() const override { return ElementType::ARPEGGIO; }
    Arpeggio* clone() const override { return new Arpeggio(*this); }
    int subtype() const override { return int(_arpeggioType); }

    static const char* arpeggioTypeNames[];

    Chord* chord() const;
    ArpeggioType arpeggioType() const { return _arpeggioType; }
    void setArpeggioType(ArpeggioType t) { _arpeggioType = t; }
    // The number of staves of the part the arpeggio reaches over.
    int span() const { return _span; }
    void setSpan(int v) { _span = v; }
    void setHeight(double h) override { _height = h; }
    double height() const override { return _height; }
    double userLen1() const { return _userLen1; }
    void setUserLen1(double v) { _userLen1 = v; }
    double userLen2() const { return _userLen2; }
    void setUserLen2(double v) { _userLen2 = v; }
    bool playArpeggio() const { return _playArpeggio; }
    void setPlayArpeggio(bool v) { _playArpeggio = v; }
    double stretch() const { return _stretch; }
    void setStretch(double v) { _stretch = v; }
    bool hidden() const { return _hidden; }
    const std::vector<SymId>& symbols() const { return _symbols; }

    // The glyphs of a wavy sign: fill glyphs up to the sign's length, then end.
    void symbolLine(SymId end, SymId fill);

    void layout() override;
    void draw(QPainter*) const override;
    void spatiumChanged(double oldValue, double newValue) override;

    // editing: grip 0 at the top, grip 1 at the bottom, usable without edit mode
    bool isEditable() const override { return true; }
    void startEdit(EditData&) override;
    bool edit(EditData&) override;
    void editDrag(EditData&) override;
    int normalModeEditBehavior() const override { return 1; }
    int gripsCount() const override { return 2; }
    Grip initialEditModeGrip() const override { return 1; }
    Grip defaultGrip() const override { return 0; }
    QVector<QPointF> gripsPositions() const override;
    QVector<QLineF> dragAnchorLines() const override;
    QVector<QLineF> gripAnchorLines(Grip grip) const override;

    bool acceptDrop(EditData&) const override;
    Element* drop(EditData&) override;

    void write(XmlWriter&) const override;
    void read(XmlReader&) override;

    QVariant getProperty(Pid) const override;
    bool setProperty(Pid, const QVariant&) override;
    QVariant propertyDefault(Pid) const override;
    Pid propertyId(const QStringRef& name) const override;
    void reset() override;

private:
    // The top and bottom of the sign relative to the origin.
    double top() const { return -_userLen1; }
    double bottom() const { return _height + _userLen2; }

    ArpeggioType _arpeggioType = ArpeggioType::NORMAL;
    double _userLen1 = 0.0;
    double _userLen2 = 0.0;
    double _height = 0.0;
    int _span = 1;
    std::vector<SymId> _symbols;
    bool _playArpeggio = true;
    double _stretch = 1.0;
    bool _hidden = false;
};

}  // namespace Cv

#endif
