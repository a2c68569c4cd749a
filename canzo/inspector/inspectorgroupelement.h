#ifndef CV_INSPECTORGROUPELEMENT_H
#define CV_INSPECTORGROUPELEMENT_H

#include "inspectorbase.h"
#include "inspectorgroupelementform.h"

class QPushButton;

namespace Cv {

class Element;

// The panel of a selection of mixed kinds: colour, visibility and automatic
// placement set on all of it, one undo step a click, and buttons that
// narrow the selection to its notes, grace notes or rests.
class InspectorGroupElement : public InspectorBase
{
    Q_OBJECT

public:
    explicit InspectorGroupElement(QWidget* parent);

    const InspectorGroupElementForm& form() const { return group; }
    QPushButton* notesButton() const { return _notes; }
    QPushButton* graceNotesButton() const { return _graceNotes; }
    QPushButton* restsButton() const { return _rests; }

public slots:
    void setColor();
    void setVisible();
    void setInvisible();
    void enableAutoplace();
    void disableAutoplace();
    void notesClicked();
    void graceNotesClicked();
    void restsClicked();

private:
    // The property set to the value on every selected element that differs.
    void setAll(Pid id, const QVariant& value);
    // Keeps the selected elements that match.
    void narrow(bool (*match)(const Element*));

    InspectorGroupElementForm group;
    QPushButton* _notes = nullptr;
    QPushButton* _graceNotes = nullptr;
    QPushButton* _rests = nullptr;
};

}  // namespace Cv

#endif
