// The first pass reads the parts: measures and their lengths, voices and
// staves, attributes and octave shifts; and the duration reader of a note.

#include <sys/resource.h>

#include <QBuffer>

#include "notes/beam.h"
#include "import_export/importroundtrip.h"
#include "notes/chord.h"
#include "model/measure.h"
#include "musicxmlparserpass1.h"
#include "mxmlimportfixture.h"
#include "mxmllogger.h"
#include "mxmlnoteduration.h"
#include "musicxmlparserpass2.h"
#include "mxmlnotepitch.h"
#include "notes/note.h"
#include "prefs/preferences.h"
#include "notes/rest.h"
#include "model/segment.h"
#include "model/staff.h"
#include "maps/timesigmap.h"

namespace tst_mxmlmeasures {

using namespace Cv;
using CvTest::scorePart;

// A partwise document of parts given as (id, measures), each measure the
// inside of a "measure" element.
QByteArray document(const QList<QPair<QString, QStringList>>& parts, const QString& extraPartList = QString())
{
    QString doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.1\">\n<part-list>\n";
    // The part list has to name every id before the parts themselves follow, hence two loops over
    // the same parts. A test that needs an id the list does not name edits the finished text.
    for (const auto& p : parts) {
        doc += scorePart(p.first);
    }
    doc += extraPartList + "</part-list>\n";
    for (const auto& p : parts) {
        doc += QString("<part id=\"%1\">\n").arg(p.first);
        for (int i = 0; i < p.second.size(); ++i) {
            // The measure's text is filled in last, so nothing inside it is searched for places to
            // fill. Numbers start at 1 again in each part.
            doc += QString("<measure number=\"%1\">%2</measure>\n").arg(i + 1).arg(p.second.at(i));
        }
        doc += "</part>\n";
    }
    return (doc + "</score-partwise>\n").toUtf8();
}

// The duration takes %1, then type and more take %2 and %3 in that order. So more, though passed
// last, lands between the duration and the type; it carries children such as a dot, a chord mark
// or a staff.
QString note(int duration, const QString& type, const QString& more = QString())
{
    return QString("<note><pitch><step>C</step><octave>4</octave></pitch><duration>%1</duration>%3<type>%2</type></note>")
           .arg(duration).arg(type, more);
}

// The divisions are those of a quarter note: after divisions(2), a duration of 1 is an eighth and
// one of 6 is 3/4 of a whole note. Further attributes, such as the staves or a time signature,
// follow in the same element.
QString divisions(int d, const QString& more = QString())
{
    return QString("<attributes><divisions>%1</divisions>%2</attributes>").arg(d).arg(more);
}

// Beats and beat type are texts, so that sums like "3+2" and numbers out of range can be written
// as a file would have them. An empty symbol leaves the attribute out.
QString timeSig(const QString& beats, const QString& beatType, const QString& symbol = QString())
{
    return QString("<time%1><beats>%2</beats><beat-type>%3</beat-type></time>")
           .arg(symbol.isEmpty() ? QString() : QString(" symbol=\"%1\"").arg(symbol), beats, beatType);
}

// Texts are compared rather than values, so the numerator and denominator count as they are
// stored: 2/4 differs from 1/2, and 6/64 from 3/32.
QStringList lengthsOf(const QVector<Fraction>& lengths)
{
    QStringList l;
    for (const Fraction& f : lengths) {
        l.append(f.print());
    }
    return l;
}

// Adds to the import fixture a way to run the first pass alone and question its parser afterwards.
// Tests that need the finished score use import() instead.
class MxmlMeasures : public CvTest::MxmlImportFixture
{
protected:
    // The parser is built on the fixture's score and logger, and the next call replaces that
    // score. Read what a test needs from the parser and the score before calling again.
    std::unique_ptr<MusicXMLParserPass1> pass1(const QByteArray& doc)
    {
        score.reset(new MasterScore);
        errors.clear();
        logger.setLoggingLevel(MxmlLogger::MXML_ERROR);
        // Cuts off what precedes the first ": " and keeps the rest, later colons included, so the
        // tests compare the bare message without its prefix.
        logger.setSink([this](const QString& l) { errors.append(l.section(": ", 1)); });
        auto p = std::make_unique<MusicXMLParserPass1>(score.get(), &logger);
        QByteArray data(doc);
        // Text and buffer are locals and end with this call, so all that the returned parser
        // answers later must come from what parse() has gathered.
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        // EXPECT, since an ASSERT of GoogleTest returns without a value and does not compile in a
        // function that returns one.
        EXPECT_EQ(p->parse(&buffer), ScoreFileError::NoError);
        return p;
    }

