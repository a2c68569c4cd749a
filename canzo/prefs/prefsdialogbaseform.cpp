/*
 * Builds the widget tree of the preference dialog and fills in its visible and accessible texts.
 * setupUi creates the frame first, because the General page builder appends its page to the tab
 * widget stored in General; it then runs the page builders, the focus chain, the texts and the
 * preselected entries, in that order. Creating and labelling are kept apart, so retranslateUi can
 * run again after a language change without rebuilding anything. The steps share nothing but the
 * member pointers, and each relies on earlier steps having set the ones it reads.
 */
#include "prefsdialogbaseform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "colorlabel.h"
#include "controls/greendotbutton.h"
#include "controls/radiobuttongroupbox.h"
#include "prefsformhelpers.h"
#include "controls/recordbutton.h"

namespace Cv {

// Meant to run once per form and dialog: the member pointers are assigned without looking at their
// old values, and a QWidget takes only one top-level layout, so a second run would leave the first
// set of widgets in the dialog with no pointer to them. The dialog must not be null, since it is
// dereferenced at once.
void PrefsDialogBaseForm::setupUi(QDialog* dialog)
{
    using namespace PrefsForm;
    // A name given by the caller survives; only an unnamed dialog receives this one.
    if (dialog->objectName().isEmpty()) {
        dialog->setObjectName(QStringLiteral("PrefsDialogBase"));
    }
    dialog->resize(904, 579);
    // A new QSizePolicy starts with height-for-width switched off, so the flag is carried over
    // from the dialog's current policy. That has to happen before setSizePolicy, which copies the
    // value and ignores later changes to the local variable.
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    policy.setHeightForWidth(dialog->sizePolicy().hasHeightForWidth());
    dialog->setSizePolicy(policy);

    // Passing the dialog installs the grid as its top-level layout. Row 0 takes the tab widget and
    // row 1 the button row.
    gridLayout_10 = new QGridLayout(dialog);
    gridLayout_10->setObjectName(QStringLiteral("gridLayout_10"));

    General = make<QTabWidget>(dialog, "General");
    General->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    General->setFocusPolicy(Qt::StrongFocus);
    gridLayout_10->addWidget(General, 0, 0);

    // Created without a parent, because addLayout below hands it to gridLayout_10, which owns it
    // from then on. Its own margins are zero since the outer grid already keeps the distance to
    // the dialog's edge.
    hboxLayout = new QHBoxLayout();
    hboxLayout->setObjectName(QStringLiteral("hboxLayout"));
    hboxLayout->setSpacing(6);
    hboxLayout->setContentsMargins(0, 0, 0, 0);
    resetToDefault = make<QPushButton>(dialog, "resetToDefault");
    hboxLayout->addWidget(resetToDefault);
    // The stretch takes up the spare width, keeping the reset button at one end and the button box
    // at the other.
    hboxLayout->addStretch();
    buttonBox = make<QDialogButtonBox>(dialog, "buttonBox");
    buttonBox->setOrientation(Qt::Horizontal);
    buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Apply | QDialogButtonBox::Cancel);
    buttonBox->setFocusPolicy(Qt::StrongFocus);
    hboxLayout->addWidget(buttonBox);
    gridLayout_10->addLayout(hboxLayout, 1, 0);

    // General must be set by now, as setupGeneralPage calls addTab on it. addTab appends, so
    // running this builder first puts its page at index 0, the one selected further down.
    setupGeneralPage();
    setupCanvasPage();
    setupNoteInputPage();
    setupScorePage();
    setupIOPage();
    setupImportPage();
    setupExportPage();
    setupShortcutsPage();
    setupUpdatePage();
    setupAdvancedPage();

    // Has to follow all page builders: the chain copies the pointer values as they are at that
    // moment, so a widget created later would enter it as null.
    setupFocusOrder(dialog);
    // Needs the pages to be in the tab widget already, because tab titles are set through
    // General->indexOf and a page that isn't found gets none.
    retranslateUi(dialog);

    // toggled fires only when the state changes, so this keeps the check box in step with later
    // changes of the radio button but doesn't set its enabled state at the moment of connecting.
    QObject::connect(fgColorButton, &QRadioButton::toggled, fgUseColorInPalettes, &QCheckBox::setEnabled);

