// The second pass reads bar lines, repeats and endings: where each stands
// and how it looks, on every staff of a part; they survive saving and
// MusicXML export.

#include <QBuffer>
#include <QRegularExpression>

#include "marks/barline.h"
#include "model/measure.h"
#include "mxmlexportfixture.h"
#include "mxmlpass2fixture.h"
#include "model/segment.h"
#include "maps/spannermap.h"
#include "spanners/volta.h"

namespace tst_mxmlpass2 {

// The children are inserted as raw markup. Passing both strings in one arg call fills the places
// together, so a percent sign with a digit inside the children is not taken for a place to fill.
QString barline(const QString& location, const QString& children)
{
    return QString("<barline location=\"%1\">%2</barline>").arg(location, children);
}

// The bar lines the reader placed (not the generated ones): segment kind,
// type and visibility.
QStringList barLines(const Measure* m)
{
    QStringList l;
    // Only track 0 is looked at, which is enough for the one-staff scores used with it. The type
    // is given as the enum's number, so a dashed bar line at the measure's end reads "end 16"; any
    // segment that is neither end nor begin counts as middle.
    for (const Segment* s = m->first(); s; s = s->next()) {
        const Element* e = s->element(0);
        if (!e || e->generated() || e->type() != ElementType::BAR_LINE) {
            continue;
        }
        const char* kind = s->segmentType() == SegmentType::EndBarLine ? "end"
                           : s->segmentType() == SegmentType::BeginBarLine ? "begin" : "middle";
        l.append(QString("%1 %2%3").arg(kind).arg(int(static_cast<const BarLine*>(e)->barLineType()))
                 .arg(e->visible() ? "" : " invisible"));
    }
    return l;
}

// Repeats are kept as flags on the measure, not as placed bar lines, so their rows expect an empty
// list even where a bar style is given with them. A style without a repeat gives a placed bar line
// instead.
TEST_F(MxmlPass2, BarLinesAndRepeats)
{
    const struct {
        const char* name;
        QString measure;
        bool repeatStart;
        bool repeatEnd;
        // Compared only in rows with a repeat; the 2 in the other rows is never looked at. Counts
        // are held to 1 through 9999, so 0 becomes 1, and both 10000 and a number too long for an
        // integer become 9999.
        int repeatCount;
        QStringList bars;
    } cases[] = {
        { "backward repeat times 3", rest(4) + barline("right", "<bar-style>light-heavy</bar-style><repeat direction=\"backward\" times=\"3\"/>"),
          false, true, 3, {} },
        // counts the measure properties do not offer come to the nearer they do
        { "backward repeat times 9999", rest(4) + barline("right", "<repeat direction=\"backward\" times=\"9999\"/>"),
          false, true, 9999, {} },
        { "backward repeat times 10000", rest(4) + barline("right", "<repeat direction=\"backward\" times=\"10000\"/>"),
          false, true, 9999, {} },
        { "backward repeat times 0", rest(4) + barline("right", "<repeat direction=\"backward\" times=\"0\"/>"),
          false, true, 1, {} },
        { "backward repeat times past a long", rest(4) + barline("right", "<repeat direction=\"backward\" times=\"99999999999999999999\"/>"),
          false, true, 9999, {} },
        { "forward repeat", barline("left", "<bar-style>heavy-light</bar-style><repeat direction=\"forward\"/>") + rest(4),
          true, false, 2, {} },
        { "dashed at the end", rest(4) + barline("right", "<bar-style>dashed</bar-style>"), false, false, 2, { "end 16" } },
        { "dashed at the start", barline("left", "<bar-style>dashed</bar-style>") + rest(4), false, false, 2, { "begin 16" } },
        { "dashed in the middle", rest(2) + barline("middle", "<bar-style>dashed</bar-style>") + rest(2), false, false, 2,
          { "middle 16" } },
        { "none", rest(4) + barline("right", "<bar-style>none</bar-style>"), false, false, 2, { "end 1 invisible" } },
        { "heavy-heavy", rest(4) + barline("right", "<bar-style>heavy-heavy</bar-style>"), false, false, 2, { "end 1024" } },
        { "heavy alone", rest(4) + barline("right", "<bar-style>heavy</bar-style>"), false, false, 2, { "end 512" } },
        { "heavy-light alone", rest(4) + barline("right", "<bar-style>heavy-light</bar-style>"), false, false, 2, { "end 256" } },
    };
    for (const auto& c : cases) {
        // The measure under test stands between two plain ones, so it is neither the first nor the
        // last, where bar lines follow rules of their own. Attributes go in the first measure and
        // hold for the rest.
        ASSERT_EQ(import(write("bar.xml", onePart({ attrs(1) + rest(4), c.measure, rest(4) }))), ScoreFileError::NoError) << c.name;
        const Measure* m = score->firstMeasure()->nextMeasure();
        EXPECT_EQ(m->repeatStart(), c.repeatStart) << c.name;
        EXPECT_EQ(m->repeatEnd(), c.repeatEnd) << c.name;
        if (c.repeatStart || c.repeatEnd) {
            EXPECT_EQ(m->repeatCount(), c.repeatCount) << c.name;
        }
        EXPECT_EQ(barLines(m), c.bars) << c.name;
        // the bar lines survive saving and reading back
        const QStringList before = barLines(m);
        score->doLayout();
        auto back = reopen(saved(score.get()));
        EXPECT_EQ(barLines(back->firstMeasure()->nextMeasure()), before) << c.name;
        EXPECT_EQ(back->firstMeasure()->nextMeasure()->repeatEnd(), c.repeatEnd) << c.name;
    }
    // light-heavy alone is the final bar line
    ASSERT_EQ(import(write("final.xml", onePart({ attrs(1) + rest(4) + barline("right", "<bar-style>light-heavy</bar-style>") }))),
              ScoreFileError::NoError);
    // In the last measure this style is what the score ends with anyway, so it is read from the
    // measure's end bar line type.
    EXPECT_EQ(score->firstMeasure()->endBarLineType(), BarLineType::END);
}

// The last bar line looks the same on both staves of a piano part, after
// layout and after saving and reading back.
TEST_F(MxmlPass2, LastBarLineOfEveryStaffOfAPianoPart)
{
    const struct {
        const char* name;
        QString end;
        BarLineType type;
    } cases[] = {
        { "no bar line", QString(), BarLineType::END },
        { "light-heavy", barline("right", "<bar-style>light-heavy</bar-style>"), BarLineType::END },
    };
    const auto types = [](const Score* s) {
        QList<int> l;
        const Measure* m = s->lastMeasure();
        // The position is relative to the measure, so its full length finds the segment at its
        // very end. Each staff is read at its first track, staff * VOICES, and a missing or hidden
        // bar line gives -1, which matches no expected type.
        const Segment* seg = m->findSegmentR(SegmentType::EndBarLine, m->ticks());
        for (int staff = 0; staff < s->nstaves(); ++staff) {
            const Element* e = seg ? seg->element(staff * VOICES) : nullptr;
            l.append(e && e->visible() ? int(static_cast<const BarLine*>(e)->barLineType()) : -1);
        }
        return l;
    };
    for (const auto& c : cases) {
        // The closing bar line follows the notes of staff 2 and names no staff, yet must count for
        // both. Without one in the source, the score's end still calls for the final type.
        const QString m1 = attrs(1, time("4", "4") + "<staves>2</staves>") + n("F", 4, 4, "whole", "<voice>1</voice>") + backup(4)
                           + "<note><pitch><step>B</step><octave>2</octave></pitch><duration>4</duration><voice>2</voice>"
                             "<type>whole</type><staff>2</staff></note>"
                           + c.end;
        ASSERT_EQ(import(write("piano.xml", onePart({ m1 }))), ScoreFileError::NoError) << c.name;
        score->doLayout();
        // Two entries also require that the part came out with exactly two staves.
        const QList<int> want { int(c.type), int(c.type) };
        EXPECT_EQ(types(score.get()), want) << c.name;
        auto back = reopen(saved(score.get()));
        // The reopened score is laid out too, so that both are compared in the same state.
        back->doLayout();
        EXPECT_EQ(types(back.get()), want) << c.name;
    }
}

// The score's voltas: text, endings, first and last measure (1-based),
// hook.
QStringList voltas(Score* score)
{
    QStringList l;
    for (const auto& p : score->spannerMap().map()) {
        const Spanner* sp = p.second;
        if (sp->type() != ElementType::VOLTA) {
            continue;
        }
        const Volta* v = static_cast<const Volta*>(sp);
        QStringList endings;
        for (int e : v->endings()) {
            endings.append(QString::number(e));
        }
        int first = 0;
        int last = 0;
        int i = 1;
        // Start and end are matched against measure boundaries, and a volta that begins or ends
        // inside a measure shows up as m0. For example, one covering the third and fourth measures
        // reads m3-m4, since its end tick equals the end of the fourth.
        for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure(), ++i) {
            if (m->tick() == v->tick()) {
                first = i;
            }
            if (m->endTick() == v->tick2()) {
                last = i;
            }
        }
        l.append(QString("'%1' [%2] m%3-m%4 %5").arg(v->beginText(), endings.join(',')).arg(first).arg(last)
                 .arg(v->voltaType() == Volta::Type::CLOSED ? "hook" : "open"));
    }
    return l;
}

