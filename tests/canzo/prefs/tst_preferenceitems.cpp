// The bindings of one preference key to one widget: what a widget shows
// after loading, when it counts as modified and what it stores, read back
// from the preference store and its settings file.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include "colorlabel.h"
#include "prefs/preferences.h"
#include "prefs/boolpreferenceitem.h"
#include "prefs/colorpreferenceitem.h"
#include "prefs/custompreferenceitem.h"
#include "prefs/doublepreferenceitem.h"
#include "prefs/intpreferenceitem.h"
#include "prefs/stringpreferenceitem.h"
#include "settingsfolder.h"

namespace tst_preferenceitems {

using namespace Cv;

const char* const doubleKey = "application/paletteScale";
// Its default is 5; LoadingIsSilentLaterChangesSignal depends on that number.
const char* const intKey = "application/playback/speedIncrement";
const char* const boolKey = "application/playback/followSong";  // default true
const char* const stringKey = "application/keyboardLayout";
// Its default is #0065BF, which ColorLabelStoresItsColour expects after setDefaultValue().
const char* const colorKey = "ui/score/voice1/color";

// A store with a settings file of its own.
class PreferenceItems : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // QSettings::setPath() and setDefaultFormat() affect only QSettings objects made
        // afterwards, so both calls come before init(). In the reverse order the store could open
        // a file outside dir.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
        QSettings::setDefaultFormat(QSettings::IniFormat);
        preferences.init(false);
    }

    // gtest builds a new fixture object for each test, so no test finds values that another one
    // saved.
    CvTest::SettingsFolder dir;
};

TEST_F(PreferenceItems, DoubleOnSpinBoxShowsTruncatedValueAndStoresDouble)
{
    // 2.7 tells truncation from rounding: the integer box has to show 2, where rounding would give
    // 3. As 2 is not 2.7, the item counts as modified before anyone has touched it.
    preferences.setPreference(doubleKey, 2.7);
    QSpinBox box;
    box.setRange(-100, 100);
    DoublePreferenceItem item(doubleKey, &box);
    EXPECT_EQ(box.value(), 2);
    EXPECT_TRUE(item.isModified()) << "the baseline is the stored 2.7";

    // update(true) loads again and takes what the box now shows, 2, as the baseline, so the
    // difference from 2.7 no longer counts.
    item.update(true);
    EXPECT_FALSE(item.isModified());
    item.apply();
    const QVariant stored = preferences.get(doubleKey);
    EXPECT_EQ(stored.userType(), int(QMetaType::Double));
    EXPECT_EQ(stored.toDouble(), 2.0);
    EXPECT_EQ(preferences.getDouble(doubleKey), 2.0);
}

TEST_F(PreferenceItems, DoubleSpinBoxStepsByTenthsBelowTwo)
{
    const struct {
        double stored;
        double step;
    } cases[] = { { 1.5, 0.1 }, { -1.9, 0.1 }, { 2.0, 5.0 }, { -2.0, 5.0 } };
    for (const auto& c : cases) {
        preferences.setPreference(doubleKey, c.stored);
        QDoubleSpinBox box;
        // The default range of a QDoubleSpinBox starts at 0. Without this line -1.9 and -2.0 would
        // be clamped, and the items would count as modified.
        box.setRange(-10, 10);
        // 5.0 is neither Qt's default step nor 0.1, so a step left alone can be told from one that
        // the item has set.
        box.setSingleStep(5.0);
        DoublePreferenceItem item(doubleKey, &box);
        EXPECT_DOUBLE_EQ(box.singleStep(), c.step) << c.stored;
        EXPECT_DOUBLE_EQ(box.value(), c.stored);
        EXPECT_FALSE(item.isModified()) << c.stored;
    }
}

TEST_F(PreferenceItems, OwnDoubleEditorCannotHoldNegativeValues)
{
    preferences.setPreference(doubleKey, -0.5);
    DoublePreferenceItem item(doubleKey);
    // Without a widget passed in, the item supplies its own editor, and the test takes ownership
    // of it. Being declared after item, the editor is deleted first.
    std::unique_ptr<QWidget> editor(item.editor());
    auto box = qobject_cast<QDoubleSpinBox*>(editor.get());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->value(), box->minimum()) << "the nearest value it can hold";
    EXPECT_GE(box->minimum(), 0.0);
    // The box shows its minimum, which is not below 0, while the baseline is the stored -0.5, so
    // the two differ from the start.
    EXPECT_TRUE(item.isModified());
    EXPECT_DOUBLE_EQ(box->singleStep(), 0.1);
}

TEST_F(PreferenceItems, ClampedValueIsModifiedUntilTakenAsBaseline)
{
    preferences.setPreference(intKey, 500);
    QSpinBox box;
    // The range has to be set before the item is made, because the constructor already loads the
    // value: 500 is clamped to 99 at that moment.
    box.setRange(1, 99);
    IntPreferenceItem item(intKey, &box);
    EXPECT_EQ(box.value(), 99);
    EXPECT_TRUE(item.isModified());
    // Takes the 99 on show as the baseline without writing it, so the store keeps 500 until
    // apply().
    item.setInitialValueToEditor();
    EXPECT_FALSE(item.isModified());
    EXPECT_EQ(preferences.getInt(intKey), 500) << "nothing stored before apply";
}

