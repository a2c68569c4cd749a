/*
 * Runs the string editor on a private copy of the caller's strings and writes it back on OK. Row i
 * of the table and entry i of localStrings describe the same string, so each slot that inserts,
 * removes or changes one also does so to the other. The slots for edits set modified, and accept
 * uses it to choose between writing back and rejecting. The copy runs opposite to the caller's
 * list, so it is reversed both when loaded and when stored.
 */
#include "editstringdata.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include "editpitch.h"
#include "windows/windowgeometry.h"

namespace Cv {

EditStringData::EditStringData(QWidget* parent, QList<instrString>* strings, int* frets)
    : QDialog(parent), callerFrets(frets), callerStrings(strings)
{
    setObjectName("EditStringData");
    setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    const int n = callerStrings->size();
    stringList->setHorizontalHeaderItem(0, new QTableWidgetItem(tr("Open", "string data")));
    stringList->setHorizontalHeaderItem(1, new QTableWidgetItem(tr("Pitch", "string data")));
    // The rows have to exist before setRow can put items into them.
    stringList->setRowCount(n);
    if (n < 1) {
        editString->setEnabled(false);
        deleteString->setEnabled(false);
    } else {
        for (int row = 0; row < n; ++row) {
            // Reverses the order: with six strings, row 0 shows entry 5 of the caller's list and
            // row 5 shows entry 0.
            localStrings.append(callerStrings->at(n - 1 - row));
            setRow(row, localStrings.last());
        }
        // The edit and delete buttons act on the current row, so one is chosen from the start.
        stringList->setCurrentCell(0, 1);
    }
    numOfFrets->setValue(*callerFrets);

    connect(deleteString, &QPushButton::clicked, this, &EditStringData::deleteStringClicked);
    connect(editString, &QPushButton::clicked, this, &EditStringData::editStringClicked);
    connect(newString, &QPushButton::clicked, this, &EditStringData::newStringClicked);
    connect(stringList, &QTableWidget::doubleClicked, this, &EditStringData::editStringClicked);
    connect(stringList, &QTableWidget::itemClicked, this, &EditStringData::listItemClicked);

    modified = false;
    WindowGeometry::restore(this);
}

QString EditStringData::midiCodeToStr(int pitch)
{
    // For 61 the remainder 1 picks C♯ and 61 / 12 - 1 gives 4, hence "C♯ 4". Adding 12 before the
    // second remainder keeps the index within 0 to 11 for negative values too.
    static const char* const names[] = { "C", "C♯", "D", "E♭", "E", "F", "F♯", "G", "A♭", "A", "B♭", "B" };
    return QString("%1 %2").arg(QCoreApplication::translate("editstringdata", names[((pitch % 12) + 12) % 12]))
        .arg(pitch / 12 - 1);
}

void EditStringData::setRow(int row, const instrString& s)
{
    auto* open = new QTableWidgetItem;
    open->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    open->setCheckState(s.open ? Qt::Checked : Qt::Unchecked);
    stringList->setItem(row, 0, open);
    stringList->setItem(row, 1, new QTableWidgetItem(midiCodeToStr(s.pitch)));
}

// OK, Cancel and closing the window all hide the dialog, so the geometry is saved here once for
// all of them.
void EditStringData::hideEvent(QHideEvent* event)
{
    WindowGeometry::save(this);
    QDialog::hideEvent(event);
}

void EditStringData::deleteStringClicked()
{
    const int i = stringList->currentRow();
    // currentRow() is -1 when no cell is current.
    if (i < 0 || i >= localStrings.size()) {
        return;
    }
    localStrings.removeAt(i);
    stringList->removeRow(i);
    if (stringList->rowCount() == 0) {
        editString->setEnabled(false);
        deleteString->setEnabled(false);
    }
    modified = true;
}

void EditStringData::editStringClicked()
{
    const int i = stringList->currentRow();
    if (i < 0 || i >= localStrings.size()) {
        return;
    }
    EditPitch picker(this, localStrings[i].pitch);
    const int pitch = picker.exec();
    // -1 stands for no choice made; the string and the modified flag stay as they are.
    if (pitch == -1) {
        return;
    }
    localStrings[i].pitch = pitch;
    stringList->item(i, 1)->setText(midiCodeToStr(pitch));
    modified = true;
}

void EditStringData::listItemClicked(QTableWidgetItem* item)
{
    if (item->column() != 0) {
        return;
    }
    const int row = item->row();
    if (row < 0 || row >= localStrings.size()) {
        return;
    }
    instrString& s = localStrings[row];
    // The entry is toggled first and the box set from it, so both agree whether the click hit the
    // box itself or the rest of the cell.
    s.open = !s.open;
    item->setCheckState(s.open ? Qt::Checked : Qt::Unchecked);
    modified = true;
}

void EditStringData::newStringClicked()
{
    EditPitch picker(this);
    const int pitch = picker.exec();
    if (pitch == -1) {
        return;
    }
    const int current = stringList->currentRow();
    // The new string goes below the current row, or to the end when there is none: with row 2
    // current it becomes row 3.
    const int i = current >= 0 ? current + 1 : stringList->rowCount();
    const instrString s(pitch, false, 0);
    localStrings.insert(i, s);
    stringList->insertRow(i);
    setRow(i, s);
    stringList->setCurrentCell(i, 1);
    editString->setEnabled(true);
    deleteString->setEnabled(true);
    modified = true;
}

void EditStringData::accept()
{
    // Up to here modified speaks for the strings alone, so a change of only the fret count leaves
    // the caller's list untouched. The fret test must stay after this block.
    if (modified) {
        callerStrings->clear();
        for (int i = localStrings.size() - 1; i >= 0; --i) {
            callerStrings->append(localStrings[i]);
        }
    }
    if (numOfFrets->value() != *callerFrets) {
        *callerFrets = numOfFrets->value();
        modified = true;
    }
    if (!modified) {
        QDialog::reject();
        return;
    }
    QDialog::accept();
}

}  // namespace Cv
