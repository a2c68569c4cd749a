/*
 * Fills and reads one staff row of an instrument tree: text and icon in columns 0, 2 and 3, and a
 * combo box of staff types in column 4. A combo box entry carries a preset index as its item data,
 * or CUSTOM_IDX for the custom ones, so entry numbers and preset indices must be converted with
 * staffTypeIdx. A row built without a parent has no combo box until initStaffTypeCombo runs, and
 * until then setStaffType does nothing. Picking another entry runs staffTypeChanged, which
 * refreshes the part's clefs and marks an existing staff for update.
 */
#include "stafflistitem.h"

#include <QComboBox>
#include <QCoreApplication>

#include "signatures/clef.h"
#include "icons.h"
#include "instruments/instrument.h"
#include "instruments/instrumenttemplate.h"
#include "model/part.h"
#include "partlistitem.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "instruments/stringdata.h"

namespace Cv {

int StaffListItem::customStandardIdx = 0;
int StaffListItem::customPercussionIdx = 0;
int StaffListItem::customTablatureIdx = 0;

StaffListItem::StaffListItem(PartListItem* parent) : QObject(), QTreeWidgetItem(parent, ItemType)
{
    setPartIdx(0);
    setLinked(false);
    setClefType(ClefTypeList(ClefType::G, ClefType::G));
    initStaffTypeCombo(false);
}

StaffListItem::StaffListItem() : QObject(), QTreeWidgetItem(ItemType)
{
    setPartIdx(0);
    setLinked(false);
    setClefType(ClefTypeList(ClefType::G, ClefType::G));
}

PartListItem* StaffListItem::partItem() const
{
    QTreeWidgetItem* p = QTreeWidgetItem::parent();
    return (p && p->type() == PartListItem::ItemType) ? static_cast<PartListItem*>(p) : nullptr;
}

void StaffListItem::setPartIdx(int val)
{
    // The index counts from 0 but the row shows it from 1: index 0 reads "Staff: 1".
    _partIdx = val;
    setText(0, QCoreApplication::translate("InstrumentsWidget", "Staff: %1").arg(val + 1));
}

void StaffListItem::setLinked(bool val)
{
    _linked = val;
    const QIcon* mark = icons[int(Icons::objectSelect)];
    // An invalid QVariant takes the decoration away again when the link is removed.
    setData(3, Qt::DecorationRole, (val && mark) ? QVariant(*mark) : QVariant());
}

void StaffListItem::setClefType(const ClefTypeList& val)
{
    _clefType = val;
    setText(2, ClefInfo::name(val.transposingClef));
}

void StaffListItem::initStaffTypeCombo(bool recreate)
{
    // The QPointer turns null when the tree deletes the combo box, so a lost one is filled anew
    // even without recreate.
    if (!recreate && _staffTypeCombo) {
        return;
    }
    const StringData* stringData = nullptr;
    bool drumset = false;
    if (const PartListItem* pli = partItem()) {
        // An instrument template wins over an existing part. With neither, the row offers no
        // tablature or percussion presets.
        if (pli->it) {
            stringData = &pli->it->stringData;
            drumset = pli->it->useDrumset;
        } else if (pli->part) {
            const Instrument* instrument = pli->part->instrument();
            stringData = instrument->stringData();
            drumset = instrument->useDrumset();
        }
    }
    const int fretted = stringData ? stringData->frettedStrings() : 0;
    const bool canTab = fretted > 0;

    auto* combo = new QComboBox();
    combo->setAutoFillBackground(true);
    for (int idx = 0; idx < StaffType::presetCount(); ++idx) {
        const StaffType* st = StaffType::preset(idx);
        bool allowed = false;
        switch (st->group()) {
        case StaffGroup::STANDARD:
            allowed = !drumset;
            break;
        case StaffGroup::PERCUSSION:
            allowed = drumset;
            break;
        case StaffGroup::TAB:
            // An instrument with 6 fretted strings gets tablature presets of up to 6 lines; one
            // without frets gets none.
            allowed = canTab && fretted >= st->lines();
            break;
        }
        if (allowed) {
            combo->addItem(st->name(), idx);
        }
    }
    // The count before an addItem is the index of the new entry: after 5 allowed presets the
    // custom entries get 5, 6 and 7.
    customStandardIdx = combo->count();
    combo->addItem(QCoreApplication::translate("StaffListItem", "Custom Standard"), CUSTOM_IDX);
    customPercussionIdx = combo->count();
    combo->addItem(QCoreApplication::translate("StaffListItem", "Custom Percussion"), CUSTOM_IDX);
    customTablatureIdx = combo->count();
    combo->addItem(QCoreApplication::translate("StaffListItem", "Custom Tablature"), CUSTOM_IDX);

    _staffTypeCombo = combo;
    if (QTreeWidget* tree = treeWidget()) {
        tree->setItemWidget(this, 4, combo);
    }
    // Connected after the filling, because the first addItem already changes the current index and
    // would run staffTypeChanged on a half-built row.
    connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &StaffListItem::staffTypeChanged);
}

