#ifndef CV_STAFFTEXTPROPERTIESFORM_H
#define CV_STAFFTEXTPROPERTIESFORM_H

class QComboBox;
class QDialog;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QWidget;

namespace Cv {

// The controls of the staff text properties dialog, one page each for the
// voices' channels, the MIDI actions per channel, swing and capo.
class StaffTextPropertiesForm
{
public:
    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);

    QTabWidget* tabWidget = nullptr;
    QWidget* tabChangeChannel = nullptr;
    QWidget* tabMidiAction = nullptr;
    QWidget* tabSwing = nullptr;
    QWidget* tabCapo = nullptr;

    QLabel* switchLabel = nullptr;
    QLabel* voiceLabel = nullptr;
    QLabel* channelLabel = nullptr;
    // [voice - 1][row - 1]: voice1_1 … voice4_4
    QToolButton* voice[4][4] = {};
    QComboBox* channelCombo[4] = {};

    QLabel* channelListLabel = nullptr;
    QTreeWidget* channelList = nullptr;
    QLabel* actionListLabel = nullptr;
    QTreeWidget* actionList = nullptr;

    QGroupBox* setSwingBox = nullptr;
    QLabel* swingLabel = nullptr;
    QRadioButton* swingOff = nullptr;
    QRadioButton* swingEighth = nullptr;
    QRadioButton* swingSixteenth = nullptr;
    QLabel* ratioLabel = nullptr;
    QSpinBox* swingBox = nullptr;

    QGroupBox* setCapoBox = nullptr;
    QLabel* capoLabel = nullptr;
    QComboBox* fretList = nullptr;

    QDialogButtonBox* buttonBox = nullptr;
};

}  // namespace Cv

#endif
