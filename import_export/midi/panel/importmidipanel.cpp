/*
 * Builds the panel and moves import options between its tracks table and midiImportOperations,
 * which keeps them per file. setMidiFile loads the stored options into the model; edits stay there
 * until applyMidiImport writes them back and emits reimportRequested, or doCancelChanges loads the
 * stored ones again. data() takes no file name, so a CurrentFileSaver for _midiFileName has to be
 * in scope first. The saved header states also serve as the reference for spotting moved rows. A
 * timer runs updateUi to keep the buttons in step, and two flags hold off file changes during an
 * import or a reopening.
 */
#include "importmidipanel.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QTextCodec>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "midicharset.h"
#include "midilyrics.h"
#include "midioperationsdata.h"
#include "operationsdelegate.h"
#include "tracksmodel.h"
#include "tracksview.h"
#include "importmidipanelform.h"

namespace Cv {

// Builds the widgets by hand and hands them over to Qt ownership: they are children of the panel
// or of the bar, and nested layouts get their owner through addLayout. The pointers kept in the
// form must not be used before this has run.
void ImportMidiPanelForm::setupUi(QWidget* panel)
{
    panel->setObjectName("ImportMidiPanel");
    panel->resize(905, 180);
    panel->setMinimumHeight(150);
    panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);

