/*
 * Builds small scores from XML text, lays them out and checks the page and system breaks, staff
 * distances, work titles and credits the MusicXML exporter writes for them. The free functions
 * assemble the score text; the fixture loads it and sets two export preferences that decide
 * whether layout and breaks are written. Many tests call a single exporter method and compare its
 * output with positions read from the laid-out score, so load must come first and the preferences
 * must be set before the exporter runs. The last test sends a whole document through the schema
 * check.
 */
#include "mxmlexportfixture.h"
#include "mxmlfragment.h"
#include "mxmlpartsdocument.h"
#include "mxmlwritercapture.h"

#include <QDomDocument>

#include "model/measure.h"
#include "model/page.h"
#include "prefs/preferences.h"
#include "model/system.h"

using namespace CvTest;

namespace tst_exportlayout {

// Measures of four quarters; breaks maps a measure index to its break kind.
QString layoutMeasures(int count, const std::map<int, QString>& breaks = {})
{
    // The keys in breaks count from 0, and a break belongs to the measure it ends: { 1, "line" }
    // makes measure 2 the first of the next system. Keys of count or more are never looked up.
    QString s;
    for (int i = 0; i < count; ++i) {
        s += "<Measure>";
        auto it = breaks.find(i);
        if (it != breaks.end()) {
            s += "<LayoutBreak><subtype>" + it->second + "</subtype></LayoutBreak>";
        }
        s += "<voice>";
        for (int beat = 0; beat < 4; ++beat) {
            s += "<Chord><durationType>quarter</durationType><Note><pitch>60</pitch><tpc>14</tpc></Note></Chord>";
        }
        s += "</voice></Measure>";
    }
    return s;
}

// A style of pages `inches` high with narrow top and bottom margins.
QString layoutShortPages(int inches)
{
    // The margins are kept small so that a page of 3 or 4 inches still has room for music. Such
    // low pages fill after few systems, which gives page starts that no break in the score asked
    // for.
    return QString("<Style><pageHeight>%1</pageHeight><pageOddTopMargin>0.3</pageOddTopMargin>"
                   "<pageOddBottomMargin>0.3</pageOddBottomMargin><pageEvenTopMargin>0.3</pageEvenTopMargin>"
                   "<pageEvenBottomMargin>0.3</pageEvenBottomMargin></Style>")
           .arg(inches);
}

// A score of parts with the given staff counts, each staff holding music;
// head is put before the parts (style, meta tags), frame before staff 1's measures.
QByteArray layoutScore(const QList<int>& staves, const QString& music, const QString& head = QString(),
                       const QString& frame = QString())
{
    QString parts;
    QStringList content;
    for (int n : staves) {
        parts += "<Part>";
        for (int i = 0; i < n; ++i) {
            // content is empty only for the very first staff, so the frame goes in once, ahead of
            // that staff's measures. Since the staff is appended before its id is taken, ids start
            // at 1 and run on across parts: { 2, 1 } gives staves 1 and 2 to the first part and 3
            // to the second.
            content << (content.isEmpty() ? frame + music : music);
            parts += QString("<Staff id=\"%1\"/>").arg(content.size());
        }
        parts += "<trackName>Piano</trackName><Instrument><longName>Piano</longName><trackName>Piano</trackName>"
                 "</Instrument></Part>";
    }
    return mxmlPartsDocument(parts, content, head);
}

// Fixture whose prints and starts both return one entry per measure, in score order. The same
// index therefore means the same measure in both, and the tests use positions found in one to look
// up the other.
class ExportLayout : public MxmlExportFixture
{
protected:
    void SetUp() override
    {
        MxmlExportFixture::SetUp();
        // PrintWithLayout runs on these defaults and expects a new-system at an automatic system
        // start too, so the value 0 has to keep standing for a mode that writes automatic breaks.
        Cv::preferences.setTemporaryPreference("export/musicXML/exportLayout", true);
        Cv::preferences.setTemporaryPreference("export/musicXML/exportBreaks", 0);
    }

    void TearDown() override
    {
        // The preferences object is global and outlives the fixture, so both keys are given an
        // invalid QVariant here to keep a test's values from carrying over into the next one.
        Cv::preferences.setTemporaryPreference("export/musicXML/exportLayout", QVariant());
        Cv::preferences.setTemporaryPreference("export/musicXML/exportBreaks", QVariant());
    }

