// Drops onto the real view with Qt drag events carrying real data: voltas
// and lines on their anchors, a frame icon on empty canvas, and pictures from a file and from a local
// HTTP server, on a two-staff score of 40 measures.

#include <gtest/gtest.h>

#include <memory>

#include <QAction>
#include <QBuffer>
#include <QDragEnterEvent>
#include <QImage>
#include <QMimeData>
#include <QTest>
#include <QTimer>

#include "marks/articulation.h"
#include "notes/chord.h"
#include "spanners/hairpin.h"
#include "marks/icon.h"
#include "localhttpserver.h"
#include "model/measure.h"
#include "notes/note.h"
#include "model/page.h"
#include "scoreview/scoreview.h"
#include "model/segment.h"
#include "shortcut.h"
#include "spanners/spanner.h"
#include "model/system.h"
#include "marks/layoutbreak.h"
#include "spanners/volta.h"
#include "windowtest.h"

namespace tst_scoreviewdrop {

using namespace Cv;
using namespace CvTest;

constexpr int measureCount = 40;

// The upper staff has four quarters, the lower one a whole note in each
// measure; measures 12 to 15 are empty.
QString dropScoreXml()
{
    QString s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"3.02\">\n<Score>\n"
                "<Division>480</Division>\n<Style><createMultiMeasureRests>1</createMultiMeasureRests></Style>\n"
                "<Part><Staff id=\"1\"><StaffType group=\"standard\"><name>stdNormal</name></StaffType>"
                "<bracket type=\"1\" span=\"2\" level=\"0\"/></Staff>"
                "<Staff id=\"2\"><StaffType group=\"standard\"><name>stdNormal</name></StaffType>"
                "<defaultClef>F</defaultClef></Staff>"
                "<trackName>Piano</trackName><Instrument><longName>Piano</longName><trackName>Piano</trackName>"
                "<Channel><program value=\"0\"/></Channel></Instrument></Part>\n";
    const QString rest = "<Rest><durationType>measure</durationType><duration>4/4</duration></Rest>";
    for (int staff = 1; staff <= 2; ++staff) {
        s += QString("<Staff id=\"%1\">").arg(staff);
        for (int i = 1; i <= measureCount; ++i) {
            s += "<Measure><voice>";
            if (i == 1) {
                s += "<TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig>";
            }
            if (i >= 12 && i <= 15) {
                s += rest;
            } else if (staff == 1) {
                for (int n = 0; n < 4; ++n) {
                    s += "<Chord><durationType>quarter</durationType><Note><pitch>72</pitch><tpc>14</tpc></Note>"
                         "</Chord>";
                }
            } else {
                s += "<Chord><durationType>whole</durationType><Note><pitch>48</pitch><tpc>14</tpc></Note></Chord>";
            }
            s += "</voice></Measure>";
        }
        s += "</Staff>\n";
    }
    return s + "</Score>\n</cantoVia>\n";
}

QByteArray written(Score* score)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(score->saveFile(&buffer, false));
    return buffer.data();
}

QByteArray pngBytes()
{
    QImage img(8, 6, QImage::Format_RGB32);
    img.fill(Qt::red);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return buffer.data();
}

