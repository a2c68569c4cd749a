/*
 * Builds the canvas and note input tabs of the preferences dialog in code and fills in their
 * wording in a separate pass. The two setup methods create the widgets, place them in grid
 * layouts, set ranges and starting values, keep the pointers in the form's members and append the
 * page to the tab widget General. The two retranslate methods later write text through those
 * members, so a page's setup has to run before its retranslate method. One static table drives the
 * MIDI remote-control grid in both passes, so a row added there gets its widgets and its text
 * without further code.
 */
#include "prefsdialogbaseform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

#include "colorlabel.h"
#include "controls/greendotbutton.h"
#include "prefsformhelpers.h"
#include "controls/recordbutton.h"

namespace Cv {

namespace {

// One action of the MIDI remote-control grid.
struct PrefsRemoteRow {
    // Pointers to members let the table name a field of the form before any form exists; the setup
    // loop applies them to this. They are formed outside the class, so the members they name must
    // be public and have exactly the pointer type given here.
    QLabel* PrefsDialogBaseForm::*label;
    const char* labelName;
    const char* text;
    GreendotButton* PrefsDialogBaseForm::*active;
    const char* activeName;
    RecordButton* PrefsDialogBaseForm::*record;
    const char* recordName;
    const char* activeAccessible;  // null for none
    const char* recordAccessible;
    // Grid position of the label. The two buttons take the next two columns, so a row with column
    // 4 occupies columns 4 to 6. Column comes before row here, the reverse of
    // QGridLayout::addWidget(), and as both are int a swap would still compile.
    int column;
    int row;
};

// Makes the member pointer and the object name from the same token, so the two cannot drift apart:
// rca2 yields &PrefsDialogBaseForm::rca2 and "rca2". QT_TRANSLATE_NOOP marks the label text for
// extraction but leaves the plain literal in the table; tr() is applied when the page is
// retranslated. The initialisers have to stay in the field order of PrefsRemoteRow.
#define PREFS_REMOTE(l, text, a, r, aa, ra, c, row)                                                        \
    {                                                                                                      \
        &PrefsDialogBaseForm::l, #l, QT_TRANSLATE_NOOP("PrefsDialogBase", text), &PrefsDialogBaseForm::a, #a, \
            &PrefsDialogBaseForm::r, #r, aa, ra, c, row                                                     \
    }

// Laid out as blocks of up to five rows, starting at columns 0, 4, 8 and 12. Columns 3, 7, 11 and
// 15 are kept free for spacers. The last block stops at row 2, because rows 3 and 4 of it are
// filled by hand in setupNoteInputPage(); a table row placed there would land on top of those
// widgets.
const PrefsRemoteRow prefsRemoteRows[] = {
    PREFS_REMOTE(label_rewind, "Rewind", rewindActive, recordRewind, "Rewind is active", "Rewind record", 0, 0),
    PREFS_REMOTE(label_togglePlay, "Toggle play", togglePlayActive, recordTogglePlay, nullptr, "Toggle play record",
                 0, 1),
    PREFS_REMOTE(label_play, "Play", playActive, recordPlay, "Play is active", "Play record", 0, 2),
    PREFS_REMOTE(label_stop, "Stop", stopActive, recordStop, "Stop is active", "Stop record", 0, 3),
    PREFS_REMOTE(label_noteInput, "Note input", editModeActive, recordEditMode, "Note input is active",
                 "Note input record", 0, 4),
    PREFS_REMOTE(label_wholeNote, "Whole note", rca2, rcr2, "Whole note is active", "Whole note record", 4, 0),
    PREFS_REMOTE(label_halfNote, "Half note", rca3, rcr3, "Half note is active", "Half note record", 4, 1),
    PREFS_REMOTE(label_quarterNote, "Quarter note", rca4, rcr4, "Quarter note is active", "Quarter note record", 4,
                 2),
    PREFS_REMOTE(label_eighthNote, "Eighth note", rca5, rcr5, "Eighth note is active", "Eighth note record", 4, 3),
    PREFS_REMOTE(label_16thNote, "16th note", rca6, rcr6, "16th note is active", "16th note record", 4, 4),
    PREFS_REMOTE(label_32thNote, "32nd note", rca7, rcr7, "32nd note is active", "32nd note record", 8, 0),
    PREFS_REMOTE(label_64thNote, "64th note", rca8, rcr8, "64th note is active", "64th note record", 8, 1),
    PREFS_REMOTE(label_undo, "Undo", recordUndoActive, recordUndo, "Undo is active", "Undo record", 8, 2),
    PREFS_REMOTE(label_rest, "Rest", rca9, rcr9, "Rest is active", "Rest record", 8, 3),
    PREFS_REMOTE(label_tie, "Tie", rca12, rcr12, "Tie is active", "Tie record", 8, 4),
    PREFS_REMOTE(label_augmentationDot, "Augmentation dot", rca10, rcr10, "Augmentation dot is active",
                 "Augmentation dot record", 12, 0),
    PREFS_REMOTE(label_doubleAugmentationDot, "Double augmentation dot", rca11, rcr11,
                 "Double augmentation dot is active", "Double augmentation dot record", 12, 1),
    PREFS_REMOTE(label_realTimeAdvance, "Real-time advance", realtimeAdvanceActive, recordRealtimeAdvance,
                 "Real-time Advance is active", "Real-time Advance record", 12, 2),
};

#undef PREFS_REMOTE

// The form's icon of a two-state button, on its default action.
void prefsSetRemoteIcon(SimpleButton* b, const char* off, const char* on)
{
    // QIcon holds both pictures and Qt picks one by the button's checked state, so no code has to
    // swap icons when the state changes. The empty QSize sets no fixed size for either picture.
    QIcon icon;
    icon.addFile(QString::fromLatin1(off), QSize(), QIcon::Normal, QIcon::Off);
    icon.addFile(QString::fromLatin1(on), QSize(), QIcon::Normal, QIcon::On);
    b->setIcon(icon);
    // The default action is dereferenced without a check, so the button must already have one when
    // it is passed in. The action gets the same icon because a QToolButton takes its icon from its
    // default action again whenever that action changes, which would otherwise bring back the
    // action's own icon.
    b->defaultAction()->setIcon(icon);
    // Cleared after the action has been changed, since a QToolButton also copies the action's text
    // at that moment. In the reverse order a text on the action could reappear next to the icon.
    b->setText(QString());
    b->setFocusPolicy(Qt::StrongFocus);
}

}  // namespace

// Creates the canvas page as a grid two columns wide: background and zoom in row 0, paper and page
// scrolling in row 1, miscellaneous across row 2. General must exist before the call, and the
// order in which the setup methods run decides the order of the tabs. Labels and titles stay blank
// until retranslateCanvasPage().
void PrefsDialogBaseForm::setupCanvasPage()
{
    using namespace PrefsForm;
    // Created without a parent; addTab() at the end of the method hands the page to the tab
    // widget, which then owns it and, through it, the child widgets.
    tabCanvas = make<QWidget>(nullptr, "tabCanvas");
    gridLayout1 = new QGridLayout(tabCanvas);
    gridLayout1->setObjectName(QStringLiteral("gridLayout1"));
    gridLayout1->setContentsMargins(9, 9, 9, 9);

    groupBox_background = make<QGroupBox>(tabCanvas, "groupBox_background");
    gridLayout2 = new QGridLayout(groupBox_background);
    gridLayout2->setObjectName(QStringLiteral("gridLayout2"));
    gridLayout2->setSpacing(6);
    gridLayout2->setContentsMargins(9, 9, 9, 9);
    // Radio buttons with the same parent exclude one another. Colour and wallpaper therefore have
    // to be children of this group box; if they and the paper pair were parented to the page
    // instead, choosing a paper colour would clear the background choice. Neither button is
    // checked here.
    bgColorButton = make<QRadioButton>(groupBox_background, "bgColorButton");
    gridLayout2->addWidget(bgColorButton, 0, 0);
    bgColorLabel = make<Rir::ColorLabel>(groupBox_background, "bgColorLabel");
    bgColorLabel->setFocusPolicy(Qt::StrongFocus);
    gridLayout2->addWidget(bgColorLabel, 0, 2);
    bgWallpaperButton = make<QRadioButton>(groupBox_background, "bgWallpaperButton");
    gridLayout2->addWidget(bgWallpaperButton, 1, 0);
    bgWallpaper = make<QLineEdit>(groupBox_background, "bgWallpaper");
    gridLayout2->addWidget(bgWallpaper, 1, 2);
    bgWallpaperSelect = browseButton(groupBox_background, "bgWallpaperSelect", false);
    gridLayout2->addWidget(bgWallpaperSelect, 1, 4);
    gridLayout1->addWidget(groupBox_background, 0, 0);

    groupBox_zoom = make<QGroupBox>(tabCanvas, "groupBox_zoom");
    gridLayout31 = new QGridLayout(groupBox_zoom);
    gridLayout31->setObjectName(QStringLiteral("gridLayout31"));
    label_defaultZoom = makeLabel(groupBox_zoom, "label_defaultZoom");
    gridLayout31->addWidget(label_defaultZoom, 0, 0);
    zoomDefaultType = make<QComboBox>(groupBox_zoom, "zoomDefaultType");
    // The entries get indexes 0 to 3 in this order, so code that identifies a choice by its index
    // depends on the order staying as it is.
    zoomDefaultType->addItems({ "Percentage", "Page Width", "Whole Page", "Two Pages" });
    zoomDefaultType->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    gridLayout31->addWidget(zoomDefaultType, 0, 1);
    zoomDefaultLevel = make<QSpinBox>(groupBox_zoom, "zoomDefaultLevel");
    zoomDefaultLevel->setEnabled(true);
    // The range has to come before the value. A new QSpinBox accepts 0 to 99, so setValue(100) on
    // its own would be cut to 99. The same order is kept for the other spin boxes on these pages.
    zoomDefaultLevel->setRange(10, 1600);
    zoomDefaultLevel->setSingleStep(10);
    zoomDefaultLevel->setValue(100);
    zoomDefaultLevel->setSuffix(QStringLiteral("%"));
    gridLayout31->addWidget(zoomDefaultLevel, 0, 2);
    // The layout takes ownership of the spacer. It absorbs spare width, so the controls stay
    // together at the left when the dialog is widened.
    gridLayout31->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 3);
    label_keyboardZoomPrecision = makeLabel(groupBox_zoom, "label_keyboardZoomPrecision");
    gridLayout31->addWidget(label_keyboardZoomPrecision, 1, 0);
    zoomPrecisionKeyboard = make<QSpinBox>(groupBox_zoom, "zoomPrecisionKeyboard");
    // The tooltip defines this value as the number of steps that double the zoom, so the lower
    // limit of 1 rules out a meaningless zero. With equal ratios, the starting value 2 means a
    // factor of about 1.41 a step: 100%, 141%, 200%.
    zoomPrecisionKeyboard->setRange(1, 16);
    zoomPrecisionKeyboard->setValue(2);
    gridLayout31->addWidget(zoomPrecisionKeyboard, 1, 2);
    label_mouseZoomPrecision = makeLabel(groupBox_zoom, "label_mouseZoomPrecision");
    gridLayout31->addWidget(label_mouseZoomPrecision, 2, 0);
    zoomPrecisionMouse = make<QSpinBox>(groupBox_zoom, "zoomPrecisionMouse");
    zoomPrecisionMouse->setRange(1, 16);
    // Finer than the keyboard setting: six equal ratios to a doubling come to a factor of about
    // 1.12 a step.
    zoomPrecisionMouse->setValue(6);
    gridLayout31->addWidget(zoomPrecisionMouse, 2, 2);
    gridLayout1->addWidget(groupBox_zoom, 0, 1);

