#ifndef CV_REST_H
#define CV_REST_H

#include <vector>

#include "chordrest.h"
#include "core/spatium.h"
#include "symid.h"

class QPainter;

namespace Cv {

class EditData;
class NoteDot;

// The chord-rest of silence. One class for four kinds: a rest of a notated
// value, a measure rest (duration type measure, fills its measure), a gap
// rest (an invisible placeholder that is neither laid out, visited nor
// written) and, in a measure the layout made a multimeasure rest, the bar
// with the count of measures above it. A rest owns its dots.
class Rest : public ChordRest
{
public:
    explicit Rest(Score* s = nullptr);
    Rest(Score* s, const TDuration& d);
    Rest(const Rest&, bool link = false);
    Rest& operator=(const Rest&) = delete;
    ~Rest() override;

    ElementType type() const override { return ElementType::REST; }
    Rest* clone() const override { return new Rest(*this, false); }
    Element* linkedClone() override { return new Rest(*this, true); }

    Measure* measure() const override;
    double mag() const override;

    // kinds
    bool isGap() const { return _gap; }
    virtual void setGap(bool v) { _gap = v; }
    // Whether the effective duration type is measure.
    bool isMeasureRest() const;

    SymId sym() const { return _sym; }
    void setSym(SymId id) { _sym = id; }
    int dotLine() const { return _dotline; }
    void setDotLine(int l) { _dotline = l; }
    double mmWidth() const { return _mmWidth; }
    Spatium mmRestNumberPos() const { return _mmRestNumberPos; }

    // dots
    const std::vector<NoteDot*>& dotList() const { return _dots; }
    // Vertical position of the dots in steps from the rest's origin.
    static int getDotline(TDuration::DurationType t);
    // Adds and removes dots with undo until they match the effective dot count.
    void checkDots();
    NoteDot* dot(int n);
    void layoutDots();
    // Moves a rest of voice 3 or 4 off the chord of voice 1 or 2 at it.
    void clearSameWayVoice(double space);
    // Whether the layout places the rest among other voices, moving it off
    // what they print: it shares its staff with them at its time, is placed
    // automatically and not moved up or down by the user.
    bool placedAmongVoices() const;
    void undoChangeDotsVisible(bool v);

    // small rests in voices 3 and 4
    bool accent() const;
    void setAccent(bool f);

    // layout
    void layout() override;
    // The symbol of duration type t at line (spaces from the top line) on a
    // staff of lines lines, and its vertical position in spaces.
    SymId getSymbol(TDuration::DurationType t, int line, int lines, int* yoffset) const;
    // Steps the rest moves down from its default position.
    int computeLineOffset(int lines) const;
    void layoutMMRest(double width);
    QRectF mmRestNumberRect() const;

    void draw(QPainter*) const override;
    void setOffset(const QPointF& o) override;
    QRectF drag(EditData&);
    void editDrag(EditData&);
    Shape shape() const override;

    double upPos() const override;
    double downPos() const override;
    int upLine() const override;
    int downLine() const override;
    QPointF stemPos() const override;
    double stemPosX() const override;
    QPointF stemPosBeam() const override;
    double rightEdge() const override;

    // children
    void setTrack(int t) override;
    void add(Element*) override;
    void remove(Element*) override;
    void localSpatiumChanged(double oldValue, double newValue) override;
    void scanElements(void* data, void (*func)(void*, Element*), bool all = true) override;

    // file form
    void write(XmlWriter&) const override;
    void read(XmlReader&) override;

    // drops
    bool acceptDrop(EditData&) const override;
    Element* drop(EditData&) override;

    Element* nextElement() override;
    Element* prevElement() override;
    QString accessibleInfo() const override;
    virtual QString screenReaderInfo() const;

    QVariant getProperty(Pid) const override;
    bool setProperty(Pid, const QVariant&) override;
    QVariant propertyDefault(Pid) const override;
    void resetProperty(Pid) override;
    void reset() override;
    Sid getPropertyStyle(Pid) const override;
    using ChordRest::undoChangeProperty;
    // The number position of a multimeasure rest goes to the rest of the
    // run's first measure too, which the file keeps.
    void undoChangeProperty(Pid id, const QVariant& v, PropertyFlags ps) override;

private:
    // Whether the rest takes the position of a rest alone in its staff.
    bool placedAlone() const;
    // Whether the measure is shown as a multimeasure rest.
    bool inMMRest() const;
    std::vector<SymId> mmRestNumberSymbols() const;
    // Where the count of measures stands, for its box.
    QPointF mmRestNumberPosition(const QRectF& box) const;

    SymId _sym = SymId::restQuarter;
    int _dotline = -1;
    double _mmWidth = 0.0;
    Spatium _mmRestNumberPos;
    bool _gap = false;
    std::vector<NoteDot*> _dots;
};

// A rest standing for deleted content.
inline bool isGapRest(const Element* e)
{
    return e && e->type() == ElementType::REST && e->getProperty(Pid::GAP).toBool();
}

}  // namespace Cv

#endif
