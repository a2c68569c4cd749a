/*
 * Fills the genre combo box and the instrument tree from the loaded instrument data, emptying each
 * first so that a repeated call does not duplicate entries.
 */
#include "instrumentlists.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QTreeWidget>

#include "instruments/instrumenttemplate.h"
#include "instrumenttemplatelistitem.h"

namespace Cv {

void populateGenreCombo(QComboBox* combo)
{
    const bool blocked = combo->blockSignals(true);
    combo->clear();
    combo->addItem(QCoreApplication::translate("InstrumentsDialog", "All instruments"), QStringLiteral("all"));
    int defaultIndex = 0;
    for (const InstrumentGenre* genre : instrumentGenres()) {
        combo->addItem(genre->name, genre->id);
        if (genre->id == QLatin1String("common")) {
            // The entry just added is the last one: with "common" as the second genre, count() is
            // 3 and the index 2.
            defaultIndex = combo->count() - 1;
        }
    }
    // Restored before the selection so listeners hear of it once, with the list complete. Without
    // "common" the index is already 0 and no signal follows.
    combo->blockSignals(blocked);
    combo->setCurrentIndex(defaultIndex);
}

void populateInstrumentList(QTreeWidget* tree)
{
    tree->clear();
    for (InstrumentGroup* group : instrumentGroups()) {
        auto* groupItem = new InstrumentTemplateListItem(group->name, tree);
        groupItem->setData(0, Qt::AccessibleTextRole,
                           QCoreApplication::translate("QObject", "%1 category").arg(group->name));
        groupItem->setFlags(Qt::ItemIsEnabled);
        for (InstrumentTemplate* t : group->instrumentTemplates) {
            auto* item = new InstrumentTemplateListItem(t, groupItem);
            item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren);
        }
    }
}

}  // namespace Cv
