// Time Signature Properties… from a time signature's context menu on laid-out
// scores of 40 measures: the values and appearance the dialog shows, what OK
// writes back as one undo step, and Cancel.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QValidator>

#include "appglobals.h"
#include "canzo/scoreview/popupmenu.h"
#include "canzo/scoreview/viewroad.h"
#include "dialogs/notegroups.h"
#include "dialogs/timesigproperties.h"
#include "signatures/groups.h"
#include "modalscript.h"
#include "symbols/scorefont.h"
#include "style/style.h"
#include "symid.h"
#include "signatures/timesig.h"
#include "undo/undo.h"

namespace tst_timesigproperties {

using namespace Cv;
using namespace CvTest;

class TimeSigPropertiesTest : public ViewRoad
{
protected:
    // the palettes' score, as the window makes it with its palettes
    void SetUp() override
    {
        ViewRoad::SetUp();
        // gscore is a global pointer, so its old value is kept for TearDown. The fixture owns the
        // new score until it deletes it there.
        savedGscore = gscore;
        gscore = new MasterScore;
        gscore->setPaletteScore(true);
        gscore->setStyle(Canzo::_baseStyle);
        gscore->setScoreFont(ScoreFont::fontFactory("Orvane"));
    }
    void TearDown() override
    {
        // The base fixture is torn down while gscore still points at a living score. Only then is
        // that score deleted and the old pointer put back, so nothing run during the closing can
        // meet a deleted one.
        ViewRoad::TearDown();
        delete gscore;
        gscore = savedGscore;
    }
    TimeSig* timeSig(int n, int staff, Score* s = nullptr) const
    {
        // Each staff has VOICES tracks, so staff * VOICES is the first voice of that staff. The
        // result is null when the measure has no time signature segment or the staff has nothing
        // in it.
        Segment* seg = measure(n, s)->first(SegmentType::TimeSig);
        return seg ? static_cast<TimeSig*>(seg->element(staff * VOICES)) : nullptr;
    }
    // Opens the dialog from the time signature's context menu and runs step on it.
    bool runDialog(TimeSig* ts, const std::function<void(TimeSigProperties*)>& step)
    {
        bool seen = false;
        ModalScript script({ [&](QWidget* w) {
            auto d = qobject_cast<TimeSigProperties*>(w);
            ASSERT_NE(d, nullptr) << qPrintable(w->metaObject()->className());
            seen = true;
            step(d);
            // A step that only reads values does not close the dialog, and neither does one left
            // early by an ASSERT. It is rejected here so that the popup call below can return.
            if (d->isVisible()) {
                d->reject();
            }
        } });
        runPopup([this, ts]() { view->objectPopup(QPoint(100, 100), ts); }, "ts-props");
        EXPECT_EQ(script.unexpected(), 0);
        return seen;
    }
    static void ok(TimeSigProperties* d) { d->buttonBox->button(QDialogButtonBox::Ok)->click(); }
    // Sets a property of the time signature as one command.
    void change(TimeSig* ts, Pid pid, const QVariant& v)
    {
        // One command is one undo step, so a test that counts steps has to read doneCount() after
        // this call.
        score->startCmd();
        ts->undoChangeProperty(pid, v);
        score->endCmd();
    }
    static QString symbolText(Score* s, SymId id) { return s->scoreFont()->toString(id); }

