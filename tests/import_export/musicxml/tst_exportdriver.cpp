/*
 * Checks MusicXML export by building small scores as XML text, loading them through the fixture
 * and examining what exportXml() returns. The string helpers nest: chords and rests go into
 * measures, measures into a staff, and driverScore() wraps the staff in a document with optional
 * style and metadata. Results are judged by exact fragments, by the order of positions in the
 * text, by counts, or by schemaErrors() returning an empty string. Layout export is on unless a
 * test turns it off, so measures normally carry a width. Further tests drive the exporter object's
 * position directly or call its helper functions without going through exportXml().
 */
#include <QDate>
#include <QRegularExpression>

#include "mxmlexportfixture.h"
#include "mxmlwritercapture.h"
#include "text/harmony.h"
#include "signatures/keysigevent.h"
#include "model/measure.h"
#include "prefs/preferences.h"
#include "model/score.h"
#include "model/segment.h"
#include "model/staff.h"
#include "undo/undo.h"

namespace tst_exportdriver {

using CvTest::MxmlExportFixture;

// A one-part score; staff holds the Measure elements, style extra style values.
QByteArray driverScore(const QString& staff, const QString& style = QString(), const QString& meta = QString())
{
    // The list has one entry, so the score has a single staff. Tests that need a second part or
    // staff load tabAndPianoScore instead.
    QByteArray doc = CvTest::mxmlScoreDoc({ staff });
    // The Division element serves as the insertion point, so its text has to match what
    // mxmlScoreDoc() produces; otherwise the replacement does nothing and style and metadata are
    // silently dropped. Both values go into one arg() call, which fills them in a single pass, so
    // a percent sign inside the style text is not taken for a placeholder. The Spatium of 1.75 is
    // what the scaling check in DocumentFrameAndIdentification relies on: 4 x 1.75 = 7
    // millimeters.
    doc.replace("<Division>480</Division>",
                QString("<Division>480</Division><Style><Spatium>1.75</Spatium>%1</Style>%2").arg(style, meta).toUtf8());
    return doc;
}

// The default pitch 72 is written in octave 5 and 60 in octave 4, which lets
// SecondVoiceBacksUpAndMovesForward tell the voices apart by their octave alone.
QString chordXml(const char* type, int pitch = 72)
{
    return QString("<Chord><durationType>%1</durationType><Note><pitch>%2</pitch></Note></Chord>").arg(type).arg(pitch);
}

// For the type "measure" callers insert a duration element after the closing durationType tag,
// because that type does not say how long the rest is.
QString restXml(const char* type)
{
    return QString("<Rest><durationType>%1</durationType></Rest>").arg(type);
}

// The extra text lands before the voice, at measure level, which is where a layout break belongs.
// Content that belongs to the music, such as a time signature or a figure, is passed as part of
// the voice.
QString measureXml(const QString& voice, const QString& extra = QString())
{
    return QString("<Measure>%1<voice>%2</voice></Measure>").arg(extra, voice);
}

const QString timeSig44 = "<TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig>";

// A count of zero gives an empty string.
QString repeatXml(const QString& s, int n)
{
    QString r;
    for (int i = 0; i < n; ++i) {
        r += s;
    }
    return r;
}

// The blank after the element name keeps measure-style elements out of the result, so the size of
// the list is the number of written measures.
QStringList measureTags(const QString& xml)
{
    QStringList tags;
    auto it = QRegularExpression("<measure [^>]*>").globalMatch(xml);
    while (it.hasNext()) {
        tags.append(it.next().captured(0));
    }
    return tags;
}

// Returns one entry for each divisions element in document order, so comparing the whole list
// checks how often the value is written as well as the value itself.
QStringList divisionsValues(const QString& xml)
{
    QStringList values;
    auto it = QRegularExpression("<divisions>(\\d+)</divisions>").globalMatch(xml);
    while (it.hasNext()) {
        values.append(it.next().captured(1));
    }
    return values;
}

// Keeps global settings from leaking between tests. The layout preference and the debug flag live
// outside the score, so loading another score would not reset them.
class ExportDriver : public MxmlExportFixture
{
protected:
    void SetUp() override
    {
        // The base set-up runs first, and the old preference value is read before it is
        // overwritten; in the other order TearDown() would restore the test's own value.
        MxmlExportFixture::SetUp();
        exportLayout = Cv::preferences.preference("export/musicXML/exportLayout");
        Cv::preferences.setTemporaryPreference("export/musicXML/exportLayout", true);
    }
    void TearDown() override
    {
        // GoogleTest runs this after a failed ASSERT as well, so a test may change the layout
        // preference or debugMode and return early. Other preferences are not covered and have to
        // be put back by the test that changes them.
        Cv::preferences.setTemporaryPreference("export/musicXML/exportLayout", exportLayout);
        Cv::Canzo::debugMode = false;
    }

