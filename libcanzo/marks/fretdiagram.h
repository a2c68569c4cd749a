#ifndef CV_FRETDIAGRAM_H
#define CV_FRETDIAGRAM_H

#include <map>
#include <utility>
#include <vector>

#include <QFont>
#include <QString>

#include "model/element.h"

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

    // The names of the types, the only source of them.
    static const std::vector<std::pair<FretMarkerType, QString>> markerTypeNameMap;
    static const std::vector<std::pair<FretDotType, QString>> dotTypeNameMap;
    static QString markerTypeToName(FretMarkerType t);
    static FretMarkerType nameToMarkerType(const QString& n);
    static QString dotTypeToName(FretDotType t);
    static FretDotType nameToDotType(const QString& n);
    // O for a circle, X for a cross, else the null character.
    static QChar markerToChar(FretMarkerType t);
};

using FretDotMap = std::map<int, std::vector<FretItem::Dot>>;
using FretMarkerMap = std::map<int, FretItem::Marker>;
using FretBarreMap = std::map<int, FretItem::Barre>;


class Chord;
class Segment;
class StringData;

// A fretboard diagram: a grid of strings and frets for a grip on a fretted
// instrument, with dots, string markers, barres and an optional chord symbol.
// String index 0 is the leftmost string of the upright diagram; diagram fret 1
// is instrument fret fretOffset + 1.
class FretDiagram : public Element
{
public:
    // the most strings, frets and first fret a file may give
    static constexpr int maxFileValue = 64;

    explicit FretDiagram(Score* s = nullptr);
    FretDiagram(const FretDiagram&);
    FretDiagram& operator=(const FretDiagram&) = delete;
    ~FretDiagram() override;

    ElementType type() const override { return ElementType::FRET_DIAGRAM; }
    FretDiagram* clone() const override { return new FretDiagram(*this); }
    Element* linkedClone() override;
    // the chord symbol goes along
    void setTrack(int val) override;

    int strings() const { return _strings; }
    int frets() const { return _frets; }
    int fretOffset() const { return _fretOffset; }
    int instrumentFrets() const { return _maxFrets; }
    bool showNut() const { return _showNut; }
    int orientation() const { return _orientation; }
    double userMag() const { return _userMag; }
    int numPos() const { return _numPos; }
    void setFrets(int n) { _frets = n; }
    void setFretOffset(int n) { _fretOffset = n; }
    // Changes the string count; items keep their place counted from the last string.
    void setStrings(int n);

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

    // With fret 0 all dots of the string; else its first dot on that fret.
    // Missing dots come back as one dot that does not exist.
    std::vector<FretItem::Dot> dot(int string, int fret = 0) const;
    FretItem::Marker marker(int string) const;
    FretItem::Barre barre(int fret) const;

    // Editing without undo and without layout.
    // A plain dot replaces the string's dots and marker; an added one toggles.
    void setDot(int string, int fret, bool add = false, FretDotType dtype = FretDotType::NORMAL);
    // Fret 0 or less removes all dots of the string.
    void removeDot(int string, int fret = 0);
    void setMarker(int string, FretMarkerType mtype);
    void removeMarker(int string);
    // Stores the barre exactly as given (start -1 removes the fret's barre).
    void setBarre(int startString, int endString, int fret);
    // Starts, ends or removes the barre of a fret, clearing what it covers.
    void setBarre(int string, int fret, bool add = false);
    void removeBarre(int fret);
    // Removes every barre covering the string, on the fret or (fret <= 0) on any.
    void removeBarres(int string, int fret = 0);
    void removeDotsMarkers(int startString, int endString, int fret);
    // Removes all dots, markers and barres; the chord symbol stays.
    void clear();
    // Sets the diagram up with the grip of a chord (crosses on unused strings).
    void init(const StringData* stringData, const Chord* chord);

    // Undoable editing on this diagram and its linked copies.
    void undoSetFretDot(int string, int fret, bool add = false, FretDotType dtype = FretDotType::NORMAL);
    void undoSetFretMarker(int string, FretMarkerType mtype);
    void undoSetFretBarre(int string, int fret, bool add = false);
    void undoFretClear();
    // Adds the diagram, its segment and track set, through the undo stack.
    // The beat keeps one chord symbol on that track: the diagram's own
    // replaces one standing alone there, a diagram without one takes it.
    void undoAddToBeat();

    // The chord symbol drawn above the grid, owned; the only child a diagram takes.
    Harmony* harmony() const { return _harmony; }
    void setHarmony(const QString& text);
    void add(Element*) override;
    void remove(Element*) override;
    void scanElements(void* data, void (*func)(void*, Element*), bool all = true) override;
    bool acceptDrop(EditData&) const override;
    Element* drop(EditData&) override;
    void endEditDrag(EditData&) override;
    QVector<QLineF> dragAnchorLines() const override;

    // layout results, page units
    double stringLineWidth() const { return _stringLw; }
    double nutLineWidth() const { return _nutLw; }
    double stringSpacing() const { return _stringDist; }
    double fretSpacing() const { return _fretDist; }
    double markerBoxSize() const { return _markerSize; }

    // Computes the geometry and the bounding box; over a segment also places
    // the diagram above the staff and its chord symbol clear of the staff.
    void layout() override;
    std::pair<double, double> horizontalExtent();
    void draw(QPainter*) const override;
    QPointF pagePos() const override;
    // The x at which a chord symbol stands centred over the diagram.
    double centerX() const;

    QVariant getProperty(Pid id) const override;
    bool setProperty(Pid id, const QVariant& v) override;
    QVariant propertyDefault(Pid id) const override;

    // The file form holds the grid twice: inside "fretDiagram" and, for older
    // readers, as plain dots and one barre; reading takes the first.
    void write(XmlWriter& xml) const override;
    void read(XmlReader& e) override;
    void writeNew(XmlWriter& xml) const;
    void writeOld(XmlWriter& xml) const;
    void readNew(XmlReader& e);
    // A diagram from one character per string: X, O, a fret digit, or "-"
    // for the start of a barre on the first fret.
    static FretDiagram* fromString(Score* score, const QString& s);
    void writeMusicXML(XmlWriter& xml) const;
    QString accessibleInfo() const override;
    QString screenReaderInfo() const override;

private:
    bool layoutGrid();
    void layoutHarmony(Segment* seg);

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
