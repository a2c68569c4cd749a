#ifndef CV_CHORDLINE_H
#define CV_CHORDLINE_H

#include <QPainterPath>
#include <QVector>

#include "model/element.h"

// the value of the path property
Q_DECLARE_METATYPE(QPainterPath)

namespace Cv {

class Chord;

enum class ChordLineType : char {
    NOTYPE, FALL, DOIT, PLOP, SCOOP
};

// A fall, doit, plop or scoop drawn at the top note of a chord, curved or
// straight. Its shape is a path in staff spaces: built from the type until
// the user reshapes it by its grips; from then on it is kept (and written).
class ChordLine : public Element
{
public:
    explicit ChordLine(Score* s = nullptr);
    ChordLine(const ChordLine&);

    ElementType type() const override { return ElementType::CHORD_LINE; }
    ChordLine* clone() const override { return new ChordLine(*this); }
    int subtype() const override { return int(_chordLineType); }

    // "Fall", "Doit", "Plop", "Scoop", by type - 1
    static const char* scorelineNames[];

    Chord* chord() const;
    ChordLineType chordLineType() const { return _chordLineType; }
    void setChordLineType(ChordLineType t) { _chordLineType = t; }
    bool isStraight() const { return _straight; }
    void setStraight(bool v) { _straight = v; }
    const QPainterPath& path() const { return _path; }
    void setPath(const QPainterPath& p) { _path = p; }
    bool modified() const { return _modified; }
    void setModified(bool v) { _modified = v; }
    double lengthX() const { return _lengthX; }
    double lengthY() const { return _lengthY; }

    void layout() override;
    void draw(QPainter*) const override;
    QString accessibleInfo() const override;

    // editing: the path's points are the grips, the end only when straight
    void startEditDrag(EditData&) override;
    void editDrag(EditData&) override;
    int normalModeEditBehavior() const override { return 1; }
    int gripsCount() const override;
    Grip initialEditModeGrip() const override;
    Grip defaultGrip() const override { return initialEditModeGrip(); }
    QVector<QPointF> gripsPositions() const override;

    void write(XmlWriter&) const override;
    void read(XmlReader&) override;

    QVariant getProperty(Pid) const override;
    bool setProperty(Pid, const QVariant&) override;
    QVariant propertyDefault(Pid) const override;
    Pid propertyId(const QStringRef& name) const override;

private:
    // The drawing shift of a straight line, in staff spaces.
    QPointF straightShift() const;
    // A straight line needs both ends in its path to be edited.
    bool straightEditable() const { return _path.elementCount() >= 2; }

    ChordLineType _chordLineType = ChordLineType::NOTYPE;
    bool _straight = false;
    QPainterPath _path;
    bool _modified = false;
    double _lengthX = 0.0;
    double _lengthY = 0.0;
    const int _initialLength = 2;
};

}  // namespace Cv

#endif
