/*
 * Rows that insert themselves into the tree or under a group row as they are built; the parent
 * then owns them.
 */
#include "instrumenttemplatelistitem.h"

#include "instruments/instrumenttemplate.h"

namespace Cv {

InstrumentTemplateListItem::InstrumentTemplateListItem(const QString& group, QTreeWidget* parent)
    : QTreeWidgetItem(parent), _group(group)
{
    setText(0, group);
}

InstrumentTemplateListItem::InstrumentTemplateListItem(InstrumentTemplate* t, InstrumentTemplateListItem* parent)
    : QTreeWidgetItem(parent), _instrumentTemplate(t)
{
    setText(0, t->trackName);
}

InstrumentTemplateListItem::InstrumentTemplateListItem(InstrumentTemplate* t, QTreeWidget* parent)
    : QTreeWidgetItem(parent), _instrumentTemplate(t)
{
    setText(0, t->trackName);
}

// QTreeWidgetItem::text() is not virtual, so this answers only calls made through this type; the
// view draws what setText() stored.
QString InstrumentTemplateListItem::text(int column) const
{
    if (column != 0) {
        return QString();
    }
    return _instrumentTemplate ? _instrumentTemplate->trackName : _group;
}

}  // namespace Cv
