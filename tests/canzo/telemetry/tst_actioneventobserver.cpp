// The action observer: what it reads of a menu or a tool button, and that
// its application-wide filter lets every event through.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPair>
#include <QTest>
#include <QToolButton>
#include <QVariantMap>
#include <QWidget>

#include "actioneventobserver.h"

namespace tst_actioneventobserver {

using namespace Cv;

// Tests extractActionData by direct calls on widgets built on the stack, and eventFilter both
// through qApp and by a direct call. The first test has an observer of its own. The second uses
// the shared one from instance(), so the score state it sets stays on that object after the test.
TEST(ActionEventObserver, ActionDataOfMenusAndButtons)
{
    ActionEventObserver observer;
    const QPair<QString, QString> none;

    // A menu with entries but no active one gives the same empty pair as a plain widget or a null
    // pointer.
    QMenu empty;
    empty.addAction("Undo");
    EXPECT_EQ(observer.extractActionData(&empty), none);
    QWidget plain;
    EXPECT_EQ(observer.extractActionData(&plain), none);
    EXPECT_EQ(observer.extractActionData(nullptr), none);

    // A map gives its actionName value and a string gives itself. The number 5 gives an empty
    // action but still the menu category, so the result differs from none.
    const struct {
        const char* name;
        QVariant data;
        const char* action;
    } menuCases[] = {
        { "map", QVariantMap { { "actionName", "undo" } }, "undo" },
        { "string", QString("redo"), "redo" },
        { "number", 5, "" },
    };
    for (const auto& c : menuCases) {
        QMenu menu;
        menu.addAction("Other");
        QAction* active = menu.addAction("Edit");
        active->setData(c.data);
        menu.setActiveAction(active);
        EXPECT_EQ(observer.extractActionData(&menu), qMakePair(QString("menu item click"), QString(c.action)))
            << c.name;
    }

    QToolButton button;
    EXPECT_EQ(observer.extractActionData(&button), none);
    QAction play("Play");
    play.setData("play");
    button.setDefaultAction(&play);
    EXPECT_EQ(observer.extractActionData(&button), qMakePair(QString("button clicked"), QString("play")));
}

TEST(ActionEventObserver, TheFilterConsumesNothing)
{
    ActionEventObserver* observer = ActionEventObserver::instance();
    EXPECT_EQ(ActionEventObserver::instance(), observer);
    qApp->installEventFilter(observer);
    QLineEdit edit;
    edit.show();
    QTest::keyClicks(&edit, "ab");
    EXPECT_EQ(edit.text(), "ab");
    // The typed text shows only that events arrived; this direct call checks the return value
    // itself.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_C, Qt::NoModifier, "c");
    EXPECT_FALSE(observer->eventFilter(&edit, &press));
    qApp->removeEventFilter(observer);

    observer->setScoreState(STATE_NOTE_ENTRY);
    EXPECT_EQ(observer->scoreState(), STATE_NOTE_ENTRY);
}

}  // namespace tst_actioneventobserver
