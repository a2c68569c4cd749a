/*
 * Holds the pointers to the widgets of the debugger's measure form. They are null until setupUi
 * has created the widgets, which belong to the Qt parent given to it, so copying or destroying the
 * struct affects no widget. MeasureView keeps one as a member, calls setupUi in its constructor
 * and then fills the fields directly.
 */
#ifndef CV_MEASUREBASEFORM_H
#define CV_MEASUREBASEFORM_H

// Forward declarations are enough for pointer members; code that uses a widget includes its Qt
// header.
class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QToolButton;
class QTreeWidget;
class QWidget;

namespace Cv {

// The measure form of the debugger: the steps to the neighbours, the
// measure's numbers and flags, and its element list.
struct MeasureBaseForm {
    void setupUi(QWidget* form);

    QToolButton* prevButton = nullptr;
    QToolButton* nextButton = nullptr;
    QSpinBox* segments = nullptr;
    QSpinBox* staves = nullptr;
    QSpinBox* beams = nullptr;
    QSpinBox* tuplets = nullptr;
    QSpinBox* pageElements = nullptr;
    QSpinBox* measureNo = nullptr;
    QSpinBox* noOffset = nullptr;
    QDoubleSpinBox* stretch = nullptr;
    QSpinBox* repeatCount = nullptr;
    QSpinBox* mmRestCount = nullptr;
    QSpinBox* tick = nullptr;
    QLabel* timesig = nullptr;
    QLabel* len = nullptr;
    QCheckBox* lineBreak = nullptr;
    QCheckBox* sectionBreak = nullptr;
    QCheckBox* irregular = nullptr;
    QCheckBox* breakMultiMeasureRest = nullptr;
    QCheckBox* pageBreak = nullptr;
    QCheckBox* startRepeat = nullptr;
    QCheckBox* endRepeat = nullptr;
    QPushButton* mmRest = nullptr;
    QCheckBox* hasSystemHeader = nullptr;
    QCheckBox* hasSystemTrailer = nullptr;
    QCheckBox* hasCourtesyKeySig = nullptr;
    QCheckBox* hasVoices = nullptr;
    QTreeWidget* sel = nullptr;
    QTreeWidget* spannerFor = nullptr;
    QTreeWidget* spannerBack = nullptr;
};

}  // namespace Cv

#endif
