#ifndef CV_QMLNATIVEMENU_H
#define CV_QMLNATIVEMENU_H

#include <QList>
#include <QQmlListProperty>
#include <QQuickItem>

class QMenu;

namespace Cv {

// A QML item that pops up a QMenu built afresh from its entries each time.
class QmlNativeMenu : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QQmlListProperty<QObject> contentData READ contentData)
    Q_PROPERTY(bool visible READ isMenuVisible WRITE setVisible NOTIFY visibleChanged)
    Q_CLASSINFO("DefaultProperty", "contentData")

public:
    explicit QmlNativeMenu(QQuickItem* parent = nullptr);

    QQmlListProperty<QObject> contentData();
    bool isMenuVisible() const { return _visible; }
    void setVisible(bool v);

    Q_INVOKABLE void open();
    Q_INVOKABLE void popup();

    // Not owned by the item: the caller deletes it.
    QMenu* createMenu() const;
    void showMenu(const QPoint& globalPos);

signals:
    void visibleChanged();

private:
    QList<QObject*> _contentData;
    bool _visible = false;
};

}  // namespace Cv

#endif
