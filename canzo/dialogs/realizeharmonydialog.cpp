/*
 * Fills and runs the dialog that lists chord symbols before they become notes. The constructor
 * builds the controls through the base form and then hides the table, which showButton opens and
 * closes. The caller passes the symbols to setChordList before exec and reads the chosen options
 * from the public controls after it.
 */
#include "realizeharmonydialog.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "text/harmony.h"
#include "inspector/voicingselect.h"
#include "signatures/key.h"
#include "notes/pitchspelling.h"
#include "text/realizedharmony.h"
#include "model/staff.h"

namespace Cv {

RealizeHarmonyDialog::RealizeHarmonyDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName("TestingName");
    setupUi(this);
    chordTable->setVisible(false);
    connect(showButton, &QPushButton::clicked, this, &RealizeHarmonyDialog::toggleChordTable);
    voicingSelect->setLiteral(true);
    chordTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void RealizeHarmonyDialog::toggleChordTable()
{
    if (chordTable->isVisible()) {
        chordTable->setVisible(false);
        showButton->setText(tr("Show more…"));
    } else {
        chordTable->setVisible(true);
        showButton->setText(tr("Show less…"));
    }
}

void RealizeHarmonyDialog::setChordList(const QList<Harmony*>& list)
{
    // clear also drops the header labels, so they are set again after it, once the four columns
    // exist.
    chordTable->clear();
    chordTable->setRowCount(list.size());
    chordTable->setColumnCount(4);
    // fixed texts, not translated
    chordTable->setHorizontalHeaderLabels({ QStringLiteral("ID"), QStringLiteral("Name"), QStringLiteral("Intervals"),
                                            QStringLiteral("Notes") });
    QString names;
    for (int i = 0; i < list.size(); ++i) {
        Harmony* h = list[i];
        // The row is the symbol's place in the list, so a symbol skipped here leaves its row
        // blank.
        if (!h->isRealizable()) {
            continue;
        }
        const QString name = h->harmonyName();
        names += name + " ";

        int rootTpc = h->rootTpc();
        // A NASHVILLE symbol has its root worked out from its function in the key at its tick,
        // with C standing in when it has no staff.
        if (h->harmonyType() == HarmonyType::NASHVILLE) {
            const Staff* staff = h->staff();
            const Key key = staff ? staff->keySigEvent(h->tick()).key() : Key::C;
            rootTpc = function2Tpc(h->function(), key);
        }
        const int root = tpc2pitch(rootTpc);
        QString intervals;
        QString notes;
        for (const auto& [pitch, tpc] : h->getRealizedHarmony().notes()) {
            // remainders with the sign of the dividend; no root, no intervals
            if (tpcIsValid(rootTpc)) {
                // A note 14 semitones above the root gives 2, one 5 below it gives -5.
                intervals += QString::number(((pitch - root) % 128) % 12) + " ";
            }
            notes += ", " + tpc2name(tpc, NoteSpellingType::STANDARD, NoteCaseType::AUTO, false);
        }
        chordTable->setItem(i, 0, new QTableWidgetItem(QString::number(h->chordId())));
        chordTable->setItem(i, 1, new QTableWidgetItem(name));
        chordTable->setItem(i, 2, new QTableWidgetItem(intervals));
        chordTable->setItem(i, 3, new QTableWidgetItem(notes));
    }
    chordLabel->setText(names);
    chordTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

}  // namespace Cv
