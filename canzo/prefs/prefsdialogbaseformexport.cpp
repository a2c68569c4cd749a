/*
 * Builds the export, shortcuts, update and advanced tabs of the preferences dialog and fills in
 * their wording. Four setup methods each create one page, keep its widgets in the form's members
 * and append it to General. A single retranslate method serves all four pages and dereferences
 * their members directly, so all four setups have to come before it. Besides writing text, that
 * method selects an MP3 bit rate and empties the shortcut filter, so running it again also resets
 * those two.
 */
#include "prefsdialogbaseform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "prefsformhelpers.h"

namespace Cv {

// Arranges the export options in a grid two columns wide: PNG and PDF in row 0, MIDI and audio in
// row 1, MusicXML across row 3. Translatable wording is left out and comes from
// retranslateExportPages().
void PrefsDialogBaseForm::setupExportPage()
{
    using namespace PrefsForm;
    tabExport = make<QWidget>(nullptr, "tabExport");
    gridLayout_3 = new QGridLayout(tabExport);
    gridLayout_3->setObjectName(QStringLiteral("gridLayout_3"));

    groupBox_png = make<QGroupBox>(tabExport, "groupBox_png");
    // Format names such as this read the same in any language, so they are set once during setup
    // and the retranslate method leaves them out.
    groupBox_png->setTitle(QStringLiteral("PNG"));
    gridLayout_8 = new QGridLayout(groupBox_png);
    gridLayout_8->setObjectName(QStringLiteral("gridLayout_8"));
    label_pngResolution = makeLabel(groupBox_png, "label_pngResolution");
    gridLayout_8->addWidget(label_pngResolution, 0, 0);
    pngResolution = make<QSpinBox>(groupBox_png, "pngResolution");
    // Must precede setValue(): with the spin box's default maximum of 99, the value 360 would be
    // cut to 99. The PDF resolution below depends on the same order.
    pngResolution->setRange(32, 5000);
    pngResolution->setValue(360);
    gridLayout_8->addWidget(pngResolution, 0, 1);
    gridLayout_8->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 2);
    pngTransparent = make<QCheckBox>(groupBox_png, "pngTransparent");
    gridLayout_8->addWidget(pngTransparent, 1, 0);
    gridLayout_3->addWidget(groupBox_png, 0, 0);

    groupBox_pdf = make<QGroupBox>(tabExport, "groupBox_pdf");
    groupBox_pdf->setTitle(QStringLiteral("PDF"));
    horizontalLayout_4 = new QHBoxLayout(groupBox_pdf);
    horizontalLayout_4->setObjectName(QStringLiteral("horizontalLayout_4"));
    label_pdfResolution = makeLabel(groupBox_pdf, "label_pdfResolution");
    horizontalLayout_4->addWidget(label_pdfResolution);
    exportPdfDpi = make<QSpinBox>(groupBox_pdf, "exportPdfDpi");
    exportPdfDpi->setRange(75, 2400);
    exportPdfDpi->setValue(300);
    horizontalLayout_4->addWidget(exportPdfDpi);
    // The stretch takes the spare width, as the spacer item does in the PNG grid, so the field
    // stays next to its label.
    horizontalLayout_4->addStretch();
    gridLayout_3->addWidget(groupBox_pdf, 0, 1);

    groupBox_midi = make<QGroupBox>(tabExport, "groupBox_midi");
    groupBox_midi->setTitle(QStringLiteral("MIDI"));
    groupBox_midi->setAccessibleName(QStringLiteral("MIDI"));
    verticalLayout_2 = new QVBoxLayout(groupBox_midi);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    expandRepeats = make<QCheckBox>(groupBox_midi, "expandRepeats");
    verticalLayout_2->addWidget(expandRepeats);
    exportRPNs = make<QCheckBox>(groupBox_midi, "exportRPNs");
    verticalLayout_2->addWidget(exportRPNs);
    gridLayout_3->addWidget(groupBox_midi, 1, 0);

