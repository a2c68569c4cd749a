#ifndef CV_SCOREBROWSER_H
#define CV_SCOREBROWSER_H

#include <QFileInfo>
#include <QList>
#include <QWidget>

#include "scorebrowserform.h"

class QLabel;
class QListWidgetItem;

namespace Cv {

class ScoreItem;
class ScoreListWidget;

// Score files as thumbnails with their names, in wrapped icon grids: one
// grid under a bold heading per folder, one for loose files. Reports the
// file the user selects or activates.
class ScoreBrowser : public QWidget, public ScoreBrowserForm
{
    Q_OBJECT

public:
    explicit ScoreBrowser(QWidget* parent = nullptr);

    // Rebuilds all groups from folders and files; the list may be reordered.
    void setScores(QList<QFileInfo> entries);
    // The first (last) item of the first group becomes current and is
    // previewed; nothing without a group or in an empty one.
    void selectFirst();
    void selectLast();
    // Hides the items whose text does not contain text.
    void filter(const QString& text);

    void setStripNumbers(bool on) { _stripNumbers = on; }
    // Lists made while it is set select and preview on a click.
    void setShowPreview(bool on);
    void setBoldTitle(bool on) { _boldTitle = on; }
    void setShowCustomCategory(bool on) { _showCustomCategory = on; }

    ScoreListWidget* createScoreList();
    // A new item for the file, for list, not yet in any list.
    ScoreItem* genScoreItem(const QFileInfo& fi, ScoreListWidget* list);

    const QList<ScoreListWidget*>& scoreLists() const { return _scoreLists; }
    QLabel* noMatchedScoresLabel() const { return _noMatchedScoresLabel; }

signals:
    void scoreSelected(const QString& path);
    void scoreActivated(const QString& path);

public slots:
    void scoreClicked(QListWidgetItem* item);
    void setScoreActivated(QListWidgetItem* item);

private:
    // A heading or item name: a numeric prefix dropped when asked, spaces
    // for underscores.
    QString displayName(const QString& name) const;
    QLabel* makeHeading(const QString& text);
    void showInPreview(ScoreListWidget* list, int row);

    QList<ScoreListWidget*> _scoreLists;
    QList<QLabel*> _headings;
    QLabel* _noMatchedScoresLabel = nullptr;
    bool _stripNumbers = false;
    bool _showPreview = false;
    bool _boldTitle = false;
    bool _showCustomCategory = false;
};

}  // namespace Cv

#endif