    groupBox_paper = make<QGroupBox>(tabCanvas, "groupBox_paper");
    gridLayout3 = new QGridLayout(groupBox_paper);
    gridLayout3->setObjectName(QStringLiteral("gridLayout3"));
    gridLayout3->setSpacing(6);
    gridLayout3->setContentsMargins(9, 9, 9, 9);
    // This pair belongs to groupBox_paper, which makes its exclusive choice independent of the
    // background pair above.
    fgColorButton = make<QRadioButton>(groupBox_paper, "fgColorButton");
    gridLayout3->addWidget(fgColorButton, 0, 0);
    fgColorLabel = make<Rir::ColorLabel>(groupBox_paper, "fgColorLabel");
    fgColorLabel->setFocusPolicy(Qt::StrongFocus);
    gridLayout3->addWidget(fgColorLabel, 0, 2);
    fgUseColorInPalettes = make<QCheckBox>(groupBox_paper, "fgUseColorInPalettes");
    gridLayout3->addWidget(fgUseColorInPalettes, 1, 2);
    fgWallpaperButton = make<QRadioButton>(groupBox_paper, "fgWallpaperButton");
    gridLayout3->addWidget(fgWallpaperButton, 2, 0);
    fgWallpaper = make<QLineEdit>(groupBox_paper, "fgWallpaper");
    gridLayout3->addWidget(fgWallpaper, 2, 2);
    fgWallpaperSelect = browseButton(groupBox_paper, "fgWallpaperSelect", false);
    gridLayout3->addWidget(fgWallpaperSelect, 2, 3);
    gridLayout1->addWidget(groupBox_paper, 1, 0);

