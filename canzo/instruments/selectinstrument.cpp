/*
 * Runs the dialog that picks an instrument template. The constructor reads the stored genre,
 * builds the controls, fills the lists and then selects that genre; the resulting index change
 * stores the genre and filters the tree. The OK button follows the tree's selection, from which
 * instrTemplate gets its result.
 */
#include "selectinstrument.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>

#include "instruments/instrument.h"
#include "instruments/instrumentlists.h"
#include "instruments/instrumentswidget.h"
#include "instruments/instrumenttemplatelistitem.h"
#include "searchbox.h"
#include "windows/windowgeometry.h"

namespace Cv {

namespace {

const char* const genreGroup = "selectInstrument";
const char* const genreKey = "selectedGenre";

}  // namespace

SelectInstrument::SelectInstrument(const Instrument* instrument, QWidget* parent) : QDialog(parent)
{
    setObjectName("SelectInstrument");
    // read before the genre list is filled: filling stores the genre it selects
    QSettings settings;
    settings.beginGroup(genreGroup);
    const QVariant stored = settings.value(genreKey);
    settings.endGroup();

    setupUi(this);
    // Connects the on_ slots by object name, so it needs the widgets from setupUi and must come
    // before the lists are filled. Renaming a widget or a slot alone breaks its connection.
    QMetaObject::connectSlotsByName(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    currentInstrument->setText(instrument ? instrument->trackName() : QString());
    buildTemplateList();
    buttonBox->button(QDialogButtonBox::Ok)->setEnabled(false);
    instrumentSearch->setFilterableView(instrumentList);
    if (stored.isValid()) {
        // an unknown text leaves the list as it is
        instrumentGenreFilter->setCurrentText(stored.toString());
    }
    WindowGeometry::restore(this);
}

void SelectInstrument::buildTemplateList()
{
    instrumentSearch->clear();
    populateInstrumentList(instrumentList);
    populateGenreCombo(instrumentGenreFilter);
}

const InstrumentTemplate* SelectInstrument::instrTemplate() const
{
    const QList<QTreeWidgetItem*> selected = instrumentList->selectedItems();
    if (selected.isEmpty()) {
        return nullptr;
    }
    // The tree allows one selected row at most, so the first is the only one. The cast relies on
    // rows being template items.
    return static_cast<InstrumentTemplateListItem*>(selected.first())->instrumentTemplate();
}

void SelectInstrument::filterInstrumentsByGenre(QTreeWidget* tree, const QString& genre)
{
    InstrumentsWidget::filterInstrumentsByGenre(tree, genre);
}

void SelectInstrument::on_instrumentGenreFilter_currentIndexChanged(int index)
{
    QSettings settings;
    settings.beginGroup(genreGroup);
    // The shown text is stored because the constructor finds the entry by text; the filter uses
    // the item data instead.
    settings.setValue(genreKey, instrumentGenreFilter->currentText());
    settings.endGroup();
    filterInstrumentsByGenre(instrumentList, instrumentGenreFilter->itemData(index).toString());
}

void SelectInstrument::on_instrumentList_itemSelectionChanged()
{
    buttonBox->button(QDialogButtonBox::Ok)->setEnabled(!instrumentList->selectedItems().isEmpty());
}

void SelectInstrument::on_instrumentList_itemDoubleClicked(QTreeWidgetItem*, int)
{
    // A double click on a row that cannot be selected must not accept the dialog without a choice.
    if (!instrumentList->selectedItems().isEmpty()) {
        done(1);
    }
}

void SelectInstrument::hideEvent(QHideEvent* event)
{
    // Accepting, cancelling and closing all hide the dialog, so this one place covers them.
    WindowGeometry::save(this);
    QDialog::hideEvent(event);
}

}  // namespace Cv