    MxmlLogger logger;
    // Hides the fixture's list of the same name. pass1() empties and fills this one; import()
    // cannot reach it, so after an import it still holds the messages of the last pass1().
    QStringList errors;
};

TEST_F(MxmlMeasures, MeasureLengths)
{
    const QString quarter = note(1, "quarter");
    // Lengths are in whole notes. With 3 divisions a forward of 4 is 4/12 = 1/3, or 21.33 64ths,
    // stored as 21/64. With divisions 0 the forward counts nothing and the note's type decides: an
    // eighth in a 3:2 triplet is 1/8 * 2/3 = 1/12, or 5.33 64ths, stored as 6/64.
    const struct {
        const char* name;
        QList<QPair<QString, QStringList>> parts;
        QStringList lengths;
        QStringList errors;
    } cases[] = {
        { "three quarters under 4/4", { { "P1", { divisions(1, timeSig("4", "4")) + quarter + quarter + quarter } } }, { "3/4" }, {} },
        { "empty measure takes the time signature", { { "P1", { divisions(1, timeSig("3", "8")), "" } } }, { "3/8", "3/8" }, {} },
        { "empty measure before any", { { "P1", { "", divisions(1) + quarter } } }, { "4/4", "1/4" }, {} },
        { "rounded down", { { "P1", { divisions(3) + "<forward><duration>4</duration></forward>" } } },
          { "21/64" }, { "rounding down measure duration 1/3 to 21/64" } },
        { "divisions 0 rounds up", { { "P1", { divisions(0) + "<forward><duration>1</duration></forward>"
                                               + "<note><pitch><step>C</step><octave>4</octave></pitch><type>eighth</type>"
                                                 "<time-modification><actual-notes>3</actual-notes><normal-notes>2</normal-notes>"
                                                 "</time-modification></note>" } } },
          { "6/64" }, { "illegal divisions", "illegal or uninitialized divisions",
                        "specified duration invalid, using calculated duration", "rounding up measure duration 1/12 to 6/64" } },
        { "backup beyond the start", { { "P1", { divisions(1) + quarter + "<backup><duration>2</duration></backup>" + quarter } } },
          { "1/4" }, { "backup beyond measure start" } },
        { "chord, grace and print-spacing", { { "P1", { divisions(1) + quarter + note(1, "quarter", "<chord/>")
                                                        + "<note><grace/><pitch><step>D</step><octave>4</octave></pitch><type>eighth</type></note>"
                                                        + "<note print-spacing=\"no\"><duration>2</duration><type>half</type></note>"
                                                        + "<note print-spacing=\"no\"><chord/><duration>2</duration></note>" } } },
          { "3/4" }, {} },
        { "smaller id's representation", { { "P2", { divisions(2, timeSig("6", "8")) + note(6, "half", "<dot/>") } },
                                           { "P1", { divisions(1, timeSig("3", "4")) + note(3, "half", "<dot/>") } } },
          { "3/4" }, {} },
        { "2/4 stored under 4/4", { { "P1", { divisions(1, timeSig("4", "4")) + note(2, "half") } } }, { "2/4" }, {} },
        { "unknown part", { { "P1", { divisions(1) + quarter } } }, { "1/4" }, { "cannot find part 'P9'" } },
    };
    // A backup beyond the start stops at the start: the second quarter lies over the first and the
    // length stays 1/4. Chord notes and grace notes add nothing, while a note with print-spacing
    // "no" does: 1/4 + 1/2 = 3/4. Where two parts are equally long, as 6/8 and 3/4, the part with
    // the smaller id gives the form, even if it comes later in the file.
    for (const auto& c : cases) {
        QByteArray doc = document(c.parts);
        if (QString(c.name) == "unknown part") {
            // Puts a part the part list does not name before P1. The expected length of 1/4 shows
            // that it is logged and passed over and that P1 is still read after it.
            doc.replace("<part id=\"P1\">", "<part id=\"P9\"><measure number=\"1\"/></part>\n<part id=\"P1\">");
        }
        auto p = pass1(doc);
        EXPECT_EQ(lengthsOf(p->measureLength()), c.lengths) << c.name;
        EXPECT_EQ(errors, c.errors) << c.name;
    }
}

// The measures of the score come from the lengths, with the time signature
// at tick 0 and the breaks of the print elements.
TEST_F(MxmlMeasures, ScoreMeasuresFromTheFile)
{
    const QString half = note(2, "half");
    // With one division to the quarter the measures hold 1/4, 1/1 and 1/2, though the signature is
    // 5/8. Their lengths are kept in the signature's eighths: 2/8, 8/8 and 4/8.
    const QByteArray doc = document({ { "P1", { divisions(1, timeSig("3+2", "8")) + note(1, "quarter"),
                                                "<print new-system=\"yes\"/>" + half + half,
                                                "<print new-page=\"yes\"/>" + half } } });
    ASSERT_EQ(import(write("m.xml", doc)), ScoreFileError::NoError);
    QStringList measures;
    for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure()) {
        // A quarter is 480 ticks, so 2/8 ends at 480 and 8/8, being 1920 ticks, at 2400. A break
        // shows on the measure it follows, not on the one whose print element asked for it.
        measures.append(QString("%1@%2%3%4").arg(m->ticks().print()).arg(m->tick().ticks())
                        .arg(m->lineBreak() ? " line" : "").arg(m->pageBreak() ? " page" : ""));
    }
    // breaks go to the measure before the one that starts a system or page
    EXPECT_EQ(measures, QStringList({ "2/8@0 line", "8/8@480 page", "4/8@2400" }));
    // One entry for three measures of different lengths: a measure's own length does not change
    // the time signature, which stays 3 + 2 = 5 eighths.
    ASSERT_EQ(score->sigmap()->size(), 1u);
    EXPECT_EQ(score->sigmap()->begin()->second.timesig(), Fraction(5, 8));

    // no breaks when the preference says so, none before the first measure
    preferences.setPreference("import/musicXML/importBreaks", false);
    QByteArray noBreaks = doc;
    // Measure 1 now asks for a new page too. The same text serves both imports below, with the
    // preference off and then on.
    noBreaks.replace("<measure number=\"1\">", "<measure number=\"1\"><print new-page=\"yes\"/>");
    ASSERT_EQ(import(write("nobreaks.xml", noBreaks)), ScoreFileError::NoError);
    // The preferences outlive an import. Without setting this one back, the next import would drop
    // its breaks as well, and so would tests run later in the same process.
    preferences.setPreference("import/musicXML/importBreaks", true);
    for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure()) {
        EXPECT_FALSE(m->lineBreak() || m->pageBreak());
    }
    ASSERT_EQ(import(write("firstpage.xml", noBreaks)), ScoreFileError::NoError);
    measures.clear();
    // Goes over all measure bases, not just measures, so that the frame before measure 1 is seen.
    // A page break asked for by measure 1 would have landed there; the frame is expected to have
    // none.
    for (MeasureBase* mb = score->first(); mb; mb = mb->next()) {
        measures.append(QString("%1%2%3").arg(mb->type() == ElementType::VBOX ? "frame" : "measure")
                        .arg(mb->lineBreak() ? " line" : "").arg(mb->pageBreak() ? " page" : ""));
    }
    EXPECT_EQ(measures, QStringList({ "frame", "measure line", "measure page", "measure" }));

    // a first measure 3/8 long in a file without time signature
    ASSERT_EQ(import(write("pickup.xml", document({ { "P1", { divisions(2) + note(3, "quarter", "<dot/>") } } }))),
              ScoreFileError::NoError);
    // Three divisions of 2 to the quarter are 3/8. Without a signature in the file the length of
    // the first measure serves as one.
    EXPECT_EQ(score->sigmap()->begin()->second.timesig(), Fraction(3, 8));
    ASSERT_NE(score->firstMeasure(), nullptr);
    EXPECT_EQ(score->firstMeasure()->ticks(), Fraction(3, 8));
}

