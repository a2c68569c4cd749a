#ifndef CV_FRETDIAGRAM_H
#define CV_FRETDIAGRAM_H

#include <QFont>

#include "element.h"

namespace Cv {


// A fretboard diagram: a grid of strings and frets for a grip on a fretted
// instrument. So far its grid settings, their properties, the grid geometry
// of layout and the centre a chord symbol stands over; the dots, markers,
// barres and the chord symbol child come later.
class FretDiagram : public Element
{
public:
    explicit FretDiagram(Score* s = nullptr);
    FretDiagram(const FretDiagram&);
    FretDiagram& operator=(const FretDiagram&) = delete;
    ~FretDiagram() override = default;

    ElementType type() const override { return ElementType::FRET_DIAGRAM; }
    FretDiagram* clone() const override { return new FretDiagram(*this); }

    int strings() const { return _strings; }
    int frets() const { return _frets; }
    int fretOffset() const { return _fretOffset; }
    bool showNut() const { return _showNut; }
    int orientation() const { return _orientation; }
    double userMag() const { return _userMag; }
    int numPos() const { return _numPos; }
    void setStrings(int n) { _strings = n; }
    void setFrets(int n) { _frets = n; }
    void setFretOffset(int n) { _fretOffset = n; }

    // layout results, page units
    double stringLineWidth() const { return _stringLw; }
    double nutLineWidth() const { return _nutLw; }
    double stringSpacing() const { return _stringDist; }
    double fretSpacing() const { return _fretDist; }
    double markerBoxSize() const { return _markerSize; }

    // Computes the grid geometry and the bounding box. Placement over a
    // segment, autoplace and the chord symbol come with the full layout.
    void layout() override;
    // The x at which a chord symbol stands centred over the diagram.
    double centerX() const;

    QVariant getProperty(Pid id) const override;
    bool setProperty(Pid id, const QVariant& v) override;
    QVariant propertyDefault(Pid id) const override;

private:
    int _strings = 6;
    int _frets = 4;
    int _fretOffset = 0;
    int _maxFrets = 24;
    bool _showNut = true;
    int _orientation = 0;
    double _stringLw = 0.0;
    double _nutLw = 0.0;
    double _stringDist = 0.0;
    double _fretDist = 0.0;
    QFont _font;
    double _userMag = 1.0;
    double _markerSize = 0.0;
    int _numPos = 0;
};

}  // namespace Cv

#endif
