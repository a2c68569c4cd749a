// A waltz for clarinet in B flat, violin and cello with a pickup, written in
// the window: a tuplet typed in note input, palette key signatures, marks
// and lines that must act at the first click or key, their places on the
// page and the status bar's measure numbers. Run by the application tests
// (AppInstanceSessionFirstTry) in a home of its own, without an audio server.

#include <cstdio>

#include <QApplication>
#include <QGuiApplication>
#include <QTest>
#include <QWindow>

#include "appglobals.h"
#include "cantovia.h"
#include "notes/chord.h"
#include "text/jump.h"
#include "signatures/keysig.h"
#include "text/marker.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "notes/note.h"
#include "palette/palettewidget.h"
#include "qml/cvquickview.h"
#include "notes/rest.h"
#include "scoreview/scoreview.h"
#include "model/segment.h"
#include "edit/selection.h"
#include "session.h"
#include "sessionsteps.h"
#include "spanners/slur.h"
#include "spanners/spanner.h"
#include "model/staff.h"
#include "model/system.h"
#include "text/text.h"
#include "spanners/textlinebase.h"
#include "notes/tuplet.h"
#include "undo/undo.h"
#include "spanners/volta.h"

namespace tst_firsttrysession {

using namespace CvTest;

// Bars as the score prints them: the pickup is measure 1 of the list and
// prints no number, so printed bar p is measure p + 1.
constexpr int printedOffset = 1;
constexpr int violin = 1;

Cv::Measure* bar(int printed)
{
    return measure(printed + printedOffset);
}

std::vector<Cv::Element*> barChordRests(int printed, int staff)
{
    return chordRests(printed + printedOffset, staff);
}

// "value ticks" of each chord and rest of the staff's first voice in a bar,
// a tuplet's members with their ratio ("q 1/4", "e 1/12 3/2").
std::vector<std::string> rhythm(int printed, int staff)
{
    std::vector<std::string> l;
    for (Cv::Element* e : barChordRests(printed, staff)) {
        auto cr = static_cast<Cv::ChordRest*>(e);
        QString s = cr->type() == Cv::ElementType::CHORD
                        ? QString::number(static_cast<Cv::Chord*>(cr)->upNote()->pitch())
                        : QString("r");
        s += " " + cr->actualTicks().reduced().toString();
        if (cr->tuplet()) {
            s += " " + cr->tuplet()->ratio().toString();
        }
        l.push_back(s.toStdString());
    }
    return l;
}

// The marks (markers and jumps) of a measure.
std::vector<Cv::Element*> marks(Cv::Measure* m, Cv::ElementType type)
{
    std::vector<Cv::Element*> l;
    for (Cv::Element* e : m->el()) {
        if (e->type() == type) {
            l.push_back(e);
        }
    }
    return l;
}

// The spanners of a type that start at a tick.
std::vector<Cv::Spanner*> spannersAt(Cv::ElementType type, const Cv::Fraction& tick)
{
    std::vector<Cv::Spanner*> l;
    for (const auto& i : score()->spannerMap().map()) {
        if (i.second->type() == type && i.second->tick() == tick) {
            l.push_back(i.second);
        }
    }
    return l;
}

int undoSteps()
{
    return score()->undoStack()->doneCount();
}

void newWaltz(Session& s)
{
    s.step("new score with a pickup");
    focusView();
    ASSERT_TRUE(newScoreFromWizard(s, { "Waltz", { "bb-clarinet", "violin", "violoncello" }, "D major", 3, 4, 40, 1 }));
    ASSERT_NE(score(), nullptr);
    ASSERT_EQ(score()->nstaves(), 3);
    ASSERT_EQ(score()->nmeasures(), 41);
    ASSERT_EQ(measure(1)->ticks(), Cv::Fraction(1, 4));
    EXPECT_EQ(score()->staff(violin)->keySigEvent(Cv::Fraction(0, 1)).key(), Cv::Key::D);
}

// N 5 A 4 D E 5 F G 6 . A 4 Ctrl+3 B A G: the triplet goes where input
// stands and lasts the input value, and the dotted half stays as it was.
void tripletInNoteInput(Session& s)
{
    s.step("Ctrl+3 in note input");
    focusView();
    click(chordRests(1, violin).front());
    press("note-input");
    ASSERT_TRUE(view()->noteEntryMode());
    typeKeys("5a4de5fg6.a4");
    const int steps = undoSteps();
    key(Qt::Key_3, Qt::ControlModifier);
    EXPECT_EQ(undoSteps(), steps + 1);
    typeKeys("bag");
    key(Qt::Key_Escape);
    EXPECT_FALSE(view()->noteEntryMode());
    EXPECT_EQ(rhythm(1, violin), (std::vector<std::string> { "74 1/8", "76 1/8", "78 1/4", "79 1/4" }));
    EXPECT_EQ(rhythm(2, violin), (std::vector<std::string> { "81 3/4" }));
    // three sixteenths in the time of the eighth, then the rests after it
    EXPECT_EQ(rhythm(3, violin),
              (std::vector<std::string> { "83 1/24 3/2", "81 1/24 3/2", "79 1/24 3/2", "r 1/8", "r 1/4", "r 1/4" }));
}

// G major from the palette: on a rest, for the rest's staff only; on a
// measure chosen by clicking its staff, for every staff from there on.
void paletteKeySignatures(Session& s)
{
    s.step("palette key signature on a rest");
    ASSERT_TRUE(expandPalette("Key Signatures"));
    focusView();
    click(barChordRests(11, violin).front());
    const Cv::Fraction tick = bar(11)->tick();
    const auto keys = [](const Cv::Fraction& t) {
        std::vector<Cv::Key> l;
        for (int staff = 0; staff < score()->nstaves(); ++staff) {
            l.push_back(score()->staff(staff)->keySigEvent(t).key());
        }
        return l;
    };
    // the clarinet's written key lies a major second above
    const std::vector<Cv::Key> d { Cv::Key::E, Cv::Key::D, Cv::Key::D };
    const std::vector<Cv::Key> g { Cv::Key::A, Cv::Key::G, Cv::Key::G };
    ASSERT_EQ(keys(tick), d);
    const int steps = undoSteps();
    ASSERT_TRUE(clickPaletteItem("paletteCell:G major, E minor"));
    EXPECT_EQ(undoSteps(), steps + 1);
    EXPECT_EQ(keys(tick), (std::vector<Cv::Key> { Cv::Key::E, Cv::Key::G, Cv::Key::D }));
    focusView();
    press("undo");
    EXPECT_EQ(keys(tick), d);

    s.step("palette key signature on a measure");
    focusView();
    clickMeasure(11 + printedOffset, violin);
    ASSERT_TRUE(score()->selection().isRange());
    ASSERT_TRUE(clickPaletteItem("paletteCell:G major, E minor"));
    EXPECT_EQ(undoSteps(), steps + 1);
    EXPECT_EQ(keys(bar(10)->tick()), d);
    EXPECT_EQ(keys(tick), g);
    EXPECT_EQ(keys(bar(40)->tick()), g);
    focusView();
    press("undo");
    EXPECT_EQ(keys(tick), d);
    EXPECT_EQ(keys(bar(40)->tick()), d);
}

// A key as the X server delivers it: to the window that has the keyboard.
void keyToFocusWindow(int k, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    QWindow* w = QGuiApplication::focusWindow();
    ASSERT_NE(w, nullptr);
    QTest::keyClick(w, Qt::Key(k), m);
    QCoreApplication::processEvents();
}

// A click on the score as a window manager passes it on: the main window
// becomes active, the view takes the keyboard itself.
void userClick(const Cv::Element* e)
{
    if (QApplication::activeWindow() != window()) {
        window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window(), 10000));
    }
    click(e);
}

