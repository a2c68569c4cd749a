#ifndef CV_NOTEHEAD_H
#define CV_NOTEHEAD_H

#include <QMetaType>
#include <QString>

#include "signatures/key.h"
#include "symbols/symbol.h"
#include "symid.h"

namespace Cv {

// A palette head: a symbol that carries a head group to the notes it is
// dropped on. The class also holds the three note head settings: the head
// group (shape family), the head type (whole, half, quarter, breve) and the
// head scheme that derives a group from the note's spelling and key.
class NoteHead : public Symbol
{
public:
    enum class Scheme : signed char {
        HEAD_AUTO = -1,
        HEAD_NORMAL,
        HEAD_PITCHNAME,
        HEAD_PITCHNAME_GERMAN,
        HEAD_SOLFEGE,
        HEAD_SOLFEGE_FIXED,
        HEAD_SHAPE_NOTE_4,
        HEAD_SHAPE_NOTE_7_AIKIN,
        HEAD_SHAPE_NOTE_7_FUNK,
        HEAD_SHAPE_NOTE_7_WALKER,
        HEAD_SCHEMES
    };

    enum class Group : signed char {
        HEAD_NORMAL = 0,
        HEAD_CROSS,
        HEAD_PLUS,
        HEAD_XCIRCLE,
        HEAD_WITHX,
        HEAD_TRIANGLE_UP,
        HEAD_TRIANGLE_DOWN,
        HEAD_SLASHED1,
        HEAD_SLASHED2,
        HEAD_DIAMOND,
        HEAD_DIAMOND_OLD,
        HEAD_CIRCLED,
        HEAD_CIRCLED_LARGE,
        HEAD_LARGE_ARROW,
        HEAD_BREVIS_ALT,

        HEAD_SLASH,

        HEAD_SOL,
        HEAD_LA,
        HEAD_FA,
        HEAD_MI,
        HEAD_DO,
        HEAD_RE,
        HEAD_TI,

        HEAD_DO_WALKER,
        HEAD_RE_WALKER,
        HEAD_TI_WALKER,
        HEAD_DO_FUNK,
        HEAD_RE_FUNK,
        HEAD_TI_FUNK,

        HEAD_DO_NAME,
        HEAD_RE_NAME,
        HEAD_MI_NAME,
        HEAD_FA_NAME,
        HEAD_SOL_NAME,
        HEAD_LA_NAME,
        HEAD_TI_NAME,
        HEAD_SI_NAME,

        HEAD_A_SHARP,
        HEAD_A,
        HEAD_A_FLAT,
        HEAD_B_SHARP,
        HEAD_B,
        HEAD_B_FLAT,
        HEAD_C_SHARP,
        HEAD_C,
        HEAD_C_FLAT,
        HEAD_D_SHARP,
        HEAD_D,
        HEAD_D_FLAT,
        HEAD_E_SHARP,
        HEAD_E,
        HEAD_E_FLAT,
        HEAD_F_SHARP,
        HEAD_F,
        HEAD_F_FLAT,
        HEAD_G_SHARP,
        HEAD_G,
        HEAD_G_FLAT,
        HEAD_H,
        HEAD_H_SHARP,

        HEAD_CUSTOM,
        HEAD_GROUPS,
        HEAD_INVALID = -1
    };

    enum class Type : signed char {
        HEAD_AUTO = -1,
        HEAD_WHOLE = 0,
        HEAD_HALF = 1,
        HEAD_QUARTER = 2,
        HEAD_BREVIS = 3,
        HEAD_TYPES
    };

    explicit NoteHead(Score* s, ElementFlags f = ElementFlag::NOTHING);
    NoteHead(const NoteHead&) = default;
    NoteHead& operator=(const NoteHead&) = delete;

    ElementType type() const override { return ElementType::NOTE_HEAD; }
    NoteHead* clone() const override { return new NoteHead(*this); }

    // The first of the groups HEAD_NORMAL..HEAD_TI whose down-stem half or
    // breve head is the symbol; HEAD_INVALID when none is.
    Group headGroup() const;

    // File names; an empty text for a value outside the enumeration.
    static QString group2name(Group);
    static QString type2name(Type);
    static QString scheme2name(Scheme);
    // Exact, case-sensitive; a text that names nothing gives HEAD_NORMAL
    // (groups, schemes) or HEAD_AUTO (types).
    static Group name2group(const QString&);
    static Type name2type(const QString&);
    static Scheme name2scheme(const QString&);
    // Translated user names; an empty text outside the enumeration.
    static QString group2userName(Group);
    static QString type2userName(Type);
    static QString scheme2userName(Scheme);
};

static_assert(int(NoteHead::Group::HEAD_CUSTOM) == 60, "group values are stored in files");
static_assert(int(NoteHead::Group::HEAD_GROUPS) == 61, "group values are stored in files");
static_assert(int(NoteHead::Scheme::HEAD_SCHEMES) == 9, "scheme values are stored in files");

// The head symbol of a group and type; direction 1 for a stem up, 0 for a
// stem down (any other value counts as up). noSym for a group without
// table row (HEAD_CUSTOM, HEAD_INVALID), a type outside whole..breve, and a
// named group's breve, which has no symbol.
SymId noteHead(int direction, NoteHead::Group, NoteHead::Type);
// As above, with the group replaced first by what the scheme derives from
// the tpc and the key; a tpc the scheme has no group for keeps the group.
SymId noteHead(int direction, NoteHead::Group, NoteHead::Type, int tpc, Key, NoteHead::Scheme);

}  // namespace Cv

Q_DECLARE_METATYPE(Cv::NoteHead::Group)
Q_DECLARE_METATYPE(Cv::NoteHead::Type)
Q_DECLARE_METATYPE(Cv::NoteHead::Scheme)

#endif
