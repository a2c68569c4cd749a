#ifndef CV_SHORTCUTITEM_H
#define CV_SHORTCUTITEM_H

#include <QTreeWidgetItem>

namespace Cv {

class Shortcut;

// One row of the shortcut list: the action's description, icon and name,
// and its keys.
class ShortcutItem : public QTreeWidgetItem
{
public:
    explicit ShortcutItem(const Shortcut* shortcut);

    // The tree sorts descending by default: an item is "less" when its
    // text comes later, so the rows read alphabetically.
    bool operator<(const QTreeWidgetItem& other) const override;
};

}  // namespace Cv

#endif