    // Replaces the values from SetUp for the rest of the test. It touches the same two keys that
    // TearDown resets, so a test can call it repeatedly without restoring anything itself.
    static void setLayout(bool layout, Cv::MusicxmlExportBreaks breaks)
    {
        Cv::preferences.setTemporaryPreference("export/musicXML/exportLayout", layout);
        Cv::preferences.setTemporaryPreference("export/musicXML/exportBreaks", int(breaks));
    }

    // The print element of every measure of a part, walking pages and
    // systems the way the exporter does; empty where none is written.
    QStringList prints(int partIndex, int staffCount, int staves)
    {
        // One context lives through the whole walk because print decides from what came before:
        // whether a page or system has just begun and which system stands above. staffCount is the
        // number of staves in the parts before this one, so the second part of a { 2, 1 } score is
        // asked for with prints(1, 2, 1).
        const QString text = mxmlWrittenBy(score.get(), [=](Cv::ExportMusicXml& exp) {
            Cv::MeasurePrintContext mpc;
            for (const Cv::Page* page : score->pages()) {
                mpc.pageStart = true;
                for (const Cv::System* system : page->systems()) {
                    mpc.systemStart = true;
                    for (const Cv::MeasureBase* mb : system->measures()) {
                        if (mb->type() == Cv::ElementType::MEASURE) {
                            const Cv::Measure* m = static_cast<const Cv::Measure*>(mb);
                            exp.print(m, partIndex, staffCount, staves, mpc);
                            // The separator is written after each measure, even when print wrote
                            // nothing, so that measures without a print element still take up a
                            // place in the result. The measure is reported to the context only
                            // after print has seen the state before it.
                            exp.xml() << "#\n";
                            mpc.measureWritten(m);
                        }
                    }
                    // Set after the system's measures, so that while they are printed prevSystem
                    // is still the system above them. In the same way lastSystemPrevPage changes
                    // only once a page is done.
                    mpc.prevSystem = system;
                }
                mpc.lastSystemPrevPage = mpc.prevSystem;
            }
        });
        QStringList result;
        // Trimming removes the line end after the element, which lets the tests compare with the
        // bare element text.
        for (const QString& p : text.split("#\n")) {
            result << p.trimmed();
        }
        // The text ends with a separator, so the split yields one empty piece too many: three
        // measures give four pieces. Without this the list would be longer than the string from
        // starts.
        result.removeLast();
        return result;
    }

