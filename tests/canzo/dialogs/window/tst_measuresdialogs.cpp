// The insert and append measures dialogs as a user meets them, from Add >
// Measures in the menu bar on a laid-out score of 40 measures: their forms,
// the number kept or not between openings, measures inserted before the
// selected one and appended at the end as one undo step each, OK without a
// measure or a score, and the result saved and reopened.

#include <functional>

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "dialogs/insertmeasuresdialog.h"
#include "dialogs/measuresdialog.h"
#include "menuroad.h"
#include "notes/rest.h"
#include "edit/selection.h"
#include "undo/undo.h"

namespace tst_measuresdialogs {

using namespace Cv;
using namespace CvTest;

class MeasuresDialogs : public ViewRoad
{
protected:
    // Add > Measures > the entry for the command.
    QAction* entry(const QString& name, const QString& text)
    {
        QStringList path;
        QAction* a = menuBarCommand(window->menuBar(), name, &path);
        EXPECT_EQ(path.join(" > "), "Add > Measures > " + text);
        return a;
    }
    // The spin box of either dialog.
    static QSpinBox* count(QDialog* d)
    {
        if (auto i = qobject_cast<InsertMeasuresDialog*>(d)) {
            return i->insmeasures;
        }
        return qobject_cast<MeasuresDialog*>(d)->measures;
    }
    static QDialogButtonBox* buttons(QDialog* d) { return d->findChild<QDialogButtonBox*>("buttonBox"); }
    // A step that types the number into the dialog as a user does and
    // presses OK (or Cancel); look sees the dialog first.
    static ModalScript::Step answer(const QString& typed, bool ok = true, std::function<void(QDialog*)> look = nullptr)
    {
        return [=](QWidget* w) {
            auto d = qobject_cast<QDialog*>(w);
            ASSERT_TRUE(qobject_cast<InsertMeasuresDialog*>(w) || qobject_cast<MeasuresDialog*>(w))
                << qPrintable(w->metaObject()->className());
            if (look) {
                look(d);
            }
            if (!typed.isEmpty()) {
                QTest::keyClicks(count(d), typed);
            }
            QTest::mouseClick(buttons(d)->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel),
                              Qt::LeftButton);
        };
    }
    bool emptyMeasure(int n) const
    {
        ChordRest* c = cr(n, 0);
        return c && c->type() == ElementType::REST && !cr(n, 1) && cr(n, 0, 1)
               && cr(n, 0, 1)->type() == ElementType::REST;
    }
};

