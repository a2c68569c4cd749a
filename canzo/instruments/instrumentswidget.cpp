/*
 * Keeps a tree of parts and their staves beside a tree of instrument templates, and turns the rows
 * added there into parts and staves of a score. Edits touch the rows first: each row's op tells
 * whether it is new or marked for deletion, and createInstruments later builds the new ones.
 * Adding, moving or removing a row ends in setCurrentItem, whose selection signal refreshes the
 * buttons and has updateScoreOrder check the rows against the chosen order. That order comes from
 * the shared scoreOrders list through a model and a filtering proxy, so combo box rows are not
 * list indices. init empties the part tree and therefore has to run before genPartList fills it.
 */
#include "instrumentswidget.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QSettings>
#include <QSignalBlocker>
#include <QToolButton>

#include "icons.h"
#include "instrumentlists.h"
#include "instruments/instrumenttemplate.h"
#include "instrumenttemplatelistitem.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "model/part.h"
#include "partlistitem.h"
#include "model/score.h"
#include "model/scoreorder.h"
#include "scoreorderfilterproxymodel.h"
#include "scoreorderlistmodel.h"
#include "searchbox.h"
#include "model/staff.h"
#include "stafflistitem.h"
#include "style/stafftype.h"

namespace Cv {

namespace {

// Group and key under which the genre choice is stored in QSettings; init reads what
// on_instrumentGenreFilter_currentIndexChanged writes, so both have to use the same pair.
const char* const selectInstrumentGroup = "selectInstrument";
const char* const selectedGenreKey = "selectedGenre";

// Accepts null, so currentItem() can be passed straight in. The type tag is what justifies the
// static_cast to PartListItem that callers do next.
bool isPartListRow(const QTreeWidgetItem* item)
{
    return item && item->type() == PartListItem::ItemType;
}

bool isStaffListRow(const QTreeWidgetItem* item)
{
    return item && item->type() == StaffListItem::ItemType;
}

}  // namespace

InstrumentsWidget::InstrumentsWidget(QWidget* parent) : QWidget(parent)
{
    setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    // Both models work on the global scoreOrders list. The combo box shows the proxy's rows, so a
    // row has to be mapped through the proxy before it can index scoreOrders, as getScoreOrder
    // does.
    _model = new ScoreOrderListModel(&scoreOrders, this);
    _proxy = new ScoreOrderFilterProxyModel(&scoreOrders, this);
    _proxy->setSourceModel(_model);
    scoreOrderComboBox->setModel(_proxy);

    instrumentList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // With a single selection, the handlers below can take selected.front() as the whole
    // selection. The template tree allows several rows, and on_addButton_clicked loops over them.
    partiturList->setSelectionMode(QAbstractItemView::SingleSelection);
    partiturList->setHeaderLabels({ QCoreApplication::translate("InstrumentsWidget", "Staves"),
                                    QCoreApplication::translate("InstrumentsWidget", "Visible"),
                                    QCoreApplication::translate("InstrumentsWidget", "Clef"),
                                    QCoreApplication::translate("InstrumentsWidget", "Linked"),
                                    QCoreApplication::translate("InstrumentsWidget", "Staff type") });
    partiturList->headerItem()->setToolTip(3, QCoreApplication::translate("InstrumentsWidget",
                                                                          "Staff linked to previous"));
    partiturList->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    partiturList->header()->setSectionResizeMode(3, QHeaderView::ResizeToContents);

    // Connects the on_<object>_<signal> slots by object name, so the child widgets must already
    // exist and be named. Renaming a widget or a slot breaks its connection without a compile
    // error.
    QMetaObject::connectSlotsByName(this);
    buildTemplateList();

    addButton->setEnabled(false);
    removeButton->setEnabled(false);
    upButton->setEnabled(false);
    downButton->setEnabled(false);
    addStaffButton->setEnabled(false);
    addLinkedStaffButton->setEnabled(false);
    if (const QIcon* up = icons[int(Icons::arrowUp)]) {
        upButton->setIcon(*up);
    }
    if (const QIcon* down = icons[int(Icons::arrowDown)]) {
        downButton->setIcon(*down);
    }
    instrumentSearch->setFilterableView(instrumentList);
}

// Resets the panel to an empty part list with its editing buttons off, while keeping the chosen
// order and restoring the saved genre where possible.
void InstrumentsWidget::init()
{
    partiturList->clear();
    instrumentList->clearSelection();
    addButton->setEnabled(false);
    removeButton->setEnabled(false);
    upButton->setEnabled(false);
    downButton->setEnabled(false);
    addStaffButton->setEnabled(false);
    addLinkedStaffButton->setEnabled(false);

    // Taking the customized order out of the proxy can shorten the combo box, so the old row is
    // remembered first and then clamped. With row 5 and 5 entries left, row 4 is chosen; an empty
    // box gives -1, which means no choice.
    const int row = scoreOrderComboBox->currentIndex();
    _proxy->setCustomizedOrder(nullptr);
    _model->rebuildData();
    scoreOrderComboBox->setCurrentIndex(qMin(row, scoreOrderComboBox->count() - 1));

    QSettings settings;
    settings.beginGroup(selectInstrumentGroup);
    if (settings.contains(selectedGenreKey)) {
        // The genre is stored by its displayed text. If the combo box has no such entry, findText
        // gives -1 and the present filter stays.
        const int idx = instrumentGenreFilter->findText(settings.value(selectedGenreKey).toString());
        if (idx >= 0) {
            instrumentGenreFilter->setCurrentIndex(idx);
        }
    }
    settings.endGroup();
    emit completeChanged(false);
}

void InstrumentsWidget::buildTemplateList()
{
    instrumentSearch->clear();
    populateInstrumentList(instrumentList);
    // Filling the combo box changes its current index and so runs
    // on_instrumentGenreFilter_currentIndexChanged. The flag lets that slot filter the tree but
    // stops it from overwriting the user's saved genre.
    _fillingGenres = true;
    populateGenreCombo(instrumentGenreFilter);
    _fillingGenres = false;
}

// retranslateUi puts the form's own texts back, so the soloist button's text, which depends on the
// current row, has to be set after it.
void InstrumentsWidget::retranslate()
{
    retranslateUi(this);
    setMakeSoloistButtonText();
}

void InstrumentsWidget::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::LanguageChange) {
        retranslate();
    }
}

