/*
 * Builds the controls of the dialog from top to bottom: the symbol names, the checkable options
 * box, the table of notes and the button bar. setupUi must run once before a control pointer is
 * used, since they are null until then; it ends by setting the texts and tying OK and Cancel to
 * the dialog's accept and reject. The widgets end up as descendants of the dialog, which deletes
 * them.
 */
#include "realizeharmonydialogbaseform.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QTableWidget>
#include <QVBoxLayout>

#include "controls/namedwidget.h"
#include "inspector/voicingselect.h"

namespace Cv {

void RealizeHarmonyDialogBaseForm::setupUi(QDialog* dialog)
{
    // A name given before setupUi is kept.
    if (dialog->objectName().isEmpty()) {
        dialog->setObjectName(QStringLiteral("RealizeHarmonyDialogBase"));
    }
    dialog->resize(548, 368);
    auto* layout = new QVBoxLayout(dialog);

    widget_2 = namedWidget<QWidget>(dialog, "widget_2");
    auto* names = new QHBoxLayout(widget_2);
    names->setContentsMargins(0, 0, 0, 0);
    label = namedWidget<QLabel>(widget_2, "label");
    label->setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignTop);
    chordLabel = namedWidget<QLabel>(widget_2, "chordLabel");
    chordLabel->setWordWrap(true);
    chordLabel->setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignTop);
    chordLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    names->addWidget(label);
    names->addWidget(chordLabel, 1);
    layout->addWidget(widget_2);

    optionsBox = namedWidget<QGroupBox>(dialog, "optionsBox");
    optionsBox->setCheckable(true);
    // Unchecked at first, which disables the voicing controls inside until the user checks the
    // box.
    optionsBox->setChecked(false);
    auto* options = new QVBoxLayout(optionsBox);
    voicingSelect = new VoicingSelect(optionsBox);
    voicingSelect->setObjectName(QStringLiteral("voicingSelect"));
    options->addWidget(voicingSelect);
    layout->addWidget(optionsBox);
    // Takes the spare height while the table is hidden, so the button bar stays at the bottom.
    layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    chordTable = namedWidget<QTableWidget>(dialog, "chordTable");
    chordTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chordTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    chordTable->horizontalHeader()->setStretchLastSection(true);
    chordTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(chordTable);

    buttonBar = namedWidget<QWidget>(dialog, "buttonBar");
    auto* bar = new QHBoxLayout(buttonBar);
    bar->setContentsMargins(0, 0, 0, 0);
    showButton = namedWidget<QPushButton>(buttonBar, "showButton");
    // Otherwise the button would become the default on getting focus, and Enter would toggle the
    // table instead of accepting the dialog.
    showButton->setAutoDefault(false);
    buttonBox = namedWidget<QDialogButtonBox>(buttonBar, "buttonBox");
    buttonBox->setOrientation(Qt::Horizontal);
    buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    bar->addWidget(showButton);
    bar->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    bar->addWidget(buttonBox);
    layout->addWidget(buttonBar);

    retranslateUi(dialog);
    QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
}

void RealizeHarmonyDialogBaseForm::retranslateUi(QDialog* dialog)
{
    // The form is no QObject and has no tr of its own, so texts passed here are looked up under
    // this fixed context.
    auto tr = [](const char* s) { return QCoreApplication::translate("RealizeHarmonyDialogBase", s); };
    dialog->setWindowTitle(tr("Realize Chord Symbols"));
    dialog->setToolTip(tr("Convert chord symbols into notes"));
    label->setText(tr("Chord symbols to be realized:"));
    // Only a filler until setChordList puts the names in; a later retranslateUi would bring it
    // back.
    chordLabel->setText(QStringLiteral("chordLabel"));
    optionsBox->setTitle(tr("Override With Custom Options"));
    showButton->setText(tr("Show more…"));
}

}  // namespace Cv
