/*
 * Builds a table in which a cell's place alone gives its pitch, (10 - row) * 12 + column. setupUi
 * creates the widgets, the cells and their flags without any note names, then calls retranslateUi,
 * which writes the texts and can run again for another language. The items must exist before that,
 * as the texts go into the items already there.
 */
#include "editpitchbaseform.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include "controls/namedwidget.h"

namespace Cv {

namespace {

// In semitones above C, the order of the columns; the strings are also the source texts for
// translation.
const char* const noteNames[] = { "C", "C♯", "D", "E♭", "E", "F", "F♯", "G", "A♭", "A", "B♭", "B" };

// The octave of a row: 9 at the top, -1 at the bottom.
int rowOctave(int row)
{
    return EditPitchBaseForm::octaveRows - 2 - row;
}

// The inverse of rowOctave: octave 4 gives row 11 - 2 - 4 = 5, and row 5 gives octave 4 back.
int octaveRow(int octave)
{
    return EditPitchBaseForm::octaveRows - 2 - octave;
}

}  // namespace

void EditPitchBaseForm::setupUi(QDialog* dialog)
{
    if (dialog->objectName().isEmpty()) {
        dialog->setObjectName(QStringLiteral("EditPitchBase"));
    }
    dialog->resize(735, 446);
    auto* layout = new QVBoxLayout(dialog);
    label = namedWidget<QLabel>(dialog, "label");
    layout->addWidget(label);

    tableWidget = namedWidget<QTableWidget>(dialog, "tableWidget");
    QFont font = tableWidget->font();
    font.setPointSize(8);
    tableWidget->setFont(font);
    tableWidget->setRowCount(octaveRows);
    tableWidget->setColumnCount(noteColumns);
    tableWidget->setSelectionMode(QAbstractItemView::SingleSelection);
    tableWidget->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableWidget->horizontalHeader()->setMinimumSectionSize(20);
    tableWidget->horizontalHeader()->setDefaultSectionSize(50);
    tableWidget->verticalHeader()->setDefaultSectionSize(32);
    for (int c = 0; c < noteColumns; ++c) {
        // An empty item for retranslateUi to write to; a section without one would give it a null
        // pointer.
        tableWidget->setHorizontalHeaderItem(c, new QTableWidgetItem);
    }
    for (int r = 0; r < octaveRows; ++r) {
        tableWidget->setVerticalHeaderItem(r, new QTableWidgetItem);
        for (int c = 0; c < noteColumns; ++c) {
            auto* item = new QTableWidgetItem;
            // Row 5, column 0 gives 5 * 12 + 0 = 60. The top row starts at 120, so its column 7, G
            // 9, is the last to fit into 127.
            const int pitch = (octaveRows - 1 - r) * 12 + c;
            // the C above, and the top octave past G 9, are never chosen
            if (c == noteColumns - 1 || pitch > 127) {
                item->setFlags(Qt::NoItemFlags);
            } else {
                item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            }
            if (c == 0 && r > 0) {
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
            }
            tableWidget->setItem(r, c, item);
        }
    }
    // the pitches of the treble and bass clefs' lines: G 4 and F 3
    tableWidget->item(octaveRow(4), 7)->setIcon(QIcon(QStringLiteral(":/data/icons/clef.svg")));
    // Octave 3 is row 6, where column 5 has pitch 4 * 12 + 5 = 53.
    tableWidget->item(octaveRow(3), 5)->setIcon(QIcon(QStringLiteral(":/data/icons/clef-bass.svg")));
    layout->addWidget(tableWidget);

    buttonBox = namedWidget<QDialogButtonBox>(dialog, "buttonBox");
    buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // Both slots are virtual, so a dialog class that overrides them gets the button clicks in its
    // own version.
    QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    layout->addWidget(buttonBox);

    retranslateUi(dialog);
}

void EditPitchBaseForm::retranslateUi(QDialog* dialog)
{
    auto tr = [](const char* s) { return QCoreApplication::translate("EditPitchBase", s); };
    dialog->setWindowTitle(tr("Note Selection"));
    label->setText(tr("Select Note:"));
    for (int c = 0; c < noteColumns - 1; ++c) {
        tableWidget->horizontalHeaderItem(c)->setText(tr(noteNames[c]));
    }
    tableWidget->horizontalHeaderItem(noteColumns - 1)->setText(tr("»C"));
    for (int r = 0; r < octaveRows; ++r) {
        tableWidget->verticalHeaderItem(r)->setText(tr("Octave %1").arg(rowOctave(r)));
        for (int c = 0; c < noteColumns; ++c) {
            const int pitch = (octaveRows - 1 - r) * 12 + c;
            // Cells past G 9 stay blank; these are columns 8 to 12 of the top row.
            if (pitch > 127) {
                continue;
            }
            // the last column names the C of the octave above
            const int octave = c == noteColumns - 1 ? rowOctave(r) + 1 : rowOctave(r);
            // Column 12 wraps around to C: in row 5 it reads C 5, the same note as column 0 of row
            // 4.
            tableWidget->item(r, c)->setText(QString("%1 %2").arg(tr(noteNames[c % 12])).arg(octave));
        }
    }
}

}  // namespace Cv
