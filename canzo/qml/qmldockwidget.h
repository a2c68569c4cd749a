/*
 * Declares a dock that creates its QML view lazily and passes it a style object, with the engine
 * given by the caller or, without one, by the view itself.
 */
#ifndef CV_QMLDOCKWIDGET_H
#define CV_QMLDOCKWIDGET_H

#include <QDockWidget>
#include <QUrl>

class QQmlEngine;

namespace Cv {

class CvQuickView;
class QmlStyle;

// A dock whose content is a QML view, made on first use.
class QmlDockWidget : public QDockWidget
{
    Q_OBJECT

public:
    QmlDockWidget(QQmlEngine* engine = nullptr, QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    QmlDockWidget(QQmlEngine* engine, const QString& title, QWidget* parent = nullptr,
                  Qt::WindowFlags flags = Qt::WindowFlags());

    static QString qmlSourcePrefix() { return "qrc:/"; }
    CvQuickView* getView();
    void setupStyle();
    void setSource(const QUrl& url);
    QUrl source() const;
    void ensureQmlViewFocused();
    // Null until setupStyle has run; each later run replaces the object, so don't keep the
    // pointer.
    QmlStyle* qmlStyle() const { return styleObject; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    CvQuickView* view = nullptr;
    QmlStyle* styleObject = nullptr;
    // Not deleted here.
    QQmlEngine* engine = nullptr;
};

}  // namespace Cv

#endif
