#ifndef CV_UPDATECHECKER_H
#define CV_UPDATECHECKER_H

#include <QObject>
#include <QString>

namespace Cv {

// Looks for a newer version of the program. So far it finds none.
class UpdateChecker : public QObject
{
    Q_OBJECT

public:
    explicit UpdateChecker(QObject* parent = nullptr) : QObject(parent) {}

    void check(const QString& /*currentVersion*/, bool /*manual*/) {}
};

// Looks for newer versions of the installed extensions. So far it finds
// none.
class ExtensionsUpdateChecker : public QObject
{
    Q_OBJECT

public:
    explicit ExtensionsUpdateChecker(QObject* parent = nullptr) : QObject(parent) {}

    void check(const QString& /*currentVersion*/, bool /*manual*/) {}
};

}  // namespace Cv

#endif
