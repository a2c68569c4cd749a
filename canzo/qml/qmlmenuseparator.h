#ifndef CV_QMLMENUSEPARATOR_H
#define CV_QMLMENUSEPARATOR_H

#include <QObject>

namespace Cv {

// A separator line in a native QML menu.
class QmlMenuSeparator : public QObject
{
    Q_OBJECT

public:
    explicit QmlMenuSeparator(QObject* parent = nullptr) : QObject(parent) {}
};

}  // namespace Cv

#endif
