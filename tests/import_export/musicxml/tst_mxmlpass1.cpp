// The first pass of the MusicXML reader: the top level and the part list,
// read from files through the reader's entry and by the pass itself.

#include <QBuffer>

#include "marks/bracketitem.h"
#include "model/measure.h"
#include "musicxmlparserpass1.h"
#include "mxmlimportfixture.h"
#include "mxmllogger.h"
#include "model/staff.h"
#include "text/text.h"
#include "maps/timesigmap.h"
#include "frames/vbox.h"
#include "creditwords.h"

namespace tst_mxmlpass1 {

using namespace Cv;
using CvTest::partwiseDocument;
using CvTest::scorePart;

// Attributes go in as one ready string and children as raw markup. Both are put in by a single
// two-string arg() call, so a percent sign and digit inside the first text is not taken as a
// marker for the second.
QString partGroup(const QString& attributes, const QString& children = QString())
{
    return QString("<part-group %1>%2</part-group>\n").arg(attributes, children);
}

// The number is text and passes into the attribute unchanged, so a case can use 0 or a huge value.
// An empty symbol leaves the group-symbol element out altogether instead of writing it empty,
// which is what the "no symbol" case rests on. The extra markup follows the symbol as it stands.
QString startGroup(const QString& number, const QString& symbol, const QString& more = QString())
{
    return partGroup(QString("type=\"start\" number=\"%1\"").arg(number),
                     (symbol.isEmpty() ? QString() : QString("<group-symbol>%1</group-symbol>").arg(symbol)) + more);
}

QString stopGroup(const QString& number)
{
    return partGroup(QString("type=\"stop\" number=\"%1\"").arg(number));
}

// Per staff its brackets "column:type:span" and "|" its bar-line span.
QString bracketsOf(const Score* score)
{
    // For example "0:-1:0,1:0:2|1 ; |0" is a first staff whose column 0 is unused (type -1, span
    // 0) and whose column 1 holds type 0 over two staves, with bar-line span 1, then a staff with
    // no brackets and span 0. Types are the plain enumerator values, so renumbering them changes
    // the expected strings.
    QStringList staves;
    for (const Staff* s : score->staves()) {
        QStringList brackets;
        for (int c = 0; c < s->bracketLevels(); ++c) {
            brackets.append(QString("%1:%2:%3").arg(c).arg(int(s->bracketType(c))).arg(s->bracketSpan(c)));
        }
        staves.append(brackets.join(',') + "|" + QString::number(s->barLineSpan()));
    }
    return staves.join(" ; ");
}

// Fixture for both ways in: import() runs over a written file, pass1() over a document in memory.
// Both leave their result in the inherited score.
class MxmlPass1 : public CvTest::MxmlImportFixture
{
protected:
    // The first pass alone over a document, its errors collected.
    std::unique_ptr<MusicXMLParserPass1> pass1(const QByteArray& doc)
    {
        // The parser gets a plain pointer to this score, and the next call replaces it. A returned
        // parser must therefore be dropped before pass1() runs again, as the loops below do by
        // keeping it local to one round.
        score.reset(new MasterScore);
        errors.clear();
        // Some tests compare the exact number of collected lines, so the threshold stays at
        // errors; a lower one could let other messages into the list.
        logger.setLoggingLevel(MxmlLogger::MXML_ERROR);
        logger.setSink([this](const QString& l) { errors.append(l); });
        auto p = std::make_unique<MusicXMLParserPass1>(score.get(), &logger);
        // QBuffer wants a pointer to a non-const array, hence the copy. Array and buffer both end
        // with this function, so the returned parser serves only to query what it has already
        // gathered.
        QByteArray data(doc);
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        // An ASSERT macro returns without a value and would not compile in a function that returns
        // the parser, so a failed parse is recorded and the test goes on.
        EXPECT_EQ(p->parse(&buffer), ScoreFileError::NoError);
        return p;
    }

