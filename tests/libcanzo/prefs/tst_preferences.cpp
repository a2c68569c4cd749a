// The preference store over a settings file in a temporary folder: the key
// table with its defaults, the lookup order, warnings, listeners, MIDI remote
// assignments and enumerations kept in the file.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "libcanzo/messagelog.h"
#include "prefs/preference.h"
#include "prefs/preferencetable.h"
#include "prefs/preferences.h"
#include "prefs/preferencevisitor.h"

namespace tst_preferences {

using namespace Cv;

// A settings file of its own; each store is made on it.
class PreferenceStore : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An ASSERT in SetUp keeps the test body from running, so no store is ever made without a
        // usable folder.
        ASSERT_TRUE(dir.isValid());
        // The path and the default format are static state of QSettings and reach only the objects
        // constructed later, so both have to be set before a test makes its store.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
        // A QSettings made without arguments takes the default format. With another format it
        // would not use the path just set for ini files.
        QSettings::setDefaultFormat(QSettings::IniFormat);
    }
    // What the file holds once the stores wrote it.
    QVariant inFile(const QString& key) const
    {
        // Built without arguments, so it opens the ini file below dir. A key without an entry
        // comes back as an invalid QVariant, which is how the tests tell "not written" from a
        // stored value.
        QSettings s;
        s.sync();
        return s.value(key);
    }

    // GoogleTest makes a new fixture object for each test, so each test starts with an empty
    // folder, which is removed again with the object.
    QTemporaryDir dir;
};

// Pins the table by totals, so adding, removing or retyping a preference means changing the
// numbers here as well.
TEST_F(PreferenceStore, TableHasEveryKeyWithItsTypeAndFlags)
{
    Preferences store;
    store.init(false);
    const QHash<QString, Preference*>& table = store.preferenceTable();
    EXPECT_EQ(table.size(), 171);
    QMap<int, int> byType;
    int advanced = 0;
    for (const Preference* p : table) {
        ++byType[p->type()];
        advanced += p->isInAdvancedList() ? 1 : 0;
    }
    // The six counts add up to the table size, 61 + 43 + 29 + 27 + 8 + 3 = 171, so no entry can
    // have a type outside this list.
    EXPECT_EQ(byType.value(QMetaType::Bool), 61);
    EXPECT_EQ(byType.value(QMetaType::QColor), 43);
    EXPECT_EQ(byType.value(QMetaType::QString), 29);
    EXPECT_EQ(byType.value(QMetaType::Int), 27);
    EXPECT_EQ(byType.value(QMetaType::Double), 8);
    EXPECT_EQ(byType.value(QMetaType::User), 3);
    EXPECT_EQ(advanced, 74);
    // An enumeration preference reports the general User type and not the meta type id of its own
    // enumeration.
    EXPECT_EQ(store.type("ui/application/globalStyle"), QMetaType::User);

    // The keys of the QMap come out sorted, while localPreferenceKeys has an order of its own. The
    // literal list is therefore compared as it stands with the array, and as a sorted copy with
    // the map.
    const QStringList local = store.getDefaultLocalPreferences().keys();
    const QStringList expectedLocal = {
        "ui/canvas/background/useColor", "ui/canvas/foreground/useColor", "ui/canvas/foreground/useColorInPalettes",
        "ui/canvas/background/color", "ui/canvas/foreground/color", "ui/canvas/background/wallpaper",
        "ui/canvas/foreground/wallpaper", "ui/canvas/zoomDefaultType", "ui/canvas/zoomDefaultLevel",
        "ui/canvas/zoomPrecisionKeyboard", "ui/canvas/zoomPrecisionMouse", "ui/canvas/misc/antialiasedDrawing",
        "ui/canvas/misc/selectionProximity", "ui/canvas/scroll/limitScrollArea",
        "ui/canvas/scroll/verticalOrientation", "ui/application/showStatusBar", "ui/application/useNativeDialogs",
        "ui/piano/highlightColor", "ui/piano/showPitchHelp", "ui/score/note/dropColor", "ui/score/defaultColor",
        "ui/score/frameMarginColor", "ui/score/layoutBreakColor", "ui/score/voice1/color", "ui/score/voice2/color",
        "ui/score/voice3/color", "ui/score/voice4/color", "ui/theme/iconWidth", "ui/theme/iconHeight",
        "ui/theme/fontFamily", "ui/theme/fontSize",
    };
    QStringList inOrder;
    for (int i = 0; i < localPreferenceKeyCount; ++i) {
        inOrder.append(QString::fromLatin1(localPreferenceKeys[i]));
    }
    EXPECT_EQ(inOrder, expectedLocal);
    QStringList sorted = expectedLocal;
    sorted.sort();
    EXPECT_EQ(local, sorted);

    // the advanced list: every entry with the flag but the enumerations
    struct Lister : PreferenceVisitor {
        // Overrides the visits for the five plain kinds and none for enumerations, so accepting an
        // enumeration leaves no key here.
        QStringList keys;
        void visit(QString key, IntPreference*) override { keys.append(key); }
        void visit(QString key, DoublePreference*) override { keys.append(key); }
        void visit(QString key, BoolPreference*) override { keys.append(key); }
        void visit(QString key, StringPreference*) override { keys.append(key); }
        void visit(QString key, ColorPreference*) override { keys.append(key); }
    } lister;
    for (auto i = table.cbegin(); i != table.cend(); ++i) {
        if (i.value()->isInAdvancedList()) {
            i.value()->accept(i.key(), lister);
        }
        // Visits the entry a second time whatever its flag, under a key marked with "!". A plain
        // key in the list thus stands for a flagged entry, a marked one for any entry whose kind
        // has a visit above.
        i.value()->accept(i.key() + "!", lister);
    }
    EXPECT_EQ(lister.keys.count("smoothPan/modifier/step"), 1);
    // sessionStart is missing even under its marked key, so it is its kind that keeps it out and
    // not the flag.
    EXPECT_FALSE(lister.keys.contains("application/startup/sessionStart!"));
    EXPECT_TRUE(lister.keys.contains("io/osc/portNumber!"));
}

