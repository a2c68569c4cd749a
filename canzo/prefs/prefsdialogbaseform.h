/*
 * Declares the form as a set of public pointers to the widgets and layouts of the dialog, null
 * until setupUi has run. The dialog code calls setupUi once, then reaches the widgets directly
 * through these pointers, and calls retranslateUi again when the texts need another language. The
 * form has no destructor and deletes nothing: the widgets belong to the Qt object tree under the
 * dialog, so the pointers must not be used once the dialog is gone. The private helpers are steps
 * of the two public methods and depend on their order.
 */
#ifndef CV_PREFSDIALOGBASEFORM_H
#define CV_PREFSDIALOGBASEFORM_H

// Forward declarations are enough because the class holds nothing but pointers. Code that calls a
// method on one of the widgets has to include that widget's header itself.
class QCheckBox;
class QComboBox;
class QDialog;
class QDialogButtonBox;
class QDoubleSpinBox;
class QFontComboBox;
class QFormLayout;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QVBoxLayout;
class QWidget;

namespace Rir {
// Has to be declared inside its own namespace; the same line within Cv would introduce a
// different, unrelated type.
class ColorLabel;
}

namespace Cv {

class GreendotButton;
class RadioButtonGroupBox;
class RecordButton;

// The widgets of the preference dialog: ten pages in a tab widget above
// the reset button and the button box. Builds only; the dialog binds and
// wires the widgets.
class PrefsDialogBaseForm
{
public:
    // Must be called before any pointer below is used. It also selects the first tab and
    // preselects entries in several combo boxes, so stored preferences have to be loaded into the
    // widgets afterwards or they would be overwritten.
    void setupUi(QDialog* dialog);
    // Called by setupUi as its last step but a few, and callable again later. It dereferences the
    // pages and widgets without a null check, so it can't run before setupUi.
    void retranslateUi(QDialog* dialog);

    // frame
    QGridLayout* gridLayout_10 = nullptr;
    // The tab widget that holds all pages, not the page called General, which is tabGeneral.
    QTabWidget* General = nullptr;
    QHBoxLayout* hboxLayout = nullptr;
    // First of the frame's two entries at the end of the focus chain, after the inputs of all
    // pages.
    QPushButton* resetToDefault = nullptr;
    // Carries Ok, Apply and Cancel. setupUi makes no explicit connection for them.
    QDialogButtonBox* buttonBox = nullptr;

