/*
 * Builds the parts dialog's widgets and layouts and sets their texts. setupUi works from the
 * outside in, giving each control its parent, and calls retranslateUi at the end, when the
 * pointers it uses are set. Controls that depend on a current row start disabled, and the dialog's
 * setWidgetState switches them on. The column layout of the part tree is shared with the staff
 * rows, which keep their voice check boxes in columns 1 to 4.
 */
#include "excerptsdialogform.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "controls/namedwidget.h"

namespace Cv {

void ExcerptsDialogForm::setupUi(QDialog* dialog)
{
    // A name the dialog has set before the call is kept.
    if (dialog->objectName().isEmpty()) {
        dialog->setObjectName(QStringLiteral("ExcerptsDialog"));
    }
    dialog->resize(640, 560);
    auto* layout = new QVBoxLayout(dialog);

    groupSplitter = namedWidget<QSplitter>(dialog, "groupSplitter");
    groupSplitter->setOrientation(Qt::Vertical);
    // Neither half can be dragged down to nothing, so the list and the editor both stay in view.
    groupSplitter->setChildrenCollapsible(false);

    excerptGroup = namedWidget<QGroupBox>(groupSplitter, "excerptGroup");
    auto* excerpts = new QHBoxLayout(excerptGroup);
    excerptList = namedWidget<QListWidget>(excerptGroup, "excerptList");
    // One row at a time, in keeping with a dialog that edits the current row only.
    excerptList->setSelectionMode(QAbstractItemView::SingleSelection);
    excerpts->addWidget(excerptList);
    // Made without a parent; addLayout below hands it over to the surrounding layout.
    auto* excerptButtons = new QVBoxLayout;
    singlePartButton = namedWidget<QPushButton>(excerptGroup, "singlePartButton");
    allPartsButton = namedWidget<QPushButton>(excerptGroup, "allPartsButton");
    deleteButton = namedWidget<QPushButton>(excerptGroup, "deleteButton");
    // Nothing is current yet. This button and the arrows get their state from setWidgetState once
    // the lists are filled.
    deleteButton->setEnabled(false);
    moveUpButton = namedWidget<QToolButton>(excerptGroup, "moveUpButton");
    moveUpButton->setEnabled(false);
    moveDownButton = namedWidget<QToolButton>(excerptGroup, "moveDownButton");
    moveDownButton->setEnabled(false);
    excerptButtons->addWidget(singlePartButton);
    excerptButtons->addWidget(allPartsButton);
    excerptButtons->addWidget(deleteButton);
    auto* moves = new QHBoxLayout;
    moves->addWidget(moveUpButton);
    moves->addWidget(moveDownButton);
    moves->addStretch();
    excerptButtons->addLayout(moves);
    // Takes up the spare height, so the buttons stay together at the top beside the list.
    excerptButtons->addStretch();
    excerpts->addLayout(excerptButtons);
    groupSplitter->addWidget(excerptGroup);

    editGroup = namedWidget<QGroupBox>(groupSplitter, "editGroup");
    auto* edit = new QVBoxLayout(editGroup);
    auto* titleRow = new QHBoxLayout;
    ExcerptTitle = namedWidget<QLabel>(editGroup, "ExcerptTitle");
    title = namedWidget<QLineEdit>(editGroup, "title");
    title->setEnabled(false);
    // Ties the label to the field, so that a shortcut in the label's text would move the focus
    // there.
    ExcerptTitle->setBuddy(title);
    titleRow->addWidget(ExcerptTitle);
    titleRow->addWidget(title);
    edit->addLayout(titleRow);

    instrumentSplitter = namedWidget<QSplitter>(editGroup, "instrumentSplitter");
    instrumentSplitter->setOrientation(Qt::Horizontal);
    instrumentSplitter->setChildrenCollapsible(false);
    scoreInst = namedWidget<QGroupBox>(instrumentSplitter, "scoreInst");
    auto* inScore = new QVBoxLayout(scoreInst);
    instrumentList = namedWidget<QListWidget>(scoreInst, "instrumentList");
    instrumentList->setAlternatingRowColors(true);
    // Stays off until a part score still to be made is current, because an existing one cannot
    // change its instruments.
    instrumentList->setEnabled(false);
    inScore->addWidget(instrumentList);
    auto* addRemove = new QHBoxLayout;
    addButton = namedWidget<QPushButton>(scoreInst, "addButton");
    addButton->setEnabled(false);
    removeButton = namedWidget<QPushButton>(scoreInst, "removeButton");
    removeButton->setEnabled(false);
    addRemove->addStretch();
    addRemove->addWidget(addButton);
    addRemove->addWidget(removeButton);
    inScore->addLayout(addRemove);
    instrumentSplitter->addWidget(scoreInst);

    partListGroup = namedWidget<QGroupBox>(instrumentSplitter, "partListGroup");
    auto* inPart = new QVBoxLayout(partListGroup);
    partList = namedWidget<QTreeWidget>(partListGroup, "partList");
    // Column 0 holds the name and columns 1 to 4 the voices. StaffItem writes voice v to column v
    // + 1, so changing the count means changing that code and the header labels as well.
    partList->setColumnCount(5);
    // Otherwise the column of voice 4 would stretch over the free width, while the dialog gives
    // all four voice columns the same one.
    partList->header()->setStretchLastSection(false);
    inPart->addWidget(partList);
    instrumentSplitter->addWidget(partListGroup);
    edit->addWidget(instrumentSplitter);
    groupSplitter->addWidget(editGroup);
    layout->addWidget(groupSplitter);

    buttonBox = namedWidget<QDialogButtonBox>(dialog, "buttonBox");
    // The box reports these two as accepted and rejected, which the dialog connects to its own
    // slots.
    buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    layout->addWidget(buttonBox);

    retranslateUi(dialog);
}

void ExcerptsDialogForm::retranslateUi(QDialog* dialog)
{
    // Translations are looked up by this context and the English text, so changing either one
    // makes the lookup miss and the English text appear.
    auto tr = [](const char* s) { return QCoreApplication::translate("ExcerptsDialog", s); };
    dialog->setWindowTitle(tr("Parts"));
    excerptGroup->setTitle(tr("Select Part"));
    singlePartButton->setText(tr("Single Part"));
    singlePartButton->setToolTip(tr("New single part for selected voice(s)/instrument(s)"));
    allPartsButton->setText(tr("All Parts"));
    allPartsButton->setToolTip(tr("New part for each instrument"));
    deleteButton->setText(tr("Delete"));
    moveUpButton->setToolTip(tr("Move part up"));
    // The arrows carry no text, so a screen reader needs the description to tell them apart.
    moveUpButton->setAccessibleDescription(tr("Move part up"));
    moveDownButton->setToolTip(tr("Move part down"));
    moveDownButton->setAccessibleDescription(tr("Move part down"));
    editGroup->setTitle(tr("Edit Part"));
    ExcerptTitle->setText(tr("Part title:"));
    scoreInst->setTitle(tr("Instruments in Score"));
    instrumentList->setAccessibleName(tr("Part list"));
    addButton->setText(tr("+"));
    addButton->setAccessibleDescription(tr("Add instrument"));
    removeButton->setText(tr("-"));
    removeButton->setAccessibleDescription(tr("Remove instrument"));
    partListGroup->setTitle(tr("Instruments in Part"));
    // One label per column, in column order: the name, then the four voices.
    partList->setHeaderLabels({ tr("Instrument"), tr("1"), tr("2"), tr("3"), tr("4") });
    // Starts at 1, so the instrument heading keeps its default alignment while the voice numbers
    // stand centered.
    for (int column = 1; column <= 4; ++column) {
        partList->headerItem()->setTextAlignment(column, Qt::AlignCenter);
    }
}

}  // namespace Cv
