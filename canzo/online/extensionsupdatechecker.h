#ifndef CV_EXTENSIONSUPDATECHECKER_H
#define CV_EXTENSIONSUPDATECHECKER_H

#include "updatecheckerbase.h"

namespace Cv {

// Tells the user when installed extensions have newer versions.
class ExtensionsUpdateChecker : public UpdateCheckerBase
{
    Q_OBJECT

public:
    explicit ExtensionsUpdateChecker(QObject* parent = nullptr) : UpdateCheckerBase(parent) {}

    bool getUpdatePrefValue() const override;
    QString getUpdatePrefString() const override;

    // Compares the resource repository's extension list with the installed
    // extensions; the list is not fetched yet, so nothing is offered.
    void check() {}
};

}  // namespace Cv

#endif