// A short first measure numbered 0 and a measure numbered as the one before
// it with letters are not counted, so that the score numbers the measures as
// the file does; the others count, each with the file's number where that is
// a plain number, on from the one before where it is not.
TEST_F(MxmlMeasures, PickupsAndSplitMeasuresAreNotCounted)
{
    const QString quarter = note(1, "quarter");
    const QString half = note(2, "half");
    // The one length that fills a 3/4 measure; the quarter and the half above leave it short.
    // Shortness matters for a first measure numbered 0, but not for a split one: "12b" is full and
    // still not counted.
    const QString full = note(3, "half", "<dot/>");
    const struct {
        const char* name;
        QList<QPair<QString, QString>> measures;   // number, music (3/4)
        const char* uncounted;                      // per measure: x for not counted
        const char* numbers;                        // the score's numbers of the counted measures
    } cases[] = {
        { "pickup 0 and a split measure 2a", { { "0", quarter }, { "1", full }, { "2", half }, { "2a", quarter }, { "3", full } },
          "x..x.", "1 2 3" },
        { "two letters after the same number", { { "1", full }, { "12", half }, { "12a", quarter }, { "12b", full }, { "13", full } },
          "..xx.", "1 12 13" },
        { "a full first measure numbered 0 counts", { { "0", full }, { "1", full } }, "..", "0 1" },
        { "a short first measure numbered 1 counts", { { "1", quarter }, { "2", full } }, "..", "1 2" },
        { "a number repeated without letter counts", { { "5", full }, { "5", full } }, "..", "5 5" },
        { "letters after another number count", { { "1", full }, { "3a", half }, { "A", full } }, "...", "1 2 3" },
    };
    // In the last case "3a" follows "1", not "3", so it counts. It is not a plain number either,
    // so it takes the next one, 2, and "A" after it takes 3.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString measures;
        for (int i = 0; i < c.measures.size(); ++i) {
            // Unlike document(), this loop writes the file's measure numbers as given, since they
            // are what is tested. The signature stands in the first measure and holds for the
            // rest.
            measures += QString("<measure number=\"%1\">%2%3</measure>")
                            .arg(c.measures[i].first, i == 0 ? divisions(1, timeSig("3", "4")) : QString(),
                                 c.measures[i].second);
        }
        const QByteArray doc = ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.1\">"
                                "<part-list>" + scorePart("P1") + "</part-list><part id=\"P1\">" + measures
                                + "</part></score-partwise>\n").toUtf8();
        ASSERT_EQ(import(write("numbers.xml", doc)), ScoreFileError::NoError);
        score->doLayout();
        QString uncounted;
        QStringList numbers;
        for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure()) {
            // An irregular measure is one left out of the count. Both strings are built in one
            // walk: a mark for every measure, a number for the counted ones.
            uncounted += m->irregular() ? "x" : ".";
            if (!m->irregular()) {
                // no() counts from 0, hence the 1 added. For a full first measure numbered 0 in
                // the file it is -1, which gives the expected "0".
                numbers << QString::number(m->no() + 1);
            }
        }
        EXPECT_EQ(uncounted.toStdString(), c.uncounted);
        EXPECT_EQ(numbers.join(' ').toStdString(), c.numbers);
    }
}

TEST_F(MxmlMeasures, VoicesAndStaves)
{
    // Staffs are numbered from 1 here, as in the file, while determineStaffMoveVoice() takes them
    // from 0. Each note lasts one division, a quarter where divisions is 1.
    const auto staffNote = [](int staff, const QString& voice, const QString& more = QString()) {
        return QString("<note><pitch><step>C</step><octave>4</octave></pitch><duration>1</duration><voice>%1</voice>"
                       "<type>quarter</type><staff>%2</staff>%3</note>").arg(voice).arg(staff).arg(more);
    };
    const QString back = "<backup><duration>1</duration></backup>";
    // voice 1 on both staves at the same time
    auto p = pass1(document({ { "P1", { divisions(1, "<staves>2</staves>") + staffNote(1, "1") + back + staffNote(2, "1") } } }));
    // The call hands its results back through these three. They start at -1, a value no check
    // expects, so a result that was not written cannot pass.
    int move = -1;
    int track = -1;
    int voice = -1;
    ASSERT_TRUE(p->determineStaffMoveVoice("P1", 1, "1", move, track, voice));
    EXPECT_EQ(move, 0);
    // Each staff has four tracks, so track 4 is the first voice of the second staff. The file's
    // voice 1 becomes voice 0 on either staff and needs no move between staves.
    EXPECT_EQ(track, 4);
    EXPECT_EQ(voice, 0);
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join('\n'));

    // five voices one after another on staff 1; voice 5 has fewest notes
    QString five = divisions(1);
    for (int v = 1; v <= 5; ++v) {
        // A staff has four voices and five ask for them. Voices 1 to 4 have two notes each and
        // voice 5 has one, so it is voice 5 that gets no place, whatever the order in the file.
        for (int n = 0; n < (v == 5 ? 1 : 2); ++n) {
            five += staffNote(1, QString::number(v));
        }
    }
    p = pass1(document({ { "P1", { five } } }));
    for (int v = 1; v <= 5; ++v) {
        const bool mapped = p->determineStaffMoveVoice("P1", 0, QString::number(v), move, track, voice);
        EXPECT_EQ(mapped, v < 5) << v;
        if (mapped) {
            EXPECT_EQ(voice, v - 1);
            EXPECT_EQ(move, 0);
        }
    }
    // A voice that no note of the part has is answered the same way as one without a place.
    EXPECT_FALSE(p->determineStaffMoveVoice("P1", 0, "7", move, track, voice));

    // staff 3 in a part of two is added; a staff beyond the four a part may
    // have puts the note on the part's last staff
    p = pass1(document({ { "P1", { divisions(1, "<staves>2</staves>") + staffNote(3, "1") } },
                         { "P2", { divisions(1) + staffNote(1000000, "1") } } }));
    EXPECT_EQ(errors, QStringList({ "illegal staff '3'", "illegal staff '1000000', the note goes on staff 1" }));
    // P1 grows from two staves to three and P2 keeps its one, four in all. P2 therefore starts
    // after 3 * 4 tracks, at track 12.
    EXPECT_EQ(score->parts().at(0)->nstaves(), 3);
    EXPECT_EQ(score->parts().at(1)->nstaves(), 1);
    EXPECT_EQ(score->nstaves(), 4);
    EXPECT_EQ(p->trackForPart("P2"), 12);
}

