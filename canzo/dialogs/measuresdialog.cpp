/*
 * Hands the entered number to the score view when OK is pressed. buttonBoxClicked() is the only
 * link from the buttons, as the form connects none of its signals itself; wiring accepted to
 * accept() as well would append the measures twice.
 */
#include "measuresdialog.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QSpinBox>

#include "appglobals.h"
#include "mainwindow.h"
#include "scoreview/scoreview.h"

namespace Cv {

MeasuresDialog::MeasuresDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName("MeasuresDialogBase");
    setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    connect(buttonBox, &QDialogButtonBox::clicked, this, &MeasuresDialog::buttonBoxClicked);
}

void MeasuresDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // typing replaces the number
    measures->setFocus();
    measures->selectAll();
}

void MeasuresDialog::buttonBoxClicked(QAbstractButton* button)
{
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

void MeasuresDialog::accept()
{
    const int n = measures->value();
    // Without a score or a score view nothing is appended, yet the dialog still closes with the
    // accepted result.
    if (canzo && mainWindowScore() && mainWindowScoreView()) {
        mainWindowScoreView()->cmdAppendMeasures(n, ElementType::MEASURE);
    }
    done(1);
}

}  // namespace Cv
