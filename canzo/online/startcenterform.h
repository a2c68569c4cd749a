#ifndef CV_STARTCENTERFORM_H
#define CV_STARTCENTERFORM_H

class QDialog;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

namespace Cv {

class ScoreBrowser;

// The controls of the start center: the recent scores (the web view joins
// them), and the open and close buttons below.
class StartcenterForm
{
public:
    void setupUi(QDialog* w);
    void retranslateUi(QDialog* w);

    QVBoxLayout* verticalLayout_2 = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    ScoreBrowser* recentPage = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QPushButton* openScore = nullptr;
    QPushButton* closeButton = nullptr;
};

}  // namespace Cv

#endif
