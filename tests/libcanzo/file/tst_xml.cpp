/*
 * Pins the XML writer and reader to exact bytes and exact values. The writer tests send calls into
 * a buffer or a string and compare the complete text, indentation and line ends included. The
 * reader tests start from literal documents, or from text the writer has just produced, and check
 * both the value returned and where the reader stands afterwards. That position matters because
 * the reading loops fetch the next sibling with readNextStartElement(), which relies on the
 * previous element being fully consumed. A few tests cover the location and tick arithmetic that
 * goes with reading and writing scores.
 */
#include <gtest/gtest.h>

#include <functional>
#include <iterator>

#include <QBuffer>
#include <QColor>
#include <QLocale>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSizeF>

#include "core/align.h"
#include "core/canzo.h"
#include "core/property.h"
#include "model/linksindexer.h"
#include "model/location.h"
#include "libcanzo/messagelog.h"
#include "edit/selectionfilter.h"
#include "model/staff.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace tst_xml {

using namespace Cv;

// Runs body on a writer over a buffer and returns the bytes written.
std::string written(const std::function<void(XmlWriter&)>& body)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner scope destroys the writer before the buffer is read. A writer that is still
        // alive may hold text it has not yet passed to its device, and the comparison would then
        // see truncated output.
        XmlWriter xml(nullptr, &buffer);
        body(xml);
    }
    return buffer.data().toStdString();
}

// A reader placed on the first start element of doc.
struct ReaderOn {
    explicit ReaderOn(const QByteArray& doc) : e(doc, "test")
    {
        // The result is not checked here. With a document that has no start element, later reads
        // in the test would fail instead of this constructor.
        e.readNextStartElement();
    }
    XmlReader e;
};

// ---------------------------------------------------------------- writer

TEST(XmlWriter, DocumentStructureAndIndentation)
{
    // stag() opens a level and etag() closes the innermost open one, so the calls must nest. The
    // end tag is written at the depth of the element's content, before the level is dropped: Score
    // starts after two spaces and ends after four. The argument of stag() may carry attributes,
    // but only the name returns in the end tag.
    const std::string out = written([](XmlWriter& xml) {
        xml.header();
        xml.stag("cantoVia version=\"3.02\"");
        xml.tag("programVersion", QString("3.6"));
        xml.stag("Score");
        xml.tag("Division", 480);
        xml.comment("a note");
        xml.tagE("Empty");
        xml.etag();
        xml.etag();
    });
    EXPECT_EQ(out,
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<cantoVia version=\"3.02\">\n"
              "  <programVersion>3.6</programVersion>\n"
              "  <Score>\n"
              "    <Division>480</Division>\n"
              "    <!-- a note -->\n"
              "    <Empty/>\n"
              "    </Score>\n"
              "  </cantoVia>\n");
}

TEST(XmlWriter, EscapesOnlyMarkupCharactersAndDropsControlCharacters)
{
    struct Case {
        QString in;
        std::string content;
    };
    // Markup characters become entities, while the apostrophe stays as it is because element text
    // does not need it escaped. Of the characters below 32, XML 1.0 allows only tab, line feed and
    // carriage return, so codes 1, 31 and 0x0b vanish and "a", "b" join to "ab". Non-ASCII text
    // comes out as UTF-8 bytes, not as character references.
    const Case cases[] = {
        { "a<b & \"c\"", "a&lt;b &amp; &quot;c&quot;" },
        { "x > y", "x &gt; y" },
        { "it's", "it's" },
        { QString("a") + QChar(1) + "b" + QChar(31) + QChar(0x0b), "ab" },
        { "tab\tlf\ncr\r", "tab\tlf\ncr\r" },
        { QString::fromUtf8("caf\xc3\xa9 \xe2\x99\xaf"), "caf\xc3\xa9 \xe2\x99\xaf" },
        { "", "" },
    };
    for (const Case& c : cases) {
        const std::string out = written([&](XmlWriter& xml) { xml.tag("t", c.in); });
        EXPECT_EQ(out, "<t>" + c.content + "</t>\n") << c.in.toStdString();
    }
    EXPECT_EQ(XmlWriter::xmlString(QString("<&>")), "&lt;&amp;&gt;");
    // The single-character overload follows the same rule: a character that XML cannot hold gives
    // an empty string.
    EXPECT_EQ(XmlWriter::xmlString(ushort(0)), "");
}

TEST(XmlWriter, WriteXmlKeepsMarkupAndReplacesControlCharacters)
{
    const std::string out = written([](XmlWriter& xml) {
        xml.stag("Text");
        // writeXml() expects content that is already XML, so the b element and the &amp; pass
        // through without a second escaping. A control character turns into a question mark here,
        // whereas tag() drops it.
        xml.writeXml("text style=\"x\"", QString("<b>a</b>") + QChar(1) + "\t&amp;");
        xml.etag();
    });
    EXPECT_EQ(out,
              "<Text>\n"
              "  <text style=\"x\"><b>a</b>?\t&amp;</text>\n"
              "  </Text>\n");
}

