/*
 * Ties the pages of the dialog to the preference store and to working copies of the keyboard
 * shortcuts. Opening builds the bound items, connects them, then loads the stored values as the
 * state to compare with. An edit in a widget reaches recordModification, which keeps a list of
 * changed items for each of the three groups and switches the Apply button. That button is also
 * the gate for writing: apply returns at once while it is disabled. When it is enabled, apply
 * stores the changed items and shortcut copies, tells the listeners and saves the store.
 */
#include "preferencedialog.h"

#include <algorithm>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QIcon>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include "appglobals.h"
#include "cantovia.h"
#include "driver.h"
#include "controls/greendotbutton.h"
#include "icons.h"
#include "portaudiodriver.h"
#include "portmididriver.h"
#include "preferenceitem.h"
#include "prefs/preferences.h"
#include "preferenceslistwidget.h"
#include "controls/radiobuttongroupbox.h"
#include "controls/recordbutton.h"
#include "scoreview/scoreview.h"
#include "seq.h"
#include "shortcut.h"
#include "timeline/timeline.h"
#include "workspace/workspace.h"
#include "workspace/workspacesmanager.h"
#include "windows/windowgeometry.h"

namespace Cv {

PreferenceDialog::PreferenceDialog(QWidget* parent) : AbstractDialog(parent)
{
    setObjectName("PreferenceDialog");
    // Creates the widgets that the rest of the constructor fills and connects, so nothing below
    // can move above it.
    setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setModal(true);

    shortcutsEdited = false;
    fillStyleNames();
    fillFixedEntries();

    tabIO->setEnabled(!noSeq);

    // Radio buttons with the same parent exclude one another by default. A group for each pair
    // keeps the foreground choice independent of the background choice.
    auto fgButtons = new QButtonGroup(this);
    fgButtons->addButton(fgColorButton);
    fgButtons->addButton(fgWallpaperButton);
    auto bgButtons = new QButtonGroup(this);
    bgButtons->addButton(bgColorButton);
    bgButtons->addButton(bgWallpaperButton);

    // the platform's codec names include long aliases: the lists keep the page narrow
    for (QComboBox* box : { importCharsetListGP, importCharsetListOve }) {
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(16);
    }

    zoomPrecisionKeyboard->setRange(1, 16);
    zoomPrecisionMouse->setRange(1, 16);

    connect(buttonBox, &QDialogButtonBox::clicked, this, &PreferenceDialog::buttonBoxClicked);
    const QIcon* open = icons[int(Icons::documentOpen)];
    const QIcon* edit = icons[int(Icons::edit)];
    for (QToolButton* b : { bgWallpaperSelect, fgWallpaperSelect, myScoresButton, myStylesButton,
                            myTemplatesButton, myPluginsButton, myImagesButton, myExtensionsButton,
                            defaultStyleButton, partStyleButton, styleFileButton, instrumentList1Button,
                            instrumentList2Button, scoreOrderList1Button, scoreOrderList2Button, startWithButton }) {
        if (open) {
            b->setIcon(*open);
        }
    }
    if (edit) {
        mySoundfontsButton->setIcon(*edit);
    }
    connect(resetToDefault, &QPushButton::clicked, this, &PreferenceDialog::resetAllValues);
    connectShortcutPage();

    recordButtonGroup = new QButtonGroup(this);
    // A button group is exclusive by default and would let just one of its checkable buttons be
    // down at a time.
    recordButtonGroup->setExclusive(false);
    const QList<QAbstractButton*> records = { recordRewind, recordTogglePlay, recordPlay, recordStop, rcr2, rcr3,
                                              rcr4, rcr5, rcr6, rcr7, rcr8, rcr9, rcr10, rcr11, rcr12, recordUndo,
                                              recordEditMode, recordRealtimeAdvance };
    // A button's id is its position in the list, and idClicked passes it to recordButtonClicked.
    // recordRewind has 0, rcr2 has 4 and recordRealtimeAdvance has 17, so a button inserted in the
    // middle shifts the ids of those after it.
    for (int id = 0; id < records.size(); ++id) {
        recordButtonGroup->addButton(records[id], id);
    }
    connect(recordButtonGroup, &QButtonGroup::idClicked, this, &PreferenceDialog::recordButtonClicked);
    connect(midiRemoteControlClear, &QPushButton::clicked, this, &PreferenceDialog::midiRemoteControlClearClicked);
    updateRemote();

    for (QGroupBox* box : { pulseaudioDriver, portaudioDriver, alsaDriver, jackDriver }) {
        connect(box, &QGroupBox::toggled, this, &PreferenceDialog::exclusiveAudioDriver);
    }
    connect(useJackAudio, &QCheckBox::toggled, this, &PreferenceDialog::nonExclusiveJackDriver);
    connect(useJackMidi, &QCheckBox::toggled, this, &PreferenceDialog::nonExclusiveJackDriver);
    connect(rescanDrivers, &QPushButton::clicked, this, &PreferenceDialog::restartAudioEngine);

    connect(zoomDefaultType, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &PreferenceDialog::zoomDefaultTypeChanged);
    connect(fgColorButton, &QRadioButton::toggled, this, &PreferenceDialog::updateFgView);
    connect(bgColorButton, &QRadioButton::toggled, this, &PreferenceDialog::updateBgView);
    connect(fgWallpaperSelect, &QToolButton::clicked, this, &PreferenceDialog::selectFgWallpaper);
    connect(bgWallpaperSelect, &QToolButton::clicked, this, &PreferenceDialog::selectBgWallpaper);
    connect(updateTranslation, &QPushButton::clicked, this, &PreferenceDialog::updateTranslationClicked);
    connectChoosers();

    advancedList = new PreferencesListWidget();
    // The layout gives the list its parent, so Qt deletes it with the dialog and the destructor
    // leaves it alone.
    verticalLayout_3->insertWidget(0, advancedList);
    // The advanced rows are made once, here. start connects to them and reloads their values but
    // does not rebuild them, unlike the items of the other pages.
    advancedList->loadPreferences();
    connect(advancedSearch, &QLineEdit::textChanged, this, &PreferenceDialog::filterAdvancedPreferences);
    connect(resetPreference, &QPushButton::clicked, this, &PreferenceDialog::resetAdvancedPreferenceToDefault);

    if (canzo && canzo->timeline()) {
        // the timeline follows the colours of the canvas preferences
        connect(this, SIGNAL(preferencesChanged(bool, bool)), canzo->timeline(), SLOT(updateTimelineTheme()));
    }
    WindowGeometry::restore(this);
    // removeTab takes the page out of the tab widget without deleting it, so pointers to its
    // controls stay valid.
    General->removeTab(General->indexOf(tabUpdate));
}

PreferenceDialog::~PreferenceDialog()
{
    // These vectors own their items. The modified lists hold some of the same pointers, so they
    // must not be deleted as well.
    for (auto* list : { &widgetItems, &uiWidgetItems, &audioWidgetItems }) {
        qDeleteAll(*list);
    }
    deleteShortcutCopies();
}

// Clearing the box drops its current entry, which is why updateValues calls this before it reloads
// the items.
void PreferenceDialog::fillStyleNames()
{
    styleName->clear();
    styleName->addItem(tr("Light"));
    styleName->addItem(tr("Dark"));
}

void PreferenceDialog::fillFixedEntries()
{
    auto fill = [](QComboBox* box, std::initializer_list<int> values) {
        box->clear();
        for (int v : values) {
            // The number is both the text and the user data: 44100 is shown as text and carried as
            // an int. Code that selects an entry by its data compares with the int, so the text
            // may be translated freely.
            box->addItem(tr(QByteArray::number(v).constData()), v);
        }
    };
    fill(alsaSampleRate, { 192000, 96000, 88200, 48000, 44100, 32000, 22050 });
    fill(alsaPeriodSize, { 4096, 2048, 1024, 512, 256, 128, 64 });
    fill(exportAudioSampleRate, { 32000, 44100, 48000 });
    fill(exportMp3BitRate, { 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320 });
    zoomDefaultType->clear();
    zoomDefaultType->addItem(tr("Percentage"), 0);
    zoomDefaultType->addItem(tr("Page Width"), 1);
    zoomDefaultType->addItem(tr("Whole Page"), 2);
    zoomDefaultType->addItem(tr("Two Pages"), 3);
}

// Runs on every opening. The steps depend on their order: drop the old items, make new ones,
// connect them, load them, and only then forget the edits that loading may have reported.
void PreferenceDialog::start()
{
    for (auto* list : { &widgetItems, &uiWidgetItems, &audioWidgetItems }) {
        qDeleteAll(*list);
        list->clear();
    }
    // These lists may still point at the items just deleted, so they are emptied before anything
    // reads them.
    modifiedWidgetItems.clear();
    modifiedUiWidgetItems.clear();
    modifiedAudioWidgetItems.clear();
    makeItems();

    // The items are new each time and the connections of the old ones went with them, so a plain
    // connect cannot double up here.
    for (PreferenceItem* item : widgetItems) {
        connect(item, &PreferenceItem::editorValueModified, this, &PreferenceDialog::widgetModified);
    }
    for (PreferenceItem* item : uiWidgetItems) {
        connect(item, &PreferenceItem::editorValueModified, this, &PreferenceDialog::uiWidgetModified);
    }
    for (PreferenceItem* item : audioWidgetItems) {
        connect(item, &PreferenceItem::editorValueModified, this, &PreferenceDialog::audioWidgetModified);
    }
    // The advanced items live as long as the dialog. Without the unique flag each opening would
    // add one more connection to every row.
    for (PreferenceItem* item : advancedList->preferenceItems()) {
        connect(item, &PreferenceItem::editorValueModified, this, &PreferenceDialog::applyActivate,
                Qt::UniqueConnection);
    }

    updateValues(false, true);
    // Setting a widget during the load can look like an edit and land in these lists, so they are
    // emptied again and Apply is switched off before the dialog is shown.
    modifiedWidgetItems.clear();
    modifiedUiWidgetItems.clear();
    modifiedAudioWidgetItems.clear();
    applySetActive(false);
    updateAudioStatus();
    show();
}

void PreferenceDialog::updateValues(bool useDefaultValues, bool setup)
{
    // From here to the matching call at the end, the pages read defaults instead of stored values.
    // An early return added in between would leave the store in defaults mode for the whole
    // program.
    if (useDefaultValues) {
        preferences.setDefaultsMode(true);
    }
    fillStyleNames();
    advancedList->updatePreferences();
    jackDriver->setChecked(preferences.getBool("io/jack/useJackAudio") || preferences.getBool("io/jack/useJackMIDI"));
    groupBox_omr->hide();

    // The old copies are deleted here, so the shortcut list is rebuilt and filtered again right
    // after. Shortcut edits that were not applied are dropped.
    makeShortcutCopies();
    updateSCListView();
    filterShortcutsTextChanged(filterShortcuts->text());

    updatePortaudioLists();

    for (auto* list : { &widgetItems, &uiWidgetItems, &audioWidgetItems }) {
        for (PreferenceItem* item : *list) {
            item->update(setup);
        }
    }
    if (useDefaultValues) {
        preferences.setDefaultsMode(false);
    }
}

// The map owns its copies. Clearing it after the loop keeps a second call, or the destructor, from
// deleting them again.
void PreferenceDialog::deleteShortcutCopies()
{
    for (auto& copy : shortcutCopies) {
        delete copy.second;
    }
    shortcutCopies.clear();
}

void PreferenceDialog::makeShortcutCopies()
{
    deleteShortcutCopies();
    const QHash<QByteArray, Shortcut*>& table = Shortcut::shortcuts();
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        // apart from the actions: edits reach them only when applied
        shortcutCopies[QString::fromLatin1(it.key())] = new Shortcut(it.value()->detachedCopy());
    }
}

