#ifndef CV_PARTITEM_H
#define CV_PARTITEM_H

#include <QList>
#include <QMultiMap>
#include <QTreeWidgetItem>

namespace Cv {

class Part;
class StaffItem;

// A top-level row of the parts dialog's part tree: one main-score part in a
// part score, with a staff row per staff as children.
class PartItem : public QTreeWidgetItem
{
public:
    // staffIndex is the part-score staff at which the part's staves begin,
    // -1 for a part score still to be made; it is advanced past them.
    // A disabled row's voices cannot be changed.
    PartItem(Part* part, const QMultiMap<int, int>& tracks, int& staffIndex, bool disabled,
             QTreeWidget* parent = nullptr);

    Part* part() const { return _part; }
    const QList<StaffItem*>& staffItems() const { return _staffItems; }
    // The entries of the staff rows in order, each taking the next
    // part-score staff from staffIndex on.
    QMultiMap<int, int> tracks(int& staffIndex) const;
    StaffItem* findStaffItem(QTreeWidgetItem* item) const;

private:
    Part* _part;
    QList<StaffItem*> _staffItems;
};

}  // namespace Cv

#endif