    General->setCurrentIndex(0);
    // Indexes count from 0, so 3 picks the fourth entry. An index takes effect only if the entry
    // exists, which is why these lines come after the page builders and retranslateUi. Inserting
    // or reordering entries in one of these lists changes what is preselected here.
    zoomDefaultType->setCurrentIndex(3);
    alsaSampleRate->setCurrentIndex(3);
    alsaPeriodSize->setCurrentIndex(2);
    shortestNote->setCurrentIndex(0);
    exportAudioSampleRate->setCurrentIndex(1);
    exportMp3BitRate->setCurrentIndex(8);

    // Connects slots of the dialog named on_<objectName>_<signal> to its descendants with that
    // object name. It must come last, when the widgets are named and sit below the dialog;
    // renaming an object silently drops such a connection.
    QMetaObject::connectSlotsByName(dialog);
}

// Lays the page out as a two-column grid. The left column holds program start in rows 0 to 2 and
// folders in rows 3 to 5; the right one holds language, telemetry, appearance over rows 2 and 3,
// auto save and OSC. Captions stay empty until retranslateGeneralPage.
void PrefsDialogBaseForm::setupGeneralPage()
{
    using namespace PrefsForm;
    // The page starts without a parent; addTab at the end of this method places it under the tab
    // widget, which then deletes it with the dialog.
    tabGeneral = make<QWidget>(nullptr, "tabGeneral");
    gridLayout_2 = new QGridLayout(tabGeneral);
    gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));

    groupBox_programStart = make<QGroupBox>(tabGeneral, "groupBox_programStart");
    programStartGridLayout = new QGridLayout(groupBox_programStart);
    programStartGridLayout->setObjectName(QStringLiteral("programStartGridLayout"));
    // The four session radio buttons exclude one another because they share groupBox_programStart
    // as parent. Qt goes by the parent and not by the layout, so scoreSession belongs to the group
    // although it sits in a nested layout.
    emptySession = make<QRadioButton>(groupBox_programStart, "emptySession");
    programStartGridLayout->addWidget(emptySession, 0, 0);
    lastSession = make<QRadioButton>(groupBox_programStart, "lastSession");
    lastSession->setChecked(true);
    programStartGridLayout->addWidget(lastSession, 1, 0);
    newSession = make<QRadioButton>(groupBox_programStart, "newSession");
    programStartGridLayout->addWidget(newSession, 2, 0);
    // Zero spacing joins the radio button, the path field and the browse button into one line,
    // which spans both columns of the group's grid in row 3.
    horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setSpacing(0);
    horizontalLayout_2->setSizeConstraint(QLayout::SetFixedSize);
    scoreSession = make<QRadioButton>(groupBox_programStart, "scoreSession");
    horizontalLayout_2->addWidget(scoreSession);
    sessionScore = make<QLineEdit>(groupBox_programStart, "sessionScore");
    horizontalLayout_2->addWidget(sessionScore);
    startWithButton = browseButton(groupBox_programStart, "startWithButton");
    horizontalLayout_2->addWidget(startWithButton);
    programStartGridLayout->addLayout(horizontalLayout_2, 3, 0, 1, 2);
    showSplashScreen = make<QCheckBox>(groupBox_programStart, "showSplashScreen");
    programStartGridLayout->addWidget(showSplashScreen, 4, 0);
    showStartcenter = make<QCheckBox>(groupBox_programStart, "showStartcenter");
    programStartGridLayout->addWidget(showStartcenter, 4, 1);
    playPanelShow = make<QCheckBox>(groupBox_programStart, "playPanelShow");
    programStartGridLayout->addWidget(playPanelShow, 5, 0);
    navigatorShow = make<QCheckBox>(groupBox_programStart, "navigatorShow");
    programStartGridLayout->addWidget(navigatorShow, 5, 1);
    showTours = make<QCheckBox>(groupBox_programStart, "showTours");
    programStartGridLayout->addWidget(showTours, 6, 0);
    gridLayout_2->addWidget(groupBox_programStart, 0, 0, 3, 1);

    groupBox_folders = make<QGroupBox>(tabGeneral, "groupBox_folders");
    gridLayout = new QGridLayout(groupBox_folders);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setHorizontalSpacing(3);
    gridLayout->setVerticalSpacing(0);
    gridLayout->setContentsMargins(3, 3, 3, 3);
    // Pointers to members let one loop create the widgets and still store each of them in its own
    // named field of the form. The strings next to them become the object names and repeat the
    // spelling of the members.
    struct FolderRow {
        QLabel* PrefsDialogBaseForm::*label;
        const char* labelName;
        QLineEdit* PrefsDialogBaseForm::*field;
        const char* fieldName;
        QToolButton* PrefsDialogBaseForm::*button;
        const char* buttonName;
    };
    // The position in this table is the grid row. The first entry, for example, puts
    // label_scoresFolder at (0,0), myScores at (0,1) and myScoresButton at (0,2), and the seventh
    // ends up in row 6. Moving an entry moves the row on screen, while the keyboard order is
    // listed separately in setupFocusOrder.
    const FolderRow folders[] = {
        { &PrefsDialogBaseForm::label_scoresFolder, "label_scoresFolder", &PrefsDialogBaseForm::myScores, "myScores",
          &PrefsDialogBaseForm::myScoresButton, "myScoresButton" },
        { &PrefsDialogBaseForm::label_stylesFolder, "label_stylesFolder", &PrefsDialogBaseForm::myStyles, "myStyles",
          &PrefsDialogBaseForm::myStylesButton, "myStylesButton" },
        { &PrefsDialogBaseForm::label_templatesFolder, "label_templatesFolder", &PrefsDialogBaseForm::myTemplates,
          "myTemplates", &PrefsDialogBaseForm::myTemplatesButton, "myTemplatesButton" },
        { &PrefsDialogBaseForm::label_pluginsFolder, "label_pluginsFolder", &PrefsDialogBaseForm::myPlugins,
          "myPlugins", &PrefsDialogBaseForm::myPluginsButton, "myPluginsButton" },
        { &PrefsDialogBaseForm::label_soundFontsFolder, "label_soundFontsFolder", &PrefsDialogBaseForm::mySoundfonts,
          "mySoundfonts", &PrefsDialogBaseForm::mySoundfontsButton, "mySoundfontsButton" },
        { &PrefsDialogBaseForm::label_imagesFolder, "label_imagesFolder", &PrefsDialogBaseForm::myImages, "myImages",
          &PrefsDialogBaseForm::myImagesButton, "myImagesButton" },
        { &PrefsDialogBaseForm::label_extensionsFolder, "label_extensionsFolder", &PrefsDialogBaseForm::myExtensions,
          "myExtensions", &PrefsDialogBaseForm::myExtensionsButton, "myExtensionsButton" },
    };
    int row = 0;
    for (const FolderRow& f : folders) {
        // Assigns through the pointer to member, so after the first pass this->label_scoresFolder
        // is set just as if it had been written out.
        this->*f.label = makeLabel(groupBox_folders, f.labelName, true);
        gridLayout->addWidget(this->*f.label, row, 0);
        this->*f.field = make<QLineEdit>(groupBox_folders, f.fieldName);
        gridLayout->addWidget(this->*f.field, row, 1);
        // The SoundFont row is told apart by the identity of its member pointer and not by its
        // position, so it keeps its edit icon when the table is reordered.
        const bool soundFonts = f.button == &PrefsDialogBaseForm::mySoundfontsButton;
        this->*f.button = soundFonts ? browseButton(groupBox_folders, f.buttonName, true, ":/data/icons/edit.svg")
                                     : browseButton(groupBox_folders, f.buttonName);
        gridLayout->addWidget(this->*f.button, row, 2);
        ++row;
    }
    gridLayout_2->addWidget(groupBox_folders, 3, 0, 3, 1);

    groupBox_language = make<QGroupBox>(tabGeneral, "groupBox_language");
    groupBox_language->setCheckable(false);
    verticalLayout = new QVBoxLayout(groupBox_language);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    // Gets no entries here; whoever uses the form has to fill the list.
    language = make<QComboBox>(groupBox_language, "language");
    verticalLayout->addWidget(language);
    updateTranslation = make<QPushButton>(groupBox_language, "updateTranslation");
    verticalLayout->addWidget(updateTranslation);
    gridLayout_2->addWidget(groupBox_language, 0, 1);

    groupBox_telemetry = make<QGroupBox>(tabGeneral, "groupBox_telemetry");
    gridLayout_14 = new QGridLayout(groupBox_telemetry);
    gridLayout_14->setObjectName(QStringLiteral("gridLayout_14"));
    collectTelemetry = make<QCheckBox>(groupBox_telemetry, "collectTelemetry");
    gridLayout_14->addWidget(collectTelemetry, 0, 0);
    gridLayout_2->addWidget(groupBox_telemetry, 1, 1);

    groupBox_appearance = make<QGroupBox>(tabGeneral, "groupBox_appearance");
    gridLayout_9 = new QGridLayout(groupBox_appearance);
    gridLayout_9->setObjectName(QStringLiteral("gridLayout_9"));
    label_theme = makeLabel(groupBox_appearance, "label_theme");
    gridLayout_9->addWidget(label_theme, 0, 0);
    styleName = make<QComboBox>(groupBox_appearance, "styleName");
    // The themes are added as plain strings without tr, so they read the same in every language.
    // Light is index 0 and Dark index 1; code that works with the index depends on this order.
    styleName->addItem(QStringLiteral("Light"));
    styleName->addItem(QStringLiteral("Dark"));
    gridLayout_9->addWidget(styleName, 0, 1, 1, 3);
    iconWidthLabel = makeLabel(groupBox_appearance, "iconWidthLabel");
    gridLayout_9->addWidget(iconWidthLabel, 1, 0);
    iconWidth = make<QSpinBox>(groupBox_appearance, "iconWidth");
    // The range is set before the value, because a spin box clamps a value to the range in force
    // at that time.
    iconWidth->setRange(5, 99);
    iconWidth->setValue(20);
    gridLayout_9->addWidget(iconWidth, 1, 1);
    iconHeightLabel = makeLabel(groupBox_appearance, "iconHeightLabel");
    gridLayout_9->addWidget(iconHeightLabel, 1, 2);
    iconHeight = make<QSpinBox>(groupBox_appearance, "iconHeight");
    iconHeight->setRange(5, 99);
    iconHeight->setValue(20);
    gridLayout_9->addWidget(iconHeight, 1, 3);
    fontFamilyLabel = makeLabel(groupBox_appearance, "fontFamilyLabel");
    gridLayout_9->addWidget(fontFamilyLabel, 2, 0);
    fontFamily = make<QFontComboBox>(groupBox_appearance, "fontFamily");
    gridLayout_9->addWidget(fontFamily, 2, 1);
    fontSizeLabel = makeLabel(groupBox_appearance, "fontSizeLabel");
    gridLayout_9->addWidget(fontSizeLabel, 2, 2);
    // No range is given, so Qt's defaults for QDoubleSpinBox apply: 0.0 to 99.99 with two
    // decimals.
    fontSize = make<QDoubleSpinBox>(groupBox_appearance, "fontSize");
    gridLayout_9->addWidget(fontSize, 2, 3);
    gridLayout_2->addWidget(groupBox_appearance, 2, 1, 2, 1);

    autoSave = make<QGroupBox>(tabGeneral, "autoSave");
    // A checkable group box starts out checked and disables its children while unchecked, so its
    // title serves as the on/off switch for autoSaveTime.
    autoSave->setCheckable(true);
    hboxLayout1 = new QHBoxLayout(autoSave);
    hboxLayout1->setObjectName(QStringLiteral("hboxLayout1"));
    hboxLayout1->setSpacing(9);
    hboxLayout1->setContentsMargins(9, 9, 9, 9);
    label_autoSaveTime = makeLabel(autoSave, "label_autoSaveTime");
    hboxLayout1->addWidget(label_autoSaveTime);
    autoSaveTime = make<QSpinBox>(autoSave, "autoSaveTime");
    autoSaveTime->setRange(1, 99);
    autoSaveTime->setValue(2);
    hboxLayout1->addWidget(autoSaveTime);
    hboxLayout1->addStretch();
    gridLayout_2->addWidget(autoSave, 4, 1);

    oscServer = make<QGroupBox>(tabGeneral, "oscServer");
    oscServer->setCheckable(true);
    // Starts switched off, which also disables oscPort until the user ticks the group.
    oscServer->setChecked(false);
    horizontalLayout_9 = new QHBoxLayout(oscServer);
    horizontalLayout_9->setObjectName(QStringLiteral("horizontalLayout_9"));
    label = makeLabel(oscServer, "label");
    horizontalLayout_9->addWidget(label);
    oscPort = make<QSpinBox>(oscServer, "oscPort");
    // The order matters here: a new QSpinBox ends at 99, so setting 5282 first would leave 99 in
    // the field. The lower bound of 1 keeps port 0 out, and 65535 is the highest port number.
    oscPort->setRange(1, 65535);
    oscPort->setValue(5282);
    horizontalLayout_9->addWidget(oscPort);
    horizontalLayout_9->addStretch();
    gridLayout_2->addWidget(oscServer, 5, 1);

    // An expanding spacer below both columns absorbs extra height, so the groups stay together at
    // the top when the dialog grows.
    gridLayout_2->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 6, 0, 1, 2);
    // The title is left empty on purpose of order: retranslateUi finds the page by pointer and
    // sets the text.
    General->addTab(tabGeneral, QString());
}

