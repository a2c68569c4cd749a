#ifndef CV_MEASUREPROPERTIESBASEFORM_H
#define CV_MEASUREPROPERTIESBASEFORM_H

class QCheckBox;
class QComboBox;
class QDialog;
class QDialogButtonBox;
class QDoubleSpinBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QSpinBox;
class QTableWidget;
class QToolButton;

namespace Cv {

// The controls of the measure dialog: the staves' flags, the nominal and
// actual length, the numbering, play count and stretch; the navigation
// buttons and the button box below.
class MeasurePropertiesBaseForm
{
public:
    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);

    QGroupBox* stavesBox = nullptr;
    QTableWidget* staves = nullptr;
    QGroupBox* durationBox = nullptr;
    QLabel* nominalLabel = nullptr;
    QLabel* nominalZ = nullptr;
    QLabel* nominalN = nullptr;
    QLabel* actualLabel = nullptr;
    QSpinBox* actualZ = nullptr;
    QComboBox* actualN = nullptr;
    QGroupBox* otherBox = nullptr;
    QCheckBox* irregular = nullptr;
    QCheckBox* breakMultiMeasureRest = nullptr;
    QLabel* labelCount = nullptr;
    QSpinBox* count = nullptr;
    QLabel* labelStretch = nullptr;
    QDoubleSpinBox* layoutStretch = nullptr;
    QLabel* labelOffset = nullptr;
    QSpinBox* measureNumberOffset = nullptr;
    QLabel* labelMode = nullptr;
    QComboBox* measureNumberMode = nullptr;
    QHBoxLayout* navigation = nullptr;
    QToolButton* previousButton = nullptr;
    QToolButton* nextButton = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
};

}  // namespace Cv

#endif
