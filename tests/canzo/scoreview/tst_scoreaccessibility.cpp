// What the status bar and screen readers are told of the selection on a
// laid-out score of three parts, the find bar's searches, and F1 and the
// element menu's help opening the handbook.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QComboBox>
#include <QDesktopServices>
#include <QGraphicsColorizeEffect>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QToolBar>
#include <QUrlQuery>

#include "scoreview/accessiblescoreview.h"
#include "controls/accessiblesearchbox.h"
#include "accessibletoolbutton.h"
#include "appglobals.h"
#include "model/page.h"
#include "model/part.h"
#include "notes/rest.h"
#include "scoreview/scoreaccessibility.h"
#include "scorestate.h"
#include "controls/searchcombobox.h"
#include "edit/selection.h"
#include "shortcut.h"
#include "spanners/spanner.h"
#include "model/system.h"
#include "viewroad.h"
#include "urlcatcher.h"

namespace tst_scoreaccessibility {

using namespace Cv;
using namespace CvTest;

// Opens a hand-written score of three staves in a real window and compares the texts derived from
// the selection with exact wording. Most tests select through choose(), which ends the command so
// that the window refreshes both the status bar label and the score's accessible info; status()
// and info() then read them back. Accessibility events go to recordUpdate(), which collects them
// in the global list announced, and tests empty that list just before the step they watch. What is
// announced depends on whether the platform lets accessibility be switched on, so those checks ask
// QAccessible::isActive(). ScoreHelp adds a catcher for opened links and a fixed page position on
// top of the same score.
constexpr int measureCount = 44;

// Flute (staff 1), a part without any name (staff 2) and a part whose name
// holds a line feed (staff 3); 4/4 quarters, except in staff 1: measure 3
// is quarter, eighth, eighth, half; measure 4 starts with a triplet; a
// slur and a hairpin over beats 1 to 4 of measures 5 and 6; rehearsal marks
// "Bridge" (measure 25) and "5th" (measure 30); page breaks after
// measures 10, 20 and 30.
QString accessScoreXml()
{
    // The division of 480 ticks to a quarter is the base of the beats expected below: an eighth is
    // 240 ticks and a triplet eighth 160.
    QString s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"3.02\">\n<Score>\n"
                "<Division>480</Division>\n<metaTag name=\"workTitle\">Access</metaTag>\n";
    auto part = [](int id, const QString& name) {
        return QString("<Part><Staff id=\"%1\"><StaffType group=\"standard\"><name>stdNormal</name></StaffType>"
                       "</Staff><trackName>%2</trackName><Instrument><longName>%2</longName>"
                       "<trackName>%2</trackName><Channel><program value=\"73\"/></Channel></Instrument></Part>\n")
            .arg(id)
            .arg(name);
    };
    // The character reference turns into a real line feed when the XML is read, which a status bar
    // line must not show as such.
    s += part(1, "Flute") + part(2, "") + part(3, "Alto&#10;Flute");
    const QString note = "<Note><pitch>72</pitch><tpc>14</tpc></Note>";
    auto chord = [&note](const char* type) { return QString("<Chord><durationType>%1</durationType>%2</Chord>").arg(type, note); };
    for (int st = 1; st <= 3; ++st) {
        s += QString("<Staff id=\"%1\">").arg(st);
        for (int m = 1; m <= measureCount; ++m) {
            s += "<Measure><voice>";
            if (m == 1) {
                s += "<TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig>";
            }
            if (st == 1 && m == 25) {
                // The mark is written before the first chord, so it becomes an annotation of the
                // measure's first chord segment, where the text edit test looks for it.
                s += "<RehearsalMark><text>Bridge</text></RehearsalMark>";
            }
            if (st == 1 && m == 30) {
                s += "<RehearsalMark><text>5th</text></RehearsalMark>";
            }
            if (st == 1 && m == 3) {
                // The chords start at beats 1, 2, 2.5 and 3, so index 2 is the one off the beat.
                s += chord("quarter") + chord("eighth") + chord("eighth") + chord("half");
            } else if (st == 1 && m == 4) {
                // Three eighths in the time of two fill the first quarter, and three quarters
                // complete the bar: seven chords would be wrong here, six are right, with index 3
                // on beat 2.
                s += "<Tuplet><normalNotes>2</normalNotes><actualNotes>3</actualNotes><baseNote>eighth</baseNote>"
                     "</Tuplet>"
                     + chord("eighth") + chord("eighth") + chord("eighth") + "<endTuplet/>" + chord("quarter")
                     + chord("quarter") + chord("quarter");
            } else if (st == 1 && m == 5) {
                // A slur belongs to chords, so its two ends are written inside the first and the
                // fourth chord. The offsets of 3/4 and -3/4 point at each other and have to agree.
                s += "<Chord><durationType>quarter</durationType><Spanner type=\"Slur\"><Slur></Slur><next><location>"
                     "<fractions>3/4</fractions></location></next></Spanner>"
                     + note + "</Chord>" + chord("quarter") + chord("quarter")
                     + "<Chord><durationType>quarter</durationType><Spanner type=\"Slur\"><prev><location>"
                       "<fractions>-3/4</fractions></location></prev></Spanner>"
                     + note + "</Chord>";
            } else if (st == 1 && m == 6) {
                // A hairpin is written between chords instead. Its end stands before the fourth
                // chord, that is at the tick where beat 4 starts, which is why its last chord is
                // the one on beat 3.
                s += "<Spanner type=\"HairPin\"><HairPin><subtype>0</subtype></HairPin><next><location>"
                     "<fractions>3/4</fractions></location></next></Spanner>"
                     + chord("quarter") + chord("quarter") + chord("quarter")
                     + "<Spanner type=\"HairPin\"><prev><location><fractions>-3/4</fractions></location></prev>"
                       "</Spanner>"
                     + chord("quarter");
            } else {
                s += chord("quarter") + chord("quarter") + chord("quarter") + chord("quarter");
            }
            s += "</voice>";
            // The pages therefore start with measures 1, 11, 21 and 31, which the page searches of
            // the find bar rely on.
            if (st == 1 && (m == 10 || m == 20 || m == 30)) {
                s += "<LayoutBreak><subtype>page</subtype></LayoutBreak>";
            }
            s += "</Measure>";
        }
        s += "</Staff>\n";
    }
    return s + "</Score>\n</cantoVia>\n";
}

// What screen readers were sent while a test ran.
struct Announced {
    // The pointer is kept for comparison with a known widget and is not owned; the object may be
    // gone by the time the entry is read.
    QObject* object;
    QAccessible::Event type;
    QString value;
};
// Global because Qt takes the update handler as a plain function pointer, which cannot carry a
// fixture with it.
std::vector<Announced> announced;

// Runs in place of Qt's own delivery while installed and does not pass events on. The event is
// valid just during the call, so what the tests need is copied out. The cast holds because this
// event type is sent with that class; other types are recorded with an empty value.
void recordUpdate(QAccessibleEvent* e)
{
    QString value;
    if (e->type() == QAccessible::ValueChanged) {
        value = static_cast<QAccessibleValueChangeEvent*>(e)->value().toString();
    }
    announced.push_back({ e->object(), e->type(), value });
}

// Has the score open in an active window with the accessible factories and the recording handler
// installed. Tests that want announcements call screenReaderOn() themselves, so each one starts
// with accessibility off.
class ScoreAccess : public ViewRoad
{
protected:
    void SetUp() override
    {
        ViewRoad::SetUp();
        // The factories must be known before an interface is first asked for, as Qt keeps the
        // interface it made for an object.
        QAccessible::installFactory(AccessibleScoreView::ScoreViewFactory);
        QAccessible::installFactory(AccessibleSearchBox::SearchBoxFactory);
        score = openWritten("access.cvcx", accessScoreXml());
        ASSERT_NE(score, nullptr);
        view = window->currentScoreView();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // Focus checks mean nothing in a window that is not active, so the setup waits up to ten
        // seconds for it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), 10000));
        sa = ScoreAccessibility::instance();
        ASSERT_NE(sa, nullptr);
        // The accessibility object is shared by the process, so it has to point at this test's
        // window and not at that of an earlier test.
        ASSERT_EQ(sa->mainWindow(), window.get());
        // Emptied after the score is open, so the events of opening it are not counted.
        announced.clear();
        oldHandler = QAccessible::installUpdateHandler(recordUpdate);
    }
    // Undoes the setup before the base class takes the window away. gtest calls this even when
    // SetUp() stopped early; oldHandler is then still null, which gives Qt its default handling
    // back. Switching accessibility off matters to the next test, as one of them asserts that it
    // starts inactive.
    void TearDown() override
    {
        QAccessible::setActive(false);
        QAccessible::installUpdateHandler(oldHandler);
        QAccessible::removeFactory(AccessibleScoreView::ScoreViewFactory);
        QAccessible::removeFactory(AccessibleSearchBox::SearchBoxFactory);
        ViewRoad::TearDown();
    }

