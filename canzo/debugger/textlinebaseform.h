#ifndef CV_TEXTLINEBASEFORM_H
#define CV_TEXTLINEBASEFORM_H

class QDoubleSpinBox;
class QPushButton;
class QWidget;

namespace Cv {

// The text-line form of the debugger: the line width and three buttons of
// the line's texts.
struct TextLineBaseForm {
    void setupUi(QWidget* form);

    QDoubleSpinBox* lineWidth = nullptr;
    QPushButton* beginText = nullptr;
    QPushButton* continueText = nullptr;
    QPushButton* endText = nullptr;
};

}  // namespace Cv

#endif
