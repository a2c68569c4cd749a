#ifndef CV_INSTRUMENTITEM_H
#define CV_INSTRUMENTITEM_H

#include <QListWidgetItem>

namespace Cv {

class Part;
class PartItem;

// A row of the parts dialog's instrument list: one part of the main score.
class InstrumentItem : public QListWidgetItem
{
public:
    InstrumentItem(Part* part, QListWidget* parent);

    Part* part() const { return _part; }
    // A row for the part in a part score still to be made, every voice of
    // every staff checked; the caller owns it.
    PartItem* newPartItem() const;

private:
    Part* _part;
};

}  // namespace Cv

#endif
