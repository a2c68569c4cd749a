// The second pass fills the measures: notes, chords and rests in their
// voices and staves, grace notes, beams and tuplets, the notes' appearance,
// accidentals, tempo and tremolos; the score survives saving.

#include <QRegularExpression>

#include "notes/accidental.h"
#include "notes/beam.h"
#include "notes/chord.h"
#include "model/measure.h"
#include "mxmlimportfixture.h"
#include "mxmlpass2fixture.h"
#include "notes/note.h"
#include "model/segment.h"
#include "style/style.h"
#include "symbols/symbol.h"
#include "text/tempotext.h"
#include "notes/tremolo.h"
#include "notes/tuplet.h"

namespace tst_mxmlpass2 {

// The source writes one voice after another with backup between them, while the expected list runs
// by time and then by track. A staff takes four tracks, so voice 5 on staff 2 comes out as t4.
// With two divisions to the quarter a 3/4 measure holds six, which is why backup(6) returns to its
// start.
TEST_F(MxmlPass2, NotesChordsAndRestsInVoicesAndStaves)
{
    // The D fills only four of the six divisions, so backup(4) is enough to reach the measure
    // start again for staff 2. The rest there is typed whole but lasts six divisions, the length
    // of a 3/4 measure, and is expected as a measure rest.
    const QString m1 = attrs(2, time("3", "4") + "<staves>2</staves>")
                       + n("C", 4, 2, "quarter", "<voice>1</voice>")
                       + n("E", 4, 2, "quarter", "<voice>1</voice>")
                       + n("G", 4, 2, "quarter", QString(), "<chord/>")   // no voice: the one before
                       + rest(2, "<voice>1</voice><type>quarter</type>")
                       + backup(6)
                       + n("D", 5, 4, "half", "<voice>2</voice>", QString()) + backup(4)
                       + rest(6, "<voice>5</voice><type>whole</type><staff>2</staff>");
    // Voice 1 takes 3 + 1 + 2 divisions. Its B flat names staff 2 but keeps track 0, so it is
    // listed at 1/2 with move1. After the backup, the note with neither pitch nor rest leaves no
    // entry and only moves time by two divisions. The C of voice 5 therefore starts at 1/4, and
    // the gap before it on track 4 becomes an invisible rest.
    const QString m2 = n("F", 4, 3, "quarter", "<dot/><voice>1</voice>", "") + n("A", 4, 1, "eighth", "<voice>1</voice><alter>0</alter>")
                       + "<note><pitch><step>B</step><alter>-1</alter><octave>3</octave></pitch><duration>2</duration><voice>1</voice>"
                         "<type>quarter</type><staff>2</staff></note>"
                       + backup(6) + "<note print-spacing=\"no\"><duration>2</duration><voice>2</voice></note>"
                       + n("C", 3, 4, "half", "<voice>5</voice><staff>2</staff>");
    // A failed import has to end the test here, because everything below reads the score it should
    // have filled.
    ASSERT_EQ(import(write("voices.xml", onePart({ m1, m2 }))), ScoreFileError::NoError);
    EXPECT_TRUE(score->sanityCheck(QString()));
    const QStringList expected {
        "m1 t0 @0 quarter 1/4 60", "m1 t1 @0 half 1/2 74", "m1 t4 @0 measure 3/4 rest",
        "m1 t0 @1/4 quarter 1/4 64 67",
        "m1 t0 @1/2 quarter 1/4 rest",
        "m2 t0 @0 quarter 3/8 65", "m2 t4 @0 quarter 1/4 rest invisible",
        "m2 t4 @1/4 half 1/2 48",
        "m2 t0 @3/8 eighth 1/8 69",
        "m2 t0 @1/2 quarter 1/4 58 move1",
    };
    EXPECT_EQ(listing(score.get()), expected);
    // reading the saved score fills the second voice's end
    QStringList filled = expected;
    // The half note D ends at 1/2 of a 3/4 measure, which leaves a quarter open on track 1. Index
    // 5 puts its rest behind the track 0 entry of the same time and ahead of measure 2, as the
    // order by time and track demands.
    filled.insert(5, "m1 t1 @1/2 quarter 1/4 rest");
    EXPECT_EQ(reread(), filled);
}

// A chord note starts with the note before it, even when that note is in another voice. The C has
// moved time to the end of the measure, yet F and A are expected at 0, joined into one chord on
// track 1. A reader that looked for an earlier chord in voice 2 would find none to add them to.
TEST_F(MxmlPass2, ChordNotesInAVoiceOfTheirOwn)
{
    // the second voice has no note but those of the chord
    const QString m1 = attrs(1, time("4", "4")) + n("C", 5, 4, "whole", "<voice>1</voice>")
                       + n("F", 4, 4, "whole", "<voice>2</voice>", "<chord/>")
                       + n("A", 4, 4, "whole", "<voice>2</voice>", "<chord/>");
    ASSERT_EQ(import(write("chordvoices.xml", onePart({ m1 }))), ScoreFileError::NoError);
    EXPECT_TRUE(score->sanityCheck(QString()));
    const QStringList expected { "m1 t0 @0 whole 1/1 72", "m1 t1 @0 whole 1/1 65 69" };
    EXPECT_EQ(listing(score.get()), expected);
    EXPECT_EQ(reread(), expected);
}

TEST_F(MxmlPass2, MeasureWalkMessages)
{
    // One division is a quarter here. Going back two after a single quarter would land before the
    // measure, so time stops at 0 and the E still starts there. In the last row the G of voice 5
    // is dropped but its quarter still counts, so the A that follows starts at 1/4; were it not
    // counted, the A would collide with the C at 0.
    const struct {
        const char* name;
        QString measure;
        QStringList errors;
        QStringList chords;
    } cases[] = {
        { "backup to the start", attrs(1) + n("C", 4, 1, "quarter") + backup(1) + n("E", 4, 1, "quarter", "<voice>2</voice>"),
          {}, { "m1 t0 @0 quarter 1/4 60", "m1 t1 @0 quarter 1/4 64" } },
        { "backup beyond the start", attrs(1) + n("C", 4, 1, "quarter") + backup(2) + n("E", 4, 1, "quarter", "<voice>2</voice>"),
          { "backup beyond measure start" }, { "m1 t0 @0 quarter 1/4 60", "m1 t1 @0 quarter 1/4 64" } },
        { "forward moves time", attrs(1) + "<forward><duration>1</duration></forward>" + n("C", 4, 1, "quarter"),
          {}, { "m1 t0 @0 quarter 1/4 rest invisible", "m1 t0 @1/4 quarter 1/4 60" } },
        { "unmapped voice still moves time", attrs(1) + n("C", 4, 1, "quarter", "<voice>1</voice>") + backup(1)
          + n("D", 4, 1, "quarter", "<voice>2</voice>") + backup(1) + n("E", 4, 1, "quarter", "<voice>3</voice>") + backup(1)
          + n("F", 4, 1, "quarter", "<voice>4</voice>") + backup(1) + n("G", 4, 1, "quarter", "<voice>5</voice>")
          + n("A", 4, 1, "quarter", "<voice>1</voice>"),
          { "could not map staff 1 voice '5'",
            "voice 5 of part \"P1\" (P1) left out in measure 1, a staff holds at most four voices" },
          { "m1 t0 @0 quarter 1/4 60", "m1 t1 @0 quarter 1/4 62", "m1 t2 @0 quarter 1/4 64", "m1 t3 @0 quarter 1/4 65",
            "m1 t0 @1/4 quarter 1/4 69" } },
    };
    for (const auto& c : cases) {
        ASSERT_EQ(run(onePart({ c.measure })), ScoreFileError::NoError) << c.name;
        // Only messages on these three subjects are compared, so another kind of message does not
        // fail a row. The order of the remaining ones still matters: the mapping failure comes
        // before the report that the voice is left out.
        QStringList found = errors.filter(QRegularExpression("backup|could not map|left out"));
        EXPECT_EQ(found, c.errors) << c.name;
        QStringList chords = listing(score.get());
        EXPECT_EQ(chords, c.chords) << c.name;
    }
}

// A trio sonata whose cello part holds a fifth voice on its staff in
// measure 8: the four voices the staff can hold are read, and the import
// says, once, which voice of which part and measure it leaves out.
TEST_F(MxmlPass2, FifthVoiceOfAStaffIsReportedWithPartAndMeasure)
{
    // The message names the part as well as the measure, so two parts are needed to show that the
    // right one is named. P1 carries the same measures without extra voices and should cause no
    // report.
    QString doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.1\">\n<part-list>\n"
                  + CvTest::scorePart("P1", "") + "<score-part id=\"P2\"><part-name>Violoncello</part-name></score-part>\n"
                  + "</part-list>\n";
    for (const char* id : { "P1", "P2" }) {
        doc += QString("<part id=\"%1\">\n").arg(id);
        for (int m = 1; m <= 8; ++m) {
            // Divisions and time signature are given once per part, in its first measure. In 1/4
            // time a single quarter fills a measure, so each further voice needs just one
            // backup(1).
            QString body = m == 1 ? attrs(1, time("1", "4")) : QString();
            body += n("C", 4, 1, "quarter", "<voice>1</voice>");
            if (m == 8 && QString(id) == "P2") {
                const char* steps[] = { "D", "E", "F", "G" };
                // Voices 2 to 5 take D, E, F and G, as steps[v - 2] maps voice 2 to index 0 and
                // voice 5 to index 3. Voice 1 already holds the C, so G is the note that finds no
                // place.
                for (int v = 2; v <= 5; ++v) {
                    body += backup(1) + n(steps[v - 2], 4, 1, "quarter", QString("<voice>%1</voice>").arg(v));
                }
                // the fifth voice again: said once
                body += backup(1) + n("A", 3, 1, "quarter", "<voice>5</voice>", "<chord/>");
            }
            doc += QString("<measure number=\"%1\">%2</measure>\n").arg(m).arg(body);
        }
        doc += "</part>\n";
    }
    doc += "</score-partwise>\n";

    // A message handler is a plain function pointer, so the lambda below cannot capture and has to
    // write to a static list. The list outlives the test, hence the clearing before use when the
    // test is repeated in one process.
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& m) {
        if (type == QtWarningMsg) {
            warnings.append(m);
        }
    });
    const ScoreFileError res = import(write("trio.xml", doc.toUtf8()));
    // The former handler goes back before the result is asserted. A failing ASSERT_EQ returns from
    // the test at once and would otherwise leave the lambda installed for the tests that follow.
    qInstallMessageHandler(previous);
    ASSERT_EQ(res, ScoreFileError::NoError);
    const QString said = "voice 5 of part \"Violoncello\" (P2) left out in measure 8, a staff holds at most four voices";
    // Comparing the whole list, not just looking for the text, also proves the report is not
    // repeated, although voice 5 has two notes in measure 8.
    EXPECT_EQ(warnings.filter("left out"), QStringList({ "MusicXML import: " + said }));
    const QStringList cello = listing(score.get()).filter("m8 t");
    // The filter picks measure 8 of both parts. Track 0 is the C of P1; the cello is the second
    // staff and so starts at track 4, with voices 1 to 4 on t4 to t7. The pitches 60, 62, 64 and
    // 65 show that G, 67, is absent.
    EXPECT_EQ(cello, QStringList({ "m8 t0 @0 quarter 1/4 60", "m8 t4 @0 quarter 1/4 60", "m8 t5 @0 quarter 1/4 62",
                                   "m8 t6 @0 quarter 1/4 64", "m8 t7 @0 quarter 1/4 65" }));

    // the reader's log says it too
    ASSERT_EQ(run(doc.toUtf8()), ScoreFileError::NoError);
    EXPECT_EQ(errors.filter("left out").size(), 1);
}

