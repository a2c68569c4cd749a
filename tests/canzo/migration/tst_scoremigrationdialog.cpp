// The question offered when a score of an older version first becomes
// current: its QML page, its model and what the answers leave in the
// preferences and the score.

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QGuiApplication>
#include <QLocale>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include "model/masterscore.h"
#include "migration/scoremigrator_3_6.h"
#include "migration/scoremigrationdialog.h"
#include "migration/scoremigrationdialogmodel.h"
#include "scoreview/scoreview.h"
#include "style/style.h"
#include "undo/undo.h"
#include "canzo/windowtest.h"
#include "canzo/urlcatcher.h"

namespace tst_scoremigrationdialog {

using namespace Cv;
using namespace CvTest;

// The four stored answers. The first only decides whether the question is asked; the others hold
// the choices that are applied without asking once it is on.
const char* const doNotAsk = "import/compatibility/do_not_ask_me_again";
const char* const orvane = "import/compatibility/apply_orvane_style";
const char* const brisa = "import/compatibility/apply_brisa_style";
const char* const resetPositions = "import/compatibility/reset_element_positions";

using CvTest::UrlCatcher;

// Fixture that starts and ends each test with all four answers off and no migration window left,
// since both the preferences and the windows outlive a single test body.
class MigrationDialog : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        for (const char* key : { doNotAsk, orvane, brisa, resetPositions }) {
            preferences.setPreference(key, false);
        }
    }
    void TearDown() override
    {
        for (ScoreMigrationDialog* d : dialogs()) {
            d->close();
        }
        // Closing leaves the deletion to a posted event. Sending those events here destroys the
        // dialogs before the base class takes down the window and its scores.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const char* key : { doNotAsk, orvane, brisa, resetPositions }) {
            preferences.setPreference(key, false);
        }
        WindowTest::TearDown();
    }

    // A score file of the format version, written by the program version,
    // in the fonts of older versions.
    static QString oldXml(const QString& version, const QString& programVersion, const QString& title = "Piece")
    {
        QString xml = scoreXml({ "Flute" }, false, title);
        // Changing the version number alone is not enough for 2.x, because the layout of a measure
        // differs there as well.
        if (version.startsWith('2')) {
            // measures of 2.x files hold the elements of their first voice directly
            xml.replace("<Measure><voice>", "<Measure number=\"1\">");
            xml.replace("</voice></Measure>", "</Measure>");
        }
        // Names fonts that neither style file sets, so hasOrvane and hasBrisa are false until a
        // migration has loaded the style.
        xml.replace("<Division>480</Division>\n",
                    "<Division>480</Division>\n<Style><musicalSymbolFont>Emmentaler</musicalSymbolFont>"
                    "<titleFontFace>FreeSerif</titleFontFace></Style>\n");
        // Puts the program version ahead of the score element. With 2.06 and 2.3.2 the root says
        // version 2.06 and the next line programVersion 2.3.2, which the dialog later shows as the
        // creating version.
        xml.replace("<cantoVia version=\"3.02\">\n<Score>",
                    "<cantoVia version=\"" + version + "\">\n<programVersion>" + programVersion
                        + "</programVersion>\n<Score>");
        return xml;
    }
    MasterScore* openOld(const QString& name, const QString& version = "3.01", const QString& programVersion = "3.5.2")
    {
        return openWritten(name, oldXml(version, programVersion));
    }
    // The migration windows on screen.
    static QList<ScoreMigrationDialog*> dialogs()
    {
        QList<ScoreMigrationDialog*> list;
        for (QWindow* w : QGuiApplication::topLevelWindows()) {
            if (auto d = qobject_cast<ScoreMigrationDialog*>(w)) {
                // A closed dialog stays among the top-level windows until its deferred deletion,
                // so only visible ones count as being asked.
                if (d->isVisible()) {
                    list.append(d);
                }
            }
        }
        return list;
    }
    // The one migration window, exposed and laid out.
    static ScoreMigrationDialog* theDialog()
    {
        const QList<ScoreMigrationDialog*> list = dialogs();
        EXPECT_EQ(list.size(), 1);
        // The ASSERT macros can't be used in a function that returns a value, so a wrong count is
        // reported by EXPECT and handed back as null, for the caller to assert on.
        if (list.size() != 1) {
            return nullptr;
        }
        ScoreMigrationDialog* d = list.first();
        // Clicks are aimed by item geometry, which is only dependable once the window has been
        // exposed and the pending layout events have run.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(d));
        QCoreApplication::processEvents();
        return d;
    }
    static QQuickItem* item(ScoreMigrationDialog* d, const char* name)
    {
        // Searches the whole page by object name and also finds hidden items, which lets a test
        // check that a box is present but not shown.
        QQuickItem* i = d->rootObject() ? d->rootObject()->findChild<QQuickItem*>(name) : nullptr;
        EXPECT_NE(i, nullptr) << name;
        return i;
    }
    // Clicks an item at a point in its own coordinates; a negative x, the default, means its
    // centre. A failed assertion in here returns from this helper only, and the calling test goes
    // on.
    static void click(ScoreMigrationDialog* d, const char* name, QPointF at = QPointF(-1, -1))
    {
        QQuickItem* i = item(d, name);
        ASSERT_NE(i, nullptr);
        ASSERT_TRUE(i->isVisible()) << name;
        if (at.x() < 0) {
            at = QPointF(i->width() / 2, i->height() / 2);
        }
        // Mouse events are sent to the window, so the point is mapped from the item to the scene
        // first.
        QTest::mouseClick(d, Qt::LeftButton, Qt::NoModifier, i->mapToScene(at).toPoint());
    }
    static bool checked(ScoreMigrationDialog* d, const char* name) { return item(d, name)->property("checked").toBool(); }
    static std::vector<bool> stored()
    {
        // The order is never ask, Orvane, Brisa, reset positions. A result of true, false, true,
        // false therefore means that Brisa alone is remembered and the question is off.
        return { preferences.getBool(doNotAsk), preferences.getBool(orvane), preferences.getBool(brisa),
                 preferences.getBool(resetPositions) };
    }
    // Whether the Orvane and the Brisa style files reached the score.
    static bool hasOrvane(Score* s) { return s->style().value(Sid::MusicalSymbolFont).toString() == "Orvane"; }
    // One value stands for the whole style file here: the title font for Brisa, as the musical
    // symbol font does for Orvane.
    static bool hasBrisa(Score* s)
    {
        return s->style().value(CvStyle::styleIdx("titleFontFace")).toString() == "Brisa";
    }
};

