#ifndef CV_ACCIDENTALVIEW_H
#define CV_ACCIDENTALVIEW_H

#include "showelementbase.h"

class QCheckBox;
class QRadioButton;

namespace Cv {

// The debugger's view of an accidental: its role and its small flag.
class AccidentalView : public ShowElementBase
{
    Q_OBJECT

public:
    AccidentalView();
    void setElement(Element* e) override;

private:
    QRadioButton* accAuto = nullptr;
    QCheckBox* hasBracket = nullptr;
    QRadioButton* accUser = nullptr;
    QCheckBox* small = nullptr;
};

}  // namespace Cv

#endif