    // The chord or rest b (from 0) of measure m on the staff.
    Element* at(int m, int b, int staff = 0) const
    {
        // Null when there is nothing at that place. For a chord its upper note is returned,
        // because notes are what gets selected and described; a rest stands for itself.
        ChordRest* c = cr(m, b, staff);
        if (c && c->type() == ElementType::CHORD) {
            return static_cast<Chord*>(c)->upNote();
        }
        return c;
    }
    // Selects e as a command would and ends the command.
    void choose(Element* e)
    {
        // Ending the command is what brings the status text and the info up to date; after
        // select() alone they would still describe the former selection.
        score->select(e, SelectType::SINGLE, 0);
        window->endCmd();
    }
    QString status() const { return sa->statusBarLabel()->text(); }
    QString info() const { return score->accessibleInfo(); }
    // Looks through the system that holds measure m and takes a segment whose spanner starts at
    // the very start of that measure, so a spanner that begins on a later beat is not found.
    SpannerSegment* spannerSegment(int m, ElementType type) const
    {
        for (SpannerSegment* ss : measure(m)->system()->spannerSegments()) {
            if (ss->type() == type && ss->spanner()->tick() == measure(m)->tick()) {
                return ss;
            }
        }
        return nullptr;
    }
    // Tells Qt a screen reader is there; whether the platform took it (a
    // platform without an accessibility bridge stays inactive, and then
    // nothing is announced).
    static bool screenReaderOn()
    {
        QAccessible::setActive(true);
        return QAccessible::isActive();
    }
    // Leaves out the other events, such as the focus changes that moving the focus brings, so that
    // announcements can be counted exactly.
    static std::vector<Announced> valueChanges()
    {
        std::vector<Announced> v;
        for (const Announced& a : announced) {
            if (a.type == QAccessible::ValueChanged) {
                v.push_back(a);
            }
        }
        return v;
    }
    // May return null after a failed expectation, so callers assert the result.
    SearchComboBox* openFindBar()
    {
        getAction("find")->trigger();
        SearchComboBox* box = window->searchComboBox();
        EXPECT_NE(box, nullptr);
        return box;
    }