TEST_F(MigrationDialog, PageFollowsTheFormatOfTheScore)
{
    struct Case {
        const char* version;
        const char* programVersion;
        bool placement;
        int minimumHeight;
    };
    // The page has two forms. A 3.01 score gets the two font boxes and a minimum height of 548; a
    // 2.06 score also gets the placement box, and the minimum grows to 570.
    const Case cases[] = { { "3.01", "3.5.2", false, 548 }, { "2.06", "2.3.2", true, 570 } };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        // The number keeps file names and titles apart between the rounds, so the title check
        // can't pass on the dialog of the round before.
        const QString title = QString("Old %1").arg(++n);
        MasterScore* s = openWritten(title + ".cvcx", oldXml(c.version, c.programVersion, title));
        ASSERT_NE(s, nullptr);
        ScoreMigrationDialog* d = theDialog();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->title(), s->title());
        EXPECT_EQ(d->title(), title);
        EXPECT_EQ(d->minimumHeight(), c.minimumHeight);
        EXPECT_EQ(d->minimumWidth(), 600);
        EXPECT_EQ(d->modality(), Qt::ApplicationModal);
        EXPECT_GE(d->height(), c.minimumHeight);
        EXPECT_EQ(d->model()->creationAppVersion(), c.programVersion);
        EXPECT_TRUE(item(d, "creationVersionLabel")->property("text").toString().contains(c.programVersion));
        EXPECT_EQ(item(d, "automaticPlacementCheckBox")->isVisible(), c.placement);
        EXPECT_TRUE(item(d, "orvaneCheckBox")->isVisible());
        EXPECT_TRUE(item(d, "brisaCheckBox")->isVisible());
        // the illustration is loaded, at half its size
        QQuickItem* picture = item(d, "illustration");
        EXPECT_EQ(picture->property("status").toInt(), 1) << "Image.Ready";
        // 1096 source pixels shown at a width of 548 are exactly two to one.
        EXPECT_EQ(picture->property("sourceSize").toSize(), QSize(1096, 398));
        EXPECT_EQ(picture->width(), 548);

        // applying needs a ticked box; each box on its own is enough
        QQuickItem* apply = item(d, "applyNewStyleButton");
        EXPECT_FALSE(apply->isEnabled());
        std::vector<const char*> boxes { "orvaneCheckBox", "brisaCheckBox" };
        if (c.placement) {
            boxes.push_back("automaticPlacementCheckBox");
        }
        // Each box is ticked and then cleared again, so the next one starts with nothing ticked
        // and has to enable the button by itself.
        for (const char* box : boxes) {
            click(d, box);
            EXPECT_TRUE(checked(d, box)) << box;
            EXPECT_TRUE(apply->isEnabled()) << box;
            click(d, box);
            EXPECT_FALSE(checked(d, box)) << box;
            EXPECT_FALSE(apply->isEnabled()) << box;
        }
        // Ticking on the page must reach the matching choice in the model and leave the other one
        // alone.
        click(d, "brisaCheckBox");
        EXPECT_TRUE(d->model()->isBrisaAllowed());
        EXPECT_FALSE(d->model()->isOrvaneAllowed());
        // the remember box alone enables nothing
        click(d, "brisaCheckBox");
        click(d, "rememberCheckBox");
        EXPECT_TRUE(d->model()->shouldNeverAskAgain());
        EXPECT_FALSE(apply->isEnabled());
        click(d, "rememberCheckBox");
        // Closes without pressing either answer. The dialog must not be used after the next line,
        // which deletes it.
        d->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // closed by the window manager: nothing stored, the score as it was
        EXPECT_EQ(stored(), (std::vector<bool> { false, false, false, false }));
        EXPECT_FALSE(hasBrisa(s));
    }
}