    // General
    QWidget* tabGeneral = nullptr;
    // Two-column grid of the whole General page; gridLayout, with the similar name, belongs to the
    // folders group only.
    QGridLayout* gridLayout_2 = nullptr;
    QGroupBox* groupBox_programStart = nullptr;
    QGridLayout* programStartGridLayout = nullptr;
    // Alternative to lastSession, newSession and scoreSession: checking one unchecks the others,
    // and lastSession is checked at first.
    QRadioButton* emptySession = nullptr;
    QRadioButton* lastSession = nullptr;
    QRadioButton* newSession = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QRadioButton* scoreSession = nullptr;
    // Path that goes with scoreSession. setupUi doesn't tie its enabled state to that radio
    // button.
    QLineEdit* sessionScore = nullptr;
    QToolButton* startWithButton = nullptr;
    QCheckBox* showSplashScreen = nullptr;
    QCheckBox* showStartcenter = nullptr;
    QCheckBox* playPanelShow = nullptr;
    QCheckBox* navigatorShow = nullptr;
    QCheckBox* showTours = nullptr;
    QGroupBox* groupBox_folders = nullptr;
    QGridLayout* gridLayout = nullptr;
    // From here to myExtensionsButton the members come in threes of label, field and button.
    // setupGeneralPage fills them from a table of member pointers, so renaming one means changing
    // the table as well.
    QLabel* label_scoresFolder = nullptr;
    QLineEdit* myScores = nullptr;
    QToolButton* myScoresButton = nullptr;
    QLabel* label_stylesFolder = nullptr;
    QLineEdit* myStyles = nullptr;
    QToolButton* myStylesButton = nullptr;
    QLabel* label_templatesFolder = nullptr;
    QLineEdit* myTemplates = nullptr;
    QToolButton* myTemplatesButton = nullptr;
    QLabel* label_pluginsFolder = nullptr;
    QLineEdit* myPlugins = nullptr;
    QToolButton* myPluginsButton = nullptr;
    QLabel* label_soundFontsFolder = nullptr;
    QLineEdit* mySoundfonts = nullptr;
    // Differs from the other folder buttons: it has an edit icon, and its description speaks of
    // configuring several folders instead of selecting one.
    QToolButton* mySoundfontsButton = nullptr;
    QLabel* label_imagesFolder = nullptr;
    QLineEdit* myImages = nullptr;
    QToolButton* myImagesButton = nullptr;
    QLabel* label_extensionsFolder = nullptr;
    QLineEdit* myExtensions = nullptr;
    QToolButton* myExtensionsButton = nullptr;
    QGroupBox* groupBox_language = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    // Empty after setupUi as far as the General page is concerned; the page builder adds no
    // languages.
    QComboBox* language = nullptr;
    QPushButton* updateTranslation = nullptr;
    QGroupBox* groupBox_telemetry = nullptr;
    QGridLayout* gridLayout_14 = nullptr;
    QCheckBox* collectTelemetry = nullptr;
    QGroupBox* groupBox_appearance = nullptr;
    QGridLayout* gridLayout_9 = nullptr;
    QLabel* label_theme = nullptr;
    // Offers Light at index 0 and Dark at index 1, both untranslated.
    QComboBox* styleName = nullptr;
    QLabel* iconWidthLabel = nullptr;
    // Accepts 5 to 99 and starts at 20, like iconHeight; the px behind the number isn't part of
    // value().
    QSpinBox* iconWidth = nullptr;
    QLabel* iconHeightLabel = nullptr;
    QSpinBox* iconHeight = nullptr;
    QLabel* fontFamilyLabel = nullptr;
    QFontComboBox* fontFamily = nullptr;
    QLabel* fontSizeLabel = nullptr;
    QDoubleSpinBox* fontSize = nullptr;
    // The group box is itself the on/off switch: isChecked() tells whether the feature is on, and
    // unchecking it disables autoSaveTime. It starts checked.
    QGroupBox* autoSave = nullptr;
    QHBoxLayout* hboxLayout1 = nullptr;
    QLabel* label_autoSaveTime = nullptr;
    // Interval in minutes, from 1 to 99 and initially 2. Zero can't be entered, so switching off
    // goes through the autoSave group.
    QSpinBox* autoSaveTime = nullptr;
    // Works as a switch like autoSave but starts unchecked, so oscPort is disabled at first.
    QGroupBox* oscServer = nullptr;
    QHBoxLayout* horizontalLayout_9 = nullptr;
    QLabel* label = nullptr;
    // Accepts 1 to 65535 and starts at 5282.
    QSpinBox* oscPort = nullptr;