// Runs on an empty folder, so what the getters return comes from the table, except where the test
// sets a temporary value itself.
TEST_F(PreferenceStore, DefaultsWithoutSettingsFile)
{
    Preferences store;
    store.init(false);
    EXPECT_EQ(store.getInt("io/osc/portNumber"), 5282);
    EXPECT_EQ(store.getColor("ui/score/voice2/color"), QColor("#007F00"));
    // a null string counts as unset
    store.setTemporaryPreference("application/workspace", QString());
    EXPECT_EQ(store.getString("application/workspace"), "Basic");
    // An empty string that is not null is a real value and hides the default "Basic", unlike the
    // null string before it.
    store.setTemporaryPreference("application/workspace", "");
    EXPECT_EQ(store.getString("application/workspace"), "");
    EXPECT_EQ(store.getInt("io/portAudio/device"), -1);
    EXPECT_EQ(store.getDouble("export/png/resolution"), 360.0);
    EXPECT_EQ(store.getColor("ui/canvas/background/color"), QColor("#385F94"));
    EXPECT_EQ(store.getInt("io/midi/shortestNote"), 120);
    EXPECT_TRUE(store.getBool("score/harmony/play/disableCompatibility"));
    EXPECT_EQ(store.getColor("ui/score/defaultColor"), QColor(Qt::black));
    EXPECT_EQ(store.getString("ui/application/language"), "system");
    EXPECT_EQ(store.sessionStart(), SessionStart::StartScore);
    EXPECT_EQ(store.musicxmlExportBreaks(), MusicxmlExportBreaks::AllBreaks);
    EXPECT_FALSE(store.isThemeDark());
    // Making a QSettings to ask for its file name creates no file, so this shows that init, the
    // getters and the temporary values wrote nothing.
    EXPECT_FALSE(QFile::exists(QSettings().fileName()));
}

