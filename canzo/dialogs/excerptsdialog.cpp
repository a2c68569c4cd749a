/*
 * Edits a list of part-score rows and turns the result into score commands on OK. Making a row
 * current runs excerptChanged, which puts that row's part rows into the one shared tree. The tree
 * only borrows them, so they must be taken out before the tree is destroyed. Excerpts made here
 * are also noted in _made, and the destructor frees those the score does not hold. On OK, accept
 * deletes and retitles first, then creates new part scores, drops empty rows and finally puts the
 * score's excerpts in row order.
 */
#include "excerptsdialog.h"

#include <memory>

#include <QHeaderView>
#include <QIcon>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

#include "model/excerpt.h"
#include "excerptitem.h"
#include "icons.h"
#include "instrumentitem.h"
#include "model/masterscore.h"
#include "model/part.h"
#include "partitem.h"
#include "undo/partcommands.h"

namespace Cv {

ExcerptsDialog::ExcerptsDialog(MasterScore* score, QWidget* parent) : QDialog(parent)
{
    // Named before setupUi, which gives its own name only to a dialog that has none.
    setObjectName("PartEditor");
    setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setModal(true);

    _score = score->masterScore();
    // The list passed as parent owns the row, so the pointer need not be kept. Both lists are
    // filled before the signals are connected, so no slot runs on a half-built dialog.
    for (Part* p : _score->parts()) {
        new InstrumentItem(p, instrumentList);
    }
    for (Excerpt* e : _score->excerpts()) {
        new ExcerptItem(e, excerptList);
    }

    connect(singlePartButton, &QPushButton::clicked, this, &ExcerptsDialog::singlePartClicked);
    connect(allPartsButton, &QPushButton::clicked, this, &ExcerptsDialog::allPartsClicked);
    connect(deleteButton, &QPushButton::clicked, this, &ExcerptsDialog::deleteClicked);
    connect(moveUpButton, &QToolButton::clicked, this, &ExcerptsDialog::moveUpClicked);
    connect(moveDownButton, &QToolButton::clicked, this, &ExcerptsDialog::moveDownClicked);
    connect(addButton, &QPushButton::clicked, this, &ExcerptsDialog::addButtonClicked);
    connect(removeButton, &QPushButton::clicked, this, &ExcerptsDialog::removeButtonClicked);
    connect(excerptList, &QListWidget::currentItemChanged, this, &ExcerptsDialog::excerptChanged);
    connect(partList, &QTreeWidget::itemDoubleClicked, this, &ExcerptsDialog::partDoubleClicked);
    connect(partList, &QTreeWidget::currentItemChanged, this, &ExcerptsDialog::partChanged);
    // A double click takes the same path as the add button but does not depend on that button
    // being enabled, so addButtonClicked checks its conditions itself.
    connect(instrumentList, &QListWidget::itemDoubleClicked, this, &ExcerptsDialog::addButtonClicked);
    connect(instrumentList, &QListWidget::currentItemChanged, this, &ExcerptsDialog::instrumentChanged);
    connect(title, &QLineEdit::textChanged, this, &ExcerptsDialog::titleChanged);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &ExcerptsDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &ExcerptsDialog::reject);

    if (icons[int(Icons::arrowUp)]) {
        moveUpButton->setIcon(*icons[int(Icons::arrowUp)]);
        moveDownButton->setIcon(*icons[int(Icons::arrowDown)]);
    }
    for (int column = 1; column <= 4; ++column) {
        partList->setColumnWidth(column, 30);
    }
    // Comes after the connects: the change of current row runs excerptChanged, which fills the
    // title and the part tree.
    if (excerptList->count() > 0) {
        excerptList->setCurrentRow(0);
    }
    setWidgetState();
}

ExcerptsDialog::~ExcerptsDialog()
{
    // A tree widget deletes the rows it still holds, and the part-score rows delete their part
    // rows as well. Emptying the tree first leaves one owner.
    clearPartList();
    for (Excerpt* e : _made) {
        // An excerpt the score took with AddExcerpt belongs to the score by now. The others, such
        // as those of deleted or dropped rows, are freed here.
        if (!_score->excerpts().contains(e)) {
            delete e;
        }
    }
}

ExcerptItem* ExcerptsDialog::getExcerptItem(Excerpt* e) const
{
    for (int i = 0; i < excerptList->count(); ++i) {
        ExcerptItem* item = getExcerptItemAt(i);
        if (item->excerpt() == e) {
            return item;
        }
    }
    // No row means the user deleted it; accept relies on this null to find the part scores to
    // remove.
    return nullptr;
}

ExcerptItem* ExcerptsDialog::getExcerptItemAt(int index) const
{
    return static_cast<ExcerptItem*>(excerptList->item(index));
}

ExcerptItem* ExcerptsDialog::getCurrentExcerptItem() const
{
    return static_cast<ExcerptItem*>(excerptList->currentItem());
}

PartItem* ExcerptsDialog::getCurrentPartItem() const
{
    QTreeWidgetItem* item = partList->currentItem();
    // A staff row has a part row as parent and gives null, so removing works on whole parts only.
    return item && !item->parent() ? static_cast<PartItem*>(item) : nullptr;
}

