/*
 * Builds the score, I/O and import tabs of the preferences dialog in code and fills in their
 * texts. Each setup method creates a page, stores its controls in members of the form, arranges
 * them in nested layouts and appends the page to General, which must exist by then.
 * retranslateScoreIOImportPages() goes through those members afterwards and sets the translated
 * titles, labels, tooltips and accessible texts, so the three setup methods have to run before it.
 * The work here is construction only: no signal is connected and no preference is read or written.
 */
#include "prefsdialogbaseform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "prefsformhelpers.h"
#include "controls/radiobuttongroupbox.h"

namespace Cv {

// Lays out the page as a grid with one column: the default files in row 0, the view options in row
// 1 and a spacer in row 3. The group boxes and labels stay without visible text until
// retranslateScoreIOImportPages() runs.
void PrefsDialogBaseForm::setupScorePage()
{
    using namespace PrefsForm;
    // The page starts without a parent because addTab() at the end of the method hands it to
    // General, which owns it from then on. Leaving the method before that call would strand the
    // page and everything built on it.
    tabScore = make<QWidget>(nullptr, "tabScore");
    gridLayout61 = new QGridLayout(tabScore);
    gridLayout61->setObjectName(QStringLiteral("gridLayout61"));

    groupBox_defaultFiles = make<QGroupBox>(tabScore, "groupBox_defaultFiles");
    // Passing the group box to the constructor installs the layout on it at once. A widget takes
    // just one layout, so a second one built the same way would be refused by Qt with a warning.
    _23 = new QGridLayout(groupBox_defaultFiles);
    _23->setObjectName(QStringLiteral("_23"));
    _23->setHorizontalSpacing(3);
    _23->setVerticalSpacing(0);
    _23->setContentsMargins(3, 3, 3, 3);
    // Describes one line of the file grid through pointers to members, so that the loop below can
    // both create the widgets and store them in the form's own fields. The fields have to be
    // assigned here because the retranslation dereferences them by name.
    struct FileRow {
        QLabel* PrefsDialogBaseForm::*label;
        const char* labelName;
        QLineEdit* PrefsDialogBaseForm::*field;
        const char* fieldName;
        QToolButton* PrefsDialogBaseForm::*button;
        const char* buttonName;
        bool strongFocus;
    };
    // The order of the entries is the order on screen, as the loop counts rows from 0. The fifth
    // entry, for example, puts label_style, defaultStyle and defaultStyleButton in row 4, columns
    // 0, 1 and 2.
    const FileRow files[] = {
        { &PrefsDialogBaseForm::label_instrumentList1, "label_instrumentList1", &PrefsDialogBaseForm::instrumentList1,
          "instrumentList1", &PrefsDialogBaseForm::instrumentList1Button, "instrumentList1Button", true },
        { &PrefsDialogBaseForm::label_instrumentList2, "label_instrumentList2", &PrefsDialogBaseForm::instrumentList2,
          "instrumentList2", &PrefsDialogBaseForm::instrumentList2Button, "instrumentList2Button", true },
        { &PrefsDialogBaseForm::label_scoreOrderList1, "label_scoreOrderList1", &PrefsDialogBaseForm::scoreOrderList1,
          "scoreOrderList1", &PrefsDialogBaseForm::scoreOrderList1Button, "scoreOrderList1Button", false },
        { &PrefsDialogBaseForm::label_scoreOrderList2, "label_scoreOrderList2", &PrefsDialogBaseForm::scoreOrderList2,
          "scoreOrderList2", &PrefsDialogBaseForm::scoreOrderList2Button, "scoreOrderList2Button", false },
        { &PrefsDialogBaseForm::label_style, "label_style", &PrefsDialogBaseForm::defaultStyle, "defaultStyle",
          &PrefsDialogBaseForm::defaultStyleButton, "defaultStyleButton", true },
        { &PrefsDialogBaseForm::label_styleForPart, "label_styleForPart", &PrefsDialogBaseForm::partStyle, "partStyle",
          &PrefsDialogBaseForm::partStyleButton, "partStyleButton", true },
    };
    int row = 0;
    for (const FileRow& f : files) {
        // The expression this->*f.label names the member itself, not a copy, so the assignment
        // sets the form's field. For the first entry it has the same effect as assigning
        // label_instrumentList1 directly.
        this->*f.label = makeLabel(groupBox_defaultFiles, f.labelName, true);
        _23->addWidget(this->*f.label, row, 0);
        this->*f.field = make<QLineEdit>(groupBox_defaultFiles, f.fieldName);
        _23->addWidget(this->*f.field, row, 1);
        // With strongFocus false the button keeps the default policy of QToolButton, which takes
        // focus by Tab but not by a click. With true it takes focus either way.
        this->*f.button = browseButton(groupBox_defaultFiles, f.buttonName, f.strongFocus);
        _23->addWidget(this->*f.button, row, 2);
        ++row;
    }
    gridLayout61->addWidget(groupBox_defaultFiles, 0, 0);

    groupBox_view = make<QGroupBox>(tabScore, "groupBox_view");
    gridLayout_7 = new QGridLayout(groupBox_view);
    gridLayout_7->setObjectName(QStringLiteral("gridLayout_7"));
    showMidiControls = make<QCheckBox>(groupBox_view, "showMidiControls");
    gridLayout_7->addWidget(showMidiControls, 0, 0);
    gridLayout61->addWidget(groupBox_view, 1, 0);
    // The vertical policy is Expanding, so this row takes up the spare height and the group boxes
    // stay together at the top. The layout owns the spacer and deletes it. Row 2 holds nothing.
    gridLayout61->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 3, 0);
    // addTab() appends, so the position of the page among the tabs follows from the order in which
    // the setup methods are called. The title is left empty at this point.
    General->addTab(tabScore, QString());
}

