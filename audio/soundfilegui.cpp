/*
 * Shows a synthesizer's sound files as a list and turns button clicks into loads, removals and
 * moves. Chosen files wait in a queue and load one at a time on a worker thread, while a nested
 * event loop keeps the modal progress dialog alive. When a load ends, the completion handler
 * updates the list or reports the failure and starts the next one. A move unloads the files and
 * loads them again in the new order, through the same watcher and handler; a flag tells the two
 * cases apart.
 */
#include "soundfilegui.h"

#include <QDialogButtonBox>
#include <QEventLoop>
#include <QGridLayout>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpacerItem>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtConcurrent>

#include "playback/synthesizer.h"

namespace Cv {

SfListDialog::SfListDialog(QWidget* parent, const QString& title) : QDialog(parent)
{
    setWindowTitle(title);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto layout = new QVBoxLayout(this);
    _list = new QListWidget(this);
    _list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    layout->addWidget(_list);
    auto box = new QDialogButtonBox(this);
    QPushButton* load = box->addButton(tr("Load"), QDialogButtonBox::AcceptRole);
    QPushButton* cancel = box->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
    layout->addWidget(box);
    connect(load, &QPushButton::clicked, this, &SfListDialog::okClicked);
    connect(cancel, &QPushButton::clicked, this, &SfListDialog::cancelClicked);
}

void SfListDialog::add(const QString& name, const QString& path)
{
    auto item = new QListWidgetItem(name, _list);
    // The path travels with the row, since the visible text is only the file name.
    item->setData(Qt::UserRole, path);
}

void SfListDialog::okClicked()
{
    for (const QListWidgetItem* item : _list->selectedItems()) {
        // The choice is copied before accept() ends exec(), because the caller reads chosen()
        // right after that. It stays empty when the dialog is cancelled.
        _chosen.append({ item->text(), item->data(Qt::UserRole).toString() });
    }
    accept();
}

SoundFileGui::SoundFileGui(Synthesizer* s, const QString& formName, const QString& listName) : SynthesizerGui(s)
{
    setObjectName(formName);
    resize(311, 158);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto grid = new QGridLayout(this);
    grid->setObjectName("gridLayout");
    _list = new QListWidget(this);
    _list->setObjectName(listName);
    grid->addWidget(_list, 0, 0);
    auto buttons = new QVBoxLayout;
    buttons->setSpacing(0);
    grid->addLayout(buttons, 0, 1);

    auto toolButton = [this, buttons](const char* name, const QString& tip, QStyle::StandardPixmap icon) {
        auto b = new QToolButton(this);
        b->setObjectName(name);
        b->setToolTip(tip);
        b->setIcon(style()->standardIcon(icon));
        buttons->addWidget(b);
        return b;
    };
    _top = toolButton("soundFontTop", tr("Move SoundFont to Top"), QStyle::SP_MediaSkipBackward);
    _up = toolButton("soundFontUp", tr("Move SoundFont up"), QStyle::SP_ArrowUp);
    _down = toolButton("soundFontDown", tr("Move SoundFont down"), QStyle::SP_ArrowDown);
    _bottom = toolButton("soundFontBottom", tr("Move SoundFont to Bottom"), QStyle::SP_MediaSkipForward);
    buttons->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto pushButton = [this, buttons](const char* name, const QString& text) {
        auto b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setFocusPolicy(Qt::TabFocus);
        buttons->addWidget(b);
        return b;
    };
    _delete = pushButton("soundFontDelete", tr("Delete"));
    _add = pushButton("soundFontAdd", tr("Add"));

    connect(_top, &QToolButton::clicked, this, &SoundFileGui::soundFontTopClicked);
    connect(_up, &QToolButton::clicked, this, &SoundFileGui::soundFontUpClicked);
    connect(_down, &QToolButton::clicked, this, &SoundFileGui::soundFontDownClicked);
    connect(_bottom, &QToolButton::clicked, this, &SoundFileGui::soundFontBottomClicked);
    connect(_delete, &QPushButton::clicked, this, &SoundFileGui::soundFontDeleteClicked);
    connect(_add, &QPushButton::clicked, this, &SoundFileGui::soundFontAddClicked);
    connect(_list, &QListWidget::itemSelectionChanged, this, &SoundFileGui::updateButtons);
    connect(&_loadWatcher, &QFutureWatcher<bool>::finished, this, &SoundFileGui::onSoundFontLoaded);

    // The dialog has no parent, so the destructor deletes it. The reset() below keeps it from
    // popping up on its own before a load begins.
    _progressDialog = new QProgressDialog(tr("Loading…"), tr("Cancel"), 0, 100, nullptr, Qt::FramelessWindowHint);
    _progressDialog->reset();
    connect(_progressDialog, &QProgressDialog::canceled, this, &SoundFileGui::cancelLoadClicked);
    _progressTimer = new QTimer(this);
    connect(_progressTimer, &QTimer::timeout, this, &SoundFileGui::updateProgress);
}

SoundFileGui::~SoundFileGui()
{
    // a load still running writes into the synthesizer: wait for it
    _loadWatcher.waitForFinished();
    delete _progressDialog;
}

void SoundFileGui::soundFontAddClicked()
{
    // The flag outlives a load, so a cancel from an earlier one must be cleared before new files
    // are loaded.
    loadWasCanceled() = false;
    const QFileInfoList files = soundFileSearch();
    SfListDialog* dialog = makeListDialog();
    for (const QFileInfo& fi : files) {
        dialog->add(fi.fileName(), fi.absoluteFilePath());
    }
    const bool accepted = dialog->exec() == QDialog::Accepted;
    const QList<SoundFileNamePath> chosen = dialog->chosen();
    delete dialog;
    if (!accepted) {
        return;
    }
    _sfToLoad.append(chosen);
    // Each load waits in its own event loop, so this call comes back after the loads it started,
    // and the buttons are refreshed with the new rows in place.
    loadNextSoundFont();
    if (updateButtonsAfterAdd()) {
        updateButtons();
    }
}

void SoundFileGui::loadNextSoundFont()
{
    if (_sfToLoad.isEmpty()) {
        return;
    }
    const SoundFileNamePath next = _sfToLoad.takeFirst();
    for (int i = 0; i < _list->count(); ++i) {
        // The comparison uses the file name alone, so a file of the same name in another folder
        // also counts as loaded.
        if (_list->item(i)->text() == next.first) {
            QMessageBox::warning(this, tr("Cantovia"), tr("SoundFont %1 already loaded").arg(next.second));
            return;
        }
    }
    // The entry has already left the queue, so the completion handler takes the name and path for
    // the new row from these members.
    _loadedSfName = next.first;
    _loadedSfPath = next.second;
    Synthesizer* s = synthesizer();
    const QString path = next.second;
    // The worker gets its own copy of the path and touches no widget; its result comes back to the
    // GUI thread through the watcher.
    _loadWatcher.setFuture(QtConcurrent::run([s, path]() { return s->addSoundFont(path); }));
    runProgressDialog();
}

void SoundFileGui::runProgressDialog()
{
    // Progress is polled once a second from an atomic that the panel supplies.
    _progressTimer->start(1000);
    _progressDialog->setWindowModality(Qt::ApplicationModal);
    _progressDialog->show();
    // a loop of its own, so that the completion handler may start the next
    // load with its own dialog loop inside this one
    QEventLoop loop;
    connect(&_loadWatcher, &QFutureWatcher<bool>::finished, &loop, &QEventLoop::quit);
    // If the finished signal had already gone out, nothing would be left to quit the loop.
    if (!_loadWatcher.isFinished()) {
        loop.exec();
    }
}

void SoundFileGui::updateProgress()
{
    _progressDialog->setValue(loadProgress());
}

void SoundFileGui::cancelLoadClicked()
{
    // This only raises a flag. The worker is not interrupted here, and the event loop runs on
    // until the load returns.
    loadWasCanceled() = true;
}

void SoundFileGui::onSoundFontLoaded()
{
    const bool result = _loadWatcher.result();
    // This must be read before reset(), which clears the dialog's cancelled state; otherwise a
    // cancelled load would be reported as a failure.
    const bool cancelled = _progressDialog->wasCanceled();
    _progressTimer->stop();
    _progressDialog->reset();
    if (_reloading) {
        // the list is read again from the synthesizer
        _reloading = false;
    } else if (result) {
        auto item = new QListWidgetItem(_loadedSfName);
        item->setData(Qt::UserRole, _loadedSfPath);
        _list->insertItem(loadedRowFirst() ? 0 : _list->count(), item);
        emit valueChanged();
        emit sfChanged();
    } else if (!cancelled) {
        QMessageBox::warning(this, tr("Cantovia"), tr("Cannot load SoundFont %1").arg(_loadedSfPath));
    }
    // This runs after a failed load too, so one unreadable file does not hold up those queued
    // behind it.
    loadNextSoundFont();
}

void SoundFileGui::soundFontDeleteClicked()
{
    const int row = _list->currentRow();
    if (row >= 0) {
        QListWidgetItem* item = _list->item(row);
        // The key is read from the row, so the removal must come before the row is deleted.
        // takeItem() hands over ownership, hence the delete.
        synthesizer()->removeSoundFont(removalKey(item));
        delete _list->takeItem(row);
        emitDeleted();
    }
    updateButtons();
}

void SoundFileGui::moveCurrentRow(int to)
{
    moveSoundfontInTheList(_list->currentRow(), to);
}

void SoundFileGui::soundFontTopClicked()
{
    if (_list->currentRow() > 0) {
        moveCurrentRow(0);
    }
}

void SoundFileGui::soundFontUpClicked()
{
    const int row = _list->currentRow();
    if (row > 0) {
        moveCurrentRow(row - 1);
    }
}

void SoundFileGui::soundFontDownClicked()
{
    const int row = _list->currentRow();
    // With no current row, -1 + 1 can still be below the count; moveSoundfontInTheList() then
    // turns down the move from -1.
    if (row + 1 < _list->count()) {
        moveCurrentRow(row + 1);
    }
}

void SoundFileGui::soundFontBottomClicked()
{
    const int row = _list->currentRow();
    if (row + 1 < _list->count()) {
        moveCurrentRow(_list->count() - 1);
    }
}

void SoundFileGui::moveSoundfontInTheList(int from, int to)
{
    // The order is copied first, because unloadForMove() empties the synthesizer. Moving row 2 of
    // A, B, C to 0 reloads C, A, B.
    QStringList list = soundFonts();
    if (from < 0 || from >= list.size() || to < 0 || to >= list.size()) {
        return;
    }
    unloadForMove(list, from, to);
    loadSoundFontsAsync(list);
    _list->setCurrentRow(to);
    emit sfChanged();
}

void SoundFileGui::loadSoundFontsAsync(const QStringList& list)
{
    Synthesizer* s = synthesizer();
    _loadWatcher.setFuture(QtConcurrent::run([s, list]() { return s->loadSoundFonts(list); }));
    // The watcher delivers its finished signal through the event loop, which starts running in the
    // next call, so the handler sees the flag already set.
    _reloading = true;
    runProgressDialog();
    synthesizerChanged();
}

void SoundFileGui::updateButtons()
{
    const int row = _list->currentRow();
    const int n = buttonRowCount();
    // With three rows and the first one current, only the downward moves are enabled; with no
    // current row (-1), only Add remains.
    _top->setEnabled(row > 0);
    _up->setEnabled(row > 0);
    _down->setEnabled(row >= 0 && row < n - 1);
    _bottom->setEnabled(row >= 0 && row < n - 1);
    _delete->setEnabled(row >= 0);
    _add->setEnabled(true);
}

}  // namespace Cv
