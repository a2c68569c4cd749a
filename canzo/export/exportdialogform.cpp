/*
 * Builds the export dialog's controls in code and gives them their texts. setupUi creates the
 * widgets, hands them to Qt parents that own them, lays them out and keeps their pointers in the
 * form's public members. It then calls retranslateUi, which sets the translated texts and fills
 * two of the combo boxes, and connects the buttons last. The option pages are stacked in the order
 * they are created, so that order fixes their indexes. The small helpers above setupUi keep
 * parent, object name and layout handling the same for all controls.
 */
#include "exportdialogform.h"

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

// The page starts without a parent; addWidget makes the stack its parent and owner. It also
// appends the page, so the order of the calls in setupUi gives the indexes: PDF 0, PNG 1, SVG 2,
// audio 3, MIDI 4, MusicXML 5, uncompressed 6.
QWidget* exportFormPage(QStackedWidget* stack, const char* name)
{
    auto page = new QWidget();
    page->setObjectName(name);
    stack->addWidget(page);
    return page;
}

// W needs a constructor that takes just the parent widget. The parent deletes the widget, so
// callers only keep a plain pointer. The object name is what findChild and style sheets go by.
template<typename W>
W* exportFormWidget(QWidget* parent, const char* name)
{
    auto w = new W(parent);
    w->setObjectName(name);
    return w;
}

// Word wrap lets a long hint break into lines instead of forcing the page, and with it the dialog,
// to the width of the whole sentence.
QLabel* exportFormHint(QWidget* parent, const char* name)
{
    auto l = exportFormWidget<QLabel>(parent, name);
    l->setWordWrap(true);
    return l;
}

// The range has to be set before the value: a new QSpinBox goes from 0 to 99, so a value of 300
// set first would be cut to 99 and stay there after the range is widened.
QSpinBox* exportFormDpiBox(QWidget* parent, const char* name, int min, int max, int value)
{
    auto box = exportFormWidget<QSpinBox>(parent, name);
    box->setRange(min, max);
    box->setValue(value);
    return box;
}

// A text-less radio button beside the label that clicks it.
void exportFormClickableRow(QGridLayout* grid, int row, QRadioButton* button, ClickableLabel* label)
{
    // The button takes column 0 and its label column 1 of the same row. animateClick presses and
    // releases the button as a mouse click would, so its signals are sent and the other buttons of
    // the group are cleared. With the button as context object, the connection ends when the
    // button is destroyed and the captured pointer is not used after that.
    grid->addWidget(button, row, 0);
    grid->addWidget(label, row, 1);
    QObject::connect(label, &ClickableLabel::clicked, button, [button]() { button->animateClick(); });
}

// The context has to be the one under which the texts stand in the translation files. Where no
// translation is found, translate returns the English source text, so a label is not left blank.
QString exportFormText(const char* text)
{
    return QCoreApplication::translate("ExportDialog", text);
}

}  // namespace

