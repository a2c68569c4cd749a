// The style dialog's page choice on the 40-measure score: "Style…" in an
// element's right-click menu opens the element's page and is offered only
// where there is one; the page of every element type; the page list's
// toggle, the page kept between visits and the stack's size.

#include <gtest/gtest.h>

#include <QContextMenuEvent>
#include <QDoubleSpinBox>
#include <QLayout>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>

#include "marks/barline.h"
#include "signatures/clef.h"
#include "text/fingering.h"
#include "spanners/glissando.h"
#include "icons.h"
#include "model/instrumentname.h"
#include "signatures/keysig.h"
#include "model/page.h"
#include "notes/rest.h"
#include "scoreview/popupmenu.h"
#include "shortcut.h"
#include "spanners/slur.h"
#include "text/stafftext.h"
#include "notes/stem.h"
#include "styleroad.h"
#include "text/systemtext.h"
#include "text/text.h"
#include "spanners/tie.h"
#include "spanners/tiesegment.h"
#include "signatures/timesig.h"
#include "frames/vbox.h"

namespace tst_editstylepagelist {

using namespace Cv;
using namespace CvTest;

// An element that is only its type: the page of every type can be asked.
class TypeOnly : public Element
{
public:
    // type() answers with whatever was passed in, so code that asks for the type takes this object
    // for any element. Code that goes on to cast it to the real class would read members it
    // doesn't have, so it suits questions about the type alone.
    TypeOnly(Score* s, ElementType t) : Element(s), _t(t) {}
    ElementType type() const override { return _t; }
    Element* clone() const override { return new TypeOnly(score(), _t); }

private:
    ElementType _t;
};

// The helpers split one gesture: rightClick and rightClickAt send the event and return the menu's
// entries, hasStyle and hasTitle read those entries, and segmentElement finds elements that have
// no accessor of their own here.
class StylePageListTest : public StyleRoad
{
protected:
    // Right-clicks the middle of e in the view and chooses the entry named
    // choose (none when empty); the menu's entries.
    std::vector<MenuEntry> rightClick(Element* e, const QString& choose = QString())
    {
        // The element is brought into view and pending events are handled before its position is
        // converted. The conversion depends on the scroll position, so done earlier it would give
        // a point the element has since left.
        view->adjustCanvasPosition(e, false);
        QApplication::processEvents();
        return rightClickAt(e->canvasBoundingRect().center(), choose);
    }
    std::vector<MenuEntry> rightClickAt(const QPointF& canvas, const QString& choose)
    {
        // Canvas coordinates become whole pixels of the view. The lambda keeps a copy of the point
        // and sends the event when runPopup calls it; the event needs both the local and the
        // global position.
        const QPoint at = view->toPhysical(canvas).toPoint();
        return runPopup(
            [this, at]() {
                QContextMenuEvent ev(QContextMenuEvent::Mouse, at, view->mapToGlobal(at));
                QApplication::sendEvent(view, &ev);
            },
            choose);
    }
    // The entry is found by its internal name, and its text is checked on the way. A wrong text
    // fails the test but still returns true, since the entry is there.
    static bool hasStyle(const std::vector<MenuEntry>& menu)
    {
        for (const MenuEntry& m : menu) {
            if (m.name == "style") {
                EXPECT_EQ(m.text, QString::fromUtf8("Style…"));
                return true;
            }
        }
        return false;
    }
    // Whether the menu has a section titled by the element's name: the
    // element's own menu (a note's and a rest's begin with their staff's).
    static bool hasTitle(const std::vector<MenuEntry>& menu, const QString& title)
    {
        for (const MenuEntry& m : menu) {
            if (m.separator && m.text == title) {
                return true;
            }
        }
        return false;
    }
    Element* segmentElement(int m, SegmentType type, int staff = 0) const
    {
        // A staff owns four tracks, one for each voice, so staff * 4 is its first voice: staff 1
        // starts at track 4. The result is null when the measure has no such segment or the track
        // is empty, and callers have to check.
        Segment* s = measure(m)->first(type);
        return s ? s->element(staff * 4) : nullptr;
    }
};

TEST_F(StylePageListTest, StyleInTheRightClickMenuOpensTheElementsPageWithTheSelectionKept)
{
    ASSERT_TRUE(openRoad());
    score->deselectAll();
    for (int m = 1; m <= 20; ++m) {
        // ADD extends the selection, which is why it is cleared first. The end bar lines of
        // measures 1 to 20 on staff 0 are selected, and the copy taken below is what later clicks
        // are compared with.
        score->select(measure(m)->endBarLine(), SelectType::ADD, 0);
    }
    ASSERT_EQ(score->selection().elements().size(), size_t(20));
    const QList<Element*> selected = score->selection().elements();

    struct Case {
        const char* what;
        Element* element;
        const char* page;  // the list's text; null: no page
    };
    // The bar line has to come first. It belongs to the selection of 20, and a click on any of the
    // others replaces that selection, after which the comparison with the saved list would fail.
    const Case cases[] = {
        { "bar line", measure(12)->endBarLine(), "Barlines" },
        { "note", note(25, 1), "Notes" },
        { "key signature", segmentElement(1, SegmentType::KeySig), "Accidentals" },
        { "clef", segmentElement(1, SegmentType::HeaderClef, StylePianoBass), "Clefs" },
        { "time signature", segmentElement(1, SegmentType::TimeSig), nullptr },
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.element, nullptr) << c.what;
        if (!c.page) {
            const std::vector<MenuEntry> menu = rightClick(c.element);
            // A missing "Style…" entry means something only if the right element was hit, so the
            // menu's title is checked before the absence of the entry.
            EXPECT_TRUE(hasTitle(menu, c.element->userName())) << c.what << ": another element was hit";
            EXPECT_FALSE(hasStyle(menu)) << c.what;
            EXPECT_TRUE(c.element->selected()) << c.what;
            continue;
        }
        QString shown;
        // The script must exist before the click: choosing the entry opens a modal dialog, and the
        // call doesn't return until something closes it. That answered() is 1 afterwards shows
        // that the dialog did open.
        ModalScript script({ [&](QWidget* w) {
            auto d = dialogOf(w);
            ASSERT_NE(d, nullptr);
            shown = d->pageList->currentItem()->text();
            EXPECT_EQ(d->pageStack->currentIndex(), d->pageList->currentRow());
            cancel(d);
        } });
        const std::vector<MenuEntry> menu = rightClick(c.element, "style");
        EXPECT_TRUE(hasTitle(menu, c.element->userName())) << c.what << ": another element was hit";
        EXPECT_TRUE(hasStyle(menu)) << c.what;
        EXPECT_EQ(script.answered(), 1) << c.what;
        EXPECT_EQ(shown, c.page) << c.what;
        if (selected.contains(c.element)) {
            EXPECT_EQ(score->selection().elements(), selected) << c.what << ": a click in the selection keeps it";
        } else {
            EXPECT_TRUE(c.element->selected()) << c.what << ": a click outside the selection selects what was clicked";
        }
    }