    groupBox_scrollPages = make<QGroupBox>(tabCanvas, "groupBox_scrollPages");
    gridLayout_12 = new QGridLayout(groupBox_scrollPages);
    gridLayout_12->setObjectName(QStringLiteral("gridLayout_12"));
    pageHorizontal = make<QRadioButton>(groupBox_scrollPages, "pageHorizontal");
    // Gives the pair a defined starting choice. Checking pageVertical later clears this one, as
    // both share groupBox_scrollPages as parent.
    pageHorizontal->setChecked(true);
    gridLayout_12->addWidget(pageHorizontal, 0, 1);
    pageVertical = make<QRadioButton>(groupBox_scrollPages, "pageVertical");
    gridLayout_12->addWidget(pageVertical, 1, 1);
    gridLayout_12->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 3);
    limitScrollArea = make<QCheckBox>(groupBox_scrollPages, "limitScrollArea");
    limitScrollArea->setChecked(false);
    gridLayout_12->addWidget(limitScrollArea, 2, 1);
    gridLayout1->addWidget(groupBox_scrollPages, 1, 1);

    groupBox_miscellaneous = make<QGroupBox>(tabCanvas, "groupBox_miscellaneous");
    gridLayout4 = new QGridLayout(groupBox_miscellaneous);
    gridLayout4->setObjectName(QStringLiteral("gridLayout4"));
    drawAntialiased = make<QCheckBox>(groupBox_miscellaneous, "drawAntialiased");
    drawAntialiased->setChecked(true);
    gridLayout4->addWidget(drawAntialiased, 0, 0);
    label_proximityForSelectingElements = makeLabel(groupBox_miscellaneous, "label_proximityForSelectingElements");
    gridLayout4->addWidget(label_proximityForSelectingElements, 1, 0);
    proximity = make<QSpinBox>(groupBox_miscellaneous, "proximity");
    proximity->setRange(1, 99);
    proximity->setValue(6);
    gridLayout4->addWidget(proximity, 1, 1);
    gridLayout4->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 2);
    gridLayout1->addWidget(groupBox_miscellaneous, 2, 0, 1, 2);

    // Takes up the spare height below the groups, so they keep to the top of the page instead of
    // being stretched apart.
    gridLayout1->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 3, 0, 1, 2);
    // The tab is added with an empty title, in keeping with the rule that the setup methods hold
    // no wording that needs translating.
    General->addTab(tabCanvas, QString());
}

