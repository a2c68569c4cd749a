// The preference dialog as the main window opens it: made once, loaded from
// the store at every opening, its fixed entries, icons, geometry, a change
// of language, and resetting every preference and shortcut to its default.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QSettings>
#include <QSpinBox>
#include <QToolButton>
#include <QTranslator>

#include "icons.h"
#include "canzo/prefs/preferencedialogtest.h"
#include "controls/radiobuttongroupbox.h"
#include "shortcut.h"

namespace tst_preferencedialog {

using namespace Cv;
using CvTest::PreferenceDialogTest;

using PreferenceDialogs = PreferenceDialogTest;

// The number of connections to a signal of the object (the protected member
// reached through a member pointer: the object is no Receivers).
struct Receivers : QObject {
    // Naming the protected member through the derived struct passes the access check, while the
    // pointer's type still belongs to QObject, so it can be applied to any object. The signal must
    // come wrapped in SIGNAL(), the form that receivers() understands.
    static int count(QObject* o, const char* signal) { return (o->*(&Receivers::receivers))(signal); }
};

// An integer preference with the default 5, as the two reset tests show. The tests store 12 or 9
// so that a stored value can't be mistaken for the default.
const char* const speedKey = "application/playback/speedIncrement";

// Follows one dialog through two openings. The connection counts are taken both times: if opening
// connected the signals again, the second count would be higher and one change would be handled
// twice.
TEST_F(PreferenceDialogs, MadeOnceAndReloadedAtEveryOpening)
{
    // The window makes the dialog on the first request, so there is none to return before open().
    EXPECT_EQ(window->preferenceDialog(), nullptr);
    preferences.setPreference(speedKey, 12);
    PreferenceDialog* d = open();
    EXPECT_EQ(d->parent(), window.get());
    EXPECT_FALSE(button(d, QDialogButtonBox::Apply)->isEnabled());
    // the window, and the timeline's colours when there is a timeline
    const int changeReceivers = window->timeline() ? 2 : 1;
    EXPECT_EQ(Receivers::count(d, SIGNAL(preferencesChanged(bool, bool))), changeReceivers);
    EXPECT_EQ(Receivers::count(d, SIGNAL(mixerPreferencesChanged(bool))), 1);

    // The pointer is used again after the second opening, which works because both openings share
    // one dialog and its editors.
    auto spin = editor<QSpinBox>(d, speedKey);
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->value(), 12);
    // Going from the stored 12 to 13 is what enables Apply. The store still holds 12, and Cancel
    // must leave it so.
    spin->setValue(13);
    EXPECT_TRUE(button(d, QDialogButtonBox::Apply)->isEnabled());
    press(d, QDialogButtonBox::Cancel);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(preferences.getInt(speedKey), 12) << "Cancel stores nothing";

    d->General->setCurrentWidget(d->tabExport);
    EXPECT_EQ(open(), d);
    EXPECT_EQ(d->General->currentWidget(), d->tabExport) << "reopens on the page shown last";
    EXPECT_EQ(spin->value(), 12);
    // The reload put 12 back over the abandoned 13, so editor and store agree again and nothing is
    // pending.
    EXPECT_FALSE(row(d, speedKey)->isModified());
    EXPECT_FALSE(button(d, QDialogButtonBox::Apply)->isEnabled());
    EXPECT_EQ(Receivers::count(d, SIGNAL(preferencesChanged(bool, bool))), changeReceivers);

    // Ok with nothing pending only closes
    press(d, QDialogButtonBox::Ok);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(preferences.getInt(speedKey), 12);
}

// Each pass writes the two keys before opening, because the box takes its state from the store at
// that moment. Cancel then closes the dialog so that the next pass loads afresh.
TEST_F(PreferenceDialogs, JackDriverFollowsEitherJackKey)
{
    const struct {
        bool audio;
        bool midi;
        bool checked;
    } cases[] = { { false, false, false }, { true, false, true }, { false, true, true }, { true, true, true } };
    // JACK alone: a second chosen driver would take the box's place
    preferences.setPreference("io/pulseAudio/usePulseAudio", false);
    for (const auto& c : cases) {
        preferences.setPreference("io/jack/useJackAudio", c.audio);
        preferences.setPreference("io/jack/useJackMIDI", c.midi);
        PreferenceDialog* d = open();
        EXPECT_EQ(d->jackDriver->isChecked(), c.checked) << c.audio << c.midi;
        // isHidden() is about the widget's own state. It would be false for a group that is merely
        // on a page not in front, so this holds whichever page is shown.
        EXPECT_TRUE(d->groupBox_omr->isHidden());
        press(d, QDialogButtonBox::Cancel);
    }
}

