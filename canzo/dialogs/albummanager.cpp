/*
 * Keeps a list widget in step with the movements of one score and turns edits of its rows into
 * undoable commands. Row n stands for movement n, so rows and movements are matched by index
 * alone. setAlbum() has to supply the movements before scores can be added; it fills the list,
 * while updateRows() refreshes it in place where it can. Commands are opened on the first
 * movement, whichever movement they change. Text and flag changes made by the code run with the
 * list's signals blocked, so that itemChanged() acts on the user's edits.
 */
#include "albummanager.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextDocument>
#include <QToolButton>

#include "appglobals.h"
#include "cantovia.h"
#include "icons.h"
#include "model/masterscore.h"
#include "model/movements.h"
#include "text/textbase.h"
#include "undo/masterscorecommands.h"
#include "undo/propertycommands.h"
#include "windows/windowgeometry.h"

namespace Cv {

AlbumManager::AlbumManager(QWidget* parent)
    : AbstractDialog(parent)
{
    setObjectName("AlbumManager");
    // Creates the widgets; before this call the pointers used in the connections below are null.
    setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    if (const QIcon* i = icons[int(Icons::arrowUp)]) {
        up->setIcon(*i);
    }
    if (const QIcon* i = icons[int(Icons::arrowDown)]) {
        down->setIcon(*i);
    }
    connect(add, &QPushButton::clicked, this, &AlbumManager::addClicked);
    connect(addNew, &QPushButton::clicked, this, &AlbumManager::addNewClicked);
    connect(up, &QToolButton::clicked, this, &AlbumManager::upClicked);
    connect(down, &QToolButton::clicked, this, &AlbumManager::downClicked);
    connect(remove, &QPushButton::clicked, this, &AlbumManager::removeClicked);
    connect(scoreList, &QListWidget::currentRowChanged, this, &AlbumManager::currentScoreChanged);
    connect(scoreList, &QListWidget::itemChanged, this, &AlbumManager::itemChanged);
    connect(buttonBox, &QDialogButtonBox::clicked, this, &AlbumManager::buttonBoxClicked);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    // The Close button has the reject role, so it ends the dialog through this connection and not
    // through accepted().
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    currentScoreChanged(-1);
    add->setEnabled(false);
    WindowGeometry::restore(this);
}

QString AlbumManager::movementTitle(const MasterScore* score)
{
    QString title = score->metaTag("movementTitle");
    if (!title.isEmpty()) {
        return title;
    }
    if (auto text = static_cast<const TextBase*>(score->getText(Tid::TITLE))) {
        QTextDocument doc;
        doc.setHtml(text->xmlText());
        title = doc.toPlainText();
        title.replace("&amp;", "&");
        title.replace("&gt;", ">");
        title.replace("&lt;", "<");
        title.replace("&quot;", "\"");
        // Folds line breaks and runs of spaces, so a title set in two lines, "Sonata" and "No. 2",
        // gives the single row text "Sonata No. 2".
        title = title.simplified();
    }
    return title.isEmpty() ? score->title() : title;
}

void AlbumManager::setAlbum(Movements* album)
{
    scoreList->clear();
    _album = album;
    if (!album) {
        add->setEnabled(false);
        return;
    }
    {
        const QSignalBlocker blocker(scoreList);
        for (const MasterScore* ms : *album) {
            appendRow(ms);
        }
    }
    add->setEnabled(true);
    // The blocked list could not report its current row while it was filled, so the buttons are
    // brought up to date by hand.
    currentScoreChanged(scoreList->currentRow());
}

void AlbumManager::updateRows()
{
    if (!_album) {
        return;
    }
    // A different count means that movements were added or taken away, and the list is rebuilt.
    // With equal counts just the texts that differ are set, which keeps the current row.
    if (size_t(scoreList->count()) != _album->size()) {
        setAlbum(_album);
        return;
    }
    // setText() emits itemChanged(), which would record a new command in the middle of following
    // an undo or redo.
    const QSignalBlocker blocker(scoreList);
    for (int row = 0; row < scoreList->count(); ++row) {
        const QString title = movementTitle((*_album)[size_t(row)]);
        if (scoreList->item(row)->text() != title) {
            scoreList->item(row)->setText(title);
        }
    }
}

// Call this with the list's signals blocked: the item is already in the list when its flags are
// set, and that emits itemChanged(). Naming the list as parent appends the row at the end and
// makes the list its owner.
void AlbumManager::appendRow(const MasterScore* score)
{
    auto item = new QListWidgetItem(movementTitle(score), scoreList);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled);
}

