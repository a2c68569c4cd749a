#ifndef CV_STAFFITEM_H
#define CV_STAFFITEM_H

#include <QList>
#include <QMultiMap>
#include <QTreeWidgetItem>

namespace Cv {

class PartItem;

// A child row of a part row: one staff, with the check boxes of its four
// voices in columns 1 to 4. At least one voice stays checked, and the rows
// of its linked staves follow every change.
class StaffItem : public QTreeWidgetItem
{
public:
    // Voices are checked when the staff's part score is still to be made
    // (firstStaff < 0), else when the track map sends them into one of the
    // part-score staves firstStaff to lastStaff.
    StaffItem(int firstTrack, int firstStaff, int lastStaff, const QMultiMap<int, int>& tracks, bool disabled,
              PartItem* parent);

    int firstTrack() const { return _firstTrack; }
    bool voiceChecked(int voice) const;
    void setData(int column, int role, const QVariant& value) override;
    // row follows this row's check boxes from now on; the user cannot change it.
    void setLink(StaffItem* row);
    // The checked voices sent to part-score staff staffIndex, which is then
    // advanced by one.
    QMultiMap<int, int> tracks(int& staffIndex) const;

private:
    // -1 while the row is being built
    int _firstTrack = -1;
    QList<StaffItem*> _linked;
};

}  // namespace Cv

#endif
