#ifndef CV_ALBUMMANAGER_H
#define CV_ALBUMMANAGER_H

#include "controls/abstractdialog.h"
#include "albummanagerform.h"

class QAbstractButton;
class QListWidgetItem;

namespace Cv {

class MasterScore;
class Movements;

// Lists the movements of a multi-movement score; appends movements read
// from score files or made with the new-score wizard, and retitles them.
// Each change is one undo step of the score.
class AlbumManager : public AbstractDialog, public AlbumManagerForm
{
    Q_OBJECT

public:
    explicit AlbumManager(QWidget* parent = nullptr);

    // The movements shown, or none.
    void setAlbum(Movements* album);
    Movements* album() const { return _album; }
    // Brings the rows in line with the movements after undo or redo.
    void updateRows();
    // The row text of a movement: its movement title, else its title text
    // as plain text, else its file's base name.
    static QString movementTitle(const MasterScore* score);

protected:
    void hideEvent(QHideEvent* event) override;
    void retranslate() override;

private slots:
    void addClicked();
    void addNewClicked();
    void upClicked() {}
    void downClicked() {}
    void removeClicked() {}
    void currentScoreChanged(int row);
    void itemChanged(QListWidgetItem* item);
    void buttonBoxClicked(QAbstractButton*) {}

private:
    // Appends the scores as movements, one undo step, and lists them.
    void appendMovements(const std::vector<MasterScore*>& scores);
    void appendRow(const MasterScore* score);

    Movements* _album = nullptr;
};

}  // namespace Cv

#endif