    groupBox_audio = make<QGroupBox>(tabExport, "groupBox_audio");
    gridLayout_15 = new QGridLayout(groupBox_audio);
    gridLayout_15->setObjectName(QStringLiteral("gridLayout_15"));
    normalize = make<QCheckBox>(groupBox_audio, "normalize");
    gridLayout_15->addWidget(normalize, 0, 0, 1, 3);
    label_sampleRate = makeLabel(groupBox_audio, "label_sampleRate");
    gridLayout_15->addWidget(label_sampleRate, 1, 0);
    exportAudioSampleRate = make<QComboBox>(groupBox_audio, "exportAudioSampleRate");
    // The entries are bare numbers, with the unit in a label of its own, so the text of the
    // current entry can be parsed directly as a number. Qt selects the first entry added to an
    // empty list, so 32000 is current until something else is chosen.
    exportAudioSampleRate->addItems({ "32000", "44100", "48000" });
    gridLayout_15->addWidget(exportAudioSampleRate, 1, 2);
    label_Hz = makeLabel(groupBox_audio, "label_Hz");
    gridLayout_15->addWidget(label_Hz, 1, 3);
    exportMp3BitRateLabel = makeLabel(groupBox_audio, "exportMp3BitRateLabel");
    gridLayout_15->addWidget(exportMp3BitRateLabel, 2, 0);
    exportMp3BitRate = make<QComboBox>(groupBox_audio, "exportMp3BitRate");
    // The first entry, 32, is current after this call. retranslateExportPages() then moves the
    // selection to 128, which is index 8, and finds it by its text, so entries can be added
    // without adjusting an index there.
    exportMp3BitRate->addItems(
        { "32", "40", "48", "56", "64", "80", "96", "112", "128", "160", "192", "224", "256", "320" });
    gridLayout_15->addWidget(exportMp3BitRate, 2, 2);
    exportMp3BitRateUnit = makeLabel(groupBox_audio, "exportMp3BitRateUnit");
    gridLayout_15->addWidget(exportMp3BitRateUnit, 2, 3);
    gridLayout_15->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 4);
    gridLayout_3->addWidget(groupBox_audio, 1, 1);

    // Despite its name, this member is the MusicXML group, holding the choices for exporting
    // layout and breaks. It has nothing to do with the MP3 bit rate, which sits in the audio
    // group.
    exportMp3VBR = make<QGroupBox>(tabExport, "exportMp3VBR");
    exportMp3VBR->setTitle(QStringLiteral("MusicXML"));
    exportMp3VBR->setAccessibleName(QStringLiteral("MusicXML"));
    verticalLayout_14 = new QVBoxLayout(exportMp3VBR);
    verticalLayout_14->setObjectName(QStringLiteral("verticalLayout_14"));
    // The four radio buttons exclude one another through their common parent. None is checked
    // here, so the group starts without a choice until one is set.
    exportAllLayouts = make<QRadioButton>(exportMp3VBR, "exportAllLayouts");
    verticalLayout_14->addWidget(exportAllLayouts);
    exportAllBreaks = make<QRadioButton>(exportMp3VBR, "exportAllBreaks");
    verticalLayout_14->addWidget(exportAllBreaks);
    exportManualBreaks = make<QRadioButton>(exportMp3VBR, "exportManualBreaks");
    verticalLayout_14->addWidget(exportManualBreaks);
    exportNoBreaks = make<QRadioButton>(exportMp3VBR, "exportNoBreaks");
    verticalLayout_14->addWidget(exportNoBreaks);
    gridLayout_3->addWidget(exportMp3VBR, 3, 0, 1, 2);

    gridLayout_3->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 4, 0, 1, 2);
    General->addTab(tabExport, QString());
}