    ScoreAccessibility* sa = nullptr;
    // What was installed before, put back by TearDown().
    QAccessible::UpdateHandler oldHandler = nullptr;
};

TEST_F(ScoreAccess, BarAndBeatOfNotesMeasuresAndNothing)
{
    // A null beatText marks a row that is checked through barbeat() but not selected.
    struct Row {
        Element* e;
        int bar;
        float beat;
        const char* beatText;
    };
    // The beat is the distance from the bar's start in quarters plus one. In measure 3 the third
    // chord is 480 + 240 = 720 ticks in, so 1.5 + 1 = 2.5; the second triplet eighth is 160 ticks
    // in, so 1/3 + 1. A closing bar line is 1920 ticks in and gives 5, one more than the bar has
    // beats. Element 4 of the last segment is the bar line of the second staff, as a staff has
    // four tracks.
    const Row rows[] = {
        { at(3, 2), 3, 2.5F, "2.5" },                 // the eighth after beat 2
        { at(3, 0), 3, 1.0F, "1" },                   // a first beat
        { at(4, 1), 4, 4.0F / 3.0F, "1.33333" },      // the second triplet eighth
        { measure(7), 7, 0.0F, nullptr },             // a measure has no beat
        { at(44, 3, 2), 44, 4.0F, "4" },
        // a bar line ending a bar is in that bar, after its last beat
        { measure(12)->last()->element(0), 12, 5.0F, "5" },
        { measure(measureCount)->last()->element(4), measureCount, 5.0F, "5" },
    };
    for (const Row& r : rows) {
        ASSERT_NE(r.e, nullptr) << r.bar;
        const std::pair<int, float> bb = ScoreAccessibility::barbeat(r.e);
        EXPECT_EQ(bb.first, r.bar);
        // The triplet's beat has no exact binary value, so the floats are compared with a small
        // tolerance; in the status text it is cut to six digits.
        EXPECT_FLOAT_EQ(bb.second, r.beat) << r.bar;
        if (!r.beatText) {
            // selecting a measure selects a range
            continue;
        }
        choose(r.e);
        const QString measureText = QString("Measure: %1").arg(r.bar);
        EXPECT_TRUE(status().contains(measureText)) << qPrintable(status());
        EXPECT_TRUE(status().contains(QString("; Beat: %1").arg(r.beatText))) << qPrintable(status());
    }
    // No element gives bar 0 and beat 0, values that no real position has, since both count from
    // 1.
    const std::pair<int, float> none = ScoreAccessibility::barbeat(nullptr);
    EXPECT_EQ(none.first, 0);
    EXPECT_EQ(none.second, 0.0F);
}

TEST_F(ScoreAccess, TheFluteNoteComingFromBarTwo)
{
    // The starting point matters: moving from bar 2 to bar 3 on the same staff makes the reader's
    // text name the bar and the beat but no staff, while the status bar names all three.
    choose(at(2, 3));
    Element* e = at(3, 2);
    choose(e);
    const QString x = e->accessibleInfo();
    EXPECT_EQ(status(), x + ";  Measure: 3; Beat: 2.5; Staff: 1 (Flute)");
    QString reader = e->screenReaderInfo() + " Measure: 3; Beat: 2.5  " + e->accessibleExtraInfo();
    // The reader's text is the same wording without colons and semicolons, so "Measure: 3; Beat:
    // 2.5" is told as "Measure 3 Beat 2.5".
    reader.remove(':').remove(';');
    EXPECT_EQ(info(), reader);
    EXPECT_FALSE(info().contains(':'));
    EXPECT_FALSE(info().contains(';'));
}

TEST_F(ScoreAccess, ScreenReaderNamesOnlyWhatChanged)
{
    // The last chord of bar 2, so that the next chord is the first of bar 3.
    choose(at(2, 3));
    // the next chord, by the command: the bar changes, the staff does not
    getAction("next-chord")->trigger();
    ASSERT_EQ(score->selection().element(), at(3, 0));
    EXPECT_TRUE(info().contains("Measure 3 Beat 1")) << qPrintable(info());
    EXPECT_FALSE(info().contains("Staff")) << qPrintable(info());
    EXPECT_TRUE(status().contains("Staff: 1 (Flute)")) << qPrintable(status());

    // the same bar on the nameless staff: staff and beat, not the bar
    choose(at(3, 0, 1));
    // The bar is left out because the former selection was in bar 3 too. The beat is told although
    // it is 1 again, and the status bar still shows the bar.
    EXPECT_FALSE(info().contains("Measure")) << qPrintable(info());
    EXPECT_TRUE(info().contains("Beat 1")) << qPrintable(info());
    // The two texts treat a missing name differently: the reader hears "(Unnamed)", the status bar
    // stops after the number.
    EXPECT_TRUE(info().contains("Staff 2 (Unnamed)")) << qPrintable(info());
    EXPECT_TRUE(status().endsWith("; Staff: 2")) << qPrintable(status());
    EXPECT_TRUE(status().contains("Measure: 3")) << qPrintable(status());

    // a line feed in the part's name is a blank
    choose(at(3, 0, 2));
    EXPECT_TRUE(status().endsWith("Staff: 3 (Alto Flute)")) << qPrintable(status());
    EXPECT_TRUE(info().contains("Staff 3 (Alto Flute)")) << qPrintable(info());
}

// Both spanners cover beats 1 to 4 of their bar in the file. The slur ends on the chord of beat 4
// and is told so. The hairpin's end is the tick where beat 4 begins, so the last chord it covers
// is that of beat 3.
TEST_F(ScoreAccess, SlursKeepTheirEndOtherSpannersEndOneChordEarlier)
{
    struct Row {
        int m;
        ElementType segmentType;
        const char* ends;
    };
    for (const Row& r : { Row { 5, ElementType::SLUR_SEGMENT, "End Measure: 5; End Beat: 4" },
                          Row { 6, ElementType::HAIRPIN_SEGMENT, "End Measure: 6; End Beat: 3" } }) {
        SpannerSegment* ss = spannerSegment(r.m, r.segmentType);
        ASSERT_NE(ss, nullptr) << r.m;
        choose(ss);
        // A spanner gets a start and an end in place of a single bar and beat.
        EXPECT_TRUE(status().contains(QString("Start Measure: %1; Start Beat: 1; ").arg(r.m) + r.ends))
            << qPrintable(status());
        EXPECT_TRUE(status().contains("Staff: 1 (Flute)"));
    }
}

TEST_F(ScoreAccess, ListsRangesAndNoSelection)
{
    score->select(at(8, 0), SelectType::SINGLE, 0);
    // Adding a second note turns the single selection into a list, which is described by its kind
    // alone, without a position.
    score->select(at(9, 0), SelectType::ADD, 0);
    window->endCmd();
    EXPECT_EQ(status(), "List Selection");
    EXPECT_EQ(info(), "List Selection");

    // Measures 8 to 31 on all three staves. The end is told as the last beat inside the range,
    // measure 31 beat 4, not as the start of measure 32.
    selectRange(8, 31, 0, 2);
    ASSERT_TRUE(score->selection().isRange());
    window->endCmd();
    EXPECT_EQ(status(), "Range Selection Start Measure: 8; Start Beat: 1 End Measure: 31; End Beat: 4");
    EXPECT_EQ(info(), "Range Selection Start Measure 8 Start Beat 1 End Measure 31 End Beat 4");

    score->deselectAll();
    window->endCmd();
    // With nothing selected the two texts part: the label is empty, but a reader is told so in
    // words.
    EXPECT_EQ(status(), "");
    EXPECT_EQ(info(), "No selection");
}

TEST_F(ScoreAccess, TextEditKeepsTheLabelAndEmptiesTheInfo)
{
    Element* mark = nullptr;
    // A rehearsal mark is not a chord or rest, so at() cannot give it; it is looked up among the
    // annotations of the measure's first chord segment.
    for (Element* a : measure(25)->first(SegmentType::ChordRest)->annotations()) {
        if (a->type() == ElementType::REHEARSAL_MARK) {
            mark = a;
        }
    }
    ASSERT_NE(mark, nullptr);
    score->select(mark, SelectType::SINGLE, 0);
    view->startEditMode(mark);
    ASSERT_TRUE(view->canzoState() & STATE_TEXT_EDIT);
    // Called directly because entering edit mode ends no command here. While text is edited the
    // info must be empty, but the label keeps describing the mark.
    sa->updateAccessibilityInfo();
    EXPECT_TRUE(status().startsWith(mark->accessibleInfo() + ";  Measure: 25")) << qPrintable(status());
    EXPECT_EQ(info(), "");
    // Leaves the edit mode, so that the fixture does not close a score whose text is still being
    // edited.
    view->cmd("escape");
}

TEST_F(ScoreAccess, MakeReadableOnlyForAScreenReader)
{
    // The flat and the sharp sign. With accessibility off the text must come back unchanged, so
    // the inactive case has to be checked before screenReaderOn() is called.
    const QString flat = QString("B") + QChar(0x266D) + " and C" + QChar(0x266F);
    ASSERT_FALSE(QAccessible::isActive());
    EXPECT_EQ(ScoreAccessibility::makeReadable(flat), flat);
    if (!screenReaderOn()) {
        GTEST_SKIP() << "the platform has no accessibility bridge to switch on";
    }
    EXPECT_EQ(ScoreAccessibility::makeReadable(flat), "B flat and C sharp");
    // The double flat lies beyond U+FFFF and takes two QChars, so the text is built from UCS-4,
    // and a replacement that goes by single characters would miss it. Each sign becomes a word
    // with a blank before it.
    EXPECT_EQ(ScoreAccessibility::makeReadable(QString::fromUcs4(U"E\U0001D12B")), "E double flat");
}

TEST_F(ScoreAccess, TheViewAnswersScreenReaders)
{
    // The result is not needed: the interface is asked directly and has to answer whether or not
    // the platform took the switch.
    screenReaderOn();
    choose(at(12, 1));
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(view);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::StaticText);
    EXPECT_EQ(iface->childCount(), 0);
    EXPECT_TRUE(iface->state().focusable);
    EXPECT_EQ(iface->text(QAccessible::Name), score->title());
    EXPECT_FALSE(score->title().isEmpty());
    EXPECT_EQ(iface->text(QAccessible::Value), info());
    QAccessibleValueInterface* value = iface->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->currentValue().toString(), info());
    // a pending message is told once, before the info
    score->setAccessibleMessage("Staccato added");
    // Reading the description uses the message up, so the same question asked again gives the info
    // alone. The order of these two lines is the check.
    EXPECT_EQ(iface->text(QAccessible::Description), "Staccato added, " + info());
    EXPECT_EQ(iface->text(QAccessible::Description), info());
    // Text set from outside loses its colons and semicolons like the info the program makes.
    value->setCurrentValue(QString("a: b; c"));
    EXPECT_EQ(info(), "a b c");
}

