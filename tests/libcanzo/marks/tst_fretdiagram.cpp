// Fretboard diagrams: grid settings from the style, editing of dots,
// markers and barres, the grid geometry and the centre a chord symbol
// stands over.

#include <gtest/gtest.h>

#include <memory>

#include "libcanzo/chordfixture.h"
#include "marks/fretdiagram.h"
#include "libcanzo/fretdots.h"
#include "text/harmony.h"
#include "libcanzo/messagelog.h"
#include "libcanzo/paintrecorder.h"
#include "libcanzo/testelement.h"

namespace tst_fretdiagram {

using namespace Cv;
using namespace CvTest;

class FretDiagramTest : public ElementTestBase {};

TEST_F(FretDiagramTest, settingsFollowTheStyle)
{
    FretDiagram fd(score.get());
    EXPECT_EQ(fd.strings(), 6);
    EXPECT_EQ(fd.frets(), 5);   // the style's, not the field's initial 4
    EXPECT_TRUE(fd.showNut());
    EXPECT_EQ(fd.orientation(), 0);
    EXPECT_EQ(fd.userMag(), 1.0);
    EXPECT_EQ(fd.placement(), Placement::ABOVE);
    EXPECT_TRUE(fd.isMovable());
    for (Pid pid : { Pid::STRINGS, Pid::FRETS, Pid::SHOW_NUT, Pid::MAG, Pid::FRET_NUM_POS, Pid::ORIENTATION }) {
        EXPECT_EQ(fd.propertyFlags(pid), PropertyFlags::STYLED) << propertyName(pid);
        EXPECT_EQ(fd.getProperty(pid), fd.propertyDefault(pid)) << propertyName(pid);
    }
    EXPECT_EQ(fd.propertyDefault(Pid::FRET_OFFSET), QVariant(0));

    EXPECT_TRUE(fd.setProperty(Pid::FRETS, 3));
    EXPECT_TRUE(fd.setProperty(Pid::FRET_OFFSET, 4));
    std::unique_ptr<FretDiagram> copy(fd.clone());
    EXPECT_EQ(copy->frets(), 3);
    EXPECT_EQ(copy->fretOffset(), 4);
}

// With the default style (string spacing 0.7 sp, fret spacing 0.8 sp, dot
// size 1) a six-string diagram is 3.5 sp wide between its outer strings.
TEST_F(FretDiagramTest, gridGeometryAndCentre)
{
    const double sp = spatium();
    const struct {
        double mag;
        int orientation;
        QRectF box;        // in sp
        double centerX;    // in sp
    } cases[] = {
        // box: x = -marker / 2, y = -(fret + marker / 2), w = 5 strings + marker, h = 6 frets + marker
        { 1.0, 0, QRectF(-0.28, -1.08, 4.06, 5.36), 1.89 - 0.285 },
        // turned: the upright box with x and y, width and height exchanged
        { 1.0, 1, QRectF(-1.08, -0.28, 5.36, 4.06), 2.14 - 0.285 },
        // everything scales with the diagram's own magnification
        { 2.0, 0, QRectF(-0.56, -2.16, 8.12, 10.72), 3.78 - 0.57 },
    };
    for (const auto& c : cases) {
        FretDiagram fd(score.get());
        fd.setProperty(Pid::MAG, c.mag);
        fd.setProperty(Pid::ORIENTATION, c.orientation);
        fd.layout();
        EXPECT_NEAR(fd.stringSpacing(), 0.7 * c.mag * sp, 1e-9);
        EXPECT_NEAR(fd.fretSpacing(), 0.8 * c.mag * sp, 1e-9);
        EXPECT_NEAR(fd.stringLineWidth(), 0.08 * c.mag * sp, 1e-9);
        EXPECT_NEAR(fd.nutLineWidth(), 0.2 * c.mag * sp, 1e-9);
        EXPECT_NEAR(fd.markerBoxSize(), 0.56 * c.mag * sp, 1e-9);
        const QRectF& b = fd.bbox();
        EXPECT_NEAR(b.x(), c.box.x() * sp, 1e-9) << c.mag << " " << c.orientation;
        EXPECT_NEAR(b.y(), c.box.y() * sp, 1e-9) << c.mag << " " << c.orientation;
        EXPECT_NEAR(b.width(), c.box.width() * sp, 1e-9) << c.mag << " " << c.orientation;
        EXPECT_NEAR(b.height(), c.box.height() * sp, 1e-9) << c.mag << " " << c.orientation;
        EXPECT_NEAR(fd.centerX(), c.centerX * sp, 1e-9) << c.mag << " " << c.orientation;
        // without a segment parent the diagram stands at its origin
        EXPECT_EQ(fd.pos(), QPointF());
    }
}

// What draw puts on a recording device.
struct Drawn {
    std::vector<LineRecorder::Line> recorded;
    std::vector<QRectF> ellipses;
    std::vector<QRectF> rects;
    std::vector<LineRecorder::Text> texts;
};

Drawn drawn(const FretDiagram& fd)
{
    RecordingDevice dev;
    {
        QPainter p(&dev);
        fd.draw(&p);
    }
    return { dev.engine.recorded, dev.engine.ellipses, dev.engine.rects, dev.engine.texts };
}

TEST_F(FretDiagramTest, drawsDotsBarresMarkersAndTheFretNumber)
{
    const double sp = spatium();
    FretDiagram fd(score.get());
    fd.setDot(0, 2);
    fd.setDot(1, 7);   // beyond the grid, still drawn
    fd.setDot(3, 1, false, FretDotType::SQUARE);
    fd.setMarker(5, FretMarkerType::CIRCLE);
    fd.setBarre(1, -1, 2);
    fd.layout();
    Drawn rec = drawn(fd);

    // normal dots are filled circles of 0.49 sp, centred in their fret space
    const double d = 0.49 * sp;
    ASSERT_EQ(rec.ellipses.size(), 3u);   // two dots and the circle marker
    EXPECT_NEAR(rec.ellipses[0].width(), d, 1e-9);
    EXPECT_NEAR(rec.ellipses[0].center().x(), 0.0, 1e-9);
    EXPECT_NEAR(rec.ellipses[0].center().y(), 1.5 * 0.8 * sp, 1e-9);
    EXPECT_NEAR(rec.ellipses[1].center().y(), 6.5 * 0.8 * sp, 1e-9);
    EXPECT_NEAR(rec.ellipses[2].width(), 0.56 * sp, 1e-9);
    EXPECT_NEAR(rec.ellipses[2].center().x(), 3.5 * sp, 1e-9);
    EXPECT_NEAR(rec.ellipses[2].center().y(), -0.8 * sp, 1e-9);
    ASSERT_EQ(rec.rects.size(), 1u);
    EXPECT_NEAR(rec.rects[0].center().x(), 3 * 0.7 * sp, 1e-9);

    // nut, six strings, five fret lines and the barre, which runs from string
    // 1 to the last string in the middle of the second fret space, a dot wide
    ASSERT_EQ(rec.recorded.size(), 13u);
    EXPECT_NEAR(rec.recorded[0].width, 0.2 * sp, 1e-9);
    EXPECT_NEAR(rec.recorded[1].line.y1(), 0.0, 1e-9);
    const LineRecorder::Line& barre = rec.recorded.back();
    EXPECT_EQ(barre.line, QLineF(0.7 * sp, 1.2 * sp, 3.5 * sp, 1.2 * sp));
    EXPECT_NEAR(barre.width, d, 1e-9);
    EXPECT_TRUE(rec.texts.empty());

    // away from the nut: the fret number is the first fret shown, the top
    // line is a string line and the strings stick out above it
    fd.setFretOffset(2);
    fd.layout();
    rec = drawn(fd);
    ASSERT_EQ(rec.texts.size(), 1u);
    EXPECT_EQ(rec.texts[0].text, "3");
    EXPECT_LT(rec.texts[0].pos.x(), 0.0);
    EXPECT_NEAR(rec.recorded[0].width, 0.08 * sp, 1e-9);
    EXPECT_NEAR(rec.recorded[1].line.y1(), -0.2 * sp, 1e-9);
}

TEST_F(FretDiagramTest, fretNumberWidensTheBoxOnItsSide)
{
    const double sp = spatium();
    FretDiagram plain(score.get());
    plain.layout();

    FretDiagram left(score.get());
    left.setProperty(Pid::FRET_OFFSET, 2);
    left.layout();
    // the number's room: 0.4 string spacings and the text's width
    const double room = left.bbox().width() - plain.bbox().width();
    EXPECT_GT(room, 0.28 * sp);
    EXPECT_NEAR(left.bbox().x(), plain.bbox().x() - room, 1e-9);
    // the right edge stays, and so does the centre
    EXPECT_NEAR(left.centerX(), plain.centerX(), 1e-9);
    // away from the nut the top line is a plain string line
    EXPECT_NEAR(left.nutLineWidth(), left.stringLineWidth(), 1e-9);

    FretDiagram right(score.get());
    right.setProperty(Pid::FRET_OFFSET, 2);
    right.setProperty(Pid::FRET_NUM_POS, 1);
    right.layout();
    EXPECT_NEAR(right.bbox().x(), plain.bbox().x(), 1e-9);
    EXPECT_NEAR(right.bbox().width(), plain.bbox().width() + room, 1e-9);
    EXPECT_NEAR(right.centerX(), plain.centerX() + room / 2, 1e-9);

    FretDiagram noNut(score.get());
    noNut.setProperty(Pid::SHOW_NUT, false);
    noNut.layout();
    EXPECT_NEAR(noNut.nutLineWidth(), 0.08 * sp, 1e-9);
}

bool logged(const MessageLog& log, const char* text)
{
    return log.list().join('\n').contains(QLatin1String(text));
}

TEST_F(FretDiagramTest, dotsReplaceToggleAndClearMarkers)
{
    FretDiagram fd(score.get());
    fd.setMarker(2, FretMarkerType::CIRCLE);
    fd.setDot(2, 1, true);
    fd.setDot(2, 4, true);
    EXPECT_EQ(dotFrets(fd, 2), (Frets { 1, 4 }));
    EXPECT_TRUE(fd.marker(2).exists());   // an added dot keeps the marker

    // a plain dot replaces the string's dots and its marker
    fd.setDot(2, 3);
    EXPECT_EQ(dotFrets(fd, 2), (Frets { 3 }));
    EXPECT_FALSE(fd.marker(2).exists());

    // an added dot on a fret that has one toggles it off
    fd.setMarker(1, FretMarkerType::CROSS);
    fd.setDot(1, 3, true, FretDotType::SQUARE);
    EXPECT_EQ(fd.dot(1, 3)[0].dtype, FretDotType::SQUARE);
    fd.setDot(1, 3, true, FretDotType::SQUARE);
    EXPECT_TRUE(dotFrets(fd, 1).empty());
    EXPECT_EQ(fd.dots().count(1), 0u);
    EXPECT_EQ(fd.marker(1).mtype, FretMarkerType::CROSS);

    // fret 0 removes every dot of the string, also outside the range, and keeps the marker
    fd.setDot(1, 2, true);
    fd.setDot(1, 5, true);
    fd.setDot(1, 0);
    EXPECT_TRUE(dotFrets(fd, 1).empty());
    EXPECT_EQ(fd.marker(1).mtype, FretMarkerType::CROSS);
    fd.setDot(9, 0);
    EXPECT_EQ(fd.dots().count(9), 0u);

    // out-of-range strings are ignored
    fd.setDot(6, 2);
    fd.setDot(-1, 2);
    fd.setMarker(6, FretMarkerType::CIRCLE);
    EXPECT_EQ(fd.dots().count(6) + fd.dots().count(-1) + fd.markers().count(6), 0u);

    // a missing dot comes back as one dot that does not exist
    ASSERT_EQ(fd.dot(2, 4).size(), 1u);
    EXPECT_FALSE(fd.dot(2, 4)[0].exists());
    EXPECT_FALSE(fd.dot(5)[0].exists());
}

TEST_F(FretDiagramTest, barreStartsEndsAndClearsWhatItCovers)
{
    FretDiagram fd(score.get());
    for (int s = 0; s < 6; ++s) {
        fd.setMarker(s, FretMarkerType::CIRCLE);
    }
    fd.setDot(0, 1, true);
    fd.setDot(3, 1, true);
    fd.setDot(3, 2, true);

    fd.setBarre(1, 1);
    EXPECT_EQ(fd.barre(1).startString, 1);
    EXPECT_EQ(fd.barre(1).endString, -1);
    EXPECT_EQ(dotFrets(fd, 0), (Frets { 1 }));   // string 0 is not covered
    EXPECT_EQ(dotFrets(fd, 3), (Frets { 2 }));   // nor are other frets
    EXPECT_TRUE(fd.marker(0).exists());
    for (int s = 1; s < 6; ++s) {
        EXPECT_FALSE(fd.marker(s).exists()) << s;
    }

    // a second string ends the barre there
    fd.setBarre(3, 1);
    EXPECT_EQ(fd.barre(1).startString, 1);
    EXPECT_EQ(fd.barre(1).endString, 3);

    // a third call removes it and clears strings 1 to 3 again
    fd.setMarker(2, FretMarkerType::CROSS);
    fd.setMarker(4, FretMarkerType::CROSS);
    fd.setDot(2, 1, true);
    fd.setBarre(0, 1);
    EXPECT_FALSE(fd.barre(1).exists());
    EXPECT_FALSE(fd.marker(2).exists());
    EXPECT_TRUE(fd.marker(4).exists());
    EXPECT_TRUE(dotFrets(fd, 2).empty());

    // no barre starts on the last string
    fd.setBarre(5, 2);
    EXPECT_FALSE(fd.barre(2).exists());

    // the exact form stores what it is given, within range, and clears nothing
    fd.setDot(2, 4, true);
    fd.setBarre(2, 4, 4);
    EXPECT_EQ(fd.barre(4).endString, 4);
    EXPECT_EQ(dotFrets(fd, 2), (Frets { 4 }));
    fd.setBarre(2, 6, 3);
    fd.setBarre(-2, -1, 3);
    EXPECT_FALSE(fd.barre(3).exists());
    fd.setBarre(-1, 3, 4);
    EXPECT_FALSE(fd.barre(4).exists());
}

TEST_F(FretDiagramTest, removeBarresTakesThoseCoveringTheString)
{
    FretDiagram fd(score.get());
    fd.setBarre(0, -1, 1);
    fd.setBarre(1, 3, 2);
    fd.setBarre(3, -1, 3);
    fd.removeBarres(2, 0);
    EXPECT_FALSE(fd.barre(1).exists());
    EXPECT_FALSE(fd.barre(2).exists());
    EXPECT_TRUE(fd.barre(3).exists());
    fd.setBarre(0, -1, 1);
    fd.removeBarres(4, 2);
    EXPECT_TRUE(fd.barre(1).exists());
    fd.removeBarres(4, 1);
    EXPECT_FALSE(fd.barre(1).exists());
}

TEST_F(FretDiagramTest, stringCountShiftsItemsFromTheLowSide)
{
    FretDiagram fd(score.get());
    for (int s = 0; s < 6; ++s) {
        fd.setDot(s, s + 1, true);
    }
    fd.setMarker(1, FretMarkerType::CROSS);
    fd.setMarker(4, FretMarkerType::CIRCLE);
    fd.setBarre(2, -1, 1);
    fd.setBarre(3, 4, 2);

    fd.setStrings(4);
    EXPECT_EQ(fd.strings(), 4);
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(dotFrets(fd, s), (Frets { s + 3 })) << s;
    }
    EXPECT_EQ(fd.dots().size(), 4u);
    EXPECT_EQ(fd.markers().size(), 1u);
    EXPECT_EQ(fd.marker(2).mtype, FretMarkerType::CIRCLE);
    EXPECT_FALSE(fd.barre(1).exists());   // its start would have been 0
    EXPECT_EQ(fd.barre(2).startString, 1);
    EXPECT_EQ(fd.barre(2).endString, 2);

