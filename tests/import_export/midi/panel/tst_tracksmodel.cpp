// The tracks model of the MIDI import panel: rows per track with an "All"
// row, the options as columns, and what editing a cell writes.

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "instruments/instrumenttemplate.h"
#include "trackstable.h"

using namespace Cv;
using Cv::MidiOperations::Opers;
using Cv::MidiOperations::QuantValue;
using Cv::MidiOperations::VoiceCount;
using CvTest::TracksTable;

namespace {

// The "All" row shows this text when the visible tracks hold different values.
const QString ellipsis = QString(QChar(0x2026));

TEST(MidiTracksModel, OneTrackHasOneRowWithTheFileWideColumns)
{
    // With a single track there is no "All" row: row 0 is the track itself, its header is the
    // track number counted from 1, and no row is frozen. The file-wide options, which otherwise
    // belong to the "All" row, therefore have to work in this one.
    TracksTable t;
    Opers o;
    o.isHumanPerformance.setValue(true);
    t.reset(o, 1);
    EXPECT_EQ(t.model.rowCount(), 1);
    EXPECT_EQ(t.model.frozenRowCount(), 0);
    EXPECT_EQ(t.model.headerData(0, Qt::Vertical, Qt::DisplayRole).toString(), "1");
    // the file-wide options are shown and edited in the single row
    EXPECT_EQ(t.check(0, "Is human\nperformance"), QVariant(Qt::Checked));
    EXPECT_TRUE(t.cell(0, "Recognize\npickup measure").flags() & Qt::ItemIsUserCheckable);
    ASSERT_TRUE(t.model.setData(t.cell(0, "Is human\nperformance"), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_FALSE(t.model.trackOpers().isHumanPerformance.value());
    EXPECT_EQ(t.check(0, "Is human\nperformance"), QVariant(Qt::Unchecked));
}

TEST(MidiTracksModel, NoTracksGiveAnEmptyTableAfterACompletedReset)
{
    TracksTable t;
    t.reset(Opers(), 3);
    // The spy is attached after the first reset, so the single modelReset counted below belongs to
    // the reset to zero tracks. That reset starts from a filled table, which shows that the old
    // rows and columns go away.
    QSignalSpy resets(&t.model, &QAbstractItemModel::modelReset);
    t.reset(Opers(), 0);
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(t.model.rowCount(), 0);
    EXPECT_EQ(t.model.columnCount(), 0);
    EXPECT_EQ(t.model.trackCountForImport(), 0);
}

TEST(MidiTracksModel, AllRowShowsTheCommonValueOfTheVisibleTracks)
{
    struct Case {
        bool thirdIsDrums;
        QString all;
    };
    // The tracks hold voice counts 1, 1 and 2. While the third is an ordinary track they disagree
    // and "All" shows the ellipsis; as a drum track it drops out, and the two left agree. Their
    // common text is "2" because VoiceCount(1) is a position in the list of choices, not the
    // number of voices.
    for (const Case& c : { Case { false, ellipsis }, Case { true, QString("2") } }) {
        TracksTable t;
        Opers o;
        o.maxVoiceCount.setValue(0, VoiceCount(1));
        o.maxVoiceCount.setValue(1, VoiceCount(1));
        o.maxVoiceCount.setValue(2, VoiceCount(2));
        o.isDrumTrack.setValue(2, c.thirdIsDrums);
        t.reset(o, 3);
        ASSERT_EQ(t.model.rowCount(), 4);
        EXPECT_EQ(t.model.headerData(0, Qt::Vertical, Qt::DisplayRole).toString(), "All");
        EXPECT_EQ(t.model.headerData(3, Qt::Vertical, Qt::DisplayRole).toString(), "3");
        EXPECT_EQ(t.text(0, "Max. voices").toString(), c.all) << c.thirdIsDrums;
        EXPECT_EQ(t.text(3, "Max. voices").isValid(), !c.thirdIsDrums);
        // a drum track takes no voice count at all
        EXPECT_EQ(bool(t.cell(3, "Max. voices").flags() & Qt::ItemIsEditable), !c.thirdIsDrums);
    }
}

TEST(MidiTracksModel, CheckingTheAllRowWritesEveryVisibleTrack)
{
    TracksTable t;
    Opers o;
    // Each option is set on one track only and the others stay at their defaults, which is what
    // makes the "All" row partially checked. For the clef changes just tracks 0 and 1 count, as
    // the third is a drum track.
    o.doStaffSplit.setValue(1, true);
    o.changeClef.setValue(0, false);
    o.isDrumTrack.setValue(2, true);   // no clef changes for drums
    t.reset(o, 3);
    EXPECT_EQ(t.check(0, "Split staff"), QVariant(Qt::PartiallyChecked));
    EXPECT_EQ(t.check(0, "Clef\nchanges"), QVariant(Qt::PartiallyChecked));

    const int column = t.column("Split staff");
    // One edit of the "All" row has to be announced by one dataChanged that spans the whole
    // column, from the "All" row to the last track, and not by a signal per track. In the recorded
    // signal, argument 0 is the top left index and argument 1 the bottom right one.
    QSignalSpy changes(&t.model, &QAbstractItemModel::dataChanged);
    ASSERT_TRUE(t.model.setData(t.cell(0, "Split staff"), Qt::Checked, Qt::CheckStateRole));
    for (int track = 0; track < 3; ++track) {
        // Options are stored by track counted from 0, while the "All" row shifts the table by one,
        // so track 0 is shown in row 1.
        EXPECT_TRUE(t.model.trackOpers().doStaffSplit.value(track)) << track;
        EXPECT_EQ(t.check(track + 1, "Split staff"), QVariant(Qt::Checked));
    }
    EXPECT_EQ(t.check(0, "Split staff"), QVariant(Qt::Checked));
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes[0][0].toModelIndex(), t.model.index(0, column));
    EXPECT_EQ(changes[0][1].toModelIndex(), t.model.index(3, column));

    // the drum track keeps its value, out of sight
    ASSERT_TRUE(t.model.setData(t.cell(0, "Clef\nchanges"), Qt::Checked, Qt::CheckStateRole));
    EXPECT_TRUE(t.model.trackOpers().changeClef.value(0));
    EXPECT_EQ(t.check(0, "Clef\nchanges"), QVariant(Qt::Checked));
    EXPECT_FALSE(t.check(3, "Clef\nchanges").isValid());
}

TEST(MidiTracksModel, FileWideColumnsLiveInTheAllRowOnly)
{
    TracksTable t;
    Opers o;
    // Starting from false makes both writes below visible: the one through a track row must leave
    // it false, the one through the "All" row must turn it true.
    o.searchPickupMeasure.setValue(false);
    // The third argument brings in the "Time signature" column, which is missing when it is false.
    t.reset(o, 3, true);
    for (const QString& header : { QString("Is human\nperformance"), QString("Recognize\npickup measure"),
                                   QString("Halving the\nmeasure count"), QString("Time signature") }) {
        ASSERT_GE(t.column(header), 0) << qPrintable(header);
        // An on/off option answers through its check state and the others through their text, so
        // one valid answer of the two is enough.
        EXPECT_TRUE(t.check(0, header).isValid() || t.text(0, header).isValid()) << qPrintable(header);
        for (int row = 1; row <= 3; ++row) {
            EXPECT_FALSE(t.check(row, header).isValid()) << qPrintable(header);
            EXPECT_FALSE(t.text(row, header).isValid()) << qPrintable(header);
            EXPECT_FALSE(t.cell(row, header).flags() & Qt::ItemIsEditable);
        }
    }
    EXPECT_EQ(t.check(0, "Recognize\npickup measure"), QVariant(Qt::Unchecked));
    // a track row cannot write a file-wide option
    t.model.setData(t.cell(2, "Recognize\npickup measure"), Qt::Checked, Qt::CheckStateRole);
    EXPECT_FALSE(t.model.trackOpers().searchPickupMeasure.value());
    t.model.setData(t.cell(0, "Recognize\npickup measure"), Qt::Checked, Qt::CheckStateRole);
    EXPECT_TRUE(t.model.trackOpers().searchPickupMeasure.value());
}

TEST(MidiTracksModel, ChannelStaffNameAndSoundAreNeverEditable)
{
    TracksTable t;
    Opers o;
    // Every track gets the same values, so the blank "All" cells checked below cannot come from
    // tracks that disagree: these columns show no common value at all. The names are also needed
    // for the "Staff name" column to exist.
    for (int track = 0; track < 3; ++track) {
        o.channel.setValue(track, 9);
        o.staffName.setValue(track, "Piano");
        o.midiInstrName.setValue(track, "Grand Piano");
    }
    t.reset(o, 3);
    for (const QString& header : { QString("Channel"), QString("Staff name"), QString("Sound") }) {
        ASSERT_GE(t.column(header), 0) << qPrintable(header);
        EXPECT_FALSE(t.text(0, header).isValid()) << qPrintable(header);
        for (int row = 0; row <= 3; ++row) {
            EXPECT_FALSE(t.cell(row, header).flags() & Qt::ItemIsEditable) << qPrintable(header);
            EXPECT_FALSE(t.cell(row, header).data(Qt::EditRole).isValid());
        }
        // The result is not checked, because setData may return true for a column that takes no
        // edits. What counts is that the old texts are read back after the loop.
        t.model.setData(t.cell(1, header), "changed", Qt::EditRole);
    }
    EXPECT_EQ(t.text(1, "Channel").toString(), "9");
    EXPECT_EQ(t.text(1, "Staff name").toString(), "Piano");
    EXPECT_EQ(t.text(1, "Sound").toString(), "Grand Piano");
    EXPECT_EQ(t.cell(1, "Sound").data(Qt::ToolTipRole).toString(), "Grand Piano");
}

TEST(MidiTracksModel, FrozenColumnsEndWithSound)
{
    // The staff name of one track is enough to add the "Staff name" column. It stands before
    // "Sound" and moves it from column 2 to column 3, so code that needs the frozen part must ask
    // frozenColCount() and not assume a fixed number.
    for (bool named : { false, true }) {
        TracksTable t;
        Opers o;
        if (named) {
            o.staffName.setValue(1, "Violin");
        }
        t.reset(o, 2);
        EXPECT_EQ(t.model.frozenColCount(), named ? 4 : 3);
        EXPECT_EQ(t.column("Sound"), t.model.frozenColCount() - 1);
        EXPECT_EQ(t.column("Staff name") >= 0, named);
    }
}

TEST(MidiTracksModel, TupletsShowTheirKindsAndWriteUndefinedAsUnchanged)
{
    TracksTable t;
    Opers o;
    // All kinds are switched off on both tracks first, so that the texts below depend only on the
    // three switched on next and not on the defaults.
    for (auto* kind : { &o.search2plets, &o.search3plets, &o.search4plets, &o.search5plets, &o.search7plets,
                        &o.search9plets }) {
        kind->setValue(0, false);
        kind->setValue(1, false);
    }
    o.search3plets.setValue(0, true);
    o.search5plets.setValue(0, true);
    o.search2plets.setValue(1, true);
    t.reset(o, 2);
    EXPECT_EQ(t.text(1, "Tuplets").toString(), "3, 5");
    EXPECT_EQ(t.text(2, "Tuplets").toString(), "2");

    // the "All" list marks the kinds the tracks disagree on
    const QStringList all = t.cell(0, "Tuplets").data(Qt::EditRole).toStringList();
    // One marker entry is followed by a name and a value for each of the six kinds: 1 + 6 * 2 =
    // 13. Track 0 searches 3 and 5, track 1 searches 2, so the 2-plets and 3-plets are
    // "undefined", while the 4-plets are off on both and read "false".
    ASSERT_EQ(all.size(), 13);
    EXPECT_EQ(all[0], "__MultiValue__");
    EXPECT_EQ(all.mid(1, 4), QStringList({ "2-plets", "undefined", "3-plets", "undefined" }));
    EXPECT_EQ(all.mid(5, 2), QStringList({ "4-plets", "false" }));

    // A write carries one value per kind, without names or marker, beginning with the 2-plets.
    // "undefined" there leaves the stored true of track 1 alone, so its text is still "2".
    t.model.setData(t.cell(2, "Tuplets"), QStringList { "undefined", "false", "false", "false", "false", "false" });
    EXPECT_TRUE(t.model.trackOpers().search2plets.value(1));
    EXPECT_FALSE(t.model.trackOpers().searchTuplets.value(1));
    EXPECT_EQ(t.text(2, "Tuplets").toString(), "2");

    // With every kind off the text is empty and searchTuplets is off for the track as well.
    t.model.setData(t.cell(1, "Tuplets"), QStringList { "false", "false", "false", "false", "false", "false" });
    EXPECT_EQ(t.text(1, "Tuplets").toString(), "");
    EXPECT_FALSE(t.model.trackOpers().searchTuplets.value(0));
}

TEST(MidiTracksModel, TheEmptyLyricsEntryMeansNoLyrics)
{
    TracksTable t;
    Opers o;
    // The stored index counts the lyrics from 0, with -1 for none, but the editor's list has an
    // empty entry in front. A position written by the editor is thus one higher than what is
    // stored: 1 gives 0, "La la", and 0 gives -1.
    o.lyricTrackIndex.setValue(0, 1);
    t.reset(o, 2, false, { "La la", "Oh oh" });
    EXPECT_EQ(t.text(1, "Lyrics").toString(), "Oh oh");
    EXPECT_EQ(t.cell(1, "Lyrics").data(Qt::EditRole).toStringList(), QStringList({ "", "La la", "Oh oh" }));
    t.model.setData(t.cell(1, "Lyrics"), 1);
    EXPECT_EQ(t.model.trackOpers().lyricTrackIndex.value(0), 0);
    t.model.setData(t.cell(1, "Lyrics"), 0);
    EXPECT_EQ(t.model.trackOpers().lyricTrackIndex.value(0), -1);
    EXPECT_EQ(t.text(1, "Lyrics").toString(), "");
}

TEST(MidiTracksModel, TimeSignatureOfAFreshOptionSet)
{
    TracksTable t;
    t.reset(Opers(), 2, true);
    EXPECT_EQ(t.text(0, "Time signature").toString(), "4 / 4");
    // The two strings are positions in the lists of numerators and denominators, not the numbers
    // themselves: position 7 is 12 and position 2 is 8.
    t.model.setData(t.cell(0, "Time signature"), QStringList { "7", "2" });
    EXPECT_EQ(t.text(0, "Time signature").toString(), "12 / 8");
    // without a beat grid of a human performance there is no such column
    t.reset(Opers(), 2, false);
    EXPECT_EQ(t.column("Time signature"), -1);
}

TEST(MidiTracksModel, AnAcceptedEditLeavesChangesToApply)
{
    TracksTable t;
    t.reset(Opers(), 3);
    EXPECT_TRUE(t.model.isAllApplied());
    // Three tracks and the "All" row fill rows 0 to 3, so row 7 gives an invalid index. The write
    // is refused and must not leave anything to apply.
    EXPECT_FALSE(t.model.setData(t.model.index(7, 0), true));
    EXPECT_TRUE(t.model.isAllApplied());
    EXPECT_TRUE(t.model.setData(t.cell(2, "Max. quantization"), 1));
    EXPECT_FALSE(t.model.isAllApplied());
    t.model.notifyAllApplied();
    EXPECT_TRUE(t.model.isAllApplied());
    // a write that changes nothing counts too
    EXPECT_TRUE(t.model.setData(t.cell(2, "Channel"), "3"));
    EXPECT_FALSE(t.model.isAllApplied());
    // A reset also clears the pending state left by the write just above, without a call of
    // notifyAllApplied().
    t.reset(Opers(), 3);
    EXPECT_TRUE(t.model.isAllApplied());
}

TEST(MidiTracksModel, QuantizationFinerThanTheListStillShowsAndEdits)
{
    TracksTable t;
    Opers o;
    // The editor offers six entries, positions 0 to 5. Track 0 takes the default 8, shown as
    // "1024th", and track 1 has 6, shown as "256th"; both lie past the end of that list, so the
    // text of a cell cannot be looked up in the editor's entries.
    o.quantValue.setDefaultValue(QuantValue(8), false);
    o.quantValue.setValue(1, QuantValue(6));
    t.reset(o, 2);
    const QStringList list = t.cell(1, "Max. quantization").data(Qt::EditRole).toStringList();
    EXPECT_EQ(list.size(), 6);
    EXPECT_EQ(t.text(1, "Max. quantization").toString(), "1024th");
    EXPECT_EQ(t.text(2, "Max. quantization").toString(), "256th");
    EXPECT_FALSE(list.contains(t.text(1, "Max. quantization").toString()));
    EXPECT_EQ(t.text(0, "Max. quantization").toString(), ellipsis);
    // Position 3 is within the list and goes to both tracks, which then agree on "32nd".
    t.model.setData(t.cell(0, "Max. quantization"), 3);
    EXPECT_EQ(t.text(0, "Max. quantization").toString(), "32nd");
    EXPECT_EQ(int(t.model.trackOpers().quantValue.value(1)), 3);
}

TEST(MidiTracksModel, InstrumentCandidates)
{
    // Each template is named in a different way, to show where the displayed name comes from: the
    // track name for the flute, the long name for the oboe, and the id when there is neither. The
    // candidate lists hold plain pointers, so the templates are declared before the table and
    // outlive it.
    InstrumentTemplate flute;
    flute.id = "flute";
    flute.trackName = "Flute";
    InstrumentTemplate oboe;
    oboe.id = "oboe";
    oboe.longNames.append(StaffName("Oboe"));
    InstrumentTemplate bare;
    bare.id = "bare-id";

    TracksTable t;
    Opers o;
    o.cvInstrIndex.setDefaultValue(0);
    // A null candidate is allowed. It keeps its position in the list and is shown as "-", so the
    // positions of the candidates after it do not shift.
    o.cvInstrList.setValue(0, { &flute, nullptr, &oboe, &bare });
    o.cvInstrList.setValue(1, { &oboe });
    o.cvInstrIndex.setValue(0, 3);
    t.reset(o, 2);
    EXPECT_EQ(t.text(1, "Cantovia instrument").toString(), "bare-id");
    EXPECT_EQ(t.cell(1, "Cantovia instrument").data(Qt::EditRole).toStringList(),
              QStringList({ "Flute", "-", "Oboe", "bare-id" }));
    t.model.setData(t.cell(1, "Cantovia instrument"), 1);
    EXPECT_EQ(t.text(1, "Cantovia instrument").toString(), "-");
    // a single candidate offers no choice
    EXPECT_EQ(t.text(2, "Cantovia instrument").toString(), "Oboe");
    EXPECT_FALSE(t.cell(2, "Cantovia instrument").data(Qt::EditRole).isValid());
    EXPECT_FALSE(t.cell(2, "Cantovia instrument").flags() & Qt::ItemIsEditable);

    // the instrument list read again with fewer candidates: the choice falls back to the default
    o.cvInstrList.setValue(0, { &oboe, &flute });
    // The option set still holds choice 3 for track 0, but the new list has only positions 0 and
    // 1. The default index 0 is used instead and gives the oboe.
    t.reset(o, 2);
    EXPECT_EQ(t.text(1, "Cantovia instrument").toString(), "Oboe");
}

}  // namespace
