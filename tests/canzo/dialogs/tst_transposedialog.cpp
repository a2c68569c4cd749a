// Tools > Transpose…: the form with its paired boxes and their own
// directions, what each choice asks of the score, and the whole road from
// the menu bar to a reopened file.

#include <gtest/gtest.h>

#include <functional>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QSettings>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTest>

#include "canzo/notescores.h"
#include "canzo/scoreview/longscore.h"
#include "canzo/windowtest.h"
#include "notes/chord.h"
#include "dialogs/transposedialog.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "notes/note.h"
#include "model/segment.h"
#include "edit/selection.h"
#include "shortcut.h"
#include "model/staff.h"

namespace tst_transposedialog {

using namespace Cv;
using namespace CvTest;

// Clicks the check box in a group box's title, as the mouse does.
void clickTitle(QGroupBox* box)
{
    // The option is filled in by hand to match what the box paints, because the style can only
    // work out where the check box sits from the title, alignment and sub-controls.
    QStyleOptionGroupBox opt;
    opt.initFrom(box);
    opt.text = box->title();
    opt.textAlignment = box->alignment();
    // The check box has to be among the sub-controls, or the style lays out the title as if there
    // were none and returns no usable rectangle for it.
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxCheckBox | QStyle::SC_GroupBoxLabel;
    opt.state |= box->isChecked() ? QStyle::State_On : QStyle::State_Off;
    const QRect r = box->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxCheckBox, box);
    // The rectangle is in the box's own coordinates, which is what mouseClick expects for the
    // widget it is given.
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, r.center());
}

// Every note's pitch, staff by staff, in time order.
std::vector<int> allPitches(Score* score)
{
    std::vector<int> p;
    // The track is the outer loop, so a whole voice is listed before the next one begins and
    // voices of one staff are not interleaved. Both sides of a comparison must come from this
    // order.
    for (int track = 0; track < score->ntracks(); ++track) {
        for (Segment* s = score->firstSegment(SegmentType::ChordRest); s; s = s->next1(SegmentType::ChordRest)) {
            // The cast yields null for a rest and for a track with nothing at this segment, so
            // both are passed over.
            if (auto c = dynamic_cast<Chord*>(s->element(track))) {
                for (Note* n : c->notes()) {
                    p.push_back(n->pitch());
                }
            }
        }
    }
    return p;
}

class TransposeDialogTest : public WindowTest
{
protected:
    // Runs Tools > Transpose… from the menu bar with the step answering it.
    void runFromMenu(ModalScript::Step step)
    {
        QAction* entry = menuEntry(QString::fromUtf8("Transpose…"));
        ASSERT_NE(entry, nullptr);
        // The script has to exist before the trigger: the dialog is expected to open and be
        // answered before trigger() returns, which the two counts below then check.
        ModalScript script({ std::move(step) });
        entry->trigger();
        EXPECT_EQ(script.answered(), 1);
        EXPECT_EQ(script.unexpected(), 0);
    }
    static TransposeDialog* dialogOf(QWidget* w)
    {
        auto d = qobject_cast<TransposeDialog*>(w);
        // An ASSERT cannot be used in a function that returns a value, so a wrong widget is
        // recorded here and null is returned. Callers check for null before using the dialog.
        EXPECT_NE(d, nullptr) << qPrintable(w->metaObject()->className());
        return d;
    }
};

