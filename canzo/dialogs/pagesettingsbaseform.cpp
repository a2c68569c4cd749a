/*
 * Creates the controls of the page settings dialog, arranges them in nested layouts and sets their
 * translated texts. Two helpers make the length fields and the margin boxes, so that odd and even
 * pages get the same rows. setupUi fills the form's members and calls retranslateUi at its end,
 * when the widgets exist. Ranges and decimals are fixed here, while values, unit suffixes and
 * signal connections are left to the dialog class.
 */
#include "pagesettingsbaseform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "controls/namedwidget.h"

namespace Cv {

namespace {

// The range has to suit millimetres as well as inches: a spin box stops at 99.99 by default, which
// would cut a page width of 210 mm. PageSettings later lowers the maximum of the side margins to
// the page width.
QDoubleSpinBox* lengthField(QWidget* parent, const char* name)
{
    auto* f = namedWidget<QDoubleSpinBox>(parent, name);
    f->setRange(0.0, 2000.0);
    f->setDecimals(2);
    return f;
}

// Label and field rows of a margin box: top, bottom, left, right.
QGroupBox* marginBox(QWidget* parent, const char* name, QLabel** labels[4], QDoubleSpinBox** fields[4],
                     const char* const fieldNames[4])
{
    auto* box = namedWidget<QGroupBox>(parent, name);
    auto* grid = new QGridLayout(box);
    // The arrays hold the addresses of the form's pointers, so the assignments fill the members
    // themselves. The three arrays run in parallel: index 2 is the left margin in labels, fields
    // and names alike.
    for (int i = 0; i < 4; ++i) {
        *labels[i] = new QLabel(box);
        *fields[i] = lengthField(box, fieldNames[i]);
        grid->addWidget(*labels[i], i, 0);
        grid->addWidget(*fields[i], i, 1);
    }
    return box;
}

}  // namespace

// Meant to run once per form, on a dialog without a layout. The widgets get parents inside the
// dialog and are deleted with it.
void PageSettingsBaseForm::setupUi(QDialog* dialog)
{
    if (dialog->objectName().isEmpty()) {
        dialog->setObjectName(QStringLiteral("PageSettingsBase"));
    }
    auto* layout = new QVBoxLayout(dialog);
    auto* top = new QHBoxLayout();
    auto* left = new QVBoxLayout();
    auto* right = new QVBoxLayout();

    pageSizeBox = namedWidget<QGroupBox>(dialog, "pageSizeBox");
    auto* size = new QGridLayout(pageSizeBox);
    pageGroup = namedWidget<QComboBox>(pageSizeBox, "pageGroup");
    size->addWidget(pageGroup, 0, 0, 1, 2);
    widthLabel = new QLabel(pageSizeBox);
    pageWidth = lengthField(pageSizeBox, "pageWidth");
    size->addWidget(widthLabel, 1, 0);
    size->addWidget(pageWidth, 1, 1);
    heightLabel = new QLabel(pageSizeBox);
    pageHeight = lengthField(pageSizeBox, "pageHeight");
    size->addWidget(heightLabel, 2, 0);
    size->addWidget(pageHeight, 2, 1);
    // Radio buttons with the same parent exclude each other. This pair sits in the size box and
    // the unit pair in its own box, so choosing a unit leaves the orientation alone.
    portraitButton = namedWidget<QRadioButton>(pageSizeBox, "portraitButton");
    landscapeButton = namedWidget<QRadioButton>(pageSizeBox, "landscapeButton");
    size->addWidget(portraitButton, 3, 0);
    size->addWidget(landscapeButton, 3, 1);
    twosided = namedWidget<QCheckBox>(pageSizeBox, "twosided");
    size->addWidget(twosided, 4, 0, 1, 2);
    left->addWidget(pageSizeBox);

    scalingBox = namedWidget<QGroupBox>(dialog, "scalingBox");
    auto* scaling = new QHBoxLayout(scalingBox);
    spatiumLabel = new QLabel(scalingBox);
    spatiumEntry = namedWidget<QDoubleSpinBox>(scalingBox, "spatiumEntry");
    // The lower bound keeps the staff space above zero. Three decimals are needed in inches, where
    // two would turn 0.069 into 0.07; lengthField with its two decimals is therefore not used.
    spatiumEntry->setRange(0.001, 999.99);
    spatiumEntry->setDecimals(3);
    scaling->addWidget(spatiumLabel);
    scaling->addWidget(spatiumEntry);
    left->addWidget(scalingBox);

    unitBox = namedWidget<QGroupBox>(dialog, "unitBox");
    auto* unit = new QHBoxLayout(unitBox);
    mmButton = namedWidget<QRadioButton>(unitBox, "mmButton");
    inchButton = namedWidget<QRadioButton>(unitBox, "inchButton");
    unit->addWidget(mmButton);
    unit->addWidget(inchButton);
    left->addWidget(unitBox);

    // The order top, bottom, left, right must be the same here and in the two arrays below, or a
    // field would get another one's name or label.
    static const char* const oddNames[4] = { "oddPageTopMargin", "oddPageBottomMargin", "oddPageLeftMargin",
                                             "oddPageRightMargin" };
    QLabel** oddLabels[4] = { &oddTopLabel, &oddBottomLabel, &oddLeftLabel, &oddRightLabel };
    QDoubleSpinBox** oddFields[4] = { &oddPageTopMargin, &oddPageBottomMargin, &oddPageLeftMargin,
                                      &oddPageRightMargin };
    oddPageBox = marginBox(dialog, "oddPageBox", oddLabels, oddFields, oddNames);
    right->addWidget(oddPageBox);
    static const char* const evenNames[4] = { "evenPageTopMargin", "evenPageBottomMargin", "evenPageLeftMargin",
                                              "evenPageRightMargin" };
    QLabel** evenLabels[4] = { &evenTopLabel, &evenBottomLabel, &evenLeftLabel, &evenRightLabel };
    QDoubleSpinBox** evenFields[4] = { &evenPageTopMargin, &evenPageBottomMargin, &evenPageLeftMargin,
                                       &evenPageRightMargin };
    evenPageBox = marginBox(dialog, "evenPageBox", evenLabels, evenFields, evenNames);
    right->addWidget(evenPageBox);
    auto* offset = new QHBoxLayout();
    pageOffsetLabel = new QLabel(dialog);
    pageOffsetEntry = namedWidget<QSpinBox>(dialog, "pageOffsetEntry");
    // Page numbers may be zero or negative. PageSettings stores the number less one, so the offset
    // runs from -100 to 998.
    pageOffsetEntry->setRange(-99, 999);
    offset->addWidget(pageOffsetLabel);
    offset->addWidget(pageOffsetEntry);
    right->addLayout(offset);
    right->addStretch();

    top->addLayout(left);
    top->addLayout(right);
    layout->addLayout(top);

    previewGroup = namedWidget<QGroupBox>(dialog, "previewGroup");
    // Left empty for PageSettings, which inserts the scroll area with the preview. The stretch of
    // 1 below gives the group the spare height when the dialog grows.
    previewLayout = new QVBoxLayout(previewGroup);
    layout->addWidget(previewGroup, 1);

    auto* bottom = new QHBoxLayout();
    // PageSettings finds its reset slot through this object name, so the two have to change
    // together.
    resetPageStyleButton = namedWidget<QPushButton>(dialog, "resetPageStyleButton");
    buttonApplyToAllParts = namedWidget<QPushButton>(dialog, "buttonApplyToAllParts");
    buttonBox = namedWidget<QDialogButtonBox>(dialog, "buttonBox");
    // These buttons carry the accept, apply and reject roles by which
    // PageSettings::buttonBoxClicked tells them apart.
    buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Apply | QDialogButtonBox::Cancel);
    bottom->addWidget(resetPageStyleButton);
    bottom->addWidget(buttonApplyToAllParts);
    bottom->addStretch();
    bottom->addWidget(buttonBox);
    layout->addLayout(bottom);

