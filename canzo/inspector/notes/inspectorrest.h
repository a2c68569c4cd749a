#ifndef CV_INSPECTORREST_H
#define CV_INSPECTORREST_H

#include "inspector/inspectorelementbase.h"
#include "inspectorrestform.h"
#include "inspector/inspectorsegmentform.h"

class QPushButton;

namespace Cv {

class Rest;

// The panel of rests: the element section, the leading space of the rest's
// segment, its size, and buttons that select its dots and its tuplet.
class InspectorRest : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorRest(QWidget* parent);

    void setElement() override;

    const InspectorSegmentForm& segmentForm() const { return s; }
    const InspectorRestForm& restForm() const { return r; }
    // "Dot 1" to "Dot 4" (0 to 3) and "Tuplet" (4).
    QPushButton* selectButton(int i) const { return buttons[i]; }

public slots:
    void dot1Clicked() { dotClicked(0); }
    void dot2Clicked() { dotClicked(1); }
    void dot3Clicked() { dotClicked(2); }
    void dot4Clicked() { dotClicked(3); }
    void tupletClicked();

private:
    Rest* rest() const;
    void dotClicked(int index);

    InspectorSegmentForm s;
    InspectorRestForm r;
    QPushButton* buttons[5] = {};
};

}  // namespace Cv

#endif