void userClickMeasure(int n, int staff)
{
    if (QApplication::activeWindow() != window()) {
        window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window(), 10000));
    }
    clickMeasure(n, staff);
}

// Marks and lines that act at the first click or key, the keys typed
// right after a click in the palette. The palette's window is given the
// keyboard for the click only after its command ran, as the X server does
// when the click comes faster than its answer.
void firstTry(Session& s)
{
    s.step("Fine from the palette on a rest, then Escape");
    ASSERT_TRUE(expandPalette("Repeats & Jumps"));
    userClick(barChordRests(16, violin).front());
    int steps = undoSteps();
    ASSERT_TRUE(clickPaletteItemAsX("paletteCell:Fine"));
    EXPECT_EQ(undoSteps(), steps + 1);
    ASSERT_EQ(marks(bar(16), Cv::ElementType::MARKER).size(), 1u);
    ASSERT_EQ(score()->selection().element(), marks(bar(16), Cv::ElementType::MARKER).front());
    keyToFocusWindow(Qt::Key_Escape);
    EXPECT_TRUE(score()->selection().isNone());

    s.step("D.C. al Fine from the palette, then Delete");
    userClick(barChordRests(24, violin).front());
    ASSERT_TRUE(clickPaletteItemAsX("paletteCell:Da Capo al Fine"));
    ASSERT_EQ(marks(bar(24), Cv::ElementType::JUMP).size(), 1u);
    ASSERT_EQ(score()->selection().element(), marks(bar(24), Cv::ElementType::JUMP).front());
    steps = undoSteps();
    keyToFocusWindow(Qt::Key_Delete);
    EXPECT_EQ(undoSteps(), steps + 1);
    EXPECT_TRUE(marks(bar(24), Cv::ElementType::JUMP).empty());

    s.step("first ending on a measure clicked on its staff, then Escape");
    ASSERT_TRUE(expandPalette("Lines"));
    userClickMeasure(15 + printedOffset, violin);
    ASSERT_TRUE(score()->selection().isRange());
    steps = undoSteps();
    ASSERT_TRUE(clickPaletteItemAsX("paletteCell:Prima volta"));
    EXPECT_EQ(undoSteps(), steps + 1);
    EXPECT_EQ(spannersAt(Cv::ElementType::VOLTA, bar(15)->tick()).size(), 1u);
    if (!QGuiApplication::focusWindow()) {
        // the first line's tour closed: a window manager activates the main window again
        window()->activateWindow();
        settleFocus();
    }
    keyToFocusWindow(Qt::Key_Escape);
    EXPECT_TRUE(score()->selection().isNone());

    s.step("a first ending from one note of the lower staff, then Escape");
    userClick(barChordRests(17, violin).front());
    ASSERT_TRUE(score()->selection().isSingle());
    ASSERT_TRUE(clickPaletteItemAsX("paletteCell:Prima volta"));
    const std::vector<Cv::Spanner*> ending = spannersAt(Cv::ElementType::VOLTA, bar(17)->tick());
    ASSERT_EQ(ending.size(), 1u);
    // a volta belongs to the system's top staff
    EXPECT_EQ(ending.front()->staffIdx(), 0);
    EXPECT_EQ(ending.front()->endMeasure(), bar(17));
    std::printf("[volta] from a note of staff %d in bar 17: over staff %d, to the end of bar %s\n", violin + 1,
                ending.front()->staffIdx() + 1, ending.front()->endMeasure() == bar(17) ? "17" : "other than 17");
    keyToFocusWindow(Qt::Key_Escape);

    s.step("a hairpin from the palette, then S on a range selected by keyboard");
    userClick(chord(1 + printedOffset, 0, violin)->upNote());
    ASSERT_TRUE(clickPaletteItemAsX("paletteCell:Crescendo hairpin"));
    ASSERT_EQ(spannersAt(Cv::ElementType::HAIRPIN, bar(1)->tick()).size(), 1u);
    clickAsX(chord(1 + printedOffset, 0, violin)->upNote());
    keyToFocusWindow(Qt::Key_Right, Qt::ShiftModifier);
    keyToFocusWindow(Qt::Key_Right, Qt::ShiftModifier);
    ASSERT_TRUE(score()->selection().isRange());
    steps = undoSteps();
    keyToFocusWindow(Qt::Key_S);
    EXPECT_EQ(undoSteps(), steps + 1);
    const std::vector<Cv::Spanner*> slurs = spannersAt(Cv::ElementType::SLUR, bar(1)->tick());
    ASSERT_EQ(slurs.size(), 1u);
    EXPECT_EQ(slurs.front()->tick2(), barChordRests(1, violin)[2]->tick());
    keyToFocusWindow(Qt::Key_Escape);

    s.step("a click on the score while the palette has the keyboard, then S");
    ASSERT_TRUE(clickPaletteItem("paletteCell:Crescendo hairpin"));
    ASSERT_TRUE(waitFor([]() { return QGuiApplication::focusWindow() == window()->paletteWidget()->getView(); }))
        << "the palette's keyboard focus";
    // the window manager gives the main window the keyboard at the press,
    // and the click is handled right after that change, before the answers
    // to what the window asks then
    Cv::Note* note = chord(3 + printedOffset, 0, violin)->upNote();
    view()->adjustCanvasPosition(note, false);
    QCoreApplication::processEvents();
    bool clicked = false;
    QObject guard;
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, &guard, [&clicked, note](QWindow* w) {
        if (!clicked && w == window()->windowHandle()) {
            clicked = true;
            QTest::mouseClick(view(), Qt::LeftButton, Qt::NoModifier, onView(note));
        }
    });
    window()->windowHandle()->requestActivate();
    ASSERT_TRUE(waitFor([&clicked]() { return clicked; }));
    settleFocus();
    keyToFocusWindow(Qt::Key_Right, Qt::ShiftModifier);
    ASSERT_TRUE(score()->selection().isRange());
    steps = undoSteps();
    keyToFocusWindow(Qt::Key_S);
    EXPECT_EQ(undoSteps(), steps + 1);
    EXPECT_EQ(spannersAt(Cv::ElementType::SLUR, bar(3)->tick()).size(), 1u);
    keyToFocusWindow(Qt::Key_Escape);
}

