/*
 * Defines two checkable buttons that differ in their pair of icons and in the context of their
 * tool tip's translation.
 */
#ifndef CV_RECORDBUTTON_H
#define CV_RECORDBUTTON_H

#include <QCoreApplication>

#include "simplebutton.h"

namespace Cv {

// The button that records a MIDI remote-control assignment.
class RecordButton : public SimpleButton
{
    Q_OBJECT

public:
    explicit RecordButton(QWidget* parent = nullptr)
        : SimpleButton(":/data/recordOn.svg", ":/data/recordOff.svg", parent)
    {
        setCheckable(true);
        // The button and its default action are both made checkable, so that either can carry the
        // checked state.
        defaultAction()->setCheckable(true);
        setToolTip(QCoreApplication::translate("RecordButton", "Record"));
    }
};

// The same button with a green dot.
class GreendotButton : public SimpleButton
{
    Q_OBJECT

public:
    explicit GreendotButton(QWidget* parent = nullptr)
        : SimpleButton(":/data/greendot.svg", ":/data/darkgreendot.svg", parent)
    {
        setCheckable(true);
        defaultAction()->setCheckable(true);
        // The context string is the lookup key for translations; renaming it loses them.
        setToolTip(QCoreApplication::translate("GreendotButton", "Record"));
    }
};

}  // namespace Cv

#endif