TEST_F(MxmlMeasures, PianoInAGroupGetsABrace)
{
    const QString piano = divisions(1, "<staves>2</staves>");
    const QString group = "<part-group type=\"start\" number=\"1\"><group-symbol>bracket</group-symbol></part-group>";
    QByteArray doc = document({ { "P1", { divisions(1) } }, { "P2", { piano } } });
    // The start goes before the first score-part and the stop, on the next line, after the last
    // one, so the group covers both parts: one staff of P1 and two of the piano.
    doc.replace("<score-part id=\"P1\">", (group + "<score-part id=\"P1\">").toUtf8());
    doc.replace("</part-list>", "<part-group type=\"stop\" number=\"1\"/></part-list>");
    ASSERT_EQ(import(write("piano.xml", doc)), ScoreFileError::NoError);
    ASSERT_EQ(score->nstaves(), 3);
    EXPECT_EQ(score->staff(0)->bracketType(0), BracketType::NORMAL);
    EXPECT_EQ(score->staff(0)->bracketSpan(0), 3);
    const Staff* pianoTop = score->staff(1);
    // The group's bracket, which starts one staff higher, takes level 0 across all three staves.
    // The piano's brace has to go one level further, and its own level 0 stays empty.
    EXPECT_EQ(pianoTop->bracketLevels(), 2);
    EXPECT_EQ(pianoTop->bracketType(0), BracketType::NO_BRACKET);
    EXPECT_EQ(pianoTop->bracketType(1), BracketType::BRACE);
    EXPECT_EQ(pianoTop->bracketSpan(1), 2);
    // joined to the staff below
    EXPECT_EQ(pianoTop->barLineSpan(), 1);
    // A span of 1 on the upper staff carries the bar line down to the lower one; 0 here ends it,
    // so it goes no further than the piano.
    EXPECT_EQ(score->staff(2)->barLineSpan(), 0);

    // alone in a group, it gets no brace of its own
    doc = document({ { "P1", { piano } } });
    // group is constant and replace() changes the string it is called on, so a copy is edited. The
    // group's own symbol is now a brace over the same two staves, which is why one level is
    // enough.
    doc.replace("<score-part id=\"P1\">", (QString(group).replace("bracket", "brace") + "<score-part id=\"P1\">").toUtf8());
    doc.replace("</part-list>", "<part-group type=\"stop\" number=\"1\"/></part-list>");
    ASSERT_EQ(import(write("alone.xml", doc)), ScoreFileError::NoError);
    EXPECT_EQ(score->staff(0)->bracketLevels(), 1);
    EXPECT_EQ(score->staff(0)->bracketType(0), BracketType::BRACE);
    EXPECT_EQ(score->staff(0)->bracketSpan(0), 2);
}

TEST_F(MxmlMeasures, AttributesAndOctaveShifts)
{
    // An empty sig stands for a signature that is refused: an error is logged and the measure
    // falls back to 4/4. Sums are worked out to one fraction: 3+2 over 8 is 5/8, and the pairs 1/8
    // and 2/4 are 1/8 + 4/8 = 5/8.
    const struct {
        const char* name;
        QString attributes;
        QString sig;
        QStringList errors;
    } times[] = {
        { "sum", timeSig("3+2", "8"), "5/8", {} },
        { "cut", timeSig("2", "2", "cut"), "2/2", {} },
        // every symbol keeps the numbers; several pairs are their sum
        { "cut with 4/4", timeSig("4", "4", "cut"), "4/4", {} },
        { "common with 5/4", timeSig("5", "4", "common"), "5/4", {} },
        { "single number", timeSig("3", "8", "single-number"), "3/8", {} },
        { "note", timeSig("3", "4", "note"), "3/4", {} },
        { "dotted note", timeSig("6", "8", "dotted-note"), "6/8", {} },
        { "pairs", "<time><beats>1</beats><beat-type>8</beat-type><beats>2</beats><beat-type>4</beat-type></time>", "5/8", {} },
        { "unknown symbol", timeSig("3", "4", "sparkle"), "3/4",
          { "time symbol 'sparkle' not recognized with beats=3 and beat-type=4, read as numbers" } },
        { "beat-type 1073741824", timeSig("4", "1073741824"), "", { "beats=4 and/or beat-type=1073741824 not recognized" } },
        { "beat-type 2147483647", timeSig("4", "2147483647"), "", { "beats=4 and/or beat-type=2147483647 not recognized" } },
        { "beat-type 3", timeSig("3", "3"), "", { "beats=3 and/or beat-type=3 not recognized" } },
        { "staves 5", "<staves>5</staves>", "", { "illegal staves" } },
    };
    for (const auto& c : times) {
        auto p = pass1(document({ { "P1", { divisions(1, c.attributes) } } }));
        // Belongs to the score that pass1() has just made, so it has to be fetched anew after each
        // call.
        const TimeSigMap* sigmap = score->sigmap();
        // without a time signature of its own, the 4/4 of the empty measure
        EXPECT_EQ(sigmap->begin()->second.timesig().print(), c.sig.isEmpty() ? QString("4/4") : c.sig) << c.name;
        EXPECT_EQ(errors, c.errors) << c.name;
        // Checked for every case, but meant for the one with five staves: the refused number
        // leaves the part with the one staff it starts with.
        EXPECT_EQ(score->parts().first()->nstaves(), 1) << c.name;
    }

    // Writes no note and takes no time: a shift starts or stops where the notes before it end. It
    // is placed on staff 2, which the calls of octaveShift() below count as 1.
    const auto shift = [](const QString& attributes) {
        return QString("<direction><direction-type><octave-shift %1/></direction-type><staff>2</staff></direction>").arg(attributes);
    };
    const QString quarter = note(1, "quarter");
    // The four quarters start at 0, 1/4, 1/2 and 3/4. The 8 down runs from 1/4 to 3/4, and the 15
    // up, being two octaves, from 3/4 to 1/1. Number 7 is refused outright, while number 0 is
    // logged at its start and its stop and still takes effect.
    const QString m = divisions(1, "<staves>2</staves><transpose><diatonic>-1</diatonic><chromatic>-2</chromatic>"
                                   "<octave-change>-1</octave-change></transpose>")
                      + quarter + shift("type=\"down\" size=\"8\"") + quarter + quarter + shift("type=\"stop\" size=\"8\"")
                      + shift("type=\"up\" size=\"8\" number=\"7\"") + shift("type=\"up\" size=\"15\" number=\"0\"")
                      + quarter + shift("type=\"stop\" size=\"15\" number=\"0\"");
    auto p = pass1(document({ { "P1", { m } } }));
    EXPECT_EQ(p->octaveShift("P1", 1, Fraction(0, 1)), 0);
    // Shifts are given in octaves, with a minus for type "down". The start counts from its own
    // tick on and the stop already at its tick, so at 3/4 the -1 is gone and just the 2 is left.
    EXPECT_EQ(p->octaveShift("P1", 1, Fraction(1, 4)), -1);
    EXPECT_EQ(p->octaveShift("P1", 1, Fraction(1, 2)), -1);
    // the stop and the number-0 pair both at 3/4
    EXPECT_EQ(p->octaveShift("P1", 1, Fraction(3, 4)), 2);
    EXPECT_EQ(p->octaveShift("P1", 1, Fraction(1, 1)), 0);
    EXPECT_EQ(p->octaveShift("P1", 0, Fraction(1, 2)), 0);
    EXPECT_EQ(errors, QStringList({ "invalid octave-shift number 7", "invalid number 0", "invalid number 0" }));
    const Interval interval = p->getIntervals("P1").interval(Fraction(0, 1));
    // The octave change is added to both numbers: -1 - 7 = -8 steps and -2 - 12 = -14 semitones.
    EXPECT_EQ(interval.diatonic, -8);
    EXPECT_EQ(interval.chromatic, -14);

    // two starts of one number are both dropped
    p = pass1(document({ { "P1", { divisions(1) + shift("type=\"up\" size=\"8\"") + quarter + shift("type=\"down\" size=\"8\"")
                                   + quarter + shift("type=\"stop\" size=\"8\"") } } }));
    // The part has a single staff, so each of the three directions on staff 2 is logged as well.
    // The second start comes before any stop, and dropping both leaves no shift at any quarter of
    // the measure.
    EXPECT_EQ(errors, QStringList({ "invalid staff 2", "invalid staff 2", "double octave-shift start", "invalid staff 2" }));
    for (int q = 0; q < 4; ++q) {
        EXPECT_EQ(p->octaveShift("P1", 0, Fraction(q, 4)), 0) << q;
    }
}

