/*
 * Shows the part names of a score in a modal dialog, and holds the two main window methods that
 * open and refresh it. The window makes the dialog on first use and keeps it, so the list is
 * filled again before each run.
 */
#include "instrumentsdialog.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

#include "cantovia.h"
#include "dialogwidgets.h"
#include "part.h"
#include "score.h"

namespace Cv {

InstrumentsDialog::InstrumentsDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName("Instruments");
    setWindowTitle(tr("Instruments"));
    _partList = new QListWidget;
    _partList->setObjectName("partiturList");
    QDialogButtonBox* buttons = okCancelButtons(this);
    auto layout = new QVBoxLayout(this);
    layout->addWidget(_partList);
    layout->addWidget(buttons);
    Cantovia::restoreGeometry(this);
}

void InstrumentsDialog::genPartList(Score* score)
{
    // Cleared before the null check, so that a closed score leaves an empty list instead of its
    // old names.
    _partList->clear();
    if (!score) {
        return;
    }
    for (const Part* part : score->parts()) {
        _partList->addItem(part->partName());
    }
}

void InstrumentsDialog::writeSettings()
{
    Cantovia::saveGeometry(this);
}

void Cantovia::editInstrList()
{
    if (!cs) {
        return;
    }
    if (!_instrList) {
        _instrList = new InstrumentsDialog(this);
    }
    _instrList->genPartList(cs);
    _instrList->exec();
    // Runs after exec returns, however the dialog was closed.
    _instrList->writeSettings();
}

void Cantovia::updateInstrumentDialog()
{
    // Nothing to refresh before the first use; cs may be null here.
    if (_instrList) {
        _instrList->genPartList(cs);
    }
}

}  // namespace Cv
