#ifndef CV_CVQMLENGINE_H
#define CV_CVQMLENGINE_H

#include <QQmlEngine>

namespace Cv {

// The program's QML engine.
class CvQmlEngine : public QQmlEngine
{
public:
    explicit CvQmlEngine(QObject* parent = nullptr) : QQmlEngine(parent) {}
};

}  // namespace Cv

#endif