    QVariant exportLayout;
};

// Divisions are the number of units per quarter, and must be fine enough for each length and each
// step in the score. With 480 ticks to a quarter, the mixed case has lengths of 480, 240 and 160
// ticks; their greatest common divisor is 80, and 480 / 80 = 6.
TEST_F(ExportDriver, DivisionsCoverEveryDurationAndStep)
{
    // Three eighths in the time of two fill one quarter, 160 ticks each. The cases using it add
    // three quarters' worth of other notes to complete the 4/4 measure.
    const QString triplet = "<Tuplet><normalNotes>2</normalNotes><actualNotes>3</actualNotes>"
                            "<baseNote>eighth</baseNote></Tuplet>"
                            + repeatXml(chordXml("eighth"), 3) + "<endTuplet/>";
    // a second voice one tick after the downbeat
    const QString oneTick = "<Measure>" + timeSig44 + "<voice>" + repeatXml(chordXml("quarter"), 4)
                            + "</voice><voice><location><fractions>1/1920</fractions></location>"
                            + restXml("quarter") + "</voice></Measure>";
    // Only the first chord carries the tremolo element. The lengths written here are quarters and
    // a half, so an expected value of 2 can only come from counting the tremolo chords as eighths.
    const QString tremolo = chordXml("quarter").replace("<Note>", "<Tremolo><subtype>c8</subtype></Tremolo><Note>")
                            + chordXml("quarter") + chordXml("half");
    // The one-tick case contains nothing but quarters; its 480 comes purely from the second voice
    // starting at 1/1920 of a whole note, which shows that starting positions count along with
    // durations.
    const struct {
        const char* name;
        QString staff;
        const char* divisions;
    } cases[] = {
        { "quarters", measureXml(timeSig44 + repeatXml(chordXml("quarter"), 4)), "1" },
        { "quarters and eighths",
          measureXml(timeSig44 + repeatXml(chordXml("quarter"), 3) + repeatXml(chordXml("eighth"), 2)), "2" },
        { "quarters and triplets", measureXml(timeSig44 + repeatXml(chordXml("quarter"), 3) + triplet), "3" },
        { "quarters, eighths and triplets",
          measureXml(timeSig44 + repeatXml(chordXml("quarter"), 2) + repeatXml(chordXml("eighth"), 2) + triplet),
          "6" },
        { "a one-tick step", oneTick, "480" },
        { "a two-chord tremolo counts each chord as half its value", measureXml(timeSig44 + tremolo), "2" },
    };
    for (const auto& c : cases) {
        // A failed load ends the whole test, since exporting afterwards would not examine the
        // score of this case.
        ASSERT_TRUE(load(driverScore(c.staff))) << c.name;
        EXPECT_EQ(divisionsValues(exportXml()), QStringList { c.divisions }) << c.name;
    }
}

// Regular measures advance the counter, irregular ones do not. An irregular measure repeats the
// last number with a letter and is marked implicit, and the letters start over after the next
// regular measure: 1, 1a, 1b, 2, 2a. A pickup at the start has no number before it and takes 0, a
// second one 0a.
TEST_F(ExportDriver, MeasureNumbersCountPickupsAndIrregularMeasuresApart)
{
    // The len attribute sets the real length of the measure, while the irregular flag is what
    // takes it out of the count; both are given here.
    const QString pickup = "<Measure len=\"1/4\"><irregular>1</irregular><voice>" + timeSig44 + chordXml("quarter")
                           + "</voice></Measure>";
    const QString full = measureXml(restXml("measure").replace("</durationType>", "</durationType><duration>4/4</duration>"));
    const QString shortBar = "<Measure len=\"2/4\"><irregular>1</irregular><voice>" + chordXml("half")
                             + "</voice></Measure>";
    const struct {
        const char* name;
        QString staff;
        QStringList numbers;
    } cases[] = {
        // an irregular measure takes the number before it with a letter, as files number split measures
        { "pickup, regular, irregular", pickup + full + full + shortBar + full,
          { R"("0" implicit="yes")", R"("1")", R"("2")", R"("2a" implicit="yes")", R"("3")" } },
        { "two pickups", pickup + pickup + full, { R"("0" implicit="yes")", R"("0a" implicit="yes")", R"("1")" } },
        { "irregular measures in a row", full + shortBar + shortBar + full + shortBar,
          { R"("1")", R"("1a" implicit="yes")", R"("1b" implicit="yes")", R"("2")", R"("2a" implicit="yes")" } },
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(load(driverScore(c.staff))) << c.name;
        QStringList numbers;
        for (const QString& t : measureTags(exportXml())) {
            // The lazy capture starts at the quoted number and runs up to the width attribute or
            // the end of the tag, so it includes an implicit attribute standing between them. For
            // a tag with number 2a, implicit and a width it yields the quoted 2a followed by
            // implicit="yes", the form used in the table.
            numbers.append(QRegularExpression(" number=(.*?)( width=|>$)").match(t).captured(1));
        }
        EXPECT_EQ(numbers, c.numbers) << c.name;
    }
}

// Two section breaks differ only in startWithMeasureOne. After the one set to 1, at the second
// measure, numbering begins again at 1; after the one set to 0, at the fourth, it runs on to 3.
TEST_F(ExportDriver, SectionBreakWithMeasureOneRestartsNumbersAndFirstMeasureAttributes)
{
    const QString rest = restXml("measure").replace("</durationType>", "</durationType><duration>4/4</duration>");
    // The placeholder takes the startWithMeasureOne flag. arg() returns a new string, so the same
    // template serves both breaks.
    const QString sectionBreak = "<LayoutBreak><subtype>section</subtype><startWithMeasureOne>%1</startWithMeasureOne>"
                                 "</LayoutBreak>";
    const QString staff = measureXml(timeSig44 + rest) + measureXml(rest, sectionBreak.arg(1)) + measureXml(rest)
                          + measureXml(rest, sectionBreak.arg(0)) + measureXml(rest);
    ASSERT_TRUE(load(driverScore(staff)));
    const QString xml = exportXml();
    QStringList numbers;
    for (const QString& t : measureTags(xml)) {
        numbers.append(QRegularExpression(" number=\"(\\w+)\"").match(t).captured(1));
    }
    EXPECT_EQ(numbers, QStringList({ "1", "2", "1", "2", "3" }));
    // Two entries mean that divisions are written at the start and again after the restarting
    // break, but not after the break that lets the numbers continue.
    EXPECT_EQ(divisionsValues(xml), QStringList({ "1", "1" }));
}

// On the page the four rests are one symbol, but the file still needs all five measures. The
// second measure, where the rest begins, carries a single measure-style with the count 4.
TEST_F(ExportDriver, MultiMeasureRestIsWrittenAsItsMeasures)
{
    const QString rest = restXml("measure").replace("</durationType>", "</durationType><duration>4/4</duration>");
    const QString staff = measureXml(timeSig44 + repeatXml(chordXml("quarter"), 4)) + repeatXml(measureXml(rest), 4);
    ASSERT_TRUE(load(driverScore(staff, "<createMultiMeasureRests>1</createMultiMeasureRests>")));
    // Guards the premise: if the layout built no multi-measure rest, the measure count below would
    // pass without testing anything.
    ASSERT_TRUE(score->firstMeasure()->nextMeasure()->mmRest()) << "the fixture has no multi-measure rest";
    const QString xml = exportXml();
    EXPECT_EQ(measureTags(xml).size(), 5);
    EXPECT_EQ(xml.count("<multiple-rest>"), 1);
    const int second = xml.indexOf("<measure number=\"2\"");
    const int third = xml.indexOf("<measure number=\"3\"");
    // The literal includes the indentation, so it pins where the element is nested. A missing
    // match gives -1, which fails the comparison with the second measure's position below.
    const int style = xml.indexOf("      <attributes>\n        <measure-style>\n          <multiple-rest>4</multiple-rest>\n");
    EXPECT_TRUE(second < style && style < third) << qPrintable(xml);
}

// Looks at the score after the export: the style value is back, no command was added to the undo
// stack and none was left open. What is written meanwhile is covered by
// ConcertPitchScoreIsWrittenTransposed.
TEST_F(ExportDriver, ConcertPitchIsOffWhileWritingAndRestoredAfter)
{
    const QString staff = measureXml(timeSig44 + repeatXml(chordXml("quarter"), 4));
    ASSERT_TRUE(load(driverScore(staff, "<concertPitch>1</concertPitch>")));
    ASSERT_TRUE(score->styleB(Cv::Sid::concertPitch));
    const int undoCount = score->undoStack()->count();
    exportXml();
    EXPECT_TRUE(score->styleB(Cv::Sid::concertPitch));
    EXPECT_EQ(score->undoStack()->count(), undoCount);
    EXPECT_FALSE(score->undoStack()->active());
}

// Pins the text from the XML declaration to the last closing tag. Whitespace counts in these
// literals, and closing tags are indented as deep as the children of their element.
TEST_F(ExportDriver, DocumentFrameAndIdentification)
{
    // The tags are chosen for their edge cases: the composer holds an escaped ampersand that must
    // be escaped again on writing, the poet is empty and must produce no creator element, and the
    // arranger comes second here but is expected first in the output.
    const QString meta = R"(<metaTag name="composer">J. &amp; S.</metaTag>
    <metaTag name="arranger">Arr</metaTag>
    <metaTag name="poet"></metaTag>
    <metaTag name="copyright">(c) 2026</metaTag>
    <metaTag name="source">http://example.org/x</metaTag>)";
    const QString fonts = "<staffFontFace>Serif A</staffFontFace><staffFontSize>9.5</staffFontSize>"
                          "<lyricsOddFontFace>Serif &amp; B</lyricsOddFontFace><lyricsOddFontSize>11</lyricsOddFontSize>";
    ASSERT_TRUE(load(driverScore(measureXml(timeSig44 + repeatXml(chordXml("quarter"), 4)), fonts, meta)));
    // With debugMode on, the exporter writes a fixed software version and encoding date, which
    // makes an exact comparison of the identification block possible.
    Cv::Canzo::debugMode = true;
    const QString xml = exportXml();
    EXPECT_TRUE(xml.startsWith(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE score-partwise PUBLIC \"-//Recordare//DTD MusicXML 3.1 Partwise//EN\" "
        "\"http://www.musicxml.org/dtds/partwise.dtd\">\n"
        "<score-partwise version=\"3.1\">\n"))
        << qPrintable(xml.left(300));
    EXPECT_TRUE(xml.contains("  <identification>\n"
                             "    <creator type=\"arranger\">Arr</creator>\n"
                             "    <creator type=\"composer\">J. &amp; S.</creator>\n"
                             "    <rights>(c) 2026</rights>\n"
                             "    <encoding>\n"
                             "      <software>Cantovia 0.7.0</software>\n"
                             "      <encoding-date>2007-09-10</encoding-date>\n"
                             "      <supports element=\"accidental\" type=\"yes\"/>\n"
                             "      <supports element=\"beam\" type=\"yes\"/>\n"
                             "      <supports element=\"print\" attribute=\"new-page\" type=\"yes\" value=\"yes\"/>\n"
                             "      <supports element=\"print\" attribute=\"new-system\" type=\"yes\" value=\"yes\"/>\n"
                             "      <supports element=\"stem\" type=\"yes\"/>\n"
                             "      </encoding>\n"
                             "    <source>http://example.org/x</source>\n"
                             "    </identification>\n"))
        << qPrintable(xml);
    // Four staff spaces of 1.75 make 7 millimeters, stated as equal to 40 tenths, so one space is
    // 10 tenths.
    EXPECT_TRUE(xml.contains("  <defaults>\n"
                             "    <scaling>\n"
                             "      <millimeters>7</millimeters>\n"
                             "      <tenths>40</tenths>\n"
                             "      </scaling>\n"))
        << qPrintable(xml);
    EXPECT_TRUE(xml.contains("    <word-font font-family=\"Serif A\" font-size=\"9.5\"/>\n"
                             "    <lyric-font font-family=\"Serif &amp; B\" font-size=\"11\"/>\n"
                             "    </defaults>\n"))
        << qPrintable(xml);
    // One set of margins for each side of a two-sided page. The next test turns pageTwosided off
    // and expects a single set of type "both".
    EXPECT_EQ(xml.count("<page-margins type="), 2);
    EXPECT_TRUE(xml.contains("<part id=\"P1\">\n    <measure number=\"1\" width=\""));
    EXPECT_TRUE(xml.endsWith("    </part>\n  </score-partwise>\n")) << qPrintable(xml.right(200));

    // The second export of the same score shows the values used outside debug mode: the program's
    // version and today's date.
    Cv::Canzo::debugMode = false;
    EXPECT_TRUE(exportXml().contains("<software>Cantovia 3.6.2</software>\n      <encoding-date>"
                                     + QDate::currentDate().toString(Qt::ISODate) + "</encoding-date>"));
}

// Print support is claimed only if layout is exported and the exported breaks include more than
// the manual ones. Each condition is removed in turn. Without layout, defaults and widths vanish
// too; with manual breaks only, defaults stay and just the two supports entries change to "no".
TEST_F(ExportDriver, WithoutLayoutNoDefaultsWidthsOrPrintSupport)
{
    ASSERT_TRUE(load(driverScore(measureXml(timeSig44 + repeatXml(chordXml("quarter"), 4)),
                                 "<pageTwosided>0</pageTwosided>")));
    // Must run before the preference is switched below, because page margins are part of the
    // layout export that SetUp() turned on.
    EXPECT_EQ(exportXml().count("<page-margins type=\"both\">"), 1);
    const QString noPrint = "      <supports element=\"print\" attribute=\"new-page\" type=\"no\"/>\n"
                            "      <supports element=\"print\" attribute=\"new-system\" type=\"no\"/>\n";
    Cv::preferences.setTemporaryPreference("export/musicXML/exportLayout", false);
    const QString xml = exportXml();
    EXPECT_FALSE(xml.contains("<defaults>"));
    EXPECT_FALSE(xml.contains("width="));
    EXPECT_TRUE(xml.contains(noPrint));

    // with layout, only when every break is written
    const QVariant breaks = Cv::preferences.preference("export/musicXML/exportBreaks");
    Cv::preferences.setTemporaryPreference("export/musicXML/exportLayout", true);
    Cv::preferences.setTemporaryPreference("export/musicXML/exportBreaks", int(Cv::MusicxmlExportBreaks::ManualBreaks));
    const QString manual = exportXml();
    // TearDown() restores exportLayout but not this preference, so it is put back right after the
    // export and before any check.
    Cv::preferences.setTemporaryPreference("export/musicXML/exportBreaks", breaks);
    EXPECT_TRUE(manual.contains(noPrint));
    EXPECT_TRUE(manual.contains("<defaults>"));
}

// A guitar on a tablature staff and a piano on two staves.
const char* const tabAndPianoScore = R"(<?xml version="1.0" encoding="UTF-8"?>
<cantoVia version="3.02">
  <Score>
    <Division>480</Division>
    <Part>
      <Staff id="1">
        <StaffType group="tablature">
          <name>tab6StrCommon</name>
          <lines>6</lines>
        </StaffType>
      </Staff>
      <trackName>Guitar</trackName>
      <Instrument>
        <longName>Guitar</longName>
        <StringData>
          <frets>19</frets>
          <string>40</string>
          <string>46</string>
          <string>50</string>
          <string>55</string>
          <string>59</string>
          <string>64</string>
        </StringData>
      </Instrument>
    </Part>
    <Part>
      <Staff id="2"/>
      <Staff id="3"/>
      <trackName>Piano</trackName>
      <Instrument>
        <longName>Piano</longName>
      </Instrument>
    </Part>
    <Staff id="1">
      <Measure><voice><TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig><Rest><durationType>measure</durationType><duration>4/4</duration></Rest></voice></Measure>
      <Measure><voice><Rest><durationType>measure</durationType><duration>4/4</duration></Rest></voice></Measure>
    </Staff>
    <Staff id="2">
      <Measure><voice><TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig><Rest><durationType>measure</durationType><duration>4/4</duration></Rest></voice></Measure>
      <Measure><voice><Rest><durationType>measure</durationType><duration>4/4</duration></Rest></voice></Measure>
    </Staff>
    <Staff id="3">
      <Measure><voice><TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig><Rest><durationType>measure</durationType><duration>4/4</duration></Rest></voice></Measure>
      <Measure><voice><Rest><durationType>measure</durationType><duration>4/4</duration></Rest></voice></Measure>
    </Staff>
  </Score>
</cantoVia>
)";

