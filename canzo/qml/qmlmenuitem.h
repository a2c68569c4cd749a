#ifndef CV_QMLMENUITEM_H
#define CV_QMLMENUITEM_H

#include <QObject>
#include <QString>

namespace Cv {

// An entry of a native QML menu; the menu reads it each time it opens.
class QmlMenuItem : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString text MEMBER _text NOTIFY textChanged)
    Q_PROPERTY(bool checkable MEMBER _checkable NOTIFY checkableChanged)
    Q_PROPERTY(bool checked MEMBER _checked NOTIFY checkedChanged)
    Q_PROPERTY(bool enabled MEMBER _enabled NOTIFY enabledChanged)

public:
    explicit QmlMenuItem(QObject* parent = nullptr) : QObject(parent) {}

signals:
    void triggered(bool checked);
    void textChanged();
    void checkableChanged();
    void checkedChanged();
    void enabledChanged();

private:
    QString _text;
    bool _checkable = false;
    bool _checked = false;
    bool _enabled = true;
};

}  // namespace Cv

#endif
