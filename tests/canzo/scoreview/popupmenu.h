#ifndef CV_TEST_POPUPMENU_H
#define CV_TEST_POPUPMENU_H

// Runs a context menu as the user does: waits for it to pop up, records its
// entries and chooses one by its action's data, or closes it.

#include <functional>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace CvTest {

// One entry of a menu as it popped up.
struct MenuEntry {
    QString text;   // the entry's text, or a submenu's title
    QString name;   // the action's data
    bool enabled = true;
    bool separator = false;
    std::vector<QString> submenu;   // the data of a submenu's actions
};

// Calls open, which pops a menu up, and hands the menu to act once it is
// up; false when no menu came.
inline bool withPopup(const std::function<void()>& open, const std::function<void(QMenu*)>& act)
{
    bool done = false;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&]() {
        auto menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || done) {
            return;
        }
        done = true;
        act(menu);
    });
    timer.start(10);
    open();
    return done;
}

// Calls open, which pops a menu up, and chooses the entry named choose in
// it (none when empty); the entries the menu showed.
inline std::vector<MenuEntry> runPopup(const std::function<void()>& open, const QString& choose)
{
    std::vector<MenuEntry> seen;
    const bool done = withPopup(open, [&](QMenu* menu) {
        QAction* chosen = nullptr;
        for (QAction* a : menu->actions()) {
            MenuEntry en;
            en.text = a->menu() ? a->menu()->title() : a->text();
            en.name = a->data().toString();
            en.enabled = a->isEnabled();
            en.separator = a->isSeparator();
            if (a->menu()) {
                for (QAction* sub : a->menu()->actions()) {
                    en.submenu.push_back(sub->data().toString());
                }
            }
            seen.push_back(en);
            if (!choose.isEmpty() && en.name == choose) {
                chosen = a;
            }
        }
        if (chosen) {
            menu->setActiveAction(chosen);
            QTest::keyClick(menu, Qt::Key_Return);
        } else {
            menu->close();
        }
    });
    EXPECT_TRUE(done);
    return seen;
}

}  // namespace CvTest

#endif