// More beats than a time signature of the score holds refuse the file with
// the number of the measure, counted from 1; up to 128 are read.
TEST_F(MxmlMeasures, TimeSignaturesOfMoreBeatsRefuseTheFile)
{
    const QString quarter = note(1, "quarter");
    // The signature under test stands in measure 2, which is the number the message has to name.
    // 2147483647 twice is 4294967294, more than a 32-bit int holds, yet the message must show the
    // true sum. With 200 beats over 3 the file is refused, while 3 over 3, in the test above, is
    // just logged.
    const struct {
        const char* beats;
        const char* beatType;
        const char* reason;   // or nullptr: read
    } cases[] = {
        { "129", "4", "measure 2 has a time signature of 129/4, outside 1 to 128 beats of a whole note to a 128th" },
        { "64+65", "8", "measure 2 has a time signature of 129/8" },
        { "2147483647+2147483647", "4", "measure 2 has a time signature of 4294967294/4" },
        { "200", "3", "measure 2 has a time signature of 200/3" },
        { "128", "4", nullptr },
        { "127+1", "16", nullptr },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.beats);
        const QByteArray doc = document({ { "P1", { divisions(1) + quarter, divisions(1, timeSig(c.beats, c.beatType)) + quarter } } });
        // The text outlives an import. Left as it was, the reason of an earlier case could be
        // found again in a later one and hide a missing message.
        Canzo::lastError.clear();
        const ScoreFileError rv = import(write("beats.xml", doc));
        if (c.reason) {
            EXPECT_EQ(rv, ScoreFileError::BadFormat);
            EXPECT_TRUE(Canzo::lastError.contains(c.reason)) << qPrintable(Canzo::lastError);
        } else {
            ASSERT_EQ(rv, ScoreFileError::NoError) << qPrintable(Canzo::lastError);
            // The last entry of the map is the signature of measure 2. Both cases that are read
            // have 128 beats, one written plainly and one as 127+1, so one number checks both.
            EXPECT_EQ(std::prev(score->sigmap()->end())->second.timesig().numerator(), 128);
        }
    }
}

TEST(MxmlNoteDuration, TimingChecks)
{
    // The specified duration is the file's number over 4 * divisions, and the calculated one comes
    // from type, dots and time modification. 241 at 480 divisions is 241/1920, one off the
    // 240/1920 of an eighth, and gives way to the type; 250 is ten off and stays. At 17 divisions
    // a 16th is 4.25 divisions: 4 is taken for a 16th, but 6 is too far off and stays 6/68 = 3/34.
    const struct {
        int divisions;
        QString children;
        QString type;
        bool rest;
        bool grace;
        QString duration;
        QString timeMod;
        QString message;
    } cases[] = {
        { 2, "<duration>3</duration><dot/>", "quarter", false, false, "3/8", "1/1", "" },
        { 2, "<duration>4</duration><dot/>", "quarter", false, false, "1/2", "1/1",
          "calculated duration (3/8) not equal to specified duration (1/2)" },
        { 480, "<duration>160</duration><time-modification><actual-notes>3</actual-notes><normal-notes>2</normal-notes>"
               "</time-modification>", "eighth", false, false, "1/12", "2/3", "" },
        { 3, "<duration>1</duration><time-modification><actual-notes>3</actual-notes><normal-notes>2</normal-notes>"
             "<normal-type>eighth</normal-type></time-modification>", "eighth", false, false, "1/12", "2/3", "" },
        { 480, "<duration>241</duration>", "eighth", false, false, "1/8", "1/1",
          "calculated duration (1/8) not equal to specified duration (241/1920) -> assuming rounding error" },
        { 480, "<duration>250</duration>", "eighth", false, false, "25/192", "1/1",
          "calculated duration (1/8) not equal to specified duration (25/192)" },
        // divisions too coarse for the type: a duration less than a division off is the type's
        { 17, "<duration>4</duration>", "16th", false, false, "1/16", "1/1",
          "calculated duration (1/16) not equal to specified duration (1/17) -> assuming rounding error" },
        { 17, "<duration>9</duration>", "eighth", true, false, "1/8", "1/1",
          "calculated duration (1/8) not equal to specified duration (9/68) -> assuming rounding error" },
        { 17, "<duration>6</duration>", "16th", false, false, "3/34", "1/1",
          "calculated duration (1/16) not equal to specified duration (3/34)" },
        // a time modification no tuplet holds gives way to the one of the duration
        { 408, "<duration>36</duration><time-modification><actual-notes>17</actual-notes><normal-notes>100</normal-notes>"
               "</time-modification>", "eighth", false, false, "3/136", "3/17",
          "calculated duration (1/8) not equal to specified duration (3/136) -> time-modification 3/17" },
        { 3, "<duration>2</duration>", "quarter", true, false, "1/6", "2/3",
          "calculated duration (1/4) not equal to specified duration (1/6) -> assuming triplet" },
        { 1, "<duration>3</duration>", "whole", true, false, "3/4", "1/1", "" },
        { 1, "", "eighth", false, true, "0/1", "1/1", "" },
        { 1, "", "", false, false, "4/4", "1/1", "calculated and specified duration invalid, using 4/4" },
        { 1, "<duration>2</duration>", "", true, false, "1/2", "1/1", "" },
        { 1, "<duration>2</duration>", "", false, false, "1/2", "1/1", "calculated duration invalid, using specified duration" },
        { 1, "<duration>0</duration>", "half", false, false, "1/2", "1/1", "specified duration invalid, using calculated duration" },
        { 0, "<duration>1</duration>", "half", false, false, "1/2", "1/1", "specified duration invalid, using calculated duration" },
        { 1, "<time-modification><actual-notes>0</actual-notes><normal-notes>x</normal-notes></time-modification>", "half",
          false, false, "1/2", "1/1", "specified duration invalid, using calculated duration" },
    };
    // Where the time modification gives way, the new one is specified over written value: 36/1632
    // = 3/136, and 3/136 over 1/8 is 3/17. A quarter rest of 1/6 is 2/3 of 1/4, hence the triplet.
    // A whole rest of 3/4 passes without a message, as it may stand for a whole measure of any
    // length, and so does a rest without a type.
    for (const auto& c : cases) {
        QStringList log;
        MxmlLogger logger;
        logger.setLoggingLevel(MxmlLogger::MXML_ERROR);
        // The sink writes to a list that ends with this round, so the logger is made anew for each
        // case as well and does not outlast it.
        logger.setSink([&log](const QString& l) { log.append(l.section(": ", 1)); });
        mxmlNoteDuration mnd(c.divisions, &logger);
        MxmlReader e("<note>" + c.children + "</note>");
        // The first call enters the note and the loop below goes through its children.
        // readProperties() has to read each child to its end, or the loop would go on inside it.
        ASSERT_TRUE(e.readNextStartElement());
        while (e.readNextStartElement()) {
            ASSERT_TRUE(mnd.readProperties(e)) << qPrintable(e.name().toString());
        }
        // Must come before the two checks below, which expect the duration and time modification
        // as settled by it, not as read from the file.
        EXPECT_EQ(mnd.checkTiming(c.type, c.rest, c.grace), c.message) << qPrintable(c.children);
        EXPECT_EQ(mnd.dura().print(), c.duration) << qPrintable(c.children);
        EXPECT_EQ(mnd.timeMod().print(), c.timeMod) << qPrintable(c.children);
        // A modification with a zero or something that is no number is logged and not used, so the
        // case also expects 1/1 above and the plain value of a half.
        if (c.children.contains("<actual-notes>0")) {
            EXPECT_EQ(log, QStringList({ "illegal time-modification: actual-notes 0 normal-notes x" }));
        }
    }
}

