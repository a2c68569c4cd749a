#ifndef CV_TEXTVIEW_H
#define CV_TEXTVIEW_H

#include "showelementbase.h"
#include "textbaseform.h"

namespace Cv {

// The debugger's view of a text: its XML text, alignment and style. An
// edit of the text box is announced by scoreChanged and applied to nothing.
class TextView : public ShowElementBase
{
    Q_OBJECT

public:
    TextView();
    void setElement(Element* e) override;

signals:
    void scoreChanged();

public slots:
    void textChanged();

private:
    TextBaseForm tb;
};

}  // namespace Cv

#endif