// Defines the keyboard order as one list running through all pages and ending with the frame's
// buttons. The widgets must exist and belong to the same window, since QWidget::setTabOrder can't
// link across windows.
void PrefsDialogBaseForm::setupFocusOrder(QDialog*)
{
    using namespace PrefsForm;
    // The sequence follows reading order and not the order of creation. On the General page it
    // goes down the left column and then down the right one, and in each folder row the path field
    // comes before its button. A new input isn't picked up automatically; it has to be inserted
    // here at its place.
    QList<QWidget*> chain = {
        General,
        // General
        emptySession, lastSession, newSession, scoreSession, sessionScore, startWithButton, showSplashScreen,
        showStartcenter, playPanelShow, navigatorShow, showTours, myScores, myScoresButton, myStyles,
        myStylesButton, myTemplates, myTemplatesButton, myPlugins, myPluginsButton, mySoundfonts,
        mySoundfontsButton, myImages, myImagesButton, myExtensions, myExtensionsButton, language,
        updateTranslation, collectTelemetry, styleName, iconWidth, iconHeight, fontFamily, fontSize, autoSave,
        autoSaveTime, oscServer, oscPort,
        // Canvas
        bgColorButton, bgColorLabel, bgWallpaperButton, bgWallpaper, bgWallpaperSelect, fgColorButton,
        fgColorLabel, fgUseColorInPalettes, fgWallpaperButton, fgWallpaper, fgWallpaperSelect, zoomDefaultType,
        zoomDefaultLevel, zoomPrecisionKeyboard, zoomPrecisionMouse, pageHorizontal, pageVertical,
        limitScrollArea, drawAntialiased, proximity,
        // Note Input
        enableMidiInput, warnPitchRange, realtimeDelay, playNotes, defaultPlayDuration, playChordOnAddNote,
        playHarmonyOnEdit, rcGroup, rewindActive, recordRewind, togglePlayActive, recordTogglePlay, playActive,
        recordPlay, stopActive, recordStop, editModeActive, recordEditMode, rca2, rcr2, rca3, rcr3, rca4, rcr4,
        rca5, rcr5, rca6, rcr6, rca7, rcr7, rca8, rcr8, recordUndoActive, recordUndo, rca9, rcr9, rca12, rcr12,
        rca10, rcr10, rca11, rcr11, realtimeAdvanceActive, recordRealtimeAdvance, advanceOnRelease,
        midiRemoteControlClear,
        // Score
        instrumentList1, instrumentList1Button, instrumentList2, instrumentList2Button, scoreOrderList1,
        scoreOrderList1Button, scoreOrderList2, scoreOrderList2Button, defaultStyle, defaultStyleButton,
        partStyle, partStyleButton, showMidiControls,
        // I/O
        pulseaudioDriver, portaudioDriver, portaudioApi, portaudioDevice, portMidiInput, portMidiOutput,
        portMidiOutputLatencyMilliseconds, alsaDriver, alsaDevice, alsaSampleRate, alsaFragments, alsaPeriodSize,
        jackDriver, useJackAudio, useJackMidi, rememberLastMidiConnections, useJackTransport,
        becomeTimebaseMaster, rescanDrivers,
        // Import
        useImportBuiltinStyle, useImportStyleFile, importStyleFile, styleFileButton, importLayout, importBreaks,
        importCharsetListGP, importCharsetListOve, shortestNote, scoreMigrationEnabled, useLocalAvsOmr,
        // Export
        pngResolution, pngTransparent, expandRepeats, exportRPNs, exportPdfDpi, normalize, exportAudioSampleRate,
        exportMp3BitRate, exportAllLayouts, exportAllBreaks, exportManualBreaks, exportNoBreaks,
        // Shortcuts
        shortcutList, resetShortcut, saveShortcutList, loadShortcutList, clearShortcut, defineShortcut,
        filterShortcuts, printShortcuts,
        // Update
        checkUpdateStartup, checkExtensionsUpdateStartup,
        // Advanced
        resetPreference, advancedSearch,
        // frame
        resetToDefault, buttonBox,
    };
    // Starts at 1 because each step links a widget to its predecessor: General to emptySession,
    // then emptySession to lastSession, and so on. The pairs have to be linked from front to back,
    // as setTabOrder moves the second widget directly behind the first, and a later pair builds on
    // that position.
    for (int i = 1; i < chain.size(); ++i) {
        QWidget::setTabOrder(chain[i - 1], chain[i]);
    }
}