// The score has three staves in two parts, so the tests below look at each part's slice of the
// text. Staff details belong only to the tablature part and a staves count only to the piano, each
// written once although both parts have two measures.
TEST_F(ExportDriver, FirstMeasureAttributesOfTablatureAndTwoStaffParts)
{
    ASSERT_TRUE(load(tabAndPianoScore));
    const QString xml = exportXml();
    // The guitar slice ends where the second part begins. The piano is the last part, so its slice
    // simply runs to the end of the document.
    const QString guitar = xml.mid(xml.indexOf("<part id=\"P1\">"), xml.indexOf("<part id=\"P2\">") - xml.indexOf("<part id=\"P1\">"));
    const QString piano = xml.mid(xml.indexOf("<part id=\"P2\">"));
    QString tuning;
    // Step, alteration and octave expected for each string pitch in the score, lowest string
    // first. Pitch 46 is the interesting one: 46 = 3 x 12 + 10, the tenth semitone above C in
    // octave 3 - 1 = 2, hence A with an alteration of 1. Pitch 40 is plain E in octave 2.
    const char* const steps[][3] = { { "E", "", "2" }, { "A", "1", "2" }, { "D", "", "3" },
                                     { "G", "", "3" }, { "B", "", "3" }, { "E", "", "4" } };
    for (int i = 0; i < 6; ++i) {
        tuning += QString("          <staff-tuning line=\"%1\">\n            <tuning-step>%2</tuning-step>\n").arg(i + 1).arg(steps[i][0]);
        // An unaltered string must have no tuning-alter element at all, so the empty entries add
        // nothing to the expected text.
        if (*steps[i][1]) {
            tuning += QString("            <tuning-alter>%1</tuning-alter>\n").arg(steps[i][1]);
        }
        tuning += QString("            <tuning-octave>%1</tuning-octave>\n            </staff-tuning>\n").arg(steps[i][2]);
    }
    EXPECT_TRUE(guitar.contains("        <staff-details>\n          <staff-lines>6</staff-lines>\n" + tuning
                                + "          </staff-details>\n"))
        << qPrintable(guitar);
    EXPECT_EQ(guitar.count("<staff-details>"), 1);
    EXPECT_TRUE(piano.contains("<staves>2</staves>")) << qPrintable(piano);
    EXPECT_EQ(piano.count("<staves>"), 1);
    EXPECT_FALSE(piano.contains("staff-details"));
}

