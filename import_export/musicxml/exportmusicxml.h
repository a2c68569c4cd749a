#ifndef CV_EXPORTMUSICXML_H
#define CV_EXPORTMUSICXML_H

#include <QString>

class QIODevice;

namespace Cv {

class Score;

// Writes the score as compressed MusicXML into an open device; false when
// it could not, with the reason in Canzo::lastError.
bool saveMxl(Score* score, QIODevice* device);

}  // namespace Cv

#endif