// An empty measure's first voice on every staff is one invisible rest, so
// that the score is whole.
TEST_F(MxmlMeasures, FirstVoicesAreFilled)
{
    const QByteArray doc = document({ { "P1", { divisions(1, "<staves>2</staves>" + timeSig("3", "4")), "" } } });
    ASSERT_EQ(import(write("rests.xml", doc)), ScoreFileError::NoError);
    EXPECT_TRUE(score->sanityCheck(QString()));
    int rests = 0;
    for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure()) {
        // With four tracks to a staff these are the first voices of the two staves.
        for (int track : { 0, 4 }) {
            const Segment* s = m->first(SegmentType::ChordRest);
            ASSERT_NE(s, nullptr);
            const Element* e = s->element(track);
            ASSERT_NE(e, nullptr);
            // The type has to be certain before the cast to Rest further down, so the test stops
            // here if it is another.
            ASSERT_EQ(e->type(), ElementType::REST);
            EXPECT_FALSE(e->visible());
            EXPECT_EQ(static_cast<const Rest*>(e)->ticks(), Fraction(3, 4));
            // Filling is for the first voice: the second one of the same staff stays empty.
            EXPECT_EQ(s->element(track + 1), nullptr);
            ++rests;
        }
    }
    // Two measures on two staves. The count also fails if the loop above finds fewer measures than
    // the file has.
    EXPECT_EQ(rests, 4);
    // a gap of 1/256 or less stays
    Measure* m = score->firstMeasure();
    // Called directly on voice 2, which is still empty, with a gap of exactly 1/256, the longest
    // that is left as it is.
    fillGapWithInvisibleRest(m, 1, m->tick(), m->tick() + Fraction(1, 256));
    EXPECT_EQ(m->first(SegmentType::ChordRest)->element(1), nullptr);
}

TEST(MxmlNotePitch, PitchesAndAccidentals)
{
    // Steps count from C as 0 to B as 6, so G is 4, and -1 is a step that cannot be read. An alter
    // that is not a whole number leaves 0 and gives a microtonal accidental instead, as
    // SHARP_SLASH for 0.5; 3 is beyond the range and gives none. All three are logged.
    const struct {
        QString children;
        int step;
        int alter;
        int octave;
        AccidentalType derived;
        QString error;
    } cases[] = {
        { "<pitch><step>G</step><alter>1</alter><octave>4</octave></pitch>", 4, 1, 4, AccidentalType::NONE, "" },
        { "<pitch><step>D</step><alter>1.0</alter><octave>5</octave></pitch>", 1, 1, 5, AccidentalType::NONE, "" },
        { "<pitch><step>E</step><alter>0.5</alter><octave>4</octave></pitch>", 2, 0, 4, AccidentalType::SHARP_SLASH,
          "invalid alter '0.5'" },
        { "<pitch><step>E</step><alter>-1.5</alter><octave>4</octave></pitch>", 2, 0, 4, AccidentalType::MIRRORED_FLAT2,
          "invalid alter '-1.5'" },
        { "<pitch><step>E</step><alter>3</alter><octave>4</octave></pitch>", 2, 0, 4, AccidentalType::NONE, "invalid alter '3'" },
        // an octave beyond the range is clamped, for an unreadable step as for C
        { "<pitch><step>H</step><octave>10</octave></pitch>", -1, 0, 9, AccidentalType::NONE, "invalid step 'H'" },
    };
    for (const auto& c : cases) {
        QStringList log;
        MxmlLogger logger;
        logger.setLoggingLevel(MxmlLogger::MXML_ERROR);
        logger.setSink([&log](const QString& l) { log.append(l.section(": ", 1)); });
        mxmlNotePitch mnp(&logger);
        MxmlReader e("<note>" + c.children + "</note>");
        ASSERT_TRUE(e.readNextStartElement());
        while (e.readNextStartElement()) {
            ASSERT_TRUE(mnp.readProperties(e, nullptr));
        }
        EXPECT_EQ(mnp.step(), c.step) << qPrintable(c.children);
        EXPECT_EQ(mnp.alter(), c.alter) << qPrintable(c.children);
        EXPECT_EQ(mnp.octave(), c.octave) << qPrintable(c.children);
        EXPECT_EQ(mnp.accType(), c.derived) << qPrintable(c.children);
        // value(0) gives an empty string when nothing was logged, which is what the cases without
        // an error expect; at(0) must not be called on an empty list.
        EXPECT_EQ(log.value(0), c.error) << qPrintable(c.children);
    }

    // Without an attribute the accidental is an automatic one. Cautionary, editorial and
    // parentheses each make it the user's, but editorial alone brings no parentheses.
    const struct {
        QString accidental;
        AccidentalRole role;
        AccidentalBracket bracket;
    } accidentals[] = {
        { "<accidental>sharp</accidental>", AccidentalRole::AUTO, AccidentalBracket::NONE },
        { "<accidental cautionary=\"yes\">natural</accidental>", AccidentalRole::USER, AccidentalBracket::PARENTHESIS },
        { "<accidental editorial=\"yes\">flat</accidental>", AccidentalRole::USER, AccidentalBracket::NONE },
        { "<accidental parentheses=\"yes\">flat</accidental>", AccidentalRole::USER, AccidentalBracket::PARENTHESIS },
    };
    MxmlLogger logger;
    for (const auto& a : accidentals) {
        mxmlNotePitch mnp(&logger);
        MxmlReader e("<note>" + a.accidental + "<unpitched><display-step>F</display-step>"
                           "<display-octave>5</display-octave></unpitched></note>");
        ASSERT_TRUE(e.readNextStartElement());
        while (e.readNextStartElement()) {
            ASSERT_TRUE(mnp.readProperties(e, nullptr));
        }
        // An ASSERT, since the two checks after it go through the pointer.
        ASSERT_NE(mnp.acc(), nullptr) << qPrintable(a.accidental);
        EXPECT_EQ(mnp.acc()->role(), a.role) << qPrintable(a.accidental);
        EXPECT_EQ(mnp.acc()->bracket(), a.bracket) << qPrintable(a.accidental);
        EXPECT_TRUE(mnp.unpitched());
        // Steps count from C as 0 here too, so F is 3. The accidental and the unpitched position
        // come from two children of one note and are kept in the same object.
        EXPECT_EQ(mnp.displayStep(), 3);
        EXPECT_EQ(mnp.displayOctave(), 5);
    }
}

