// The ambitus panel in the real window: the line switch governing the
// thickness rows, the note name lists and their tpcs, notes entered in the
// wrong order, and "Match Staff" as one undo step that marks the score
// modified.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QToolButton>

#include "inspector/marks/inspectorambitus.h"
#include "modalscript.h"
#include "notes/note.h"
#include "inspector/window/layoutpanels.h"

namespace tst_inspectorambitus {

using namespace Cv;
using namespace CvTest;

class InspectorAmbitusPanel : public LayoutPanels
{
protected:
    InspectorAmbitus* showAmbitus(Ambitus* a)
    {
        select({ a });
        return qobject_cast<InspectorAmbitus*>(panel());
    }
    // Chooses an item by its text, as the list does on a click.
    static void choose(QComboBox* cb, const QString& text)
    {
        const int i = cb->findText(text);
        ASSERT_GE(i, 0) << qPrintable(text);
        cb->setCurrentIndex(i);
        QApplication::processEvents();
    }
};

TEST_F(InspectorAmbitusPanel, SectionsAndHasLineGovernTheThicknessRows)
{
    openLayout();
    Ambitus* a = ambitus(1, 0);
    ASSERT_NE(a, nullptr);
    InspectorAmbitus* p = showAmbitus(a);
    ASSERT_NE(p, nullptr) << panelClass();
    const InspectorAmbitusForm& f = p->form();
    ASSERT_EQ(p->panels().size(), 3u);
    EXPECT_EQ(p->panels()[1].titleButton->text(), "Ambitus");
    EXPECT_EQ(p->panels()[2].titleButton->text(), "Segment");
    // on screen: element section, then "Segment", then "Ambitus"
    EXPECT_LT(p->segmentForm().title->mapTo(p, QPoint()).y(), f.title->mapTo(p, QPoint()).y());
    const InspectorItem& last = p->items().back();
    EXPECT_EQ(last.property, Pid::LEADING_SPACE);
    EXPECT_EQ(last.parentLevel, 1);

    ASSERT_TRUE(f.hasLine->isChecked());
    EXPECT_TRUE(f.labelLineWidth->isEnabled() && f.lineWidth->isEnabled());
    const int before = undoCount();
    press(f.hasLine);
    EXPECT_EQ(undoCount(), before + 1);
    EXPECT_FALSE(a->hasLine());
    EXPECT_FALSE(f.labelLineWidth->isEnabled());
    EXPECT_FALSE(f.lineWidth->isEnabled());
    EXPECT_FALSE(f.resetLineWidth->isEnabled());
    press(f.hasLine);
    EXPECT_TRUE(a->hasLine());
    EXPECT_TRUE(f.labelLineWidth->isEnabled());
    EXPECT_TRUE(f.lineWidth->isEnabled());

    // a reloaded panel of an ambitus without its line keeps the rows off
    press(f.hasLine);
    select({});
    p = showAmbitus(a);
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->form().labelLineWidth->isEnabled());
    EXPECT_FALSE(p->form().lineWidth->isEnabled());
    EXPECT_FALSE(p->form().resetLineWidth->isEnabled());
}

