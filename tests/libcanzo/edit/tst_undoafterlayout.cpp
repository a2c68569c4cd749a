// Undo on laid-out scores, where a layout outside any command (after an
// undo, for a thumbnail, of a file just read) takes elements out of the
// score that the history still refers to.

#include <gtest/gtest.h>

#include <QBuffer>

#include "notes/beam.h"
#include "edit/editdata.h"
#include "signatures/keysig.h"
#include "layoutscores.h"
#include "libcanzo/roundtrip.h"
#include "libcanzo/testelement.h"
#include "model/page.h"
#include "model/system.h"
#include "undo/undo.h"

namespace tst_undoafterlayout {

using namespace Cv;
using namespace CvTest;

class UndoAfterLayout : public ElementTestBase
{
protected:
    // A 48-measure piano piece, beamed eighths over half notes with lyrics
    // and chord symbols, saved, reopened and laid out.
    void piano()
    {
        MasterScore built;
        CvBench::buildPianoScore(&built, 48);
        score.reset(new MasterScore);
        ASSERT_EQ(loadDocument(score.get(), "piano.cvcx", savedDocument(&built)), ScoreFileError::NoError);
        score->doLayout();
        original = savedDocument(score.get());
        ASSERT_FALSE(original.isEmpty());
    }

    Measure* bar(int number) const
    {
        Measure* m = score->firstMeasure();
        for (int i = 1; m && i < number; ++i) {
            m = m->nextMeasure();
        }
        return m;
    }

    // What dropping a palette signature on a bar does.
    void dropTimeSig(int number, int n, int d)
    {
        TimeSig* ts = new TimeSig(score.get());
        ts->setSig(Fraction(n, d));
        score->startCmd();
        score->cmdAddTimeSig(bar(number), 0, ts, false);
        score->endCmd();
    }
    void dropKey(int number, Key k)
    {
        KeySigEvent e;
        e.setKey(k);
        score->startCmd();
        for (Staff* st : score->staves()) {
            score->undoChangeKeySig(st, bar(number)->tick(), e);
        }
        score->endCmd();
    }

    // A range selection of the bar over both staves, then the command.
    void onBar(int number, const char* command)
    {
        score->deselectAll();
        score->select(bar(number), SelectType::RANGE, 0);
        score->select(bar(number), SelectType::RANGE, 1);
        ASSERT_TRUE(score->selection().isRange());
        EditData ed;
        score->cmd(command, ed);
    }

    // A range selection of bars first to last over both staves, then the command.
    void onBars(int first, int last, const char* command)
    {
        score->deselectAll();
        score->select(bar(first), SelectType::RANGE, 0);
        score->select(bar(last), SelectType::RANGE, 1);
        ASSERT_TRUE(score->selection().isRange());
        EditData ed;
        score->cmd(command, ed);
    }

    void undo(int times)
    {
        for (int i = 0; i < times; ++i) {
            score->undoRedo(true, nullptr);
        }
    }

    // Every beam of the score hangs in a system of the current layout.
    std::string beamsOutsideTheLayout() const
    {
        std::string out;
        const QList<System*>& systems = score->systems();
        for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure()) {
            for (Segment* s = m->first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
                for (Element* e : s->elist()) {
                    if (!e || !e->isChordRest()) {
                        continue;
                    }
                    const Beam* b = static_cast<ChordRest*>(e)->beam();
                    if (b && b->parent() && !systems.contains(static_cast<System*>(b->parent()))) {
                        out += "bar " + std::to_string(m->no() + 1) + " ";
                    }
                }
            }
        }
        return out;
    }

    void expectOriginal()
    {
        const QByteArray now = savedDocument(score.get());
        EXPECT_EQ(now, original) << firstDifference(original, now).toStdString();
        EXPECT_TRUE(score->sanityCheck());
        EXPECT_EQ(beamsOutsideTheLayout(), "");
    }

    QByteArray original;
};

