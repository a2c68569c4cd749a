// The main window built with real widgets: names, status bar, tool bars,
// screen scaling, the application-wide event filter and the inspector refresh.

#include <gtest/gtest.h>

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTest>
#include <QToolBar>

#include "appglobals.h"
#include "apprun.h"
#include "cantovia.h"
#include "core/canzo.h"
#include "inspector/inspector.h"
#include "model/masterscore.h"
#include "prefs/preferences.h"
#include "settingsfolder.h"

namespace tst_mainwindow {

using namespace Cv;

// An editor that counts the Escape keys it gets.
class EscapeEditor : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;
    int escapes = 0;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        escapes += e->key() == Qt::Key_Escape;
        QLineEdit::keyPressEvent(e);
    }
};

class MainWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
        QSettings::setDefaultFormat(QSettings::IniFormat);
        Cv::preferences.init(false);
        guiScaling = 0.0;
        userDPI = 0.0;
    }
    void TearDown() override
    {
        qApp->removeEventFilter(window.get());
        window.reset();
        guiScaling = 0.0;
        userDPI = 0.0;
        Canzo::testMode = false;
        scriptTestMode = false;
    }

    void makeWindow()
    {
        window = std::make_unique<Cantovia>();
        qApp->installEventFilter(window.get());
    }

    CvTest::SettingsFolder dir;
    std::unique_ptr<Cantovia> window;
};

TEST_F(MainWindow, NamesStatusBarAndToolBars)
{
    makeWindow();
    EXPECT_EQ(window->objectName(), "Cantovia");
    EXPECT_EQ(window->windowTitle(), "Cantovia 3 Portable AppImage");
    EXPECT_EQ(CantoviaCore::canzoCore, static_cast<CantoviaCore*>(window.get()));
    window->resize(1000, 700);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));

    // status bar, left to right: two spacers, the mode label, the position label
    QList<QWidget*> widgets = window->statusBar()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    widgets.erase(std::remove_if(widgets.begin(), widgets.end(),
                                 [](QWidget* w) { return !w->isVisible() || w->inherits("QSizeGrip"); }),
                  widgets.end());
    std::sort(widgets.begin(), widgets.end(), [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
    QStringList names;
    for (QWidget* w : widgets) {
        names << w->objectName();
    }
    EXPECT_EQ(names, QStringList({ "", "", "modeLabel", "decoration widget" }));
    EXPECT_FALSE(window->findChild<QLabel*>("modeLabel")->autoFillBackground());

    // seven tool bars in two rows at the top
    QStringList bars;
    for (QToolBar* b : window->findChildren<QToolBar*>(QString(), Qt::FindDirectChildrenOnly)) {
        bars << b->objectName();
        EXPECT_EQ(window->toolBarArea(b), Qt::TopToolBarArea) << qPrintable(b->objectName());
    }
    EXPECT_EQ(bars, QStringList({ "file-operations", "transport-tools", "pitch-tools", "foto-tools", "feedback-tools",
                                  "entry-tools", "workspaces-tools" }));
    auto bar = [this](const char* name) { return window->findChild<QToolBar*>(name); };
    EXPECT_FALSE(window->toolBarBreak(bar("feedback-tools")));
    EXPECT_TRUE(window->toolBarBreak(bar("entry-tools")));
    EXPECT_FALSE(window->toolBarBreak(bar("workspaces-tools")));
    EXPECT_EQ(bar("file-operations")->y(), bar("feedback-tools")->y());
    EXPECT_EQ(bar("entry-tools")->y(), bar("workspaces-tools")->y());
    EXPECT_GT(bar("entry-tools")->y(), bar("file-operations")->y());
    EXPECT_FALSE(bar("feedback-tools")->isMovable());
    EXPECT_FALSE(bar("feedback-tools")->isFloatable());
    // the second break ends the rows: a tool bar added later starts a third
    QToolBar* later = window->addToolBar("later");
    EXPECT_TRUE(window->toolBarBreak(later));

    EXPECT_EQ(window->centralWidget()->objectName(), "pane");
    EXPECT_NE(window->findChild<QWidget*>("mainscore"), nullptr);
    EXPECT_NE(window->findChild<QWidget*>("splitter"), nullptr);
}

TEST_F(MainWindow, GuiScalingFromTheMonitorResolution)
{
    const struct {
        double dpi;
        double given;
        double scaling;
    } cases[] = {
        { 100.0, 0.0, 1.0 },
        { 90.0, 0.0, 1.0 },
        { 103.0, 0.0, 103.0 / 96.0 },
        { 89.0, 0.0, 89.0 / 96.0 },
        { 144.0, 1.25, 1.25 },
    };
    for (const auto& c : cases) {
        userDPI = c.dpi;
        guiScaling = c.given;
        makeWindow();
        EXPECT_DOUBLE_EQ(guiScaling, c.scaling) << c.dpi;
        EXPECT_DOUBLE_EQ(window->physicalDotsPerInch(), c.dpi);
        EXPECT_EQ(window->iconSize(), QSize(int(28 * c.scaling), int(24 * c.scaling))) << c.dpi;
        TearDown();
    }
}

TEST_F(MainWindow, StatusTipsAreSwallowed)
{
    makeWindow();
    QWidget* child = window->centralWidget();
    QStatusTipEvent tip("hover text");
    QApplication::sendEvent(child, &tip);
    EXPECT_TRUE(window->statusBar()->currentMessage().isEmpty());

    // without the filter the status bar would show it
    qApp->removeEventFilter(window.get());
    QApplication::sendEvent(child, &tip);
    EXPECT_EQ(window->statusBar()->currentMessage(), "hover text");
}

TEST_F(MainWindow, ALetterInAnOpenMenuPicksTheEntry)
{
    makeWindow();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));

    // a menu entry with the mnemonic S, and a command on the key S that works everywhere
    QMenu menu(window.get());
    int saved = 0;
    int soloed = 0;
    QAction* save = menu.addAction("&Save");
    QObject::connect(save, &QAction::triggered, [&saved]() { ++saved; });
    QAction solo("Solo", window.get());
    solo.setShortcut(QKeySequence(Qt::Key_S));
    solo.setShortcutContext(Qt::ApplicationShortcut);
    window->addAction(&solo);
    QObject::connect(&solo, &QAction::triggered, [&soloed]() { ++soloed; });

    const struct {
        bool filter;
        int saved;
        int soloed;
    } cases[] = {
        { true, 1, 0 },
        { false, 0, 1 },  // what the filter prevents
    };
    for (const auto& c : cases) {
        saved = soloed = 0;
        if (!c.filter) {
            qApp->removeEventFilter(window.get());
        }
        menu.popup(window->mapToGlobal(QPoint(10, 10)));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
        QTest::keyClick(&menu, Qt::Key_S);
        EXPECT_EQ(saved, c.saved) << c.filter;
        EXPECT_EQ(soloed, c.soloed) << c.filter;
        menu.close();
    }
}