// Without chords or rests the part still moves over the whole measure.
TEST_F(ExportDriver, MeasureWithoutChordsOrRestsIsOneForward)
{
    const QString staff = measureXml(timeSig44 + repeatXml(chordXml("quarter"), 4)) + "<Measure/>";
    ASSERT_TRUE(load(driverScore(staff)));
    // Confirms that the loaded measure really has no chord or rest segment; had loading filled it
    // with a rest, the forward would not be put to the test.
    ASSERT_FALSE(score->firstMeasure()->nextMeasure()->first(Cv::SegmentType::ChordRest));
    // With layout on, a width attribute would follow the measure number and break the literal
    // below.
    Cv::preferences.setTemporaryPreference("export/musicXML/exportLayout", false);
    const QString xml = exportXml();
    // The score has only quarters, so divisions are 1 and a 4/4 measure lasts 4 units.
    EXPECT_TRUE(xml.contains("    <measure number=\"2\">\n"
                             "      <forward>\n"
                             "        <duration>4</duration>\n"
                             "        </forward>\n"))
        << qPrintable(xml);
}

// Voice 2 from beat 2 to beat 3: back to the measure start, forward to its note, forward to the end.
TEST_F(ExportDriver, SecondVoiceBacksUpAndMovesForward)
{
    // Voice 1 is two halves in octave 5, voice 2 a single quarter in octave 4 that starts one
    // quarter into the measure.
    const QString staff = "<Measure>" + timeSig44 + "<voice>" + repeatXml(chordXml("half"), 2)
                          + "</voice><voice><location><fractions>1/4</fractions></location>" + chordXml("quarter", 60)
                          + "</voice></Measure>";
    ASSERT_TRUE(load(driverScore(staff)));
    const QString xml = exportXml();
    const QRegularExpression moves("<(backup|forward)>\\s*<duration>(\\d+)</duration>");
    QStringList found;
    auto it = moves.globalMatch(xml);
    while (it.hasNext()) {
        const auto m = it.next();
        found.append(m.captured(1) + " " + m.captured(2));
    }
    // Divisions are 1 here. Voice 1 ends at 4, so backup 4 returns to 0; forward 1 reaches beat 2;
    // the quarter moves on to 2; forward 2 fills up to 4. The last step matters because the next
    // measure has to start from the measure's end.
    EXPECT_EQ(found, QStringList({ "backup 4", "forward 1", "forward 2" })) << qPrintable(xml);
    // The durations alone do not show that the notes sit between the right moves, so the positions
    // are compared as well: the octave 5 notes, the backup, the first forward, the octave 4 note,
    // the last forward.
    const int backup = xml.indexOf("<backup>");
    const int voice2 = xml.indexOf("<octave>4</octave>");
    EXPECT_LT(xml.lastIndexOf("<octave>5</octave>"), backup);
    EXPECT_LT(xml.indexOf("<forward>"), voice2);
    EXPECT_LT(voice2, xml.lastIndexOf("<forward>"));
}

