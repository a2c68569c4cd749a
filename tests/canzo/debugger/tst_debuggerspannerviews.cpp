// The debugger's views of slurs, ties, lines and their segments, on a laid
// out score of slurs and lines and on spanners kept outside a score.

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStringList>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include "notes/chord.h"
#include "debugger/debugger.h"
#include "debugger/debugforms.h"
#include "debugger/ottavaview.h"
#include "debugger/slurtieview.h"
#include "debugger/slursegmentview.h"
#include "debugger/spannerview.h"
#include "debugger/textlineview.h"
#include "debugger/tieview.h"
#include "debugger/voltaview.h"
#include "edit/editdata.h"
#include "spanners/hairpin.h"
#include "model/masterscore.h"
#include "notes/note.h"
#include "spanners/sline.h"
#include "spanners/slur.h"
#include "spanners/slurtie.h"
#include "spanners/spanner.h"
#include "maps/spannermap.h"
#include "spanners/tie.h"
#include "undo/undo.h"
#include "debuggerscores.h"
#include "debuggerviewtest.h"

namespace tst_debuggerspannerviews {

using namespace Cv;
using namespace CvTest;

// Google Test builds a new fixture object for each test, so the window and the lines score both
// start as null there, are made on first use and then shared by the rest of that test. Elements
// taken from lines() therefore belong to one score for the whole test and can be compared by
// pointer.
class DebuggerSpannerViews : public DebuggerViews
{
protected:
    void TearDown() override
    {
        // The window still points at the element it showed last, so it goes before the base class
        // cleans up what the test used.
        debugger.reset();
        DebuggerViews::TearDown();
    }
    MasterScore* lines()
    {
        // Loaded on first use and kept. A second load would give other elements, and pointers
        // taken earlier would no longer match.
        if (!_lines) {
            _lines = load(spannersScoreXml(), "lines.cvcx");
        }
        return _lines;
    }
    // The spanners of a type in the score, by start tick.
    static std::vector<Spanner*> spanners(Score* s, ElementType t)
    {
        std::vector<Spanner*> l;
        // The map's values are the spanners and its keys their start ticks, so two lines of one
        // type come out in playing order. Ties are not looked up here but through their start
        // note, see tie().
        for (const auto& entry : s->spannerMap().map()) {
            if (entry.second->type() == t) {
                l.push_back(entry.second);
            }
        }
        return l;
    }
    Spanner* first(ElementType t)
    {
        const std::vector<Spanner*> l = spanners(lines(), t);
        // An ASSERT needs a void function, so a missing spanner is recorded as a failure and
        // handed on as null. The number printed is the element type's value.
        EXPECT_FALSE(l.empty()) << int(t);
        return l.empty() ? nullptr : l.front();
    }
    // The tie is found by position: measure 6, first chord or rest segment, track 0, first note.
    // The casts are unchecked, so the score has to keep a chord there.
    Tie* tie()
    {
        Segment* seg = measure(lines(), 6)->first(SegmentType::ChordRest);
        Tie* t = static_cast<Chord*>(seg->element(0))->notes().front()->tieFor();
        EXPECT_NE(t, nullptr);
        return t;
    }
    // The debugger, shown on the score.
    Debugger* shown(Score* s)
    {
        // Later calls reuse the window and hand it the score again, even a different one. Its
        // history and views carry on, which is what lets a test compare views it got from separate
        // calls.
        if (!debugger) {
            debugger = std::make_unique<Debugger>();
            debugger->resize(1400, 900);
        }
        debugger->updateList(s);
        debugger->show();
        // Mouse clicks need widgets that are on screen and have their geometry, so the call
        // returns after the window is exposed or the wait has run out.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(debugger.get()));
        return debugger.get();
    }
    // Showing another type of element can change the current page, so ask again after a
    // setElement() instead of keeping the old pointer. Needs shown() first, as the window is null
    // until then.
    QWidget* shownView() const { return debugger->findChild<QStackedWidget*>("stack")->currentWidget(); }
    static void clickButton(QWidget* view, const char* name)
    {
        // A missing button ends this helper but not the calling test, which goes on with its next
        // line.
        auto b = field<QPushButton>(view, name);
        ASSERT_NE(b, nullptr);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    static QStringList entries(QWidget* view)
    {
        QStringList l;
        auto t = field<QTreeWidget>(view, "segments");
        // The names come from the first column. Without a list called "segments" the loop does not
        // run and the result is empty, the same as for an empty list.
        for (int i = 0; t && i < t->topLevelItemCount(); ++i) {
            l << t->topLevelItem(i)->text(0);
        }
        return l;
    }

    std::unique_ptr<Debugger> debugger;
    MasterScore* _lines = nullptr;
};

// Every row is run twice, first with the spanner and then with its first segment. Views are told
// apart by class name, and their forms by object name and height in the view.
TEST_F(DebuggerSpannerViews, EachSpannerAndSegmentTypeGetsItsViewWithItsFormsInOrder)
{
    // These are object names, listed from top to bottom. Each longer list starts with the common
    // forms, so the order also says that a special form comes below the general ones.
    const QStringList spannerForms { "ElementBase", "SpannerBase" };
    const QStringList lineForms = spannerForms + QStringList { "SLineBase", "TextLineBase" };
    const QStringList segmentForms { "ElementBase", "LineSegmentBase" };
    // The volta is in the main score and the other spanners in the lines score, which is why the
    // loop calls shown() with the spanner's own score.
    Spanner* volta = spanners(main(), ElementType::VOLTA).front();
    const struct {
        Spanner* spanner;
        const char* view;
        QStringList forms;
        const char* segmentView;
        QStringList segmentForms;
    } cases[] = {
        { first(ElementType::TRILL), "Cv::SpannerView", spannerForms, "Cv::LineSegmentView", segmentForms },
        { first(ElementType::HAIRPIN), "Cv::HairpinView", spannerForms + QStringList { "SLineBase", "HairpinBase" },
          "Cv::LineSegmentView", segmentForms },
        { first(ElementType::SLUR), "Cv::SlurTieView", spannerForms + QStringList { "SlurTieBase" },
          "Cv::SlurSegmentView", { "ElementBase", "SlurSegment" } },
        { tie(), "Cv::TieView", spannerForms + QStringList { "SlurTieBase", "TieBase" }, "Cv::TieSegmentView",
          { "ElementBase", "TieSegment" } },
        { first(ElementType::TEXT_LINE), "Cv::TextLineView", lineForms, "Cv::TextLineSegmentView", segmentForms },
        { first(ElementType::PEDAL), "Cv::TextLineView", lineForms, "Cv::TextLineSegmentView", segmentForms },
        { first(ElementType::OTTAVA), "Cv::OttavaView", lineForms, "Cv::TextLineSegmentView", segmentForms },
        { volta, "Cv::VoltaView", lineForms, "Cv::VoltaSegmentView", segmentForms },
    };
    std::vector<QWidget*> views;
    for (const auto& c : cases) {
        ASSERT_NE(c.spanner, nullptr) << c.view;
        // front() below needs at least one segment, and a spanner has none until it is laid out.
        ASSERT_FALSE(c.spanner->spannerSegments().empty()) << c.view;
        Debugger* d = shown(c.spanner->score());
        for (Element* e : { static_cast<Element*>(c.spanner), static_cast<Element*>(c.spanner->spannerSegments().front()) }) {
            const bool isSegment = e != c.spanner;
            d->setElement(e);
            ASSERT_EQ(d->element(), e) << c.view;
            QWidget* v = shownView();
            views.push_back(v);
            EXPECT_STREQ(v->metaObject()->className(), isSegment ? c.segmentView : c.view) << e->name();
            // the forms stacked top to bottom
            QApplication::processEvents();
            const QStringList& forms = isSegment ? c.segmentForms : c.forms;
            // Starting at -1 lets the first form sit at height 0. The comparison is strict: tops
            // at 0, 200 and 320 pass, while two forms at the same height fail.
            int y = -1;
            for (const QString& f : forms) {
                QWidget* w = v->findChild<QWidget*>(f);
                ASSERT_NE(w, nullptr) << e->name() << " " << qPrintable(f);
                const int at = w->mapTo(v, QPoint()).y();
                EXPECT_GT(at, y) << e->name() << " " << qPrintable(f);
                y = at;
            }
            // Checks absence as well as presence. For the hairpin exactly SLineBase and
            // HairpinBase may be found among these five, for the trill and for all the segments
            // none.
            for (const char* other : { "SLineBase", "HairpinBase", "TextLineBase", "SlurTieBase", "TieBase" }) {
                EXPECT_EQ(v->findChild<QWidget*>(other) != nullptr, forms.contains(other)) << e->name() << " " << other;
            }
        }
    }
    // one view per element type: a pedal's is not a text line's
    EXPECT_NE(views[8], views[10]);
    // Each row adds two views, so row r has its spanner's at 2r and its segment's at 2r + 1. The
    // text line is row 4 (8 and 9) and the pedal row 5 (10 and 11). Their class names are equal,
    // so only the pointers can tell them apart.
    EXPECT_NE(views[9], views[11]);
}

TEST_F(DebuggerSpannerViews, SpannerFormShowsTheStartTickTheRoundedLengthAndTheSegments)
{
    MasterScore* s = lines();
    // The start is shown as the fraction's two parts, the length in ticks with 1920 to a whole
    // note. So 3/8 gives 720 and 1/3 gives 640, 1/3840 is 0.5 and shows 1, -1/4 is -480 and stops
    // at 0, and 1000 whole notes are 1920000 and stop at 999999.
    const struct {
        Fraction tick;
        Fraction ticks;
        int tickZ;
        int tickN;
        int shown;
    } cases[] = {
        { Fraction(9, 4), Fraction(3, 8), 9, 4, 720 },
        { Fraction(0, 1), Fraction(1, 3), 0, 1, 640 },
        { Fraction(1, 2), Fraction(1, 3840), 1, 2, 1 },  // half a tick rounds away from zero
        { Fraction(1, 2), Fraction(-1, 4), 1, 2, 0 },    // a negative length shows the minimum
        { Fraction(1, 2), Fraction(1000, 1), 1, 2, 999999 },
    };
    // One view takes all the slurs in turn, so a field that was not refilled would still show the
    // value of the row before.
    SlurTieView view;
    for (const auto& c : cases) {
        Slur* slur = keep(new Slur(s));
        slur->setTick(c.tick);
        slur->setTicks(c.ticks);
        slur->setTrack2(3);
        view.setElement(slur);
        EXPECT_EQ(spin(&view, "tickZ"), c.tickZ) << c.shown;
        EXPECT_EQ(spin(&view, "tickN"), c.tickN) << c.shown;
        EXPECT_EQ(spin(&view, "ticks"), c.shown) << c.shown;
        EXPECT_EQ(spin(&view, "track2"), 3);
    }
    // not laid out: no segments, nothing to jump to, a click in the list does nothing
    EXPECT_TRUE(entries(&view).isEmpty());
    EXPECT_FALSE(enabled(&view, "startElement"));
    EXPECT_FALSE(enabled(&view, "endElement"));
    view.resize(800, 900);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QSignalSpy spy(&view, &ShowElementBase::elementChanged);
    auto list = field<QTreeWidget>(&view, "segments");
    // The point lies where a first entry would be. With an empty list there is no item under it
    // and so nothing to emit.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 5));
    EXPECT_EQ(spy.count(), 0);

    // laid out: the trill of measure 2, a whole measure long, one segment
    Spanner* trill = first(ElementType::TRILL);
    SpannerView sv;
    sv.setElement(trill);
    // Measure 2 starts one whole note into the score, at 1/1, so both parts of the fraction are 1.
    EXPECT_EQ(spin(&sv, "tickZ"), 1);
    EXPECT_EQ(spin(&sv, "tickN"), 1);
    EXPECT_EQ(spin(&sv, "ticks"), 1920);
    // The value of the anchor is used directly as the index, so the entries of the box have to
    // stay in the order of the enumeration.
    EXPECT_EQ(field<QComboBox>(&sv, "anchor")->currentIndex(), int(trill->anchor()));
    EXPECT_EQ(entries(&sv), QStringList { "TrillSegment" });
    EXPECT_TRUE(enabled(&sv, "startElement"));
    QSignalSpy jumps(&sv, &ShowElementBase::elementChanged);
    clickButton(&sv, "startElement");
    clickButton(&sv, "endElement");
    // Fatal, because the lines below read the second recorded signal.
    ASSERT_EQ(jumps.count(), 2);
    EXPECT_EQ(spyTarget(jumps, 0), trill->startElement());
    EXPECT_EQ(spyTarget(jumps, 1), trill->endElement());
}

TEST_F(DebuggerSpannerViews, LinesShowTheirOwnValues)
{
    auto hairpin = static_cast<Hairpin*>(first(ElementType::HAIRPIN));
    Debugger* d = shown(lines());
    d->setElement(hairpin);
    EXPECT_EQ(spin(shownView(), "veloChange"), 23);
    EXPECT_FALSE(checked(shownView(), "diagonal"));
    hairpin->setDiagonal(true);
    // Changing the hairpin does not by itself go through the window. Leaving for the segment and
    // coming back fills the form again from the changed element.
    d->setElement(hairpin->spannerSegments().front());
    d->setElement(hairpin);
    EXPECT_TRUE(checked(shownView(), "diagonal"));

    Spanner* textLine = first(ElementType::TEXT_LINE);
    d->setElement(textLine);
    // Half a unit of the second decimal, which is as far as a value rounded to two decimals can be
    // off.
    EXPECT_NEAR(dspin(shownView(), "lineWidth"), static_cast<SLine*>(textLine)->lineWidth(), 0.005);
    EXPECT_EQ(entries(shownView()), (QStringList { "TextLineSegment", "TextLineSegment" })) << "two systems";

    auto slur = static_cast<SlurTie*>(first(ElementType::SLUR));
    slur->setSlurDirection(Direction::DOWN);
    d->setElement(slur);
    // Compared with the slur's own flag and not with a fixed value, since no layout is asked for
    // after the direction is set.
    EXPECT_EQ(checked(shownView(), "upFlag"), slur->up());
    EXPECT_EQ(field<QComboBox>(shownView(), "direction")->currentIndex(), 2);
}

TEST_F(DebuggerSpannerViews, GripGridShowsGrips0241ClampedWithTwoDecimals)
{
    const struct {
        SlurTieSegment* segment;
        const char* title;
        const char* button;
    } cases[] = {
        { static_cast<SlurTieSegment*>(first(ElementType::SLUR)->spannerSegments().front()), "SlurSegment", "SlurTie" },
        { static_cast<SlurTieSegment*>(tie()->spannerSegments().front()), "TieSegment", "Tie" },
    };
    for (const auto& c : cases) {
        SlurTieSegment* seg = c.segment;
        for (int g = 0; g < SlurTieSegment::GRIPS; ++g) {
            // Each value contains the number of its grip, so a row that shows the wrong grip
            // cannot match. Grip 2 gets the position 20.25, 21 and the offset 2.5, -2.
            seg->ups(Grip(g)).p = QPointF(g * 10 + 0.25, g * 10 + 1);
            seg->ups(Grip(g)).off = QPointF(g + 0.5, -g);
        }
        Debugger* d = shown(seg->score());
        d->setElement(seg);
        QWidget* v = shownView();
        ASSERT_NE(v->findChild<QGroupBox*>(), nullptr);
        EXPECT_EQ(field<QPushButton>(v, "slurTie")->text(), c.button);
        bool titled = false;
        // The view also has the group box of the common form, so it is enough that one of them
        // carries the title.
        for (QGroupBox* b : v->findChildren<QGroupBox*>()) {
            titled |= b->title() == c.title;
        }
        EXPECT_TRUE(titled) << c.title;
        // The rows do not follow the order of the grips: row 3 shows grip 4 and has to read 40.25
        // in up3px, row 4 shows grip 1. Grip 3 is set above as well but belongs to none of these
        // rows.
        const int rows[] = { 0, 2, 4, 1 };
        for (int r = 0; r < 4; ++r) {
            // Joins row and column to the field's name, r = 2 and "px" giving "up3px". The byte
            // array is a temporary that lives to the end of the full expression, long enough for
            // the constData() passed on below.
            auto box = [&](const char* column) {
                return QString("up%1%2").arg(r + 1).arg(column).toLatin1();
            };
            const int g = rows[r];
            EXPECT_DOUBLE_EQ(dspin(v, box("px").constData()), g * 10 + 0.25) << c.title << r;
            EXPECT_DOUBLE_EQ(dspin(v, box("py").constData()), g * 10 + 1) << c.title << r;
            EXPECT_DOUBLE_EQ(dspin(v, box("ox").constData()), g + 0.5) << c.title << r;
            EXPECT_DOUBLE_EQ(dspin(v, box("oy").constData()), -g) << c.title << r;
            EXPECT_TRUE(field<QDoubleSpinBox>(v, box("px").constData())->isReadOnly());
        }
        // two decimals; values up to 999999 held, beyond them clamped
        seg->ups(Grip::START).p = QPointF(150.5, 999999);
        seg->ups(Grip::START).off = QPointF(-2000000, 5000000);
        // The same number goes into the first and the second row to show their different lower
        // limits, -1000000 and -999999.
        seg->ups(Grip::CONTROL1).off = QPointF(-2000000, 0);
        d->setElement(seg->spanner());
        d->setElement(seg);
        v = shownView();
        // Read as text because the number alone could not show the trailing zero.
        EXPECT_EQ(text(v, "up1px"), "150.50");
        EXPECT_DOUBLE_EQ(dspin(v, "up1py"), 999999);
        EXPECT_DOUBLE_EQ(dspin(v, "up1ox"), -1000000) << "the first offset reaches one further";
        EXPECT_DOUBLE_EQ(dspin(v, "up1oy"), 999999);
        EXPECT_DOUBLE_EQ(dspin(v, "up2ox"), -999999);

        const int steps = d->backCount();
        clickButton(v, "slurTie");
        EXPECT_EQ(d->element(), seg->spanner()) << c.title;
        EXPECT_EQ(d->backCount(), steps + 1);
    }
}

TEST_F(DebuggerSpannerViews, LineSegmentShownAfterOthersJumpsToItsLineOnce)
{
    const std::vector<Spanner*> textLines = spanners(lines(), ElementType::TEXT_LINE);
    ASSERT_EQ(textLines.size(), 2u);
    const std::vector<SpannerSegment*>& first = textLines[0]->spannerSegments();
    ASSERT_EQ(first.size(), 2u);
    SpannerSegment* last = textLines[1]->spannerSegments().front();
    // A value the other segments do not have. A form that kept the numbers of the segment before
    // would be seen when the next one is shown.
    first[1]->setOffset2(QPointF(2.5, -1.25));
    Debugger* d = shown(lines());

    // the begin and end segments, then the second line's segment
    const struct {
        SpannerSegment* segment;
        // The expected index in the segment type box: 1 for the begin segment, 3 for the end
        // segment and 0 for the segment of the second line.
        int type;
    } shownSegments[] = { { first[0], 1 }, { first[1], 3 }, { last, 0 } };
    for (const auto& c : shownSegments) {
        d->setElement(c.segment);
        QWidget* v = shownView();
        EXPECT_EQ(field<QComboBox>(v, "segmentType")->currentIndex(), c.type);
        // The end position shown is the laid-out one plus the user's offset, so for first[1] it
        // lies 2.5 to the right of ipos2().
        EXPECT_NEAR(dspin(v, "pos2x"), c.segment->ipos2().x() + c.segment->offset2().x(), 0.005);
        EXPECT_NEAR(dspin(v, "pos2y"), c.segment->ipos2().y() + c.segment->offset2().y(), 0.005);
        EXPECT_NEAR(dspin(v, "offset2x"), c.segment->offset2().x(), 0.005);
        EXPECT_NEAR(dspin(v, "offset2y"), c.segment->offset2().y(), 0.005);
    }
    d->setElement(first[1]);
    EXPECT_NEAR(dspin(shownView(), "offset2x"), 2.5, 0.005);
    d->setElement(last);
    QWidget* v = shownView();
    // Segments of one type share a view, and this one has now been filled five times. A button
    // connected again on each filling would emit several times for one click.
    QSignalSpy spy(qobject_cast<ShowElementBase*>(v), &ShowElementBase::elementChanged);
    const int steps = d->backCount();
    clickButton(v, "lineButton");
    EXPECT_EQ(spy.count(), 1) << "one jump per click";
    EXPECT_EQ(d->element(), textLines[1]);
    EXPECT_EQ(d->backCount(), steps + 1) << "one history step";

    // an entry of the line's segment list shows that segment
    d->setElement(textLines[0]);
    auto list = field<QTreeWidget>(shownView(), "segments");
    // The rectangle is in viewport coordinates, so the click goes to the viewport and not to the
    // tree widget itself.
    const QRect r = list->visualItemRect(list->topLevelItem(1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    EXPECT_EQ(d->element(), first[1]);
    // The jump from the list went into the history like a button's jump, so one step back leads to
    // the line again.
    QTest::mouseClick(d->findChild<QToolButton*>("back"), Qt::LeftButton);
    EXPECT_EQ(d->element(), textLines[0]);
}

TEST_F(DebuggerSpannerViews, TextButtonsDoNothing)
{
    MasterScore* s = lines();
    const QByteArray before = savedText(s);
    const int steps = s->undoStack()->count();
    TextLineView textLine;
    OttavaView ottava;
    VoltaView volta;
    const struct {
        ShowElementBase* view;
        Element* e;
    } cases[] = {
        { &textLine, first(ElementType::TEXT_LINE) },
        { &ottava, first(ElementType::OTTAVA) },
        { &volta, spanners(main(), ElementType::VOLTA).front() },
    };
    for (const auto& c : cases) {
        c.view->setElement(c.e);
        // Set up after setElement(), so it counts what the clicks emit and nothing from the
        // filling.
        QSignalSpy spy(c.view, &ShowElementBase::elementChanged);
        for (const char* b : { "beginText", "continueText", "endText" }) {
            clickButton(c.view, b);
        }
        EXPECT_EQ(spy.count(), 0) << c.e->name();
        EXPECT_EQ(c.view->shownElement(), c.e);
    }
    EXPECT_EQ(s->undoStack()->count(), steps);
    EXPECT_EQ(savedText(s), before);
}

TEST_F(DebuggerSpannerViews, TieJumpsToItsNotesAndAMissingEndNoteIsIgnored)
{
    Tie* t = tie();
    Debugger* d = shown(lines());
    d->setElement(t);
    clickButton(shownView(), "endNote");
    EXPECT_EQ(d->element(), t->endNote());
    // The jump has moved the window to the end note, so the tie has to be shown again before its
    // other button can be clicked.
    d->setElement(t);
    clickButton(shownView(), "startNote");
    EXPECT_EQ(d->element(), t->startNote());

    // a tie without an end note: the jump is null and the window stays
    Tie* open = keep(new Tie(lines()));
    open->setStartElement(t->startNote());
    TieView view;
    view.setElement(open);
    // Two buttons lead to the same end: the one of the spanner form is disabled without an end
    // element, the one of the tie form stays enabled and emits null.
    EXPECT_FALSE(enabled(&view, "endElement"));
    EXPECT_TRUE(enabled(&view, "endNote")) << "always enabled";
    QSignalSpy spy(&view, &ShowElementBase::elementChanged);
    clickButton(&view, "endNote");
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spyTarget(spy), nullptr);
    // From here the separate view drives the window the way its own views do. The null jump must
    // change neither the element nor the history.
    QObject::connect(&view, &ShowElementBase::elementChanged, d, &Debugger::setElement);
    const int steps = d->backCount();
    Element* was = d->element();
    clickButton(&view, "endNote");
    EXPECT_EQ(d->element(), was);
    EXPECT_EQ(d->backCount(), steps);
    // The same connection now moves the window, so the null jump before it did reach the window
    // and was ignored there.
    clickButton(&view, "startNote");
    EXPECT_EQ(d->element(), t->startNote());
}

TEST_F(DebuggerSpannerViews, VoltaListsItsSegmentsByAddressRightAligned)
{
    Spanner* v = spanners(main(), ElementType::VOLTA).front();
    ASSERT_FALSE(v->spannerSegments().empty());
    Debugger* d = shown(main());
    d->setElement(v);
    QStringList addresses;
    for (SpannerSegment* ss : v->spannerSegments()) {
        // Eight is a minimum width, filled with spaces on the left. Longer addresses are shown
        // whole, hence the "at least 8" below.
        addresses << DebugForm::address(ss, 8);
    }
    EXPECT_EQ(entries(shownView()), addresses);
    EXPECT_GE(addresses.front().size(), 8);
    EXPECT_NEAR(dspin(shownView(), "lineWidth"), static_cast<SLine*>(v)->lineWidth(), 0.005);
    // The volta covers two 4/4 measures of 1920 ticks each.
    EXPECT_EQ(spin(shownView(), "ticks"), 2 * 1920);
    auto list = field<QTreeWidget>(shownView(), "segments");
    // The entry shows just an address, yet it leads to the segment, and the segment's line button
    // leads back to the volta.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualItemRect(list->topLevelItem(0)).center());
    EXPECT_EQ(d->element(), v->spannerSegments().front());
    clickButton(shownView(), "lineButton");
    EXPECT_EQ(d->element(), v);
}

}  // namespace tst_debuggerspannerviews
