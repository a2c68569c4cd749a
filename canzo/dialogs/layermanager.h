#ifndef CV_LAYERMANAGER_H
#define CV_LAYERMANAGER_H

#include <QDialog>

class QPushButton;
class QTableWidget;
class QTabWidget;

namespace Cv {

class Score;

// Names the score's layer tags and edits its layers; the score changes only
// on OK.
class LayerManager : public QDialog
{
    Q_OBJECT

public:
    explicit LayerManager(Score* score, QWidget* parent = nullptr);

    QTableWidget* layersTable() const { return _layers; }
    QTableWidget* tagsTable() const { return _tags; }

public slots:
    void accept() override;
    void createClicked();
    void deleteClicked();
    void addTagClicked();
    void deleteTagClicked();

protected:
    void hideEvent(QHideEvent* e) override;

private:
    Score* _score;
    QTabWidget* _tabs;
    QTableWidget* _layers;
    QTableWidget* _tags;
    QPushButton* _createButton;
    QPushButton* _deleteButton;
    QPushButton* _addTagButton;
    QPushButton* _deleteTagButton;
};

}  // namespace Cv

#endif
