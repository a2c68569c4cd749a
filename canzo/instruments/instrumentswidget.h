#ifndef CV_INSTRUMENTSWIDGET_H
#define CV_INSTRUMENTSWIDGET_H

#include <QWidget>

#include "instrumentswidgetform.h"

class QTreeWidgetItem;

namespace Cv {

class PartListItem;
class Score;
class ScoreOrder;
class ScoreOrderFilterProxyModel;
class ScoreOrderListModel;
class StaffListItem;

// The instruments panel: the template tree to choose from and the part list
// of parts and staves, kept sorted by the chosen score order. It edits only
// its own rows; its owner applies them to a score or builds a new score.
class InstrumentsWidget : public QWidget, public InstrumentsWidgetForm
{
    Q_OBJECT

public:
    explicit InstrumentsWidget(QWidget* parent = nullptr);

    // Resets the widget for a new use.
    void init();
    // Fills the template tree and the genre filter anew.
    void buildTemplateList();
    // One part row per part of the score, with its staff rows.
    void genPartList(Score* score);
    // Builds the parts of a new score from the rows; no undo commands.
    void createInstruments(Score* score);
    // Numbers the names of parts of the same instrument and marks soloists.
    void numberInstrumentNames(Score* score);
    // The order of the combo box's current row; null when none is.
    ScoreOrder* getScoreOrder() const;
    void setScoreOrder(ScoreOrder* order);
    void setBracketsAndBarlines(Score* score);
    QTreeWidget* getPartiturList() const { return partiturList; }
    void retranslate();

    // Where the row belongs under the current order: before the first
    // equally ranked row after the current row (with up), else before the
    // first higher ranked one; limit < 0 looks at every row.
    int findPrvItem(PartListItem* pli, bool up, int limit = -1) const;
    // Moves a part row; a hidden row at the new place is stepped over back
    // towards the old one.
    QTreeWidgetItem* movePartItem(int oldPos, int newPos);
    // Sorts the part rows by rank unless the order is custom or customized.
    void sortInstruments();
    // Whether the rows not removed stand in the order.
    bool isScoreOrder(const ScoreOrder* order) const;
    // Switches to the customized order when the rows broke the order, and
    // back when they follow it again.
    void updateScoreOrder();
    void updatePartIdx();
    void setMakeSoloistButtonText();
    // Shows the template rows of the genre and the groups holding them.
    static void filterInstrumentsByGenre(QTreeWidget* tree, const QString& genre);

signals:
    void completeChanged(bool);

public slots:
    void on_instrumentList_itemSelectionChanged();
    void on_instrumentList_itemActivated(QTreeWidgetItem* item, int column);
    void on_addButton_clicked();
    void on_removeButton_clicked();
    void on_upButton_clicked();
    void on_downButton_clicked();
    StaffListItem* on_addStaffButton_clicked();
    void on_addLinkedStaffButton_clicked();
    void on_makeSoloistButton_clicked();
    void on_scoreOrderComboBox_activated(int row);
    void on_instrumentSearch_textChanged(const QString& text);
    void on_instrumentGenreFilter_currentIndexChanged(int row);
    void on_partiturList_itemSelectionChanged();

protected:
    void changeEvent(QEvent* e) override;

private:
    int rank(const ScoreOrder* order, const PartListItem* pli) const;
    // Takes a staff row out of its part and puts it into a part at idx,
    // keeping its preset.
    void moveStaffItem(StaffListItem* sli, PartListItem* to, int idx);

    ScoreOrderListModel* _model;
    ScoreOrderFilterProxyModel* _proxy;
    // the filling of the genre box is no choice to remember
    bool _fillingGenres = false;
};

}  // namespace Cv

#endif