TEST_F(MigrationDialog, KeepOldStyleRememberedStopsTheQuestion)
{
    // The choices are stored as true on purpose, with the question still on. Keeping the old style
    // and remembering that has to overwrite all three with false, even though the Orvane box is
    // ticked at the time.
    preferences.setPreference(orvane, true);
    preferences.setPreference(brisa, true);
    preferences.setPreference(resetPositions, true);
    MasterScore* s = openOld("first.cvcx");
    ASSERT_NE(s, nullptr);
    ScoreMigrationDialog* d = theDialog();
    ASSERT_NE(d, nullptr);
    // Turns null when the dialog is destroyed, which is how the test can tell deletion from mere
    // closing.
    QPointer<ScoreMigrationDialog> guard(d);
    ASSERT_FALSE(hasOrvane(s));
    click(d, "orvaneCheckBox");
    click(d, "rememberCheckBox");
    click(d, "keepOldStyleButton");
    EXPECT_EQ(stored(), (std::vector<bool> { true, false, false, false }));
    EXPECT_TRUE(dialogs().isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull()) << "deleted once closed";
    // the ticked font did not reach the score
    EXPECT_FALSE(hasOrvane(s));
    EXPECT_EQ(s->metaTag("cvcVersion"), "3.02") << "the defaults step of the opening";

    // later old scores only keep their defaults
    MasterScore* later = openOld("later.cvcx", "2.06", "2.3.2");
    ASSERT_NE(later, nullptr);
    EXPECT_TRUE(dialogs().isEmpty());
    EXPECT_FALSE(hasOrvane(later));
    EXPECT_FALSE(hasBrisa(later));
    EXPECT_TRUE(later->style().value(Sid::usePre_3_6_defaults).toBool());
    EXPECT_EQ(later->metaTag("cvcVersion"), "3.02");
}

