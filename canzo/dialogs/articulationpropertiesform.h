#ifndef CV_ARTICULATIONPROPERTIESFORM_H
#define CV_ARTICULATIONPROPERTIESFORM_H

class QComboBox;
class QDialog;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QListWidget;

namespace Cv {

// The form of the articulation properties dialog: direction and anchor,
// and the channels and MIDI actions of the instrument.
class ArticulationPropertiesForm
{
public:
    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);

    QGroupBox* appearance = nullptr;
    QLabel* directionLabel = nullptr;
    QComboBox* direction = nullptr;
    QLabel* anchorLabel = nullptr;
    QComboBox* anchor = nullptr;
    QGroupBox* channelChange = nullptr;
    QListWidget* channelList = nullptr;
    QGroupBox* midiAction = nullptr;
    QListWidget* midiActionList = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
};

}  // namespace Cv

#endif