TEST_F(PreferenceItems, ComboBoxWithoutMatchingEntryStoresEmptyValue)
{
    QComboBox intBox;
    intBox.addItem("one", 1);
    intBox.addItem("two", 2);
    QComboBox doubleBox;
    doubleBox.addItem("half", 0.5);
    QComboBox stringBox;
    stringBox.addItem("Alpha", "a");

    // None of these values is the data of an entry in its box, so each lookup fails and leaves the
    // box without a current entry.
    preferences.setPreference(intKey, 7);
    preferences.setPreference(doubleKey, 7.5);
    preferences.setPreference(stringKey, "x");
    IntPreferenceItem intItem(intKey, &intBox);
    DoublePreferenceItem doubleItem(doubleKey, &doubleBox);
    StringPreferenceItem stringItem(stringKey, &stringBox);
    for (QComboBox* box : { &intBox, &doubleBox, &stringBox }) {
        EXPECT_EQ(box->currentIndex(), -1);
    }
    // A box without a current entry has neither data nor text to offer. Applying it therefore
    // overwrites 7, 7.5 and "x" with the empty value of each type, even though the user chose
    // nothing.
    intItem.apply();
    doubleItem.apply();
    stringItem.apply();
    EXPECT_EQ(preferences.get(intKey), QVariant(0));
    EXPECT_EQ(preferences.get(doubleKey), QVariant(0.0));
    EXPECT_EQ(preferences.get(stringKey), QVariant(QString()));
}

TEST_F(PreferenceItems, StringComboBoxFindsByDataAndStoresText)
{
    QComboBox box;
    box.addItem("Alpha", "a");
    box.addItem("Beta", "b");
    // Loading compares the stored string with the entries' data, so "b" selects index 1. Storing
    // goes by the visible text instead, which is why "Alpha" and not "a" is in the store after
    // apply().
    preferences.setPreference(stringKey, "b");
    StringPreferenceItem item(stringKey, &box);
    EXPECT_EQ(box.currentIndex(), 1);
    EXPECT_FALSE(item.isModified());
    box.setCurrentIndex(0);
    EXPECT_TRUE(item.isModified());
    item.apply();
    EXPECT_EQ(preferences.getString(stringKey), "Alpha");
    EXPECT_FALSE(item.isModified());
    // the stored text is no entry's data: a reload falls back to the default
    item.update(true);
    EXPECT_EQ(box.currentIndex(), -1);
}

TEST_F(PreferenceItems, ApplyCallbackRefreshesOnlyTheStoredBaseline)
{
    QComboBox box;
    box.addItem("one", 1);
    box.addItem("two", 2);
    preferences.setPreference(intKey, 1);
    int calls = 0;
    // With a callback given, the callback does the storing. Both callbacks here capture the widget
    // by reference, so the widget is declared before its item and outlives it.
    IntPreferenceItem comboItem(intKey, &box, [&]() {
        ++calls;
        preferences.setPreference(intKey, box.currentData().toInt());
    });
    // The combo box is compared by index: the baseline is 0, for the stored 1, and the index is
    // now 1. The callback stores 2 but does not move that baseline.
    box.setCurrentIndex(1);
    comboItem.apply();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(preferences.getInt(intKey), 2);
    EXPECT_TRUE(comboItem.isModified()) << "the index baseline stays until it is taken anew";
    comboItem.setInitialValueToEditor();
    EXPECT_FALSE(comboItem.isModified());

    QSpinBox spin;
    spin.setRange(0, 99);
    IntPreferenceItem spinItem(intKey, &spin, [&]() { preferences.setPreference(intKey, spin.value()); });
    // The spin box is compared by value. It loaded the 2 left by the combo box; after the callback
    // has stored 42, the baseline is 42 too.
    spin.setValue(42);
    spinItem.apply();
    EXPECT_FALSE(spinItem.isModified()) << "the value baseline is read back from the store";
}

TEST_F(PreferenceItems, CheckBoxDefaultAndToggles)
{
    QCheckBox box;
    preferences.setPreference(boolKey, true);
    BoolPreferenceItem atDefault(boolKey, &box);
    // The box already shows the default, true, so nothing changes and the item stays unmodified.
    atDefault.setDefaultValue();
    EXPECT_TRUE(box.isChecked());
    EXPECT_FALSE(atDefault.isModified());

    QCheckBox other;
    preferences.setPreference(boolKey, false);
    BoolPreferenceItem offDefault(boolKey, &other);
    QSignalSpy spy(&offDefault, &PreferenceItem::editorValueModified);
    // The default differs from the stored false, so the box changes and signals once, and the item
    // is modified against a store that still holds false.
    offDefault.setDefaultValue();
    EXPECT_TRUE(other.isChecked());
    EXPECT_TRUE(offDefault.isModified());
    EXPECT_FALSE(preferences.getBool(boolKey)) << "nothing stored before apply";
    EXPECT_EQ(spy.count(), 1);

    other.show();
    // Two clicks take the box from true to false and back, adding two signals to the one from
    // setDefaultValue().
    QTest::mouseClick(&other, Qt::LeftButton);
    QTest::mouseClick(&other, Qt::LeftButton);
    EXPECT_TRUE(other.isChecked());
    EXPECT_TRUE(offDefault.isModified());
    EXPECT_EQ(spy.count(), 3);
    QTest::mouseClick(&other, Qt::LeftButton);
    EXPECT_FALSE(offDefault.isModified()) << "back at the baseline";
    // The item compares the box's state with its baseline instead of remembering that something
    // was clicked, so an even number of clicks changes nothing.
    QTest::mouseClick(&other, Qt::LeftButton);
    QTest::mouseClick(&other, Qt::LeftButton);
    EXPECT_FALSE(offDefault.isModified()) << "toggled twice";
}