// The key change relaid out after undo takes its generated elements out
// without a command; the next undo still finds them.
TEST_F(UndoAfterLayout, SignaturesThenAStepWithoutChangeUndoToTheOriginal)
{
    struct Case {
        const char* name;
        bool thumbnail;
    };
    for (const Case& c : { Case{ "toggle-hide-empty", false }, Case{ "thumbnail", true } }) {
        SCOPED_TRACE(c.name);
        piano();
        dropTimeSig(10, 3, 4);
        dropKey(20, Key::D);
        ASSERT_EQ(bar(10)->ticks(), Fraction(3, 4));
        ASSERT_EQ(score->staff(1)->keySigEvent(bar(20)->tick()).key(), Key::D);
        int steps = 2;
        if (c.thumbnail) {
            EXPECT_FALSE(score->createThumbnail().isNull());
        } else {
            EditData ed;
            score->cmd(c.name, ed);
            ++steps;
        }
        undo(steps);
        // one more undo than there are steps does nothing
        undo(1);
        expectOriginal();
        // and everything can be redone
        for (int i = 0; i < steps; ++i) {
            score->undoRedo(false, nullptr);
        }
        EXPECT_EQ(bar(10)->ticks(), Fraction(3, 4));
        EXPECT_EQ(score->staff(0)->keySigEvent(bar(20)->tick()).key(), Key::D);
        EXPECT_EQ(beamsOutsideTheLayout(), "");
    }
}

// A beam mode change, then time deleted before it: undo relays out the
// systems and the beams of the restored measures find their new system.
TEST_F(UndoAfterLayout, BeamModeAndTimeDeleteUndoToTheOriginal)
{
    piano();
    onBar(24, "beam-mid");
    onBar(17, "time-delete");
    ASSERT_EQ(score->nmeasures(), 47);
    EXPECT_EQ(beamsOutsideTheLayout(), "");
    undo(1);
    EXPECT_EQ(beamsOutsideTheLayout(), "");
    undo(1);
    expectOriginal();
}

// The chord/rest segments of the score: tick, whether it holds chords or
// rests, and its annotations.
static std::string chordRestSegments(Score* s)
{
    std::string out;
    for (Segment* seg = s->firstSegment(SegmentType::ChordRest); seg; seg = seg->next1(SegmentType::ChordRest)) {
        out += seg->tick().reduced().toString().toStdString() + (seg->hasElements() ? "" : " bare") + " "
               + std::to_string(seg->annotations().size()) + "\n";
    }
    return out;
}

// Time deleted from the first eighth of a bar, which carries a chord
// symbol: the symbol goes to the chord after the gap as a reopened file
// has it, and no segment without chords stays behind.
TEST_F(UndoAfterLayout, TimeDeleteOfAChordWithAChordSymbolLeavesNoBareSegment)
{
    piano();
    const Fraction tick = bar(5)->tick();
    Segment* s = bar(5)->findSegment(SegmentType::ChordRest, tick);
    ASSERT_TRUE(s);
    ASSERT_EQ(s->annotations().size(), 1u);
    score->deselectAll();
    score->select(static_cast<Chord*>(s->element(0))->upNote(), SelectType::RANGE, 0);
    ASSERT_TRUE(score->selection().isRange());
    EditData ed;
    score->cmd("time-delete", ed);
    ASSERT_EQ(bar(5)->ticks(), Fraction(7, 8));
    score->doLayout();

    const QByteArray saved = savedDocument(score.get());
    MasterScore reopened;
    ASSERT_EQ(loadDocument(&reopened, "reopened.cvcx", saved), ScoreFileError::NoError);
    reopened.doLayout();
    EXPECT_EQ(chordRestSegments(score.get()), chordRestSegments(&reopened));
    EXPECT_EQ(savedDocument(&reopened), saved);
    Segment* first = bar(5)->findSegment(SegmentType::ChordRest, tick);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->hasElements());
    EXPECT_EQ(first->annotations().size(), 1u);

    undo(1);
    expectOriginal();
    score->undoRedo(false, nullptr);
    EXPECT_EQ(savedDocument(score.get()), saved);
}

