// The new-score wizard of the real main window: its pages in order, when
// Next and Finish can be pressed, the time signature page's answers, and
// what it keeps from one use to the next.

#include <QSignalSpy>

#include "newscorefixture.h"
#include "file/scorepreview.h"

namespace tst_newwizard {

using namespace Cv;

class NewWizardTest : public CvTest::NewScoreFixture
{
protected:
    NewWizard* makeWizard()
    {
        wizard = new NewWizard(window.get());
        wizard->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(wizard));
        return wizard;
    }
    void TearDown() override
    {
        delete wizard;
        NewScoreFixture::TearDown();
    }
    NewWizard* wizard = nullptr;
};

TEST_F(NewWizardTest, PagesInOrderWithATemplate)
{
    writeStandardTemplates();
    NewWizard* w = makeWizard();
    EXPECT_EQ(w->currentId(), NewWizard::Info);
    EXPECT_FALSE(enabled(w, QWizard::FinishButton));
    clickButton(w, QWizard::NextButton);
    ASSERT_EQ(w->currentId(), NewWizard::Template);
    chooseTemplate(w, "01-Flute");
    EXPECT_FALSE(w->emptyScore());
    EXPECT_TRUE(enabled(w, QWizard::FinishButton));
    clickButton(w, QWizard::NextButton);
    EXPECT_EQ(w->currentId(), NewWizard::Keysig);
    EXPECT_TRUE(enabled(w, QWizard::FinishButton));
    clickButton(w, QWizard::NextButton);
    EXPECT_EQ(w->currentId(), NewWizard::Timesig);
    EXPECT_TRUE(enabled(w, QWizard::FinishButton));
    EXPECT_FALSE(enabled(w, QWizard::NextButton));
}

TEST_F(NewWizardTest, BlankTemplateAsksForInstruments)
{
    writeStandardTemplates();
    NewWizard* w = makeWizard();
    clickButton(w, QWizard::NextButton);
    chooseTemplate(w, "00-Blank");
    EXPECT_TRUE(w->emptyScore());
    EXPECT_FALSE(enabled(w, QWizard::FinishButton));
    clickButton(w, QWizard::NextButton);
    ASSERT_EQ(w->currentId(), NewWizard::Instruments);
    EXPECT_FALSE(enabled(w, QWizard::NextButton));
    EXPECT_FALSE(enabled(w, QWizard::FinishButton));
    addInstruments(w, { "flute", "piano" });
    EXPECT_TRUE(enabled(w, QWizard::NextButton));
    EXPECT_TRUE(enabled(w, QWizard::FinishButton));
    // one part removed, one left
    InstrumentsWidget* iw = w->instrumentsPage()->instrumentsWidget();
    iw->partiturList->setCurrentItem(iw->partiturList->topLevelItem(0));
    ASSERT_TRUE(iw->removeButton->isEnabled());
    QTest::mouseClick(iw->removeButton, Qt::LeftButton);
    EXPECT_TRUE(enabled(w, QWizard::NextButton));
    EXPECT_TRUE(enabled(w, QWizard::FinishButton));
    // the panel keeps its button off for the last part; removing it anyway
    // leaves nothing to build
    iw->partiturList->setCurrentItem(iw->partiturList->topLevelItem(iw->partiturList->topLevelItemCount() - 1));
    iw->on_removeButton_clicked();
    EXPECT_FALSE(enabled(w, QWizard::NextButton));
    EXPECT_FALSE(enabled(w, QWizard::FinishButton));
    // back and forth empties the list once more
    addInstruments(w, { "flute" });
    clickButton(w, QWizard::BackButton);
    clickButton(w, QWizard::NextButton);
    EXPECT_EQ(iw->partiturList->topLevelItemCount(), 0);
    EXPECT_FALSE(enabled(w, QWizard::NextButton));
}

TEST_F(NewWizardTest, ActivatingATemplateAdvancesAndEmptyChoicesDoNot)
{
    writeStandardTemplates();
    NewWizard* w = makeWizard();
    clickButton(w, QWizard::NextButton);
    TemplateBrowser* b = w->templatePage()->templateBrowser();
    // nothing chosen: neither Next nor Finish, and the empty preview
    // activates nothing
    b->templateTree->clearSelection();
    EXPECT_FALSE(enabled(w, QWizard::NextButton));
    EXPECT_FALSE(enabled(w, QWizard::FinishButton));
    QTest::mouseDClick(b->preview, Qt::LeftButton);
    EXPECT_EQ(w->currentId(), NewWizard::Template);
    EXPECT_TRUE(w->templatePage()->templatePath().isEmpty());

    chooseTemplate(w, "01-Flute");
    b->templateTree->setFocus();
    QTest::keyClick(b->templateTree, Qt::Key_Return);
    EXPECT_EQ(w->currentId(), NewWizard::Keysig);
    EXPECT_EQ(w->templatePage()->templatePath(), path("share/templates/01-General/01-Flute.cvcx"));
}

TEST_F(NewWizardTest, WithoutSharedTemplatesTheEmptyScoreIsOffered)
{
    QDir(path("share/templates")).removeRecursively();
    NewWizard* w = makeWizard();
    QTreeWidget* tree = w->templatePage()->templateBrowser()->templateTree;
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    ASSERT_EQ(tree->topLevelItem(0)->childCount(), 1);
    EXPECT_EQ(tree->topLevelItem(0)->child(0)->text(0), "Empty Score");
    EXPECT_EQ(w->templatePage()->templatePath(), ":data/Empty_Score.cvcx");
}