    // Per measure: the first measure of a page "P", of a system "S", else "-".
    QString starts() const
    {
        // Frames and other non-measures don't use up the flags, so on a page that opens with a
        // title frame the first real measure still gets the "P".
        QString s;
        for (const Cv::Page* page : score->pages()) {
            bool pageStart = true;
            for (const Cv::System* system : page->systems()) {
                bool systemStart = true;
                for (const Cv::MeasureBase* mb : system->measures()) {
                    if (mb->type() == Cv::ElementType::MEASURE) {
                        // A page start is also a system start; the page is tested first and both
                        // flags are cleared together, so that measure is marked "P" and the one
                        // after it "-".
                        s += pageStart ? 'P' : systemStart ? 'S' : '-';
                        pageStart = systemStart = false;
                    }
                }
            }
        }
        return s;
    }
};

// Only measures that start a page or a system can carry a break; page starts
// come before system starts.
TEST_F(ExportLayout, BreaksWithoutLayout)
{
    // measure 1 ends a system by a line break, 3 a page by a page break,
    // 5 a system by a section break
    const QString head = layoutShortPages(4);
    // The 24 measures go well beyond the last user break, so the score also has automatic starts,
    // which are what tells the all-breaks mode from the manual one.
    ASSERT_TRUE(load(layoutScore({ 1 }, layoutMeasures(24, { { 1, "line" }, { 3, "page" }, { 5, "section" } }),
                                 head)));
    const QString layout = starts();
    ASSERT_GE(score->npages(), 3) << qPrintable(layout);
    // Read by index: 2 starts a system after the line break on 1, 4 a page after the page break on
    // 3, and 6 a system after the section break on 5.
    EXPECT_EQ(layout.left(7), "P-S-P-S") << qPrintable(layout);

    // Works out the list for a mode from the layout string. Measure 0 stays empty in each mode, as
    // nothing precedes it to break from. All-breaks mode follows every "P" and "S", manual mode
    // only the fixed indices 2, 4 and 6, and the remaining mode leaves the whole list empty.
    auto expected = [&layout](Cv::MusicxmlExportBreaks mode) {
        QStringList l;
        for (int i = 0; i < layout.size(); ++i) {
            const bool manualSystem = i == 2 || i == 6;
            const bool manualPage = i == 4;
            QString e;
            if (i > 0 && mode == Cv::MusicxmlExportBreaks::AllBreaks) {
                e = layout[i] == 'P' ? "<print new-page=\"yes\"/>" : layout[i] == 'S' ? "<print new-system=\"yes\"/>" : "";
            } else if (i > 0 && mode == Cv::MusicxmlExportBreaks::ManualBreaks) {
                e = manualPage ? "<print new-page=\"yes\"/>" : manualSystem ? "<print new-system=\"yes\"/>" : "";
            }
            l << e;
        }
        return l;
    };
    for (auto mode : { Cv::MusicxmlExportBreaks::AllBreaks, Cv::MusicxmlExportBreaks::ManualBreaks, Cv::MusicxmlExportBreaks::NoBreaks }) {
        SCOPED_TRACE(int(mode));
        setLayout(false, mode);
        EXPECT_EQ(prints(0, 0, 1), expected(mode)) << qPrintable(layout);
    }
}

// A page that starts after a user line break (the page was full) is a new
// system in manual mode, not a new page.
TEST_F(ExportLayout, ManualLineBreakBeforePageStart)
{
    const QString head = layoutShortPages(3);
    std::map<int, QString> breaks;
    // Breaks on measures 0 to 7 of 9 put each measure on a system of its own. With no page break
    // in the score, a later "P" can only come from a full page.
    for (int i = 0; i < 8; ++i) {
        breaks[i] = "line";
    }
    ASSERT_TRUE(load(layoutScore({ 1 }, layoutMeasures(9, breaks), head)));
    const QString layout = starts();
    // The search starts at 1 to pass over the "P" of measure 0, which has no break before it.
    const int pageStart = layout.indexOf('P', 1);
    ASSERT_GT(pageStart, 0) << qPrintable(layout);
    setLayout(false, Cv::MusicxmlExportBreaks::ManualBreaks);
    const QStringList p = prints(0, 0, 1);
    EXPECT_EQ(p[pageStart], "<print new-system=\"yes\"/>");
    // Nine systems have eight starts after the first. Getting all eight as new-system shows that
    // no page start was written as new-page.
    EXPECT_EQ(p.count("<print new-system=\"yes\"/>"), 8);
}

// The text is compared exactly, indentation included, so the closing work tag is expected at the
// depth of its children. The movement elements stand after work, not in it, and with no number or
// title for the work the element is left out altogether.
TEST_F(ExportLayout, Work)
{
    const struct {
        const char* name;
        QString tags;
        QString expected;
    } rows[] = {
        { "all", "<metaTag name=\"workTitle\">Suite</metaTag><metaTag name=\"workNumber\">Op. 3</metaTag>"
                 "<metaTag name=\"movementNumber\">2</metaTag><metaTag name=\"movementTitle\">Air &amp; Gigue</metaTag>",
          "<work>\n  <work-number>Op. 3</work-number>\n  <work-title>Suite</work-title>\n  </work>\n"
          "<movement-number>2</movement-number>\n<movement-title>Air &amp; Gigue</movement-title>\n" },
        { "number only", "<metaTag name=\"workNumber\">BWV 1007</metaTag>",
          "<work>\n  <work-number>BWV 1007</work-number>\n  </work>\n" },
        { "movement title only", "<metaTag name=\"movementTitle\">Prelude</metaTag>",
          "<movement-title>Prelude</movement-title>\n" },
        { "none", "", "" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(load(layoutScore({ 1 }, layoutMeasures(1), row.tags)));
        EXPECT_EQ(mxmlWrittenBy(score.get(), [](Cv::ExportMusicXml& exp) { exp.work(); }), row.expected);
    }
}

// One staff height (four spaces) is 40 tenths whatever the staff size.
TEST_F(ExportLayout, TenthsConversions)
{
    // The inch column follows from four spaces being 40 tenths, with the staff space in
    // millimetres: at 1.75 the staff is 7 mm high, so an inch is 25.4 / 7 * 40 = 145.14 tenths. At
    // 2 it is 25.4 / 8 * 40 = 127.
    const struct {
        const char* spatium;
        double inch;
    } rows[] = { { "1.75", 145.14 }, { "2", 127.0 }, { "1.5", 169.33 } };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.spatium);
        ASSERT_TRUE(load(layoutScore({ 1 }, layoutMeasures(1), QString("<Style><Spatium>%1</Spatium></Style>")
                                                                    .arg(row.spatium))));
        Cv::ExportMusicXml exp(score.get());
        EXPECT_NEAR(exp.getTenthsFromDots(4 * score->spatium()), 40.0, 1e-9);
        // The wider tolerance covers the expected values being rounded to two decimals; the other
        // checks compare exact relations.
        EXPECT_NEAR(exp.getTenthsFromInches(1.0), row.inch, 0.05);
        EXPECT_NEAR(exp.getTenthsFromDots(Cv::DPI), exp.getTenthsFromInches(1.0), 1e-9);
        EXPECT_NEAR(exp.getTenthsFromInches(0.0), 0.0, 1e-12);
    }
}