TEST_F(PreferenceStore, ComputedDefaultsFollowTheMomentOfInit)
{
    // The application name and font belong to the whole process, so both are kept here and put
    // back for the tests that run later. The checks are EXPECTs, which go on after a failure, so
    // the restoring lines are still reached.
    const QString appName = QCoreApplication::applicationName();
    const QFont appFont = QGuiApplication::font();
    QCoreApplication::setApplicationName("Cantovia3");
    QFont font("Cantovia Test Sans");
    // A fractional size shows that the default is taken as a floating-point value; a whole-number
    // point size would lose the half.
    font.setPointSizeF(13.5);
    QGuiApplication::setFont(font);

    Preferences store;
    store.init(false);
    // The documents folder does not depend on the application name, so the same docs serves both
    // the "Cantovia3" paths and the "Other" paths further down.
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    EXPECT_EQ(store.getString("application/paths/myScores"), docs + "/Cantovia3/Scores");
    EXPECT_EQ(store.getString("application/paths/mySoundfonts"), docs + "/Cantovia3/SoundFonts");
    EXPECT_EQ(store.getString("application/paths/myShortcuts"), docs + "/Cantovia3/Shortcuts");
    EXPECT_EQ(store.getString("ui/theme/fontFamily"), "Cantovia Test Sans");
    EXPECT_EQ(store.getDouble("ui/theme/fontSize"), 13.5);
    const QString share = sharePath();
    EXPECT_TRUE(share.endsWith("/"));
    EXPECT_EQ(store.getString("ui/canvas/background/wallpaper"),
              QFileInfo(share + "wallpaper/background1.png").absoluteFilePath());
    EXPECT_TRUE(store.getString("ui/canvas/foreground/wallpaper").endsWith("wallpaper/paper5.png"));

    // a later init evaluates them again
    QCoreApplication::setApplicationName("Other");
    // The font goes back before the second init because that init has to pick it up; the name is
    // restored only after the last check.
    QGuiApplication::setFont(appFont);
    store.init(false);
    EXPECT_EQ(store.getString("application/paths/myScores"), docs + "/Other/Scores");
    EXPECT_EQ(store.getDouble("ui/theme/fontSize"), appFont.pointSizeF());
    QCoreApplication::setApplicationName(appName);
}

// Gives one key a different value in each layer: red in the file, green in the local map, blue as
// temporary value. Reading goes temporary first, then local, then stored; the port has only 6000
// in the file and 7000 on top.
TEST_F(PreferenceStore, TemporaryValueShadowsStoredAndLocalOnesForThisRunOnly)
{
    {
        Preferences store;
        store.init(false);
        store.setPreference("ui/canvas/background/color", QColor(Qt::red));
        store.setPreference("io/osc/portNumber", 6000);
        store.init(false);  // takes the stored colour as the workspace's own
        store.setLocalPreferencesEnabled(true);
        store.setLocalPreference("ui/canvas/background/color", QColor(Qt::green));
        EXPECT_EQ(store.getColor("ui/canvas/background/color"), QColor(Qt::green));
        store.setTemporaryPreference("ui/canvas/background/color", QColor(Qt::blue));
        store.setTemporaryPreference("io/osc/portNumber", 7000);
        EXPECT_EQ(store.getColor("ui/canvas/background/color"), QColor(Qt::blue));
        EXPECT_EQ(store.getInt("io/osc/portNumber"), 7000);
    }
    // The first store is gone by now, and with it the green and blue layers. Only red and 6000
    // were stored, so only these come back.
    Preferences next;
    next.init(false);
    EXPECT_EQ(next.getColor("ui/canvas/background/color"), QColor(Qt::red));
    EXPECT_EQ(next.getInt("io/osc/portNumber"), 6000);
}