// To be called once per dialog, before any of the form's pointers is used: they are null until
// then, and a widget takes only one top-level layout.
void ExportDialogForm::setupUi(QDialog* dialog)
{
    // A name the caller has already given is kept.
    if (dialog->objectName().isEmpty()) {
        dialog->setObjectName("ExportDialog");
    }
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->resize(691, 383);
    dialog->setMinimumSize(595, 0);

    auto grid = new QGridLayout(dialog);
    auto typeRow = new QHBoxLayout();
    fileTypeLabel = exportFormWidget<QLabel>(dialog, "fileTypeLabel");
    typeRow->addWidget(fileTypeLabel);
    fileTypeComboBox = exportFormWidget<QComboBox>(dialog, "fileTypeComboBox");
    typeRow->addWidget(fileTypeComboBox, 1);
    // The outer grid has two columns. The type row and the button box span both; the score list
    // and the options lie side by side in row 1 and share the width equally through the column
    // stretches set below.
    grid->addLayout(typeRow, 0, 0, 1, 2);

    exportWhatGroupBox = exportFormWidget<QGroupBox>(dialog, "exportWhatGroupBox");
    auto whatLayout = new QVBoxLayout(exportWhatGroupBox);
    listWidget = exportFormWidget<QListWidget>(exportWhatGroupBox, "listWidget");
    whatLayout->addWidget(listWidget);
    auto selectRow = new QHBoxLayout();
    selectAllButton = exportFormWidget<QPushButton>(exportWhatGroupBox, "selectAllButton");
    selectRow->addWidget(selectAllButton);
    clearSelectionButton = exportFormWidget<QPushButton>(exportWhatGroupBox, "clearSelectionButton");
    selectRow->addWidget(clearSelectionButton);
    whatLayout->addLayout(selectRow);
    grid->addWidget(exportWhatGroupBox, 1, 0);

    exportOptionsGroupBox = exportFormWidget<QGroupBox>(dialog, "exportOptionsGroupBox");
    auto optionsLayout = new QVBoxLayout(exportOptionsGroupBox);
    pageStack = exportFormWidget<QStackedWidget>(exportOptionsGroupBox, "pageStack");
    optionsLayout->addWidget(pageStack);
    grid->addWidget(exportOptionsGroupBox, 1, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);

    // PDF
    pdfPage = exportFormPage(pageStack, "pdfPage");
    auto pdfLayout = new QGridLayout(pdfPage);
    pdfDpiLabel = exportFormWidget<QLabel>(pdfPage, "pdfDpiLabel");
    pdfLayout->addWidget(pdfDpiLabel, 0, 0);
    // Starts at 300 within 75 to 2400. The PNG box further down has limits of its own, 32 to 5000,
    // so a resolution that fits one of them may be clamped in the other: 4000 stays 4000 for PNG
    // but becomes 2400 for PDF.
    pdfDpiSpinbox = exportFormDpiBox(pdfPage, "pdfDpiSpinbox", 75, 2400, 300);
    pdfLayout->addWidget(pdfDpiSpinbox, 0, 1);
    // Radio buttons with the same parent exclude one another, so these two form a pair by being
    // children of pdfPage. Neither is checked here; the choice has to be set by the code that uses
    // the form.
    pdfSeparateFilesRadioButton = exportFormWidget<QRadioButton>(pdfPage, "pdfSeparateFilesRadioButton");
    pdfLayout->addWidget(pdfSeparateFilesRadioButton, 1, 0, 1, 2);
    pdfOneFileRadioButton = exportFormWidget<QRadioButton>(pdfPage, "pdfOneFileRadioButton");
    pdfLayout->addWidget(pdfOneFileRadioButton, 2, 0, 1, 2);
    // Row 3 is empty and takes all spare height, which keeps the options together at the top of
    // the page. The other pages do the same with a stretched empty row or a final addStretch; a
    // control added below has to move that row down.
    pdfLayout->setRowStretch(3, 1);

    // PNG
    pngPage = exportFormPage(pageStack, "pngPage");
    auto pngLayout = new QGridLayout(pngPage);
    pngDpiLabel = exportFormWidget<QLabel>(pngPage, "pngDpiLabel");
    pngLayout->addWidget(pngDpiLabel, 0, 0);
    pngDpiSpinbox = exportFormDpiBox(pngPage, "pngDpiSpinbox", 32, 5000, 360);
    pngLayout->addWidget(pngDpiSpinbox, 0, 1);
    pngTransparentBackgroundCheckBox = exportFormWidget<QCheckBox>(pngPage, "pngTransparentBackgroundCheckBox");
    pngLayout->addWidget(pngTransparentBackgroundCheckBox, 1, 0, 1, 2);
    pngHintLabel = exportFormHint(pngPage, "pngHintLabel");
    pngLayout->addWidget(pngHintLabel, 2, 0, 1, 2);
    pngLayout->setRowStretch(3, 1);

    // SVG
    svgPage = exportFormPage(pageStack, "svgPage");
    auto svgLayout = new QVBoxLayout(svgPage);
    svgHintLabel = exportFormHint(svgPage, "svgHintLabel");
    svgLayout->addWidget(svgHintLabel);
    svgLayout->addStretch(1);

    // audio
    audioPage = exportFormPage(pageStack, "audioPage");
    // One page serves the four audio types, so the type's index in the combo box and the page's
    // index part from here on: MP3, WAV, FLAC and OGG are entries 3 to 6 but all belong to page 3,
    // and MIDI, entry 7, belongs to page 4.
    auto audioLayout = new QGridLayout(audioPage);
    audioNormaliseCheckBox = exportFormWidget<QCheckBox>(audioPage, "audioNormaliseCheckBox");
    audioLayout->addWidget(audioNormaliseCheckBox, 0, 0, 1, 3);
    audioSampleRateLabel = exportFormWidget<QLabel>(audioPage, "audioSampleRateLabel");
    audioLayout->addWidget(audioSampleRateLabel, 1, 0);
    // Neither this box nor mp3BitRate gets entries from setupUi or retranslateUi. The dialog has
    // to add the rates before it can select one.
    audioSampleRate = exportFormWidget<QComboBox>(audioPage, "audioSampleRate");
    audioLayout->addWidget(audioSampleRate, 1, 1);
    audioHzLabel = exportFormWidget<QLabel>(audioPage, "audioHzLabel");
    audioLayout->addWidget(audioHzLabel, 1, 2);
    mp3BitRateLabel = exportFormWidget<QLabel>(audioPage, "mp3BitRateLabel");
    audioLayout->addWidget(mp3BitRateLabel, 2, 0);
    mp3BitRate = exportFormWidget<QComboBox>(audioPage, "mp3BitRate");
    audioLayout->addWidget(mp3BitRate, 2, 1);
    mp3kBitSLabel = exportFormWidget<QLabel>(audioPage, "mp3kBitSLabel");
    audioLayout->addWidget(mp3kBitSLabel, 2, 2);
    audioHintLabel = exportFormHint(audioPage, "audioHintLabel");
    audioLayout->addWidget(audioHintLabel, 3, 0, 1, 3);
    audioLayout->setRowStretch(4, 1);

    // MIDI
    midiPage = exportFormPage(pageStack, "midiPage");
    auto midiLayout = new QVBoxLayout(midiPage);
    midiExpandRepeats = exportFormWidget<QCheckBox>(midiPage, "midiExpandRepeats");
    midiLayout->addWidget(midiExpandRepeats);
    midiExportRPNs = exportFormWidget<QCheckBox>(midiPage, "midiExportRPNs");
    midiLayout->addWidget(midiExportRPNs);
    midiHintLabel = exportFormHint(midiPage, "midiHintLabel");
    midiLayout->addWidget(midiHintLabel);
    midiLayout->addStretch(1);

    // MusicXML
    musicxmlPage = exportFormPage(pageStack, "musicxmlPage");
    // The first three rows span both columns; the radio rows below them use column 0 for the
    // button and column 1 for the label, and column 1 takes the spare width so that the labels
    // stay next to their buttons.
    auto xmlLayout = new QGridLayout(musicxmlPage);
    musicxmlFileTypeLabel = exportFormWidget<QLabel>(musicxmlPage, "musicxmlFileTypeLabel");
    xmlLayout->addWidget(musicxmlFileTypeLabel, 0, 0, 1, 2);
    musicxmlFileTypeComboBox = exportFormWidget<QComboBox>(musicxmlPage, "musicxmlFileTypeComboBox");
    xmlLayout->addWidget(musicxmlFileTypeComboBox, 1, 0, 1, 2);
    label_2 = exportFormWidget<QLabel>(musicxmlPage, "label_2");
    xmlLayout->addWidget(label_2, 2, 0, 1, 2);
    // The four buttons of this page exclude one another because they share musicxmlPage as parent.
    // Given different parents, several could be checked at once.
    musicxmlExportAllLayout = exportFormWidget<QRadioButton>(musicxmlPage, "musicxmlExportAllLayout");
    musicxmlExportAllLayoutLabel = exportFormWidget<ClickableLabel>(musicxmlPage, "musicxmlExportAllLayoutLabel");
    exportFormClickableRow(xmlLayout, 3, musicxmlExportAllLayout, musicxmlExportAllLayoutLabel);
    musicxmlExportAllBreaks = exportFormWidget<QRadioButton>(musicxmlPage, "musicxmlExportAllBreaks");
    musicxmlExportAllBreaksLabel = exportFormWidget<ClickableLabel>(musicxmlPage, "musicxmlExportAllBreaksLabel");
    exportFormClickableRow(xmlLayout, 4, musicxmlExportAllBreaks, musicxmlExportAllBreaksLabel);
    musicxmlExportManualBreaks = exportFormWidget<QRadioButton>(musicxmlPage, "musicxmlExportManualBreaks");
    musicxmlExportManualBreaksLabel = exportFormWidget<ClickableLabel>(musicxmlPage, "musicxmlExportManualBreaksLabel");
    exportFormClickableRow(xmlLayout, 5, musicxmlExportManualBreaks, musicxmlExportManualBreaksLabel);
    musicxmlExportNoBreaks = exportFormWidget<QRadioButton>(musicxmlPage, "musicxmlExportNoBreaks");
    musicxmlExportNoBreaksLabel = exportFormWidget<ClickableLabel>(musicxmlPage, "musicxmlExportNoBreaksLabel");
    exportFormClickableRow(xmlLayout, 6, musicxmlExportNoBreaks, musicxmlExportNoBreaksLabel);
    xmlLayout->setColumnStretch(1, 1);
    xmlLayout->setRowStretch(7, 1);

    // uncompressed score file
    uncompressedPage = exportFormPage(pageStack, "uncompressedPage");
    auto uncompressedLayout = new QVBoxLayout(uncompressedPage);
    uncompressedHintLabel = exportFormHint(uncompressedPage, "uncompressedHintLabel");
    uncompressedLayout->addWidget(uncompressedHintLabel);
    uncompressedLayout->addStretch(1);

    buttonBox = exportFormWidget<QDialogButtonBox>(dialog, "buttonBox");
    buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    grid->addWidget(buttonBox, 2, 0, 1, 2);

    // The type and MusicXML boxes are empty until this call, which also gives the other controls
    // their first texts. It needs every widget above to exist, so a new control has to be created
    // before this line.
    retranslateUi(dialog);
    pageStack->setCurrentIndex(0);
    // These connections are looked up by name at run time in the dialog's real class, as QDialog
    // itself has no selectAll or clearSelection. ExportDialog declares both as slots. If one is
    // renamed there, this still compiles, but Qt only prints a warning and the button does
    // nothing.
    QObject::connect(buttonBox, SIGNAL(accepted()), dialog, SLOT(accept()));
    QObject::connect(buttonBox, SIGNAL(rejected()), dialog, SLOT(reject()));
    QObject::connect(selectAllButton, SIGNAL(clicked()), dialog, SLOT(selectAll()));
    QObject::connect(clearSelectionButton, SIGNAL(clicked()), dialog, SLOT(clearSelection()));
}