// template tree

void InstrumentsWidget::on_instrumentList_itemSelectionChanged()
{
    addButton->setEnabled(!instrumentList->selectedItems().isEmpty());
}

// Activating a row adds the whole selection, not just that row, because it goes through the Add
// button's slot. Rows that can't be selected are ignored.
void InstrumentsWidget::on_instrumentList_itemActivated(QTreeWidgetItem* item, int)
{
    if (item && (item->flags() & Qt::ItemIsSelectable)) {
        on_addButton_clicked();
    }
}

void InstrumentsWidget::on_instrumentSearch_textChanged(const QString&)
{
    if (instrumentGenreFilter->currentIndex() != 0) {
        // Without the blocker the genre slot would store the first row as the user's genre and
        // filter the tree again, in competition with the search box that is filtering it.
        const QSignalBlocker blocker(instrumentGenreFilter);
        instrumentGenreFilter->setCurrentIndex(0);
    }
}

void InstrumentsWidget::on_instrumentGenreFilter_currentIndexChanged(int row)
{
    // Changes made by init also come through here and merely store the same text again; only the
    // filling in buildTemplateList is kept from writing.
    if (!_fillingGenres) {
        QSettings settings;
        settings.beginGroup(selectInstrumentGroup);
        settings.setValue(selectedGenreKey, instrumentGenreFilter->currentText());
        settings.endGroup();
    }
    filterInstrumentsByGenre(instrumentList, instrumentGenreFilter->itemData(row).toString());
}

// Works in two passes: hide every row, then show the matching templates together with the groups
// above them. A group without a match therefore stays hidden.
void InstrumentsWidget::filterInstrumentsByGenre(QTreeWidget* tree, const QString& genre)
{
    for (QTreeWidgetItemIterator i(tree); *i; ++i) {
        (*i)->setHidden(true);
    }
    for (QTreeWidgetItemIterator i(tree); *i; ++i) {
        auto* item = static_cast<InstrumentTemplateListItem*>(*i);
        const InstrumentTemplate* t = item->instrumentTemplate();
        if (!t || !(genre == QLatin1String("all") || t->genreMember(genre))) {
            continue;
        }
        item->setHidden(false);
        // The climb can stop at the first visible ancestor, because whatever made that one visible
        // has already shown the rows above it. A second match in the same group stops at once.
        for (QTreeWidgetItem* p = item->parent(); p && p->isHidden(); p = p->parent()) {
            p->setHidden(false);
        }
    }
}

// order

int InstrumentsWidget::rank(const ScoreOrder* order, const PartListItem* pli) const
{
    // Without an order all parts rank 0, so findPrvItem treats them as equals and position alone
    // decides. Being a soloist is part of the rank, so changing that flag can move a part.
    return order ? order->instrumentIndex(pli->id(), pli->isSoloist()) : 0;
}

// Maps the combo box row through the proxy to the source row, which is the index in scoreOrders.
// With nothing chosen the index is invalid, its row is -1, and the result is null; callers have to
// check for that.
ScoreOrder* InstrumentsWidget::getScoreOrder() const
{
    const QModelIndex proxyIndex = _proxy->index(scoreOrderComboBox->currentIndex(), 0);
    const int row = _proxy->mapToSource(proxyIndex).row();
    return (row >= 0 && row < scoreOrders.size()) ? scoreOrders[row] : nullptr;
}

