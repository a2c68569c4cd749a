#ifndef CV_INSPECTORBEND_H
#define CV_INSPECTORBEND_H

#include <QList>

#include "inspector/inspectorelementbase.h"
#include "notes/pitchvalue.h"
#include "inspectorbendform.h"

namespace Cv {

// The panel of bends: the element section, the bend's rows, a preset
// selector and the grid canvas of its curve. The selector and the canvas
// write the curve of the inspector's current bend and its linked copies.
class InspectorBend : public InspectorElementBase
{
    Q_OBJECT

public:
    enum { CUSTOM = 5 };

    explicit InspectorBend(QWidget* parent);

    void setElement() override;
    const InspectorBendForm& form() const { return g; }
    // The points of the presets before "Custom".
    static const QList<PitchValue>& preset(int index);

public slots:
    void bendTypeChanged(int n);
    void updateBend();

private:
    InspectorBendForm g;
};

}  // namespace Cv

#endif
