// A new user's road through the measure and time signature dialogs on a
// laid-out score of 40 measures with a part score: a measure lengthened and
// left out of the count, the time signature made common time with its
// eighths regrouped, each OK one undo step, Cancel nothing, and all of it
// saved and reopened.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "appglobals.h"
#include "notes/beam.h"
#include "canzo/scoreview/popupmenu.h"
#include "canzo/scoreview/viewroad.h"
#include "dialogs/measureproperties.h"
#include "dialogs/timesigproperties.h"
#include "model/excerpt.h"
#include "modalscript.h"
#include "notegroupsdrive.h"
#include "symid.h"
#include "signatures/timesig.h"
#include "undo/undo.h"

namespace tst_measuretimesigroad {

using namespace Cv;
using namespace CvTest;

class MeasureTimeSigRoad : public ViewRoad
{
protected:
    TimeSig* timeSig(Score* s) const
    {
        Segment* seg = measure(1, s)->first(SegmentType::TimeSig);
        return seg ? static_cast<TimeSig*>(seg->element(0)) : nullptr;
    }
    // The dialog of a context menu entry of e, answered by step.
    template<class Dialog>
    bool run(Element* e, const QString& entry, const std::function<void(Dialog*)>& step)
    {
        bool seen = false;
        ModalScript script({ [&](QWidget* w) {
            auto d = qobject_cast<Dialog*>(w);
            ASSERT_NE(d, nullptr) << qPrintable(w->metaObject()->className());
            seen = true;
            step(d);
        } });
        runPopup([this, e]() { view->objectPopup(QPoint(100, 100), e); }, entry);
        EXPECT_EQ(script.unexpected(), 0);
        return seen;
    }
    // A part score of the score's part, made as File > Parts… makes it.
    Score* makePart()
    {
        QList<Excerpt*> excerpts = Excerpt::createAllExcerpt(score);
        EXPECT_FALSE(excerpts.isEmpty());
        Excerpt* e = excerpts.takeFirst();
        qDeleteAll(excerpts);
        e->setPartScore(new Score(score));
        score->addExcerpt(e);
        Excerpt::createExcerpt(e);
        return e->partScore();
    }
    // Undoes the last step and checks that the score writes what it wrote
    // before; redoes it.
    void undoGivesBack(const QByteArray& before, const char* what)
    {
        const QByteArray after = writtenScore(score);
        view->startUndoRedo(true);
        EXPECT_EQ(writtenScore(score), before) << what;
        view->startUndoRedo(false);
        EXPECT_EQ(writtenScore(score), after) << what;
    }
    static bool beamedTogether(const Chord* a, const Chord* b) { return a->beam() && a->beam() == b->beam(); }
};

TEST_F(MeasureTimeSigRoad, MeasureAndTimeSignatureEditedSavedAndReopened)
{
    LongScore spec;
    spec.eighths = true;
    ASSERT_TRUE(open(spec));
    Score* part = makePart();
    ASSERT_NE(part, nullptr);
    score->doLayout();
    const int done = score->undoStack()->doneCount();

    // a measure's dialog cancelled after edits changes nothing
    const QByteArray untouched = writtenScore(score);
    ASSERT_TRUE(run<MeasureProperties>(note(12, 0), "measure-props", [](MeasureProperties* d) {
        d->actualZ->setValue(5);
        d->irregular->setChecked(true);
        d->buttonBox->button(QDialogButtonBox::Cancel)->click();
    }));
    EXPECT_EQ(writtenScore(score), untouched);
    EXPECT_EQ(score->undoStack()->doneCount(), done);

    // measure 12 made 5/4 and left out of the count
    const double width12 = measure(12)->width();
    const QByteArray beforeMeasure = writtenScore(score);
    ASSERT_TRUE(run<MeasureProperties>(note(12, 0), "measure-props", [](MeasureProperties* d) {
        EXPECT_EQ(d->windowTitle(), "Measure Properties for Measure 12");
        d->actualZ->setValue(5);
        d->irregular->setChecked(true);
        d->buttonBox->button(QDialogButtonBox::Ok)->click();
    }));
    EXPECT_EQ(score->undoStack()->doneCount(), done + 1);
    EXPECT_EQ(measure(12)->ticks(), Fraction(5, 4));
    EXPECT_EQ(measure(12, part)->ticks(), Fraction(5, 4));
    EXPECT_TRUE(measure(12)->irregular());
    for (int n : { 11, 12, 13, 20, 40 }) {
        EXPECT_EQ(measure(n)->no(), n <= 12 ? n - 1 : n - 2) << n;
    }
    // laid out anew: the gained quarter is a rest standing after the last eighth
    EXPECT_GT(measure(12)->width(), width12);
    ChordRest* rest = cr(12, 8);
    ASSERT_NE(rest, nullptr);
    EXPECT_EQ(rest->type(), ElementType::REST);
    EXPECT_GT(rest->pagePos().x(), cr(12, 7)->pagePos().x());
    EXPECT_LT(rest->pagePos().x(), measure(12)->pagePos().x() + measure(12)->width());
    undoGivesBack(beforeMeasure, "measure");

    // the time signature: common time, the eighths beamed in pairs of beats
    TimeSig* ts = timeSig(score);
    ASSERT_NE(ts, nullptr);
    ASSERT_TRUE(beamedTogether(chord(20, 1), chord(20, 2)));
    const QByteArray beforeTs = writtenScore(score);
    ASSERT_TRUE(run<TimeSigProperties>(ts, "ts-props", [](TimeSigProperties* d) {
        d->resize(1000, 700);
        QApplication::processEvents();
        d->fourfourButton->click();
        // a new beam on the second beat's first eighth
        dropBeamIcon(d->groups, 8, d->groups->chords8()[2]);
        EXPECT_EQ(d->groups->chords8()[2]->beamMode(), Beam::Mode::BEGIN);
        d->buttonBox->button(QDialogButtonBox::Ok)->click();
    }));
    EXPECT_EQ(score->undoStack()->doneCount(), done + 2);
    ts = timeSig(score);
    EXPECT_EQ(ts->timeSigType(), TimeSigType::FOUR_FOUR);
    EXPECT_EQ(ts->numeratorSymbols(), std::vector<SymId>({ SymId::timeSigCommon }));
    Groups want = Groups::endings(Fraction(4, 4));
    want.addStop(480, TDuration::DurationType::V_EIGHTH, Beam::Mode::BEGIN);
    EXPECT_EQ(ts->groups(), want);
    for (int n : { 1, 20, 40 }) {
        EXPECT_TRUE(beamedTogether(chord(n, 0), chord(n, 1))) << n;
        EXPECT_FALSE(beamedTogether(chord(n, 1), chord(n, 2))) << n;
        EXPECT_TRUE(beamedTogether(chord(n, 2), chord(n, 3))) << n;
    }
    // the part's linked signature took the type, not the groups
    TimeSig* partTs = timeSig(part);
    ASSERT_NE(partTs, nullptr);
    EXPECT_EQ(partTs->timeSigType(), TimeSigType::FOUR_FOUR);
    EXPECT_TRUE(partTs->groups().empty());
    undoGivesBack(beforeTs, "time signature");

    // back to numbers with a text of its own: only the opened one has it
    ASSERT_TRUE(run<TimeSigProperties>(timeSig(score), "ts-props", [](TimeSigProperties* d) {
        EXPECT_TRUE(d->fourfourButton->isChecked());
        d->textButton->click();
        d->zText->setText("2+2");
        d->buttonBox->button(QDialogButtonBox::Ok)->click();
    }));
    EXPECT_EQ(timeSig(score)->timeSigType(), TimeSigType::NORMAL);
    EXPECT_EQ(timeSig(score)->numeratorString(), "2+2");
    EXPECT_EQ(timeSig(part)->timeSigType(), TimeSigType::NORMAL);
    EXPECT_EQ(timeSig(part)->numeratorString(), "");

    MasterScore* back = reopen("road-back.cvcx");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(measure(12, back)->ticks(), Fraction(5, 4));
    EXPECT_TRUE(measure(12, back)->irregular());
    EXPECT_EQ(measure(13, back)->no(), 11);
    EXPECT_EQ(timeSig(back)->numeratorString(), "2+2");
    EXPECT_EQ(timeSig(back)->groups(), want);
    ASSERT_FALSE(back->excerpts().isEmpty());
    Score* backPart = back->excerpts().front()->partScore();
    ASSERT_NE(backPart, nullptr);
    EXPECT_EQ(measure(12, backPart)->ticks(), Fraction(5, 4));
    EXPECT_EQ(timeSig(backPart)->numeratorString(), "");
}

}  // namespace tst_measuretimesigroad
