#ifndef CV_BEAM_H
#define CV_BEAM_H

#include <vector>

#include <QMetaType>
#include <QLineF>
#include <QPointF>

#include "core/direction.h"
#include "model/element.h"

namespace Cv {

class ChordRest;
class Skyline;

// A beam joining chords and rests, and the modes by which a chord or rest
// asks to be beamed with its neighbours. The members are chord-rests in time
// order; each member's beam pointer names the beam while it is a member.
class Beam : public Element
{
    Q_GADGET

public:
    enum class Mode : signed char {
        INVALID = -1,
        AUTO = 0,
        BEGIN = 1,
        MID = 2,
        END = 3,
        NONE = 4,
        BEGIN32 = 5,
        BEGIN64 = 6,
    };
    Q_ENUM(Mode)

    explicit Beam(Score* s);
    // Keeps the settings, takes no members.
    Beam(const Beam&);
    Beam& operator=(const Beam&) = delete;
    // The members lose their beam.
    ~Beam() override;

    Beam* clone() const override { return new Beam(*this); }
    ElementType type() const override { return ElementType::BEAM; }

    // The name of a mode in score files ("auto", "begin", ... "no" ...), and back (INVALID when unknown).
    static const char* modeName(Mode m);
    static Mode modeFromName(const QString& s);
    // The palette icon type that sets a mode; -1 for a mode without icon.
    static int iconType(Mode m);

    // Appends a chord or rest and makes this its beam; anything else is ignored.
    void add(Element*) override;
    // Takes a member out and clears its beam.
    void remove(Element*) override;
    const std::vector<ChordRest*>& elements() const { return _elements; }
    void clear();
    bool empty() const { return _elements.empty(); }
    bool contains(const ChordRest* e) const;
    // One line of the beam: its level (0 the primary) and its centre line,
    // relative to the beam's position and the top line of its staff.
    struct Line {
        int level;
        QLineF line;
    };

    // What the geometry takes from one member, in raster units relative to
    // the system and the top line of the beam's staff.
    struct Member {
        double x = 0.0;        // the stem axis (where the beam meets the stem)
        double stemY = 0.0;    // where the stem starts: the note away from the beam
        double nearY = 0.0;    // the note nearest the beam
        double stemLen = 0.0;  // the default stem length, negative for a stem up
        int hooks = 0;         // the beams the member's value asks for
        bool up = true;        // the member's stem direction
        bool stemmed = true;   // false for rests and stemless chords: no anchor
        Fraction offset;       // time from the beam's first member
        Mode mode = Mode::AUTO;
    };

    // The beam-wide values of the geometry; lengths in raster units.
    struct Frame {
        bool up = true;
        double spatium = 0.0;       // one space, times the chords' scale
        double beamWidth = 0.0;     // thickness of one line
        double beamDist = 0.0;      // centre to centre of two levels
        double minLen = 0.0;        // beamlet length
        double stemWidth = 0.0;
        double lineDist = 0.0;      // staff line distance
        int lines = 5;
        bool noSlope = false;
        bool quantize = true;       // snap the ends to the staff lines
        double growLeft = 1.0;
        double growRight = 1.0;
        bool userModified = false;
        QPointF userPos;            // outer edge at the first (x) and last (y) stem
        // a beam joining staves keeps its centre between their lines
        double bandTop = -1e10;
        double bandBottom = 1e10;
    };

    struct Geometry {
        double g0 = 0.0;                // outer edge of the primary at the first stem
        double slope = 0.0;             // rise per raster unit
        double xFirst = 0.0;            // left end of the beam
        double xLast = 0.0;             // right end
        std::vector<double> stemEnds;   // per member: where its stem ends (stemmed members)
        std::vector<Line> lines;
    };

    // The slope, position, stem ends and lines of a beam over the members.
    static Geometry computeGeometry(const std::vector<Member>& m, const Frame& f);

