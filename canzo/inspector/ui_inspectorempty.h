#ifndef CV_UI_INSPECTOREMPTY_H
#define CV_UI_INSPECTOREMPTY_H

class QLabel;
class QVBoxLayout;
class QWidget;

namespace Cv {

// The form shown with nothing selected: one bold, centred label.
class Ui_InspectorEmpty
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QVBoxLayout* verticalLayout = nullptr;
    QLabel* elementName = nullptr;
};

}  // namespace Cv

#endif
