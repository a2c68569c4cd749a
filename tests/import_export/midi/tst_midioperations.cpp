/*
 * Checks the import options of a MIDI file and the store that keeps them by file name. A TrackOp
 * holds a default and values of single tracks, a FileOp one value for the file; both follow a
 * changed default until they are given a value of their own or the default is fixed. The store
 * answers data() for the current file, so a file must be added and made current first.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "midioperationsdata.h"
#include "opers.h"
#include "prefs/preferences.h"

using namespace Cv;
using Cv::MidiOperations::FileOp;
using Cv::MidiOperations::Opers;
using Cv::MidiOperations::QuantValue;
using Cv::MidiOperations::TrackOp;

namespace {

TEST(MidiImportOptions, NewOpersGiveTheDefaultsForAnyTrack)
{
    Opers o;
    // None of these tracks has a value of its own, not even -1, so each lookup falls back to the
    // default.
    for (int track : { -1, 0, 7 }) {
        EXPECT_EQ(o.channel.value(track), 0);
        EXPECT_TRUE(o.staffName.value(track).isEmpty());
        EXPECT_FALSE(o.isDrumTrack.value(track));
        EXPECT_TRUE(o.doImport.value(track));
        EXPECT_EQ(int(o.quantValue.value(track)), 2);
        EXPECT_FALSE(o.search2plets.value(track));
        EXPECT_TRUE(o.search9plets.value(track));
        EXPECT_FALSE(o.doStaffSplit.value(track));
        EXPECT_EQ(int(o.maxVoiceCount.value(track)), 3);
        EXPECT_EQ(int(o.swing.value(track)), 0);
        EXPECT_EQ(o.lyricTrackIndex.value(track), -1);
        EXPECT_EQ(o.cvInstrIndex.value(track), -1);
    }
    EXPECT_FALSE(o.isHumanPerformance.value());
    EXPECT_TRUE(o.searchPickupMeasure.value());
    EXPECT_FALSE(o.measureCount2xLess.value());
    EXPECT_TRUE(o.showTempoText.value());
    EXPECT_EQ(int(o.timeSigNumerator.value()), 2);
    EXPECT_EQ(int(o.timeSigDenominator.value()), 1);
}

TEST(MidiImportOptions, TrackValuesEqualToTheDefaultFollowLaterDefaults)
{
    TrackOp<int> op(3);
    op.setValue(0, 3);   // equal: nothing stored
    op.setValue(1, 5);
    op.setDefaultValue(4);
    EXPECT_EQ(op.value(0), 4);
    EXPECT_EQ(op.value(1), 5);
    EXPECT_EQ(op.value(2), 4);
    // a value set back to the default is kept as the track's own
    op.setValue(1, 4);
    // Track 1 already had an entry, so setting 4 replaced its 5 even though 4 was the default
    // then; a default of 6 no longer reaches it.
    op.setDefaultValue(6);
    EXPECT_EQ(op.value(1), 4);
    EXPECT_TRUE(op.canRedefineDefaultLater());
}

TEST(MidiImportOptions, AFixedDefaultIgnoresLaterDefaults)
{
    TrackOp<bool> trackOp(false);
    // The second argument, false, fixes the default; the plain call after it changes nothing.
    trackOp.setDefaultValue(true, false);
    trackOp.setDefaultValue(false);
    EXPECT_TRUE(trackOp.defaultValue());
    EXPECT_FALSE(trackOp.canRedefineDefaultLater());

    FileOp<QuantValue> fileOp(QuantValue(2));
    fileOp.setDefaultValue(QuantValue(4), false);
    fileOp.setDefaultValue(QuantValue(1));
    EXPECT_EQ(int(fileOp.value()), 4);
}

TEST(MidiImportOptions, AFileOptionSetToItsDefaultStaysUnset)
{
    FileOp<bool> op(true);
    op.setValue(true);
    op.setDefaultValue(false);
    EXPECT_FALSE(op.value());   // followed the new default: it was never set
    // This time true differs from the default, now false, so it is stored and outlasts the next
    // change.
    op.setValue(true);
    op.setDefaultValue(false);
    EXPECT_TRUE(op.value());
    EXPECT_FALSE(op.defaultValue());
}

// Each halving of the note length adds one: 480 ticks give 0, 240 give 1, 120 give 2. Lengths
// without an exact match, such as 100 or 0, give 2, as the preference's own default does.
TEST(MidiImportOptions, QuantizationDefaultFollowsTheShortestNotePreference)
{
    const QVariant saved = preferences.get("io/midi/shortestNote");
    EXPECT_EQ(preferences.defaultValue("io/midi/shortestNote").toInt(), 120);
    const struct {
        int ticks;
        int quantValue;
    } rows[] = { { 120, 2 }, { 100, 2 }, { 240, 1 }, { 480, 0 }, { 15, 5 }, { 0, 2 } };
    for (const auto& r : rows) {
        preferences.setTemporaryPreference("io/midi/shortestNote", r.ticks);
        // A new Opers is built for each row because the preference is read when the options are
        // created.
        EXPECT_EQ(int(Opers().quantValue.defaultValue()), r.quantValue) << r.ticks;
    }
    // Preferences are shared by the whole program, so the earlier value is put back for later
    // tests.
    preferences.setTemporaryPreference("io/midi/shortestNote", saved);
}

TEST(MidiImportOptions, StoreLooksUpTheCurrentFile)
{
    MidiOperations::Data store;
    EXPECT_EQ(store.data(), nullptr);
    store.addNewMidiFile("a.mid");
    EXPECT_EQ(store.data(), nullptr);   // not current yet
    store.setCurrentMidiFile("a.mid");
    ASSERT_NE(store.data(), nullptr);
    store.data()->processingCount = 5;
    store.addNewMidiFile("a.mid");   // held: untouched
    EXPECT_EQ(store.data()->processingCount, 5);
    store.setMidiFileData("b.mid", MidiFile());
    // Giving data for an unknown name adds that file to the store.
    EXPECT_EQ(store.allMidiFiles(), QStringList({ "a.mid", "b.mid" }));
    EXPECT_NE(store.midiFile("b.mid"), nullptr);
    store.excludeMidiFile("a.mid");
    // Removing the current file leaves data() with nothing to return.
    EXPECT_EQ(store.data(), nullptr);
    EXPECT_FALSE(store.hasMidiFile("a.mid"));

    QTemporaryDir dir;
    const QString ops = dir.filePath("ops.xml");
    // Creates an empty file, since a path that does not exist is not taken over: the second call
    // below leaves the first path in place.
    QFile(ops).open(QIODevice::WriteOnly);
    store.setOperationsFile(ops);
    store.setOperationsFile(dir.filePath("missing.xml"));
    EXPECT_EQ(store.operationsFile(), ops);
}

}  // namespace