// The flag is read while a dialog is built, so the window's existing dialog can't show its effect
// and a second one is made here. The global goes back to false right after construction, before
// the checks, so that later tests aren't affected.
TEST_F(PreferenceDialogs, PlaybackSwitchedOffDisablesTheIOPage)
{
    PreferenceDialog* d = open();
    EXPECT_TRUE(d->tabIO->isEnabled());
    noSeq = true;
    PreferenceDialog withoutPlayback(window.get());
    noSeq = false;
    EXPECT_FALSE(withoutPlayback.tabIO->isEnabled());
    EXPECT_TRUE(withoutPlayback.tabExport->isEnabled());
}

// "ALSA,Synth" stands at positions 0 and 2, and the later one wins: index 2, or 3 when an empty
// entry in front shifts the list by one. A name that isn't found gives -1 with the empty entry and
// 0 without it.
TEST_F(PreferenceDialogs, DeviceListsSelectTheLastEqualName)
{
    const QStringList names = { "ALSA,Synth", "ALSA,Thru", "ALSA,Synth" };
    const struct {
        QString stored;
        bool withEmpty;
        int current;
    } cases[] = {
        { "ALSA,Synth", true, 3 },  { "ALSA,Synth", false, 2 }, { "ALSA,Thru", true, 2 },
        { "ALSA,Thru", false, 1 },  { "gone", true, -1 },       { "gone", false, 0 },
    };
    QComboBox box;
    for (const auto& c : cases) {
        // The same box is filled six times, so the count check below also proves that earlier
        // entries are removed first.
        PreferenceDialog::fillDeviceList(&box, names, c.stored, c.withEmpty);
        EXPECT_EQ(box.currentIndex(), c.current) << qPrintable(c.stored) << c.withEmpty;
        EXPECT_EQ(box.count(), names.size() + (c.withEmpty ? 1 : 0));
        // The last device has the data 2 with or without the empty entry: the data doesn't shift
        // as the index does, so it can be used to address the driver's list.
        EXPECT_EQ(box.itemData(box.count() - 1).toInt(), 2) << "data is the position in the driver's list";
        if (c.withEmpty) {
            EXPECT_EQ(box.itemText(0), "");
            EXPECT_EQ(box.itemData(0).toInt(), -1);
        }
    }
}

TEST_F(PreferenceDialogs, FixedEntriesCarryTheirNumbers)
{
    PreferenceDialog* d = open();
    const struct {
        QComboBox* box;
        QList<int> values;
    } cases[] = {
        { d->alsaSampleRate, { 192000, 96000, 88200, 48000, 44100, 32000, 22050 } },
        { d->alsaPeriodSize, { 4096, 2048, 1024, 512, 256, 128, 64 } },
        { d->exportAudioSampleRate, { 32000, 44100, 48000 } },
        { d->exportMp3BitRate, { 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320 } },
        { d->zoomDefaultType, { 0, 1, 2, 3 } },
    };
    for (const auto& c : cases) {
        // A fatal check, since the loop below indexes the box by the length of the expected list.
        ASSERT_EQ(c.box->count(), c.values.size()) << qPrintable(c.box->objectName());
        for (int i = 0; i < c.values.size(); ++i) {
            EXPECT_EQ(c.box->itemData(i).toInt(), c.values[i]) << qPrintable(c.box->objectName());
            // The zoom types show words for their numbers; in the other boxes the text is the
            // number itself.
            if (c.box != d->zoomDefaultType) {
                EXPECT_EQ(c.box->itemText(i), QString::number(c.values[i]));
            }
        }
    }
    EXPECT_EQ(d->zoomDefaultType->itemText(3), "Two Pages");
    ASSERT_EQ(d->styleName->count(), 2);
    EXPECT_EQ(d->styleName->itemText(0), "Light");
    // Theme entries carry no data, so an invalid QVariant comes back.
    EXPECT_FALSE(d->styleName->itemData(0).isValid());
    EXPECT_EQ(d->zoomPrecisionMouse->maximum(), 16);
}

