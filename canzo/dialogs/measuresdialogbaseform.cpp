/*
 * Lays out and labels the dialog that asks for a number of measures. setupUi() has
 * layMeasureCount() create the widgets and store them in the members through the pointer
 * arguments, then calls retranslateUi(), which needs those members set.
 */
#include "measuresdialogbaseform.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QSpinBox>
#include <QVBoxLayout>

#include "controls/namedwidget.h"

namespace Cv {

// Being static and free of texts, this lets another form pass the addresses of its own members and
// a name for its spin box. None of these addresses may be null, and the dialog must not have a
// layout yet.
void MeasuresDialogBaseForm::layMeasureCount(QDialog* dialog, QLabel** heading, QLabel** label, QSpinBox** count,
                                            const char* countName, QDialogButtonBox** buttons)
{
    auto* layout = new QVBoxLayout(dialog);
    *heading = namedWidget<QLabel>(dialog, "label");
    layout->addWidget(*heading);
    auto* row = new QHBoxLayout;
    *label = namedWidget<QLabel>(dialog, "label_2");
    *count = namedWidget<QSpinBox>(dialog, countName);
    (*count)->setRange(1, 1000);
    (*count)->setValue(1);
    (*label)->setBuddy(*count);
    row->addWidget(*label);
    row->addWidget(*count);
    layout->addLayout(row);
    // Absorbs extra height, so the buttons stay at the bottom edge.
    layout->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding));
    *buttons = namedWidget<QDialogButtonBox>(dialog, "buttonBox");
    (*buttons)->setOrientation(Qt::Horizontal);
    (*buttons)->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    layout->addWidget(*buttons, 0, Qt::AlignRight);
}

void MeasuresDialogBaseForm::setupUi(QDialog* dialog)
{
    if (dialog->objectName().isEmpty()) {
        dialog->setObjectName(QStringLiteral("MeasuresDialogBase"));
    }
    dialog->setModal(true);
    layMeasureCount(dialog, &label, &label_2, &measures, "measures", &buttonBox);
    retranslateUi(dialog);
}

void MeasuresDialogBaseForm::retranslateUi(QDialog* dialog)
{
    // The form is no QObject, so the translation context is given by hand.
    auto tr = [](const char* s) { return QCoreApplication::translate("MeasuresDialogBase", s); };
    dialog->setWindowTitle(tr("Append Measures"));
    label->setText(tr("Append empty measures"));
    label_2->setText(tr("Number of measures to append:"));
}

}  // namespace Cv