// A volta closes with a hook on stop and stays open on discontinue. One that is never stopped runs
// to the end of the score, or to the next start if there is one. With 1920 ticks to a measure,
// that is 5760 after three measures and 3840 after two.
TEST_F(MxmlPass2, Endings)
{
    // Text inside the element becomes the volta's text, as "first" does; when it is empty the
    // number attribute is shown instead. The list of endings is taken from the number in both
    // cases, and an empty piece between commas is skipped.
    auto ending = [](const QString& number, const QString& type, const QString& text = QString()) {
        return barline(type == "start" ? "left" : "right",
                       QString("<ending number=\"%1\" type=\"%2\">%3</ending>").arg(number, type, text));
    };
    const struct {
        const char* name;
        QStringList measures;
        QStringList voltas;
        QStringList errors;
    } cases[] = {
        { "two numbers", { ending("1, 2", "start") + rest(4) + ending("1, 2", "stop") }, { "'1, 2' [1,2] m1-m1 hook" }, {} },
        { "an empty piece", { ending("1,,2", "start", "first") + rest(4) + ending("1,,2", "stop") }, { "'first' [1,2] m1-m1 hook" }, {} },
        { "a letter", { ending("A", "start") + rest(4) }, {}, { "unsupported ending number 'A'" } },
        { "over two measures", { rest(4), rest(4), ending("1", "start") + rest(4), rest(4) + ending("1", "stop"), rest(4) },
          { "'1' [1] m3-m4 hook" }, {} },
        { "discontinue", { ending("2", "start") + rest(4) + ending("2", "discontinue") }, { "'2' [2] m1-m1 open" }, {} },
        { "stop without start", { rest(4) + ending("2", "stop") }, {}, { "ending stop without start" } },
        { "never stopped", { ending("1", "start") + rest(4), rest(4), rest(4) }, { "'1' [1] m1-m3 open" },
          { "ending '1' not stopped, ended open at tick 5760" } },
        { "a second start", { ending("1", "start") + rest(4), rest(4), ending("2", "start") + rest(4) + ending("2", "stop") },
          { "'1' [1] m1-m2 open", "'2' [2] m3-m3 hook" }, { "ending '1' not stopped, ended open at tick 3840" } },
    };
    for (const auto& c : cases) {
        QStringList measures = c.measures;
        // The table is const, so a copy gets the attributes. They must precede the first duration,
        // which cannot be turned into time without the divisions.
        measures[0].prepend(attrs(1));
        ASSERT_EQ(run(onePart(measures)), ScoreFileError::NoError) << c.name;
        EXPECT_EQ(errors, c.errors) << c.name;
        EXPECT_EQ(voltas(score.get()), c.voltas) << c.name;
        score->doLayout();
        auto back = reopen(saved(score.get()));
        EXPECT_EQ(voltas(back.get()), c.voltas) << c.name;
    }
}

