// The advanced page of the preference dialog: every listed preference with
// an editor, the search field, reset of the selected row and what the list
// stores.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "prefs/preference.h"

#include "canzo/prefs/preferencedialogtest.h"

namespace tst_advancedpreferences {

using namespace Cv;
using CvTest::PreferenceDialogTest;

using AdvancedPreferences = PreferenceDialogTest;

// Reads column 0 of the rows that are not hidden, from top to bottom, so the result shows the
// search filter and the sort order at once.
QStringList visibleKeys(QTreeWidget* list)
{
    QStringList keys;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        if (!list->topLevelItem(i)->isHidden()) {
            keys.append(list->topLevelItem(i)->text(0));
        }
    }
    return keys;
}

TEST_F(AdvancedPreferences, ListsEveryMarkedPreferenceSortedWithAnEditor)
{
    PreferenceDialog* d = open();
    PreferencesListWidget* list = d->advancedPreferences();
    // The count covers hidden rows too and is exact: listing one more preference, or one fewer,
    // means changing it here.
    ASSERT_EQ(list->topLevelItemCount(), 74);
    EXPECT_EQ(list->headerItem()->text(0), "Preference");
    EXPECT_EQ(list->headerItem()->text(1), "Value");
    EXPECT_EQ(list->accessibleName(), "Advanced preferences");
    EXPECT_EQ(list->parentWidget(), d->tabAdvanced);
    EXPECT_EQ(d->verticalLayout_3->indexOf(list), 0);

    // Nothing was typed into the search field yet, so these are all the rows. QStringList::sort()
    // compares case-sensitively, so capitals must come before small letters in the list as well.
    QStringList keys = visibleKeys(list);
    QStringList sorted = keys;
    sorted.sort();
    EXPECT_EQ(keys, sorted);
    for (const char* enumKey : { "application/startup/sessionStart", "export/musicXML/exportBreaks",
                                 "ui/application/globalStyle" }) {
        EXPECT_FALSE(keys.contains(enumKey)) << enumKey;
    }
    // This direction proves that every listed key is marked; the row count above guards against
    // marked ones that are left out.
    for (const QString& key : keys) {
        const Preference* p = preferences.preferenceTable().value(key);
        ASSERT_NE(p, nullptr) << qPrintable(key);
        EXPECT_TRUE(p->isInAdvancedList()) << qPrintable(key);
    }
    // an editor of the key's type in the value column, showing the store
    QTreeWidgetItem* speed = list->findItems("application/playback/speedIncrement", Qt::MatchExactly).value(0);
    // findItems() gives an empty list when nothing matches, and value(0) turns that into null
    // instead of failing on the index.
    ASSERT_NE(speed, nullptr);
    auto spin = qobject_cast<QSpinBox*>(list->itemWidget(speed, 1));
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->value(), preferences.getInt("application/playback/speedIncrement"));
    QTreeWidgetItem* follow = list->findItems("application/playback/followSong", Qt::MatchExactly).value(0);
    ASSERT_NE(follow, nullptr);
    EXPECT_NE(qobject_cast<QCheckBox*>(list->itemWidget(follow, 1)), nullptr);
}

TEST_F(AdvancedPreferences, SearchIgnoresCaseAndTakesEveryCharacterLiterally)
{
    PreferenceDialog* d = open();
    d->General->setCurrentWidget(d->tabAdvanced);
    PreferencesListWidget* list = d->advancedPreferences();
    // topLevelItemCount() does not drop when rows are hidden, so this stays the full number while
    // searching.
    const int all = list->topLevelItemCount();

    QTest::keyClicks(d->advancedSearch, "PianoRoll");
    const QStringList upper = visibleKeys(list);
    d->advancedSearch->clear();
    EXPECT_EQ(visibleKeys(list).size(), all) << "an empty search shows every row";
    QTest::keyClicks(d->advancedSearch, "pianoroll");
    const QStringList lower = visibleKeys(list);
    EXPECT_EQ(upper, lower);
    ASSERT_FALSE(lower.isEmpty());
    for (const QString& key : lower) {
        EXPECT_TRUE(key.startsWith("ui/pianoroll/")) << qPrintable(key);
    }
    d->advancedSearch->clear();

    // The expected number is counted from the keys themselves. As a pattern a full stop would
    // match every row; taken literally it shows those keys that contain one, and none if no key
    // does.
    QTest::keyClicks(d->advancedSearch, ".");
    int dotted = 0;
    for (int i = 0; i < all; ++i) {
        dotted += list->topLevelItem(i)->text(0).contains('.') ? 1 : 0;
    }
    EXPECT_EQ(visibleKeys(list).size(), dotted) << "a full stop is no wildcard";
    d->advancedSearch->clear();
    EXPECT_EQ(visibleKeys(list).size(), all);
}

