#include "savefilecommit.h"

#include <QSaveFile>

namespace Cv {

bool commitSaveFile(QSaveFile& file)
{
    if (!file.isOpen()) {
        return false;
    }
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        // a cancelled file is dropped by the commit, which then fails
        file.commit();
        return false;
    }
    return file.commit();
}

}  // namespace Cv