// The first measure has no measure before it whose end could carry the line, so a left bar line
// must be stored at its own beginning. It has to be found there both after the import and after
// reopening.
TEST_F(MxmlPass2, LeftBarLineOfTheFirstMeasureSurvivesSaving)
{
    const struct {
        const char* style;
        const char* bar;
    } cases[] = {
        { "dashed", "begin 16" },
        { "dotted", "begin 128" },
        { "light-light", "begin 2" },
        { "heavy", "begin 512" },
    };
    for (const auto& c : cases) {
        const QString left = barline("left", QString("<bar-style>%1</bar-style>").arg(c.style));
        ASSERT_EQ(import(write("first.xml", onePart({ attrs(1) + left + rest(4), rest(4) }))), ScoreFileError::NoError)
            << c.style;
        EXPECT_EQ(barLines(score->firstMeasure()), QStringList { c.bar }) << c.style;
        score->doLayout();
        const QByteArray first = saved(score.get());
        auto back = reopen(first);
        EXPECT_EQ(barLines(back->firstMeasure()), QStringList { c.bar }) << c.style;
        // Saving the reopened score must give the same bytes, which also catches a bar line
        // written twice or with a changed property that the short listing does not show.
        EXPECT_TRUE(saved(back.get()) == first) << c.style;
    }
}