TEST_F(TransposeDialogTest, FormPairsItsBoxesAndGivesEachItsDirections)
{
    MasterScore* score = openWritten("notes.cvcx", noteScoreXml(NoteScore()));
    ASSERT_NE(score, nullptr);
    score->cmdSelectAll();
    runFromMenu([](QWidget* w) {
        TransposeDialog* d = dialogOf(w);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->objectName(), "TransposeDialog");
        EXPECT_EQ(d->windowTitle(), "Transpose");
        EXPECT_FALSE(d->windowFlags() & Qt::WindowContextHelpButtonHint);

        struct Box {
            QGroupBox* box;
            const char* title;
            std::vector<QRadioButton*> directions;
            std::vector<const char*> texts;
        };
        // Directions and texts are read with one index and must be equally long. The chromatic box
        // has empty lists, so only its title and its being checkable are tested.
        const std::vector<Box> boxes {
            { d->chromaticBox, "Transpose Chromatically", {}, {} },
            { d->transposeByKey, "To Key", { d->closestKey, d->upKey, d->downKey }, { "Closest", "Up", "Down" } },
            { d->transposeByInterval, "By Interval", { d->upInterval, d->downInterval }, { "Up", "Down" } },
            { d->diatonicBox, "Transpose Diatonically", { d->upDiatonic, d->downDiatonic }, { "Up", "Down" } },
        };
        for (const Box& b : boxes) {
            EXPECT_TRUE(b.box->isCheckable()) << b.title;
            EXPECT_EQ(b.box->title(), b.title);
            for (size_t i = 0; i < b.directions.size(); ++i) {
                // Auto-exclusive radio buttons exclude those with the same parent, so keeping each
                // set inside its own box lets the boxes hold separate directions.
                EXPECT_TRUE(b.box->isAncestorOf(b.directions[i])) << b.title << " " << b.texts[i];
                EXPECT_EQ(b.directions[i]->text(), b.texts[i]);
            }
        }
        // The keys run from seven flats to seven sharps, so an entry's index is its key number
        // plus 7: C flat major is -7 + 7 = 0, C major is 7 and C sharp major is 14.
        ASSERT_EQ(d->keyList->count(), 15);
        EXPECT_EQ(d->keyList->itemText(0), QString::fromUtf8("C♭ major / A♭ minor"));
        EXPECT_EQ(d->keyList->itemText(14), QString::fromUtf8("C♯ major / A♯ minor"));
        ASSERT_EQ(d->intervalList->count(), 26);
        EXPECT_EQ(d->intervalList->itemText(0), "Perfect Unison");
        EXPECT_EQ(d->intervalList->itemText(14), "Perfect Fifth");
        EXPECT_EQ(d->intervalList->itemText(25), "Perfect Octave");
        // The list starts at the second, as a diatonic move by a unison would do nothing; index 1
        // is therefore a third.
        ASSERT_EQ(d->degreeList->count(), 6);
        EXPECT_EQ(d->degreeList->itemText(0), "Second");
        EXPECT_EQ(d->degreeList->itemText(5), "Seventh");
        EXPECT_EQ(d->accidentalOptions->currentText(), QString::fromUtf8("Use Double ♯ and ♭"));

        // a click on a box's title switches its partner
        struct Click {
            QGroupBox* clicked;
            QGroupBox* partner;
        };
        for (const Click& c : { Click { d->transposeByInterval, d->transposeByKey },
                                Click { d->transposeByKey, d->transposeByInterval },
                                Click { d->diatonicBox, d->chromaticBox },
                                Click { d->chromaticBox, d->diatonicBox } }) {
            // The clicks build on one another, so each is compared with the state just before it
            // rather than with a fixed starting state.
            const bool was = c.clicked->isChecked();
            clickTitle(c.clicked);
            EXPECT_NE(c.clicked->isChecked(), was) << qPrintable(c.clicked->title());
            EXPECT_EQ(c.partner->isChecked(), !c.clicked->isChecked()) << qPrintable(c.clicked->title());
        }
        d->reject();
    });
    // The dialog was rejected above, so its geometry has to be stored on cancel too.
    EXPECT_TRUE(QSettings().contains("Geometries/TransposeDialog"));

    // a list selection: by interval only, neither keys nor chord symbols
    auto first = static_cast<Chord*>(score->firstMeasure()->first(SegmentType::ChordRest)->element(0));
    // Selecting a single note replaces the range made by cmdSelectAll, and that is what turns off
    // the key choices checked below.
    score->select(first->notes()[0], SelectType::SINGLE, 0);
    runFromMenu([](QWidget* w) {
        TransposeDialog* d = dialogOf(w);
        ASSERT_NE(d, nullptr);
        EXPECT_FALSE(d->transposeByKey->isEnabled());
        EXPECT_FALSE(d->transposeByKey->isChecked());
        EXPECT_TRUE(d->transposeByInterval->isChecked());
        EXPECT_FALSE(d->transposeKeys->isEnabled());
        EXPECT_FALSE(d->transposeChordNames->isEnabled());
        EXPECT_FALSE(d->transposeChordNames->isChecked());
        EXPECT_EQ(d->keyList->currentText(), "C major / A minor");
        d->reject();
    });
}

