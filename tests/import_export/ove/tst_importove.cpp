// The Overture entry and the conversion of a song's skeleton: the tick map,
// the title frame, parts and staves, braces and brackets, instrument
// settings, measures, and the reasons a damaged file gives.

#include <memory>

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include "frames/box.h"
#include "marks/bracketitem.h"
#include "core/canzo.h"
#include "import_export/importroundtrip.h"
#include "instruments/channel.h"
#include "instruments/drumset.h"
#include "importove.h"
#include "instruments/instrument.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "measuretotick.h"
#include "ovefilewriter.h"
#include "oveorganizer.h"
#include "ovesong.h"
#include "ovetocanzo.h"
#include "model/part.h"
#include "model/staff.h"
#include "text/text.h"

namespace tst_importove {

using CvTest::OveFileWriter;
using CvTest::OveStaffRecord;
using CvTest::OveTrackRecord;

// Offers two ways to a score: import() goes through a file on disk and the whole loader, convert()
// starts from a song built in memory and skips the parsing. The second lets a test set up settings
// directly, without bytes for them.
class OveImport : public CvTest::ImportFileSuite
{
protected:
    QString write(const QString& name, const QByteArray& bytes) { return writeFile(name, bytes); }
    Cv::ScoreFileError import(const QString& path)
    {
        // A new score for each call, so a loop over cases sees nothing of the file before.
        // Pointers into the former score are no longer valid after this.
        score.reset(new Cv::MasterScore);
        return Cv::importOve(score.get(), path);
    }
    static QByteArray save(Cv::MasterScore* s) { return CvTest::savedScore(s); }
    static std::unique_ptr<Cv::MasterScore> reread(const QByteArray& bytes) { return CvTest::reopenSaved(bytes); }
    // Converts a song built in code, organized first.
    std::unique_ptr<Cv::MasterScore> convert(OVE::OveSong& song)
    {
        // The organizer must run before the conversion: it works out from the staff groups which
        // tracks form a part. A test that wants its own part sizes has to bypass this function.
        OVE::OveOrganizer(&song).organize();
        std::unique_ptr<Cv::MasterScore> s(new Cv::MasterScore);
        Cv::OveToCanzo converter;
        converter.convert(&song, s.get());
        return s;
    }
};

// tracks tracks of one bar each, staves of line 0 as given
void buildSong(OVE::OveSong& song, int tracks, int bars, const QList<OVE::Staff*>& staves = {})
{
    OVE::Line* line = new OVE::Line;
    for (int t = 0; t < tracks; ++t) {
        song.addTrack(new OVE::Track);
        // The given staves fill the line from the top, and tracks beyond them get a default staff.
        line->addStaff(t < staves.size() ? staves.at(t) : new OVE::Staff);
    }
    song.addLine(line);
    for (int b = 0; b < bars; ++b) {
        song.addMeasure(new OVE::Measure(b));
    }
    // One flat list, track by track: 2 tracks of 3 bars take 6 entries, the first 3 for the first
    // track.
    for (int i = 0; i < tracks * bars; ++i) {
        song.addMeasureData(new OVE::MeasureData);
    }
    // The flat list has no marks between tracks, so the song needs the number of bars per track to
    // divide it.
    song.setTrackBarCount(bars);
}

// count is the number of staves joined below this one: a brace with 1 covers two staves.
OVE::Staff* grouped(OVE::GroupType type, int count)
{
    OVE::Staff* s = new OVE::Staff;
    s->setGroupType(type);
    s->setGroupStaffCount(count);
    return s;
}

// Gives "style number:text" for each text of the title frame, in frame order, and an empty list
// when the score does not begin with a frame.
QStringList frameTexts(Cv::MasterScore* s)
{
    QStringList texts;
    Cv::MeasureBase* first = s->first();
    if (first && first->type() == Cv::ElementType::VBOX) {
        for (Cv::Element* e : first->el()) {
            // The cast is unchecked, so this holds only while the title frame contains nothing but
            // texts.
            const Cv::Text* t = static_cast<const Cv::Text*>(e);
            texts << QString("%1:%2").arg(static_cast<int>(t->tid())).arg(t->plainText());
        }
    }
    return texts;
}

TEST_F(OveImport, TickMapFollowsTheTimeSignatures)
{
    OVE::OveSong plain;
    buildSong(plain, 1, 6);
    Cv::MeasureToTick map;
    map.build(&plain, 480);
    EXPECT_EQ(map.getTimeTicks().size(), 1);
    // Five bars of 4/4 at 4 * 480 ticks and 120 more: 5 * 1920 + 120 = 9720.
    EXPECT_EQ(map.getTick(5, 120), 9720);

    OVE::OveSong changing;
    buildSong(changing, 1, 5);
    // Each row is numerator, denominator and symbol flag. A bar that repeats the signature before
    // it adds no entry, so the map gets three: bar 0, bar 2, and bar 4, where only the flag
    // differs.
    const int sigs[][3] = { { 3, 4, 0 }, { 3, 4, 0 }, { 6, 8, 0 }, { 6, 8, 0 }, { 6, 8, 1 } };
    for (int i = 0; i < 5; ++i) {
        changing.getMeasure(i)->getTime()->setNumerator(sigs[i][0]);
        changing.getMeasure(i)->getTime()->setDenominator(sigs[i][1]);
        changing.getMeasure(i)->getTime()->setIsSymbol(sigs[i][2]);
    }
    // The same map is built again on purpose: the entry of the first song must be gone, or the
    // count below would be four.
    map.build(&changing, 480);
    const QList<Cv::MeasureToTick::TimeTick> tts = map.getTimeTicks();
    ASSERT_EQ(tts.size(), 3);
    // Two bars of 3/4 come before the change: 2 * 1440 = 2880.
    EXPECT_EQ(QList<int>({ tts.at(1).numerator, tts.at(1).denominator, tts.at(1).measure, tts.at(1).tick }),
              QList<int>({ 6, 8, 2, 2880 }));
    // Bar 3 is one 6/8 bar of 6 * 240 = 1440 ticks after the change at 2880.
    EXPECT_EQ(map.getTick(3, 0), 4320);
    EXPECT_TRUE(tts.at(2).isSymbol);
    // A quarter is 256 units, so 128 units give 128 * 480 / 256 = 240 ticks. One unit would be
    // 1.875 and is cut to 1, not rounded.
    EXPECT_EQ(Cv::MeasureToTick::unitToTick(128, 480), 240);
    EXPECT_EQ(Cv::MeasureToTick::unitToTick(1, 480), 1);
    // Three eighths of 240 ticks each.
    EXPECT_EQ(Cv::getMeasureTick(480, 3, 8), 720);

    // A map that was never built answers 0 and ignores even the offset.
    Cv::MeasureToTick empty;
    EXPECT_EQ(empty.getTick(3, 10), 0);
}

TEST_F(OveImport, HeaderTextsMakeTheTitleFrame)
{
    // The style numbers are needed as text, because frameTexts() prints them in front of each
    // entry.
    const int title = static_cast<int>(Cv::Tid::TITLE);
    const int composer = static_cast<int>(Cv::Tid::COMPOSER);
    const int lyricist = static_cast<int>(Cv::Tid::POET);
    const struct {
        const char* what;
        QStringList titles, copyrights, annotates, writers;
        QStringList frame;
        QString composerTag;
    } cases[] = {
        { "nothing", {}, {}, {}, {}, {}, "" },
        { "copyright alone", {}, { "(c) Anna" }, {}, {}, {}, "" },
        { "two writers", { "Song" }, {}, {}, { "Anna", "Ben" },
          { QString("%1:Song").arg(title), QString("%1:Anna").arg(composer), QString("%1:Ben").arg(lyricist) }, "Anna" },
        { "annotation and second writer", {}, {}, { "Words" }, { "", "Ben" },
          { QString("%1:Words").arg(lyricist), QString("%1:Ben").arg(lyricist) }, "" },
        { "markup stays text", { "A <b> & c" }, {}, {}, {}, { QString("%1:A <b> & c").arg(title) }, "" },
    };
    for (const auto& c : cases) {
        OVE::OveSong song;
        buildSong(song, 1, 1);
        for (const QString& t : c.titles) {
            song.addTitle(t);
        }
        for (const QString& t : c.copyrights) {
            song.addCopyright(t);
        }
        for (const QString& t : c.annotates) {
            song.addAnnotate(t);
        }
        for (const QString& t : c.writers) {
            song.addWriter(t);
        }
        std::unique_ptr<Cv::MasterScore> s = convert(song);
        EXPECT_EQ(frameTexts(s.get()), c.frame) << c.what;
        EXPECT_EQ(s->first()->type() == Cv::ElementType::VBOX, !c.frame.isEmpty()) << c.what;
        // value(0) is an empty string for an empty list, which is also what a tag that was not set
        // must give.
        EXPECT_EQ(s->metaTag("copyright"), c.copyrights.value(0)) << c.what;
        EXPECT_EQ(s->metaTag("composer"), c.composerTag) << c.what;
        EXPECT_EQ(s->metaTag("movementTitle"), c.titles.value(0)) << c.what;
        // the frame comes first, the measures after it
        EXPECT_EQ(s->nmeasures(), 1) << c.what;
    }
}

TEST_F(OveImport, BracesAndBracketsOverTheStaves)
{
    OVE::OveSong song;
    // The brace covers staves 0 and 1 and the first bracket staves 2 and 3. The last bracket
    // starts on staff 3 and would need a staff 4, which the song does not have.
    buildSong(song, 4, 1,
              { grouped(OVE::GroupType::Brace, 1), new OVE::Staff, grouped(OVE::GroupType::Bracket, 1),
                grouped(OVE::GroupType::Bracket, 1) });
    std::unique_ptr<Cv::MasterScore> s = convert(song);
    // The braced pair becomes one part of two staves; the bracketed staves stay parts of their
    // own.
    ASSERT_EQ(s->parts().size(), 3);
    ASSERT_EQ(s->nstaves(), 4);
    EXPECT_EQ(s->staff(0)->bracketType(0), Cv::BracketType::BRACE);
    EXPECT_EQ(s->staff(0)->bracketSpan(0), 2);
    EXPECT_EQ(s->staff(0)->barLineSpan(), 2);
    EXPECT_EQ(s->staff(2)->bracketType(0), Cv::BracketType::NORMAL);
    EXPECT_EQ(s->staff(2)->bracketSpan(0), 2);
    EXPECT_EQ(s->staff(2)->barLineSpan(), 2);
    // a bracket past the last track is left out
    EXPECT_EQ(s->staff(3)->barLineSpan(), s->staff(1)->barLineSpan());
    // Staff 1 serves as the model of a staff that starts no group. This line rules out that both
    // have a span of 2, which the comparison alone would let pass.
    EXPECT_NE(s->staff(3)->barLineSpan(), 2);
    // Both outcomes are accepted: no bracket items at all, or items that are set to no bracket.
    for (const Cv::BracketItem* b : s->staff(3)->brackets()) {
        EXPECT_EQ(b->bracketType(), Cv::BracketType::NO_BRACKET);
    }
}

TEST_F(OveImport, TwoStavePartUnderABracketGroupGetsBoth)
{
    OVE::OveSong song;
    OVE::Staff* first = grouped(OVE::GroupType::Bracket, 1);
    buildSong(song, 2, 1, { first, new OVE::Staff });
    // the organizer joins the two by a brace of its own reading: put the parts in by hand
    song.setPartStaffCounts({ 2 });
    // The fixture's convert() is not used here, because it would run the organizer and replace the
    // part sizes just set.
    std::unique_ptr<Cv::MasterScore> s(new Cv::MasterScore);
    Cv::OveToCanzo().convert(&song, s.get());
    ASSERT_EQ(s->nstaves(), 2);
    const QList<Cv::BracketItem*> brackets = s->staff(0)->brackets();
    // Checked before the items are read by index. The brace comes from the two-stave part, the
    // bracket from the group over the same staves.
    ASSERT_EQ(brackets.size(), 2);
    EXPECT_EQ(brackets.at(0)->bracketType(), Cv::BracketType::BRACE);
    EXPECT_EQ(brackets.at(1)->bracketType(), Cv::BracketType::NORMAL);
    // The bracket gets the second column, so the two don't share one place although both span
    // staves 0 and 1.
    EXPECT_EQ(brackets.at(1)->column(), 1);
    EXPECT_EQ(brackets.at(1)->bracketSpan(), 2);
    EXPECT_EQ(s->staff(0)->barLineSpan(), 2);
}

TEST_F(OveImport, TrackHeadersNameAndSetUpTheInstruments)
{
    // Taken from a fresh part, so the test follows the class's own default name and does not
    // repeat it.
    const QString defaultName = Cv::Part(nullptr).longName();
    // Both tracks end up in one part, and the later track with a name to show decides: B replaces
    // A when shown and leaves A when hidden. In the first case A is hidden and B is empty, so the
    // default name stays.
    const struct {
        const char* what;
        QString nameA;
        bool showA;
        QString nameB;
        bool showB;
        QString longName;
    } cases[] = {
        { "hidden name", "Flute", false, "", true, defaultName },
        { "second wins", "A", true, "B", true, "B" },
        { "second hidden", "A", true, "B", false, "A" },
    };
    for (const auto& c : cases) {
        OVE::OveSong song;
        // The brace is what joins the two tracks; without it there would be two parts and the
        // names would not compete.
        buildSong(song, 2, 1, { grouped(OVE::GroupType::Brace, 1), new OVE::Staff });
        song.getTracks().at(0)->setName(c.nameA);
        song.getTracks().at(0)->setShowName(c.showA);
        song.getTracks().at(1)->setName(c.nameB);
        song.getTracks().at(1)->setShowName(c.showB);
        // The short name and the patch are set on the second track alone, which shows that the
        // part reads more than its first track.
        song.getTracks().at(1)->setBriefName("Pf.");
        song.getTracks().at(1)->setShowBriefName(true);
        song.getTracks().at(1)->setPatch(5);
        std::unique_ptr<Cv::MasterScore> s = convert(song);
        ASSERT_EQ(s->parts().size(), 1);
        EXPECT_EQ(s->parts().first()->longName(), c.longName) << c.what;
        EXPECT_EQ(s->parts().first()->shortName(), "Pf.") << c.what;
        EXPECT_EQ(s->parts().first()->midiProgram(), 5) << c.what;
    }

    OVE::OveSong transposing;
    buildSong(transposing, 1, 1);
    transposing.setShowTransposeTrack(true);
    transposing.getTracks().first()->setTranspose(-2);
    std::unique_ptr<Cv::MasterScore> t = convert(transposing);
    EXPECT_EQ(t->parts().first()->instrument()->transpose().diatonic, 2);
    EXPECT_EQ(t->parts().first()->instrument()->transpose().chromatic, 0);
}

TEST_F(OveImport, DrumKitsChangeOnlyTheirPitches)
{
    OVE::OveSong song;
    buildSong(song, 1, 1);
    OVE::Track* track = song.getTracks().first();
    // The percussion clef is what turns the track into a drum track; the pitches come from the
    // drum list below.
    track->setStartClef(static_cast<int>(OVE::ClefType::Percussion1));
    track->addDrum({ 2, static_cast<int>(OVE::NoteHeadType::Cross), 38, 1 });
    // 200 is above 127, the highest MIDI pitch, so this entry has to be dropped without touching
    // the rest of the drumset.
    track->addDrum({ 7, static_cast<int>(OVE::NoteHeadType::Cross), 200, 2 });
    std::unique_ptr<Cv::MasterScore> s = convert(song);
    const Cv::Instrument* instrument = s->parts().first()->instrument();
    ASSERT_TRUE(instrument->useDrumset());
    const Cv::Drumset* drums = instrument->drumset();
    // Stops the test here, since the lines below read through the pointer.
    ASSERT_NE(drums, nullptr);
    EXPECT_EQ(drums->line(38), 2);
    EXPECT_EQ(drums->noteHead(38), static_cast<signed char>(Cv::NoteHead::Group::HEAD_CROSS));
    EXPECT_EQ(drums->voice(38), 1);
    // The kit starts as a copy of the standard drumset. Comparing the other pitches one by one
    // shows that neither the change to 38 nor the dropped entry reached them.
    for (int pitch = 0; pitch < Cv::Drumset::DRUM_INSTRUMENTS; ++pitch) {
        if (pitch == 38) {
            continue;
        }
        EXPECT_EQ(drums->name(pitch), Cv::smDrumset->name(pitch)) << pitch;
        EXPECT_EQ(drums->line(pitch), Cv::smDrumset->line(pitch)) << pitch;
        EXPECT_EQ(drums->noteHead(pitch), Cv::smDrumset->noteHead(pitch)) << pitch;
        EXPECT_EQ(drums->voice(pitch), Cv::smDrumset->voice(pitch)) << pitch;
    }
    // Bank 128 is the usual percussion bank in SoundFonts, so the channel plays drums and not a
    // melodic program.
    EXPECT_EQ(instrument->channel(0)->bank(), 128);
    EXPECT_EQ(instrument->channel(0)->program(), 0);
}

// A whole file: a piano of two staves, a bracket over violin and viola
// (names with markup characters), two bars of 3/4 and one of 6/8; read,
// saved, read again and saved again.
TEST_F(OveImport, FilesOpenAndSurviveSaving)
{
    // Both versions carry the same music, so one set of expectations holds for the two record
    // layouts.
    for (int version : { 3, 4 }) {
        OveTrackRecord rh;
        rh.name = "Piano";
        rh.patch = 0;
        // A copy, so both piano tracks have the same name and patch and differ in the clef only.
        OveTrackRecord lh = rh;
        lh.startClef = 1;
        OveTrackRecord violin;
        violin.name = "Violin & <Fiddle>";
        violin.briefName = "Vl.&Fd.";
        violin.showBriefName = true;
        violin.patch = 40;
        OveTrackRecord viola;
        viola.name = "Viola";
        viola.patch = 41;
        OveStaffRecord brace;
        brace.groupType = 1;
        brace.groupStaffCount = 1;
        OveStaffRecord bracket;
        bracket.groupType = 2;
        bracket.groupStaffCount = 1;
        OveFileWriter w(version);
        // All four staves are on one line, in track order: the brace joins staves 0 and 1, the
        // bracket staves 2 and 3.
        w.header().tracks({ rh, lh, violin, viola }).pages().lines({ { brace, OveStaffRecord(), bracket, OveStaffRecord() } });
        QList<QByteArray> measures;
        QList<QByteArray> conds;
        QList<QByteArray> bdats;
        for (int i = 0; i < 3; ++i) {
            measures << OveFileWriter::measureRecord();
            // Bars 0 and 1 are in 3/4, bar 2 in 6/8.
            conds << (i < 2 ? OveFileWriter::condChunk(3, 4) : OveFileWriter::condChunk(6, 8));
        }
        // One empty chunk per bar and track: 3 bars * 4 tracks = 12.
        for (int i = 0; i < 12; ++i) {
            bdats << OveFileWriter::bdatChunk();
        }
        w.bars(measures, conds, bdats).title(0x00000001, { "Sonatina" }).title(0x00020002, { "Anna Weber" }).end();

        // The file extension goes with the version: .scw for version 3, .ove for version 4.
        ASSERT_EQ(import(write(version == 3 ? "song.scw" : "song.ove", w.bytes())), Cv::ScoreFileError::NoError);
        const QByteArray first = save(score.get());
        std::unique_ptr<Cv::MasterScore> back = reread(first);
        // The imported score and its reopened copy go through the same checks, so a property lost
        // in saving fails on the second pass.
        for (Cv::MasterScore* s : { score.get(), back.get() }) {
            ASSERT_EQ(s->parts().size(), 3) << version;
            ASSERT_EQ(s->nstaves(), 4) << version;
            EXPECT_EQ(s->parts().at(0)->nstaves(), 2);
            EXPECT_EQ(s->parts().at(0)->longName(), "Piano");
            // Part indexes are not track indexes: the piano's two tracks are part 0, the violin is
            // part 1 and the viola part 2.
            EXPECT_EQ(s->parts().at(2)->longName(), "Viola");
            EXPECT_EQ(s->parts().at(1)->midiProgram(), 40);
            // the names are plain text: their markup characters stay characters
            EXPECT_EQ(s->parts().at(1)->longName(), "Violin &amp; &lt;Fiddle&gt;");
            EXPECT_EQ(s->parts().at(1)->shortName(), "Vl.&amp;Fd.");
            EXPECT_EQ(s->staff(0)->bracketType(0), Cv::BracketType::BRACE);
            EXPECT_EQ(s->staff(2)->bracketType(0), Cv::BracketType::NORMAL);
            EXPECT_EQ(s->staff(2)->bracketSpan(0), 2);
            EXPECT_EQ(s->staff(2)->barLineSpan(), 2);
            EXPECT_EQ(s->metaTag("movementTitle"), "Sonatina");
            EXPECT_EQ(s->metaTag("composer"), "Anna Weber");
            // The title and the composer.
            EXPECT_EQ(frameTexts(s).size(), 2);
            ASSERT_EQ(s->nmeasures(), 3);
            QStringList bars;
            for (Cv::Measure* m = s->firstMeasure(); m; m = m->nextMeasure()) {
                // Length and start tick of each bar. A 3/4 bar has 1440 ticks, so the bars start
                // at 0, 1440 and 2880.
                bars << QString("%1@%2").arg(m->ticks().toString()).arg(m->tick().ticks());
            }
            EXPECT_EQ(bars, QStringList({ "3/4@0", "3/4@1440", "6/8@2880" })) << version;
        }
        // Saving the reopened score must give the same bytes, so nothing is dropped or added on
        // the way through a file.
        EXPECT_EQ(save(back.get()), first) << version;
    }
}

TEST_F(OveImport, DamagedFilesGiveTheirReason)
{
    // An intact song from which the first two cases are made, so the damage described is the one
    // thing wrong with them.
    const QByteArray song = OveFileWriter::song(4, { OveTrackRecord() });
    // Complete up to its end mark, but without a track list or bars: it can be read to the end and
    // still holds no music.
    OveFileWriter noTracks(4);
    noTracks.header().pages().lines({ { OveStaffRecord() } }).end();
    // The first bar is valid and the second has denominator 0. The expected reason counts bars
    // from 0 and so names COND 1.
    OveFileWriter zeroDenominator(4);
    zeroDenominator.header().tracks({ OveTrackRecord() });
    zeroDenominator
        .bars({ OveFileWriter::measureRecord(), OveFileWriter::measureRecord() },
              { OveFileWriter::condChunk(4, 4), OveFileWriter::condChunk(4, 0) },
              { OveFileWriter::bdatChunk(), OveFileWriter::bdatChunk() })
        .end();
    // The first case replaces the four letters of the header's name. The second drops 30 bytes:
    // the 8 of the end mark and the last 22 of the final title chunk, which then is shorter than
    // its size field says.
    const struct {
        const char* what;
        QByteArray bytes;
        QString reason;
    } cases[] = {
        { "not an Overture file", "MThd" + song.mid(4),
          "Not compatible file, try to load and save with newer version, Overture 4 is recommended." },
        { "cut short", song.left(song.size() - 30), "The Overture file is damaged: it ends before its last chunk is complete." },
        { "denominator 0", zeroDenominator.bytes(), "failed in parse COND 1" },
        { "no tracks", noTracks.bytes(), "no music in the file" },
    };
    for (const auto& c : cases) {
        // The reason is kept in a static variable. Clearing it makes sure that the text compared
        // below was set by this import and not by an earlier one.
        Cv::Canzo::lastError.clear();
        EXPECT_EQ(import(write("bad.ove", c.bytes)), Cv::ScoreFileError::GenericError) << c.what;
        EXPECT_EQ(Cv::Canzo::lastError, c.reason) << c.what;
        // A failed import must leave the score empty, with no staves and no measures or frames,
        // not half filled.
        EXPECT_EQ(score->nstaves(), 0) << c.what;
        EXPECT_EQ(score->first(), nullptr) << c.what;
    }
    // A file that does not exist has an error code of its own, apart from the one for damaged
    // content.
    EXPECT_EQ(import(dir.filePath("missing.ove")), Cv::ScoreFileError::NotFound);
}

}  // namespace tst_importove