TEST_F(MigrationDialog, ApplyBrisaRememberedReachesLaterScores)
{
    MasterScore* s = openOld("first.cvcx");
    ASSERT_NE(s, nullptr);
    ScoreMigrationDialog* d = theDialog();
    ASSERT_NE(d, nullptr);
    ASSERT_FALSE(hasBrisa(s));
    click(d, "brisaCheckBox");
    click(d, "rememberCheckBox");
    click(d, "applyNewStyleButton");
    EXPECT_TRUE(dialogs().isEmpty());
    // Remembering stores the never-ask answer together with the choices as ticked, so Orvane and
    // the position reset stay false.
    EXPECT_EQ(stored(), (std::vector<bool> { true, false, true, false }));
    EXPECT_TRUE(hasBrisa(s));
    EXPECT_FALSE(hasOrvane(s));
    // the dialog's migration is one undoable step
    ASSERT_TRUE(s->undoStack()->canUndo());
    // Undo with true, then redo with false: the Brisa style has to go in one step and come back in
    // one.
    s->undoRedo(true, nullptr);
    EXPECT_FALSE(hasBrisa(s));
    s->undoRedo(false, nullptr);
    EXPECT_TRUE(hasBrisa(s));

    // a later score of 3.01 gets Brisa on opening, without a question
    MasterScore* later = openOld("later.cvcx");
    ASSERT_NE(later, nullptr);
    EXPECT_TRUE(dialogs().isEmpty());
    EXPECT_TRUE(hasBrisa(later));
    EXPECT_FALSE(hasOrvane(later));
}

TEST_F(MigrationDialog, ApplyWithoutRememberLeavesTheStoredChoices)
{
    // Stored choices without the never-ask answer do not suppress the question. They are set
    // unlike what will be ticked, to tell the two sources apart.
    preferences.setPreference(orvane, true);
    preferences.setPreference(resetPositions, true);
    MasterScore* s = openOld("first.cvcx", "2.06", "2.3.2");
    ASSERT_NE(s, nullptr);
    ScoreMigrationDialog* d = theDialog();
    ASSERT_NE(d, nullptr);
    // the stored choices are not the dialog's
    EXPECT_FALSE(checked(d, "orvaneCheckBox"));
    EXPECT_FALSE(checked(d, "automaticPlacementCheckBox"));
    click(d, "brisaCheckBox");
    click(d, "applyNewStyleButton");
    // Exactly the values from the start of the test: the answer was used for this score alone,
    // which got Brisa and not the stored Orvane.
    EXPECT_EQ(stored(), (std::vector<bool> { false, true, false, true }));
    EXPECT_TRUE(hasBrisa(s));
    EXPECT_FALSE(hasOrvane(s));

    // and the next old score is asked again
    ASSERT_NE(openOld("second.cvcx"), nullptr);
    // The never-ask answer was not stored, so the second score brings up its own dialog.
    EXPECT_EQ(dialogs().size(), 1);
}

TEST_F(MigrationDialog, AskedOncePerOpeningOfAScore)
{
    MasterScore* old = openOld("old.cvcx");
    ASSERT_NE(old, nullptr);
    ScoreMigrationDialog* d = theDialog();
    ASSERT_NE(d, nullptr);
    click(d, "keepOldStyleButton");
    ASSERT_TRUE(dialogs().isEmpty());
    EXPECT_EQ(stored(), (std::vector<bool> { false, false, false, false }));

    MasterScore* current = window->openScore(writeScore("current.cvcx"));
    ASSERT_NE(current, nullptr);
    ASSERT_EQ(window->scores().size(), 2);
    EXPECT_TRUE(dialogs().isEmpty()) << "a score of the current format";
    // The old score is tab 0 and the current one tab 1. Making the old score current again, three
    // times over, must not repeat a question that has been answered.
    for (int i = 0; i < 3; ++i) {
        window->setCurrentScoreView(0);
        ASSERT_EQ(window->currentScore()->masterScore(), old);
        window->setCurrentScoreView(1);
    }
    EXPECT_TRUE(dialogs().isEmpty());

    // closed and opened again, it is asked again
    // closing asks nothing now
    scriptTestMode = true;
    // Removing the tab ends the answered opening. The same file opened after it counts as a new
    // opening and is asked about again.
    window->removeTab(0);
    scriptTestMode = false;
    ASSERT_EQ(window->scores().size(), 1);
    ASSERT_NE(window->openScore(path("old.cvcx")), nullptr);
    EXPECT_EQ(dialogs().size(), 1);
}

