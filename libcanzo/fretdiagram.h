#ifndef CV_FRETDIAGRAM_H
#define CV_FRETDIAGRAM_H

#include <map>
#include <vector>

#include <QFont>

#include "element.h"

namespace Cv {

class Harmony;

// The kinds of dots on a string and of markers above it.
enum class FretDotType : signed char { NORMAL, CROSS, SQUARE, TRIANGLE };
enum class FretMarkerType : signed char { NONE, CIRCLE, CROSS };

// The items of a fretboard diagram.
struct FretItem {
    // A dot exists when its fret is above 0.
    struct Dot {
        int fret = 0;
        FretDotType dtype = FretDotType::NORMAL;
        int fingering = 0;
        Dot() = default;
        Dot(int f, FretDotType t = FretDotType::NORMAL) : fret(f), dtype(t) {}
        bool exists() const { return fret > 0; }
    };
    // A marker exists when its type is not none.
    struct Marker {
        FretMarkerType mtype = FretMarkerType::NONE;
        Marker() = default;
        explicit Marker(FretMarkerType t) : mtype(t) {}
        bool exists() const { return mtype != FretMarkerType::NONE; }
    };
    // A barre from string start to string end (-1: through the last string);
    // it exists when start is 0 or more.
    struct Barre {
        int startString = -1;
        int endString = -1;
        Barre() = default;
        Barre(int s, int e) : startString(s), endString(e) {}
        bool exists() const { return startString > -1; }
    };
};

using FretDotMap = std::map<int, std::vector<FretItem::Dot>>;
using FretMarkerMap = std::map<int, FretItem::Marker>;
using FretBarreMap = std::map<int, FretItem::Barre>;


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
    ~FretDiagram() override;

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

    // dots by string, markers by string, barres by fret
    const FretDotMap& dots() const { return _dots; }
    const FretMarkerMap& markers() const { return _markers; }
    const FretBarreMap& barres() const { return _barres; }
    void setItems(const FretDotMap& d, const FretMarkerMap& m, const FretBarreMap& b)
    {
        _dots = d;
        _markers = m;
        _barres = b;
    }

    // Editing without undo; the grip editing rules come with the diagram editor.
    virtual void setDot(int string, int fret, bool add = false, FretDotType dtype = FretDotType::NORMAL);
    virtual void setMarker(int string, FretMarkerType mtype);
    virtual void setBarre(int string, int fret, bool add = false);
    // Removes all dots, markers and barres.
    void clear();

    // The chord symbol drawn above the grid, owned; the only child a diagram takes.
    Harmony* harmony() const { return _harmony; }
    void add(Element*) override;
    void remove(Element*) override;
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
    FretDotMap _dots;
    FretMarkerMap _markers;
    FretBarreMap _barres;
    Harmony* _harmony = nullptr;
};

// A copy of a diagram's dots, markers and barres, to be written back.
class FretUndoData
{
public:
    FretUndoData() = default;
    explicit FretUndoData(FretDiagram* fd);
    void updateDiagram();

private:
    FretDiagram* _diagram = nullptr;
    FretBarreMap _barres;
    FretMarkerMap _markers;
    FretDotMap _dots;
};

}  // namespace Cv

#endif