// Can be called again after a change of language, but not before setupUi, since it uses the
// widgets without checking them.
void ExportDialogForm::retranslateUi(QDialog* dialog)
{
    dialog->setWindowTitle(exportFormText("Export"));
    fileTypeLabel->setText(exportFormText("Export To:"));
    // Clearing drops the current choice, and the first entry added becomes the current one. After
    // a later call the box therefore stands on PDF, with its index signals sent on the way; a
    // caller that wants to keep the chosen type has to save its index and set it again.
    fileTypeComboBox->clear();
    // The place in this list is the type's index: PDF 0, MP3 3, MIDI 7, MusicXML 8, uncompressed
    // 9. It is the same order as that of the names given for ExportDialog::setType, so an entry
    // put in between shifts all those after it.
    for (const char* t : { "PDF File", "PNG Images", "SVG Images", "MP3 Audio", "WAV Audio", "FLAC Audio", "OGG Audio",
                           "MIDI", "MusicXML", "Uncompressed Cantovia File" }) {
        fileTypeComboBox->addItem(exportFormText(t));
    }
    exportWhatGroupBox->setTitle(exportFormText("What to export"));
    selectAllButton->setText(exportFormText("Select all"));
    selectAllButton->setAccessibleName(exportFormText("Select all"));
    selectAllButton->setAccessibleDescription(exportFormText("Select the score and all parts"));
    clearSelectionButton->setText(exportFormText("Clear selection"));
    clearSelectionButton->setAccessibleName(exportFormText("Select nothing"));
    clearSelectionButton->setAccessibleDescription(exportFormText("Select nothing"));
    exportOptionsGroupBox->setTitle(exportFormText("Export options"));

    for (QSpinBox* box : { pdfDpiSpinbox, pngDpiSpinbox }) {
        // The suffix is only shown in the field, as in "300DPI"; value() still returns the plain
        // number.
        box->setSuffix(exportFormText("DPI"));
        box->setAccessibleName(exportFormText("Resolution DPI"));
        box->setAccessibleDescription(exportFormText("Choose resolution DPI"));
    }
    pdfDpiLabel->setText(exportFormText("Resolution:"));
    pdfSeparateFilesRadioButton->setText(exportFormText("Export each score as a separate file"));
    pdfOneFileRadioButton->setText(exportFormText("All scores combined into one file"));
    pngDpiLabel->setText(exportFormText("Resolution:"));
    pngTransparentBackgroundCheckBox->setText(exportFormText("Transparent background"));
    pngTransparentBackgroundCheckBox->setAccessibleName(exportFormText("Transparent background"));
    pngHintLabel->setText(exportFormText("Each page of the selected scores will be exported as a separate PNG file."));
    svgHintLabel->setText(exportFormText("Each page of the selected scores will be exported as a separate SVG file."));

    audioNormaliseCheckBox->setText(exportFormText("Normalize"));
    audioSampleRateLabel->setText(exportFormText("Sample rate:"));
    audioSampleRate->setAccessibleName(exportFormText("Sample rate"));
    audioSampleRate->setAccessibleDescription(exportFormText("Choose sample rate"));
    audioHzLabel->setText(exportFormText("Hz"));
    mp3BitRateLabel->setText(exportFormText("MP3 Bitrate:"));
    mp3BitRate->setAccessibleName(exportFormText("MP3 Bitrate"));
    mp3BitRate->setAccessibleDescription(exportFormText("Choose MP3 Bitrate"));
    mp3kBitSLabel->setText(exportFormText("kBit/s"));
    // The source text is the key of the translation, down to the blank at its end. A change to it
    // loses the existing translations.
    audioHintLabel->setText(exportFormText("Each selected score will be exported as a separate audio file. "));

    midiExpandRepeats->setText(exportFormText("Expand repeats"));
    midiExportRPNs->setText(exportFormText("Export RPNs"));
    midiHintLabel->setText(exportFormText("Each selected score will be exported as a separate MIDI file. "));

    musicxmlFileTypeLabel->setText(exportFormText("MusicXML file type:"));
    // As with the file types, refilling puts the choice back to the first entry. The indexes are 0
    // for compressed, 1 for uncompressed and 2 for the outdated uncompressed form.
    musicxmlFileTypeComboBox->clear();
    for (const char* t : { "Compressed", "Uncompressed", "Uncompressed (outdated)" }) {
        musicxmlFileTypeComboBox->addItem(exportFormText(t));
    }
    label_2->setText(exportFormText("Include in export:"));
    musicxmlExportAllLayoutLabel->setText(exportFormText("All layout"));
    musicxmlExportAllBreaksLabel->setText(exportFormText("System and page breaks"));
    musicxmlExportManualBreaksLabel->setText(exportFormText("Manually added system and page breaks only"));
    musicxmlExportNoBreaksLabel->setText(exportFormText("No system or page breaks"));

    uncompressedHintLabel->setText(
        exportFormText("Each selected score will be exported to a separate uncompressed Cantovia file. "));
}

}  // namespace Cv