    // Canvas
    QWidget* tabCanvas = nullptr;
    QGridLayout* gridLayout1 = nullptr;
    QGroupBox* groupBox_background = nullptr;
    QGridLayout* gridLayout2 = nullptr;
    QRadioButton* bgColorButton = nullptr;
    Rir::ColorLabel* bgColorLabel = nullptr;
    QRadioButton* bgWallpaperButton = nullptr;
    QLineEdit* bgWallpaper = nullptr;
    QToolButton* bgWallpaperSelect = nullptr;
    QGroupBox* groupBox_paper = nullptr;
    QGridLayout* gridLayout3 = nullptr;
    // Its toggled signal drives the enabled state of fgUseColorInPalettes, a connection made in
    // setupUi.
    QRadioButton* fgColorButton = nullptr;
    Rir::ColorLabel* fgColorLabel = nullptr;
    // Enabled and disabled along with the check state of fgColorButton, so code that enables it by
    // hand is overruled at the next toggle.
    QCheckBox* fgUseColorInPalettes = nullptr;
    QRadioButton* fgWallpaperButton = nullptr;
    QLineEdit* fgWallpaper = nullptr;
    QToolButton* fgWallpaperSelect = nullptr;
    QGroupBox* groupBox_scrollPages = nullptr;
    QGridLayout* gridLayout_12 = nullptr;
    QRadioButton* pageHorizontal = nullptr;
    QRadioButton* pageVertical = nullptr;
    QCheckBox* limitScrollArea = nullptr;
    QGroupBox* groupBox_zoom = nullptr;
    QGridLayout* gridLayout31 = nullptr;
    QLabel* label_defaultZoom = nullptr;
    // setupUi preselects index 3, the fourth entry, so the order of the entries matters.
    QComboBox* zoomDefaultType = nullptr;
    QSpinBox* zoomDefaultLevel = nullptr;
    QLabel* label_keyboardZoomPrecision = nullptr;
    QSpinBox* zoomPrecisionKeyboard = nullptr;
    QLabel* label_mouseZoomPrecision = nullptr;
    QSpinBox* zoomPrecisionMouse = nullptr;
    QGroupBox* groupBox_miscellaneous = nullptr;
    QGridLayout* gridLayout4 = nullptr;
    QCheckBox* drawAntialiased = nullptr;
    QLabel* label_proximityForSelectingElements = nullptr;
    QSpinBox* proximity = nullptr;

    // Note Input
    QWidget* tabNoteEntry = nullptr;
    QGridLayout* gridLayout5 = nullptr;
    QGroupBox* groupBox_noteInput = nullptr;
    QGridLayout* gridLayout_13 = nullptr;
    QCheckBox* enableMidiInput = nullptr;
    QCheckBox* warnPitchRange = nullptr;
    QLabel* label_delayRealTimeMode = nullptr;
    QSpinBox* realtimeDelay = nullptr;
    // Stands in the focus chain itself, ahead of the inputs declared after it, as rcGroup does
    // too.
    QGroupBox* playNotes = nullptr;
    QGridLayout* gridLayout_4 = nullptr;
    QLabel* label_defaultDuration = nullptr;
    QSpinBox* defaultPlayDuration = nullptr;
    QCheckBox* playChordOnAddNote = nullptr;
    QCheckBox* playHarmonyOnEdit = nullptr;
    QGroupBox* rcGroup = nullptr;
    QGridLayout* gridLayout6 = nullptr;
    QLabel* label_rewind = nullptr;
    // The remote control members are declared as label, active indicator and record button for
    // each action. The focus chain visits the indicator first and then the record button of the
    // same action.
    GreendotButton* rewindActive = nullptr;
    RecordButton* recordRewind = nullptr;
    QLabel* label_togglePlay = nullptr;
    GreendotButton* togglePlayActive = nullptr;
    RecordButton* recordTogglePlay = nullptr;
    QLabel* label_play = nullptr;
    GreendotButton* playActive = nullptr;
    RecordButton* recordPlay = nullptr;
    QLabel* label_stop = nullptr;
    GreendotButton* stopActive = nullptr;
    RecordButton* recordStop = nullptr;
    QLabel* label_noteInput = nullptr;
    GreendotButton* editModeActive = nullptr;
    RecordButton* recordEditMode = nullptr;
    QLabel* label_wholeNote = nullptr;
    // The digits in rca and rcr pair the two buttons of an action, so rca2 belongs with rcr2.
    // Swapping one member without its partner would mix up two actions.
    GreendotButton* rca2 = nullptr;
    RecordButton* rcr2 = nullptr;
    QLabel* label_halfNote = nullptr;
    GreendotButton* rca3 = nullptr;
    RecordButton* rcr3 = nullptr;
    QLabel* label_quarterNote = nullptr;
    GreendotButton* rca4 = nullptr;
    RecordButton* rcr4 = nullptr;
    QLabel* label_eighthNote = nullptr;
    GreendotButton* rca5 = nullptr;
    RecordButton* rcr5 = nullptr;
    QLabel* label_16thNote = nullptr;
    GreendotButton* rca6 = nullptr;
    RecordButton* rcr6 = nullptr;
    QLabel* label_32thNote = nullptr;
    GreendotButton* rca7 = nullptr;
    RecordButton* rcr7 = nullptr;
    QLabel* label_64thNote = nullptr;
    GreendotButton* rca8 = nullptr;
    RecordButton* rcr8 = nullptr;
    QLabel* label_undo = nullptr;
    GreendotButton* recordUndoActive = nullptr;
    RecordButton* recordUndo = nullptr;
    QLabel* label_rest = nullptr;
    GreendotButton* rca9 = nullptr;
    RecordButton* rcr9 = nullptr;
    QLabel* label_tie = nullptr;
    // The numbers don't follow the order of declaration: 12 comes straight after 9 and before 10
    // and 11, and the focus chain uses this same sequence.
    GreendotButton* rca12 = nullptr;
    RecordButton* rcr12 = nullptr;
    QLabel* label_augmentationDot = nullptr;
    GreendotButton* rca10 = nullptr;
    RecordButton* rcr10 = nullptr;
    QLabel* label_doubleAugmentationDot = nullptr;
    GreendotButton* rca11 = nullptr;
    RecordButton* rcr11 = nullptr;
    QLabel* label_realTimeAdvance = nullptr;
    GreendotButton* realtimeAdvanceActive = nullptr;
    RecordButton* recordRealtimeAdvance = nullptr;
    QLabel* label_advanceOnRelease = nullptr;
    QCheckBox* advanceOnRelease = nullptr;
    QPushButton* midiRemoteControlClear = nullptr;

