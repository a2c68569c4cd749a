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

    // Fetches the resource repository's extension list and, when an
    // installed extension has a newer version there, offers once to open
    // the resource manager on its extensions tab. Returns when done.
    void check();
};

}  // namespace Cv

#endif
