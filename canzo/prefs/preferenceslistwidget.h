#ifndef CV_PREFERENCESLISTWIDGET_H
#define CV_PREFERENCESLISTWIDGET_H

#include <vector>

#include <QHash>
#include <QTreeWidget>

#include "prefs/preferencevisitor.h"

namespace Cv {

class PreferenceItem;

// The table of every preference marked for the advanced list, one row
// per key with an editor of the preference's type; edits reach the store
// through save.
class PreferencesListWidget : public QTreeWidget, public PreferenceVisitor
{
    Q_OBJECT

public:
    explicit PreferencesListWidget(QWidget* parent = nullptr);

    // One row for every listed preference of the store.
    void loadPreferences();
    // Every editor shows what the store answers now; baselines stay.
    void updatePreferences();
    // Stores the modified rows in display order; their keys.
    std::vector<QString> save();
    QHash<QString, PreferenceItem*> preferenceItems() const { return _preferenceItems; }

    void visit(QString key, IntPreference*) override;
    void visit(QString key, DoublePreference*) override;
    void visit(QString key, BoolPreference*) override;
    void visit(QString key, StringPreference*) override;
    void visit(QString key, ColorPreference*) override;

private:
    void addPreference(PreferenceItem* item);
    // Widens the value column to the widest editor and the longest text.
    void fitValueColumn();

    QHash<QString, PreferenceItem*> _preferenceItems;
};

}  // namespace Cv

#endif
