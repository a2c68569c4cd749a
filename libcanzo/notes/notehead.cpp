// Note head names and head symbols. The group names and the symbol table are
// generated from gen/noteheads.txt; the scheme rules map a spelling to a group.

#include "notehead.h"

#include <QCoreApplication>

#include "pitchspelling.h"

namespace Cv {

namespace {

// The table included below is built from this struct, so the declaration has to stay above the
// include.
struct GroupName {
    const char* name;
    const char* userName;
};

#include "noteheadtable.inc"

// Has the same shape as GroupName, but its tables begin with the entry for value -1.
struct EnumName {
    const char* name;
    const char* userName;
};

// By value + 1, from HEAD_AUTO.
constexpr EnumName typeNames[] = {
    { "auto",    QT_TRANSLATE_NOOP("noteheadnames", "Auto") },
    { "whole",   QT_TRANSLATE_NOOP("noteheadnames", "Whole") },
    { "half",    QT_TRANSLATE_NOOP("noteheadnames", "Half") },
    { "quarter", QT_TRANSLATE_NOOP("noteheadnames", "Quarter") },
    { "breve",   QT_TRANSLATE_NOOP("noteheadnames", "Breve") },
};
// Checks the number of rows (4 types plus auto makes 5), not their order. A new type needs its row
// at the matching place.
static_assert(sizeof(typeNames) / sizeof(*typeNames) == int(NoteHead::Type::HEAD_TYPES) + 1, "one name per type");

// The first text of each row is the file name, so changing it alters what name2scheme()
// recognises. The second is only marked for translation here; scheme2userName() looks it up in the
// same context, which has to match.
constexpr EnumName schemeNames[] = {
    { "auto",              QT_TRANSLATE_NOOP("noteheadschemes", "Auto") },
    { "normal",            QT_TRANSLATE_NOOP("noteheadschemes", "Normal") },
    { "name-pitch",        QT_TRANSLATE_NOOP("noteheadschemes", "Pitch Names") },
    { "name-pitch-german", QT_TRANSLATE_NOOP("noteheadschemes", "German Pitch Names") },
    { "solfege-movable",   QT_TRANSLATE_NOOP("noteheadschemes", "Solfège Movable Do") },
    { "solfege-fixed",     QT_TRANSLATE_NOOP("noteheadschemes", "Solfège Fixed Do") },
    { "shape-4",           QT_TRANSLATE_NOOP("noteheadschemes", "4-shape (Walker)") },
    { "shape-7-aikin",     QT_TRANSLATE_NOOP("noteheadschemes", "7-shape (Aikin)") },
    { "shape-7-funk",      QT_TRANSLATE_NOOP("noteheadschemes", "7-shape (Funk)") },
    { "shape-7-walker",    QT_TRANSLATE_NOOP("noteheadschemes", "7-shape (Walker)") },
};
static_assert(sizeof(schemeNames) / sizeof(*schemeNames) == int(NoteHead::Scheme::HEAD_SCHEMES) + 1,
              "one name per scheme");

constexpr int groupCount = int(NoteHead::Group::HEAD_GROUPS);
static_assert(sizeof(groupNames) / sizeof(*groupNames) == groupCount, "one name per group");

// Groups start at 0 and need no shift. HEAD_INVALID (-1) and HEAD_GROUPS fall outside the table
// and give null, which the callers turn into an empty text.
const GroupName* groupName(NoteHead::Group g)
{
    const int i = int(g);
    return (i >= 0 && i < groupCount) ? &groupNames[i] : nullptr;
}

// Types and schemes start at -1.
template<typename E, std::size_t N>
const EnumName* enumName(const EnumName (&names)[N], E v)
{
    // Moves HEAD_AUTO (-1) to row 0 and HEAD_WHOLE (0) to row 1.
    const int i = int(v) + 1;
    return (i >= 0 && i < int(N)) ? &names[i] : nullptr;
}

// The inverse of enumName(): row i stands for value i - 1. The caller chooses the result for
// unknown texts, because types fall back to auto and schemes to normal.
template<typename E, std::size_t N>
E enumFromName(const EnumName (&names)[N], const QString& s, E none)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (s == QLatin1String(names[i].name)) {
            return E(int(i) - 1);
        }
    }
    return none;
}

using G = NoteHead::Group;