class ScoreViewDrop : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        score = openWritten("drop.cvcx", dropScoreXml());
        ASSERT_NE(score, nullptr);
        view = window->currentScoreView();
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        view->setLogicalZoom(ZoomIndex::ZOOM_100, 1.0, QPointF());
        sp = score->spatium();
    }

    // Shows the measure's system and answers the pixel of a canvas point.
    QPoint px(const QPointF& canvas) const { return view->canvasMatrix().map(canvas).toPoint(); }
    void show(const Measure* m)
    {
        const QPointF p = m->canvasPos();
        view->setOffset(200.0 - p.x() * view->physicalZoomLevel(), 150.0 - p.y() * view->physicalZoomLevel());
    }
    Measure* measure(int n) const
    {
        Measure* m = score->firstMeasure();
        for (; m && n > 1; --n) {
            m = m->nextMeasure();
        }
        return m;
    }
    // The canvas point at the top line of the staff, x into the measure.
    QPointF onStaff(const Measure* m, int staffIdx, double x) const
    {
        const System* sys = m->system();
        return QPointF(m->canvasPos().x() + x, sys->staffYpage(staffIdx) + sys->page()->pos().y() + 2.0 * sp);
    }
    static std::unique_ptr<QMimeData> mimeOf(const Element& e)
    {
        auto md = std::make_unique<QMimeData>();
        md->setData("application/cantovia/symbol", e.mimeData(QPointF()));
        return md;
    }
    bool enter(QMimeData* md, const QPoint& at)
    {
        QDragEnterEvent ev(at, Qt::CopyAction, md, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &ev);
        return ev.isAccepted();
    }
    bool moveOver(QMimeData* md, const QPoint& at, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QDragMoveEvent ev(at, Qt::CopyAction, md, Qt::LeftButton, mods);
        QApplication::sendEvent(view, &ev);
        return ev.isAccepted();
    }
    void drop(QMimeData* md, const QPoint& at, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QDropEvent ev(QPointF(at), Qt::CopyAction, md, Qt::LeftButton, mods);
        QApplication::sendEvent(view, &ev);
    }
    void leave()
    {
        QDragLeaveEvent ev;
        QApplication::sendEvent(view, &ev);
    }
    std::vector<Spanner*> spanners(ElementType t) const
    {
        std::vector<Spanner*> l;
        for (const auto& i : score->spannerMap().map()) {
            if (i.second->type() == t) {
                l.push_back(i.second);
            }
        }
        return l;
    }
    // The chord on a quarter beat of a measure in a track.
    Chord* chordAt(int n, int beat, int track) const
    {
        Measure* m = measure(n);
        return static_cast<Chord*>(m->findChord(m->tick() + Fraction(beat, 4), track));
    }
    void undoTo(const QByteArray& before, const QString& what)
    {
        getAction("undo")->trigger();
        QApplication::processEvents();
        EXPECT_EQ(written(score), before) << qPrintable(what);
    }

    MasterScore* score = nullptr;
    ScoreView* view = nullptr;
    double sp = 0.0;
};