TEST_F(ScoreAccess, UpdateSendsOneValueChangeAndTakesTheFocus)
{
    screenReaderOn();
    // the find bar keeps the focus, a toolbar button does not
    SearchComboBox* box = openFindBar();
    ASSERT_NE(box, nullptr);
    box->setFocus();
    QApplication::processEvents();
    // Either widget may report the focus, as the line edit inside the combo box takes the typing.
    ASSERT_TRUE(box->hasFocus() || box->lineEdit()->hasFocus());
    // No command is ended here, so the one update below is the only source of a value change and
    // the count of 1 is exact.
    score->select(at(14, 2), SelectType::SINGLE, 0);
    announced.clear();
    sa->updateAccessibilityInfo();
    EXPECT_TRUE(info().contains("Measure 14 Beat 3")) << qPrintable(info());
    if (QAccessible::isActive()) {
        std::vector<Announced> values = valueChanges();
        ASSERT_EQ(values.size(), 1u);
        EXPECT_EQ(values[0].object, view);
        EXPECT_EQ(values[0].value, info());
    }
    // The user is still typing in the find bar, so the update must leave the focus there.
    EXPECT_NE(QApplication::focusWidget(), view);

    window->endSearch();
    auto tools = window->findChildren<AccessibleToolButton*>();
    ASSERT_FALSE(tools.isEmpty());
    // Now the focus is on a toolbar button, from where the update has to bring it to the view. The
    // selection is unchanged, and it is announced again all the same.
    tools.front()->setFocus();
    QApplication::processEvents();
    announced.clear();
    sa->updateAccessibilityInfo();
    EXPECT_EQ(valueChanges().size(), QAccessible::isActive() ? 1u : 0u);
    EXPECT_EQ(QApplication::focusWidget(), view);
}

