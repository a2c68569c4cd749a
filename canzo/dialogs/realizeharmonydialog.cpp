#include "realizeharmonydialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QListWidget>
#include <QVBoxLayout>

#include "dialogwidgets.h"
#include "harmony.h"

namespace Cv {

RealizeHarmonyDialog::RealizeHarmonyDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName("RealizeHarmonyDialog");
    setWindowTitle(tr("Realize Chord Symbols"));
    _chordTable = new QListWidget;
    _chordTable->setObjectName("chordTable");

    _interpretSelect = new QComboBox;
    _interpretSelect->setObjectName("interpretSelect");
    _interpretSelect->addItems({ tr("Jazz"), tr("Literal") });
    // indexed by RealizedHarmony::Voicing
    _voicingSelect = new QComboBox;
    _voicingSelect->setObjectName("voicingSelect");
    _voicingSelect->addItems({ tr("Automatic"), tr("Root only"), tr("Close"), tr("Drop two"), tr("Six note"),
                               tr("Four note"), tr("Three note") });
    // indexed by RealizedHarmony::HDuration
    _durationSelect = new QComboBox;
    _durationSelect->setObjectName("durationSelect");
    _durationSelect->addItems({ tr("Until next chord symbol"), tr("Until end of measure"),
                                tr("Chord/rest duration") });

    _optionsBox = new QGroupBox(tr("Override voicing and duration"));
    _optionsBox->setObjectName("optionsBox");
    _optionsBox->setCheckable(true);
    _optionsBox->setChecked(false);
    auto options = new QFormLayout(_optionsBox);
    options->addRow(tr("Voicing:"), _voicingSelect);
    options->addRow(tr("Duration:"), _durationSelect);

    QDialogButtonBox* buttons = okCancelButtons(this);

    auto layout = new QVBoxLayout(this);
    layout->addWidget(_chordTable);
    auto interpretation = new QFormLayout;
    interpretation->addRow(tr("Interpretation:"), _interpretSelect);
    layout->addLayout(interpretation);
    layout->addWidget(_optionsBox);
    layout->addWidget(buttons);
}

void RealizeHarmonyDialog::setChordList(const QList<Harmony*>& list)
{
    _chordTable->clear();
    for (Harmony* h : list) {
        _chordTable->addItem(h->harmonyName());
    }
}

int RealizeHarmonyDialog::interpretation() const
{
    return _interpretSelect->currentIndex();
}

bool RealizeHarmonyDialog::optionsOverride() const
{
    return _optionsBox->isChecked();
}

int RealizeHarmonyDialog::voicing() const
{
    return _voicingSelect->currentIndex();
}

int RealizeHarmonyDialog::duration() const
{
    return _durationSelect->currentIndex();
}

}  // namespace Cv
