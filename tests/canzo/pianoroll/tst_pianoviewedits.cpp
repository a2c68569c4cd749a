// The piano view's note edits on small scores: snapping, the length of new
// notes, and each tool's edit as one command, checked by the staff in the
// score file written before, after and after undo.

#include <gtest/gtest.h>

#include <functional>

#include "notes/chord.h"
#include "model/measure.h"
#include "notes/note.h"
#include "pianoviewtest.h"
#include "model/score.h"
#include "model/segment.h"
#include "model/staff.h"

namespace tst_pianoviewedits {

using namespace Cv;
using namespace CvTest;

using PianoViewEdits = PianoViewTest;

// The grid step these cases expect is a whole note, 1920 ticks, divided by the upper number of the
// signature, by the tuplet, and by two for each subdivision. In 4/4 with tuplet 3 the step is 160
// ticks, so tick 479 lies past 2/12 (320) and short of 3/12 (480). In 6/8 the step is 320 ticks,
// and tick 500 gives 1/6.
TEST_F(PianoViewEdits, SnapsDownToTheGridOfTheTimeSignature)
{
    const struct {
        int sigN;
        int sigD;
        int tuplet;
        int subdiv;
        int tick;
        Fraction snapped;
    } cases[] = {
        { 4, 4, 1, 0, 479, Fraction(0, 1) },      // one tick before beat 2
        { 4, 4, 1, 0, 480, Fraction(1, 4) },
        { 4, 4, 1, 2, 479, Fraction(3, 16) },     // the sixteenth before
        { 4, 4, 3, 0, 479, Fraction(2, 12) },
        { 3, 4, 1, 0, 700, Fraction(1, 3) },      // thirds of a whole note
        { 6, 8, 1, 0, 500, Fraction(1, 6) },
        { 4, 4, 1, 0, 1920 + 1000, Fraction(6, 4) },
    };
    for (const auto& c : cases) {
        PianoScore spec;
        spec.sigN = c.sigN;
        spec.sigD = c.sigD;
        // Two measures are needed for the last case: tick 2920 lies in the second one, and its
        // result 6/4 (2880 ticks) is counted from the start of the score, not from the bar line.
        spec.measures = QStringList { QString(), QString() };
        load(spec);
        view->setTuplet(c.tuplet);
        view->setSubdiv(c.subdiv);
        const Fraction f = view->roundToStartBeat(c.tick);
        EXPECT_EQ(f, c.snapped) << c.sigN << "/" << c.sigD << " tuplet " << c.tuplet << " subdiv " << c.subdiv
                                << " tick " << c.tick << ": " << qPrintable(f.toString());
        EXPECT_GT(f.denominator(), 0);
    }
}

// The exponent is a power of two of a whole note, and each dot adds half of what was added before
// it. Exponent -3 with two dots is 1/8 + 1/16 + 1/32 = 7/32; a positive exponent goes beyond the
// whole note, so 1 gives 2/1.
TEST_F(PianoViewEdits, LengthsOfNewNotes)
{
    load(PianoScore());
    const struct {
        int exponent;
        int dots;
        Fraction len;
    } cases[] = { { -2, 0, Fraction(1, 4) }, { -2, 1, Fraction(3, 8) }, { -3, 2, Fraction(7, 32) },
                  { 1, 0, Fraction(2, 1) },  { 0, 0, Fraction(1, 1) },  { -1, 3, Fraction(15, 16) } };
    for (const auto& c : cases) {
        // Both values are set in every case because one view serves the whole loop; dots kept from
        // the case before would lengthen the next note.
        view->setEditNoteLength(c.exponent);
        view->setEditNoteDots(c.dots);
        EXPECT_TRUE(view->noteEditLength().identical(c.len))
            << c.exponent << " " << c.dots << ": " << qPrintable(view->noteEditLength().toString());
    }
}

// One edit on a score: the staff before, after, and the edit's effect on
// the undo history.
struct EditCase {
    const char* name;
    // One string of score file elements for each measure; an empty string stands for a measure
    // rest.
    QStringList measures;
    // Called by run after the score is loaded, so a point on the view has to be worked out inside
    // the function and not while the table is built.
    std::function<void(PianoView*)> edit;
    // In this notation 4(60,64) is a quarter chord with its pitches, 4r a quarter rest, a ~ marks
    // a tied pitch, a | the bar line, and [v2: ...] holds the second voice.
    std::string after;   // the staff after the edit; empty when nothing changes
};

class PianoViewToolEdits : public PianoViewTest
{
protected:
    // Loads the case's score, applies the edit and compares the staff text, the undo count and the
    // whole document. An edit that is refused must leave no trace at all, while one that works
    // must be a single step whose undo gives back the identical document.
    void run(const EditCase& c)
    {
        SCOPED_TRACE(c.name);
        PianoScore spec;
        spec.measures = c.measures;
        load(spec);
        const QByteArray before = document();
        const int steps = undoSteps();
        // Taken after the load, so that only changes made by the edit itself can raise the count.
        // A change made outside a command would be missed by undo.
        const int unrecorded = score->undoStack()->unrecordedCount();
        c.edit(view.get());
        view->updateNotes();
        EXPECT_EQ(score->undoStack()->unrecordedCount(), unrecorded) << "every change is in the command";
        // An empty text marks a refusal, not an empty staff. Such a case ends here, since an undo
        // would have no step of its own to take back.
        if (c.after.empty()) {
            EXPECT_EQ(undoSteps(), steps) << "no command";
            EXPECT_EQ(document(), before);
            return;
        }
        EXPECT_EQ(staffText(), c.after);
        EXPECT_EQ(undoSteps(), steps + 1) << "one undo step";
        undo();
        // The whole document is compared, not just the staff text, so a leftover that the short
        // notation does not show still fails the case.
        EXPECT_EQ(document(), before) << qPrintable(firstDifference(before, document()));
    }
    QPointF at(int tick, int pitch) const { return PianoViewTest::at(tick, pitch); }
};

TEST_F(PianoViewToolEdits, InsertAppendCutLengthEraseAndTie)
{
    const QString quarters = pianoChord("quarter", { 60 }) + pianoChord("quarter", { 62 })
                             + pianoChord("quarter", { 64 }) + pianoChord("quarter", { 65 });
    auto insert = [this](int tick, int pitch, int exponent) {
        // The values are captured by copy because this inner function outlives the call that made
        // it; it runs only when run reaches its case.
        return [this, tick, pitch, exponent](PianoView* v) {
            v->setEditNoteLength(exponent);
            v->insertNoteAt(at(tick, pitch), Qt::NoModifier);
        };
    };
    // Ticks count 480 to the quarter. A whole note inserted at 960 has 960 ticks left before the
    // bar line, so it becomes a half tied to a half in the next measure. The cut at 500 divides
    // the half chord at 480, the grid line before the click. Clicks past 1920 on a one-measure
    // score lie after the end of the staff and must do nothing.
    const EditCase cases[] = {
        { "a quarter at beat 2 of a measure rest", { QString() }, insert(480, 67, -2), "4r 4(67) 2r" },
        { "a note of a chord's span joins it", { quarters }, insert(480, 67, -2), "4(60) 4(62,67) 4(64) 4(65)" },
        { "a shorter one splits the chord and joins the first part",
          { pianoChord("half", { 60 }) + pianoChord("half", { 64 }) }, insert(0, 67, -2), "4(60,67) 4(60) 2(64)" },
        { "a note longer than the room before the bar line goes on tied", { QString(), "" },
          insert(960, 67, 0), "2r 2(67~) | 2(67) 2r" },
        { "the insert where the staff has ended", { quarters }, insert(1920 + 100, 67, -2), "" },
        { "the append into a chord", { quarters },
          [this](PianoView* v) { v->appendNoteToChord(at(1000, 72)); }, "4(60) 4(62) 4(64,72) 4(65)" },
        { "the append onto a rest", { pianoRest("half") + pianoChord("half", { 60 }) },
          [this](PianoView* v) { v->appendNoteToChord(at(500, 72)); }, "2(72) 2(60)" },
        { "the append where the staff has ended", { quarters },
          [this](PianoView* v) { v->appendNoteToChord(at(1920 + 100, 72)); }, "" },
        { "the cut tool splits a chord in two untied ones",
          { pianoChord("half", { 60, 64 }) + pianoChord("half", { 67 }) },
          [this](PianoView* v) { v->cutChord(at(500, 64)); }, "4(60,64) 4(60,64) 2(67)" },
        { "the cut tool refuses a grid tuplet other than 1",
          { pianoChord("half", { 60, 64 }) + pianoChord("half", { 67 }) },
          [this](PianoView* v) {
              // The chords and the click are those of the case before, which does split, so the
              // grid tuplet alone accounts for the refusal.
              v->setTuplet(3);
              v->cutChord(at(500, 64));
          },
          "" },
        { "the cut tool refuses a tuplet member",
          { "<Tuplet><normalNotes>2</normalNotes><actualNotes>3</actualNotes><baseNote>quarter</baseNote></Tuplet>"
            + pianoChord("quarter", { 60 }) + pianoChord("quarter", { 62 }) + pianoChord("quarter", { 64 })
            + "<endTuplet/>" + pianoRest("half") },
          [this](PianoView* v) { v->cutChord(at(330, 62)); }, "" },
        { "the cut where the staff has ended", { quarters },
          [this](PianoView* v) { v->cutChord(at(1920 + 500, 60)); }, "" },
        { "the length tool rewrites every pitch of the chord",
          { pianoChord("quarter", { 60, 64, 67 }) + pianoChord("quarter", { 62 }) + pianoRest("half") },
          [this](PianoView* v) {
              // Exponent -1 is a half note. The chord grows from 480 to 960 ticks and takes the
              // place of the quarter 62 after it, while the half rest stays.
              v->setEditNoteLength(-1);
              v->changeChordLength(at(100, 64));
          },
          "2(60,64,67) 2r" },
        { "the length tool refuses a chord already that long", { quarters },
          [this](PianoView* v) {
              // A quarter is what the clicked chord already has, so the tool must not even leave
              // an empty undo step.
              v->setEditNoteLength(-2);
              v->changeChordLength(at(100, 60));
          },
          "" },
        { "the length tool off the notes", { quarters },
          [this](PianoView* v) {
              // The new length differs from the chord's, so only the click at pitch 70, where the
              // chord has just a 60, can be why nothing changes.
              v->setEditNoteLength(-1);
              v->changeChordLength(at(100, 70));
          },
          "" },
        { "erasing a chord's last note leaves a rest", { quarters },
          [this](PianoView* v) { v->eraseNote(at(500, 62)); }, "4(60) 4r 4(64) 4(65)" },
        { "erasing one note of two", { pianoChord("whole", { 60, 67 }) },
          [this](PianoView* v) { v->eraseNote(at(500, 67)); }, "1(60)" },
        { "the tie tool ties to the matching note of the next chord",
          { pianoChord("half", { 60, 64 }) + pianoChord("half", { 64, 67 }) },
          [this](PianoView* v) { v->toggleTie(at(100, 64)); }, "2(60,64~) 2(64,67)" },
        // the select tool's Ctrl click: the input state's duration (a quarter by default)
        { "a note of the input duration splits a rest at the click", { QString() },
          [this](PianoView* v) { v->insertNoteWithInputDuration(at(1000, 67)); }, "2r 4(67) 4r" },
        { "a note of the input duration joins a chord of that length", { quarters },
          [this](PianoView* v) { v->insertNoteWithInputDuration(at(500, 67)); }, "4(60) 4(62,67) 4(64) 4(65)" },
        { "a note of the input duration refuses a grid tuplet", { QString() },
          [this](PianoView* v) {
              // Without the tuplet the same click on the same measure rest inserts a note at 960,
              // as an earlier case shows.
              v->setTuplet(3);
              v->insertNoteWithInputDuration(at(1000, 67));
          },
          "" },
        { "the split of the select tool works in the edit voice",
          { pianoChord("half", { 60 }) + pianoChord("half", { 67 }) },
          [this](PianoView* v) { v->cutChordInVoice(at(500, 60), 0); }, "4(60) 4(60) 2(67)" },
        { "shift with the insert tool only picks the note", { quarters },
          [this](PianoView* v) { v->insertNoteAt(at(500, 62), Qt::ShiftModifier); }, "" },
        { "the tie tool without a matching note", { quarters },
          [this](PianoView* v) { v->toggleTie(at(100, 60)); }, "" },
    };
    for (const EditCase& c : cases) {
        run(c);
    }
}

TEST_F(PianoViewToolEdits, ShiftWithTheInsertToolSelectsTheNoteUnderThePoint)
{
    PianoScore spec;
    spec.measures = QStringList { pianoChord("quarter", { 60 }) + pianoChord("quarter", { 62 }) + pianoRest("half") };
    load(spec);
    // Set beforehand so that the false expected below must come from the click and not from the
    // state the score was loaded in.
    score->setPlayNote(true);
    view->insertNoteAt(at(500, 62), Qt::ShiftModifier);
    // Has to stop the test when it fails, since the next line reads the first item.
    ASSERT_EQ(view->getSelectedItems().size(), 1);
    EXPECT_EQ(view->getSelectedItems().front()->note()->pitch(), 62);
    EXPECT_FALSE(score->playNote());
    EXPECT_EQ(undoSteps(), 0);
}

TEST_F(PianoViewToolEdits, TheTieToolTakesAnExistingTieAway)
{
    PianoScore spec;
    spec.measures = QStringList { pianoChord("half", { 60, 64 }) + pianoChord("half", { 64, 67 }) };
    load(spec);
    view->toggleTie(at(100, 64));
    view->updateNotes();
    ASSERT_EQ(staffText(), "2(60,64~) 2(64,67)");
    // The document is kept after the first toggle: the single undo below takes back only the
    // removal and must bring the tie back.
    const QByteArray tied = document();
    view->toggleTie(at(100, 64));
    view->updateNotes();
    EXPECT_EQ(staffText(), "2(60,64) 2(64,67)");
    undo();
    EXPECT_EQ(document(), tied);
}

// Each bad pitch is tried on the half chord at 0 and on the half rest at 1/2, the two places a
// note can go here: into a chord or in place of a rest. addNote is called directly, so the test
// puts the command around it.
TEST_F(PianoViewToolEdits, AddNoteMakesNothingOfAPitchOutsideTheMidiRange)
{
    PianoScore spec;
    spec.measures = QStringList { pianoChord("half", { 60 }) + pianoRest("half") };
    load(spec);
    const QByteArray before = document();
    for (int pitch : { -1, 128, 200 }) {
        score->startCmd();
        EXPECT_TRUE(view->addNote(Fraction(0, 1), Fraction(1, 2), pitch, 0).isEmpty()) << pitch;
        EXPECT_TRUE(view->addNote(Fraction(1, 2), Fraction(1, 4), pitch, 0).isEmpty()) << pitch;
        score->endCmd();
    }
    EXPECT_EQ(document(), before);
    // the ends of the range are made
    score->startCmd();
    EXPECT_EQ(view->addNote(Fraction(1, 2), Fraction(1, 4), 127, 0).size(), 1);
    EXPECT_EQ(view->addNote(Fraction(0, 1), Fraction(1, 2), 0, 0).size(), 1);
    score->endCmd();
    // The 0 has the chord's length and joins it; the 127 takes the first quarter of the half rest
    // and leaves a quarter rest behind.
    EXPECT_EQ(staffText(), "2(0,60) 4(127) 4r");
}

TEST_F(PianoViewToolEdits, VoiceChangeFillsAnEmptyVoiceAndMovesTheNotes)
{
    PianoScore spec;
    spec.measures = QStringList { pianoChord("quarter", { 60 }) + pianoChord("quarter", { 62 })
                                      + pianoChord("half", { 64 }),
                                  pianoChord("whole", { 65 }) };
    load(spec);
    const QByteArray before = document();
    // none selected: an empty command, dropped
    view->setNotesToVoice(1);
    EXPECT_EQ(undoSteps(), 0);
    EXPECT_EQ(document(), before);

    // Items 1 and 3 are the 62 at tick 480 and the 65 of the second measure, so one call has to
    // fill the second voice in two measures.
    score->selection().add(view->getItems().at(1)->note());
    score->selection().add(view->getItems().at(3)->note());
    view->setNotesToVoice(1);
    view->updateNotes();
    // Voices count from 0 in the call, so 1 is v2 in the text. The moved notes leave rests of
    // their length in the first voice, and the second voice is filled with rests around the 62.
    EXPECT_EQ(staffText(), "4(60) 4r 2(64) [v2: 4r 4(62) 2r] | 1r [v2: 1(65)]")
        << "the notes were lost, or not moved";
    // Both measures are changed in one command, so the one undo below is enough to restore them.
    EXPECT_EQ(undoSteps(), 1);
    undo();
    EXPECT_EQ(document(), before) << qPrintable(firstDifference(before, document()));
}

}  // namespace tst_pianoviewedits