// The two documents given to run differ in their root element, and the score-timewise one is
// refused with a format error. The refusal must come before any notes are placed: the score keeps
// its single measure, and the listing is empty.
TEST_F(MxmlPass2, TimewiseSecondDocumentLeavesTheScore)
{
    const QByteArray doc = onePart({ attrs(1) + n("C", 4, 4, "whole") });
    ASSERT_EQ(run(doc, onePart({ "" }, "score-timewise")), ScoreFileError::BadFormat);
    EXPECT_EQ(errors, QStringList({ "this is not a MusicXML score-partwise file" }));
    EXPECT_EQ(listing(score.get()), QStringList());
    EXPECT_EQ(score->nmeasures(), 1);
}

// A rest typed whole has two readings, and the time signature decides. Lasting three divisions in
// 3/4 it fills a measure shorter than a whole note and becomes a measure rest; lasting four in 4/4
// its length equals its type, and it stays an ordinary whole rest.
TEST_F(MxmlPass2, WholeRestsAndMeasureRests)
{
    for (const QString& sig : { QString("3"), QString("4") }) {
        // With one division to the quarter, the number of beats is also the duration that fills
        // the measure, so the same string serves for both.
        ASSERT_EQ(import(write("rest.xml", onePart({ attrs(1, time(sig, "4")) + rest(sig.toInt(), "<type>whole</type>") }))),
                  ScoreFileError::NoError);
        EXPECT_EQ(listing(score.get()),
                  QStringList({ sig == "3" ? "m1 t0 @0 measure 3/4 rest" : "m1 t0 @0 whole 1/1 rest" }));
    }
}

