/*
 * Shows the advanced preferences as a sorted two-column list, with the key on the left and an
 * editor on the right. Loading walks the preference table and lets each entry call back the visit
 * overload for its type, which creates the matching item and adds it as a row. Saving walks the
 * rows and stores those that were modified.
 */
#include "preferenceslistwidget.h"

#include <algorithm>

#include <QHeaderView>
#include <QLineEdit>

#include "boolpreferenceitem.h"
#include "colorpreferenceitem.h"
#include "doublepreferenceitem.h"
#include "intpreferenceitem.h"
#include "prefs/preference.h"
#include "prefs/preferences.h"
#include "stringpreferenceitem.h"

namespace Cv {

PreferencesListWidget::PreferencesListWidget(QWidget* parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setHeaderLabels({ tr("Preference"), tr("Value") });
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::Stretch);
    setAccessibleName(tr("Advanced preferences"));
    setAccessibleDescription(tr("Access to more advanced preferences"));
    setAlternatingRowColors(true);
    // Rows come from a hash in no fixed order, so sorting is what gives the list a stable one.
    setSortingEnabled(true);
    sortByColumn(0, Qt::AscendingOrder);
    setAllColumnsShowFocus(true);
}

void PreferencesListWidget::loadPreferences()
{
    const QHash<QString, Preference*>& table = preferences.preferenceTable();
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        if (it.value()->isInAdvancedList()) {
            it.value()->accept(it.key(), *this);
        }
    }
    fitValueColumn();
}

void PreferencesListWidget::updatePreferences()
{
    for (PreferenceItem* item : qAsConst(_preferenceItems)) {
        item->update(false);
    }
    fitValueColumn();
}

void PreferencesListWidget::fitValueColumn()
{
    // Starts from the present width, so the column grows to fit but never shrinks.
    int width = header()->sectionSize(1);
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QWidget* editor = itemWidget(topLevelItem(i), 1);
        if (!editor) {
            continue;
        }
        int need = editor->sizeHint().width();
        if (auto edit = qobject_cast<QLineEdit*>(editor)) {
            // the size hint holds 17 x's; the frame and margins around them stay
            const QFontMetrics fm = edit->fontMetrics();
            // Swaps the room for 17 x's for the width of the real text. With a hint of 140, an x
            // of 7 and a text of 200 this gives 140 + 201 - 119 = 222; a short text falls back to
            // the hint on the next line.
            need += fm.horizontalAdvance(edit->text()) + 1 - 17 * fm.horizontalAdvance(QLatin1Char('x'));
            need = std::max(need, editor->sizeHint().width());
        }
        width = std::max(width, need);
    }
    header()->resizeSection(1, width);
}

std::vector<QString> PreferencesListWidget::save()
{
    std::vector<QString> changed;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        auto item = static_cast<PreferenceItem*>(topLevelItem(i));
        if (item->isModified()) {
            item->apply();
            changed.push_back(item->name());
        }
    }
    return changed;
}

void PreferencesListWidget::visit(QString key, IntPreference*)
{
    addPreference(new IntPreferenceItem(key));
}

void PreferencesListWidget::visit(QString key, DoublePreference*)
{
    addPreference(new DoublePreferenceItem(key));
}

void PreferencesListWidget::visit(QString key, BoolPreference*)
{
    addPreference(new BoolPreferenceItem(key));
}

void PreferencesListWidget::visit(QString key, StringPreference*)
{
    addPreference(new StringPreferenceItem(key));
}

void PreferencesListWidget::visit(QString key, ColorPreference*)
{
    addPreference(new ColorPreferenceItem(key));
}

void PreferencesListWidget::addPreference(PreferenceItem* item)
{
    // The item must be in the tree before an editor can be set on it. The tree then owns both, and
    // _preferenceItems just refers to the item by key.
    addTopLevelItem(item);
    setItemWidget(item, 1, item->editor());
    _preferenceItems.insert(item->name(), item);
}

}  // namespace Cv
