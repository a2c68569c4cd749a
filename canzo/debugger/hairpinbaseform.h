#ifndef CV_HAIRPINBASEFORM_H
#define CV_HAIRPINBASEFORM_H

class QSpinBox;
class QWidget;

namespace Cv {

// The hairpin form of the debugger: its velocity change.
struct HairpinBaseForm {
    void setupUi(QWidget* form);

    QSpinBox* veloChange = nullptr;
};

}  // namespace Cv

#endif