// The reverse of getScoreOrder's mapping. An order that the proxy filters out maps to row -1 and
// would clear the choice, so a customized order has to be given to the proxy before this is
// called.
void InstrumentsWidget::setScoreOrder(ScoreOrder* order)
{
    const int row = scoreOrders.getScoreOrderIndex(order);
    scoreOrderComboBox->setCurrentIndex(_proxy->mapFromSource(_model->index(row, 0)).row());
    sortInstruments();
}

// Qt sends activated only for choices made by the user, so the index changes made in setScoreOrder
// and init don't lead here.
void InstrumentsWidget::on_scoreOrderComboBox_activated(int row)
{
    scoreOrderComboBox->setCurrentIndex(row);
    sortInstruments();
}

void InstrumentsWidget::setBracketsAndBarlines(Score* score)
{
    if (const ScoreOrder* order = getScoreOrder()) {
        order->setBracketsAndBarlines(score);
    }
}

// Finds the row where a part belongs by rank. A limit of 0 or more looks only at the rows before
// it and is also the answer if none of them ranks higher; -1 looks at the whole list and falls
// back to its end. With up set, a part goes before the first equal that lies below the current
// row. For ranks 1, 2, 2, 3, a new part of rank 2 gets row 2 if row 1 is current, and row 3 if no
// row is.
int InstrumentsWidget::findPrvItem(PartListItem* pli, bool up, int limit) const
{
    const ScoreOrder* order = getScoreOrder();
    const int r = rank(order, pli);
    const int count = limit >= 0 ? limit : partiturList->topLevelItemCount();
    if (limit == 0) {
        return 0;
    }
    // The current row may be a staff, while the comparison needs the row of its part, so climb to
    // the top level.
    QTreeWidgetItem* cur = partiturList->currentItem();
    while (cur && cur->parent()) {
        cur = cur->parent();
    }
    const int curRow = cur ? partiturList->indexOfTopLevelItem(cur) : -1;
    for (int i = 0; i < partiturList->topLevelItemCount() && (limit < 0 || i < limit); ++i) {
        const auto* item = static_cast<PartListItem*>(partiturList->topLevelItem(i));
        // A part marked for deletion is still in the tree, only hidden, and must not influence
        // where others go.
        if (item->op == ListItemOp::DELETE) {
            continue;
        }
        const int q = rank(order, item);
        // with no row chosen no row lies before i: equals keep the new row after them
        if ((q == r && up && curRow >= 0 && curRow < i) || q > r) {
            return i;
        }
    }
    return count;
}

// Takes a part row out and puts it back elsewhere, returning the same item, or null if oldPos has
// no row. newPos counts rows after the removal: moving P in P, Q, R from 0 to 1 gives Q, P, R. The
// part ends up expanded, so a caller that wants it collapsed has to restore that.
QTreeWidgetItem* InstrumentsWidget::movePartItem(int oldPos, int newPos)
{
    if (oldPos == newPos) {
        return partiturList->topLevelItem(newPos);
    }
    // Taking the row out changes the selection, and the selection slot would then run on a
    // half-moved list. Callers set the current row themselves once the move is done.
    const QSignalBlocker blocker(partiturList);
    QTreeWidgetItem* item = partiturList->topLevelItem(oldPos);
    if (!item) {
        return nullptr;
    }
    // the tree deletes the combo boxes of rows taken out
    QList<int> presets;
    for (int i = 0; i < item->childCount(); ++i) {
        presets.append(static_cast<StaffListItem*>(item->child(i))->staffTypeIdx());
    }
    partiturList->takeTopLevelItem(oldPos);
    int p = newPos;
    for (QTreeWidgetItem* at = partiturList->topLevelItem(p); at && at->isHidden(); at = partiturList->topLevelItem(p)) {
        p += oldPos - newPos;
    }
    p = qBound(0, p, partiturList->topLevelItemCount());
    partiturList->insertTopLevelItem(p, item);
    // Spanning and expansion belong to the view and not to the item, so they are lost with the
    // removal and can be set only once the row is back in the tree.
    item->setFirstColumnSpanned(true);
    for (int i = 0; i < item->childCount(); ++i) {
        auto* sli = static_cast<StaffListItem*>(item->child(i));
        // The combo box has to be built again before it can show a type, so the saved preset is
        // applied second.
        sli->initStaffTypeCombo(true);
        sli->setStaffType(presets.value(i));
    }
    item->setExpanded(true);
    return item;
}

