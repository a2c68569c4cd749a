#ifndef CV_IMPORTMIDIPANELFORM_H
#define CV_IMPORTMIDIPANELFORM_H

class QComboBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace Cv {

class TracksView;

// The controls of the MIDI import panel: a bar of buttons and the charset
// above the tracks table.
class ImportMidiPanelForm
{
public:
    void setupUi(QWidget* panel);
    void retranslateUi(QWidget* panel);

    QVBoxLayout* verticalLayout = nullptr;
    QWidget* widget = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QToolButton* toolButtonHideMidiPanel = nullptr;
    QToolButton* pushButtonUp = nullptr;
    QToolButton* pushButtonDown = nullptr;
    QLabel* labelCharset = nullptr;
    QComboBox* comboBoxCharset = nullptr;
    QPushButton* pushButtonApply = nullptr;
    QPushButton* pushButtonCancel = nullptr;
    QHBoxLayout* horizontalLayout_4 = nullptr;
    TracksView* tracksView = nullptr;
};

}  // namespace Cv

#endif
