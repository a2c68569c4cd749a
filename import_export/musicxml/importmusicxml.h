#ifndef CV_IMPORTMUSICXML_H
#define CV_IMPORTMUSICXML_H

#include <QString>

#include "scorefileerror.h"

namespace Cv {

class MasterScore;

// Reads MusicXML files, plain and compressed into score.
ScoreFileError importMusicXml(MasterScore* score, const QString& name);
ScoreFileError importCompressedMusicXml(MasterScore* score, const QString& name);

}  // namespace Cv

#endif