// A print element reduced to its content: the break, the system margins,
// which system distances it holds, and each staff layout with its distance.
QString printSummary(const QString& print)
{
    // An empty print stays an empty string, which lets the callers count measures without a print
    // by counting QString().
    if (print.isEmpty()) {
        return QString();
    }
    QDomDocument doc;
    // A text that doesn't parse is returned with a note, so the comparison in the test fails and
    // shows the offending output.
    if (!doc.setContent(print)) {
        return "not well formed: " + print;
    }
    const QDomElement p = doc.documentElement();
    QStringList l { p.hasAttribute("new-page") ? "new-page" : p.hasAttribute("new-system") ? "new-system" : "print" };
    const QDomElement sl = p.firstChildElement("system-layout");
    if (!sl.isNull()) {
        const QDomElement margins = sl.firstChildElement("system-margins");
        l << "margins " + margins.firstChildElement("left-margin").text() + " "
                 + margins.firstChildElement("right-margin").text();
        // The distance to the system above depends on how the page is filled, so only its presence
        // is recorded. The top distance comes straight from a style value and is kept with its
        // number.
        if (!sl.firstChildElement("system-distance").isNull()) {
            l << "system-distance";
        }
        if (!sl.firstChildElement("top-system-distance").isNull()) {
            l << "top " + sl.firstChildElement("top-system-distance").text();
        }
    }
    for (QDomElement e = p.firstChildElement("staff-layout"); !e.isNull(); e = e.nextSiblingElement("staff-layout")) {
        l << "staff " + e.attribute("number") + " " + e.firstChildElement("staff-distance").text();
    }
    return l.join(" | ");
}

