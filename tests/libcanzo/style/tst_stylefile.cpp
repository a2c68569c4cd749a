/*
 * Checks how a CvStyle is saved to XML and loaded back. Style files are built in memory by saving
 * a style or by wrapping a hand-written body, then loaded through a temporary file, and the
 * resulting values are compared by Sid. Later cases follow the chord descriptions that a style
 * pulls in, which depend on chordStyle, chordsXmlFile, chordDescriptionFile and an embedded
 * ChordList element. The fixture points the global share folder at the test data, so chord
 * description cases must run inside it. In that data, chord id 1 marks chords.xml, id 2 marks
 * mychords.xml and id 3 marks chords_std.xml.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QXmlStreamReader>

#include "core/canzo.h"
#include "text/chordlist.h"
#include "undo/changestyleval.h"
#include "model/masterscore.h"
#include "style/style.h"
#include "testutil.h"
#include "undo/undo.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace tst_stylefile {

using namespace Cv;

// What saving a style file writes: declaration, root, the Style element.
QByteArray styleFile(const CvStyle& s, bool optimize = false)
{
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    XmlWriter xml(nullptr, &buf);
    xml.header();
    xml.stag("cantoVia version=\"3.02\"");
    s.save(xml, optimize);
    xml.etag();
    // The writer buffers its text, so it has to be flushed before the bytes are taken from the
    // buffer.
    xml.flush();
    return buf.data();
}

// Puts hand-written children into a complete style document. The version goes in as given, so an
// empty string yields version="" rather than leaving the attribute out.
QByteArray wrap(const QByteArray& styleBody, const char* version = "3.02")
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"") + version
           + "\">\n  <Style>\n" + styleBody + "\n  </Style>\n</cantoVia>\n";
}

// Loads through a real file on disk. The checks in here are EXPECT and not ASSERT because
// GoogleTest's fatal assertions only compile in functions returning void.
bool loadBytes(CvStyle& s, const QByteArray& data, bool ignoreVersion = false)
{
    QTemporaryFile f;
    EXPECT_TRUE(f.open());
    f.write(data);
    f.flush();
    // Writing left the position at the end of the file, so without the rewind the loader would
    // start reading there and find nothing.
    f.seek(0);
    return s.load(&f, ignoreVersion);
}

// The tags of the children of the Style element, in order.
QStringList styleChildren(const QByteArray& data)
{
    QStringList tags;
    QXmlStreamReader r(data);
    // An element that is not Style is entered rather than skipped, so the loop walks down through
    // the root until it meets Style.
    while (r.readNextStartElement()) {
        if (r.name() == "Style") {
            while (r.readNextStartElement()) {
                tags << r.name().toString();
                // Moves past the child's end tag. Without it the inner loop would descend into
                // children such as ChordList and stop at their end tag instead of the end of
                // Style.
                r.skipCurrentElement();
            }
        }
    }
    return tags;
}

// Chord description files are looked up in the fixture folder's styles/ folder.
class StyleFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The share path is a static that outlives the test, so the old value is kept and put back
        // in TearDown. A test may therefore change it again without restoring it.
        _share = Canzo::_globalShare;
        Canzo::_globalShare = CvTest::dataPath("");
    }
    void TearDown() override { Canzo::_globalShare = _share; }

private:
    QString _share;
};

TEST_F(StyleFile, FullSaveWritesEveryValueThenSpatiumInMillimetres)
{
    const CvStyle s;
    const QByteArray data = styleFile(s);
    const QList<QByteArray> lines = data.split('\n');
    EXPECT_EQ(lines[0], "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    EXPECT_EQ(lines[1], "<cantoVia version=\"3.02\">");
    EXPECT_EQ(lines[2], "  <Style>");
    EXPECT_EQ(lines[3], "    <pageWidth>8.26772</pageWidth>");

    const QStringList tags = styleChildren(data);
    // A fatal check, because the loop below indexes the list. The number has to change whenever a
    // style value is added or removed.
    ASSERT_EQ(tags.size(), 1266);
    int i = 0;
    for (int id = 0; id < int(Sid::STYLES); ++id) {
        // Spatium is not written at its place in the enum. It is passed over here and expected as
        // the last tag instead, under a capitalised name.
        if (Sid(id) != Sid::spatium) {
            EXPECT_EQ(tags[i++], CvStyle::valueName(Sid(id)));
        }
    }
    EXPECT_EQ(tags.last(), "Spatium");
    // an end tag is indented like the content of its element
    EXPECT_TRUE(data.endsWith("    <Spatium>1.74978</Spatium>\n    </Style>\n  </cantoVia>\n"));

    // the written forms of the value kinds
    const char* forms[] = {
        "<pageTwosided>1</pageTwosided>",
        "<lyricsPosAbove x=\"0\" y=\"-2\"/>",
        "<timesigScale w=\"1\" h=\"1\"/>",
        "<lyricsOddFrameBgColor r=\"255\" g=\"255\" b=\"255\" a=\"0\"/>",
        "<stemWidth>0.11</stemWidth>",
        "<lyricsMelismaAlign>left,baseline</lyricsMelismaAlign>",
        "<footerAlign>center,center</footerAlign>",
        "<tupletDirection>0</tupletDirection>",
        "<evenHeaderL>$p</evenHeaderL>",
        "<evenHeaderC></evenHeaderC>",
        "<ottava8VAText>&lt;sym&gt;ottavaAlta&lt;/sym&gt;</ottava8VAText>",
        "<measureNumberOffset x=\"0\" y=\"-2\"/>",
        "<measureNumberPosAbove x=\"0\" y=\"-3\"/>",
        "<lastSystemFillLimit>0.3</lastSystemFillLimit>",
        "<measureNumberInterval>5</measureNumberInterval>",
    };
    // Each form is searched for anywhere in the output. Spatium values appear as bare numbers,
    // points and sizes as attributes, aligns as a pair of words, and an empty string still gets a
    // start and an end tag.
    for (const char* f : forms)
        EXPECT_TRUE(data.contains(f)) << f;
}

TEST_F(StyleFile, OptimisedSaveLeavesDefaultsOut)
{
    CvStyle s;
    // Spatium is written even when it has its default value, so an optimised file is never without
    // it.
    EXPECT_EQ(styleChildren(styleFile(s, true)), QStringList { "Spatium" });

    s.set(Sid::stemWidth, QVariant::fromValue(Spatium(0.2)));
    s.set(Sid::titleAlign, QVariant::fromValue(Align::RIGHT | Align::TOP));
    // The output follows the order of the enum, not the order of the set calls.
    EXPECT_EQ(styleChildren(styleFile(s, true)), (QStringList { "stemWidth", "titleAlign", "Spatium" }));

    // Compared with the 3.01 defaults the built-in values are not defaults, except
    // for Align values equal to the built-in ones.
    CvStyle old;
    // Changes only what the values are compared with. The values themselves stay as built in,
    // which is why many of them now count as changed and get written.
    old.setDefaultStyleVersion(301);
    const QStringList tags = styleChildren(styleFile(old, true));
    EXPECT_TRUE(tags.contains("stemWidth"));
    EXPECT_TRUE(tags.contains("pageWidth"));
    EXPECT_FALSE(tags.contains("measureNumberAlign"));
    EXPECT_FALSE(tags.contains("beamDistance"));
}

// Sets at least one value of each kind, saves only the changed ones and loads them into a fresh
// style. Values left out of the file must then come from the defaults of the new object.
TEST_F(StyleFile, EveryValueKindRoundTrips)
{
    CvStyle s;
    s.set(Sid::lastSystemFillLimit, 0.45);
    s.set(Sid::measureNumberInterval, 7);
    s.set(Sid::pageTwosided, false);
    s.set(Sid::evenHeaderC, QString("a<b & \"c\" 'd'"));
    s.set(Sid::lyricsPosAbove, QPointF(1.5, -2.25));
    s.set(Sid::timesigScale, QSizeF(0.5, 2.0));
    s.set(Sid::titleFrameFgColor, QColor(10, 20, 30, 40));
    s.set(Sid::stemWidth, QVariant::fromValue(Spatium(0.15)));
    s.set(Sid::titleAlign, QVariant::fromValue(Align::RIGHT | Align::BASELINE));
    s.set(Sid::tupletDirection, QVariant::fromValue(Direction::DOWN));
    s.set(Sid::spatium, 30.0);
    s.set(Sid::measureNumberPosAbove, QPointF(0.0, -4.0));
    s.set(Sid::mmRestRangePosAbove, QPointF(0.0, -5.0));

    CvStyle r;
    ASSERT_TRUE(loadBytes(r, styleFile(s, true)));
    for (int i = 0; i < int(Sid::STYLES); ++i) {
        const Sid idx = Sid(i);
        // The conversion to millimetres and back loses digits, so spatium is checked with a
        // tolerance further down.
        if (idx == Sid::spatium)
            continue;
        // The type is compared as well as the value, since reading text could leave a plain number
        // or string where callers expect a Spatium, Align or Direction.
        EXPECT_EQ(r.value(idx).userType(), s.value(idx).userType()) << CvStyle::valueName(idx);
        EXPECT_EQ(r.isDefault(idx), s.isDefault(idx)) << CvStyle::valueName(idx);
    }
    EXPECT_EQ(r.value(Sid::evenHeaderC).toString(), "a<b & \"c\" 'd'");
    EXPECT_EQ(r.value(Sid::titleFrameFgColor).value<QColor>(), QColor(10, 20, 30, 40));
    EXPECT_EQ(r.value(Sid::titleAlign).value<Align>(), Align::RIGHT | Align::BASELINE);
    EXPECT_EQ(r.value(Sid::tupletDirection).value<Direction>(), Direction::DOWN);
    EXPECT_EQ(r.value(Sid::stemWidth).value<Spatium>(), Spatium(0.15));
    EXPECT_EQ(r.value(Sid::timesigScale).toSizeF(), QSizeF(0.5, 2.0));
    EXPECT_EQ(r.value(Sid::mmRestRangePosAbove).toPointF(), QPointF(0.0, -5.0));
    EXPECT_EQ(r.value(Sid::measureNumberPosAbove).toPointF(), QPointF(0.0, -4.0));
    // With DPMM at about 14.1732, 30 becomes 2.116667 mm and is written with six digits as
    // 2.11667. Read back, that gives about 30.00005, which is within the tolerance.
    EXPECT_NEAR(r.value(Sid::spatium).toDouble(), 30.0, 1e-4);
    // Spatium comes last in the file, after stemWidth, so the precomputed value has to be brought
    // up to date once the new spatium is known.
    EXPECT_DOUBLE_EQ(r.pvalue(Sid::stemWidth), 0.15 * r.value(Sid::spatium).toDouble());
}

TEST_F(StyleFile, SpatiumIsStoredInMillimetres)
{
    CvStyle r;
    ASSERT_TRUE(loadBytes(r, styleFile(CvStyle())));
    const double sp = r.value(Sid::spatium).toDouble();
    EXPECT_DOUBLE_EQ(sp, 1.74978 * DPMM);
    // 24.8 is written as 1.74978, rounded to six digits, so the value read back is close to 24.8
    // but not equal to it.
    EXPECT_NE(sp, 24.8);
}

// The built-in value is written as "center,center", which reads back as 10. That differs from the
// built-in value, so after loading the entry counts as changed.
TEST_F(StyleFile, FooterAlignNoLongerDefaultAfterRoundTrip)
{
    CvStyle r;
    ASSERT_TRUE(loadBytes(r, styleFile(CvStyle())));
    EXPECT_EQ(int(r.value(Sid::footerAlign).value<Align>()), 10);
    EXPECT_FALSE(r.isDefault(Sid::footerAlign));
}

TEST_F(StyleFile, OlderTags)
{
    CvStyle s;
    // Both font styles start with bits set, so that a tag which clears a bit has a visible effect.
    // Bold is 1, italic 2 and underline 4: 2 ends as 1, and 7 ends as 3.
    s.set(Sid::titleFontStyle, 2);
    s.set(Sid::subTitleFontStyle, 7);
    ASSERT_TRUE(loadBytes(s, CvTest::readData("style_oldtags.cvs")));
    EXPECT_EQ(s.value(Sid::ottavaHookAbove).value<Spatium>(), Spatium(1.5));
    EXPECT_EQ(s.value(Sid::ottavaHookBelow).value<Spatium>(), Spatium(-1.5));
    EXPECT_EQ(s.value(Sid::titleFontStyle).toInt(), 1);            // bold set, italic cleared
    EXPECT_EQ(s.value(Sid::subTitleFontStyle).toInt(), 3);         // underline cleared
    EXPECT_EQ(s.value(Sid::tempoPosAbove).toPointF(), QPointF(1.0, -3.5));
    // A single older position ends up in both the above and the below value.
    EXPECT_EQ(s.value(Sid::tempoPosBelow).toPointF(), QPointF(1.0, -3.5));
    EXPECT_EQ(s.value(Sid::lyricsDashMaxLength).value<Spatium>(), Spatium(0.9));
    EXPECT_TRUE(s.value(Sid::concertPitch).toBool());
    // elements after the unknown ones are still read
    EXPECT_EQ(s.value(Sid::measureNumberInterval).toInt(), 9);
    // Text that is not a number replaces the old value with 0, unlike a wrong Align text, which
    // leaves the old value alone.
    EXPECT_EQ(s.value(Sid::pageWidth).toDouble(), 0.0);             // not a number
    EXPECT_FALSE(s.value(Sid::pageTwosided).toBool());              // "true" is no integer
    EXPECT_EQ(s.value(Sid::titleFrameFgColor).value<QColor>(), QColor(1, 2, 3, 255));
    EXPECT_EQ(s.value(Sid::lyricsPosAbove).toPointF(), QPointF(0.0, 4.0));
    EXPECT_EQ(int(s.value(Sid::composerAlign).value<Align>()), 17);
    // wrong Align texts keep the old value
    EXPECT_TRUE(s.isDefault(Sid::lyricistAlign));
    EXPECT_TRUE(s.isDefault(Sid::translatorAlign));
    EXPECT_TRUE(s.isDefault(Sid::frameAlign));
    EXPECT_DOUBLE_EQ(s.value(Sid::spatium).toDouble(), 2.0 * DPMM);
    EXPECT_DOUBLE_EQ(s.pvalue(Sid::stemWidth), 0.11 * 2.0 * DPMM);
}

TEST_F(StyleFile, UnknownFontStyleTagIsReportedAndSkipped)
{
    CvStyle s;
    XmlReader e(QByteArray("<fooFontBold>1</fooFontBold>"));
    ASSERT_TRUE(e.readNextStartElement());
    // On false the reader still stands on the start element, so the caller can try another reader
    // or has to skip the element itself.
    EXPECT_FALSE(s.readProperties(e));
    EXPECT_TRUE(e.isStartElement());                                // left unread
    EXPECT_EQ(e.name(), "fooFontBold");

    XmlReader t(QByteArray("<titleFontUnderline>1</titleFontUnderline>"));
    ASSERT_TRUE(t.readNextStartElement());
    EXPECT_TRUE(s.readProperties(t));
    // Only the underline bit, 4, is set, as the style had no other font style bits before.
    EXPECT_EQ(s.value(Sid::titleFontStyle).toInt(), 4);
}

// "3.02" and "3.2" are both accepted, so a leading zero after the dot makes no difference, while
// "302" without a dot is refused. Each version is also loaded with the check turned off.
TEST_F(StyleFile, VersionCheck)
{
    const QByteArray body = "    <measureNumberInterval>3</measureNumberInterval>";
    struct Case {
        const char* version;
        bool accepted;
    } cases[] = { { "3.02", true }, { "3.2", true }, { "3.01", false }, { "4.0", false }, { "302", false }, { "", false } };
    for (const Case& c : cases) {
        CvStyle s;
        EXPECT_EQ(loadBytes(s, wrap(body, c.version)), c.accepted) << c.version;
        // After a refused load the value is still the default 5, so nothing from the body was
        // applied.
        EXPECT_EQ(s.value(Sid::measureNumberInterval).toInt(), c.accepted ? 3 : 5) << c.version;
        CvStyle ignoring;
        EXPECT_TRUE(loadBytes(ignoring, wrap(body, c.version), true)) << c.version;
        EXPECT_EQ(ignoring.value(Sid::measureNumberInterval).toInt(), 3) << c.version;
    }
    CvStyle none;
    // A document without the cantoVia element loads successfully and changes nothing. A true
    // result therefore does not mean that a style was found.
    EXPECT_TRUE(loadBytes(none, "<?xml version=\"1.0\"?>\n<other><Style/></other>\n"));
    EXPECT_TRUE(none.isDefault(Sid::measureNumberInterval));
    // the root may sit deeper in the document
    CvStyle nested;
    EXPECT_TRUE(loadBytes(nested, "<a><b><cantoVia version=\"3.02\"><Style><tabClef>30</tabClef></Style></cantoVia></b></a>"));
    EXPECT_EQ(nested.value(Sid::tabClef).toInt(), 30);
}

// A parse error does not make load return false. Values read before the error stay set and
// everything after it is left at its default.
TEST_F(StyleFile, MalformedDocumentKeepsWhatWasRead)
{
    CvStyle s;
    const QByteArray data = wrap("<measureNumberInterval>3</measureNumberInterval>\n"
                                 "<tabClef>30<b/></tabClef>\n"
                                 "<capoPosition>2</capoPosition>");
    EXPECT_TRUE(loadBytes(s, data));
    EXPECT_EQ(s.value(Sid::measureNumberInterval).toInt(), 3);
    // The child element inside tabClef is the error, so reading stops there and capoPosition is
    // never reached.
    EXPECT_EQ(s.value(Sid::capoPosition).toInt(), 0);

    CvStyle t;
    // Here the end tag itself is broken off, so the document is not well-formed, but tabClef was
    // already complete.
    EXPECT_TRUE(loadBytes(t, wrap("<tabClef>30</tabClef><capoPosition>2</cap")));
    EXPECT_EQ(t.value(Sid::tabClef).toInt(), 30);
}

TEST_F(StyleFile, NewChordDescriptionFileMakesTheChordStyleCustom)
{
    CvStyle s;
    // Only the file name is given. The chord style and the request for chords.xml checked next are
    // set as a consequence of that name.
    ASSERT_TRUE(loadBytes(s, wrap("<chordDescriptionFile>mychords.xml</chordDescriptionFile>")));
    EXPECT_EQ(s.value(Sid::chordStyle).toString(), "custom");
    EXPECT_TRUE(s.value(Sid::chordsXmlFile).toBool());
    EXPECT_TRUE(s.customChordList());
    EXPECT_TRUE(s.chordList()->loaded());
    ASSERT_NE(s.chordDescription(1), nullptr);         // from chords.xml
    ASSERT_NE(s.chordDescription(2), nullptr);         // from mychords.xml
    EXPECT_EQ(s.chordDescription(2)->names, QStringList { "mine" });
    // The standard descriptions are not read for a custom chord style.
    EXPECT_EQ(s.chordDescription(3), nullptr);

    // a name starting with chords_ does not change the chord style; a missing
    // file falls back to the standard descriptions
    CvStyle t;
    ASSERT_TRUE(loadBytes(t, wrap("<chordDescriptionFile>chords_missing.xml</chordDescriptionFile>")));
    EXPECT_EQ(t.value(Sid::chordStyle).toString(), "std");
    EXPECT_FALSE(t.customChordList());
    EXPECT_NE(t.chordDescription(3), nullptr);
    EXPECT_EQ(t.chordDescription(2), nullptr);
}

TEST_F(StyleFile, ChordListElementIsKeptAndWrittenBack)
{
    const QByteArray chordList = "<ChordList>\n"
                                 "<renderRoot>:n :a</renderRoot>\n"
                                 "<chord id=\"7\"><name>maj7</name><xml>major-seventh</xml>"
                                 "<render>m:0:-0.5 maj7</render></chord>\n"
                                 "</ChordList>\n";
    CvStyle s;
    // The description file comes after the chord list in the document, so this also shows that a
    // later element does not replace the list already read.
    ASSERT_TRUE(loadBytes(s, wrap(chordList + "<chordDescriptionFile>mychords.xml</chordDescriptionFile>")));
    EXPECT_TRUE(s.customChordList());
    // the chord list element wins over the changed description file
    EXPECT_EQ(s.value(Sid::chordStyle).toString(), "std");
    ASSERT_NE(s.chordDescription(7), nullptr);
    EXPECT_EQ(s.chordDescription(7)->xmlKind, "major-seventh");
    // mychords.xml was named but not loaded, because the list inside the style file takes its
    // place.
    EXPECT_EQ(s.chordDescription(2), nullptr);

    const QByteArray out = styleFile(s, true);
    const QStringList tags = styleChildren(out);
    ASSERT_GE(tags.size(), 2);
    // The chord list is written after the ordinary values and just before Spatium, which stays
    // last.
    EXPECT_EQ(tags[tags.size() - 2], "ChordList");
    // the description as the chord list model writes it: its pitch classes completed from its name
    EXPECT_TRUE(out.contains("      <chord id=\"7\">\n"
                             "        <name>maj7</name>\n"
                             "        <xml>major-seventh</xml>\n"
                             "        <voicing>C E G B</voicing>\n"
                             "        <render>m:0:-0.5 maj7</render>\n"));

    CvStyle r;
    ASSERT_TRUE(loadBytes(r, out));
    ASSERT_NE(r.chordDescription(7), nullptr);
    EXPECT_EQ(ChordList::renderListText(r.chordDescription(7)->renderList), "m:0:-0.5 maj7");
    // Saving the loaded style again gives the same bytes, so what the first save added, such as
    // the voicing, does not pile up or change on later saves.
    EXPECT_EQ(styleFile(r, true), out);
}

TEST_F(StyleFile, CheckChordListReadsOnlyWhenNotLoaded)
{
    CvStyle s;
    s.checkChordList();
    EXPECT_TRUE(s.chordList()->loaded());
    EXPECT_NE(s.chordDescription(3), nullptr);                       // chords_std.xml
    EXPECT_EQ(s.chordDescription(1), nullptr);                       // chords.xml not asked for
    s.set(Sid::chordsXmlFile, true);
    s.checkChordList();
    // A list that is already loaded is left as it is, so changing the setting alone has no effect
    // on the descriptions.
    EXPECT_EQ(s.chordDescription(1), nullptr);
    // Marks the list as not loaded, which makes the next check read it again with the current
    // settings.
    s.chordList()->unload();
    s.checkChordList();
    EXPECT_NE(s.chordDescription(1), nullptr);
}

TEST_F(StyleFile, ChordListReadLookup)
{
    ChordList cl;
    EXPECT_FALSE(cl.read(""));
    EXPECT_TRUE(cl.read("chords_std.xml"));
    // Reading adds to the list. The chords of the first file are still there afterwards, as the
    // checks for ids 2 and 3 show.
    EXPECT_TRUE(cl.read(CvTest::dataPath("styles/mychords.xml")));   // absolute name
    EXPECT_TRUE(cl.contains(2));
    EXPECT_TRUE(cl.contains(3));

    Canzo::_globalShare = QDir::tempPath() + "/no-such-share-folder/";
    ChordList missing;
    // Cleared first so that the text checked below can only come from this read.
    Canzo::lastError.clear();
    EXPECT_FALSE(missing.read("chords_std.xml"));
    EXPECT_TRUE(Canzo::lastError.startsWith("Cannot open chord description:\n"));
}

TEST_F(StyleFile, UndoableChordDescriptionChangeReloadsTheChordList)
{
    MasterScore score;
    // A reference into the score, so the changes made by the undo commands are visible through it.
    CvStyle& s = score.style();
    s.checkChordList();
    ASSERT_NE(s.chordDescription(3), nullptr);
    UndoStack* stack = score.undoStack();

    // Each macro becomes one undo step, so the two macros here are taken back by the two undo
    // calls at the end.
    stack->beginMacro(&score);
    score.undo(new ChangeStyleVal(&score, Sid::chordDescriptionFile, QString("mychords.xml")));
    stack->endMacro(false);
    EXPECT_NE(s.chordDescription(2), nullptr);
    // The list is rebuilt and not added to, since the standard chords are gone once the other file
    // is named.
    EXPECT_EQ(s.chordDescription(3), nullptr);
    EXPECT_FALSE(s.customChordList());                  // the chord style is still "std"

    // These two are set directly on the style, so they are not on the undo stack and do not reload
    // anything. They take effect with the reload caused by the next command.
    s.set(Sid::chordStyle, QString("custom"));
    s.set(Sid::chordsXmlFile, true);
    stack->beginMacro(&score);
    score.undo(new ChangeStyleVal(&score, Sid::chordExtensionMag, 1.5));
    stack->endMacro(false);
    EXPECT_TRUE(s.customChordList());
    EXPECT_NE(s.chordDescription(1), nullptr);          // chords.xml first
    EXPECT_NE(s.chordDescription(2), nullptr);
    EXPECT_DOUBLE_EQ(s.chordList()->emag, 1.5);

    stack->undo();
    EXPECT_DOUBLE_EQ(s.chordList()->emag, 1.0);
    // Undoing the file name reads the chord descriptions again, which brings the standard chords
    // back.
    stack->undo();
    EXPECT_EQ(s.value(Sid::chordDescriptionFile).toString(), "chords_std.xml");
    EXPECT_NE(s.chordDescription(3), nullptr);
}

}  // namespace tst_stylefile
