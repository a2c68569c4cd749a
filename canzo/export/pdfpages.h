#ifndef CV_PDFPAGES_H
#define CV_PDFPAGES_H

#include <QPageSize>
#include <QString>

class QPagedPaintDevice;

namespace Cv {

class Score;

// The creator the program's PDF documents name.
QString pdfCreator();
// The standard paper of the score's page size in either orientation; a
// size no paper has stays as it is.
void setPaperOfScore(QPagedPaintDevice& device, const Score* score, QPageSize::SizeMatchPolicy match);

}  // namespace Cv

#endif