TEST_F(PreferenceDialogs, BrowseButtonsShowTheFolderIcon)
{
    PreferenceDialog* d = open();
    ASSERT_NE(icons[int(Icons::documentOpen)], nullptr);
    // Copies of a QIcon share their cache key, so equal keys show that a button got this very icon
    // and not one that looks the same.
    const qint64 folder = icons[int(Icons::documentOpen)]->cacheKey();
    for (QToolButton* b : { d->bgWallpaperSelect, d->fgWallpaperSelect, d->myScoresButton, d->myStylesButton,
                            d->myTemplatesButton, d->myPluginsButton, d->myImagesButton, d->myExtensionsButton,
                            d->defaultStyleButton, d->partStyleButton, d->styleFileButton, d->instrumentList1Button,
                            d->instrumentList2Button, d->scoreOrderList1Button, d->scoreOrderList2Button,
                            d->startWithButton }) {
        EXPECT_EQ(b->icon().cacheKey(), folder) << qPrintable(b->objectName());
    }
    EXPECT_EQ(d->mySoundfontsButton->icon().cacheKey(), icons[int(Icons::edit)]->cacheKey());
}

TEST_F(PreferenceDialogs, GeometryIsKeptBetweenRuns)
{
    PreferenceDialog* d = open();
    d->resize(1200, 800);
    // Makes sure the dialog could take this size at all; otherwise the comparison with the second
    // dialog would mean little.
    ASSERT_EQ(d->size(), QSize(1200, 800));
    press(d, QDialogButtonBox::Cancel);
    EXPECT_FALSE(QSettings().value("Geometries/PreferenceDialog").toByteArray().isEmpty());

    // A second dialog stands in for the next run: it is built from nothing and has to find its
    // size in the settings written when the first one closed.
    PreferenceDialog again(window.get());
    EXPECT_EQ(again.size(), QSize(1200, 800));
}

// German for a few of the dialog's texts.
class GermanTexts : public QTranslator
{
public:
    QString translate(const char* context, const char* text, const char*, int) const override
    {
        const QString c = context;
        const QString t = text;
        if (c == "Cv::PreferenceDialog" && t == "Light") {
            return "Hell";
        }
        if (c == "Cv::PreferenceDialog" && t == "Dark") {
            return "Dunkel";
        }
        if (c == "Cv::PreferenceDialog" && t == "Percentage") {
            return "Prozent";
        }
        // No rate should ever show this text. It is here to reveal it if the sample rates were
        // passed through translation.
        if (c == "Cv::PreferenceDialog" && t == "44100") {
            return "44.100";
        }
        if (c == "PrefsDialogBase" && t == "General") {
            return "Allgemein";
        }
        // A null string means "no translation here", and Qt falls back to the source text.
        return QString();
    }
    // Nothing is loaded from a file, so the base class would report itself empty, and Qt sends no
    // language change for an empty translator.
    bool isEmpty() const override { return false; }
};

// The unsaved 20 and the filter text are there to be lost: a language change reloads the dialog,
// which drops pending edits.
TEST_F(PreferenceDialogs, LanguageChangeRenewsThemeNamesOnly)
{
    preferences.setPreference(speedKey, 12);
    PreferenceDialog* d = open();
    editor<QSpinBox>(d, speedKey)->setValue(20);
    d->filterShortcuts->setText("undo");

    GermanTexts german;
    QCoreApplication::installTranslator(&german);
    // The application posts the language change to its windows, so the dialog's texts are renewed
    // once the event queue has run.
    QCoreApplication::processEvents();
    EXPECT_EQ(d->General->tabText(0), "Allgemein");
    // Still two entries: the names were replaced and not added a second time.
    ASSERT_EQ(d->styleName->count(), 2);
    EXPECT_EQ(d->styleName->itemText(0), "Hell");
    EXPECT_EQ(d->styleName->itemText(1), "Dunkel");
    EXPECT_EQ(d->zoomDefaultType->itemText(0), "Percentage");
    EXPECT_EQ(d->exportAudioSampleRate->itemText(1), "44100");
    EXPECT_EQ(d->filterShortcuts->text(), "");
    EXPECT_EQ(editor<QSpinBox>(d, speedKey)->value(), 12) << "reloaded from the store";
    QCoreApplication::removeTranslator(&german);
    QCoreApplication::processEvents();
    EXPECT_EQ(d->styleName->itemText(0), "Light");
}

// A user key on the undo command, in place of the built-in one.
const QKeySequence userUndo("Ctrl+Shift+U");

