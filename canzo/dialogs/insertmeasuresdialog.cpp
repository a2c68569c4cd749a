/*
 * Runs a modal question whose answer goes to the current score view. A button click reaches
 * buttonBoxClicked, which sorts it by role; the accept role leads to accept, which reads the spin
 * box, has the view insert the measures and ends the dialog.
 */
#include "insertmeasuresdialog.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QSpinBox>

#include "appglobals.h"
#include "mainwindow.h"
#include "scoreview/scoreview.h"

namespace Cv {

InsertMeasuresDialog::InsertMeasuresDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName("InsertMeasuresDialog");
    setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    connect(buttonBox, &QDialogButtonBox::clicked, this, &InsertMeasuresDialog::buttonBoxClicked);
}

void InsertMeasuresDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // typing replaces the number
    insmeasures->setFocus();
    insmeasures->selectAll();
}

void InsertMeasuresDialog::buttonBoxClicked(QAbstractButton* button)
{
    // Sorting by role keeps this independent of which standard buttons the form puts in the box.
    switch (buttonBox->buttonRole(button)) {
    case QDialogButtonBox::AcceptRole:
        accept();
        close();
        break;
    case QDialogButtonBox::RejectRole:
        close();
        break;
    default:
        break;
    }
}

void InsertMeasuresDialog::accept()
{
    const int n = insmeasures->value();
    // With no score or view open the dialog still ends with result 1, but nothing is inserted.
    if (canzo && mainWindowScore() && mainWindowScoreView()) {
        mainWindowScoreView()->cmdInsertMeasures(n, ElementType::MEASURE);
    }
    done(1);
}

}  // namespace Cv
