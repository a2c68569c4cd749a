// The score comparison tool as a user meets it, with the program started as
// its own main starts it on a score of the command line: a note changed,
// the last saved version compared with the current one side by side, a
// difference clicked, the tool closed and another score opened. Run by the
// application tests (AppInstanceSessionComparison) in a home of its own.

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QListView>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include "appglobals.h"
#include "bandscores.h"
#include "cantovia.h"
#include "notes/chord.h"
#include "comparison/scorecomparisontool.h"
#include "inspector/inspector.h"
#include "inspector/inspectorbase.h"
#include "model/masterscore.h"
#include "notes/note.h"
#include "scoretab.h"
#include "scoreview/scoreview.h"
#include "edit/selection.h"
#include "session.h"
#include "sessionsteps.h"
#include "shortcut.h"
#include "windowtest.h"

namespace tst_comparisonsession {

using namespace CvTest;

// Runs one session on a score from the command line and checks the window after each step, each
// step building on the state left by the one before. The edited note makes the saved and the
// current version differ, comparing them adds a read-only second score and splits the window, and
// the clicked difference settles which score is current. Closing the tool must keep that score,
// and a further file must then open in the single pane. The helpers turn boxes, tabs and panes
// into lists and pointers that one expectation can compare.
QString homeFile(const QString& name)
{
    return qEnvironmentVariable("HOME") + "/" + name;
}

QStringList itemTexts(const QComboBox* box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i) {
        texts << box->itemText(i);
    }
    return texts;
}

// The count comes from the score tab and the labels from the tab bar inside it, so the list also
// shows an unsaved score's asterisk.
QStringList tabTexts(const Cv::ScoreTab* tab)
{
    QStringList texts;
    for (int i = 0; i < tab->count(); ++i) {
        texts << tab->getTab()->tabText(i);
    }
    return texts;
}

// The score a tab widget's current view shows, or null.
const Cv::Score* shownIn(const Cv::ScoreTab* tab)
{
    // A missing tab widget and one without a view both give null, so callers can compare the
    // result without checking first.
    const Cv::ScoreView* v = tab ? tab->view() : nullptr;
    return v ? v->score() : nullptr;
}

// Copies of scores in the temporary folder that the comparison made.
QStringList versionCopies()
{
    QStringList left;
    for (const QString& name : QDir::temp().entryList(QDir::Files)) {
        if (name.startsWith("[Last saved version] Band")) {
            left << name;
        }
    }
    return left;
}

