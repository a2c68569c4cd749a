// The tuplet dialog reached as a user reaches it, Add > Tuplets > Other…
// in the menu bar, on a laid-out score of 40 measures: what it shows and
// takes from the style, the tuplets it creates or refuses, and a tuplet
// entered, undone, saved and reopened.

#include <functional>

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QErrorMessage>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QTextEdit>

#include "canzo/scoreview/viewroad.h"
#include "dialogs/tupletdialog.h"
#include "modalscript.h"
#include "notes/rest.h"
#include "text/text.h"
#include "notes/tuplet.h"
#include "undo/undo.h"

namespace tst_tupletdialog {

using namespace Cv;
using namespace CvTest;
using DT = TDuration::DurationType;

class TupletDialogTest : public ViewRoad
{
protected:
    // Add > Tuplets > Other… of the menu bar.
    QAction* otherTuplets() const
    {
        for (QAction* m : window->menuBar()->actions()) {
            if (!m->menu() || QString(m->text()).remove('&') != "Add") {
                continue;
            }
            for (QAction* sub : m->menu()->actions()) {
                if (!sub->menu() || QString(sub->menu()->title()).remove('&') != "Tuplets") {
                    continue;
                }
                for (QAction* a : sub->menu()->actions()) {
                    if (a->data().toString() == "tuplet-dialog") {
                        return a;
                    }
                }
            }
        }
        return nullptr;
    }
    // Chooses Other… with the boxes answered by steps; the steps not taken
    // and the boxes beyond them are reported by the script.
    void chooseOther(std::vector<ModalScript::Step> steps, int* answered = nullptr, int* unexpected = nullptr)
    {
        QAction* a = otherTuplets();
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(QString(a->text()).remove('&'), "Other…");
        ModalScript script(std::move(steps));
        a->trigger();
        if (answered) {
            *answered = script.answered();
        }
        if (unexpected) {
            *unexpected = script.unexpected();
        }
    }
    // A step that answers the tuplet dialog with a ratio, OK or Cancel.
    static ModalScript::Step answer(int actual, int normal, bool ok = true,
                                    std::function<void(TupletDialog*)> more = nullptr)
    {
        return [=](QWidget* w) {
            auto d = qobject_cast<TupletDialog*>(w);
            ASSERT_NE(d, nullptr) << qPrintable(w->metaObject()->className());
            d->actualNotes->setValue(actual);
            d->normalNotes->setValue(normal);
            if (more) {
                more(d);
            }
            d->buttonBox->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
        };
    }
    // Gives the chord or rest a new length as note input does, one command.
    ChordRest* setLength(ChordRest* c, const TDuration& d)
    {
        const Fraction tick = c->tick();
        const int track = c->track();
        score->startCmd();
        score->changeCRlen(c, d);
        score->endCmd();
        return score->findCR(tick, track);
    }
    void select(Element* e)
    {
        score->deselectAll();
        if (e) {
            score->select(e, SelectType::SINGLE, 0);
        }
    }
};

// The dialog's controls, the style's number and bracket, the flags they
// give, and the geometry kept.
TEST_F(TupletDialogTest, WhatTheDialogShowsAndTakesFromTheStyle)
{
    ASSERT_TRUE(open(LongScore()));
    score->startCmd();
    score->undoChangeStyleVal(Sid::tupletNumberType, 1);
    score->undoChangeStyleVal(Sid::tupletBracketType, 2);
    score->endCmd();

    struct Case {
        int measure;
        bool chooseNumber;
        Tuplet::NumberType numberType;
        PropertyFlags numberFlags;
    };
    for (const Case& c : { Case { 2, false, Tuplet::NumberType::SHOW_RELATION, PropertyFlags::STYLED },
                           Case { 3, true, Tuplet::NumberType::SHOW_NUMBER, PropertyFlags::UNSTYLED } }) {
        select(chord(c.measure, 1));
        int answered = 0;
        chooseOther({ [&](QWidget* w) {
                         auto d = qobject_cast<TupletDialog*>(w);
                         ASSERT_NE(d, nullptr);
                         EXPECT_EQ(d->objectName(), "TupletDialog");
                         EXPECT_EQ(d->windowTitle(), "Create Tuplet");
                         EXPECT_FALSE(d->windowFlags() & Qt::WindowContextHelpButtonHint);
                         EXPECT_EQ(d->actualNotes->minimum(), 1);
                         EXPECT_EQ(d->actualNotes->maximum(), 9999);
                         EXPECT_EQ(d->normalNotes->minimum(), 1);
                         EXPECT_EQ(d->normalNotes->maximum(), 9999);
                         EXPECT_EQ(d->actualNotes->value(), 3);
                         EXPECT_EQ(d->normalNotes->value(), 2);
                         EXPECT_TRUE(d->relation->isChecked());
                         EXPECT_TRUE(d->noBracket->isChecked());
                         EXPECT_FALSE(d->number->isChecked());
                         EXPECT_FALSE(d->autoBracket->isChecked());
                         if (c.chooseNumber) {
                             d->number->click();
                         }
                         d->buttonBox->button(QDialogButtonBox::Ok)->click();
                     } },
                    &answered);
        ASSERT_EQ(answered, 1) << c.measure;
        ChordRest* first = cr(c.measure, 1);
        ASSERT_NE(first, nullptr);
        Tuplet* t = first->tuplet();
        ASSERT_NE(t, nullptr) << c.measure;
        EXPECT_EQ(t->numberType(), c.numberType);
        EXPECT_EQ(t->bracketType(), Tuplet::BracketType::SHOW_NO_BRACKET);
        EXPECT_EQ(t->propertyFlags(Pid::NUMBER_TYPE), c.numberFlags) << c.measure;
        EXPECT_EQ(t->propertyFlags(Pid::BRACKET_TYPE), PropertyFlags::STYLED);
        // the flags reach the file: a styled value is not written
        const QByteArray file = writtenScore(score);
        EXPECT_EQ(file.contains("<numberType>0</numberType>"), c.chooseNumber) << c.measure;
        EXPECT_FALSE(file.contains("<bracketType>"));
    }
    QSettings settings;
    EXPECT_TRUE(settings.contains("Geometries/TupletDialog"));
}

// Each selection and ratio, with the tuplet made or the message shown; a
// refusal leaves the score as it was.
TEST_F(TupletDialogTest, TupletsCreatedAndRefused)
{
    ASSERT_TRUE(open(LongScore()));
    const QString refusedText = "Cannot create tuplet with ratio %1 for duration %2";
    struct Case {
        const char* what;
        std::function<Element*()> prepare;   // the element selected
        int actual;
        int normal;
        bool cancel;
        bool dialog;
        QString boxTitle;                    // empty for no message
        QString boxText;
        Fraction ticks;                      // of the tuplet made; 0 for none
        TDuration base;
        int measure;
    };
    const std::vector<Case> cases = {
        { "quarter 3/2", [&]() { return note(2, 0); }, 3, 2, false, true, "", "", Fraction(1, 4), DT::V_EIGHTH, 2 },
        { "dotted quarter 3/2",
          [&]() {
              TDuration d(DT::V_QUARTER);
              d.setDots(1);
              return setLength(cr(3, 0), d);
          },
          3, 2, false, true, "", "", Fraction(3, 8), TDuration(Fraction(3, 16)), 3 },
        { "measure rest 3/2",
          [&]() {
              selectRange(4, 4, 0, 0);
              view->cmd("delete");
              return cr(4, 0);
          },
          3, 2, false, true, "", "", Fraction(1, 1), DT::V_HALF, 4 },
        { "quarter 5/3", [&]() { return note(5, 1); }, 5, 3, false, true, "Tuplet Error",
          refusedText.arg("5/3", "1/4"), Fraction(0, 1), TDuration(), 5 },
        { "512th 3/4", [&]() { return setLength(cr(6, 0), DT::V_512TH); }, 3, 4, false, true, "Tuplet Error",
          refusedText.arg("3/4", "1/512"), Fraction(0, 1), TDuration(), 6 },
        { "1024th", [&]() { return setLength(cr(7, 0), DT::V_1024TH); }, 3, 2, false, false, "Warning",
          "Cannot create tuplet: Note value is too short", Fraction(0, 1), TDuration(), 7 },
        { "nothing selected", [&]() { return nullptr; }, 3, 2, false, false, "", "", Fraction(0, 1), TDuration(), 8 },
        { "a measure rest standing for several",
          [&]() {
              selectRange(30, 33, 0, 1);
              view->cmd("delete");
              score->startCmd();
              score->undoChangeStyleVal(Sid::createMultiMeasureRests, true);
              score->endCmd();
              Measure* mm = measure(30)->mmRest();
              EXPECT_NE(mm, nullptr);
              Segment* s = mm ? mm->first(SegmentType::ChordRest) : nullptr;
              return s ? s->element(0) : nullptr;
          },
          3, 2, false, false, "", "", Fraction(0, 1), TDuration(), 30 },
        // a ratio beyond what score files hold would not be read back
        { "quarter 65/64", [&]() { return note(10, 0); }, 65, 64, false, true, "Tuplet Error",
          refusedText.arg("65/64", "1/4"), Fraction(0, 1), TDuration(), 10 },
        { "whole note 3/65", [&]() { return setLength(cr(11, 0), DT::V_WHOLE); }, 3, 65, false, true,
          "Tuplet Error", refusedText.arg("3/65", "1/1"), Fraction(0, 1), TDuration(), 11 },
        { "whole note 64/32", [&]() { return setLength(cr(12, 0), DT::V_WHOLE); }, 64, 32, false, true, "", "",
          Fraction(1, 1), DT::V_32ND, 12 },
        { "cancelled", [&]() { return note(9, 2); }, 7, 4, true, true, "", "", Fraction(0, 1), TDuration(), 9 },
    };
    for (const Case& c : cases) {
        Element* e = c.prepare();
        select(e);
        const int done = score->undoStack()->doneCount();
        const QByteArray before = writtenScore(score);
        BoxSeen box;
        std::vector<ModalScript::Step> steps;
        if (c.dialog) {
            steps.push_back(answer(c.actual, c.normal, !c.cancel));
        }
        if (!c.boxTitle.isEmpty()) {
            steps.push_back(pressButton(QMessageBox::Ok, &box));
        }
        const size_t expected = steps.size();
        int answered = 0;
        int unexpected = 0;
        chooseOther(std::move(steps), &answered, &unexpected);
        EXPECT_EQ(answered, int(expected)) << c.what;
        EXPECT_EQ(unexpected, 0) << c.what << ": no other box or message";
        EXPECT_EQ(box.title, c.boxTitle) << c.what;
        EXPECT_EQ(box.text, c.boxText) << c.what;
        for (const QErrorMessage* m : window->findChildren<QErrorMessage*>()) {
            EXPECT_FALSE(m->isVisible()) << c.what << ": " << qPrintable(m->findChild<QTextEdit*>()->toPlainText());
        }
        if (c.ticks.isZero()) {
            EXPECT_EQ(writtenScore(score), before) << c.what;
            EXPECT_EQ(score->undoStack()->doneCount(), done) << c.what;
            continue;
        }
        EXPECT_EQ(score->undoStack()->doneCount(), done + 1) << c.what;
        ChordRest* first = cr(c.measure, 0);
        ASSERT_NE(first, nullptr) << c.what;
        Tuplet* t = first->tuplet();
        ASSERT_NE(t, nullptr) << c.what;
        EXPECT_EQ(t->ticks(), c.ticks) << c.what;
        EXPECT_EQ(t->baseLen(), c.base) << c.what;
        EXPECT_EQ(t->ratio(), Fraction(c.actual, c.normal)) << c.what;
        EXPECT_EQ(int(t->elements().size()), c.actual) << c.what;
        EXPECT_EQ(measure(c.measure)->ticks(), Fraction(1, 1)) << c.what;
        Fraction sum(0, 1);
        for (Segment* s = measure(c.measure)->first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
            if (s->element(0)) {
                sum += static_cast<ChordRest*>(s->element(0))->actualTicks();
            }
        }
        EXPECT_EQ(sum, Fraction(1, 1)) << c.what << ": the measure stays full";
        EXPECT_EQ(score->inputState().duration(), c.base) << c.what;
        EXPECT_TRUE(view->noteEntryMode()) << c.what;
        view->changeState(ScoreView::ViewState::NORMAL);
    }
}

// A user's road: 5:4 on a quarter of measure 20 from the menu bar, seen on
// the page, one undo step, then in note entry a length chosen before a
// cancelled dialog; saved and reopened.
TEST_F(TupletDialogTest, QuintupletEnteredUndoneSavedAndReopened)
{
    ASSERT_TRUE(open(LongScore()));
    score->doLayout();
    const std::vector<int> pitches20 = pitches(20);
    select(note(20, 1));
    const int done = score->undoStack()->doneCount();
    const QByteArray before = writtenScore(score);
    int answered = 0;
    chooseOther({ answer(5, 4) }, &answered);
    ASSERT_EQ(answered, 1);
    EXPECT_EQ(score->undoStack()->doneCount(), done + 1);

    ChordRest* first = cr(20, 1);
    ASSERT_NE(first, nullptr);
    Tuplet* t = first->tuplet();
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->elements().size(), 5u);
    EXPECT_EQ(t->baseLen(), TDuration(DT::V_16TH));
    // the chord stays first, its pitch kept; rests fill the tuplet
    EXPECT_EQ(t->elements()[0]->type(), ElementType::CHORD);
    EXPECT_EQ(static_cast<Chord*>(t->elements()[0])->upNote()->pitch(), pitches20[1]);
    // the second element is selected, the input takes sixteenths in note entry
    EXPECT_EQ(score->selection().element(), t->elements()[1]);
    EXPECT_EQ(score->inputState().duration(), TDuration(DT::V_16TH));
    EXPECT_TRUE(view->noteEntryMode());