// Values no score has are logged and read past, in bounded memory.
TEST_F(MxmlMeasures, HostileValues)
{
    const QString quarter = note(1, "quarter");
    // Each case names one message that must be among those logged. Others may come with it, as a
    // bad number can upset what is worked out from it.
    const struct {
        const char* name;
        QString measure;
        QString error;
    } cases[] = {
        { "divisions 0", divisions(0) + quarter, "illegal divisions" },
        { "divisions -1", divisions(-1) + quarter, "illegal divisions" },
        { "divisions 2147483647", divisions(2147483647) + quarter, "illegal divisions" },
        // finer than the durations of a score can be added and compared in
        { "divisions 1048577", divisions(1048577) + quarter, "illegal divisions" },
        { "beat-type 1073741824", divisions(1, timeSig("4", "1073741824")), "beats=4 and/or beat-type=1073741824 not recognized" },
        { "staff 1000000", divisions(1) + note(1, "quarter", "<staff>1000000</staff>"),
          "illegal staff '1000000', the note goes on staff 1" },
        { "staff -2147483648", divisions(1) + note(1, "quarter", "<staff>-2147483648</staff>"),
          "illegal staff '-2147483648', the note goes on staff 1" },
        { "actual-notes 2147483647", divisions(1) + note(1, "eighth", "<time-modification><actual-notes>2147483647</actual-notes>"
                                                                        "<normal-notes>1</normal-notes></time-modification>"),
          "illegal time-modification: actual-notes 2147483647 normal-notes 1" },
    };
    // ru_maxrss is the highest memory use of the process so far, which does not go down again. The
    // difference of the two readings is therefore how far all the cases together have raised it.
    rusage before {};
    getrusage(RUSAGE_SELF, &before);
    for (const auto& c : cases) {
        // A plain quarter follows as a second measure, so two lengths show that the parser has
        // gone on after the bad value instead of giving up.
        auto p = pass1(document({ { "P1", { c.measure, quarter } } }));
        EXPECT_TRUE(errors.contains(c.error)) << c.name << ": " << qPrintable(errors.join('\n'));
        ASSERT_EQ(p->measureLength().size(), 2) << c.name;
        for (const Fraction& l : p->measureLength()) {
            // The lengths themselves are held to a limit too, so that a huge duration or tiny
            // divisions cannot give a measure of any size.
            EXPECT_LE(l, Fraction(Measure::maxFileLength, 1)) << c.name;
        }
        EXPECT_LE(score->nstaves(), 4) << c.name;
        // the whole import too, to the measures of the score
        EXPECT_EQ(import(write("hostile.xml", document({ { "P1", { c.measure, quarter } } }))), ScoreFileError::NoError) << c.name;
        EXPECT_EQ(score->nmeasures(), 2) << c.name;
    }
    rusage after {};
    getrusage(RUSAGE_SELF, &after);
    // Linux counts in kilobytes, so this is 200 MB.
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 200 * 1024);
}

// The chord-rests of a track in a measure, in segment order.
std::vector<ChordRest*> chordRestsOf(const Measure* m, int track)
{
    std::vector<ChordRest*> crs;
    for (Segment* s = m->first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
        // A segment is shared by all tracks, so it may have nothing on this one; elements that are
        // no chord-rests are passed over too. The pointers still belong to the score and are good
        // as long as it is.
        if (Element* e = s->element(track); e && e->isChordRest()) {
            crs.push_back(static_cast<ChordRest*>(e));
        }
    }
    return crs;
}

