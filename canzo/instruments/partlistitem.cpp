/*
 * Fills a part row from either a part of the score or an instrument template. The constructor used
 * decides which of the two pointers is set, and id and name ask that source on each call. The row
 * text instead comes from a copy of the track name taken at construction. Visibility has no member
 * of its own: it is the check state of column 1.
 */
#include "partlistitem.h"

#include <QCoreApplication>

#include "instruments/instrument.h"
#include "instruments/instrumenttemplate.h"
#include "model/part.h"
#include "stafflistitem.h"
#include "style/stafftype.h"

namespace Cv {

PartListItem::PartListItem(Part* p, QTreeWidget* tree) : QTreeWidgetItem(tree, ItemType), part(p)
{
    // The name has to be set before setSoloist, which builds the row text from it.
    _name = p->instrument()->trackName();
    setSoloist(false);
    setFlags(flags() | Qt::ItemIsUserCheckable);
}

PartListItem::PartListItem(const InstrumentTemplate* t) : QTreeWidgetItem(ItemType), it(t)
{
    initFromTemplate();
}

PartListItem::PartListItem(const InstrumentTemplate* t, QTreeWidget* tree)
    : QTreeWidgetItem(tree, ItemType), it(t)
{
    initFromTemplate();
}

PartListItem::PartListItem(const InstrumentTemplate* t, QTreeWidget* tree, QTreeWidgetItem* prv)
    : QTreeWidgetItem(tree, prv, ItemType), it(t)
{
    initFromTemplate();
}

void PartListItem::initFromTemplate()
{
    op = ListItemOp::ADD;
    _name = it->trackName;
    setSoloist(false);
}

QString PartListItem::id() const
{
    // A template takes precedence over a part; with neither, the result is an empty string.
    if (it) {
        return it->id;
    }
    return part ? part->instrument()->instrumentId() : QString();
}

QString PartListItem::name() const
{
    if (it) {
        return it->trackName;
    }
    return part ? part->instrument()->trackName() : QString();
}

void PartListItem::setVisible(bool val)
{
    setData(1, Qt::CheckStateRole, val ? Qt::Checked : Qt::Unchecked);
}

bool PartListItem::visible() const
{
    // While no check state has been set, the data is invalid and converts to 0, which counts as
    // not visible.
    return data(1, Qt::CheckStateRole).toInt() == Qt::Checked;
}

void PartListItem::setSoloist(bool val)
{
    _soloist = val;
    setText(0, val ? QCoreApplication::translate("QObject", "Soloist: %1").arg(_name) : _name);
}

void PartListItem::updateClefs()
{
    for (int i = 0; i < childCount(); ++i) {
        // The cast is unchecked, so only staff rows may be added as children.
        auto* sli = static_cast<StaffListItem*>(child(i));
        switch (StaffType::preset(sli->staffTypeIdx())->group()) {
        case StaffGroup::PERCUSSION:
            sli->setClefType(ClefTypeList(ClefType::PERC, ClefType::PERC));
            break;
        case StaffGroup::TAB:
            sli->setClefType(ClefTypeList(ClefType::TAB, ClefType::TAB));
            break;
        case StaffGroup::STANDARD:
            // Going back to a standard preset restores the row's default clef, which the other
            // cases leave untouched.
            sli->setClefType(sli->defaultClefType);
            break;
        }
    }
}

}  // namespace Cv