TEST_F(TransposeDialogTest, EachChoiceAsksItsModeDirectionAndAmount)
{
    // One row is one run of the dialog: choose sets the form, mode and direction are what the form
    // then reports, and pitches and key are what the score holds after OK. Keys count sharps as
    // positive and flats as negative.
    struct Row {
        const char* what;
        std::function<void(TransposeDialog*)> choose;
        TransposeMode mode;
        TransposeDirection direction;
        std::vector<int> pitches;   // of C D C E in C major
        int key;                    // after
    };
    const std::vector<Row> rows {
        { "to B-flat major, closest",
          [](TransposeDialog* d) {
              // Index 5 is key -2. The closest B flat lies 2 semitones below C rather than 10
              // above, so 60 62 60 64 becomes 58 60 58 62.
              d->keyList->setCurrentIndex(7 - 2);
              d->closestKey->setChecked(true);
          },
          TransposeMode::TO_KEY, TransposeDirection::CLOSEST, { 58, 60, 58, 62 }, -2 },
        { "diatonically down a third, keeping degree alterations",
          [](TransposeDialog* d) {
              // The steps stay within C major, so the distance varies: C to A and D to B are 3
              // semitones, E to C is 4. That turns 60 62 60 64 into 57 59 57 60 and leaves the key
              // at 0.
              clickTitle(d->diatonicBox);
              d->degreeList->setCurrentIndex(1);
              d->downDiatonic->setChecked(true);
              d->keepDegreeAlterations->setChecked(true);
          },
          TransposeMode::DIATONICALLY, TransposeDirection::DOWN, { 57, 59, 57, 60 }, 0 },
        { "chromatically down a perfect fifth",
          [](TransposeDialog* d) {
              // A click toggles, so the rows that click a title rely on that box being off when
              // the dialog opens. Down a fifth takes 7 from each pitch, 60 to 53, and one from the
              // key, 0 to -1.
              clickTitle(d->transposeByInterval);
              d->intervalList->setCurrentIndex(14);
              d->downInterval->setChecked(true);
          },
          TransposeMode::BY_INTERVAL, TransposeDirection::DOWN, { 53, 55, 53, 57 }, -1 },
        { "by interval down after closest was chosen for a key",
          [](TransposeDialog* d) {
              // Closest belongs to the key box and must not carry over: once the interval box is
              // on, direction() has to answer from that box's own buttons. The interval moves C
              // down 2 semitones, 60 to 58.
              d->closestKey->setChecked(true);
              clickTitle(d->transposeByInterval);
              d->intervalList->setCurrentIndex(4);
              d->downInterval->setChecked(true);
          },
          TransposeMode::BY_INTERVAL, TransposeDirection::DOWN, { 58, 60, 58, 62 }, -2 },
    };
    for (const Row& r : rows) {
        MasterScore* score = openWritten("notes.cvcx", noteScoreXml(NoteScore()));
        ASSERT_NE(score, nullptr) << r.what;
        score->cmdSelectAll();
        TransposeMode mode = TransposeMode::TO_KEY;
        // No row expects UP, so a step that never ran would show up in the direction check.
        TransposeDirection direction = TransposeDirection::UP;
        runFromMenu([&](QWidget* w) {
            TransposeDialog* d = dialogOf(w);
            ASSERT_NE(d, nullptr);
            r.choose(d);
            // The form is read before OK is clicked, while the dialog is still open.
            mode = d->mode();
            direction = d->direction();
            d->buttonBox->button(QDialogButtonBox::Ok)->click();
        });
        EXPECT_EQ(int(mode), int(r.mode)) << r.what;
        EXPECT_EQ(int(direction), int(r.direction)) << r.what;
        EXPECT_EQ(allPitches(score), r.pitches) << r.what;
        EXPECT_EQ(int(score->staff(0)->keySigEvent(Fraction(0, 1)).key()), r.key) << r.what;
        // closed without the question about the changes
        Cv::scriptTestMode = true;
        window->removeTab(0);
        // The flag is global, so it is cleared again before the next row or test runs.
        Cv::scriptTestMode = false;
    }
}

