/*
 * Gives preference items their common base: the key as row text, a fixed row height, storing a
 * value and selecting a combo box entry.
 */
#include "preferenceitem.h"

#include <QComboBox>

#include "prefs/preferences.h"

namespace Cv {

PreferenceItem::PreferenceItem(const QString& name) : QTreeWidgetItem(0), _name(name)
{
    setText(0, name);
    setSizeHint(0, QSize(0, 25));
}

void PreferenceItem::apply(const QVariant& value)
{
    preferences.setPreference(_name, value);
}

void PreferenceItem::selectByData(QComboBox* box, const QVariant& value)
{
    box->setCurrentIndex(box->findData(value));
}

}  // namespace Cv
