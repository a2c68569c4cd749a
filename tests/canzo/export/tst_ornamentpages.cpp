// Ornaments entered in the window, written to a page by the converter: in a
// staff of one voice they stand over the staff, whichever way the stem goes.

#include <gtest/gtest.h>

#include <QDir>

#include "canzo/apprun.h"
#include "notes/chord.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "notes/note.h"
#include "scoreview/scoreview.h"
#include "model/segment.h"
#include "canzo/export/svgcheck.h"
#include "canzo/windowtest.h"

namespace tst_ornamentpages {

using namespace Cv;
using namespace CvTest;

// A piano part of two staves under a brace, four bars of rests in 4/4.
QString emptyPianoXml()
{
    QString s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"3.02\">\n<Score>\n"
                "<Division>480</Division>\n"
                "<Part><Staff id=\"1\"><StaffType group=\"standard\"><name>stdNormal</name></StaffType>"
                "<bracket type=\"1\" span=\"2\" level=\"0\"/></Staff>"
                "<Staff id=\"2\"><StaffType group=\"standard\"><name>stdNormal</name></StaffType>"
                "<defaultClef>F</defaultClef></Staff>"
                "<trackName>Piano</trackName><Instrument><longName>Piano</longName><trackName>Piano</trackName>"
                "<Channel><program value=\"0\"/></Channel></Instrument></Part>\n";
    for (int staff = 1; staff <= 2; ++staff) {
        s += QString("<Staff id=\"%1\">").arg(staff);
        for (int m = 0; m < 4; ++m) {
            s += "<Measure><voice>";
            if (m == 0) {
                s += "<TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig>";
            }
            s += "<Rest><durationType>measure</durationType><duration>4/4</duration></Rest></voice></Measure>";
        }
        s += "</Staff>\n";
    }
    return s + "</Score>\n</cantoVia>\n";
}

class OrnamentPages : public WindowTest
{
protected:
    AppHome home;
};

// Bar 4 of the upper staff entered with note input, three quarter notes,
// then a trill added to each by its command: E4 and A4 have their stems up,
// C5 down. On the page each trill is above the staff's top line.
TEST_F(OrnamentPages, OrnamentsOfASingleVoiceStandOverTheStaff)
{
    MasterScore* score = openWritten("piano.cvcx", emptyPianoXml());
    ASSERT_NE(score, nullptr);
    ScoreView* view = window->currentScoreView();
    ASSERT_NE(view, nullptr);
    const struct {
        const char* pitch;  // the note command, nearest to the note before
        bool octaveDown;
        int midi;
        bool stemUp;
    } cases[] = {
        { "note-e", true, 64, true },
        { "note-a", false, 69, true },
        { "note-c", false, 72, false },
    };
    Measure* bar4 = score->firstMeasure()->nextMeasure()->nextMeasure()->nextMeasure();
    ASSERT_NE(bar4, nullptr);
    score->select(bar4->first(SegmentType::ChordRest)->element(0));
    view->cmd("note-input");
    view->cmd("pad-note-4");
    for (const auto& c : cases) {
        view->cmd(c.pitch);
        if (c.octaveDown) {
            view->cmd("pitch-down-octave");
        }
    }
    view->cmd("escape");
    int k = 0;
    for (Segment* s = bar4->first(SegmentType::ChordRest); s && k < 3; s = s->next(SegmentType::ChordRest), ++k) {
        ASSERT_TRUE(s->element(0) && s->element(0)->type() == ElementType::CHORD) << k;
        Chord* chord = static_cast<Chord*>(s->element(0));
        EXPECT_EQ(chord->downNote()->pitch(), cases[k].midi) << cases[k].pitch;
        EXPECT_EQ(chord->up(), cases[k].stemUp) << cases[k].pitch;
        score->select(chord->downNote());
        view->cmd("add-trill");
        EXPECT_EQ(chord->articulations().size(), 1u) << cases[k].pitch;
    }
    ASSERT_EQ(k, 3);
    const QString saved = home.path("piano.cvcz");
    QFileInfo info(saved);
    ASSERT_TRUE(score->saveCompressedFile(info, false, true));

    const AppResult r = home.run({ "-o", home.path("page.svg"), saved });
    ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
    const QList<SvgShape> shapes = svgShapes(home.path("page-1.svg"));
    const double sp = score->spatium();
    const QList<StaffBand> staves = staffBands(shapes, sp, 10.0 * sp);
    ASSERT_EQ(staves.size(), 2);
    const QList<SvgShape> ornaments = shapesOfClass(shapes, "Articulation");
    ASSERT_EQ(ornaments.size(), 3);
    for (const SvgShape& o : ornaments) {
        EXPECT_LT(o.box.bottom(), staves.front().top) << "ornament at " << o.box.x() << "," << o.box.y();
    }
}

}  // namespace tst_ornamentpages
