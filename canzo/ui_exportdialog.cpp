/*
 * Builds the export dialog's widgets and layouts in code and fills in their translatable texts.
 * setupUi creates everything under the given dialog, with one page of options per kind of output
 * in a stacked widget, then calls retranslateUi, which sets the texts and can run again after a
 * language change. The small helpers at the top name widgets, add pages and look up texts. The
 * widget pointers are members shared by both methods, so setupUi has to run first. Choosing the
 * page that suits the selected file type is left to the dialog.
 */
#include "ui_exportdialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "clickablelabel.h"

namespace Cv {

namespace {

QWidget* addPage(QStackedWidget* stack, const char* name)
{
    // Created without a parent because addWidget makes the stack its owner. Pages get their index
    // from the order of these calls, starting at 0.
    auto page = new QWidget();
    page->setObjectName(name);
    stack->addWidget(page);
    return page;
}

// Creates a child widget and gives it its object name, by which findChild and style sheets can
// address it. W needs a constructor that takes just the parent; the parent deletes the widget.
template<typename W>
W* named(QWidget* parent, const char* name)
{
    auto w = new W(parent);
    w->setObjectName(name);
    return w;
}

QLabel* hintLabel(QWidget* parent, const char* name)
{
    auto l = named<QLabel>(parent, name);
    // Without wrapping, a whole sentence would have to fit on one line and would force the page,
    // and so the dialog, to be wider.
    l->setWordWrap(true);
    return l;
}

QSpinBox* dpiSpinBox(QWidget* parent, const char* name, int min, int max, int value)
{
    auto box = named<QSpinBox>(parent, name);
    // The range has to come before the value: a new spin box allows 0 to 99, so setting 300 first
    // would store 99.
    box->setRange(min, max);
    box->setValue(value);
    return box;
}

// A text-less radio button beside the label that clicks it.
void addClickableRow(QGridLayout* grid, int row, QRadioButton* button, ClickableLabel* label)
{
    grid->addWidget(button, row, 0);
    grid->addWidget(label, row, 1);
    // The button is also the connection's context object, so the lambda is dropped when the button
    // is destroyed. animateClick goes through a normal press and release, so the button's own
    // signals and exclusivity work as if it had been clicked itself.
    QObject::connect(label, &ClickableLabel::clicked, button, [button]() { button->animateClick(); });
}

// Looks a text up in the "ExportDialog" context, which has to match the context in the catalogues.
// A text without a translation comes back unchanged, in English.
QString formText(const char* text)
{
    return QCoreApplication::translate("ExportDialog", text);
}

}  // namespace

// Meant to run once for a dialog. The widgets become its descendants and are deleted with it, so
// the member pointers are valid only as long as the dialog lives. The dialog's class has to
// provide the slots selectAll() and clearSelection() for the connections at the end.
void Ui_ExportDialog::setupUi(QDialog* dialog)
{
    // A name the caller has already given the dialog is kept.
    if (dialog->objectName().isEmpty()) {
        dialog->setObjectName("ExportDialog");
    }
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->resize(691, 383);
    dialog->setMinimumSize(595, 0);

    // Passing the dialog installs this as its top-level layout. Row 0 holds the file type across
    // both columns, row 1 the score list beside the options, and row 2 the button box across both
    // columns.
    auto grid = new QGridLayout(dialog);
    auto typeRow = new QHBoxLayout();
    fileTypeLabel = named<QLabel>(dialog, "fileTypeLabel");
    typeRow->addWidget(fileTypeLabel);
    fileTypeComboBox = named<QComboBox>(dialog, "fileTypeComboBox");
    typeRow->addWidget(fileTypeComboBox, 1);
    grid->addLayout(typeRow, 0, 0, 1, 2);

    exportWhatGroupBox = named<QGroupBox>(dialog, "exportWhatGroupBox");
    auto whatLayout = new QVBoxLayout(exportWhatGroupBox);
    // The list stays empty here; this code adds no scores to it.
    listWidget = named<QListWidget>(exportWhatGroupBox, "listWidget");
    whatLayout->addWidget(listWidget);
    auto selectRow = new QHBoxLayout();
    selectAllButton = named<QPushButton>(exportWhatGroupBox, "selectAllButton");
    selectRow->addWidget(selectAllButton);
    clearSelectionButton = named<QPushButton>(exportWhatGroupBox, "clearSelectionButton");
    selectRow->addWidget(clearSelectionButton);
    whatLayout->addLayout(selectRow);
    grid->addWidget(exportWhatGroupBox, 1, 0);

    exportOptionsGroupBox = named<QGroupBox>(dialog, "exportOptionsGroupBox");
    auto optionsLayout = new QVBoxLayout(exportOptionsGroupBox);
    // Has to exist before the first addPage call below. The pages end up as PDF 0, PNG 1, SVG 2,
    // audio 3, MIDI 4, MusicXML 5 and uncompressed 6, so inserting one in between shifts the
    // indices after it.
    pageStack = named<QStackedWidget>(exportOptionsGroupBox, "pageStack");
    optionsLayout->addWidget(pageStack);
    grid->addWidget(exportOptionsGroupBox, 1, 1);
    // Equal stretch factors share spare width evenly between the list and the options.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);

    // PDF
    pdfPage = addPage(pageStack, "pdfPage");
    auto pdfLayout = new QGridLayout(pdfPage);
    pdfDpiLabel = named<QLabel>(pdfPage, "pdfDpiLabel");
    pdfLayout->addWidget(pdfDpiLabel, 0, 0);
    pdfDpiSpinbox = dpiSpinBox(pdfPage, "pdfDpiSpinbox", 75, 2400, 300);
    pdfLayout->addWidget(pdfDpiSpinbox, 0, 1);
    // Radio buttons with the same parent exclude each other, so this pair needs no button group.
    // Neither is checked here.
    pdfSeparateFilesRadioButton = named<QRadioButton>(pdfPage, "pdfSeparateFilesRadioButton");
    pdfLayout->addWidget(pdfSeparateFilesRadioButton, 1, 0, 1, 2);
    pdfOneFileRadioButton = named<QRadioButton>(pdfPage, "pdfOneFileRadioButton");
    pdfLayout->addWidget(pdfOneFileRadioButton, 2, 0, 1, 2);
    // The empty row 3 takes the spare height and keeps the controls at the top. The other grid
    // pages do the same with the row after their last one, and the box layouts use addStretch.
    pdfLayout->setRowStretch(3, 1);

    // PNG
    pngPage = addPage(pageStack, "pngPage");
    auto pngLayout = new QGridLayout(pngPage);
    pngDpiLabel = named<QLabel>(pngPage, "pngDpiLabel");
    pngLayout->addWidget(pngDpiLabel, 0, 0);
    pngDpiSpinbox = dpiSpinBox(pngPage, "pngDpiSpinbox", 32, 5000, 360);
    pngLayout->addWidget(pngDpiSpinbox, 0, 1);
    pngTransparentBackgroundCheckBox = named<QCheckBox>(pngPage, "pngTransparentBackgroundCheckBox");
    pngLayout->addWidget(pngTransparentBackgroundCheckBox, 1, 0, 1, 2);
    pngHintLabel = hintLabel(pngPage, "pngHintLabel");
    pngLayout->addWidget(pngHintLabel, 2, 0, 1, 2);
    pngLayout->setRowStretch(3, 1);

    // SVG
    svgPage = addPage(pageStack, "svgPage");
    auto svgLayout = new QVBoxLayout(svgPage);
    svgHintLabel = hintLabel(svgPage, "svgHintLabel");
    svgLayout->addWidget(svgHintLabel);
    svgLayout->addStretch(1);

    // audio
    audioPage = addPage(pageStack, "audioPage");
    auto audioLayout = new QGridLayout(audioPage);
    audioNormaliseCheckBox = named<QCheckBox>(audioPage, "audioNormaliseCheckBox");
    // Spans three columns, because the rows below consist of a caption, a combo box and a unit.
    audioLayout->addWidget(audioNormaliseCheckBox, 0, 0, 1, 3);
    audioSampleRateLabel = named<QLabel>(audioPage, "audioSampleRateLabel");
    audioLayout->addWidget(audioSampleRateLabel, 1, 0);
    // This combo box and mp3BitRate get no entries here or in retranslateUi, only captions and
    // accessible texts.
    audioSampleRate = named<QComboBox>(audioPage, "audioSampleRate");
    audioLayout->addWidget(audioSampleRate, 1, 1);
    audioHzLabel = named<QLabel>(audioPage, "audioHzLabel");
    audioLayout->addWidget(audioHzLabel, 1, 2);
    mp3BitRateLabel = named<QLabel>(audioPage, "mp3BitRateLabel");
    audioLayout->addWidget(mp3BitRateLabel, 2, 0);
    mp3BitRate = named<QComboBox>(audioPage, "mp3BitRate");
    audioLayout->addWidget(mp3BitRate, 2, 1);
    mp3kBitSLabel = named<QLabel>(audioPage, "mp3kBitSLabel");
    audioLayout->addWidget(mp3kBitSLabel, 2, 2);
    audioHintLabel = hintLabel(audioPage, "audioHintLabel");
    audioLayout->addWidget(audioHintLabel, 3, 0, 1, 3);
    audioLayout->setRowStretch(4, 1);

    // MIDI
    midiPage = addPage(pageStack, "midiPage");
    auto midiLayout = new QVBoxLayout(midiPage);
    midiExpandRepeats = named<QCheckBox>(midiPage, "midiExpandRepeats");
    midiLayout->addWidget(midiExpandRepeats);
    midiExportRPNs = named<QCheckBox>(midiPage, "midiExportRPNs");
    midiLayout->addWidget(midiExportRPNs);
    midiHintLabel = hintLabel(midiPage, "midiHintLabel");
    midiLayout->addWidget(midiHintLabel);
    midiLayout->addStretch(1);

    // MusicXML
    musicxmlPage = addPage(pageStack, "musicxmlPage");
    auto xmlLayout = new QGridLayout(musicxmlPage);
    musicxmlFileTypeLabel = named<QLabel>(musicxmlPage, "musicxmlFileTypeLabel");
    xmlLayout->addWidget(musicxmlFileTypeLabel, 0, 0, 1, 2);
    musicxmlFileTypeComboBox = named<QComboBox>(musicxmlPage, "musicxmlFileTypeComboBox");
    xmlLayout->addWidget(musicxmlFileTypeComboBox, 1, 0, 1, 2);
    label_2 = named<QLabel>(musicxmlPage, "label_2");
    xmlLayout->addWidget(label_2, 2, 0, 1, 2);
    // A radio button in spite of its name. The four choices share musicxmlPage as parent and so
    // exclude each other. Each has its text on a separate clickable label, set in retranslateUi.
    musicxmlExportAllLayout = named<QRadioButton>(musicxmlPage, "musicxmlExportAllLayout");
    musicxmlExportAllLayoutLabel = named<ClickableLabel>(musicxmlPage, "musicxmlExportAllLayoutLabel");
    addClickableRow(xmlLayout, 3, musicxmlExportAllLayout, musicxmlExportAllLayoutLabel);
    musicxmlExportAllBreaks = named<QRadioButton>(musicxmlPage, "musicxmlExportAllBreaks");
    musicxmlExportAllBreaksLabel = named<ClickableLabel>(musicxmlPage, "musicxmlExportAllBreaksLabel");
    addClickableRow(xmlLayout, 4, musicxmlExportAllBreaks, musicxmlExportAllBreaksLabel);
    musicxmlExportManualBreaks = named<QRadioButton>(musicxmlPage, "musicxmlExportManualBreaks");
    musicxmlExportManualBreaksLabel = named<ClickableLabel>(musicxmlPage, "musicxmlExportManualBreaksLabel");
    addClickableRow(xmlLayout, 5, musicxmlExportManualBreaks, musicxmlExportManualBreaksLabel);
    musicxmlExportNoBreaks = named<QRadioButton>(musicxmlPage, "musicxmlExportNoBreaks");
    musicxmlExportNoBreaksLabel = named<ClickableLabel>(musicxmlPage, "musicxmlExportNoBreaksLabel");
    addClickableRow(xmlLayout, 6, musicxmlExportNoBreaks, musicxmlExportNoBreaksLabel);
    // Spare width goes to the label column, so the labels stay next to their narrow buttons.
    xmlLayout->setColumnStretch(1, 1);
    xmlLayout->setRowStretch(7, 1);

    // uncompressed score file
    uncompressedPage = addPage(pageStack, "uncompressedPage");
    auto uncompressedLayout = new QVBoxLayout(uncompressedPage);
    uncompressedHintLabel = hintLabel(uncompressedPage, "uncompressedHintLabel");
    uncompressedLayout->addWidget(uncompressedHintLabel);
    uncompressedLayout->addStretch(1);

    buttonBox = named<QDialogButtonBox>(dialog, "buttonBox");
    // Qt supplies the captions of these standard buttons, so retranslateUi sets none for them.
    buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    grid->addWidget(buttonBox, 2, 0, 1, 2);

    // Comes after the last widget is created, because retranslateUi dereferences the member
    // pointers without checking them.
    retranslateUi(dialog);
    pageStack->setCurrentIndex(0);
    // These string-based connections are resolved by name at run time. Renaming a slot of the
    // dialog still compiles, but leaves its button without effect and only logs a warning.
    QObject::connect(buttonBox, SIGNAL(accepted()), dialog, SLOT(accept()));
    QObject::connect(buttonBox, SIGNAL(rejected()), dialog, SLOT(reject()));
    QObject::connect(selectAllButton, SIGNAL(clicked()), dialog, SLOT(selectAll()));
    QObject::connect(clearSelectionButton, SIGNAL(clicked()), dialog, SLOT(clearSelection()));
}

// Sets every text anew and may be called repeatedly once setupUi has run. Refilling the two combo
// boxes loses their selection, so a caller that wants to keep it has to save and restore the
// index.
void Ui_ExportDialog::retranslateUi(QDialog* dialog)
{
    dialog->setWindowTitle(formText("Export"));
    fileTypeLabel->setText(formText("Export To:"));
    // Clearing first keeps a second call from doubling the entries. The first entry added
    // afterwards becomes the current one, and the index changes are signalled to whoever is
    // connected.
    fileTypeComboBox->clear();
    // The position in this list is not the page index: four audio formats share one page, so MIDI
    // is entry 7 here but page 4 in the stack. Reordering entries changes what a stored or
    // compared index means.
    for (const char* t : { "PDF File", "PNG Images", "SVG Images", "MP3 Audio", "WAV Audio", "FLAC Audio", "OGG Audio",
                           "MIDI", "MusicXML", "Uncompressed Cantovia File" }) {
        fileTypeComboBox->addItem(formText(t));
    }
    exportWhatGroupBox->setTitle(formText("What to export"));
    selectAllButton->setText(formText("Select all"));
    selectAllButton->setAccessibleName(formText("Select all"));
    selectAllButton->setAccessibleDescription(formText("Select the score and all parts"));
    clearSelectionButton->setText(formText("Clear selection"));
    // The accessible name differs from the visible caption, so a screen reader announces "Select
    // nothing" for this button.
    clearSelectionButton->setAccessibleName(formText("Select nothing"));
    clearSelectionButton->setAccessibleDescription(formText("Select nothing"));
    exportOptionsGroupBox->setTitle(formText("Export options"));

    // Both resolution boxes share their suffix and accessible texts; only their ranges and
    // starting values, set in setupUi, differ.
    for (QSpinBox* box : { pdfDpiSpinbox, pngDpiSpinbox }) {
        box->setSuffix(formText("DPI"));
        box->setAccessibleName(formText("Resolution DPI"));
        box->setAccessibleDescription(formText("Choose resolution DPI"));
    }
    pdfDpiLabel->setText(formText("Resolution:"));
    pdfSeparateFilesRadioButton->setText(formText("Export each score as a separate file"));
    pdfOneFileRadioButton->setText(formText("All scores combined into one file"));
    pngDpiLabel->setText(formText("Resolution:"));
    pngTransparentBackgroundCheckBox->setText(formText("Transparent background"));
    pngTransparentBackgroundCheckBox->setAccessibleName(formText("Transparent background"));
    pngHintLabel->setText(formText("Each page of the selected scores will be exported as a separate PNG file."));
    svgHintLabel->setText(formText("Each page of the selected scores will be exported as a separate SVG file."));

    audioNormaliseCheckBox->setText(formText("Normalize"));
    audioSampleRateLabel->setText(formText("Sample rate:"));
    audioSampleRate->setAccessibleName(formText("Sample rate"));
    audioSampleRate->setAccessibleDescription(formText("Choose sample rate"));
    audioHzLabel->setText(formText("Hz"));
    mp3BitRateLabel->setText(formText("MP3 Bitrate:"));
    mp3BitRate->setAccessibleName(formText("MP3 Bitrate"));
    mp3BitRate->setAccessibleDescription(formText("Choose MP3 Bitrate"));
    mp3kBitSLabel->setText(formText("kBit/s"));
    // The trailing space belongs to the source text and thus to the lookup key. Removing it here
    // alone would lose the translation; the same holds for the MIDI and uncompressed hints.
    audioHintLabel->setText(formText("Each selected score will be exported as a separate audio file. "));

    midiExpandRepeats->setText(formText("Expand repeats"));
    midiExportRPNs->setText(formText("Export RPNs"));
    midiHintLabel->setText(formText("Each selected score will be exported as a separate MIDI file. "));

    musicxmlFileTypeLabel->setText(formText("MusicXML file type:"));
    // Cleared for the same reason as the file types, and it falls back to "Compressed" in the same
    // way.
    musicxmlFileTypeComboBox->clear();
    for (const char* t : { "Compressed", "Uncompressed", "Uncompressed (outdated)" }) {
        musicxmlFileTypeComboBox->addItem(formText(t));
    }
    label_2->setText(formText("Include in export:"));
    // The text goes to the labels, since the radio buttons themselves have none.
    musicxmlExportAllLayoutLabel->setText(formText("All layout"));
    musicxmlExportAllBreaksLabel->setText(formText("System and page breaks"));
    musicxmlExportManualBreaksLabel->setText(formText("Manually added system and page breaks only"));
    musicxmlExportNoBreaksLabel->setText(formText("No system or page breaks"));

    uncompressedHintLabel->setText(
        formText("Each selected score will be exported to a separate uncompressed Cantovia file. "));
}

}  // namespace Cv
