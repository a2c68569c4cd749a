/*
 * Stacks the controls of the instrument chooser: current instrument, genre box, tree, search box
 * and buttons. setupUi creates them, sets their texts and ties the button box to the dialog's
 * accept and reject. The other slots are connected by object name in the dialog's constructor, so
 * the names given here must match the slot names there.
 */
#include "selectinstrumentform.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "controls/namedwidget.h"
#include "searchbox.h"

namespace Cv {

void SelectInstrumentForm::setupUi(QDialog* dialog)
{
    if (dialog->objectName().isEmpty()) {
        dialog->setObjectName(QStringLiteral("SelectInstrument"));
    }
    // Only a starting size; the dialog restores its saved geometry later.
    dialog->resize(533, 398);
    auto* layout = new QVBoxLayout(dialog);

    auto* current = new QHBoxLayout();
    label_4 = namedWidget<QLabel>(dialog, "label_4");
    current->addWidget(label_4);
    currentInstrument = namedWidget<QLineEdit>(dialog, "currentInstrument");
    currentInstrument->setReadOnly(true);
    current->addWidget(currentInstrument, 1);
    layout->addLayout(current);

    instrumentGenreFilter = namedWidget<QComboBox>(dialog, "instrumentGenreFilter");
    layout->addWidget(instrumentGenreFilter);

    instrumentList = namedWidget<FilterableTreeViewTemplate<QTreeWidget>>(dialog, "instrumentList");
    instrumentList->setColumnCount(1);
    instrumentList->setAlternatingRowColors(true);
    // Lets the view measure one row instead of all, which requires that rows do not differ in
    // height.
    instrumentList->setUniformRowHeights(true);
    // A double click chooses an instrument, so it must not also open or close a branch.
    instrumentList->setExpandsOnDoubleClick(false);
    instrumentList->setHeaderHidden(true);
    instrumentList->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(instrumentList, 1);

    instrumentSearch = namedWidget<SearchBox>(dialog, "instrumentSearch");
    instrumentSearch->setClearButtonEnabled(true);
    layout->addWidget(instrumentSearch);

    buttonBox = namedWidget<QDialogButtonBox>(dialog, "buttonBox");
    buttonBox->setOrientation(Qt::Horizontal);
    // The dialog looks up the OK button without a null check, so it has to be among the standard
    // buttons.
    buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    layout->addWidget(buttonBox);

    QWidget::setTabOrder(currentInstrument, instrumentGenreFilter);
    QWidget::setTabOrder(instrumentGenreFilter, instrumentList);
    QWidget::setTabOrder(instrumentList, instrumentSearch);

    retranslateUi(dialog);
    QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
}

void SelectInstrumentForm::retranslateUi(QDialog* dialog)
{
    dialog->setWindowTitle(QCoreApplication::translate("SelectInstrument", "Select Instrument"));
    label_4->setText(QCoreApplication::translate("SelectInstrument", "Current instrument:"));
    // The header is hidden, so this title is not seen and needs no translation.
    instrumentList->headerItem()->setText(0, QStringLiteral("0"));
    instrumentSearch->setPlaceholderText(QCoreApplication::translate("SelectInstrument", "Search"));
}

}  // namespace Cv
