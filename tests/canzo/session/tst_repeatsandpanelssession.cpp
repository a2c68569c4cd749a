// Repeats set from a selected bar line and the inspector panels of marks and
// groups, with the program started as its own main starts it on two scores
// given on the command line: a flute alone, and a flute with a piano. Run by the application tests
// (AppInstanceSession) in a home of its own.

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include "appglobals.h"
#include "marks/articulation.h"
#include "marks/barline.h"
#include "notes/beam.h"
#include "marks/breath.h"
#include "cantovia.h"
#include "inspector/inspector.h"
#include "notes/chord.h"
#include "inspector/marks/inspectorarticulation.h"
#include "inspector/marks/inspectorbarline.h"
#include "inspector/notes/inspectorbeam.h"
#include "inspector/marks/inspectorcaesura.h"
#include "inspector/inspectorpanel.h"
#include "inspector/notes/inspectortuplet.h"
#include "inspector/offsetselect.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "notes/note.h"
#include "cvtabbar.h"
#include "scoretab.h"
#include "scoreview/scoreview.h"
#include "model/segment.h"
#include "edit/selection.h"
#include "session.h"
#include "model/staff.h"
#include "model/stafflines.h"
#include "notes/stem.h"
#include "sessionsteps.h"
#include "symbols/sym.h"
#include "text/text.h"
#include "notes/tuplet.h"
#include "undo/undo.h"