TEST_F(ScoreAccess, ToolButtonsTabColouriseAndClickOnReturn)
{
    QAction* a = getAction("play");
    ASSERT_NE(a, nullptr);
    QToolBar bar;
    auto b = new AccessibleToolButton(&bar, a);
    bar.addWidget(b);
    auto other = new QLineEdit(&bar);
    bar.addWidget(other);
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    EXPECT_EQ(b->focusPolicy(), Qt::TabFocus);
    EXPECT_EQ(b->accessibleName(), a->text());
    EXPECT_EQ(b->accessibleDescription(), a->toolTip());

    bar.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&bar, 10000));
    // The other widget takes the focus before each try, since setting the focus on a widget that
    // has it already sends no focus event. A mouse focus leaves the button plain, a tab focus
    // colours it, and losing the focus removes the effect.
    other->setFocus(Qt::OtherFocusReason);
    b->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(b->graphicsEffect(), nullptr);
    other->setFocus(Qt::OtherFocusReason);
    b->setFocus(Qt::TabFocusReason);
    EXPECT_NE(qobject_cast<QGraphicsColorizeEffect*>(b->graphicsEffect()), nullptr);
    other->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(b->graphicsEffect(), nullptr);

    for (Qt::Key key : { Qt::Key_Return, Qt::Key_Enter }) {
        // A fresh spy for each key. wait() returns true for a signal that arrives after it was
        // called, so the click has to come from the event loop and not from within sendEvent().
        QSignalSpy clicked(b, &QToolButton::clicked);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(b, &press);
        EXPECT_TRUE(clicked.wait(1000)) << key;
    }
}

