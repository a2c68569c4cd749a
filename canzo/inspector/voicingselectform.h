#ifndef CV_VOICINGSELECTFORM_H
#define CV_VOICINGSELECTFORM_H

class QComboBox;
class QGridLayout;
class QLabel;
class QWidget;

namespace Cv {

// The form of the voicing selector: interpretation, voicing and duration of
// a chord symbol's playback, one combo box each.
class VoicingSelectForm
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QGridLayout* gridLayout = nullptr;
    QLabel* interpretLabel = nullptr;
    QComboBox* interpretBox = nullptr;
    QLabel* voicingLabel = nullptr;
    QComboBox* voicingBox = nullptr;
    QLabel* durationLabel = nullptr;
    QComboBox* durationBox = nullptr;
};

}  // namespace Cv

#endif