TEST_F(MxmlPass2, GraceNotesBeamsAndTuplets)
{
    // Six divisions to the quarter let plain eighths (3) and triplet eighths (2) both be whole
    // numbers. A 2/4 measure is then 12 divisions, and measure 2 adds up as 3 + 3 + 2 + 2 and a
    // forward of 2.
    const QString triplet = "<time-modification><actual-notes>3</actual-notes><normal-notes>2</normal-notes></time-modification>";
    const QString m1 = attrs(6, time("2", "4"))
                       + "<note><grace/><pitch><step>C</step><octave>5</octave></pitch><voice>1</voice><type>eighth</type></note>"
                       + "<note><grace/><pitch><step>D</step><octave>5</octave></pitch><voice>1</voice><type>eighth</type></note>"
                       + "<note><grace/><pitch><step>E</step><octave>5</octave></pitch><voice>1</voice><type>eighth</type></note>"
                       + n("F", 4, 6, "quarter", "<voice>1</voice>") + n("G", 4, 6, "quarter", "<voice>1</voice>");
    // beamed eighths, then a triplet that lacks its last note
    const QString m2 = QString("<note><pitch><step>C</step><octave>4</octave></pitch><duration>3</duration><voice>1</voice>"
                                "<type>eighth</type><beam number=\"1\">begin</beam></note>"
                                "<note><pitch><step>D</step><octave>4</octave></pitch><duration>3</duration><voice>1</voice>"
                                "<type>eighth</type><beam number=\"1\">end</beam></note>")
                        + QString("<note><pitch><step>E</step><octave>4</octave></pitch><duration>2</duration><voice>1</voice>"
                                  "<type>eighth</type>%1<notations><tuplet type=\"start\"/></notations></note>"
                                  "<note><pitch><step>F</step><octave>4</octave></pitch><duration>2</duration><voice>1</voice>"
                                  "<type>eighth</type>%1</note>").arg(triplet)
                       + "<forward><duration>2</duration></forward>";
    // The marker %1 stands three times in the text, and a single arg call replaces every one of
    // them, so each note gets its time modification. This triplet has its stop mark, unlike that
    // of measure 2.
    const QString m3 = QString("<note><pitch><step>G</step><octave>4</octave></pitch><duration>2</duration><voice>1</voice>"
                               "<type>eighth</type>%1<notations><tuplet type=\"start\"/></notations></note>"
                               "<note><pitch><step>A</step><octave>4</octave></pitch><duration>2</duration><voice>1</voice>"
                               "<type>eighth</type>%1</note>"
                               "<note><pitch><step>B</step><octave>4</octave></pitch><duration>2</duration><voice>1</voice>"
                               "<type>eighth</type>%1<notations><tuplet type=\"stop\"/></notations></note>").arg(triplet)
                       + n("C", 5, 6, "quarter", "<voice>1</voice>");
    ASSERT_EQ(import(write("grace.xml", onePart({ m1, m2, m3 }))), ScoreFileError::NoError);
    EXPECT_TRUE(score->sanityCheck(QString()));
    // Grace notes take no time and are listed with a g in front of the main note's pitch. Tuplet
    // members keep their written 1/8, while their positions move by 1/12: 1/4, 1/3, 5/12. The rest
    // at 5/12 is the missing third member, put in for the forward.
    const QStringList expected {
        "m1 t0 @0 quarter 1/4 g72 g74 g76 65",
        "m1 t0 @1/4 quarter 1/4 67",
        "m2 t0 @0 eighth 1/8 60",
        "m2 t0 @1/8 eighth 1/8 62",
        "m2 t0 @1/4 eighth 1/8 64 tuplet3/2",
        "m2 t0 @1/3 eighth 1/8 65 tuplet3/2",
        "m2 t0 @5/12 eighth 1/8 rest tuplet3/2",
        "m3 t0 @0 eighth 1/8 67 tuplet3/2",
        "m3 t0 @1/12 eighth 1/8 69 tuplet3/2",
        "m3 t0 @1/6 eighth 1/8 71 tuplet3/2",
        "m3 t0 @1/4 quarter 1/4 72",
    };
    EXPECT_EQ(listing(score.get()), expected);
    // the beam of measure 2 holds its two chords; the triplets are a quarter long
    const Measure* m = score->firstMeasure()->nextMeasure();
    const ChordRest* first = static_cast<const ChordRest*>(m->first(SegmentType::ChordRest)->element(0));
    ASSERT_NE(first->beam(), nullptr);
    EXPECT_EQ(first->beam()->elements().size(), 2u);
    // Going back from the measure's last segment reaches the rest at 5/12. That it has a tuplet of
    // three elements lasting a quarter shows the filler was made a member, not just placed after
    // the two notes.
    const Tuplet* t = static_cast<const ChordRest*>(m->last()->prev(SegmentType::ChordRest)->element(0))->tuplet();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->ticks(), Fraction(1, 4));
    EXPECT_EQ(t->elements().size(), 3u);
    EXPECT_EQ(reread(), expected);
}