// Creates the note input page: general input options and the play-while-editing group side by side
// in row 0, and the remote-control grid across both columns in row 2. It fills the members that
// retranslateNoteInputPage() dereferences, among them those reached through prefsRemoteRows.
void PrefsDialogBaseForm::setupNoteInputPage()
{
    using namespace PrefsForm;
    tabNoteEntry = make<QWidget>(nullptr, "tabNoteEntry");
    gridLayout5 = new QGridLayout(tabNoteEntry);
    gridLayout5->setObjectName(QStringLiteral("gridLayout5"));

    groupBox_noteInput = make<QGroupBox>(tabNoteEntry, "groupBox_noteInput");
    gridLayout_13 = new QGridLayout(groupBox_noteInput);
    gridLayout_13->setObjectName(QStringLiteral("gridLayout_13"));
    enableMidiInput = make<QCheckBox>(groupBox_noteInput, "enableMidiInput");
    gridLayout_13->addWidget(enableMidiInput, 0, 0);
    warnPitchRange = make<QCheckBox>(groupBox_noteInput, "warnPitchRange");
    gridLayout_13->addWidget(warnPitchRange, 1, 0);
    label_delayRealTimeMode = makeLabel(groupBox_noteInput, "label_delayRealTimeMode");
    gridLayout_13->addWidget(label_delayRealTimeMode, 2, 0);
    realtimeDelay = make<QSpinBox>(groupBox_noteInput, "realtimeDelay");
    // Values are in milliseconds, going by the suffix set on retranslation. Raising the limit
    // first matters here too, since 750 lies far above the default maximum of 99.
    realtimeDelay->setRange(300, 3000);
    realtimeDelay->setSingleStep(10);
    realtimeDelay->setValue(750);
    gridLayout_13->addWidget(realtimeDelay, 2, 1);
    gridLayout_13->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 2);
    gridLayout5->addWidget(groupBox_noteInput, 0, 0);

    playNotes = make<QGroupBox>(tabNoteEntry, "playNotes");
    playNotes->setMouseTracking(true);
    // A checkable QGroupBox disables its children while it is unchecked, so the title's check box
    // switches the whole group and the duration and chord options need no enabling code of their
    // own.
    playNotes->setCheckable(true);
    playNotes->setChecked(true);
    gridLayout_4 = new QGridLayout(playNotes);
    gridLayout_4->setObjectName(QStringLiteral("gridLayout_4"));
    label_defaultDuration = makeLabel(playNotes, "label_defaultDuration");
    gridLayout_4->addWidget(label_defaultDuration, 0, 0);
    defaultPlayDuration = make<QSpinBox>(playNotes, "defaultPlayDuration");
    defaultPlayDuration->setRange(20, 2000);
    // Steps are clamped to the range, so the values leave the round hundreds at the lower end:
    // going down from 300 gives 200, 100 and then 20 rather than 0, and the next step up gives
    // 120.
    defaultPlayDuration->setSingleStep(100);
    defaultPlayDuration->setValue(300);
    gridLayout_4->addWidget(defaultPlayDuration, 0, 1);
    gridLayout_4->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 2);
    playChordOnAddNote = make<QCheckBox>(playNotes, "playChordOnAddNote");
    gridLayout_4->addWidget(playChordOnAddNote, 1, 0);
    playHarmonyOnEdit = make<QCheckBox>(playNotes, "playHarmonyOnEdit");
    playHarmonyOnEdit->setChecked(true);
    gridLayout_4->addWidget(playHarmonyOnEdit, 2, 0);
    gridLayout5->addWidget(playNotes, 0, 1);

    rcGroup = make<QGroupBox>(tabNoteEntry, "rcGroup");
    // Qt checks a group box when it is made checkable, so this one starts checked, with its grid
    // enabled, although setChecked() is not called.
    rcGroup->setCheckable(true);
    gridLayout6 = new QGridLayout(rcGroup);
    gridLayout6->setObjectName(QStringLiteral("gridLayout6"));
    gridLayout6->setSpacing(6);
    gridLayout6->setContentsMargins(9, 9, 9, 9);
    // Each pass builds one action: label, active indicator and record button in three adjacent
    // columns. For "Whole note", with column 4 and row 0, they go to cells (0,4), (0,5) and (0,6),
    // and column 7 holds the spacer.
    for (const PrefsRemoteRow& r : prefsRemoteRows) {
        // The member access in r.label binds tighter than ->*, so this reads the member pointer
        // from the row first and then assigns that field of this form.
        this->*r.label = makeLabel(rcGroup, r.labelName, true);
        gridLayout6->addWidget(this->*r.label, r.row, r.column);
        GreendotButton* active = new GreendotButton(rcGroup);
        // The two buttons are constructed directly instead of through make(), so their object
        // names have to be set by hand, from the string the table macro made out of the member
        // name.
        active->setObjectName(QString::fromLatin1(r.activeName));
        prefsSetRemoteIcon(active, ":/data/darkgreendot.svg", ":/data/greendot.svg");
        this->*r.active = active;
        gridLayout6->addWidget(active, r.row, r.column + 1);
        RecordButton* record = new RecordButton(rcGroup);
        record->setObjectName(QString::fromLatin1(r.recordName));
        prefsSetRemoteIcon(record, ":/data/recordOff.svg", ":/data/recordOn.svg");
        // Storing the pointer in the form's field is what lets the retranslate pass and other
        // users of the form reach the button; the local variable ends with this iteration.
        this->*r.record = record;
        gridLayout6->addWidget(record, r.row, r.column + 2);
    }
    label_advanceOnRelease = makeLabel(rcGroup, "label_advanceOnRelease", true);
    // Row 3 of the last block, the first one the table leaves free there. If table rows are added
    // at column 12, this label, its check box and the clear button have to move down.
    gridLayout6->addWidget(label_advanceOnRelease, 3, 12);
    advanceOnRelease = make<QCheckBox>(rcGroup, "advanceOnRelease");
    gridLayout6->addWidget(advanceOnRelease, 3, 13, Qt::AlignCenter);
    midiRemoteControlClear = make<QPushButton>(rcGroup, "midiRemoteControlClear");
    // Spans columns 12 to 14, the width of one label and its two buttons.
    gridLayout6->addWidget(midiRemoteControlClear, 4, 12, 1, 3);
    // One spacer in row 0 is enough to widen a whole grid column. Spare width is thus shared
    // between the four blocks, and a label stays close to its own buttons.
    for (int column : { 3, 7, 11, 15 }) {
        gridLayout6->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, column);
    }
    gridLayout5->addWidget(rcGroup, 2, 0, 1, 2);

    gridLayout5->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 3, 0, 1, 2);
    General->addTab(tabNoteEntry, QString());
}

