#ifndef CV_SCOREBROWSERFORM_H
#define CV_SCOREBROWSERFORM_H

class QHBoxLayout;
class QLabel;
class QScrollArea;
class QSplitter;
class QVBoxLayout;
class QWidget;

namespace Cv {

class ScorePreview;

// The controls of the score browser: a scroll area with the column of
// headings and lists, the preview beside it.
class ScoreBrowserForm
{
public:
    void setupUi(QWidget* w);
    void retranslateUi(QWidget* w);

    QHBoxLayout* horizontalLayout = nullptr;
    QSplitter* splitter = nullptr;
    QScrollArea* scrollArea = nullptr;
    QWidget* scoreList = nullptr;
    QVBoxLayout* scoreListLayout = nullptr;
    ScorePreview* preview = nullptr;
};

}  // namespace Cv

#endif
