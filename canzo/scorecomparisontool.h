#ifndef CV_SCORECOMPARISONTOOL_H
#define CV_SCORECOMPARISONTOOL_H

#include <QObject>

namespace Cv {

class MasterScore;

// Compares two versions of a score. So far it only stands in the window.
class ScoreComparisonTool : public QObject
{
    Q_OBJECT

public:
    explicit ScoreComparisonTool(QObject* parent = nullptr) : QObject(parent) {}

    // Refreshes the version lists that show score.
    void updateScoreVersions(const MasterScore* /*score*/) {}
};

}  // namespace Cv

#endif
