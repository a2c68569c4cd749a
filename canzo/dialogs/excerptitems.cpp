// The rows of the parts dialog: instruments of the score, part scores, and
// the parts of the current part score with their staves and voices. The
// check boxes of a part score's staff rows and its track map convert into
// each other here.

#include <QListWidget>
#include <QTreeWidget>

#include "model/excerpt.h"
#include "excerptitem.h"
#include "instrumentitem.h"
#include "model/part.h"
#include "partitem.h"
#include "model/staff.h"
#include "staffitem.h"

namespace Cv {

// ---------------------------------------------------------------------------
// InstrumentItem
// ---------------------------------------------------------------------------

InstrumentItem::InstrumentItem(Part* part, QListWidget* parent) : QListWidgetItem(parent), _part(part)
{
    setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    setText(QString(part->partName()).replace('/', '_'));
}

PartItem* InstrumentItem::newPartItem() const
{
    // The constructor takes the index by reference, so a variable is needed. -1 marks a part
    // without a place in a part score yet: its staff rows start with all four voices checked, and
    // the index is not advanced.
    int staffIndex = -1;
    return new PartItem(_part, QMultiMap<int, int>(), staffIndex, false);
}

// ---------------------------------------------------------------------------
// ExcerptItem
// ---------------------------------------------------------------------------

ExcerptItem::ExcerptItem(Excerpt* excerpt, QListWidget* parent) : QListWidgetItem(parent), _excerpt(excerpt)
{
    setText(excerpt->title());
    const bool disabled = excerpt->partScore() != nullptr;
    // Runs on through the part rows, each constructor adding its number of staves. With a part of
    // two staves followed by one of a single staff, the first gets staves 0 and 1, the second
    // staff 2.
    int staffIndex = 0;
    for (Part* p : excerpt->parts()) {
        _partItems.append(new PartItem(p, excerpt->tracks(), staffIndex, disabled));
    }
}

ExcerptItem::~ExcerptItem()
{
    // Deleting a part row deletes its staff rows too, since they are its children.
    qDeleteAll(_partItems);
}

bool ExcerptItem::isNew() const
{
    return !_excerpt->partScore();
}

QMultiMap<int, int> ExcerptItem::tracks() const
{
    QMultiMap<int, int> map;
    int staffIndex = 0;
    for (const PartItem* pi : _partItems) {
        // staffIndex goes by reference through each part row to its staff rows, so the order of
        // the rows decides the staff numbers. unite keeps equal keys, so a main-score track used
        // by two rows maps to both targets.
        map.unite(pi->tracks(staffIndex));
    }
    return map;
}

void ExcerptItem::addPartItem(PartItem* pi)
{
    _excerpt->parts().append(pi->part());
    _partItems.append(pi);
}

void ExcerptItem::removePartItem(PartItem* pi)
{
    // The excerpt loses a part only if the row was really in the list.
    if (_partItems.removeOne(pi)) {
        _excerpt->parts().removeOne(pi->part());
    }
}

void ExcerptItem::setTitle(const QString& title)
{
    setText(title);
    // For an existing part score only the row text changes; its excerpt keeps the old title, and
    // that difference is what the dialog's accept looks for.
    if (isNew()) {
        _excerpt->setTitle(title);
    }
}

PartItem* ExcerptItem::findPartItem(QTreeWidgetItem* item) const
{
    for (PartItem* pi : _partItems) {
        if (pi == item || pi->findStaffItem(item)) {
            return pi;
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------------------
// PartItem
// ---------------------------------------------------------------------------

PartItem::PartItem(Part* part, const QMultiMap<int, int>& tracks, int& staffIndex, bool disabled,
                   QTreeWidget* parent)
    : QTreeWidgetItem(parent), _part(part)
{
    setText(0, part->partName());
    setFlags(Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    const int n = part->nstaves();
    // Kept before staffIndex moves on: all staff rows of this part look for their voices in the
    // same range of part-score staves.
    const int first = staffIndex;
    // The first staff with linked copies anywhere is the origin; later
    // staves linked to it follow its row.
    Staff* origin = nullptr;
    StaffItem* originRow = nullptr;
    for (int k = 0; k < n; ++k) {
        Staff* staff = part->staves().at(k);
        auto* row = new StaffItem(part->startTrack() + k * 4, first, first < 0 ? -1 : first + n - 1, tracks,
                                  disabled, this);
        _staffItems.append(row);
        if (!origin) {
            if (staff->staffList().size() > 1) {
                origin = staff;
                originRow = row;
            }
        } else if (origin->staffList().contains(staff)) {
            // The origin row passes its check marks on to this one, which setLink locks against
            // clicks.
            originRow->setLink(row);
        }
    }
    if (staffIndex >= 0) {
        staffIndex += n;
    }
}

QMultiMap<int, int> PartItem::tracks(int& staffIndex) const
{
    QMultiMap<int, int> map;
    for (const StaffItem* si : _staffItems) {
        map.unite(si->tracks(staffIndex));
    }
    return map;
}

StaffItem* PartItem::findStaffItem(QTreeWidgetItem* item) const
{
    for (StaffItem* si : _staffItems) {
        if (si == item) {
            return si;
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------------------
// StaffItem
// ---------------------------------------------------------------------------

StaffItem::StaffItem(int firstTrack, int firstStaff, int lastStaff, const QMultiMap<int, int>& tracks,
                     bool disabled, PartItem* parent)
    : QTreeWidgetItem(parent)
{
    for (int v = 0; v < 4; ++v) {
        bool checked = firstStaff < 0;
        if (!checked) {
            // a voice copied twice (a part added twice) counts for each copy
            for (auto i = tracks.constFind(firstTrack + v); i != tracks.cend() && i.key() == firstTrack + v; ++i) {
                // Each staff has four tracks, so a part on staves 1 to 2 covers values 4 to 11. A
                // voice mapped to 3 or 12 belongs to another part and leaves the box unchecked
                // here.
                if (i.value() >= firstStaff * 4 && i.value() < (lastStaff + 1) * 4) {
                    checked = true;
                    break;
                }
            }
        }
        setData(v + 1, Qt::CheckStateRole, checked ? Qt::Checked : Qt::Unchecked);
    }
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
    if (!disabled) {
        f |= Qt::ItemIsEnabled;
    }
    setFlags(f);
    // Set after the boxes are filled: from here on setData keeps one voice checked, a rule that
    // would get in the way while the boxes are still being set one by one.
    _firstTrack = firstTrack;
}

bool StaffItem::voiceChecked(int voice) const
{
    return data(voice + 1, Qt::CheckStateRole).toInt() == Qt::Checked;
}

void StaffItem::setData(int column, int role, const QVariant& value)
{
    // Stored first, so that the count below already sees the new value.
    QTreeWidgetItem::setData(column, role, value);
    if (_firstTrack < 0 || role != Qt::CheckStateRole || column < 1 || column > 4) {
        return;
    }
    // A staff row keeps at least one voice. Unchecking the last one calls setData again with
    // Checked; that nested call finds a checked box and goes on to the linked rows.
    bool any = false;
    for (int v = 0; v < 4; ++v) {
        any = any || data(v + 1, Qt::CheckStateRole).toInt() != Qt::Unchecked;
    }
    if (!any) {
        // the re-check reaches the linked rows
        setData(column, role, Qt::Checked);
        return;
    }
    for (StaffItem* row : _linked) {
        row->setData(column, role, value);
    }
}

void StaffItem::setLink(StaffItem* row)
{
    _linked.append(row);
    // Disabling stops the user's clicks only; setData from the origin row still gets through.
    row->setFlags(row->flags() & ~Qt::ItemIsEnabled);
}

QMultiMap<int, int> StaffItem::tracks(int& staffIndex) const
{
    QMultiMap<int, int> map;
    int voice = 0;
    for (int v = 0; v < 4; ++v) {
        if (voiceChecked(v)) {
            // Checked voices close up without gaps. With first track 8, staffIndex 2 and voices 0
            // and 2 checked, track 8 maps to 8 and track 10 to 9.
            map.insert(_firstTrack + v, staffIndex * 4 + voice++);
        }
    }
    // Counted even if no voice was checked, so the staves after this one keep their numbers.
    ++staffIndex;
    return map;
}

}  // namespace Cv