// A stable insertion sort by rank: the rows before i are already sorted, and row i moves in front
// of the first one that ranks higher. Ranks 3, 1, 2 become 1, 3, 2 and then 1, 2, 3. Equal ranks
// keep their order.
void InstrumentsWidget::sortInstruments()
{
    const ScoreOrder* order = getScoreOrder();
    // Custom and customized orders leave the rows where the user put them. This is also why
    // updateScoreOrder can switch to a customized order through setScoreOrder without undoing the
    // user's move.
    if (!order || order->isCustom() || order->isCustomized()) {
        return;
    }
    QTreeWidgetItem* current = partiturList->currentItem();
    bool moved = false;
    for (int i = 1; i < partiturList->topLevelItemCount(); ++i) {
        auto* pli = static_cast<PartListItem*>(partiturList->topLevelItem(i));
        const int j = findPrvItem(pli, false, i);
        if (j != i) {
            movePartItem(i, j);
            moved = true;
        }
    }
    // The moves ran with signals blocked and may have changed the current row. Setting it again
    // restores the selection and lets the selection slot run; if nothing moved, that is not
    // needed.
    if (moved && current) {
        partiturList->setCurrentItem(current);
    }
}

// Hands the order the ranks of the parts in row order, leaving out those marked for deletion.
// Without an order there is nothing to violate, so the answer is true.
bool InstrumentsWidget::isScoreOrder(const ScoreOrder* order) const
{
    if (!order) {
        return true;
    }
    QList<int> indices;
    for (int i = 0; i < partiturList->topLevelItemCount(); ++i) {
        const auto* pli = static_cast<PartListItem*>(partiturList->topLevelItem(i));
        if (pli->op != ListItemOp::DELETE) {
            indices.append(rank(order, pli));
        }
    }
    return order->isScoreOrder(indices);
}

// Switches between a plain order and its customized twin of the same name, depending on whether
// the rows still fit the plain one. It can re-enter itself, since setScoreOrder may sort and so
// change the selection.
void InstrumentsWidget::updateScoreOrder()
{
    ScoreOrder* order = getScoreOrder();
    if (!order) {
        return;
    }
    // On a customized order, go back to the plain one as soon as the rows fit it again, for
    // instance after the user has undone a move.
    if (order->isCustomized()) {
        ScoreOrder* plain = scoreOrders.findByName(order->getName(), false);
        if (plain && !plain->isCustomized() && isScoreOrder(plain)) {
            setScoreOrder(plain);
        }
        return;
    }
    if (isScoreOrder(order)) {
        return;
    }
    // Reuse an existing twin, so that repeated moves don't add further copies under the same name.
    ScoreOrder* customized = scoreOrders.findByName(order->getName(), true);
    if (!customized) {
        customized = order->clone();
        scoreOrders.addScoreOrder(customized);
        // The new order needs a model row before setScoreOrder can look up its index.
        _model->rebuildData();
    }
    // The proxy must learn of the order before setScoreOrder maps it to a combo box row.
    _proxy->setCustomizedOrder(customized);
    setScoreOrder(customized);
}

// part list

void InstrumentsWidget::on_partiturList_itemSelectionChanged()
{
    const QList<QTreeWidgetItem*> selected = partiturList->selectedItems();
    if (selected.isEmpty()) {
        removeButton->setEnabled(false);
        upButton->setEnabled(false);
        downButton->setEnabled(false);
        addStaffButton->setEnabled(false);
        addLinkedStaffButton->setEnabled(false);
        makeSoloistButton->setEnabled(false);
        return;
    }
    // Remove, Up and Down depend on the visible siblings: the other parts for a part row, the
    // staves of the same part for a staff row. The only visible one can't be removed. If the first
    // of three parts is hidden and the second is selected, the second counts as the front, so Up
    // is off and Down is on.
    QTreeWidgetItem* item = selected.front();
    const bool partRow = isPartListRow(item);
    QList<QTreeWidgetItem*> siblings;
    if (partRow) {
        for (int i = 0; i < partiturList->topLevelItemCount(); ++i) {
            siblings.append(partiturList->topLevelItem(i));
        }
    } else if (QTreeWidgetItem* parent = item->parent()) {
        for (int i = 0; i < parent->childCount(); ++i) {
            siblings.append(parent->child(i));
        }
    }
    QList<QTreeWidgetItem*> visible;
    for (QTreeWidgetItem* s : siblings) {
        if (!s->isHidden()) {
            visible.append(s);
        }
    }
    const bool several = visible.size() > 1;
    removeButton->setEnabled(several);
    upButton->setEnabled(several && visible.front() != item);
    downButton->setEnabled(several && visible.back() != item);
    addStaffButton->setEnabled(!partRow);
    addLinkedStaffButton->setEnabled(!partRow);
    makeSoloistButton->setEnabled(partRow);
    setMakeSoloistButtonText();
    // Here the rows are checked against the order after an edit, since the edits finish by setting
    // the current row. An empty selection has returned above without a check.
    updateScoreOrder();
}