    // a footer, drawn with its page, leads to its page too
    score->setMetaTag("copyright", "Road copyright");
    // Drawing creates the footer's text. update() only schedules a paint, and processEvents
    // carries it out, so footerText is asked for after both.
    view->update();
    QApplication::processEvents();
    Text* footer = score->footerText(1);
    ASSERT_NE(footer, nullptr) << "the view drew the first page's footer";
    EXPECT_EQ(footer->plainText(), "Road copyright");
    QString shown;
    ModalScript script({ [&](QWidget* w) {
        auto d = dialogOf(w);
        ASSERT_NE(d, nullptr);
        shown = d->pageList->currentItem()->text();
        cancel(d);
    } });
    // The footer's position is relative to its page, so the canvas point is the sum of the page's
    // position, the footer's position and the middle of its box. It goes straight to rightClickAt,
    // without scrolling.
    const QPointF onFooter = score->pages().front()->canvasPos() + footer->pos() + footer->bbox().center();
    EXPECT_TRUE(hasStyle(rightClickAt(onFooter, "style")));
    EXPECT_EQ(shown, "Header, Footer");
}

// The bar lines' road: 20 selected, "Style…" on one of them, the thin
// thickness doubled and OK: every bar line of the score is drawn thicker,
// the selection stays, one undo step brings the old look back, and the
// file keeps the new one.
TEST_F(StylePageListTest, BarlineStyleFromItsMenuThickensEveryBarlineInOneUndoStep)
{
    ASSERT_TRUE(openRoad());
    // Measures the drawn width of the end bar line on each staff, measure by measure, and puts -1
    // where none is found. Entry i belongs to measure i / StyleStaves + 1 and staff i %
    // StyleStaves, which the failure message below uses. The loop stops before measure number
    // styleMeasures.
    auto widths = [this](Score* s) {
        std::vector<double> w;
        for (int m = 1; m < styleMeasures; ++m) {
            for (int st = 0; st < StyleStaves; ++st) {
                Segment* seg = measure(m, s)->findSegment(SegmentType::EndBarLine, measure(m, s)->endTick());
                Element* b = seg ? seg->element(st * 4) : nullptr;
                w.push_back(b ? b->bbox().width() : -1.0);
            }
        }
        return w;
    };
    score->deselectAll();
    for (int m = 1; m <= 20; ++m) {
        score->select(measure(m)->endBarLine(), SelectType::ADD, 0);
    }
    const QList<Element*> selected = score->selection().elements();
    ASSERT_EQ(selected.size(), 20);
    // Widths, thickness and the number of undo steps are all recorded before the dialog opens,
    // since each later check is relative to them.
    const std::vector<double> before = widths(score);
    const double thin = score->style().value(Sid::barWidth).toDouble();
    const int steps = undoSteps();

    ModalScript script({ [&](QWidget* w) {
        auto d = dialogOf(w);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->pageStack->currentWidget(), d->PageBarlines);
        // The doubled thickness is typed as text with two decimals; a thickness of 0.18, for
        // instance, would be entered as 0.36. The exact comparison after reopening relies on the
        // doubled value fitting into two decimals.
        type(d->barWidth, QString::number(thin * 2, 'f', 2));
        ok(d);
    } });
    // Measure 7 lies within the selected 20, so the click keeps the selection, and so must the
    // change of style.
    EXPECT_TRUE(hasStyle(rightClick(measure(7)->endBarLine(), "style")));
    EXPECT_EQ(script.answered(), 1);
    EXPECT_EQ(undoSteps(), steps + 1);
    EXPECT_EQ(score->selection().elements(), selected);
    const std::vector<double> after = widths(score);
    for (size_t i = 0; i < after.size(); ++i) {
        // The guard comes before the division: a bar line missing both times would give -1 / -1 =
        // 1, a misleading ratio. A doubled thickness has to double the drawn width, within 0.05.
        ASSERT_GT(before[i], 0.0) << i;
        EXPECT_NEAR(after[i] / before[i], 2.0, 0.05) << "measure " << i / StyleStaves + 1 << " staff " << i % StyleStaves;
    }

    MasterScore* again = reopen();
    ASSERT_NE(again, nullptr);
    // Boxes are a result of layout, so the reopened score is laid out before its bar lines are
    // measured.
    again->doLayout();
    EXPECT_DOUBLE_EQ(again->style().value(Sid::barWidth).toDouble(), thin * 2);
    const std::vector<double> reopened = widths(again);
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_NEAR(reopened[i], after[i], 1e-4) << i;
    }

    // Undo acts on the score that was edited, not on the reopened one. Both the style value and
    // the drawn widths must return, which takes a new layout as well as the old number.
    getAction("undo")->trigger();
    EXPECT_DOUBLE_EQ(score->style().value(Sid::barWidth).toDouble(), thin);
    const std::vector<double> undone = widths(score);
    for (size_t i = 0; i < undone.size(); ++i) {
        EXPECT_NEAR(undone[i], before[i], 1e-6) << i;
    }
}

