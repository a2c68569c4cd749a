// Edit Drumset… from a measure's context menu on a laid-out 40-measure drum
// score: the pitch list and its controls, and the edited set applied to the
// score as one undo step that survives saving and reopening.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>

#include "canzo/scoreview/popupmenu.h"
#include "canzo/scoreview/viewroad.h"
#include "dialogs/editdrumset.h"
#include "instrument.h"
#include "modalscript.h"
#include "notehead.h"
#include "part.h"
#include "shortcut.h"
#include "staff.h"
#include "undo/undo.h"

namespace tst_editdrumset {

using namespace Cv;
using namespace CvTest;

constexpr int SNARE = 38;
constexpr int BASS = 36;
constexpr int MEASURES = 40;

// A percussion staff with the standard set: snare and bass drum by turns.
QString drumScoreXml()
{
    QString x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"3.02\">\n<Score>\n"
                "<Division>480</Division>\n"
                "<Part><Staff id=\"1\"><StaffType group=\"percussion\"><name>perc5Line</name></StaffType></Staff>"
                "<trackName>Drumset</trackName><Instrument><longName>Drumset</longName>"
                "<trackName>Drumset</trackName><useDrumset>1</useDrumset><Channel><program value=\"0\"/></Channel>"
                "</Instrument></Part>\n<Staff id=\"1\">\n";
    for (int m = 0; m < MEASURES; ++m) {
        x += "<Measure><voice>";
        if (m == 0) {
            x += "<TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig>";
        }
        for (int b = 0; b < 4; ++b) {
            const int p = b % 2 ? BASS : SNARE;
            x += QString("<Chord><durationType>quarter</durationType><Note><pitch>%1</pitch><tpc>%2</tpc></Note>"
                         "</Chord>")
                     .arg(p)
                     .arg(p == SNARE ? 16 : 14);
        }
        x += "</voice></Measure>\n";
    }
    x += "</Staff>\n</Score>\n</cantoVia>\n";
    return x;
}

class EditDrumsetTest : public ViewRoad
{
public:
    bool openDrums()
    {
        score = openWritten("drums.cvcx", drumScoreXml());
        if (!score) {
            return false;
        }
        view = window->currentScoreView();
        score->doLayout();
        return true;
    }
    const Drumset* drumset(Score* s = nullptr) const
    {
        return (s ? s : score)->staff(0)->part()->instrument(Fraction(0, 1))->drumset();
    }
    // Opens the dialog from the context menu of measure n with measures 1-40
    // selected and runs step on it; false when no dialog came.
    bool runDialog(int n, const std::function<void(EditDrumset*)>& step)
    {
        bool seen = false;
        ModalScript script({ [&](QWidget* w) {
            auto d = qobject_cast<EditDrumset*>(w);
            ASSERT_NE(d, nullptr) << qPrintable(w->metaObject()->className());
            seen = true;
            step(d);
            if (d->isVisible()) {
                d->reject();
            }
        } });
        selectRange(1, MEASURES, 0, 0);
        const QRectF lines = measure(n)->canvasBoundingRect();
        const QPoint at = view->toPhysical(QPointF(lines.center().x(), lines.top() + 1.0)).toPoint();
        runPopup(
            [this, at]() {
                QContextMenuEvent ev(QContextMenuEvent::Keyboard, at, view->mapToGlobal(at));
                QApplication::sendEvent(view, &ev);
            },
            "edit-drumset");
        EXPECT_EQ(script.unexpected(), 0);
        return seen;
    }
    static QTreeWidgetItem* row(EditDrumset* d, int pitch)
    {
        for (int i = 0; i < d->pitchList->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = d->pitchList->topLevelItem(i);
            if (item->data(0, Qt::UserRole).toInt() == pitch) {
                return item;
            }
        }
        return nullptr;
    }
    static void press(EditDrumset* d, QDialogButtonBox::StandardButton b) { d->buttonBox->button(b)->click(); }
    // Every note of pitch in the score: its line, head group and height
    // above the bass drum of the same measure, in spatia.
    void expectNotes(Score* s, int pitch, int line, NoteHead::Group group)
    {
        const double sp = s->spatium();
        for (Measure* m = s->firstMeasure(); m; m = m->nextMeasure()) {
            double bassY = 0;
            std::vector<Note*> notes;
            for (Segment* seg = m->first(SegmentType::ChordRest); seg; seg = seg->next(SegmentType::ChordRest)) {
                auto c = static_cast<Chord*>(seg->element(0));
                ASSERT_NE(c, nullptr);
                Note* n = c->upNote();
                if (n->pitch() == BASS) {
                    bassY = n->pagePos().y();
                } else if (n->pitch() == pitch) {
                    notes.push_back(n);
                }
            }
            ASSERT_EQ(notes.size(), 2u) << "measure " << m->no() + 1;
            for (Note* n : notes) {
                EXPECT_EQ(n->line(), line) << "measure " << m->no() + 1;
                EXPECT_EQ(n->headGroup(), group) << "measure " << m->no() + 1;
                // the bass drum stays on line 7
                EXPECT_NEAR((bassY - n->pagePos().y()) / sp, (7 - line) * 0.5, 0.01) << "measure " << m->no() + 1;
            }
        }
    }
};

TEST_F(EditDrumsetTest, TheListAndItsControls)
{
    ASSERT_TRUE(openDrums());
    const Drumset before = *drumset();
    int hadC = -1;
    for (int p = 0; p < Drumset::DRUM_INSTRUMENTS; ++p) {
        hadC = before.shortcut(p) == 'C' ? p : hadC;
    }
    ASSERT_NE(hadC, -1);
    ASSERT_NE(hadC, SNARE);
    const int done = score->undoStack()->doneCount();
    ASSERT_TRUE(runDialog(12, [&](EditDrumset* d) {
        EXPECT_EQ(d->objectName(), "EditDrumset");
        EXPECT_EQ(d->windowTitle(), "Edit Drumset");
        ASSERT_EQ(d->pitchList->topLevelItemCount(), 128);
        // the named drums first, by descending name, then the rest
        QString last;
        bool named = true;
        for (int i = 0; i < 128; ++i) {
            const QString n = d->pitchList->topLevelItem(i)->text(3);
            if (i) {
                EXPECT_GE(last, n) << i;
            }
            EXPECT_FALSE(!named && !n.isEmpty()) << "a named drum after the undefined pitches at " << i;
            named = !n.isEmpty();
            last = n;
        }
        EXPECT_EQ(d->pitchList->currentItem(), d->pitchList->topLevelItem(0));
        EXPECT_TRUE(d->pitchList->hasFocus());
        // "No." sorts by number: 9 before 10
        QHeaderView* h = d->pitchList->header();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(0) + 5, h->height() / 2));
        const int r9 = d->pitchList->indexOfTopLevelItem(row(d, 9));
        const int r10 = d->pitchList->indexOfTopLevelItem(row(d, 10));
        EXPECT_EQ(std::abs(r10 - r9), 1);
        EXPECT_EQ(r9 < r10, h->sortIndicatorOrder() == Qt::AscendingOrder);

        const int groups[] = { 0, 1, 2, 3, 4, 5, 6, 15, 7, 8, 9, 10, 11, 12, 13, 20, 21, 19, 18, 17, 22, 60 };
        ASSERT_EQ(d->noteHead->count(), 22);
        for (int i = 0; i < 22; ++i) {
            EXPECT_EQ(d->noteHead->itemData(i).toInt(), groups[i]) << i;
        }
        EXPECT_EQ(d->noteHead->itemText(7), "Slash");
        EXPECT_EQ(d->noteHead->itemText(21), "Custom");

        // shortcuts: "C" is taken from the drum that had it, both rows show it
        d->pitchList->setCurrentItem(row(d, SNARE));
        d->shortcut->setCurrentIndex(d->shortcut->findText("C"));
        EXPECT_EQ(d->drumset()->shortcut(SNARE), 'C');
        EXPECT_EQ(d->drumset()->shortcut(hadC), 0);
        EXPECT_EQ(row(d, SNARE)->text(2), "C");
        EXPECT_EQ(row(d, hadC)->text(2), "");
        // "--" stores none and takes nothing from others
        d->pitchList->setCurrentItem(row(d, hadC));
        EXPECT_EQ(d->shortcut->currentText(), "--");
        d->voice->setCurrentIndex(2);
        EXPECT_EQ(d->drumset()->voice(hadC), 2);
        EXPECT_EQ(d->drumset()->shortcut(hadC), 0) << "a voice change gives no shortcut";
        EXPECT_EQ(d->drumset()->shortcut(SNARE), 'C');

        // names: clearing one makes the pitch no drum, typing one makes a new drum
        d->pitchList->setCurrentItem(row(d, BASS));
        d->name->clear();
        EXPECT_FALSE(d->drumset()->isValid(BASS));
        for (QWidget* w : std::initializer_list<QWidget*>{ d->noteHead, d->voice, d->shortcut, d->staffLine,
                                                            d->stemDirection }) {
            EXPECT_FALSE(w->isEnabled()) << qPrintable(w->objectName());
        }
        EXPECT_TRUE(d->name->isEnabled());
        ASSERT_FALSE(before.isValid(5));
        d->pitchList->setCurrentItem(row(d, 5));
        EXPECT_FALSE(d->noteHead->isEnabled());
        QTest::keyClicks(d->name, "Clap");
        EXPECT_TRUE(d->noteHead->isEnabled());
        EXPECT_EQ(d->noteHead->currentText(), "Normal");
        d->staffLine->setValue(-2);
        d->pitchList->setCurrentItem(row(d, SNARE));
        EXPECT_EQ(row(d, 5)->text(3), "Clap");
        EXPECT_TRUE(d->drumset()->isValid(5));
        EXPECT_EQ(d->drumset()->line(5), -2);
        EXPECT_EQ(d->drumset()->noteHead(5), 0);

        // Apply keeps the dialog open; Cancel still rejects
        press(d, QDialogButtonBox::Apply);
        EXPECT_TRUE(d->isVisible());
        press(d, QDialogButtonBox::Cancel);
        EXPECT_EQ(d->result(), QDialog::Rejected);
    }));
    EXPECT_EQ(*drumset(), before);
    EXPECT_EQ(score->undoStack()->doneCount(), done);
    EXPECT_EQ(score->undoStack()->current(), nullptr) << "no open command after Cancel";
}