void PreferenceDialog::fillDeviceList(QComboBox* box, const QStringList& names, const QString& current,
                                      bool withEmpty)
{
    box->clear();
    if (withEmpty) {
        box->addItem(QString(), -1);
    }
    // The empty entry moves the names down by one. With the names A and B and B current, index 1
    // is selected without it and index 2 with it, while the data of B is 1 in both cases.
    int selected = withEmpty ? -1 : 0;
    for (int i = 0; i < names.size(); ++i) {
        box->addItem(names[i], i);
        if (names[i] == current) {
            selected = withEmpty ? i + 1 : i;
        }
    }
    box->setCurrentIndex(selected);
}

void PreferenceDialog::updatePortaudioLists()
{
    // The cast below has no run-time check: portAudioIsUsed is what stands for the driver being a
    // Portaudio. The test must stay in front of it.
    if (!portAudioIsUsed || !seq || !seq->driver()) {
        return;
    }
    auto driver = static_cast<Portaudio*>(seq->driver());
    portaudioApi->clear();
    portaudioApi->addItems(driver->apiList());
    portaudioApi->setCurrentIndex(driver->currentApi());
    portaudioDevice->clear();
    portaudioDevice->addItems(driver->deviceList(driver->currentApi()));
    portaudioDevice->setCurrentIndex(driver->currentDevice());
    // This runs at every load, hence the unique connection. The activated signal is sent for a
    // choice by the user and not for setCurrentIndex, so filling the box above does not call the
    // slot.
    connect(portaudioApi, qOverload<int>(&QComboBox::activated), this, &PreferenceDialog::portaudioApiActivated,
            Qt::UniqueConnection);
    if (PortMidiDriver* midi = driver->midiDriver()) {
        fillDeviceList(portMidiInput, midi->deviceInList(), preferences.getString("io/portMidi/inputDevice"), false);
        fillDeviceList(portMidiOutput, midi->deviceOutList(), preferences.getString("io/portMidi/outputDevice"),
                       true);
    }
}