TEST_F(StylePageListTest, EveryElementTypeLeadsToItsPageOrToNone)
{
    ASSERT_TRUE(openRoad());
    using P = EditStyle::PageMember;
    using U = EditStyleBaseForm;
    Chord* c = chord(3, 2);
    ASSERT_NE(c, nullptr);
    // These elements are built on the stack and given just the score. The table below holds
    // pointers to them, so they have to outlive the visit. The three texts share a class and
    // differ in their text style, which decides whether there is a page.
    Text header(score, Tid::HEADER);
    Text footer(score, Tid::FOOTER);
    Text title(score, Tid::TITLE);
    Slur slur(score);
    SlurSegment slurSegment(score);
    Tie tie(score);
    TieSegment tieSegment(score);
    TimeSig timeSig(score);
    Fingering fingering(score, Tid::FINGERING);
    SystemText systemText(score);
    InstrumentName name(score);
    Glissando glissando(score);
    VBox frame(score);
    Rest rest(score);
    // The page is a pointer to a member of the dialog's form, so the table can be written before a
    // dialog exists; d->*k.page turns it into the widget of the open one. A null pointer stands
    // for no page.
    const struct {
        const char* what;
        const Element* e;
        P page;
    } cases[] = {
        { "note", c->upNote(), &U::PageNotes },
        { "stem", c->stem(), &U::PageNotes },
        { "chord", c, &U::PageNotes },
        { "slur", &slur, &U::PageSlursTies },
        { "slur segment", &slurSegment, &U::PageSlursTies },
        { "tie", &tie, &U::PageSlursTies },
        { "tie segment", &tieSegment, &U::PageSlursTies },
        { "key signature", segmentElement(1, SegmentType::KeySig), &U::PageAccidentals },
        { "rest", &rest, &U::PageMeasure },
        { "measure", measure(7), &U::PageMeasure },
        { "bar line", measure(7)->endBarLine(), &U::PageBarlines },
        { "header", &header, &U::PageHeaderFooter },
        { "footer", &footer, &U::PageHeaderFooter },
        { "title", &title, nullptr },
        { "time signature", &timeSig, nullptr },
        { "fingering", &fingering, nullptr },
        { "system text", &systemText, nullptr },
        { "instrument name", &name, nullptr },
        { "glissando", &glissando, nullptr },
        { "frame", &frame, nullptr },
    };
    visit([&](EditStyle* d) {
        for (const auto& k : cases) {
            ASSERT_NE(k.e, nullptr) << k.what;
            EXPECT_EQ(EditStyle::pageForElement(k.e), k.page) << k.what;
            EXPECT_EQ(EditStyle::elementHasPage(k.e), k.page != nullptr) << k.what;
            // Starting each case on page 2 keeps it independent of where the last one ended. An
            // element with a page must move the stack there, and one without must leave PageSizes
            // on show.
            d->setPage(2);
            d->gotoElement(k.e);
            EXPECT_EQ(d->pageStack->currentWidget(), k.page ? d->*k.page : d->PageSizes) << k.what;
            EXPECT_EQ(d->pageList->currentRow(), d->pageStack->currentIndex()) << k.what;
        }
    });

    // the whole table: every type but the text, whose page is by its style
    int withPage = 1;
    // The count starts at 1 to stand for TEXT, which the loop skips, so a total of 53 means that
    // 52 other types lead to a page.
    for (int t = 0; t < int(ElementType::MAXTYPE); ++t) {
        if (ElementType(t) == ElementType::TEXT) {
            continue;
        }
        TypeOnly e(score, ElementType(t));
        withPage += EditStyle::elementHasPage(&e) ? 1 : 0;
    }
    EXPECT_EQ(withPage, 53);
    // A total can't tell one type gained from another lost, so six types are also asked for by
    // name.
    for (ElementType t : { ElementType::SCORE, ElementType::PAGE, ElementType::MMREST_RANGE,
                           ElementType::SYSTEM_DIVIDER, ElementType::LYRICS_LINE_SEGMENT, ElementType::FRET_DIAGRAM }) {
        TypeOnly e(score, t);
        EXPECT_TRUE(EditStyle::elementHasPage(&e)) << int(t);
    }
}