TEST_F(InspectorAmbitusPanel, NoteListsCarryTpcsAndNotesEnteredInTheWrongOrderAreSwapped)
{
    openLayout();
    Ambitus* a = ambitus(1, 0);
    ASSERT_NE(a, nullptr);
    InspectorAmbitus* p = showAmbitus(a);
    ASSERT_NE(p, nullptr);
    const InspectorAmbitusForm& f = p->form();
    for (QComboBox* cb : { f.topTpc, f.bottomTpc }) {
        ASSERT_EQ(cb->count(), 36);
        const struct {
            const char* text;
            int tpc;
        } names[] = { { "C", 14 }, { "F♭♭", -1 }, { "B♯♯", 33 }, { "E♭", 11 }, { "G", 15 }, { "C♭♭", 0 } };
        for (const auto& n : names) {
            EXPECT_EQ(cb->itemData(cb->findText(QString::fromUtf8(n.text))).toInt(), n.tpc) << n.text;
        }
        EXPECT_EQ(cb->itemText(0), "---");
        EXPECT_EQ(cb->itemData(0).toInt(), -9);
        const QStandardItem* none = qobject_cast<QStandardItemModel*>(cb->model())->item(0);
        EXPECT_FALSE(none->flags() & Qt::ItemIsEnabled);
        EXPECT_FALSE(none->flags() & Qt::ItemIsSelectable);
        EXPECT_EQ(cb->maxVisibleItems(), 15);
    }
    for (QSpinBox* sb : { f.topOctave, f.bottomOctave }) {
        EXPECT_EQ(sb->minimum(), -1);
        EXPECT_EQ(sb->maximum(), 8);
    }
    EXPECT_EQ(f.topTpc->currentText(), "C");
    EXPECT_EQ(f.topOctave->value(), 5);

    // "---" cannot be reached from the keyboard
    f.bottomTpc->setFocus();
    {
        const QSignalBlocker blocker(f.bottomTpc);
        f.bottomTpc->setCurrentIndex(1);
    }
    QTest::keyClick(f.bottomTpc, Qt::Key_Up);
    EXPECT_NE(f.bottomTpc->currentIndex(), 0);
    EXPECT_NE(a->bottomTpc(), -9);

    int before = undoCount();
    choose(f.topTpc, QString::fromUtf8("E♭"));
    EXPECT_EQ(undoCount(), before + 1);
    EXPECT_EQ(a->getProperty(Pid::TPC1).toInt(), 11);
    EXPECT_EQ(a->topPitch(), 75);

    // the bottom note E4, then the top note moved to octave 3: below the bottom, so swapped
    choose(f.bottomTpc, "E");
    EXPECT_EQ(a->bottomPitch(), 64);
    typeInto(f.topOctave, "3");
    EXPECT_EQ(a->topPitch(), 64);
    EXPECT_EQ(a->bottomPitch(), 51);
    EXPECT_EQ(f.topTpc->currentText(), "E") << "the panel shows the swapped notes";
    EXPECT_EQ(f.topOctave->value(), 4);
    EXPECT_EQ(f.bottomTpc->currentText(), QString::fromUtf8("E♭"));
    EXPECT_EQ(f.bottomOctave->value(), 3);
}

// "Match Staff" raises the top note to a note added above it, as one undo
// step that marks the score modified, so closing it asks first.
TEST_F(InspectorAmbitusPanel, MatchStaffIsOneUndoStepAndMarksTheScoreModified)
{
    openLayout();
    Ambitus* a = ambitus(1, 0);
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->topPitch(), 72);
    // G5 in measure 5, in the ambitus's section
    Note* n = chord(5, 2, 0)->upNote();
    score->startCmd();
    score->undoChangePitch(n, 79, 15, 15);
    score->endCmd();
    window->endCmd(false);
    // the score as saved
    score->undoStack()->setClean();
    ASSERT_FALSE(score->dirty());

    InspectorAmbitus* p = showAmbitus(a);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->form().updateRange->text(), "Match Staff");
    const int before = undoCount();
    press(p->form().updateRange);
    EXPECT_EQ(undoCount(), before + 1);
    EXPECT_EQ(a->topPitch(), 79);
    EXPECT_EQ(a->topTpc(), 15);
    EXPECT_EQ(a->bottomPitch(), 60);
    p = qobject_cast<InspectorAmbitus*>(panel());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->form().topTpc->currentText(), "G");
    EXPECT_EQ(p->form().topOctave->value(), 5);
    EXPECT_TRUE(score->dirty());
    press(p->form().updateRange);
    EXPECT_EQ(undoCount(), before + 1) << "a second time nothing changes: no step";
    {
        BoxSeen seen;
        ModalScript script({ pressButton(QMessageBox::Cancel, &seen) });
        EXPECT_TRUE(window->checkDirty(score)) << "closing asks and is cancelled";
        EXPECT_EQ(script.answered(), 1);
    }

    undo();
    EXPECT_EQ(a->topPitch(), 72);
    EXPECT_EQ(a->topTpc(), 14);
    EXPECT_FALSE(score->dirty());
    // an undo leaves an ambitus unselected; selected again, it shows the old range
    p = showAmbitus(a);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->form().topOctave->value(), 5);
    EXPECT_EQ(p->form().topTpc->currentText(), "C");

    // an ambitus over a section of rests keeps its notes
    Ambitus* rests = ambitus(9, 1);
    ASSERT_NE(rests, nullptr);
    p = showAmbitus(rests);
    ASSERT_NE(p, nullptr);
    const int steps = undoCount();
    press(p->form().updateRange);
    EXPECT_EQ(undoCount(), steps);
    EXPECT_EQ(rests->topPitch(), 55);
    EXPECT_EQ(rests->bottomPitch(), 43);
}

}  // namespace tst_inspectorambitus