// Stacks the status text, one box for each of the four drivers and the audio engine box from top
// to bottom. Every driver box is created here whatever the platform; nothing in this method hides
// or disables one.
void PrefsDialogBaseForm::setupIOPage()
{
    using namespace PrefsForm;
    tabIO = make<QWidget>(nullptr, "tabIO");
    verticalLayout_8 = new QVBoxLayout(tabIO);
    verticalLayout_8->setObjectName(QStringLiteral("verticalLayout_8"));

    audioStatus = make<QLabel>(tabIO, "audioStatus");
    // Wrapping lets a long status message grow downwards instead of widening the dialog, and the
    // mouse selection flag lets the user copy the message.
    audioStatus->setWordWrap(true);
    audioStatus->setTextInteractionFlags(Qt::TextSelectableByMouse);
    verticalLayout_8->addWidget(audioStatus);

    pulseaudioDriver = make<RadioButtonGroupBox>(tabIO, "pulseaudioDriver");
    // PulseAudio and PortAudio are names that stay the same in every language, so these titles are
    // set once here and the retranslation leaves them alone. The ALSA and JACK titles go through
    // tr() there instead.
    pulseaudioDriver->setTitle(QStringLiteral("PulseAudio"));
    pulseaudioDriver->setFlat(false);
    // This box gets no layout and no controls, so there is no content to give it height; the
    // minimum keeps it from being squeezed below 30 pixels.
    pulseaudioDriver->setMinimumHeight(30);
    pulseaudioDriver->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    pulseaudioDriver->setCheckable(true);
    verticalLayout_8->addWidget(pulseaudioDriver);

    portaudioDriver = make<RadioButtonGroupBox>(tabIO, "portaudioDriver");
    portaudioDriver->setTitle(QStringLiteral("PortAudio"));
    portaudioDriver->setCheckable(true);
    // The grid leaves gaps in its numbering: row 1 and columns 3 and 5 hold nothing. Rows 0 and 2
    // line up because labels use columns 0 and 2 and combo boxes use columns 1 and 4 in both, so a
    // control that is moved needs its counterpart moved too.
    gridLayout7 = new QGridLayout(portaudioDriver);
    gridLayout7->setObjectName(QStringLiteral("gridLayout7"));
    portAudioApiLabel = makeLabel(portaudioDriver, "portAudioApiLabel", true);
    gridLayout7->addWidget(portAudioApiLabel, 0, 0);
    portaudioApi = make<QComboBox>(portaudioDriver, "portaudioApi");
    // Both PortAudio combo boxes and the spacer in column 6 are Expanding horizontally, so they
    // share the extra width when the dialog grows, while Fixed holds the height at the size hint.
    portaudioApi->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    gridLayout7->addWidget(portaudioApi, 0, 1);
    portAudioDeviceLabel = makeLabel(portaudioDriver, "portAudioDeviceLabel", true);
    gridLayout7->addWidget(portAudioDeviceLabel, 0, 2);
    portaudioDevice = make<QComboBox>(portaudioDriver, "portaudioDevice");
    portaudioDevice->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    gridLayout7->addWidget(portaudioDevice, 0, 4);
    gridLayout7->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 6);
    portMidiInputLabel = makeLabel(portaudioDriver, "portMidiInputLabel");
    gridLayout7->addWidget(portMidiInputLabel, 2, 0);
    portMidiInput = make<QComboBox>(portaudioDriver, "portMidiInput");
    portMidiInput->setMinimumHeight(25);
    gridLayout7->addWidget(portMidiInput, 2, 1);
    portMidiOutputLabel = makeLabel(portaudioDriver, "portMidiOutputLabel");
    gridLayout7->addWidget(portMidiOutputLabel, 2, 2);
    portMidiOutput = make<QComboBox>(portaudioDriver, "portMidiOutput");
    portMidiOutput->setMinimumHeight(25);
    gridLayout7->addWidget(portMidiOutput, 2, 4);
    // Created without a parent, this layout belongs to nobody until addLayout() below gives it to
    // gridLayout7. Its label and spin box are therefore made directly on portaudioDriver.
    horizontalLayout_5 = new QHBoxLayout();
    horizontalLayout_5->setObjectName(QStringLiteral("horizontalLayout_5"));
    portMidiOutputLatencyLabel = makeLabel(portaudioDriver, "portMidiOutputLatencyLabel");
    horizontalLayout_5->addWidget(portMidiOutputLatencyLabel);
    portMidiOutputLatencyMilliseconds = make<QSpinBox>(portaudioDriver, "portMidiOutputLatencyMilliseconds");
    // Without this call the default limit of 99 would apply, and setting a latency of 250 would
    // silently store 99. Values above 999 are cut to 999 in the same way.
    portMidiOutputLatencyMilliseconds->setRange(0, 999);
    portMidiOutputLatencyMilliseconds->setDisplayIntegerBase(10);
    horizontalLayout_5->addWidget(portMidiOutputLatencyMilliseconds);
    gridLayout7->addLayout(horizontalLayout_5, 2, 6);
    verticalLayout_8->addWidget(portaudioDriver);

    alsaDriver = make<RadioButtonGroupBox>(tabIO, "alsaDriver");
    alsaDriver->setCheckable(true);
    // Of the four driver boxes, this is the one whose checked state is set by an explicit call
    // during setup.
    alsaDriver->setChecked(true);
    gridLayout_5 = new QGridLayout(alsaDriver);
    gridLayout_5->setObjectName(QStringLiteral("gridLayout_5"));
    alsaDeviceLabel = makeLabel(alsaDriver, "alsaDeviceLabel");
    gridLayout_5->addWidget(alsaDeviceLabel, 0, 0);
    alsaDevice = make<QLineEdit>(alsaDriver, "alsaDevice");
    // This is the name of an ALSA device, not a text for the reader, so it must not be translated.
    alsaDevice->setText(QStringLiteral("default"));
    gridLayout_5->addWidget(alsaDevice, 0, 1);
    alsaSampleRateLabel = makeLabel(alsaDriver, "alsaSampleRateLabel", true);
    gridLayout_5->addWidget(alsaSampleRateLabel, 1, 0);
    alsaSampleRate = make<QComboBox>(alsaDriver, "alsaSampleRate");
    // Adding to an empty combo box makes its first entry current, so 192000 stays selected until
    // another rate is set. The entries carry text without item data, so a rate has to be looked up
    // by its text and converted from it.
    alsaSampleRate->addItems({ "192000", "96000", "88200", "48000", "44100", "32000", "22050" });
    gridLayout_5->addWidget(alsaSampleRate, 1, 1);
    alsaSampleRateHzLabel = makeLabel(alsaDriver, "alsaSampleRateHzLabel");
    gridLayout_5->addWidget(alsaSampleRateHzLabel, 1, 2);
    gridLayout_5->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 3);
    alsaFragmentsLabel = makeLabel(alsaDriver, "alsaFragmentsLabel", true);
    gridLayout_5->addWidget(alsaFragmentsLabel, 1, 4);
    alsaFragments = make<QSpinBox>(alsaDriver, "alsaFragments");
    // The spin box clamps to this range, so setting 1 gives 2 and setting 10 gives 8. The value 3
    // is what it holds until another one is set.
    alsaFragments->setRange(2, 8);
    alsaFragments->setValue(3);
    gridLayout_5->addWidget(alsaFragments, 1, 5);
    alsaPeriodLabel = makeLabel(alsaDriver, "alsaPeriodLabel", true);
    gridLayout_5->addWidget(alsaPeriodLabel, 1, 6);
    alsaPeriodSize = make<QComboBox>(alsaDriver, "alsaPeriodSize");
    // The sizes halve from entry to entry, from 4096 down to 64, and as above the first entry
    // becomes the current one.
    alsaPeriodSize->addItems({ "4096", "2048", "1024", "512", "256", "128", "64" });
    gridLayout_5->addWidget(alsaPeriodSize, 1, 7);
    gridLayout_5->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 8);
    verticalLayout_8->addWidget(alsaDriver);

    jackDriver = make<RadioButtonGroupBox>(tabIO, "jackDriver");
    jackDriver->setCheckable(true);
    gridLayout71 = new QGridLayout(jackDriver);
    gridLayout71->setObjectName(QStringLiteral("gridLayout71"));
    useJackAudio = make<QCheckBox>(jackDriver, "useJackAudio");
    useJackAudio->setChecked(false);
    // Spans columns 0 and 1 so that a long text here does not widen column 0, which it shares with
    // useJackTransport in the next row. useJackMidi and becomeTimebaseMaster then line up in
    // column 2.
    gridLayout71->addWidget(useJackAudio, 0, 0, 1, 2);
    useJackMidi = make<QCheckBox>(jackDriver, "useJackMidi");
    gridLayout71->addWidget(useJackMidi, 0, 2);
    rememberLastMidiConnections = make<QCheckBox>(jackDriver, "rememberLastMidiConnections");
    rememberLastMidiConnections->setChecked(false);
    gridLayout71->addWidget(rememberLastMidiConnections, 0, 3);
    useJackTransport = make<QCheckBox>(jackDriver, "useJackTransport");
    gridLayout71->addWidget(useJackTransport, 1, 0);
    becomeTimebaseMaster = make<QCheckBox>(jackDriver, "becomeTimebaseMaster");
    gridLayout71->addWidget(becomeTimebaseMaster, 1, 2);
    gridLayout71->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 3);
    verticalLayout_8->addWidget(jackDriver);

    groupBox_audioEngine = make<QGroupBox>(tabIO, "groupBox_audioEngine");
    gridLayout_11 = new QGridLayout(groupBox_audioEngine);
    gridLayout_11->setObjectName(QStringLiteral("gridLayout_11"));
    // The button sits in column 0 and the expanding spacer next to it takes the remaining width,
    // which keeps the button at its natural size on the left.
    rescanDrivers = make<QPushButton>(groupBox_audioEngine, "rescanDrivers");
    gridLayout_11->addWidget(rescanDrivers, 0, 0);
    gridLayout_11->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 1);
    verticalLayout_8->addWidget(groupBox_audioEngine);
    // Takes the height left over below the boxes; without it the layout would spread that height
    // among them.
    verticalLayout_8->addStretch();
    General->addTab(tabIO, QString());
}