// A figure over three quarters: new with the first chord, continued with the
// next two, and gone at the fourth.
TEST_F(ExportDriver, FiguredBassLastingOverChordsIsContinued)
{
    const QString figure = "<FiguredBass><ticks>3/4</ticks><FiguredBassItem><digit>6</digit></FiguredBassItem>"
                           "</FiguredBass>";
    ASSERT_TRUE(load(driverScore(measureXml(timeSig44 + figure + repeatXml(chordXml("quarter"), 4)))));
    const QString xml = exportXml();
    QStringList figures;
    // The elements span several lines, so the dot has to match line breaks; the lazy group stops
    // each match at its own closing tag.
    auto it = QRegularExpression("<figured-bass>(.*?)</figured-bass>", QRegularExpression::DotMatchesEverythingOption)
                  .globalMatch(xml);
    while (it.hasNext()) {
        figures.append(CvTest::mxmlCompact(it.next().captured(1)));
    }
    EXPECT_EQ(figures, QStringList({ "<figure><figure-number>6</figure-number><extend type=\"start\"/></figure>",
                                     "<figure><extend type=\"continue\"/></figure>",
                                     "<figure><extend type=\"stop\"/></figure>" }))
        << qPrintable(xml);
    // each right before its chord's note
    QList<int> notes;
    // Requiring a blank or a closing bracket after the name leaves out longer element names that
    // also begin with "note".
    const QRegularExpression noteTag("<note[ >]");
    for (int i = xml.indexOf(noteTag); i >= 0; i = xml.indexOf(noteTag, i + 1)) {
        notes.append(i);
    }
    // Stops here on a wrong count, as the indexes used below would otherwise be out of range.
    ASSERT_EQ(notes.size(), 4);
    const int lastFigure = xml.lastIndexOf("<figured-bass>");
    // The last of the three figures lies between the second and third note tags, so it goes with
    // the third chord, and none follows for the fourth.
    EXPECT_TRUE(notes[1] < lastFigure && lastFigure < notes[2]);
}

