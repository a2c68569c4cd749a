#ifndef CV_QMLNATIVETOOLTIP_H
#define CV_QMLNATIVETOOLTIP_H

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QTimer>
#include <QWidget>

namespace Cv {

// Native tool tips for QML items, shown after a delay.
class QmlNativeToolTip : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QQuickItem* item READ item WRITE setItem)
    Q_PROPERTY(QString text MEMBER text)

public:
    QmlNativeToolTip(QWidget* widget, QObject* parent = nullptr);

    QQuickItem* item() const { return _item; }
    void setItem(QQuickItem* item);
    // The text last shown by this object, empty when none.
    const QString& shown() const { return shownText; }
    // Pending until the tool tip changes.
    const QTimer& delay() const { return timer; }

private slots:
    void showToolTip();

private:
    QWidget* widget;
    QPointer<QQuickItem> _item;
    QString text;
    QString shownText;
    QTimer timer;
};

}  // namespace Cv

#endif