// Only sets texts and creates no widgets, so it may be called again whenever the language changes,
// provided setupUi has run. The class has no base and declares no tr of its own, so the tr used
// here is a free function and not QObject::tr.
void PrefsDialogBaseForm::retranslateUi(QDialog* dialog)
{
    using namespace PrefsForm;
    dialog->setWindowTitle(tr("Cantovia Preferences"));
    dialog->setAccessibleName(tr("Cantovia Preferences"));
    resetToDefault->setText(tr("Reset All Preferences to Default"));
    General->setAccessibleName(tr("Preferences Tab Manager"));
    // Ties a page to its tab title and to the name announced by assistive tools. The texts are
    // kept as untranslated literals and translated in the loop.
    struct Tab {
        QWidget* page;
        const char* text;
        const char* accessibleName;
    };
    // QT_TRANSLATE_NOOP leaves the literal as it is and merely marks it for the translation tools,
    // which can't see the text behind tr(t.text). The table is rebuilt on each call, so it reads
    // the current page pointers.
    const Tab tabs[] = {
        { tabGeneral, QT_TRANSLATE_NOOP("PrefsDialogBase", "General"),
          QT_TRANSLATE_NOOP("PrefsDialogBase", "General tab") },
        { tabCanvas, QT_TRANSLATE_NOOP("PrefsDialogBase", "Canvas"),
          QT_TRANSLATE_NOOP("PrefsDialogBase", "Canvas tab") },
        { tabNoteEntry, QT_TRANSLATE_NOOP("PrefsDialogBase", "Note Input"),
          QT_TRANSLATE_NOOP("PrefsDialogBase", "Note input tab") },
        { tabScore, QT_TRANSLATE_NOOP("PrefsDialogBase", "Score"), QT_TRANSLATE_NOOP("PrefsDialogBase", "Score tab") },
        { tabIO, QT_TRANSLATE_NOOP("PrefsDialogBase", "I/O"), QT_TRANSLATE_NOOP("PrefsDialogBase", "I/O tab") },
        { tabImport, QT_TRANSLATE_NOOP("PrefsDialogBase", "Import"),
          QT_TRANSLATE_NOOP("PrefsDialogBase", "Import tab") },
        { tabExport, QT_TRANSLATE_NOOP("PrefsDialogBase", "Export"),
          QT_TRANSLATE_NOOP("PrefsDialogBase", "Export tab") },
        { tabShortcuts, QT_TRANSLATE_NOOP("PrefsDialogBase", "Shortcuts"),
          QT_TRANSLATE_NOOP("PrefsDialogBase", "Shortcuts tab") },
        { tabUpdate, QT_TRANSLATE_NOOP("PrefsDialogBase", "Update"),
          QT_TRANSLATE_NOOP("PrefsDialogBase", "Update tab") },
        { tabAdvanced, QT_TRANSLATE_NOOP("PrefsDialogBase", "Advanced"),
          QT_TRANSLATE_NOOP("PrefsDialogBase", "Advanced tab") },
    };
    for (const Tab& t : tabs) {
        // Set before the lookup, so a page that isn't in the tab widget at the moment still gets
        // its accessible name. The page pointer itself must not be null.
        t.page->setAccessibleName(tr(t.accessibleName));
        // The index is looked up by page instead of being taken from the table position, since the
        // two differ once a tab is removed or moved. Without the Score tab, for example, I/O would
        // be at index 3 and not 4.
        const int index = General->indexOf(t.page);
        // indexOf returns -1 for a page that isn't in the tab widget; there is no title to set
        // then.
        if (index != -1) {
            General->setTabText(index, tr(t.text));
        }
    }
    retranslateGeneralPage();
    retranslateCanvasPage();
    retranslateNoteInputPage();
    retranslateScoreIOImportPages();
    retranslateExportPages();
}

