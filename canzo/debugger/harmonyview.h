#ifndef CV_HARMONYVIEW_H
#define CV_HARMONYVIEW_H

#include "showelementbase.h"
#include "harmonybaseform.h"
#include "textbaseform.h"

namespace Cv {

// The debugger's view of a chord symbol: its text, parentheses, root and
// bass, chord description and degrees. The parenthesis boxes set
// themselves back after a click: the symbol is not changed.
class HarmonyView : public ShowElementBase
{
    Q_OBJECT

public:
    HarmonyView();
    void setElement(Element* e) override;

public slots:
    void on_leftParen_clicked(bool);
    void on_rightParen_clicked(bool);

private:
    TextBaseForm tb;
    HarmonyBaseForm hb;
};

}  // namespace Cv

#endif
