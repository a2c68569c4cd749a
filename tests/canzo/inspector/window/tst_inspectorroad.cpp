// The inspector on a laid-out score of 40 measures: "Visible" and the
// colour of 20 selected notes over two staves, each one undo step, kept
// through saving and reopening and taken back by one undo each.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QColorDialog>

#include "colorlabel.h"
#include "modalscript.h"
#include "notes/note.h"
#include "inspectorwindow.h"

namespace tst_inspectorroad {

using namespace Cv;
using namespace CvTest;

class InspectorRoad : public InspectorWindow
{
protected:
    // The first notes of measures 1 to 10 on both staves, of the score given.
    std::vector<Note*> twentyNotes(Score* s) const
    {
        std::vector<Note*> notes;
        for (int m = 1; m <= 10; ++m) {
            for (int st = 0; st < 2; ++st) {
                Chord* c = chord(m, 0, st, s);
                notes.push_back(c ? c->upNote() : nullptr);
            }
        }
        return notes;
    }
    static int count(const std::vector<Note*>& notes, const std::function<bool(const Note*)>& f)
    {
        int n = 0;
        for (const Note* note : notes) {
            n += note && f(note);
        }
        return n;
    }
};

TEST_F(InspectorRoad, VisibleAndColourOfTwentyNotesAreOneUndoStepEachAndSurviveReopening)
{
    LongScore spec;
    ASSERT_NE(open(spec), nullptr);
    activate();
    placePage();
    showDock();
    const QColor red("#c01818");

    // a click on the first note, the others added
    std::vector<Note*> notes = twentyNotes(score);
    click(notes.front());
    ASSERT_EQ(score->selection().element(), notes.front());
    std::vector<Element*> els(notes.begin(), notes.end());
    select(els);
    ASSERT_EQ(score->selection().elements().size(), 20);
    ASSERT_NE(elementPanel(), nullptr);
    const UiInspectorElement& form = elementPanel()->elementForm();

    const int before = undoCount();
    QTest::mouseClick(form.visible, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(undoCount(), before + 1);
    EXPECT_EQ(count(notes, [](const Note* n) { return !n->visible(); }), 20);
    EXPECT_TRUE(note(11, 0)->visible()) << "only the selection";

    // the colour dialog of the swatch, answered as a user does
    ModalScript script({ [red](QWidget* w) {
        auto d = qobject_cast<QColorDialog*>(w);
        ASSERT_NE(d, nullptr) << qPrintable(w->metaObject()->className());
        EXPECT_EQ(d->windowTitle(), "Select Color");
        d->setCurrentColor(red);
        d->accept();
    } });
    QTest::mouseClick(form.color, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(script.answered(), 1);
    EXPECT_EQ(undoCount(), before + 2);
    EXPECT_EQ(count(notes, [red](const Note* n) { return n->color() == red; }), 20);
    EXPECT_EQ(form.color->color(), red) << "the panel shows what the notes hold";

    // saved and reopened: 20 hidden red notes, and the same file again
    Score* reopened = reopen();
    ASSERT_NE(reopened, nullptr);
    const std::vector<Note*> back = twentyNotes(reopened);
    EXPECT_EQ(count(back, [red](const Note* n) { return !n->visible() && n->color() == red; }), 20);

    // one undo each
    getAction("undo")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(count(notes, [red](const Note* n) { return n->color() != red && !n->visible(); }), 20);
    ASSERT_NE(elementPanel(), nullptr);
    EXPECT_NE(elementPanel()->elementForm().color->color(), red) << "the panel follows the undo";
    getAction("undo")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(count(notes, [](const Note* n) { return n->visible(); }), 20);
    ASSERT_NE(elementPanel(), nullptr);
    EXPECT_TRUE(elementPanel()->elementForm().visible->isChecked());
}

}  // namespace tst_inspectorroad