// Writes the texts of the widgets made by setupGeneralPage and must be extended together with it,
// as a widget forgotten here keeps an empty caption. Values and selections are left alone, so user
// input survives a language change.
void PrefsDialogBaseForm::retranslateGeneralPage()
{
    using namespace PrefsForm;
    groupBox_programStart->setTitle(tr("Program Start"));
    emptySession->setText(tr("Start empty"));
    lastSession->setText(tr("Continue last session"));
    newSession->setText(tr("Start with new score"));
    scoreSession->setText(tr("Start with score:"));
    // A path field and its icon button carry no caption of their own, so they get a name, and
    // mostly a longer description, for assistive tools. Check boxes and radio buttons do without
    // because their visible text serves as the name.
    accessible(sessionScore, "Start with score", "Insert path to starting score");
    accessible(startWithButton, "Choose starting score", "Opens a file dialog for selecting the starting score");
    showSplashScreen->setText(tr("Show splash screen"));
    showStartcenter->setText(tr("Show start center"));
    playPanelShow->setText(tr("Show play panel"));
    navigatorShow->setText(tr("Show navigator"));
    showTours->setText(tr("Show tours"));

    groupBox_folders->setTitle(tr("Folders"));
    label_scoresFolder->setText(tr("Scores:"));
    accessible(myScores, "Score folder", "Insert path to score folder.");
    accessible(myScoresButton, "Choose score folder", "Opens a dialog for selecting the score folder");
    label_stylesFolder->setText(tr("Styles:"));
    accessible(myStyles, "Style folder", "Insert path for style folder");
    accessible(myStylesButton, "Choose style folder", "Opens a dialog for selecting the style folder");
    label_templatesFolder->setText(tr("Templates:"));
    accessible(myTemplates, "Template folder", "Insert path to Template folder");
    accessible(myTemplatesButton, "Choose template folder", "Opens a dialog for selecting the template folder");
    label_pluginsFolder->setText(tr("Plugins:"));
    accessible(myPlugins, "Plugin folder", "Insert path to plugin folder");
    accessible(myPluginsButton, "Choose plugin folder", "Opens a dialog for selecting the plugin folder");
    label_soundFontsFolder->setText(tr("SoundFonts:"));
    accessible(mySoundfonts, "SoundFont folders", "Insert path to SoundFont folders");
    accessible(mySoundfontsButton, "SoundFont folders", "Opens a dialog for configuring the SoundFont folders");
    label_imagesFolder->setText(tr("Images:"));
    accessible(myImages, "Image folder", "Insert path to image folder");
    accessible(myImagesButton, "Image folder", "Opens a dialog for selecting the image folder");
    label_extensionsFolder->setText(tr("Extensions:"));
    accessible(myExtensions, "Extensions folder", "Insert path to extensions folder");
    accessible(myExtensionsButton, "Extensions folder", "Opens a dialog for selecting the extensions folder");

    groupBox_language->setTitle(tr("Language"));
    accessible(language, "Select language", "Select the language of the user interface");
    updateTranslation->setText(tr("Update Translations"));
    groupBox_telemetry->setTitle(tr("Telemetry"));
    collectTelemetry->setText(tr("Send anonymous telemetry data to Cantovia"));

    groupBox_appearance->setTitle(tr("Appearance"));
    label_theme->setText(tr("Theme:"));
    accessible(styleName, "Select style");
    iconWidthLabel->setText(tr("Icon width:"));
    // The suffix is display only: the box shows 20px while value() still returns 20. It is joined
    // to the number without a space, so a translation wanting one has to contain it.
    iconWidth->setSuffix(tr("px"));
    accessible(iconWidth, "Icon Width");
    iconHeightLabel->setText(tr("Icon height:"));
    iconHeight->setSuffix(tr("px"));
    accessible(iconHeight, "Icon Height");
    fontFamilyLabel->setText(tr("Font face:"));
    fontSizeLabel->setText(tr("Font size:"));
    fontSize->setSuffix(tr("pt"));

    autoSave->setTitle(tr("Auto Save"));
    label_autoSaveTime->setText(tr("Save every:"));
    // Shown right behind the number, so the initial value appears as 2min.
    autoSaveTime->setSuffix(tr("min"));
    accessible(autoSaveTime, "Select delay (in minutes) between auto saves");
    oscServer->setTitle(tr("OSC Remote Control"));
    // The caption in front of oscPort, despite its general name.
    label->setText(tr("Port number:"));
    accessible(oscPort, "Port number");
}

}  // namespace Cv
