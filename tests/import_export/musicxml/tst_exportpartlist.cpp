/*
 * Checks the part list that writePartList produces for a score: names, groups, instruments and
 * MIDI settings. Small helpers assemble the score as text, load() turns that text into the
 * fixture's score, and the part list is then written out and read back as plain text, as a DOM
 * tree or as a short outline. A test must load its score before it calls partList(),
 * partListElement(), outline() or wrappedDocument(), because all of them work on the score
 * currently loaded. The wrapped form puts the list into a small complete document so that it can
 * be held against the MusicXML schema.
 */
#include "mxmlexportfixture.h"
#include "mxmlpartsdocument.h"
#include "mxmlwritercapture.h"

#include <QDomDocument>

#include "instruments/channel.h"
#include "exportpartlist.h"
#include "model/part.h"

using namespace CvTest;

namespace tst_exportpartlist {

// A score document of the given parts whose staves hold one measure rest
// each; staff 1 holds music1 when given.
QByteArray partListScore(const QString& parts, int staves, const QString& music1 = QString())
{
    // One entry per staff, counted over all parts: a piano on two staves followed by a flute needs
    // staves = 3, whatever the number of parts.
    QStringList content;
    for (int i = 0; i < staves; ++i) {
        // An empty music1 counts as not given, so staff 1 then gets a rest like the others.
        content << (i == 0 && !music1.isEmpty() ? music1 : mxmlRestMeasure());
    }
    return mxmlPartsDocument(parts, content);
}

// One part; staves holds the inner text of each staff, instrument the
// inner text of its instrument.
QString partText(const QStringList& staves, int firstId, const QString& instrument, const QString& partName = "")
{
    QString s = "<Part>";
    for (int i = 0; i < staves.size(); ++i) {
        // Ids run on from firstId, so the part after a two-staff part that began at 1 has to pass
        // 3. The staff text is filled in last, so a percent sign followed by a digit inside it
        // would not be taken for a place marker.
        s += QString("<Staff id=\"%1\">%2</Staff>").arg(firstId + i).arg(staves[i]);
    }
    // Without a name the part gets no trackName element of its own; the one inside the instrument
    // is separate and stays.
    if (!partName.isEmpty()) {
        s += "<trackName>" + partName + "</trackName>";
    }
    return s + "<Instrument>" + instrument + "</Instrument></Part>";
}

QString channelText(int program, int volume, int pan)
{
    // Controller 7 is the MIDI channel volume and controller 10 the pan, both 0 to 127. The
    // program counts from 0 here, while the exported midi-program counts from 1: 40 comes out as
    // 41.
    return QString("<Channel><program value=\"%1\"/><controller ctrl=\"7\" value=\"%2\"/>"
                   "<controller ctrl=\"10\" value=\"%3\"/></Channel>")
           .arg(program)
           .arg(volume)
           .arg(pan);
}

QString namedInstrument(const QString& longName, const QString& shortName = "")
{
    QString s;
    // An empty long or short name leaves its element out altogether, which is how the tests get an
    // instrument without a name or abbreviation.
    if (!longName.isEmpty()) {
        s += "<longName>" + longName + "</longName>";
    }
    if (!shortName.isEmpty()) {
        s += "<shortName>" + shortName + "</shortName>";
    }
    // The track name is written in any case, with "Track" standing in for a missing long name.
    // Volume 100 and pan 64 are plain values for tests that do not look at the sound.
    return s + "<trackName>" + (longName.isEmpty() ? QString("Track") : longName) + "</trackName>"
           + channelText(0, 100, 64);
}

QString bracket(int type, int span, int level = 0)
{
    // The span counts staves from the one that holds the bracket, so bracket(1, 2) covers that
    // staff and the next. As the expected outlines show, type 0 is exported as bracket, 1 as
    // brace, 2 as square and 3 as line. Brackets starting on the same staff are told apart by
    // their level.
    return QString("<bracket type=\"%1\" span=\"%2\" level=\"%3\"/>").arg(type).arg(span).arg(level);
}

// Writes the part list of the loaded score and offers it in the forms the tests compare.
class ExportPartList : public MxmlExportFixture
{
protected:
    // The part list of the loaded score.
    QString partList()
    {
        // The instrument map is new on each call, so no numbering is carried over from an earlier
        // call or an earlier score.
        return mxmlWrittenBy(score.get(), [this](Cv::ExportMusicXml& exp) {
            std::map<const Cv::Instrument*, int> instrMap;
            Cv::writePartList(exp.xml(), score.get(), instrMap);
        });
    }