TEST_F(StylePageListTest, ThePageAndTheHiddenListStayForTheNextVisitAndTheStackFollowsThePage)
{
    ASSERT_TRUE(openRoad());
    // QIcon has no equality operator, but copies of an icon share their cache key. An icon that
    // isn't loaded gives 0.
    auto iconKey = [](Icons i) { return icons[int(i)] ? icons[int(i)]->cacheKey() : 0; };
    visit([&](EditStyle* d) {
        EXPECT_EQ(d->pageList->currentRow(), 0);
        EXPECT_TRUE(d->pageList->isVisible());
        EXPECT_EQ(d->buttonTogglePagelist->icon().cacheKey(), iconKey(Icons::goNext));
        // Row 9 is the bar lines' page. It is set first so that a jump to any other page on -1
        // would show.
        d->setPage(9);
        d->setPage(-1);
        EXPECT_EQ(d->pageStack->currentWidget(), d->PageBarlines) << "-1 changes nothing";

        // a small page, a large one and back: the stack's minimum follows
        d->pageList->setCurrentRow(6);
        const QSize small = d->PageClefs->sizeHint();
        EXPECT_EQ(d->pageStack->minimumSize(), small);
        d->pageList->setCurrentRow(8);
        const QSize large = d->PageMeasure->sizeHint();
        // Without a real difference in height the checks of the minimum would prove nothing. Going
        // back to row 6 afterwards shows that the minimum also shrinks and doesn't just keep the
        // largest page seen.
        EXPECT_GT(large.height(), small.height());
        EXPECT_EQ(d->pageStack->minimumSize(), large);
        EXPECT_GE(d->pageStack->height(), large.height());
        d->pageList->setCurrentRow(6);
        EXPECT_EQ(d->pageStack->minimumSize(), small);

        // Row 4 is not the row a first visit starts on, so finding it again in the next visit
        // shows that it was remembered.
        d->pageList->setCurrentRow(4);
        QTest::mouseClick(d->buttonTogglePagelist, Qt::LeftButton);
        EXPECT_FALSE(d->pageList->isVisible());
        EXPECT_EQ(d->buttonTogglePagelist->icon().cacheKey(), iconKey(Icons::goPrevious));
        ok(d);
    });
    // edit-style again: the page and the hidden list of the last visit
    visit([&](EditStyle* d) {
        EXPECT_EQ(d->pageStack->currentWidget(), d->PageMeasureNumbers);
        EXPECT_FALSE(d->pageList->isVisible());
        EXPECT_EQ(d->buttonTogglePagelist->icon().cacheKey(), iconKey(Icons::goPrevious));
        // A list that starts hidden must come back with one click, together with the arrow that
        // goes with a visible list.
        QTest::mouseClick(d->buttonTogglePagelist, Qt::LeftButton);
        EXPECT_TRUE(d->pageList->isVisible());
        EXPECT_EQ(d->buttonTogglePagelist->icon().cacheKey(), iconKey(Icons::goNext));
    });
}

