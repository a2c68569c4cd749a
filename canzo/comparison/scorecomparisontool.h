#ifndef CV_SCORECOMPARISONTOOL_H
#define CV_SCORECOMPARISONTOOL_H

#include <QDockWidget>

namespace Cv {

class MasterScore;

// The dock that compares two versions of a score. So far the dock only.
class ScoreComparisonTool : public QDockWidget
{
    Q_OBJECT

public:
    explicit ScoreComparisonTool(QWidget* parent = nullptr) : QDockWidget(parent)
    {
        setObjectName("score-comparison-tool");
    }

    // Refreshes the version lists that show score.
    void updateScoreVersions(const MasterScore* /*score*/) {}
};

}  // namespace Cv

#endif