    MasterScore* savedGscore = nullptr;
};

// The global value is the score's signature as written, never reduced.
TEST_F(TimeSigPropertiesTest, ValuesAreShownAsWrittenAndRead)
{
    struct Row {
        int sigN, sigD;
        bool local;   // 4/4 made the first staff's own over the score's signature
        int zNominal, nNominal, zActual, nActual;
    };
    // Only in the second row do the two pairs differ: the score stays at 3/4, the nominal pair,
    // while the first staff has a 4/4 of its own, the actual pair.
    const Row rows[] = { { 6, 8, false, 6, 8, 6, 8 }, { 3, 4, true, 3, 4, 4, 4 }, { 4, 4, false, 4, 4, 4, 4 },
                         { 2, 2, false, 2, 2, 2, 2 }, { 12, 8, false, 12, 8, 12, 8 } };
    int n = 0;
    for (const Row& r : rows) {
        LongScore spec;
        spec.sigN = r.sigN;
        spec.sigD = r.sigD;
        ASSERT_TRUE(open(spec, QString("values%1.cvcx").arg(n++)));
        if (r.local) {
            // The two calls select the first staff from measure 1 to the last, so that delete
            // clears it before it gets its own signature.
            score->select(measure(1), SelectType::RANGE, 0);
            score->select(measure(spec.measures), SelectType::RANGE, 0);
            view->cmd("delete");
            score->startCmd();
            auto local = new TimeSig(score);
            local->setSig(Fraction(4, 4));
            score->cmdAddTimeSig(measure(1), 0, local, true);
            score->endCmd();
            // A 4/4 bar of the staff has to fit into a 3/4 measure, so the stretch is (4/4) /
            // (3/4) = 4/3.
            ASSERT_EQ(timeSig(1, 0)->stretch(), Fraction(4, 3));
        }
        ASSERT_TRUE(runDialog(timeSig(1, 0), [&](TimeSigProperties* d) {
            EXPECT_EQ(d->objectName(), "TimeSigProperties");
            EXPECT_EQ(d->windowTitle(), "Time Signature Properties");
            EXPECT_EQ(d->zNominal->value(), r.zNominal) << r.sigN;
            EXPECT_EQ(d->nNominal->value(), r.nNominal) << r.sigN;
            EXPECT_EQ(d->zActual->value(), r.zActual) << r.sigN;
            EXPECT_EQ(d->nActual->value(), r.nActual) << r.sigN;
            for (QSpinBox* b : { d->zNominal, d->nNominal, d->zActual, d->nActual }) {
                EXPECT_FALSE(b->isEnabled()) << qPrintable(b->objectName());
            }
            EXPECT_TRUE(d->textButton->isChecked());
            EXPECT_EQ(d->otherCombo->count(), 9);
            // The symbol is read from the item data because the index does not follow the symbol's
            // number: entry 0 is prolation1, entry 5 is prolation7 and entry 8 is prolation11.
            EXPECT_EQ(SymId(d->otherCombo->itemData(0).toInt()), SymId::mensuralProlation1);
            EXPECT_EQ(SymId(d->otherCombo->itemData(8).toInt()), SymId::mensuralProlation11);
        }));
    }
}

// Each case: the time signature set up, what the dialog shows, what the
// user does, and the time signature after OK.
TEST_F(TimeSigPropertiesTest, AppearanceWrittenOnOk)
{
    struct Case {
        const char* what;
        QString zString;                  // the time signature's numerator text before
        std::function<void(TimeSigProperties*, Score*)> run;
        TimeSigType type;
        // The expected text is a function because a symbol's text depends on the font of a score
        // that is opened only inside the loop.
        std::function<QString(Score*)> zAfter;
    };
    const Case cases[] = {
        { "6+2 over nothing", "6+2",
          [](TimeSigProperties* d, Score*) {
              EXPECT_TRUE(d->textButton->isChecked());
              EXPECT_EQ(d->zText->text(), "6+2");
              EXPECT_EQ(d->nText->text(), "");
          },
          TimeSigType::NORMAL, [](Score*) { return QString("6+2"); } },
        { "common time with texts in the boxes", "6+2",
          [](TimeSigProperties* d, Score*) {
              // Both boxes hold text when the common time button is clicked. The type wins: after
              // OK numerator and denominator text are empty.
              d->nText->setText("8");
              d->fourfourButton->click();
          },
          TimeSigType::FOUR_FOUR, [](Score*) { return QString(); } },
        { "alla breve", QString(), [](TimeSigProperties* d, Score*) { d->allaBreveButton->click(); },
          TimeSigType::ALLA_BREVE, [](Score*) { return QString(); } },
        { "a prolation symbol opens on Other:", QStringLiteral("prolation3"),
          [](TimeSigProperties* d, Score*) {
              // The numerator text is recognised as one of the combo's symbols, so it is selected
              // there and both text boxes stay empty instead of showing the character.
              EXPECT_TRUE(d->otherButton->isChecked());
              EXPECT_FALSE(d->textButton->isChecked());
              EXPECT_EQ(SymId(d->otherCombo->currentData().toInt()), SymId::mensuralProlation3);
              EXPECT_EQ(d->zText->text(), "");
              EXPECT_EQ(d->nText->text(), "");
          },
          TimeSigType::NORMAL, [](Score* s) { return symbolText(s, SymId::mensuralProlation3); } },
        { "another symbol chosen", QString(),
          [](TimeSigProperties* d, Score*) {
              d->otherButton->click();
              d->otherCombo->setCurrentIndex(5);
          },
          TimeSigType::NORMAL, [](Score* s) { return symbolText(s, SymId::mensuralProlation7); } },
    };
    int n = 0;
    for (const Case& c : cases) {
        ASSERT_TRUE(open(LongScore(), QString("look%1.cvcx").arg(n++)));
        TimeSig* ts = timeSig(1, 0);
        // Without this precondition the comparison of the groups after OK could not show that the
        // dialog filled in the default ones.
        ASSERT_TRUE(ts->groups().empty());
        // The word prolation3 in the table is turned into that symbol's text in the font of
        // gscore. Other strings are used as they stand, and an empty one leaves the signature
        // unedited.
        const QString zString = c.zString == "prolation3" ? symbolText(gscore, SymId::mensuralProlation3) : c.zString;
        if (!zString.isEmpty()) {
            change(ts, Pid::TEXT_N, zString);
        }
        // Both baselines are taken after the text was set. The single undo at the end has to lead
        // back to this state, with that text still in place, not to the score as opened.
        const QByteArray before = writtenScore(score);
        const int done = score->undoStack()->doneCount();
        ASSERT_TRUE(runDialog(ts, [&](TimeSigProperties* d) {
            c.run(d, score);
            ok(d);
        }));
        // The signature is fetched again, so the checks look at the element the score holds after
        // OK.
        ts = timeSig(1, 0);
        EXPECT_EQ(ts->timeSigType(), c.type) << c.what;
        EXPECT_EQ(ts->numeratorString(), c.zAfter(score)) << c.what;
        EXPECT_EQ(ts->denominatorString(), "") << c.what;
        EXPECT_EQ(ts->sig(), Fraction(4, 4)) << c.what;
        // it had no groups of its own: it now holds the default ones
        EXPECT_EQ(ts->groups(), Groups::endings(Fraction(4, 4))) << c.what;
        EXPECT_EQ(score->undoStack()->doneCount(), done + 1) << c.what;
        MasterScore* back = reopen(QString("look%1-back.cvcx").arg(n));
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(timeSig(1, 0, back)->timeSigType(), c.type) << c.what;
        EXPECT_EQ(timeSig(1, 0, back)->numeratorString(), c.zAfter(score)) << c.what;
        view->startUndoRedo(true);
        EXPECT_EQ(writtenScore(score), before) << c.what;
    }
}

TEST_F(TimeSigPropertiesTest, TextBoxesTakeOnlyTimeSignatureCharacters)
{
    ASSERT_TRUE(open(LongScore()));
    ASSERT_TRUE(runDialog(timeSig(1, 0), [&](TimeSigProperties* d) {
        for (QLineEdit* e : { d->zText, d->nText }) {
            ASSERT_NE(e->validator(), nullptr);
            EXPECT_EQ(e->validator(), d->zText->validator());
            struct Row {
                QString text;
                QValidator::State state;
            };
            // Case matters: C is accepted and c is not. The empty text is Acceptable, so a box can
            // be cleared, while a null character makes a string of length one and is Invalid.
            for (const Row& r : { Row { "A", QValidator::Invalid }, Row { "2", QValidator::Acceptable },
                                  Row { "C", QValidator::Acceptable }, Row { "O", QValidator::Acceptable },
                                  Row { QString(QChar(0x00BD)), QValidator::Acceptable },
                                  Row { QString(QChar(0x00A2)), QValidator::Acceptable },
                                  Row { "(3+2)", QValidator::Acceptable }, Row { "", QValidator::Acceptable },
                                  Row { "c", QValidator::Invalid }, Row { QString(QChar(0)), QValidator::Invalid } }) {
                // validate takes its arguments by reference and may change them, so it gets a copy
                // of the row's text.
                QString t = r.text;
                int pos = 0;
                EXPECT_EQ(e->validator()->validate(t, pos), r.state) << qPrintable(r.text);
            }
            e->clear();
            e->setFocus();
            // Only the refused key is lost. The A would make the text invalid, so the box ignores
            // it and still takes the keys after it.
            QTest::keyClicks(e, "3A+C");
            EXPECT_EQ(e->text(), "3+C");
        }
        d->reject();
    }));
}

TEST_F(TimeSigPropertiesTest, CancelChangesNothing)
{
    ASSERT_TRUE(open(LongScore()));
    const QByteArray before = writtenScore(score);
    const int done = score->undoStack()->doneCount();
    ASSERT_TRUE(runDialog(timeSig(1, 0), [&](TimeSigProperties* d) {
        // A choice is made first, so that Cancel has something to discard. The type, the undo
        // count and the written score would each show it if it were kept.
        d->fourfourButton->click();
        d->buttonBox->button(QDialogButtonBox::Cancel)->click();
    }));
    EXPECT_EQ(timeSig(1, 0)->timeSigType(), TimeSigType::NORMAL);
    EXPECT_EQ(score->undoStack()->doneCount(), done);
    EXPECT_EQ(writtenScore(score), before);
}

}  // namespace tst_timesigproperties