TEST_F(ScoreViewDrop, VoltasAndLinesLandOnTheirAnchors)
{
    const Measure* m = measure(20);
    while (m->nextMeasure()->system() != m->system()) {
        m = m->nextMeasure();
    }
    const double quarter = m->width() / 4.0;
    const struct {
        ElementType type;
        int staff;
        double x;   // into the measure, in quarters of its width
        Qt::KeyboardModifiers mods;
        bool accepted;
        int track;
        Fraction tick;
    } cases[] = {
        { ElementType::VOLTA, 1, 0.6, Qt::NoModifier, true, 0, m->tick() },
        { ElementType::VOLTA, 1, 0.6, Qt::ControlModifier, true, 4, m->tick() },
        // the right half takes the next measure
        { ElementType::VOLTA, 0, 2.6, Qt::NoModifier, true, 0, m->nextMeasure()->tick() },
        { ElementType::HAIRPIN, 1, 0.0, Qt::NoModifier, true, 4, m->tick() },
        { ElementType::HAIRPIN, 0, 0.0, Qt::NoModifier, true, 0, m->tick() },
        // far below the staves: no chord or rest to take it
        { ElementType::HAIRPIN, 1, 0.0, Qt::ShiftModifier, false, -1, {} },
    };
    show(m);
    for (const auto& c : cases) {
        const QString what = QString("%1 staff %2 x %3 mods %4").arg(int(c.type)).arg(c.staff).arg(c.x).arg(int(c.mods));
        std::unique_ptr<Element> proto;
        if (c.type == ElementType::VOLTA) {
            auto v = std::make_unique<Volta>(score);
            v->setEndings({ 1 });
            proto = std::move(v);
        } else {
            proto = std::make_unique<Hairpin>(score);
        }
        std::unique_ptr<QMimeData> md = mimeOf(*proto);
        QPointF p = onStaff(m, c.staff, c.x * quarter);
        if (c.x > 0.0 && c.x < 1.0) {
            // right of the first chord, still in its segment
            p.rx() = m->first(SegmentType::ChordRest)->canvasPos().x() + 0.3 * sp;
        }
        if (!c.accepted) {
            p.ry() -= 1000.0 * sp;
        }
        const QByteArray before = written(score);
        const size_t count = spanners(c.type).size();
        ASSERT_TRUE(enter(md.get(), px(p))) << qPrintable(what);
        EXPECT_EQ(moveOver(md.get(), px(p), c.mods), c.accepted) << qPrintable(what);
        if (!c.accepted) {
            leave();
            EXPECT_EQ(written(score), before) << qPrintable(what);
            continue;
        }
        drop(md.get(), px(p), c.mods);
        const std::vector<Spanner*> now = spanners(c.type);
        ASSERT_EQ(now.size(), count + 1) << qPrintable(what);
        Spanner* added = nullptr;
        for (Spanner* s : now) {
            if (s->tick() == c.tick && s->track() == c.track) {
                added = s;
            }
        }
        EXPECT_NE(added, nullptr) << qPrintable(what) << " ticks " << now.front()->tick().ticks() << " track "
                                  << now.front()->track();
        undoTo(before, what);
    }
}

// Measures 12 to 15 show as one multi-measure rest: a line break dropped on
// it belongs to the run's last measure, in the file too.
TEST_F(ScoreViewDrop, LayoutBreakOnAMultiMeasureRestGoesToItsLastMeasure)
{
    Measure* mmr = measure(12)->mmRest();
    ASSERT_NE(mmr, nullptr);
    ASSERT_NE(mmr->system(), nullptr);
    show(mmr);
    LayoutBreak proto(score);
    proto.setLayoutBreakType(LayoutBreak::LINE);
    std::unique_ptr<QMimeData> md = mimeOf(proto);
    // on the lower staff's bottom line, clear of the rest's bar and number
    QPointF p = onStaff(mmr, 1, mmr->width() * 0.1);
    p.ry() += 2.0 * sp;
    const QByteArray before = written(score);
    ASSERT_TRUE(enter(md.get(), px(p)));
    ASSERT_TRUE(moveOver(md.get(), px(p)));
    drop(md.get(), px(p));
    QApplication::processEvents();
    for (int n = 12; n <= 15; ++n) {
        EXPECT_EQ(measure(n)->lineBreak(), n == 15) << n;
    }
    const QByteArray after = written(score);
    undoTo(before, "line break");
    MasterScore* again = openWritten("again.cvcx", QString::fromUtf8(after));
    ASSERT_NE(again, nullptr);
    Measure* m = again->firstMeasure();
    for (int n = 1; n < 15; ++n) {
        EXPECT_FALSE(m->lineBreak()) << n;
        m = m->nextMeasure();
    }
    EXPECT_TRUE(m->lineBreak());
}

TEST_F(ScoreViewDrop, FrameIconOnEmptyCanvasAppendsTheFrame)
{
    Icon icon(score);
    icon.setIconType(16);
    std::unique_ptr<QMimeData> md = mimeOf(icon);
    const Page* page = score->pages().front();
    // left of the first page
    view->setOffset(300.0 - page->pos().x() * view->physicalZoomLevel(), 10.0);
    const QPoint at(100, 200);
    ASSERT_EQ(view->elementAt(view->toLogical(QPointF(at))), nullptr);
    const QByteArray before = written(score);
    ASSERT_TRUE(enter(md.get(), at));
    drop(md.get(), at);
    ASSERT_NE(score->last(), nullptr);
    EXPECT_EQ(score->last()->type(), ElementType::VBOX);
    EXPECT_EQ(score->nmeasures(), measureCount);
    undoTo(before, "frame");
}