// Pitch-name groups by tpc from F flat (6) to B sharp (26).
constexpr int pitchNameFirstTpc = 6;
// Neighbours are a fifth apart, so the index grows by one with each tpc: C is tpc 14, and 14 - 6 =
// 8 finds HEAD_C. The order must not change.
constexpr G pitchNameGroups[] = {
    G::HEAD_F_FLAT, G::HEAD_C_FLAT, G::HEAD_G_FLAT, G::HEAD_D_FLAT, G::HEAD_A_FLAT, G::HEAD_E_FLAT,
    G::HEAD_B_FLAT, G::HEAD_F, G::HEAD_C, G::HEAD_G, G::HEAD_D, G::HEAD_A, G::HEAD_E, G::HEAD_B,
    G::HEAD_F_SHARP, G::HEAD_C_SHARP, G::HEAD_G_SHARP, G::HEAD_D_SHARP, G::HEAD_A_SHARP, G::HEAD_E_SHARP,
    G::HEAD_B_SHARP,
};

// German names are swapped after the lookup. The switch looks at the original group once, so B
// flat (tpc 12) becomes HEAD_B and is not turned into HEAD_H by the next case; only B natural (tpc
// 19) gets HEAD_H.
G pitchNameGroup(G group, int tpc, bool german)
{
    const int i = tpc - pitchNameFirstTpc;
    if (i < 0 || i >= int(sizeof(pitchNameGroups) / sizeof(*pitchNameGroups))) {
        return group;  // double and triple alterations
    }
    const G g = pitchNameGroups[i];
    if (german) {
        switch (g) {
        case G::HEAD_B_FLAT:  return G::HEAD_B;
        case G::HEAD_B:       return G::HEAD_H;
        case G::HEAD_B_SHARP: return G::HEAD_H_SHARP;
        default: break;
        }
    }
    return g;
}

// Scale degrees 0..6 of the shape-note schemes.
constexpr G shape4Groups[] = { G::HEAD_FA, G::HEAD_SOL, G::HEAD_LA, G::HEAD_FA, G::HEAD_SOL, G::HEAD_LA, G::HEAD_MI };
constexpr G aikinGroups[] = { G::HEAD_DO, G::HEAD_RE, G::HEAD_MI, G::HEAD_FA, G::HEAD_SOL, G::HEAD_LA, G::HEAD_TI };
// Differs from the Aikin row only in do, re and ti, as does the Walker row below.
constexpr G funkGroups[] = { G::HEAD_DO_FUNK, G::HEAD_RE_FUNK, G::HEAD_MI, G::HEAD_FA, G::HEAD_SOL, G::HEAD_LA,
                             G::HEAD_TI_FUNK };
constexpr G walkerGroups[] = { G::HEAD_DO_WALKER, G::HEAD_RE_WALKER, G::HEAD_MI, G::HEAD_FA, G::HEAD_SOL, G::HEAD_LA,
                               G::HEAD_TI_WALKER };
constexpr G solfegeGroups[] = { G::HEAD_DO_NAME, G::HEAD_RE_NAME, G::HEAD_MI_NAME, G::HEAD_FA_NAME,
                                G::HEAD_SOL_NAME, G::HEAD_LA_NAME, G::HEAD_TI_NAME };

// The degree counts letters from the tonic and ignores accidentals: in G major (key 1), both G and
// G sharp have degree 0 and get the first group of the table.
G byDegree(const G (&groups)[7], G group, int tpc, Key key)
{
    const int d = tpc2degree(tpc, key);
    return (d >= 0 && d < 7) ? groups[d] : group;
}

// Goes by the letter alone, so C is do in every key and C sharp shares its head. B is named si
// here, but ti in the movable scheme. An invalid tpc has an empty step name, and the given group
// is kept.
G fixedSolfegeGroup(G group, int tpc)
{
    static const QString letters = QStringLiteral("CDEFGAB");
    constexpr G groups[] = { G::HEAD_DO_NAME, G::HEAD_RE_NAME, G::HEAD_MI_NAME, G::HEAD_FA_NAME,
                             G::HEAD_SOL_NAME, G::HEAD_LA_NAME, G::HEAD_SI_NAME };
    const QString step = tpc2stepName(tpc);
    const int i = step.size() == 1 ? letters.indexOf(step[0]) : -1;
    return i >= 0 ? groups[i] : group;
}

