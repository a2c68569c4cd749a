// The bend and tremolo bar panels in the real window: clicks on their grid
// canvases at intersections computed from the widget's size, the presets,
// the curve written to the element and its part-score copy in one command
// each, the canvas following undo, and the edits kept through reopening.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDoubleSpinBox>

#include "inspector/window/guitarpanels.h"
#include "inspector/marks/bendcanvas.h"
#include "inspector/marks/fretcanvas.h"
#include "inspector/marks/inspectorfretdiagram.h"
#include "inspector/marks/inspectorbend.h"
#include "inspector/marks/inspectortremolobar.h"
#include "inspector/marks/tremolobarcanvas.h"

namespace tst_inspectorbend {

using namespace Cv;
using namespace CvTest;

using Points = QList<PitchValue>;

std::string text(const Points& points)
{
    std::string s;
    for (const PitchValue& v : points) {
        s += "(" + std::to_string(v.time) + ", " + std::to_string(v.pitch) + ")";
    }
    return s;
}

const Points bendPreset = { { 0, 0 }, { 15, 100 }, { 60, 100 } };
const Points bendRelease = { { 0, 0 }, { 10, 100 }, { 20, 100 }, { 30, 0 }, { 60, 0 } };
const Points prebend = { { 0, 100 }, { 60, 100 } };
const Points dip = { { 0, 0 }, { 30, -100 }, { 60, 0 } };
const Points dive = { { 0, 0 }, { 60, -150 } };
const Points returnPreset = { { 0, 0 }, { 60, 150 } };

class CurvePanels : public GuitarPanels {
protected:
    InspectorBend* bendPanel() const { return qobject_cast<InspectorBend*>(panel()); }
    InspectorTremoloBar* barPanel() const { return qobject_cast<InspectorTremoloBar*>(panel()); }
    GridCanvas* bendCanvas() const { return bendPanel()->form().bendCanvas; }
    GridCanvas* barCanvas() const { return barPanel()->form().tremoloBarCanvas; }

    // The intersection of a column and a row (0 at the top left), computed
    // from the canvas's size: the grid of 13 columns and the rows given is
    // inset by half a cell on every side.
    static QPoint intersection(const QWidget* c, int rows, double column, double row)
    {
        const double cw = c->width() / 13.0;
        const double rh = c->height() / double(rows);
        return QPoint(qRound(column * cw + cw / 2), qRound(row * rh + rh / 2));
    }
    // Bend grid: 13 rows, row 12 at the bottom is pitch 0.
    void clickBend(int column, int rowsAboveBottom)
    {
        press(bendCanvas(), intersection(bendCanvas(), 13, column, 12 - rowsAboveBottom));
    }
    // Tremolo-bar grid: 33 rows, row 16 in the middle is pitch 0.
    void clickBar(int column, int rowsAboveMiddle)
    {
        press(barCanvas(), intersection(barCanvas(), 33, column, 16 - rowsAboveMiddle));
    }
    void chooseBendType(int index)
    {
        bendPanel()->form().bendType->setCurrentIndex(index);
        QApplication::processEvents();
    }
    void chooseBarType(int index)
    {
        barPanel()->form().tremoloBarType->setCurrentIndex(index);
        QApplication::processEvents();
    }
};

// Clicks on the bend grid of a selected bend; after each click the bend
// and its part copy hold the points and one undo step was added.
TEST_F(CurvePanels, BendGridClicksAddMoveAndRemovePoints)
{
    struct Click {
        int column, rowsAboveBottom;
        Points result;
    };
    struct Case {
        const char* what;
        int beat;  // of measure 2: "Bend", "Prebend", no points
        std::vector<Click> clicks;
    };
    const Case cases[] = {
        { "a point added between two, removed by a second click",
          0,
          { { 6, 3, { { 0, 0 }, { 15, 100 }, { 30, 75 }, { 60, 100 } } }, { 6, 3, bendPreset } } },
        { "a row higher moves the added point",
          0,
          { { 6, 3, { { 0, 0 }, { 15, 100 }, { 30, 75 }, { 60, 100 } } },
            { 6, 4, { { 0, 0 }, { 15, 100 }, { 30, 100 }, { 60, 100 } } } } },
        { "the first point is set to its own row", 0, { { 0, 0, bendPreset } } },
        { "the first and last points move but stay",
          0,
          { { 0, 2, { { 0, 50 }, { 15, 100 }, { 60, 100 } } },
            { 12, 12, { { 0, 50 }, { 15, 100 }, { 60, 300 } } },
            { 12, 12, { { 0, 50 }, { 15, 100 }, { 60, 300 } } } } },
        { "rows are 25 apart from 0 at the bottom to 300 at the top",
          1,
          { { 6, 0, { { 0, 100 }, { 30, 0 }, { 60, 100 } } },
            { 6, 1, { { 0, 100 }, { 30, 25 }, { 60, 100 } } },
            { 6, 7, { { 0, 100 }, { 30, 175 }, { 60, 100 } } },
            { 6, 12, { { 0, 100 }, { 30, 300 }, { 60, 100 } } } } },
        { "an empty list: added, appended, the old last point removed",
          2,
          { { 2, 1, { { 10, 25 } } },
            { 4, 2, { { 10, 25 }, { 20, 50 } } },
            { 8, 4, { { 10, 25 }, { 20, 50 }, { 40, 100 } } },
            { 4, 2, { { 10, 25 }, { 40, 100 } } } } },
    };
    openGuitar();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bend* b = bend(c.beat);
        ASSERT_NE(b, nullptr);
        selectOne(b);
        ASSERT_NE(bendPanel(), nullptr) << panelClass();
        const Points start = b->points();
        const int first = done();
        for (const Click& k : c.clicks) {
            const int steps = done();
            clickBend(k.column, k.rowsAboveBottom);
            EXPECT_EQ(text(b->points()), text(k.result)) << k.column << " " << k.rowsAboveBottom;
            EXPECT_EQ(text(bend(c.beat, part)->points()), text(k.result)) << "part score";
            EXPECT_EQ(done(), steps + 1);
        }
        while (done() > first) {
            undo();
        }
        EXPECT_EQ(text(b->points()), text(start));
    }
}