    verticalLayout = new QVBoxLayout(panel);
    verticalLayout->setObjectName("verticalLayout");
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);

    widget = new QWidget(panel);
    widget->setObjectName("widget");
    // The fixed height keeps the bar at its natural size, so extra panel height goes to the tracks
    // table.
    widget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    horizontalLayout = new QHBoxLayout(widget);
    horizontalLayout->setObjectName("horizontalLayout");
    horizontalLayout->setContentsMargins(0, 0, 0, 3);

    horizontalLayout_2 = new QHBoxLayout;
    horizontalLayout_2->setObjectName("horizontalLayout_2");
    horizontalLayout_2->setSpacing(0);
    horizontalLayout_2->setContentsMargins(4, 0, 0, 0);
    toolButtonHideMidiPanel = new QToolButton(widget);
    toolButtonHideMidiPanel->setObjectName("toolButtonHideMidiPanel");
    toolButtonHideMidiPanel->setFocusPolicy(Qt::NoFocus);
    toolButtonHideMidiPanel->setAutoRaise(true);
    toolButtonHideMidiPanel->setIcon(QIcon(":/data/icons/window-close.svg"));
    horizontalLayout_2->addWidget(toolButtonHideMidiPanel);
    horizontalLayout_2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    pushButtonUp = new QToolButton(widget);
    pushButtonUp->setObjectName("pushButtonUp");
    pushButtonUp->setMinimumHeight(29);
    pushButtonUp->setIcon(QIcon(":/data/icons/arrow_up.svg"));
    horizontalLayout_2->addWidget(pushButtonUp);
    pushButtonDown = new QToolButton(widget);
    pushButtonDown->setObjectName("pushButtonDown");
    pushButtonDown->setMinimumHeight(29);
    pushButtonDown->setIcon(QIcon(":/data/icons/arrow_down.svg"));
    horizontalLayout_2->addWidget(pushButtonDown);
    horizontalLayout_2->addItem(new QSpacerItem(50, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    labelCharset = new QLabel(widget);
    labelCharset->setObjectName("labelCharset");
    horizontalLayout_2->addWidget(labelCharset);
    horizontalLayout_2->addItem(new QSpacerItem(5, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    comboBoxCharset = new QComboBox(widget);
    comboBoxCharset->setObjectName("comboBoxCharset");
    // Editable, so that selectCharset can show a name that is not in the list.
    comboBoxCharset->setEditable(true);
    comboBoxCharset->setMinimumWidth(150);
    comboBoxCharset->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    horizontalLayout_2->addWidget(comboBoxCharset);
    horizontalLayout_2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    horizontalLayout->addLayout(horizontalLayout_2);

    pushButtonApply = new QPushButton(widget);
    pushButtonApply->setObjectName("pushButtonApply");
    pushButtonApply->setMinimumHeight(29);
    horizontalLayout->addWidget(pushButtonApply);
    horizontalLayout->addItem(new QSpacerItem(20, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    pushButtonCancel = new QPushButton(widget);
    pushButtonCancel->setObjectName("pushButtonCancel");
    pushButtonCancel->setMinimumHeight(29);
    horizontalLayout->addWidget(pushButtonCancel);
    horizontalLayout_4 = new QHBoxLayout;
    horizontalLayout_4->setObjectName("horizontalLayout_4");
    horizontalLayout_4->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    horizontalLayout->addLayout(horizontalLayout_4);
    verticalLayout->addWidget(widget);

    tracksView = new TracksView(panel);
    tracksView->setObjectName("tracksView");
    tracksView->setCornerButtonEnabled(false);
    verticalLayout->addWidget(tracksView);

    // Comes last because it sets texts on widgets created above.
    retranslateUi(panel);
}

void ImportMidiPanelForm::retranslateUi(QWidget*)
{
    // Translations are looked up under this context; with another name the lookups miss and the
    // English source texts appear.
    const char* const context = "ImportMidiPanel";
    toolButtonHideMidiPanel->setToolTip(QCoreApplication::translate(context, "Close MIDI import panel"));
    pushButtonUp->setToolTip(QCoreApplication::translate(context, "Move track up"));
    pushButtonDown->setToolTip(QCoreApplication::translate(context, "Move track down"));
    labelCharset->setText(QCoreApplication::translate(context, "Text charset:"));
    pushButtonApply->setText(QCoreApplication::translate(context, "Apply"));
    pushButtonApply->setToolTip(QCoreApplication::translate(context, "Apply MIDI import operations"));
    pushButtonCancel->setText(QCoreApplication::translate(context, "Cancel"));
    pushButtonCancel->setToolTip(QCoreApplication::translate(context, "Cancel non-applied MIDI import operations"));
}

// Editors opened by the delegate are moved into the panel's parent, not into the panel, so they
// can reach beyond its edges. With a null parent they stay inside the table.
ImportMidiPanel::ImportMidiPanel(QWidget* parent)
    : QWidget(parent),
      _ui(new ImportMidiPanelForm),
      _updateUiTimer(new QTimer(this)),
      _model(new TracksModel),
      _delegate(new OperationsDelegate(parent, true))
{
    _ui->setupUi(this);
    // The model was created without a parent; from here on the panel deletes it with its other
    // children.
    _model->setParent(this);
    _ui->tracksView->setModel(_model);
    _ui->tracksView->setItemDelegate(_delegate);

    connect(_updateUiTimer, &QTimer::timeout, this, &ImportMidiPanel::updateUi);
    connect(_ui->pushButtonApply, &QPushButton::clicked, this, &ImportMidiPanel::applyMidiImport);
    connect(_ui->pushButtonCancel, &QPushButton::clicked, this, &ImportMidiPanel::cancelChanges);
    connect(_ui->pushButtonUp, &QToolButton::clicked, this, &ImportMidiPanel::moveTrackUp);
    connect(_ui->pushButtonDown, &QToolButton::clicked, this, &ImportMidiPanel::moveTrackDown);
    connect(_ui->toolButtonHideMidiPanel, &QToolButton::clicked, this, &ImportMidiPanel::hidePanel);

    // The buttons depend on the selection, the row order, the charset text and the file on disk,
    // none of which is connected to updateUi here. Polling every 100 ms covers them all.
    _updateUiTimer->start(100);
    updateUi();
    _ui->tracksView->setVHeaderDefaultSectionSize(24);
    _ui->comboBoxCharset->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    fillCharsetList();
}

// The delegate has no QObject parent, so it is deleted by hand. Deleting the view early is fine
// for Qt, as a child takes itself off its parent's list.
ImportMidiPanel::~ImportMidiPanel()
{
    // the tables paint with the delegate until they go
    delete _ui->tracksView;
    delete _delegate;
}

void ImportMidiPanel::setIcons(const QIcon& close, const QIcon& up, const QIcon& down)
{
    _ui->toolButtonHideMidiPanel->setIcon(close);
    _ui->pushButtonUp->setIcon(up);
    _ui->pushButtonDown->setIcon(down);
}

// Looks at the name alone; the file need not exist. Only the part after the last dot counts, in
// any case: "Song.KAR" passes, "song.mid.bak" does not.
bool ImportMidiPanel::isMidiFile(const QString& fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    return suffix == "mid" || suffix == "midi" || suffix == "kar";
}

bool ImportMidiPanel::fileDataAvailable(const QString& fileName)
{
    return midiImportOperations.hasMidiFile(fileName);
}

void ImportMidiPanel::fillCharsetList()
{
    QComboBox* box = _ui->comboBoxCharset;
    box->clear();
    QList<QByteArray> names = QTextCodec::availableCodecs();
    // std::unique drops only equal neighbours, so the names have to be sorted before it.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    QStringList texts;
    texts.reserve(names.size());
    int widest = 0;
    const QFontMetrics metrics(box->font());
    for (const QByteArray& name : names) {
        texts.append(QString::fromLatin1(name));
        widest = std::max(widest, metrics.horizontalAdvance(texts.last()));
    }
    // in one insertion: one by one, each item is a change the box reacts to
    box->addItems(texts);
    // Needs the filled list, since the name is looked up among the items.
    selectCharset(MidiCharset::defaultCharset());
    // The popup gets the width of the longest name, while the box itself may stay narrower.
    box->view()->setMinimumWidth(widest);
}

// An unlisted name goes into the edit field as text. currentText() then still equals the stored
// charset, so canTryCancelChanges does not take it for an edit.
void ImportMidiPanel::selectCharset(const QString& charset)
{
    const int index = _ui->comboBoxCharset->findText(charset);
    if (index >= 0) {
        _ui->comboBoxCharset->setCurrentIndex(index);
    } else {
        _ui->comboBoxCharset->setEditText(charset);
    }
}

// Rebuilds the model from the stored options, which discards edits not yet applied. The caller
// must have made the file current and checked that it has data, as the pointer is used unchecked.
void ImportMidiPanel::resetModelFromRecord()
{
    const MidiOperations::FileData* d = midiImportOperations.data();
    _model->reset(d->trackOpers, MidiLyrics::makeLyricsListForUI(), d->trackCount, _midiFileName,
                  !d->humanBeatData.beatSet.empty(), d->hasTempoText, !d->chordNames.empty());
}

void ImportMidiPanel::setMidiFile(const QString& fileName)
{
    // Cleared even when the call returns early below, so a reopening counts as finished once a
    // file is set, including the same one.
    _reopenInProgress = false;
    // While an import runs, the table keeps its file, whatever the receivers of reimportRequested
    // ask for.
    if (fileName == _midiFileName || _importInProgress) {
        return;
    }
    _midiFileName = fileName;
    updateUi();
    if (!QFileInfo(fileName).isFile() || !fileDataAvailable(fileName)) {
        // nothing of another file stays in the table
        resetTableViewState();
        _model->clear();
        return;
    }

    MidiOperations::CurrentFileSaver current(midiImportOperations, _midiFileName);
    MidiOperations::FileData* d = midiImportOperations.data();
    // The count tells the first showing from later ones: at 1 it is raised to 2 and the default
    // layout is saved, and the next showing takes the other branch and restores the saved layout.
    if (d->processingCount == 1) {
        // the first showing after the import starts from the default layout
        ++d->processingCount;
        resetTableViewState();
        _model->clear();
        resetTableViewState();
        resetModelFromRecord();
        // Gives canTryCancelChanges a header state to compare with; without it, Cancel could light
        // up before the user has moved a row.
        saveTableViewState();
    } else {
        resetModelFromRecord();
        restoreTableViewState();
    }
    // The frozen counts come from the model, so they are set after it has been filled.
    _ui->tracksView->setFrozenRowCount(_model->frozenRowCount());
    _ui->tracksView->setFrozenColCount(_model->frozenColCount());
    selectCharset(d->charset);
    _ui->tracksView->setHHeaderResizeMode(QHeaderView::ResizeToContents);
}

void ImportMidiPanel::excludeMidiFile(const QString& fileName)
{
    // The stored options are still needed in both cases: by the running import, or by the file
    // when it comes back. The reopening flag holds until the next setMidiFile.
    if (_importInProgress || _reopenInProgress) {
        return;
    }
    midiImportOperations.excludeMidiFile(fileName);
    if (fileName == _midiFileName) {
        _midiFileName.clear();
        resetTableViewState();
        _model->clear();
        resetTableViewState();
    }
}

// Calls doCancelChanges directly, because the rebuild is needed even when there is nothing to
// cancel. Edits not yet applied are dropped with it.
void ImportMidiPanel::instrumentTemplatesChanged()
{
    if (fileDataAvailable(_midiFileName)) {
        doCancelChanges();
    }
}

// Does nothing when the file has no stored data. What is saved here is both the layout to restore
// and the state that counts as unchanged.
void ImportMidiPanel::saveTableViewState()
{
    MidiOperations::CurrentFileSaver current(midiImportOperations, _midiFileName);
    if (MidiOperations::FileData* d = midiImportOperations.data()) {
        d->horizontalHeaderState = _ui->tracksView->horizontalHeader()->saveState();
        d->verticalHeaderState = _ui->tracksView->verticalHeader()->saveState();
    }
}

void ImportMidiPanel::restoreTableViewState()
{
    MidiOperations::CurrentFileSaver current(midiImportOperations, _midiFileName);
    if (const MidiOperations::FileData* d = midiImportOperations.data()) {
        _ui->tracksView->restoreHHeaderState(d->horizontalHeaderState);
        _ui->tracksView->restoreVHeaderState(d->verticalHeaderState);
    }
}

void ImportMidiPanel::resetTableViewState()
{
    _ui->tracksView->setFrozenRowCount(0);
    _ui->tracksView->setFrozenColCount(0);
    _ui->tracksView->resetHHeader();
    _ui->tracksView->resetVHeader();
}

void ImportMidiPanel::updateUi()
{
    _ui->pushButtonApply->setEnabled(canImportMidi());
    _ui->pushButtonCancel->setEnabled(canTryCancelChanges());
    const int visualIndex = currentVisualIndex();
    _ui->pushButtonUp->setEnabled(canMoveTrackUp(visualIndex));
    _ui->pushButtonDown->setEnabled(canMoveTrackDown(visualIndex));
}

// The disk is asked on each call, so Apply goes grey when the file is removed while the panel is
// open. At least one track must be marked for import.
bool ImportMidiPanel::canImportMidi() const
{
    return !_midiFileName.isEmpty() && QFileInfo(_midiFileName).isFile() && _model->trackCountForImport() > 0;
}

bool ImportMidiPanel::canTryCancelChanges() const
{
    // Option edits are known to the model. The charset and the row order live in the widgets, so
    // they are compared with the stored values below. Column changes are not compared and do not
    // enable Cancel.
    if (!_model->isAllApplied()) {
        return true;
    }
    MidiOperations::CurrentFileSaver current(midiImportOperations, _midiFileName);
    const MidiOperations::FileData* d = midiImportOperations.data();
    if (!d) {
        return false;
    }
    return _ui->comboBoxCharset->currentText() != d->charset
           || _ui->tracksView->verticalHeader()->saveState() != d->verticalHeaderState;
}

// Visual row 0 stays in place and the tracks take rows 1 to trackCount(). With three tracks, rows
// 2 and 3 can move up, and rows 1 and 2 can move down.
bool ImportMidiPanel::canMoveTrackUp(int visualIndex) const
{
    return _model->trackCount() > 1 && visualIndex > 1;
}

bool ImportMidiPanel::canMoveTrackDown(int visualIndex) const
{
    return visualIndex > 0 && visualIndex < _model->trackCount();
}

// The selection gives a model row, which stays the same when rows are dragged; the header turns it
// into the position on screen. With no selection the result is -1, which fails both move checks.
int ImportMidiPanel::currentVisualIndex() const
{
    const QModelIndexList selected = _ui->tracksView->selectionModel()->selectedIndexes();
    if (selected.isEmpty()) {
        return -1;
    }
    return _ui->tracksView->verticalHeader()->visualIndex(selected.first().row());
}

void ImportMidiPanel::moveTrackUp()
{
    const int visualIndex = currentVisualIndex();
    if (canMoveTrackUp(visualIndex)) {
        // Moves only the header section. The model keeps its order, and the new one reaches the
        // options in setReorderedIndexes.
        _ui->tracksView->verticalHeader()->moveSection(visualIndex, visualIndex - 1);
    }
}

void ImportMidiPanel::moveTrackDown()
{
    const int visualIndex = currentVisualIndex();
    if (canMoveTrackDown(visualIndex)) {
        _ui->tracksView->verticalHeader()->moveSection(visualIndex, visualIndex + 1);
    }
}

// Goes through the track positions from top to bottom, finds the model row shown at each, and
// stores the position for the track of that row. With tracks A, B, C and C moved to the top, C
// gets 0, A gets 1 and B gets 2. The file must be current and have data.
void ImportMidiPanel::setReorderedIndexes()
{
    MidiOperations::FileData* d = midiImportOperations.data();
    const QHeaderView* header = _ui->tracksView->verticalHeader();
    for (int j = 0; j < _model->trackCount(); ++j) {
        const int row = header->logicalIndex(_model->rowFromTrackIndex(j));
        d->trackOpers.trackIndexAfterReorder.setValue(_model->trackIndexFromRow(row), j);
    }
}

void ImportMidiPanel::applyMidiImport()
{
    if (!canImportMidi()) {
        return;
    }
    // Stays set during the signal below, so that directly connected receivers cannot switch or
    // exclude the file through this panel.
    _importInProgress = true;
    {
        MidiOperations::CurrentFileSaver current(midiImportOperations, _midiFileName);
        MidiOperations::FileData* d = midiImportOperations.data();
        if (d) {
            const QString charset = _ui->comboBoxCharset->currentText();
            if (charset != d->charset) {
                d->charset = charset;
                _model->updateCharset();
            }
            _model->notifyAllApplied();
            d->trackOpers = _model->trackOpers();
            // Must follow the assignment of trackOpers, which would overwrite the indexes written
            // here.
            setReorderedIndexes();
        }
    }
    if (fileDataAvailable(_midiFileName)) {
        emit reimportRequested(_midiFileName);
    }
    // The applied row order becomes the new reference, so Cancel no longer sees it as a change.
    saveTableViewState();
    _importInProgress = false;
}

void ImportMidiPanel::cancelChanges()
{
    if (canTryCancelChanges()) {
        doCancelChanges();
    }
}

// Puts the model, the header layout and the charset back to what was last stored. The layout is
// restored after the model has its rows again.
void ImportMidiPanel::doCancelChanges()
{
    MidiOperations::CurrentFileSaver current(midiImportOperations, _midiFileName);
    const MidiOperations::FileData* d = midiImportOperations.data();
    if (!d) {
        return;
    }
    resetModelFromRecord();
    restoreTableViewState();
    _ui->tracksView->setFrozenRowCount(_model->frozenRowCount());
    _ui->tracksView->setFrozenColCount(_model->frozenColCount());
    selectCharset(d->charset);
    _ui->tracksView->setHHeaderResizeMode(QHeaderView::ResizeToContents);
}

void ImportMidiPanel::hidePanel()
{
    // A panel already hidden emits nothing and keeps its preference. On a visible one the
    // preference turns false after the signal, so a directly connected slot still reads the old
    // value.
    if (isVisible()) {
        hide();
        emit closeClicked();
        _preferredVisible = false;
    }
}

}  // namespace Cv
