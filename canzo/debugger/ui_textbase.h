#ifndef CV_UI_TEXTBASE_H
#define CV_UI_TEXTBASE_H

class QCheckBox;
class QLineEdit;
class QTextEdit;
class QWidget;

namespace Cv {

// The text form of the debugger: the text in its XML form, its alignment
// as words and its style.
struct Ui_TextBase {
    void setupUi(QWidget* form);

    QTextEdit* text = nullptr;
    QLineEdit* halign = nullptr;
    QLineEdit* valign = nullptr;
    QLineEdit* subStyle = nullptr;
    QCheckBox* layoutToParentWidth = nullptr;
};

}  // namespace Cv

#endif