namespace tst_repeatsandpanelssession {

using namespace CvTest;

// One quarter-note chord as score XML; four joined together fill a 4/4 measure. chordTags goes in
// ahead of the note, which is how marksScore() puts an accent on a beat.
QString quarter(int pitch, const QString& chordTags = QString())
{
    // Indexed by pitch % 12, so the octave does not matter and the pitch must not be negative: 67
    // gives index 7 and the value 15, 72 gives index 0 and 14. The eighths in marksScore() carry
    // the same values written out.
    static const int tpc[12] = { 14, 21, 16, 11, 18, 13, 20, 15, 22, 17, 12, 19 };
    return QString("<Chord><durationType>quarter</durationType>%1<Note><pitch>%2</pitch><tpc>%3</tpc></Note></Chord>")
        .arg(chordTags)
        .arg(pitch)
        .arg(tpc[pitch % 12]);
}

// One flute staff of eight 4/4 measures: quarters, but for beamed eighths
// in measure 3, rising from the fourth line with their stems down and then
// on the third line, a comma after the first beat of measure 5 and an
// accent on the first beat of measure 6.
QString marksScore()
{
    QString eighths;
    // Pairs of pitch and tpc. Eight eighths fill the measure; the first four, 74 to 79, make the
    // beam that beamPosition() expects to rise and to hold four elements.
    for (const auto& pt : { std::make_pair(74, 16), std::make_pair(76, 18), std::make_pair(77, 13),
                            std::make_pair(79, 15), std::make_pair(71, 19), std::make_pair(71, 19),
                            std::make_pair(71, 19), std::make_pair(71, 19) }) {
        eighths += QString("<Chord><durationType>eighth</durationType><Note><pitch>%1</pitch><tpc>%2</tpc></Note>"
                           "</Chord>")
                       .arg(pt.first)
                       .arg(pt.second);
    }
    const QString four = quarter(67) + quarter(69) + quarter(71) + quarter(72);
    // Entry 0 is measure 1, and the tests count on the order: chord(3, 0) is the first eighth,
    // measure(5) holds the comma, chord(6, 0) the accent. Key and time signature stand in the
    // first entry alone.
    const QString measures[] = {
        "<KeySig><accidental>0</accidental></KeySig><TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig>" + four,
        four,
        eighths,
        four,
        quarter(67) + "<Breath><symbol>breathMarkComma</symbol></Breath>" + quarter(69) + quarter(71) + quarter(72),
        quarter(72, "<Articulation><subtype>articAccentAbove</subtype></Articulation>") + quarter(71) + quarter(69)
            + quarter(67),
        four,
        four,
    };
    QString x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"3.02\">\n<Score>\n"
                "<Division>480</Division>\n<metaTag name=\"workTitle\">Marks</metaTag>\n"
                "<Part><Staff id=\"1\"><StaffType group=\"standard\"><name>stdNormal</name></StaffType></Staff>"
                "<trackName>Flute</trackName><Instrument><longName>Flute</longName><shortName>Fl.</shortName>"
                "<trackName>Flute</trackName><Channel><program value=\"73\"/></Channel></Instrument></Part>\n"
                "<Staff id=\"1\">\n";
    for (const QString& m : measures) {
        x += "<Measure><voice>" + m + "</voice></Measure>\n";
    }
    return x + "</Staff>\n</Score>\n</cantoVia>\n";
}

// Flute and piano, four 4/4 measures of quarters.
QString trioScore()
{
    const QString four = quarter(67) + quarter(69) + quarter(71) + quarter(72);
    const QString start = "<KeySig><accidental>0</accidental></KeySig><TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig>";
    QString x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"3.02\">\n<Score>\n"
                "<Division>480</Division>\n<metaTag name=\"workTitle\">Trio</metaTag>\n"
                "<Part><Staff id=\"1\"><StaffType group=\"standard\"><name>stdNormal</name></StaffType></Staff>"
                "<trackName>Flute</trackName><Instrument><longName>Flute</longName><shortName>Fl.</shortName>"
                "<trackName>Flute</trackName><Channel><program value=\"73\"/></Channel></Instrument></Part>\n"
                "<Part><Staff id=\"2\"><StaffType group=\"standard\"><name>stdNormal</name></StaffType>"
                "<bracket type=\"1\" span=\"2\" level=\"0\"/><barLineSpan>1</barLineSpan></Staff>"
                "<Staff id=\"3\"><StaffType group=\"standard\"><name>stdNormal</name></StaffType>"
                "<defaultClef>F</defaultClef></Staff>"
                "<trackName>Piano</trackName><Instrument><longName>Piano</longName><shortName>Pno.</shortName>"
                "<trackName>Piano</trackName><Channel><program value=\"0\"/></Channel></Instrument></Part>\n";
    // Staff ids run on across the parts: 1 is the flute's, 2 and 3 are the piano's. barLine()
    // counts staves from 0, so the piano's upper staff is staff 1 there.
    for (int st = 1; st <= 3; ++st) {
        x += QString("<Staff id=\"%1\">\n").arg(st);
        for (int m = 1; m <= 4; ++m) {
            x += "<Measure><voice>" + (m == 1 ? start : QString()) + four + "</voice></Measure>\n";
        }
        x += "</Staff>\n";
    }
    return x + "</Score>\n</cantoVia>\n";
}

// Undo steps done on the current score. Tests read it before an action and compare afterwards: one
// more means the action made a single step, the old value means an undo took it back. Read it
// again after changing the tab.
int doneSteps()
{
    return score()->undoStack()->doneCount();
}

// The bar line of the staff in the segment of the type that ends (or, for
// a start repeat, begins) measure n.
Cv::BarLine* barLine(int n, Cv::SegmentType st = Cv::SegmentType::EndBarLine, int staff = 0)
{
    // Positions count from the start of the measure. An end bar line sits at the measure's full
    // length, the other types at its start: 4/4 against 0/1 in a 4/4 measure.
    Cv::Measure* m = measure(n);
    Cv::Segment* s = m ? m->findSegmentR(st, st == Cv::SegmentType::EndBarLine ? m->ticks() : Cv::Fraction(0, 1))
                       : nullptr;
    // Elements are stored by track, VOICES tracks to a staff, so staff * VOICES is the first voice
    // of that staff.
    Cv::Element* e = s ? s->element(staff * Cv::VOICES) : nullptr;
    return e && e->type() == Cv::ElementType::BAR_LINE ? static_cast<Cv::BarLine*>(e) : nullptr;
}

// The selected element of the score on show. It can be null, so a message that prints its name has
// to test it first.
Cv::Element* selected()
{
    return score()->selection().element();
}

// Class name of the inspector's panel for failure messages. A cast to a panel class gives null
// both for no panel and for the wrong one; this tells the two apart.
std::string panelClass()
{
    Cv::InspectorBase* p = inspectorPanel();
    return p ? p->metaObject()->className() : "none";
}

// Section titles in the order panels() lists them. Callers compare the whole list, so a section
// too many fails like a missing one. Empty when there is no panel.
QStringList sectionTitles()
{
    QStringList l;
    if (Cv::InspectorBase* p = inspectorPanel()) {
        for (const Cv::InspectorPanel& s : p->panels()) {
            l << s.titleButton->text();
        }
    }
    return l;
}

// The score view takes the focus before the undo key, because callers have just used a combo box,
// a spin box or a palette cell that may still hold the keyboard.
void undoByKey()
{
    focusView();
    press("undo");
}

// What a repeat style chosen for a bar line sets.
struct RepeatCase {
    const char* name;
    int measure;            // whose end bar line is selected
    const char* style;      // the style or palette cell
    bool endRepeat;         // of that measure
    bool startRepeat;       // of the next one
    Cv::BarLineType shown;  // by the bar line of the repeat
};

// Checks a repeat just set from the end bar line of c.measure, undoes it and checks that nothing
// is left of it, so the next case starts from a plain bar line. stepsBefore must be read before
// the style is chosen.
void checkRepeat(const RepeatCase& c, int stepsBefore)
{
    EXPECT_EQ(measure(c.measure)->repeatEnd(), c.endRepeat) << c.name;
    EXPECT_EQ(measure(c.measure + 1)->repeatStart(), c.startRepeat) << c.name;
    // An end repeat shows on the bar line that was selected. A start repeat shows on another one:
    // chosen on measure 2, it is in the StartRepeatBarLine segment that opens measure 3.
    Cv::BarLine* shown = c.startRepeat ? barLine(c.measure + 1, Cv::SegmentType::StartRepeatBarLine)
                                       : barLine(c.measure);
    ASSERT_NE(shown, nullptr) << c.name;
    EXPECT_EQ(int(shown->barLineType()), int(c.shown)) << c.name;
    EXPECT_EQ(doneSteps(), stepsBefore + 1) << c.name << ": one undo step";
    undoByKey();
    EXPECT_FALSE(measure(c.measure)->repeatEnd()) << c.name << " undone";
    EXPECT_FALSE(measure(c.measure + 1)->repeatStart()) << c.name << " undone";
    // Looked up again instead of read through shown, which may have left the score with the undo.
    EXPECT_EQ(int(barLine(c.measure)->barLineType()), int(Cv::BarLineType::NORMAL)) << c.name << " undone";
    EXPECT_EQ(doneSteps(), stepsBefore) << c.name << " undone";
}

// Both cases select the same bar line, the end of measure 2; they differ in which of the two
// measures beside it gets the repeat flag.
void repeatsFromTheInspector(Session& s)
{
    const RepeatCase cases[] = {
        { "end repeat", 2, "Right (end) repeat sign", true, false, Cv::BarLineType::END_REPEAT },
        { "start repeat", 2, "Left (start) repeat sign", false, true, Cv::BarLineType::START_REPEAT },
    };
    for (const RepeatCase& c : cases) {
        s.step(QString("inspector: %1 on a selected bar line").arg(c.name));
        focusView();
        click(barLine(c.measure));
        ASSERT_EQ(selected(), barLine(c.measure)) << c.name;
        auto panel = qobject_cast<Cv::InspectorBarLine*>(inspectorPanel());
        ASSERT_NE(panel, nullptr) << panelClass();
        const int steps = doneSteps();
        ASSERT_TRUE(pickItem(panel->form().type, c.style)) << c.name;
        checkRepeat(c, steps);
    }
}

// The same two repeats by palette cells clicked while a bar line is selected, then a double and a
// tick bar line, which set no repeat. Each change is undone before the next.
void repeatsFromThePalette(Session& s)
{
    const RepeatCase cases[] = {
        { "end repeat", 5, "Right (end) repeat sign", true, false, Cv::BarLineType::END_REPEAT },
        { "start repeat", 5, "Left (start) repeat sign", false, true, Cv::BarLineType::START_REPEAT },
    };
    for (const RepeatCase& c : cases) {
        s.step(QString("palette: %1 on a selected bar line").arg(c.name));
        focusView();
        click(barLine(c.measure));
        ASSERT_EQ(selected(), barLine(c.measure)) << c.name;
        ASSERT_TRUE(expandPalette("Barlines"));
        const int steps = doneSteps();
        ASSERT_TRUE(clickPaletteItem(QString("paletteCell:") + c.style));
        // Waits for either flag, since a case sets one of the two. The result is dropped because
        // checkRepeat() looks at both and reports what is missing.
        waitFor([&c]() { return measure(c.measure)->repeatEnd() || measure(c.measure + 1)->repeatStart(); }, 3000);
        checkRepeat(c, steps);
    }

    s.step("palette: a double bar line on a selected bar line");
    focusView();
    click(barLine(7));
    const int steps = doneSteps();
    ASSERT_TRUE(clickPaletteItem("paletteCell:Double barline"));
    EXPECT_TRUE(waitFor([]() { return barLine(7)->barLineType() == Cv::BarLineType::DOUBLE; }, 3000));
    EXPECT_EQ(doneSteps(), steps + 1);
    EXPECT_FALSE(measure(7)->repeatEnd());
    undoByKey();
    EXPECT_EQ(int(barLine(7)->barLineType()), int(Cv::BarLineType::NORMAL));

    s.step("palette: a tick bar line on a selected bar line");
    focusView();
    click(barLine(7));
    ASSERT_TRUE(clickPaletteItem("paletteCell:Tick barline"));
    // The tick cell changes the bar line's span and not its type, so the wait watches spanFrom()
    // and the type is still expected to be NORMAL.
    EXPECT_TRUE(waitFor([]() { return barLine(7)->spanFrom() == -1; }, 3000));
    EXPECT_EQ(barLine(7)->spanTo(), -7);
    EXPECT_EQ(barLine(7)->spanStaff(), 0);
    EXPECT_EQ(int(barLine(7)->barLineType()), int(Cv::BarLineType::NORMAL));
    // steps is still the count from before the double bar line: the undo in between took that step
    // back.
    EXPECT_EQ(doneSteps(), steps + 1);
    undoByKey();
    EXPECT_EQ(barLine(7)->spanFrom(), 0);
    EXPECT_EQ(barLine(7)->spanTo(), 0);
}

// Makes a triplet on the first beat of measure 4 and clicks its number. The triplet stays in the
// score; the functions run after this one work in other measures.
void tupletNumber(Session& s)
{
    s.step("tuplet number clicked");
    focusView();
    click(chord(4, 0)->upNote());
    press("triplet");
    // the triplet's rests wait for notes
    ASSERT_TRUE(view()->noteEntryMode());
    key(Qt::Key_Escape);
    ASSERT_FALSE(view()->noteEntryMode());
    // Fetched after the edit, as the chord clicked before it need not be the one that now belongs
    // to the triplet.
    Cv::Chord* c = chord(4, 0);
    ASSERT_NE(c, nullptr);
    Cv::Tuplet* t = c->tuplet();
    ASSERT_NE(t, nullptr) << "no triplet made";
    ASSERT_NE(t->number(), nullptr);
    focusView();
    click(t->number());
    // The number gets the click, but the tuplet it belongs to is what becomes selected and fills
    // the inspector.
    EXPECT_EQ(selected(), t) << (selected() ? selected()->name() : "nothing selected");
    EXPECT_NE(qobject_cast<Cv::InspectorTuplet*>(inspectorPanel()), nullptr) << panelClass();
    EXPECT_EQ(sectionTitles(), QStringList({ "Element", "Tuplet" }));
}

// Clicks two breath marks, the comma loaded with measure 5 and one added to measure 7 from the
// palette, and expects the same panel for both. The panel class is InspectorCaesura although its
// section is titled Breath. The added comma stays.
void breathMark(Session& s)
{
    s.step("breath mark clicked");
    Cv::Segment* seg = measure(5)->first(Cv::SegmentType::Breath);
    ASSERT_NE(seg, nullptr);
    Cv::Element* comma = seg->element(0);
    ASSERT_NE(comma, nullptr);
    ASSERT_EQ(comma->type(), Cv::ElementType::BREATH);
    focusView();
    click(comma);
    EXPECT_EQ(selected(), comma);
    EXPECT_NE(qobject_cast<Cv::InspectorCaesura*>(inspectorPanel()), nullptr) << panelClass();
    EXPECT_EQ(sectionTitles(), QStringList({ "Element", "Breath" }));
    s.shot("breath-panel", onScreen(window()->inspector()));

    s.step("breath mark from the palette");
    click(chord(7, 0)->upNote());
    ASSERT_TRUE(expandPalette("Breaths & Pauses"));
    const QString name = Cv::Sym::id2userName(Cv::SymId::breathMarkComma);
    ASSERT_TRUE(clickPaletteItem("paletteCell:" + name));
    Cv::Segment* added = nullptr;
    // The condition stores what it finds in added. The next check has to be an ASSERT: after a
    // failed EXPECT the code goes on, and added would be null below.
    EXPECT_TRUE(waitFor([&added]() { return (added = measure(7)->first(Cv::SegmentType::Breath)) != nullptr; }, 3000));
    ASSERT_NE(added, nullptr);
    Cv::Element* b = added->element(0);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(static_cast<Cv::Breath*>(b)->symId(), Cv::SymId::breathMarkComma);
    focusView();
    click(b);
    EXPECT_EQ(selected(), b);
    EXPECT_NE(qobject_cast<Cv::InspectorCaesura*>(inspectorPanel()), nullptr) << panelClass();
    EXPECT_EQ(sectionTitles(), QStringList({ "Element", "Breath" }));
}

// The first beam of measure 3, clicked, and the inspector's panel it shows.
Cv::InspectorBeam* clickFirstBeam(Cv::Beam*& beam)
{
    // beam is an out parameter, as callers check the beam as well as the panel. The result is null
    // without a beam or with another panel shown, so callers stop on null.
    beam = chord(3, 0)->beam();
    if (!beam) {
        // The ASSERT macros return without a value and do not compile in a function that returns
        // one, hence ADD_FAILURE and an explicit return.
        ADD_FAILURE() << "no beam in measure 3";
        return nullptr;
    }
    focusView();
    click(beam);
    EXPECT_EQ(selected(), beam);
    auto panel = qobject_cast<Cv::InspectorBeam*>(inspectorPanel());
    EXPECT_NE(panel, nullptr) << panelClass();
    return panel;
}

// Ticks and unticks the panel's two check boxes and checks which rows can be used each time.
// Custom position and force horizontal exclude each other: with one ticked the other is greyed
// out, and the position boxes open with custom position alone.
void beamRows(Session& s)
{
    s.step("beam clicked");
    Cv::Beam* beam = nullptr;
    Cv::InspectorBeam* panel = clickFirstBeam(beam);
    ASSERT_NE(panel, nullptr);
    // Refers into the panel, as do the boxes in the table below, so it holds while the inspector
    // keeps this very panel; the loop checks that after each click.
    const Cv::InspectorBeamForm& f = panel->form();
    // "Force horizontal", "Custom position", "Position"
    const auto enabled = [&f]() {
        return std::vector<bool> { f.noSlope->isEnabled(), f.userPosition->isEnabled(), f.pos->isEnabled() };
    };
    EXPECT_EQ(enabled(), std::vector<bool>({ true, true, false })) << "as loaded";

    // Each row starts from the state the row before left. The last one ends as the beam was
    // loaded, with userModified() false, which beamPosition() requires. Unticking counts as a new
    // undo step.
    const struct {
        const char* name;
        QCheckBox* box;
        bool custom;
        bool flat;
        std::vector<bool> enabled;
    } toggles[] = {
        { "custom position checked", f.userPosition, true, false, { false, true, true } },
        { "custom position unchecked", f.userPosition, false, false, { true, true, false } },
        { "force horizontal checked", f.noSlope, false, true, { true, false, false } },
        { "force horizontal unchecked", f.noSlope, false, false, { true, true, false } },
    };
    for (const auto& t : toggles) {
        s.step(QString("beam: %1").arg(t.name));
        const int steps = doneSteps();
        clickButton(t.box);
        ASSERT_EQ(qobject_cast<Cv::InspectorBeam*>(inspectorPanel()), panel) << t.name;
        EXPECT_EQ(beam->userModified(), t.custom) << t.name;
        EXPECT_EQ(beam->noSlope(), t.flat) << t.name;
        EXPECT_EQ(enabled(), t.enabled) << t.name;
        EXPECT_EQ(doneSteps(), steps + 1) << t.name;
    }
}

// The outer edge of the beam's primary line where it meets its first and
// its last stem, as drawn: spaces below the top line of the staff.
QPointF drawnBeamHeights(const Cv::Beam* beam)
{
    const Cv::Measure* m = beam->elements().front()->measure();
    const Cv::StaffLines* staff = m->staffLines(beam->staffIdx());
    const double top = staff->canvasPos().y() + staff->lines().front().y1();
    const double sp = beam->spatium();
    // Half the beam's width, from the middle of the line to the edge away from the notes; canvas y
    // grows downwards. With top at 100, a space of 5, a width of 2.5 and the line at y = 115, a
    // beam below its notes gives (115 + 1.25 - 100) / 5 = 3.25.
    const double edge = (beam->up() ? -0.5 : 0.5) * beam->score()->styleP(Cv::Sid::beamWidth);
    const auto stemX = [](const Cv::ChordRest* cr) {
        return static_cast<const Cv::Chord*>(cr)->stem()->canvasBoundingRect().center().x();
    };
    for (const Cv::Beam::Line& l : beam->beamLines()) {
        if (l.level == 0) {
            const QLineF line = l.line.translated(beam->canvasPos());
            // The height of a straight line at x: from (10, 20) to (50, 24), x = 30 gives 20 + 4 *
            // 20 / 40 = 22. The line must not be vertical.
            const auto yAt = [&line](double x) { return line.y1() + line.dy() * (x - line.x1()) / line.dx(); };
            // A point used as a pair: x is the height at the first stem, y the height at the last,
            // the same order as beamPos().
            return QPointF((yAt(stemX(beam->elements().front())) + edge - top) / sp,
                           (yAt(stemX(beam->elements().back())) + edge - top) / sp);
        }
    }
    ADD_FAILURE() << "the beam has no primary line";
    return QPointF();
}

// Where a beam and its stems are drawn, held as values and not pointers, so that a look taken
// before an edit can be compared with one taken after it.
struct BeamLook {
    std::vector<QLineF> lines;  // canvas coordinates
    std::vector<QRectF> stems;
};

BeamLook beamLook(const Cv::Beam* beam)
{
    BeamLook look;
    for (const Cv::Beam::Line& l : beam->beamLines()) {
        look.lines.push_back(l.line.translated(beam->canvasPos()));
    }
    for (const Cv::ChordRest* cr : beam->elements()) {
        look.stems.push_back(static_cast<const Cv::Chord*>(cr)->stem()->canvasBoundingRect());
    }
    return look;
}

// Compares two looks value by value. tolerance is in canvas units, so callers scale it by the
// beam's spatium: 0.01 * sp is a hundredth of a staff space.
void expectSameLook(const BeamLook& a, const BeamLook& b, double tolerance, const char* what)
{
    ASSERT_EQ(a.lines.size(), b.lines.size()) << what;
    for (size_t i = 0; i < a.lines.size(); ++i) {
        EXPECT_NEAR(a.lines[i].y1(), b.lines[i].y1(), tolerance) << what << ": line " << i;
        EXPECT_NEAR(a.lines[i].y2(), b.lines[i].y2(), tolerance) << what << ": line " << i;
        EXPECT_NEAR(a.lines[i].x1(), b.lines[i].x1(), tolerance) << what << ": line " << i;
        EXPECT_NEAR(a.lines[i].x2(), b.lines[i].x2(), tolerance) << what << ": line " << i;
    }
    ASSERT_EQ(a.stems.size(), b.stems.size()) << what;
    for (size_t i = 0; i < a.stems.size(); ++i) {
        EXPECT_NEAR(a.stems[i].top(), b.stems[i].top(), tolerance) << what << ": stem " << i;
        EXPECT_NEAR(a.stems[i].bottom(), b.stems[i].bottom(), tolerance) << what << ": stem " << i;
    }
}

// "Custom position" on a rising beam below its notes: the boxes show where
// the beam is, so the tick moves nothing; a height typed then moves that
// end alone.
void beamPosition(Session& s)
{
    s.step("beam: custom position ticked");
    Cv::Beam* beam = nullptr;
    Cv::InspectorBeam* panel = clickFirstBeam(beam);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(beam->elements().size(), 4u);
    const Cv::InspectorBeamForm& f = panel->form();
    ASSERT_FALSE(beam->userModified());
    // Measured from the drawing before the tick, so the panel's numbers are held against the
    // picture and not against the beam's stored position.
    const QPointF drawn = drawnBeamHeights(beam);
    std::printf("[session] beam heights %.2f sp and %.2f sp below the top line\n", drawn.x(), drawn.y());
    // rising, below the notes: far from the top line
    ASSERT_LT(drawn.y(), drawn.x() - 0.25) << drawn.x() << " " << drawn.y();
    ASSERT_GT(drawn.y(), 2.0);
    const BeamLook before = beamLook(beam);
    const double sp = beam->spatium();
    const int steps = doneSteps();
    clickButton(f.userPosition);
    ASSERT_TRUE(beam->userModified());
    EXPECT_EQ(doneSteps(), steps + 1);
    EXPECT_TRUE(f.pos->isEnabled());
    // the start and end heights, two decimals
    EXPECT_NEAR(f.pos->xVal->value(), drawn.x(), 0.03);
    EXPECT_NEAR(f.pos->yVal->value(), drawn.y(), 0.03);
    EXPECT_NEAR(beam->beamPos().x(), drawn.x(), 0.03);
    EXPECT_NEAR(beam->beamPos().y(), drawn.y(), 0.03);
    expectSameLook(before, beamLook(beam), 0.01 * sp, "custom position ticked");

    s.step("beam: an end height typed");
    QDoubleSpinBox* end = f.pos->yVal;
    // One space nearer the top line, rounded to two decimals so the beam can be compared with the
    // very number typed: a drawn height of 3.247 gives 2.247, typed as 2.25.
    const double typed = std::round((drawn.y() - 1.0) * 100.0) / 100.0;
    QTest::mouseClick(end, Qt::LeftButton);
    ASSERT_TRUE(waitFor([end]() { return end->hasFocus(); })) << "the box does not take the keyboard";
    end->selectAll();
    typeKeys(QString::number(typed, 'f', 2));
    key(Qt::Key_Return);
    // One step for the tick and one for the whole number, not one for each digit.
    EXPECT_EQ(doneSteps(), steps + 2);
    EXPECT_NEAR(beam->beamPos().y(), typed, 1e-6);
    const QPointF moved = drawnBeamHeights(beam);
    EXPECT_NEAR(moved.x(), drawn.x(), 0.03) << "the start moved";
    EXPECT_NEAR(moved.y(), typed, 0.03) << "the end is not at the height typed";
    const BeamLook after = beamLook(beam);
    // the first stem as it was; the last one's beam end a space higher, its
    // note end where it was
    const auto beamEnd = [beam](const QRectF& stem) { return beam->up() ? stem.top() : stem.bottom(); };
    const auto noteEnd = [beam](const QRectF& stem) { return beam->up() ? stem.bottom() : stem.top(); };
    EXPECT_NEAR(beamEnd(after.stems.front()), beamEnd(before.stems.front()), 0.03 * sp);
    // A smaller height is a smaller y, so the beam end goes up by the difference times sp; for
    // 3.247 and 2.25 that is 0.997 * sp.
    EXPECT_NEAR(beamEnd(after.stems.back()), beamEnd(before.stems.back()) - (drawn.y() - typed) * sp, 0.03 * sp);
    EXPECT_NEAR(noteEnd(after.stems.back()), noteEnd(before.stems.back()), 0.01 * sp);

    s.step("beam: both steps undone");
    undoByKey();
    undoByKey();
    EXPECT_EQ(doneSteps(), steps);
    EXPECT_FALSE(beam->userModified());
    expectSameLook(before, beamLook(beam), 0.01 * sp, "undone");
}

// Sends the accent of measure 6 below and above its chord through the direction box, then back to
// Auto. Its place as loaded is kept as the reference, and Auto must bring it back exactly there.
void articulationDirection(Session& s)
{
    s.step("articulation clicked");
    Cv::Chord* c = chord(6, 0);
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->articulations().size(), 1u);
    Cv::Articulation* a = c->articulations().front();
    const QRectF head = c->upNote()->canvasBoundingRect();
    const QRectF automatic = a->canvasBoundingRect();
    ASSERT_LT(automatic.bottom(), head.top()) << "an accent opposite the down stem";
    focusView();
    click(a);
    ASSERT_EQ(selected(), a);
    auto panel = qobject_cast<Cv::InspectorArticulation*>(inspectorPanel());
    ASSERT_NE(panel, nullptr) << panelClass();