// Writes the page's wording into widgets that setupCanvasPage() has already created; they are used
// without null checks. Selections and numbers are left alone, so it can run again after a language
// change without losing settings. Text for the setters passes through tr() here, while
// accessible() is handed the source strings.
void PrefsDialogBaseForm::retranslateCanvasPage()
{
    using namespace PrefsForm;
    groupBox_background->setTitle(tr("Background"));
    accessible(groupBox_background, "Background");
    bgColorButton->setText(tr("Color:"));
    accessible(bgColorLabel, "Select background color", "Opens a dialog for selecting the background color");
    bgWallpaperButton->setText(tr("Wallpaper:"));
    accessible(bgWallpaper, "Background wallpaper path", "Insert path to background wallpaper file");
    accessible(bgWallpaperSelect, "Choose Background wallpaper file",
               "Opens a file dialog for selecting the wallpaper file");

    groupBox_paper->setTitle(tr("Paper"));
    accessible(groupBox_paper, "Paper");
    fgColorButton->setText(tr("Color:"));
    accessible(fgColorLabel, "Select paper color", "Opens a dialog for selecting the paper color");
    fgUseColorInPalettes->setText(tr("Use the same color in palettes"));
    fgWallpaperButton->setText(tr("Wallpaper:"));
    accessible(fgWallpaper, "Paper wallpaper path", "Insert path to paper wallpaper file");
    accessible(fgWallpaperSelect, "Choose paper wallpaper file",
               "Opens a file dialog for selecting the wallpaper file");

    groupBox_scrollPages->setTitle(tr("Scroll Pages"));
    pageHorizontal->setText(tr("Horizontally"));
    pageVertical->setText(tr("Vertically"));
    limitScrollArea->setText(tr("Limit scroll area to page borders"));
    limitScrollArea->setToolTip(tr("Limit the scroll area to the edges of the score"));
    limitScrollArea->setWhatsThis(tr("If this is checked, scrolling will stop at the edge of the score."));
    // The first text is the short name and the second the longer description. No name is passed
    // for this check box; Qt falls back to a button's own text when no accessible name is set.
    accessible(limitScrollArea, nullptr, "If this is checked, scrolling will stop at the edge of the score.");

    groupBox_zoom->setTitle(tr("Zoom"));
    label_defaultZoom->setText(tr("Default zoom:"));
    zoomDefaultType->setToolTip(tr("The default zoom type for new scores"));
    accessible(zoomDefaultType, "Default zoom type", "The default zoom type for new scores");
    zoomDefaultLevel->setToolTip(tr("The default zoom level for new scores"));
    accessible(zoomDefaultLevel, "Default zoom level", "The default zoom level for new scores");
    label_keyboardZoomPrecision->setText(tr("Keyboard zoom precision:"));
    zoomPrecisionKeyboard->setToolTip(tr("The number of steps it takes to double the zoom level using the keyboard"));
    accessible(zoomPrecisionKeyboard, "Keyboard zoom precision",
               "The number of steps it takes to double the zoom level using the keyboard");
    label_mouseZoomPrecision->setText(tr("Mouse zoom precision:"));
    zoomPrecisionMouse->setToolTip(tr("The number of steps it takes to double the zoom level using the mouse"));
    accessible(zoomPrecisionMouse, "Mouse zoom precision",
               "The number of steps it takes to double the zoom level using the mouse");

    groupBox_miscellaneous->setTitle(tr("Miscellaneous"));
    drawAntialiased->setText(tr("Draw antialiased"));
    drawAntialiased->setToolTip(tr("Uncheck this to speed up drawing"));
    accessible(drawAntialiased, nullptr, "Uncheck this to speed up drawing");
    label_proximityForSelectingElements->setText(tr("Proximity for selecting elements:"));
    // The unit is set here because it is translatable, unlike the "%" of the zoom level, which is
    // fixed during setup. A suffix changes the display and leaves the number as it is.
    proximity->setSuffix(tr("px"));
    accessible(proximity, "Proximity for selecting elements");
}