// Numbers the visible staves of each part from 0 without gaps; hidden staves keep their old
// number. Three staves with the middle one hidden get 0 and 1. Call it after any change to the
// staff rows.
void InstrumentsWidget::updatePartIdx()
{
    for (int i = 0; i < partiturList->topLevelItemCount(); ++i) {
        QTreeWidgetItem* pli = partiturList->topLevelItem(i);
        int idx = 0;
        for (int k = 0; k < pli->childCount(); ++k) {
            auto* sli = static_cast<StaffListItem*>(pli->child(k));
            if (!sli->isHidden()) {
                sli->setPartIdx(idx++);
            }
        }
    }
}

// The text names what a click would do, so a soloist shows the undo text. On a staff row, or
// without a current row, the old text stays.
void InstrumentsWidget::setMakeSoloistButtonText()
{
    QTreeWidgetItem* item = partiturList->currentItem();
    if (isPartListRow(item)) {
        makeSoloistButton->setText(static_cast<PartListItem*>(item)->isSoloist()
                                   ? QCoreApplication::translate("InstrumentsWidget", "Undo soloist")
                                   : QCoreApplication::translate("InstrumentsWidget", "Make soloist"));
    }
    partiturList->resizeColumnToContents(0);
}

void InstrumentsWidget::on_addButton_clicked()
{
    // Selected rows without a template have nothing to add and are skipped.
    for (QTreeWidgetItem* selected : instrumentList->selectedItems()) {
        const InstrumentTemplate* t = static_cast<InstrumentTemplateListItem*>(selected)->instrumentTemplate();
        if (!t) {
            continue;
        }
        // The item is created outside the tree, so findPrvItem doesn't compare the new part with
        // itself.
        auto* pli = new PartListItem(t);
        partiturList->insertTopLevelItem(findPrvItem(pli, true, -1), pli);
        pli->setFirstColumnSpanned(true);
        // The ADD mark makes createInstruments build this part, and lets on_removeButton_clicked
        // delete the row outright instead of hiding it.
        pli->op = ListItemOp::ADD;
        for (int i = 0; i < t->staffCount; ++i) {
            auto* sli = new StaffListItem(pli);
            sli->op = ListItemOp::ADD;
            // No staff exists yet; createInstruments fills this in.
            sli->staff = nullptr;
            sli->setPartIdx(i);
            sli->defaultClefType = t->clefType(i);
            sli->setStaffType(t->staffTypePreset);
        }
        pli->updateClefs();
        partiturList->resizeColumnToContents(0);
        pli->setExpanded(true);
        partiturList->clearSelection();
        // Making the new part current also places the next one: among equal ranks, findPrvItem
        // puts it right after this row, so several templates added together keep their order.
        partiturList->setCurrentItem(pli);
    }
    emit completeChanged(true);
}

// Rows added in this panel are deleted at once, while rows that stand for something in the score
// are hidden and marked DELETE. The last visible part, and the last visible staff of a part, are
// refused.
void InstrumentsWidget::on_removeButton_clicked()
{
    const QList<QTreeWidgetItem*> selected = partiturList->selectedItems();
    if (selected.isEmpty()) {
        removeButton->setEnabled(false);
        return;
    }
    QTreeWidgetItem* item = selected.front();
    if (isStaffListRow(item)) {
        auto* sli = static_cast<StaffListItem*>(item);
        QTreeWidgetItem* parent = sli->QTreeWidgetItem::parent();
        int visibleStaves = 0;
        for (int i = 0; i < parent->childCount(); ++i) {
            visibleStaves += parent->child(i)->isHidden() ? 0 : 1;
        }
        if (visibleStaves <= 1) {
            removeButton->setEnabled(false);
            return;
        }
        // After a delete the following staff moves up into this index; a hidden staff keeps its
        // place, so the following one is an index further on. Removing staff 1 of 0, 1, 2 thus
        // looks at index 1 or at index 2. child() gives null past the end, which the tests below
        // allow for.
        int next = parent->indexOfChild(sli);
        if (sli->op == ListItemOp::ADD) {
            delete sli;
        } else {
            sli->op = ListItemOp::DELETE;
            sli->setHidden(true);
            ++next;
        }
        auto* nextItem = static_cast<StaffListItem*>(parent->child(next));
        auto* afterNext = static_cast<StaffListItem*>(parent->child(next + 1));
        if (nextItem && nextItem->linked() && !(afterNext && afterNext->linked())) {
            nextItem->setLinked(false);
            partiturList->update();
        }
        auto* pli = static_cast<PartListItem*>(parent);
        pli->updateClefs();
        partiturList->setCurrentItem(pli);
        // Closes the gap that the removed staff has left in the numbering.
        updatePartIdx();
        return;
    }

    int visibleParts = 0;
    for (int i = 0; i < partiturList->topLevelItemCount(); ++i) {
        visibleParts += partiturList->topLevelItem(i)->isHidden() ? 0 : 1;
    }
    if (visibleParts <= 1) {
        removeButton->setEnabled(false);
        emit completeChanged(false);
        return;
    }
    const int pos = partiturList->indexOfTopLevelItem(item);
    auto* pli = static_cast<PartListItem*>(item);
    if (pli->op == ListItemOp::ADD) {
        {
            // Deleting the selected row changes the selection while the row is being torn down.
            // Signals stay blocked for that time, and the slot is called by hand once the list is
            // consistent again.
            const QSignalBlocker blocker(partiturList);
            delete pli;
        }
        on_partiturList_itemSelectionChanged();
    } else {
        pli->op = ListItemOp::DELETE;
        pli->setHidden(true);
    }
    // Choose the nearest visible part, first at or below the old position and then above it. After
    // deleting the last of three rows, pos is 2 and only two rows are left, so the first loop
    // finds nothing and the second starts at row 1. The check above ensures that another visible
    // part exists.
    QTreeWidgetItem* current = nullptr;
    for (int i = pos; i < partiturList->topLevelItemCount() && !current; ++i) {
        if (!partiturList->topLevelItem(i)->isHidden()) {
            current = partiturList->topLevelItem(i);
        }
    }
    for (int i = qMin(pos, partiturList->topLevelItemCount()) - 1; i >= 0 && !current; --i) {
        if (!partiturList->topLevelItem(i)->isHidden()) {
            current = partiturList->topLevelItem(i);
        }
    }
    partiturList->setCurrentItem(current);
}

