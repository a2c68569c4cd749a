/*
 * Shows value items with check boxes under an "All" item in row 0 and keeps the two in step. A
 * change of a check box arrives in checkBoxClicked, which either copies "All" to the values or
 * works out "All" from them. Since these updates would trigger the same signal, it is disconnected
 * around them. itemClicked compares with the states remembered in _states to tell a click on the
 * text from one on the box.
 */
#include "multivalueeditor.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "sizedlistwidget.h"

namespace Cv {

MultiValueEditor::MultiValueEditor(const QStringList& values, QWidget* parent)
    : QWidget(parent), _listWidget(new SizedListWidget)
{
    auto layout = new QVBoxLayout;
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_listWidget);
    auto buttons = new QHBoxLayout;
    buttons->addStretch();
    auto ok = new QPushButton(QCoreApplication::translate("Multi value editor", "OK"));
    ok->setMinimumWidth(50);
    ok->setMinimumHeight(30);
    connect(ok, &QPushButton::clicked, this, &MultiValueEditor::okClicked);
    buttons->addWidget(ok);
    buttons->addStretch();
    layout->addLayout(buttons);
    setLayout(layout);
    setAutoFillBackground(true);

    auto all = new QListWidgetItem(QCoreApplication::translate("Multi value editor", "All"));
    all->setCheckState(Qt::Unchecked);
    _listWidget->addItem(all);
    // Index 0 holds the marker, then text and state alternate. Five strings give items at j = 1
    // and j = 3; a last text without a state is left out.
    for (int j = 1; j < values.size() - 1; j += 2) {
        auto item = new QListWidgetItem(values[j]);
        const QString& state = values[j + 1];
        if (state == "true") {
            item->setCheckState(Qt::Checked);
        } else if (state == "false") {
            item->setCheckState(Qt::Unchecked);
        } else if (state == "undefined") {
            // An item whose state is none of the three strings gets no check state, and data()
            // skips it.
            item->setCheckState(Qt::PartiallyChecked);
        }
        _listWidget->addItem(item);
    }
    setAllCheckBox();
    // Sized before updateStates, which writes no further than the size of the vector.
    _states.resize(size_t(_listWidget->count()));
    updateStates();
    connect(_listWidget, &QListWidget::itemClicked, this, &MultiValueEditor::itemClicked);
    // Connected last, so that filling the list does not call checkBoxClicked.
    connectCheckBoxes();
}

// Starts at row 1, as "All" is derived and not a value of its own. The states come in item order,
// without texts.
QStringList MultiValueEditor::data() const
{
    QStringList states;
    for (int i = 1; i < _listWidget->count(); ++i) {
        const QVariant state = _listWidget->item(i)->data(Qt::CheckStateRole);
        if (!state.isValid()) {
            continue;
        }
        switch (Qt::CheckState(state.toInt())) {
        case Qt::PartiallyChecked:
            states.append("undefined");
            break;
        case Qt::Checked:
            states.append("true");
            break;
        case Qt::Unchecked:
            states.append("false");
            break;
        }
    }
    return states;
}

// Leaves _states alone: itemClicked comes after the change and needs the old state for its
// comparison.
void MultiValueEditor::checkBoxClicked(QListWidgetItem* item)
{
    disconnectCheckBoxes();
    if (_listWidget->row(item) != 0) {
        setAllCheckBox();
    } else {
        for (int i = 1; i < _listWidget->count(); ++i) {
            _listWidget->item(i)->setCheckState(item->checkState());
        }
    }
    connectCheckBoxes();
}

void MultiValueEditor::itemClicked(QListWidgetItem* item)
{
    const int row = _listWidget->row(item);
    // A click on the box has already changed the state, so it differs from the remembered one. An
    // equal state means nothing was toggled, and the toggle is done here; a partly checked item
    // becomes checked.
    if (row >= 0 && row < int(_states.size()) && item->checkState() == _states[size_t(row)]) {
        // the click fell on the text, not on the check box
        disconnectCheckBoxes();
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        connectCheckBoxes();
        // Called by hand, since the signal was off during the toggle.
        checkBoxClicked(item);
    }
    updateStates();
}

void MultiValueEditor::updateStates()
{
    for (int i = 0; i < _listWidget->count() && i < int(_states.size()); ++i) {
        _states[size_t(i)] = _listWidget->item(i)->checkState();
    }
}

void MultiValueEditor::setAllCheckBox()
{
    if (_listWidget->count() < 2) {
        return;
    }
    // Reconnects below only if it was connected on entry. Called from checkBoxClicked or the
    // constructor, the signal stays off until the caller connects it.
    const bool wasConnected = disconnect(_listWidget, &QListWidget::itemChanged, this,
                                         &MultiValueEditor::checkBoxClicked);
    // "All" takes the state shared by the values: checked, checked gives checked, while checked,
    // unchecked gives partly checked.
    const Qt::CheckState first = _listWidget->item(1)->checkState();
    Qt::CheckState all = first;
    for (int i = 2; i < _listWidget->count(); ++i) {
        if (_listWidget->item(i)->checkState() != first) {
            all = Qt::PartiallyChecked;
            break;
        }
    }
    _listWidget->item(0)->setCheckState(all);
    if (wasConnected) {
        connectCheckBoxes();
    }
}

void MultiValueEditor::connectCheckBoxes()
{
    // The unique flag keeps a repeated call from adding a second connection, which would run the
    // slot twice per change.
    connect(_listWidget, &QListWidget::itemChanged, this, &MultiValueEditor::checkBoxClicked, Qt::UniqueConnection);
}

void MultiValueEditor::disconnectCheckBoxes()
{
    disconnect(_listWidget, &QListWidget::itemChanged, this, &MultiValueEditor::checkBoxClicked);
}

}  // namespace Cv