// Escape reaches the editor first, then the focus goes back to the score area.
TEST_F(MainWindow, EscapeReturnsTheFocus)
{
    makeWindow();
    auto editor = new EscapeEditor(window->centralWidget());
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    editor->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), editor);

    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(editor->escapes, 1);
    EXPECT_EQ(QApplication::focusWidget(), window.get());

    // with a modifier Escape is the editor's alone
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_Escape, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), editor);
}

TEST_F(MainWindow, AHiddenInspectorIsRefreshedOnlyInTestRuns)
{
    makeWindow();
    MasterScore score;
    window->setCurrentScore(&score);
    window->updateInspector();
    EXPECT_EQ(window->inspector(), nullptr);

    window->showInspector(false);
    Inspector* inspector = window->inspector();
    ASSERT_NE(inspector, nullptr);
    window->updateInspector();
    EXPECT_EQ(inspector->score(), nullptr);

    for (bool* flag : { &Canzo::testMode, &scriptTestMode }) {
        inspector->update(nullptr);
        *flag = true;
        window->updateInspector();
        EXPECT_EQ(inspector->score(), &score);
        *flag = false;
    }

    // a visible inspector follows in any run
    inspector->update(nullptr);
    window->show();
    window->showInspector(true);
    window->updateInspector();
    EXPECT_EQ(inspector->score(), &score);
    window->setCurrentScore(nullptr);
}

TEST(MainWindowOnline, SavingOnlineWithoutCredentialsFails)
{
    CvTest::AppHome home;
    const CvTest::AppResult r = home.run({ "--save-online", "a.cvcx" });
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("No login credentials stored. Please sign in via the GUI.\n")) << qPrintable(r.err);
}

}  // namespace tst_mainwindow
