// Broken and hostile Guitar Pro 6 and 7 files: each is refused as bad
// format with a reason, or read as far as it makes sense, without hanging.

#include "gpiffixture.h"

using namespace Cv;
using namespace CvTest;

class GpifHostileFiles : public GpifFixture
{
protected:
    static GpifDoc song(const QString& masterBar = "<Time>4/4</Time>")
    {
        GpifDoc d = oneTrack({ masterBar });
        d.bars[0] = GpifDoc::bar(0, "0 -1 -1 -1");
        d.voices << GpifDoc::voice(0, "0");
        d.beats << GpifDoc::beat(0, 0, "0");
        d.notes << GpifDoc::fretNote(0, 0, 3);
        d.rhythms << GpifDoc::rhythm(0, "Quarter");
        return d;
    }
};

TEST_F(GpifHostileFiles, RefusedWithAReason)
{
    const QByteArray good = song().xml();
    auto with = [](const QString& from, const QString& to) {
        QByteArray x = song().xml();
        x.replace(from.toUtf8(), to.toUtf8());
        return x;
    };
    QByteArray deep;
    for (int i = 0; i < 100000; ++i) {
        deep += "<a>";
    }
    const QByteArray fs = bcfs(good);
    BitOut huge;
    // each back-reference appends 32767 zero bytes
    for (int i = 0; i < 3000; ++i) {
        huge.reference(32767, 32767, 15);
    }
    const struct {
        const char* what;
        QByteArray file;
        QString reason;
    } cases[] = {
        { "neither header", "PK\3\4whatever", "not a Guitar Pro 6 file" },
        { "cut in the header", "BCF", "not a Guitar Pro 6 file" },
        // the size, cut off, reads as 0: an empty document
        { "cut in sector 1", fs.left(4 + 4096 + 100), "score.gpif: line 1, column 1: unexpected end of file" },
        { "cut in the block list", fs.left(4 + 4096 + 150), "no score.gpif in the file" },
        { "no score.gpif", bcfs({ { "misc.xml", good, -1, {} } }), "no score.gpif in the file" },
        { "member larger than its blocks", bcfs({ { "score.gpif", good, 100000, {} } }), "no score.gpif in the file" },
        { "unpacks past the limit", bcfz(huge), "the Guitar Pro 6 file unpacks to more than 64 MiB" },
        { "not well-formed", bcfs("<GPIF><Score></GPIF>"), "score.gpif: line 1, column 20: tag mismatch" },
        { "nested 100000 deep", bcfs(deep), "score.gpif: elements nested deeper than 256" },
        { "time 6/0", bcfs(with("<Time>4/4", "<Time>6/0")), "master bar 1: time signature 6/0" },
        { "time 0/4", bcfs(with("<Time>4/4", "<Time>0/4")), "master bar 1: time signature 0/4" },
        { "time 3/-4", bcfs(with("<Time>4/4", "<Time>3/-4")), "master bar 1: time signature 3/-4" },
        { "key 100", bcfs(with("<Time>4/4</Time>", "<Time>4/4</Time><Key><A>100</A></Key>")), "master bar 1: key 100" },
        { "200 strings", bcfs(with("40 45 50 55 59 64", QString("40 ").repeated(199) + "40")),
          "track \"Guitar\": 200 strings" },
        { "tuning pitch 300", bcfs(with("40 45", "300 45")), "track \"Guitar\": tuning pitch 300" },
        { "unknown note length", bcfs(with("Quarter", "Quaver")), "Error - unknown note length: Quaver" },
        { "tuplet den 0", bcfs(with("</NoteValue>", "</NoteValue><PrimaryTuplet num=\"3\" den=\"0\"/>")),
          "rhythm 0: tuplet 3/0" },
        { "tuplet num 0", bcfs(with("</NoteValue>", "</NoteValue><PrimaryTuplet num=\"0\" den=\"2\"/>")),
          "rhythm 0: tuplet 0/2" },
        { "a million dots", bcfs(with("</NoteValue>", "</NoteValue><AugmentationDot count=\"1000000\"/>")),
          "rhythm 0: 1000000 dots" },
        { "midi 300", bcfs(with("<Property name=\"String\">", "<Property name=\"Midi\"><Number>300</Number></Property>"
                                                               "<Property name=\"String\">")),
          "note 0: pitch 300" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(import(write("hostile.gpx", c.file)), ScoreFileError::BadFormat) << c.what;
        EXPECT_EQ(Canzo::lastError, c.reason) << c.what;
    }
}

TEST_F(GpifHostileFiles, HandledAsFarAsTheyGo)
{
    // a stored length of 2^31-1 over a short stream stops at its end
    QByteArray packed = bcfzLiteral(bcfs(song().xml()));
    packed.replace(4, 4, le32(0x7fffffff));
    gpx(song());
    importBytes(packed, "long.gpx");
    EXPECT_EQ(chords(score.get(), 0).size(), 1u);

    // more bar ids than staves: the extra ones are ignored
    GpifDoc extra = song();
    extra.masterBars[0] = GpifDoc::masterBar("0 7 8 9");
    gpx(extra);
    EXPECT_EQ(score->nstaves(), 1);

    // one beat named 100000 times: the measure grows to 64 times its time
    // signature to hold them, and the rest is dropped
    GpifDoc many = song();
    many.voices[0] = GpifDoc::voice(0, QString("0 ").repeated(99999) + "0");
    gpx(many);
    EXPECT_EQ(chords(score.get(), 0).size(), 256u);
    EXPECT_EQ(score->firstMeasure()->ticks(), Fraction(64, 1));

    // a note on a string the guitar lacks is dropped, the rest of the file read
    GpifDoc string9 = song();
    string9.beats[0] = GpifDoc::beat(0, 0, "0 1");
    string9.notes << GpifDoc::fretNote(1, 9, 3);
    gpx(string9);
    ASSERT_EQ(chords(score.get(), 0).size(), 1u);
    EXPECT_EQ(chords(score.get(), 0)[0]->notes().size(), 1u);

    // a beat without a rhythm adds nothing of no length
    GpifDoc noRhythm = song();
    noRhythm.beats[0] = "<Beat id=\"0\"><Notes>0</Notes></Beat>";
    gpx(noRhythm);
    EXPECT_TRUE(chords(score.get(), 0).empty());
    for (ChordRest* cr : chordRests(score.get(), 0)) {
        EXPECT_GT(cr->ticks(), Fraction(0, 1));
    }

    // a barre above fret 36 gets no text
    GpifDoc barre = song();
    barre.beats[0] = GpifDoc::beat(0, 0, "0", "<Properties><Property name=\"BarreFret\"><Fret>2147483647</Fret>"
                                             "</Property></Properties>");
    gpx(barre);
    ASSERT_EQ(chords(score.get(), 0).size(), 1u);
    EXPECT_TRUE(chords(score.get(), 0)[0]->notes()[0]->el().empty());
}

TEST_F(GpifHostileFiles, BrokenVersion7Archives)
{
    const QByteArray doc = song().xml();
    const struct {
        const char* what;
        QByteArray file;
        QString reason;
    } cases[] = {
        { "no zip", "BCFZ not a zip at all", "not a Guitar Pro 7 file" },
        { "no score member", GpifDoc::zip({ { "Content/other.xml", doc } }), "no Content/score.gpif in the file" },
        { "escaping names", GpifDoc::zip({ { "../x", doc }, { "/etc/x", doc } }), "no Content/score.gpif in the file" },
        { "bad document", GpifDoc::zip({ { "Content/score.gpif", "<GPIF>" } }),
          "score.gpif: line 1, column 7: unexpected end of file" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(import(write("hostile.gp", c.file)), ScoreFileError::BadFormat) << c.what;
        EXPECT_EQ(Canzo::lastError, c.reason) << c.what;
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("x")));
    // a member over the limit is refused before it is inflated
    const QByteArray big = GpifDoc::zip({ { "Content/score.gpif", QByteArray((64 << 20) + 10, ' ') } });
    EXPECT_EQ(import(write("big.gp", big)), ScoreFileError::BadFormat);
    EXPECT_EQ(Canzo::lastError, "Content/score.gpif unpacks to more than 64 MiB");
}