TEST_F(CurvePanels, BendPresetsWriteTheCurrentBendAndItsCopyOnly)
{
    openGuitar();
    Bend* b = bend(0);
    Bend* other = bend(1);
    select({ b, other });
    ASSERT_NE(bendPanel(), nullptr) << panelClass();
    EXPECT_EQ(bendPanel()->form().bendType->currentText(), "Bend");

    int steps = done();
    chooseBendType(1);
    EXPECT_EQ(bendPanel()->form().bendType->currentText(), "Bend/Release");
    EXPECT_EQ(done(), steps + 1);
    EXPECT_EQ(text(b->points()), text(bendRelease));
    EXPECT_EQ(text(bend(0, part)->points()), text(bendRelease));
    EXPECT_EQ(text(other->points()), text(prebend)) << "another selected bend";
    EXPECT_EQ(text(bend(1, part)->points()), text(prebend));
    undo();
    EXPECT_EQ(text(b->points()), text(bendPreset));
    EXPECT_EQ(text(bend(0, part)->points()), text(bendPreset));
    redo();
    EXPECT_EQ(text(b->points()), text(bendRelease));

    // "Custom" writes the canvas's points as they are, and stays
    select({ b, other });
    ASSERT_NE(bendPanel(), nullptr) << panelClass();
    EXPECT_EQ(bendPanel()->form().bendType->currentText(), "Bend/Release");
    steps = done();
    chooseBendType(InspectorBend::CUSTOM);
    EXPECT_EQ(done(), steps + 1);
    EXPECT_EQ(text(b->points()), text(bendRelease));
    EXPECT_EQ(text(bendCanvas()->points()), text(bendRelease));
    window->updateInspector();
    EXPECT_EQ(bendPanel()->form().bendType->currentText(), "Custom")
        << "loading leaves it even though the points are a preset";

    // a bend equal to "Prebend" shows it, and loading writes nothing
    steps = done();
    selectOne(other);
    ASSERT_NE(bendPanel(), nullptr);
    EXPECT_EQ(bendPanel()->form().bendType->currentText(), "Prebend");
    EXPECT_EQ(done(), steps);
    EXPECT_EQ(text(bendCanvas()->points()), text(prebend));
}