// A clarinet in B flat shown in concert pitch is written in its own pitch.
TEST_F(ExportDriver, ConcertPitchScoreIsWrittenTransposed)
{
    // Sounding pitch 60 is C in octave 4. The instrument sounds two semitones lower than written,
    // so the part has to show 60 + 2 = 62, D in octave 4.
    QByteArray doc = driverScore(measureXml(timeSig44 + repeatXml(chordXml("whole", 60), 1)),
                                 "<concertPitch>1</concertPitch>");
    doc.replace("<longName>P</longName>",
                "<longName>P</longName><transposeDiatonic>-1</transposeDiatonic>"
                "<transposeChromatic>-2</transposeChromatic>");
    ASSERT_TRUE(load(doc));
    const QString xml = exportXml();
    EXPECT_TRUE(CvTest::mxmlCompact(xml).contains("<pitch><step>D</step><octave>4</octave></pitch>")) << qPrintable(xml);
    EXPECT_TRUE(score->styleB(Cv::Sid::concertPitch));
}

// A B flat clarinet shown in concert pitch in E flat major is written in F
// major, key, notes and chord symbols alike; afterwards the score shows
// concert pitch again and its undo history is as it was, an undone step
// still to redo.
TEST_F(ExportDriver, ConcertPitchClarinetIsWrittenInItsOwnKey)
{
    // Key, chord symbol and note are all entered at concert pitch. Two semitones up is two steps
    // along the circle of fifths, so the key moves from -3 to -3 + 2 = -1, and the note from 63 to
    // 65, F in octave 4.
    QByteArray doc = driverScore(measureXml("<KeySig><accidental>-3</accidental></KeySig>" + timeSig44
                                            + "<Harmony><root>11</root><name></name></Harmony>"
                                            + "<Chord><durationType>whole</durationType><Note><pitch>63</pitch>"
                                              "</Note></Chord>"),
                                 "<concertPitch>1</concertPitch>");
    doc.replace("<longName>P</longName>",
                "<longName>P</longName><transposeDiatonic>-1</transposeDiatonic>"
                "<transposeChromatic>-2</transposeChromatic>");
    ASSERT_TRUE(load(doc));
    Cv::UndoStack* stack = score->undoStack();
    // Records one command and undoes it, leaving a step to redo. An ordinary command recorded
    // after an undo normally discards such steps, so this state reveals an export that changes the
    // style through the regular history.
    score->startCmd();
    score->undoChangeStyleVal(Cv::Sid::harmonyPlay, false);
    score->endCmd();
    score->undoRedo(true, nullptr);
    ASSERT_TRUE(stack->canRedo());
    const int count = stack->count();
    const int done = stack->doneCount();

    const QString xml = CvTest::mxmlCompact(exportXml());
    EXPECT_TRUE(xml.contains("<key><fifths>-1</fifths></key>")) << qPrintable(xml);
    EXPECT_TRUE(xml.contains("<pitch><step>F</step><octave>4</octave></pitch>")) << qPrintable(xml);
    EXPECT_TRUE(xml.contains("<root><root-step>F</root-step></root>")) << qPrintable(xml);
    // Exports afresh because the text above was compacted. It also means that the state checks
    // that follow hold after two exports in a row.
    EXPECT_EQ(schemaErrors(exportXml()), "");

    // The style flag alone would not prove that the score was restored. The key event and the root
    // of the chord symbol are read back too, since both were transposed for writing; the root must
    // again be the 11 from the loaded document.
    EXPECT_TRUE(score->styleB(Cv::Sid::concertPitch));
    EXPECT_EQ(score->staff(0)->keySigEvent(Cv::Fraction(0, 1)).key(), Cv::Key::E_B);
    EXPECT_EQ(stack->count(), count);
    EXPECT_EQ(stack->doneCount(), done);
    EXPECT_TRUE(stack->canRedo());
    EXPECT_FALSE(stack->active());
    const Cv::Segment* seg = score->firstMeasure()->first(Cv::SegmentType::ChordRest);
    ASSERT_EQ(seg->annotations().size(), 1u);
    EXPECT_EQ(static_cast<const Cv::Harmony*>(seg->annotations().front())->rootTpc(), 11);
}

// Exporting inside a command the caller has open keeps the caller's changes
// in that command and leaves it open.
TEST_F(ExportDriver, ConcertPitchExportInsideAnOpenCommand)
{
    // The score is in concert pitch, so the export has to change and restore the score while the
    // caller's command is still collecting changes.
    ASSERT_TRUE(load(driverScore(measureXml(timeSig44 + repeatXml(chordXml("quarter"), 4)),
                                 "<concertPitch>1</concertPitch>")));
    Cv::UndoStack* stack = score->undoStack();
    const int count = stack->count();
    score->startCmd();
    score->undoChangeStyleVal(Cv::Sid::harmonyPlay, false);
    exportXml();
    ASSERT_TRUE(stack->active());
    // The one child is the caller's own style change; nothing from the temporary switch of concert
    // pitch may remain in the command.
    EXPECT_EQ(stack->current()->childCount(), 1);
    EXPECT_FALSE(score->styleB(Cv::Sid::harmonyPlay));
    EXPECT_TRUE(score->styleB(Cv::Sid::concertPitch));
    score->endCmd();
    // Closing the command adds exactly one entry. Undoing it reverts harmonyPlay but leaves
    // concertPitch on, which shows that the export is not part of what gets undone.
    EXPECT_EQ(stack->count(), count + 1);
    score->undoRedo(true, nullptr);
    EXPECT_TRUE(score->styleB(Cv::Sid::harmonyPlay));
    EXPECT_TRUE(score->styleB(Cv::Sid::concertPitch));
}