    // on the page: a bracket over the five and the number "5" between them
    ASSERT_NE(t->number(), nullptr);
    EXPECT_EQ(t->number()->plainText(), "5");
    ASSERT_EQ(t->bracket().size(), 6u);
    const double x0 = t->elements().front()->pagePos().x();
    const double x1 = t->elements().back()->pagePos().x();
    const double nx = t->number()->pagePos().x() + t->number()->bbox().center().x();
    EXPECT_GT(nx, x0);
    EXPECT_LT(nx, x1 + t->elements().back()->width());
    const double bracketLeft = t->pagePos().x() + t->bracket().front().x();
    const double bracketRight = t->pagePos().x() + t->bracket().back().x();
    EXPECT_LE(bracketLeft, x0 + 0.5 * t->spatium());
    EXPECT_GE(bracketRight, x1);
    EXPECT_LT(bracketRight, measure(20)->pagePos().x() + measure(20)->width());
    // the beats after it stand where they stood, after the tuplet
    EXPECT_GT(cr(20, 6)->pagePos().x(), x1);
    EXPECT_EQ(cr(20, 6)->tick(), measure(20)->tick() + Fraction(2, 4));

    // one step: undo gives the score back, redo the tuplet
    const QByteArray after = writtenScore(score);
    view->changeState(ScoreView::ViewState::NORMAL);
    view->startUndoRedo(true);
    EXPECT_EQ(writtenScore(score), before);
    view->startUndoRedo(false);
    EXPECT_EQ(writtenScore(score), after);

