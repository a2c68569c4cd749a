#ifndef CV_MEDIADIALOGFORM_H
#define CV_MEDIADIALOGFORM_H

class QDialog;
class QDialogButtonBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace Cv {

// The form of the media dialog: a group for a PDF scan and one for audio,
// each a path with its file button and add button over a remove button;
// OK below.
class MediaDialogForm
{
public:
    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);

    QGroupBox* groupBox = nullptr;
    QLineEdit* scanFile = nullptr;
    QToolButton* scanFileButton = nullptr;
    QPushButton* addScan = nullptr;
    QPushButton* removeScan = nullptr;
    QGroupBox* groupBox_2 = nullptr;
    QLineEdit* audioFile = nullptr;
    QToolButton* audioFileButton = nullptr;
    QPushButton* addAudio = nullptr;
    QPushButton* removeAudio = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
};

}  // namespace Cv

#endif