// Moves a staff row within a part or to another one, carrying its staff type over by hand because
// the row's combo box doesn't survive being taken out. idx counts the rows after the removal:
// moving B in A, B, C to 2 gives A, C, B. Part numbers are left to the caller, which has to run
// updatePartIdx.
void InstrumentsWidget::moveStaffItem(StaffListItem* sli, PartListItem* to, int idx)
{
    const int preset = sli->staffTypeIdx();
    QTreeWidgetItem* from = sli->QTreeWidgetItem::parent();
    from->takeChild(from->indexOfChild(sli));
    to->insertChild(idx, sli);
    sli->initStaffTypeCombo(true);
    sli->setStaffType(preset);
    partiturList->setCurrentItem(sli);
}

void InstrumentsWidget::on_upButton_clicked()
{
    const QList<QTreeWidgetItem*> selected = partiturList->selectedItems();
    if (selected.isEmpty()) {
        return;
    }
    QTreeWidgetItem* item = selected.front();
    if (isPartListRow(item)) {
        const int b = partiturList->indexOfTopLevelItem(item);
        if (b > 0) {
            // movePartItem expands whatever it moves, so the state is read before the move and put
            // back after it.
            const bool expanded = item->isExpanded();
            partiturList->clearSelection();
            QTreeWidgetItem* moved = movePartItem(b, b - 1);
            moved->setExpanded(expanded);
            partiturList->setCurrentItem(moved);
        }
    } else if (isStaffListRow(item)) {
        auto* sli = static_cast<StaffListItem*>(item);
        auto* pli = static_cast<PartListItem*>(sli->QTreeWidgetItem::parent());
        const int a = pli->indexOfChild(sli);
        const int b = partiturList->indexOfTopLevelItem(pli);
        if (a > 0) {
            partiturList->clearSelection();
            moveStaffItem(sli, pli, a - 1);
        } else if (b > 0) {
            partiturList->clearSelection();
            auto* above = static_cast<PartListItem*>(partiturList->topLevelItem(b - 1));
            moveStaffItem(sli, above, above->childCount());
        }
    }
    // The staves may now stand in another order, so their numbers have to be assigned again.
    updatePartIdx();
}

void InstrumentsWidget::on_downButton_clicked()
{
    const QList<QTreeWidgetItem*> selected = partiturList->selectedItems();
    if (selected.isEmpty()) {
        return;
    }
    QTreeWidgetItem* item = selected.front();
    if (isPartListRow(item)) {
        const int b = partiturList->indexOfTopLevelItem(item);
        // The last part has nowhere to go. Otherwise b + 1 is right although the row is taken out
        // first, because the part that followed it has then moved up to b.
        if (b < partiturList->topLevelItemCount() - 1) {
            const bool expanded = item->isExpanded();
            partiturList->clearSelection();
            QTreeWidgetItem* moved = movePartItem(b, b + 1);
            moved->setExpanded(expanded);
            partiturList->setCurrentItem(moved);
        }
    } else if (isStaffListRow(item)) {
        auto* sli = static_cast<StaffListItem*>(item);
        auto* pli = static_cast<PartListItem*>(sli->QTreeWidgetItem::parent());
        const int a = pli->indexOfChild(sli);
        const int b = partiturList->indexOfTopLevelItem(pli);
        if (a < pli->childCount() - 1) {
            partiturList->clearSelection();
            moveStaffItem(sli, pli, a + 1);
        } else if (b < partiturList->topLevelItemCount() - 1) {
            partiturList->clearSelection();
            moveStaffItem(sli, static_cast<PartListItem*>(partiturList->topLevelItem(b + 1)), 0);
        }
    }
    updatePartIdx();
}

