#include "accessiblescoreview.h"

#include <QWindow>

#include "appglobals.h"
#include "mainwindow.h"
#include "model/score.h"
#include "scoreview.h"

namespace Cv {

AccessibleScoreView::AccessibleScoreView(ScoreView* view)
    : QAccessibleWidget(view, QAccessible::Client, QString()), _view(view)
{
}

QAccessibleInterface* AccessibleScoreView::ScoreViewFactory(const QString& className, QObject* object)
{
    if (object && className == QLatin1String("Cv::ScoreView") && object->isWidgetType()) {
        return new AccessibleScoreView(static_cast<ScoreView*>(object));
    }
    return nullptr;
}

int AccessibleScoreView::childCount() const
{
    return 0;
}

QAccessibleInterface* AccessibleScoreView::child(int) const
{
    return nullptr;
}

QAccessibleInterface* AccessibleScoreView::parent() const
{
    return QAccessibleWidget::parent();
}

QRect AccessibleScoreView::rect() const
{
    return QAccessibleWidget::rect();
}

bool AccessibleScoreView::isValid() const
{
    return true;
}

QAccessible::State AccessibleScoreView::state() const
{
    QAccessible::State st = QAccessibleWidget::state();
    st.focusable = true;
    st.selectable = true;
    st.active = true;
    return st;
}

QAccessible::Role AccessibleScoreView::role() const
{
    return QAccessible::StaticText;
}

QString AccessibleScoreView::text(QAccessible::Text t) const
{
    Score* score = _view->score();
    switch (t) {
    case QAccessible::Name:
        return score ? score->title() : QString();
    case QAccessible::Description:
    case QAccessible::Value: {
        if (!score) {
            return QString();
        }
        const QString message = score->accessibleMessage();
        const QString info = score->accessibleInfo();
        if (message.isEmpty()) {
            return info;
        }
        // a message is announced once
        score->setAccessibleMessage(QString());
        return info.isEmpty() ? message : tr("%1, %2").arg(message, info);
    }
    default:
        return QString();
    }
}

QWindow* AccessibleScoreView::window() const
{
    return canzo ? mainWindowWidget()->windowHandle() : QAccessibleWidget::window();
}

void* AccessibleScoreView::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ValueInterface) {
        return static_cast<QAccessibleValueInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

void AccessibleScoreView::setCurrentValue(const QVariant& value)
{
    if (Score* score = _view->score()) {
        score->setAccessibleInfo(value.toString().remove(QLatin1Char(':')).remove(QLatin1Char(';')));
    }
}

QVariant AccessibleScoreView::currentValue() const
{
    Score* score = _view->score();
    return score ? QVariant(score->accessibleInfo()) : QVariant(QString());
}

QVariant AccessibleScoreView::maximumValue() const
{
    return QVariant(QString());
}

QVariant AccessibleScoreView::minimumValue() const
{
    return QVariant(QString());
}

QVariant AccessibleScoreView::minimumStepSize() const
{
    return QVariant(QString());
}

}  // namespace Cv