// In a dialog made as narrow as it goes, the widest page (Chord Symbols)
// widens the dialog and the list still shows every page's name whole.
TEST_F(StylePageListTest, AWidePageLeavesThePageNamesWhole)
{
    ASSERT_TRUE(openRoad());
    visit([&](EditStyle* d) {
        // laid out at once: the script would take the dialog, still open in
        // a run of events, for another one
        d->resize(300, d->height());
        // The first pass applies the narrow width while the starting page is shown, and the second
        // lets the wide page push the dialog out. Without the first, the dialog would not have
        // been laid out narrow before the page changed.
        d->layout()->activate();
        d->setPage(d->pageStack->indexOf(d->PageChordSymbols));
        d->layout()->activate();
        ASSERT_EQ(d->pageStack->currentWidget(), d->PageChordSymbols);
        const QWidget* names = d->pageList->viewport();
        for (int row = 0; row < d->pageList->count(); ++row) {
            const QListWidgetItem* item = d->pageList->item(row);
            // The width of the text in the list's own font is compared with the viewport, which
            // leaves out the frame and any scroll bar. An exact fit is allowed.
            const int text = d->pageList->fontMetrics().horizontalAdvance(item->text());
            EXPECT_LE(text, names->width()) << qPrintable(item->text()) << " in a list " << names->width() << " wide";
        }
        // The names must not win their room at the page's expense: the stack still has to be at
        // least as wide as the page asks for.
        EXPECT_GE(d->pageStack->width(), d->PageChordSymbols->sizeHint().width());
    });
}

}  // namespace tst_editstylepagelist
