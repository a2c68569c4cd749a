/*
 * Builds the marker section and keeps the list of marker type names. setupUi makes one empty entry
 * for each name, and retranslateUi fills in the texts by index, so a change of language leaves the
 * entries themselves in place.
 */
#include "inspectormarkerform.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QWidget>

#include "inspector/sectionformrow.h"

namespace Cv {

namespace {

// in the order of the marker types: the index is the type
const char* const markerTypeNames[] = {
    "Segno", "Segno Variation", "Coda", "Varied Coda", "Codetta", "Fine", "To Coda", "To Coda (Symbol)", "Custom",
};

}  // namespace

void InspectorMarkerForm::setupUi(QWidget* form)
{
    setupSection(form, "InspectorMarker");
    markerType = sectionCombo(*this, "markerType");
    // Adds nine blank entries, one for each name in the table, so that entry 2 later reads "Coda".
    for (size_t i = 0; i < sizeof(markerTypeNames) / sizeof(markerTypeNames[0]); ++i) {
        markerType->addItem(QString());
    }
    addSectionRow(*this, 0, markerTypeLabel, markerType);
    jumpLabel = new QLineEdit(panel);
    jumpLabel->setObjectName("jumpLabel");
    addSectionRow(*this, 1, jumpLabelLabel, jumpLabel);
    QWidget::setTabOrder(title, markerType);
    QWidget::setTabOrder(markerType, jumpLabel);
    retranslateUi(form);
}

void InspectorMarkerForm::retranslateUi(QWidget* form)
{
    auto tr = [](const char* text) { return QCoreApplication::translate("InspectorMarker", text); };
    form->setAccessibleName(tr("Marker Inspector"));
    title->setText(tr("Marker"));
    markerTypeLabel->setText(tr("Marker type:"));
    markerType->setAccessibleName(tr("Marker type"));
    // The loop runs over the entries of the box but indexes the table, so the box must not hold
    // more entries than the table has names. Setting texts in place also keeps the current
    // selection, which clearing and refilling would lose.
    for (int i = 0; i < markerType->count(); ++i) {
        markerType->setItemText(i, tr(markerTypeNames[i]));
    }
    jumpLabelLabel->setText(tr("Label:"));
    jumpLabel->setAccessibleName(tr("Label"));
}

}  // namespace Cv