void AlbumManager::currentScoreChanged(int row)
{
    if (row < 0) {
        up->setEnabled(false);
        down->setEnabled(false);
        remove->setEnabled(false);
        return;
    }
    // With three rows, row 0 enables only the down arrow, row 1 both arrows and row 2 only the up
    // arrow.
    down->setEnabled(row < scoreList->count() - 1);
    up->setEnabled(row > 0);
    remove->setEnabled(true);
}

void AlbumManager::itemChanged(QListWidgetItem* item)
{
    const int row = scoreList->row(item);
    // rows outlive movements that undo took away
    if (!_album || row < 0 || size_t(row) >= _album->size()) {
        return;
    }
    MasterScore* first = _album->front();
    MasterScore* ms = (*_album)[size_t(row)];
    // Compared with the tag and not with the row's former text, since the row may have shown a
    // fallback title. Entering the tag's present value adds no undo step.
    if (ms->metaTag("movementTitle") == item->text()) {
        return;
    }
    first->startCmd();
    first->undo(new ChangeMetaText(ms, "movementTitle", item->text()));
    first->endCmd();
}

void AlbumManager::addClicked()
{
    const QStringList files =
        canzo->getOpenScoreNames(tr("Cantovia Files") + " (*.cvcz *.cvcx);;", tr("Load Score"));
    std::vector<MasterScore*> read;
    for (const QString& path : files) {
        MasterScore* score = canzo->readScore(path);
        if (!score) {
            continue;
        }
        Movements* own = score->movements();
        // The loop below takes the movements out of this list, so it has to walk a copy.
        const std::vector<MasterScore*> movements(own->begin(), own->end());
        // the last one to leave frees the list
        for (MasterScore* ms : movements) {
            ms->setPrev(nullptr);
            ms->setNext(nullptr);
            ms->setMovements(nullptr);
            read.push_back(ms);
        }
    }
    if (read.empty()) {
        return;
    }
    // The scores are detached and belong to no list by now, so without an album to take them they
    // are deleted here.
    if (!_album) {
        qDeleteAll(read);
        return;
    }
    appendMovements(read);
}

void AlbumManager::addNewClicked()
{
    MasterScore* score = canzo->getNewFile();
    if (!score) {
        return;
    }
    if (!_album) {
        delete score;
        return;
    }
    appendMovements({ score });
}

void AlbumManager::appendMovements(const std::vector<MasterScore*>& scores)
{
    MasterScore* first = _album->front();
    first->startCmd();
    {
        const QSignalBlocker blocker(scoreList);
        for (MasterScore* ms : scores) {
            first->undo(new AddMovement(first, ms));
            appendRow(ms);
        }
    }
    // Requested once for all the added movements, while the command is still open.
    first->setLayoutAll();
    first->endCmd();
    // rows added below the current one
    currentScoreChanged(scoreList->currentRow());
}

// The Close button and the window frame both end in hiding the dialog, so saving here covers
// either way out.
void AlbumManager::hideEvent(QHideEvent* event)
{
    WindowGeometry::save(this);
    QDialog::hideEvent(event);
}

void AlbumManager::retranslate()
{
    retranslateUi(this);
}

}  // namespace Cv
