#ifndef CV_UPLOADSCOREDIALOGFORM_H
#define CV_UPLOADSCOREDIALOGFORM_H

class QCheckBox;
class QDialog;
class QDialogButtonBox;
class QFrame;
class QLabel;
class QPushButton;

namespace Cv {

// The save-online dialog's controls: who is logged in, the score's title and
// icon, the audio and update options.
class UploadScoreDialogForm
{
public:
    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);

    QLabel* label_3 = nullptr;
    QLabel* userAvatarLabel = nullptr;
    QLabel* lblUsername = nullptr;
    QPushButton* btnSignout = nullptr;
    QFrame* line = nullptr;
    QLabel* scoreIconLabel = nullptr;
    QLabel* title = nullptr;
    QFrame* line_2 = nullptr;
    QCheckBox* uploadAudio = nullptr;
    QCheckBox* updateExistingCb = nullptr;
    QLabel* linkToScore = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
};

}  // namespace Cv

#endif
