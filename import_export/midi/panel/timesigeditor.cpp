/*
 * Builds a small widget with two combo boxes and an OK button, fills the boxes from one flat,
 * tagged list and gives the chosen positions back as two strings. The signal okClicked carries no
 * values, so the choice has to be read through data().
 */
#include "timesigeditor.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace Cv {

TimeSigEditor::TimeSigEditor(const QStringList& values, QWidget* parent)
    : QWidget(parent), _numerator(new QComboBox), _denominator(new QComboBox)
{
    auto layout = new QVBoxLayout;
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    auto boxes = new QHBoxLayout;
    boxes->setSpacing(0);
    boxes->setContentsMargins(0, 0, 0, 0);
    boxes->addWidget(_numerator);
    boxes->addWidget(new QLabel("/"));
    boxes->addWidget(_denominator);
    layout->addLayout(boxes);
    auto buttons = new QHBoxLayout;
    buttons->addStretch();
    auto ok = new QPushButton(QCoreApplication::translate("Time signature editor", "OK"));
    ok->setMinimumWidth(50);
    ok->setMinimumHeight(30);
    connect(ok, &QPushButton::clicked, this, &TimeSigEditor::okClicked);
    buttons->addWidget(ok);
    buttons->addStretch();
    layout->addLayout(buttons);
    setLayout(layout);
    setAutoFillBackground(true);

    const int denominatorPos = values.indexOf("__Denominator__");
    if (values.size() < 3 || denominatorPos < 3) {
        return;
    }
    // With ten numerators "__Denominator__" sits at position 13, so mid(3, 10) takes the
    // numerators, entry 14 is the current denominator index and the denominators start at 15. The
    // items go in before the index is set, since an empty combo box has nothing to select.
    _numerator->addItems(values.mid(3, denominatorPos - 3));
    _numerator->setCurrentIndex(values[2].toInt());
    if (denominatorPos + 1 < values.size()) {
        _denominator->addItems(values.mid(denominatorPos + 2));
        _denominator->setCurrentIndex(values[denominatorPos + 1].toInt());
    }
}

QStringList TimeSigEditor::data() const
{
    return { QString::number(_numerator->currentIndex()), QString::number(_denominator->currentIndex()) };
}

}  // namespace Cv
