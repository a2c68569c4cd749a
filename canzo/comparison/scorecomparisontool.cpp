// The comparison dock. Score 1 follows the first tab bar; score 2 follows
// it too, or the second tab bar while the window is split. The difference
// is recomputed only while the dock is shown and only after a compared
// score changed; the result models point into it and forget it before it
// is deleted, since their views may still ask them until they go.

#include "scorecomparisontool.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QHideEvent>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTemporaryFile>

#include "appglobals.h"
#include "cantovia.h"
#include "cvtabbar.h"
#include "diff/elementdiff.h"
#include "diff/scorediff.h"
#include "model/element.h"
#include "model/masterscore.h"
#include "rawscorediffmodel.h"
#include "scorediffmodel.h"
#include "scorelistmodel.h"
#include "scoretab.h"
#include "scoreversionlistmodel.h"
#include "scoreview/scoreview.h"
#include "edit/selection.h"
#include "scorecomparisontoolform.h"

namespace Cv {

// The form has already connected the on_... slots by name when setupUi() returns, so the
// connections made here run after them. The final call sets the Compare button for the version
// boxes, which have no models yet.
ScoreComparisonTool::ScoreComparisonTool(QWidget* parent)
    : QDockWidget(parent), _ui(new ScoreComparisonToolForm)
{
    _ui->setupUi(this);
    _mode = Mode::INTELLIGENT;
    _ui->intelligentModeRadioButton->setChecked(true);
    _ui->diffWidget->setCurrentWidget(_ui->pageIntelligentDiff);
    // after the form's own connections: the version box is reset first
    for (QComboBox* box : { _ui->score1ComboBox, _ui->score2ComboBox, _ui->version1ComboBox,
                            _ui->version2ComboBox }) {
        // The cast picks the overload that passes the row number, since the signal also exists
        // with a text argument.
        connect(box, static_cast<void (QComboBox::*)(int)>(&QComboBox::currentIndexChanged), this,
                &ScoreComparisonTool::selectedVersionsChanged);
    }
    // one click on a row shows its elements, as activating it does
    connect(_ui->intelligentDiffView, &QAbstractItemView::clicked, this,
            &ScoreComparisonTool::on_intelligentDiffView_activated);
    selectedVersionsChanged();
}

// The models are children of the dock and are destroyed by the base class after this body has run.
// They must therefore let go of the difference before it is deleted here.
ScoreComparisonTool::~ScoreComparisonTool()
{
    if (_rawModel) {
        _rawModel->forgetDiff();
    }
    if (_intelligentModel) {
        _intelligentModel->forgetDiff();
    }
    delete _diff;
    delete _ui;
}

// The models are built on the first show, because they need the main window and its first tab bar.
// Later shows only bring the difference up to date. Spontaneous events come from the window
// system, such as restoring a minimised window, and are passed over.
void ScoreComparisonTool::showEvent(QShowEvent* e)
{
    QDockWidget::showEvent(e);
    if (e->spontaneous() || !canzo) {
        return;
    }
    e->accept();
    if (!_scoreListModel) {
        ScoreTab* tab1 = canzo->scoreTab1();
        _scoreListModel = new ScoreListModel(&canzo->scores(), tab1, this);
        connect(tab1, &ScoreTab::tabRemoved, this, &ScoreComparisonTool::dropClosedScores);
        // Setting the model can already emit currentIndexChanged. The version models are still
        // null at this point, which is why the score box slots check for them.
        _ui->score1ComboBox->setModel(_scoreListModel);
        _ui->score2ComboBox->setModel(_scoreListModel);

        const ScoreView* view = tab1->view();
        MasterScore* shown = view && view->score() ? view->score()->masterScore() : nullptr;
        _scoreVersionsModel1 = new ScoreVersionListModel(shown, this);
        _scoreVersionsModel2 = new ScoreVersionListModel(shown, this);
        _ui->version1ComboBox->setModel(_scoreVersionsModel1);
        _ui->version2ComboBox->setModel(_scoreVersionsModel2);
        selectedVersionsChanged();

        // The box is given the current tab before it is connected, because the signal reports
        // later changes only. The split state below is handled the same way: applied once, then
        // followed.
        _ui->score1ComboBox->setCurrentIndex(tab1->currentIndex());
        connect(tab1->getTab(), &QTabBar::currentChanged, _ui->score1ComboBox, &QComboBox::setCurrentIndex);
        slotWindowSplit(canzo->splitScreen());
        connect(canzo, &Cantovia::windowSplit, this, &ScoreComparisonTool::slotWindowSplit);
        // the boxes start as a change of score sets them
        resetVersion1ComboBox();
        resetVersion2ComboBox();
    }
    updateDiff();
}

void ScoreComparisonTool::hideEvent(QHideEvent* e)
{
    QDockWidget::hideEvent(e);
    // closing the tool takes back the side-by-side view a comparison
    // opened; the pane left shows the score of the current view. A dock
    // area that is only rearranged hides the dock without closing it.
    if (!_splitForComparison || e->spontaneous() || !isHidden() || !canzo || !canzo->isVisible()) {
        return;
    }
    _splitForComparison = false;
    if (!canzo->splitScreen()) {
        return;
    }
    // Read before the split is undone, since closing a pane can change which view is current.
    Score* shown = canzo->currentScore();
    canzo->setSplitScreen(false);
    if (shown) {
        canzo->setCurrentScores(shown, nullptr);
    }
}

void ScoreComparisonTool::changeEvent(QEvent* e)
{
    QDockWidget::changeEvent(e);
    if (e->type() == QEvent::LanguageChange) {
        _ui->retranslateUi(this);
    }
}

// A box without a selected row has index -1, so Compare is enabled only when both boxes have a
// version chosen.
void ScoreComparisonTool::selectedVersionsChanged()
{
    _ui->compareButton->setEnabled(_ui->version1ComboBox->currentIndex() >= 0
                                   && _ui->version2ComboBox->currentIndex() >= 0);
}

// Moves the second score box from one tab bar to the other, so that it follows one at a time. The
// old connection is cut before the box takes the new bar's index. The unique connection keeps a
// repeated call with the same state from connecting twice. If the window is split but there is no
// second tab bar yet, the box stays as it is.
void ScoreComparisonTool::slotWindowSplit(bool split)
{
    if (!canzo) {
        return;
    }
    // Once the split is gone, whoever closed it, there is nothing left for hideEvent() to take
    // back.
    if (!split) {
        _splitForComparison = false;
    }
    QComboBox* box = _ui->score2ComboBox;
    const ScoreTab* tab1 = canzo->scoreTab1();
    const ScoreTab* tab2 = canzo->scoreTab2();
    if (split && tab2) {
        disconnect(tab1->getTab(), &QTabBar::currentChanged, box, &QComboBox::setCurrentIndex);
        box->setCurrentIndex(tab2->currentIndex());
        connect(tab2->getTab(), &QTabBar::currentChanged, box, &QComboBox::setCurrentIndex, Qt::UniqueConnection);
    } else if (!split) {
        if (tab2) {
            disconnect(tab2->getTab(), &QTabBar::currentChanged, box, &QComboBox::setCurrentIndex);
        }
        box->setCurrentIndex(tab1->currentIndex());
        connect(tab1->getTab(), &QTabBar::currentChanged, box, &QComboBox::setCurrentIndex, Qt::UniqueConnection);
    }
}

// Connected by its name, which joins the box's object name and the signal, so renaming either one
// breaks the link without a compile error. A row without a score empties the version list.
void ScoreComparisonTool::on_score1ComboBox_currentIndexChanged(int row)
{
    if (!_scoreVersionsModel1) {
        return;
    }
    MasterScore* s = _scoreListModel->getScore(row);
    _scoreVersionsModel1->setScore(s ? s->masterScore() : nullptr);
    resetVersion1ComboBox();
}

void ScoreComparisonTool::on_score2ComboBox_currentIndexChanged(int row)
{
    if (!_scoreVersionsModel2) {
        return;
    }
    MasterScore* s = _scoreListModel->getScore(row);
    _scoreVersionsModel2->setScore(s ? s->masterScore() : nullptr);
    resetVersion2ComboBox();
}

// Selects the current version. If the list has none, the box is left without a selection, which
// also disables Compare.
void ScoreComparisonTool::resetVersion1ComboBox()
{
    _ui->version1ComboBox->setCurrentIndex(_scoreVersionsModel1->getPosition(ScoreVersion::INDEX_CURRENT));
}

// The default depends on the split. In a single pane both boxes follow the same tab, so version 2
// starts at the session start and the pair shows what changed since then. In a split window, or
// when the list has no session start (-1), it starts at the current version.
void ScoreComparisonTool::resetVersion2ComboBox()
{
    int row = -1;
    if (canzo && !canzo->splitScreen()) {
        row = _scoreVersionsModel2->getPosition(ScoreVersion::INDEX_SESSION_START);
    }
    if (row == -1) {
        row = _scoreVersionsModel2->getPosition(ScoreVersion::INDEX_CURRENT);
    }
    _ui->version2ComboBox->setCurrentIndex(row);
}

void ScoreComparisonTool::dropClosedScores()
{
    // the closed score has left the window's list; it is deleted next
    const QList<MasterScore*>& open = canzo->scores();
    // The slot is called directly because the box may keep its row number and then emit no signal.
    // If row 1 of three scores is closed, row 1 still exists but stands for the score that was in
    // row 2. The old pointer is only compared here, not followed.
    if (_scoreVersionsModel1 && _scoreVersionsModel1->score() && !open.contains(_scoreVersionsModel1->score())) {
        on_score1ComboBox_currentIndexChanged(_ui->score1ComboBox->currentIndex());
    }
    if (_scoreVersionsModel2 && _scoreVersionsModel2->score() && !open.contains(_scoreVersionsModel2->score())) {
        on_score2ComboBox_currentIndexChanged(_ui->score2ComboBox->currentIndex());
    }
}

// Both lists can show the same score, so each is checked by itself. Rebuilding a list can move its
// rows, so the box is set to its default version again.
void ScoreComparisonTool::updateScoreVersions(const Score* score)
{
    if (_scoreVersionsModel1 && _scoreVersionsModel1->score() == score) {
        _scoreVersionsModel1->update();
        resetVersion1ComboBox();
    }
    if (_scoreVersionsModel2 && _scoreVersionsModel2->score() == score) {
        _scoreVersionsModel2->update();
        resetVersion2ComboBox();
    }
}

void ScoreComparisonTool::on_compareButton_clicked()
{
    const ScoreVersion* chosen1 = _scoreVersionsModel1
                                  ? _scoreVersionsModel1->version(_ui->version1ComboBox->currentIndex()) : nullptr;
    const ScoreVersion* chosen2 = _scoreVersionsModel2
                                  ? _scoreVersionsModel2->version(_ui->version2ComboBox->currentIndex()) : nullptr;
    if (!chosen1 || !chosen2) {
        return;
    }
    // copies: opening a version may list the versions anew
    const ScoreVersion v1 = *chosen1;
    const ScoreVersion v2 = *chosen2;
    Score* s1 = openScoreVersion(v1);
    Score* s2 = openScoreVersion(v2);
    // A version that could not be opened arrives as null. compare() then drops the old result and
    // shows none.
    compare(s1, s2);
}

// Returns null when the version cannot be opened. A version marked openInPlace is the open score
// itself, or its file opened as usual. Any other version is read from a temporary copy and becomes
// a read-only score in a tab of its own, so its source file is not the one being shown.
Score* ScoreComparisonTool::openScoreVersion(const ScoreVersion& v)
{
    if (!canzo) {
        return nullptr;
    }
    if (v.openInPlace) {
        if (v.score) {
            return v.score;
        }
        return canzo->openScore(v.fileInfo.absoluteFilePath(), false, true, QString());
    }
    const QString baseName = v.score ? v.score->masterScore()->fileInfo().completeBaseName()
                                     : v.fileInfo.completeBaseName();
    // QTemporaryFile replaces the X's with random characters. A version named A of the score song
    // gives "[A] song." followed by the random part.
    const QString name = QString("[%1] %2.XXXXXX").arg(v.name, baseName);
    QTemporaryFile* copy = canzo->getTemporaryScoreFileCopy(v.fileInfo, name);
    if (!copy) {
        return nullptr;
    }
    // The path is kept as a string because it is needed again after the file object has been
    // deleted.
    const QString copyPath = copy->fileName();
    // read first and made a tab once it is marked as a copy, so that the
    // session never lists it
    MasterScore* opened = canzo->openScore(copyPath, false, false, QString());
    delete copy;
    // a file that is gone is no recent score
    canzo->removeRecentScore(copyPath);
    if (opened) {
        opened->setReadOnly(true);
        // the copy is gone: the score has no saved version to offer; it
        // is named by the version, without the copy's random part
        QFileInfo file = opened->fileInfo();
        const QFileInfo named(file.dir(), QString("[%1] %2.%3").arg(v.name, baseName, file.suffix()));
        // If a real file already has the tidy name, the score keeps its random one, so that it
        // does not pass for that file.
        if (!named.exists()) {
            file = named;
        }
        // QFileInfo caches what it has read. Refreshing makes it notice that the copy no longer
        // exists.
        file.refresh();
        opened->setFileInfo(file);
        canzo->appendScore(opened);
        canzo->writeSessionFile(false);
        updateScoreVersions(opened);
    }
    return opened;
}

// Replaces the current comparison. The old one is dropped before the scores are checked, so a
// failed opening leaves an empty result rather than an outdated one.
void ScoreComparisonTool::compare(Score* s1, Score* s2)
{
    invalidateDiff();
    if (!s1 || !s2) {
        return;
    }
    _diff = new ScoreDiff(s1, s2, false);
    // The difference refers to both scores, so it is dropped as soon as either of them is
    // destroyed.
    connect(s1, &QObject::destroyed, this, &ScoreComparisonTool::invalidateDiff);
    connect(s2, &QObject::destroyed, this, &ScoreComparisonTool::invalidateDiff);
    updateDiffView(_mode);
    updateDiffTitle();
    if (canzo) {
        const bool wasSplit = canzo->splitScreen();
        canzo->setCurrentScores(s1, s2);
        // The flag records only a split made by this call, which is why the state is read before
        // the scores are set. Once true it stays true: a second comparison finds the window
        // already split, and the left side of the || keeps the earlier answer until the split is
        // closed.
        _splitForComparison = _splitForComparison || (!wasSplit && canzo->splitScreen());
    }
}

// Also runs as a slot when a compared score is destroyed, and does nothing but reset the title
// when there is no comparison.
void ScoreComparisonTool::invalidateDiff()
{
    // the models forget the difference first: their views may still ask
    // them until they are deleted
    if (_rawModel) {
        _rawModel->forgetDiff();
        // Deletion waits for the event loop, as a view may be in the middle of using the model.
        // The pointer is cleared at once, so updateDiffView() builds a new model for the next
        // difference.
        _rawModel->deleteLater();
        _rawModel = nullptr;
    }
    if (_intelligentModel) {
        _intelligentModel->forgetDiff();
        _intelligentModel->deleteLater();
        _intelligentModel = nullptr;
    }
    if (_diff) {
        // Cuts all connections from the score to the dock. Otherwise, closing a score of this
        // comparison later would drop a newer one.
        disconnect(_diff->score1(), nullptr, this, nullptr);
        disconnect(_diff->score2(), nullptr, this, nullptr);
        delete _diff;
        _diff = nullptr;
    }
    updateDiffTitle();
}

void ScoreComparisonTool::updateDiffTitle()
{
    if (!_diff) {
        _ui->diffWidgetBox->setTitle(QCoreApplication::translate("ScoreComparisonTool", "Comparison"));
        return;
    }
    // Both titles go into a single arg() call, so a title that itself contains "%2" is not taken
    // for a placeholder.
    _ui->diffWidgetBox->setTitle(QCoreApplication::translate("ScoreComparisonTool", "Comparison of \"%1\" and \"%2\"")
                                     .arg(_diff->score1()->title(), _diff->score2()->title()));
}

// The order matters: the first signal warns the element model before its data changes, and the
// second makes both models read the new result. The raw model has to rebuild then, because its
// rows point into the old text runs. While the dock is hidden nothing is computed, and showEvent()
// catches up.
void ScoreComparisonTool::updateDiff()
{
    if (!isVisible() || !_diff || _diff->updated()) {
        return;
    }
    emit diffAboutToBeUpdated();
    _diff->update();
    emit diffUpdated();
}

void ScoreComparisonTool::on_browseFileButton_clicked()
{
    if (!canzo) {
        return;
    }
    const Score* before = canzo->currentScore();
    canzo->openFiles(true, true);
    Score* opened = canzo->currentScore();
    // If the current score is the same as before, no other score was brought up and the panes are
    // left alone. The earlier pointer is only compared, not followed.
    if (opened && opened != before) {
        canzo->setCurrentScores(opened, opened);
    }
}

// Switching modes toggles both radio buttons, one off and one on. Only the one switched on acts.
void ScoreComparisonTool::on_rawModeRadioButton_toggled(bool checked)
{
    if (checked) {
        setMode(Mode::RAW);
    }
}

void ScoreComparisonTool::on_intelligentModeRadioButton_toggled(bool checked)
{
    if (checked) {
        setMode(Mode::INTELLIGENT);
    }
}

void ScoreComparisonTool::setMode(Mode mode)
{
    if (mode == _mode) {
        return;
    }
    // Stored before the button is checked: setChecked() emits toggled, which calls setMode()
    // again, and the comparison above ends that inner call.
    _mode = mode;
    updateDiffView(mode);
    QRadioButton* button = mode == Mode::RAW ? _ui->rawModeRadioButton : _ui->intelligentModeRadioButton;
    if (!button->isChecked()) {
        button->setChecked(true);
    }
    _ui->diffWidget->setCurrentWidget(mode == Mode::RAW ? _ui->pageRawDiff : _ui->pageIntelligentDiff);
}

// Builds the model for a mode when the mode is first shown for this difference, then keeps it, so
// switching back and forth reuses both. Without a difference nothing is built, and compare() calls
// this again with the mode chosen by then.
void ScoreComparisonTool::updateDiffView(Mode mode)
{
    if (!_diff) {
        return;
    }
    if (mode == Mode::RAW && !_rawModel) {
        _rawModel = new RawScoreDiffModel(_diff, true, this);
        connect(this, &ScoreComparisonTool::diffUpdated, _rawModel, &RawScoreDiffModel::update);
        _ui->rawDiffView->setModel(_rawModel);
    } else if (mode == Mode::INTELLIGENT && !_intelligentModel) {
        _intelligentModel = new ScoreDiffModel(_diff, this);
        connect(this, &ScoreComparisonTool::diffAboutToBeUpdated, _intelligentModel,
                &ScoreDiffModel::diffAboutToBeUpdated);
        connect(this, &ScoreComparisonTool::diffUpdated, _intelligentModel, &ScoreDiffModel::diffUpdated);
        _ui->intelligentDiffView->setModel(_intelligentModel);
    }
}

// Shows both sides of a difference item. For an element that exists only in score 2, el[0] is
// null: pane 1 moves to the surrounding element, or else to the one before it, without selecting,
// while pane 2 selects the element itself.
void ScoreComparisonTool::on_intelligentDiffView_activated(const QModelIndex& index)
{
    const BaseDiff* item = _intelligentModel ? _intelligentModel->diffItem(index) : nullptr;
    if (!item) {
        return;
    }
    const ScoreElement* shown[2] = { nullptr, nullptr };
    bool select[2] = { true, true };
    if (item->itemType() != ItemType::ELEMENT) {
        shown[0] = item->ctx[0];
        shown[1] = item->ctx[1];
    } else {
        const auto elementItem = static_cast<const ElementDiff*>(item);
        for (int i = 0; i < 2; ++i) {
            if (elementItem->el[i]) {
                shown[i] = elementItem->el[i];
                continue;
            }
            // the element is missing here: its place is shown instead
            select[i] = false;
            const ScoreElement* ctx = item->ctx[i];
            if (ctx && ctx->isElement()) {
                shown[i] = ctx;
            } else if (item->before[i]) {
                shown[i] = item->before[i];
            } else {
                // The context may be something that cannot be displayed. It is still passed on,
                // because showElement() uses its score to clear the old selection.
                shown[i] = ctx;
            }
        }
    }
    showElement(shown[0], select[0]);
    showElement(shown[1], select[1]);
    // the inspector and the clipboard actions follow the selection made
    if (canzo) {
        canzo->reportSelectionChange();
    }
}

// Clears the selection in the element's score, selects the element if asked, and scrolls each
// visible view of that score to it.
void ScoreComparisonTool::showElement(const ScoreElement* e, bool select)
{
    if (!e || !e->score() || !canzo) {
        return;
    }
    ScoreView* views[2] = { nullptr, nullptr };
    const ScoreTab* tabs[2] = { canzo->scoreTab1(), canzo->scoreTab2() };
    for (int i = 0; i < 2; ++i) {
        ScoreView* v = tabs[i] ? tabs[i]->view() : nullptr;
        // A hidden pane counts as absent, so a tab left in the unused half of the window is not
        // scrolled.
        views[i] = v && v->isVisible() ? v : nullptr;
    }
    Score* score = e->score();
    // Done before the type check, so the previous item's selection goes away even when there is
    // nothing to show for this one.
    score->selection().deselectAll();
    if (!e->isElement()) {
        return;
    }
    Element* el = const_cast<Element*>(static_cast<const Element*>(e));
    const bool shownHere = (views[0] && views[0]->score() == score) || (views[1] && views[1]->score() == score);
    if (select) {
        if (!shownHere) {
            return;
        }
        const ElementType type = el->type();
        // Chords, rests and measure repeats are selected as a range, other elements singly.
        const bool range = type == ElementType::REST || type == ElementType::CHORD
                           || type == ElementType::REPEAT_MEASURE;
        score->select(el, range ? SelectType::RANGE : SelectType::SINGLE, 0);
    }
    for (ScoreView* v : views) {
        if (!v || v->score() != score) {
            continue;
        }
        // The setting is switched on for this one move, since both panes have to scroll whichever
        // is active, and then put back as it was.
        const bool follows = v->movesWhenInactive();
        v->setMoveWhenInactive(true);
        v->adjustCanvasPosition(el, false, -1);
        v->update();
        v->setMoveWhenInactive(follows);
    }
}

}  // namespace Cv