TEST_F(MigrationDialog, EscapeKeepsTheOldStyle)
{
    MasterScore* s = openOld("old.cvcx");
    ASSERT_NE(s, nullptr);
    ScoreMigrationDialog* d = theDialog();
    ASSERT_NE(d, nullptr);
    // Key presses and active focus depend on the window being the active one, so the test waits
    // for that before it looks at the focus.
    d->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d));
    // the focus starts on "Keep old style"
    EXPECT_TRUE(item(d, "keepOldStyleButton")->hasActiveFocus());
    click(d, "orvaneCheckBox");
    click(d, "rememberCheckBox");
    // the press answers; the window is gone before a release could reach it
    QPointer<ScoreMigrationDialog> guard(d);
    QTest::keyPress(d, Qt::Key_Escape);
    if (guard) {
        QTest::keyRelease(d, Qt::Key_Escape);
    }
    EXPECT_TRUE(dialogs().isEmpty());
    // Escape gives the same result as the keep button with the remember box ticked: the never-ask
    // answer is stored and the ticked Orvane choice is dropped.
    EXPECT_EQ(stored(), (std::vector<bool> { true, false, false, false }));
    EXPECT_FALSE(hasOrvane(s));
}

TEST_F(MigrationDialog, ModelSignalsOnlyChanges)
{
    MasterScore* s = readWritten("old.cvcx", oldXml("3.01", "3.6.0"));
    ASSERT_NE(s, nullptr);
    // The model is tested without its window. For a 3.01 score it starts with no choice made, so
    // nothing can be applied yet.
    ScoreMigrationDialogModel model(s);
    EXPECT_FALSE(model.isAutomaticPlacementAvailable());
    EXPECT_EQ(model.creationAppVersion(), "3.6.0");
    EXPECT_FALSE(model.isApplyingAvailable());

    using Setter = void (ScoreMigrationDialogModel::*)(bool);
    using Signal = void (ScoreMigrationDialogModel::*)(bool);
    // One row for each settable choice, held as pointers to members so that the same steps run on
    // all four. The last field tells whether the choice alone makes applying possible.
    struct Choice {
        const char* name;
        Setter set;
        Signal changed;
        bool enablesApplying;
    };
    const Choice choices[] = {
        { "orvane", &ScoreMigrationDialogModel::setIsOrvaneAllowed, &ScoreMigrationDialogModel::isOrvaneAllowedChanged,
          true },
        { "brisa", &ScoreMigrationDialogModel::setIsBrisaAllowed, &ScoreMigrationDialogModel::isBrisaAllowedChanged,
          true },
        { "placement", &ScoreMigrationDialogModel::setIsAutomaticPlacementAllowed,
          &ScoreMigrationDialogModel::isAutomaticPlacementAllowedChanged, true },
        { "never ask", &ScoreMigrationDialogModel::setShouldNeverAskAgain,
          &ScoreMigrationDialogModel::shouldNeverAskAgainChanged, false },
    };
    for (const Choice& c : choices) {
        SCOPED_TRACE(c.name);
        // New spies in each round count from zero. Every round ends with its choice set back to
        // false, so the next one again starts with nothing chosen.
        QSignalSpy own(&model, c.changed);
        QSignalSpy applying(&model, &ScoreMigrationDialogModel::isApplyingAvailableChanged);
        (model.*c.set)(false);
        EXPECT_EQ(own.count(), 0);
        EXPECT_EQ(applying.count(), 0);
        (model.*c.set)(true);
        ASSERT_EQ(own.count(), 1);
        EXPECT_TRUE(own.at(0).at(0).toBool());
        // The applying signal follows every change of a choice, even when its value stays the
        // same: the never-ask choice sends it with false, since that choice alone applies nothing.
        ASSERT_EQ(applying.count(), 1);
        EXPECT_EQ(applying.at(0).at(0).toBool(), c.enablesApplying);
        EXPECT_EQ(model.isApplyingAvailable(), c.enablesApplying);
        (model.*c.set)(true);
        // Setting true a second time is no change, so both counts stay at 1.
        EXPECT_EQ(own.count(), 1);
        EXPECT_EQ(applying.count(), 1);
        (model.*c.set)(false);
        ASSERT_EQ(own.count(), 2);
        EXPECT_FALSE(own.at(1).at(0).toBool());
        ASSERT_EQ(applying.count(), 2);
        EXPECT_FALSE(applying.at(1).at(0).toBool());
    }

    // the two descriptive properties signal only themselves
    QSignalSpy applying(&model, &ScoreMigrationDialogModel::isApplyingAvailableChanged);
    QSignalSpy available(&model, &ScoreMigrationDialogModel::isAutomaticPlacementAvailableChanged);
    QSignalSpy version(&model, &ScoreMigrationDialogModel::creationAppVersionChanged);
    // Both properties already have these values from the score, so neither may signal.
    model.setIsAutomaticPlacementAvailable(false);
    model.setCreationAppVersion("3.6.0");
    EXPECT_EQ(available.count() + version.count(), 0);
    model.setIsAutomaticPlacementAvailable(true);
    model.setCreationAppVersion("2.3.2");
    // Of the two equal calls only the first is a change, hence the single version signal below.
    model.setCreationAppVersion("2.3.2");
    ASSERT_EQ(available.count(), 1);
    EXPECT_TRUE(available.at(0).at(0).toBool());
    ASSERT_EQ(version.count(), 1);
    EXPECT_EQ(version.at(0).at(0).toString(), "2.3.2");
    EXPECT_EQ(applying.count(), 0);

    // a score of format 2.99 or older may get automatic placement
    MasterScore* older = readWritten("older.cvcx", oldXml("2.06", "2.3.2"));
    ASSERT_NE(older, nullptr);
    EXPECT_TRUE(ScoreMigrationDialogModel(older).isAutomaticPlacementAvailable());
}