// Arranges the groups in a grid of two columns: import style beside character sets in row 0,
// MusicXML beside MIDI in row 2, then score migration and OMR across the full width in rows 5 and
// 6.
void PrefsDialogBaseForm::setupImportPage()
{
    using namespace PrefsForm;
    tabImport = make<QWidget>(nullptr, "tabImport");
    gridLayout_16 = new QGridLayout(tabImport);
    gridLayout_16->setObjectName(QStringLiteral("gridLayout_16"));

    styleUsedForImport = make<QGroupBox>(tabImport, "styleUsedForImport");
    gridLayout8 = new QGridLayout(styleUsedForImport);
    gridLayout8->setObjectName(QStringLiteral("gridLayout8"));
    // The two radio buttons exclude each other because they have the same parent, which is how Qt
    // groups them by default. Giving one of them another parent would let both be on at once.
    // Neither is checked here.
    useImportBuiltinStyle = make<QRadioButton>(styleUsedForImport, "useImportBuiltinStyle");
    // Spans all three columns, so its text does not set the width of column 0, where the other
    // radio button stands before its path field and browse button.
    gridLayout8->addWidget(useImportBuiltinStyle, 0, 0, 1, 3);
    useImportStyleFile = make<QRadioButton>(styleUsedForImport, "useImportStyleFile");
    gridLayout8->addWidget(useImportStyleFile, 1, 0);
    importStyleFile = make<QLineEdit>(styleUsedForImport, "importStyleFile");
    gridLayout8->addWidget(importStyleFile, 1, 1);
    styleFileButton = browseButton(styleUsedForImport, "styleFileButton", false);
    gridLayout8->addWidget(styleFileButton, 1, 2);
    gridLayout_16->addWidget(styleUsedForImport, 0, 0);

    characterSetUsedWhenImportingBinaryFiles = make<QGroupBox>(tabImport, "characterSetUsedWhenImportingBinaryFiles");
    // The form layout pairs each label with its combo box in one row. Neither this method nor the
    // retranslation adds entries to these two combo boxes.
    formLayout_2 = new QFormLayout(characterSetUsedWhenImportingBinaryFiles);
    formLayout_2->setObjectName(QStringLiteral("formLayout_2"));
    label_guitarProImportCharacterSet
        = makeLabel(characterSetUsedWhenImportingBinaryFiles, "label_guitarProImportCharacterSet");
    importCharsetListGP = make<QComboBox>(characterSetUsedWhenImportingBinaryFiles, "importCharsetListGP");
    formLayout_2->addRow(label_guitarProImportCharacterSet, importCharsetListGP);
    label_overtureImportCharacterSet
        = makeLabel(characterSetUsedWhenImportingBinaryFiles, "label_overtureImportCharacterSet");
    importCharsetListOve = make<QComboBox>(characterSetUsedWhenImportingBinaryFiles, "importCharsetListOve");
    formLayout_2->addRow(label_overtureImportCharacterSet, importCharsetListOve);
    gridLayout_16->addWidget(characterSetUsedWhenImportingBinaryFiles, 0, 1);

    MusicXML = make<QGroupBox>(tabImport, "MusicXML");
    // Title and accessible name are the same in every language, so both are set once here for this
    // box and for the MIDI box, and the retranslation does not touch them.
    MusicXML->setTitle(QStringLiteral("MusicXML"));
    MusicXML->setAccessibleName(QStringLiteral("MusicXML"));
    verticalLayout_13 = new QVBoxLayout(MusicXML);
    verticalLayout_13->setObjectName(QStringLiteral("verticalLayout_13"));
    importLayout = make<QCheckBox>(MusicXML, "importLayout");
    verticalLayout_13->addWidget(importLayout);
    importBreaks = make<QCheckBox>(MusicXML, "importBreaks");
    verticalLayout_13->addWidget(importBreaks);
    applyDefaultTypeFaceToImportedScores = make<QCheckBox>(MusicXML, "applyDefaultTypeFaceToImportedScores");
    verticalLayout_13->addWidget(applyDefaultTypeFaceToImportedScores);
    gridLayout_16->addWidget(MusicXML, 2, 0);

    MIDI = make<QGroupBox>(tabImport, "MIDI");
    MIDI->setTitle(QStringLiteral("MIDI"));
    MIDI->setAccessibleName(QStringLiteral("MIDI"));
    horizontalLayout_10 = new QHBoxLayout(MIDI);
    horizontalLayout_10->setObjectName(QStringLiteral("horizontalLayout_10"));
    label_shortestNote = makeLabel(MIDI, "label_shortestNote");
    horizontalLayout_10->addWidget(label_shortestNote);
    // The combo box stays empty until retranslateScoreIOImportPages() adds its translated entries,
    // so an index set before that has no entry to select.
    shortestNote = make<QComboBox>(MIDI, "shortestNote");
    horizontalLayout_10->addWidget(shortestNote);
    horizontalLayout_10->addStretch();
    gridLayout_16->addWidget(MIDI, 2, 1);

    groupBox_scoreMigration = make<QGroupBox>(tabImport, "groupBox_scoreMigration");
    gridScoreMigration = new QGridLayout(groupBox_scoreMigration);
    gridScoreMigration->setObjectName(QStringLiteral("gridScoreMigration"));
    scoreMigrationEnabled = make<QCheckBox>(groupBox_scoreMigration, "scoreMigrationEnabled");
    gridScoreMigration->addWidget(scoreMigrationEnabled, 0, 0);
    // Row 5 and the rows below span both columns, which keeps these wide boxes from stretching
    // just one side of the grid.
    gridLayout_16->addWidget(groupBox_scoreMigration, 5, 0, 1, 2);

    groupBox_omr = make<QGroupBox>(tabImport, "groupBox_omr");
    gridLayout_omr = new QGridLayout(groupBox_omr);
    gridLayout_omr->setObjectName(QStringLiteral("gridLayout_omr"));
    useLocalAvsOmr = make<QCheckBox>(groupBox_omr, "useLocalAvsOmr");
    gridLayout_omr->addWidget(useLocalAvsOmr, 0, 0);
    gridLayout_16->addWidget(groupBox_omr, 6, 0, 1, 2);

    // The spacer in the last row absorbs the spare height, so the groups above keep to the top of
    // the page.
    gridLayout_16->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 7, 0, 1, 2);
    General->addTab(tabImport, QString());
}

