/*
 * Holds the score state it is handed, reads a category and an action name out of menus and tool
 * buttons on request, and lets filtered events pass on to their targets.
 */
#include "actioneventobserver.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>
#include <QVariantMap>

namespace Cv {

ActionEventObserver::ActionEventObserver(QObject* parent) : QObject(parent) {}

ActionEventObserver* ActionEventObserver::instance()
{
    // Never deleted, so the pointer stays valid until the process ends.
    static ActionEventObserver* observer = new ActionEventObserver;
    return observer;
}

bool ActionEventObserver::eventFilter(QObject*, QEvent*)
{
    return false;
}

QPair<QString, QString> ActionEventObserver::extractActionData(QObject* watched)
{
    QPair<QString, QString> result;
    if (auto menu = qobject_cast<QMenu*>(watched)) {
        if (QAction* action = menu->activeAction()) {
            result.first = "menu item click";
            // A menu action carries its name either as a plain string or under a key of a map;
            // with other data the category is set and the name stays empty.
            const QVariant data = action->data();
            if (data.type() == QVariant::String) {
                result.second = data.toString();
            } else if (data.type() == QVariant::Map) {
                result.second = data.toMap().value("actionName").toString();
            }
        }
    } else if (auto button = qobject_cast<QToolButton*>(watched)) {
        if (QAction* action = button->defaultAction()) {
            result.first = "button clicked";
            result.second = action->data().toString();
        }
    }
    return result;
}

void ActionEventObserver::setScoreState(Cv::ScoreState state)
{
    _scoreState = state;
}

}  // namespace Cv