TEST_F(MigrationDialog, ReleaseVideoLinkGoesToTheDesktop)
{
    struct Case {
        QLocale locale;
        const char* url;
    };
    // China gets its own address. Germany stands for a locale with no special case, which falls
    // back to the international one.
    const Case cases[] = { { QLocale(QLocale::English, QLocale::UnitedStates),
                             ScoreMigrationDialogModel::internationalVideoUrl },
                           { QLocale(QLocale::Chinese, QLocale::China), ScoreMigrationDialogModel::chineseVideoUrl },
                           { QLocale(QLocale::German, QLocale::Germany),
                             ScoreMigrationDialogModel::internationalVideoUrl } };
    // If both addresses were the same, the cases below could not show which one had been picked.
    EXPECT_STRNE(ScoreMigrationDialogModel::internationalVideoUrl, ScoreMigrationDialogModel::chineseVideoUrl);
    // A default-constructed QLocale takes the current default, which is put back at the end of the
    // test.
    const QLocale before;
    UrlCatcher catcher;
    // Sends https addresses that would go to the browser to the catcher's open slot instead. The
    // registration holds for the whole process and must be removed before the catcher goes out of
    // scope.
    QDesktopServices::setUrlHandler("https", &catcher, "open");
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.locale.name()));
        // The default locale has to be set before the score is opened, because the opening is what
        // brings up the dialog and its link.
        QLocale::setDefault(c.locale);
        catcher.urls.clear();
        ASSERT_NE(openOld(QString("old%1.cvcx").arg(++n)), nullptr);
        ScoreMigrationDialog* d = theDialog();
        ASSERT_NE(d, nullptr);
        QQuickItem* link = item(d, "releaseVideoLink");
        // the page links to the page the model opens
        EXPECT_EQ(link->property("target").toString(), c.url);
        EXPECT_TRUE(link->property("text").toString().contains(c.url));
        // An explicit point replaces the centre that click would use, so the press lands near the
        // left end of the link, halfway down.
        click(d, "releaseVideoLink", QPointF(20, link->height() / 2));
        ASSERT_EQ(catcher.urls.size(), 1u);
        EXPECT_EQ(catcher.urls.front(), QUrl(c.url));
        // the question stays open
        EXPECT_EQ(dialogs().size(), 1);
        // theDialog accepts exactly one visible window, so this one has to be gone before the next
        // round opens its score.
        d->close();
    }
    QDesktopServices::unsetUrlHandler("https");
    QLocale::setDefault(before);
}

}  // namespace tst_scoremigrationdialog