// Refreshes the device box for the API just picked, where index is a position in the driver's API
// list. The driver is not switched here.
void PreferenceDialog::portaudioApiActivated(int index)
{
    if (!seq || !seq->driver() || !portAudioIsUsed) {
        return;
    }
    auto driver = static_cast<Portaudio*>(seq->driver());
    portaudioDevice->clear();
    portaudioDevice->addItems(driver->deviceList(index));
}

void PreferenceDialog::resetAllValues()
{
    // setup is false, so the items keep their baseline and a default that differs from it can
    // count as a modification.
    updateValues(true, false);
    // Shortcut changes do not pass through recordModification, so the flag and the Apply button
    // are set by hand.
    shortcutsEdited = true;
    applySetActive(true);
    // Only the working copies take the built-in set: the table follows
    // when the user applies, and Cancel keeps the user's keys.
    makeShortcutCopies();
    QList<Shortcut*> copies;
    for (auto& copy : shortcutCopies) {
        copies.append(copy.second);
    }
    Shortcut::resetToDefault(copies);
    updateSCListView();
    filterShortcutsTextChanged(filterShortcuts->text());
}

// retranslateUi puts the form's own texts back, so the values are loaded again afterwards. That
// also refills the style names in the new language.
void PreferenceDialog::retranslate()
{
    retranslateUi(this);
    updateValues(false, false);
}