    MxmlLogger logger;
    QStringList errors;
};

TEST_F(MxmlPass1, PartGroupsBecomeBrackets)
{
    const QString p1 = scorePart("P1");
    const QString p2 = scorePart("P2");
    const QString p3 = scorePart("P3");
    // The group number sets the column: 1 and 0 give column 0, 2 gives column 1 with column 0 left
    // empty, and 2147483647 ends up in column 1 instead of asking for that many levels. The start
    // is counted in score-part entries, repeated ids included: with P1, P1, then a group around
    // P2, the group starts at index 2, which among the three staves is P3. A group that reaches
    // past the last staff is dropped whole, bracket and bar line alike. An unknown symbol also
    // drops both, whereas "none" or a missing symbol keeps the bar line.
    const struct {
        const char* name;
        QString partList;
        QString brackets;
    } cases[] = {
        { "bracket", startGroup("2", "bracket") + p1 + p2 + stopGroup("2"), "0:-1:0,1:0:2|1 ; |0" },
        { "no bar line", startGroup("1", "bracket", "<group-barline>no</group-barline>") + p1 + p2 + stopGroup("1"), "0:0:2|0 ; |0" },
        { "Mensurstrich", startGroup("1", "bracket", "<group-barline>Mensurstrich</group-barline>") + p1 + p2 + stopGroup("1"),
          "0:0:2|1 ; |0" },
        { "brace", startGroup("1", "brace") + p1 + p2 + stopGroup("1"), "0:1:2|1 ; |0" },
        { "square", startGroup("1", "square") + p1 + p2 + stopGroup("1"), "0:2:2|1 ; |0" },
        { "line", startGroup("1", "line") + p1 + p2 + stopGroup("1"), "0:3:2|1 ; |0" },
        { "no symbol", startGroup("1", "") + p1 + p2 + stopGroup("1"), "|1 ; |0" },
        { "none", startGroup("1", "none") + p1 + p2 + stopGroup("1"), "|1 ; |0" },
        { "unknown symbol", startGroup("1", "curly") + p1 + p2 + stopGroup("1"), "|0 ; |0" },
        { "number 0", startGroup("0", "bracket") + p1 + p2 + stopGroup("0"), "0:0:2|1 ; |0" },
        { "second start ignored", startGroup("1", "bracket") + p1 + startGroup("1", "brace") + p2 + stopGroup("1"),
          "0:0:2|1 ; |0" },
        { "stop without start", p1 + stopGroup("1") + p2, "|0 ; |0" },
        { "nested", startGroup("1", "bracket") + p1 + startGroup("2", "brace") + p2 + p3 + stopGroup("2") + stopGroup("1"),
          "0:0:3|1 ; 0:-1:0,1:1:2|1 ; |0" },
        { "duplicate id counts", p1 + p1 + startGroup("1", "bracket") + p2 + stopGroup("1") + p3, "|0 ; |0 ; 0:0:1|0" },
        { "past the last part", p1 + p1 + startGroup("1", "bracket") + p2 + p3 + stopGroup("1"), "|0 ; |0 ; |0" },
        { "after the last part", p1 + p2 + startGroup("1", "bracket") + stopGroup("1"), "|0 ; |0" },
        { "huge number", startGroup("2147483647", "bracket") + p1 + p2 + stopGroup("2147483647"), "0:-1:0,1:0:2|1 ; |0" },
    };
    for (const auto& c : cases) {
        // Every row shares these two checks, so the case name in the message is what tells which
        // one failed.
        EXPECT_EQ(import(write("groups.xml", partwiseDocument(c.partList))), ScoreFileError::NoError) << c.name;
        EXPECT_EQ(bracketsOf(score.get()), c.brackets) << c.name;
    }
}

TEST_F(MxmlPass1, PartListProblemsAreLogged)
{
    // The id " P1 " counts as a duplicate because the blanks around it do not matter. In "beyond"
    // the repeated P1 makes P2 the third entry while only two parts exist, hence "from part 3"
    // against "the 2 parts".
    const struct {
        const char* name;
        QString partList;
        QStringList parts;
        QString error;
    } cases[] = {
        { "duplicate", scorePart("P1") + scorePart(" P1 "), { "P1" }, "duplicate part id 'P1'" },
        { "group type", partGroup("type=\"middle\" number=\"1\"") + scorePart("P1"), { "P1" },
          "part-group type 'middle' not supported" },
        { "beyond", scorePart("P1") + scorePart("P1") + startGroup("1", "bracket") + scorePart("P2") + stopGroup("1"),
          { "P1", "P2" }, "part-group of 1 parts from part 3 lies beyond the 2 parts" },
        { "huge number", startGroup("1000", "bracket") + scorePart("P1") + stopGroup("1000"), { "P1" },
          "part-group number 1000 too large, bracket put in column 1" },
    };
    for (const auto& c : cases) {
        auto p = pass1(partwiseDocument(c.partList, QString(), { "P1" }));
        EXPECT_EQ(partIds(), c.parts) << c.name;
        // Only the last message is compared, since "beyond" logs its duplicate id first. Each row
        // has to log at least one error, as last() needs a list that is not empty. The leading ":
        // " skips whatever the logger puts before the message.
        EXPECT_TRUE(errors.last().endsWith(": " + c.error)) << c.name << qPrintable(errors.join('\n'));
    }
}

TEST_F(MxmlPass1, WithoutMeasuresTheTitleFrameAndFourFour)
{
    // The line break after the work element matters: the second import below takes just the first
    // line of this text to get the work without the movement.
    const QString head = "<work><work-number>Op. 9</work-number><work-title>Work</work-title><opus/></work>\n"
                         "<movement-number>2</movement-number><movement-title>Adagio &amp; Fuga</movement-title>\n";
    // a part without measures
    QByteArray doc = partwiseDocument(scorePart("P1"), head);
    // This matches the exact spelling of the measure element; if the helper wrote it otherwise
    // nothing would be replaced, and the check for a null first measure would catch it.
    doc.replace("<measure number=\"1\"/>", "");
    ASSERT_EQ(import(write("head.xml", doc)), ScoreFileError::NoError);
    EXPECT_EQ(score->metaTag("workNumber"), "Op. 9");
    EXPECT_EQ(score->metaTag("workTitle"), "Work");
    EXPECT_EQ(score->metaTag("movementNumber"), "2");
    EXPECT_EQ(score->metaTag("movementTitle"), "Adagio & Fuga");
    const TimeSigMap* sigmap = score->sigmap();
    ASSERT_EQ(sigmap->size(), 1u);
    EXPECT_EQ(sigmap->begin()->first, 0);
    EXPECT_EQ(sigmap->begin()->second.timesig(), Fraction(4, 4));
    EXPECT_EQ(score->firstMeasure(), nullptr);
    ASSERT_NE(score->first(), nullptr);
    ASSERT_EQ(score->first()->type(), ElementType::VBOX);
    const VBox* frame = static_cast<const VBox*>(score->first());
    EXPECT_EQ(frame->boxHeight().val(), 10.0);
    EXPECT_EQ(frame->next(), nullptr);
    QStringList texts;
    // The casts are unchecked, so this relies on the frame holding nothing but texts.
    for (const Element* e : frame->el()) {
        const Text* t = static_cast<const Text*>(e);
        texts.append(QString("%1:%2").arg(int(t->tid())).arg(t->xmlText()));
    }
    // The movement's title and number win over the work's, which appear in the meta tags only. The
    // text keeps the ampersand escaped, while the meta tag above holds it as a plain character.
    EXPECT_EQ(texts, QStringList({ QString("%1:Adagio &amp; Fuga").arg(int(Tid::TITLE)), QString("%1:2").arg(int(Tid::SUBTITLE)) }));

    // work title and number stand in for the movement's
    ASSERT_EQ(import(write("work.xml", partwiseDocument(scorePart("P1"), head.section('\n', 0, 0)))), ScoreFileError::NoError);
    ASSERT_TRUE(score->first() && score->first()->type() == ElementType::VBOX);
    texts.clear();
    for (const Element* e : static_cast<const VBox*>(score->first())->el()) {
        texts.append(static_cast<const Text*>(e)->xmlText());
    }
    EXPECT_EQ(texts, QStringList({ "Work", "Op. 9" }));
}

TEST_F(MxmlPass1, MidiInstrumentValues)
{
    // I2 names its sound before its name, and is expected below with the name Kick and an empty
    // sound.
    const QString instruments = "<score-instrument id=\"I1\"><instrument-name>Snare</instrument-name>"
                                "<instrument-sound>drum.snare</instrument-sound>"
                                "<virtual-instrument><virtual-library>Lib</virtual-library><virtual-name>Snr</virtual-name>"
                                "</virtual-instrument></score-instrument>"
                                "<score-instrument id=\"I2\"><instrument-sound>lost</instrument-sound>"
                                "<instrument-name>Kick</instrument-name></score-instrument>";
    const QString plain = "chan %1 prog %2 vol %3 pan %4 unpitched %5 name 'Snare' sound 'drum.snare' head 0 line 0 stemDir 0";
    auto expect = [&plain](int chan, int prog, int vol, int pan, int unpitched) {
        return plain.arg(chan).arg(prog).arg(vol).arg(pan).arg(unpitched);
    };
    // Channel, program and unpitched are stored one lower than written, so 10 becomes 9. Channel
    // and program are clamped when out of range: channel 17 gives 15, program 129 gives 127, and
    // "x" reads as 0. Volume goes from percent to 0..127 with the fraction cut off: 80 gives
    // 101.6, stored as 101. Pan maps -90..90 onto 0..127, so 0 gives 63.5, stored as 63. Volume
    // and pan out of range are not clamped but keep their defaults, 100 and 63.
    const struct {
        QString midi;
        QString snare;
        QString error;
    } cases[] = {
        { "<midi-channel>10</midi-channel><midi-program>1</midi-program>", expect(9, 0, 100, 63, -1), "" },
        { "<midi-channel>0</midi-channel>", expect(0, -1, 100, 63, -1), "incorrect midi-channel: 0" },
        { "<midi-channel>17</midi-channel>", expect(15, -1, 100, 63, -1), "incorrect midi-channel: 17" },
        { "<midi-channel>x</midi-channel>", expect(0, -1, 100, 63, -1), "incorrect midi-channel: 0" },
        { "<midi-program>0</midi-program>", expect(-1, 0, 100, 63, -1), "incorrect midi-program: 0" },
        { "<midi-program>129</midi-program>", expect(-1, 127, 100, 63, -1), "incorrect midi-program: 129" },
        { "<midi-unpitched>39</midi-unpitched>", expect(-1, -1, 100, 63, 38), "" },
        { "<volume>80</volume>", expect(-1, -1, 101, 63, -1), "" },
        { "<volume>100</volume>", expect(-1, -1, 127, 63, -1), "" },
        { "<volume>100.5</volume>", expect(-1, -1, 100, 63, -1), "incorrect midi-volume: 100.5" },
        { "<pan>-90</pan>", expect(-1, -1, 100, 0, -1), "" },
        { "<pan>0</pan>", expect(-1, -1, 100, 63, -1), "" },
        { "<pan>90</pan>", expect(-1, -1, 100, 127, -1), "" },
        { "<pan>-91</pan>", expect(-1, -1, 100, 63, -1), "incorrect midi-pan: -91" },
        { "<midi-bank>2</midi-bank><elevation>10</elevation>", expect(-1, -1, 100, 63, -1), "" },
    };
    for (const auto& c : cases) {
        // I9 has no score-instrument, so its values must not create an entry. They are still
        // parsed, which is why a bad value is logged twice.
        const QString part = scorePart("P1", instruments + "<midi-instrument id=\"I1\">" + c.midi + "</midi-instrument>"
                                             "<midi-instrument id=\"I9\">" + c.midi + "</midi-instrument>");
        auto p = pass1(partwiseDocument(part));
        const MusicXMLInstruments read = p->getInstruments("P1");
        ASSERT_EQ(read.keys(), QStringList({ "I1", "I2" })) << qPrintable(c.midi);
        EXPECT_EQ(read["I1"].toString(), c.snare) << qPrintable(c.midi);
        EXPECT_EQ(read["I2"].toString(), "chan -1 prog -1 vol 100 pan 63 unpitched -1 name 'Kick' sound '' head 0 line 0 stemDir 0");
        EXPECT_EQ(read["I1"].virtLib + read["I1"].virtName, "LibSnr");
        // the unknown instrument's values are read and logged too
        EXPECT_EQ(errors.size(), c.error.isEmpty() ? 0 : 2) << qPrintable(errors.join('\n'));
        for (const QString& e : errors) {
            EXPECT_TRUE(e.endsWith(": " + c.error)) << qPrintable(e);
        }
    }
}

TEST_F(MxmlPass1, MidiPortsAndQueries)
{
    const QString instruments = "<score-instrument id=\"I1\"><instrument-name>A</instrument-name></score-instrument>"
                                "<score-instrument id=\"I2\"><instrument-name>B</instrument-name></score-instrument>";
    // Ports are stored one lower than written. Without an id the port goes to all instruments of
    // the part, with an id to that one alone. An unknown id or a missing port changes nothing and
    // logs nothing.
    const struct {
        QString device;
        int port1;
        int port2;
    } cases[] = {
        { "<midi-device port=\"2\"/>", 1, 1 },
        { "<midi-device port=\"3\" id=\"I2\">x</midi-device>", -1, 2 },
        { "<midi-device port=\"3\" id=\"I7\"/>", -1, -1 },
        { "<midi-device>x</midi-device>", -1, -1 },
    };
    for (const auto& c : cases) {
        auto p = pass1(partwiseDocument(scorePart("P1") + scorePart("P2", instruments + c.device)));
        EXPECT_EQ(p->getInstruments("P2")["I1"].midiPort, c.port1) << qPrintable(c.device);
        EXPECT_EQ(p->getInstruments("P2")["I2"].midiPort, c.port2) << qPrintable(c.device);
        EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join('\n'));
    }
    auto p = pass1(partwiseDocument(scorePart("P1") + scorePart("P2", instruments)));
    EXPECT_TRUE(p->hasPart("P2"));
    EXPECT_FALSE(p->hasPart("P3"));
    // P2 is the second part and each staff takes four tracks, so one single-staff part before it
    // puts its first track at 4.
    EXPECT_EQ(p->trackForPart("P2"), 4);
    EXPECT_TRUE(p->getInstruments("P3").isEmpty());
    EXPECT_EQ(p->getMusicXmlPart("P2").getName(), "P2");
    EXPECT_EQ(p->getMusicXmlPart("P3").getId(), "");
    EXPECT_EQ(p->octaveShift("P3", 0, Fraction(0, 1)), 0);
    EXPECT_EQ(p->getMeasureStart(0), Fraction(0, 1));
    // The document has one measure, so index 1 is already past the end; both bad indexes give an
    // invalid fraction, not zero.
    EXPECT_FALSE(p->getMeasureStart(1).isValid());
    EXPECT_FALSE(p->getMeasureStart(-1).isValid());
    EXPECT_EQ(p->setDrumsetDefault("P2", "I9", NoteHead::Group::HEAD_CROSS, 3, Direction::UP), nullptr);
    EXPECT_EQ(p->setDrumsetDefault("P9", "I1", NoteHead::Group::HEAD_CROSS, 3, Direction::UP), nullptr);
    const MusicXMLInstrument* drum = p->setDrumsetDefault("P2", "I1", NoteHead::Group::HEAD_CROSS, 3, Direction::UP);
    ASSERT_NE(drum, nullptr);
    // Reading the instrument again through the parser shows that the defaults were stored there
    // and not merely in the object handed back.
    EXPECT_EQ(p->getInstruments("P2")["I1"].toString(),
              QString("chan -1 prog -1 vol 100 pan 63 unpitched -1 name 'A' sound '' head %1 line 3 stemDir 1")
              .arg(int(NoteHead::Group::HEAD_CROSS)));
}