TEST_F(TransposeDialogTest, DownAFifthFromTheMenuIsOneStepThatSurvivesTheFile)
{
    LongScore ls;
    ls.measures = 40;
    ls.keyChangeAt = 21;
    MasterScore* score = openWritten("long.cvcx", longScoreXml(ls));
    ASSERT_NE(score, nullptr);
    const std::vector<int> before = allPitches(score);
    // 40 measures of 4 notes on each of 2 staves make 320 pitches.
    ASSERT_EQ(before.size(), 40u * 4 * 2);
    const int steps = score->undoStack()->count();
    // The helper fills in the form but leaves the dialog open, so the same choices can be
    // cancelled first and accepted afterwards.
    auto downAFifth = [](QWidget* w) {
        TransposeDialog* d = dialogOf(w);
        ASSERT_NE(d, nullptr);
        clickTitle(d->transposeByInterval);
        d->intervalList->setCurrentIndex(14);
        d->downInterval->setChecked(true);
    };

    // cancelled: nothing moves
    score->deselectAll();
    runFromMenu([&](QWidget* w) {
        downAFifth(w);
        qobject_cast<QDialog*>(w)->reject();
    });
    EXPECT_EQ(allPitches(score), before);
    EXPECT_EQ(score->undoStack()->count(), steps);

    // Nothing is selected at this point, yet every pitch is expected to drop: without a selection
    // the command covers the whole score.
    runFromMenu([&](QWidget* w) {
        downAFifth(w);
        dialogOf(w)->buttonBox->button(QDialogButtonBox::Ok)->click();
    });
    std::vector<int> lower = before;
    for (int& p : lower) {
        p -= 7;
    }
    EXPECT_EQ(allPitches(score), lower);
    // keyChangeAt counts measures from 1 and crMeasure from 0, so measure 21 is index 20. The
    // later key must move along with the opening one, each by one fifth: 0 to -1 and 3 to 2.
    const Fraction change = score->crMeasure(20)->tick();
    for (int staff : { 0, 1 }) {
        EXPECT_EQ(int(score->staff(staff)->keySigEvent(Fraction(0, 1)).key()), -1) << staff;
        EXPECT_EQ(int(score->staff(staff)->keySigEvent(change).key()), 2) << staff;
    }
    // Notes and key signatures on both staves have to share a single undo step, so that one undo
    // restores everything.
    EXPECT_EQ(score->undoStack()->count(), steps + 1);
    getAction("undo")->trigger();
    EXPECT_EQ(allPitches(score), before);
    // The redo is needed for what follows, since the file must be saved with the lowered pitches.
    getAction("redo")->trigger();

    ASSERT_TRUE(window->saveFile(score));
    // The path is taken before the score is closed, because the pointer must not be used after
    // that.
    const QString file = score->masterScore()->fileInfo().absoluteFilePath();
    window->closeScore(score);
    MasterScore* reopened = window->openScore(file);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(allPitches(reopened), lower);
    // The tick was kept by value, so it still locates the key change in the reopened score.
    EXPECT_EQ(int(reopened->staff(1)->keySigEvent(change).key()), 2);
}

}  // namespace tst_transposedialog