// Matches a part of the key without regard to case: "Jack" finds a key such as
// io/jack/useJackAudio. An empty text is contained in every key, so it shows all rows again.
void PreferenceDialog::filterAdvancedPreferences(const QString& text)
{
    const QString filter = text.toLower();
    for (int i = 0; i < advancedList->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = advancedList->topLevelItem(i);
        item->setHidden(!item->text(0).toLower().contains(filter));
    }
}

void PreferenceDialog::resetAdvancedPreferenceToDefault()
{
    // The defaults are read while the mode is on and go into the editors. Nothing is stored until
    // the user applies.
    preferences.setDefaultsMode(true);
    for (QTreeWidgetItem* item : advancedList->selectedItems()) {
        static_cast<PreferenceItem*>(item)->setDefaultValue();
    }
    preferences.setDefaultsMode(false);
}

void PreferenceDialog::applyActivate()
{
    applySetActive(true);
}

void PreferenceDialog::applySetActive(bool active)
{
    buttonBox->button(QDialogButtonBox::Apply)->setEnabled(active);
}

void PreferenceDialog::checkApplyActivation()
{
    if (modifiedWidgetItems.empty() && modifiedUiWidgetItems.empty() && modifiedAudioWidgetItems.empty()) {
        applySetActive(false);
    }
}