TEST_F(MxmlPass1, PartNamesAndAbbreviations)
{
    // The display name "V" must not replace the part name, and print-object="no" hides the name
    // alone: the abbreviation, which has no such attribute, still prints.
    const QString part = "<score-part id=\"P1\"><part-name print-object=\"no\">Violino I</part-name>"
                         "<part-name-display><display-text>V</display-text></part-name-display>"
                         "<part-abbreviation>Vl. I</part-abbreviation><group>strings</group></score-part>";
    auto p = pass1(partwiseDocument(part));
    const MusicXmlPart record = p->getMusicXmlPart("P1");
    EXPECT_EQ(record.getName(), "Violino I");
    EXPECT_FALSE(record.getPrintName());
    EXPECT_EQ(record.getAbbr(), "Vl. I");
    EXPECT_TRUE(record.getPrintAbbr());
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join('\n'));
}

TEST_F(MxmlPass1, TimeModificationOfItsOwn)
{
    // The ratio is normal over actual, so three in the time of two gives 2/3, whichever element
    // comes first. A zero, missing or too large count gives 1/1 and one error; a missing count
    // shows as empty text in the message.
    const struct {
        QString element;
        Fraction timeMod;
        QStringList errors;
    } cases[] = {
        { "<actual-notes>3</actual-notes><normal-notes>2</normal-notes><normal-type>eighth</normal-type>", Fraction(2, 3), {} },
        { "<normal-notes>4</normal-notes><actual-notes>5</actual-notes>", Fraction(4, 5), {} },
        { "<actual-notes>0</actual-notes><normal-notes>2</normal-notes>", Fraction(1, 1),
          { "illegal time-modification: actual-notes 0 normal-notes 2" } },
        { "<actual-notes>3</actual-notes>", Fraction(1, 1), { "illegal time-modification: actual-notes 3 normal-notes " } },
        { "<actual-notes>2147483647</actual-notes><normal-notes>1</normal-notes>", Fraction(1, 1),
          { "illegal time-modification: actual-notes 2147483647 normal-notes 1" } },
    };
    for (const auto& c : cases) {
        score.reset(new MasterScore);
        errors.clear();
        logger.setLoggingLevel(MxmlLogger::MXML_ERROR);
        // Cuts the logger's prefix up to the first ": " and keeps all the rest, including the ": "
        // inside the message itself.
        logger.setSink([this](const QString& l) { errors.append(l.section(": ", 1)); });
        MusicXMLParserPass1 p(score.get(), &logger);
        QByteArray data = ("<time-modification>" + c.element + "</time-modification><next/>").toUtf8();
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        ASSERT_TRUE(p.initReader(&buffer));
        Fraction timeMod(7, 7);
        p.timeModification(timeMod);
        EXPECT_EQ(timeMod, c.timeMod) << qPrintable(c.element);
        EXPECT_EQ(errors, c.errors) << qPrintable(c.element);
    }
}