    FretDiagram wide(score.get());
    wide.setBarre(0, -1, 1);
    wide.setDot(0, 3);
    wide.setStrings(8);
    EXPECT_EQ(wide.barre(1).startString, 2);
    EXPECT_EQ(wide.barre(1).endString, -1);
    EXPECT_EQ(dotFrets(wide, 2), (Frets { 3 }));

    // 0 or less is ignored; so is the property form
    wide.setStrings(0);
    EXPECT_EQ(wide.strings(), 8);
    EXPECT_TRUE(wide.setProperty(Pid::STRINGS, 7));
    EXPECT_EQ(wide.barre(1).startString, 1);
}

TEST_F(FretDiagramTest, undoRestoresDotsMarkersAndBarres)
{
    FretDiagram fd(score.get());
    fd.setMarker(1, FretMarkerType::CIRCLE);
    fd.setMarker(4, FretMarkerType::CROSS);
    fd.setDot(2, 1, true);
    fd.setDot(2, 3, true);
    fd.setBarre(2, -1, 2);
    const FretDotMap dots = fd.dots();
    const FretMarkerMap markers = fd.markers();

    begin();
    fd.undoSetFretBarre(0, 1);
    fd.undoSetFretDot(2, 4);
    fd.undoSetFretMarker(5, FretMarkerType::CIRCLE);
    end();
    EXPECT_TRUE(fd.barre(1).exists());
    EXPECT_EQ(dotFrets(fd, 2), (Frets { 4 }));
    EXPECT_TRUE(fd.marker(5).exists());
    score->undoStack()->undo();
    EXPECT_EQ(fd.dots().size(), dots.size());
    EXPECT_EQ(dotFrets(fd, 2), (Frets { 1, 3 }));
    EXPECT_EQ(fd.markers().size(), markers.size());
    EXPECT_EQ(fd.marker(1).mtype, FretMarkerType::CIRCLE);
    EXPECT_EQ(fd.marker(4).mtype, FretMarkerType::CROSS);
    EXPECT_FALSE(fd.barre(1).exists());
    EXPECT_EQ(fd.barre(2).startString, 2);

    begin();
    fd.undoFretClear();
    end();
    EXPECT_TRUE(fd.dots().empty() && fd.markers().empty() && fd.barres().empty());
    score->undoStack()->undo();
    EXPECT_EQ(dotFrets(fd, 2), (Frets { 1, 3 }));
    EXPECT_TRUE(fd.barre(2).exists());
}