// The count decides where the next break goes: a rest of 3 starting at measure 5 covers 5, 6 and
// 7, so breaks are due at 5 and at 5 + 3 = 8. A count of 1 in measure 2 gives a message and no
// break at all.
TEST_F(MxmlPass2, MultipleRestBreaksAfterItsCount)
{
    QStringList measures;
    for (int i = 1; i <= 9; ++i) {
        const QString style = i == 5 ? "<measure-style><multiple-rest>3</multiple-rest></measure-style>"
                              : i == 2 ? "<measure-style><multiple-rest>1</multiple-rest></measure-style>" : QString();
        measures.append(attrs(1, style) + rest(4, "<type>whole</type>"));
    }
    ASSERT_EQ(run(onePart(measures)), ScoreFileError::NoError);
    EXPECT_EQ(errors, QStringList({ "multiple-rest 1 not supported" }));
    QList<int> breaks;
    int i = 1;
    // The index runs along with the measure pointer, so the collected numbers are 1-based like
    // those in the source.
    for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure(), ++i) {
        if (m->breakMultiMeasureRest()) {
            breaks.append(i);
        }
    }
    EXPECT_EQ(breaks, QList<int>({ 5, 8 }));
    EXPECT_TRUE(score->styleB(Sid::createMultiMeasureRests));
}

