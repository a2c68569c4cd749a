#ifndef CV_MUSICXMLFRAMES_H
#define CV_MUSICXMLFRAMES_H

#include <QSize>
#include <QString>

#include "creditwords.h"
#include "text/textstyle.h"

namespace Cv {

class Score;
class VBox;

// The title frames a MusicXML import puts before and after the measures.

// A frame appended to the score, (maxy - miny) / 10 + 2.5 spaces high
// for more than 10 tenths between them, else 3.5.
VBox* createCreditFrame(Score* score, int miny, int maxy);
// Adds a text of that style; an empty text adds nothing.
void addFrameText(VBox* vbox, Score* score, const QString& text, Tid tid);
// The title frame from the score's meta tags.
VBox* createDefaultHeaderFrame(Score* score);
// The frame of the credits in the top or bottom half of a page (from 1);
// null when there are none.
VBox* createCreditWordsFrame(Score* score, const CreditWordsList& credits, int pageNr, const QSize& pageSize, bool top);

}  // namespace Cv

#endif
