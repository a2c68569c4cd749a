#ifndef CV_TEXTBASEFORM_H
#define CV_TEXTBASEFORM_H

class QCheckBox;
class QLineEdit;
class QTextEdit;
class QWidget;

namespace Cv {

// The text form of the debugger: the text in its XML form, its alignment
// as words and its style.
struct TextBaseForm {
    void setupUi(QWidget* form);

    QTextEdit* text = nullptr;
    QLineEdit* halign = nullptr;
    QLineEdit* valign = nullptr;
    QLineEdit* subStyle = nullptr;
    QCheckBox* layoutToParentWidth = nullptr;
};

}  // namespace Cv

#endif
