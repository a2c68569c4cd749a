// The tuplet bookkeeping of one voice while the first pass reads notes.

#include <gtest/gtest.h>

#include "mxmltupletstate.h"

namespace tst_mxmltupletstate {

using namespace Cv;
using namespace Cv::MxmlTupletFlag;

struct TupletNote {
    Fraction duration;
    Fraction timeMod;
    MxmlStartStop startStop;
    TDuration::DurationType normalType;
    MxmlTupletFlags flags;
    Fraction missingBefore;
    Fraction missingAfter;
};

const Fraction triplet(2, 3);
const Fraction plain(1, 1);
const Fraction none(0, 1);
constexpr auto noType = TDuration::DurationType::V_INVALID;
constexpr auto eighthType = TDuration::DurationType::V_EIGHTH;
constexpr auto noMark = MxmlStartStop::NONE;

TEST(MxmlTupletStates, ActionsOfNoteSequences)
{
    const struct {
        const char* name;
        std::vector<TupletNote> notes;
    } cases[] = {
        { "implicit triplet fills itself", {
            { Fraction(1, 12), triplet, noMark, noType, START_NEW | ADD_TUPLET, none, none },
            { Fraction(1, 12), triplet, noMark, noType, ADD_TUPLET, none, none },
            { Fraction(1, 12), triplet, noMark, noType, ADD_TUPLET | STOP_CURRENT, none, none } } },
        { "a plain note ends an incomplete triplet", {
            { Fraction(1, 12), triplet, MxmlStartStop::START, noType, START_NEW | ADD_TUPLET, none, none },
            { Fraction(1, 12), triplet, noMark, noType, ADD_TUPLET, none, none },
            { Fraction(1, 4), plain, noMark, noType, STOP_PREVIOUS, Fraction(1, 12), none } } },
        { "a stop on the second note", {
            { Fraction(1, 12), triplet, MxmlStartStop::START, noType, START_NEW | ADD_TUPLET, none, none },
            { Fraction(1, 12), triplet, MxmlStartStop::STOP, noType, ADD_TUPLET | STOP_CURRENT, none, Fraction(1, 12) } } },
        { "quarter and eighth fill a triplet", {
            { Fraction(1, 6), triplet, noMark, eighthType, START_NEW | ADD_TUPLET, none, none },
            { Fraction(1, 12), triplet, noMark, eighthType, ADD_TUPLET | STOP_CURRENT, none, none } } },
        { "a dotted quarter counts three eighths", {
            { Fraction(1, 4), Fraction(3, 2), noMark, eighthType, START_NEW | ADD_TUPLET, none, none },
            { Fraction(1, 4), Fraction(3, 2), noMark, eighthType, ADD_TUPLET | STOP_CURRENT, none, none } } },
        { "a start without time modification", {
            { Fraction(1, 4), plain, MxmlStartStop::START, noType, START_NEW | STOP_CURRENT, none, none } } },
        { "a new start ends the running tuplet", {
            { Fraction(1, 12), triplet, MxmlStartStop::START, noType, START_NEW | ADD_TUPLET, none, none },
            { Fraction(1, 12), triplet, MxmlStartStop::START, noType, STOP_PREVIOUS | START_NEW | ADD_TUPLET, Fraction(1, 24), none } } },
        { "plain notes", {
            { Fraction(1, 4), plain, noMark, noType, NONE, none, none } } },
    };
    for (const auto& c : cases) {
        MxmlTupletState state;
        int i = 0;
        for (const TupletNote& n : c.notes) {
            Fraction before(0, 1);
            Fraction after(0, 1);
            const MxmlTupletFlags flags = state.determineTupletAction(n.duration, n.timeMod, n.startStop, TDuration(n.normalType),
                                                                      before, after);
            EXPECT_EQ(flags, n.flags) << c.name << " note " << i;
            EXPECT_EQ(before, n.missingBefore) << c.name << " note " << i << " " << qPrintable(before.print());
            EXPECT_EQ(after, n.missingAfter) << c.name << " note " << i << " " << qPrintable(after.print());
            ++i;
        }
    }
}

TEST(MxmlTupletStates, MissingDurations)
{
    const struct {
        Fraction duration;
        Fraction fraction;
        Fraction full;
        Fraction missing;
    } cases[] = {
        { Fraction(1, 6), Fraction(2, 3), Fraction(1, 4), Fraction(1, 12) },
        { Fraction(3, 20), Fraction(3, 5), Fraction(1, 4), Fraction(1, 10) },
        { Fraction(1, 4), Fraction(1, 1), Fraction(1, 4), Fraction(0, 1) },
        { Fraction(3, 4), Fraction(1, 1), Fraction(3, 4), Fraction(0, 1) },
    };
    for (const auto& c : cases) {
        Fraction f;
        Fraction u;
        determineTupletFractionAndFullDuration(c.duration, f, u);
        EXPECT_EQ(f.print(), c.fraction.print()) << qPrintable(c.duration.print());
        EXPECT_EQ(u.print(), c.full.print()) << qPrintable(c.duration.print());
        EXPECT_EQ(missingTupletDuration(c.duration), c.missing) << qPrintable(c.duration.print());
    }
}

}  // namespace tst_mxmltupletstate
