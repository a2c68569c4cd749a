// The operations file named on the command line: the defaults it sets and
// fixes for each MIDI file opened later.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <QFile>
#include <QTemporaryDir>

#include "midioperationsdata.h"

using namespace Cv;
using Cv::MidiOperations::Data;
using Cv::MidiOperations::FileData;
using Cv::MidiOperations::Opers;

namespace {

// Gives each test its own folder and its own store, apart from the shared one that real imports
// use, so operations files and records do not leak between tests.
class MidiOperationsFile : public ::testing::Test
{
protected:
    // A failed assertion in SetUp keeps the test body from running without a folder.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // Writing a name again replaces the old content, which is how a test edits the operations file
    // between two imports. The QFile closes on return, so the text is on disk before the store
    // reads it.
    QString writeOps(const QByteArray& body, const QString& name = "ops.xml")
    {
        const QString p = dir.filePath(name);
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(body);
        return p;
    }
    // The options a new file gets from a store reading the given operations file.
    const Opers& newFileOptions(const QByteArray& body)
    {
        // A new store forgets "song.mid"; with the old one, the file would keep the options of the
        // previous call. References returned by earlier calls end with the old store, so a caller
        // must use the result before calling again.
        store = std::make_unique<Data>();
        // The operations file must exist before its path is given, and the path must be given
        // before the MIDI file is added, since the options are read at that moment.
        store->setOperationsFile(writeOps(body));
        return add("song.mid");
    }
    const Opers& add(const QString& file)
    {
        store->addNewMidiFile(file);
        // data() answers only for the current file, so this one is made current until the end of
        // the function. The reference returned points into the store's record and stays good after
        // that.
        MidiOperations::CurrentFileSaver current(*store, file);
        return store->data()->trackOpers;
    }