TEST_F(AdvancedPreferences, ResetPutsTheDefaultIntoSelectedRowsOnly)
{
    const QString speed = "application/playback/speedIncrement";  // default 5
    const QString follow = "application/playback/followSong";      // default true
    // Stored before the dialog opens, so 9 is the baseline of the speed editor while its default
    // is 5. The other key starts at its default, which makes resetting it no change.
    preferences.setPreference(speed, 9);
    preferences.setPreference(follow, true);
    PreferenceDialog* d = open();
    d->General->setCurrentWidget(d->tabAdvanced);
    PreferencesListWidget* list = d->advancedPreferences();
    auto spin = editor<QSpinBox>(d, speed);
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->value(), 9);
    EXPECT_FALSE(button(d, QDialogButtonBox::Apply)->isEnabled());

    list->clearSelection();
    QTest::mouseClick(d->resetPreference, Qt::LeftButton);
    EXPECT_EQ(spin->value(), 9) << "nothing selected, nothing reset";
    EXPECT_FALSE(row(d, speed)->isModified());

    row(d, follow)->setSelected(true);
    QTest::mouseClick(d->resetPreference, Qt::LeftButton);
    EXPECT_FALSE(row(d, follow)->isModified()) << "its baseline is its default";

    list->clearSelection();
    row(d, speed)->setSelected(true);
    QTest::mouseClick(d->resetPreference, Qt::LeftButton);
    // Reset works on the editor alone: it now shows 5 against the baseline 9, so the row counts as
    // modified and the store waits for Apply.
    EXPECT_EQ(spin->value(), 5);
    EXPECT_TRUE(row(d, speed)->isModified());
    EXPECT_EQ(preferences.getInt(speed), 9) << "stored only when applied";
    EXPECT_TRUE(button(d, QDialogButtonBox::Apply)->isEnabled());

    press(d, QDialogButtonBox::Apply);
    EXPECT_EQ(preferences.getInt(speed), 5);
    EXPECT_FALSE(row(d, speed)->isModified());
    EXPECT_FALSE(button(d, QDialogButtonBox::Apply)->isEnabled());
    EXPECT_EQ(QSettings().value(speed).toInt(), 5) << "written to the settings file";
}

TEST_F(AdvancedPreferences, SaveStoresHiddenRowsInDisplayOrder)
{
    const QString speed = "application/playback/speedIncrement";
    const QString follow = "application/playback/followSong";
    const QString pedal = "io/midi/pedalEventsMinTicks";
    PreferenceDialog* d = open();
    d->General->setCurrentWidget(d->tabAdvanced);
    PreferencesListWidget* list = d->advancedPreferences();

    editor<QSpinBox>(d, speed)->setValue(7);
    // Inverting the stored value makes sure that this row is modified whatever the default is.
    editor<QCheckBox>(d, follow)->setChecked(!preferences.getBool(follow));
    editor<QSpinBox>(d, pedal)->setValue(3);
    QTest::keyClicks(d->advancedSearch, "pedal");
    EXPECT_TRUE(row(d, speed)->isHidden());

    // Descending by key puts io/midi/pedalEventsMinTicks first, then speedIncrement before
    // followSong, as s comes after f. save() returns the keys in that order, and the two rows
    // hidden by the search are among them.
    list->sortByColumn(0, Qt::DescendingOrder);
    const std::vector<QString> saved = list->save();
    EXPECT_EQ(saved, (std::vector<QString> { pedal, speed, follow }));
    EXPECT_EQ(preferences.getInt(speed), 7);
    EXPECT_EQ(preferences.getInt(pedal), 3);
    EXPECT_TRUE(list->save().empty()) << "saved rows took their values as baseline";
}

TEST_F(AdvancedPreferences, EveryOpeningConnectsEachRowOnce)
{
    PreferenceDialog* d = nullptr;
    // Four rounds of opening and cancelling plus the opening below make five. A connection added
    // at each opening would show up as five receivers per row instead of one.
    for (int i = 0; i < 4; ++i) {
        d = open();
        press(d, QDialogButtonBox::Cancel);
        EXPECT_FALSE(d->isVisible());
    }
    d = open();
    // one change enables Apply; the signal reaches the dialog once per row
    Cv::PreferenceItem* item = row(d, "application/playback/speedIncrement");
    ASSERT_NE(item, nullptr);
    // receivers() is protected in QObject. Naming it through a derived class is allowed, and the
    // resulting pointer has a QObject member type, so it can be applied to any object. The SIGNAL
    // text has to match the signal's signature, or the count is 0.
    struct Receivers : QObject {
        // the protected member reached through a member pointer, o being no Receivers
        static int count(QObject* o) { return (o->*(&Receivers::receivers))(SIGNAL(editorValueModified())); }
    };
    for (Cv::PreferenceItem* each : d->advancedPreferences()->preferenceItems()) {
        EXPECT_EQ(Receivers::count(each), 1) << qPrintable(each->name());
    }
    editor<QSpinBox>(d, "application/playback/speedIncrement")->setValue(8);
    EXPECT_TRUE(button(d, QDialogButtonBox::Apply)->isEnabled());
}

}  // namespace tst_advancedpreferences