TEST_F(MxmlPass1, FreesItsCreditsWhenDone)
{
    // credits that no frame text copies
    const QString head = "<credit page=\"1\"><credit-type>rights</credit-type><credit-words default-x=\"600\" default-y=\"100\">"
                         "Rights words</credit-words></credit>\n"
                         "<credit page=\"2\"><credit-words default-x=\"600\" default-y=\"1500\">Later words</credit-words></credit>\n";
    auto p = pass1(partwiseDocument(scorePart("P1"), head));
    ASSERT_EQ(p->credits().size(), 2);
    // copies share the texts while the credits live
    QList<QString> words;
    // The list holds pointers to credits that go away with the parser, so the strings are copied
    // out. A QString copy shares its data, and isDetached() is false as long as another holder
    // exists.
    for (const CreditWords* w : p->credits()) {
        words.append(w->words);
    }
    for (const QString& w : words) {
        EXPECT_FALSE(w.isDetached()) << qPrintable(w);
    }
    // The score stays alive here, so a text that had copied these words would keep them shared and
    // fail the check below. Once the parser has freed its credits, the copies in the list are the
    // sole holders.
    p.reset();
    for (const QString& w : words) {
        EXPECT_TRUE(w.isDetached()) << qPrintable(w);
    }
}

}  // namespace tst_mxmlpass1
