#ifndef CV_GROUPS_H
#define CV_GROUPS_H

#include <QMetaType>
#include <vector>

#include "notes/beam.h"
#include "notes/durationtype.h"
#include "core/fraction.h"

namespace Cv {

class ChordRest;
class Tuplet;
class XmlReader;
class XmlWriter;

// One beam decision at a position of the bar.
struct GroupNode {
    int pos = 0;     // in 32nd notes from the start of the bar
    int action = 0;  // 4 bits each for eighths (0-3), 16ths (4-7), 32nds (8-11)

    bool operator==(const GroupNode& n) const { return pos == n.pos && action == n.action; }
    bool operator!=(const GroupNode& n) const { return !(*this == n); }
};

// Beam grouping of one time signature: the nodes in ascending position.
// A node's 4-bit code is 1 for a new beam, 2 to keep only two beams and 3 to
// keep only three beams across the position; 0 decides nothing.
class Groups : public std::vector<GroupNode>
{
public:
    Groups() = default;
    Groups(std::initializer_list<GroupNode> nodes) : std::vector<GroupNode>(nodes) {}

    // What endBeam reads of a chord or rest and of its staff at its tick.
    struct ChordRestInfo {
        bool grace = false;
        Beam::Mode beamMode = Beam::Mode::AUTO;
        TDuration duration;          // duration type for beaming, with dots
        Fraction tick;               // absolute
        Fraction rtick;              // relative to the measure
        Fraction actualTicks;        // length as played
        const Tuplet* tuplet = nullptr;
        int voice = 0;               // track within the staff
    };

    // The default grouping of a time signature; 2/4 and 4/8 are different
    // signatures. The reference stays valid for the life of the program.
    static const Groups& endings(const Fraction& sig);

    // The mode the nodes give a chord of type t at a tick relative to the bar.
    Beam::Mode beamMode(int tick, TDuration::DurationType t) const;
    // Records a new beam (BEGIN) or a secondary break (BEGIN32, BEGIN64) for
    // type t at tick; other types and modes are ignored.
    void addStop(int tick, TDuration::DurationType t, Beam::Mode m);

    // The beam mode of cr, given the grouping g and the time stretch in force
    // on its staff at its tick, and the chord or rest before it (or null).
    static Beam::Mode endBeam(const Groups& g, const Fraction& stretch, const ChordRestInfo& cr,
                              const ChordRestInfo* prev);

    // What endBeam reads of cr: its shown duration type for a cross-measure value.
    static ChordRestInfo info(const ChordRest* cr);
    // The beam mode of cr after prev (or null), by the grouping and stretch
    // of cr's staff at its tick.
    static Beam::Mode endBeam(const ChordRest* cr, const ChordRest* prev);

    void write(XmlWriter&) const;
    void read(XmlReader&);
    void dump(const char*) const {}
};

}  // namespace Cv

Q_DECLARE_METATYPE(Cv::Groups)

#endif