// One measure of 2,048 beamed 1024th chords of three notes in voice 1 and
// as many single notes in voice 2: imported and laid out, each voice is one
// beam of all its chords in time order with the file's pitches; saved,
// read again and laid out, the same.
TEST_F(MxmlMeasures, AMeasureOfThousandsOfBeamedChords)
{
    // 2048 values of 1/1024 are two whole notes, which is why the signature below is 8/4. With 256
    // divisions to the quarter, one division is exactly one 1024th.
    const int n = 2048;
    static const char* const steps[] = { "C", "D", "E", "F", "G", "A", "B" };
    static const int semitones[] = { 0, 2, 4, 5, 7, 9, 11 };
    // voice, then chord: the file's pitches
    std::vector<std::vector<std::vector<int>>> pitches(2);
    QString notes;
    for (const int voice : { 1, 2 }) {
        if (voice == 2) {
            // Voice 1 has moved the position on by n divisions; going back by as many starts voice
            // 2 at the beginning of the measure again.
            notes += QString("<backup><duration>%1</duration></backup>").arg(n);
        }
        for (int i = 0; i < n; ++i) {
            const char* beam = i == 0 ? "begin" : i == n - 1 ? "end" : "continue";
            std::vector<int> chord;
            for (int k = 0; k < (voice == 1 ? 3 : 1); ++k) {
                // Every other step, taken round within one octave: for i = 6 the three are 6, 1
                // and 3, so B, D and F of the same octave. They do not rise in the file's order,
                // which is why both sides are sorted before they are compared.
                const int step = (i + 2 * k) % 7;
                const int octave = voice == 1 ? 5 : 3;
                // C of octave 5 is (5 + 1) * 12 = 72, and the table adds the semitones of the
                // step.
                chord.push_back((octave + 1) * 12 + semitones[step]);
                // Notes after the first of a chord carry the chord mark, so they take no time of
                // their own, and no beam, since the first one's stands for the whole chord.
                notes += QString("<note>%1<pitch><step>%2</step><octave>%3</octave></pitch><duration>1</duration>"
                                 "<voice>%4</voice><type>1024th</type>%5</note>")
                         .arg(k ? "<chord/>" : "", steps[step]).arg(octave).arg(voice)
                         .arg(k ? QString() : QString("<beam number=\"1\">%1</beam>").arg(beam));
            }
            std::sort(chord.begin(), chord.end());
            pitches[voice - 1].push_back(chord);
        }
    }
    const QByteArray doc = document({ { "P1", { divisions(256, timeSig("8", "4") + "<clef><sign>G</sign><line>2</line>"
                                                                                 "</clef>") + notes } } });
    ASSERT_EQ(import(write("beams.musicxml", doc)), ScoreFileError::NoError) << qPrintable(Canzo::lastError);

    // Run on the imported score and on the one read back. An ASSERT that fails inside leaves this
    // function but not the test, so the second score is checked either way.
    const auto check = [&](MasterScore* s) {
        s->doLayout();
        const Measure* m = s->firstMeasure();
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->nextMeasure(), nullptr);
        for (const int track : { 0, 1 }) {
            SCOPED_TRACE(track);
            const std::vector<ChordRest*> crs = chordRestsOf(m, track);
            ASSERT_EQ(int(crs.size()), n);
            ASSERT_NE(crs[0]->beam(), nullptr);
            // Compares the pointers: the beam must hold these very objects, all of them and in
            // time order.
            EXPECT_EQ(crs[0]->beam()->elements(), crs);
            for (int i = 0; i < n; ++i) {
                ASSERT_EQ(crs[i]->type(), ElementType::CHORD);
                // Both voices must lie on the same grid, chord i at i/1024, so a gap or an overlap
                // anywhere shows at the first chord it moves.
                EXPECT_EQ(crs[i]->tick(), Fraction(i, 1024));
                std::vector<int> read;
                for (const Note* note : static_cast<Chord*>(crs[i])->notes()) {
                    read.push_back(note->pitch());
                }
                std::sort(read.begin(), read.end());
                EXPECT_EQ(read, pitches[track][i]) << i;
            }
        }
    };
    check(score.get());
    QByteArray saved;
    QBuffer out(&saved);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    ASSERT_TRUE(score->saveFile(&out, false, false));
    MasterScore back;
    // Reads the same array that the other buffer has filled, so nothing goes through a file on
    // disk.
    QBuffer in(&saved);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    ASSERT_EQ(back.loadCvc("back.cvcx", &in, false), ScoreFileError::NoError) << qPrintable(Canzo::lastError);
    check(&back);
}

// A note the file gives no type keeps its duration as tied values of written
// types, and the note after it its place; saved and read again, the same.
TEST_F(MxmlMeasures, UntypedNotesAreTiedValuesOfTheirDuration)
{
    // A whole note is 4 * 768 = 3072 divisions, so this one lasts 2966/3072. A 1024th is 3
    // divisions and 2966 = 988 * 3 + 2, so a sum of 1024ths cannot meet it exactly and the checks
    // below allow for a remainder.
    const QString untyped = "<note><pitch><step>F</step><octave>5</octave></pitch><duration>2966</duration></note>";
    const QByteArray doc = document({ { "P1", { divisions(768, timeSig("4", "4")) + untyped + note(96, "32nd") } } });
    ASSERT_EQ(import(write("untyped.xml", doc)), ScoreFileError::NoError) << qPrintable(Canzo::lastError);
    // as the program's import ends
    score->connectTies(false);
    // Takes the chords of the first voice and leaves out rests, so a rest that fills the small gap
    // before the 32nd does not upset the counting below.
    auto chords = [](Score* s) {
        std::vector<const Chord*> l;
        for (Segment* seg = s->firstMeasure()->first(SegmentType::ChordRest); seg; seg = seg->next(SegmentType::ChordRest)) {
            if (seg->element(0) && seg->element(0)->type() == ElementType::CHORD) {
                l.push_back(static_cast<const Chord*>(seg->element(0)));
            }
        }
        return l;
    };
    // Saves the score after the ties are joined, so the copy must bring back both the tied values
    // and their ties.
    std::unique_ptr<MasterScore> reread = CvTest::reopenSaved(CvTest::savedScore(score.get()));
    ASSERT_TRUE(reread);
    for (Score* s : { static_cast<Score*>(score.get()), static_cast<Score*>(reread.get()) }) {
        const std::vector<const Chord*> l = chords(s);
        // At least two tied values and the 32nd. It also makes sure that back() below has
        // something to return.
        ASSERT_GE(l.size(), 3u);
        Fraction tied(0, 1);
        // Stops before the last chord, which is the 32nd and not part of the tied note.
        for (size_t i = 0; i + 1 < l.size(); ++i) {
            // The written value equals the sounding length, so each piece is a plain or dotted
            // value and not one squeezed by a tuplet.
            EXPECT_EQ(l[i]->durationType().fraction(), l[i]->ticks()) << i;
            EXPECT_EQ(l[i]->notes().front()->pitch(), 77) << i;
            // Each tied value leads to the next except the last of them. With five chords, 0 to 3
            // are the long note: 0, 1 and 2 have a tie and 3 has none, so nothing is tied to the
            // 32nd.
            EXPECT_EQ(l[i]->notes().front()->tieFor() != nullptr, i + 2 < l.size()) << i;
            tied += l[i]->ticks();
        }
        // within a 1024th of the file's duration, and the 32nd where the file puts it
        EXPECT_LE(tied, Fraction(2966, 3072));
        EXPECT_LT(Fraction(2966, 3072) - tied, Fraction(1, 1024));
        // The 32nd starts where the file's duration ends, not where the tied values do: a
        // remainder they leave must not pull it forward.
        EXPECT_EQ(l.back()->tick(), Fraction(2966, 3072));
        EXPECT_EQ(l.back()->ticks(), Fraction(1, 32));
    }
}

}  // namespace tst_mxmlmeasures
