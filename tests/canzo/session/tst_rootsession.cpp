// The program started by root, as the README's set-up and the tests run it,
// with no switch of its own: the web engine's sandbox cannot run there, so
// the program switches it off itself and shows its web pages without it:
// the start center's page, and the web login of Save Online. Run by the
// application tests (AppInstanceSessionAsRoot): a first start with fresh
// settings, and a start after an unclean end.

#include <QAction>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QQuickItem>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "appglobals.h"
#include "cantovia.h"
#include "earlyanswer.h"
#include "canzo/telemetry/permissiondialogs.h"
#include "file/scorebrowser.h"
#include "file/scorelistwidget.h"
#include "model/masterscore.h"
#include "online/mywebview.h"
#include "online/startcenter.h"
#include "prefs/preferences.h"
#include "session.h"
#include "sessionsteps.h"
#include "shortcut.h"

namespace tst_rootsession {

using namespace CvTest;

bool isRestoreQuestion(QWidget* w)
{
    auto box = qobject_cast<QMessageBox*>(w);
    return box && box->text().contains("Restore session?");
}

// Answers what comes before the window: the usage-report question with
// "Don't send", "Restore session?" with Yes. Made with the application
// object, before the program's start-up runs.
class EarlyAnswers : public QObject
{
public:
    EarlyAnswers()
    {
        connect(&_poll, &QTimer::timeout, this, [this]() { poll(); });
        _poll.start(20);
    }
    int usageQuestions = 0;
    int restoreQuestions = 0;