std::string rectText(const QRectF& r)
{
    return QString("(%1, %2, %3 x %4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

// The second ending's "2." and a Fine in its bar, and a Fine at the end of
// a system over the courtesy key signature, measured on the laid-out page.
void collisions(Session& s)
{
    s.step("a Fine under a narrow second ending");
    // one dotted half in the second ending's bar keeps it narrow
    focusView();
    click(barChordRests(20, violin).front());
    press("note-input");
    typeKeys("6.a");
    key(Qt::Key_Escape);
    ASSERT_EQ(rhythm(20, violin), (std::vector<std::string> { "81 3/4" }));
    ASSERT_TRUE(expandPalette("Lines"));
    userClickMeasure(19 + printedOffset, violin);
    ASSERT_TRUE(clickPaletteItem("paletteCell:Prima volta"));
    userClickMeasure(20 + printedOffset, violin);
    ASSERT_TRUE(clickPaletteItem("paletteCell:Seconda volta"));
    ASSERT_TRUE(expandPalette("Repeats & Jumps"));
    userClick(barChordRests(20, violin).front());
    ASSERT_TRUE(clickPaletteItem("paletteCell:Fine"));
    const std::vector<Cv::Spanner*> second = spannersAt(Cv::ElementType::VOLTA, bar(20)->tick());
    ASSERT_EQ(second.size(), 1u);
    ASSERT_EQ(marks(bar(20), Cv::ElementType::MARKER).size(), 1u);
    const double spatium = score()->spatium();
    // the boxes at the score's own size and at smaller and larger ones
    for (double mm : { 0.0, 1.2, 2.5 }) {
        if (mm > 0.0) {
            score()->startCmd();
            score()->undoChangeStyleVal(Cv::Sid::spatium, mm * Cv::DPMM);
            score()->endCmd();
        }
        ASSERT_FALSE(second.front()->spannerSegments().empty());
        auto segment = static_cast<Cv::TextLineBaseSegment*>(second.front()->spannerSegments().front());
        const QRectF number = segment->text()->canvasBoundingRect();
        const QRectF fine = marks(bar(20), Cv::ElementType::MARKER).front()->canvasBoundingRect();
        if (mm == 0.0) {
            EXPECT_LT(bar(20)->width(), 12.0 * score()->spatium());
        }
        EXPECT_FALSE(number.intersects(fine)) << mm << " mm " << rectText(number) << " " << rectText(fine);
        EXPECT_FALSE(segment->canvasBoundingRect().intersects(fine))
            << mm << " mm " << rectText(segment->canvasBoundingRect()) << " " << rectText(fine);
    }
    focusView();
    press("undo");
    press("undo");
    EXPECT_EQ(score()->spatium(), spatium);

    s.step("a Fine over a courtesy key signature");
    ASSERT_TRUE(expandPalette("Breaks & Spacers"));
    userClickMeasure(27 + printedOffset, violin);
    ASSERT_TRUE(clickPaletteItem("paletteCell:System break"));
    ASSERT_TRUE(expandPalette("Key Signatures"));
    userClickMeasure(28 + printedOffset, violin);
    ASSERT_TRUE(clickPaletteItem("paletteCell:G major, E minor"));
    ASSERT_TRUE(expandPalette("Repeats & Jumps"));
    userClick(barChordRests(27, 0).front());
    ASSERT_TRUE(clickPaletteItem("paletteCell:Fine"));
    ASSERT_EQ(bar(27)->system()->lastMeasure(), bar(27));
    Cv::Segment* courtesy = bar(27)->findSegment(Cv::SegmentType::KeySigAnnounce, bar(28)->tick());
    ASSERT_NE(courtesy, nullptr);
    ASSERT_NE(courtesy->element(0), nullptr);
    const QRectF key = courtesy->element(0)->canvasBoundingRect();
    ASSERT_EQ(marks(bar(27), Cv::ElementType::MARKER).size(), 1u);
    const QRectF fine2 = marks(bar(27), Cv::ElementType::MARKER).front()->canvasBoundingRect();
    // not above it either: the Fine ends at the bar line
    EXPECT_LE(fine2.right(), key.left()) << rectText(key) << " " << rectText(fine2);
    Cv::Segment* barLine = bar(27)->findSegment(Cv::SegmentType::EndBarLine, bar(28)->tick());
    ASSERT_NE(barLine, nullptr);
    ASSERT_NE(barLine->element(0), nullptr);
    EXPECT_NEAR(fine2.right(), barLine->element(0)->canvasBoundingRect().right(), 0.5 * score()->spatium());
    keyToFocusWindow(Qt::Key_Escape);
}

// The status bar counts the measures from the first, the pickup among
// them, for a rest and for a mark of the same bar alike.
void statusBarNumbers(Session& s)
{
    s.step("status bar measure numbers with a pickup");
    focusView();
    click(barChordRests(16, violin).front());
    const QString rest = statusText();
    ASSERT_EQ(marks(bar(16), Cv::ElementType::MARKER).size(), 1u);
    click(marks(bar(16), Cv::ElementType::MARKER).front());
    const QString fine = statusText();
    EXPECT_TRUE(rest.contains("Measure: 17;")) << qPrintable(rest);
    EXPECT_TRUE(fine.contains("Measure: 17")) << qPrintable(fine);
    key(Qt::Key_Escape);
}

TEST(FirstTrySession, WaltzCommandsActAtOnce)
{
    Session session([](Session& s) {
        newWaltz(s);
        tripletInNoteInput(s);
        paletteKeySignatures(s);
        firstTry(s);
        collisions(s);
        statusBarNumbers(s);
        s.step("quit");
        s.discardChanges();
        window()->close();
    });
    EXPECT_EQ(session.run(), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

}  // namespace tst_firsttrysession
