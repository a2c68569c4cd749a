/*
 * Imports in two passes, first splitting the file into part blocks and then converting them to
 * measures, and maps each failure to an error code.
 */
#include "importmusedata.h"

#include <QFileInfo>
#include <QObject>

#include "core/canzo.h"
#include "model/masterscore.h"
#include "musedata.h"

namespace Cv {

ScoreFileError importMuseData(MasterScore* score, const QString& name)
{
    if (!QFileInfo::exists(name)) {
        return ScoreFileError::NotFound;
    }
    MuseData md(score);
    if (!md.read(name)) {
        return ScoreFileError::GenericError;
    }
    if (!md.hasParts()) {
        Canzo::lastError = QObject::tr("no MuseData part found");
        return ScoreFileError::BadFormat;
    }
    if (!md.convert()) {
        return ScoreFileError::BadFormat;
    }
    // A part without an attributes record converts successfully but adds no measures, so success
    // alone does not prove there is music.
    if (!score->firstMeasure()) {
        Canzo::lastError = QObject::tr("no MuseData part found");
        return ScoreFileError::BadFormat;
    }
    score->fixTicks();
    return ScoreFileError::NoError;
}

}  // namespace Cv