// Beamed chords replaced by rests take their beam out of the score; the
// systems go with the next layout. Undo brings the beam back, and the step
// before it changes the beam itself.
TEST_F(UndoAfterLayout, ABeamTakenOutWithItsChordsComesBackWithoutItsOldSystem)
{
    piano();
    onBars(32, 45, "toggle-visible");
    const ChordRest* first = static_cast<ChordRest*>(bar(41)->findChordRest(bar(41)->tick(), 0));
    const Beam* beam = first->beam();
    ASSERT_NE(beam, nullptr);
    onBars(40, 48, "pad-rest");
    ASSERT_NE(bar(41)->findChordRest(bar(41)->tick(), 0), first);
    EditData ed;
    score->cmd("toggle-mmrest", ed);
    // out of the score, the beam hangs in no system (its old one is gone)
    const QList<System*>& systems = score->systems();
    EXPECT_TRUE(!beam->parent() || systems.contains(static_cast<System*>(beam->parent())));
    undo(3);
    expectOriginal();
}

// A note entered over beamed eighths leaves a new beam after it, which is
// made invisible. Undo gives its chords back to the old beam and the empty
// new one goes; redo builds another beam for them, and redone, the change
// of visibility reaches that beam.
TEST_F(UndoAfterLayout, ABeamReplacedAfterUndoTakesItsVisibilityOnRedo)
{
    piano();
    auto noteAt = [this](int number, Fraction offset) {
        Element* e = bar(number)->findChordRest(bar(number)->tick() + offset, 0);
        return e && e->type() == ElementType::CHORD ? static_cast<Chord*>(e)->upNote() : nullptr;
    };
    EditData ed;
    // a double dot on the last eighth of bar 22 makes the duration entered next
    Note* last = noteAt(22, Fraction(3, 4));
    ASSERT_TRUE(last);
    score->select(last, SelectType::SINGLE, 0);
    score->cmd("pad-dotdot", ed);
    Note* second = noteAt(34, Fraction(1, 8));
    ASSERT_TRUE(second);
    score->select(second, SelectType::SINGLE, 0);
    score->cmd("note-e", ed);
    // the beams whose first chord-rest does not stand on a beat
    auto offBeatBeams = [this]() {
        std::vector<Beam*> l;
        for (Segment* s = bar(34)->first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
            ChordRest* cr = s->element(0) && s->element(0)->isChordRest() ? static_cast<ChordRest*>(s->element(0))
                                                                           : nullptr;
            if (cr && cr->beam() && cr->beam()->elements().front() == cr && cr->rtick().ticks() % Canzo::division) {
                l.push_back(cr->beam());
            }
        }
        return l;
    };
    ASSERT_EQ(offBeatBeams().size(), 1u);
    onBars(30, 40, "toggle-visible");
    ASSERT_FALSE(offBeatBeams().front()->visible());
    const QByteArray edited = savedDocument(score.get());

    undo(3);
    expectOriginal();
    for (int i = 0; i < 3; ++i) {
        score->undoRedo(false, nullptr);
    }
    ASSERT_EQ(offBeatBeams().size(), 1u);
    EXPECT_FALSE(offBeatBeams().front()->visible());
    const QByteArray redone = savedDocument(score.get());
    EXPECT_EQ(redone, edited) << firstDifference(edited, redone).toStdString();
}