    QTemporaryDir dir;
    std::unique_ptr<Data> store;
};

// The elements are put in as they are, without escaping, so a test can also pass nested or
// malformed XML.
QByteArray options(const QByteArray& elements)
{
    return "<?xml version=\"1.0\"?>\n<MidiOptions>\n" + elements + "\n</MidiOptions>\n";
}

// Each row checks two things: that the value reaches the options and that the default is then
// fixed against later changes. The texts differ from the built-in defaults, for example 5 against
// 2 for QuantValue, so an element that is ignored shows up as a failure.
TEST_F(MidiOperationsFile, EachElementSetsAndFixesItsDefault)
{
    struct Case {
        const char* element;
        const char* text;
        std::function<bool(const Opers&)> isSet;
    };
    const Case cases[] = {
        { "QuantValue", "5", [](const Opers& o) { return int(o.quantValue.value(3)) == 5 && !o.quantValue.canRedefineDefaultLater(); } },
        { "VoiceCount", "0", [](const Opers& o) { return int(o.maxVoiceCount.value(0)) == 0 && !o.maxVoiceCount.canRedefineDefaultLater(); } },
        { "Duplets", "true", [](const Opers& o) { return o.search2plets.value(1) && !o.search2plets.canRedefineDefaultLater(); } },
        { "Triplets", "false", [](const Opers& o) { return !o.search3plets.value(1) && !o.search3plets.canRedefineDefaultLater(); } },
        { "Quadruplets", "false", [](const Opers& o) { return !o.search4plets.value(1) && !o.search4plets.canRedefineDefaultLater(); } },
        { "Quintuplets", "false", [](const Opers& o) { return !o.search5plets.value(1) && !o.search5plets.canRedefineDefaultLater(); } },
        { "Septuplets", "false", [](const Opers& o) { return !o.search7plets.value(1) && !o.search7plets.canRedefineDefaultLater(); } },
        { "Nonuplets", "false", [](const Opers& o) { return !o.search9plets.value(1) && !o.search9plets.canRedefineDefaultLater(); } },
        { "HumanPerformance", "true", [](const Opers& o) { return o.isHumanPerformance.value() && !o.isHumanPerformance.canRedefineDefaultLater(); } },
        { "MeasureCount2xLess", "true", [](const Opers& o) { return o.measureCount2xLess.value() && !o.measureCount2xLess.canRedefineDefaultLater(); } },
        { "RecognizePickupBar", "false", [](const Opers& o) { return !o.searchPickupMeasure.value() && !o.searchPickupMeasure.canRedefineDefaultLater(); } },
        { "SplitStaff", "true", [](const Opers& o) { return o.doStaffSplit.value(2) && !o.doStaffSplit.canRedefineDefaultLater(); } },
        { "ClefChanges", "false", [](const Opers& o) { return !o.changeClef.value(2) && !o.changeClef.canRedefineDefaultLater(); } },
        { "SimplifyDurations", "false", [](const Opers& o) { return !o.simplifyDurations.value(2) && !o.simplifyDurations.canRedefineDefaultLater(); } },
        { "ShowStaccato", "false", [](const Opers& o) { return !o.showStaccato.value(2) && !o.showStaccato.canRedefineDefaultLater(); } },
        { "DottedNotes", "false", [](const Opers& o) { return !o.useDots.value(2) && !o.useDots.canRedefineDefaultLater(); } },
        { "Swing", "1", [](const Opers& o) { return int(o.swing.value(0)) == 2 && !o.swing.canRedefineDefaultLater(); } },
    };
    const Opers builtIn;
    for (const Case& c : cases) {
        // If the built-in options already met the condition, the checks after it would prove
        // nothing.
        EXPECT_FALSE(c.isSet(builtIn)) << c.element;
        const QByteArray e = QByteArray("<") + c.element + ">" + c.text + "</" + c.element + ">";
        EXPECT_TRUE(c.isSet(newFileOptions(options(e)))) << c.element;
        // nested deeper, under another element, it counts as well
        EXPECT_TRUE(c.isSet(newFileOptions(options("<Group>" + e + "</Group>")))) << c.element;
    }
}

// A default that can still be redefined shows that a text was refused, even where the value equals
// the built-in one: Swing 0 and Swing 3 both leave 0, but only the first fixes it.
TEST_F(MidiOperationsFile, AcceptedTexts)
{
    struct Case {
        QByteArray elements;
        std::function<bool(const Opers&)> expected;
    };
    // Swing texts 1 and 2 come out as values 2 and 1. QuantValue takes 8 but not 9 or -1, and
    // VoiceCount refuses 4. Of repeated elements the first valid one counts: "false" then "true"
    // gives false, while "no" is passed over for the "false" behind it. Case and spaces matter, so
    // "TRUE" and " true" are refused.
    const Case cases[] = {
        { "<Swing>1</Swing>", [](const Opers& o) { return int(o.swing.defaultValue()) == 2; } },
        { "<Swing>2</Swing>", [](const Opers& o) { return int(o.swing.defaultValue()) == 1; } },
        { "<Swing>0</Swing>", [](const Opers& o) { return int(o.swing.defaultValue()) == 0 && !o.swing.canRedefineDefaultLater(); } },
        { "<Swing>3</Swing>", [](const Opers& o) { return int(o.swing.defaultValue()) == 0 && o.swing.canRedefineDefaultLater(); } },
        { "<Swing>abc</Swing>", [](const Opers& o) { return int(o.swing.defaultValue()) == 0 && o.swing.canRedefineDefaultLater(); } },
        { "<QuantValue>9</QuantValue>", [](const Opers& o) { return o.quantValue.canRedefineDefaultLater(); } },
        { "<QuantValue>-1</QuantValue>", [](const Opers& o) { return o.quantValue.canRedefineDefaultLater(); } },
        { "<QuantValue>8</QuantValue>", [](const Opers& o) { return int(o.quantValue.defaultValue()) == 8; } },
        { "<VoiceCount>4</VoiceCount>", [](const Opers& o) { return o.maxVoiceCount.canRedefineDefaultLater(); } },
        { "<Triplets>false</Triplets><Triplets>true</Triplets>", [](const Opers& o) { return !o.search3plets.defaultValue(); } },
        { "<Triplets>no</Triplets><Triplets>false</Triplets>", [](const Opers& o) { return !o.search3plets.defaultValue() && !o.search3plets.canRedefineDefaultLater(); } },
        { "<SplitStaff>TRUE</SplitStaff>", [](const Opers& o) { return !o.doStaffSplit.defaultValue() && o.doStaffSplit.canRedefineDefaultLater(); } },
        { "<SplitStaff> true</SplitStaff>", [](const Opers& o) { return o.doStaffSplit.canRedefineDefaultLater(); } },
        { "<SplitStaff></SplitStaff><SplitStaff/>", [](const Opers& o) { return o.doStaffSplit.canRedefineDefaultLater(); } },
        { "<splitstaff>true</splitstaff><Tempo>3</Tempo>", [](const Opers& o) { return o.doStaffSplit.canRedefineDefaultLater(); } },
        // what came before malformed XML stays, nothing after it counts
        { "<SplitStaff>true</SplitStaff><a></b><DottedNotes>false</DottedNotes>",
          [](const Opers& o) { return o.doStaffSplit.defaultValue() && o.useDots.defaultValue(); } },
    };
    for (const Case& c : cases) {
        // Rows have no names, so the elements themselves are printed on failure.
        EXPECT_TRUE(c.expected(newFileOptions(options(c.elements)))) << c.elements.constData();
    }
}

TEST_F(MidiOperationsFile, WithoutAFileTheBuiltInDefaultsHold)
{
    store = std::make_unique<Data>();
    const QString missing = dir.filePath("later.xml");
    store->setOperationsFile(missing);
    // The path was refused because nothing was there, and the store keeps no name to try again.
    // That is why the file written next has no effect.
    EXPECT_TRUE(store->operationsFile().isEmpty());
    // written after the start: still not read
    writeOps(options("<SplitStaff>true</SplitStaff>"), "later.xml");
    const Opers& o = add("a.mid");
    EXPECT_FALSE(o.doStaffSplit.defaultValue());
    // Without an operations file nothing is fixed, so later defaults can still replace the
    // built-in ones.
    EXPECT_TRUE(o.doStaffSplit.canRedefineDefaultLater());
    MidiOperations::CurrentFileSaver current(*store, "a.mid");
    EXPECT_EQ(store->data()->charset, "UTF-8");
    EXPECT_EQ(store->data()->processingCount, 0);
}

// Options are read from the operations file once, when a MIDI file is first added. The file is
// changed from 3 to 4 and then removed, with a MIDI file added after each step, to show which
// records notice.
TEST_F(MidiOperationsFile, ReadOncePerFileAndAnewForLaterFiles)
{
    newFileOptions(options("<QuantValue>3</QuantValue>"));
    {
        // The inner block ends the saver before the file is added again, so the second import does
        // not run inside it.
        MidiOperations::CurrentFileSaver current(*store, "song.mid");
        // 1 differs from the default of 3, so it is stored as track 0's own value and can be told
        // apart from the default later.
        store->data()->trackOpers.quantValue.setValue(0, MidiOperations::QuantValue(1));
    }
    writeOps(options("<QuantValue>4</QuantValue>"));
    // a second import of the path keeps its record and the user's choice
    const Opers& again = add("song.mid");
    // Still 3, not the 4 now on disk: adding a known path does not read the operations file again.
    EXPECT_EQ(int(again.quantValue.defaultValue()), 3);
    EXPECT_EQ(int(again.quantValue.value(0)), 1);
    // a file opened later reads the edited operations file
    EXPECT_EQ(int(add("other.mid").quantValue.defaultValue()), 4);
    // an operations file gone later is skipped without a word
    QFile::remove(dir.filePath("ops.xml"));
    // The store still has the path, but there is nothing to read, so the new file gets the same
    // default as a freshly built Opers.
    EXPECT_EQ(add("third.mid").quantValue.defaultValue(), Opers().quantValue.defaultValue());
}

}  // namespace