// Follows one colour key while local values are on and then off, to show which of the two places,
// map or file, a change goes to.
TEST_F(PreferenceStore, LocalValuesTakeTheChangeWhileEnabled)
{
    Preferences store;
    store.init(false);
    const QString key = "ui/canvas/background/color";
    store.setLocalPreferencesEnabled(true);
    store.setPreference(key, QColor(Qt::yellow));
    EXPECT_EQ(store.localPreferenceMap().value(key).value<QColor>(), QColor(Qt::yellow));
    EXPECT_FALSE(inFile(key).isValid());
    EXPECT_EQ(store.getColor(key), QColor(Qt::yellow));

    // the values without the workspace, the flag left as it was
    const QMap<QString, QVariant> defaults = store.getDefaultLocalPreferences();
    // The map holds yellow at this point, yet the result is the table's default. The call has to
    // look past the local values and must leave them enabled for the caller, which the next check
    // confirms.
    EXPECT_EQ(defaults.value(key).value<QColor>(), QColor("#385F94"));
    EXPECT_TRUE(store.localPreferencesEnabled());

    // keys outside the map are not taken in
    store.setLocalPreference("io/osc/portNumber", 1);
    // The refused key gets no entry in the map, and its value still reads as the default 5282.
    EXPECT_FALSE(store.localPreferenceMap().contains("io/osc/portNumber"));
    EXPECT_EQ(store.getInt("io/osc/portNumber"), 5282);

    store.setLocalPreferencesEnabled(false);
    // Switching local values off only bypasses the map. Yellow stays in it, as the last check
    // shows, while reading and writing go to the stored value.
    EXPECT_EQ(store.getColor(key), QColor("#385F94"));
    store.setPreference(key, QColor(Qt::cyan));
    store.save();
    EXPECT_EQ(inFile(key).value<QColor>(), QColor(Qt::cyan));
    EXPECT_EQ(store.localPreferenceMap().value(key).value<QColor>(), QColor(Qt::yellow));
}

TEST_F(PreferenceStore, StoredValuesOfTheWrongKindFallBack)
{
    {
        // The block ends the QSettings object, which writes its values out before the store is
        // initialized.
        QSettings s;
        s.setValue("ui/score/voice1/color", "#ff0000");
        s.setValue("ui/score/voice3/color", "no colour");
        s.setValue("io/osc/portNumber", "abc");
        s.setValue("export/png/resolution", "high");
        s.setValue("io/midi/enableInput", false);
    }
    Preferences store;
    store.init(false);
    // Made after init, so the log holds only what the getters report.
    CvTest::MessageLog log;
    EXPECT_EQ(store.getColor("ui/score/voice1/color"), QColor(Qt::red));
    EXPECT_EQ(store.getColor("ui/score/voice3/color"), QColor("#C53F00"));
    // Neither colour read has logged anything: "#ff0000" is understood as red, and "no colour"
    // gives the default silently. The int and double reads below fall back too, but with a warning
    // each.
    EXPECT_TRUE(log.list().isEmpty()) << qPrintable(log.list().join('\n'));
    EXPECT_EQ(store.getInt("io/osc/portNumber"), 5282);
    EXPECT_EQ(log.count("Can not convert preference io/osc/portNumber to int. Returning default value."), 1);
    EXPECT_EQ(store.getDouble("export/png/resolution"), 360.0);
    EXPECT_EQ(log.count("Can not convert preference export/png/resolution to double. Returning default value."), 1);
    // a null string counts as unset
    store.setTemporaryPreference("application/workspace", QString());
    EXPECT_EQ(store.getString("application/workspace"), "Basic");
    store.setTemporaryPreference("application/workspace", "");
    EXPECT_EQ(store.getString("application/workspace"), "");

    EXPECT_FALSE(store.getBool("io/midi/enableInput"));
    // In defaults mode the getters ignore the stored false and red. Nothing is erased, since the
    // stored false is back once the mode is off.
    store.setDefaultsMode(true);
    EXPECT_TRUE(store.getBool("io/midi/enableInput"));
    EXPECT_EQ(store.getColor("ui/score/voice1/color"), QColor("#0065BF"));
    store.setDefaultsMode(false);
    EXPECT_FALSE(store.getBool("io/midi/enableInput"));
}

