/*
 * Checks the attributes that the MusicXML exporter writes for keys, time signatures, clefs and
 * transpositions. Most tests load a small score document through the fixture, run one or more
 * writers on a fresh exporter and compare the captured text once the whitespace between tags is
 * gone. The helpers read the score that is loaded at the moment they are called, so a load has to
 * come first. Because each capture has its own exporter, nothing remembered from one capture can
 * influence the next. Two tests also validate the result against the schema.
 */
#include "mxmlexportfixture.h"
#include "mxmlwritercapture.h"

#include "signatures/clef.h"
#include "instruments/instrument.h"
#include "signatures/keysig.h"
#include "model/measure.h"
#include "model/part.h"
#include "model/score.h"

#include <QRegularExpression>

using namespace Cv;
using namespace CvTest;

namespace tst_exportattributes {

// Gives the tests short access to the one part and the measures of the loaded score. The pointers
// belong to that score, so they should be fetched again after another load().
class MxmlExportAttributes : public MxmlExportFixture
{
protected:
    Part* part() const { return score->parts().first(); }
    // The index counts from 0 while the exported measure numbers start at 1, so measure(1) is the
    // measure numbered 2. An index past the end gives null.
    Measure* measure(int i) const { return mxmlMeasureAt(score.get(), i); }
    // What the driver writes of attributes at the start of measure i.
    QString startOfMeasure(int i)
    {
        // Both writers run on the same exporter, so key, time and clefs share one attributes
        // element. Key and time go first because the schema wants them before the clefs. A measure
        // that changes nothing gives an empty string.
        Measure* m = measure(i);
        return mxmlCompact(mxmlWrittenBy(score.get(), [&](ExportMusicXml& exp) {
            exp.keysigTimesig(m, part());
            exp.findAndExportClef(m, part()->nstaves(), part()->startTrack(), part()->endTrack());
        }));
    }
};

TEST_F(MxmlExportAttributes, KeyAndTimeAtTheStartOfTheFirstMeasure)
{
    // The elements are placed before the rest in the only measure of a one-staff part. Time
    // signature texts are kept when they add up to the real signature: 1+2 over 8+4 is 1/8 + 2/4 =
    // 5/8, and two dotted quarters fill 6/8. A text of 6 over 8 on a 3/4 signature is dropped
    // although the durations are equal. A subtype symbol, in contrast, is written whatever the
    // numbers are, and an invisible key or time is still written, marked print-object="no".
    struct Case {
        const char* elements;
        const char* expected;
    } const cases[] = {
        { "<KeySig><accidental>1</accidental><mode>major</mode></KeySig>"
          "<TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig>",
          "<key><fifths>1</fifths><mode>major</mode></key><time><beats>4</beats><beat-type>4</beat-type></time>" },
        { "<KeySig><accidental>-3</accidental><mode>minor</mode></KeySig>",
          "<key><fifths>-3</fifths><mode>minor</mode></key>" },
        { "<KeySig><accidental>2</accidental><mode>dorian</mode><visible>0</visible></KeySig>",
          "<key print-object=\"no\"><fifths>2</fifths><mode>dorian</mode></key>" },
        { "<KeySig><accidental>4</accidental><color r=\"255\" g=\"0\" b=\"0\" a=\"255\"/></KeySig>",
          "<key color=\"#FF0000\"><fifths>4</fifths></key>" },
        // no key signature: C without a mode
        { "<TimeSig><sigN>3</sigN><sigD>4</sigD></TimeSig>",
          "<key><fifths>0</fifths></key><time><beats>3</beats><beat-type>4</beat-type></time>" },
        { "<TimeSig><sigN>7</sigN><sigD>8</sigD><textN>3+2+2</textN><textD>8</textD></TimeSig>",
          "<key><fifths>0</fifths></key><time><beats>3+2+2</beats><beat-type>8</beat-type></time>" },
        // a numerator text alone is shown alone
        { "<TimeSig><sigN>7</sigN><sigD>8</sigD><textN>3+2+2</textN></TimeSig>",
          "<key><fifths>0</fifths></key><time symbol=\"single-number\"><beats>3+2+2</beats><beat-type>8</beat-type></time>" },
        { "<TimeSig><sigN>3</sigN><sigD>8</sigD><textN>3</textN></TimeSig>",
          "<key><fifths>0</fifths></key><time symbol=\"single-number\"><beats>3</beats><beat-type>8</beat-type></time>" },
        // a note in place of the beat type, a dotted one for three beats
        { "<TimeSig><sigN>3</sigN><sigD>4</sigD><textN>3</textN><textD>\uE1D6</textD></TimeSig>",
          "<key><fifths>0</fifths></key><time symbol=\"note\"><beats>3</beats><beat-type>4</beat-type></time>" },
        { "<TimeSig><sigN>6</sigN><sigD>8</sigD><textN>2</textN><textD>\uE1D6\uE1E7</textD></TimeSig>",
          "<key><fifths>0</fifths></key><time symbol=\"dotted-note\"><beats>6</beats><beat-type>8</beat-type></time>" },
        { "<TimeSig><sigN>3</sigN><sigD>1</sigD><textN>1</textN><textD>\uE1D0\uE1E7</textD></TimeSig>",
          "<key><fifths>0</fifths></key><time symbol=\"dotted-note\"><beats>3</beats><beat-type>1</beat-type></time>" },
        // pairs of numbers, and of notes
        { "<TimeSig><sigN>5</sigN><sigD>8</sigD><textN>1+2</textN><textD>8+4</textD></TimeSig>",
          "<key><fifths>0</fifths></key><time><beats>1</beats><beat-type>8</beat-type><beats>2</beats>"
          "<beat-type>4</beat-type></time>" },
        { "<TimeSig><sigN>5</sigN><sigD>8</sigD><textN>3+1</textN><textD>\uE1D8+\uE1D6</textD></TimeSig>",
          "<key><fifths>0</fifths></key><time symbol=\"note\"><beats>3</beats><beat-type>8</beat-type><beats>1</beats>"
          "<beat-type>4</beat-type></time>" },
        // texts that say another signature are written as the signature's numbers
        { "<TimeSig><sigN>5</sigN><sigD>4</sigD><textN>3</textN><textD>\uE1D6</textD></TimeSig>",
          "<key><fifths>0</fifths></key><time><beats>5</beats><beat-type>4</beat-type></time>" },
        { "<TimeSig><sigN>3</sigN><sigD>4</sigD><textN>6</textN><textD>8</textD></TimeSig>",
          "<key><fifths>0</fifths></key><time><beats>3</beats><beat-type>4</beat-type></time>" },
        // a symbol over numbers it does not stand for
        { "<TimeSig><subtype>1</subtype><sigN>5</sigN><sigD>4</sigD></TimeSig>",
          "<key><fifths>0</fifths></key><time symbol=\"common\"><beats>5</beats><beat-type>4</beat-type></time>" },
        { "<TimeSig><subtype>2</subtype><sigN>3</sigN><sigD>8</sigD></TimeSig>",
          "<key><fifths>0</fifths></key><time symbol=\"cut\"><beats>3</beats><beat-type>8</beat-type></time>" },
        // a numerator text that is not a sum gives the numerator
        { "<TimeSig><sigN>7</sigN><sigD>8</sigD><textN>3+</textN></TimeSig>",
          "<key><fifths>0</fifths></key><time><beats>7</beats><beat-type>8</beat-type></time>" },
        { "<TimeSig><subtype>1</subtype><sigN>4</sigN><sigD>4</sigD></TimeSig>",
          "<key><fifths>0</fifths></key><time symbol=\"common\"><beats>4</beats><beat-type>4</beat-type></time>" },
        { "<TimeSig><subtype>2</subtype><sigN>2</sigN><sigD>2</sigD></TimeSig>",
          "<key><fifths>0</fifths></key><time symbol=\"cut\"><beats>2</beats><beat-type>2</beat-type></time>" },
        { "<TimeSig><subtype>3</subtype><sigN>2</sigN><sigD>2</sigD></TimeSig>",
          "<key><fifths>0</fifths></key><time symbol=\"cut2\"><beats>2</beats><beat-type>2</beat-type></time>" },
        { "<TimeSig><subtype>4</subtype><sigN>9</sigN><sigD>8</sigD></TimeSig>",
          "<key><fifths>0</fifths></key><time symbol=\"cut3\"><beats>9</beats><beat-type>8</beat-type></time>" },
        { "<TimeSig><sigN>4</sigN><sigD>4</sigD><visible>0</visible></TimeSig>",
          "<key><fifths>0</fifths></key><time print-object=\"no\"><beats>4</beats><beat-type>4</beat-type></time>" },
    };
    for (const Case& c : cases) {
        // Each case replaces the score. A failed load ends the test here, since the writers below
        // need a measure and a part to work on.
        ASSERT_TRUE(load(mxmlScoreDoc({ mxmlRestMeasure(c.elements) }))) << c.elements;
        // Only the key and time writer runs, so no clef shows up in the expected text.
        const QString xml = mxmlCompact(mxmlWrittenBy(score.get(), [&](ExportMusicXml& exp) {
            exp.keysigTimesig(measure(0), part());
        }));
        // Wrapping the expectation in a single attributes pair also checks that key and time are
        // not spread over two elements.
        EXPECT_EQ(xml, "<attributes>" + QString(c.expected) + "</attributes>") << c.elements;
    }
}

TEST_F(MxmlExportAttributes, LaterMeasuresWriteOnlyTheirChanges)
{
    // Measure 1 sets the key, measure 2 holds only a rest and measure 3 changes the time.
    ASSERT_TRUE(load(mxmlScoreDoc({ mxmlRestMeasure("<KeySig><accidental>2</accidental></KeySig>")
                                    + mxmlRestMeasure() + mxmlRestMeasure("<TimeSig><sigN>6</sigN><sigD>8</sigD>"
                                                                          "</TimeSig>") })));
    // Every call starts a new exporter that has not written measure 1. An empty result for measure
    // 2 therefore comes from the score itself and not from the exporter remembering an earlier
    // key.
    auto written = [&](int i) {
        return mxmlCompact(mxmlWrittenBy(score.get(), [&](ExportMusicXml& exp) {
            exp.keysigTimesig(measure(i), part());
        }));
    };
    // the key repeated at a system start is generated and not written again
    EXPECT_EQ(written(1), QString());
    // The time stands without a key here, whereas a first measure lacking a key signature gets one
    // with 0 fifths.
    EXPECT_EQ(written(2), QString("<attributes><time><beats>6</beats><beat-type>8</beat-type></time></attributes>"));
}

TEST_F(MxmlExportAttributes, TwoStavesShareOneKeyOnlyWhenBothHaveTheSame)
{
    const QString d = mxmlRestMeasure("<KeySig><accidental>2</accidental></KeySig>");
    const QString bes = mxmlRestMeasure("<KeySig><accidental>-2</accidental></KeySig>");
    // The lambda looks up the score when it is called, so it can be reused after each load below.
    auto keys = [&]() {
        return mxmlCompact(mxmlWrittenBy(score.get(), [&](ExportMusicXml& exp) {
            exp.keysigTimesig(measure(0), part());
        }));
    };
    ASSERT_TRUE(load(mxmlScoreDoc({ d, d })));
    EXPECT_EQ(keys(), QString("<attributes><key><fifths>2</fifths></key></attributes>"));
    ASSERT_TRUE(load(mxmlScoreDoc({ d, bes })));
    // With different keys each staff gets its own element, and the number attribute counts staves
    // from 1.
    EXPECT_EQ(keys(), QString("<attributes><key number=\"1\"><fifths>2</fifths></key>"
                              "<key number=\"2\"><fifths>-2</fifths></key></attributes>"));
    // a key on one staff only is numbered
    ASSERT_TRUE(load(mxmlScoreDoc({ mxmlRestMeasure(), bes })));
    // The number is needed even though there is just one key: in MusicXML a key without a number
    // applies to all staves of the part, which would give staff 1 two flats as well.
    EXPECT_EQ(keys(), QString("<attributes><key number=\"2\"><fifths>-2</fifths></key></attributes>"));
}

TEST_F(MxmlExportAttributes, CustomKeySymbolsLeftToRightWithStepsFromTheClef)
{
    // a flat on the middle line and a sharp on the top line, given right to left
    const QString keysig = "<KeySig><custom>1</custom>"
                           "<KeySym><sym>accidentalSharp</sym><pos x=\"2\" y=\"0\"/></KeySym>"
                           "<KeySym><sym>accidentalFlat</sym><pos x=\"0\" y=\"2\"/></KeySym>"
                           "<KeySym><sym>accidentalQuarterToneFlatStein</sym><pos x=\"1\" y=\"-0.5\"/></KeySym>"
                           "</KeySig>";
    // In these symbols y counts staff spaces downwards from the top line, so half a space is one
    // step. In the treble clef y=0 is F, y=2 lies four steps lower on B, and y=-0.5 is the G above
    // the staff. The output follows x, which gives flat, quarter flat, sharp.
    ASSERT_TRUE(load(mxmlScoreDoc({ mxmlRestMeasure(keysig) })));
    // keysig() is called directly below and needs the element itself, so the segments of the first
    // measure are searched for a key signature on track 0, the first voice of the first staff.
    KeySig* ks = nullptr;
    for (Segment* s = measure(0)->first(); s; s = s->next()) {
        if (s->element(0) && s->element(0)->type() == ElementType::KEY_SIG) {
            ks = static_cast<KeySig*>(s->element(0));
        }
    }
    ASSERT_TRUE(ks);
    EXPECT_EQ(mxmlCompact(mxmlWrittenBy(score.get(), [&](ExportMusicXml& exp) { exp.keysig(ks, ClefType::G); })),
              QString("<attributes><key><key-step>B</key-step><key-alter>-1</key-alter>"
                      "<key-accidental>flat</key-accidental><key-step>G</key-step><key-alter>-0.5</key-alter>"
                      "<key-accidental>quarter-flat</key-accidental><key-step>F</key-step><key-alter>1</key-alter>"
                      "<key-accidental>sharp</key-accidental></key></attributes>"));
    // The accidental names do not depend on the clef, so they are removed to leave the steps and
    // alterations. Between clefs only the steps may move: the flat on the middle line is B in
    // treble and D in bass, with an alteration of -1 in both.
    auto steps = [&](ClefType ct) {
        QString xml = mxmlCompact(mxmlWrittenBy(score.get(), [&](ExportMusicXml& exp) { exp.keysig(ks, ct); }));
        xml.remove(QRegularExpression("<key-accidental>[^<]*</key-accidental>"));
        return xml;
    };
    EXPECT_EQ(steps(ClefType::G), QString("<attributes><key><key-step>B</key-step><key-alter>-1</key-alter>"
                                          "<key-step>G</key-step><key-alter>-0.5</key-alter>"
                                          "<key-step>F</key-step><key-alter>1</key-alter></key></attributes>"));
    EXPECT_EQ(steps(ClefType::F), QString("<attributes><key><key-step>D</key-step><key-alter>-1</key-alter>"
                                          "<key-step>B</key-step><key-alter>-0.5</key-alter>"
                                          "<key-step>A</key-step><key-alter>1</key-alter></key></attributes>"));
    // steps below C wrap round
    EXPECT_EQ(steps(ClefType::TAB), QString("<attributes><key><key-step>F</key-step><key-alter>-1</key-alter>"
                                            "<key-step>D</key-step><key-alter>-0.5</key-alter>"
                                            "<key-step>C</key-step><key-alter>1</key-alter></key></attributes>"));
}

TEST_F(MxmlExportAttributes, CustomKeyWithoutSymbolsIsAtonal)
{
    // A custom key without symbols differs from having no key signature: both write 0 fifths, but
    // here the mode "none" is added.
    ASSERT_TRUE(load(mxmlScoreDoc({ mxmlRestMeasure("<KeySig><custom>1</custom></KeySig>") })));
    EXPECT_EQ(mxmlCompact(mxmlWrittenBy(score.get(), [&](ExportMusicXml& exp) {
                  exp.keysigTimesig(measure(0), part());
              })),
              QString("<attributes><key><fifths>0</fifths><mode>none</mode></key></attributes>"));
}

TEST_F(MxmlExportAttributes, ClefSignLineAndOctaveChange)
{
    struct Case {
        ClefType type;
        const char* expected;
    } const cases[] = {
        { ClefType::G, "<sign>G</sign><line>2</line>" },
        { ClefType::G8_VB, "<sign>G</sign><line>2</line><clef-octave-change>-1</clef-octave-change>" },
        { ClefType::G15_MA, "<sign>G</sign><line>2</line><clef-octave-change>2</clef-octave-change>" },
        { ClefType::G_1, "<sign>G</sign><line>1</line>" },
        { ClefType::C3, "<sign>C</sign><line>3</line>" },
        { ClefType::C_19C, "<sign>G</sign><line>2</line>" },
        { ClefType::F15_MB, "<sign>F</sign><line>4</line><clef-octave-change>-2</clef-octave-change>" },
        { ClefType::F5, "<sign>F</sign><line>5</line>" },
        { ClefType::PERC2, "<sign>percussion</sign><line>2</line>" },
        { ClefType::TAB4_SERIF, "<sign>TAB</sign><line>5</line>" },
    };
    // The score is only there to build an exporter on. The clef types are handed straight to the
    // writer and never stored in the measure.
    ASSERT_TRUE(load(mxmlScoreDoc({ mxmlRestMeasure() })));
    for (const Case& c : cases) {
        // Staff number 0 stands for a part with a single staff and leaves the number attribute
        // out.
        EXPECT_EQ(mxmlCompact(mxmlWrittenBy(score.get(), [&](ExportMusicXml& exp) { exp.clef(0, c.type); })),
                  "<attributes><clef>" + QString(c.expected) + "</clef></attributes>")
            << ClefInfo::tag(c.type);
    }
    // A staff number above 0 is written, and the extra attribute text is inserted as given, which
    // is why it starts with a space.
    EXPECT_EQ(mxmlCompact(mxmlWrittenBy(score.get(), [&](ExportMusicXml& exp) {
                  exp.clef(2, ClefType::F, " print-object=\"no\"");
              })),
              QString("<attributes><clef number=\"2\" print-object=\"no\"><sign>F</sign><line>4</line></clef>"
                      "</attributes>"));
}

TEST_F(MxmlExportAttributes, ClefsAtTheStartOfMeasures)
{
    const QString clefF = "<Clef><concertClefType>F</concertClefType></Clef>";
    const QString clefC = "<Clef><concertClefType>C3</concertClefType></Clef>";
    // staff 1: treble, bass from measure 2 (set before the bar line), alto in the middle of measure 3;
    // staff 2: bass throughout
    const QString staff1 = mxmlRestMeasure("<Clef><concertClefType>G</concertClefType></Clef>", clefF)
                           + mxmlRestMeasure() + "<Measure><voice><Chord><durationType>half</durationType>"
                           "<Note><pitch>48</pitch></Note></Chord>" + clefC + "<Chord><durationType>half</durationType>"
                           "<Note><pitch>48</pitch></Note></Chord></voice></Measure>";
    // Staff 2 sets its clef once, so any repetition in a later measure would show up as an extra
    // element.
    const QString staff2 = mxmlRestMeasure(clefF) + mxmlRestMeasure() + mxmlRestMeasure();
    ASSERT_TRUE(load(mxmlScoreDoc({ staff1, staff2 })));
    // Both clefs are numbered because the part has two staves. The bass clef stored after the rest
    // of staff 1 must not appear yet, although it is stored inside this measure.
    EXPECT_EQ(startOfMeasure(0), QString("<attributes><key><fifths>0</fifths></key>"
                                         "<clef number=\"1\"><sign>G</sign><line>2</line></clef>"
                                         "<clef number=\"2\"><sign>F</sign><line>4</line></clef></attributes>"));
    // The clef stored at the end of the measure before is written here, where it takes effect.
    // Staff 2 keeps its bass clef and is not mentioned.
    EXPECT_EQ(startOfMeasure(1),
              QString("<attributes><clef number=\"1\"><sign>F</sign><line>4</line></clef></attributes>"));
    // the change inside the measure is the note writers' to write
    EXPECT_EQ(startOfMeasure(2), QString());
}

// A clef stored at the head of a later measure (read from a file that has
// it at the start of the measure's voice) is written in that measure, once,
// also when the measure starts a system; one after the measure's key
// signature is written once too (by the note writers).
TEST_F(MxmlExportAttributes, ClefAtTheHeadOfALaterMeasure)
{
    const QString clefG = "<Clef><concertClefType>G</concertClefType></Clef>";
    const QString clefF = "<Clef><concertClefType>F</concertClefType></Clef>";
    const QString clefC = "<Clef><concertClefType>C3</concertClefType></Clef>";
    const QString lineBreak = "<LayoutBreak><subtype>line</subtype></LayoutBreak>";
    const QString keyD = "<KeySig><accidental>2</accidental></KeySig>";
    // In the last case the two clefs are stored in different measures, staff 1 at the end of
    // measure 1 and staff 2 at the head of measure 2, yet both belong to the output of measure 2.
    // A clef that follows the key signature is marked after-barline="yes".
    const struct {
        const char* name;
        QStringList staves;
        QStringList clefs;   // the clefs of measure 2, in order
    } cases[] = {
        { "one staff", { mxmlRestMeasure(clefG) + mxmlRestMeasure(clefF) }, { "<clef><sign>F</sign><line>4</line>" } },
        { "at a system start", { mxmlRestMeasure(clefG, QString(), lineBreak) + mxmlRestMeasure(clefF) },
          { "<clef><sign>F</sign><line>4</line>" } },
        { "after a key signature", { mxmlRestMeasure(clefG) + mxmlRestMeasure(keyD + clefF) },
          { "<clef after-barline=\"yes\"><sign>F</sign><line>4</line>" } },
        { "two staves, one before the bar line",
          { mxmlRestMeasure(clefG, clefF) + mxmlRestMeasure(), mxmlRestMeasure(clefG) + mxmlRestMeasure(clefC) },
          { "<clef number=\"1\"><sign>F</sign><line>4</line>", "<clef number=\"2\"><sign>C</sign><line>3</line>" } },
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(load(mxmlScoreDoc(c.staves))) << c.name;
        // The whole export is needed here: the driver and the note writers can both write clefs,
        // and only their joint output shows that a clef is neither missing nor doubled.
        const QString xml = exportXml();
        // The text after the start of measure 2 is taken and then cut at its first closing tag.
        // Both staves share this measure element, as they belong to one part.
        const QString second = mxmlCompact(xml).section("<measure number=\"2\"", 1, 1).section("</measure>", 0, 0);
        QStringList clefs;
        // The pattern has no room for whitespace between the tags, so it relies on the compacted
        // text. Any attributes of the clef are captured too, which lets the table check numbers
        // and after-barline.
        auto it = QRegularExpression("<clef[^>]*><sign>[^<]*</sign><line>\\d</line>").globalMatch(second);
        while (it.hasNext()) {
            clefs << it.next().captured(0);
        }
        // Comparing the lists checks count and order together; a clef written twice would make the
        // list longer.
        EXPECT_EQ(clefs, c.clefs) << c.name << "\n" << qPrintable(second);
        EXPECT_EQ(schemaErrors(xml), "") << c.name;
    }
}

TEST_F(MxmlExportAttributes, ColouredClefOfAOneStaffPart)
{
    // The colour 0, 0, 255 becomes #0000FF with the alpha value left out, and the clef has no
    // number because the part has a single staff.
    ASSERT_TRUE(load(mxmlScoreDoc({ mxmlRestMeasure("<Clef><concertClefType>G8vb</concertClefType>"
                                                    "<color r=\"0\" g=\"0\" b=\"255\" a=\"255\"/></Clef>") })));
    EXPECT_EQ(startOfMeasure(0), QString("<attributes><key><fifths>0</fifths></key><clef color=\"#0000FF\">"
                                         "<sign>G</sign><line>2</line><clef-octave-change>-1</clef-octave-change>"
                                         "</clef></attributes>"));
}

TEST_F(MxmlExportAttributes, InvisibleDefaultClefForStavesWithoutAHeaderClef)
{
    struct Case {
        const char* group;
        const char* sign;
    } const cases[] = { { "standard", "G" }, { "percussion", "percussion" }, { "tablature", "TAB" } };
    for (const Case& c : cases) {
        // The second measure is there to show that the default clef is written for the first
        // measure only.
        const QString twoMeasures = mxmlRestMeasure() + mxmlRestMeasure();
        ASSERT_TRUE(load(mxmlScoreDoc({ twoMeasures, twoMeasures }, QString(), c.group)));
        Segment* header = measure(0)->findSegment(SegmentType::HeaderClef, Fraction(0, 1));
        ASSERT_TRUE(header);
        // the second staff loses its header clef
        Element* clef = header->element(VOICES);
        // Tracks run through the voices of one staff before the next staff begins, so index VOICES
        // is the first voice of staff 2.
        ASSERT_TRUE(clef);
        // The clef has to leave the segment before it is deleted; otherwise the segment would keep
        // a dangling pointer that the exporter then follows.
        header->remove(clef);
        delete clef;
        // Both measures go through one exporter, so a default clef written for measure 2 would be
        // added to the text and break the comparison.
        const QString xml = mxmlCompact(mxmlWrittenBy(score.get(), [&](ExportMusicXml& exp) {
            exp.exportDefaultClef(part(), measure(0));
            exp.exportDefaultClef(part(), measure(1));
        }));
        EXPECT_EQ(xml, QString("<attributes><clef number=\"2\" print-object=\"no\"><sign>%1</sign>").arg(c.sign)
                           + (QString(c.sign) == "TAB" ? "<line>5</line>" : "<line>2</line>") + "</clef></attributes>")
            << c.group;
    }
}

TEST_F(MxmlExportAttributes, TransposeOnlyForTransposingInstruments)
{
    // Whole octaves of 7 steps and 12 semitones are split off into octave-change. For -8 and -14
    // that leaves -1 and -2 with an octave change of -1; for 7 and 12 it leaves zeros, which are
    // still written. With 0 semitones nothing is written, even when the steps are 7.
    struct Case {
        int diatonic;
        int chromatic;
        const char* expected;
    } const cases[] = {
        { -1, -2, "<attributes><transpose><diatonic>-1</diatonic><chromatic>-2</chromatic></transpose></attributes>" },
        { -8, -14,
          "<attributes><transpose><diatonic>-1</diatonic><chromatic>-2</chromatic><octave-change>-1</octave-change>"
          "</transpose></attributes>" },
        { 7, 12,
          "<attributes><transpose><diatonic>0</diatonic><chromatic>0</chromatic><octave-change>1</octave-change>"
          "</transpose></attributes>" },
        { 7, 0, "" },
        { 0, 0, "" },
    };
    ASSERT_TRUE(load(mxmlScoreDoc({ mxmlRestMeasure() })));
    for (const Case& c : cases) {
        // The instrument is a local one passed straight to the writer, so the loaded part keeps
        // its own and one load serves all cases.
        Instrument instrument;
        instrument.setTranspose(Interval(c.diatonic, c.chromatic));
        EXPECT_EQ(mxmlCompact(mxmlWrittenBy(score.get(), [&](ExportMusicXml& exp) {
                      // The capture helper closes a pending attributes element itself, which would
                      // hide one left open. The extra tag has to follow the closing tag, so it
                      // shows that the writer did the closing.
                      exp.writeInstrumentDetails(&instrument);
                      // the transposition closes the attributes
                      exp.xml().tagE("after");
                  })),
                  QString(c.expected) + "<after/>")
            << c.diatonic << " " << c.chromatic;
    }
}

TEST_F(MxmlExportAttributes, FirstMeasureAttributesAreSchemaValid)
{
    const QString keysig = "<KeySig><accidental>-2</accidental><mode>minor</mode></KeySig>";
    const QString timesig = "<TimeSig><sigN>7</sigN><sigD>8</sigD><textN>2+2+3</textN></TimeSig>";
    // Staff 1 has a clef with an octave change and staff 2 has none in the document, while key and
    // time are equal on both. The instrument adds a transposition with an octave, so key, time,
    // clef and transpose all meet in one measure.
    ASSERT_TRUE(load(mxmlScoreDoc({ mxmlRestMeasure("<Clef><concertClefType>G8vb</concertClefType></Clef>" + keysig
                                                    + timesig),
                                    mxmlRestMeasure(keysig + timesig) },
                                  "<transposeDiatonic>-8</transposeDiatonic><transposeChromatic>-14"
                                  "</transposeChromatic>")));
    // The calls follow the order the schema demands inside attributes: key, time, clef, transpose.
    // The transposition comes last because it closes the element; a clef written after it would
    // open a second one.
    const QString fragment = mxmlWrittenBy(score.get(), [&](ExportMusicXml& exp) {
        exp.keysigTimesig(measure(0), part());
        exp.exportDefaultClef(part(), measure(0));
        exp.findAndExportClef(measure(0), part()->nstaves(), part()->startTrack(), part()->endTrack());
        exp.writeInstrumentDetails(part()->instrument(Fraction(0, 1)));
    });
    // The schema would also accept several attributes elements in a measure, so the count is
    // checked separately.
    EXPECT_EQ(fragment.count("<attributes>"), 1) << qPrintable(fragment);
    // The validator needs a complete document, hence the wrapper around the fragment. An empty
    // string means that no errors were found.
    EXPECT_EQ(schemaErrors(mxmlMeasureDocument(fragment)), QString()) << qPrintable(fragment);
}

}  // namespace tst_exportattributes