// The curve of the element shown changes under the panel while the element
// stays selected: the canvas shows the new curve and the next click edits
// that one. (The window's undo deselects bends and tremolo bars, so the
// engine's undo is run here and the element selected again before the
// dock hears of it.)
TEST_F(CurvePanels, CanvasesFollowTheCurveOfTheElementTheyShow)
{
    openGuitar();
    Bend* b = bend(0);
    selectOne(b);
    ASSERT_NE(bendPanel(), nullptr);
    InspectorBase* shown = panel();
    chooseBendType(1);
    ASSERT_EQ(text(b->points()), text(bendRelease));
    score->undoRedo(true, nullptr);
    score->select(b, SelectType::SINGLE, 0);
    window->updateInspector();
    ASSERT_EQ(panel(), shown) << "the panel stays";
    EXPECT_EQ(text(b->points()), text(bendPreset));
    EXPECT_EQ(text(bendCanvas()->points()), text(bendPreset));
    EXPECT_EQ(bendPanel()->form().bendType->currentText(), "Bend");
    const int steps = done();
    clickBend(6, 3);
    EXPECT_EQ(done(), steps + 1);
    const Points clicked = { { 0, 0 }, { 15, 100 }, { 30, 75 }, { 60, 100 } };
    EXPECT_EQ(text(b->points()), text(clicked)) << "the undo is not taken back";
    EXPECT_EQ(text(bend(0, part)->points()), text(clicked));
    score->undoRedo(true, nullptr);
    score->undoRedo(false, nullptr);
    score->select(b, SelectType::SINGLE, 0);
    window->updateInspector();
    ASSERT_EQ(panel(), shown);
    EXPECT_EQ(text(bendCanvas()->points()), text(clicked)) << "after redo";

    TremoloBar* t = tremoloBar(3);
    selectOne(t);
    ASSERT_NE(barPanel(), nullptr);
    shown = panel();
    chooseBarType(1);
    ASSERT_EQ(text(t->points()), text(dive));
    score->undoRedo(true, nullptr);
    score->select(t, SelectType::SINGLE, 0);
    window->updateInspector();
    ASSERT_EQ(panel(), shown);
    EXPECT_EQ(text(barCanvas()->points()), text(dip));
    clickBar(12, 1);
    EXPECT_EQ(text(t->points()), text(Points({ { 0, 0 }, { 30, -100 }, { 60, 12 } })));
    EXPECT_EQ(text(tremoloBar(3, part)->points()), text(t->points()));
}

