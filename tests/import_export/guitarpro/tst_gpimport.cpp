// The Guitar Pro entry: which reader a file goes to, what it refuses before
// touching the score, and how it finishes a score it has read.

#include <QDir>

#include "marks/bracketitem.h"
#include "model/excerpt.h"
#include "gpimportfixture.h"
#include "model/part.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "style/style.h"
#include "text/tempotext.h"
#include "text/text.h"
#include "frames/vbox.h"

using namespace Cv;
using namespace CvTest;

namespace {

// Guitar Pro 1.x: the header, string counts and tunings, then the beats.
QByteArray gp1File(const QByteArray& versionText, int tracks, int stringsEach, const QByteArray& beatsPerTrack)
{
    // Writes the fields in the order the old format has them, leaving out those a version lacks:
    // 1.01 and 1.02 get no key, and 1.01 no string count either. No track count is written, so the
    // caller must pass the number of tracks the reader expects for that version.
    GpOut o;
    o.raw(gpVersionBlock(versionText));
    o.delphi("Old Song").delphi("Someone").delphi("");
    o.int32(100).byte(0);
    // Only the end of the text is compared, so the spellings "GUITAR" and "GUITARE" are treated
    // alike.
    const bool withKey = !versionText.endsWith("1.02") && !versionText.endsWith("1.01");
    if (withKey) {
        o.int32(0);
    }
    for (int t = 0; t < tracks; ++t) {
        if (!versionText.endsWith("1.01")) {
            o.int32(stringsEach);
        }
        // Highest string first: 64 on the first string makes fret 3 sound as 67, the pitch the
        // version test expects. There are seven entries, so stringsEach must not exceed 7.
        const int tuning[] = { 64, 59, 55, 50, 45, 40, 35 };
        for (int s = 0; s < stringsEach; ++s) {
            o.int32(tuning[s]);
        }
    }
    o.int32(1);   // bars
    // The single bar holds the beats of one track after the other. Each track gets the same bytes,
    // so a test may look at whichever track it likes.
    for (int t = 0; t < tracks; ++t) {
        o.raw(beatsPerTrack);
    }
    return o.bytes;
}

// one beat count and a quarter note on the highest string, fret 3
QByteArray oneQuarter()
{
    GpOut o;
    // The count has to match the beats that follow, since the reader would otherwise take the next
    // track's bytes for beats of this one.
    o.int32(1);
    o.raw(noteBeat(0, fretNote(3)).encode());
    return o.bytes;
}

QString textOf(const MeasureBase* frame, Tid tid)
{
    for (const Element* e : frame->el()) {
        if (e->type() == ElementType::TEXT && static_cast<const Text*>(e)->tid() == tid) {
            return static_cast<const Text*>(e)->plainText();
        }
    }
    return QString("<none>");
}

}  // namespace

class GpImportEntry : public GpImportFixture
{
};