// Creates a page with the shortcut tree above a single row of buttons and a filter field. The tree
// is left empty and its header gets its labels on retranslation.
void PrefsDialogBaseForm::setupShortcutsPage()
{
    using namespace PrefsForm;
    tabShortcuts = make<QWidget>(nullptr, "tabShortcuts");
    vboxLayout = new QVBoxLayout(tabShortcuts);
    vboxLayout->setObjectName(QStringLiteral("vboxLayout"));
    vboxLayout->setSpacing(6);
    vboxLayout->setContentsMargins(9, 9, 9, 9);
    shortcutList = make<QTreeWidget>(tabShortcuts, "shortcutList");
    shortcutList->setColumnCount(2);
    shortcutList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    shortcutList->setAlternatingRowColors(true);
    shortcutList->setRootIsDecorated(true);
    // Lets the view measure one row and reuse the height for the rest, which speeds up long lists.
    // It holds as long as all items are equally tall, so an item with a larger font or several
    // lines would be drawn wrongly.
    shortcutList->setUniformRowHeights(true);
    shortcutList->setItemsExpandable(true);
    // With sorting on, Qt may move an item as soon as it is inserted or its sort text changes.
    // Code that fills or edits the tree should hold on to item pointers and not to row numbers.
    shortcutList->setSortingEnabled(true);
    shortcutList->setAllColumnsShowFocus(true);
    vboxLayout->addWidget(shortcutList);

    // Created without a parent; addLayout() below passes it to vboxLayout. Its margins are zero
    // because the outer layout already supplies 9 on each side.
    hboxLayout2 = new QHBoxLayout();
    hboxLayout2->setObjectName(QStringLiteral("hboxLayout2"));
    hboxLayout2->setSpacing(6);
    hboxLayout2->setContentsMargins(0, 0, 0, 0);
    resetShortcut = make<QPushButton>(tabShortcuts, "resetShortcut");
    hboxLayout2->addWidget(resetShortcut);
    saveShortcutList = make<QPushButton>(tabShortcuts, "saveShortcutList");
    hboxLayout2->addWidget(saveShortcutList);
    loadShortcutList = make<QPushButton>(tabShortcuts, "loadShortcutList");
    hboxLayout2->addWidget(loadShortcutList);
    clearShortcut = make<QPushButton>(tabShortcuts, "clearShortcut");
    hboxLayout2->addWidget(clearShortcut);
    defineShortcut = make<QPushButton>(tabShortcuts, "defineShortcut");
    hboxLayout2->addWidget(defineShortcut);
    filterShortcuts = make<QLineEdit>(tabShortcuts, "filterShortcuts");
    hboxLayout2->addWidget(filterShortcuts);
    // Separates the print button from the others: spare width gathers here and pushes it to the
    // right edge.
    hboxLayout2->addStretch();
    printShortcuts = make<QPushButton>(tabShortcuts, "printShortcuts");
    hboxLayout2->addWidget(printShortcuts);
    vboxLayout->addLayout(hboxLayout2);
    General->addTab(tabShortcuts, QString());
}

// Creates the page with the two start-up check options in one group box. The expanding spacer sits
// inside the group, so the box fills the page while its check boxes stay at the top.
void PrefsDialogBaseForm::setupUpdatePage()
{
    using namespace PrefsForm;
    tabUpdate = make<QWidget>(nullptr, "tabUpdate");
    verticalLayout_9 = new QVBoxLayout(tabUpdate);
    verticalLayout_9->setObjectName(QStringLiteral("verticalLayout_9"));
    groupBox_update = make<QGroupBox>(tabUpdate, "groupBox_update");
    gridLayout_6 = new QGridLayout(groupBox_update);
    gridLayout_6->setObjectName(QStringLiteral("gridLayout_6"));
    checkUpdateStartup = make<QCheckBox>(groupBox_update, "checkUpdateStartup");
    gridLayout_6->addWidget(checkUpdateStartup, 0, 0);
    checkExtensionsUpdateStartup = make<QCheckBox>(groupBox_update, "checkExtensionsUpdateStartup");
    gridLayout_6->addWidget(checkExtensionsUpdateStartup, 1, 0);
    gridLayout_6->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 3, 0);
    verticalLayout_9->addWidget(groupBox_update);
    General->addTab(tabUpdate, QString());
}

// Creates the page with its reset button and search field. The button row lies in
// advancedTabLayout, which itself lies in the page's layout; widgets appended to advancedTabLayout
// later appear beneath that row.
void PrefsDialogBaseForm::setupAdvancedPage()
{
    using namespace PrefsForm;
    tabAdvanced = make<QWidget>(nullptr, "tabAdvanced");
    verticalLayout_3 = new QVBoxLayout(tabAdvanced);
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    advancedTabLayout = new QVBoxLayout();
    advancedTabLayout->setObjectName(QStringLiteral("advancedTabLayout"));
    horizontalLayout_6 = new QHBoxLayout();
    horizontalLayout_6->setObjectName(QStringLiteral("horizontalLayout_6"));
    resetPreference = make<QPushButton>(tabAdvanced, "resetPreference");
    horizontalLayout_6->addWidget(resetPreference);
    advancedSearch = make<QLineEdit>(tabAdvanced, "advancedSearch");
    // With Maximum, the size hint becomes the upper limit, so the field never grows wider than
    // that and the stretch after it takes the remaining width.
    advancedSearch->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    advancedSearch->setClearButtonEnabled(true);
    horizontalLayout_6->addWidget(advancedSearch);
    horizontalLayout_6->addStretch();
    advancedTabLayout->addLayout(horizontalLayout_6);
    verticalLayout_3->addLayout(advancedTabLayout);
    General->addTab(tabAdvanced, QString());
}

