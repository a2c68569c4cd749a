#ifndef CV_SCORECOMPARISONTOOLFORM_H
#define CV_SCORECOMPARISONTOOLFORM_H

class QComboBox;
class QDockWidget;
class QGroupBox;
class QLabel;
class QListView;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QWidget;

namespace Cv {

// The comparison dock's content: the two scores and their versions, the
// buttons, the mode and the result list, one page per mode.
class ScoreComparisonToolForm
{
public:
    void setupUi(QDockWidget* dock);
    void retranslateUi(QDockWidget* dock);

    QWidget* dockWidgetContents = nullptr;
    QGroupBox* groupBox_2 = nullptr;
    QLabel* score1Label = nullptr;
    QComboBox* score1ComboBox = nullptr;
    QComboBox* version1ComboBox = nullptr;
    QLabel* score2Label = nullptr;
    QComboBox* score2ComboBox = nullptr;
    QComboBox* version2ComboBox = nullptr;
    QPushButton* browseFileButton = nullptr;
    QPushButton* compareButton = nullptr;
    QGroupBox* groupBox = nullptr;
    QRadioButton* rawModeRadioButton = nullptr;
    QRadioButton* intelligentModeRadioButton = nullptr;
    QGroupBox* diffWidgetBox = nullptr;
    QStackedWidget* diffWidget = nullptr;
    QWidget* pageRawDiff = nullptr;
    QListView* rawDiffView = nullptr;
    QWidget* pageIntelligentDiff = nullptr;
    QListView* intelligentDiffView = nullptr;
};

}  // namespace Cv

#endif