    // note entry at measure 21 with a half chosen: the dialog cancelled
    // keeps the half, as one step
    select(note(21, 0));
    view->changeState(ScoreView::ViewState::NOTE_ENTRY);
    ASSERT_TRUE(view->noteEntryMode());
    score->inputState().setDuration(TDuration(DT::V_HALF));
    const int done2 = score->undoStack()->doneCount();
    const QByteArray beforeHalf = writtenScore(score);
    chooseOther({ answer(3, 2, false) }, &answered);
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(score->undoStack()->doneCount(), done2 + 1);
    ASSERT_NE(cr(21, 0), nullptr);
    EXPECT_EQ(cr(21, 0)->ticks(), Fraction(1, 2));
    EXPECT_EQ(cr(21, 0)->tuplet(), nullptr);
    view->changeState(ScoreView::ViewState::NORMAL);
    view->startUndoRedo(true);
    EXPECT_EQ(writtenScore(score), beforeHalf);
    view->startUndoRedo(false);

    MasterScore* back = reopen("quintuplet.cvcx");
    ASSERT_NE(back, nullptr);
    ChordRest* b = cr(20, 1, 0, back);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(b->tuplet(), nullptr);
    EXPECT_EQ(b->tuplet()->ratio(), Fraction(5, 4));
    EXPECT_EQ(b->tuplet()->elements().size(), 5u);
    Fraction sum(0, 1);
    for (Segment* s = measure(20, back)->first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
        if (s->element(0)) {
            sum += static_cast<ChordRest*>(s->element(0))->actualTicks();
        }
    }
    EXPECT_EQ(sum, Fraction(1, 1));
    EXPECT_EQ(cr(21, 0, 0, back)->ticks(), Fraction(1, 2));
}

