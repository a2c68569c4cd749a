/*
 * Hosts a QML view inside a dock and keeps it in step with the application's palette and language.
 * The view is created by the first getView call, which setSource and setupStyle go through, while
 * the other methods test for it first. setSource installs the style before it loads the QML, so
 * that bindings to globalStyle resolve on the first pass.
 */
#include "qmldockwidget.h"

#include <QApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>

#include "cvquickview.h"
#include "qmlstyle.h"

namespace Cv {

QmlDockWidget::QmlDockWidget(QQmlEngine* e, QWidget* parent, Qt::WindowFlags flags)
    : QDockWidget(parent, flags), engine(e)
{
}

QmlDockWidget::QmlDockWidget(QQmlEngine* e, const QString& title, QWidget* parent, Qt::WindowFlags flags)
    : QDockWidget(title, parent, flags), engine(e)
{
}

CvQuickView* QmlDockWidget::getView()
{
    if (!view) {
        view = engine ? new CvQuickView(engine, nullptr) : new CvQuickView(QUrl(), nullptr);
        // The container takes over ownership of the view, and setWidget hands the container to the
        // dock.
        QWidget* container = QWidget::createWindowContainer(view, this);
        container->setFocusPolicy(Qt::TabFocus);
        setWidget(container);
    }
    return view;
}

void QmlDockWidget::setupStyle()
{
    CvQuickView* v = getView();
    v->setColor(QApplication::palette().color(QPalette::Window));
    if (styleObject) {
        // Deletion is deferred, so the old object is still alive while the context property moves
        // to the new one.
        styleObject->deleteLater();
    }
    styleObject = new QmlStyle(QApplication::palette(), this);
    v->rootContext()->setContextProperty("globalStyle", styleObject);
}

void QmlDockWidget::setSource(const QUrl& url)
{
    CvQuickView* v = getView();
    setupStyle();
    v->setSource(url);
    if (v->status() == QQuickView::Error) {
        // A failed load may stem from cached components, so the cache is emptied and the load
        // tried once more.
        v->engine()->clearComponentCache();
        v->setSource(url);
    }
    v->setResizeMode(QQuickView::SizeRootObjectToView);
}

QUrl QmlDockWidget::source() const
{
    return view ? view->source() : QUrl();
}

void QmlDockWidget::ensureQmlViewFocused()
{
    if (!view || view->activeFocusItem()) {
        return;
    }
    widget()->activateWindow();
    widget()->setFocus(Qt::OtherFocusReason);
}

void QmlDockWidget::resizeEvent(QResizeEvent* event)
{
    QDockWidget::resizeEvent(event);
    if (view) {
        view->update();
    }
}

void QmlDockWidget::changeEvent(QEvent* event)
{
    QDockWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        if (view) {
            // Loading the same source again makes the QML evaluate its translated texts in the new
            // language.
            view->setSource(view->source());
        }
    } else if (event->type() == QEvent::StyleChange) {
        setupStyle();
    }
}

}  // namespace Cv
