// The dock of the timeline.

#include "tdockwidget.h"

#include <QEvent>
#include <QSplitter>

namespace Cv {

// Builds the timeline's dock around an empty splitter that others fill through getSplitter().
// Closing emits closed(false) before the base class handles the event, and a language change sets
// the title again, while the object name stays untranslated as a fixed key.
TDockWidget::TDockWidget(QWidget* parent) : QDockWidget(parent, Qt::WindowFlags())
{
    setFocusPolicy(Qt::NoFocus);
    splitter = new QSplitter;
    splitter->setHandleWidth(0);
    setWidget(splitter);
    setAllowedAreas(Qt::DockWidgetAreas(Qt::TopDockWidgetArea | Qt::BottomDockWidgetArea));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setWindowTitle(tr("Timeline"));
    setObjectName("Timeline");
}

void TDockWidget::closeEvent(QCloseEvent* event)
{
    emit closed(false);
    QDockWidget::closeEvent(event);
}

void TDockWidget::changeEvent(QEvent* event)
{
    QDockWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        setWindowTitle(tr("Timeline"));
    }
}

}  // namespace Cv