    const struct {
        const char* direction;
        bool up;
    } cases[] = { { "Down", false }, { "Up", true } };
    for (const auto& d : cases) {
        s.step(QString("articulation direction %1").arg(d.direction));
        const int steps = doneSteps();
        ASSERT_TRUE(pickItem(panel->form().direction, d.direction));
        EXPECT_EQ(doneSteps(), steps + 1) << d.direction;
        EXPECT_EQ(a->up(), d.up) << d.direction;
        const QRectF r = a->canvasBoundingRect();
        if (d.up) {
            EXPECT_LT(r.bottom(), head.top()) << d.direction;
        } else {
            // below the stem's end of the down stem
            EXPECT_GT(r.top(), c->stem()->canvasBoundingRect().bottom()) << d.direction;
        }
    }
    s.step("articulation direction Auto");
    ASSERT_TRUE(pickItem(panel->form().direction, "Auto"));
    EXPECT_DOUBLE_EQ(a->canvasBoundingRect().top(), automatic.top());
    EXPECT_DOUBLE_EQ(a->canvasBoundingRect().left(), automatic.left());
}

// The tab of the open score whose file has the name, clicked.
void showScore(const QString& fileName)
{
    Cv::ScoreTab* tabs = window()->scoreTab1();
    for (int i = 0; i < tabs->count(); ++i) {
        // Tab i is taken to show the score at position i of the window's list. A name that is not
        // found gets no click, and the wait below then fails.
        if (window()->scores().at(i)->fileInfo().fileName() == fileName) {
            QTabBar* bar = tabs->getTab();
            QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(i).center());
            break;
        }
    }
    ASSERT_TRUE(waitFor([&fileName]() { return score() && score()->fileInfo().fileName() == fileName; }));
}