// A tempo mark in a measure hidden under a multi-measure rest (never laid
// out) keeps its metronome mark.
TEST_F(ExportDriver, TempoMarkInsideAMultiMeasureRest)
{
    const QString rest = restXml("measure").replace("</durationType>", "</durationType><duration>4/4</duration>");
    // The tempo is stored in quarters per second: 1.66667 x 60 is 100.0002, and the sound element
    // is expected to read plain 100.
    const QString tempo = "<Tempo><tempo>1.66667</tempo><followText>1</followText>"
                          "<text><sym>metNoteQuarterUp</sym> = 100</text></Tempo>";
    const QString staff = measureXml(timeSig44 + repeatXml(chordXml("quarter"), 4)) + measureXml(rest)
                          + measureXml(tempo + rest) + repeatXml(measureXml(rest), 2);
    ASSERT_TRUE(load(driverScore(staff, "<createMultiMeasureRests>1</createMultiMeasureRests>")));
    ASSERT_TRUE(CvTest::mxmlMeasureAt(score.get(), 2)->mmRest()) << "the tempo mark is under no multi-measure rest";
    const QString xml = exportXml();
    // Cuts out the third measure: the first section() takes what follows its opening text, the
    // second drops everything from its end tag on. A mark written into a neighbouring measure is
    // therefore not found.
    const QString third = CvTest::mxmlCompact(xml).section("<measure number=\"3\"", 1, 1).section("</measure>", 0, 0);
    // The open attribute pattern admits further attributes after parentheses, whose values the
    // test does not fix.
    EXPECT_TRUE(third.contains(QRegularExpression("<direction-type><metronome parentheses=\"no\"[^>]*>"
                                                  "<beat-unit>quarter</beat-unit><per-minute>100</per-minute>"
                                                  "</metronome></direction-type>")))
        << qPrintable(third);
    EXPECT_TRUE(third.contains("<sound tempo=\"100\"/>")) << qPrintable(third);
    EXPECT_EQ(schemaErrors(xml), "");
}

// Text frames above and below the music are written as words of the
// first system's first measure: above in the first part, below in the last.
TEST_F(ExportDriver, TextFramesBecomeWordsOfTheAdjacentSystem)
{
    const QString frame = "<TBox><height>6</height><Text><text>%1</text></Text></TBox>";
    // One frame stands before the first measure and one after the last. The score has a single
    // part, which is both first and last, so both texts end up in it.
    const QString staff = frame.arg("Overture") + measureXml(timeSig44 + repeatXml(chordXml("quarter"), 4))
                          + measureXml(repeatXml(chordXml("quarter"), 4)) + frame.arg("Fine print");
    ASSERT_TRUE(load(driverScore(staff)));
    const QString xml = exportXml();
    EXPECT_EQ(xml.count(">Overture</words>"), 1) << qPrintable(xml);
    EXPECT_EQ(xml.count(">Fine print</words>"), 1);
    // Both texts must come before the first note, and that note before the second measure. This
    // places even the closing frame's text at the start of measure 1, although the frame follows
    // the music in the score.
    const int second = xml.indexOf("<measure number=\"2\"");
    const int firstNote = xml.indexOf(QRegularExpression("<note[ >]"));
    EXPECT_LT(xml.indexOf(">Overture</words>"), firstNote);
    EXPECT_LT(xml.indexOf(">Fine print</words>"), firstNote);
    EXPECT_LT(firstNote, second);
}

// The other tests compare fragments; this one validates whole documents. The first case
// deliberately combines a pickup, two voices, figures, a text frame, multi-measure rests and an
// empty measure, since each adds elements whose order within a measure the schema restricts.
TEST_F(ExportDriver, WrittenDocumentsAreSchemaValid)
{
    const QString rest = restXml("measure").replace("</durationType>", "</durationType><duration>4/4</duration>");
    const QString pickup = "<Measure len=\"1/4\"><irregular>1</irregular><voice>" + timeSig44 + chordXml("quarter")
                           + "</voice></Measure>";
    const QString twoVoices = "<Measure><voice>" + repeatXml(chordXml("half"), 2)
                              + "</voice><voice><location><fractions>1/4</fractions></location>"
                              + chordXml("quarter", 60) + "</voice></Measure>";
    const QString figure = "<FiguredBass><ticks>3/4</ticks><FiguredBassItem><digit>6</digit></FiguredBassItem>"
                           "</FiguredBass>";
    const QString frame = "<TBox><height>6</height><Text><text>Overture</text></Text></TBox>";
    const struct {
        const char* name;
        QByteArray doc;
        bool layout;
    } cases[] = {
        { "pickup, voices, figures, frame, rests",
          driverScore(frame + pickup + twoVoices + measureXml(figure + repeatXml(chordXml("quarter"), 4))
                          + repeatXml(measureXml(rest), 3) + "<Measure/>",
                      "<createMultiMeasureRests>1</createMultiMeasureRests>",
                      "<metaTag name=\"composer\">C</metaTag><metaTag name=\"copyright\">R</metaTag>"),
          true },
        { "tablature and two staves", tabAndPianoScore, true },
        { "without layout", driverScore(measureXml(timeSig44 + rest)), false },
    };
    for (const auto& c : cases) {
        // Set anew for each case, so no case depends on the one before; TearDown() restores the
        // original value.
        Cv::preferences.setTemporaryPreference("export/musicXML/exportLayout", c.layout);
        ASSERT_TRUE(load(c.doc)) << c.name;
        const QString xml = exportXml();
        EXPECT_EQ(schemaErrors(xml), "") << c.name << "\n" << qPrintable(xml);
    }
}

