#ifndef CV_ARTICULATION_H
#define CV_ARTICULATION_H

#include <QString>

#include "core/canzo.h"
#include "core/direction.h"
#include "model/element.h"
#include "symid.h"

namespace Cv {

// Where an articulation stands: at the staff's top or bottom, or at the chord.
enum class ArticulationAnchor : char {
    TOP_STAFF, BOTTOM_STAFF, CHORD, TOP_CHORD, BOTTOM_CHORD
};

// A mark on a chord or rest drawn from one symbol, which has an above and a
// below variant; its kind is the symbol.
class Articulation : public Element
{
public:
    explicit Articulation(Score* s);
    Articulation(SymId id, Score* s);

    Articulation* clone() const override { return new Articulation(*this); }
    ElementType type() const override { return ElementType::ARTICULATION; }

    SymId symId() const { return _symId; }
    void setSymId(SymId id) { _symId = id; }
    int subtype() const override { return int(_symId); }
    QString userName() const override;

    bool up() const { return _up; }
    // Sets the flag and switches the symbol to its above or below variant.
    void setUp(bool val);
    Direction direction() const { return _direction; }
    void setDirection(Direction d) { _direction = d; }
    ArticulationAnchor anchor() const { return _anchor; }
    void setAnchor(ArticulationAnchor a) { _anchor = a; }
    Canzo::OrnamentStyle ornamentStyle() const { return _ornamentStyle; }
    void setOrnamentStyle(Canzo::OrnamentStyle v) { _ornamentStyle = v; }
    bool playArticulation() const { return _playArticulation; }
    void setPlayArticulation(bool v) { _playArticulation = v; }
    const QString& channelName() const { return _channelName; }
    void setChannelName(const QString& s) { _channelName = s; }

    // The chord or rest that carries the articulation, or null.
    Element* chordRest() const;

    bool isOrnament() const;
    bool isStaccato() const;
    bool isTenuto() const;
    bool isAccent() const;
    bool isMarcato() const;
    // A combined mark of two or more articulations.
    bool isDouble() const;
    // Staccato or tenuto alone, laid out next to the note head.
    bool layoutCloseToNote() const { return (isStaccato() || isTenuto()) && !isDouble(); }

    // The playback name of the symbol, "---" for a symbol without one.
    QString articulationName() const { return symId2ArticulationName(_symId); }
    static QString symId2ArticulationName(SymId id);

    // The box of the symbol with the origin at its bottom centre above the
    // chord, at its top centre below it.
    void layout() override;
    void draw(QPainter*) const override;
    // The chord-rest's magnification times articulationMag.
    double mag() const override;
    // Moves the mark clear of what its staff holds in the system, without
    // adding it there.
    void doAutoplace();

    void writeProperties(XmlWriter& xml) const override;
    bool readProperties(XmlReader& e) override;

    QVariant getProperty(Pid) const override;
    bool setProperty(Pid, const QVariant&) override;
    QVariant propertyDefault(Pid) const override;

private:
    SymId _symId = SymId::noSym;
    Direction _direction = Direction::AUTO;
    ArticulationAnchor _anchor = ArticulationAnchor::TOP_STAFF;
    Canzo::OrnamentStyle _ornamentStyle = Canzo::OrnamentStyle::DEFAULT;
    bool _up = true;
    bool _playArticulation = true;
    QString _channelName;
};

}  // namespace Cv

#endif
