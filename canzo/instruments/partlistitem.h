#ifndef CV_PARTLISTITEM_H
#define CV_PARTLISTITEM_H

#include <QString>
#include <QTreeWidgetItem>

#include "listitemop.h"

namespace Cv {

class InstrumentTemplate;
class Part;

// A part row of the part list: a part of the score, or a new part from a
// template. Its children are staff rows.
class PartListItem : public QTreeWidgetItem
{
public:
    static constexpr int ItemType = QTreeWidgetItem::UserType;

    // A row for a part of the score, appended to the tree.
    PartListItem(Part* p, QTreeWidget* tree);
    // A row for a new part: not in a tree, appended, or inserted after prv.
    explicit PartListItem(const InstrumentTemplate* t);
    PartListItem(const InstrumentTemplate* t, QTreeWidget* tree);
    PartListItem(const InstrumentTemplate* t, QTreeWidget* tree, QTreeWidgetItem* prv);

    // The template's id, or the instrument id of the part's main instrument.
    QString id() const;
    // The template's track name, or that of the part's main instrument.
    QString name() const;

    void setVisible(bool val);
    bool visible() const;
    void setSoloist(bool val);
    bool isSoloist() const { return _soloist; }
    // The clefs of the staff rows after the group of their chosen preset.
    void updateClefs();

    ListItemOp op = ListItemOp::KEEP;
    Part* part = nullptr;
    const InstrumentTemplate* it = nullptr;

private:
    void initFromTemplate();

    QString _name;
    bool _soloist = false;
};

}  // namespace Cv

#endif