    // Score
    QWidget* tabScore = nullptr;
    QGridLayout* gridLayout61 = nullptr;
    QGroupBox* groupBox_defaultFiles = nullptr;
    QGridLayout* _23 = nullptr;
    QLabel* label_instrumentList1 = nullptr;
    QLineEdit* instrumentList1 = nullptr;
    QToolButton* instrumentList1Button = nullptr;
    QLabel* label_instrumentList2 = nullptr;
    QLineEdit* instrumentList2 = nullptr;
    QToolButton* instrumentList2Button = nullptr;
    QLabel* label_scoreOrderList1 = nullptr;
    QLineEdit* scoreOrderList1 = nullptr;
    QToolButton* scoreOrderList1Button = nullptr;
    QLabel* label_scoreOrderList2 = nullptr;
    QLineEdit* scoreOrderList2 = nullptr;
    QToolButton* scoreOrderList2Button = nullptr;
    QLabel* label_style = nullptr;
    QLineEdit* defaultStyle = nullptr;
    QToolButton* defaultStyleButton = nullptr;
    QLabel* label_styleForPart = nullptr;
    QLineEdit* partStyle = nullptr;
    QToolButton* partStyleButton = nullptr;
    QGroupBox* groupBox_view = nullptr;
    QGridLayout* gridLayout_7 = nullptr;
    QCheckBox* showMidiControls = nullptr;