TEST(XmlWriter, RealsUseSixSignificantDigitsInTheCLocale)
{
    struct Case {
        double v;
        const char* text;
    };
    // Six significant digits count from the first nonzero digit, not from the decimal point:
    // 12.3456789 gives 12.3457, and 1234567.0 no longer fits and switches to 1.23457e+06. Files
    // therefore keep reals only to that precision.
    const Case cases[] = {
        { 1.0 / 3.0, "0.333333" }, { 1e-7, "1e-07" },   { 1234567.0, "1.23457e+06" },
        { 100000.0, "100000" },    { -2.5, "-2.5" },    { 0.0, "0" },
        { 2.0, "2" },              { 12.3456789, "12.3457" },
    };
    const QLocale saved;
    // German uses a decimal comma, so output that followed the default locale would show 0,333333
    // and fail. The default applies to the whole process, which is why it is saved first and put
    // back at the end.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    for (const Case& c : cases) {
        EXPECT_EQ(written([&](XmlWriter& xml) { xml.tag("d", c.v); }),
                  std::string("<d>") + c.text + "</d>\n");
        EXPECT_EQ(written([&](XmlWriter& xml) { xml.tag("sp", Spatium(c.v)); }),
                  std::string("<sp>") + c.text + "</sp>\n");
        EXPECT_EQ(written([&](XmlWriter& xml) { xml.tag("pos", QPointF(c.v, 1.0)); }),
                  std::string("<pos x=\"") + c.text + "\" y=\"1\"/>\n");
    }
    // Integers are exempt from the six-digit limit, and no grouping dots from the German locale
    // may appear in them.
    EXPECT_EQ(written([](XmlWriter& xml) { xml.tag("big", 1234567); }), "<big>1234567</big>\n");
    QLocale::setDefault(saved);
}

