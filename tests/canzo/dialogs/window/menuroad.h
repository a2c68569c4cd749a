#ifndef CV_TEST_MENUROAD_H
#define CV_TEST_MENUROAD_H

// What the road tests of the score dialogs share: an entry of the menu bar
// found by its command, chosen with its dialog answered; and what the laid
// out pages show, measures per system.

#include <vector>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "canzo/scoreview/viewroad.h"
#include "model/measure.h"
#include "modalscript.h"
#include "model/page.h"
#include "shortcut.h"
#include "model/system.h"

namespace CvTest {

// The menu bar's entry for the command, in any submenu; its menu path is
// checked by the caller through the texts.
inline QAction* menuCommand(QMenu* menu, const QString& name, QStringList* path)
{
    for (QAction* a : menu->actions()) {
        if (a->menu()) {
            path->append(QString(a->menu()->title()).remove('&'));
            if (QAction* found = menuCommand(a->menu(), name, path)) {
                return found;
            }
            path->removeLast();
        } else if (a->data().toString() == name) {
            path->append(QString(a->text()).remove('&'));
            return a;
        }
    }
    return nullptr;
}

inline QAction* menuBarCommand(QMenuBar* bar, const QString& name, QStringList* path)
{
    for (QAction* m : bar->actions()) {
        if (!m->menu()) {
            continue;
        }
        path->clear();
        path->append(QString(m->text()).remove('&'));
        if (QAction* a = menuCommand(m->menu(), name, path)) {
            return a;
        }
    }
    path->clear();
    return nullptr;
}

// Triggers the action and lets the event loop run until the script has
// answered n boxes: the dialogs shown without blocking are answered too.
// Only one script may live at a time: one whose steps are used up rejects
// what comes next.
inline void triggerAnswered(QAction* action, ModalScript& script, int n = 1)
{
    EXPECT_TRUE(action->isEnabled()) << qPrintable(action->data().toString());
    action->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&]() { return script.answered() >= n && !QApplication::activeModalWidget(); }, 20000))
        << "boxes answered: " << script.answered();
    QApplication::processEvents();
}

// The standard key of a command while the test runs: tests start with none.
class StandardKey
{
public:
    StandardKey(const char* command, const QKeySequence& key) : _action(Cv::getAction(command))
    {
        _action->setShortcut(key);
    }
    ~StandardKey() { _action->setShortcuts(QList<QKeySequence>()); }

private:
    QAction* _action;
};

// The number of measures of each laid-out system, page by page.
inline std::vector<int> measuresPerSystem(const Cv::Score* score)
{
    std::vector<int> counts;
    for (const Cv::Page* page : score->pages()) {
        for (const Cv::System* s : page->systems()) {
            int n = 0;
            for (const Cv::MeasureBase* mb : s->measures()) {
                n += mb->isMeasure();
            }
            if (n) {
                counts.push_back(n);
            }
        }
    }
    return counts;
}

inline int laidOutMeasures(const Cv::Score* score)
{
    int n = 0;
    for (int c : measuresPerSystem(score)) {
        n += c;
    }
    return n;
}

}  // namespace CvTest

#endif
