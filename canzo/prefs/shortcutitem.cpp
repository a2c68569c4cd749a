/*
 * Fills one list row from a shortcut when it is built; later key changes have to be written to the
 * row by its owner.
 */
#include "shortcutitem.h"

#include <QCoreApplication>

#include "icons.h"
#include "shortcut.h"

namespace Cv {

ShortcutItem::ShortcutItem(const Shortcut* s) : QTreeWidgetItem(0)
{
    const QString keys = s->keysToString();
    setText(0, s->descr());
    // The index is checked against the icon table and the slot for null, so such a row just has no
    // icon.
    if (s->icon() >= 0 && s->icon() < ICONS_COUNT && icons[s->icon()]) {
        setIcon(0, *icons[s->icon()]);
    }
    setData(0, Qt::UserRole, s->key());
    setText(1, keys);
    const QString accessibleText =
        keys.isEmpty() ? QCoreApplication::translate("Cv::PreferenceDialog", "No shortcut defined")
                       : QCoreApplication::translate("Cv::PreferenceDialog", "Action: %1; Shortcut: %2")
                             .arg(s->descr(), keys);
    setData(0, Qt::AccessibleTextRole, accessibleText);
    setData(1, Qt::AccessibleTextRole, accessibleText);
}

// "Add" compared with "Zoom" gives false, so a descending sort puts "Add" first.
bool ShortcutItem::operator<(const QTreeWidgetItem& other) const
{
    const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
    return text(column).toLower().localeAwareCompare(other.text(column).toLower()) > 0;
}

}  // namespace Cv
