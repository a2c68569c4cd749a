/*
 * Declares the form that PageSettings inherits next to its dialog base, which lets the dialog use
 * the controls as its own members. The form is no QObject and holds plain pointers, filled by
 * setupUi.
 */
#ifndef CV_PAGESETTINGSBASEFORM_H
#define CV_PAGESETTINGSBASEFORM_H

// Pointers need no full types, so the declarations suffice here; code that calls into a widget has
// to include its Qt header.
class QCheckBox;
class QComboBox;
class QDialog;
class QDialogButtonBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QVBoxLayout;

namespace Cv {

// The controls of the page settings: size, scaling and unit on the left,
// the margins of odd and even pages and the first page number on the right,
// the preview below, and the buttons at the bottom.
class PageSettingsBaseForm
{
public:
    // Has to run before any of the pointers below is used, as they are null until then.
    void setupUi(QDialog* dialog);
    // Needs the widgets from setupUi, and can be repeated after a language change.
    void retranslateUi(QDialog* dialog);

    // The widgets belong to their Qt parents, so the form deletes none of them.
    QGroupBox* pageSizeBox = nullptr;
    QComboBox* pageGroup = nullptr;
    QLabel* widthLabel = nullptr;
    QDoubleSpinBox* pageWidth = nullptr;
    QLabel* heightLabel = nullptr;
    QDoubleSpinBox* pageHeight = nullptr;
    QRadioButton* portraitButton = nullptr;
    QRadioButton* landscapeButton = nullptr;
    QCheckBox* twosided = nullptr;
    QGroupBox* scalingBox = nullptr;
    QLabel* spatiumLabel = nullptr;
    QDoubleSpinBox* spatiumEntry = nullptr;
    QGroupBox* unitBox = nullptr;
    QRadioButton* mmButton = nullptr;
    QRadioButton* inchButton = nullptr;
    QGroupBox* oddPageBox = nullptr;
    QLabel* oddTopLabel = nullptr;
    QDoubleSpinBox* oddPageTopMargin = nullptr;
    QLabel* oddBottomLabel = nullptr;
    QDoubleSpinBox* oddPageBottomMargin = nullptr;
    QLabel* oddLeftLabel = nullptr;
    QDoubleSpinBox* oddPageLeftMargin = nullptr;
    QLabel* oddRightLabel = nullptr;
    QDoubleSpinBox* oddPageRightMargin = nullptr;
    QGroupBox* evenPageBox = nullptr;
    QLabel* evenTopLabel = nullptr;
    QDoubleSpinBox* evenPageTopMargin = nullptr;
    QLabel* evenBottomLabel = nullptr;
    QDoubleSpinBox* evenPageBottomMargin = nullptr;
    QLabel* evenLeftLabel = nullptr;
    QDoubleSpinBox* evenPageLeftMargin = nullptr;
    QLabel* evenRightLabel = nullptr;
    QDoubleSpinBox* evenPageRightMargin = nullptr;
    QLabel* pageOffsetLabel = nullptr;
    QSpinBox* pageOffsetEntry = nullptr;
    QGroupBox* previewGroup = nullptr;
    // The place where PageSettings puts its preview area.
    QVBoxLayout* previewLayout = nullptr;
    QPushButton* resetPageStyleButton = nullptr;
    QPushButton* buttonApplyToAllParts = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
};

}  // namespace Cv

#endif