// Both forms, their fields and how the number starts each time.
TEST_F(MeasuresDialogs, FormsAndTheNumberEachOpeningShows)
{
    ASSERT_TRUE(open(LongScore()));
    selectRange(5, 5, 0, 1);
    struct Case {
        const char* command;
        const char* entryText;
        const char* objectName;
        const char* title;
        const char* heading;
        const char* label;
        const char* spinName;
    };
    for (const Case& c : { Case { "insert-measures", "Insert Measures…", "InsertMeasuresDialog", "Insert Measures",
                                  "Insert empty measures", "Number of measures to insert:", "insmeasures" },
                           Case { "append-measures", "Append Measures…", "MeasuresDialogBase", "Append Measures",
                                  "Append empty measures", "Number of measures to append:", "measures" } }) {
        QAction* a = entry(c.command, c.entryText);
        ASSERT_NE(a, nullptr) << c.command;
        ModalScript script({ answer("", false, [&](QDialog* d) {
            EXPECT_EQ(d->objectName(), c.objectName);
            EXPECT_EQ(d->windowTitle(), c.title);
            EXPECT_TRUE(d->isModal());
            EXPECT_FALSE(d->windowFlags() & Qt::WindowContextHelpButtonHint);
            EXPECT_EQ(d->findChild<QLabel*>("label")->text(), c.heading);
            EXPECT_EQ(d->findChild<QLabel*>("label_2")->text(), c.label);
            QSpinBox* box = d->findChild<QSpinBox*>(c.spinName);
            ASSERT_NE(box, nullptr) << c.spinName;
            EXPECT_EQ(box, count(d));
            EXPECT_EQ(box->minimum(), 1);
            EXPECT_EQ(box->maximum(), 1000);
            EXPECT_EQ(box->value(), 1);
            // typing replaces the number
            EXPECT_EQ(box->findChild<QLineEdit*>()->selectedText(), "1");
            // the heading is above the field
            EXPECT_LT(d->findChild<QLabel*>("label")->geometry().bottom(), box->geometry().top());
        }) });
        triggerAnswered(a, script);
        EXPECT_EQ(script.answered(), 1) << c.command;
        EXPECT_EQ(script.unexpected(), 0);
    }
    EXPECT_EQ(score->nmeasures(), 40);

    // the append dialog shows the number entered last, the insert dialog 1
    struct Again {
        const char* command;
        const char* entryText;
        int shownNext;
    };
    for (const Again& c : { Again { "insert-measures", "Insert Measures…", 1 },
                            Again { "append-measures", "Append Measures…", 7 } }) {
        ModalScript script({ answer("7", false), answer("", false, [&](QDialog* d) {
                                 EXPECT_EQ(count(d)->value(), c.shownNext) << c.command;
                                 EXPECT_EQ(count(d)->findChild<QLineEdit*>()->selectedText(),
                                           QString::number(c.shownNext));
                             }) });
        triggerAnswered(entry(c.command, c.entryText), script);
        triggerAnswered(entry(c.command, c.entryText), script, 2);
        EXPECT_EQ(script.answered(), 2);
    }
    // values beyond the range cannot be typed
    ModalScript script({ [](QWidget* w) {
        auto d = qobject_cast<QDialog*>(w);
        ASSERT_NE(d, nullptr);
        count(d)->clear();
        QTest::keyClicks(count(d), "5000");
        EXPECT_EQ(count(d)->value(), 500);
        QTest::mouseClick(buttons(d)->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    } });
    triggerAnswered(entry("append-measures", "Append Measures…"), script);
    EXPECT_EQ(script.answered(), 1);
    EXPECT_EQ(score->nmeasures(), 40);
}

// Add > Measures > Insert Measures… and Append Measures… on measure 20 of
// 40: the page, the selection, one undo step each, and the file.
TEST_F(MeasuresDialogs, InsertedAndAppendedMeasuresOnTheRoad)
{
    const LongScore spec;
    ASSERT_TRUE(open(spec));
    activate();
    selectRange(20, 20, 0, 1);
    const QByteArray before = writtenScore(score);
    const int steps = score->undoStack()->count();

    {
        ModalScript insert({ answer("3") });
        triggerAnswered(entry("insert-measures", "Insert Measures…"), insert);
        ASSERT_EQ(insert.answered(), 1);
        EXPECT_EQ(insert.unexpected(), 0);
    }
    EXPECT_EQ(score->nmeasures(), 43);
    EXPECT_EQ(laidOutMeasures(score), 43);
    for (int n : { 20, 21, 22 }) {
        EXPECT_TRUE(emptyMeasure(n)) << n;
    }
    EXPECT_EQ(pitches(19), filePitches(spec, 19, 0));
    EXPECT_EQ(pitches(23), filePitches(spec, 20, 0));
    EXPECT_EQ(pitches(43, 1), filePitches(spec, 40, 1));
    // the old measure 20 is selected again
    EXPECT_EQ(score->selection().findMeasure(), measure(23));
    EXPECT_EQ(score->undoStack()->count(), steps + 1);

    // one Ctrl+Z takes all three away
    StandardKey undoKey("undo", QKeySequence::Undo);
    activate();
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(score->nmeasures(), 40);
    EXPECT_EQ(laidOutMeasures(score), 40);
    EXPECT_EQ(writtenScore(score), before);

    ModalScript append({ answer("5") });
    triggerAnswered(entry("append-measures", "Append Measures…"), append);
    ASSERT_EQ(append.answered(), 1);
    EXPECT_EQ(score->nmeasures(), 45);
    EXPECT_EQ(laidOutMeasures(score), 45);
    EXPECT_EQ(pitches(40), filePitches(spec, 40, 0));
    for (int n = 41; n <= 45; ++n) {
        EXPECT_TRUE(emptyMeasure(n)) << n;
    }
    EXPECT_EQ(score->undoStack()->doneCount(), score->undoStack()->count());

    MasterScore* back = reopen();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->nmeasures(), 45);
    EXPECT_EQ(pitches(40, 0, back), filePitches(spec, 40, 0));
    EXPECT_EQ(cr(45, 0, 0, back)->type(), ElementType::REST);
}

// OK when the selection yields no measure, or when the score has gone:
// the dialog closes and nothing changes.
TEST_F(MeasuresDialogs, OkWithoutAMeasureOrAScore)
{
    ASSERT_TRUE(open(LongScore()));
    selectRange(3, 3, 0, 0);
    const QByteArray before = writtenScore(score);
    BoxSeen seen;
    {
        ModalScript noMeasure({ answer("2", true, [this](QDialog*) { score->deselectAll(); }),
                                pressButton(QMessageBox::Ok, &seen) });
        triggerAnswered(entry("insert-measures", "Insert Measures…"), noMeasure, 2);
        EXPECT_EQ(noMeasure.answered(), 2);
    }
    EXPECT_EQ(seen.text, "No measure selected:\nPlease select a measure and try again");
    EXPECT_EQ(writtenScore(score), before);
    EXPECT_EQ(score->nmeasures(), 40);

    for (const char* command : { "insert-measures", "append-measures" }) {
        if (!window->currentScore()) {
            ASSERT_TRUE(open(LongScore(), QString(command) + ".cvcx"));
        }
        selectRange(3, 3, 0, 0);
        QPointer<QDialog> shown;
        ModalScript gone({ answer("2", true, [&](QDialog* d) {
            shown = d;
            scriptTestMode = true;
            window->removeTab(0);
            scriptTestMode = false;
        }) });
        triggerAnswered(entry(command, command == QString("insert-measures") ? "Insert Measures…" : "Append Measures…"),
                        gone);
        EXPECT_EQ(gone.answered(), 1) << command;
        EXPECT_EQ(gone.unexpected(), 0) << command;
        EXPECT_EQ(window->currentScore(), nullptr);
        EXPECT_TRUE(!shown || !shown->isVisible()) << command;
    }
}

}  // namespace tst_measuresdialogs
