#include "cvquickview.h"

#include <QApplication>
#include <QKeyEvent>
#include <QQuickItem>
#include <QtQml>

#include "appglobals.h"
#include "cantovia.h"
#include "focuschainbreak.h"
#include "qmlmenuitem.h"
#include "qmlmenuseparator.h"
#include "qmlnativemenu.h"
#include "scoreview/scoreview.h"

namespace Cv {

CvQuickView::CvQuickView(const QUrl& source, QWindow* parent) : QQuickView(parent)
{
    init();
    setSource(source);
}

CvQuickView::CvQuickView(QQmlEngine* engine, QWindow* parent) : QQuickView(engine, parent)
{
    init();
}

void CvQuickView::registerQmlTypes()
{
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    qmlRegisterType<FocusChainBreak>("Cantovia.Utils", 3, 3, "FocusChainBreak");
    qmlRegisterType<QmlNativeMenu>("Cantovia.Utils", 3, 3, "Menu");
    qmlRegisterType<QmlMenuItem>("Cantovia.Utils", 3, 3, "MenuItem");
    qmlRegisterType<QmlMenuSeparator>("Cantovia.Utils", 3, 3, "MenuSeparator");
}

void CvQuickView::init()
{
    registerQmlTypes();
    connect(this, &QQuickView::statusChanged, this, &CvQuickView::onStatusChanged);
}

static FocusChainBreak* findFocusChainBreak(QObject* o)
{
    if (!o) {
        return nullptr;
    }
    if (auto b = qobject_cast<FocusChainBreak*>(o)) {
        return b;
    }
    if (auto item = qobject_cast<QQuickItem*>(o)) {
        for (QQuickItem* c : item->childItems()) {
            if (FocusChainBreak* b = findFocusChainBreak(c)) {
                return b;
            }
        }
    }
    return nullptr;
}

void CvQuickView::onStatusChanged(QQuickView::Status status)
{
    if (status != QQuickView::Ready) {
        return;
    }
    if (FocusChainBreak* b = findFocusChainBreak(rootObject())) {
        connect(b, &FocusChainBreak::requestFocusTransfer, this, &CvQuickView::transferFocus);
    }
}

void CvQuickView::focusInEvent(QFocusEvent* event)
{
    focusWidgetBefore = QApplication::focusWidget();
    QQuickView::focusInEvent(event);
}

void CvQuickView::transferFocus(bool forward)
{
    if (!focusWidgetBefore) {
        return;
    }
    QWidget* w = forward ? focusWidgetBefore->nextInFocusChain() : focusWidgetBefore->previousInFocusChain();
    if (w) {
        w->setFocus(Qt::OtherFocusReason);
    }
}

void CvQuickView::keyPressEvent(QKeyEvent* event)
{
    QQuickView::keyPressEvent(event);
    if (event->isAccepted() || event->key() != Qt::Key_Escape || event->modifiers() != Qt::NoModifier) {
        return;
    }
    if (canzo) {
        if (ScoreView* v = canzo->currentScoreView()) {
            v->activateWindow();
        }
        canzo->focusScoreView();
    }
    event->accept();
}

}  // namespace Cv