TEST_F(GpImportEntry, SuffixAndFirstBytesChooseTheReader)
{
    // One readable version 3 song serves all the rows, so what changes between them is just the
    // suffix or the four letters put in front. With "BCFZ" before it, the same song goes to the
    // version 6 reader in spite of its gp5 suffix.
    const QByteArray gp3 = oneBarSong({ noteBeat(0, fretNote(3)) }).encode();
    const struct {
        const char* name;
        QByteArray bytes;
        // After a leading "-" comes the whole message; without it the entry would be a format name
        // to put into the "not available yet" message.
        const char* missing;
    } cases[] = {
        { "x.gp", gp3, "-not a Guitar Pro 7 file" },
        { "X.GP", gp3, "-not a Guitar Pro 7 file" },
        { "x.gpx", gp3, "-not a Guitar Pro 6 file" },
        { "x.gp5", "BCFZ" + gp3, "-not a Guitar Pro 6 file" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(import(write(c.name, c.bytes)), ScoreFileError::BadFormat) << c.name;
        // "-": the reader's own refusal
        const QString reason = c.missing[0] == '-' ? QString(c.missing + 1)
                                                   : QString("%1 import is not available yet").arg(c.missing);
        EXPECT_EQ(Canzo::lastError, reason) << c.name;
        EXPECT_EQ(score->nstaves(), 0) << c.name;
    }
    // the version blocks of 4 and 5 choose their readers, which find no more
    for (const char* v : { "FICHIER GUITAR PRO v4.06", "FICHIER GUITAR PRO v5.00", "FICHIER GUITAR PRO v5.10" }) {
        // The block is all the file holds. Failing with an end of file, and not with a complaint
        // about the version, shows that the version was accepted and a reader went on to look for
        // more.
        EXPECT_EQ(import(write("x.gtp", gpVersionBlock(v))), ScoreFileError::BadFormat) << v;
        EXPECT_EQ(Canzo::lastError, "unexpected end of file") << v;
    }
    // the same bytes with a Guitar Pro 3 suffix are read
    importBytes(gp3, "x.gp4");
    // One staff for the one track: the gp4 suffix does not keep version 3 content from being read.
    EXPECT_EQ(score->nstaves(), 1);
}

TEST_F(GpImportEntry, VersionTextGivesTheVersion)
{
    // 1.02: one 6-string track and no key; 1.03 and 1.04 ("GUITARE"): a key and 8 tracks
    const struct {
        QByteArray text;
        // Must be the number the reader assumes, as gp1File stores none: 8 for 1.03 means eight
        // tunings and eight beat lists in the file.
        int tracks;
    } cases[] = {
        { "FICHIER GUITAR PRO v1.02", 1 },
        { "FICHIER GUITAR PRO v1.03", 8 },
        { "FICHIER GUITARE PRO v1.04", 8 },
    };
    for (const auto& c : cases) {
        importBytes(gp1File(c.text, c.tracks, 6, oneQuarter()), "a.gtp");
        ASSERT_EQ(score->nstaves(), c.tracks) << c.text.constData();
        EXPECT_EQ(score->parts().front()->instrument()->stringData()->strings(), 6);
        // Takes the first voice of the last staff, track 7 * VOICES when there are eight. A field
        // misread in an earlier track would shift all that follows, so the last one shows it best.
        // Its pitch is 64 + 3 = 67.
        const Note* n = firstNote(score.get(), (c.tracks - 1) * VOICES);
        ASSERT_NE(n, nullptr) << c.text.constData();
        EXPECT_EQ(n->pitch(), 67) << c.text.constData();
    }

    // exactly 3.00 keeps ghost notes' heads, 3.01 crosses them
    GpNote ghost = fretNote(2);
    // Bit 0x04 of the note's flags marks a ghost note; the other bits of fretNote have to stay, or
    // the fret would not be read.
    ghost.flags |= 0x04;
    for (const char* v : { "FICHIER GUITAR PRO v3.00", "FICHIER GUITAR PRO v3.01" }) {
        importBytes(oneBarSong({ noteBeat(0, ghost) }, v).encode());
        const Note* n = firstNote(score.get());
        ASSERT_NE(n, nullptr);
        EXPECT_TRUE(n->ghost()) << v;
        // Compares two truth values, so one line demands the crossed head for 3.01 and forbids it
        // for 3.00.
        EXPECT_EQ(n->headGroup() == NoteHead::Group::HEAD_CROSS, QByteArray(v).endsWith("3.01")) << v;
    }
}

TEST_F(GpImportEntry, RefusalsComeBeforeAnythingIsAdded)
{
    // A directory whose name looks like a song: it exists, so the answer has to be OpenError and
    // not NotFound. Without the directory the row would test the wrong error.
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.gp3"));
    // The four written files carry 200 zero bytes after the version field, so they do not end
    // right behind it. In the first, the byte 0x18 is the length 24 of the text that follows,
    // which makes the 25 bytes given.
    const struct {
        QString path;
        ScoreFileError error;
    } cases[] = {
        { dir.filePath("missing.gp3"), ScoreFileError::NotFound },
        { dir.filePath("folder.gp3"), ScoreFileError::OpenError },
        { write("nofic.gp3", QByteArray("\x18XYZHIER GUITAR PRO v3.00", 25) + QByteArray(200, '\0')),
          ScoreFileError::BadFormat },
        { write("v6.gp3", gpVersionBlock("FICHIER GUITAR PRO v6.00") + QByteArray(200, '\0')),
          ScoreFileError::BadFormat },
        { write("v0.gp3", gpVersionBlock("FICHIER GUITAR PRO v0.00") + QByteArray(200, '\0')),
          ScoreFileError::BadFormat },
        { write("other.gp3", gpVersionBlock("FICHIER GUITAR LIVRE v3.00") + QByteArray(200, '\0')),
          ScoreFileError::BadFormat },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(import(c.path), c.error) << qPrintable(c.path);
        EXPECT_EQ(score->nstaves(), 0) << qPrintable(c.path);
        // Measures are checked beside staves, because a reader that had begun its work could have
        // left either behind.
        EXPECT_EQ(score->measures()->size(), 0) << qPrintable(c.path);
    }
}

class GpFinishing : public GpImportFixture
{
};

TEST_F(GpFinishing, TitleFrameHoldsTheHeaderTexts)
{
    // The subtitle text gathers subtitle, artist and album, one per line, passing over the empty
    // ones: "", "Artist" and "Album" give two lines. When all three are empty no text is made.
    // "Song <1>" checks that characters special to XML come back unchanged.
    const struct {
        QByteArray title, subtitle, artist, album, composer;
        const char* titleText;
        const char* subtitleText;
        const char* composerText;
    } cases[] = {
        { "", "", "Artist", "Album", "", "<none>", "Artist\nAlbum", "<none>" },
        { "Song <1>", "Sub", "", "Album", "Comp", "Song <1>", "Sub\nAlbum", "Comp" },
        { "Song", "", "", "", "", "Song", "<none>", "<none>" },
    };
    for (const auto& c : cases) {
        GpSong song = oneBarSong({ rest() });
        song.title = c.title;
        song.subtitle = c.subtitle;
        song.artist = c.artist;
        song.album = c.album;
        song.composer = c.composer;
        song.copyright = c.composer.isEmpty() ? QByteArray() : "(c) " + c.composer;
        importBytes(song.encode());
        EXPECT_EQ(score->metaTag("copyright"), c.composer.isEmpty() ? QString() : "(c) " + QString(c.composer));
        const MeasureBase* frame = score->first();
        // Must hold before textOf is of use: the frame stands in front of the first measure, and a
        // measure found here would mean that it was not made.
        ASSERT_EQ(frame->type(), ElementType::VBOX);
        EXPECT_EQ(textOf(frame, Tid::TITLE), c.titleText);
        EXPECT_EQ(textOf(frame, Tid::SUBTITLE), c.subtitleText);
        EXPECT_EQ(textOf(frame, Tid::COMPOSER), c.composerText);
        // These two are set whatever the header holds, so they are asked for in each row.
        EXPECT_TRUE(score->created());
        EXPECT_TRUE(score->styleB(Sid::ArpeggioHiddenInStdIfTab));
    }
}

TEST_F(GpFinishing, DoubleBarLinesStayAndTheLastBecomesFinal)
{
    // Bit 0x80 of the bar header byte asks for a double bar line. The plain header is a real zero
    // byte, not an empty array, since the reader needs a byte to read.
    const QByteArray doubleBar("\x80", 1);
    const QByteArray plain(1, '\0');
    const struct {
        std::vector<QByteArray> headers;
        // A double bar line becomes END in the last bar alone. The second row ends with a plain
        // bar and keeps NORMAL there, so a final bar line is not forced on a song that has none.
        std::vector<BarLineType> expected;
    } cases[] = {
        { { doubleBar, plain, doubleBar }, { BarLineType::DOUBLE, BarLineType::NORMAL, BarLineType::END } },
        { { plain, doubleBar, plain }, { BarLineType::NORMAL, BarLineType::DOUBLE, BarLineType::NORMAL } },
    };
    for (const auto& c : cases) {
        GpSong song;
        song.tracks.push_back(GpTrack());
        for (const QByteArray& h : c.headers) {
            // Duration code -2 is a whole note, which fills the 4/4 bar with one beat.
            song.addBar({ { noteBeat(0, fretNote(0), -2) } }, h);
        }
        importBytes(song.encode());
        std::vector<BarLineType> types;
        for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure()) {
            types.push_back(m->endBarLineType());
        }
        EXPECT_EQ(types, c.expected);
        // the double bar line inside the piece survives saving
        score->doLayout();
        std::unique_ptr<MasterScore> back = reread(score.get());
        int i = 0;
        // Stops after two bars; the line of the third is compared in the imported score only.
        for (Measure* m = back->firstMeasure(); m && i < 2; m = m->nextMeasure(), ++i) {
            EXPECT_EQ(m->endBarLineType(), c.expected[size_t(i)]) << i;
        }
    }
}