// Layout on: the first system of a page has a top distance, a later one a
// distance to the system above; staves below the score's first are spaced
// from the staff above them, in the part or in the part above.
TEST_F(ExportLayout, PrintWithLayout)
{
    // staves of a part 5 spaces apart, of different parts 7
    const QString head = "<Style><akkoladeDistance>5</akkoladeDistance><staffDistance>7</staffDistance>"
                         "<staffUpperBorder>6</staffUpperBorder></Style>";
    // Two parts with three staves in all: the first part holds staves 1 and 2, the second staff 3.
    // One space is 10 tenths, so the style's 5, 7 and 6 spaces are expected below as 50.00, 70.00
    // and 60.00.
    ASSERT_TRUE(load(layoutScore({ 2, 1 }, layoutMeasures(16, { { 1, "line" }, { 3, "page" } }), head)));
    const QString layout = starts();
    ASSERT_EQ(layout.left(5), "P-S-P") << qPrintable(layout);
    // Measure 4 is the last start a user break causes, so the first "S" from index 5 on is a
    // system start made by the layout itself.
    const int autoSystem = layout.indexOf('S', 5);
    ASSERT_GT(autoSystem, 0) << qPrintable(layout);

    QStringList p0;
    QStringList p1;
    for (const QString& p : prints(0, 0, 2)) {
        p0 << printSummary(p);
    }
    for (const QString& p : prints(1, 2, 1)) {
        p1 << printSummary(p);
    }
    // only the first system is indented, for the long part names
    const QString firstLeftMargin = p0[0].section(' ', 3, 3);
    // The indent depends on the width of the part names, so its exact value is taken from the
    // output and only a lower limit is checked. In "print | margins X 0.00" the fields between
    // spaces are print, the bar, margins and X, which makes X field 3.
    EXPECT_GT(firstLeftMargin.toDouble(), 20.0);
    EXPECT_EQ(p0[0], "print | margins " + firstLeftMargin + " 0.00 | top 60.00 | staff 2 50.00");
    EXPECT_EQ(p0[1], "");
    EXPECT_EQ(p0[2], "new-system | margins 0.00 0.00 | system-distance | staff 2 50.00");
    EXPECT_EQ(p0[4], "new-page | margins 0.00 0.00 | top 60.00 | staff 2 50.00");
    EXPECT_EQ(p0[autoSystem], "new-system | margins 0.00 0.00 | system-distance | staff 2 50.00");
    // System margins and distances are expected in the first part alone. The second part carries
    // just its staff distance, numbered 1 within the part though it is the third staff of the
    // score.
    EXPECT_EQ(p1[0], "print | staff 1 70.00");
    EXPECT_EQ(p1[2], "new-system | staff 1 70.00");
    EXPECT_EQ(p1[4], "new-page | staff 1 70.00");
    // Subtracting the empty entries leaves the measures that have a print. That must equal the
    // number of page and system starts, measure 0 included, since with layout on it has a print
    // without a break.
    EXPECT_EQ(p0.size() - p0.count(QString()), layout.count('P') + layout.count('S'));

    // no breaks: the first measure of each part only
    setLayout(true, Cv::MusicxmlExportBreaks::NoBreaks);
    QStringList noBreaks;
    for (const QString& p : prints(1, 2, 1)) {
        noBreaks << printSummary(p);
    }
    EXPECT_EQ(noBreaks[0], "print | staff 1 70.00");
    EXPECT_EQ(noBreaks.count(QString()), noBreaks.size() - 1);
    // The tag closing right after its name shows that the first print has no new-page or
    // new-system attribute.
    EXPECT_TRUE(prints(0, 0, 2).join("").startsWith("<print>"));
}

