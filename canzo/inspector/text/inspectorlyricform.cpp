/*
 * Builds the lyrics section as three rows, each a labelled field with a reset button, and writes
 * its translated texts.
 */
#include "inspectorlyricform.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>
#include <QToolButton>
#include <QWidget>

#include "inspector/resetbutton.h"
#include "inspector/sectionformrow.h"

namespace Cv {

void InspectorLyricForm::setupUi(QWidget* form)
{
    setupSection(form, "InspectorLyric");
    verse = new QSpinBox(panel);
    verse->setObjectName("verse");
    // A spin box starts at 0 by default, so the lower bound has to be set. Values outside the
    // range are clamped: setting 0 gives 1, setting 120 gives 99.
    verse->setRange(1, 99);
    addSectionRow(*this, 0, verseLabel, verse, &resetVerse, "resetVerse");
    // No entries are added to the two combo boxes here; InspectorLyric fills them after setupUi
    // returns.
    style = sectionCombo(*this, "style");
    addSectionRow(*this, 1, styleLabel, style, &resetStyle, "resetStyle");
    placement = sectionCombo(*this, "placement");
    addSectionRow(*this, 2, placementLabel, placement, &resetPlacement, "resetPlacement");
    // Needs all the widgets above, since it writes to them without checking for null.
    retranslateUi(form);
}

void InspectorLyricForm::retranslateUi(QWidget* form)
{
    auto tr = [](const char* text) { return QCoreApplication::translate("InspectorLyric", text); };
    form->setAccessibleName(tr("Lyrics Inspector"));
    title->setText(tr("Lyrics"));
    verseLabel->setText(tr("Verse:"));
    verse->setAccessibleName(tr("Verse"));
    resetVerse->setAccessibleName(tr("Reset 'Verse' value"));
    styleLabel->setText(tr("Style:"));
    style->setAccessibleName(tr("Style"));
    resetStyle->setAccessibleName(tr("Reset 'Style' value"));
    placementLabel->setText(tr("Placement:"));
    placement->setAccessibleName(tr("Placement"));
    resetPlacement->setAccessibleName(tr("Reset 'Placement' value"));
}

}  // namespace Cv