TEST_F(GpFinishing, PartScoresGetATablatureStaff)
{
    GpSong song;
    GpTrack guitar;
    guitar.name = "Guitar";
    GpTrack hidden;
    hidden.name = "@hidden";
    GpTrack bass;
    bass.name = "Bass";
    bass.strings = 4;
    // The tuning array has seven places whatever the number of strings. The four of the bass come
    // first and zeros fill the rest, which strings = 4 keeps out of use.
    const int bassTuning[] = { 43, 38, 33, 28, 0, 0, 0 };
    std::copy(std::begin(bassTuning), std::end(bassTuning), bass.tuning);
    GpTrack unnamed;
    unnamed.name = "";
    GpTrack drums;
    drums.name = "Drums";
    // Channel 10 makes the track percussion, so its fret 38 below stands for a drum and not for a
    // place on a string.
    drums.channel = 10;
    song.tracks = { guitar, hidden, bass, unnamed, drums };
    // One beat list per track in track order, the "@" track included. The frets 1, 2, 3, 4 and 38
    // differ so that a note tells which track it came from.
    song.addBar({ { noteBeat(0, fretNote(1)) }, { noteBeat(1, fretNote(2)) }, { noteBeat(0, fretNote(3)) },
                  { noteBeat(0, fretNote(4)) }, { noteBeat(0, fretNote(38)) } });
    importBytes(song.encode());

    // the "@" part is gone with its music; the bass' note is now on staff 1
    ASSERT_EQ(score->parts().size(), 4);
    ASSERT_EQ(score->nstaves(), 4);
    // VOICES is the first track of staff 1. Fret 2 here would mean that the hidden track's music
    // had stayed while its part was removed.
    EXPECT_EQ(firstNote(score.get(), VOICES)->fret(), 3);
    // The name stays empty in the score itself; the title "Part 3" belongs to the excerpt alone.
    EXPECT_EQ(score->parts()[2]->partName(), "");

    ASSERT_EQ(score->excerpts().size(), 4);
    // Places are counted without the hidden track, which makes the unnamed one the third. A null
    // tabPreset marks the drums, which get no tablature and so keep one staff.
    const struct {
        const char* title;
        int staves;
        const char* tabPreset;
        int lines;
    } expected[] = {
        { "Guitar", 2, "tab6StrCommon", 6 },
        { "Bass", 2, "tab4StrCommon", 4 },
        // a part without a name is named by its place
        { "Part 3", 2, "tab6StrCommon", 6 },
        { "Drums", 1, nullptr, 0 },
    };
    for (int i = 0; i < 4; ++i) {
        const Excerpt* ex = score->excerpts()[i];
        const Score* ps = ex->partScore();
        EXPECT_EQ(ex->title(), expected[i].title);
        ASSERT_EQ(ps->nstaves(), expected[i].staves) << i;
        // as the part style has them
        EXPECT_TRUE(ps->styleB(Sid::createMultiMeasureRests));
        EXPECT_EQ(ps->first()->type(), ElementType::VBOX);
        if (expected[i].tabPreset) {
            const StaffType* tab = ps->staff(1)->staffType(Fraction(0, 1));
            EXPECT_EQ(tab->group(), StaffGroup::TAB) << i;
            EXPECT_EQ(tab->xmlName(), StaffType::presetFromXmlName(expected[i].tabPreset)->xmlName()) << i;
            EXPECT_EQ(tab->lines(), expected[i].lines) << i;
            // Guards the front() below. The span of 2 joins the standard staff and the tablature
            // under it.
            ASSERT_FALSE(ps->staff(0)->brackets().isEmpty()) << i;
            EXPECT_EQ(ps->staff(0)->brackets().front()->bracketSpan(), 2) << i;
            // the tablature holds the part's note
            const std::vector<Chord*> tabChords = chords(const_cast<Score*>(ps), VOICES);
            ASSERT_EQ(tabChords.size(), 1u) << i;
            // Equal pitches on both staves show that the tablature carries the same note, not just
            // one of its own at the same place.
            EXPECT_EQ(tabChords.front()->notes().front()->pitch(),
                      chords(const_cast<Score*>(ps), 0).front()->notes().front()->pitch());
        } else {
            EXPECT_EQ(ps->staff(0)->staffType(Fraction(0, 1))->group(), StaffGroup::PERCUSSION);
        }
    }
    score->doLayout();
}