// Frame texts become credits placed from the page's bottom left; the
// copyright is a credit on every page.
TEST_F(ExportLayout, Credits)
{
    const QString frame = "<VBox><height>12</height>"
                          "<Text><style>Title</style><text>Suite</text></Text>"
                          "<Text><style>Subtitle</style><text>for flute</text></Text>"
                          "<Text><style>Composer</style><text>A. Composer</text></Text>"
                          "<Text><style>Lyricist</style><text>B. Poet</text></Text>"
                          "<Text><style>Frame</style><align>right,center</align><text>Middle</text></Text>"
                          "<Text><style>Frame</style><align>center,baseline</align><text>Base</text></Text>"
                          "</VBox>";
    const QString head = "<metaTag name=\"copyright\">A &amp; B</metaTag>";
    ASSERT_TRUE(load(layoutScore({ 1 }, layoutMeasures(3, { { 1, "page" } }), head, frame)));
    ASSERT_EQ(score->npages(), 2);
    Cv::ExportMusicXml exp(score.get());
    const double w = exp.getTenthsFromInches(score->styleD(Cv::Sid::pageWidth));
    const double h = exp.getTenthsFromInches(score->styleD(Cv::Sid::pageHeight));
    const double left = exp.getTenthsFromInches(score->styleD(Cv::Sid::pageOddLeftMargin));
    const double right = w - exp.getTenthsFromInches(score->styleD(Cv::Sid::pageEvenLeftMargin));
    const Cv::MeasureBase* box = score->first();
    ASSERT_EQ(box->type(), Cv::ElementType::VBOX);
    const double boxHeight = exp.getTenthsFromDots(box->height());
    // the texts' heights from the page's bottom
    QList<double> y;
    for (const Cv::Element* e : box->el()) {
        // Positions in the score grow downwards from the top of the page, while credits are
        // measured upwards from the bottom, hence the subtraction from the page height. The rows
        // below index this list in the order of the texts in the frame.
        y << h - exp.getTenthsFromDots(e->pagePos().y());
    }

    const QString text = mxmlWrittenBy(score.get(), [](Cv::ExportMusicXml& e) { e.credits(e.xml()); });
    const QDomDocument doc = mxmlFragmentDom(text);
    const QList<QDomElement> credits = mxmlElements(doc, "credit");
    ASSERT_EQ(credits.size(), 8) << qPrintable(text);
    // The expected x follows the horizontal alignment: the page's middle or a margin. The expected
    // y follows the vertical one: a top text keeps its own height, a bottom text is lowered by the
    // whole box, and middle and baseline texts by half of it.
    const struct {
        const char* type;
        const char* words;
        const char* justify;
        const char* valign;
        double x;
        double y;
    } rows[] = {
        { "title", "Suite", "center", "top", w / 2, y[0] },
        { "subtitle", "for flute", "center", "top", w / 2, y[1] },
        { "composer", "A. Composer", "right", "bottom", right, y[2] - boxHeight },
        { "lyricist", "B. Poet", "left", "bottom", left, y[3] - boxHeight },
        { "", "Middle", "right", "middle", right, y[4] - boxHeight / 2 },
        { "", "Base", "center", "baseline", w / 2, y[5] - boxHeight / 2 },
    };
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(rows[i].words);
        const QDomElement words = credits[i].firstChildElement("credit-words");
        EXPECT_EQ(credits[i].attribute("page"), "1");
        // A missing credit-type reads as empty text, so the two rows with an empty type also match
        // credits that have no such element.
        EXPECT_EQ(credits[i].firstChildElement("credit-type").text(), rows[i].type);
        EXPECT_EQ(words.text(), rows[i].words);
        EXPECT_EQ(mxmlAttributes(words, { "justify", "valign" }),
                  QString("justify=%1 valign=%2").arg(rows[i].justify, rows[i].valign));
        EXPECT_NEAR(words.attribute("default-x").toDouble(), rows[i].x, 0.01);
        EXPECT_NEAR(words.attribute("default-y").toDouble(), rows[i].y, 0.01);
    }
    // the title stands near the top of the page, above the composer
    EXPECT_GT(y[0], h * 0.8);
    for (int page = 1; page <= 2; ++page) {
        const QDomElement rights = credits[5 + page];
        const QDomElement words = rights.firstChildElement("credit-words");
        EXPECT_EQ(rights.attribute("page"), QString::number(page));
        EXPECT_EQ(rights.firstChildElement("credit-type").text(), "rights");
        // The DOM has already resolved the entity, so the text is compared with a plain ampersand.
        EXPECT_EQ(words.text(), "A & B");
        EXPECT_EQ(mxmlAttributes(words, { "justify", "valign" }), "justify=center valign=bottom");
        EXPECT_NEAR(words.attribute("default-x").toDouble(), w / 2, 0.01);
        EXPECT_NEAR(words.attribute("default-y").toDouble(),
                    exp.getTenthsFromInches(score->styleD(Cv::Sid::pageOddBottomMargin)), 0.01);
    }
}

// The whole document with groups, instruments, prints and credits passes
// the schema, with layout and without.
TEST_F(ExportLayout, DocumentIsValid)
{
    const QString frame = "<VBox><height>12</height><Text><style>Title</style><text>Suite</text></Text>"
                          "<Text><style>Composer</style><text>A. Composer</text></Text></VBox>";
    const QString head = "<metaTag name=\"copyright\">A &amp; B</metaTag><metaTag name=\"workTitle\">Suite</metaTag>"
                         "<metaTag name=\"workNumber\">1</metaTag><metaTag name=\"movementTitle\">Air</metaTag>";
    ASSERT_TRUE(load(layoutScore({ 2, 1 }, layoutMeasures(20, { { 1, "line" }, { 3, "page" } }), head, frame)));
    // The score is loaded once and exported twice. Keeping all breaks on in both rounds makes
    // layout the only difference between the two documents.
    for (bool layout : { true, false }) {
        SCOPED_TRACE(layout);
        setLayout(layout, Cv::MusicxmlExportBreaks::AllBreaks);
        const QString xml = exportXml();
        // Credits are expected exactly when layout is on, so the flag itself is the expected
        // value.
        EXPECT_EQ(xml.contains("<credit page=\"1\">"), layout);
        // The text searched for stops before the end of the tag, because with layout on the
        // element has children and doesn't close itself.
        EXPECT_TRUE(xml.contains("<print new-page=\"yes\""));
        EXPECT_TRUE(xml.contains("<work>"));
        EXPECT_EQ(schemaErrors(xml), QString());
    }
}

}  // namespace tst_exportlayout
