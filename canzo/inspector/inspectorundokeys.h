#ifndef CV_INSPECTORUNDOKEYS_H
#define CV_INSPECTORUNDOKEYS_H

#include <QObject>

class QAbstractSpinBox;
class QKeyEvent;

namespace Cv {

// Gives the window's undo and redo keys, pressed in an inspector number
// box, to the window's commands instead of the box's own text undo. The
// value typed into the box is committed first, so that the undo takes
// back that value when it was the last edit.
class InspectorUndoKeys : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Watches the box and its line edit.
    void watch(QAbstractSpinBox* box);
    // "undo" or "redo" for one of the window's undo or redo keys, else null.
    static const char* command(const QKeyEvent* event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace Cv

#endif