    // I/O
    QWidget* tabIO = nullptr;
    QVBoxLayout* verticalLayout_8 = nullptr;
    // whether the audio output runs, and why not
    QLabel* audioStatus = nullptr;
    // The four driver boxes share this type. They stand in the focus chain directly before the
    // inputs declared for their driver.
    RadioButtonGroupBox* pulseaudioDriver = nullptr;
    RadioButtonGroupBox* portaudioDriver = nullptr;
    QGridLayout* gridLayout7 = nullptr;
    QLabel* portAudioApiLabel = nullptr;
    QComboBox* portaudioApi = nullptr;
    QLabel* portAudioDeviceLabel = nullptr;
    QComboBox* portaudioDevice = nullptr;
    QLabel* portMidiInputLabel = nullptr;
    QComboBox* portMidiInput = nullptr;
    QLabel* portMidiOutputLabel = nullptr;
    QComboBox* portMidiOutput = nullptr;
    QHBoxLayout* horizontalLayout_5 = nullptr;
    QLabel* portMidiOutputLatencyLabel = nullptr;
    QSpinBox* portMidiOutputLatencyMilliseconds = nullptr;
    RadioButtonGroupBox* alsaDriver = nullptr;
    QGridLayout* gridLayout_5 = nullptr;
    QLabel* alsaDeviceLabel = nullptr;
    QLineEdit* alsaDevice = nullptr;
    QLabel* alsaSampleRateLabel = nullptr;
    // Preselected at index 3 by setupUi, while alsaPeriodSize is preselected at index 2.
    QComboBox* alsaSampleRate = nullptr;
    QLabel* alsaSampleRateHzLabel = nullptr;
    QLabel* alsaFragmentsLabel = nullptr;
    QSpinBox* alsaFragments = nullptr;
    QLabel* alsaPeriodLabel = nullptr;
    QComboBox* alsaPeriodSize = nullptr;
    RadioButtonGroupBox* jackDriver = nullptr;
    QGridLayout* gridLayout71 = nullptr;
    QCheckBox* useJackAudio = nullptr;
    QCheckBox* useJackMidi = nullptr;
    QCheckBox* rememberLastMidiConnections = nullptr;
    QCheckBox* useJackTransport = nullptr;
    QCheckBox* becomeTimebaseMaster = nullptr;
    QGroupBox* groupBox_audioEngine = nullptr;
    QGridLayout* gridLayout_11 = nullptr;
    QPushButton* rescanDrivers = nullptr;

    // Import
    QWidget* tabImport = nullptr;
    QGridLayout* gridLayout_16 = nullptr;
    QGroupBox* styleUsedForImport = nullptr;
    QGridLayout* gridLayout8 = nullptr;
    QRadioButton* useImportBuiltinStyle = nullptr;
    QRadioButton* useImportStyleFile = nullptr;
    QLineEdit* importStyleFile = nullptr;
    QToolButton* styleFileButton = nullptr;
    QGroupBox* characterSetUsedWhenImportingBinaryFiles = nullptr;
    QFormLayout* formLayout_2 = nullptr;
    QLabel* label_guitarProImportCharacterSet = nullptr;
    QComboBox* importCharsetListGP = nullptr;
    QLabel* label_overtureImportCharacterSet = nullptr;
    QComboBox* importCharsetListOve = nullptr;
    QGroupBox* MusicXML = nullptr;
    QVBoxLayout* verticalLayout_13 = nullptr;
    QCheckBox* importLayout = nullptr;
    QCheckBox* importBreaks = nullptr;
    QCheckBox* applyDefaultTypeFaceToImportedScores = nullptr;
    QGroupBox* MIDI = nullptr;
    QHBoxLayout* horizontalLayout_10 = nullptr;
    QLabel* label_shortestNote = nullptr;
    // Preselected at index 0, so the first entry acts as the default.
    QComboBox* shortestNote = nullptr;
    QGroupBox* groupBox_scoreMigration = nullptr;
    QGridLayout* gridScoreMigration = nullptr;
    QCheckBox* scoreMigrationEnabled = nullptr;
    QGroupBox* groupBox_omr = nullptr;
    QGridLayout* gridLayout_omr = nullptr;
    QCheckBox* useLocalAvsOmr = nullptr;

