/*
 * Checks how the MusicXML exporter writes hairpins, ottavas, pedals and text lines. Most tests add
 * lines to a loaded score, lay it out, and call the exporter's writer for one kind of line
 * directly inside a lambda, once per line end. The XML fragment that comes back is reduced to
 * lists of strings and compared with the expected marks. The exporter keeps the open lines between
 * calls, so the order of the start and stop calls decides which numbers are given out. The last
 * test runs the complete export instead and checks the result against the schema.
 */
#include "mxmlexportfixture.h"
#include "mxmlfragment.h"

#include "spanners/hairpin.h"
#include "spanners/letring.h"
#include "spanners/ottava.h"
#include "spanners/pedal.h"
#include "model/score.h"
#include "spanners/textline.h"

namespace tst_exportlines {

using namespace CvTest;

using Cv::Fraction;

// A staff of four measures of quarter notes, with lines added in code.
class MxmlExportLines : public MxmlExportFixture
{
protected:
    void SetUp() override
    {
        MxmlExportFixture::SetUp();
        // Four quarters fill a measure, so the score runs from 0/1 to 4/1 in whole notes:
        // Fraction(1, 4) is the second beat of the first measure, Fraction(5, 2) the middle of the
        // third, and Fraction(4, 1) the end of the score.
        const QString quarter = "<Chord><durationType>quarter</durationType>"
                                "<Note><pitch>60</pitch><tpc>14</tpc></Note></Chord>";
        const QString bar = quarter + quarter + quarter + quarter;
        // A fatal failure in SetUp keeps the test body from running, so the tests may use score
        // without checking it.
        ASSERT_TRUE(load(mxmlVoiceScoreDoc({ bar, bar, bar, bar })));
    }

    // The line over [from, to) in the first staff; owned by the score.
    template <class T>
    T* addLine(T* line, const Fraction& from, const Fraction& to)
    {
        // Both ends lie in track 0, the first voice of the staff. Track and ticks are set before
        // addSpanner, so the score receives a line whose span is already complete.
        line->setTrack(0);
        line->setTrack2(0);
        line->setTick(from);
        line->setTick2(to);
        score->addSpanner(line);
        return line;
    }

    Cv::Hairpin* addHairpin(Cv::HairpinType t, const Fraction& from, const Fraction& to)
    {
        // Allocated with new and not deleted here, because addLine hands it to the score. The type
        // is set before that, so the score gets the hairpin in its final kind.
        auto* hp = new Cv::Hairpin(score.get());
        hp->setHairpinType(t);
        return addLine(hp, from, to);
    }

    // What the calls write, as the driver makes them: the start at the
    // line's tick, the stop with the stop tick.
    template <class T>
    static void start(Cv::ExportMusicXml& exp, void (Cv::ExportMusicXml::*writer)(const T*, int, const Fraction&),
                      const T* line)
    {
        (exp.*writer)(line, 0, line->tick());
    }
    // Start and stop call the same writer with the same line and staff; the tick alone tells them
    // apart. No line begins at -1/1, so that value can't be mistaken for a start. T is deduced
    // from the writer and from the line, and both must give the same type.
    template <class T>
    static void stop(Cv::ExportMusicXml& exp, void (Cv::ExportMusicXml::*writer)(const T*, int, const Fraction&),
                     const T* line)
    {
        (exp.*writer)(line, 0, Fraction(-1, 1));
    }

    // Each element named tag as its type (or the attributes named) and number.
    static QStringList lineMarks(const QString& xml, const QString& tag,
                                 const QStringList& attributes = { "type", "number" })
    {
        // Text that can't be parsed is reported together with the XML itself, but the check isn't
        // fatal: the function still returns a list, and the caller's comparison runs as well.
        const QDomDocument doc = mxmlFragmentDom(xml);
        EXPECT_FALSE(doc.isNull()) << xml.toStdString();
        QStringList l;
        for (const QDomElement& e : mxmlElements(doc, tag)) {
            // An attribute the element lacks leaves no entry, and the entries come in the order
            // asked for. Asking for a name can therefore also prove its absence: a pedal asked for
            // type, line and number gives "type=start line=yes".
            l << mxmlAttributes(e, attributes);
        }
        return l;
    }

