/*
 * Keeps two rows of tabs over a stack of score views: the upper row stands for the scores in the
 * score list, in its order, the lower one for the chosen score and its parts. A change in the
 * upper row runs setCurrent, which finds or makes the view, rebuilds the lower row and announces
 * the view; a change in the lower row runs setExcerpt. The data of an upper tab points to an entry
 * with the score and its chosen part, where 0 is the score itself and 1 its first part.
 */
#include "scoretab.h"

#include <algorithm>

#include <QActionGroup>
#include <QDir>
#include <QFileInfo>
#include <QSplitter>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "appglobals.h"
#include "cantovia.h"
#include "cvtabbar.h"
#include "model/excerpt.h"
#include "model/masterscore.h"
#include "scoreview/scoreview.h"
#include "shortcut.h"

namespace Cv {

namespace {

// A failed consistency check of the tabs: logged, the caller returns.
void logTabCheckFailed(const char* item, const char* file, int line)
{
    qCritical("\"ASSERT FAILED!\": %s, %s, %d", item, file, line);
}

// Set while a tab move is mirrored on the other tab widget.
bool mirroringTabMove = false;

CvTabBar* makeTabBar(const char* name, bool primary)
{
    auto bar = new CvTabBar;
    bar->setObjectName(name);
    bar->setAccessibleName("");
    bar->setExpanding(false);
    bar->setSelectionBehaviorOnRemove(QTabBar::SelectRightTab);
    bar->setFocusPolicy(Qt::ClickFocus);
    // Only the primary row may be closed or reordered; in the secondary one a tab's position is
    // its part number.
    bar->setTabsClosable(primary);
    bar->setMovable(primary);
    return bar;
}

}  // namespace

// The list is used, not copied, and must outlive the widget. With a parent that is no Cantovia,
// _mainWindow is null and tab moves are not mirrored.
ScoreTab::ScoreTab(QList<MasterScore*>* scoreList, QWidget* parent)
    : QWidget(parent), _scoreList(scoreList), _mainWindow(qobject_cast<Cantovia*>(parent))
{
    setObjectName("scoretab");
    setAccessibleName("");
    auto layout = new QVBoxLayout;
    setLayout(layout);
    layout->setSpacing(0);
    layout->setContentsMargins(2, 2, 2, 2);

    QActionGroup* actions = Shortcut::getActionGroupForWidget(CvWidget::SCORE_TAB, Qt::WidgetWithChildrenShortcut);
    actions->setParent(this);
    addActions(actions->actions());
    connect(actions, &QActionGroup::triggered, this, &ScoreTab::actionTriggered);

    _tab = makeTabBar("primarytab", true);
    _tab2 = makeTabBar("secondarytab", false);
    _tab2->setVisible(false);
    layout->addWidget(_tab);
    layout->addWidget(_tab2);

    _stack = new QStackedLayout;
    layout->addLayout(_stack);

    // The tabs go in before the signals are connected, so filling the bar builds no views.
    for (MasterScore* s : *_scoreList) {
        insertTab(s);
    }
    connect(_tab, &QTabBar::currentChanged, this, &ScoreTab::setCurrent);
    connect(_tab2, &QTabBar::currentChanged, this, &ScoreTab::setExcerpt);
    connect(_tab, &QTabBar::tabCloseRequested, this, &ScoreTab::tabCloseRequested);
    connect(_tab, &QTabBar::tabMoved, this, &ScoreTab::tabMoved);
}

ScoreTab::~ScoreTab()
{
    for (int i = 0; i < _tab->count(); ++i) {
        // The tab data is a bare pointer that Qt won't free. The bar, a child widget, still exists
        // at this point.
        delete tabScoreView(i);
    }
}

namespace {

// The folders of a file's path, innermost first.
QStringList folders(const QFileInfo& file)
{
    QStringList parts = QDir::fromNativeSeparators(file.absolutePath()).split('/', Qt::SkipEmptyParts);
    std::reverse(parts.begin(), parts.end());
    return parts;
}

// The last n folders of a path, outermost first; all of them from the root
// when n reaches the path's depth.
QString lastFolders(const QStringList& innermostFirst, int n)
{
    QStringList parts = innermostFirst.mid(0, n);
    std::reverse(parts.begin(), parts.end());
    return (n >= innermostFirst.size() ? "/" : "") + parts.join('/');
}

}  // namespace

// The file a tab stands for: the one imported, until the score has a file of its own.
static QFileInfo shownFile(const MasterScore* score)
{
    const QString source = Cantovia::importSource(score);
    return source.isEmpty() ? score->fileInfo() : QFileInfo(source);
}

// Starts from the bare name and adds only what is needed to tell it from other open files. With
// /home/a/x/song.ext and /home/b/x/song.ext open, one folder gives "x" for both, two give "a/x"
// and "b/x", so the first reads "song (a/x)". A trailing star marks unsaved changes.
QString ScoreTab::tabLabel(const MasterScore* score, const QList<MasterScore*>& open)
{
    QString label = score->fileInfo().completeBaseName();
    const QFileInfo file = shownFile(score);
    // the other files of that name; two new scores of one name have no file to tell apart
    QList<QFileInfo> same;
    for (const MasterScore* other : open) {
        if (other == score || other->fileInfo().completeBaseName() != label) {
            continue;
        }
        const QFileInfo f = shownFile(other);
        if (f.absoluteFilePath() != file.absoluteFilePath()) {
            same.append(f);
        }
    }
    // beside one in its folder, the suffix tells them apart
    if (std::any_of(same.cbegin(), same.cend(), [&file](const QFileInfo& f) { return f.absolutePath() == file.absolutePath(); })) {
        label = file.fileName();
        // With the suffix now in the label, only files of the same full name still clash and may
        // need folders.
        same.erase(std::remove_if(same.begin(), same.end(),
                                  [&file](const QFileInfo& f) { return f.fileName() != file.fileName(); }),
                   same.end());
    }
    // elsewhere the fewest folders that no other file of the name shares
    if (!same.isEmpty()) {
        const QStringList mine = folders(file);
        for (int n = 1; n <= mine.size(); ++n) {
            const QString folder = lastFolders(mine, n);
            const bool shared = std::any_of(same.cbegin(), same.cend(),
                                            [&](const QFileInfo& f) { return lastFolders(folders(f), n) == folder; });
            if (!shared) {
                label += QString(" (%1)").arg(folder);
                break;
            }
        }
    }
    if (score->dirty()) {
        label += "*";
    }
    return label;
}

static QString escapedTabText(QString text)
{
    // A single ampersand in a tab's text marks a shortcut key, so "Q&A" has to be passed as
    // "Q&&A".
    return text.replace("&", "&&");
}

ScoreTabEntry* ScoreTab::tabScoreView(int idx) const
{
    if (!_tab) {
        return nullptr;
    }
    // The cast matches the void pointer stored by insertTab. An index without a tab has no data
    // and gives null.
    return static_cast<ScoreTabEntry*>(_tab->tabData(idx).value<void*>());
}

int ScoreTab::currentIndex() const
{
    return _tab->currentIndex();
}

int ScoreTab::count() const
{
    return _tab->count();
}

// Finds the stack page for the tab's chosen part by comparing scores; null means that no view has
// been made for it yet, and the callers then add one.
QSplitter* ScoreTab::viewSplitter(int idx) const
{
    const ScoreTabEntry* entry = tabScoreView(idx);
    if (!entry) {
        return nullptr;
    }
    Score* score = entry->score;
    if (entry->part && score->excerpts().size() >= entry->part) {
        // Parts count from 1, excerpts from 0: part 2 is excerpts().at(1). A part beyond the list
        // falls back to the score itself.
        score = score->excerpts().at(entry->part - 1)->partScore();
    }
    for (int i = 0; i < _stack->count(); ++i) {
        auto sp = static_cast<QSplitter*>(_stack->widget(i));
        if (!sp->count()) {
            return nullptr;
        }
        if (static_cast<ScoreView*>(sp->widget(0))->score() == score) {
            return sp;
        }
    }
    return nullptr;
}

ScoreView* ScoreTab::view(int idx) const
{
    QSplitter* sp = viewSplitter(idx);
    return sp ? static_cast<ScoreView*>(sp->widget(0)) : nullptr;
}

// Wraps the view in a splitter as its first widget; lookups elsewhere cast widget(0) to ScoreView
// and depend on that.
ScoreView* ScoreTab::addView(Score* score, const char* name)
{
    auto sp = new QSplitter;
    sp->setChildrenCollapsible(false);
    sp->setObjectName(name);
    sp->setAccessibleName("");
    auto v = new ScoreView;
    sp->addWidget(v);
    v->setScore(score);
    _stack->addWidget(sp);
    return v;
}

void ScoreTab::clearTab2()
{
    // Unblocked, each removal of the current tab would call setExcerpt and overwrite the part
    // remembered in the entry.
    const bool blocked = _tab2->blockSignals(true);
    while (_tab2->count()) {
        _tab2->removeTab(0);
    }
    _tab2->blockSignals(blocked);
}

// Appends to the row, so clearTab2 must have run before. The first tab is the score, the rest are
// its excerpts in order, which makes the tab index equal to the part number.
void ScoreTab::fillTab2(MasterScore* master, int part)
{
    const bool blocked = _tab2->blockSignals(true);
    _tab2->addTab(escapedTabText(tabLabel(master, *_scoreList)));
    for (const Excerpt* e : master->excerpts()) {
        _tab2->addTab(escapedTabText(e->partScore()->title()));
    }
    _tab2->setCurrentIndex(part);
    _tab2->blockSignals(blocked);
    _tab2->setVisible(true);
}

// Runs on a change of the primary tab, and directly from setCurrentIndex. An index of -1 means
// that no tab is left: the lower row is hidden and a null view announced.
void ScoreTab::setCurrent(int n)
{
    if (n == -1) {
        clearTab2();
        _tab2->setVisible(false);
        emit currentScoreViewChanged(nullptr);
        return;
    }
    QSplitter* vs = viewSplitter(n);
    ScoreView* v;
    if (vs) {
        v = static_cast<ScoreView*>(vs->widget(0));
    } else {
        const bool blocked = _tab2->blockSignals(true);
        _tab2->setCurrentIndex(0);
        _tab2->blockSignals(blocked);
        v = addView(_scoreList->value(n), "score");
        vs = static_cast<QSplitter*>(v->parentWidget());
    }
    _stack->setCurrentWidget(vs);
    clearTab2();
    MasterScore* master = v->score()->masterScore();
    if (master->excerpts().isEmpty()) {
        _tab2->setVisible(false);
    } else {
        const ScoreTabEntry* entry = tabScoreView(n);
        if (!entry) {
            logTabCheckFailed("tsv", __FILE__, __LINE__);
            return;
        }
        // The entry still holds the part chosen last, so returning to a score selects that part
        // again.
        fillTab2(master, entry->part);
    }
    emit currentScoreViewChanged(v);
    // Any zoom and offset queued for this tab can be applied now that its view exists.
    initScoreView(n);
}

void ScoreTab::setExcerpt(int n)
{
    if (n == -1) {
        return;
    }
    const int idx = _tab->currentIndex();
    ScoreTabEntry* entry = tabScoreView(idx);
    if (!entry) {
        logTabCheckFailed("tsv", __FILE__, __LINE__);
        return;
    }
    // Stored before the lookup, because viewSplitter reads the part from the entry.
    entry->part = n;
    QSplitter* vs = viewSplitter(idx);
    ScoreView* v;
    if (vs) {
        v = static_cast<ScoreView*>(vs->widget(0));
    } else {
        Score* score = entry->score;
        if (n && score->excerpts().size() >= n) {
            score = score->excerpts().at(n - 1)->partScore();
        }
        v = addView(score, "part");
        vs = static_cast<QSplitter*>(v->parentWidget());
    }
    _stack->setCurrentWidget(vs);
    emit currentScoreViewChanged(v);
}

// Rebuilds the lower row after the parts of the current score have changed, dropping the part
// views and returning to the score itself.
void ScoreTab::updateExcerpts()
{
    const int idx = currentIndex();
    if (idx == -1) {
        return;
    }
    const ScoreTabEntry* entry = tabScoreView(idx);
    if (!entry) {
        logTabCheckFailed("tsv", __FILE__, __LINE__);
        return;
    }
    MasterScore* master = entry->score;
    if (!master->excerptsChanged()) {
        return;
    }
    clearTab2();
    // Counts down, since removing a page shifts the ones after it.
    for (int i = _stack->count() - 1; i >= 0; --i) {
        auto sp = static_cast<QSplitter*>(_stack->widget(i));
        Score* s = static_cast<ScoreView*>(sp->widget(0))->score();
        if (s->masterScore() == master && s != master) {
            _stack->removeWidget(sp);
            sp->deleteLater();
        }
    }
    if (master->excerpts().isEmpty()) {
        _tab2->setVisible(false);
    } else {
        fillTab2(master, 0);
    }
    setExcerpt(0);
}

// The score must already be in the list, as its place there becomes the tab's index. The signals
// are blocked because the first tab added becomes current, before its data is set.
void ScoreTab::insertTab(MasterScore* s)
{
    const int idx = _scoreList->indexOf(s);
    const bool blocked = _tab->blockSignals(true);
    _tab->insertTab(idx, escapedTabText(tabLabel(s, *_scoreList)));
    _tab->setTabData(idx, QVariant::fromValue<void*>(new ScoreTabEntry { s, 0 }));
    _tab->blockSignals(blocked);
    emit tabInserted(idx);
    // A new score can share its name with open ones, whose labels then need folders as well.
    updateTabTexts();
}

void ScoreTab::updateTabTexts()
{
    for (int i = 0; i < _tab->count() && i < _scoreList->size(); ++i) {
        const QString label = tabLabel(_scoreList->at(i), *_scoreList);
        // Compares in escaped form, as the bar stores it, so that tabRenamed is emitted only for
        // real changes.
        if (_tab->tabText(i) != escapedTabText(label)) {
            setTabText(i, label);
        }
    }
}

// Takes the plain text and escapes it itself; for the current tab the first lower tab follows, as
// both show the same score.
void ScoreTab::setTabText(int idx, const QString& s)
{
    const QString text = escapedTabText(s);
    _tab->setTabText(idx, text);
    if (_tab2 && _tab2->count() && idx == _tab->currentIndex()) {
        _tab2->setTabText(0, text);
    }
    emit tabRenamed(idx);
}

void ScoreTab::setCurrentIndex(int idx)
{
    if (_tab->currentIndex() == idx) {
        // The bar emits no currentChanged for an index it already has, so the view is refreshed
        // directly.
        setCurrent(idx);
    } else {
        _tab->setCurrentIndex(idx);
    }
    _tab->setTabText(idx, _tab->tabText(idx));
}

bool ScoreTab::setCurrentScore(Score* score)
{
    MasterScore* master = score->masterScore();
    const int idx = _scoreList->indexOf(master);
    if (idx == -1) {
        return false;
    }
    // Used as the part number, which relies on scoreList() having the master first and the parts
    // in excerpt order.
    const int part = master->scoreList().indexOf(score);
    if (part == -1) {
        return false;
    }
    setCurrentIndex(idx);
    setExcerpt(part);
    return true;
}

// Removes the tab with the views of the score and its parts. The score must still exist, as its
// list of scores is read from it. With silent set, a change of view caused by the removal is not
// announced, but tabRemoved is emitted in either case.
void ScoreTab::removeTab(int idx, bool silent)
{
    ScoreTabEntry* entry = tabScoreView(idx);
    if (!entry) {
        logTabCheckFailed("tsv", __FILE__, __LINE__);
        return;
    }
    const QList<Score*> scores = entry->score->scoreList();
    for (int i = _stack->count() - 1; i >= 0; --i) {
        auto sp = static_cast<QSplitter*>(_stack->widget(i));
        if (scores.contains(static_cast<ScoreView*>(sp->widget(0))->score())) {
            _stack->removeWidget(sp);
            delete sp;
        }
    }
    delete entry;
    const bool blocked = silent && blockSignals(true);
    _tab->removeTab(idx);
    if (silent) {
        blockSignals(blocked);
    }
    emit tabRemoved(idx);
    updateTabTexts();
}

void ScoreTab::queueInitScoreView(int idx, double logicalZoom, ZoomIndex zoomIndex, double xOffset, double yOffset)
{
    // Kept until the tab is next made current; a second call for the same index replaces the
    // first.
    _tabStates.insert(idx, ScoreViewState { logicalZoom, zoomIndex, xOffset, yOffset });
}

void ScoreTab::initScoreView(int idx)
{
    if (!_tabStates.contains(idx)) {
        return;
    }
    // Taking the state out applies it once, so later visits keep the user's own zoom and position.
    const ScoreViewState state = _tabStates.take(idx);
    if (ScoreView* v = view(idx)) {
        v->setLogicalZoom(state.zoomIndex, state.logicalZoom, QPointF());
        v->setOffset(state.xOffset, state.yOffset);
    }
}

void ScoreTab::tabMoved(int from, int to)
{
    if (mirroringTabMove) {
        return;
    }
    _scoreList->move(from, to);
    if (!_mainWindow) {
        return;
    }
    // Moving the other bar's tab calls its tabMoved at once. The flag makes that call return
    // early, so the list is moved once and the two widgets don't answer each other endlessly.
    mirroringTabMove = true;
    for (ScoreTab* other : { _mainWindow->scoreTab1(), _mainWindow->scoreTab2() }) {
        if (other && other != this) {
            other->getTab()->moveTab(from, to);
        }
    }
    mirroringTabMove = false;
}

}  // namespace Cv
