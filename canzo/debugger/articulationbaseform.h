#ifndef CV_ARTICULATIONBASEFORM_H
#define CV_ARTICULATIONBASEFORM_H

class QCheckBox;
class QComboBox;
class QLineEdit;
class QWidget;

namespace Cv {

// The articulation form of the debugger: direction, anchor, channel and symbol.
struct ArticulationBaseForm {
    void setupUi(QWidget* form);

    QComboBox* direction = nullptr;
    QCheckBox* up = nullptr;
    QComboBox* anchor = nullptr;
    QLineEdit* channelName = nullptr;
    QLineEdit* symName = nullptr;
};

}  // namespace Cv

#endif