TEST_F(GpFinishing, SavedScoreReopensWithPartsTablatureAndTempo)
{
    GpSong song;
    GpTrack bass;
    bass.name = "Bass";
    bass.strings = 4;
    const int bassTuning[] = { 43, 38, 33, 28, 0, 0, 0 };
    std::copy(std::begin(bassTuning), std::end(bassTuning), bass.tuning);
    // The default track comes first, which puts the bass at index 1 of the excerpts read back.
    song.tracks = { GpTrack(), bass };
    song.tempo = 96;
    song.title = "Saved";
    for (int i = 0; i < 3; ++i) {
        // One whole note per bar and track; index 3 is the lowest of the bass' four strings. Three
        // bars therefore give the three tablature chords expected after reopening.
        song.addBar({ { noteBeat(0, fretNote(i), -2) }, { noteBeat(3, fretNote(i), -2) } });
    }
    importBytes(song.encode());
    score->doLayout();
    std::unique_ptr<MasterScore> back = reread(score.get());
    back->doLayout();
    ASSERT_EQ(back->parts().size(), 2);
    EXPECT_EQ(textOf(back->first(), Tid::TITLE), "Saved");
    // The tempo map counts beats per second: 96 a minute is 1.6.
    EXPECT_NEAR(back->tempomap()->tempo(0), 96.0 / 60.0, 1e-9);
    ASSERT_EQ(back->excerpts().size(), 2);
    const Score* bassPart = back->excerpts()[1]->partScore();
    ASSERT_NE(bassPart, nullptr);
    ASSERT_EQ(bassPart->nstaves(), 2);
    EXPECT_EQ(bassPart->staff(1)->staffType(Fraction(0, 1))->group(), StaffGroup::TAB);
    EXPECT_EQ(bassPart->staff(1)->lines(Fraction(0, 1)), 4);
    EXPECT_EQ(chords(const_cast<Score*>(bassPart), VOICES).size(), 3u);

    // and saved again, the same file
    QByteArray first;
    QByteArray second;
    QBuffer b1(&first);
    b1.open(QIODevice::WriteOnly);
    ASSERT_TRUE(back->saveFile(&b1, false));
    // Both files compared are written from reopened scores, the second after one more round trip.
    // Anything that saving or reading changes each time would show as a difference in the bytes.
    std::unique_ptr<MasterScore> again = reread(back.get());
    QBuffer b2(&second);
    b2.open(QIODevice::WriteOnly);
    ASSERT_TRUE(again->saveFile(&b2, false));
    EXPECT_EQ(first, second);
}

