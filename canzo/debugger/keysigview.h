#ifndef CV_KEYSIGVIEW_H
#define CV_KEYSIGVIEW_H

#include "showelementbase.h"
#include "ui_keysig.h"

namespace Cv {

// The debugger's view of a key signature: its key event.
class KeySigView : public ShowElementBase
{
    Q_OBJECT

public:
    KeySigView();
    void setElement(Element* e) override;

private:
    Ui_KeySig form;
};

}  // namespace Cv

#endif
