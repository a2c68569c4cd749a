#ifndef CV_INSPECTORTREMOLOBAR_H
#define CV_INSPECTORTREMOLOBAR_H

#include <QList>

#include "inspector/inspectorelementbase.h"
#include "notes/pitchvalue.h"
#include "inspectortremolobarform.h"

namespace Cv {

// The panel of tremolo bars: the element section, the bar's rows, a preset
// selector and the grid canvas of its curve. The selector and the canvas
// write the curve of the inspector's current tremolo bar and its linked copies.
class InspectorTremoloBar : public InspectorElementBase
{
    Q_OBJECT

public:
    enum { CUSTOM = 6 };

    explicit InspectorTremoloBar(QWidget* parent);

    void setElement() override;
    const InspectorTremoloBarForm& form() const { return g; }
    // The points of the presets before "Custom".
    static const QList<PitchValue>& preset(int index);

public slots:
    void tremoloBarTypeChanged(int n);
    void updateTremoloBar();

private:
    InspectorTremoloBarForm g;
};

}  // namespace Cv

#endif