TEST_F(FretDiagramTest, undoDataWithoutDiagramIsIgnored)
{
    MessageLog log;
    FretUndoData empty;
    empty.updateDiagram();
    EXPECT_TRUE(logged(log, "without ever setting diagram"));
}

TEST_F(FretDiagramTest, chordSymbolChildAndDrops)
{
    FretDiagram fd(score.get());
    fd.setTrack(4);
    fd.setHarmony("C7");
    ASSERT_NE(fd.harmony(), nullptr);
    EXPECT_EQ(fd.harmony()->parent(), &fd);
    EXPECT_EQ(fd.harmony()->track(), 4);
    EXPECT_EQ(fd.harmony()->xmlText(), "C7");
    EXPECT_EQ(fd.harmony()->propertyFlags(Pid::ALIGN), PropertyFlags::UNSTYLED);

    // clear keeps the chord symbol; a copy gets its own, which goes along
    // to the copy's track
    fd.clear();
    EXPECT_NE(fd.harmony(), nullptr);
    std::unique_ptr<FretDiagram> copy(fd.clone());
    ASSERT_NE(copy->harmony(), nullptr);
    EXPECT_NE(copy->harmony(), fd.harmony());
    EXPECT_EQ(copy->harmony()->parent(), copy.get());
    copy->setTrack(0);
    EXPECT_EQ(copy->harmony()->track(), 0);
    EXPECT_EQ(fd.harmony()->track(), 4);

    // without a parent only the diagram is visited
    std::vector<Element*> seen;
    fd.scanElements(&seen, [](void* d, Element* e) { static_cast<std::vector<Element*>*>(d)->push_back(e); });
    EXPECT_EQ(seen, std::vector<Element*> { &fd });

    Harmony h(score.get());
    EditData ed;
    ed.dropElement = &h;
    EXPECT_TRUE(fd.acceptDrop(ed));
    FretDiagram other(score.get());
    ed.dropElement = &other;
    EXPECT_FALSE(fd.acceptDrop(ed));

    MessageLog log;
    ed.dropElement = new FretDiagram(score.get());
    EXPECT_EQ(fd.drop(ed), nullptr);
    EXPECT_TRUE(logged(log, "FretDiagram: cannot drop <FretDiagram>"));

    Harmony* removed = fd.harmony();
    fd.remove(removed);
    EXPECT_EQ(fd.harmony(), nullptr);
    delete removed;
}