// The text is typed key by key and each key starts a search, so a row ends where its last
// successful step led. A failed search leaves the selection alone, with one exception: a measure
// number beyond the end selects the last measure and still counts as not found.
TEST_F(ScoreAccess, FindBarGoesToMeasuresPagesAndMarks)
{
    screenReaderOn();
    SearchComboBox* box = openFindBar();
    ASSERT_NE(box, nullptr);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(box);
    ASSERT_NE(iface, nullptr);
    struct Row {
        const char* text;
        SearchComboBox::SearchType type;
        bool found;
        int measure;   // of the selected note afterwards
    };
    // The order of the rows counts. "B" goes to measure 25, and the five failing rows after it
    // stay there. "p1a" passes through "p1" and stays on page 1, though its last search was for a
    // mark and failed. Page letters work in either case, and "p" or "r" without a number is
    // searched as a mark.
    const Row rows[] = {
        { "12", SearchComboBox::ByMeasure, true, 12 },
        { "p3", SearchComboBox::ByPage, true, 21 },
        { "P2", SearchComboBox::ByPage, true, 11 },
        { "r5", SearchComboBox::ByRehearsalMark, true, 30 },
        { "B", SearchComboBox::ByRehearsalMark, true, 25 },
        { "0", SearchComboBox::ByRehearsalMark, false, 25 },
        { "-2", SearchComboBox::ByRehearsalMark, false, 25 },
        { "px", SearchComboBox::ByRehearsalMark, false, 25 },
        { "p", SearchComboBox::ByRehearsalMark, false, 25 },
        { "r", SearchComboBox::ByRehearsalMark, false, 25 },
        // "p1" went to page 1 on the way
        { "p1a", SearchComboBox::ByRehearsalMark, false, 1 },
        { "99", SearchComboBox::ByMeasure, false, 44 },
    };
    for (const Row& r : rows) {
        QSignalSpy finished(box, &SearchComboBox::currentSearchFinished);
        box->lineEdit()->clear();
        QTest::keyClicks(box->lineEdit(), r.text);
        EXPECT_EQ(box->searchType(), r.type) << r.text;
        EXPECT_EQ(box->found(), r.found) << r.text;
        // At least one, not exactly one, as "12" already searches for "1" on the way.
        EXPECT_GE(finished.count(), 1) << r.text;
        Element* sel = score->selection().element();
        ASSERT_NE(sel, nullptr) << r.text;
        // no() counts measures from 0, the rows from 1.
        EXPECT_EQ(sel->findMeasure()->no() + 1, r.measure) << r.text;
        const QString value = iface->text(QAccessible::Value);
        EXPECT_EQ(value.contains("Not found "), !r.found) << r.text << " " << qPrintable(value);
        EXPECT_TRUE(value.endsWith(info())) << r.text;
    }
    box->lineEdit()->clear();
    QTest::keyClicks(box->lineEdit(), "12");
    EXPECT_EQ(iface->text(QAccessible::Value), "Measure 12 " + info());
    EXPECT_TRUE(info().contains("Measure 12")) << qPrintable(info());

    // the value of each search is announced
    announced.clear();
    box->lineEdit()->clear();
    QTest::keyClicks(box->lineEdit(), "7");
    // Typing also brings other events, so the list is searched for one from the box with this
    // exact value instead of being counted. If accessibility is inactive, none may come.
    bool told = false;
    for (const Announced& a : announced) {
        told = told || (a.object == box && a.value == "Measure 7 " + info());
    }
    EXPECT_EQ(told, QAccessible::isActive());

    // an empty text searches nothing
    QSignalSpy finished(box, &SearchComboBox::currentSearchFinished);
    box->lineEdit()->clear();
    EXPECT_EQ(finished.count(), 0);
    EXPECT_EQ(box->searchType(), SearchComboBox::NotSearched);
    EXPECT_EQ(iface->text(QAccessible::Value), "");
}