TEST_F(MxmlPass2, NoteAppearance)
{
    // The four quarters each carry a different set of marks and are found again by position: 0,
    // 1/4, 1/2 and 3/4.
    const QString m1 = attrs(1)
                       + "<note color=\"#FF0000\" dynamics=\"100\"><pitch><step>C</step><octave>4</octave></pitch><duration>1</duration>"
                         "<type>quarter</type><notehead>diamond</notehead></note>"
                       + "<note><cue/><pitch><step>D</step><octave>4</octave></pitch><duration>1</duration><type>quarter</type></note>"
                       + "<note print-object=\"no\"><pitch><step>E</step><octave>4</octave></pitch><duration>1</duration>"
                         "<type size=\"cue\">quarter</type><stem>down</stem><notehead filled=\"no\" color=\"#00FF00\">x</notehead></note>"
                       + "<note><pitch><step>F</step><octave>4</octave></pitch><duration>1</duration><type>quarter</type><stem>none</stem></note>";
    ASSERT_EQ(import(write("look.xml", onePart({ m1 }))), ScoreFileError::NoError);
    const Note* c = chordAt(score.get(), Fraction(0, 1))->upNote();
    EXPECT_EQ(c->headGroup(), NoteHead::Group::HEAD_DIAMOND);
    EXPECT_EQ(c->color(), QColor("#FF0000"));
    EXPECT_EQ(c->veloType(), Note::ValueType::USER_VAL);
    // MusicXML gives dynamics as a percentage of a forte velocity of 90, so 100 comes to 90 and
    // not to 100.
    EXPECT_EQ(c->veloOffset(), 90);
    const Note* d = chordAt(score.get(), Fraction(1, 4))->upNote();
    EXPECT_TRUE(d->small());
    // A cue note is small and silent, whereas the E below is small only by the size of its type
    // and must still play.
    EXPECT_FALSE(d->play());
    const Chord* ec = chordAt(score.get(), Fraction(1, 2));
    const Note* e = ec->upNote();
    EXPECT_TRUE(e->small());
    EXPECT_TRUE(e->play());
    EXPECT_FALSE(e->visible());
    // With its only note not printed, the chord is hidden too, which keeps the stem from standing
    // alone.
    EXPECT_FALSE(ec->visible());
    EXPECT_EQ(e->headGroup(), NoteHead::Group::HEAD_CROSS);
    // The type is quarter, which would mean a filled head; filled="no" overrides that and gives
    // the half note's head.
    EXPECT_EQ(e->headType(), NoteHead::Type::HEAD_HALF);
    EXPECT_EQ(e->color(), QColor("#00FF00"));
    EXPECT_EQ(ec->stemDirection(), Direction::DOWN);
    EXPECT_TRUE(chordAt(score.get(), Fraction(3, 4))->noStem());
}