// In a score of several staves the style list offers no repeat, so nothing
// changes there; the palette sets the repeat from the bar line of any staff,
// and a plain type goes to the bar lines of every staff.
void barLinesOfSeveralStaves(Session& s)
{
    s.step("several staves: the inspector's repeat styles");
    showScore("Trio.cvcx");
    ASSERT_EQ(score()->nstaves(), 3);
    focusView();
    click(barLine(2, Cv::SegmentType::EndBarLine, 1));
    ASSERT_EQ(selected(), barLine(2, Cv::SegmentType::EndBarLine, 1));
    auto panel = qobject_cast<Cv::InspectorBarLine*>(inspectorPanel());
    ASSERT_NE(panel, nullptr) << panelClass();
    int steps = doneSteps();
    QComboBox* type = panel->form().type;
    const QModelIndex item = type->model()->index(type->findText("Right (end) repeat sign"), 0);
    EXPECT_FALSE(type->model()->flags(item) & Qt::ItemIsEnabled) << "a repeat style is offered";
    // a click on it closes the list and leaves all as it was
    pickItem(type, "Right (end) repeat sign");
    EXPECT_EQ(type->currentText(), "Single barline");
    EXPECT_FALSE(measure(2)->repeatEnd());
    EXPECT_EQ(doneSteps(), steps);

    s.step("several staves: an end repeat from the palette on the piano's bar line");
    focusView();
    click(barLine(2, Cv::SegmentType::EndBarLine, 1));
    ASSERT_TRUE(expandPalette("Barlines"));
    ASSERT_TRUE(clickPaletteItem("paletteCell:Right (end) repeat sign"));
    EXPECT_TRUE(waitFor([]() { return measure(2)->repeatEnd(); }, 3000));
    // The piano's bar line was clicked, yet the flute's has to change too: the repeat belongs to
    // the measure and shows in each staff, all in one undo step.
    for (int staff = 0; staff < 3; ++staff) {
        EXPECT_EQ(int(barLine(2, Cv::SegmentType::EndBarLine, staff)->barLineType()), int(Cv::BarLineType::END_REPEAT))
            << "staff " << staff;
    }
    EXPECT_EQ(doneSteps(), steps + 1);
    undoByKey();
    EXPECT_FALSE(measure(2)->repeatEnd());
    EXPECT_EQ(doneSteps(), steps);

    s.step("several staves: a double bar line from the palette");
    focusView();
    click(barLine(3, Cv::SegmentType::EndBarLine, 2));
    ASSERT_TRUE(clickPaletteItem("paletteCell:Double barline"));
    EXPECT_TRUE(waitFor([]() { return barLine(3)->barLineType() == Cv::BarLineType::DOUBLE; }, 3000));
    for (int staff = 0; staff < 3; ++staff) {
        EXPECT_EQ(int(barLine(3, Cv::SegmentType::EndBarLine, staff)->barLineType()), int(Cv::BarLineType::DOUBLE))
            << "staff " << staff;
    }
    EXPECT_EQ(doneSteps(), steps + 1);
}

