/*
 * Feeds chord description XML to ChordList and compares the resulting descriptions, fonts,
 * symbols, tokens and render lists, or the XML written back, with expected values. Most tests work
 * on strings: readBody() adds a body to a list and writtenBody() returns what the list writes, so
 * the two together make a round trip. One test does the same through files in a temporary folder.
 * The last tests load the shipped description files, compare each description with a fresh parse
 * of its first name, and compare the standard and jazz files by id. Private ids come from a static
 * counter, which the fixture resets so that exact ids can be expected.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QFontDatabase>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "core/canzo.h"
#include "text/chordlist.h"
#include "testutil.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace tst_chordlist {

using namespace Cv;

// Reads the body of a chord description file into cl.
void readBody(ChordList& cl, const QString& body)
{
    // The root element lets a body hold several elements side by side. It is entered before
    // read(), which then finds the body's elements as children. A second call with the same list
    // adds to what is there.
    XmlReader e(QString("<cantoVia version=\"3.02\">") + body + "</cantoVia>", "test");
    e.readNextStartElement();
    cl.read(e);
}

// What the chord list writes as the body of a file.
QString writtenBody(const ChordList& cl)
{
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    {
        // The writer is flushed and destroyed before the buffer is read, so no text is still
        // waiting in it.
        XmlWriter xml(nullptr, &buf);
        cl.write(xml);
        xml.flush();
    }
    return QString::fromUtf8(buf.data());
}

class ChordListTest : public ::testing::Test
{
protected:
    // The counter is shared by all lists and would otherwise carry over from the test before. From
    // -1000 the first private id handed out is -1001.
    void SetUp() override { ChordList::privateID = -1000; }
};

TEST_F(ChordListTest, DescriptionsWithoutIdGetPrivateIdsAndAreWrittenWithout)
{
    ChordList cl;
    readBody(cl, "<chord><name>x1</name></chord><chord id=\"7\"><name>m7</name></chord><chord><name>x2</name></chord>");
    // Ids are given in reading order, x1 first, but the keys come out ascending, so -1002 stands
    // before -1001.
    EXPECT_EQ(cl.keys(), (QList<int> { -1002, -1001, 7 }));
    EXPECT_EQ(cl.value(-1001).names, QStringList { "x1" });
    EXPECT_EQ(cl.value(-1002).names, QStringList { "x2" });
    EXPECT_EQ(cl.value(7).id, 7);

    const QString out = writtenBody(cl);
    EXPECT_EQ(out.count("<chord>"), 2);
    EXPECT_TRUE(out.contains("<chord id=\"7\">"));
    // This text would match -1001 as well as -1002, so neither private id may appear anywhere in
    // the output.
    EXPECT_FALSE(out.contains("-100"));

    // reading the written list again gives new private ids
    ChordList again;
    readBody(again, out);
    // The counter goes on from -1002 although this is another list, so a private id identifies a
    // description only within one run.
    EXPECT_EQ(again.keys(), (QList<int> { -1004, -1003, 7 }));
}

TEST_F(ChordListTest, LaterFilesAddNamesAndDegreesToTheSameId)
{
    ChordList cl;
    readBody(cl, "<chord id=\"5\"><name>A</name><name>B</name><xml>minor</xml><degree>E</degree>"
                 "<voicing>C Eb G</voicing><render>a b</render></chord>");
    readBody(cl, "<chord id=\"5\"><name>X</name><degree>D</degree></chord>");
    const ChordDescription& cd = cl.value(5);
    // A later name goes in front of the earlier ones, while a later degree goes to the end. The
    // second body has no voicing, render list or kind, so those of the first remain.
    EXPECT_EQ(cd.names, (QStringList { "X", "A", "B" }));
    EXPECT_EQ(cd.xmlDegrees, (QStringList { "E", "D" }));
    EXPECT_EQ(cd.chord.voicing(), "C Eb G");
    EXPECT_EQ(ChordList::renderListText(cd.renderList), "a b");
    EXPECT_EQ(cd.xmlKind, "minor");
    // Only the first name is kept parsed, and that is now X instead of A.
    EXPECT_EQ(cd.parsedChords.size(), 1);
    EXPECT_EQ(cd.parsedChords.first().name(), "X");

    readBody(cl, "<chord id=\"5\"><voicing>C E G</voicing><render>c</render></chord>");
    // Unlike names and degrees, a voicing or render list that is read again replaces the old one.
    EXPECT_EQ(cl.value(5).chord.voicing(), "C E G");
    EXPECT_EQ(ChordList::renderListText(cl.value(5).renderList), "c");
    EXPECT_EQ(cl.size(), 1);
}

TEST_F(ChordListTest, DescriptionsAreCompletedFromTheirFirstName)
{
    ChordList cl;
    // The three entries differ in what they leave out: the first gives only a name, the second
    // also a kind, the third also a voicing. What is missing is worked out from the name.
    readBody(cl, "<chord id=\"1\"><name>7(b9)</name></chord>"
                 "<chord id=\"2\"><name>7(b9)</name><xml>dominant</xml></chord>"
                 "<chord id=\"3\"><name>maj7</name><voicing>C E</voicing></chord>");
    const ChordDescription& a = cl.value(1);
    EXPECT_EQ(a.xmlKind, "dominant");
    // The b9 in the name shows up three times: as the degree addb9, as Db in the voicing over C,
    // and as separate tokens in the render list.
    EXPECT_EQ(a.xmlDegrees, QStringList { "addb9" });
    EXPECT_EQ(a.xmlParens, "yes");
    EXPECT_EQ(a.chord.voicing(), "C Db E G Bb");
    EXPECT_EQ(a.quality, "dominant");
    EXPECT_TRUE(a.renderListGenerated);
    EXPECT_EQ(ChordList::renderListText(a.renderList), "7 ( b 9 )");
    // a kind read from the file keeps its own (empty) degrees; a voicing read stays
    EXPECT_TRUE(cl.value(2).xmlDegrees.isEmpty());
    // The parentheses are still taken from the name, even where the kind was read.
    EXPECT_EQ(cl.value(2).xmlParens, "yes");
    EXPECT_EQ(cl.value(3).chord.voicing(), "C E");
    EXPECT_EQ(cl.value(3).xmlKind, "major-seventh");
}

TEST_F(ChordListTest, AutoAdjustScalesOnlyTheFontsAfterIt)
{
    ChordList cl;
    // The arguments are scale and shift for extensions, then scale and shift for modifiers.
    cl.configureAutoAdjust(2.0, -1.0, 0.5, -2.0);
    readBody(cl, "<font family=\"A\" class=\"extension\"><mag>1.5</mag></font>"
                 "<autoAdjust mag=\"0.9\" adjust=\"1.25\"/>"
                 "<font family=\"B\" class=\"extension\"><mag>1.5</mag></font>"
                 "<font id=\"9\" class=\"modifier\"/>"
                 "<font family=\"CantoJazz\"/>");
    ASSERT_EQ(cl.fonts.size(), 4);
    // Font A comes before the autoAdjust element and keeps 1.5. Font B comes after it and gets 1.5
    // * 2.0 = 3.0. The modifier font has no mag of its own, so it gets 1.0 * 0.5 = 0.5. The last
    // font has no class and stays at 1.0.
    EXPECT_DOUBLE_EQ(cl.fonts[0].mag, 1.5);
    EXPECT_DOUBLE_EQ(cl.fonts[1].mag, 3.0);
    EXPECT_DOUBLE_EQ(cl.fonts[2].mag, 0.5);
    EXPECT_EQ(cl.fonts[2].family, "default");
    EXPECT_EQ(cl.fonts[3].family, "CantoJazz Text");
    EXPECT_DOUBLE_EQ(cl.fonts[3].mag, 1.0);
    // An autoAdjust element without text switches the adjustment on; the text 0 further down
    // switches it off.
    EXPECT_TRUE(cl.autoAdjust());
    EXPECT_DOUBLE_EQ(cl.nmag, 0.9);
    EXPECT_DOUBLE_EQ(cl.nadjust, 1.25);

    readBody(cl, "<autoAdjust>0</autoAdjust>");
    EXPECT_FALSE(cl.autoAdjust());

    // unloading keeps the configured values
    cl.unload();
    EXPECT_TRUE(cl.fonts.isEmpty());
    EXPECT_FALSE(cl.loaded());
    EXPECT_DOUBLE_EQ(cl.emag, 2.0);
    EXPECT_DOUBLE_EQ(cl.madjust, -2.0);
}

TEST_F(ChordListTest, PositionOfTokens)
{
    ChordList cl;
    cl.configureAutoAdjust(1.0, -3.0, 1.0, -1.5);
    // Extensions are shifted with or without a name, but a modifier only when it has one. The
    // names "o" and "0" take the extension shift of -3.0 even though their class is not extension,
    // while a quality such as "m" stays on the baseline.
    EXPECT_DOUBLE_EQ(cl.position({ "9" }, ChordTokenClass::EXTENSION), -3.0);
    EXPECT_DOUBLE_EQ(cl.position({}, ChordTokenClass::EXTENSION), -3.0);
    EXPECT_DOUBLE_EQ(cl.position({ "b" }, ChordTokenClass::MODIFIER), -1.5);
    EXPECT_DOUBLE_EQ(cl.position({}, ChordTokenClass::MODIFIER), 0.0);
    EXPECT_DOUBLE_EQ(cl.position({ "o" }, ChordTokenClass::QUALITY), -3.0);
    EXPECT_DOUBLE_EQ(cl.position({ "0" }, ChordTokenClass::ALL), -3.0);
    EXPECT_DOUBLE_EQ(cl.position({ "m" }, ChordTokenClass::QUALITY), 0.0);
}

TEST_F(ChordListTest, SymbolsByCode)
{
    ChordList cl;
    {
        CvTest::MessageCatcher warnings(QtWarningMsg);
        readBody(cl, "<font family=\"F\">"
                     "<sym name=\"clef\" code=\"0x1D11E\"/>"
                     "<sym name=\"a\" code=\"65\"/>"
                     "<sym name=\"oct\" code=\"0101\"/>"
                     "<sym name=\"word\" code=\"abc\"/>"
                     "<sym class=\"accidental\" name=\"b\" value=\"flat\"/>"
                     "<sym name=\"plain\"/>"
                     "<sym name=\"neg\" code=\"-5\"/>"
                     "<sym name=\"big\" code=\"0x110000\"/>"
                     "<sym name=\"half\" code=\"0xd800\"/>"
                     "</font><font family=\"G\"><sym name=\"a\" value=\"again\"/></font>");
        // Three of the codes are no character: -5 is negative, 0x110000 lies past the last code
        // point 0x10FFFF, and 0xd800 is half of a surrogate pair. The code "abc" is no number at
        // all and is taken as text instead.
        EXPECT_EQ(warnings.messages().size(), 3);
    }
    const ChordSymbol clef = cl.symbol("clef");
    // U+1D11E does not fit into one QChar, so the code stays 0 and the value holds the surrogate
    // pair, two QChars long.
    EXPECT_EQ(clef.code, QChar(0));
    EXPECT_EQ(clef.value, QString::fromUtf8("𝄞"));
    EXPECT_EQ(clef.value.size(), 2);
    EXPECT_EQ(clef.fontIdx, 0);
    // The leading zero makes this octal: 0101 is 64 + 1 = 65, the letter A. Read as decimal 101 it
    // would be "e".
    EXPECT_EQ(cl.symbol("oct").value, "A");
    EXPECT_EQ(cl.symbol("word").code, QChar(0));
    EXPECT_EQ(cl.symbol("word").value, "abc");
    // The class is put in front of the name to form the key, so an accidental b cannot collide
    // with a plain symbol b.
    EXPECT_EQ(cl.symbol("accidentalb").value, "flat");
    EXPECT_FALSE(cl.symbol("b").isValid());
    EXPECT_EQ(cl.symbol("plain").value, "plain");
    // a code that is no character makes no symbol
    for (const char* name : { "neg", "big", "half" }) {
        EXPECT_FALSE(cl.symbol(name).isValid()) << name;
    }
    // a later symbol of the same name replaces the earlier one
    EXPECT_EQ(cl.symbol("a").value, "again");
    EXPECT_EQ(cl.symbol("a").fontIdx, 1);
    EXPECT_EQ(cl.symbol("none").fontIdx, -1);
    EXPECT_EQ(cl.symbol("none").code, QChar(0));

    readBody(cl, "<font><sym name=\"c\" code=\"65\"/></font>");
    // A code that fits into one QChar fills both the code and the value.
    EXPECT_EQ(cl.symbol("c").code, QChar('A'));
    EXPECT_EQ(cl.symbol("c").value, "A");
    EXPECT_EQ(cl.symbol("c").fontIdx, 2);  // fonts of a later file are counted on
}

TEST_F(ChordListTest, RenderListText)
{
    QList<RenderAction> rl;
    ChordList::readRenderList("  :push  m:0:0 x m:1 m:1.5:-0.5 :pop :n :a m:a:b m:1:2:3 ", rl);
    // Ten tokens give eight actions: m:1 and m:1:2:3 do not have exactly two numbers and are
    // dropped, whereas m:a:b has two parts and is kept as a move by 0.
    ASSERT_EQ(rl.size(), 8);
    EXPECT_EQ(rl[0].type, RenderActionType::PUSH);
    EXPECT_EQ(rl[1].type, RenderActionType::MOVE);
    EXPECT_EQ(rl[1].movex, 0.0);
    EXPECT_EQ(rl[2].type, RenderActionType::SET);
    EXPECT_EQ(rl[2].text, "x");
    EXPECT_EQ(rl[3].movex, 1.5);
    EXPECT_EQ(rl[3].movey, -0.5);
    EXPECT_EQ(rl[4].type, RenderActionType::POP);
    EXPECT_EQ(rl[5].type, RenderActionType::NOTE);
    EXPECT_EQ(rl[6].type, RenderActionType::ACCIDENTAL);
    EXPECT_EQ(rl[7].type, RenderActionType::MOVE);  // numbers that cannot be read are 0
    EXPECT_EQ(rl[7].movex, 0.0);
    // Both moves by nothing, rl[1] and rl[7], are left out, so the text is shorter than the list
    // it came from.
    EXPECT_EQ(ChordList::renderListText(rl), ":push x m:1.5:-0.5 :pop :n :a");
    RenderAction tiny(RenderActionType::MOVE);
    tiny.movex = 1.0 / 3.0;
    // Numbers are written with six significant digits, so a third does not survive a round trip
    // exactly.
    EXPECT_EQ(ChordList::renderListText({ tiny }), "m:0.333333:0");
}

TEST_F(ChordListTest, WritesTheFileLayout)
{
    ChordList cl;
    readBody(cl, "<font family=\"F\" class=\"extension\"><mag>0.8</mag><sym name=\"z\" value=\"Z\"/>"
                 "<sym name=\"a\" code=\"0x266D\"/></font>"
                 "<autoAdjust mag=\"1\" adjust=\"0.5\">1</autoAdjust>"
                 "<token class=\"extension\"><name>9</name><name>nine</name><render>m:0:-1 9</render></token>"
                 "<token class=\"other\"><name>)</name></token>"
                 "<renderRoot>:n :a</renderRoot><renderBase>/ :n</renderBase>"
                 "<chord id=\"3\"><name>m</name><xml>minor</xml></chord>");
    // Both descriptions are added by hand with private ids, but only y is marked exportOk, and
    // only y is in the expected text. It was never completed, so its render list is empty.
    ChordDescription generated(QString("x"));
    generated.complete(nullptr, &cl);
    cl.insert(generated.id, generated);
    ChordDescription shared(QString("y"));
    shared.exportOk = true;
    cl.insert(shared.id, shared);

    // The text is compared exactly, so order and spacing count. Symbols are sorted by name, not by
    // reading order, and hex codes are in lower case. The font's class is not written, and the
    // unknown token class "other" is gone too. A closing tag is indented like the content it ends.
    // The chord y comes before chord 3 because its private id is negative.
    const QString expected =
        "<font id=\"0\" family=\"F\">\n"
        "  <mag>0.8</mag>\n"
        "  <sym name=\"a\" code=\"0x266d\"/>\n"
        "  <sym name=\"z\" value=\"Z\"/>\n"
        "  </font>\n"
        "<autoAdjust mag=\"1\" adjust=\"0.5\"/>\n"
        "<token class=\"extension\">\n"
        "  <name>9</name>\n"
        "  <name>nine</name>\n"
        "  <render>m:0:-1 9</render>\n"
        "  </token>\n"
        "<token>\n"
        "  <name>)</name>\n"
        "  <render></render>\n"
        "  </token>\n"
        "<renderRoot>:n :a</renderRoot>\n"
        "<renderBase>/ :n</renderBase>\n"
        "<chord>\n"
        "  <name>y</name>\n"
        "  <xml></xml>\n"
        "  <voicing>C</voicing>\n"
        "  <render></render>\n"
        "  </chord>\n"
        "<chord id=\"3\">\n"
        "  <name>m</name>\n"
        "  <xml>minor</xml>\n"
        "  <voicing>C Eb G</voicing>\n"
        "  <render>m</render>\n"
        "  </chord>\n";
    EXPECT_EQ(writtenBody(cl), expected);
}

TEST_F(ChordListTest, AttributesAreEscapedAndReadBack)
{
    ChordList cl;
    ChordFont f;
    // The fields are set directly, so the special characters reach the writer raw, without an
    // earlier pass through the reader.
    f.family = "A \"quoted\" <family> & more";
    cl.fonts << f;
    ChordSymbol s;
    s.fontIdx = 0;
    s.name = "R&B <sym>";
    s.value = "\"v\"&";
    cl.symbols.insert(s.name, s);
    const QString out = writtenBody(cl);

    // Qt's own reader checks that the output is well-formed, independently of ChordList. The extra
    // element gives it the single root XML requires. The loop also ends on an error, since atEnd()
    // is then true.
    QXmlStreamReader r("<a>" + out + "</a>");
    while (!r.atEnd()) {
        r.readNext();
    }
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();

    ChordList back;
    readBody(back, out);
    ASSERT_EQ(back.fonts.size(), 1);
    EXPECT_EQ(back.fonts[0].family, f.family);
    EXPECT_EQ(back.symbol("R&B <sym>").value, "\"v\"&");
    EXPECT_EQ(writtenBody(back), out);
}

TEST_F(ChordListTest, FilesAreWrittenAndReadBack)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ChordList cl;
    readBody(cl, "<font family=\"F\"><sym name=\"s\" code=\"0x1D12B\"/></font>"
                 "<renderRoot>:n :a m:0:0</renderRoot><chord id=\"4\"><name>7</name></chord>");
    // A name without a suffix gets .xml added; "other.chords" has one and is kept as it is.
    ASSERT_TRUE(cl.write(dir.filePath("mychords")));
    ASSERT_TRUE(QFile::exists(dir.filePath("mychords.xml")));
    EXPECT_TRUE(cl.write(dir.filePath("other.chords")));
    EXPECT_TRUE(QFile::exists(dir.filePath("other.chords")));

    QFile f(dir.filePath("mychords.xml"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray data = f.readAll();
    // The XML declaration and the root element belong to the file only; writtenBody() returns text
    // without them.
    EXPECT_TRUE(data.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"3.02\">\n"));
    EXPECT_TRUE(data.contains("<renderRoot>:n :a</renderRoot>"));  // a move by nothing is not written

    ChordList back;
    ASSERT_TRUE(back.read(dir.filePath("mychords.xml")));
    EXPECT_TRUE(back.loaded());
    EXPECT_EQ(back.value(4).names, QStringList { "7" });
    EXPECT_EQ(back.symbol("s").value.size(), 2);
    EXPECT_EQ(writtenBody(back), writtenBody(cl).replace(" m:0:0", ""));

    // Cleared first, so the message checked below must come from this write. It fails because the
    // folder does not exist and is not created.
    Canzo::lastError.clear();
    EXPECT_FALSE(cl.write(dir.filePath("missing/folder/x.xml")));
    EXPECT_TRUE(Canzo::lastError.startsWith("Open chord description\n")) << Canzo::lastError.toStdString();
    // a file without the root element is not read
    QFile bad(dir.filePath("bad.xml"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("<other><chord id=\"1\"><name>x</name></chord></other>");
    // Closed before reading, so that the content has left the buffer and is on disk.
    bad.close();
    ChordList none;
    EXPECT_FALSE(none.read(dir.filePath("bad.xml")));
    EXPECT_TRUE(none.isEmpty());
}

TEST_F(ChordListTest, UnknownContentIsSkipped)
{
    ChordList cl;
    // The chord inside the unknown element must vanish with it, so id 1 may not turn up in the
    // list. The unknown elements inside known ones must not end them early: the name r after <odd>
    // still counts.
    readBody(cl, "<strange><chord id=\"1\"/></strange>"
                 "<chord id=\"x\"><name>q</name><odd>1</odd><name>r</name></chord>"
                 "<font><what/><mag>big</mag></font>"
                 "<token><name>a</name><odd/></token>"
                 "<renderRoot>:n</renderRoot>");
    EXPECT_FALSE(cl.contains(1));
    ASSERT_EQ(cl.size(), 1);
    EXPECT_EQ(cl.first().names, (QStringList { "q", "r" }));
    // The id "x" is no number and is treated like a missing one, so the description gets a
    // private, negative id.
    EXPECT_LT(cl.first().id, 0);
    // A size that cannot be read becomes 0, not the default of 1.
    EXPECT_DOUBLE_EQ(cl.fonts[0].mag, 0.0);
    ASSERT_EQ(cl.chordTokenList.size(), 1);
    // A token without a class applies to all classes.
    EXPECT_EQ(cl.chordTokenList[0].tokenClass, ChordTokenClass::ALL);
    EXPECT_TRUE(cl.loaded());
}

// ---------------------------------------------------------------------------
// the shipped chord description files
// ---------------------------------------------------------------------------

class ShippedChordFiles : public ::testing::TestWithParam<const char*>
{
protected:
    static void SetUpTestSuite()
    {
        Canzo::testMode = true;
        Canzo::init();
    }
};

TEST_P(ShippedChordFiles, LoadAloneFromTheBuildTree)
{
    const QString path = Canzo::_globalShare + "styles/" + GetParam();
    // Checked separately so that a missing file is not mistaken for one that cannot be read. The
    // list itself gets only the bare name and has to find the folder on its own.
    ASSERT_TRUE(QFile::exists(path)) << path.toStdString();
    ChordList cl;
    ASSERT_TRUE(cl.read(QString(GetParam())));
    EXPECT_TRUE(cl.loaded());
    EXPECT_FALSE(cl.renderListFunction.isEmpty());
    EXPECT_FALSE(cl.renderListBase.isEmpty());
    EXPECT_TRUE(cl.autoAdjust());
    EXPECT_GE(cl.size(), 40);

    // every description's MusicXML form and pitch classes are those of its first name
    for (const ChordDescription& cd : cl) {
        ParsedChord pc;
        // The list is passed in so that the name is parsed with the tokens of this very file. With
        // no names, value(0) gives an empty string instead of failing.
        pc.parse(cd.names.value(0), &cl);
        const std::string name = cd.names.value(0).toStdString();
        // Private ids are negative, so this demands that each shipped chord carries an id of its
        // own.
        EXPECT_GT(cd.id, 0) << name;
        EXPECT_TRUE(pc.understandable()) << name;
        EXPECT_EQ(cd.xmlKind, pc.xmlKind()) << name;
        EXPECT_EQ(cd.xmlDegrees, pc.xmlDegrees()) << name;
        EXPECT_EQ(cd.chord.voicing(), pc.chord().voicing()) << name;
        // A shipped description that brought its own render list would fail here.
        EXPECT_TRUE(cd.renderListGenerated) << name;
    }

    // accidentals, and the families of the fonts the program has
    for (const char* a : { "b", "#", "bb", "##" }) {
        EXPECT_TRUE(cl.symbol(QString("accidental") + a).isValid()) << a;
    }
    EXPECT_EQ(cl.symbol("accidentalb").value, QString::fromUtf8("♭"));
    EXPECT_EQ(cl.symbol("accidental##").value, QString::fromUtf8("𝄪"));
    Canzo::paintDevice();
    const QStringList families = QFontDatabase().families();
    for (const ChordFont& f : cl.fonts) {
        // "default" is what a font without a family gets, so it is not looked up among the
        // installed families.
        EXPECT_TRUE(f.family == "default" || families.contains(f.family)) << f.family.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Files, ShippedChordFiles, ::testing::Values("chords_std.xml", "chords_jazz.xml", "chords.xml"));

TEST(ShippedChordIds, SameChordsKeepTheirIdsInEveryFile)
{
    // There is no fixture here, so the test sets up the program itself and does not depend on
    // others having run.
    Canzo::testMode = true;
    Canzo::init();
    ChordList standard, jazz;
    ASSERT_TRUE(standard.read(QString("chords_std.xml")));
    ASSERT_TRUE(jazz.read(QString("chords_jazz.xml")));
    // Keys come out in ascending order, so equal lists mean the same set of ids, whatever the
    // order in the files.
    EXPECT_EQ(standard.keys(), jazz.keys());
    for (const ChordDescription& cd : standard) {
        EXPECT_EQ(cd.chord, jazz.value(cd.id).chord) << cd.id;
        // the jazz file knows the standard spellings too
        for (const QString& n : cd.names) {
            // This is checked in one direction only: the jazz file may have further names for the
            // same chord.
            EXPECT_TRUE(jazz.value(cd.id).names.contains(n)) << n.toStdString();
        }
    }
}

}  // namespace tst_chordlist
