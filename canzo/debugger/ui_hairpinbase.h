#ifndef CV_UI_HAIRPINBASE_H
#define CV_UI_HAIRPINBASE_H

class QSpinBox;
class QWidget;

namespace Cv {

// The hairpin form of the debugger: its velocity change.
struct Ui_HairpinBase {
    void setupUi(QWidget* form);

    QSpinBox* veloChange = nullptr;
};

}  // namespace Cv

#endif
