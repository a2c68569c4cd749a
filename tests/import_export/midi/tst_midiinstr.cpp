/*
 * Checks how MIDI import finds instruments for its tracks, from the names of programs to the parts
 * of the finished score. Most tests load a small instrument list from XML into the global
 * templates, write a MIDI file from bytes and import it. They then look at the candidates kept for
 * each file and track in midiImportOperations, or at the score itself. The list has to be loaded
 * before the import, because the candidates are drawn from it; after a later change they must be
 * recomputed.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "instruments/channel.h"
#include "instruments/drumset.h"
#include "instruments/instrument.h"
#include "instruments/instrumenttemplate.h"
#include "midiimportfixture.h"
#include "midiinstr.h"
#include "model/part.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "file/xmlreader.h"

using namespace Cv;
using namespace CvTest;

namespace {

// Makes one template as XML. The id also serves as track name, so a part's trackName() tells which
// template it came from. The range is written "low-high", and extra goes in as raw XML ahead of
// the channel.
QByteArray instrument(const char* id, int program, const char* range, std::initializer_list<const char*> genres,
                      const char* extra = "")
{
    QByteArray b = QByteArray("<Instrument id=\"") + id + "\"><trackName>" + id + "</trackName>";
    for (const char* g : genres) {
        b += QByteArray("<genre>") + g + "</genre>";
    }
    b += QByteArray("<pPitchRange>") + range + "</pPitchRange>" + extra;
    b += "<Channel><program value=\"" + QByteArray::number(program) + "\"/></Channel></Instrument>";
    return b;
}

// Defines one drum sound. Pitch and name vary while the rest is fixed, since the tests compare
// just these two.
QByteArray drum(int pitch, const char* name)
{
    return "<Drum pitch=\"" + QByteArray::number(pitch) + "\"><head>normal</head><line>0</line><voice>0</voice><name>"
           + name + "</name><stem>1</stem></Drum>";
}

// A small instrument list: four templates of program 0, two drum kits, bass guitars of program 33.
QByteArray instrumentList()
{
    // The order of the list is part of the tests, as it settles ties. For a track with pitches 30
    // and 90, grand-a (40-80) holds neither and comes last. The other three hold both: grand-c
    // leads by its common genre, then grand-d with two genres goes before grand-b with one.
    return "<cantoVia version=\"3.02\">"
           "<Genre id=\"common\"><name>Common</name></Genre>"
           "<InstrumentGroup id=\"keyboards\" name=\"Keyboards\">"
           + instrument("grand-a", 0, "40-80", {}) + instrument("grand-b", 0, "21-108", { "popular" })
           + instrument("grand-c", 0, "21-108", { "common" }) + instrument("grand-d", 0, "21-108", { "popular", "jazz" })
           + instrument("organ", 19, "24-96", {}) + "</InstrumentGroup>"
           "<InstrumentGroup id=\"unpitched-percussion\" name=\"Percussion\">"
           + instrument("kit-small", 0, "0-127", {}, QByteArray("<drumset>1</drumset>" + drum(38, "Snare")))
           + instrument("kit-full", 0, "0-127", {}, QByteArray("<drumset>1</drumset>" + drum(36, "Bass Drum")
                                                                + drum(38, "Snare")))
           + "</InstrumentGroup>"
           "<InstrumentGroup id=\"plucked-strings\" name=\"Plucked\">"
           + instrument("electric-bass", 33, "28-67", {}) + instrument("5-string-electric-bass", 33, "23-67", {})
           + "</InstrumentGroup></cantoVia>";
}

// The list with only a template of program 36.
QByteArray slapBassList()
{
    // Program 36 is absent from the list above, so after a switch to this one the candidates must
    // change from a fallback to an exact match.
    return "<cantoVia version=\"3.02\"><InstrumentGroup id=\"basses\" name=\"Basses\">"
           + instrument("slap-bass", 36, "28-67", {}) + "</InstrumentGroup></cantoVia>";
}

// Replaces the whole list; without the clearing, templates of an earlier list would remain among
// the candidates. A failed ASSERT_TRUE leaves only this function, and the calling test goes on.
void loadList(const QByteArray& xml)
{
    clearInstrumentTemplates();
    XmlReader e(xml);
    ASSERT_TRUE(loadInstrumentTemplates(e));
}

// Gives the ids of a track's candidates in their order, with "-" for the entry without a template.
// An index without a list yields an empty text, because value() returns a default for a missing
// key. The saver makes the given file current for the length of the call only.
QString candidates(const QString& path, int trackIndex)
{
    MidiOperations::CurrentFileSaver current(midiImportOperations, path);
    QStringList ids;
    for (const InstrumentTemplate* t : midiImportOperations.data()->trackOpers.cvInstrList.value(trackIndex)) {
        ids << (t ? t->id : QString("-"));
    }
    return ids.join(' ');
}

class MidiInstruments : public MidiImportFixture
{
protected:
    void SetUp() override
    {
        MidiImportFixture::SetUp();
        loadList(instrumentList());
    }
    void TearDown() override
    {
        // The templates are global, so they are removed here to keep them out of the next test.
        clearInstrumentTemplates();
        MidiImportFixture::TearDown();
    }
};

TEST(MidiSoundNames, ProgramsOfEveryFlavour)
{
    for (MidiType type : { MidiType::GM, MidiType::GS, MidiType::XG }) {
        EXPECT_EQ(MidiInstr::instrumentName(type, 0, false), QString("Grand Piano"));
        EXPECT_EQ(MidiInstr::instrumentName(type, 127, false), QString("Gunshot"));
        EXPECT_EQ(MidiInstr::instrumentName(type, 36, false), QString("Slap Bass 1"));
        // A program of -1 is named like program 0.
        EXPECT_EQ(MidiInstr::instrumentName(type, -1, false), QString("Grand Piano"));
        // The drum flag outweighs the program: 5 would otherwise name a melodic sound.
        EXPECT_EQ(MidiInstr::instrumentName(type, 5, true), QString("Percussion"));
    }
    EXPECT_EQ(MidiInstr::instrumentName(MidiType::UNKNOWN, 0, false), QString());
}

TEST_F(MidiInstruments, CandidatesOfTracksInTheirOrder)
{
    const QString path = write("candidates.mid", smf(480, {
        TrackBytes().note(0, 0, 30, 480).note(0, 0, 90, 480),          // program 0, pitches 30 to 90
        TrackBytes().note(0, 9, 36, 480).note(0, 9, 38, 480),          // drums
        TrackBytes().note(0, 9, 38, 480),                              // drums, snare only
        TrackBytes().program(0, 2, 36).note(0, 2, 40, 480),            // no template of program 36
        TrackBytes().program(0, 3, 127).note(0, 3, 60, 480),           // melodic: the closest lower program
        TrackBytes().program(0, 9, 127).note(0, 9, 38, 480),           // drums: no fallback in the list
    }));
    ASSERT_EQ(import(path), ScoreFileError::NoError);
    // pitch excess first, then "common", then the genre count; list order otherwise
    EXPECT_EQ(candidates(path, 0), QString("grand-c grand-d grand-b grand-a -"));
    // a kit is a candidate only when it names every pitch played
    EXPECT_EQ(candidates(path, 1), QString("kit-full -"));
    // Both kits name pitch 38, so both stay, in list order. On the track before, kit-small drops
    // out because it lacks 36.
    EXPECT_EQ(candidates(path, 2), QString("kit-small kit-full -"));
    // Program 36 falls back to 33, the closest lower one in the list. Pitch 40 lies in both
    // ranges, so list order decides.
    EXPECT_EQ(candidates(path, 3), QString("electric-bass 5-string-electric-bass -"));
    // From 127 the closest lower program is 33 again, but here the fallback gives a single
    // template.
    EXPECT_EQ(candidates(path, 4), QString("electric-bass -"));
    // Not even the entry without a template is there, so the name asked for below is empty too.
    EXPECT_EQ(candidates(path, 5), QString(""));

    // the best is chosen: its name and its part
    {
        MidiOperations::CurrentFileSaver current(midiImportOperations, path);
        EXPECT_EQ(MidiInstr::cvInstrName(0), QString("grand-c"));
        EXPECT_EQ(MidiInstr::cvInstrName(5), QString());
    }
    // One part per track, so a part's index is that of its track. The assertion also guards the
    // indexing below.
    ASSERT_EQ(score->parts().size(), 6);
    EXPECT_FALSE(score->parts()[4]->instrument()->useDrumset());
    EXPECT_EQ(score->parts()[3]->instrument()->trackName(), QString("electric-bass"));
    EXPECT_TRUE(score->parts()[1]->instrument()->useDrumset());
}

// Templates of one program that differ in one respect at a time: a template
// defining drum sounds goes before one without, after the pitch excess and
// before the genres.
TEST_F(MidiInstruments, DrumDefinitionsOrderTemplatesAfterPitchExcess)
{
    const QByteArray withDrums = drum(60, "Bell");
    const struct {
        const char* name;
        QByteArray templates;
        // Every row lists the template expected last first, so keeping the list order would fail.
        // In the last row "drums" covers 60-70 and misses both 40 and 90, while "plain" holds
        // them.
        const char* order;
    } rows[] = {
        { "drum sounds first", instrument("plain", 0, "21-108", {}) + instrument("drums", 0, "21-108", {}, withDrums),
          "drums plain -" },
        { "drum sounds before the common genre",
          instrument("common", 0, "21-108", { "common" }) + instrument("drums", 0, "21-108", {}, withDrums),
          "drums common -" },
        { "drum sounds before more genres",
          instrument("genres", 0, "21-108", { "jazz", "popular" }) + instrument("drums", 0, "21-108", {}, withDrums),
          "drums genres -" },
        { "pitch excess before drum sounds",
          instrument("drums", 0, "60-70", {}, withDrums) + instrument("plain", 0, "21-108", {}),
          "plain drums -" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Takes the place of the list loaded in SetUp, so that only the two templates of this row
        // compete.
        loadList("<cantoVia version=\"3.02\"><Genre id=\"common\"><name>Common</name></Genre>"
                 "<InstrumentGroup id=\"keyboards\" name=\"Keyboards\">" + row.templates
                 + "</InstrumentGroup></cantoVia>");
        const QString path = write("order.mid", smf(480, { TrackBytes().note(0, 0, 40, 480).note(0, 0, 90, 480) }));
        ASSERT_EQ(import(path), ScoreFileError::NoError);
        EXPECT_EQ(candidates(path, 0), QString(row.order));
        // The next row writes a file of the same name, so what is kept for this one is dropped
        // first.
        excludeFile(path);
    }
}

// Each row is checked twice: the import must join the tracks into one part with the given number
// of staves, and then setGrandStaffProgram is called directly on a copy of the tracks to check
// names and programs.
TEST_F(MidiInstruments, OrganAndGrandStaves)
{
    const struct {
        const char* name;
        std::vector<TrackBytes> tracks;
        int staves;
        QStringList namesBefore;
        QStringList namesAfter;
    } rows[] = {
        { "three organ tracks",
          { TrackBytes().program(0, 0, 19).note(0, 0, 72, 480), TrackBytes().note(0, 0, 55, 480),
            TrackBytes().note(0, 0, 36, 480) },
          3, { "X", "Z", "Y" }, { "X, Manual", "", "Y, Pedal" } },
        { "a grand staff with two names loses both",
          { TrackBytes().note(0, 0, 72, 480), TrackBytes().note(0, 0, 48, 480) }, 2, { "X", "Y" }, { "", "" } },
        { "a grand staff with one name keeps it",
          { TrackBytes().note(0, 0, 72, 480), TrackBytes().note(0, 0, 48, 480) }, 2, { "X", "X" }, { "X", "X" } },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The number of tracks differs between rows, so the file is put together here: a header
        // with the track count, then one chunk per track.
        QByteArray bytes = smfHeader(1, int(row.tracks.size()), 480);
        for (const TrackBytes& t : row.tracks) {
            bytes += t.chunk();
        }
        const QString path = write("staves.mid", bytes);
        ASSERT_EQ(import(path), ScoreFileError::NoError);
        ASSERT_EQ(score->parts().size(), 1);
        EXPECT_EQ(score->parts()[0]->nstaves(), row.staves);

        // the tracks as they reach the grouping, named
        QList<MTrack> tracks = fileData(path)->tracks;
        // The list is a copy, so the names and programs set below do not alter the data of the
        // file.
        ASSERT_EQ(tracks.size(), row.namesBefore.size());
        const int program = tracks.front().program;
        for (int i = 0; i < tracks.size(); ++i) {
            tracks[i].name = row.namesBefore[i];
            // The later tracks get a program unlike the first one's, so the check after the call
            // proves that the first track's program is carried to the whole group.
            tracks[i].program = i == 0 ? program : 5;
        }
        MidiInstr::setGrandStaffProgram(tracks);
        QStringList names;
        for (const MTrack& t : tracks) {
            names << t.name;
            EXPECT_EQ(t.program, program);
        }
        EXPECT_EQ(names, row.namesAfter);
        excludeFile(path);
    }
}

TEST_F(MidiInstruments, VolumeAtTheStartSetsTheChannel)
{
    // Read from a new Channel, so the test holds whatever the default volume is.
    const int defaultVolume = Channel().volume();
    const struct {
        const char* name;
        // The first argument of raw and note counts from the event before. A raw call after a note
        // of 480 ticks therefore lands at the end of that note, which makes it the later volume in
        // the last two rows.
        TrackBytes track;
        int volume;
    } rows[] = {
        { "one volume at 0", TrackBytes().raw(0, { 0xB0, 7, 57 }).note(0, 0, 60, 480), 57 },
        { "two volumes", TrackBytes().raw(0, { 0xB0, 7, 57 }).note(0, 0, 60, 480).raw(0, { 0xB0, 7, 90 }),
          defaultVolume },
        { "one volume later", TrackBytes().note(0, 0, 60, 480).raw(0, { 0xB0, 7, 57 }), defaultVolume },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = write("volume.mid", smf(480, { row.track }));
        ASSERT_EQ(import(path), ScoreFileError::NoError);
        EXPECT_EQ(score->parts()[0]->instrument()->channel(0)->volume(), row.volume);
        excludeFile(path);
    }
}

TEST_F(MidiInstruments, DrumStaffWithoutTemplateGetsTheStandardSet)
{
    // Undoes the loading in SetUp, so the drum track finds no candidate and the import has to
    // supply a drum set by itself.
    clearInstrumentTemplates();
    const QString path = write("drums.mid", smf(480, { TrackBytes().note(0, 9, 36, 480).note(0, 9, 38, 480) }));
    ASSERT_EQ(import(path), ScoreFileError::NoError);
    EXPECT_EQ(candidates(path, 0), QString(""));
    ASSERT_EQ(score->nstaves(), 1);
    EXPECT_EQ(score->staff(0)->staffType(Fraction(0, 1))->xmlName(), QString("perc5Line"));
    const Instrument* instr = score->parts()[0]->instrument();
    ASSERT_TRUE(instr->useDrumset());
    ASSERT_NE(smDrumset, nullptr);
    // 36 and 38 are played but 42 is not, so the part must have the whole standard set and not
    // just the sounds in use.
    for (int pitch : { 36, 38, 42 }) {
        EXPECT_EQ(instr->drumset()->name(pitch), smDrumset->name(pitch)) << pitch;
    }
}

// Both files ask for program 36, which the first list lacks, so each starts with three entries:
// the two basses of program 33 and the empty one.
TEST_F(MidiInstruments, ReloadedListRecomputesEveryOpenFile)
{
    const QString first = write("first.mid", smf(480, { TrackBytes().program(0, 0, 36).note(0, 0, 40, 480) }));
    const QString second = write("second.mid", smf(480, { TrackBytes().program(0, 0, 36).note(0, 0, 45, 480) }));
    ASSERT_EQ(import(first), ScoreFileError::NoError);
    ASSERT_EQ(import(second), ScoreFileError::NoError);
    {
        // the user picked the third entry: the empty one
        MidiOperations::CurrentFileSaver current(midiImportOperations, first);
        // Index 2 is the empty entry, so the name is empty although templates were found.
        midiImportOperations.data()->trackOpers.cvInstrIndex.setValue(0, 2);
        EXPECT_EQ(MidiInstr::cvInstrName(0), QString());
    }
    loadList(slapBassList());
    // Until this call the stored candidates still come from the list that was just replaced.
    MidiInstr::instrumentTemplatesChanged();
    EXPECT_EQ(candidates(first, 0), QString("slap-bass -"));
    // The second file is checked as well, because the update must reach files other than the one
    // last chosen.
    EXPECT_EQ(candidates(second, 0), QString("slap-bass -"));

    // the kept choice lies past the shorter list: the default, not a read past its end
    MidiOperations::CurrentFileSaver current(midiImportOperations, first);
    // The kept index is 2 and the new list has two entries, 0 and 1, so the first one is used.
    EXPECT_EQ(MidiInstr::cvInstrName(0), QString("slap-bass"));
    // A new import has to reach the same default and pass it on to the part.
    ASSERT_EQ(import(first), ScoreFileError::NoError);
    EXPECT_EQ(score->parts()[0]->instrument()->trackName(), QString("slap-bass"));
}

}  // namespace