// A layout of a file just read takes out what the file should not hold
// (a stem of a whole note; an old file's bar line); saving and laying out
// again keep to the score's own elements.
TEST_F(UndoAfterLayout, FilesWhoseLayoutRemovesElementsLoadAndSave)
{
    MasterScore old;
    ASSERT_FALSE(loadFixture(&old, "score114_measures.cvcx").isEmpty());
    old.doLayout();
    const QByteArray once = savedDocument(&old);
    ASSERT_FALSE(once.isEmpty());
    old.doLayout();
    EXPECT_EQ(savedDocument(&old), once);

    // a whole note written with a stem
    piano();
    score->startCmd();
    score->changeCRlen(static_cast<ChordRest*>(bar(3)->findChordRest(bar(3)->tick(), VOICES)),
                       TDuration(TDuration::DurationType::V_WHOLE));
    score->endCmd();
    QByteArray doc = savedDocument(score.get());
    const int whole = doc.indexOf("<durationType>whole</durationType>");
    ASSERT_GT(whole, 0);
    doc.insert(doc.indexOf("<Note>", whole), "<Stem>\n<userLen>2</userLen>\n</Stem>\n");
    MasterScore stemmed;
    ASSERT_EQ(loadDocument(&stemmed, "stemmed.cvcx", doc), ScoreFileError::NoError);
    stemmed.doLayout();
    const Fraction tick = bar(3)->tick();
    const Chord* c = static_cast<const Chord*>(stemmed.tick2measure(tick)->findChordRest(tick, VOICES));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->stem(), nullptr);
    EXPECT_TRUE(stemmed.sanityCheck());
}

// The first beam of the score that holds a chord-rest out of the score or
// pointing to another beam, or holds them out of time order; empty if none.
static std::string beamFault(Score* s)
{
    for (Segment* seg = s->firstSegment(SegmentType::ChordRest); seg; seg = seg->next1(SegmentType::ChordRest)) {
        for (int track = 0; track < s->ntracks(); ++track) {
            Element* e = seg->element(track);
            const Beam* b = e && e->isChordRest() ? static_cast<ChordRest*>(e)->beam() : nullptr;
            if (!b) {
                continue;
            }
            const std::string where = "beam at " + seg->tick().toString().toStdString() + " track "
                                      + std::to_string(track) + ": ";
            const ChordRest* before = nullptr;
            for (const ChordRest* cr : b->elements()) {
                const Segment* crs = cr->segment();
                if (!crs || s->tick2measure(crs->tick()) != crs->measure() || crs->element(cr->track()) != cr) {
                    return where + "a chord-rest out of the score";
                }
                if (cr->beam() != b) {
                    return where + "a chord-rest of another beam";
                }
                if (before && cr->tick() <= before->tick()) {
                    return where + "out of time order at " + cr->tick().toString().toStdString();
                }
                before = cr;
            }
        }
    }
    return std::string();
}

// Bars deleted from the middle of beams joined over many bars: the beams
// left in the score hold no chord of the deleted bars, so those after the
// gap join them in time order, and the file read back beams as the score
// did. Undo and redo give the two files again.
TEST_F(UndoAfterLayout, BarsDeletedInsideAJoinedBeamLeaveItInOrder)
{
    for (int first : { 22, 23, 24 }) {
        SCOPED_TRACE(first);
        piano();
        onBars(20, 30, "beam-mid");
        const QByteArray joined = savedDocument(score.get());
        onBars(first, first + 1, "time-delete");
        ASSERT_EQ(score->nmeasures(), 46);
        EXPECT_EQ(beamFault(score.get()), "");
        const QByteArray saved = savedDocument(score.get());
        MasterScore reopened;
        ASSERT_EQ(loadDocument(&reopened, "reopened.cvcx", saved), ScoreFileError::NoError);
        reopened.doLayout();
        const QByteArray again = savedDocument(&reopened);
        EXPECT_EQ(again, saved) << firstDifference(saved, again).toStdString();

        undo(1);
        EXPECT_EQ(beamFault(score.get()), "");
        EXPECT_EQ(savedDocument(score.get()), joined) << firstDifference(joined, savedDocument(score.get())).toStdString();
        score->undoRedo(false, nullptr);
        EXPECT_EQ(beamFault(score.get()), "");
        EXPECT_EQ(savedDocument(score.get()), saved) << firstDifference(saved, savedDocument(score.get())).toStdString();
        undo(2);
        expectOriginal();
    }
}

}  // namespace tst_undoafterlayout