    // The first child of every direction-type, in order, with its text when it has one.
    static QStringList directionTypes(const QString& xml)
    {
        QStringList l;
        for (const QDomElement& dt : mxmlElements(mxmlFragmentDom(xml), "direction-type")) {
            const QDomElement c = dt.firstChildElement();
            QString s = c.tagName();
            // A dynamic is an element inside dynamics, not text, so its tag name is taken: a piano
            // gives "dynamics:p". The text branch would leave a bare "dynamics" here. Elements
            // without text, such as wedge, give their tag name alone.
            if (c.tagName() == "dynamics") {
                s += ":" + c.firstChildElement().tagName();
            } else if (!c.text().isEmpty()) {
                s += ":" + c.text();
            }
            l << s;
        }
        return l;
    }
};

TEST_F(MxmlExportLines, OverlappingWedgesTakeTheFirstFreeNumber)
{
    using Cv::HairpinType;
    Cv::Hairpin* h[4];
    for (int i = 0; i < 4; ++i) {
        // The spans are 0 to 6/4, 1/4 to 7/4, 2/4 to 8/4 and 3/4 to 9/4, so by their ticks all
        // four overlap.
        h[i] = addHairpin(HairpinType::CRESC_HAIRPIN, Fraction(i, 4), Fraction(i + 6, 4));
    }
    score->doLayout();
    const auto w = &Cv::ExportMusicXml::hairpin;
    const QString xml = mxmlWrittenBy(score.get(), [&](Cv::ExportMusicXml& exp) {
        // Numbers follow the order of the calls, not the ticks. The first three starts take 1, 2
        // and 3. The stop of h[0] is written before h[3] starts, so h[3] gets 1 again, although at
        // 3/4 it begins before h[0] ends at 6/4.
        start(exp, w, h[0]);
        start(exp, w, h[1]);
        start(exp, w, h[2]);
        stop(exp, w, h[0]);
        start(exp, w, h[3]);
        stop(exp, w, h[1]);
        stop(exp, w, h[2]);
        stop(exp, w, h[3]);
    });
    EXPECT_EQ(lineMarks(xml, "wedge"), QStringList({ "type=crescendo number=1", "type=crescendo number=2",
                                                     "type=crescendo number=3", "type=stop number=1",
                                                     "type=crescendo number=1", "type=stop number=2",
                                                     "type=stop number=3", "type=stop number=1" }));
}

// Six numbers are all MusicXML has: a seventh line open at once is left out
// at both ends, and the numbers come free again as the lines end.
TEST_F(MxmlExportLines, SeventhOpenWedgeIsNotWritten)
{
    std::vector<Cv::Hairpin*> h;
    for (int i = 0; i < 8; ++i) {
        // All eight hairpins end at 2/1, so the ticks alone would leave every one open. What frees
        // a number in this test is a stop call.
        h.push_back(addHairpin(Cv::HairpinType::DECRESC_HAIRPIN, Fraction(i, 8), Fraction(2, 1)));
    }
    score->doLayout();
    const auto w = &Cv::ExportMusicXml::hairpin;
    const QString xml = mxmlWrittenBy(score.get(), [&](Cv::ExportMusicXml& exp) {
        // The first six starts take slots 0 to 5, written as numbers 1 to 6. The seventh, h[6],
        // finds no free slot.
        for (int i = 0; i < 7; ++i) {
            start(exp, w, h[i]);
        }
        // findHairpin returns the slot counted from 0, or -1 when nothing matches. Looking for
        // nullptr looks for a free slot, so the two checks say that h[6] was not stored and that
        // the table is full.
        EXPECT_EQ(exp.findHairpin(h[6]), -1);
        EXPECT_EQ(exp.findHairpin(nullptr), -1);
        // The stop of a line that holds no slot must write nothing and free nothing; otherwise the
        // next check would find a slot other than 3.
        stop(exp, w, h[6]);
        stop(exp, w, h[3]);
        // Stopping h[3] empties slot 3, and h[7] moves into it. Slot 3 is written as number 4,
        // which is why the last two expected marks both carry 4.
        EXPECT_EQ(exp.findHairpin(nullptr), 3);
        start(exp, w, h[7]);
        EXPECT_EQ(exp.findHairpin(h[7]), 3);
    });
    EXPECT_EQ(lineMarks(xml, "wedge"),
              QStringList({ "type=diminuendo number=1", "type=diminuendo number=2", "type=diminuendo number=3",
                            "type=diminuendo number=4", "type=diminuendo number=5", "type=diminuendo number=6",
                            "type=stop number=4", "type=diminuendo number=4" }));
}

// The circled tip sits at the quiet end: the start of a crescendo, the stop of a decrescendo.
TEST_F(MxmlExportLines, WedgeTypesAndCircledTips)
{
    using Cv::HairpinType;
    // The start and stop columns spell out the type, niente and number attributes as lineMarks
    // returns them. An uncircled end has no niente entry at all, rather than niente=no.
    const struct {
        HairpinType type;
        bool circled;
        const char* start;
        const char* stop;
    } cases[] = {
        { HairpinType::CRESC_HAIRPIN, false, "type=crescendo number=1", "type=stop number=1" },
        { HairpinType::CRESC_HAIRPIN, true, "type=crescendo niente=yes number=1", "type=stop number=1" },
        { HairpinType::DECRESC_HAIRPIN, false, "type=diminuendo number=1", "type=stop number=1" },
        { HairpinType::DECRESC_HAIRPIN, true, "type=diminuendo number=1", "type=stop niente=yes number=1" },
    };
    for (const auto& c : cases) {
        // Both decrescendo rows have the same start mark, so " circled" is needed to tell from the
        // trace which of them failed.
        SCOPED_TRACE(std::string(c.start) + (c.circled ? " circled" : ""));
        // Hairpins of earlier rounds stay in the score, but nothing is written except what the two
        // calls below ask for. Each round thus yields exactly one start and one stop, with number
        // 1.
        Cv::Hairpin* hp = addHairpin(c.type, Fraction(1, 4), Fraction(3, 4));
        hp->setHairpinCircledTip(c.circled);
        score->doLayout();
        const QString xml = mxmlWrittenBy(score.get(), [&](Cv::ExportMusicXml& exp) {
            start(exp, &Cv::ExportMusicXml::hairpin, hp);
            stop(exp, &Cv::ExportMusicXml::hairpin, hp);
        });
        EXPECT_EQ(lineMarks(xml, "wedge", { "type", "niente", "number" }), QStringList({ c.start, c.stop }));
    }
}

// A hairpin drawn as text with a line is written as dashes, numbered apart
// from the wedges, with its begin text before the line.
TEST_F(MxmlExportLines, TextHairpinIsDashesWithItsText)
{
    Cv::Hairpin* wedge = addHairpin(Cv::HairpinType::CRESC_HAIRPIN, Fraction(0, 1), Fraction(1, 1));
    // The text hairpin lies inside the wedge, from 1/4 to 3/4 within 0/1 to 1/1, so both are open
    // at once. With shared numbering the dashes would get 2.
    Cv::Hairpin* text = addHairpin(Cv::HairpinType::DECRESC_LINE, Fraction(1, 4), Fraction(3, 4));
    text->setBeginText("dim.");
    // An empty end text keeps words from following the dashes stop, which the expected list of
    // direction types relies on.
    text->setEndText(QString());
    score->doLayout();
    const auto w = &Cv::ExportMusicXml::hairpin;
    const QString xml = mxmlWrittenBy(score.get(), [&](Cv::ExportMusicXml& exp) {
        start(exp, w, wedge);
        start(exp, w, text);
        // The wedge already holds slot 0 among the wedges, yet the dashes get slot 0 too, because
        // they are looked up in a table of their own.
        EXPECT_EQ(exp.findDashes(text), 0);
        stop(exp, w, text);
        stop(exp, w, wedge);
    });
    EXPECT_EQ(lineMarks(xml, "dashes"), QStringList({ "type=start number=1", "type=stop number=1" }));
    EXPECT_EQ(lineMarks(xml, "wedge"), QStringList({ "type=crescendo number=1", "type=stop number=1" }));
    EXPECT_EQ(directionTypes(xml), QStringList({ "wedge", "words:dim.", "dashes", "dashes", "wedge" }));
}

// Begin and end texts are split into dynamics and words in text order;
// words carry the text's font.
TEST_F(MxmlExportLines, HairpinTextsSplitIntoDynamicsAndWords)
{
    Cv::Hairpin* hp = addHairpin(Cv::HairpinType::CRESC_HAIRPIN, Fraction(1, 4), Fraction(3, 4));
    // The blanks next to the symbols belong to the words and must survive: the expected entries
    // are "words: subito" with a leading blank and "words:poco " with a trailing one.
    hp->setBeginText("<sym>dynamicPiano</sym> subito");
    // Two forte symbols side by side make a single dynamic, so the end text gives one
    // "dynamics:ff" and not two times "dynamics:f".
    hp->setEndText("poco <sym>dynamicForte</sym><sym>dynamicForte</sym>");
    hp->setProperty(Cv::Pid::BEGIN_FONT_FACE, QString("Plain Serif"));
    hp->setProperty(Cv::Pid::BEGIN_FONT_SIZE, 11.5);
    hp->setProperty(Cv::Pid::BEGIN_FONT_STYLE, int(Cv::FontStyle::Bold));
    score->doLayout();
    const QString xml = mxmlWrittenBy(score.get(), [&](Cv::ExportMusicXml& exp) {
        start(exp, &Cv::ExportMusicXml::hairpin, hp);
        stop(exp, &Cv::ExportMusicXml::hairpin, hp);
    });
    // Begin texts come before the wedge start and end texts after the wedge stop, which puts the
    // two wedge entries next to each other in the middle.
    EXPECT_EQ(directionTypes(xml), QStringList({ "dynamics:p", "words: subito", "wedge", "wedge", "words:poco ",
                                                 "dynamics:ff" }));
    const QList<QDomElement> words = mxmlElements(mxmlFragmentDom(xml), "words");
    // Fatal, because words[0] is read next. The fragment holds two words elements, " subito" and
    // "poco "; the font is checked on the first, as the properties set above are those of the
    // begin text.
    ASSERT_EQ(words.size(), 2);
    // The font style asked for last has no entry in the result: the text is bold but not italic,
    // so the attribute isn't written.
    EXPECT_EQ(mxmlAttributes(words[0], { "font-family", "font-size", "font-weight", "font-style" }),
              "font-family=Plain Serif font-size=11.5 font-weight=bold");
}

TEST_F(MxmlExportLines, OttavaTypesAndSizes)
{
    using Cv::OttavaType;
    // The type says how the notes are written against their sound, not where the line is drawn:
    // 8va gives "down" and 8vb gives "up". The stop repeats the size. The two rows with no marks
    // expect no output for 22ma and 22mb.
    const struct {
        OttavaType type;
        QStringList marks;
    } cases[] = {
        { OttavaType::OTTAVA_8VA, { "type=down size=8 number=1", "type=stop size=8 number=1" } },
        { OttavaType::OTTAVA_8VB, { "type=up size=8 number=1", "type=stop size=8 number=1" } },
        { OttavaType::OTTAVA_15MA, { "type=down size=15 number=1", "type=stop size=15 number=1" } },
        { OttavaType::OTTAVA_15MB, { "type=up size=15 number=1", "type=stop size=15 number=1" } },
        { OttavaType::OTTAVA_22MA, {} },
        { OttavaType::OTTAVA_22MB, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Cv::Ottava::ottavaTypeName(c.type));
        auto* ot = new Cv::Ottava(score.get());
        ot->setOttavaType(c.type);
        addLine(ot, Fraction(1, 1), Fraction(2, 1));
        score->doLayout();
        const QString xml = mxmlWrittenBy(score.get(), [&](Cv::ExportMusicXml& exp) {
            start(exp, &Cv::ExportMusicXml::ottava, static_cast<const Cv::Ottava*>(ot));
            stop(exp, &Cv::ExportMusicXml::ottava, static_cast<const Cv::Ottava*>(ot));
        });
        EXPECT_EQ(lineMarks(xml, "octave-shift", { "type", "size", "number" }), c.marks);
        // An empty list of marks would also result if some other element were written, so for
        // these rows the whole fragment must be blank.
        if (c.marks.isEmpty()) {
            EXPECT_EQ(xml.trimmed(), QString());
        }
    }
}

// A 22ma line is not written but holds its number while it lasts.
TEST_F(MxmlExportLines, UnwrittenOttavaStillHoldsItsNumber)
{
    // The 22ma starts first and takes slot 0 without any output. The 8vb starts while it is open
    // and gets slot 1, so its marks carry number 2 though no number 1 appears in the XML.
    auto* high = new Cv::Ottava(score.get());
    high->setOttavaType(Cv::OttavaType::OTTAVA_22MA);
    addLine(high, Fraction(0, 1), Fraction(2, 1));
    auto* low = new Cv::Ottava(score.get());
    low->setOttavaType(Cv::OttavaType::OTTAVA_8VB);
    addLine(low, Fraction(1, 1), Fraction(2, 1));
    score->doLayout();
    const auto w = &Cv::ExportMusicXml::ottava;
    const QString xml = mxmlWrittenBy(score.get(), [&](Cv::ExportMusicXml& exp) {
        start(exp, w, static_cast<const Cv::Ottava*>(high));
        start(exp, w, static_cast<const Cv::Ottava*>(low));
        stop(exp, w, static_cast<const Cv::Ottava*>(high));
        // The stop of the 22ma writes nothing either, but it frees slot 0. The 8vb keeps slot 1,
        // and its stop still says number 2.
        EXPECT_EQ(exp.findOttava(nullptr), 0);
        stop(exp, w, static_cast<const Cv::Ottava*>(low));
    });
    EXPECT_EQ(lineMarks(xml, "octave-shift"), QStringList({ "type=up number=2", "type=stop number=2" }));
}

TEST_F(MxmlExportLines, PedalStartAndStopWithLine)
{
    auto* pd = addLine(new Cv::Pedal(score.get()), Fraction(0, 1), Fraction(1, 1));
    score->doLayout();
    const QString xml = mxmlWrittenBy(score.get(), [&](Cv::ExportMusicXml& exp) {
        start(exp, &Cv::ExportMusicXml::pedal, static_cast<const Cv::Pedal*>(pd));
        stop(exp, &Cv::ExportMusicXml::pedal, static_cast<const Cv::Pedal*>(pd));
    });
    // The number is asked for to show that pedals carry none; line=yes stands at both ends.
    EXPECT_EQ(lineMarks(xml, "pedal", { "type", "line", "number" }),
              QStringList({ "type=start line=yes", "type=stop line=yes" }));
}

// Brackets carry the line style and the hooks: a hook drawn upward ends "up"
// with its height in tenths; no hook is line end "none".
TEST_F(MxmlExportLines, TextLineBracketsWithStyleAndHooks)
{
    using Cv::HookType;
    // Heights are in staff spaces of ten tenths, and a negative one points up: -1.5 gives
    // line-end=up with end-length=15, and 1.9 gives down with 19. Without a hook the height has no
    // effect, as the second row shows with -1.5 and line-end=none. The line type appears at the
    // start alone.
    const struct {
        const char* name;
        Qt::PenStyle style;
        HookType beginHook;
        double beginHeight;
        HookType endHook;
        double endHeight;
        QStringList marks;
    } cases[] = {
        { "solid, hooks up and down", Qt::SolidLine, HookType::HOOK_90, -1.5, HookType::HOOK_45, 1.9,
          { "type=start number=1 line-end=up line-type=solid end-length=15",
            "type=stop number=1 line-end=down end-length=19" } },
        { "solid, no hooks", Qt::SolidLine, HookType::NONE, -1.5, HookType::NONE, 1.0,
          { "type=start number=1 line-end=none line-type=solid", "type=stop number=1 line-end=none" } },
        { "dotted, end hook", Qt::DotLine, HookType::NONE, 1.0, HookType::HOOK_90_CENTERED, 2.0,
          { "type=start number=1 line-end=none line-type=dotted", "type=stop number=1 line-end=down end-length=20" } },
        { "dashed, begin hook", Qt::DashLine, HookType::HOOK_90, 1.0, HookType::NONE, 1.0,
          { "type=start number=1 line-end=down line-type=dashed end-length=10", "type=stop number=1 line-end=none" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* tl = new Cv::TextLine(score.get());
        tl->setLineStyle(c.style);
        tl->setBeginHookType(c.beginHook);
        tl->setBeginHookHeight(Cv::Spatium(c.beginHeight));
        tl->setEndHookType(c.endHook);
        tl->setEndHookHeight(Cv::Spatium(c.endHeight));
        addLine(tl, Fraction(0, 1), Fraction(1, 1));
        score->doLayout();
        const QString xml = mxmlWrittenBy(score.get(), [&](Cv::ExportMusicXml& exp) {
            // The cast is needed: the writer takes a TextLineBase, and T deduced as TextLine from
            // the line would clash with it and not compile.
            start(exp, &Cv::ExportMusicXml::textLine, static_cast<const Cv::TextLineBase*>(tl));
            stop(exp, &Cv::ExportMusicXml::textLine, static_cast<const Cv::TextLineBase*>(tl));
        });
        EXPECT_EQ(lineMarks(xml, "bracket", { "type", "number", "line-end", "line-type", "end-length" }), c.marks);
        // The last row is the one at risk here: its line is dashed, but the begin hook makes it a
        // bracket.
        EXPECT_TRUE(lineMarks(xml, "dashes").isEmpty());
    }
}

// A dashed line without hooks is dashes, numbered apart from the brackets;
// a begin text comes before the line, an end text after it. Let-ring lines
// are text lines too.
TEST_F(MxmlExportLines, DashedTextLineAndTexts)
{
    auto* dashed = new Cv::TextLine(score.get());
    dashed->setLineStyle(Qt::DashLine);
    dashed->setBeginText("rit.");
    dashed->setEndText("a tempo");
    addLine(dashed, Fraction(1, 4), Fraction(1, 1));
    auto* ring = new Cv::LetRing(score.get());
    // The let-ring line spans 0/1 to 2/1 and stays open around the dashed line, so the two calls
    // to find below look at both tables while both lines are open.
    addLine(ring, Fraction(0, 1), Fraction(2, 1));
    score->doLayout();
    const auto w = &Cv::ExportMusicXml::textLine;
    const QString xml = mxmlWrittenBy(score.get(), [&](Cv::ExportMusicXml& exp) {
        start(exp, w, static_cast<const Cv::TextLineBase*>(ring));
        start(exp, w, static_cast<const Cv::TextLineBase*>(dashed));
        EXPECT_EQ(exp.findBracket(ring), 0);
        EXPECT_EQ(exp.findDashes(dashed), 0);
        stop(exp, w, static_cast<const Cv::TextLineBase*>(dashed));
        stop(exp, w, static_cast<const Cv::TextLineBase*>(ring));
    });
    // The line end is asked for to show that dashes, unlike brackets, have none.
    EXPECT_EQ(lineMarks(xml, "dashes", { "type", "number", "line-end" }),
              QStringList({ "type=start number=1", "type=stop number=1" }));
    EXPECT_EQ(lineMarks(xml, "bracket"), QStringList({ "type=start number=1", "type=stop number=1" }));
    // The let-ring line starts first and may put entries of its own before "rit.", so the check
    // begins at that text and looks at the four entries from there on.
    const QStringList types = directionTypes(xml);
    const int rit = types.indexOf("words:rit.");
    // indexOf gives -1 when the text is missing; stopping here prints the whole list instead of
    // comparing a meaningless slice.
    ASSERT_GE(rit, 0) << types.join(", ").toStdString();
    EXPECT_EQ(types.mid(rit, 4), QStringList({ "words:rit.", "dashes", "dashes", "words:a tempo" }));
}

// Through the whole export: every kind of line reaches the document, each
// start paired with its stop, and the document passes the schema.
TEST_F(MxmlExportLines, LinesThroughTheWholeExport)
{
    // The five lines overlap across kinds, such as the hairpin from 0/1 to 3/4 and the ottava from
    // 1/4 to 2/1. Every number expected below is still 1, since no two lines of one kind are open
    // together.
    Cv::Hairpin* hp = addHairpin(Cv::HairpinType::CRESC_HAIRPIN, Fraction(0, 1), Fraction(3, 4));
    hp->setBeginText("<sym>dynamicPiano</sym> subito");
    addHairpin(Cv::HairpinType::DECRESC_LINE, Fraction(1, 1), Fraction(7, 4));
    auto* ot = new Cv::Ottava(score.get());
    ot->setOttavaType(Cv::OttavaType::OTTAVA_15MB);
    addLine(ot, Fraction(1, 4), Fraction(2, 1));
    addLine(new Cv::Pedal(score.get()), Fraction(2, 1), Fraction(3, 1));
    auto* tl = new Cv::TextLine(score.get());
    tl->setBeginText("rit.");
    tl->setEndHookType(Cv::HookType::HOOK_90);
    // This line ends at 4/1, the very end of the score, so its stop has no following note to go
    // with and must still be written.
    addLine(tl, Fraction(5, 2), Fraction(4, 1));
    score->doLayout();
    const QString xml = exportXml();
    EXPECT_EQ(lineMarks(xml, "wedge"), QStringList({ "type=crescendo number=1", "type=stop number=1" }));
    EXPECT_EQ(lineMarks(xml, "dashes"), QStringList({ "type=start number=1", "type=stop number=1" }));
    EXPECT_EQ(lineMarks(xml, "octave-shift"), QStringList({ "type=up number=1", "type=stop number=1" }));
    EXPECT_EQ(lineMarks(xml, "pedal"), QStringList({ "type=start", "type=stop" }));
    EXPECT_EQ(lineMarks(xml, "bracket"), QStringList({ "type=start number=1", "type=stop number=1" }));

    // Five lines with a start and a stop each make ten directions. The begin texts therefore have
    // to share the direction of their line's start, or the count would be higher.
    EXPECT_EQ(mxmlElements(mxmlFragmentDom(xml), "direction").size(), 10);
    EXPECT_EQ(schemaErrors(xml), QString());
}

}  // namespace tst_exportlines