// Counterpart of setupNoteInputPage(), which must have run first. It overwrites text, suffixes and
// tooltips and does not touch checked states or values, so it can be repeated.
void PrefsDialogBaseForm::retranslateNoteInputPage()
{
    using namespace PrefsForm;
    groupBox_noteInput->setTitle(tr("Note Input"));
    enableMidiInput->setText(tr("Enable MIDI input"));
    warnPitchRange->setText(tr("Color notes outside of usable pitch range"));
    label_delayRealTimeMode->setText(tr("Delay between notes in automatic real-time mode:"));
    accessible(label_delayRealTimeMode, "Delay between notes in automatic real-time mode");
    realtimeDelay->setSuffix(tr("ms"));

    playNotes->setTitle(tr("Play Notes When Editing"));
    label_defaultDuration->setText(tr("Default duration:"));
    defaultPlayDuration->setSuffix(tr("ms"));
    accessible(defaultPlayDuration, "Default duration");
    playChordOnAddNote->setText(tr("Play whole chord when editing"));
    playHarmonyOnEdit->setText(tr("Play chord symbol when editing"));

    rcGroup->setTitle(tr("MIDI Remote Control"));
    rcGroup->setToolTip(tr("Enable MIDI remote control"));
    // Walks the same table as the setup loop, so the fields dereferenced here are exactly those
    // assigned there. The parentheses around this->*r.label are required, because -> binds tighter
    // than ->*.
    for (const PrefsRemoteRow& r : prefsRemoteRows) {
        (this->*r.label)->setText(tr(r.text));
        GreendotButton* active = this->*r.active;
        active->setToolTip(tr("Is active"));
        // The "Toggle play" row has a null here, and its indicator keeps whatever accessible name
        // it already has. The record name below has no such test, so a new row must supply one.
        if (r.activeAccessible) {
            active->setAccessibleName(tr(r.activeAccessible));
        }
        RecordButton* record = this->*r.record;
        record->setToolTip(tr("Record"));
        record->setAccessibleName(tr(r.recordAccessible));
    }
    label_advanceOnRelease->setText(tr("Advance on release?"));
    accessible(advanceOnRelease, "Advance on release?");
    midiRemoteControlClear->setText(tr("Clear"));
}

}  // namespace Cv
