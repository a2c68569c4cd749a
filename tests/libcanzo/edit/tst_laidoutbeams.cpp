// Beams, stems and flags through the commands of the command table on
// laid-out scores of many measures: grace beams, beams joined over line
// and bar ends, mirrored notes and flags, and beams across the staves lie
// as in a full layout and in the file read again.

#include "libcanzo/edit/laidoutcmdsfixture.h"

namespace tst_laidoutbeams {

using namespace Cv;
using namespace CvTest;

// Two grace chords before a chord, beamed, and the bars around made
// invisible: undone and redone step by step, the grace chords' beam is
// invisible again, and the files are those of before and after (whichever
// of the two grace chords comes back first).
TEST_F(LaidOutCommands, AGraceBeamMadeInvisibleIsInvisibleAgainAfterUndoAndRedo)
{
    const std::vector<std::vector<const char*>> orders = {
        { "grace16", "acciaccatura" },
        { "acciaccatura", "grace16" },
        { "grace16", "grace16" },
    };
    for (const std::vector<const char*>& cmds : orders) {
        SCOPED_TRACE(std::string(cmds[0]) + ", " + cmds[1]);
        openPiano(40);
        const auto graceBeam = [this]() -> Beam* {
            const std::vector<Chord*>& graces = chordAt(5, 2)->graceNotes();
            return graces.size() == 2 ? graces.front()->beam() : nullptr;
        };
        for (const char* cmd : cmds) {
            score->select(chordAt(5, 2)->notes().front(), SelectType::SINGLE, 0);
            run(cmd);
        }
        ASSERT_TRUE(graceBeam());
        ASSERT_EQ(graceBeam()->elements().size(), 2u);
        selectMeasures(4, 6);
        run("unset-visible");
        ASSERT_FALSE(graceBeam()->visible());
        const QByteArray done = savedDocument(score.get());
        for (int i = 0; i < 3; ++i) {
            score->undoRedo(true, nullptr);
        }
        const QByteArray undone = savedDocument(score.get());
        EXPECT_TRUE(undone == original) << firstDifference(original, undone).toStdString();
        for (int i = 0; i < 3; ++i) {
            score->undoRedo(false, nullptr);
        }
        ASSERT_TRUE(graceBeam());
        EXPECT_FALSE(graceBeam()->visible());
        const QByteArray redone = savedDocument(score.get());
        EXPECT_TRUE(redone == done) << firstDifference(done, redone).toStdString();
    }
}

// Two grace chords before a chord, beamed, their beam made invisible or
// kept from autoplace; a third grace chord put in front of them joins that
// beam, which keeps its property, and again after undo and redo of all.
TEST_F(LaidOutCommands, AGraceChordPutBeforeBeamedGraceChordsJoinsTheirBeam)
{
    struct Case {
        const char* command;
        std::function<bool(const Beam*)> property;
    };
    const Case cases[] = {
        { "unset-visible", [](const Beam* b) { return b->visible(); } },
        { "toggle-autoplace", [](const Beam* b) { return b->autoplace(); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        openPiano(40);
        // the beam of the three grace chords, or null
        const auto graceBeam = [this]() -> Beam* {
            const std::vector<Chord*>& graces = chordAt(5, 2)->graceNotes();
            Beam* b = graces.empty() ? nullptr : graces.front()->beam();
            for (Chord* g : graces) {
                if (g->beam() != b) {
                    return nullptr;
                }
            }
            return b && b->elements().size() == 3 ? b : nullptr;
        };
        const auto addGrace = [this]() {
            score->select(chordAt(5, 2)->notes().front(), SelectType::SINGLE, 0);
            run("acciaccatura");
        };
        addGrace();
        addGrace();
        ASSERT_EQ(chordAt(5, 2)->graceNotes().size(), 2u);
        Beam* beam = chordAt(5, 2)->graceNotes().front()->beam();
        ASSERT_TRUE(beam);
        selectMeasures(4, 6);
        run(c.command);
        ASSERT_FALSE(c.property(beam));
        addGrace();
        ASSERT_TRUE(graceBeam());
        EXPECT_FALSE(c.property(graceBeam()));
        const QByteArray done = savedDocument(score.get());
        expectUndoAllGivesTheOriginal();
        while (score->undoStack()->canRedo()) {
            score->undoRedo(false, nullptr);
        }
        ASSERT_TRUE(graceBeam());
        EXPECT_FALSE(c.property(graceBeam()));
        const QByteArray redone = savedDocument(score.get());
        EXPECT_TRUE(redone == done) << firstDifference(done, redone).toStdString();
    }
}

// Beams flipped in the bars of a line, then joined with the bars before
// them over the line end: the beam going on at the line's start takes no
// setting a file read back could not give it, so the file saved, opened
// and laid out saves the same bytes.
TEST_F(LaidOutCommands, BeamsJoinedOverALineEndSaveAsTheyReopen)
{
    openPiano(48);
    int i = 20;
    while (measure(i)->system()->firstMeasure() != measure(i)) {
        ++i;
    }
    selectMeasures(i, i + 3);
    run("flip");
    selectMeasures(i - 4, i + 3);
    ASSERT_GE(score->selection().elements().size(), 20);
    run("beam-mid");
    const Beam* over = chordAt(i - 1, 7)->beam();
    ASSERT_TRUE(over);
    EXPECT_EQ(LayoutSnapshot::differenceFromFullLayout(score.get()), "");

    MasterScore reopened;
    const QByteArray saved = reopen(reopened);
    expectSavesAsOpened(reopened, saved);
}

// Notes put on the other side of their stems, then made eighths with
// flags: each stem is as long as in the file reopened, where the first
// layout finds the notes' sides before it sets the stems.
TEST_F(LaidOutCommands, StemsOfMirroredNotesWithFlagsAreAsLongAsInTheFileReopened)
{
    ASSERT_NO_FATAL_FAILURE(openPianoWithMirroredEighths());
    // the stem length of each chord of the lower staff, by tick
    const auto stems = [](Score* sc) {
        std::vector<std::pair<int, double>> l;
        for (Segment* s = sc->firstSegment(SegmentType::ChordRest); s; s = s->next1(SegmentType::ChordRest)) {
            Element* e = s->element(VOICES);
            if (e && e->type() == ElementType::CHORD && static_cast<Chord*>(e)->stem()) {
                l.emplace_back(s->tick().ticks(), static_cast<Chord*>(e)->stem()->bbox().height());
            }
        }
        return l;
    };
    const std::vector<std::pair<int, double>> laidOut = stems(score.get());
    ASSERT_GE(laidOut.size(), 40u);
    MasterScore reopened;
    ASSERT_EQ(loadDocument(&reopened, "piano", savedDocument(score.get())), ScoreFileError::NoError);
    reopened.doLayout();
    const std::vector<std::pair<int, double>> fresh = stems(&reopened);
    ASSERT_EQ(fresh.size(), laidOut.size());
    for (size_t i = 0; i < fresh.size(); ++i) {
        EXPECT_NEAR(laidOut[i].second, fresh[i].second, 0.01) << "chord at tick " << fresh[i].first;
    }
    EXPECT_EQ(LayoutSnapshot::differenceFromFullLayout(score.get()), "");
}

// The last eighth of a line's first bar beamed apart from the eighths
// before it, then the chords of the bars after it joined to the beam going
// on from it: the bar is measured with that eighth beamed, not with its
// flag, so the line is spaced as in a full layout, and undo gives the file
// back.
TEST_F(LaidOutCommands, ABarsLastEighthBeamedIntoTheNextBarLaysOutAsAFullLayout)
{
    openPiano(48);
    int i = 20;
    while (measure(i)->system()->firstMeasure() != measure(i)) {
        ++i;
    }
    score->select(chordAt(i, 7)->notes().front(), SelectType::SINGLE, 0);
    run("beam-start");
    ASSERT_FALSE(chordAt(i, 7)->beam());
    ASSERT_EQ(LayoutSnapshot::differenceFromFullLayout(score.get()), "");

    selectMeasures(i + 1, i + 3, 0, 1);
    ASSERT_GE(score->selection().elements().size(), 20);
    run("beam-mid");
    const Beam* b = chordAt(i, 7)->beam();
    ASSERT_TRUE(b);
    EXPECT_EQ(chordAt(i + 1, 0)->beam(), b);
    EXPECT_FALSE(chordAt(i, 7)->hook());
    EXPECT_EQ(LayoutSnapshot::differenceFromFullLayout(score.get()), "");

    expectUndoAllGivesTheOriginal();
}

// Flagged chords of the lower staff whose notes were put on the other side
// of their stems, moved to another voice: a later layout finds the stems'
// lengths after the notes' sides, and each flag goes to the end of its
// stem, where the file reopened has it, so the lines stand as in a full
// layout.
TEST_F(LaidOutCommands, FlagsStayAtTheEndsOfStemsLaidOutAgain)
{
    ASSERT_NO_FATAL_FAILURE(openPianoWithMirroredEighths());
    selectMeasures(10, 29, 1, 2);
    run("voice-x13");
    // the page position of each flag of the lower staff, by tick and track
    const auto flags = [](Score* sc) {
        std::vector<std::pair<std::pair<int, int>, QPointF>> l;
        for (Segment* s = sc->firstSegment(SegmentType::ChordRest); s; s = s->next1(SegmentType::ChordRest)) {
            for (int track = VOICES; track < 2 * VOICES; ++track) {
                Element* e = s->element(track);
                if (e && e->type() == ElementType::CHORD && static_cast<Chord*>(e)->hook()) {
                    l.push_back({ { s->tick().ticks(), track }, static_cast<Chord*>(e)->hook()->pagePos() });
                }
            }
        }
        return l;
    };
    const auto laidOut = flags(score.get());
    ASSERT_GE(laidOut.size(), 40u);
    for (Segment* s = score->firstSegment(SegmentType::ChordRest); s; s = s->next1(SegmentType::ChordRest)) {
        for (int track = VOICES; track < 2 * VOICES; ++track) {
            Element* e = s->element(track);
            if (e && e->type() == ElementType::CHORD && static_cast<Chord*>(e)->hook()) {
                const Chord* c = static_cast<Chord*>(e);
                EXPECT_NEAR(c->hook()->y(), c->stem()->hookPos().y(), 0.01) << "chord at tick " << s->tick().ticks();
            }
        }
    }
    MasterScore reopened;
    ASSERT_EQ(loadDocument(&reopened, "piano", savedDocument(score.get())), ScoreFileError::NoError);
    reopened.doLayout();
    const auto fresh = flags(&reopened);
    ASSERT_EQ(fresh.size(), laidOut.size());
    for (size_t i = 0; i < fresh.size(); ++i) {
        EXPECT_NEAR(laidOut[i].second.y(), fresh[i].second.y(), 0.01) << "flag at tick " << fresh[i].first.first;
    }
    EXPECT_EQ(LayoutSnapshot::differenceFromFullLayout(score.get()), "");
}

// In continuous view a beam of bar 9 led on into bar 10, then cut before
// the bar line by a rest: bar 10 is laid out again with its beams, so the
// file saved is the one a reopened file saves, and the line stands as in a
// full layout.
TEST_F(LaidOutCommands, ABeamCutBeforeABarLineRegroupsTheNextBarInContinuousView)
{
    openPiano(48);
    score->setLayoutMode(LayoutMode::LINE);
    score->doLayout();
    score->select(chordAt(10, 0)->notes().front(), SelectType::SINGLE, 0);
    run("beam-mid");
    ASSERT_TRUE(chordAt(10, 0)->beam());
    ASSERT_EQ(chordAt(10, 0)->beam()->elements().front()->measure(), measure(9));
    score->select(chordAt(9, 7)->notes().front(), SelectType::SINGLE, 0);
    run("pad-rest");
    ASSERT_EQ(measure(9)->findChordRest(chordAt(10, 0)->tick() - Fraction(1, 8), 0)->type(), ElementType::REST);
    for (bool undone : { false, true }) {
        SCOPED_TRACE(undone ? "undone" : "done");
        if (undone) {
            score->undoRedo(true, nullptr);
        }
        const QByteArray saved = savedDocument(score.get());
        MasterScore reopened;
        ASSERT_EQ(loadDocument(&reopened, "piano", saved), ScoreFileError::NoError);
        reopened.setLayoutMode(LayoutMode::LINE);
        reopened.doLayout();
        EXPECT_EQ(firstDifference(saved, savedDocument(&reopened)), QString());
        EXPECT_EQ(LayoutSnapshot::differenceFromFullLayout(score.get()), "");
    }
}

// Chords moved to the other staff, as the window's move-down command does:
// the beams that then join the hands lie between the staves after the
// command's own layout, with every stem on its beam.

// What is wrong with a beam's place on the page; empty when it is right.
QString crossBeamFault(const Beam* b, const Score* score)
{
    const System* sys = b->elements().front()->measure()->system();
    if (!sys || b->beamLines().empty()) {
        return "not laid out";
    }
    const double sp = score->spatium();
    const double upperBottom = sys->staffYpage(0) + score->staff(0)->height();
    const double lowerTop = sys->staffYpage(1);
    const QRectF box = b->bbox().translated(b->pagePos());
    if (box.top() < upperBottom || box.bottom() > lowerTop) {
        return QString("beam at y %1..%2, staves at %3 and %4").arg(box.top()).arg(box.bottom()).arg(upperBottom).arg(lowerTop);
    }
    for (const ChordRest* cr : b->elements()) {
        const Stem* stem = static_cast<const Chord*>(cr)->stem();
        if (!stem) {
            return "a chord without stem";
        }
        const QRectF s = stem->bbox().translated(stem->pagePos());
        const bool upper = cr->vStaffIdx() == 0;
        const double end = upper ? s.bottom() : s.top();
        if (upper == cr->up() || end < box.top() - 0.5 * sp || end > box.bottom() + 0.5 * sp) {
            return QString("the stem of the chord at tick %1 ends at y %2, the beam at %3..%4")
                .arg(cr->tick().ticks())
                .arg(end)
                .arg(box.top())
                .arg(box.bottom());
        }
    }
    return QString();
}

TEST_F(LaidOutCommands, EighthsMovedDownJoinTheHandsUnderBeamsBetweenTheStaves)
{
    openPiano(48);
    // every second eighth of bars 10 to 29 moved to the lower staff, in one command
    std::vector<ChordRest*> moved;
    for (int m = 10; m <= 29; ++m) {
        for (int e = 1; e < 8; e += 2) {
            moved.push_back(chordAt(m, e));
        }
    }
    ASSERT_GE(moved.size(), 20u);
    score->startCmd();
    for (ChordRest* cr : moved) {
        score->moveDown(cr);
    }
    score->endCmd();

    int cross = 0;
    for (int m = 10; m <= 29; ++m) {
        std::set<const Beam*> seen;
        for (int e = 0; e < 8; ++e) {
            const Beam* b = chordAt(m, e)->beam();
            ASSERT_NE(b, nullptr) << "bar " << m << " eighth " << e;
            if (!seen.insert(b).second) {
                continue;
            }
            ASSERT_TRUE(b->cross()) << "bar " << m;
            ++cross;
            EXPECT_EQ(crossBeamFault(b, score.get()), QString()) << "bar " << m << " eighth " << e;
        }
    }
    EXPECT_EQ(cross, 40);

    // saved and opened again, the same beams lie where they lay
    MasterScore reopened;
    reopen(reopened);
    reopened.doLayout();
    for (Measure* m = reopened.firstMeasure(); m; m = m->nextMeasure()) {
        for (Segment* s = m->first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
            const ChordRest* cr = static_cast<ChordRest*>(s->element(0));
            if (cr && cr->beam() && cr->beam()->elements().front() == cr && cr->beam()->cross()) {
                EXPECT_EQ(crossBeamFault(cr->beam(), &reopened), QString()) << "bar " << m->no();
            }
        }
    }
    expectUndoAllGivesTheOriginal();
}

}  // namespace tst_laidoutbeams