TEST_F(FretDiagramTest, linkedCloneLinksItsChordSymbolToo)
{
    FretDiagram fd(score.get());
    fd.setHarmony("C");
    fd.setDot(1, 2);
    begin();
    std::unique_ptr<FretDiagram> copy(static_cast<FretDiagram*>(fd.linkedClone()));
    end();
    EXPECT_TRUE(copy->isLinked(&fd));
    EXPECT_TRUE(copy->autoplace());
    EXPECT_EQ(copy->dot(1, 2)[0].fret, 2);
    ASSERT_NE(copy->harmony(), nullptr);
    EXPECT_TRUE(copy->harmony()->isLinked(fd.harmony()));
    EXPECT_EQ(copy->harmony()->parent(), copy.get());
    copy->harmony()->unlink();
    copy->unlink();
}

class FretDiagramOnStaff : public OneMeasureFixture {};

TEST_F(FretDiagramOnStaff, standsAboveTheStaffCentredOverTheNote)
{
    Chord* c = addChord(Fraction(0, 1));
    const Note* n = addNote(c, 4);
    FretDiagram* fd = new FretDiagram(score.get());
    fd->setTrack(0);
    c->segment()->add(fd);
    fd->layout();
    EXPECT_NEAR(fd->x(), (n->headWidth() - 5 * fd->stringSpacing()) / 2, 1e-9);
    EXPECT_NEAR(fd->y(), -(score->styleP(Sid::fretY) + fd->bbox().height()), 1e-9);

    // turned, the grid's width is its frets and half a fret space
    fd->setProperty(Pid::ORIENTATION, 1);
    fd->layout();
    EXPECT_NEAR(fd->x(), (n->headWidth() - 5.5 * fd->fretSpacing()) / 2, 1e-9);
}

}  // namespace tst_fretdiagram
