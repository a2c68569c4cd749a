#ifndef CV_STAFFLISTITEM_H
#define CV_STAFFLISTITEM_H

#include <QObject>
#include <QPointer>
#include <QTreeWidgetItem>

#include "signatures/cleftypelist.h"
#include "listitemop.h"

class QComboBox;

namespace Cv {

class PartListItem;
class Staff;
class StaffType;

// A staff row of the part list, with its clef, link mark and a combo box of
// the staff-type presets the part's instrument can use.
class StaffListItem : public QObject, public QTreeWidgetItem
{
    Q_OBJECT

public:
    static constexpr int ItemType = QTreeWidgetItem::UserType + 1;
    // Item data of the three custom entries of a combo box.
    static constexpr int CUSTOM_IDX = -1000;

    // Combo indices of the custom entries of the combo box filled last.
    static int customStandardIdx;
    static int customPercussionIdx;
    static int customTablatureIdx;

    // A staff row under the part row, its combo box filled.
    explicit StaffListItem(PartListItem* parent);
    // A row without parent and combo box; the caller inserts it and then
    // fills the combo box.
    StaffListItem();

    int partIdx() const { return _partIdx; }
    void setPartIdx(int val);
    bool linked() const { return _linked; }
    void setLinked(bool val);
    const ClefTypeList& clefType() const { return _clefType; }
    void setClefType(const ClefTypeList& val);

    // Fills a new combo box unless one exists and recreate is false.
    void initStaffTypeCombo(bool recreate = false);
    // The entry of the equal preset, else of one of the same structure,
    // else the custom entry of the type's group; entry 0 for none.
    void setStaffType(const StaffType* st);
    // The entry whose preset index is idx, if any.
    void setStaffType(int idx);
    int staffTypeIdx(int entry) const;
    int staffTypeIdx() const;
    // The preset of the current entry; preset 0 for a custom entry.
    const StaffType* staffType() const;
    QComboBox* staffTypeCombo() const { return _staffTypeCombo; }
    PartListItem* partItem() const;

    ClefTypeList defaultClefType;
    Staff* staff = nullptr;
    ListItemOp op = ListItemOp::KEEP;

public slots:
    void staffTypeChanged(int entry);

private:
    int _partIdx = 0;
    bool _linked = false;
    ClefTypeList _clefType { ClefType::G, ClefType::G };
    QPointer<QComboBox> _staffTypeCombo;
};

}  // namespace Cv

#endif
