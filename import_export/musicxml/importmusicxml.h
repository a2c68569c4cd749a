#ifndef CV_IMPORTMUSICXML_H
#define CV_IMPORTMUSICXML_H

#include <QString>

#include "model/scorefileerror.h"

class QIODevice;

namespace Cv {

class MasterScore;
class Score;

// Reads MusicXML files, plain and compressed, into a score.
ScoreFileError importMusicXml(MasterScore* score, const QString& name);
// The same from a device it opens itself; the name is for messages.
ScoreFileError importMusicXml(MasterScore* score, QIODevice* dev, const QString& name);
ScoreFileError importCompressedMusicXml(MasterScore* score, const QString& name);
// Validates the open device against the MusicXML schema, asks whether to go
// on with an invalid document, and reads it.
ScoreFileError validateAndImportMusicXml(Score* score, const QString& name, QIODevice* dev);
// Starts reading the plain MusicXML file on a thread of its own, for the
// next import of a document with the same bytes; nothing for other files.
void readMusicXmlAhead(const QString& name);

}  // namespace Cv

#endif