    static EarlyAnswers* current;
    static void install() { current = new EarlyAnswers; }

private:
    void poll()
    {
        Cv::TelemetryPermissionDialog* d = shownPermissionDialog();
        QQuickItem* no = d && d->rootObject() ? d->rootObject()->findChild<QQuickItem*>("rejectButton") : nullptr;
        if (no && no->property("text").toString() == "Don't send" && no->width() > 0 && _answer.due(d, d)) {
            usageQuestions += _answer.first(d) ? 1 : 0;
            const QPointF middle(no->width() / 2, no->height() / 2);
            QTest::mouseClick(d, Qt::LeftButton, Qt::NoModifier, no->mapToScene(middle).toPoint());
            return;
        }
        QWidget* modal = QApplication::activeModalWidget();
        if (isRestoreQuestion(modal) && _answer.due(modal, modal->windowHandle())) {
            restoreQuestions += _answer.first(modal) ? 1 : 0;
            QTest::mouseClick(static_cast<QMessageBox*>(modal)->button(QMessageBox::Yes), Qt::LeftButton);
        }
    }
    QTimer _poll;
    EarlyAnswer _answer;
};

EarlyAnswers* EarlyAnswers::current = nullptr;

// The File menu's entry of the action, as the user finds it.
QAction* fileMenuEntry(const char* name)
{
    QAction* action = Cv::getAction(name);
    for (QAction* m : window()->menuBar()->actions()) {
        if (m->menu() && m->menu()->objectName() == "File" && m->menu()->actions().contains(action)) {
            return action;
        }
    }
    return nullptr;
}

int webViews()
{
    int n = 0;
    for (QWidget* w : QApplication::allWidgets()) {
        n += qobject_cast<QWebEngineView*>(w) ? 1 : 0;
    }
    return n;
}

// The web engine runs the view's page in a render process of its own;
// false when none started within a minute.
bool pageRendered(QWebEngineView* view)
{
    return waitFor([view]() { return view->page()->renderProcessPid() > 0; }, 60000);
}

// The start center at start: the recent-score grid and its two buttons,
// and beside them the start page in the web engine; closed with its Close
// button.
void startCenterWithItsPage(Session& s)
{
    s.step("the start center shows its start page");
    Cv::Startcenter* sc = window()->startcenter();
    ASSERT_NE(sc, nullptr);
    ASSERT_TRUE(waitFor([sc]() { return sc->isVisible(); }));
    EXPECT_EQ(QApplication::activeModalWidget(), sc);
    EXPECT_TRUE(Cv::getAction("startcenter")->isChecked());
    ASSERT_NE(sc->webView(), nullptr);
    EXPECT_EQ(webViews(), 1);
    EXPECT_EQ(sc->horizontalLayout->count(), 2);
    EXPECT_TRUE(sc->webView()->isVisible());
    EXPECT_TRUE(pageRendered(sc->webView())) << "the web engine never answered";
    ASSERT_FALSE(sc->recentPage->scoreLists().isEmpty());
    QListWidget* first = sc->recentPage->scoreLists().first();
    ASSERT_GT(first->count(), 0);
    EXPECT_EQ(first->item(0)->text(), QString::fromUtf8("Create New Score…"));

    s.step("the start center closes");
    QTest::mouseClick(sc->closeButton, Qt::LeftButton);
    EXPECT_TRUE(waitFor([sc]() { return !sc->isVisible(); }));
    EXPECT_FALSE(Cv::getAction("startcenter")->isChecked());
    EXPECT_TRUE(window()->isVisible());
}

TEST(RootSession, FirstStart)
{
    qAddPreRoutine(&EarlyAnswers::install);
    Session session([](Session& s) {
        s.step("the usage question and the wizard were answered");
        ASSERT_NE(EarlyAnswers::current, nullptr);
        EXPECT_EQ(EarlyAnswers::current->usageQuestions, 1);
        EXPECT_TRUE(Cv::canzoFirstStart);
        EXPECT_FALSE(Cv::preferences.getBool("application/telemetry/allowed"));
        EXPECT_FALSE(Cv::preferences.getBool("application/startup/firstStart"));
        startCenterWithItsPage(s);
        s.step("quit");
        s.discardChanges();
        window()->close();
    });
    session.leftToScript = [](QWidget* w) { return w->inherits("Cv::Startcenter"); };
    EXPECT_EQ(session.run(), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

// The score of the command line opens without the start center, which the
// user opens from the File menu over it; Save Online opens the web login's
// page, which the user closes, twice.
TEST(RootSession, AfterAnUncleanEnd)
{
    qAddPreRoutine(&EarlyAnswers::install);
    const QString scorePath = qEnvironmentVariable("HOME") + "/Flute_Piece.cvcx";
    Session session([&scorePath](Session& s) {
        s.step("the last session was offered");
        ASSERT_NE(EarlyAnswers::current, nullptr);
        EXPECT_EQ(EarlyAnswers::current->restoreQuestions, 1);
        EXPECT_EQ(EarlyAnswers::current->usageQuestions, 0);
        EXPECT_FALSE(Cv::canzoFirstStart);
        s.step("the score of the command line, without the start center");
        EXPECT_EQ(window()->startcenter(), nullptr) << "the start center was shown";
        s.step("File > Start Center");
        QAction* startCenter = fileMenuEntry("startcenter");
        ASSERT_NE(startCenter, nullptr);
        startCenter->trigger();
        startCenterWithItsPage(s);
        ASSERT_NE(window()->currentScore(), nullptr);
        EXPECT_EQ(window()->currentScore()->masterScore()->fileInfo().absoluteFilePath(), scorePath);
        const int measures = window()->currentScore()->masterScore()->nmeasures();

        for (int round = 1; round <= 2; ++round) {
            s.step(QString("File > Save Online, round %1").arg(round));
            QAction* saveOnline = fileMenuEntry("file-save-online");
            ASSERT_NE(saveOnline, nullptr);
            QString name;
            QUrl page;
            const bool answered = withModal(s, [saveOnline]() { saveOnline->trigger(); },
                                            { [&](QWidget* w) {
                                                auto view = qobject_cast<QWebEngineView*>(w);
                                                ASSERT_NE(view, nullptr) << w->metaObject()->className();
                                                name = view->objectName();
                                                page = view->page()->requestedUrl();
                                                view->close();
                                            } });
            ASSERT_TRUE(answered) << round;
            EXPECT_EQ(name, "loginWebView");
            EXPECT_FALSE(page.isEmpty()) << "no login page asked for, round " << round;
            EXPECT_TRUE(waitFor([]() { return QApplication::activeModalWidget() == nullptr; })) << round;
        }

        s.step("the score is still there");
        EXPECT_TRUE(window()->isVisible());
        ASSERT_NE(window()->currentScore(), nullptr);
        EXPECT_EQ(window()->currentScore()->masterScore()->nmeasures(), measures);
        s.discardChanges();
        window()->close();
    });
    session.leftToScript = [](QWidget* w) { return w->inherits("Cv::Startcenter") || isRestoreQuestion(w); };
    EXPECT_EQ(session.run({ scorePath }), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

}  // namespace tst_rootsession