    // How far the beam must move outwards, past every note head of another
    // voice of its staff that it would cover (0 when none).
    double clearanceOfOtherVoices(const Geometry& g, const Frame& f, const QPointF& origin) const;

    // Stem directions of the members; run after the members changed.
    void layout1();
    // Geometry: slope, position, stem lengths and lines; for a cross-staff
    // or kneed beam, chords found on the wrong side of it are flipped once.
    void layout() override;
    // With distribute set, respaces the members when they share one measure.
    void layout2();
    // The beam of grace chords: directions and a flat provisional beam.
    void layoutGraceNotes();
    void draw(QPainter*) const override;
    Shape shape() const override;
    // Adds the beam's strips to sk (system coordinates).
    void addSkyline(Skyline& sk) const;
    const std::vector<Line>& beamLines() const { return _lines; }

    int id() const { return _id; }
    void setId(int i) const { _id = i; }

    Direction beamDirection() const { return _direction; }
    void setBeamDirection(Direction d);
    bool up() const { return _up; }
    void setUp(bool v) { _up = v; }
    bool cross() const { return _cross; }
    void setCross(bool v) { _cross = v; }
    bool isGrace() const { return _isGrace; }
    void setIsGrace(bool v) { _isGrace = v; }
    double beamDist() const { return _beamDist; }
    void setBeamDist(double v) { _beamDist = v; }
    bool distribute() const { return _distribute; }
    bool noSlope() const { return _noSlope; }
    double growLeft() const { return _grow1; }
    double growRight() const { return _grow2; }

    // The user position pair of the current direction: Up, or Auto and Down.
    bool userModified() const;
    void setUserModified(bool v);
    QPointF beamPos() const;
    void setBeamPos(const QPointF& p);

    void read(XmlReader& e) override;
    void writeProperties(XmlWriter& xml) const override;
    bool readProperties(XmlReader& e) override;

    QVariant getProperty(Pid) const override;
    bool setProperty(Pid, const QVariant&) override;
    QVariant propertyDefault(Pid) const override;
    // The beam hangs on its system: it asks for the range of its chords.
    void triggerLayout() const override;

private:
    // The strips of one line's outline.
    Shape lineShape(const Line& l) const;
    // How wide one strip of a line's outline may be: a space, or wider on a
    // line so long that it would need more than maxLineStrips.
    double stripWidth(const Line& l) const;
    static constexpr int maxLineStrips = 32;
    int posIdx() const { return _direction == Direction::UP ? 1 : 0; }

    // The members' geometry inputs and the frame; false without a stemmed chord.
    bool collect(std::vector<Member>& members, Frame& f, QPointF& origin) const;
    // Applies a geometry: stems, lines, position and box.
    void apply(const Geometry& g, const std::vector<Member>& members, const Frame& f);
    // Flips the chords without a user direction that lie on the wrong side of
    // the primary line and lays them out again; whether any was flipped.
    bool flipChords(const Geometry& g, const std::vector<Member>& members, const Frame& f, const QPointF& origin);
    // Without a custom position: keeps the start and end heights of the laid
    // out primary line as the beam's position, in spaces.
    void keepHeights(const Geometry& g, const std::vector<Member>& members);

    // the shift layout2 gave an inner member, and the x it left it at
    struct Shift {
        ChordRest* cr;
        double dx;
        double x;
    };
    std::vector<Shift> _shifts;

    std::vector<ChordRest*> _elements;
    std::vector<Line> _lines;
    double _beamWidth = 0.0;   // thickness of the lines, set by layout
    mutable int _id = 0;
    Direction _direction = Direction::AUTO;
    bool _up = true;
    bool _cross = false;
    bool _isGrace = false;
    bool _distribute = false;
    bool _noSlope = false;
    double _grow1 = 1.0;
    double _grow2 = 1.0;
    double _beamDist = 0.0;
    // [0] Auto and Down, [1] Up; positions in staff spaces
    bool _userModified[2] = { false, false };
    QPointF _pos[2];
};

}  // namespace Cv

#endif