// Depends on sender(), so it works only while a slot is handling an item's signal; a direct call
// finds no item and returns. The first signal adds the item without a check, and a later one
// removes it if the editor is back at its baseline. With a baseline of 5, a change to 6 adds the
// item and a change back to 5 removes it.
void PreferenceDialog::recordModification(std::vector<PreferenceItem*>& modified)
{
    auto item = qobject_cast<PreferenceItem*>(sender());
    if (!item) {
        return;
    }
    auto it = std::find(modified.begin(), modified.end(), item);
    if (it == modified.end()) {
        modified.push_back(item);
        applySetActive(true);
    } else if (!item->isModified()) {
        modified.erase(it);
        checkApplyActivation();
    }
}

void PreferenceDialog::widgetModified()
{
    recordModification(modifiedWidgetItems);
}

void PreferenceDialog::uiWidgetModified()
{
    recordModification(modifiedUiWidgetItems);
}

void PreferenceDialog::audioWidgetModified()
{
    recordModification(modifiedAudioWidgetItems);
}

void PreferenceDialog::buttonBoxClicked(QAbstractButton* button)
{
    switch (buttonBox->standardButton(button)) {
    case QDialogButtonBox::Ok:
        apply();
        hide();
        break;
    case QDialogButtonBox::Apply:
        apply();
        break;
    // Cancel and any other button just hide the dialog. The abandoned values stay in the widgets
    // until start loads the store again.
    default:
        hide();
        break;
    }
}

void PreferenceDialog::apply()
{
    QPushButton* applyButton = buttonBox->button(QDialogButtonBox::Apply);
    if (!applyButton->isEnabled()) {
        return;
    }
    // The button goes off before the work begins and stays off until the next edit. The box is
    // repainted directly because a queued paint would wait until apply returns.
    applySetActive(false);
    applyButton->setText(tr("Applying…"));
    buttonBox->repaint();

    bool changeUI = false;
    // save writes the changed advanced rows and returns their keys. A key such as
    // ui/application/useNativeDialogs starts with "ui" and so asks for a refresh of the interface.
    for (const QString& key : advancedList->save()) {
        if (key.startsWith("ui")) {
            changeUI = true;
        }
    }
    for (PreferenceItem* item : modifiedWidgetItems) {
        item->apply();
    }
    for (PreferenceItem* item : modifiedUiWidgetItems) {
        item->apply();
    }
    if (!modifiedUiWidgetItems.empty()) {
        changeUI = true;
    }
    // The audio items are not applied one by one like the two groups above; the whole group is
    // left to applyAudio.
    if (!modifiedAudioWidgetItems.empty()) {
        applyAudio();
    }
    if (shortcutsEdited) {
        shortcutsEdited = false;
        for (auto& copy : shortcutCopies) {
            // The copy's name leads back to the live action, and a name without an action is
            // skipped. Only shortcuts whose keys differ from the copy are written.
            Shortcut* s = Shortcut::getShortcut(copy.first.toLatin1().constData());
            if (s && !s->compareKeys(*copy.second)) {
                s->setKeys(*copy.second);
            }
        }
        Shortcut::dirty = true;
    }
    if (changeUI) {
        WorkspacesManager::retranslateAll();
        if (Workspace* current = WorkspacesManager::currentWorkspace()) {
            preferences.setPreference("application/workspace", current->id());
            current->save();
        }
        if (canzo) {
            emit canzo->workspacesChanged();
        }
    }
    // Sent after the items have stored their values, so a listener that reads the store finds the
    // new ones.
    emit preferencesChanged(false, changeUI);
    preferences.save();
    if (canzo) {
        canzo->startAutoSave();
        if (ScoreView* view = canzo->currentScoreView()) {
            view->panSettings().loadFromPreferences();
            view->setControlCursorVisible(preferences.getBool("smoothPan/cursor/visible"));
        }
    }
    // Emptied last, since the tests for interface and audio changes above still read these lists.
    modifiedWidgetItems.clear();
    modifiedUiWidgetItems.clear();
    modifiedAudioWidgetItems.clear();
    applyButton->setText(tr("Apply"));
}

// OK, Cancel and closing the window all end in hiding, so the geometry is saved here once for
// every way out. The constructor restores it.
void PreferenceDialog::hideEvent(QHideEvent* event)
{
    WindowGeometry::save(this);
    AbstractDialog::hideEvent(event);
}

}  // namespace Cv
