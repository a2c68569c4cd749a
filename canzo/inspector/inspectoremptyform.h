#ifndef CV_INSPECTOREMPTYFORM_H
#define CV_INSPECTOREMPTYFORM_H

class QLabel;
class QVBoxLayout;
class QWidget;

namespace Cv {

// The form shown with nothing selected: one bold, centred label.
class InspectorEmptyForm
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QVBoxLayout* verticalLayout = nullptr;
    QLabel* elementName = nullptr;
};

}  // namespace Cv

#endif