class GpCorpus : public GpImportFixture
{
};

// Files written by the program itself import, lay out and survive saving.
TEST_F(GpCorpus, Version3FilesImportLayOutAndReopen)
{
    const QDir corpus(QString(GUITARPRO_CORPUS_DIR) + "/guitarpro3");
    const QStringList files = corpus.entryList({ "*.gp3" }, QDir::Files, QDir::Name);
    // An empty or absent directory gives an empty list, and the test is then skipped instead of
    // failing where the songs are not installed.
    if (files.isEmpty()) {
        GTEST_SKIP() << "no files in " << qPrintable(corpus.path());
    }
    for (const QString& f : files) {
        SCOPED_TRACE(qPrintable(f));
        // Ends the whole test at the first file that does not import, as the checks after it need
        // a score; the files behind it in name order are then not tried.
        ASSERT_EQ(import(corpus.filePath(f)), ScoreFileError::NoError) << qPrintable(Canzo::lastError);
        EXPECT_GE(score->nstaves(), 1);
        EXPECT_EQ(score->excerpts().size(), score->parts().size());
        score->doLayout();
        std::unique_ptr<MasterScore> back = reread(score.get());
        back->doLayout();
        EXPECT_EQ(back->nstaves(), score->nstaves());
        EXPECT_EQ(back->nmeasures(), score->nmeasures());
    }
}