// In note entry the tuplet takes the input position and length, not the
// note entered last.
TEST_F(TupletDialogTest, InNoteEntryTheTupletStandsAtTheInputPosition)
{
    ASSERT_TRUE(open(LongScore()));
    select(note(10, 0));
    view->changeState(ScoreView::ViewState::NOTE_ENTRY);
    view->cmd("note-c");
    ASSERT_EQ(score->inputState().tick(), measure(10)->tick() + Fraction(1, 4));
    score->inputState().setDuration(TDuration(DT::V_HALF));
    int answered = 0;
    chooseOther({ answer(3, 2) }, &answered);
    ASSERT_EQ(answered, 1);
    // the C entered stays a quarter; a triplet of quarters fills beats 2 and 3
    ASSERT_NE(chord(10, 0), nullptr);
    EXPECT_EQ(chord(10, 0)->upNote()->pitch() % 12, 0);
    EXPECT_EQ(chord(10, 0)->ticks(), Fraction(1, 4));
    EXPECT_EQ(chord(10, 0)->tuplet(), nullptr);
    ChordRest* first = cr(10, 1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->tuplet(), nullptr);
    EXPECT_EQ(first->tick(), measure(10)->tick() + Fraction(1, 4));
    EXPECT_EQ(first->tuplet()->ticks(), Fraction(1, 2));
    EXPECT_EQ(first->tuplet()->baseLen(), TDuration(DT::V_QUARTER));
    EXPECT_EQ(cr(10, 4)->tick(), measure(10)->tick() + Fraction(3, 4));
    EXPECT_EQ(cr(10, 4)->tuplet(), nullptr);
    EXPECT_EQ(score->inputState().duration(), TDuration(DT::V_QUARTER));
}

}  // namespace tst_tupletdialog