TEST_F(EditDrumsetTest, TheEditedSetIsDrawnUndoneAndKept)
{
    ASSERT_TRUE(openDrums());
    expectNotes(score, SNARE, 3, NoteHead::Group::HEAD_NORMAL);
    const QByteArray before = writtenScore(score);
    const int done = score->undoStack()->doneCount();
    ASSERT_TRUE(runDialog(20, [&](EditDrumset* d) {
        QTreeWidgetItem* snare = row(d, SNARE);
        ASSERT_NE(snare, nullptr);
        d->pitchList->setCurrentItem(snare);
        EXPECT_EQ(d->staffLine->value(), 3);
        d->staffLine->setValue(2);
        d->noteHead->setCurrentIndex(d->noteHead->findData(int(NoteHead::Group::HEAD_CROSS)));
        press(d, QDialogButtonBox::Ok);
        EXPECT_EQ(d->result(), QDialog::Accepted);
    }));
    EXPECT_EQ(drumset()->line(SNARE), 2);
    EXPECT_EQ(drumset()->noteHead(SNARE), int(NoteHead::Group::HEAD_CROSS));
    EXPECT_EQ(drumset()->line(BASS), 7);
    expectNotes(score, SNARE, 2, NoteHead::Group::HEAD_CROSS);
    EXPECT_EQ(score->undoStack()->doneCount(), done + 1);
    EXPECT_EQ(score->undoStack()->current(), nullptr);

    const QByteArray edited = writtenScore(score);
    getAction("undo")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(writtenScore(score), before);
    expectNotes(score, SNARE, 3, NoteHead::Group::HEAD_NORMAL);
    getAction("redo")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(writtenScore(score), edited);

    MasterScore* s = reopen();
    ASSERT_NE(s, nullptr);
    s->doLayout();
    EXPECT_EQ(*drumset(s), *drumset());
    expectNotes(s, SNARE, 2, NoteHead::Group::HEAD_CROSS);
}

}  // namespace tst_editdrumset