InstrumentItem* ExcerptsDialog::getCurrentInstrumentItem() const
{
    return static_cast<InstrumentItem*>(instrumentList->currentItem());
}

void ExcerptsDialog::setWidgetState()
{
    ExcerptItem* cur = getCurrentExcerptItem();
    // Instruments can be added or removed only while the part score is still to be made; title,
    // order and deletion stay open for an existing one too.
    const bool isNew = cur && cur->isNew();
    instrumentList->setEnabled(isNew);
    title->setEnabled(cur != nullptr);
    deleteButton->setEnabled(cur != nullptr);
    addButton->setEnabled(isNew && getCurrentInstrumentItem());
    removeButton->setEnabled(isNew && getCurrentPartItem());
    const int row = excerptList->currentRow();
    // Without a current row, cur is null and both arrows go off. With three rows, row 0 can only
    // move down and row 2 only up.
    moveUpButton->setEnabled(cur && row > 0);
    moveDownButton->setEnabled(cur && row < excerptList->count() - 1);
}

QString ExcerptsDialog::createName(const QString& base)
{
    // the titles as the rows show them, on stand-ins: renaming a namesake
    // is the dialog's business until OK
    std::vector<std::unique_ptr<Excerpt>> standIns;
    QList<Excerpt*> list;
    for (int i = 0; i < excerptList->count(); ++i) {
        standIns.push_back(std::make_unique<Excerpt>(_score));
        standIns.back()->setTitle(getExcerptItemAt(i)->text());
        list.append(standIns.back().get());
    }
    const QString name = Excerpt::createName(base, list);
    for (int i = 0; i < excerptList->count(); ++i) {
        ExcerptItem* item = getExcerptItemAt(i);
        if (item->text() != list.at(i)->title()) {
            item->setTitle(list.at(i)->title());
            if (item == getCurrentExcerptItem()) {
                title->setText(item->text());
            }
        }
    }
    return name;
}

void ExcerptsDialog::singlePartClicked()
{
    // Asked for before the new row exists, so the new excerpt does not count as its own namesake.
    const QString name = createName("Part");
    auto e = new Excerpt(_score);
    // Set before the row is made, because the row's constructor copies the excerpt's title.
    e->setTitle(name);
    _made.push_back(e);
    auto item = new ExcerptItem(e, excerptList);
    excerptList->clearSelection();
    excerptList->setCurrentItem(item);
    item->setSelected(true);
}

void ExcerptsDialog::allPartsClicked()
{
    ExcerptItem* last = nullptr;
    for (Excerpt* e : Excerpt::createAllExcerpt(_score)) {
        _made.push_back(e);
        last = new ExcerptItem(e, excerptList);
    }
    // With no excerpt created, the current row stays as it was.
    if (last) {
        excerptList->clearSelection();
        excerptList->setCurrentItem(last);
    }
}

void ExcerptsDialog::deleteClicked()
{
    ExcerptItem* cur = getCurrentExcerptItem();
    if (!cur) {
        return;
    }
    // The rows in the tree belong to cur and are deleted with it below.
    clearPartList();
    // While the row goes, a neighbour becomes current and excerptChanged fills the tree with that
    // row's parts. The score itself is untouched until accept.
    excerptList->takeItem(excerptList->row(cur));
    delete cur;
    // Needed although excerptChanged has already called it: that call came while the old row still
    // counted. Deleting the second of two rows would leave the down arrow enabled.
    setWidgetState();
}

void ExcerptsDialog::moveUpClicked()
{
    const int row = excerptList->currentRow();
    if (row <= 0) {
        return;
    }
    QListWidgetItem* item = excerptList->takeItem(row);
    excerptList->insertItem(row - 1, item);
    // Taking the row out made another one current, so the moved row is chosen again; this also
    // refreshes the part tree and the arrows.
    excerptList->setCurrentRow(row - 1);
}

void ExcerptsDialog::moveDownClicked()
{
    const int row = excerptList->currentRow();
    if (row < 0 || row >= excerptList->count() - 1) {
        return;
    }
    QListWidgetItem* item = excerptList->takeItem(row);
    excerptList->insertItem(row + 1, item);
    excerptList->setCurrentRow(row + 1);
}

void ExcerptsDialog::showPartItem(PartItem* pi)
{
    partList->addTopLevelItem(pi);
    pi->setExpanded(true);
}

void ExcerptsDialog::addButtonClicked()
{
    InstrumentItem* ii = getCurrentInstrumentItem();
    ExcerptItem* cur = getCurrentExcerptItem();
    // createNewExcerpt disables the tree, and from then on no part may be added either.
    if (!ii || !cur || !cur->isNew() || !partList->isEnabled()) {
        return;
    }
    PartItem* pi = ii->newPartItem();
    cur->addPartItem(pi);
    showPartItem(pi);
    partList->resizeColumnToContents(0);
}