TEST_F(MxmlPass2, BeamModes)
{
    // The beam marks are spliced in straight after the type element, the only one in each note,
    // since the plain notes come without any.
    const QString beamed = n("C", 4, 1, "eighth").replace("</type>", "</type><beam number=\"1\">begin</beam>")
                           + n("D", 4, 1, "eighth").replace("</type>", "</type><beam number=\"1\">end</beam>");
    const QString open = n("E", 4, 1, "eighth").replace("</type>", "</type><beam number=\"1\">begin</beam>")
                         + n("F", 4, 1, "eighth").replace("</type>", "</type><beam number=\"1\">continue</beam>");
    const QString plain = n("G", 4, 1, "eighth") + n("A", 4, 1, "eighth");
    // a file with beams: unbeamed eighths NONE, a beam open at the measure end dissolved
    ASSERT_EQ(import(write("beams.xml", onePart({ attrs(2) + beamed + plain + open }))), ScoreFileError::NoError);
    const Chord* c = chordAt(score.get(), Fraction(0, 1));
    ASSERT_NE(c->beam(), nullptr);
    EXPECT_EQ(c->beam()->elements().size(), 2u);
    // The measure holds pairs of eighths, so the plain pair starts at 2/8 and the open one at 4/8,
    // with its second note at 5/8. Mode NONE matters for the plain pair: under AUTO the layout
    // could beam notes that the file shows with flags.
    EXPECT_EQ(chordAt(score.get(), Fraction(1, 4))->beamMode(), Beam::Mode::NONE);
    EXPECT_EQ(chordAt(score.get(), Fraction(1, 4))->beam(), nullptr);
    for (const Fraction& f : { Fraction(1, 2), Fraction(5, 8) }) {
        EXPECT_EQ(chordAt(score.get(), f)->beam(), nullptr);
        EXPECT_EQ(chordAt(score.get(), f)->beamMode(), Beam::Mode::NONE);
    }
    EXPECT_TRUE(score->sanityCheck(QString()));
    // without any beams: AUTO
    ASSERT_EQ(import(write("nobeams.xml", onePart({ attrs(2) + plain }))), ScoreFileError::NoError);
    EXPECT_EQ(chordAt(score.get(), Fraction(0, 1))->beamMode(), Beam::Mode::AUTO);
    EXPECT_EQ(chordAt(score.get(), Fraction(1, 8))->beamMode(), Beam::Mode::AUTO);
}

