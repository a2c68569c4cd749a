#ifndef CV_INSPECTORFRETDIAGRAM_H
#define CV_INSPECTORFRETDIAGRAM_H

#include <vector>

#include "marks/fretdiagram.h"
#include "inspector/inspectorelementbase.h"
#include "inspectorfretdiagramform.h"

class QPushButton;

namespace Cv {

// The panel of fretboard diagrams: the element section, the diagram's
// rows, the number of its first fret, the dot type and mode buttons and the
// canvas on which dots, markers and barres are edited. The fret number,
// the buttons and the canvas act on the inspector's current diagram only.
class InspectorFretDiagram : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorFretDiagram(QWidget* parent);

    void setElement() override;
    const InspectorFretDiagramForm& form() const { return f; }

public slots:
    void valueChanged(int idx) override;

private slots:
    void fretNumberChanged(int n);
    void resetFretNumber();
    void circleButtonToggled(bool v);
    void crossButtonToggled(bool v);
    void squareButtonToggled(bool v);
    void triangleButtonToggled(bool v);
    void barreButtonToggled(bool v);
    void multidotButtonToggled(bool v);
    void clearButtonClicked();

private:
    using InspectorBase::valueChanged;
    FretDiagram* diagram() const;
    // Shows the current diagram's first fret in the box, without a command.
    void loadFretNumber();
    void genericButtonToggled(QPushButton* b, bool v, FretDotType t);

    InspectorFretDiagramForm f;
    // circle, cross, triangle, square
    std::vector<QPushButton*> dotTypeButtons;
};

}  // namespace Cv

#endif