void ExcerptsDialog::removeButtonClicked()
{
    ExcerptItem* cur = getCurrentExcerptItem();
    PartItem* pi = getCurrentPartItem();
    if (!cur || !cur->isNew() || !pi) {
        return;
    }
    cur->removePartItem(pi);
    // Taken out of the tree before it is deleted, since takeTopLevelItem hands the row back to the
    // caller. Deleting it takes its staff rows along.
    partList->takeTopLevelItem(partList->indexOfTopLevelItem(pi));
    delete pi;
    partList->resizeColumnToContents(0);
    setWidgetState();
}

void ExcerptsDialog::clearPartList()
{
    while (partList->topLevelItemCount() > 0) {
        // takeTopLevelItem only detaches a row, whereas the tree's clear() would delete rows that
        // the part-score row still owns.
        partList->takeTopLevelItem(0);
    }
}

void ExcerptsDialog::excerptChanged(QListWidgetItem* current, QListWidgetItem*)
{
    clearPartList();
    if (auto cur = static_cast<ExcerptItem*>(current)) {
        // Fires titleChanged, which writes the same text back to the row that is now current.
        title->setText(cur->text());
        for (PartItem* pi : cur->partItems()) {
            showPartItem(pi);
        }
        partList->resizeColumnToContents(0);
    } else {
        title->clear();
    }
    setWidgetState();
}

void ExcerptsDialog::instrumentChanged(QListWidgetItem*, QListWidgetItem*)
{
    setWidgetState();
}

void ExcerptsDialog::partChanged(QTreeWidgetItem*, QTreeWidgetItem*)
{
    setWidgetState();
}

void ExcerptsDialog::partDoubleClicked(QTreeWidgetItem* item, int)
{
    if (item && !item->parent()) {
        // Goes through titleChanged like typed text, so the current row is retitled as well.
        title->setText(static_cast<PartItem*>(item)->part()->partName());
    }
}

void ExcerptsDialog::titleChanged(const QString& text)
{
    // the tabs follow the commands OK pushes; a Cancel leaves them alone
    if (ExcerptItem* cur = getCurrentExcerptItem()) {
        cur->setTitle(text);
    }
}

void ExcerptsDialog::createNewExcerpt(ExcerptItem* item)
{
    Excerpt* e = item->excerpt();
    // Existing part scores and excerpts without parts are passed over, so accept can call this for
    // each row with part rows.
    if (e->partScore() || e->parts().isEmpty()) {
        return;
    }
    e->setTitle(item->text());
    auto partScore = new Score(_score, true);
    e->setPartScore(partScore);
    // an excerpt the score kept without part score is added anew, at the end
    if (_score->excerpts().contains(e)) {
        _score->undo(new RemoveExcerpt(e));
    }
    _score->undo(new AddExcerpt(e));
    // Read from the check boxes at this point, before createExcerpt is called with the excerpt.
    e->setTracks(item->tracks());
    Excerpt::createExcerpt(e);
    for (Excerpt* other : _score->excerpts()) {
        if (other != e && other->partScore() == partScore) {
            other->setParts(e->parts());
        }
    }
    partList->setEnabled(false);
    title->setEnabled(false);
}

void ExcerptsDialog::accept()
{
    for (int i = 0; i < excerptList->count(); ++i) {
        excerptList->setCurrentRow(i);
    }
    _score->startCmd();
    // A list of its own, because deleteExcerpt changes the score's list during the loop.
    const QList<Excerpt*> excerpts = _score->excerpts();
    for (Excerpt* e : excerpts) {
        ExcerptItem* item = getExcerptItem(e);
        // Excerpts made in the dialog are not in the score yet, so this loop leaves them to
        // createNewExcerpt.
        if (e->partScore() && !item) {
            _score->deleteExcerpt(e);
        } else if (item && item->text() != e->title()) {
            _score->undo(new ChangeExcerptTitle(e, item->text()));
        }
    }
    for (int i = 0; i < excerptList->count(); ++i) {
        ExcerptItem* item = getExcerptItemAt(i);
        if (!item->partItems().isEmpty()) {
            createNewExcerpt(item);
        }
    }
    // a new part score without instruments is dropped
    for (int i = 0; i < excerptList->count();) {
        ExcerptItem* item = getExcerptItemAt(i);
        if (item->excerpt()->parts().isEmpty() && !item->excerpt()->partScore()) {
            if (item == getCurrentExcerptItem()) {
                clearPartList();
            }
            delete excerptList->takeItem(i);
        } else {
            // Advances only when the row stays; after a removal the next row has moved into place
            // i.
            ++i;
        }
    }
    for (int k = 0; k < excerptList->count(); ++k) {
        ExcerptItem* item = getExcerptItemAt(k);
        if (item->partItems().isEmpty()) {
            continue;
        }
        // Looked up anew for each row, since earlier swaps move entries. With rows A, B, C and the
        // score at B, C, A, k = 0 swaps 0 and 2 to give A, C, B, then k = 1 swaps 1 and 2 to give
        // A, B, C.
        const int l = _score->excerpts().indexOf(item->excerpt());
        if (l >= 0 && l != k) {
            _score->undo(new SwapExcerpt(_score, k, l));
        }
    }
    // The command is closed before the dialog is, so all the changes above end up in it.
    _score->endCmd(false);
    QDialog::accept();
}

}  // namespace Cv