// Sets the texts of all three pages in one pass and can be run again after a change of language,
// since each call replaces the previous text. Every member used here must already have been
// created. Strings given to accessible() are passed untranslated because that helper looks them up
// itself.
void PrefsDialogBaseForm::retranslateScoreIOImportPages()
{
    using namespace PrefsForm;
    groupBox_defaultFiles->setTitle(tr("Default Files"));
    label_instrumentList1->setText(tr("Instrument list 1:"));
    // The null name leaves the accessible name unset, so a screen reader falls back on the text of
    // the label; just the description is added.
    accessible(label_instrumentList1, nullptr, "Insert path to an instrument list file");
    accessible(instrumentList1, "Instrument list 1", "Insert path to an instrument list file");
    // The browse button shows an icon without text, so the accessible name is what tells a screen
    // reader user which file it chooses.
    accessible(instrumentList1Button, "Choose Instrument list 1",
               "Opens a file dialog for selecting an instrument list file");
    label_instrumentList2->setText(tr("Instrument list 2:"));
    accessible(instrumentList2, "Instrument list 2", "Insert path to an instrument list file");
    accessible(instrumentList2Button, "Choose Instrument list 2",
               "Opens a file dialog for selecting an instrument list file");
    label_scoreOrderList1->setText(tr("Score order list 1:"));
    accessible(scoreOrderList1, "Score Order List 1");
    label_scoreOrderList2->setText(tr("Score order list 2:"));
    accessible(scoreOrderList2, "Score Order List 2");
    label_style->setText(tr("Style:"));
    accessible(defaultStyle, "Style", "Insert path to style file");
    accessible(defaultStyleButton, "Choose style", "Opens a file dialog for selecting a style file");
    label_styleForPart->setText(tr("Style for part:"));
    accessible(partStyle, "Style for part", "Insert path to style file for part");
    accessible(partStyleButton, "Choose style for part", "Opens a file dialog for selecting a style file for part");
    groupBox_view->setTitle(tr("View"));
    showMidiControls->setText(tr("Show MIDI controls in mixer"));

    // Only a description is given to the page, so the restart notice reaches assistive tools and
    // is not drawn on the page by this call.
    accessible(tabIO, nullptr, "Attention: Any changes on this page require a restart of Cantovia.");
    portAudioApiLabel->setText(tr("API:"));
    accessible(portaudioApi, "API", "Choose API");
    portAudioDeviceLabel->setText(tr("Device:"));
    accessible(portaudioDevice, "Device", "Choose device");
    portMidiInputLabel->setText(tr("MIDI input:"));
    accessible(portMidiInput, "MIDI Input", "Choose MIDI Input");
    portMidiOutputLabel->setText(tr("MIDI output:"));
    accessible(portMidiOutput, "MIDI Output", "Choose MIDI Output");
    portMidiOutputLatencyLabel->setText(tr("MIDI output latency:"));
    // The suffix is only displayed: a latency of 20 reads as 20ms in the field, while value()
    // still returns the number 20.
    portMidiOutputLatencyMilliseconds->setSuffix(tr("ms"));
    accessible(portMidiOutputLatencyMilliseconds, "MIDI Output Latency", "Choose MIDI Output Latency");
    // Each paragraph is translated on its own, and the blank lines between them are added outside
    // tr(), so translators never have to keep the line breaks intact.
    portMidiOutputLatencyMilliseconds->setToolTip(
        tr("Latency is a delay in milliseconds applied to timestamps, to inform the driver about when the output "
           "should actually occur.")
        + "\n\n" + tr("If latency is zero, MIDI messages are delivered as fast as possible, but may contain jitter.")
        + "\n\n" + tr("Setting latency greater than zero may help the driver alleviate any jitter.") + "\n\n"
        + tr("Adjusting latency can help synchronize your MIDI hardware with Cantovia's internal audio "
             "synthesizer, so that they both sound notes at the same time."));
    alsaDriver->setTitle(tr("ALSA Audio"));
    alsaDeviceLabel->setText(tr("Device:"));
    accessible(alsaDevice, "Device");
    alsaSampleRateLabel->setText(tr("Sample rate:"));
    accessible(alsaSampleRate, "Sample rate", "Choose sample rate");
    alsaSampleRateHzLabel->setText(tr("Hz"));
    alsaFragmentsLabel->setText(tr("Fragments:"));
    accessible(alsaFragments, "Fragments", "Choose number of fragments");
    alsaPeriodLabel->setText(tr("Period size:"));
    accessible(alsaPeriodSize, "Period size", "Choose period size");
    jackDriver->setTitle(tr("JACK Audio Server"));
    useJackAudio->setText(tr("Use JACK audio"));
    useJackMidi->setText(tr("Use JACK MIDI"));
    rememberLastMidiConnections->setText(tr("Remember last connection(s)"));
    useJackTransport->setText(tr("Use JACK transport"));
    becomeTimebaseMaster->setText(tr("Timebase master"));
    groupBox_audioEngine->setTitle(tr("Audio Engine"));
    // The tooltip is set on the box, not on the button. Qt passes a tooltip request on to the
    // parent when a widget has no tooltip of its own, so the text also appears over rescanDrivers.
    groupBox_audioEngine->setToolTip(tr("Causes the audio engine to restart.  This can allow you to connect to MIDI "
                                        "devices that have been started since you started Cantovia."));
    rescanDrivers->setText(tr("Restart Audio and MIDI Devices"));

    styleUsedForImport->setTitle(tr("Style Used for Import"));
    useImportBuiltinStyle->setText(tr("Built-in style"));
    useImportStyleFile->setText(tr("Use style file:"));
    accessible(importStyleFile, "Use style file", "Insert path to style file");
    accessible(styleFileButton, "Choose style", "Opens a file dialog for selecting a style file");
    characterSetUsedWhenImportingBinaryFiles->setTitle(tr("Character Set Used When Importing Binary Files"));
    label_guitarProImportCharacterSet->setText(tr("Guitar Pro import character set:"));
    accessible(importCharsetListGP, "Guitar Pro import character set", "Choose Guitar Pro import character set");
    label_overtureImportCharacterSet->setText(tr("Overture import character set:"));
    accessible(importCharsetListOve, "Overture import character set", "Choose Overture import character set");
    importLayout->setText(tr("Import layout"));
    importBreaks->setText(tr("Import system and page breaks"));
    applyDefaultTypeFaceToImportedScores->setText(tr("Apply default typeface (Brisa) to imported scores"));
    label_shortestNote->setText(tr("Shortest note:"));
    accessible(shortestNote, "Shortest note", "Choose the shortest note value");
    // Without clearing, a second run would append the list again and leave 18 entries instead of
    // 9. Clearing also drops the current choice and the first entry added becomes current, so a
    // selection has to be set after this method, not before it.
    shortestNote->clear();
    // The macro only marks each literal for extraction, as the translation tools cannot see a text
    // that reaches tr() through a variable. Its context is the one PrefsForm::tr() looks up. The
    // position gives the note value as 4 times 2 to the power of the index: index 2 is the 16th
    // and index 8 the 1024th. Inserting or reordering entries breaks that relation.
    for (const char* note : { QT_TRANSLATE_NOOP("PrefsDialogBase", "Quarter"),
                              QT_TRANSLATE_NOOP("PrefsDialogBase", "Eighth"),
                              QT_TRANSLATE_NOOP("PrefsDialogBase", "16th"), QT_TRANSLATE_NOOP("PrefsDialogBase", "32nd"),
                              QT_TRANSLATE_NOOP("PrefsDialogBase", "64th"),
                              QT_TRANSLATE_NOOP("PrefsDialogBase", "128th"),
                              QT_TRANSLATE_NOOP("PrefsDialogBase", "256th"),
                              QT_TRANSLATE_NOOP("PrefsDialogBase", "512th"),
                              QT_TRANSLATE_NOOP("PrefsDialogBase", "1024th") }) {
        shortestNote->addItem(tr(note));
    }
    groupBox_scoreMigration->setTitle(tr("When opening scores from older Cantovia versions"));
    scoreMigrationEnabled->setText(tr("Show option to apply improved engraving and style settings"));
    groupBox_omr->setTitle(tr("OMR"));
    useLocalAvsOmr->setText(tr("Use local OMR engine"));
}

}  // namespace Cv
