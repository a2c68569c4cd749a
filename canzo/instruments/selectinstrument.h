#ifndef CV_SELECTINSTRUMENT_H
#define CV_SELECTINSTRUMENT_H

#include <QDialog>

#include "selectinstrumentform.h"

class QTreeWidgetItem;

namespace Cv {

class Instrument;
class InstrumentTemplate;

// Picks one instrument template from the instrument list, narrowed by a
// genre and a search text. It changes nothing: after an accepted exec() the
// caller reads instrTemplate().
class SelectInstrument : public QDialog, public SelectInstrumentForm
{
    Q_OBJECT

public:
    // instrument: the one to be replaced; only its track name is shown.
    explicit SelectInstrument(const Instrument* instrument, QWidget* parent = nullptr);
    // The template of the selected row; null when none is selected.
    const InstrumentTemplate* instrTemplate() const;

public slots:
    void buildTemplateList();
    void filterInstrumentsByGenre(QTreeWidget* tree, const QString& genre);

protected:
    void hideEvent(QHideEvent* event) override;

private slots:
    void on_instrumentGenreFilter_currentIndexChanged(int index);
    void on_instrumentList_itemSelectionChanged();
    void on_instrumentList_itemDoubleClicked(QTreeWidgetItem* item, int column);
};

}  // namespace Cv

#endif