void StaffListItem::setStaffType(const StaffType* st)
{
    if (!_staffTypeCombo) {
        return;
    }
    if (!st) {
        _staffTypeCombo->setCurrentIndex(0);
        return;
    }
    const int n = _staffTypeCombo->count();
    // The first pass looks through the whole list for an equal preset, so that an earlier entry
    // with merely the same structure can't win.
    for (int i = 0; i < n; ++i) {
        const int idx = staffTypeIdx(i);
        if (idx != CUSTOM_IDX && *StaffType::preset(idx) == *st) {
            _staffTypeCombo->setCurrentIndex(i);
            return;
        }
    }
    for (int i = 0; i < n; ++i) {
        const int idx = staffTypeIdx(i);
        if (idx != CUSTOM_IDX && StaffType::preset(idx)->isSameStructure(*st)) {
            _staffTypeCombo->setCurrentIndex(i);
            return;
        }
    }
    // the custom entries are the last three of every combo box
    switch (st->group()) {
    case StaffGroup::PERCUSSION:
        _staffTypeCombo->setCurrentIndex(n - 2);
        break;
    case StaffGroup::TAB:
        _staffTypeCombo->setCurrentIndex(n - 1);
        break;
    case StaffGroup::STANDARD:
        _staffTypeCombo->setCurrentIndex(n - 3);
        break;
    default:
        _staffTypeCombo->setCurrentIndex(0);
        break;
    }
}

void StaffListItem::setStaffType(int idx)
{
    if (!_staffTypeCombo) {
        return;
    }
    // findData gives -1 for a preset that was filtered out for this instrument; the current entry
    // then stays.
    const int entry = _staffTypeCombo->findData(idx);
    if (entry >= 0) {
        _staffTypeCombo->setCurrentIndex(entry);
    }
}

int StaffListItem::staffTypeIdx(int entry) const
{
    // An entry of -1, as in an empty combo box, has no item data and gives 0.
    return _staffTypeCombo ? _staffTypeCombo->itemData(entry).toInt() : 0;
}

int StaffListItem::staffTypeIdx() const
{
    return _staffTypeCombo ? staffTypeIdx(_staffTypeCombo->currentIndex()) : 0;
}

const StaffType* StaffListItem::staffType() const
{
    return StaffType::preset(staffTypeIdx());
}

void StaffListItem::staffTypeChanged(int entry)
{
    const int idx = staffTypeIdx(entry);
    if (idx == CUSTOM_IDX) {
        return;
    }
    if (PartListItem* pli = partItem()) {
        pli->updateClefs();
    }
    // Only a row that stands for an existing staff can need an update; the type names at the start
    // of the score are compared.
    if (staff && staff->staffType(Fraction(0, 1))->name() != StaffType::preset(idx)->name()) {
        // Any other pending operation is kept, since it must not be replaced by a mere update.
        if (op == ListItemOp::KEEP || op == ListItemOp::UPDATE) {
            op = ListItemOp::UPDATE;
        }
    }
}

}  // namespace Cv
