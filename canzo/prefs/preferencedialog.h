#ifndef CV_PREFERENCEDIALOG_H
#define CV_PREFERENCEDIALOG_H

#include <map>
#include <vector>

#include "controls/abstractdialog.h"
#include "prefsdialogbaseform.h"

class QAbstractButton;
class QButtonGroup;
class QComboBox;
class QLineEdit;

namespace Cv {

class PreferenceItem;
class PreferencesListWidget;
class Shortcut;

// The modal dialog in which the user edits the preferences and the
// keyboard shortcuts. Made once and reopened with start, which loads every
// page from the store.
class PreferenceDialog : public AbstractDialog, public PrefsDialogBaseForm
{
    Q_OBJECT

public:
    explicit PreferenceDialog(QWidget* parent);
    ~PreferenceDialog() override;

    // Binds, loads and shows the dialog.
    void start();
    // Loads every page: the defaults with useDefaultValues; setup makes the
    // loaded state each item's baseline.
    void updateValues(bool useDefaultValues, bool setup);

    // The working copies of the action table, by action name.
    const std::map<QString, Shortcut*>& workingShortcuts() const { return shortcutCopies; }
    bool shortcutsWereEdited() const { return shortcutsEdited; }
    PreferencesListWidget* advancedPreferences() const { return advancedList; }
    QButtonGroup* recordButtons() const { return recordButtonGroup; }
    // The bound items of the pages, by group, in creation order.
    const std::vector<PreferenceItem*>& generalItems() const { return widgetItems; }
    const std::vector<PreferenceItem*>& userInterfaceItems() const { return uiWidgetItems; }
    const std::vector<PreferenceItem*>& audioItems() const { return audioWidgetItems; }

    // Entries of names with their positions as data; an empty first entry
    // (data -1) when withEmpty. The last entry whose text is current
    // becomes current; none matching leaves index 0, or -1 with withEmpty.
    static void fillDeviceList(QComboBox* box, const QStringList& names, const QString& current, bool withEmpty);

signals:
    void preferencesChanged(bool fromWorkspace, bool changeUI);
    void mixerPreferencesChanged(bool showMidiControls);

public slots:
    void resetAllValues();
    void filterAdvancedPreferences(const QString& text);
    void resetAdvancedPreferenceToDefault();
    void applyActivate();
    void applySetActive(bool active);
    void checkApplyActivation();
    void widgetModified();
    void uiWidgetModified();
    void audioWidgetModified();
    void buttonBoxClicked(QAbstractButton* button);
    void apply();
    void portaudioApiActivated(int index);
    // the shortcut page
    void updateSCListView();
    void filterShortcutsTextChanged(const QString& text);
    void defineShortcutClicked();
    void resetShortcutClicked();
    void clearShortcutClicked();
    void loadShortcutListClicked();
    void saveShortcutListClicked();
    void printShortcutsClicked();

    // audio drivers and the MIDI remote control
    void exclusiveAudioDriver(bool on);
    void nonExclusiveJackDriver(bool on);
    void restartAudioEngine();
    // Shows on the I/O page whether the audio output runs.
    void updateAudioStatus();
    void updateRemote();
    void recordButtonClicked(int id);
    void midiRemoteControlClearClicked();

    // folders and files
    void selectScoresDirectory();
    void selectStylesDirectory();
    void selectTemplatesDirectory();
    void selectPluginsDirectory();
    void selectImagesDirectory();
    void selectExtensionsDirectory();
    void changeSoundfontPaths();
    void selectInstrumentList1();
    void selectInstrumentList2();
    void selectScoreOrderList1();
    void selectScoreOrderList2();
    void selectDefaultStyle();
    void selectPartStyle();
    void styleFileButtonClicked();
    void selectStartWith();

    // canvas, language and import
    void zoomDefaultTypeChanged(int index);
    void updateFgView(bool useColor);
    void updateBgView(bool useColor);
    void selectFgWallpaper();
    void selectBgWallpaper();
    void languageUpdate();
    void languageApply();
    void updateTranslationClicked();
    void updateShortestNote();
    void applyShortestNote();
    void updateCharsetListOve();
    void updateCharsetListGP();
    void applyPageVertical();
    void updateUseLocalAvsOmr();

protected:
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void retranslate() override;

private:
    void fillFixedEntries();
    void fillStyleNames();
    void makeShortcutCopies();
    void deleteShortcutCopies();
    void updatePortaudioLists();
    void recordModification(std::vector<PreferenceItem*>& modified);
    void connectShortcutPage();
    // The working copy of the list's current row, or null.
    Shortcut* currentShortcutCopy() const;
    // Shows the copy's keys in the current row and marks the page edited.
    void shortcutCopyEdited(Shortcut* copy);
    // Creates the bound items of every page, in their three groups.
    void makeItems();
    void connectChoosers();
    // Stores the driver keys and restarts or re-initialises the engine.
    void applyAudio();
    void selectDirectory(QLineEdit* edit, const QString& title);
    void selectFile(QLineEdit* edit, const QString& title, const QString& filter);
    void updateCharsetList(QComboBox* box, const QString& key);

    std::map<QString, Shortcut*> shortcutCopies;
    bool shortcutsEdited = false;
    QButtonGroup* recordButtonGroup = nullptr;
    std::vector<PreferenceItem*> widgetItems;
    std::vector<PreferenceItem*> uiWidgetItems;
    std::vector<PreferenceItem*> audioWidgetItems;
    std::vector<PreferenceItem*> modifiedWidgetItems;
    std::vector<PreferenceItem*> modifiedUiWidgetItems;
    std::vector<PreferenceItem*> modifiedAudioWidgetItems;
    PreferencesListWidget* advancedList = nullptr;
};

}  // namespace Cv

#endif
