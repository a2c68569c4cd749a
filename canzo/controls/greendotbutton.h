#ifndef CV_GREENDOTBUTTON_H
#define CV_GREENDOTBUTTON_H

#include "recordbutton.h"

namespace Cv {

// The record button with a green dot.
class GreendotButton : public SimpleButton
{
    Q_OBJECT

public:
    explicit GreendotButton(QWidget* parent = nullptr)
        : SimpleButton(":/data/greendot.svg", ":/data/darkgreendot.svg", parent)
    {
        setUpRecordButton(this, "GreendotButton");
    }
};

}  // namespace Cv

#endif
