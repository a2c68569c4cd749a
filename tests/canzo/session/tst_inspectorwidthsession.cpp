// A band score of 40 bars with a tempo text, a staff text and a dynamic,
// its elements clicked one after the other through the X server as a
// musician looks at their properties: a note, the clef, a bar line, the
// texts, a note of the second staff and a bar. The
// inspector keeps the width it opened with, and the page stays where it
// was on the screen.
// Run by the application tests (AppInstanceSessionInspectorWidth).

#include <cstdio>

#include "bandscores.h"
#include "cantovia.h"
#include "notes/chord.h"
#include "inspector/inspector.h"
#include "inspector/inspectorbase.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "notes/note.h"
#include "model/page.h"
#include "scoreview/scoreview.h"
#include "model/segment.h"
#include "session.h"
#include "sessionsteps.h"
#include "xtestinput.h"

namespace tst_inspectorwidthsession {

using namespace CvTest;

QString bandWithTexts()
{
    return bandScoreXml(3, 40, false, [](int staff, int measure) {
        if (staff != 0) {
            return QString();
        }
        if (measure == 0) {
            return QString("<Tempo><tempo>2</tempo><followText>1</followText>"
                           "<text><sym>metNoteQuarterUp</sym> = 120</text></Tempo>");
        }
        if (measure == 1) {
            return QString("<StaffText><text>pizz.</text></StaffText>"
                           "<Dynamic><subtype>mf</subtype><velocity>80</velocity></Dynamic>");
        }
        return QString();
    });
}

Cv::Element* inSegment(int bar, Cv::SegmentType type)
{
    Cv::Segment* s = measure(bar)->findSegment(type, measure(bar)->tick());
    if (!s) {
        s = measure(bar)->first(type);
    }
    return s ? s->element(0) : nullptr;
}

Cv::Element* endBarLine(int bar)
{
    Cv::Segment* s = measure(bar)->last();
    while (s && s->segmentType() != Cv::SegmentType::EndBarLine) {
        s = s->prev();
    }
    return s ? s->element(0) : nullptr;
}

Cv::Element* annotation(int bar, Cv::ElementType type)
{
    for (Cv::Segment* s = measure(bar)->first(Cv::SegmentType::ChordRest); s; s = s->next(Cv::SegmentType::ChordRest)) {
        for (Cv::Element* e : s->annotations()) {
            if (e->type() == type) {
                return e;
            }
        }
    }
    return nullptr;
}

QPoint screenPoint(const Cv::Element* e)
{
    QCoreApplication::processEvents();
    return view()->mapToGlobal(onView(e));
}

// Where the inspector and the page are on the screen. The elements clicked
// are those of the first bars, which the view shows without scrolling.
struct Places {
    QRect inspector;
    QRect view;
    QPoint page;
    bool operator==(const Places& o) const { return inspector == o.inspector && view == o.view && page == o.page; }
};

Places places()
{
    Cv::Inspector* in = window()->inspector();
    const QPointF page = view()->canvasMatrix().map(score()->pages().front()->pos());
    return { QRect(in->mapToGlobal(QPoint()), in->size()), QRect(view()->mapToGlobal(QPoint()), view()->size()),
             view()->mapToGlobal(page.toPoint()) };
}

QString placesText(const Places& p)
{
    auto r = [](const QRect& q) { return QString("%1x%2+%3+%4").arg(q.width()).arg(q.height()).arg(q.x()).arg(q.y()); };
    return QString("inspector %1, score view %2, page at %3,%4").arg(r(p.inspector), r(p.view)).arg(p.page.x()).arg(p.page.y());
}

TEST(InspectorWidthSession, TheDockKeepsItsWidthWhateverIsSelected)
{
    const QString band = qEnvironmentVariable("HOME") + "/band.cvcx";
    ASSERT_TRUE(writeText(band, bandWithTexts()));
    Session session([](Session& s) {
        XTestInput x;
        ASSERT_TRUE(x.available()) << "no X test extension";
        ASSERT_NE(score(), nullptr);
        ASSERT_TRUE(waitFor([]() { return window()->inspector() && window()->inspector()->isVisible(); }));
        // the dock takes its width while the window waits for the user
        ASSERT_TRUE(waitFor([]() { return window()->inspector()->panelsMeasured(); }));
        focusView();
        const Places opened = places();
        std::printf("[inspector] opened: %s\n", qPrintable(placesText(opened)));
        const struct {
            const char* what;
            std::function<Cv::Element*()> element;
        } clicks[] = {
            { "a note", []() -> Cv::Element* { return chord(1, 1)->upNote(); } },
            { "the clef", []() { return inSegment(1, Cv::SegmentType::HeaderClef); } },
            { "a bar line", []() { return endBarLine(1); } },
            { "the tempo text", []() { return annotation(1, Cv::ElementType::TEMPO); } },
            { "the staff text", []() { return annotation(2, Cv::ElementType::STAFF_TEXT); } },
            { "the dynamic", []() { return annotation(2, Cv::ElementType::DYNAMIC); } },
            { "a note of the second staff", []() -> Cv::Element* { return chord(2, 2, 1)->upNote(); } },
        };
        for (const auto& c : clicks) {
            s.step(QString("clicked: %1").arg(c.what));
            Cv::Element* e = c.element();
            ASSERT_NE(e, nullptr) << c.what;
            x.click(screenPoint(e));
            const Cv::ElementType type = e->type();
            ASSERT_TRUE(waitFor([type]() {
                const Cv::Element* selected = score()->selection().element();
                return selected && selected->type() == type;
            })) << c.what << " not selected";
            ASSERT_TRUE(waitFor([]() { return window()->inspector()->currentPanel() != nullptr; }));
            QTest::qWait(200);
            const Places now = places();
            std::printf("[inspector] %s: %s\n", c.what, qPrintable(placesText(now)));
            EXPECT_TRUE(now == opened) << c.what << ": " << qPrintable(placesText(now)) << "; opened with "
                                       << qPrintable(placesText(opened));
        }
        s.step("a bar selected");
        x.click(view()->mapToGlobal(emptyPlace(1, 2)));
        ASSERT_TRUE(waitFor([]() { return score()->selection().isRange(); }));
        QTest::qWait(200);
        EXPECT_TRUE(places() == opened) << qPrintable(placesText(places()));
        s.discardChanges();
        window()->close();
    });
    EXPECT_EQ(session.run({ band }), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

}  // namespace tst_inspectorwidthsession