// Writes the wording of all four pages, so every one of their setup methods must have run. Saved
// settings and user input should be applied after this call, because it also changes the bit rate
// selection and the filter text.
void PrefsDialogBaseForm::retranslateExportPages()
{
    using namespace PrefsForm;
    label_pngResolution->setText(tr("Resolution:"));
    pngResolution->setSuffix(tr("DPI"));
    accessible(pngResolution, "Resolution DPI", "Choose resolution DPI");
    pngTransparent->setText(tr("Transparent background"));
    accessible(pngTransparent, "Transparent background");
    label_pdfResolution->setText(tr("Resolution:"));
    exportPdfDpi->setSuffix(tr("DPI"));
    accessible(exportPdfDpi, "Resolution DPI", "Choose resolution DPI");
    expandRepeats->setText(tr("Expand repeats"));
    exportRPNs->setText(tr("Export RPNs"));
    groupBox_audio->setTitle(tr("Audio"));
    accessible(groupBox_audio, "Audio");
    normalize->setText(tr("Normalize"));
    label_sampleRate->setText(tr("Sample rate:"));
    accessible(exportAudioSampleRate, "Sample rate", "Choose sample rate");
    label_Hz->setText(tr("Hz"));
    exportMp3BitRateLabel->setText(tr("MP3 Bitrate:"));
    const int bitRate = exportMp3BitRate->findText(tr("128"));
    // findText() returns -1 if no entry matches the translated string exactly, and
    // setCurrentIndex(-1) would leave the box with no selection. The test keeps the current entry
    // in that case. When the text is found, the selection returns to 128 on every run, whatever
    // was chosen before.
    if (bitRate != -1) {
        exportMp3BitRate->setCurrentIndex(bitRate);
    }
    exportMp3BitRateUnit->setText(tr("kBit/s"));
    exportAllLayouts->setText(tr("Export all layout"));
    exportAllBreaks->setText(tr("Export all system and page breaks"));
    exportManualBreaks->setText(tr("Export manually added system and page breaks only"));
    exportNoBreaks->setText(tr("Do not export system or page breaks"));

    // The order matches the tree's two columns: action in column 0, its shortcut in column 1.
    shortcutList->setHeaderLabels({ tr("Action"), tr("Shortcut") });
    accessible(shortcutList, "Shortcuts table", "Here you can configure shortcuts for actions");
    resetShortcut->setText(tr("Reset Shortcut to Default"));
    accessible(resetShortcut, nullptr, "Resets the shortcuts to their default assignment");
    saveShortcutList->setText(tr("Save"));
    accessible(saveShortcutList, nullptr, "Saves a Shortcut List");
    loadShortcutList->setText(tr("Load…"));
    accessible(loadShortcutList, nullptr, "Loads a Shortcut List");
    clearShortcut->setText(tr("Clear"));
    accessible(clearShortcut, nullptr, "Clears the shortcut assignment for the selected action");
    defineShortcut->setText(tr("Define…"));
    accessible(defineShortcut, nullptr, "Opens a dialog for defining a new shortcut for the selected action");
    filterShortcuts->setInputMask(QString());
    // Empties the filter, so text typed earlier is lost when the page is retranslated. The
    // placeholder set next is visible only while the field is empty.
    filterShortcuts->setText(QString());
    filterShortcuts->setPlaceholderText(tr("Search"));
    printShortcuts->setText(tr("Print"));
    accessible(printShortcuts, nullptr, "Print the shortcuts list");

    groupBox_update->setTitle(tr("Automatic Update Check"));
    accessible(groupBox_update, "Automatic Update Check");
    checkUpdateStartup->setText(tr("Check for new version of Cantovia"));
    checkExtensionsUpdateStartup->setText(tr("Check for new version of Cantovia extensions"));

    resetPreference->setText(tr("Reset to default"));
    resetPreference->setToolTip(tr("Select a preference to reset to default value"));
    accessible(resetPreference, nullptr, "Select a preference to reset to default value");
    advancedSearch->setPlaceholderText(tr("Search"));
}

}  // namespace Cv
