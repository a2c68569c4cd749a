#ifndef CV_BEND_H
#define CV_BEND_H

#include <QList>

#include "element.h"
#include "pitchvalue.h"

namespace Cv {

// A guitar bend on a note: a curve of pitch points over the note's length.
class Bend : public Element
{
public:
    explicit Bend(Score* s);

    Bend* clone() const override { return new Bend(*this); }
    ElementType type() const override { return ElementType::BEND; }

    const QList<PitchValue>& points() const { return _points; }
    QList<PitchValue>& points() { return _points; }
    void setPoints(const QList<PitchValue>& p) { _points = p; }
    bool playBend() const { return _playBend; }
    void setPlayBend(bool v) { _playBend = v; }
    double lineWidth() const { return _lineWidth; }

    void writeProperties(XmlWriter& xml) const override;
    bool readProperties(XmlReader& e) override;

    QVariant getProperty(Pid) const override;
    bool setProperty(Pid, const QVariant&) override;
    QVariant propertyDefault(Pid) const override;

private:
    QList<PitchValue> _points;
    bool _playBend = true;
    double _lineWidth;
    QString _fontFace;
    double _fontSize;
    int _fontStyle = 0;
};

}  // namespace Cv

#endif
