#ifndef CV_EXCERPTSDIALOG_H
#define CV_EXCERPTSDIALOG_H

#include <QDialog>
#include <QString>

#include <vector>

#include "excerptsdialogform.h"

class QListWidgetItem;
class QTreeWidgetItem;

namespace Cv {

class Excerpt;
class ExcerptItem;
class InstrumentItem;
class MasterScore;
class PartItem;

// Creates, retitles, reorders and deletes the part scores of a score. All
// choices stay in the dialog's rows until OK, which applies them as one
// command: one undo step.
class ExcerptsDialog : public QDialog, public ExcerptsDialogForm
{
    Q_OBJECT

public:
    explicit ExcerptsDialog(MasterScore* score, QWidget* parent = nullptr);
    ~ExcerptsDialog() override;

    void accept() override;

    // The operations of the buttons.
    void singlePartClicked();
    void allPartsClicked();
    void deleteClicked();
    void moveUpClicked();
    void moveDownClicked();
    void addButtonClicked();
    void removeButtonClicked();

    ExcerptItem* getExcerptItem(Excerpt* e) const;
    ExcerptItem* getExcerptItemAt(int index) const;
    ExcerptItem* getCurrentExcerptItem() const;
    // The current tree row when it is a part row.
    PartItem* getCurrentPartItem() const;
    InstrumentItem* getCurrentInstrumentItem() const;

private:
    void excerptChanged(QListWidgetItem* current, QListWidgetItem* previous);
    void instrumentChanged(QListWidgetItem* current, QListWidgetItem* previous);
    void partChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    void partDoubleClicked(QTreeWidgetItem* item, int column);
    void titleChanged(const QString& text);
    void setWidgetState();
    // A title from base unique among the rows; a row titled exactly base
    // becomes "base 1", in the dialog only.
    QString createName(const QString& base);
    void createNewExcerpt(ExcerptItem* item);
    // Takes the part rows out of the tree; they belong to their part-score row.
    void clearPartList();
    void showPartItem(PartItem* pi);

    MasterScore* _score;
    // excerpts made here; those the score did not take go with the dialog
    std::vector<Excerpt*> _made;
};

}  // namespace Cv

#endif
