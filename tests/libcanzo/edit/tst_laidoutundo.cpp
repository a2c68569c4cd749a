// Undo and redo of commands on laid-out scores that keep records of their
// own: the staves' tables of clefs, keys and time signatures, the ties of
// rewritten ranges.

#include "libcanzo/edit/laidoutcmdsfixture.h"

#include "signatures/clef.h"
#include "spanners/hairpin.h"
#include "spanners/sline.h"
#include "maps/spannermap.h"
#include "edit/selection.h"

namespace tst_laidoutundo {

using namespace Cv;
using namespace CvTest;

namespace {

// The tables the staves of s look clefs, keys and time signatures up in:
// "staff: clefs tick=type... | keys tick=key... | signatures n/d per bar".
std::string staffTables(const Score* s)
{
    std::ostringstream out;
    for (const Staff* st : s->staves()) {
        out << st->idx() << ": clefs";
        for (const auto& [tick, clef] : st->clefList()) {
            out << ' ' << tick << '=' << int(clef.concertClef);
        }
        out << " | keys";
        for (const auto& [tick, key] : st->keyList()) {
            out << ' ' << tick << '=' << int(key.key());
        }
        out << " | signatures";
        for (const Measure* m = s->firstMeasure(); m; m = m->nextMeasure()) {
            const TimeSig* ts = st->timeSig(m->tick());
            out << ' ' << (ts ? ts->sig().toString().toStdString() : std::string("-"));
        }
        out << '\n';
    }
    return out.str();
}

}  // namespace

class LaidOutUndo : public LaidOutCommands
{
protected:
    // The piano score with a bass clef from the fifth eighth of bar 20 and
    // the key of E flat from bar 21 on.
    void openPianoWithClefAndKeyChanges()
    {
        openPiano(48);
        score->select(chordAt(20, 4)->notes().front(), SelectType::SINGLE, 0);
        run("clef-bass");
        changeKey(21, Key::E_B);
        ASSERT_EQ(score->staff(0)->clef(measure(20)->tick() + Fraction(5, 8)), ClefType::F);
        ASSERT_EQ(score->staff(0)->keySigEvent(measure(21)->tick()).key(), Key::E_B);
    }

    // The range from eighth e of bar `from` to eighth e2 of bar `to` (the
    // start of bar `to` when e2 is 0), on both staves.
    void selectEighths(int from, int e, int to, int e2)
    {
        Segment* start = chordAt(from, e)->segment();
        Segment* end = e2 ? chordAt(to, e2)->segment() : measure(to)->first(SegmentType::ChordRest);
        score->selection().setRange(start, end, 0, 2);
        score->selection().updateSelectedElements();
    }
};

// Time taken out over a clef change in a bar, over a key change at a bar's
// start, and from the middle of one bar to the middle of another: undo
// gives the staves back the tables they had, so that the notes after the
// changes are laid out in their clef and key again, as in the file.
TEST_F(LaidOutUndo, TimeRemovalsUndoneGiveTheStavesTheirClefsKeysAndSignaturesBack)
{
    struct Case {
        const char* what;
        int from, e, to, e2;
    };
    const Case cases[] = {
        { "the end of bar 20, over its clef", 20, 2, 21, 0 },
        { "bars 21 and 22, with the key change", 21, 0, 23, 0 },
        { "from bar 20 into bar 22", 20, 2, 22, 4 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(openPianoWithClefAndKeyChanges());
        const std::string tables = staffTables(score.get());
        const QByteArray before = savedDocument(score.get());
        selectEighths(c.from, c.e, c.to, c.e2);
        run("time-delete");
        ASSERT_EQ(score->undoStack()->count(), 3);
        const QByteArray deleted = savedDocument(score.get());
        {
            MasterScore reopened;
            reopen(reopened);
            EXPECT_EQ(staffTables(score.get()), staffTables(&reopened)) << "after the deletion";
        }

        score->undoRedo(true, nullptr);
        EXPECT_EQ(staffTables(score.get()), tables);
        const QByteArray undone = savedDocument(score.get());
        EXPECT_TRUE(undone == before) << firstDifference(before, undone).toStdString();
        EXPECT_EQ(LayoutSnapshot::differenceFromFullLayout(score.get()), "");

        score->undoRedo(false, nullptr);
        const QByteArray redone = savedDocument(score.get());
        EXPECT_TRUE(redone == deleted) << firstDifference(deleted, redone).toStdString();
        MasterScore reopened;
        reopen(reopened);
        EXPECT_EQ(staffTables(score.get()), staffTables(&reopened)) << "after redo";
    }
}

// The end of a hairpin moved with the keyboard in edit mode, then the
// segment's place reset to the style's: saved and opened again, the hairpin
// ends where it was moved to, and undo gives the file back.
TEST_F(LaidOutUndo, AHairpinWhoseEndAloneWasMovedKeepsItWhenReopened)
{
    openPiano(48);
    score->startCmd();
    Hairpin* h = score->addHairpin(HairpinType::CRESC_HAIRPIN, measure(20)->tick() + Fraction(1, 4),
                                   measure(20)->endTick(), 0);
    score->endCmd();
    ASSERT_TRUE(h && h->frontSegment());
    const QByteArray added = savedDocument(score.get());
    LineSegment* seg = static_cast<LineSegment*>(h->frontSegment());
    const double before = seg->pos2().x();

    EditData ed;
    ed.curGrip = Grip::END;
    ed.key = Qt::Key_Right;
    ed.evtDelta = QPointF(2 * score->spatium(), 0.0);
    score->startCmd();
    seg->startEditDrag(ed);
    seg->editDrag(ed);
    seg->endEditDrag(ed);
    score->endCmd();
    ed.clearData();
    // the segment's place reset to the style's, as the inspector does
    score->startCmd();
    seg->undoResetProperty(Pid::OFFSET);
    score->endCmd();
    ASSERT_TRUE(seg->isStyled(Pid::OFFSET));
    ASSERT_NEAR(seg->pos2().x(), before + 2 * score->spatium(), 0.01);

    MasterScore reopened;
    const QByteArray saved = reopen(reopened);
    reopened.doLayout();
    std::vector<const Hairpin*> found;
    for (const auto& i : reopened.spannerMap().map()) {
        if (i.second->type() == ElementType::HAIRPIN) {
            found.push_back(static_cast<const Hairpin*>(i.second));
        }
    }
    ASSERT_EQ(found.size(), 1u);
    ASSERT_TRUE(found.front()->frontSegment());
    EXPECT_NEAR(found.front()->frontSegment()->pos2().x(), seg->pos2().x(), 0.01);
    const QByteArray again = savedDocument(&reopened);
    EXPECT_TRUE(again == saved) << firstDifference(saved, again).toStdString();

    score->undoRedo(true, nullptr);
    score->undoRedo(true, nullptr);
    const QByteArray undone = savedDocument(score.get());
    EXPECT_TRUE(undone == added) << firstDifference(added, undone).toStdString();
}

}  // namespace tst_laidoutundo
