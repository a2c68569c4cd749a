#ifndef CV_SCORECOMPARISONTOOL_H
#define CV_SCORECOMPARISONTOOL_H

#include <QDockWidget>
#include <QModelIndex>

namespace Cv {

class MasterScore;
class RawScoreDiffModel;
class Score;
class ScoreDiff;
class ScoreDiffModel;
class ScoreElement;
class ScoreListModel;
struct ScoreVersion;
class ScoreVersionListModel;
class ScoreComparisonToolForm;

// The dock that compares two open scores, or two versions of one, as line
// runs of their texts or as changed elements, and shows the changed
// elements in the two score views. It owns the difference; the result
// models only point into it.
class ScoreComparisonTool : public QDockWidget
{
    Q_OBJECT

public:
    enum class Mode : int {
        RAW = 0,
        INTELLIGENT = 1
    };

    explicit ScoreComparisonTool(QWidget* parent = nullptr);
    ~ScoreComparisonTool() override;

signals:
    void diffAboutToBeUpdated();
    void diffUpdated();

public slots:
    void on_compareButton_clicked();
    void on_browseFileButton_clicked();
    void on_score1ComboBox_currentIndexChanged(int row);
    void on_score2ComboBox_currentIndexChanged(int row);
    void on_rawModeRadioButton_toggled(bool checked);
    void on_intelligentModeRadioButton_toggled(bool checked);
    void on_intelligentDiffView_activated(const QModelIndex& index);
    void selectedVersionsChanged();
    void slotWindowSplit(bool split);
    void invalidateDiff();
    // Recomputes the difference when the dock is shown and a score changed.
    void updateDiff();
    // Refreshes the version lists that show score.
    void updateScoreVersions(const Score* score);

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void compare(Score* s1, Score* s2);
    Score* openScoreVersion(const ScoreVersion& v);
    void showElement(const ScoreElement* e, bool select);
    void setMode(Mode mode);
    void updateDiffView(Mode mode);
    void updateDiffTitle();
    void resetVersion1ComboBox();
    void resetVersion2ComboBox();
    // A score box whose score has been closed takes the score of its row.
    void dropClosedScores();

    ScoreComparisonToolForm* _ui;
    Mode _mode = Mode::INTELLIGENT;
    ScoreListModel* _scoreListModel = nullptr;
    ScoreVersionListModel* _scoreVersionsModel1 = nullptr;
    ScoreVersionListModel* _scoreVersionsModel2 = nullptr;
    ScoreDiff* _diff = nullptr;
    RawScoreDiffModel* _rawModel = nullptr;
    ScoreDiffModel* _intelligentModel = nullptr;
    // the window was split by the last comparison, not by the user
    bool _splitForComparison = false;
};

}  // namespace Cv

#endif
