#ifndef CV_NEWWIZARDFORM_H
#define CV_NEWWIZARDFORM_H

class QLineEdit;
class QWidget;

namespace Cv {

// The new-score wizard's title texts: title, subtitle, composer, lyricist
// and copyright.
class NewWizardForm
{
public:
    void setupUi(QWidget* w);
    void retranslateUi(QWidget* w);

    QLineEdit* title = nullptr;
    QLineEdit* subtitle = nullptr;
    QLineEdit* composer = nullptr;
    QLineEdit* poet = nullptr;
    QLineEdit* copyright = nullptr;

private:
    QWidget* _labels[5] = {};
};

}  // namespace Cv

#endif
