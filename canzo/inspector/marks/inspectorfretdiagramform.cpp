/*
 * Creates the widgets of the fretboard diagram section and gives them their texts. The section
 * frame is set up first, then its grid is filled from top to bottom along a running row index:
 * labelled property rows, the nut check box, a nested grid of tool buttons and the canvas. Widgets
 * are created without visible texts; retranslateUi adds those as the last step of setupUi. Nothing
 * is tied to a diagram's data here, so ranges, item data and object names are all that the panel's
 * code finds prepared.
 */
#include "inspectorfretdiagramform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QWidget>

#include "fretcanvas.h"
#include "inspector/resetbutton.h"
#include "inspector/inspectorformrows.h"

namespace Cv {

// Meant to run once per form object: a second call would create another set of widgets and
// overwrite the pointers to the first.
void InspectorFretDiagramForm::setupUi(QWidget* form)
{
    // Has to come first, because the code below uses panel as the parent of the widgets and
    // gridLayout to place them, and sets neither itself.
    setupSection(form, "InspectorFretDiagram");
    int row = 0;

    mag = new QDoubleSpinBox(panel);
    mag->setObjectName("mag");
    // The spin box clamps what it is given to this range: a scale of 0.1 would show as 0.2.
    mag->setRange(0.2, 50.0);
    mag->setSingleStep(0.2);
    resetMag = reset("resetMag");
    magLabel = formRow(*this, row, mag, resetMag);

    placement = new QComboBox(panel);
    placement->setObjectName("placement");
    // The items start with empty texts, which retranslateUi fills in by index. The numbers 0 and 1
    // are item data and do not depend on the language, so the order here has to match the order of
    // the texts there.
    placement->addItem(QString(), 0);
    placement->addItem(QString(), 1);
    resetPlacement = reset("resetPlacement");
    placementLabel = formRow(*this, row, placement, resetPlacement);

    orientation = new QComboBox(panel);
    orientation->setObjectName("orientation");
    // Index and item data agree here as well: 0 becomes "Vertical" and 1 "Horizontal" in
    // retranslateUi.
    orientation->addItem(QString(), 0);
    orientation->addItem(QString(), 1);
    resetOrientation = reset("resetOrientation");
    orientationLabel = formRow(*this, row, orientation, resetOrientation);

    // Sets only the lower bound, so 0 cannot be entered and the upper bound stays at Qt's default
    // of 99.
    auto countBox = [this](const char* name) {
        auto sb = new QSpinBox(panel);
        sb->setObjectName(name);
        sb->setMinimum(1);
        return sb;
    };
    strings = countBox("strings");
    resetStrings = reset("resetStrings");
    stringsLabel = formRow(*this, row, strings, resetStrings);

    frets = countBox("frets");
    resetFrets = reset("resetFrets");
    fretsLabel = formRow(*this, row, frets, resetFrets);

    fretNumber = countBox("fretNumber");
    resetFretNumber = reset("resetFretNumber");
    fretNumberLabel = formRow(*this, row, fretNumber, resetFretNumber);

    showNut = new QCheckBox(panel);
    showNut->setObjectName("showNut");
    resetShowNut = reset("resetShowNut");
    // The check box carries its own text and needs no label, so it spans the label and field
    // columns. It is put into the grid directly, which is why row is advanced by hand afterwards.
    gridLayout->addWidget(showNut, row, 0, 1, 2);
    gridLayout->addWidget(resetShowNut, row, 2);
    ++row;

    gridLayout_3 = new QGridLayout();
    gridLayout_3->setObjectName("gridLayout_3");
    auto button = [this](const char* name, bool checkable) {
        auto b = new QPushButton(panel);
        b->setObjectName(name);
        b->setCheckable(checkable);
        // The explicit minimum width of 1 replaces the one derived from the button's text, so long
        // translations do not force the panel wider.
        b->setMinimumSize(1, 20);
        return b;
    };
    circleSelect = button("circleSelect", true);
    crossSelect = button("crossSelect", true);
    squareSelect = button("squareSelect", true);
    triangleSelect = button("triangleSelect", true);
    toggleBarre = button("toggleBarre", true);
    toggleMultidot = button("toggleMultidot", true);
    // The one button that is not checkable: clearing is a single action, while the other six hold
    // a pressed state.
    clearButton = button("clearButton", false);
    gridLayout_3->addWidget(circleSelect, 0, 0);
    gridLayout_3->addWidget(crossSelect, 0, 1);
    gridLayout_3->addWidget(squareSelect, 0, 2);
    gridLayout_3->addWidget(triangleSelect, 0, 3);
    gridLayout_3->addWidget(toggleBarre, 1, 0);
    // Spans two columns, so that the three buttons of this row fill the same four columns as the
    // row above: 1 + 2 + 1.
    gridLayout_3->addWidget(toggleMultidot, 1, 1, 1, 2);
    gridLayout_3->addWidget(clearButton, 1, 3);
    // The post-increment puts the buttons into the current row and leaves the next one for the
    // canvas.
    gridLayout->addLayout(gridLayout_3, row++, 0, 1, 3);

    diagram = new FretCanvas(panel);
    diagram->setObjectName("diagram");
    diagram->setMinimumSize(50, 250);
    // With tracking on, the canvas receives mouse moves even while no button is pressed.
    diagram->setMouseTracking(true);
    gridLayout->addWidget(diagram, row, 0, 1, 3);
    retranslateUi(form);
}

// Can be called again after a change of language, but only once setupUi has run, since it
// dereferences the widgets. The context string given to translate is the key under which
// translations are looked up; changing it would lose them.
void InspectorFretDiagramForm::retranslateUi(QWidget* form)
{
    auto tr = [](const char* text) { return QCoreApplication::translate("InspectorFretDiagram", text); };
    form->setAccessibleName(tr("Fretboard Diagram Inspector"));
    title->setText(tr("Fretboard Diagram"));
    magLabel->setText(tr("Scale:"));
    mag->setAccessibleName(tr("Scale"));
    resetMag->setAccessibleName(tr("Reset 'Scale' value"));
    placementLabel->setText(tr("Placement:"));
    // Renames the items in place, which leaves the selection and the item data as they are.
    placement->setItemText(0, tr("Above"));
    placement->setItemText(1, tr("Below"));
    placement->setAccessibleName(tr("Placement"));
    resetPlacement->setAccessibleName(tr("Reset 'Placement' value"));
    orientationLabel->setText(tr("Orientation:"));
    orientation->setItemText(0, tr("Vertical"));
    orientation->setItemText(1, tr("Horizontal"));
    orientation->setAccessibleName(tr("Orientation"));
    resetOrientation->setAccessibleName(tr("Reset 'Orientation' value"));
    stringsLabel->setText(tr("Strings:"));
    strings->setAccessibleName(tr("Strings"));
    resetStrings->setAccessibleName(tr("Reset 'Strings' value"));
    fretsLabel->setText(tr("Frets:"));
    frets->setAccessibleName(tr("Frets"));
    resetFrets->setAccessibleName(tr("Reset 'Frets' value"));
    fretNumberLabel->setText(tr("Fret number:"));
    fretNumber->setAccessibleName(tr("Fret number"));
    resetFretNumber->setAccessibleName(tr("Reset 'Fret number' value"));
    showNut->setText(tr("Show nut"));
    showNut->setAccessibleName(tr("Show nut"));
    resetShowNut->setAccessibleName(tr("Reset 'Show nut' value"));

    // The shapes are symbols, not words, and bypass translation; the accessible names put them
    // into words for screen readers.
    circleSelect->setText(QString::fromUtf8("\u26AB"));
    circleSelect->setAccessibleName(tr("Use black dot symbol"));
    crossSelect->setText(tr("X"));
    crossSelect->setAccessibleName(tr("Use cross symbol"));
    squareSelect->setText(QString::fromUtf8("\u25A1"));
    squareSelect->setAccessibleName(tr("Use square symbol"));
    triangleSelect->setText(QString::fromUtf8("\u25B3"));
    triangleSelect->setAccessibleName(tr("Use triangle symbol"));
    toggleBarre->setText(tr("Barre"));
    toggleBarre->setAccessibleName(tr("Add a barre"));
    toggleBarre->setToolTip(tr("Add a barre (Shift)"));
    toggleMultidot->setText(tr("Multiple dots"));
    toggleMultidot->setAccessibleName(tr("Add multiple dots per string"));
    toggleMultidot->setToolTip(tr("Add multiple dots per string (Ctrl)"));
    clearButton->setText(tr("Clear"));
    clearButton->setAccessibleName(tr("Clear the fretboard diagram"));
}

}  // namespace Cv