    // Export
    QWidget* tabExport = nullptr;
    QGridLayout* gridLayout_3 = nullptr;
    QGroupBox* groupBox_png = nullptr;
    QGridLayout* gridLayout_8 = nullptr;
    QLabel* label_pngResolution = nullptr;
    QSpinBox* pngResolution = nullptr;
    QCheckBox* pngTransparent = nullptr;
    QGroupBox* groupBox_pdf = nullptr;
    QHBoxLayout* horizontalLayout_4 = nullptr;
    QLabel* label_pdfResolution = nullptr;
    QSpinBox* exportPdfDpi = nullptr;
    QGroupBox* groupBox_midi = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    QCheckBox* expandRepeats = nullptr;
    QCheckBox* exportRPNs = nullptr;
    QGroupBox* groupBox_audio = nullptr;
    QGridLayout* gridLayout_15 = nullptr;
    QCheckBox* normalize = nullptr;
    QLabel* label_sampleRate = nullptr;
    // Preselected at index 1, the second entry.
    QComboBox* exportAudioSampleRate = nullptr;
    QLabel* label_Hz = nullptr;
    QLabel* exportMp3BitRateLabel = nullptr;
    // Preselected at index 8, so the list needs at least nine entries for the default to take
    // effect.
    QComboBox* exportMp3BitRate = nullptr;
    QLabel* exportMp3BitRateUnit = nullptr;
    QGroupBox* exportMp3VBR = nullptr;
    QVBoxLayout* verticalLayout_14 = nullptr;
    QRadioButton* exportAllLayouts = nullptr;
    QRadioButton* exportAllBreaks = nullptr;
    QRadioButton* exportManualBreaks = nullptr;
    QRadioButton* exportNoBreaks = nullptr;

    // Shortcuts
    QWidget* tabShortcuts = nullptr;
    QVBoxLayout* vboxLayout = nullptr;
    // First stop of this page in the focus chain, ahead of the buttons that follow and of
    // filterShortcuts.
    QTreeWidget* shortcutList = nullptr;
    QHBoxLayout* hboxLayout2 = nullptr;
    QPushButton* resetShortcut = nullptr;
    QPushButton* saveShortcutList = nullptr;
    QPushButton* loadShortcutList = nullptr;
    QPushButton* clearShortcut = nullptr;
    QPushButton* defineShortcut = nullptr;
    QLineEdit* filterShortcuts = nullptr;
    QPushButton* printShortcuts = nullptr;

    // Update
    QWidget* tabUpdate = nullptr;
    QVBoxLayout* verticalLayout_9 = nullptr;
    QGroupBox* groupBox_update = nullptr;
    QGridLayout* gridLayout_6 = nullptr;
    QCheckBox* checkUpdateStartup = nullptr;
    QCheckBox* checkExtensionsUpdateStartup = nullptr;

    // Advanced
    QWidget* tabAdvanced = nullptr;
    // The page has no pointer to a table of preferences; besides its layouts the form keeps just
    // the reset button and the search line.
    QVBoxLayout* verticalLayout_3 = nullptr;
    QVBoxLayout* advancedTabLayout = nullptr;
    QHBoxLayout* horizontalLayout_6 = nullptr;
    QPushButton* resetPreference = nullptr;
    QLineEdit* advancedSearch = nullptr;

private:
    // The page builders run in this order from setupUi, after the tab widget exists and before the
    // focus chain is set up.
    void setupGeneralPage();
    void setupCanvasPage();
    void setupNoteInputPage();
    void setupScorePage();
    void setupIOPage();
    void setupImportPage();
    void setupExportPage();
    void setupShortcutsPage();
    void setupUpdatePage();
    void setupAdvancedPage();
    // Reads pointers from all ten pages and from the frame, so it can't be moved ahead of any
    // builder.
    void setupFocusOrder(QDialog* dialog);
    void retranslateGeneralPage();
    void retranslateCanvasPage();
    void retranslateNoteInputPage();
    // The ten builders are matched by five text helpers: this one covers three pages, and none is
    // named after Shortcuts, Update or Advanced. Tab titles are set by retranslateUi itself.
    void retranslateScoreIOImportPages();
    void retranslateExportPages();
};

}  // namespace Cv

#endif