TEST_F(PreferenceItems, LoadingIsSilentLaterChangesSignal)
{
    preferences.setPreference(intKey, 10);
    QSpinBox box;
    box.setRange(0, 99);
    int widgetChanges = 0;
    // Connected before the item exists, so that the change from 0 to 10 made by the item's
    // constructor is counted.
    QObject::connect(&box, qOverload<int>(&QSpinBox::valueChanged), [&](int) { ++widgetChanges; });
    IntPreferenceItem item(intKey, &box);
    QSignalSpy spy(&item, &PreferenceItem::editorValueModified);
    EXPECT_EQ(widgetChanges, 1) << "the load changed the widget";

    preferences.setPreference(intKey, 11);
    // update(false) shows the new 11 but keeps the baseline 10, so it signals and leaves the item
    // modified.
    item.update(false);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_TRUE(item.isModified());
    // The box already shows 11, so this only moves the baseline. The count of 2 further down
    // proves that it sent no signal: one came from update(false) and one from setDefaultValue().
    item.update(true);
    EXPECT_FALSE(item.isModified());
    item.setDefaultValue();
    EXPECT_EQ(box.value(), 5);
    EXPECT_EQ(spy.count(), 2);
    box.show();
    box.setFocus();
    QTest::keyClick(&box, Qt::Key_Up);
    EXPECT_EQ(box.value(), 6);
    EXPECT_EQ(spy.count(), 3);
}

TEST_F(PreferenceItems, ColorLabelStoresItsColour)
{
    preferences.setPreference(colorKey, QColor(Qt::red));
    Rir::ColorLabel label;
    ColorPreferenceItem item(colorKey, &label);
    EXPECT_EQ(label.color(), QColor(Qt::red));
    // Binding the label also sets its size policy; the test itself never does.
    EXPECT_EQ(label.sizePolicy().horizontalPolicy(), QSizePolicy::Minimum);
    EXPECT_EQ(label.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    label.setColor(QColor(1, 2, 3));
    EXPECT_TRUE(item.isModified());
    item.apply();
    EXPECT_EQ(preferences.getColor(colorKey), QColor(1, 2, 3));
    // apply() made (1, 2, 3) the baseline, so going to the default is an edit again.
    item.setDefaultValue();
    EXPECT_EQ(label.color(), QColor("#0065BF"));
    EXPECT_TRUE(item.isModified());
}

TEST_F(PreferenceItems, CustomComboBoxBaselineIsWhatItsUpdateChose)
{
    QComboBox box;
    box.addItems({ "a", "b", "c" });
    int applied = 0;
    // The first function applies and the second updates. The second already runs in the
    // constructor, and the index 2 it picks becomes the baseline.
    CustomPreferenceItem item(
        stringKey, &box, [&]() { ++applied; }, [&]() { box.setCurrentIndex(2); });
    EXPECT_EQ(box.currentIndex(), 2);
    EXPECT_FALSE(item.isModified());
    QSignalSpy spy(&item, &PreferenceItem::editorValueModified);
    box.setCurrentIndex(0);
    EXPECT_TRUE(item.isModified());
    EXPECT_EQ(spy.count(), 1);
    item.apply();
    EXPECT_EQ(applied, 1);
    EXPECT_TRUE(item.isModified()) << "a custom apply takes no baseline";
    // The box is at 0 already and has to stay there; running the update function again would move
    // it to 2.
    item.setDefaultValue();
    EXPECT_EQ(box.currentIndex(), 0);
}

TEST_F(PreferenceItems, SessionStartIsStoredAsItsOwnTypeAndReadBack)
{
    const char* key = "application/startup/sessionStart";
    preferences.setCustomPreference<SessionStart>(key, SessionStart::NewScore);
    const QVariant v = preferences.get(key);
    // The variant has to carry the enum's own type, not a plain integer.
    EXPECT_STREQ(v.typeName(), "Cv::SessionStart");
    EXPECT_EQ(preferences.sessionStart(), SessionStart::NewScore);
    preferences.save();

    // A second store starts without the first one's values in memory. It can know NewScore only
    // from the settings file, so save() has to come first.
    Preferences reread;
    reread.init(false);
    EXPECT_EQ(reread.sessionStart(), SessionStart::NewScore);
}

}  // namespace tst_preferenceitems
