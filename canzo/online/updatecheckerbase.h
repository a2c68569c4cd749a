#ifndef CV_UPDATECHECKERBASE_H
#define CV_UPDATECHECKERBASE_H

#include <QObject>
#include <QString>

namespace Cv {

// Decides when an automatic update check is due: its preference is on and
// the last recorded check is a day old or missing.
class UpdateCheckerBase : public QObject
{
    Q_OBJECT

public:
    explicit UpdateCheckerBase(QObject* parent = nullptr) : QObject(parent) {}

    virtual bool hasToCheck() const;
    // the preference that allows automatic checks
    virtual bool getUpdatePrefValue() const = 0;
    // the key in the settings group "Update" holding the last check's time
    virtual QString getUpdatePrefString() const = 0;
};

}  // namespace Cv

#endif