// The source counts quarters per minute and the score counts beats per second, so 90 becomes 90 /
// 60 = 1.5. Where two tempos fall on one tick the first wins: 120 gives 2.0 at the start of
// measure 2 and 100 is only reported. A quarter is 480 ticks, which puts that measure at 1920.
TEST_F(MxmlPass2, SoundTempo)
{
    const QString m1 = attrs(1) + "<sound tempo=\"90\"/>" + n("C", 4, 2, "half") + "<sound tempo=\"60\"/>" + n("D", 4, 2, "half");
    const QString m2 = "<sound tempo=\"120\"/><sound tempo=\"100\"/>" + n("E", 4, 4, "whole");
    ASSERT_EQ(run(onePart({ m1, m2 })), ScoreFileError::NoError);
    EXPECT_EQ(errors, QStringList({ "duplicate tempo at tick 1920" }));
    EXPECT_DOUBLE_EQ(score->tempo(Fraction(0, 1)), 1.5);
    EXPECT_DOUBLE_EQ(score->tempo(Fraction(1, 2)), 1.0);
    EXPECT_DOUBLE_EQ(score->tempo(Fraction(1, 1)), 2.0);
    const Segment* s = score->firstMeasure()->first(SegmentType::ChordRest);
    int texts = 0;
    for (const Element* e : s->annotations()) {
        if (e->type() == ElementType::TEMPO) {
            ++texts;
            EXPECT_FALSE(e->visible());
            EXPECT_DOUBLE_EQ(static_cast<const TempoText*>(e)->tempo(), 1.5);
        }
    }
    // Without this count the checks in the loop would pass on a segment that has no tempo text at
    // all.
    EXPECT_EQ(texts, 1);
}

TEST_F(MxmlPass2, WrittenAccidentalsThatRepeatTheKey)
{
    // The alter element sets the sounding pitch and the accidental element says what is printed.
    // Both are given, because only the printed sign can ask for a sharp the key already implies.
    const QString sharpF = "<note><pitch><step>F</step><alter>1</alter><octave>4</octave></pitch><duration>1</duration>"
                           "<type>quarter</type><accidental>sharp</accidental></note>";
    const QString natural = "<note><pitch><step>F</step><octave>4</octave></pitch><duration>1</duration>"
                            "<type>quarter</type><accidental>natural</accidental></note>";
    const QString key = "<key><fifths>1</fifths></key>";
    // a sharp repeating the key stays shown; after a natural on that step it is left to the engine
    ASSERT_EQ(import(write("acc.xml", onePart({ attrs(1, key) + sharpF + natural + sharpF }))), ScoreFileError::NoError);
    const Accidental* first = chordAt(score.get(), Fraction(0, 1))->upNote()->accidental();
    ASSERT_NE(first, nullptr);
    // With one sharp in the key the engine would print nothing for this F, so the sign survives
    // only as one set by the user.
    EXPECT_EQ(first->role(), AccidentalRole::USER);
    const Accidental* last = chordAt(score.get(), Fraction(1, 2))->upNote()->accidental();
    ASSERT_NE(last, nullptr);
    // Here the sign is needed in any case, as the natural has cancelled the key's sharp for the
    // rest of the measure. An accidental still exists, but with the role AUTO.
    EXPECT_EQ(last->role(), AccidentalRole::AUTO);
}