TEST_F(NewWizardTest, TimeSignaturePage)
{
    NewWizard* w = makeWizard();
    TimesigWizard* t = w->timesigPage()->timesigWizard();
    struct Case {
        QRadioButton* button;
        int z;
        int index;
        Fraction sig;
        TimeSigType type;
        bool boxesEnabled;
    };
    const Case cases[] = {
        { t->tsCommonTime, 3, 3, Fraction(4, 4), TimeSigType::FOUR_FOUR, false },
        { t->tsCutTime, 5, 2, Fraction(2, 2), TimeSigType::ALLA_BREVE, false },
        { t->tsFraction, 6, 3, Fraction(6, 8), TimeSigType::NORMAL, true },
        { t->tsFraction, 3, 0, Fraction(3, 1), TimeSigType::NORMAL, true },
        { t->tsFraction, 9, 6, Fraction(9, 64), TimeSigType::NORMAL, true },
    };
    for (const Case& c : cases) {
        t->tsFraction->setChecked(true);
        t->timesigZ->setValue(c.z);
        t->timesigN->setCurrentIndex(c.index);
        QTest::mouseClick(c.button, Qt::LeftButton, Qt::NoModifier, QPoint(5, c.button->height() / 2));
        ASSERT_TRUE(c.button->isChecked()) << c.z;
        EXPECT_EQ(t->timesig(), c.sig) << c.z;
        EXPECT_EQ(t->type(), c.type) << c.z;
        EXPECT_EQ(t->timesigZ->isEnabled(), c.boxesEnabled) << c.z;
        EXPECT_EQ(t->timesigN->isEnabled(), c.boxesEnabled) << c.z;
    }
    // unchecked groups still tell their values
    t->pickupTimesigZ->setValue(3);
    t->pickupTimesigN->setCurrentIndex(3);
    t->spinboxTempo->setValue(88.5);
    int z = 0;
    int n = 0;
    double bpm = 0;
    EXPECT_FALSE(t->pickup(&z, &n));
    EXPECT_EQ(z, 3);
    EXPECT_EQ(n, 8);
    EXPECT_FALSE(t->tempo(&bpm));
    EXPECT_DOUBLE_EQ(bpm, 88.5);
    t->pickupMeasure->setChecked(true);
    t->tempoGroup->setChecked(true);
    EXPECT_TRUE(t->pickup(&z, &n));
    EXPECT_TRUE(t->tempo(&bpm));
    t->measureCount->setValue(16);
    EXPECT_EQ(t->measures(), 16);
}

TEST_F(NewWizardTest, SecondUseKeepsAllButTitleAndSubtitle)
{
    writeStandardTemplates();
    bool firstKeyWasC = false;
    auto first = std::make_unique<CvTest::ModalScript>(std::vector<CvTest::ModalScript::Step> { [&](QWidget* d) {
        auto* w = qobject_cast<NewWizard*>(d);
        ASSERT_NE(w, nullptr);
        TitleWizard* tw = w->infoPage()->titleWizard();
        QTest::keyClicks(tw->title, "Title");
        QTest::keyClicks(tw->subtitle, "Sub");
        QTest::keyClicks(tw->composer, "Comp");
        QTest::keyClicks(tw->poet, "Poet");
        QTest::keyClicks(tw->copyright, "(c)");
        clickButton(w, QWizard::NextButton);
        chooseTemplate(w, "01-Flute");
        clickButton(w, QWizard::NextButton);
        firstKeyWasC = w->keysigPage()->paletteView()->currentIndex().row() == 14
                       && w->keysigPage()->keysig().key() == Key::C;
        chooseKey(w, 3);
        clickButton(w, QWizard::NextButton);
        TimesigWizard* t = w->timesigPage()->timesigWizard();
        QTest::mouseClick(t->tsCutTime, Qt::LeftButton, Qt::NoModifier, QPoint(5, t->tsCutTime->height() / 2));
        t->pickupMeasure->setChecked(true);
        t->pickupTimesigZ->setValue(2);
        t->measureCount->setValue(7);
        t->tempoGroup->setChecked(true);
        t->spinboxTempo->setValue(90);
        clickButton(w, QWizard::FinishButton);
    } });
    MasterScore* score = window->getNewFile();
    first.reset();
    ASSERT_NE(score, nullptr);
    held.emplace_back(score);
    EXPECT_TRUE(firstKeyWasC);

    bool checked = false;
    CvTest::ModalScript second({ [&](QWidget* d) {
        auto* w = qobject_cast<NewWizard*>(d);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->currentId(), NewWizard::Info);
        EXPECT_EQ(w->title(), "");
        EXPECT_EQ(w->subtitle(), "");
        EXPECT_EQ(w->composer(), "Comp");
        EXPECT_EQ(w->poet(), "Poet");
        EXPECT_EQ(w->copyright(), "(c)");
        EXPECT_EQ(w->keysigPage()->paletteView()->currentIndex().row(), 3);
        EXPECT_EQ(w->keysigPage()->keysig().key(), Key(4));
        TimesigWizard* t = w->timesigPage()->timesigWizard();
        EXPECT_TRUE(t->tsCutTime->isChecked());
        EXPECT_FALSE(t->timesigZ->isEnabled());
        int z = 0;
        int n = 0;
        double bpm = 0;
        EXPECT_TRUE(t->pickup(&z, &n));
        EXPECT_EQ(z, 2);
        EXPECT_EQ(t->measures(), 7);
        EXPECT_TRUE(t->tempo(&bpm));
        EXPECT_DOUBLE_EQ(bpm, 90);
        checked = true;
        w->reject();
    } });
    EXPECT_EQ(window->getNewFile(), nullptr);
    EXPECT_TRUE(checked);
}

}  // namespace tst_newwizard