// Adds a staff directly below the selected one, with the same staff type, and returns its row so
// that on_addLinkedStaffButton_clicked can mark it. Returns null, and adds nothing, if no staff
// row is selected.
StaffListItem* InstrumentsWidget::on_addStaffButton_clicked()
{
    const QList<QTreeWidgetItem*> selected = partiturList->selectedItems();
    if (selected.isEmpty() || !isStaffListRow(selected.front())) {
        return nullptr;
    }
    auto* sli = static_cast<StaffListItem*>(selected.front());
    auto* pli = static_cast<PartListItem*>(sli->QTreeWidgetItem::parent());

    auto* nsli = new StaffListItem();
    nsli->op = ListItemOp::ADD;
    nsli->staff = nullptr;
    // The row goes into the tree before its combo box is built, the same order that movePartItem
    // and moveStaffItem follow.
    pli->insertChild(pli->indexOfChild(sli) + 1, nsli);
    nsli->initStaffTypeCombo(false);
    nsli->setStaffType(sli->staffTypeIdx());
    // The default clef is looked up by the row's position in the part, and hidden staves count
    // towards it. The second source is used only when the first is null.
    const int ridx = pli->indexOfChild(nsli);
    if (pli->it) {
        nsli->defaultClefType = pli->it->clefType(ridx);
    } else if (pli->part) {
        nsli->defaultClefType = pli->part->instrument()->clefType(ridx);
    }
    pli->updateClefs();
    partiturList->clearSelection();
    partiturList->setCurrentItem(nsli);
    pli->updateClefs();
    updatePartIdx();
    return nsli;
}

// A linked staff is linked to the one before it, which is the staff that was selected, because the
// new row was put right below that one.
void InstrumentsWidget::on_addLinkedStaffButton_clicked()
{
    if (StaffListItem* sli = on_addStaffButton_clicked()) {
        sli->setLinked(true);
    }
}

void InstrumentsWidget::on_makeSoloistButton_clicked()
{
    QTreeWidgetItem* item = partiturList->currentItem();
    if (!isPartListRow(item)) {
        return;
    }
    auto* pli = static_cast<PartListItem*>(item);
    pli->setSoloist(!pli->isSoloist());
    setMakeSoloistButtonText();
    // The flag changes the part's rank, so sort before checking. The other way round, a part still
    // at its old place could make updateScoreOrder switch to a customized order.
    sortInstruments();
    updateScoreOrder();
}

// scores

void InstrumentsWidget::genPartList(Score* score)
{
    // Rebuilds the tree from the score, one row per part with its staves below it, and drops any
    // edits not yet carried out. Clef and staff type are those at the very start of the score.
    partiturList->clear();
    for (Part* part : score->parts()) {
        auto* pli = new PartListItem(part, partiturList);
        pli->setVisible(part->show());
        pli->setSoloist(part->soloist());
        for (Staff* staff : part->staves()) {
            auto* sli = new StaffListItem(pli);
            sli->staff = staff;
            sli->setClefType(staff->clefType(Fraction(0, 1)));
            sli->defaultClefType = staff->defaultClefType();
            sli->setPartIdx(staff->rstaff());
            // A staff can share its list with staves of other scores; only a different staff in
            // this same score makes the row count as linked.
            bool linked = false;
            for (const Staff* other : staff->staffList()) {
                linked = linked || (other != staff && other->score() == score);
            }
            sli->setLinked(linked);
            sli->setStaffType(staff->staffType(Fraction(0, 1)));
        }
        pli->updateClefs();
        pli->setExpanded(true);
    }
    // The score's own order is handed to the proxy before the model is rebuilt. Nothing is chosen
    // in the combo box here; that takes a call to setScoreOrder.
    _proxy->setCustomizedOrder(score->scoreOrder());
    _model->rebuildData();
    partiturList->resizeColumnToContents(0);
    partiturList->resizeColumnToContents(2);
    partiturList->resizeColumnToContents(4);
}