TEST_F(PreferenceStore, ProblemsAreWarningsNamingTheKey)
{
    Preferences store;
    {
        CvTest::MessageLog log;
        // Before init there is no settings object: the call returns null and logs one warning. The
        // inner block ends this log, so the later one starts empty.
        EXPECT_EQ(store.settings(), nullptr);
        EXPECT_EQ(log.list(), QStringList { "Preferences is not initialized. Call init() to initialize." });
    }
    store.init(false);
    QStringList heard;
    store.addOnSetListener([&heard](const QString& key, const QVariant& v) { heard.append(key + "=" + v.toString()); });
    store.addOnSetListener([&heard](const QString& key, const QVariant&) { heard.append(key); });
    CvTest::MessageLog log;
    // An unknown key is reported but not refused: the value is kept, and both listeners hear of it
    // in the order they were added.
    store.setPreference("no/such/key", 3);
    EXPECT_EQ(log.list(), QStringList { "Preference not found: no/such/key" });
    EXPECT_EQ(heard, (QStringList { "no/such/key=3", "no/such/key" }));
    EXPECT_EQ(store.get("no/such/key").toInt(), 3);

    // A getter of the wrong type warns and still converts: the default true of this bool key comes
    // back as 1.
    EXPECT_EQ(store.getInt("io/midi/enableInput"), 1);
    EXPECT_EQ(log.count("Preference is not of correct type: io/midi/enableInput"), 1);
    EXPECT_EQ(store.getString("other/missing/key"), QString());
    EXPECT_EQ(log.count("Preference is not of correct type: other/missing/key"), 1);
    // A single read of a missing key logs "not found" twice besides the type warning, and the
    // result is a null string.
    EXPECT_EQ(log.count("Preference not found: other/missing/key"), 2);
    EXPECT_NE(store.settings(), nullptr);
}

TEST_F(PreferenceStore, MemoryOnlyNeverTouchesTheFile)
{
    {
        Preferences store;
        store.init(true);
        store.setPreference("io/osc/portNumber", 9000);
        store.updateMidiRemote(3, MidiRemoteType::Controller, 7);
        EXPECT_EQ(store.getInt("io/osc/portNumber"), 9000);
        EXPECT_EQ(store.midiRemote(3).data, 7);
        // Even an explicit save writes nothing in this mode. The file is looked for only after the
        // block, so that the destructor has had its chance to write as well.
        store.save();
    }
    EXPECT_FALSE(QFile::exists(QSettings().fileName()));
    Preferences next;
    next.init(false);
    EXPECT_EQ(next.getInt("io/osc/portNumber"), 5282);
}

TEST_F(PreferenceStore, ListenersAreCalledByAscendingId)
{
    Preferences store;
    store.init(false);
    QList<unsigned> called;
    const unsigned a = store.addOnSetListener([&called](const QString&, const QVariant&) { called.append(1); });
    const unsigned b = store.addOnSetListener([&called](const QString&, const QVariant&) { called.append(2); });
    const unsigned c = store.addOnSetListener([&called](const QString&, const QVariant&) { called.append(3); });
    // Only a lower bound, because the id counter is shared by all stores and other tests in the
    // same process may have advanced it.
    EXPECT_GE(a, 1u);
    EXPECT_EQ(b, a + 1);
    EXPECT_EQ(c, a + 2);
    store.removeOnSetListener(b);
    // Removing an id that belongs to no listener changes nothing.
    store.removeOnSetListener(c + 100);
    store.setPreference("io/osc/portNumber", 1234);
    EXPECT_EQ(called, (QList<unsigned> { 1, 3 }));
    // raw writes tell no one
    store.set("io/osc/portNumber", 1);
    store.setToDefaultValue("io/osc/portNumber");
    EXPECT_EQ(called.size(), 2);
    EXPECT_EQ(store.getInt("io/osc/portNumber"), 5282);
    // ids are never handed out twice
    Preferences other;
    // A different store continues the count at c + 1, so neither a new store nor the removal of b
    // makes an id available again.
    EXPECT_EQ(other.addOnSetListener([](const QString&, const QVariant&) {}), c + 1);
}