    retranslateUi(dialog);
}

// Touches texts only, never values, so it can run while the user is editing. The format names in
// pageGroup and the unit suffixes are set by PageSettings and are not renewed here.
void PageSettingsBaseForm::retranslateUi(QDialog* dialog)
{
    auto tr = [](const char* s) { return QCoreApplication::translate("PageSettingsBase", s); };
    dialog->setWindowTitle(tr("Page Settings"));
    pageSizeBox->setTitle(tr("Page Size"));
    widthLabel->setText(tr("Width:"));
    heightLabel->setText(tr("Height:"));
    portraitButton->setText(tr("Portrait"));
    landscapeButton->setText(tr("Landscape"));
    twosided->setText(tr("Two sided"));
    scalingBox->setTitle(tr("Scaling"));
    spatiumLabel->setText(tr("Staff space (sp):"));
    spatiumLabel->setToolTip(tr("Distance between two lines on a standard 5-line staff"));
    spatiumEntry->setToolTip(tr("Distance between two lines on a standard 5-line staff"));
    unitBox->setTitle(tr("Unit"));
    mmButton->setText(tr("Millimeter (mm)"));
    inchButton->setText(tr("Inch (in)"));
    oddPageBox->setTitle(tr("Odd Page Margins"));
    evenPageBox->setTitle(tr("Even Page Margins"));
    // Odd and even boxes share their wording, so each text is set on both labels.
    for (QLabel* l : { oddTopLabel, evenTopLabel }) {
        l->setText(tr("Top:"));
    }
    for (QLabel* l : { oddBottomLabel, evenBottomLabel }) {
        l->setText(tr("Bottom:"));
    }
    for (QLabel* l : { oddLeftLabel, evenLeftLabel }) {
        l->setText(tr("Left:"));
    }
    for (QLabel* l : { oddRightLabel, evenRightLabel }) {
        l->setText(tr("Right:"));
    }
    pageOffsetLabel->setText(tr("First page number:"));
    previewGroup->setTitle(tr("Preview"));
    resetPageStyleButton->setText(tr("Reset All Page Settings to Default"));
    buttonApplyToAllParts->setText(tr("Apply to all Parts"));
}

}  // namespace Cv
