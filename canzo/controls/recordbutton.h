#ifndef CV_RECORDBUTTON_H
#define CV_RECORDBUTTON_H

#include <QCoreApplication>

#include "simplebutton.h"

namespace Cv {

// Both record buttons are checkable, with the tool tip "Record" of their
// own translation context.
inline void setUpRecordButton(SimpleButton* button, const char* context)
{
    button->setCheckable(true);
    button->defaultAction()->setCheckable(true);
    button->setToolTip(QCoreApplication::translate(context, "Record"));
}

// The button that records a MIDI remote-control assignment.
class RecordButton : public SimpleButton
{
    Q_OBJECT

public:
    explicit RecordButton(QWidget* parent = nullptr)
        : SimpleButton(":/data/recordOn.svg", ":/data/recordOff.svg", parent)
    {
        setUpRecordButton(this, "RecordButton");
    }
};

}  // namespace Cv

#endif