TEST_F(PreferenceStore, MidiRemoteAssignmentsAreTwoValuesPerRecord)
{
    Preferences store;
    store.init(false);
    EXPECT_EQ(store.midiRemote(5).type, MidiRemoteType::Inactive);
    store.updateMidiRemote(5, MidiRemoteType::NoteOn, 60);
    // Record 15 is there for the clearing below, where its key must not be taken for part of
    // record 5.
    store.updateMidiRemote(15, MidiRemoteType::Controller, 64);
    store.save();
    // NoteOn is stored as the number 0, so a missing type entry has to be read as Inactive and not
    // as zero.
    EXPECT_EQ(inFile("io/midi/remote/5/type").toInt(), 0);
    EXPECT_EQ(inFile("io/midi/remote/5/data").toInt(), 60);
    const MidiRemoteAssignment r = store.midiRemote(5);
    EXPECT_EQ(r.type, MidiRemoteType::NoteOn);
    EXPECT_EQ(r.data, 60);

    store.clearMidiRemote(5);
    store.save();
    EXPECT_FALSE(inFile("io/midi/remote/5/type").isValid());
    EXPECT_FALSE(inFile("io/midi/remote/5/data").isValid());
    EXPECT_EQ(store.midiRemote(5).type, MidiRemoteType::Inactive);
    // the record of 15 does not start with the key of 5 followed by "/"
    EXPECT_EQ(store.midiRemote(15).type, MidiRemoteType::Controller);
    EXPECT_EQ(store.midiRemote(15).data, 64);
}

TEST_F(PreferenceStore, EnumerationsAreKeptAsTheirOwnType)
{
    // The types must be registered first, since the lookups by name below find only registered
    // names.
    registerPreferenceTypes();
    // Both spellings of a name must lead to the same id, so that a value saved under either one
    // can be read.
    const struct {
        const char* longName;
        const char* shortName;
        int id;
    } types[] = {
        { "Cv::SessionStart", "SessionStart", qMetaTypeId<SessionStart>() },
        { "Cv::MusicxmlExportBreaks", "MusicxmlExportBreaks", qMetaTypeId<MusicxmlExportBreaks>() },
        { "Cv::CantoviaPreferredStyleType", "CantoviaPreferredStyleType", qMetaTypeId<CantoviaPreferredStyleType>() },
        { "Cv::CantoviaEffectiveStyleType", "CantoviaEffectiveStyleType", qMetaTypeId<CantoviaEffectiveStyleType>() },
    };
    for (const auto& t : types) {
        EXPECT_EQ(QMetaType::type(t.longName), t.id) << t.longName;
        EXPECT_EQ(QMetaType::type(t.shortName), t.id) << t.shortName;
        // written as a signed 32-bit integer, read back keeping the low byte
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        QVariant v = QVariant::fromValue(int(1));
        ASSERT_TRUE(v.convert(t.id)) << t.longName;
        ASSERT_TRUE(QMetaType::save(out, t.id, v.constData())) << t.longName;
        // QDataStream writes big-endian by default, so the value 1 becomes 00 00 00 01.
        EXPECT_EQ(bytes, QByteArray::fromHex("00000001")) << t.longName;
        // 0x00000301 is 769. Only its low byte 0x01 is kept, so the value read is 1.
        QByteArray wide = QByteArray::fromHex("00000301");
        QDataStream in(&wide, QIODevice::ReadOnly);
        // A null copy pointer makes a default-constructed value of the type, which load then fills
        // in place.
        QVariant back(t.id, nullptr);
        ASSERT_TRUE(QMetaType::load(in, t.id, back.data()));
        EXPECT_EQ(*static_cast<const char*>(back.constData()), 1) << t.longName;
    }

    {
        Preferences store;
        store.init(false);
        store.setCustomPreference("application/startup/sessionStart", SessionStart::LastSession);
        store.setCustomPreference("ui/application/globalStyle", CantoviaPreferredStyleType::Dark);
    }
    Preferences next;
    next.init(false);
    EXPECT_EQ(next.sessionStart(), SessionStart::LastSession);
    EXPECT_TRUE(next.isThemeDark());
    EXPECT_EQ(next.effectiveGlobalStyle(), CantoviaEffectiveStyleType::Dark);
    // plain numbers, as older files and the command line hold them
    next.setTemporaryPreference("export/musicXML/exportBreaks", 2);
    EXPECT_EQ(next.musicxmlExportBreaks(), MusicxmlExportBreaks::NoBreaks);
    next.setTemporaryPreference("export/musicXML/exportBreaks", "1");
    EXPECT_EQ(next.musicxmlExportBreaks(), MusicxmlExportBreaks::ManualBreaks);
}

}  // namespace tst_preferences