TEST_F(CurvePanels, TremoloBarPresetsClicksAndRanges)
{
    openGuitar();
    TremoloBar* t = tremoloBar(3);
    selectOne(t);
    ASSERT_NE(barPanel(), nullptr) << panelClass();
    EXPECT_EQ(barPanel()->form().tremoloBarType->currentText(), "Dip");

    // "Dive", its end point drawn 12 rows below the middle
    int steps = done();
    chooseBarType(1);
    EXPECT_EQ(done(), steps + 1);
    EXPECT_EQ(text(t->points()), text(dive));
    EXPECT_EQ(text(tremoloBar(3, part)->points()), text(dive));
    const QColor point(32, 116, 189);
    QImage img = grabbed(barCanvas());
    EXPECT_EQ(QColor(img.pixel(intersection(barCanvas(), 33, 12, 16 + 12))), point);
    EXPECT_NE(QColor(img.pixel(intersection(barCanvas(), 33, 12, 16 + 11))), point);
    EXPECT_EQ(QColor(img.pixel(intersection(barCanvas(), 33, 0, 16))), point);

    // the middle rows: 0, one up 12, one down -12
    const struct {
        int rowsAboveMiddle, pitch;
    } rows[] = { { 0, 0 }, { 1, 12 }, { -1, -12 }, { 2, 25 }, { 16, 200 }, { -16, -200 } };
    for (const auto& r : rows) {
        clickBar(6, r.rowsAboveMiddle);
        EXPECT_EQ(text(t->points()), text(Points({ { 0, 0 }, { 30, r.pitch }, { 60, -150 } }))) << r.rowsAboveMiddle;
        undo();
        selectOne(t);
        ASSERT_NE(barPanel(), nullptr);
    }
    QComboBox* type = barPanel()->form().tremoloBarType;

    // "Dip": the middle point removed, "Custom" after the reload
    chooseBarType(0);
    ASSERT_EQ(text(t->points()), text(dip));
    clickBar(6, -8);
    EXPECT_EQ(text(t->points()), text(Points({ { 0, 0 }, { 60, 0 } })));
    EXPECT_EQ(type->currentText(), "Custom");

    // "Release (Up)": the start point moves one row above the middle, and stays
    window->updateInspector();
    chooseBarType(2);
    EXPECT_EQ(type->currentText(), "Release (Up)");
    clickBar(0, 1);
    EXPECT_EQ(text(t->points()), text(Points({ { 0, 12 }, { 60, 0 } })));
    clickBar(0, 1);
    EXPECT_EQ(text(t->points()), text(Points({ { 0, 12 }, { 60, 0 } }))) << "the first point is not removed";

    // a bar equal to "Return" loads showing it, no undo step
    steps = done();
    selectOne(tremoloBar(4));
    ASSERT_NE(barPanel(), nullptr);
    EXPECT_EQ(barPanel()->form().tremoloBarType->currentText(), "Return");
    EXPECT_EQ(done(), steps);

    const InspectorTremoloBarForm& f = barPanel()->form();
    EXPECT_EQ(f.mag->minimum(), 0.2);
    EXPECT_EQ(f.mag->maximum(), 50.0);
    EXPECT_EQ(f.lineWidth->maximum(), 5.0);
    f.mag->selectAll();
    QTest::keyClicks(f.mag, "0.1");
    QTest::keyClick(f.mag, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_GE(tremoloBar(4)->getProperty(Pid::MAG).toDouble(), 0.2);
}

TEST_F(CurvePanels, EditsOfTheThreePanelsSurviveReopeningInThePartScoreToo)
{
    openGuitar();
    selectOne(diagram());
    auto fretPanel = qobject_cast<InspectorFretDiagram*>(panel());
    ASSERT_NE(fretPanel, nullptr) << panelClass();
    FretCanvas* c = fretPanel->form().diagram;
    c->setFixedSize(201, 300);
    QApplication::processEvents();
    // origin (48, 84): strings 21 px apart, fret spaces 24 px from the nut
    auto at = [](int string, int fret) { return QPoint(48 + string * 21, 84 + (fret - 1) * 24 + 12); };
    press(c, at(2, 1), Qt::ShiftModifier);
    press(c, at(4, 1), Qt::ShiftModifier);
    press(c, at(1, 2));
    press(c, at(3, 3), Qt::ControlModifier);
    press(c, at(3, 5), Qt::ControlModifier);
    press(c, at(0, 0));
    press(c, at(5, 0));
    press(c, at(5, 0));
    const QString edited = "0:O 1:2n 3:3n5x 5:X b1:2..4";
    ASSERT_EQ(fretState(diagram()), edited);

    selectOne(bend(0));
    ASSERT_NE(bendPanel(), nullptr);
    chooseBendType(1);
    selectOne(tremoloBar(4));
    ASSERT_NE(barPanel(), nullptr);
    chooseBarType(0);
    ASSERT_EQ(text(tremoloBar(4)->points()), text(dip));

    MasterScore* back = reopen();
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->excerpts().size(), 1);
    Score* backPart = back->excerpts().front()->partScore();
    ASSERT_NE(backPart, nullptr);
    for (Score* s : { static_cast<Score*>(back), backPart }) {
        SCOPED_TRACE(s == back ? "score" : "part score");
        ASSERT_NE(diagram(s), nullptr);
        EXPECT_EQ(fretState(diagram(s)), edited);
        EXPECT_EQ(text(bend(0, s)->points()), text(bendRelease));
        EXPECT_EQ(text(bend(1, s)->points()), text(prebend));
        EXPECT_EQ(text(tremoloBar(4, s)->points()), text(dip));
        EXPECT_EQ(text(tremoloBar(3, s)->points()), text(dip));
    }
}

}  // namespace tst_inspectorbend