TEST(ComparisonSession, LastSavedAgainstCurrent)
{
    const QString band = homeFile("Band.cvcx");
    const QString other = homeFile("Other.cvcx");
    ASSERT_TRUE(writeText(band, bandScoreXml(3, 12, false)));
    ASSERT_TRUE(writeText(other, bandScoreXml(1, 4, false)));
    Session session([other](Session& s) {
        ASSERT_TRUE(waitFor([]() { return score() != nullptr; }, 10000));
        // Kept for the whole session: later steps tell the current version from the saved one by
        // this pointer.
        Cv::MasterScore* current = score();
        ASSERT_EQ(current->fileInfo().fileName(), "Band.cvcx");

        s.step("a note changed");
        focusView();
        Cv::Note* n = chord(2, 0, 1)->upNote();
        // The pitch before the edit is what the saved version must still have when the difference
        // is clicked.
        const int pitch = n->pitch();
        click(n);
        key(Qt::Key_Up);
        // The chord is looked up again after the key instead of reading the pointer taken before
        // the edit.
        ASSERT_EQ(chord(2, 0, 1)->upNote()->pitch(), pitch + 1);
        // Nothing may stay selected here, as the copy action is expected to be disabled until the
        // difference is clicked.
        key(Qt::Key_Escape);

        s.step("the comparison tool");
        press("toggle-scorecmp-tool");
        auto tool = window()->findChild<Cv::ScoreComparisonTool*>();
        ASSERT_NE(tool, nullptr);
        ASSERT_TRUE(waitFor([tool]() { return tool->isVisible(); }));
        QComboBox* version1 = tool->findChild<QComboBox*>("version1ComboBox");
        QComboBox* version2 = tool->findChild<QComboBox*>("version2ComboBox");
        auto compare = tool->findChild<QPushButton*>("compareButton");
        ASSERT_TRUE(version1 && version2 && compare);
        EXPECT_EQ(itemTexts(version1), QStringList({ "Current version", "Last saved version" }));
        // Only the first box is changed; the second must already stand on the current version,
        // which makes the comparison saved against current.
        ASSERT_TRUE(pickItem(version1, "Last saved version"));
        EXPECT_EQ(version2->currentText(), "Current version");
        EXPECT_FALSE(window()->splitScreen());
        clickButton(compare);

        s.step("the two versions side by side, named by the version");
        ASSERT_TRUE(waitFor([]() { return window()->scores().size() == 2 && window()->splitScreen(); }));
        // The order of the window's scores is not assumed: whichever of the two is not the edited
        // score is the saved version.
        Cv::MasterScore* saved = window()->scores().at(0) == current ? window()->scores().at(1)
                                                                      : window()->scores().at(0);
        EXPECT_EQ(saved->fileInfo().completeBaseName(), "[Last saved version] Band");
        EXPECT_TRUE(saved->readOnly());
        // The asterisk marks the unsaved note in Band; the saved version carries none.
        EXPECT_EQ(tabTexts(window()->scoreTab1()), QStringList({ "Band*", "[Last saved version] Band" }));
        EXPECT_EQ(itemTexts(tool->findChild<QComboBox*>("score1ComboBox")), tabTexts(window()->scoreTab1()));
        EXPECT_EQ(tool->findChild<QGroupBox*>("diffWidgetBox")->title(),
                  "Comparison of \"[Last saved version] Band\" and \"Band\"");
        // The panes follow the order of the version boxes: first version left in the first tab
        // widget, second in the other.
        EXPECT_EQ(shownIn(window()->scoreTab1()), saved);
        EXPECT_EQ(shownIn(window()->scoreTab2()), current);
        EXPECT_TRUE(versionCopies().isEmpty()) << qPrintable(versionCopies().join(' '));

        s.step("a difference clicked");
        auto list = tool->findChild<QListView*>("intelligentDiffView");
        ASSERT_NE(list, nullptr);
        ASSERT_NE(list->model(), nullptr);
        ASSERT_GE(list->model()->rowCount(), 1);
        const QModelIndex row = list->model()->index(0, 0);
        EXPECT_FALSE(Cv::getAction("copy")->isEnabled());
        // Item views take mouse events on their viewport, and visualRect gives the row in the
        // viewport's coordinates.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(row).center());
        // The click may make either version current, so the checks below hold for both.
        Cv::Score* shown = window()->currentScore();
        ASSERT_NE(shown, nullptr);
        ASSERT_TRUE(waitFor([shown]() { return !shown->selection().isNone(); }));
        // the changed note, where each version has it
        const Cv::Element* picked = shown->selection().elements().value(0);
        ASSERT_NE(picked, nullptr);
        // The selection may hold the note itself or its chord, which is reduced to its top note;
        // another element gives null and fails below.
        const Cv::Note* pickedNote = picked->type() == Cv::ElementType::NOTE ? static_cast<const Cv::Note*>(picked)
                                     : picked->type() == Cv::ElementType::CHORD
                                         ? static_cast<const Cv::Chord*>(picked)->upNote()
                                         : nullptr;
        ASSERT_NE(pickedNote, nullptr) << picked->name();
        // With a pitch of 60 before the edit, the current version must show 61 and the saved one
        // 60.
        EXPECT_EQ(pickedNote->pitch(), shown->masterScore() == current ? pitch + 1 : pitch);
        Cv::Inspector* inspector = window()->inspector();
        ASSERT_NE(inspector, nullptr);
        EXPECT_TRUE(waitFor([inspector, picked]() { return inspector->element() == picked; }))
            << (inspector->element() ? inspector->element()->name() : "nothing in the inspector");
        ASSERT_NE(inspectorPanel(), nullptr);
        EXPECT_STRNE(inspectorPanel()->metaObject()->className(), "Cv::InspectorEmpty");
        EXPECT_TRUE(Cv::getAction("copy")->isEnabled());
        EXPECT_TRUE(Cv::getAction("cut")->isEnabled());

        s.step("the tool closed");
        // Qt gives this object name to the close button in a dock widget's own title bar.
        auto close = tool->findChild<QAbstractButton*>("qt_dockwidget_closebutton");
        ASSERT_NE(close, nullptr);
        clickButton(close);
        ASSERT_TRUE(waitFor([tool]() { return !tool->isVisible(); }));
        EXPECT_FALSE(window()->splitScreen());
        ASSERT_NE(window()->scoreTab2(), nullptr);
        // The second tab widget still exists after the split ends; it is only hidden.
        EXPECT_FALSE(window()->scoreTab2()->isVisible());
        // the pane left shows the score the window worked on
        EXPECT_EQ(shownIn(window()->scoreTab1()), shown);
        EXPECT_EQ(window()->currentScore(), shown);

        s.step("another score opened afterwards");
        ASSERT_TRUE(withModal(s, []() { press("file-open"); }, { chooseFiles({ other }) }));
        ASSERT_TRUE(waitFor([]() { return score() && score()->fileInfo().fileName() == "Other.cvcx"; }, 10000));
        EXPECT_FALSE(window()->splitScreen());
        EXPECT_FALSE(window()->scoreTab2()->isVisible());
        EXPECT_EQ(shownIn(window()->scoreTab1()), score());
        // Band, its saved version and Other: closing the tool left the saved version open.
        EXPECT_EQ(window()->scores().size(), 3);

        // Band still has the changed note unsaved when the window closes.
        s.discardChanges();
        window()->close();
    });
    EXPECT_EQ(session.run({ band }), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

}  // namespace tst_comparisonsession