TEST_F(MxmlPass2, EndingTextsSurviveSavingAndExport)
{
    ASSERT_EQ(import(CvTest::dataPath("musicxml/repeats_endings.xml")), ScoreFileError::NoError);
    const QStringList imported = voltas(score.get());
    ASSERT_EQ(imported.size(), 2);
    EXPECT_TRUE(imported.at(0).startsWith("'1.' [1]")) << qPrintable(imported.at(0));
    EXPECT_TRUE(imported.at(1).startsWith("'2.' [2]")) << qPrintable(imported.at(1));
    score->doLayout();
    auto back = reopen(saved(score.get()));
    // The export below starts from this reopened score, so a text lost in saving would be missing
    // in the MusicXML as well.
    EXPECT_EQ(voltas(back.get()), imported);

    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(saveXml(back.get(), &buffer));
    QStringList endings;
    // An ending is matched either as an empty element or with its text. Position attributes are
    // then removed, because they depend on the layout and not on what is tested here.
    auto it = QRegularExpression("<ending [^>]*(/>|>[^<]*</ending>)").globalMatch(QString::fromUtf8(out));
    while (it.hasNext()) {
        endings.append(it.next().captured(0).remove(QRegularExpression(" (default|relative)-[xy]=\"[^\"]*\"")));
    }
    // Only the start carries the text. The first volta ends with stop and the second with
    // discontinue, which keeps hook and open end apart in the file.
    EXPECT_EQ(endings, QStringList({ "<ending number=\"1\" type=\"start\">1.</ending>",
                                     "<ending number=\"1\" type=\"stop\"/>",
                                     "<ending number=\"2\" type=\"start\">2.</ending>",
                                     "<ending number=\"2\" type=\"discontinue\"/>" }));
    ASSERT_EQ(import(write("exported.xml", out)), ScoreFileError::NoError);
    // The last step closes the circle: text, numbers, extent and hook must all equal those of the
    // first import.
    EXPECT_EQ(voltas(score.get()), imported);
}

}  // namespace tst_mxmlpass2