TEST_F(MxmlPass2, NoteHeadParenthesesAndTremolos)
{
    // The two notes of the double tremolo are written as halves but last two divisions, a quarter
    // each, hence "half 1/4" in the listing. Their 2:1 time modification belongs to the tremolo
    // and must not create a tuplet.
    const QString m1 = attrs(2)
                       + n("C", 5, 2, "quarter", QString()).replace("</type>", "</type><notehead parentheses=\"yes\">normal</notehead>")
                       + n("D", 5, 2, "quarter", "<notations><ornaments><tremolo type=\"single\">3</tremolo></ornaments></notations>")
                       + n("E", 5, 2, "half", "<time-modification><actual-notes>2</actual-notes><normal-notes>1</normal-notes></time-modification>"
                                              "<notations><ornaments><tremolo type=\"start\">2</tremolo></ornaments></notations>")
                       + n("G", 5, 2, "half", "<time-modification><actual-notes>2</actual-notes><normal-notes>1</normal-notes></time-modification>"
                                              "<notations><ornaments><tremolo type=\"stop\">2</tremolo></ornaments></notations>");
    const QString m2 = attrs(2) + n("C", 5, 8, "whole", "<notations><ornaments><tremolo>5</tremolo></ornaments></notations>");
    const QString m3 = attrs(2) + n("C", 5, 8, "whole", "<notations><ornaments><tremolo type=\"stop\">1</tremolo></ornaments></notations>");
    ASSERT_EQ(run(onePart({ m1, m2, m3 })), ScoreFileError::NoError);
    // Five strokes are not accepted, and the stop in measure 3 has no start before it. Both give a
    // message while the import still succeeds and keeps the notes.
    EXPECT_EQ(errors, QStringList({ "unknown tremolo type 5", "MusicXML::import: double tremolo stop w/o start" }));
    EXPECT_EQ(listing(score.get()).mid(0, 4),
              QStringList({ "m1 t0 @0 quarter 1/4 72", "m1 t0 @1/4 quarter 1/4 74", "m1 t0 @1/2 half 1/4 76", "m1 t0 @3/4 half 1/4 79" }));
    const Note* parenthesised = chordAt(score.get(), Fraction(0, 1))->upNote();
    QList<SymId> syms;
    // A note can carry other attached elements, so only symbols are collected. The order counts as
    // well: left parenthesis first, then right.
    for (const Element* e : parenthesised->el()) {
        if (e->type() == ElementType::SYMBOL) {
            syms.append(static_cast<const Symbol*>(e)->sym());
        }
    }
    EXPECT_EQ(syms, QList<SymId>({ SymId::noteheadParenthesisLeft, SymId::noteheadParenthesisRight }));
    const Chord* single = chordAt(score.get(), Fraction(1, 4));
    ASSERT_NE(single->tremolo(), nullptr);
    // The number in the element counts strokes, each halving the value from the eighth on: three
    // strokes are 32nds, and the two on the pair below are 16ths.
    EXPECT_EQ(single->tremolo()->tremoloType(), TremoloType::R32);
    const Chord* start = chordAt(score.get(), Fraction(1, 2));
    const Chord* stop = chordAt(score.get(), Fraction(3, 4));
    ASSERT_NE(start->tremolo(), nullptr);
    // Both chords must point to one and the same tremolo object; two equal ones would not do.
    EXPECT_EQ(start->tremolo(), stop->tremolo());
    EXPECT_EQ(start->tremolo()->tremoloType(), TremoloType::C16);
    EXPECT_EQ(start->tuplet(), nullptr);
    EXPECT_EQ(stop->tuplet(), nullptr);
    // Measure 1 lasts 1/1, so this is the first chord of measure 2, whose five strokes were
    // refused. It must be left without a tremolo.
    const Segment* second = score->tick2segment(Fraction(1, 1), true, SegmentType::ChordRest);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second->element(0), nullptr);
    EXPECT_EQ(static_cast<const Chord*>(second->element(0))->tremolo(), nullptr);
    // laid out, saved and reopened: the same bytes, the tremolos kept
    const QStringList back = reread();
    EXPECT_EQ(back.mid(0, 4), listing(score.get()).mid(0, 4));
}

}  // namespace tst_mxmlpass2
