#ifndef CV_INSTRUMENTTEMPLATELISTITEM_H
#define CV_INSTRUMENTTEMPLATELISTITEM_H

#include <QString>
#include <QTreeWidgetItem>

namespace Cv {

class InstrumentTemplate;

// A row of the template tree: a group, or one template under its group.
class InstrumentTemplateListItem : public QTreeWidgetItem
{
public:
    // A top-level group row.
    InstrumentTemplateListItem(const QString& group, QTreeWidget* parent);
    InstrumentTemplateListItem(InstrumentTemplate* t, InstrumentTemplateListItem* parent);
    InstrumentTemplateListItem(InstrumentTemplate* t, QTreeWidget* parent);

    // Null for a group row.
    InstrumentTemplate* instrumentTemplate() const { return _instrumentTemplate; }
    const QString& group() const { return _group; }
    // Column 0: the template's track name or the group's name.
    QString text(int column) const;

private:
    InstrumentTemplate* _instrumentTemplate = nullptr;
    QString _group;
};

}  // namespace Cv

#endif
