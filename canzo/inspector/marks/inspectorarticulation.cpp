/*
 * Ties the rows of the articulation form to properties of the selected marks and adapts the form
 * to the selection. The constructor settles the title and whether the time stretch row shows, so
 * both depend on what is selected at that moment. setElement only loads values and brings the
 * playback rows into line with them.
 */
#include "inspectorarticulation.h"

#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "appglobals.h"
#include "marks/articulation.h"
#include "mainwindow.h"
#include "inspector/inspector.h"
#include "inspector/resetbutton.h"
#include "model/score.h"
#include "scoreview/scoreview.h"

namespace Cv {

InspectorArticulation::InspectorArticulation(QWidget* parent) : InspectorElementBase(parent)
{
    ar.setupUi(addWidget());
    const Element* first = inspector->element();
    if (first && first->type() == ElementType::ARTICULATION) {
        const bool ornament = static_cast<const Articulation*>(first)->isOrnament();
        bool same = true;
        for (const Element* e : inspector->el()) {
            // The type is tested first, so the cast is made only for articulations. One mark of
            // the other kind, such as an ornament among articulations, is enough to keep the
            // form's general title.
            if (e->type() != ElementType::ARTICULATION || static_cast<const Articulation*>(e)->isOrnament() != ornament) {
                same = false;
                break;
            }
        }
        if (same) {
            ar.title->setText(ornament ? tr("Ornament") : tr("Articulation"));
        }
    }
    // a time stretch row only for elements that have one
    const bool stretches = first && first->getProperty(Pid::TIME_STRETCH).isValid();
    std::vector<InspectorItem> items { { Pid::ARTICULATION_ANCHOR, 0, ar.anchor, ar.resetAnchor },
                                       { Pid::DIRECTION, 0, ar.direction, ar.resetDirection } };
    // The row is left out of the map as well as hidden, so that it is not tied to a property the
    // first mark does not have.
    if (stretches) {
        items.push_back({ Pid::TIME_STRETCH, 0, ar.timeStretch, ar.resetTimeStretch });
    }
    items.push_back({ Pid::ORNAMENT_STYLE, 0, ar.ornamentStyle, ar.resetOrnamentStyle });
    items.push_back({ Pid::PLAY, 0, ar.playArticulation, ar.resetPlayArticulation });
    for (QWidget* w : std::initializer_list<QWidget*> { ar.timeStretchLabel, ar.timeStretch, ar.resetTimeStretch }) {
        w->setVisible(stretches);
    }
    mapSignals(items, { { ar.title, ar.panel } });
    connect(ar.properties, &QPushButton::clicked, this, &InspectorArticulation::propertiesClicked);
}

// The rows of playback follow the loaded "play" both ways, so that a value
// that undo brought back while the panel stays shows at once.
void InspectorArticulation::setElement()
{
    InspectorElementBase::setElement();
    // Needed besides the toggled signal, which stays silent when the state does not change: a new
    // check box starts unchecked, so loading an unchecked "play" would leave the container
    // enabled.
    ar.gridWidget->setEnabled(ar.playArticulation->isChecked());
}

void InspectorArticulation::propertiesClicked()
{
    Element* e = inspector->element();
    if (!e || e->type() != ElementType::ARTICULATION || !canzo || !mainWindowScoreView()) {
        return;
    }
    Score* score = e->score();
    runOutsideRows([&]() {
        score->startCmd();
        mainWindowScoreView()->editArticulationProperties(static_cast<Articulation*>(e));
        e->triggerLayoutAll();
        score->endCmd(false);
    });
}

}  // namespace Cv