// Writes both scores, opens them in one run and works through the panels in a fixed order. The
// functions share the Marks score: the repeats are undone, the triplet and the added breath mark
// stay, and beamPosition() needs the beam as beamRows() leaves it. The Trio comes last because it
// changes the current tab.
TEST(RepeatsAndPanelsSession, RepeatsFromABarLineAndPanelsOfMarks)
{
    const QString home = qEnvironmentVariable("HOME");
    const QString file = home + "/Marks.cvcx";
    const QString trio = home + "/Trio.cvcx";
    // Each file is closed when f goes out of scope at the end of its pass, so the text is on disk
    // before the program reads it.
    for (const auto& w : { std::make_pair(file, marksScore()), std::make_pair(trio, trioScore()) }) {
        QFile f(w.first);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(w.second.toUtf8());
    }
    Session session([](Session& s) {
        s.step("the scores are open");
        ASSERT_TRUE(waitFor([]() { return window()->scores().size() == 2; }, 10000));
        showScore("Marks.cvcx");
        ASSERT_EQ(score()->nstaves(), 1);
        repeatsFromTheInspector(s);
        repeatsFromThePalette(s);
        tupletNumber(s);
        breathMark(s);
        beamRows(s);
        beamPosition(s);
        articulationDirection(s);
        barLinesOfSeveralStaves(s);
        // Both scores are left changed, so this has to come before close(), which would otherwise
        // have changes to ask about.
        s.discardChanges();
        window()->close();
    });
    EXPECT_EQ(session.run({ file, trio }), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

}  // namespace tst_repeatsandpanelssession
