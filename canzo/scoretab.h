#ifndef CV_SCORETAB_H
#define CV_SCORETAB_H

#include <QList>
#include <QMap>
#include <QWidget>

#include "scoreview/zoomindex.h"

class QAction;
class QSplitter;
class QStackedLayout;

namespace Cv {

class Cantovia;
class CvTabBar;
class MasterScore;
class Score;
class ScoreView;

// What a first-row tab shows: its score file, and which of its scores
// (0 the main score, n the n-th part score).
struct ScoreTabEntry {
    MasterScore* score = nullptr;
    int part = 0;
};

// A stored position of a view, applied when its tab is first shown.
struct ScoreViewState {
    double logicalZoom = 1.0;
    ZoomIndex zoomIndex = ZoomIndex::ZOOM_FREE;
    double xOffset = 0.0;
    double yOffset = 0.0;
};

// The tabs of the open scores, a row of the current score's parts and a
// stack of their views. Tab i of the first row shows entry i of the shared
// list of open scores.
class ScoreTab : public QWidget
{
    Q_OBJECT

public:
    ScoreTab(QList<MasterScore*>* scoreList, QWidget* parent = nullptr);
    ~ScoreTab() override;

    void insertTab(MasterScore* score);
    // Deletes the tab's views; silently: no current-view signal for the tab
    // that becomes current.
    void removeTab(int idx, bool silent = false);
    void setCurrentIndex(int idx);
    // Shows score, a main or part score; false when it has no tab here.
    bool setCurrentScore(Score* score);
    void setTabText(int idx, const QString& text);
    void queueInitScoreView(int idx, double logicalZoom, ZoomIndex zoomIndex, double xOffset, double yOffset);
    void initScoreView(int idx);

    ScoreTabEntry* tabScoreView(int idx) const;
    QSplitter* viewSplitter(int idx) const;
    ScoreView* view(int idx) const;
    ScoreView* view() const { return view(currentIndex()); }
    int currentIndex() const;
    int count() const;
    CvTabBar* getTab() const { return _tab; }
    CvTabBar* getTab2() const { return _tab2; }
    void clearTab2();
    // Rebuilds the part row when the current score's parts changed.
    void updateExcerpts();

    // The label of a score file's tab among the open scores: its base name;
    // where another file has that name too, the file name beside one in its
    // folder, and the fewest folders that tell it from those elsewhere;
    // "*" when changed.
    static QString tabLabel(const MasterScore* score, const QList<MasterScore*>& open);
    // Every tab's text set again, where a score opened, closed or renamed
    // made names the same or different.
    void updateTabTexts();

signals:
    void currentScoreViewChanged(ScoreView* view);
    void tabCloseRequested(int idx);
    void actionTriggered(QAction* action);
    void tabInserted(int idx);
    void tabRemoved(int idx);
    void tabRenamed(int idx);

public slots:
    void setCurrent(int idx);
    void setExcerpt(int part);
    void tabMoved(int from, int to);

private:
    // The part row for master, its part current.
    void fillTab2(MasterScore* master, int part);
    ScoreView* addView(Score* score, const char* name);

    QList<MasterScore*>* _scoreList;
    Cantovia* _mainWindow;
    CvTabBar* _tab;
    CvTabBar* _tab2;
    QStackedLayout* _stack;
    QMap<int, ScoreViewState> _tabStates;
};

}  // namespace Cv

#endif