TEST_F(ScoreAccess, FindBarWithoutAScoreDoesNothing)
{
    // The bar is opened while the score is still shown and loses its view afterwards; typing must
    // then start no search and not fail on the missing view.
    SearchComboBox* box = openFindBar();
    ASSERT_NE(box, nullptr);
    window->setCurrentScoreView(static_cast<ScoreView*>(nullptr));
    QSignalSpy finished(box, &SearchComboBox::currentSearchFinished);
    QTest::keyClicks(box->lineEdit(), "12");
    EXPECT_EQ(finished.count(), 0);
    EXPECT_EQ(box->searchType(), SearchComboBox::NotSearched);
}

using CvTest::UrlCatcher;

// Catches the links that help opens, so that no browser starts and tests can read the address.
class ScoreHelp : public ScoreAccess
{
protected:
    void SetUp() override
    {
        ScoreAccess::SetUp();
        // From here on Qt hands https links to the catcher's open slot instead of the desktop.
        QDesktopServices::setUrlHandler("https", &catcher, "open");
        // At a fixed zoom the page is moved so that its corner lies 20 from the left and 10 from
        // the top of the view. That leaves a strip of empty canvas on the left, where the point
        // (5, 5) lies.
        view->setLogicalZoom(ZoomIndex::ZOOM_100, 1.0, QPointF());
        const Page* page = score->pages().front();
        view->setOffset(20.0 - page->pos().x(), 10.0 - page->pos().y());
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The catcher is a member and dies after this call, so Qt must have let go of it by then.
        QDesktopServices::unsetUrlHandler("https");
        ScoreAccess::TearDown();
    }
    // Moves the mouse over the view's point and presses F1.
    void f1At(const QPoint& p)
    {
        // The move goes straight into the window's event filter, so the position that help looks
        // at is the one given here, wherever the real pointer is.
        QMouseEvent me(QEvent::MouseMove, p, view->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        window->eventFilter(view, &me);
        getAction("help")->trigger();
    }
    // Callers check the number of links first, as the index has to exist.
    QString tagOf(size_t i) const { return QUrlQuery(catcher.urls.at(i)).queryItemValue("tag"); }

    UrlCatcher catcher;
};

TEST_F(ScoreHelp, F1OverCanvasAndNote)
{
    // empty canvas left of the page
    f1At(QPoint(5, 5));
    ASSERT_EQ(catcher.urls.size(), 1u);
    EXPECT_EQ(tagOf(0), "scoreview");

    Note* n = static_cast<Note*>(at(1, 1));
    const QPoint onNote = view->toPhysical(n->canvasBoundingRect().center()).toPoint();
    // Makes sure that the point really hits the note, so that a wrong tag below cannot be blamed
    // on a missed target.
    ASSERT_EQ(view->elementNear(view->toLogical(QPointF(onNote))), n);
    f1At(onNote);
    ASSERT_EQ(catcher.urls.size(), 2u);
    const QUrl u = catcher.urls[1];
    EXPECT_EQ(u.scheme(), "https");
    EXPECT_EQ(u.path(), "/redirect/help");
    const QUrlQuery q(u);
    EXPECT_EQ(q.queryItemValue("tag"), "element:note");
    EXPECT_EQ(q.queryItemValue("locale"), window->getLocaleISOCode());
    EXPECT_FALSE(q.queryItemValue("locale").isEmpty());
    // The single query items say nothing about their order; this line fixes the path, the tag and
    // the locale in sequence.
    EXPECT_TRUE(u.toString().contains("/redirect/help?tag=element:note&locale=" + window->getLocaleISOCode()));
    EXPECT_EQ(q.queryItemValue("utm_medium"), "contextual");
    EXPECT_EQ(q.queryItemValue("utm_term"), "element:note");
    EXPECT_EQ(q.queryItemValue("utm_source"), "desktop");
    EXPECT_EQ(q.queryItemValue("utm_campaign"), "Cantovia" + Cantovia::fullVersion());
}

TEST_F(ScoreHelp, OutsideEveryWindowNothingOpens)
{
    // The local position is inside the view, but the global one is far off any window, and help
    // has to go by the global one.
    QMouseEvent me(QEvent::MouseMove, QPoint(0, 0), QPointF(-5000, -5000), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
    window->eventFilter(view, &me);
    getAction("help")->trigger();
    EXPECT_TRUE(catcher.urls.empty());
    window->showHelp(QString());
    EXPECT_TRUE(catcher.urls.empty());
}

TEST_F(ScoreHelp, ContextMenuTagsAreLowerCase)
{
    // Element names come in mixed case, as in "KeySig", while the tags in the help address are
    // lower case, so the window converts them.
    window->showHelp("element:KeySig");
    ASSERT_EQ(catcher.urls.size(), 1u);
    EXPECT_EQ(tagOf(0), "element:keysig");
}

}  // namespace tst_scoreaccessibility