// The position moves by backup and forward, closing pending attributes first.
TEST_F(ExportDriver, MovingThePositionWritesBackupAndForward)
{
    // The eighths give 2 divisions per quarter, so the eighth-note positions used below come out
    // as whole numbers.
    const QString staff = measureXml(timeSig44 + repeatXml(chordXml("quarter"), 2) + repeatXml(chordXml("eighth"), 4));
    ASSERT_TRUE(load(driverScore(staff)));
    Cv::ExportMusicXml exp(score.get());
    // Has to precede the moves: it sets the unit in which their durations are written, and it
    // leaves the position at the end of the score, where the first move starts.
    exp.calcDivisions();
    ASSERT_EQ(exp.divisions(), 2);
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    exp.xml().setDevice(&buffer);
    // Going from the end back to 0 covers four quarters of 2 divisions each, hence backup 8.
    exp.moveToTick(Cv::Fraction(0, 1));
    // Opens an attributes element and leaves it pending. The move to 3/4 has to close it before
    // writing forward 6, otherwise the forward would end up inside the attributes.
    exp.attributes().doAttr(exp.xml(), true);
    exp.moveToTick(Cv::Fraction(3, 4));
    // From 3/4 back to 1/8 is 5/8, five eighths at one division each, hence backup 5. The repeated
    // call has no distance to cover and must write nothing.
    exp.moveToTick(Cv::Fraction(1, 8));
    exp.moveToTick(Cv::Fraction(1, 8));
    // Passes on text the writer may still be holding before the byte array is read.
    exp.xml().flush();
    // the division pass leaves the position at the end of the score
    EXPECT_EQ(QString::fromUtf8(out), "<backup>\n"
                                      "  <duration>8</duration>\n"
                                      "  </backup>\n"
                                      "<attributes>\n"
                                      "  </attributes>\n"
                                      "<forward>\n"
                                      "  <duration>6</duration>\n"
                                      "  </forward>\n"
                                      "<backup>\n"
                                      "  <duration>5</duration>\n"
                                      "  </backup>\n");
    EXPECT_EQ(exp.tick(), Cv::Fraction(1, 8));
}

// Needs no score and thus no fixture. A dotted value is split into a base length and its dots: 3/8
// = 1/4 + 1/8 is a quarter with one dot, 7/16 = 1/4 + 1/8 + 1/16 a quarter with two. Zero length
// yields the name "measure".
TEST(MxmlDriverHelpers, DurationTypeNames)
{
    const struct {
        Cv::Fraction d;
        const char* name;
        int dots;
    } cases[] = {
        { Cv::Fraction(1, 4), "quarter", 0 },
        { Cv::Fraction(3, 8), "quarter", 1 },
        { Cv::Fraction(7, 16), "quarter", 2 },
        { Cv::Fraction(1, 1), "whole", 0 },
        { Cv::Fraction(2, 1), "breve", 0 },
        { Cv::Fraction(1, 128), "128th", 0 },
        { Cv::Fraction(0, 1), "measure", 0 },
    };
    for (const auto& c : cases) {
        // Starts from a value no case expects, so a call that leaves the dots unset is noticed
        // even where 0 is the right answer.
        int dots = -1;
        EXPECT_EQ(Cv::durationTypeName(c.d, dots), c.name) << c.d.numerator() << "/" << c.d.denominator();
        EXPECT_EQ(dots, c.dots) << c.name;
    }
}

// Voice 2 of the lower staff holds the chord; voice 1 of the upper staff a rest.
TEST_F(ExportDriver, AnnotationTrackIsTheFirstVoiceOfTheStaffWithAnElement)
{
    // There is one staff. Voice 1 has a half rest and then a half chord, voice 2 only a quarter
    // chord on beat 2, so the segments fall on beats 1, 2 and 3, and on beat 2 only voice 2 has
    // something.
    const QString staff = "<Measure>" + timeSig44 + "<voice>" + restXml("half") + chordXml("half")
                          + "</voice><voice><location><fractions>1/4</fractions></location>" + chordXml("quarter")
                          + "</voice></Measure>";
    ASSERT_TRUE(load(driverScore(staff)));
    const Cv::Measure* m = score->firstMeasure();
    const Cv::Segment* first = m->first(Cv::SegmentType::ChordRest);
    const Cv::Segment* second = first->next(Cv::SegmentType::ChordRest);
    const Cv::Segment* third = second->next(Cv::SegmentType::ChordRest);
    // The track passed in selects the staff, not the voice: 0 and 3 give the same answer on beat
    // 2, namely track 1. On beat 3 the chord of voice 1 is found, track 0. The measure's very
    // first segment comes before the chords and rests and gives -1.
    EXPECT_EQ(Cv::annotationTrack(0, first), 0);
    EXPECT_EQ(Cv::annotationTrack(0, second), 1);
    EXPECT_EQ(Cv::annotationTrack(3, second), 1);
    EXPECT_EQ(Cv::annotationTrack(2, third), 0);
    EXPECT_EQ(Cv::annotationTrack(0, m->first()), -1);
}

}  // namespace tst_exportdriver
