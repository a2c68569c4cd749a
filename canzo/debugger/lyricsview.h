#ifndef CV_LYRICSVIEW_H
#define CV_LYRICSVIEW_H

#include "showelementbase.h"
#include "lyricsbaseform.h"

namespace Cv {

// The debugger's view of a syllable: verse, syllabic kind and the end of
// its melisma; not its text.
class LyricsView : public ShowElementBase
{
    Q_OBJECT

public:
    LyricsView();
    void setElement(Element* e) override;

private:
    LyricsBaseForm lb;
};

}  // namespace Cv

#endif