void InstrumentsWidget::createInstruments(Score* score)
{
    // Score index at which the next new part begins. It starts at 0 and grows only by the staves
    // created here, since rows without the ADD mark are skipped.
    int staffIdx = 0;
    for (int i = 0; i < partiturList->topLevelItemCount(); ++i) {
        auto* pli = static_cast<PartListItem*>(partiturList->topLevelItem(i));
        if (pli->op != ListItemOp::ADD) {
            continue;
        }
        Part* part = new Part(score);
        part->initFromInstrTemplate(pli->it);
        part->setSoloist(pli->isSoloist());
        pli->part = part;

        int n = 0;
        for (int c = 0; c < pli->childCount(); ++c) {
            auto* sli = static_cast<StaffListItem*>(pli->child(c));
            if (sli->isHidden()) {
                continue;
            }
            ++n;
            Staff* staff = new Staff(score);
            staff->setPart(part);
            sli->staff = staff;
            staff->init(pli->it, sli->staffType(), c);
            staff->setDefaultClefType(sli->defaultClefType);
            // Linking has to come before push_back: back() is then still the previous staff,
            // whereas afterwards the staff would be linked to itself. The first staff of a part
            // has no predecessor and stays unlinked.
            if (sli->linked() && !part->staves().isEmpty()) {
                staff->linkTo(part->staves().back());
            }
            part->staves().push_back(staff);
            // n already counts this staff, hence the - 1. With staffIdx 2, the first staff goes to
            // index 2 and the second to 3.
            score->staves().insert(staffIdx + n - 1, staff);
        }
        if (Staff* first = part->staff(0)) {
            if (first->barLineSpan() > n) {
                first->setBracketType(0, BracketType::NO_BRACKET);
            }
        }
        score->insertPart(part, staffIdx);
        // Measures that already exist have to gain the new staves too. With staffIdx 2 and n 3 the
        // range runs from 2 up to 5, and the next part begins at 5. A score without measures skips
        // the loop.
        for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure()) {
            m->cmdAddStaves(staffIdx, staffIdx + n, true);
        }
        staffIdx += n;
    }
    // The last steps need all parts in place: numbering compares the names of the score's parts,
    // and brackets and barlines depend on the final staves. The layout request comes last, so that
    // it covers these changes.
    numberInstrumentNames(score);
    setBracketsAndBarlines(score);
    score->masterScore()->setLayoutAll();
}

// Tells parts of the same name apart. Three parts called Violin become Violin 1, Violin 2 and
// Violin 3, while a single one keeps its name. Soloists are counted separately: two of them become
// Violin solo 1 and Violin solo 2, and a single one becomes Violin solo.
void InstrumentsWidget::numberInstrumentNames(Score* score)
{
    // first is remembered because it can be numbered only when a second part of the same name
    // turns up. A count of 0 means that the part is still alone; otherwise it is the last number
    // given.
    struct Entry {
        Part* first = nullptr;
        bool soloist = false;
        int count = 0;
    };
    const auto rename = [](Part* part, const QString& pattern, const QString& number) {
        const auto named = [&](const QString& name) {
            // A null number stands for a pattern without %2. The two-argument arg fills both
            // places in one pass, so a %2 inside a name is not replaced by the number.
            return number.isNull() ? pattern.arg(name) : pattern.arg(name, number);
        };
        part->setLongName(named(part->longName()));
        part->setShortName(named(part->shortName()));
        part->setPartName(named(part->partName()));
    };
    const auto numbered = [](bool soloist) {
        return soloist ? QCoreApplication::translate("InstrumentsDialog", "%1 solo %2") : QStringLiteral("%1 %2");
    };

    QMap<QString, Entry> entries;
    QStringList keys;
    for (Part* part : score->parts()) {
        // The key is built before this part is renamed, so it holds the bare name, and the numbers
        // already given to earlier parts don't disturb the match.
        const QString key = QStringLiteral("%1/%2").arg(part->partName(), QString::number(part->soloist() ? 1 : 0));
        auto found = entries.find(key);
        if (found == entries.end()) {
            entries.insert(key, Entry { part, part->soloist(), 0 });
            keys.append(key);
            continue;
        }
        Entry& e = found.value();
        // The second part of a name has arrived: give the first one its number 1 now, then count
        // on, so that this part becomes 2.
        if (e.count == 0) {
            rename(e.first, numbered(e.soloist), QString::number(1));
            e.count = 1;
        }
        ++e.count;
        rename(part, numbered(e.soloist), QString::number(e.count));
    }
    for (const QString& key : keys) {
        const Entry& e = entries[key];
        // Names that came up once never got a number. A soloist still needs the solo text, while
        // for others the pattern %1 gives the name back unchanged.
        if (e.count == 0) {
            rename(e.first,
                   e.soloist ? QCoreApplication::translate("InstrumentsDialog", "%1 solo") : QStringLiteral("%1"),
                   QString());
        }
    }
}

}  // namespace Cv
