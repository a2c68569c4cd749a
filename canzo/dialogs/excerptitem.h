#ifndef CV_EXCERPTITEM_H
#define CV_EXCERPTITEM_H

#include <QList>
#include <QListWidgetItem>
#include <QMultiMap>

class QTreeWidgetItem;

namespace Cv {

class Excerpt;
class PartItem;

// A row of the parts dialog's part-score list: an existing part score, or
// one still to be made from an excerpt without part score. It owns the rows
// of its parts, which the part tree only shows while the row is current.
class ExcerptItem : public QListWidgetItem
{
public:
    ExcerptItem(Excerpt* excerpt, QListWidget* parent);
    ~ExcerptItem() override;

    Excerpt* excerpt() const { return _excerpt; }
    const QList<PartItem*>& partItems() const { return _partItems; }
    bool isNew() const;

    // Main-score track -> part-score track: the checked voices of each
    // staff row fill one part-score staff from voice 1, staves in row order.
    QMultiMap<int, int> tracks() const;
    // The part of pi joins the excerpt's parts, the row the part rows.
    void addPartItem(PartItem* pi);
    // Takes pi and one occurrence of its part out; pi is not deleted.
    void removePartItem(PartItem* pi);
    // The row text; a part score still to be made takes the title at once.
    void setTitle(const QString& title);
    // The part row that is item or holds it as a staff row.
    PartItem* findPartItem(QTreeWidgetItem* item) const;

private:
    Excerpt* _excerpt;
    QList<PartItem*> _partItems;
};

}  // namespace Cv

#endif
