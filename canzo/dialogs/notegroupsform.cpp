/*
 * Builds the widgets of the beam groups box, lays them out and sets their translated texts.
 * setupUi stores the widgets in the form's members and ends with retranslateUi, which writes
 * through those pointers and so cannot run before it. retranslateUi creates nothing, so it can be
 * called again for a new language.
 */
#include "notegroupsform.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/exampleview.h"
#include "controls/namedwidget.h"
#include "palette/palette.h"

namespace Cv {

void NoteGroupsForm::setupUi(QGroupBox* box)
{
    // A name the caller has already given the box is kept.
    if (box->objectName().isEmpty()) {
        box->setObjectName(QStringLiteral("NoteGroups"));
    }
    auto* layout = new QVBoxLayout(box);
    auto* grid = new QGridLayout();
    grid->setVerticalSpacing(6);
    label8 = new QLabel(QStringLiteral("1/8"), box);
    label16 = new QLabel(QStringLiteral("1/16"), box);
    label32 = new QLabel(QStringLiteral("1/32"), box);
    view8 = namedWidget<ExampleView>(box, "view8");
    view16 = namedWidget<ExampleView>(box, "view16");
    view32 = namedWidget<ExampleView>(box, "view32");
    int row = 0;
    // The first pair spells out its type, and the list's element type is deduced from it; the bare
    // braces that follow convert to that type.
    for (auto [label, view] : { std::pair<QLabel*, ExampleView*> { label8, view8 }, { label16, view16 },
                                { label32, view32 } }) {
        view->setFrameShape(QFrame::NoFrame);
        grid->addWidget(label, row, 0);
        grid->addWidget(view, row, 1);
        ++row;
    }
    layout->addLayout(grid);

    auto* bottom = new QHBoxLayout();
    paletteBox = namedWidget<QGroupBox>(box, "paletteBox");
    auto* paletteLayout = new QVBoxLayout(paletteBox);
    iconPalette = namedWidget<Palette>(paletteBox, "iconPalette");
    paletteLayout->addWidget(iconPalette);
    bottom->addWidget(paletteBox);
    auto* right = new QVBoxLayout();
    changeShorterCheckBox = namedWidget<QCheckBox>(box, "changeShorterCheckBox");
    changeShorterCheckBox->setChecked(false);
    right->addWidget(changeShorterCheckBox);
    right->addStretch();
    resetGroups = namedWidget<QPushButton>(box, "resetGroups");
    right->addWidget(resetGroups);
    bottom->addLayout(right);
    layout->addLayout(bottom);

    retranslateUi(box);
}

// The note value labels are left out: their texts are set once in setupUi and are not translated.
void NoteGroupsForm::retranslateUi(QGroupBox* box)
{
    // The form is no QObject and has no tr of its own, so the lambda supplies the translation
    // context.
    auto tr = [](const char* s) { return QCoreApplication::translate("NoteGroups", s); };
    box->setTitle(tr("Note Groups"));
    paletteBox->setTitle(tr("Beam Properties"));
    changeShorterCheckBox->setText(tr("Also change shorter notes"));
    resetGroups->setText(tr("Reset"));
    resetGroups->setToolTip(tr("Reset note grouping"));
}

}  // namespace Cv