TEST(XmlWriter, TypedForms)
{
    struct Case {
        std::function<void(XmlWriter&)> write;
        std::string expected;
    };
    // Several rows fix choices that are easy to break. A fraction keeps its terms, so 6/8 is not
    // reduced to 3/4. A char is written as its code, 65 for 'A'. 4000000000 exceeds the signed
    // 32-bit range and must not turn negative. qint64 and int64_t can be different C++ types, so
    // both are tried. QRect's corner points are inclusive, so x from 2 to 11 gives a width of 10.
    // An alignment is written as horizontal, then vertical.
    const Case cases[] = {
        { [](XmlWriter& x) { x.tag("b", true); }, "<b>1</b>\n" },
        { [](XmlWriter& x) { x.tag("b", false); }, "<b>0</b>\n" },
        { [](XmlWriter& x) { x.tag("i", -42); }, "<i>-42</i>\n" },
        { [](XmlWriter& x) { x.tag("u", 4000000000u); }, "<u>4000000000</u>\n" },
        { [](XmlWriter& x) { x.tag("l", qint64(1) << 40); }, "<l>1099511627776</l>\n" },
        { [](XmlWriter& x) { x.tag("l", int64_t(-5)); }, "<l>-5</l>\n" },
        { [](XmlWriter& x) { x.tag("c", 'A'); }, "<c>65</c>\n" },
        { [](XmlWriter& x) { x.tag("s", "plain"); }, "<s>plain</s>\n" },
        { [](XmlWriter& x) { x.tag("f", Fraction(6, 8)); }, "<f>6/8</f>\n" },
        { [](XmlWriter& x) { x.tag("f", Fraction(-1, 1)); }, "<f>-1/1</f>\n" },
        { [](XmlWriter& x) { x.tag("dir", Direction::DOWN); }, "<dir>down</dir>\n" },
        { [](XmlWriter& x) { x.tag("size", QSizeF(12.5, 3)); }, "<size w=\"12.5\" h=\"3\"/>\n" },
        { [](XmlWriter& x) { x.tag("rect", QRectF(1.5, -2, 10, 0.25)); },
          "<rect x=\"1.5\" y=\"-2\" w=\"10\" h=\"0.25\"/>\n" },
        { [](XmlWriter& x) { x.tag("irect", QRect(QPoint(2, 3), QPoint(11, 7))); },
          "<irect x=\"2\" y=\"3\" w=\"10\" h=\"5\"/>\n" },
        { [](XmlWriter& x) { x.tag("color", QColor(255, 0, 16, 128)); },
          "<color r=\"255\" g=\"0\" b=\"16\" a=\"128\"/>\n" },
        // attributes after the tag name stay out of the end tag
        { [](XmlWriter& x) { x.tag("Part id=\"2\" x=\"y\"", 7); }, "<Part id=\"2\" x=\"y\">7</Part>\n" },
        { [](XmlWriter& x) { x.tag("f n=\"1\"", Fraction(3, 4)); }, "<f n=\"1\">3/4</f>\n" },
        { [](XmlWriter& x) { x.pTag("place", PlaceText::BELOW); }, "<place>below</place>\n" },
        { [](XmlWriter& x) { x.tag("align", Align::RIGHT | Align::BASELINE); }, "<align>right,baseline</align>\n" },
        { [](XmlWriter& x) { x.tag("align", QVariant::fromValue(Align::CENTER)); }, "<align>center,center</align>\n" },
        { [](XmlWriter& x) { x.ntag("text"); x << "inline"; x.netag("text"); }, "<text>inline</text>\n" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(written(c.write), c.expected) << c.expected;
    }
}

// The QVariant form gives exactly the bytes of the typed overloads.
TEST(XmlWriter, VariantFormMatchesTypedForm)
{
    // Each value is paired by index with the string at the same place in the expected array, so a
    // new row has to go into both at the same position. The sum 0.1 + 0.2 is not exactly 0.3 in
    // binary and shows that variants get the six-digit rounding too. A QColor built without alpha
    // is opaque, hence a="255".
    const QVariant values[] = {
        QVariant(true), QVariant(17), QVariant(7u), QVariant(qlonglong(1) << 35), QVariant(0.1 + 0.2),
        QVariant(QString("<x>")), QVariant(QRect(1, 2, 3, 4)), QVariant(QRectF(0.5, 1, 2, 3)),
        QVariant(QSizeF(1, 2)), QVariant(QPointF(-1.25, 2)), QVariant(QColor(1, 2, 3)),
        QVariant::fromValue(Spatium(1.5)), QVariant::fromValue(Fraction(2, 4)),
        QVariant::fromValue(Direction::UP), QVariant(QChar('a')),
    };
    const std::string expected[] = {
        "<v>1</v>\n", "<v>17</v>\n", "<v>7</v>\n", "<v>34359738368</v>\n", "<v>0.3</v>\n",
        "<v>&lt;x&gt;</v>\n", "<v x=\"1\" y=\"2\" w=\"3\" h=\"4\"/>\n", "<v x=\"0.5\" y=\"1\" w=\"2\" h=\"3\"/>\n",
        "<v w=\"1\" h=\"2\"/>\n", "<v x=\"-1.25\" y=\"2\"/>\n", "<v r=\"1\" g=\"2\" b=\"3\" a=\"255\"/>\n",
        "<v>1.5</v>\n", "<v>2/4</v>\n", "<v>up</v>\n", "<v>97</v>\n",
    };
    static_assert(std::size(values) == std::size(expected), "one expected output per value");
    for (size_t i = 0; i < std::size(values); ++i) {
        EXPECT_EQ(written([&](XmlWriter& xml) { xml.tag("v", values[i]); }), expected[i]) << i;
    }
}

TEST(XmlWriter, DefaultsSuppressEqualValues)
{
    // An element is left out when its value equals the default, since a reader can restore it. An
    // invalid QVariant as default means there is none, so 0 and even an empty string are written.
    const std::string out = written([](XmlWriter& xml) {
        xml.tag("same", QVariant(3), QVariant(3));
        xml.tag("sameReal", QVariant(0.5), QVariant(0.5));
        xml.tag("differs", QVariant(4), QVariant(3));
        xml.tag("noDefault", QVariant(0), QVariant());
        xml.tag("emptyNoDefault", QVariant(QString()), QVariant());
    });
    EXPECT_EQ(out,
              "<differs>4</differs>\n"
              "<noDefault>0</noDefault>\n"
              "<emptyNoDefault></emptyNoDefault>\n");
}

TEST(XmlWriter, PropertiesUnderTheirXmlNames)
{
    // The property id supplies the element name, and the third argument is the default to compare
    // with. A property without an XML name writes nothing at all, even though no default was given
    // for it.
    const std::string out = written([](XmlWriter& xml) {
        xml.tag(Pid::VISIBLE, true, true);
        xml.tag(Pid::VISIBLE, false, true);
        xml.tag(Pid::TEXT, QString("a<b"), QString());
        xml.tag(Pid::COLOR, QColor(1, 2, 3), QColor(0, 0, 0));
        xml.tag(Pid::COLOR, QColor(0, 0, 0), QColor(0, 0, 0));
        xml.tag(Pid::TIMESIG_ACTUAL, QVariant::fromValue(Fraction(3, 4)));  // no XML name
    });
    EXPECT_EQ(out,
              "<visible>0</visible>\n"
              "<text>a&lt;b</text>\n"
              "<color r=\"1\" g=\"2\" b=\"3\" a=\"255\"/>\n");
}

TEST(XmlWriter, TagEFormatsWithoutLengthLimit)
{
    EXPECT_EQ(written([](XmlWriter& xml) { xml.tagE("Spanner id=\"%d\" name=\"%s\"", 12, "Slur"); }),
              "<Spanner id=\"12\" name=\"Slur\"/>\n");

    // A long formatted tag must stay complete, or the output is no longer XML.
    const QByteArray value(5000, 'x');
    // The value is far longer than a typical fixed formatting buffer. Parsing the result back
    // shows more than a length check would: the closing quote, the attribute after the long one
    // and the next sibling all have to survive.
    const std::string out = written([&](XmlWriter& xml) {
        xml.stag("root");
        xml.tagE("long value=\"%s\" end=\"%d\"", value.constData(), 1);
        xml.tag("after", 2);
        xml.etag();
    });
    XmlReader e(QByteArray::fromStdString(out));
    ASSERT_TRUE(e.readNextStartElement());
    ASSERT_TRUE(e.readNextStartElement());
    EXPECT_EQ(e.name(), "long");
    EXPECT_EQ(e.attribute("value").size(), 5000);
    EXPECT_EQ(e.intAttribute("end"), 1);
    // The long element has no value to read, so it must be skipped explicitly before the loop
    // position moves on to its sibling.
    e.skipCurrentElement();
    ASSERT_TRUE(e.readNextStartElement());
    EXPECT_EQ(e.readInt(), 2);
    EXPECT_FALSE(e.readNextStartElement());
    EXPECT_FALSE(e.hasError()) << e.errorString().toStdString();
}

TEST(XmlWriter, DumpWritesSixteenHexBytesPerLine)
{
    // The first sixteen bytes run 0x01, 0x11, up to 0xf1, and the seventeenth forces a second
    // line. Values are right-aligned in five columns after the indentation, so 0x1 has one more
    // space before it than 0x11.
    unsigned char bytes[17];
    for (int i = 0; i < 16; ++i) {
        bytes[i] = static_cast<unsigned char>(i * 16 + 1);
    }
    bytes[16] = 0xff;
    const std::string out = written([&](XmlWriter& xml) {
        xml.stag("data");
        xml.dump(17, bytes);
        xml.dump(0, bytes);
        // A decimal 255 here proves that dump() restores the number format; a leftover hexadecimal
        // setting would leak into each number written later.
        xml.tag("after", 255);
        xml.etag();
    });
    EXPECT_EQ(out,
              "<data>\n"
              "    0x1 0x11 0x21 0x31 0x41 0x51 0x61 0x71 0x81 0x91 0xa1 0xb1 0xc1 0xd1 0xe1 0xf1\n"
              "   0xff\n"
              "  "  // dump of no bytes: the indentation only
              "  <after>255</after>\n"
              "  </data>\n");
}

TEST(XmlWriter, ElementRecordsOnlyWhenAsked)
{
    // These addresses point to no object. They work because this form of stag() takes the name as
    // text and only stores the pointer; reading through it would crash the test.
    const auto* e1 = reinterpret_cast<const ScoreElement*>(0x10);
    const auto* e2 = reinterpret_cast<const ScoreElement*>(0x20);
    XmlWriter xml(nullptr);
    QString s;
    xml.setString(&s);
    // Recording is still off, so Chord is written but not recorded. Of the two tags opened after
    // the switch, Plain has no element attached, which leaves Note as the single entry, stored
    // without its attributes.
    xml.stag("Chord", e1);
    xml.setRecordElements(true);
    xml.stag("Note", e2, "id=\"1\"");
    xml.stag("Plain");
    xml.etag();
    xml.etag();
    xml.etag();
    xml.etag();  // nothing left to close: writes nothing
    // The text has to be flushed before the string is compared, because the writer is still alive
    // at that point.
    xml.flush();
    EXPECT_EQ(s,
              "<Chord>\n"
              "  <Note id=\"1\">\n"
              "    <Plain>\n"
              "      </Plain>\n"
              "    </Note>\n"
              "  </Chord>\n");
    ASSERT_EQ(xml.recordedElements().size(), 1u);
    EXPECT_EQ(xml.recordedElements()[0].first, e2);
    EXPECT_EQ(xml.recordedElements()[0].second, "Note");
}

TEST(XmlWriter, StartTagUnderTheElementsName)
{
    // A real object is needed here, since stag() takes the tag name from the element itself.
    const Staff staff(nullptr);
    XmlWriter xml(nullptr);
    QString s;
    xml.setString(&s);
    xml.setRecordElements(true);
    xml.stag(&staff, "id=\"3\"");
    xml.stag(&staff);
    xml.etag();
    xml.etag();
    xml.flush();
    EXPECT_EQ(s,
              "<Staff id=\"3\">\n"
              "  <Staff>\n"
              "    </Staff>\n"
              "  </Staff>\n");
    // The same element opened twice gives two entries; the record is a list in writing order, not
    // a set.
    ASSERT_EQ(xml.recordedElements().size(), 2u);
    EXPECT_EQ(xml.recordedElements()[1].first, &staff);
    EXPECT_EQ(xml.recordedElements()[1].second, "Staff");
}

TEST(XmlWriter, VoiceFilterAppliesOnlyToClipboard)
{
    XmlWriter xml(nullptr);
    SelectionFilter filter;
    // Voices are counted from 0, so SECOND_VOICE is voice 1. The argument may also be a track
    // number, with four voices to a staff: 5 is voice 1 of the second staff and is refused, 6 is
    // voice 2 and passes. A negative number belongs to no voice and is not filtered. Outside
    // clipboard mode the filter has no effect, so a normal save keeps all voices.
    filter.setFiltered(SelectionFilterType::SECOND_VOICE, false);
    xml.setSelectionFilter(filter);
    EXPECT_TRUE(xml.canWriteVoice(1));
    xml.setClipboardMode(true);
    EXPECT_TRUE(xml.canWriteVoice(0));
    EXPECT_FALSE(xml.canWriteVoice(1));
    EXPECT_FALSE(xml.canWriteVoice(5));
    EXPECT_TRUE(xml.canWriteVoice(6));
    EXPECT_TRUE(xml.canWriteVoice(-1));
}

TEST(XmlWriter, LocalIndicesCountLinkedElementsPerLocation)
{
    XmlWriter xml(nullptr);
    Location a = Location::absolute();
    a.setTrack(5);
    a.setFrac(Fraction(1, 4));
    Location b = a;
    b.setMeasure(3);
    // The index counts consecutive calls with an equal location. Moving to b restarts the count,
    // and so does coming back to a, which gives 0 again and not 3. Callers therefore have to
    // finish one location before they go on to the next.
    EXPECT_EQ(xml.assignLocalIndex(a), 0);
    EXPECT_EQ(xml.assignLocalIndex(a), 1);
    EXPECT_EQ(xml.assignLocalIndex(a), 2);
    EXPECT_EQ(xml.assignLocalIndex(b), 0);
    EXPECT_EQ(xml.assignLocalIndex(a), 0);
}

TEST(Location, TrackFromStaffAndVoice)
{
    EXPECT_EQ(Location::relative().track(), 0);
    // An absolute location starts with its fields unset, a relative one with zeros. The track is
    // staff * 4 + voice and exists only once both parts are set: staff 2 and voice 3 give 11.
    // Setting the track splits it again, so 6 becomes staff 1 and voice 2, and an unset track
    // clears both parts.
    Location l = Location::absolute();
    EXPECT_EQ(l.track(), Location::unset);
    l.setStaff(2);
    EXPECT_EQ(l.track(), Location::unset);
    l.setVoice(3);
    EXPECT_EQ(l.track(), 11);
    l.setTrack(6);
    EXPECT_EQ(l.staff(), 1);
    EXPECT_EQ(l.voice(), 2);
    l.setTrack(Location::unset);
    EXPECT_EQ(l.staff(), Location::unset);
    EXPECT_EQ(l.voice(), Location::unset);
    EXPECT_EQ(l, Location::absolute());
    EXPECT_EQ(Location::absolute().frac(), Fraction(Location::unset, 1));
}

// ---------------------------------------------------------------- reader

// Everything the writer writes reads back to the value written.
TEST(XmlReader, ReadsBackWhatTheWriterWrites)
{
    // The trailing tab and line feed check that whitespace in text is kept. A carriage return
    // would not survive the trip, because XML parsers turn it into a line feed.
    const QString text = QString("a<b & \"c\" 'd' \t\n") + QString::fromUtf8("\xe2\x99\xad");
    const QByteArray doc = QByteArray::fromStdString(written([&](XmlWriter& xml) {
        xml.header();
        xml.stag("root version=\"3\"");
        xml.tag("int", -17);
        xml.tag("bool", true);
        xml.tag("false", false);
        xml.tag("unsigned", 4000000000u);
        xml.tag("long", -(qint64(1) << 40));
        xml.tag("double", 1.0 / 3.0);
        xml.tag("spatium", Spatium(-0.75));
        xml.tag("string", text);
        xml.tag("fraction", Fraction(6, 8));
        xml.tag("direction", Direction::UP);
        xml.tag("point", QPointF(1.5, -2.25));
        xml.tag("size", QSizeF(10, 0.5));
        xml.tag("rect", QRectF(-1, 2, 3.5, 4));
        xml.tag("irect", QRect(3, 4, 5, 6));
        xml.tag("color", QColor(10, 20, 30, 40));
        xml.pTag("placement", PlaceText::LEFT);
        xml.stag("Unknown a=\"1\"");
        xml.tag("deep", 1);
        xml.writeXml("rich", "<b>x</b>");
        xml.etag();
        xml.tagE("empty attr=\"%d\"", 9);
        xml.tag("last", 99);
        xml.etag();
    }));

    XmlReader e(doc, "roundtrip");
    ASSERT_TRUE(e.readNextStartElement());
    EXPECT_EQ(e.name(), "root");
    EXPECT_EQ(e.intAttribute("version"), 3);
    int seen = 0;
    while (e.readNextStartElement()) {
        ++seen;
        // The name refers to storage inside the reader, so each branch compares it first and reads
        // afterwards.
        const QStringRef tag = e.name();
        if (tag == "int") {
            EXPECT_EQ(e.readInt(), -17);
        } else if (tag == "bool") {
            EXPECT_TRUE(e.readBool());
        } else if (tag == "false") {
            EXPECT_FALSE(e.readBool());
        } else if (tag == "unsigned") {
            EXPECT_EQ(e.readElementText().toUInt(), 4000000000u);
        } else if (tag == "long") {
            EXPECT_EQ(e.readElementText().toLongLong(), -(qint64(1) << 40));
        } else if (tag == "double") {
            // The writer stored six digits, so the value read back is 0.333333 and not one third.
            EXPECT_DOUBLE_EQ(e.readDouble(), 0.333333);
        } else if (tag == "spatium") {
            EXPECT_EQ(Spatium(e.readDouble()), Spatium(-0.75));
        } else if (tag == "string") {
            EXPECT_EQ(e.readElementText(), text);
        } else if (tag == "fraction") {
            const Fraction f = e.readFraction();
            // The terms are checked one by one, so that a reduced 3/4 would fail here.
            EXPECT_EQ(f.numerator(), 6);
            EXPECT_EQ(f.denominator(), 8);
        } else if (tag == "direction") {
            EXPECT_EQ(toDirection(e.readElementText()), Direction::UP);
        } else if (tag == "point") {
            EXPECT_EQ(e.readPoint(), QPointF(1.5, -2.25));
        } else if (tag == "size") {
            EXPECT_EQ(e.readSize(), QSizeF(10, 0.5));
        } else if (tag == "rect") {
            EXPECT_EQ(e.readRect(), QRectF(-1, 2, 3.5, 4));
        } else if (tag == "irect") {
            EXPECT_EQ(e.readRect().toRect(), QRect(3, 4, 5, 6));
        } else if (tag == "color") {
            EXPECT_EQ(e.readColor(), QColor(10, 20, 30, 40));
        } else if (tag == "placement") {
            EXPECT_EQ(readPlacement(e), PlaceText::LEFT);
        } else if (tag == "empty") {
            EXPECT_EQ(e.intAttribute("attr"), 9);
            e.skipCurrentElement();
        } else if (tag == "last") {
            EXPECT_EQ(e.readInt(), 99);
        } else {
            EXPECT_EQ(tag, "Unknown");
            // unknown() must consume the whole subtree. Otherwise its children deep and rich would
            // turn up in this loop as siblings.
            e.unknown();
        }
    }
    // The count guards against a loop that ends early or skips an element, in which case the
    // checks in the branches would simply not run.
    EXPECT_EQ(seen, 19);
    EXPECT_FALSE(e.hasError()) << e.errorString().toStdString();
    EXPECT_EQ(e.docName(), "roundtrip");
}

// Each reader of a value leaves the reader on the element's end tag, so the
// next sibling is read next even when the element has unexpected content.
TEST(XmlReader, ValueReadersEndOnTheirEndTag)
{
    struct Case {
        const char* element;
        std::function<void(XmlReader&)> read;
    };
    // readBool() decides by what directly follows the start tag: text counts as its integer value,
    // and anything else, such as an end tag, a child or a comment, means true. Hence "yes" is
    // false, as it parses to 0, and a 0 after a comment is not looked at. Absent coordinates and
    // colour parts are 0, except alpha, which is 255. Numbers that do not parse, such as "1,5",
    // give 0, and the two-argument readDouble() clamps to its range.
    const Case cases[] = {
        { "<v/>", [](XmlReader& e) { EXPECT_TRUE(e.readBool()); } },
        { "<v></v>", [](XmlReader& e) { EXPECT_TRUE(e.readBool()); } },
        { "<v>0</v>", [](XmlReader& e) { EXPECT_FALSE(e.readBool()); } },
        { "<v>yes</v>", [](XmlReader& e) { EXPECT_FALSE(e.readBool()); } },
        { "<v>2</v>", [](XmlReader& e) { EXPECT_TRUE(e.readBool()); } },
        { "<v><!-- c -->0</v>", [](XmlReader& e) { EXPECT_TRUE(e.readBool()); } },
        { "<v>1<x>0</x>tail</v>", [](XmlReader& e) { EXPECT_TRUE(e.readBool()); } },
        { "<v><x/></v>", [](XmlReader& e) { EXPECT_TRUE(e.readBool()); } },
        { "<v x=\"1\" y=\"2\"/>", [](XmlReader& e) { EXPECT_EQ(e.readPoint(), QPointF(1, 2)); } },
        { "<v x=\"1\">junk<i/></v>", [](XmlReader& e) { EXPECT_EQ(e.readPoint(), QPointF(1, 0)); } },
        { "<v w=\"2\">junk</v>", [](XmlReader& e) { EXPECT_EQ(e.readSize(), QSizeF(2, 0)); } },
        { "<v x=\"1\" h=\"4\"><i/></v>", [](XmlReader& e) { EXPECT_EQ(e.readRect(), QRectF(1, 0, 0, 4)); } },
        { "<v r=\"1\" g=\"2\" b=\"3\"/>", [](XmlReader& e) { EXPECT_EQ(e.readColor(), QColor(1, 2, 3, 255)); } },
        { "<v g=\"2\">x</v>", [](XmlReader& e) { EXPECT_EQ(e.readColor(), QColor(0, 2, 0, 255)); } },
        { "<v>12<i>3</i></v>", [](XmlReader& e) { EXPECT_EQ(e.readInt(), 12); } },
        { "<v>abc</v>", [](XmlReader& e) { EXPECT_EQ(e.readInt(), 0); } },
        { "<v>1.5e2</v>", [](XmlReader& e) { EXPECT_EQ(e.readDouble(), 150.0); } },
        { "<v>1,5</v>", [](XmlReader& e) { EXPECT_EQ(e.readDouble(), 0.0); } },
        { "<v>-3</v>", [](XmlReader& e) { EXPECT_EQ(e.readDouble(0.0, 1.0), 0.0); } },
        { "<v>7</v>", [](XmlReader& e) { EXPECT_EQ(e.readDouble(0.0, 1.0), 1.0); } },
        { "<v>0.5</v>", [](XmlReader& e) { EXPECT_EQ(e.readDouble(0.0, 1.0), 0.5); } },
        { "<v><a><b>t</b></a>x</v>", [](XmlReader& e) { e.unknown(); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        // The sibling follows without a gap. A reader that stopped too early would meet leftover
        // content of v, and one that went too far would miss next.
        ReaderOn r(QByteArray("<r>") + c.element + "<next>5</next></r>");
        ASSERT_TRUE(r.e.readNextStartElement());
        c.read(r.e);
        EXPECT_TRUE(r.e.isEndElement());
        EXPECT_EQ(r.e.name(), "v");
        ASSERT_TRUE(r.e.readNextStartElement());
        EXPECT_EQ(r.e.name(), "next");
        EXPECT_EQ(r.e.readInt(), 5);
        EXPECT_FALSE(r.e.readNextStartElement());
        EXPECT_FALSE(r.e.hasError()) << r.e.errorString().toStdString();
    }
}

TEST(XmlReader, ReadFraction)
{
    struct Case {
        const char* element;
        int numerator;
        int denominator;
    };
    // Text takes precedence over the z and n attributes, and z alone has the denominator 1. A
    // plain number is a tick count with 1920 ticks to a whole note, so 480 becomes 1/4. The
    // exception is -1, which stays -1/1 instead of becoming -1/1920. A negative denominator moves
    // its sign to the numerator, and a zero denominator or unreadable text gives 0/1.
    const Case cases[] = {
        { "<f z=\"3\" n=\"8\"/>", 3, 8 },
        { "<f z=\"3\"></f>", 3, 1 },
        { "<f/>", 0, 1 },
        { "<f>480</f>", 1, 4 },
        { "<f>-1</f>", -1, 1 },
        { "<f>-480</f>", -1, 4 },
        { "<f>6/8</f>", 6, 8 },
        { "<f>6/-8</f>", -6, 8 },
        { "<f z=\"1\" n=\"2\">3/4</f>", 3, 4 },
        { "<f z=\"1\" n=\"-2\"/>", -1, 2 },
        { "<f>abc</f>", 0, 1 },
        { "<f>5/0</f>", 0, 1 },
        { "<f z=\"5\" n=\"0\"/>", 0, 1 },
        { "<f>0/0</f>", 0, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        ReaderOn r(c.element);
        const Fraction f = r.e.readFraction();
        EXPECT_EQ(f.numerator(), c.numerator);
        EXPECT_EQ(f.denominator(), c.denominator);
        EXPECT_TRUE(r.e.isEndElement());
    }

    // a zero denominator is reported
    CvTest::MessageLog log;
    ReaderOn r("<f>5/0</f>");
    r.e.readFraction();
    // The log is created after the table has run, so the zero denominators there do not add to
    // this count.
    EXPECT_EQ(log.list().size(), 1);
}

TEST(XmlReader, AttributesWithDefaults)
{
    ReaderOn r("<a empty=\"\" i=\"42\" d=\"-2.5\" s=\"t&amp;x\" bad=\"x1\"/>");
    XmlReader& e = r.e;
    // The default stands in only for an absent attribute. One that is present but empty or not a
    // number gives 0, so a caller who must tell these cases apart needs hasAttribute().
    EXPECT_EQ(e.intAttribute("missing", -1), -1);
    EXPECT_EQ(e.intAttribute("empty", -1), 0);
    EXPECT_EQ(e.intAttribute("bad", -1), 0);
    EXPECT_EQ(e.intAttribute("i", -1), 42);
    EXPECT_EQ(e.intAttribute("missing"), 0);
    EXPECT_EQ(e.intAttribute("i"), 42);
    EXPECT_EQ(e.doubleAttribute("missing", 1.5), 1.5);
    EXPECT_EQ(e.doubleAttribute("empty", 1.5), 0.0);
    EXPECT_EQ(e.doubleAttribute("d"), -2.5);
    EXPECT_EQ(e.doubleAttribute("bad"), 0.0);
    EXPECT_EQ(e.attribute("s"), "t&x");
    EXPECT_EQ(e.attribute("missing"), "");
    EXPECT_EQ(e.attribute("missing", "def"), "def");
    EXPECT_EQ(e.attribute("empty", "def"), "");
    EXPECT_TRUE(e.hasAttribute("empty"));
    EXPECT_FALSE(e.hasAttribute("missing"));
    EXPECT_FALSE(e.hasAttribute("I"));
}

TEST(XmlReader, TickAndIntegerTickStayInStep)
{
    XmlReader e(QByteArray("<r/>"));
    // The tick is stored reduced, 2/4 as 1/2, and its integer form follows at 1920 ticks to a
    // whole note: 960 here, then 1600 for 1/2 + 1/3 = 5/6.
    e.setTick(Fraction(2, 4));
    EXPECT_EQ(e.tick().numerator(), 1);
    EXPECT_EQ(e.tick().denominator(), 2);
    EXPECT_EQ(e.intTick(), 960);
    e.incTick(Fraction(1, 3));
    EXPECT_EQ(e.tick().numerator(), 5);
    EXPECT_EQ(e.tick().denominator(), 6);
    EXPECT_EQ(e.intTick(), 1600);
    // The offset is added when tick() is read and is not part of the integer tick. After 3/-12 is
    // set, the stored value is -1/4: tick() gives -1/4 + 1 = 3/4, while intTick() gives -480.
    e.setTickOffset(Fraction(1, 1));
    EXPECT_EQ(e.tick(), Fraction(11, 6));
    e.setTick(Fraction(3, -12));
    EXPECT_EQ(e.tick(), Fraction(3, 4));
    EXPECT_EQ(e.intTick(), -480);
}

// Attribute values come back escaped, so that the result is XML again.
TEST(XmlReader, ReadXmlKeepsMarkupAndDropsComments)
{
    ReaderOn r("<text>a &lt; b<b class=\"x&amp;y&quot;\">bold <i> </i>&amp; more</b><!-- c -->!</text>");
    // Text made up of whitespace alone is dropped, so the i element comes back empty, while spaces
    // next to other characters stay. The enclosing text tag is not part of the result.
    EXPECT_EQ(r.e.readXml(), "a &lt; b<b class=\"x&amp;y&quot;\">bold <i></i>&amp; more</b>!");
    EXPECT_TRUE(r.e.isEndElement());
    EXPECT_EQ(r.e.name(), "text");
}

TEST(XmlReader, ReadPlacement)
{
    // Both the names and their numeric forms are accepted. Text that matches none of them,
    // including an empty element, falls back to AUTO instead of raising an error.
    const std::pair<const char*, PlaceText> cases[] = {
        { "auto", PlaceText::AUTO },  { "0", PlaceText::AUTO },  { "above", PlaceText::ABOVE },
        { "1", PlaceText::ABOVE },    { "below", PlaceText::BELOW }, { "2", PlaceText::BELOW },
        { "left", PlaceText::LEFT },  { "3", PlaceText::LEFT },  { "center", PlaceText::AUTO },
        { "", PlaceText::AUTO },
    };
    for (const auto& c : cases) {
        ReaderOn r(QByteArray("<p>") + c.first + "</p>");
        EXPECT_EQ(readPlacement(r.e), c.second) << c.first;
    }
}

TEST(XmlReader, ParseErrorsStopTheLoopAndAreKeptByTheParser)
{
    XmlReader e(QByteArray("<r><a>1</a><b>2</c></r>"), "broken.cvsx");
    ASSERT_TRUE(e.readNextStartElement());
    int read = 0;
    // The start tag of b is still valid, so its body runs and the count reaches 2. The mismatched
    // end tag is met while its number is being read, after which readNextStartElement() returns
    // false. A loop that ends this way looks like a normal end, so callers have to check
    // hasError() afterwards.
    while (e.readNextStartElement()) {
        e.readInt();
        ++read;
    }
    EXPECT_EQ(read, 2);
    EXPECT_TRUE(e.hasError());
    EXPECT_EQ(e.error(), QXmlStreamReader::NotWellFormedError);
    EXPECT_FALSE(e.errorString().isEmpty());

    XmlReader custom(QString("<r/>"));
    custom.readNextStartElement();
    // An error raised by the caller is kept in the same place as the parser's own, so one check
    // after the loop covers both, and error() tells them apart.
    custom.raiseError("invalid measure length");
    EXPECT_EQ(custom.error(), QXmlStreamReader::CustomError);
    EXPECT_EQ(custom.errorString(), "invalid measure length");
}

}  // namespace tst_xml