// Each scheme goes to the rule that fits it. HEAD_AUTO and HEAD_NORMAL reach the default and leave
// the group alone, so only the other schemes override the head set on the note.
G schemeGroup(G group, int tpc, Key key, NoteHead::Scheme scheme)
{
    switch (scheme) {
    case NoteHead::Scheme::HEAD_PITCHNAME:           return pitchNameGroup(group, tpc, false);
    case NoteHead::Scheme::HEAD_PITCHNAME_GERMAN:    return pitchNameGroup(group, tpc, true);
    case NoteHead::Scheme::HEAD_SHAPE_NOTE_4:        return byDegree(shape4Groups, group, tpc, key);
    case NoteHead::Scheme::HEAD_SHAPE_NOTE_7_AIKIN:  return byDegree(aikinGroups, group, tpc, key);
    case NoteHead::Scheme::HEAD_SHAPE_NOTE_7_FUNK:   return byDegree(funkGroups, group, tpc, key);
    case NoteHead::Scheme::HEAD_SHAPE_NOTE_7_WALKER: return byDegree(walkerGroups, group, tpc, key);
    case NoteHead::Scheme::HEAD_SOLFEGE:             return byDegree(solfegeGroups, group, tpc, key);
    case NoteHead::Scheme::HEAD_SOLFEGE_FIXED:       return fixedSolfegeGroup(group, tpc);
    default:                                         return group;
    }
}

}  // namespace

NoteHead::NoteHead(Score* s, ElementFlags f)
    : Symbol(s, f)
{
}

NoteHead::Group NoteHead::headGroup() const
{
    // Walks through the enumeration by value, so the groups from HEAD_NORMAL to HEAD_TI must stay
    // contiguous and keep their table rows. Where groups share a symbol, the one with the lower
    // value is returned.
    for (int g = int(Group::HEAD_NORMAL); g <= int(Group::HEAD_TI); ++g) {
        const SymId* row = headSymbols[0][g];
        if (row[int(Type::HEAD_HALF)] == sym() || row[int(Type::HEAD_BREVIS)] == sym()) {
            return Group(g);
        }
    }
    return Group::HEAD_INVALID;
}

QString NoteHead::group2name(Group g)
{
    const GroupName* n = groupName(g);
    return n ? QString(n->name) : QString();
}

QString NoteHead::type2name(Type t)
{
    const EnumName* n = enumName(typeNames, t);
    return n ? QString(n->name) : QString();
}

QString NoteHead::scheme2name(Scheme s)
{
    const EnumName* n = enumName(schemeNames, s);
    return n ? QString(n->name) : QString();
}

// Doesn't undo group2name() for HEAD_INVALID: that gives an empty text, which comes back as
// HEAD_NORMAL.
NoteHead::Group NoteHead::name2group(const QString& s)
{
    for (int i = 0; i < groupCount; ++i) {
        if (s == QLatin1String(groupNames[i].name)) {
            return Group(i);
        }
    }
    return Group::HEAD_NORMAL;
}

NoteHead::Type NoteHead::name2type(const QString& s)
{
    return enumFromName(typeNames, s, Type::HEAD_AUTO);
}

NoteHead::Scheme NoteHead::name2scheme(const QString& s)
{
    return enumFromName(schemeNames, s, Scheme::HEAD_NORMAL);
}

QString NoteHead::group2userName(Group g)
{
    const GroupName* n = groupName(g);
    // Uses the context "noteheadnames", which type names share and which schemes don't.
    return n ? QCoreApplication::translate("noteheadnames", n->userName) : QString();
}

QString NoteHead::type2userName(Type t)
{
    const EnumName* n = enumName(typeNames, t);
    return n ? QCoreApplication::translate("noteheadnames", n->userName) : QString();
}

QString NoteHead::scheme2userName(Scheme s)
{
    const EnumName* n = enumName(schemeNames, s);
    return n ? QCoreApplication::translate("noteheadschemes", n->userName) : QString();
}

SymId noteHead(int direction, NoteHead::Group group, NoteHead::Type type)
{
    const int g = int(group);
    const int t = int(type);
    // The range test has to come before the lookup, since HEAD_AUTO is -1 and would index in front
    // of the row. Callers therefore need to settle an automatic type first to get a symbol.
    if (g < 0 || g >= headTableGroups || t < 0 || t >= int(NoteHead::Type::HEAD_TYPES)) {
        return SymId::noSym;
    }
    return headSymbols[direction ? 1 : 0][g][t];
}

// A derived group replaces the given one completely: with HEAD_PITCHNAME and tpc 14, even a cross
// head becomes HEAD_C.
SymId noteHead(int direction, NoteHead::Group group, NoteHead::Type type, int tpc, Key key,
               NoteHead::Scheme scheme)
{
    return noteHead(direction, schemeGroup(group, tpc, key, scheme), type);
}

}  // namespace Cv
