#ifndef CV_TEST_GUITARPANELS_H
#define CV_TEST_GUITARPANELS_H

// A guitar score with its part score open in the real window, for the
// panels with editing canvases: a six-string diagram of five frets in
// measure 1, bends on the first three notes of measure 2 ("Bend",
// "Prebend", no points) and tremolo bars in measures 3 ("Dip") and 4
// ("Return"). The elements of the score or of its part score are found
// again by measure.

#include <QImage>

#include "marks/bend.h"
#include "model/excerpt.h"
#include "marks/fretdiagram.h"
#include "inspectorwindow.h"
#include "testutil.h"
#include "marks/tremolobar.h"

namespace CvTest {

inline QString pointsXml(const QList<Cv::PitchValue>& points)
{
    QString x;
    for (const Cv::PitchValue& v : points) {
        x += QString("<point time=\"%1\" pitch=\"%2\" vibrato=\"0\"/>").arg(v.time).arg(v.pitch);
    }
    return x;
}

// A diagram as text: per string with anything on it "s:" the marker
// character and each dot's fret and type (n, x, s, t); then each barre as
// "b<fret>:<start>..<end>".
inline QString fretState(const Cv::FretDiagram* fd)
{
    static const char types[] = "nxst";
    QStringList parts;
    for (int s = 0; s < fd->strings(); ++s) {
        QString t;
        const QChar m = Cv::FretItem::markerToChar(fd->marker(s).mtype);
        if (!m.isNull()) {
            t += m;
        }
        for (const Cv::FretItem::Dot& d : fd->dot(s)) {
            if (d.exists()) {
                t += QString::number(d.fret) + types[int(d.dtype)];
            }
        }
        if (!t.isEmpty()) {
            parts << QString("%1:%2").arg(s).arg(t);
        }
    }
    for (const auto& b : fd->barres()) {
        if (b.second.exists()) {
            parts << QString("b%1:%2..%3").arg(b.first).arg(b.second.startString).arg(b.second.endString);
        }
    }
    return parts.join(' ');
}

inline QString guitarScoreXml()
{
    const QString bend = pointsXml({ { 0, 0 }, { 15, 100 }, { 60, 100 } });
    const QString prebend = pointsXml({ { 0, 100 }, { 60, 100 } });
    auto quarter = [](const QString& noteTags = QString()) {
        return "<Chord><durationType>quarter</durationType><Note><pitch>64</pitch><tpc>18</tpc>" + noteTags
            + "</Note></Chord>";
    };
    const QString four = quarter() + quarter() + quarter() + quarter();
    const QString measures[] = {
        "<TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig>"
        "<FretDiagram><frets>5</frets><strings>6</strings></FretDiagram>"
            + four,
        quarter("<Bend>" + bend + "</Bend>") + quarter("<Bend>" + prebend + "</Bend>") + quarter("<Bend></Bend>")
            + quarter(),
        "<TremoloBar>" + pointsXml({ { 0, 0 }, { 30, -100 }, { 60, 0 } }) + "</TremoloBar>" + four,
        "<TremoloBar>" + pointsXml({ { 0, 0 }, { 60, 150 } }) + "</TremoloBar>" + four,
        four,
        four,
    };
    QString x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"3.02\">\n<Score>\n"
                "<Division>480</Division>\n<metaTag name=\"workTitle\">Guitar</metaTag>\n"
                "<Part><Staff id=\"1\"><StaffType group=\"standard\"><name>stdNormal</name></StaffType></Staff>"
                "<trackName>Guitar</trackName><Instrument><longName>Guitar</longName><shortName>Gtr.</shortName>"
                "<trackName>Guitar</trackName><Channel><program value=\"24\"/></Channel></Instrument></Part>\n"
                "<Staff id=\"1\">\n";
    for (const QString& m : measures) {
        x += "<Measure><voice>" + m + "</voice></Measure>\n";
    }
    return x + "</Staff>\n</Score>\n</cantoVia>\n";
}

// The part score of a score's first part, made as File > Parts… makes it.
inline Cv::Score* makePartScore(Cv::MasterScore* score)
{
    QList<Cv::Excerpt*> excerpts = Cv::Excerpt::createAllExcerpt(score);
    EXPECT_FALSE(excerpts.isEmpty());
    if (excerpts.isEmpty()) {
        return nullptr;
    }
    Cv::Excerpt* e = excerpts.takeFirst();
    qDeleteAll(excerpts);
    e->setPartScore(new Cv::Score(score));
    score->addExcerpt(e);
    Cv::Excerpt::createExcerpt(e);
    return e->partScore();
}

class GuitarPanels : public InspectorWindow {
protected:
    // The guitar score opened, with the part score made as File > Parts… makes it.
    void openGuitar()
    {
        score = openWritten("guitar.cvcx", guitarScoreXml());
        ASSERT_NE(score, nullptr);
        view = window->currentScoreView();
        part = makePartScore(score);
        ASSERT_NE(part, nullptr);
        score->doLayout();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        showDock();
    }
    // The first annotation of that type on the first beat of measure n.
    Cv::Element* annotation(int n, Cv::ElementType t, Cv::Score* s = nullptr) const
    {
        Cv::Measure* m = measure(n, s);
        for (Cv::Segment* seg = m ? m->first(Cv::SegmentType::ChordRest) : nullptr; seg;
             seg = seg->next(Cv::SegmentType::ChordRest)) {
            for (Cv::Element* e : seg->annotations()) {
                if (e->type() == t) {
                    return e;
                }
            }
        }
        return nullptr;
    }
    Cv::FretDiagram* diagram(Cv::Score* s = nullptr, int n = 1) const
    {
        return static_cast<Cv::FretDiagram*>(annotation(n, Cv::ElementType::FRET_DIAGRAM, s));
    }
    Cv::TremoloBar* tremoloBar(int n, Cv::Score* s = nullptr) const
    {
        return static_cast<Cv::TremoloBar*>(annotation(n, Cv::ElementType::TREMOLO_BAR, s));
    }
    // The bend on the note of beat b of measure 2.
    Cv::Bend* bend(int b, Cv::Score* s = nullptr) const
    {
        Cv::Chord* c = chord(2, b, 0, s);
        for (Cv::Element* e : c ? c->upNote()->el() : std::vector<Cv::Element*>()) {
            if (e->type() == Cv::ElementType::BEND) {
                return static_cast<Cv::Bend*>(e);
            }
        }
        return nullptr;
    }
    // The undo steps done, those undone left out.
    int done() const { return score->undoStack()->doneCount(); }
    // The element as the only selection, as a click in the view leaves it.
    void selectOne(Cv::Element* e) { select({ e }); }
    void undo()
    {
        Cv::getAction("undo")->trigger();
        QApplication::processEvents();
    }
    void redo()
    {
        Cv::getAction("redo")->trigger();
        QApplication::processEvents();
    }
    // A left press and release at a widget pixel.
    static void press(QWidget* w, const QPoint& p, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::mousePress(w, Qt::LeftButton, mods, p);
        QTest::mouseRelease(w, Qt::LeftButton, mods, p);
        QApplication::processEvents();
    }
    // The pointer moved over a canvas pixel with no button held; the canvas
    // may lie outside the dock's visible part, where the real pointer cannot go.
    static void hover(QWidget* w, const QPoint& p)
    {
        QMouseEvent move(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &move);
        QApplication::processEvents();
    }
    static QImage grabbed(QWidget* w) { return w->grab().toImage(); }
    // Whether a pixel is drawn dark on the light ground.
    static bool dark(const QImage& img, const QPoint& p) { return qGray(img.pixel(p)) < 100; }

    Cv::Score* part = nullptr;
};

}  // namespace CvTest

#endif