    QDomElement partListElement()
    {
        // Each call writes and parses the list again, so the element reflects the score as it is
        // now, including changes made after loading.
        _doc.setContent(partList());
        return _doc.documentElement();
    }

    // Group starts with their bar lines and stops, and score parts in
    // document order, e.g. "start 1 bracket yes", "P1", "stop 1".
    QStringList outline()
    {
        QStringList l;
        for (QDomElement e = partListElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            // Score parts are recognised by their tag; any other child is taken for a group mark
            // and told apart by its type attribute.
            if (e.tagName() == "score-part") {
                l << e.attribute("id");
            } else if (e.attribute("type") == "start") {
                // A missing group-symbol or group-barline gives an empty text, which leaves a gap
                // in the entry and so fails the comparison with the expected outline.
                l << QString("start %1 %2 %3").arg(e.attribute("number"), e.firstChildElement("group-symbol").text(),
                                                   e.firstChildElement("group-barline").text());
            } else {
                l << QString("%1 %2").arg(e.attribute("type"), e.attribute("number"));
            }
        }
        return l;
    }

    // The part list in a minimal document, one empty measure per part.
    QString wrappedDocument()
    {
        // The part list alone is not a valid document: the schema wants the score-partwise root
        // around it and at least one part with a measure after it.
        QString doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.1\">\n" + partList();
        // The ids count from 1 in score order, matching the ids of the score parts. The id of a
        // part must refer to a score-part in the list, so a missing or misnumbered entry shows up
        // as a schema error.
        for (int i = 1; i <= score->parts().size(); ++i) {
            doc += QString("<part id=\"P%1\"><measure number=\"1\"/></part>\n").arg(i);
        }
        return doc + "</score-partwise>\n";
    }