TEST_F(ScoreViewDrop, PicturesFromAFileAndFromHttp)
{
    LocalHttpServer server;
    ASSERT_TRUE(server.isListening());
    const QByteArray png = pngBytes();
    server.setAnswer(png, { { "Content-Type", "image/png" } });
    const QString file = path("dropped.png");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(png);
    }
    const Measure* m = measure(30);
    show(m);
    // on the staff between the first two chords: no element takes it, it goes on the segment
    const Segment* first = m->first(SegmentType::ChordRest);
    const double x = (first->canvasPos().x() + first->next(SegmentType::ChordRest)->canvasPos().x()) / 2.0;
    const QPointF p(x, onStaff(m, 0, 0.0).y() - 3.0 * sp);
    for (const QUrl& url : { QUrl::fromLocalFile(file), server.url("/pictures/dropped.png") }) {
        QMimeData md;
        md.setUrls({ url });
        const QByteArray before = written(score);
        ASSERT_TRUE(enter(&md, px(p))) << qPrintable(url.toString());
        ASSERT_NE(view->currentEditData().dropElement, nullptr);
        EXPECT_EQ(view->currentEditData().dropElement->type(), ElementType::IMAGE);
        moveOver(&md, px(p));
        drop(&md, px(p));
        const QByteArray after = written(score);
        EXPECT_EQ(after.count("<Image>"), 1) << qPrintable(url.toString());
        undoTo(before, url.toString());
    }
    EXPECT_EQ(server.requests().size(), 1);

    // not a picture, or a scheme without a reader: nothing is built (the
    // window may still take the file)
    for (const QUrl& url : { QUrl::fromLocalFile(path("notes.txt")), QUrl("ftp://127.0.0.1/x.png") }) {
        QMimeData md;
        md.setUrls({ url });
        enter(&md, px(p));
        EXPECT_EQ(view->currentEditData().dropElement, nullptr) << qPrintable(url.toString());
        EXPECT_FALSE(moveOver(&md, px(p))) << qPrintable(url.toString());
        leave();
    }
}

TEST_F(ScoreViewDrop, DownloadEndsWithItsDragOrAfterTenSeconds)
{
    LocalHttpServer server;
    ASSERT_TRUE(server.isListening());
    server.setAnswer(pngBytes(), { { "Content-Type", "image/png" } });
    server.withhold();
    const QPoint at(300, 200);
    QMimeData md;
    md.setUrls({ server.url("/late.png") });
    // another drag comes in while the server keeps the picture, which comes later
    Articulation staccato(score);
    staccato.setSymId(SymId::articStaccatoAbove);
    std::unique_ptr<QMimeData> other = mimeOf(staccato);
    bool entered = false;
    QTimer::singleShot(300, view, [&]() {
        entered = enter(other.get(), at);
        QTimer::singleShot(300, &server, [&server]() { server.release(); });
    });
    EXPECT_FALSE(enter(&md, at));
    EXPECT_TRUE(entered);
    ASSERT_NE(view->currentEditData().dropElement, nullptr);
    EXPECT_EQ(view->currentEditData().dropElement->type(), ElementType::ARTICULATION);
    // nothing stale shows up once the answer is in
    QTest::qWait(800);
    EXPECT_EQ(server.requests().size(), 1);
    ASSERT_NE(view->currentEditData().dropElement, nullptr);
    EXPECT_EQ(view->currentEditData().dropElement->type(), ElementType::ARTICULATION);
    leave();
    EXPECT_EQ(view->currentEditData().dropElement, nullptr);

    // a server that never answers is given up
    server.withhold();
    EXPECT_FALSE(enter(&md, at));
    EXPECT_EQ(view->currentEditData().dropElement, nullptr);
    server.release();

    // so is a picture over 20 MB, while one just under is taken
    for (const int extra : { 20 * 1024 * 1024 + 1, 20 * 1024 * 1024 - 1024 }) {
        QByteArray big = pngBytes();
        big.append(QByteArray(extra - big.size(), '\0'));
        server.setAnswer(big, { { "Content-Type", "image/png" } });
        QMimeData bigDrag;
        bigDrag.setUrls({ server.url(QString("/big%1.png").arg(extra)) });
        const bool taken = enter(&bigDrag, at);
        EXPECT_EQ(taken, extra < 20 * 1024 * 1024) << extra;
        EXPECT_EQ(view->currentEditData().dropElement != nullptr, taken) << extra;
        leave();
    }
}

