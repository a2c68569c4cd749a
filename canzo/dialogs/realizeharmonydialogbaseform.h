#ifndef CV_REALIZEHARMONYDIALOGBASEFORM_H
#define CV_REALIZEHARMONYDIALOGBASEFORM_H

class QDialog;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QWidget;

namespace Cv {

class VoicingSelect;

// The form of the realize chord symbols dialog: the names to realize, the
// options that override each symbol's own, and a table of the notes.
class RealizeHarmonyDialogBaseForm
{
public:
    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);

    QWidget* widget_2 = nullptr;
    QLabel* label = nullptr;
    QLabel* chordLabel = nullptr;
    QGroupBox* optionsBox = nullptr;
    VoicingSelect* voicingSelect = nullptr;
    QTableWidget* chordTable = nullptr;
    QWidget* buttonBar = nullptr;
    QPushButton* showButton = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
};

}  // namespace Cv

#endif
