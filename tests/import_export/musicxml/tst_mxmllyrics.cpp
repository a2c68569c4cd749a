// Lyrics of MusicXML notes: verses by number, syllables, melisma extenders
// and the lyrics refused.

#include <QBuffer>

#include "testutil.h"

#include "notes/chord.h"
#include "notes/chordrest.h"
#include "text/lyrics.h"
#include "model/measure.h"
#include "musicxmlparserpass1.h"
#include "musicxmlparserpass2.h"
#include "mxmlimportfixture.h"
#include "mxmllogger.h"
#include "model/score.h"
#include "model/segment.h"

namespace tst_mxmllyrics {

using namespace Cv;

// Each string becomes one measure of the single part P1, numbered from 1. The attributes go into
// the first measure alone: one division to the quarter and 4/4, so a duration of 1 is a quarter
// and four notes of n() fill a measure.
QByteArray onePart(const QStringList& measures)
{
    QString doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.1\">\n<part-list>\n"
                  + CvTest::scorePart("P1") + "</part-list>\n<part id=\"P1\">";
    for (int i = 0; i < measures.size(); ++i) {
        // The number goes in first and the two texts together after it, so a percent sign inside a
        // measure's text is not taken for a place to fill.
        doc += QString("<measure number=\"%1\">%2%3</measure>").arg(i + 1)
                   .arg(i == 0 ? "<attributes><divisions>1</divisions><time><beats>4</beats><beat-type>4</beat-type></time>"
                                 "</attributes>" : "", measures.at(i));
    }
    return (doc + "</part>\n</score-partwise>\n").toUtf8();
}

QString n(const QString& lyrics = QString())
{
    return "<note><pitch><step>C</step><octave>4</octave></pitch><duration>1</duration><voice>1</voice><type>quarter</type>"
           + lyrics + "</note>";
}

// A null number leaves the attribute out; an empty one that is not null would still be written.
QString lyric(const QString& number, const QString& children)
{
    return (number.isNull() ? QString("<lyric>") : "<lyric number=\"" + number + "\">") + children + "</lyric>";
}

class MxmlLyrics : public CvTest::MxmlImportFixture
{
protected:
    // Every lyric: onset, verse, text, syllabic and melisma length.
    QStringList lyrics() const
    {
        QStringList l;
        for (Segment* s = score->firstMeasure()->first(SegmentType::ChordRest); s; s = s->next1(SegmentType::ChordRest)) {
            // Element 0 is voice 1 of the top staff. A segment may hold nothing there; the cast
            // keeps a null pointer null, so the check below catches it.
            const ChordRest* cr = static_cast<const ChordRest*>(s->element(0));
            if (!cr) {
                continue;
            }
            for (const Lyrics* ly : cr->lyrics()) {
                l.append(QString("%1 v%2 '%3' %4 %5").arg(s->tick().print()).arg(ly->no()).arg(ly->xmlText())
                         .arg(int(ly->syllabic())).arg(ly->ticks().print()));
            }
        }
        return l;
    }
};

TEST_F(MxmlLyrics, VersesSyllablesAndRefusals)
{
    const QString text = "<syllabic>single</syllabic><text>%1</text>";
    // Verses follow the order of the numbers as texts, "1", "10", "2", so the lyric numbered 10
    // becomes verse 1 and the one numbered 2 becomes verse 2. Of two lyrics with the same number
    // the first stays.
    const struct {
        const char* name;
        QString measure;
        QStringList lyrics;
        QStringList errors;
    } cases[] = {
        { "numbers as texts", n(lyric("1", text.arg("a")) + lyric("2", text.arg("b")) + lyric("10", text.arg("c"))) + n() + n() + n(),
          { "0/1 v0 'a' 0 0/1", "0/1 v1 'c' 0 0/1", "0/1 v2 'b' 0 0/1" }, {} },
        { "no number", n(lyric(QString(), text.arg("a"))) + n() + n() + n(), { "0/1 v0 'a' 0 0/1" }, {} },
        { "elision joins", n(lyric("1", "<syllabic>begin</syllabic><text>A</text><elision>_</elision><text>B</text>")) + n() + n() + n(),
          { "0/1 v0 'A_B' 1 0/1" }, {} },
        { "empty text", n(lyric("1", "<text></text>")) + n() + n() + n(), {}, {} },
        { "duplicate number", n(lyric("1", text.arg("a")) + lyric("1", text.arg("b"))) + n() + n() + n(),
          { "0/1 v0 'a' 0 0/1" }, { "duplicate lyrics number (1)" } },
    };
    for (const auto& c : cases) {
        ASSERT_EQ(runPasses(onePart({ c.measure })), ScoreFileError::NoError) << c.name;
        EXPECT_EQ(lyrics(), c.lyrics) << c.name << ": " << qPrintable(lyrics().join(", "));
        EXPECT_EQ(errors, c.errors) << c.name;
    }

    // eighteen verses: the one past sixteen is refused
    QString many;
    // Padded to two digits, 01 to 18, because texts are compared: unpadded, 10 would come before
    // 2. Verses count from 0, so 0 to 16 are seventeen lyrics and the eighteenth is over the
    // limit.
    for (int i = 1; i <= 18; ++i) {
        many += lyric(QString("%1").arg(i, 2, 10, QChar('0')), text.arg(i));
    }
    ASSERT_EQ(runPasses(onePart({ n(many) + n() + n() + n() })), ScoreFileError::NoError);
    EXPECT_EQ(lyrics().size(), 17);
    EXPECT_EQ(errors, QStringList({ "too much lyrics (>16)" }));
}

TEST_F(MxmlLyrics, ExtendersReachTheLastChordUnderThem)
{
    // The chords start at 0, 1/4, 1/2 and 3/4. The first extender stops before the chord that has
    // the next lyric, so it is 1/2 long. The second has no stop and runs from 3/4 to the last
    // chord of measure 2 at 7/4, a length of 1/1.
    const QString m = n(lyric("1", "<text>la</text><extend/>")) + n() + n() + n(lyric("1", "<text>di</text><extend type=\"start\"/>"));
    ASSERT_EQ(runPasses(onePart({ m, n() + n() + n() + n() })), ScoreFileError::NoError);
    // the first reaches the start of the third chord, the open one the last chord of the part
    EXPECT_EQ(lyrics(), QStringList({ "0/1 v0 'la' 0 1/2", "3/4 v0 'di' 0 1/1" })) << qPrintable(lyrics().join(", "));
}

TEST_F(MxmlLyrics, GraceNotesKeepNoLyrics)
{
    // A grace note has no duration, so the four quarters after it still fill the measure from tick
    // 0.
    const QString grace = "<note><grace slash=\"yes\"/><pitch><step>D</step><octave>4</octave></pitch><voice>1</voice>"
                          "<type>eighth</type>" + lyric("1", "<text>g</text>") + "</note>";
    ASSERT_EQ(runPasses(onePart({ grace + n(lyric("1", "<text>a</text>")) + n() + n() + n() })), ScoreFileError::NoError);
    EXPECT_EQ(lyrics(), QStringList({ "0/1 v0 'a' 0 0/1" })) << qPrintable(lyrics().join(", "));
    const Chord* main = static_cast<const Chord*>(score->firstMeasure()->first(SegmentType::ChordRest)->element(0));
    ASSERT_TRUE(main && main->type() == ElementType::CHORD);
    // The grace note hangs on the main chord instead of standing in the track as a chord of its
    // own. Its D4 is (4 + 1) * 12 + 2 = 62.
    ASSERT_EQ(main->graceNotes().size(), 1u);
    EXPECT_EQ(main->graceNotes().front()->upNote()->pitch(), 62);
    EXPECT_TRUE(main->graceNotes().front()->lyrics().empty());
    EXPECT_EQ(errors, QStringList({ "ignoring lyrics on grace notes" }));
}

}  // namespace tst_mxmllyrics