TEST_F(ScoreViewDrop, ListsAreTakenAndOnlyAStaffListOnAMeasurePastes)
{
    // the upper staff of measures 2 and 3 as a staff list, two notes as a symbol list
    score->select(measure(2), SelectType::RANGE, 0);
    score->select(measure(3), SelectType::RANGE, 0);
    ASSERT_EQ(score->selection().mimeType(), "application/cantovia/stafflist");
    QMimeData staffList;
    staffList.setData("application/cantovia/stafflist", score->selection().mimeData());
    score->deselectAll();
    score->select(chordAt(2, 0, 0)->upNote(), SelectType::ADD);
    score->select(chordAt(2, 1, 0)->upNote(), SelectType::ADD);
    ASSERT_EQ(score->selection().mimeType(), "application/cantovia/symbollist");
    QMimeData symbolList;
    symbolList.setData("application/cantovia/symbollist", score->selection().mimeData());
    score->deselectAll();

    Measure* m = measure(20);
    show(m);
    // on the lower staff, after its whole note, between two lines
    const QPoint at = px(onStaff(m, 1, m->width() * 0.8) + QPointF(0.0, 0.5 * sp));
    const QByteArray before = written(score);

    // a symbol list is taken but builds and changes nothing
    EXPECT_TRUE(enter(&symbolList, at));
    EXPECT_EQ(view->currentEditData().dropElement, nullptr);
    drop(&symbolList, at);
    EXPECT_EQ(written(score), before);

    // a staff list dropped on the lower staff replaces its two measures there, as one step
    EXPECT_TRUE(enter(&staffList, at));
    EXPECT_EQ(view->currentEditData().dropElement, nullptr);
    drop(&staffList, at);
    for (int n : { 20, 21 }) {
        Measure* pasted = measure(n);
        int chords = 0;
        for (const Segment* seg = pasted->first(SegmentType::ChordRest); seg; seg = seg->next(SegmentType::ChordRest)) {
            const auto c = static_cast<const Chord*>(seg->element(4));
            ASSERT_NE(c, nullptr) << n;
            ASSERT_EQ(c->type(), ElementType::CHORD) << n;
            EXPECT_EQ(c->upNote()->pitch(), 72) << n;
            ++chords;
        }
        EXPECT_EQ(chords, 4) << n;
        // the upper staff is untouched
        EXPECT_EQ(chordAt(n, 0, 0)->upNote()->pitch(), 72) << n;
    }
    EXPECT_EQ(chordAt(22, 0, 4)->durationType().type(), TDuration::DurationType::V_WHOLE);
    EXPECT_EQ(score->nmeasures(), measureCount);
    undoTo(before, "staff list");

    // dropped on a note rather than a measure, it pastes nothing
    const Chord* c = chordAt(25, 0, 0);
    show(c->measure());
    const QPoint onNote = px(c->upNote()->canvasBoundingRect().center());
    EXPECT_TRUE(enter(&staffList, onNote));
    drop(&staffList, onNote);
    EXPECT_EQ(written(score), before);
}

}  // namespace tst_scoreviewdrop
