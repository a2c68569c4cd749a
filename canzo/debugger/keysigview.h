#ifndef CV_KEYSIGVIEW_H
#define CV_KEYSIGVIEW_H

#include "showelementbase.h"
#include "keysigform.h"

namespace Cv {

// The debugger's view of a key signature: its key event.
class KeySigView : public ShowElementBase
{
    Q_OBJECT

public:
    KeySigView();
    void setElement(Element* e) override;

private:
    KeySigForm form;
};

}  // namespace Cv

#endif
