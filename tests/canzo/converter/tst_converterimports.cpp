// Files of other programs through the converter of the real program: MIDI,
// Guitar Pro, Capella, MuseData and Band-in-a-Box files written here as
// bytes convert to score files and PDF pages, broken ones fail with the
// reader's reason; shared Guitar Pro files pass the sanity report and open
// again.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "canzo/apprun.h"
#include "canzo/converter/converterfixture.h"
#include "canzo/pagescores.h"
#include "canzo/scorefiles.h"
#include "notes/chord.h"
#include "model/excerpt.h"
#include "file/cvzipwriter.h"
#include "import_export/bb/bbbytes.h"
#include "import_export/capella/capwriter.h"
#include "import_export/guitarpro/gpbytes.h"
#include "import_export/guitarpro/gpifwriter.h"
#include "import_export/musedata/musedatalines.h"
#include "text/lyrics.h"
#include "text/marker.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "notes/note.h"
#include "model/part.h"
#include "model/segment.h"
#include "spanners/spanner.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "maps/tempomap.h"

namespace tst_converter {

// Shared Guitar Pro files with bars their beats leave short of a tuplet's
// share, or that another track's beats lengthen, fill every bar exactly.
TEST_F(Converter, GuitarProFilesWithTupletBarsPassTheSanityReport)
{
    // The corpus directory is a macro fixed at build time, so a build can point at a place that
    // holds no files; the existence test in the loop is there for that.
    const QDir corpus(GUITARPRO_CORPUS_DIR);
    for (const char* name : { "guitarpro5/effects.gp5", "guitarpro5/canon.gp5", "guitarpro4/effects.gp4",
                              "guitarpro3/effects.gp3", "guitarpro7/effects.gp", "guitarpro8/canon-audio-track.gp" }) {
        // GTEST_SKIP returns from the whole test, not just from this round: the files listed after
        // a missing one are not looked at, while the checks made on earlier ones still count.
        if (!corpus.exists(name)) {
            GTEST_SKIP() << "no " << name << " in " << qPrintable(corpus.path());
        }
        // The corpus name holds a directory, which is folded into a flat file name, so that no
        // subdirectory has to exist for the report: "guitarpro5/effects.gp5" gives
        // "guitarpro5_effects.gp5.mlog". The directory part also keeps reports of equal base names
        // apart.
        const QString report = out(QString(name).replace('/', '_') + ".mlog");
        const AppResult r = home.run({ "-o", report, corpus.filePath(name) });
        EXPECT_EQ(r.exitCode, 0) << name << qPrintable(r.err);
        // The report is compared whole, byte by byte, so a result other than 0 fails here, and so
        // does any further text in the report. The exit code alone is checked before it, as the
        // two are separate answers.
        EXPECT_EQ(CvTest::readBytes(report), "{\"result\":0}") << name;
    }
}

// A Guitar Pro file of bends in chords, written as a score with its part
// scores, opens again with them laid out: the amounts of the bends of
// a chord's notes keep clear of each other without end.
TEST_F(Converter, ScoreOfChordBendsOpensAgain)
{
    const QDir corpus(GUITARPRO_CORPUS_DIR);
    const char* name = "guitarpro7/bends-advanced.gp";
    if (!corpus.exists(name)) {
        GTEST_SKIP() << "no " << name << " in " << qPrintable(corpus.path());
    }
    // The same source is written in both score formats, since each is then opened again by a
    // second run of the program. The layout under test is the one made on that second run, from
    // the written file.
    for (const char* written : { "bends.cvcz", "bends.cvcx" }) {
        SCOPED_TRACE(written);
        const AppResult r = home.run({ "-o", out(written), corpus.filePath(name) });
        // These two checks are fatal because the next run reads the file made here; without it, a
        // failure there would say nothing about opening a score again.
        ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
        ASSERT_TRUE(CvTest::readBytes(out(written)).size() > 0);
        const AppResult again = home.run({ "-o", out("again.cvcx"), out(written) });
        // A run that never ends is told apart from one that ends with an error: finished is
        // checked first and is fatal, as the exit code says something only about a run that came
        // to its end.
        ASSERT_TRUE(again.finished) << "opening the written file never ended";
        EXPECT_EQ(again.exitCode, 0) << qPrintable(again.err);
        // the part scores are kept, and laid out again when the copy opens
        const QByteArray copy = CvTest::readBytes(out("again.cvcx"));
        // Counts the opening tags in the text of the copy: one for the main score and one for its
        // part score. The copy is written as cvcx for both inputs, so that the tags can be
        // searched for as plain bytes.
        EXPECT_EQ(copy.count("<Score>"), 2) << "the part score is kept";
    }
}

// The chords of staff 0, voice 0, per measure: "1/4 1/4 | 1/2".
QString chordLengths(const Cv::Score& score)
{
    QStringList measures;
    // A measure without a chord still adds an entry, an empty one, so the separators keep the
    // number of measures visible in the result.
    for (Cv::Measure* m = score.firstMeasure(); m; m = m->nextMeasure()) {
        QStringList chords;
        // Steps from one chord-or-rest segment to the next within this measure; the outer loop
        // moves on to the next measure.
        for (Cv::Segment* s = m->first(Cv::SegmentType::ChordRest); s; s = s->next(Cv::SegmentType::ChordRest)) {
            const Cv::Element* e = s->element(0);
            // The slot is null where another voice or staff has something at this time and track 0
            // has not. Rests are passed over too, so a measure may add up to less than its length:
            // a half, a quarter and a closing quarter rest read "1/2 1/4".
            if (e && e->type() == Cv::ElementType::CHORD) {
                // The length is reduced so that the text does not depend on how the fraction is
                // stored: 2/4 reads "1/2".
                chords << static_cast<const Cv::Chord*>(e)->ticks().reduced().toString();
            }
        }
        measures << chords.join(' ');
    }
    return measures.join(" | ");
}

// One track at 480 ticks a quarter: four quarters, a half and a quarter, one after the other.
QByteArray sixNotesMidi()
{
    QByteArray events;
    // Each pair holds a pitch and the delta time from its note-on to its note-off, as a MIDI
    // variable-length number of seven bits a byte. The bytes 83 60 (hex) give 3 * 128 + 96 = 480
    // ticks, a quarter; 87 40 give 7 * 128 + 64 = 960, a half.
    const std::pair<int, QByteArray> notes[] = { { 60, "\x83\x60" }, { 62, "\x83\x60" }, { 64, "\x83\x60" },
                                                 { 65, "\x83\x60" }, { 67, "\x87\x40" }, { 72, "\x83\x60" } };
    for (const auto& n : notes) {
        // A delta of zero, then note-on with velocity 100. The line starts from a QByteArray,
        // since adding plain chars to each other would sum their values instead of joining bytes.
        events += QByteArray(1, '\0') + char(0x90) + char(n.first) + char(100);
        events += n.second + char(0x80) + char(n.first) + QByteArray(1, '\0');
    }
    // End-of-track event after a delta of zero. The length is given because the bytes hold zeros,
    // at the first of which a C string would end.
    events += QByteArray("\0\xff\x2f\0", 4);
    // A header of format 1, one track and 0x01e0 = 480 ticks a quarter, then the track's tag with
    // the upper three bytes of its four-byte length; 14 + 4 + 3 = 21 bytes.
    QByteArray file("MThd\0\0\0\x06\0\x01\0\x01\x01\xe0MTrk\0\0\0", 21);
    // The lowest length byte completes the track header, so the events have to stay under 256
    // bytes. Here they are six notes of 9 bytes and 4 closing bytes, 58 in all; many more notes
    // would need the upper length bytes as well.
    return file + char(events.size()) + events;
}

// Converts one and the same file under several names, then reads each written score back with the
// library itself, so the checks are on the music and not on the text of the score file.
TEST_F(Converter, MidiFilesConvertToScoresAndPdf)
{
    const QByteArray midi = sixNotesMidi();
    // The bytes do not change, only the names do: three lower-case extensions and one in capitals
    // have to lead to the same reader.
    for (const char* in : { "in.mid", "in.midi", "in.kar", "IN.MID" }) {
        ASSERT_TRUE(CvTest::writeBytes(out(in), midi));
        // The dot of the input's name is replaced so that each extension gets a target of its own,
        // as "in_mid.cvcx" and "in_midi.cvcx"; a score left by an earlier round cannot pass for
        // that of a later one.
        const QString target = out(QString(in).replace('.', '_') + ".cvcx");
        const AppResult r = home.run({ "-o", target, out(in) });
        EXPECT_EQ(r.exitCode, 0) << in << qPrintable(r.err);
        EXPECT_TRUE(r.err.endsWith("... success!\n")) << qPrintable(r.err);
        Cv::MasterScore score;
        ASSERT_EQ(score.loadCvc(target, false), Cv::ScoreFileError::NoError) << in;
        EXPECT_EQ(score.nstaves(), 1) << in;
        // Four quarters of 480 ticks fill the first 4/4 bar. The half and the quarter take three
        // quarters of the second, and the rest that fills it up does not show in this text.
        EXPECT_EQ(chordLengths(score), QString("1/4 1/4 1/4 1/4 | 1/2 1/4")) << in;
    }
    // The page is made straight from the MIDI file, not from the score file written above, so
    // import and layout run together in one go.
    const AppResult pdf = home.run({ "-o", out("out.pdf"), out("in.mid") });
    EXPECT_EQ(pdf.exitCode, 0) << qPrintable(pdf.err);
    EXPECT_GE(CvTest::pdfInfo(out("out.pdf"), "Pages").toInt(), 1);

    // a file cut off inside its track fails with the reader's reason on a line of its own
    ASSERT_TRUE(CvTest::writeBytes(out("cut.mid"), midi.left(midi.size() - 12)));
    const AppResult cut = home.run({ "-o", out("cut.cvcx"), out("cut.mid") });
    EXPECT_EQ(cut.exitCode, 1) << qPrintable(cut.err);
    EXPECT_TRUE(cut.err.contains(QString("Cannot read file %1:\nbad format\nbad midifile: ").arg(out("cut.mid"))))
        << qPrintable(cut.err);
    EXPECT_FALSE(cut.err.contains("success")) << qPrintable(cut.err);
    // No target may be left behind by a failed import, not even an empty file.
    EXPECT_FALSE(QFile::exists(out("cut.cvcx")));
}

// Two tracks, a guitar and a bass, over three bars at 100 quarters a minute.
QByteArray guitarProSong(const QByteArray& version)
{
    CvTest::GpSong song;
    song.version = version;
    song.title = "Chord Study";
    song.tempo = 100;
    CvTest::GpTrack bass;
    bass.name = "Bass";
    bass.strings = 4;
    // One pitch for each string, highest first. The array has seven places although the bass uses
    // four: strings tells how many of them count, and the copy fills the remaining ones with
    // zeros.
    const int tuning[] = { 43, 38, 33, 28, 0, 0, 0 };
    std::copy(std::begin(tuning), std::end(tuning), bass.tuning);
    // The order of the tracks matters to the checks: the default track becomes part 0 and the bass
    // part 1.
    song.tracks = { CvTest::GpTrack(), bass };
    for (int i = 0; i < 3; ++i) {
        // One inner list for each track. The length codes step by powers of two around the
        // quarter, so two halves (-1) for the guitar take as long as the one whole note (-2) of
        // the bass. The fret rises with the bar: 0, 1, 2.
        song.addBar({ { CvTest::noteBeat(0, CvTest::fretNote(i), -1), CvTest::noteBeat(1, CvTest::fretNote(i), -1) },
                      { CvTest::noteBeat(3, CvTest::fretNote(i), -2) } });
    }
    return song.encode();
}

// Runs both old versions through the same checks; the song is encoded anew for each version
// string, so the inputs differ in their byte layout and not in their music.
TEST_F(Converter, GuitarProFilesConvertToScoresAndPdf)
{
    const struct {
        const char* in;
        QByteArray version;
    } inputs[] = { { "in.gtp", "FICHIER GUITAR PRO v2.21" }, { "in.gp3", "FICHIER GUITAR PRO v3.00" } };
    for (const auto& c : inputs) {
        ASSERT_TRUE(CvTest::writeBytes(out(c.in), guitarProSong(c.version)));
        const QString target = out(QString(c.in).replace('.', '_') + ".cvcx");
        const AppResult r = home.run({ "-o", target, out(c.in) });
        EXPECT_EQ(r.exitCode, 0) << c.in << qPrintable(r.err);
        Cv::MasterScore score;
        ASSERT_EQ(score.loadCvc(target, false), Cv::ScoreFileError::NoError) << c.in;
        // Fatal, because the lines below index the second part; the same holds for the number of
        // excerpts and of their staves.
        ASSERT_EQ(score.parts().size(), 2) << c.in;
        EXPECT_EQ(score.parts()[1]->partName(), "Bass");
        // The tempo map counts quarters a second: 100 a minute is 100 / 60, about 1.667.
        EXPECT_NEAR(score.tempomap()->tempo(0), 100.0 / 60.0, 1e-9) << c.in;
        ASSERT_EQ(score.excerpts().size(), 2) << c.in;
        // The import makes a part score for each of the two tracks, each with two staves, the
        // second of them tablature.
        for (const Cv::Excerpt* ex : score.excerpts()) {
            ASSERT_EQ(ex->partScore()->nstaves(), 2) << c.in;
            EXPECT_EQ(ex->partScore()->staff(1)->staffType(Cv::Fraction(0, 1))->group(), Cv::StaffGroup::TAB);
        }
        // The second part score is that of the bass, whose tablature has a line for each of its
        // four strings, as set in the song, and not the six of a guitar.
        EXPECT_EQ(score.excerpts()[1]->partScore()->staff(1)->lines(Cv::Fraction(0, 1)), 4);

        const QString pdf = out(QString(c.in).replace('.', '_') + ".pdf");
        const AppResult p = home.run({ "-o", pdf, out(c.in) });
        EXPECT_EQ(p.exitCode, 0) << c.in << qPrintable(p.err);
        const QString text = CvTest::pdfPageText(pdf, 1);
        EXPECT_TRUE(text.contains("Chord Study")) << c.in << qPrintable(text);
    }

    // a file cut in its track headers: bad format and the reader's reason
    ASSERT_TRUE(CvTest::writeBytes(out("broken.gp3"), guitarProSong("FICHIER GUITAR PRO v3.00").left(1000)));
    const AppResult broken = home.run({ "-o", out("broken.cvcx"), out("broken.gp3") });
    EXPECT_EQ(broken.exitCode, 1);
    EXPECT_TRUE(broken.err.contains(QString("Cannot read file %1:\nbad format\nunexpected end of file")
                                        .arg(out("broken.gp3"))))
        << qPrintable(broken.err);
    EXPECT_FALSE(QFile::exists(out("broken.cvcx")));
}

// A Guitar Pro 4 or 5 song of three bars with lyrics, a tempo change in bar 2
// and, in version 5, a segno at bar 2 and "Da Capo" at bar 3.
QByteArray guitarPro45Song(const QByteArray& version)
{
    CvTest::GpSong song;
    song.version = version;
    song.title = "Chord Study";
    song.tempo = 100;
    song.tracks = { CvTest::GpTrack() };
    // Versions 4 and 5 take their words from different places in the file, so the song has to be
    // filled in differently; a version number of 500 or more means version 5.
    const bool v4 = CvTest::gpVersionNumber(version) < 500;
    for (int i = 0; i < 3; ++i) {
        CvTest::GpBeat a = CvTest::noteBeat(0, CvTest::fretNote(i), -1);
        if (i == 1) {
            // The tempo change sits on the first beat of the second bar. The version number goes
            // along with it, as the bytes of such a change depend on the version.
            a.mix = CvTest::mixTempo(120, CvTest::gpVersionNumber(version));
        }
        song.addBar({ { a, CvTest::noteBeat(1, CvTest::fretNote(i), -1) } });
    }
    if (v4) {
        // Version 4 stores the words for the song as a whole: the track they belong to and the bar
        // they start from, both counted from 1.
        song.lyricTrack = 1;
        song.lyricFrom = 1;
        song.lyrics = "do re";
    } else {
        // In version 5 the same words are put in as the text of the first beat. The importer is
        // expected to make two syllables of it, so both versions end in the same lyrics.
        song.beats[0][0][0].hasText = true;
        song.beats[0][0][0].text = "do re";
        // The index picks the kind of direction and the value is its bar, counted from 1: place 2
        // is the segno, put at bar 2, and place 5 is "Da Capo", put at bar 3.
        song.directions[2] = 2;
        song.directions[5] = 3;
    }
    return song.encode();
}

// Gathers the words, tempos and directions of each score in one walk over its measures and
// compares them as lists, so a missing, doubled or misplaced entry fails as well as a wrong one.
TEST_F(Converter, GuitarPro4And5FilesConvertWithLyricsTemposAndDirections)
{
    const struct {
        const char* in;
        QByteArray version;
    } inputs[] = { { "in.gp4", "FICHIER GUITAR PRO v4.06" },
                   { "in.gp5", "FICHIER GUITAR PRO v5.00" },
                   { "in510.gp5", "FICHIER GUITAR PRO v5.10" } };
    for (const auto& c : inputs) {
        ASSERT_TRUE(CvTest::writeBytes(out(c.in), guitarPro45Song(c.version)));
        const QString target = out(QString(c.in).replace('.', '_') + ".cvcx");
        const AppResult r = home.run({ "-o", target, out(c.in) });
        EXPECT_EQ(r.exitCode, 0) << c.in << qPrintable(r.err);
        Cv::MasterScore score;
        ASSERT_EQ(score.loadCvc(target, false), Cv::ScoreFileError::NoError) << c.in;
        std::vector<QString> lyrics;
        std::vector<QString> tempos;
        std::vector<std::pair<int, QString>> directions;
        // Counted from 1 like the bars in the file's directions, so that the pairs below can be
        // compared with the song's values directly.
        int bar = 1;
        for (Cv::Measure* m = score.firstMeasure(); m; m = m->nextMeasure(), ++bar) {
            // directions: markers by label and jumps by text, which playback follows
            for (Cv::Element* e : m->el()) {
                if (e->type() == Cv::ElementType::MARKER) {
                    directions.push_back({ bar, static_cast<Cv::Marker*>(e)->label() });
                } else if (e->type() == Cv::ElementType::JUMP) {
                    directions.push_back({ bar, static_cast<Cv::TextBase*>(e)->plainText() });
                }
            }
            // Walks segments of every type, as annotations are looked for on all of them; the
            // lyrics below narrow the choice to chord-or-rest segments.
            for (Cv::Segment* s = m->first(); s; s = s->next()) {
                for (Cv::Element* e : s->annotations()) {
                    if (e->type() == Cv::ElementType::TEMPO) {
                        // Keeps what follows the last space of the text, the number of a tempo
                        // mark that ends in "= 100", so the note sign in front of it does not
                        // matter.
                        tempos.push_back(static_cast<Cv::TextBase*>(e)->xmlText().section(' ', -1));
                    }
                }
                // Both tests have to come before the cast: only a segment of this type holds a
                // ChordRest, and track 0 may be empty in it.
                if (s->segmentType() == Cv::SegmentType::ChordRest && s->element(0)) {
                    for (const Cv::Lyrics* l : static_cast<Cv::ChordRest*>(s->element(0))->lyrics()) {
                        lyrics.push_back(l->plainText());
                    }
                }
            }
        }
        EXPECT_EQ(lyrics, std::vector<QString>({ "do", "re" })) << c.in;
        // The first entry is the tempo of the song, the second the change in bar 2.
        EXPECT_EQ(tempos, std::vector<QString>({ "100", "120" })) << c.in;
        // Tick 1920 is four quarters of 480, the start of the second bar; 120 a minute are 2 a
        // second from there on.
        EXPECT_NEAR(score.tempomap()->tempo(1920), 2.0, 1e-9) << c.in;
        // The version 4 song sets no directions, so the list is compared for the two version 5
        // files alone.
        if (QByteArray(c.in).endsWith("gp5")) {
            EXPECT_EQ(directions, (std::vector<std::pair<int, QString>> { { 2, "segno" }, { 3, "Da Capo" } })) << c.in;
        }

        const QString pdf = out(QString(c.in).replace('.', '_') + ".pdf");
        const AppResult p = home.run({ "-o", pdf, out(c.in) });
        EXPECT_EQ(p.exitCode, 0) << c.in << qPrintable(p.err);
        EXPECT_TRUE(CvTest::pdfPageText(pdf, 1).contains("Chord Study")) << c.in;
    }

    // a version 5 file cut in its bars: bad format and the reader's reason
    ASSERT_TRUE(CvTest::writeBytes(out("broken.gp5"), guitarPro45Song("FICHIER GUITAR PRO v5.10").chopped(5)));
    const AppResult broken = home.run({ "-o", out("broken.cvcx"), out("broken.gp5") });
    EXPECT_EQ(broken.exitCode, 1);
    EXPECT_TRUE(broken.err.contains(QString("Cannot read file %1:\nbad format\nunexpected end of file")
                                        .arg(out("broken.gp5"))))
        << qPrintable(broken.err);
    EXPECT_FALSE(QFile::exists(out("broken.cvcx")));
}

// Puts one score document into two containers, so both readers have to arrive at the same music.
// The elements of the document refer to each other by id: a master bar names its bars, a bar its
// voices, a voice its beats, a beat its rhythm and notes.
TEST_F(Converter, GuitarPro6And7FilesConvertToScoresAndPdf)
{
    using CvTest::GpifDoc;
    GpifDoc d;
    d.score = "<Title>Slide Study</Title>";
    // The tuning is given on the track and again on its staff, lowest string first, and the same
    // text goes into both containers.
    d.tracks << "<Track id=\"0\"><Name>Lead</Name><Properties><Property name=\"Tuning\"><Pitches>40 45 50 55 59 64"
                "</Pitches></Property></Properties><Staves><Staff><Properties><Property name=\"Tuning\">"
                "<Pitches>40 45 50 55 59 64</Pitches></Property></Properties></Staff></Staves></Track>";
    // The first bar opens the repeat; the second closes it after two passes and lies under the
    // first ending.
    d.masterBars << GpifDoc::masterBar("0", "<Time>4/4</Time><Repeat start=\"true\" count=\"0\"/>")
                 << GpifDoc::masterBar("1", "<Time>4/4</Time><AlternateEndings>1</AlternateEndings>"
                                            "<Repeat start=\"false\" count=\"2\"/>");
    // A bar names four voices, and -1 stands for an unused one. Bar 0 uses voice 0, which has
    // beats 0 and 1; bar 1 uses voice 1, which has beat 2.
    d.bars << GpifDoc::bar(0, "0 -1 -1 -1") << GpifDoc::bar(1, "1 -1 -1 -1");
    d.voices << GpifDoc::voice(0, "0 1") << GpifDoc::voice(1, "2");
    // The arguments are the beat's id, its rhythm and its notes. Beats 0 and 1 share rhythm 0, a
    // half, so they fill the first bar; beat 2 has rhythm 1, a whole.
    d.beats << GpifDoc::beat(0, 0, "0") << GpifDoc::beat(1, 0, "1") << GpifDoc::beat(2, 1, "2");
    // Id, string and fret, the string counted from the lowest at 0. Note 1 repeats note 0 and ends
    // the tie between them.
    d.notes << GpifDoc::fretNote(0, 0, 3) << GpifDoc::fretNote(1, 0, 3, "<Tie destination=\"true\"/>")
            << GpifDoc::fretNote(2, 1, 2);
    d.rhythms << GpifDoc::rhythm(0, "Half") << GpifDoc::rhythm(1, "Whole");
    const struct {
        const char* in;
        QByteArray bytes;
    } inputs[] = { { "in.gpx", d.gpx() }, { "in.gp", d.gp() } };
    for (const auto& c : inputs) {
        ASSERT_TRUE(CvTest::writeBytes(out(c.in), c.bytes));
        const QString target = out(QString(c.in).replace('.', '_') + ".cvcx");
        const AppResult r = home.run({ "-o", target, out(c.in) });
        EXPECT_EQ(r.exitCode, 0) << c.in << qPrintable(r.err);
        Cv::MasterScore score;
        ASSERT_EQ(score.loadCvc(target, false), Cv::ScoreFileError::NoError) << c.in;
        ASSERT_EQ(score.parts().size(), 1) << c.in;
        EXPECT_EQ(score.parts()[0]->partName(), "Lead");
        ASSERT_EQ(score.nmeasures(), 2) << c.in;
        EXPECT_TRUE(score.firstMeasure()->repeatStart()) << c.in;
        EXPECT_TRUE(score.lastMeasure()->repeatEnd()) << c.in;
        int voltas = 0;
        for (const auto& i : score.spannerMap().map()) {
            // Adds the comparison itself, 1 for a volta and 0 for any other spanner, such as one
            // the import may add on its own.
            voltas += i.second->type() == Cv::ElementType::VOLTA;
        }
        EXPECT_EQ(voltas, 1) << c.in;
        std::vector<Cv::Chord*> chords;
        // next1 goes on across barlines, so one loop sees the whole score.
        for (Cv::Segment* s = score.firstSegment(Cv::SegmentType::ChordRest); s; s = s->next1(Cv::SegmentType::ChordRest)) {
            if (s->element(0) && s->element(0)->type() == Cv::ElementType::CHORD) {
                chords.push_back(static_cast<Cv::Chord*>(s->element(0)));
            }
        }
        ASSERT_EQ(chords.size(), 3u) << c.in;
        // String 0 is tuned to 40, and fret 3 makes it 43; the last note is on string 1, 45 + 2 =
        // 47.
        EXPECT_EQ(chords[0]->notes()[0]->pitch(), 43);
        EXPECT_TRUE(chords[1]->notes()[0]->tieBack()) << c.in;
        EXPECT_EQ(chords[2]->notes()[0]->pitch(), 47);

        const QString pdf = out(QString(c.in).replace('.', '_') + ".pdf");
        const AppResult p = home.run({ "-o", pdf, out(c.in) });
        EXPECT_EQ(p.exitCode, 0) << c.in << qPrintable(p.err);
        EXPECT_TRUE(CvTest::pdfPageText(pdf, 1).contains("Slide Study")) << c.in;
    }

    // a container without the score document and a document cut short: bad format and the reason
    const struct {
        const char* in;
        QByteArray bytes;
        const char* reason;
    } broken[] = { { "broken.gpx", CvTest::bcfs({ { "misc", "x", -1, {} } }), "no score.gpif in the file" },
                   { "broken.gp", GpifDoc::zip({ { "Content/score.gpif", d.xml().left(200) } }), "score.gpif: line 1" } };
    for (const auto& b : broken) {
        ASSERT_TRUE(CvTest::writeBytes(out(b.in), b.bytes));
        const AppResult r = home.run({ "-o", out("broken.cvcx"), out(b.in) });
        EXPECT_EQ(r.exitCode, 1) << b.in;
        // Both values go in with one call to arg, which replaces the places in a single pass; a
        // percent sign with a digit in the path would not be taken for a place of its own.
        EXPECT_TRUE(r.err.contains(QString("Cannot read file %1:\nbad format\n%2").arg(out(b.in), b.reason)))
            << qPrintable(r.err);
        EXPECT_FALSE(QFile::exists(out("broken.cvcx")));
    }
}

// Builds the same small piece twice, as Capella's binary format and as its zipped XML, and holds
// both to one set of expected values.
TEST_F(Converter, CapellaFilesConvertToScoresAndPdf)
{
    using namespace CvTest;
    CapFileContent f;
    CapLayout flute;
    flute.description = "Flute";
    flute.name = "Flute";
    flute.sound = 73;
    f.layouts = { flute };
    f.pageObjects = capDrawList({ capSimpleText("Capella Sonata", "Times", 1) });
    CapDur half;
    // The base counts halvings of a whole note, so 1 is a half, the "1/2" of the XML below.
    half.base = 1;
    // Heads are given as scale steps: 0, 1 and 2 become C, D and E, 72, 74 and 76. Three chords
    // and a rest of a half each make two bars of 4/4.
    f.systems = { capSystem({ capStaff(0, { capVoice({ capChord(half, { { 0 } }), capChord(half, { { 1 } }),
                                                        capChord(half, { { 2 } }), capRest(half) }) }) }) };
    const QByteArray binary = capFile(f);
    ASSERT_TRUE(CvTest::writeBytes(out("in.cap"), binary));
    {
        // The writer lives in a block of its own and is closed there, so the zip file is complete
        // before the program is started on it.
        Cv::CvZipWriter zip(out("in.capx"));
        zip.addFile("score.xml",
                    "<score><layout><staves><staffLayout description=\"Flute\"><instrument name=\"Flute\"/>"
                    "</staffLayout></staves></layout><pageObjects><drawObj><text align=\"center\"><content>Capella "
                    "Sonata</content></text></drawObj></pageObjects><systems><system><staves><staff layout=\"Flute\" "
                    "defaultTime=\"4/4\"><voices><voice><noteObjects><timeSign time=\"4/4\"/>"
                    "<chord><duration base=\"1/2\"/><heads><head pitch=\"C6\"/></heads></chord>"
                    "<chord><duration base=\"1/2\"/><heads><head pitch=\"D6\"/></heads></chord>"
                    "<chord><duration base=\"1/2\"/><heads><head pitch=\"E6\"/></heads></chord>"
                    "<rest><duration base=\"1/2\"/></rest></noteObjects></voice></voices></staff></staves></system>"
                    "</systems></score>");
        zip.close();
    }
    for (const char* in : { "in.cap", "in.capx" }) {
        const QString target = out(QString(in).replace('.', '_') + ".cvcx");
        const AppResult r = home.run({ "-o", target, out(in) });
        EXPECT_EQ(r.exitCode, 0) << in << qPrintable(r.err);
        Cv::MasterScore score;
        ASSERT_EQ(score.loadCvc(target, false), Cv::ScoreFileError::NoError) << in;
        ASSERT_EQ(score.parts().size(), 1) << in;
        EXPECT_EQ(score.parts()[0]->longName(), "Flute") << in;
        EXPECT_EQ(score.nmeasures(), 2) << in;
        std::vector<int> pitches;
        for (Cv::Segment* s = score.firstMeasure()->first(Cv::SegmentType::ChordRest); s;
             s = s->next1(Cv::SegmentType::ChordRest)) {
            if (s->element(0) && s->element(0)->type() == Cv::ElementType::CHORD) {
                // One pitch per chord is enough, as each chord has a single head; the closing rest
                // is left out by the type test. The XML's C6 is expected as 72, the same note as
                // step 0 in the binary file.
                pitches.push_back(static_cast<Cv::Chord*>(s->element(0))->notes().front()->pitch());
            }
        }
        EXPECT_EQ(pitches, std::vector<int>({ 72, 74, 76 })) << in;

        const QString pdf = out(QString(in).replace('.', '_') + ".pdf");
        const AppResult p = home.run({ "-o", pdf, out(in) });
        EXPECT_EQ(p.exitCode, 0) << in << qPrintable(p.err);
        EXPECT_TRUE(CvTest::pdfPageText(pdf, 1).contains("Capella Sonata")) << in;
    }

    // broken files: bad format and the reader's reason, nothing written
    ASSERT_TRUE(CvTest::writeBytes(out("broken.cap"), binary.left(binary.size() - 3)));
    {
        Cv::CvZipWriter zip(out("broken.capx"));
        // The zip file can be read, but its one entry does not have the name the reader looks for.
        zip.addFile("music.xml", "<score/>");
        zip.close();
    }
    const struct {
        const char* in;
        const char* reason;
    } broken[] = { { "broken.cap", "Load failed: unexpected end of file" },
                   { "broken.capx", "Load failed: no score.xml in the file" } };
    for (const auto& b : broken) {
        const AppResult r = home.run({ "-o", out("broken.cvcx"), out(b.in) });
        EXPECT_EQ(r.exitCode, 1) << b.in;
        EXPECT_TRUE(r.err.contains(QString("Cannot read file %1:\nbad format\n%2").arg(out(b.in), b.reason)))
            << qPrintable(r.err);
        EXPECT_FALSE(QFile::exists(out("broken.cvcx")));
    }
}

// A MuseData score of two parts, the first with lyrics.
QByteArray museDataScore()
{
    using CvTest::mdNote;
    // The bar sign in a text parts the verses, so each note has a syllable of two verses. The
    // lengths 4 + 4 + 8 = 16 match the single note of the bass.
    QStringList l = CvTest::mdPart("Soprano", { mdNote("C5", 4, { { 44, "Ky|Glo" } }), mdNote("D5", 4, { { 44, "ri|ri" } }),
                                                mdNote("E5", 8, { { 44, "e|a" } }) });
    l << CvTest::mdPart("Bass", { mdNote("C3", 16) });
    // join puts line ends between the lines only, so the last one gets its own here.
    return l.join('\n').toUtf8() + '\n';
}

// A Band-in-a-Box song of two bars with a melody.
QByteArray bandSong()
{
    CvTest::BBSong song;
    song.title = "Lead Sheet";
    song.chords = { { 0, { 1, 1 } }, { 4, { 1, 8 } } };
    // The first note starts at 480 and lasts 240, so it ends at 720, where the second begins.
    song.records = { { 480, 0x90, 67, 100, 1, 240 }, { 720, 0x90, 69, 100, 1, 720 } };
    return song.encode();
}

// Three files share one loop, and the md flag chooses what is expected: the MuseData score has
// words and no chord symbols, the Band-in-a-Box songs the other way round.
TEST_F(Converter, MuseDataAndBandInABoxFilesConvertToScoresAndPdf)
{
    ASSERT_TRUE(CvTest::writeBytes(out("in.md"), museDataScore()));
    ASSERT_TRUE(CvTest::writeBytes(out("in.mgu"), bandSong()));
    ASSERT_TRUE(CvTest::writeBytes(out("in.sgu"), bandSong()));
    for (const char* in : { "in.md", "in.mgu", "in.sgu" }) {
        const QString target = out(QString(in).replace('.', '_') + ".cvcx");
        const AppResult r = home.run({ "-o", target, out(in) });
        EXPECT_EQ(r.exitCode, 0) << in << qPrintable(r.err);
        Cv::MasterScore score;
        ASSERT_EQ(score.loadCvc(target, false), Cv::ScoreFileError::NoError) << in;
        const bool md = QString(in).endsWith(".md");
        ASSERT_EQ(score.parts().size(), md ? 2 : 1) << in;
        int lyrics = 0;
        int harmonies = 0;
        for (Cv::Segment* seg = score.firstSegment(Cv::SegmentType::ChordRest); seg;
             seg = seg->next1(Cv::SegmentType::ChordRest)) {
            if (seg->element(0) && seg->element(0)->type() == Cv::ElementType::CHORD) {
                // Counts each verse's syllable by itself. Only track 0 is looked at, which
                // suffices because the bass part has no words.
                lyrics += int(static_cast<Cv::Chord*>(seg->element(0))->lyrics().size());
            }
            for (Cv::Element* e : seg->annotations()) {
                harmonies += e->type() == Cv::ElementType::HARMONY;
            }
        }
        // Three notes with two verses each give 6; the 2 chord symbols are the two entries in the
        // song's chord list.
        EXPECT_EQ(lyrics, md ? 6 : 0) << in;
        EXPECT_EQ(harmonies, md ? 0 : 2) << in;

        const QString pdf = out(QString(in).replace('.', '_') + ".pdf");
        const AppResult p = home.run({ "-o", pdf, out(in) });
        EXPECT_EQ(p.exitCode, 0) << in << qPrintable(p.err);
        const QString text = CvTest::pdfPageText(pdf, 1);
        // "Glo" belongs to the second verse, so finding it shows that more than the first verse
        // reached the page. The songs are known by their title.
        EXPECT_TRUE(text.contains(md ? "Glo" : "Lead Sheet")) << in << qPrintable(text);
    }

    // broken files: status 1 with the reader's reason, nothing written
    const struct {
        const char* name;
        QByteArray bytes;
        const char* reason;
    } broken[] = {
        { "broken.md", "no part block in here\n", "no MuseData part found" },
        { "broken.mgu", bandSong().left(30), "Band-in-a-Box: the file ends before its chord types" },
        { "broken.sgu", "J" + bandSong().mid(1), "Band-in-a-Box: unknown version byte 74" },
    };
    for (const auto& c : broken) {
        ASSERT_TRUE(CvTest::writeBytes(out(c.name), c.bytes));
        const AppResult r = home.run({ "-o", out("broken.cvcx"), out(c.name) });
        EXPECT_EQ(r.exitCode, 1) << c.name;
        // Just the reason is looked for here, not the lines that come before it.
        EXPECT_TRUE(r.err.contains(c.reason)) << qPrintable(r.err);
        EXPECT_FALSE(QFile::exists(out("broken.cvcx"))) << c.name;
    }
}

// Files of other formats without a single note open, with status 0, and a
// warning on standard error that names them: MIDI files a peer (mido)
// writes and reads as holding no note (one track of a name and a program,
// a header of no track), the shared MIDI file of one empty track, a
// MuseData part of header lines alone, a bagpipe tune of its signatures and
// a MusicXML part of one rest. Files with notes say nothing of it, and
// neither do the score files written from any of them.
TEST_F(Converter, ImportsWithoutNotesSaySo)
{
    // With python's -c option the argument after the script is sys.argv[1], here the directory the
    // files go to. A note-on of velocity 0 counts as a note-off in MIDI, hence the test of the
    // velocity in the script's count.
    const char* script = R"py(
import mido, os, sys
d = sys.argv[1]
named = mido.MidiFile()
named.tracks.append(mido.MidiTrack([mido.MetaMessage('track_name', name='Silence'),
                                    mido.Message('program_change', program=40, time=480)]))
named.save(os.path.join(d, 'named.mid'))
mido.MidiFile(type=1).save(os.path.join(d, 'no-track.mid'))
note = mido.MidiFile()
note.tracks.append(mido.MidiTrack([mido.Message('note_on', note=60, velocity=90),
                                   mido.Message('note_off', note=60, time=480)]))
note.save(os.path.join(d, 'one-note.mid'))
for name in ('named.mid', 'no-track.mid', 'one-note.mid'):
    f = mido.MidiFile(os.path.join(d, name))
    notes = sum(1 for t in f.tracks for m in t if m.type == 'note_on' and m.velocity > 0)
    print(name, notes)
)py";
    // the notes of each file the peer wrote, as it reads them again
    EXPECT_EQ(CvTest::toolOutput("/usr/bin/python3", { "-c", script, home.path(QString()) }).trimmed().toStdString(),
              "named.mid 0\nno-track.mid 0\none-note.mid 1");
    // Seven lines of one character and a line end, the 14 bytes expected below; no note record
    // follows the header lines.
    ASSERT_TRUE(CvTest::writeBytes(out("headers.md"), "1\n2\n3\n4\n5\n6\n/\n"));
    ASSERT_TRUE(CvTest::writeBytes(out("signatures.bww"), "Bagpipe Reader:1.0\n& sharpf 4_4\n"));
    ASSERT_TRUE(CvTest::writeBytes(out("notes.md"), museDataScore()));
    ASSERT_TRUE(CvTest::writeText(out("rest.musicxml"),
                                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?><score-partwise version=\"3.1\">"
                                  "<part-list><score-part id=\"P1\"><part-name>Flute</part-name></score-part>"
                                  "</part-list><part id=\"P1\"><measure number=\"1\"><attributes><divisions>1"
                                  "</divisions><time><beats>4</beats><beat-type>4</beat-type></time></attributes>"
                                  "<note><rest measure=\"yes\"/><duration>4</duration></note></measure></part>"
                                  "</score-partwise>\n"));
    // The sizes pin down what a file holds: 14 bytes are a MIDI header and nothing else, and 26
    // are that header, 8 bytes of track header and 4 of end-of-track. Zero leaves the size
    // unchecked.
    const struct {
        QString in;
        int bytes;       // the file's size, where it matters
        bool noNotes;
    } cases[] = {
        { out("named.mid"), 0, true },
        { out("no-track.mid"), 14, true },
        { QString(CANTOVIA_HOSTILE_DIR) + "/midi-one-empty-track.mid", 26, true },
        { out("headers.md"), 14, true },
        { out("signatures.bww"), 32, true },
        { out("rest.musicxml"), 0, true },
        { out("one-note.mid"), 0, false },
        { out("notes.md"), 0, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in.toStdString());
        if (c.bytes) {
            ASSERT_EQ(QFileInfo(c.in).size(), c.bytes);
        }
        // The warning names the file by its path as it was given to the program, so the text is
        // built anew for each case.
        const QString warning = QString("\twarning: <%1> holds no notes\n").arg(c.in);
        const AppResult r = home.run({ "-o", out("read.cvcz"), c.in });
        // Fatal, since read.cvcz is written again by every case: after a failed run the score of
        // the case before would be loaded and counted.
        ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
        // One comparison serves both ways: the warning has to be there for a file without notes
        // and must be absent for one with notes.
        EXPECT_EQ(r.err.contains(warning), c.noNotes) << qPrintable(r.err);
        EXPECT_FALSE(r.out.contains("holds no notes")) << qPrintable(r.out);
        // The warning does not turn the import into a failure: the success line still comes, and
        // it comes last.
        EXPECT_TRUE(r.err.endsWith("... success!\n")) << qPrintable(r.err);
        Cv::MasterScore score;
        ASSERT_EQ(score.loadCvc(out("read.cvcz"), false), Cv::ScoreFileError::NoError);
        int chords = 0;
        for (Cv::Segment* seg = score.firstSegment(Cv::SegmentType::ChordRest); seg;
             seg = seg->next1(Cv::SegmentType::ChordRest)) {
            // Looks at all tracks of the segment, whose unused places are null, because a note in
            // any staff or voice would make the warning untrue.
            for (const Cv::Element* e : seg->elist()) {
                chords += e && e->type() == Cv::ElementType::CHORD ? 1 : 0;
            }
        }
        // Checks the table against the music that was read, so a file whose notes got lost on
        // import fails here even if the warning fits.
        EXPECT_EQ(chords == 0, c.noNotes) << chords;
        // the score file written from it is the program's own
        const AppResult again = home.run({ "-o", out("again.cvcx"), out("read.cvcz") });
        ASSERT_EQ(again.exitCode, 0) << qPrintable(again.err);
        EXPECT_FALSE(again.err.contains("holds no notes")) << qPrintable(again.err);
    }
}

}  // namespace tst_converter