    // Holds the parsed tree for as long as a test walks through elements returned by
    // partListElement().
    QDomDocument _doc;
};

TEST_F(ExportPartList, NamesAndAbbreviations)
{
    // The three parts cover the sources of a name: an instrument with long and short name, a part
    // name with no long name in the instrument, and a part name and long name both missing.
    const QString parts = partText({ "" }, 1, namedInstrument("Flute", "Fl."))
                          + partText({ "" }, 2, namedInstrument(""), "Violin")
                          + partText({ "" }, 3, namedInstrument(""));
    ASSERT_TRUE(load(partListScore(parts, 3)));
    const QString text = partList();
    EXPECT_TRUE(text.contains("<part-name>Flute</part-name>\n"));
    EXPECT_TRUE(text.contains("<part-abbreviation>Fl.</part-abbreviation>\n"));
    // With no long name the part's own name is still written, but marked as not printed.
    EXPECT_TRUE(text.contains("<part-name print-object=\"no\">Violin</part-name>\n"));
    // The part-name element is there even when it has nothing to hold; the "Track" in the
    // instrument's track name does not slip in.
    EXPECT_TRUE(text.contains("<part-name></part-name>\n"));
    // Just the flute has a short name. The other two parts leave the abbreviation out instead of
    // writing an empty one.
    EXPECT_EQ(text.count("<part-abbreviation>"), 1);
    EXPECT_EQ(schemaErrors(wrappedDocument()), QString());
}

// A brace over exactly the part's staves belongs to the part: no group,
// unless its bar lines are not joined as its staves' kinds would have them.
// Any other bracket groups parts; a part of several staves without any
// bracket gets a group without symbol. Every group says whether its bar
// lines go through it; parts whose bar lines are joined without a bracket
// saying so get a group without symbol.
TEST_F(ExportPartList, PartGroups)
{
    const QString flute = namedInstrument("Flute");
    // Set on a staff, this carries its bar line on to the next staff. Without it each staff has
    // its own bar lines.
    const QString joined = "<barLineSpan>1</barLineSpan>";
    // Makes the second staff a different kind from the first. Two staves of the same kind are
    // expected to share bar lines, a standard staff and a tablature are not, so the same brace
    // gives opposite results: joined bar lines need no group for the piano but a "yes" group for
    // the guitar, and separate ones the reverse.
    const QString tab = "<StaffType group=\"tablature\"><name>tab6StrCommon</name></StaffType>";
    // A group says "yes" when the bar lines run through all of its staves. In "nested" staves 1
    // and 2 are joined but 2 and 3 are not, so the bracket over all three says "no". A bracket
    // over a single staff, as in "two groups in a row", has no gap to cross and says "yes".
    const struct {
        const char* name;
        QString parts;
        int staves;
        // Group numbers are reused once free: two groups in a row both take 1, while a group
        // opened inside another takes 2. In the last row staves 1 and 2 are joined and 3 and 4 are
        // joined, with a break between the pairs. The outer bracket therefore says "no" as number
        // 1, and each pair gets its own group without symbol, both times as number 2.
        QStringList expected;
    } rows[] = {
        { "piano brace", partText({ bracket(1, 2) + joined, "" }, 1, flute), 2, { "P1" } },
        { "piano brace, bar lines per staff", partText({ bracket(1, 2), "" }, 1, flute), 2,
          { "start 1 brace no", "P1", "stop 1" } },
        { "guitar and tablature braced, bar lines through both", partText({ bracket(1, 2) + joined, tab }, 1, flute),
          2, { "start 1 brace yes", "P1", "stop 1" } },
        { "guitar and tablature braced, bar lines per staff", partText({ bracket(1, 2), tab }, 1, flute), 2, { "P1" } },
        { "piano without bracket", partText({ joined, "" }, 1, flute), 2, { "start 1 none yes", "P1", "stop 1" } },
        { "piano without bracket, bar lines per staff", partText({ "", "" }, 1, flute), 2,
          { "start 1 none no", "P1", "stop 1" } },
        { "bracket over two parts", partText({ bracket(0, 2) + joined }, 1, flute) + partText({ "" }, 2, flute), 2,
          { "start 1 bracket yes", "P1", "P2", "stop 1" } },
        { "bracket over two parts, bar lines per staff", partText({ bracket(0, 2) }, 1, flute)
                                                              + partText({ "" }, 2, flute),
          2, { "start 1 bracket no", "P1", "P2", "stop 1" } },
        { "square", partText({ bracket(2, 2) }, 1, flute) + partText({ "" }, 2, flute), 2,
          { "start 1 square no", "P1", "P2", "stop 1" } },
        { "line", partText({ bracket(3, 2) }, 1, flute) + partText({ "" }, 2, flute), 2,
          { "start 1 line no", "P1", "P2", "stop 1" } },
        { "brace over two parts", partText({ bracket(1, 2) }, 1, flute) + partText({ "" }, 2, flute), 2,
          { "start 1 brace no", "P1", "P2", "stop 1" } },
        // the piano's own brace inside a bracket over the piano and a flute
        { "nested", partText({ bracket(0, 3) + bracket(1, 2, 1) + joined, "" }, 1, flute) + partText({ "" }, 3, flute),
          3, { "start 1 bracket no", "P1", "P2", "stop 1" } },
        { "two groups in a row", partText({ bracket(0, 1) }, 1, flute) + partText({ bracket(2, 2) }, 2, flute)
                                     + partText({ "" }, 3, flute),
          3, { "start 1 bracket yes", "P1", "stop 1", "start 1 square no", "P2", "P3", "stop 1" } },
        { "overlapping groups", partText({ bracket(0, 3) }, 1, flute) + partText({ bracket(2, 2) }, 2, flute)
                                    + partText({ "" }, 3, flute),
          3, { "start 1 bracket no", "P1", "start 2 square no", "P2", "P3", "stop 2", "stop 1" } },
        { "bar lines joined without a bracket", partText({ "<barLineSpan>2</barLineSpan>" }, 1, flute)
                                                    + partText({ "" }, 2, flute),
          2, { "start 1 none yes", "P1", "P2", "stop 1" } },
        { "four staves in a bracket, bar lines joined in pairs",
          partText({ bracket(0, 4) + joined }, 1, flute) + partText({ "" }, 2, flute) + partText({ joined }, 3, flute)
              + partText({ "" }, 4, flute),
          4, { "start 1 bracket no", "start 2 none yes", "P1", "P2", "stop 2", "start 2 none yes", "P3", "P4", "stop 2",
               "stop 1" } },
    };
    for (const auto& row : rows) {
        // Puts the row's name into the message of a failure, as the checks below are the same for
        // all rows.
        SCOPED_TRACE(row.name);
        // Each row replaces the score of the one before. A row that does not load ends the whole
        // test, since the later checks would look at the wrong score.
        ASSERT_TRUE(load(partListScore(row.parts, row.staves)));
        EXPECT_EQ(outline(), row.expected);
        EXPECT_EQ(schemaErrors(wrappedDocument()), QString());
    }
}

// Eight group numbers at most: a ninth bracket starts nothing.
TEST_F(ExportPartList, GroupSlotsRunOut)
{
    // Nine brackets start on the first staff and each spans both parts, so all of them would have
    // to be open at once. Their levels 0 to 8 keep them apart.
    QString brackets;
    for (int level = 0; level < 9; ++level) {
        brackets += bracket(0, 2, level);
    }
    const QString flute = namedInstrument("Flute");
    ASSERT_TRUE(load(partListScore(partText({ brackets }, 1, flute) + partText({ "" }, 2, flute), 2)));
    const QStringList l = outline();
    // The part itself is still listed once, although one of its brackets finds no number.
    EXPECT_EQ(l.count("P1"), 1);
    EXPECT_EQ(l.filter("start").size(), 8);
    // As many stops as starts: the bracket without a number must not leave a stop behind either.
    EXPECT_EQ(l.filter("stop").size(), 8);
    EXPECT_EQ(l.first(), "start 1 bracket no");
    // Number 1 opens first and closes last, so the other groups lie inside it.
    EXPECT_EQ(l.last(), "stop 1");
    EXPECT_EQ(schemaErrors(wrappedDocument()), QString());
}

TEST_F(ExportPartList, ScoreAndMidiInstrument)
{
    // The two names differ on purpose: the expected instrument-name is the track name, not the
    // long name.
    const QString instr = "<longName>Violin</longName><trackName>Solo Violin</trackName>" + channelText(40, 100, 0);
    ASSERT_TRUE(load(partListScore(partText({ "" }, 1, instr), 1)));
    const QString text = partList();
    EXPECT_TRUE(text.contains("<score-instrument id=\"P1-I1\">\n"
                              "      <instrument-name>Solo Violin</instrument-name>\n"
                              "      </score-instrument>\n"))
        << qPrintable(text);
    EXPECT_TRUE(text.contains("<midi-device id=\"P1-I1\" port=\"1\"></midi-device>\n"));
    const QDomElement mi = partListElement().firstChildElement("score-part").firstChildElement("midi-instrument");
    EXPECT_EQ(mi.attribute("id"), "P1-I1");
    EXPECT_EQ(mi.firstChildElement("midi-channel").text(), "1");
    // Program 40 in the score is written as 41, because MusicXML counts programs from 1.
    EXPECT_EQ(mi.firstChildElement("midi-program").text(), "41");
    // 100 of 127 is 78.74 per cent. The tolerance leaves room for the number of digits written.
    EXPECT_NEAR(mi.firstChildElement("volume").text().toDouble(), 78.74015748031496, 1e-3);
    EXPECT_EQ(mi.firstChildElement("pan").text(), "-90");
    // An instrument without a drum set has no unpitched key.
    EXPECT_TRUE(mi.firstChildElement("midi-unpitched").isNull());
    EXPECT_EQ(schemaErrors(wrappedDocument()), QString());
}

// Pan 0..127 spreads over -90..90, truncated towards zero; volume in per cent.
TEST_F(ExportPartList, VolumeAndPanScaled)
{
    // The volume is value / 127 * 100, so 64 gives 50.3937. The pan is value / 127 * 180 - 90: 32
    // gives -44.65 and is cut to -44, where rounding would give -45, and 64 gives 0.71 and is cut
    // to 0.
    const struct {
        int volume;
        int pan;
        double volumeOut;
        const char* panOut;
    } rows[] = {
        { 127, 127, 100.0, "90" }, { 0, 64, 0.0, "0" }, { 64, 32, 50.3937, "-44" }, { 100, 96, 78.7402, "46" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pan);
        const QString instr = "<longName>Oboe</longName><trackName>Oboe</trackName>"
                              + channelText(68, row.volume, row.pan);
        ASSERT_TRUE(load(partListScore(partText({ "" }, 1, instr), 1)));
        const QDomElement mi = partListElement().firstChildElement("score-part").firstChildElement("midi-instrument");
        EXPECT_NEAR(mi.firstChildElement("volume").text().toDouble(), row.volumeOut, 1e-3);
        EXPECT_EQ(mi.firstChildElement("pan").text(), row.panOut);
    }
}

// An instrument change gives the part a second instrument with its own number.
TEST_F(ExportPartList, InstrumentChangeAddsInstrument)
{
    ASSERT_TRUE(load(partListScore(partText({ "" }, 1, namedInstrument("Flute")), 1)));
    Cv::Part* part = score->parts().first();
    // A copy of the flute, so that it differs in track name and program alone. The map is later
    // asked for this very pointer, so the part has to hold this object and not another copy.
    Cv::Instrument* piccolo = new Cv::Instrument(*part->instrument());
    piccolo->setTrackName("Piccolo");
    piccolo->channel(0)->setProgram(72);
    part->setInstrument(piccolo, Cv::Fraction(2, 4));
    // Comes after the new instrument is in the part, so that the mapping covers it too; the
    // piccolo is expected on MIDI channel 2 beside the flute's 1.
    score->rebuildMidiMapping();

    std::map<const Cv::Instrument*, int> instrMap;
    Cv::buildInstrumentMap(instrMap, part->instruments());
    ASSERT_EQ(instrMap.size(), 2u);
    // The map counts from 0 in order of appearance, the ids from 1: index 0 is written as P1-I1
    // and index 1 as P1-I2.
    EXPECT_EQ(instrMap.at(part->instrument()), 0);
    EXPECT_EQ(instrMap.at(piccolo), 1);

    const QDomElement sp = partListElement().firstChildElement("score-part");
    QStringList seen;
    for (QDomElement e = sp.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        // The part name is passed over because it has no id and is covered elsewhere. For each
        // other child the entry holds tag, id and the text of its first child element, which is
        // the instrument name or the MIDI channel.
        if (e.tagName() != "part-name") {
            seen << e.tagName() + " " + e.attribute("id") + " " + e.firstChildElement().text();
        }
    }
    // The schema wants all score instruments before the first device. The entries for devices end
    // in a blank because a midi-device has no child element.
    const QStringList expected = { "score-instrument P1-I1 Flute", "score-instrument P1-I2 Piccolo",
                                   "midi-device P1-I1 ", "midi-instrument P1-I1 1",
                                   "midi-device P1-I2 ", "midi-instrument P1-I2 2" };
    EXPECT_EQ(seen, expected);
    const QDomNodeList programs = sp.elementsByTagName("midi-program");
    ASSERT_EQ(programs.size(), 2);
    // The piccolo's program 72, written counting from 1.
    EXPECT_EQ(programs.at(1).toElement().text(), "73");
    EXPECT_EQ(schemaErrors(wrappedDocument()), QString());
}

// Defined drums and used pitches each get an instrument numbered pitch + 1.
TEST_F(ExportPartList, DrumSet)
{
    // Just 36 and 38 are defined as drums. The music below also plays 40 and 42, which the drum
    // set does not name.
    const QString drums = "<longName>Drumset</longName><trackName>Drumset</trackName><useDrumset>1</useDrumset>"
                          "<Drum pitch=\"36\"><head>0</head><line>8</line><name>Bass Drum</name></Drum>"
                          "<Drum pitch=\"38\"><head>0</head><line>4</line><name>Snare</name></Drum>"
                          + channelText(0, 100, 64);
    const QString staff = "<StaffType group=\"percussion\"><name>perc5Line</name></StaffType>";
    // The first arg call fills markers 1 and 2 together, and the second then fills the remaining
    // marker 3 with the pitch.
    auto chord = [](int pitch, const char* extra = "", const char* type = "quarter") {
        return QString("<Chord>%1<durationType>%2</durationType><Note><pitch>%3</pitch></Note></Chord>")
               .arg(extra, type)
               .arg(pitch);
    };
    // Pitch 42 appears on a grace note alone, so grace notes must be searched too. Pitch 36 is
    // played twice and must be listed once, and 42 comes before 40 so that the expected order
    // shows sorting by pitch and not by appearance.
    const QString music = "<Measure><voice>" + chord(36) + chord(38) + chord(42, "<acciaccatura/>", "eighth")
                          + chord(40) + chord(36) + "</voice></Measure>";
    ASSERT_TRUE(load(partListScore(partText({ staff }, 1, drums), 1, music)));
    const QDomElement sp = partListElement().firstChildElement("score-part");
    QStringList instruments;
    for (QDomElement e = sp.firstChildElement("score-instrument"); !e.isNull();
         e = e.nextSiblingElement("score-instrument")) {
        instruments << e.attribute("id") + " " + e.firstChildElement("instrument-name").text();
    }
    // Pitch 36 becomes I37. A pitch without a drum definition gets a name made from the same
    // number, so 40 is "Instrument 41".
    const QStringList expected = { "P1-I37 Bass Drum", "P1-I39 Snare", "P1-I41 Instrument 41",
                                   "P1-I43 Instrument 43" };
    EXPECT_EQ(instruments, expected);
    const QDomNodeList devices = sp.elementsByTagName("midi-device");
    // The whole drum set shares one device, written without an id, unlike the device of a pitched
    // instrument, which names its instrument.
    ASSERT_EQ(devices.size(), 1);
    EXPECT_EQ(devices.at(0).toElement().attribute("port"), "1");
    EXPECT_FALSE(devices.at(0).toElement().hasAttribute("id"));
    QStringList unpitched;
    for (QDomElement e = sp.firstChildElement("midi-instrument"); !e.isNull();
         e = e.nextSiblingElement("midi-instrument")) {
        unpitched << e.attribute("id") + " " + e.firstChildElement("midi-unpitched").text();
    }
    // The unpitched key also counts from 1, so it equals the number in the id.
    const QStringList expectedUnpitched = { "P1-I37 37", "P1-I39 39", "P1-I41 41", "P1-I43 43" };
    EXPECT_EQ(unpitched, expectedUnpitched);
    EXPECT_EQ(schemaErrors(wrappedDocument()), QString());
}

}  // namespace tst_exportpartlist