// The built-in binding back on the command, for the tests after.
void restoreUndo(Shortcut* undo)
{
    // The user's key is cleared first, so that the command is left with the standard binding
    // alone.
    undo->setKeys(QList<QKeySequence>());
    undo->setStandardKey(QKeySequence::Undo);
    Shortcut::dirty = false;
}

TEST_F(PreferenceDialogs, ResetAllShowsDefaultsAndCancelKeepsEverything)
{
    Shortcut* undo = Shortcut::getShortcut("undo");
    ASSERT_NE(undo, nullptr);
    undo->setKeys(QList<QKeySequence> { userUndo });
    // The flag is static and setKeys() is called just above, so it is cleared here to make the
    // later checks speak for the dialog alone.
    Shortcut::dirty = false;
    preferences.setPreference(speedKey, 9);
    PreferenceDialog* d = open();
    ASSERT_EQ(d->workingShortcuts().count("undo"), 1u);
    EXPECT_EQ(d->workingShortcuts().at("undo")->keys(), QList<QKeySequence> { userUndo });

    QTest::mouseClick(d->resetToDefault, Qt::LeftButton);
    EXPECT_TRUE(button(d, QDialogButtonBox::Apply)->isEnabled());
    EXPECT_TRUE(d->shortcutsWereEdited());
    // every row shows its default; the rows that differed count as modified
    // (the test window turned the native file dialogs off)
    const QStringList differed = { speedKey, "ui/application/useNativeDialogs" };
    for (PreferenceItem* item : d->advancedPreferences()->preferenceItems()) {
        EXPECT_EQ(item->isModified(), differed.contains(item->name())) << qPrintable(item->name());
    }
    EXPECT_EQ(editor<QSpinBox>(d, speedKey)->value(), 5);
    // the working copies took the built-in keys, the commands still have the user's
    Shortcut* copy = d->workingShortcuts().at("undo");
    // Editing works on a separate object, which is why Cancel has nothing to undo on the command
    // itself.
    EXPECT_NE(copy, undo);
    EXPECT_FALSE(copy->keys().contains(userUndo));
    EXPECT_EQ(undo->keys(), QList<QKeySequence> { userUndo });
    EXPECT_EQ(undo->action()->shortcuts(), QList<QKeySequence> { userUndo });
    EXPECT_FALSE(Shortcut::dirty);

    press(d, QDialogButtonBox::Cancel);
    EXPECT_EQ(preferences.getInt(speedKey), 9);
    EXPECT_EQ(undo->keys(), QList<QKeySequence> { userUndo });
    EXPECT_FALSE(Shortcut::dirty) << "nothing to write to the user's shortcut file";

    // the next opening starts from the store and the commands again
    open();
    EXPECT_EQ(d->workingShortcuts().at("undo")->keys(), QList<QKeySequence> { userUndo });
    EXPECT_EQ(editor<QSpinBox>(d, speedKey)->value(), 9);
    EXPECT_FALSE(button(d, QDialogButtonBox::Apply)->isEnabled());
    restoreUndo(undo);
}

TEST_F(PreferenceDialogs, ResetAllThenApplyStoresDefaultsAndBuiltInKeys)
{
    Shortcut* undo = Shortcut::getShortcut("undo");
    ASSERT_NE(undo, nullptr);
    undo->setKeys(QList<QKeySequence> { userUndo });
    Shortcut::dirty = false;
    preferences.setPreference(speedKey, 9);
    PreferenceDialog* d = open();
    QTest::mouseClick(d->resetToDefault, Qt::LeftButton);
    press(d, QDialogButtonBox::Ok);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(preferences.getInt(speedKey), 5);
    EXPECT_FALSE(undo->keys().contains(userUndo));
    EXPECT_FALSE(undo->action()->shortcuts().contains(userUndo));
    // What the standard key stands for depends on the platform, so either spelling of the binding
    // will do.
    EXPECT_TRUE(undo->action()->shortcuts().contains(QKeySequence(QKeySequence::Undo))
                || undo->action()->shortcuts().contains(QKeySequence("Ctrl+Z")));
    EXPECT_TRUE(Shortcut::dirty);
    // Once the working copies have been handed to the commands, no edit is pending, while the
    // static flag above stays set for the shortcut file.
    EXPECT_FALSE(d->shortcutsWereEdited());
    restoreUndo(undo);
}

}  // namespace tst_preferencedialog
