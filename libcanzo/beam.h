#ifndef CV_BEAM_H
#define CV_BEAM_H

#include <vector>

#include <QMetaType>
#include <QPointF>

#include "direction.h"
#include "element.h"

namespace Cv {

class ChordRest;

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

    // Appends a chord or rest and makes this its beam; anything else is ignored.
    void add(Element*) override;
    // Takes a member out and clears its beam.
    void remove(Element*) override;
    const std::vector<ChordRest*>& elements() const { return _elements; }
    void clear();
    bool empty() const { return _elements.empty(); }
    bool contains(const ChordRest* e) const;
    // Lays out the beam after its members changed; completed with beam layout.
    void layout1() {}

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

private:
    int posIdx() const { return _direction == Direction::UP ? 1 : 0; }

    std::vector<ChordRest*> _elements;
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
