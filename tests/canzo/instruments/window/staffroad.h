/*
 * Builds a score as XML text, opens it through ViewRoad in a real window and sends the view the
 * event that pops up its measure menu. roadXml writes the notes that roadPitch computes, so a test
 * can work out a note's pitch from measure, beat and staff. The StaffRoad fixture swaps the global
 * instrument list for its small one around each test. In a test openRoad comes first, as it sets
 * the score and view that measureMenu uses.
 */
#ifndef CV_TEST_STAFFROAD_H
#define CV_TEST_STAFFROAD_H

// A 40-measure score of five parts in the real window for the staff
// properties, split staff and instrument chooser dialogs: a piano (two
// staves), a flute that changes to a B-flat clarinet at measure 5 (a chord
// symbol in measure 6), a guitar whose part has no name, and a five-string
// banjo; its quarter notes differ by measure, beat and staff. The dialogs
// are reached through the view's measure menu; a small instrument list is
// loaded for the chooser.

#include <QContextMenuEvent>

#include "instruments/instrumenttemplate.h"
#include "modalscript.h"
#include "scoreview/popupmenu.h"
#include "scoreview/viewroad.h"
#include "model/staff.h"
#include "model/stafflines.h"
#include "file/xmlreader.h"

namespace CvTest {

// Zero-based staff indexes in score order, with RoadStaves, 5, as their count; the staff ids in
// the file are one higher.
enum RoadStaff { RoadPiano, RoadPianoBass, RoadFlute, RoadGuitar, RoadBanjo, RoadStaves };

constexpr int roadMeasures = 40;
// Counted from 1, like the measures in roadXml; the same constant places the change in the file
// and lets the tests find it.
constexpr int clarinetFrom = 5;

// Steps of 5 per measure and 3 per beat, folded into 24 or 19 semitones, keep the four beats of a
// measure apart. The piano stays within 53 to 76, its bass within 36 to 59, the others within 60
// to 78. Measure 7, beat 1 of the flute, staff 2: 35 + 3 + 2 = 40, modulo 19 is 2, pitch 62.
inline int roadPitch(int measure, int beat, int staff)
{
    switch (staff) {
    case RoadPiano:
        return 53 + (measure * 5 + beat * 3) % 24;
    case RoadPianoBass:
        return 36 + (measure * 5 + beat * 3) % 24;
    default:
        return 60 + (measure * 5 + beat * 3 + staff) % 19;
    }
}

inline QString roadXml()
{
    // Indexed by pitch modulo 12, which gives each pitch class one spelling throughout the file:
    // pitch 62 has index 2 and so tpc 16.
    static const int tpcOfPitchClass[12] = { 14, 21, 16, 11, 18, 13, 20, 15, 22, 17, 12, 19 };
    auto staffDef = [](int id, const QString& extra) {
        return QString("<Staff id=\"%1\"><StaffType group=\"standard\"><name>stdNormal</name></StaffType>%2</Staff>")
            .arg(id)
            .arg(extra);
    };
    // An empty part name leaves the part's own trackName element out altogether; the instrument
    // inside keeps its names.
    auto part = [](const QString& staves, const QString& partName, const QString& instrument) {
        return "<Part>" + staves + (partName.isEmpty() ? QString() : "<trackName>" + partName + "</trackName>")
               + "<Instrument>" + instrument + "<Channel><program value=\"0\"/></Channel></Instrument></Part>\n";
    };
    auto names = [](const QString& long_, const QString& short_) {
        return QString("<longName>%1</longName><shortName>%2</shortName><trackName>%1</trackName>").arg(long_, short_);
    };
    QString x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"3.02\">\n<Score>\n"
                "<Division>480</Division>\n<metaTag name=\"workTitle\">Road</metaTag>\n";
    x += part(staffDef(1, QString()) + staffDef(2, "<defaultClef>F</defaultClef>"), "Piano",
              names("Piano", "Pno.") + "<clef staff=\"2\">F</clef>");
    x += part(staffDef(3, QString()), "Flute",
              names("Flute", "Fl.") + "<aPitchRange>60-93</aPitchRange><pPitchRange>59-98</pPitchRange>");
    x += part(staffDef(4, QString()), QString(),
              names("Guitar", "Gtr.") + "<StringData><frets>19</frets><string>40</string><string>45</string>"
                                        "<string>50</string><string>55</string><string>59</string><string>64</string>"
                                        "</StringData>");
    // The first string, 67, is higher than the four after it, which rise from 50 to 62; the string
    // data test reads back its start fret.
    x += part(staffDef(5, QString()), "Banjo",
              names("Banjo", "Bj.") + "<StringData><frets>22</frets><string>67</string><string>50</string>"
                                      "<string>55</string><string>59</string><string>62</string></StringData>");
    for (int st = 0; st < RoadStaves; ++st) {
        x += QString("<Staff id=\"%1\">").arg(st + 1);
        for (int m = 1; m <= roadMeasures; ++m) {
            x += "<Measure><voice>";
            if (m == 1) {
                x += "<KeySig><accidental>0</accidental></KeySig><TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig>";
            }
            if (st == RoadFlute && m == clarinetFrom) {
                // Written ahead of the measure's chords, so that it belongs to the first beat,
                // where clarinetChange in the dialog's tests looks for it.
                x += "<InstrumentChange><Instrument><longName>Clarinet in B♭</longName><shortName>Cl.</shortName>"
                     "<trackName>Clarinet in B♭</trackName><aPitchRange>50-89</aPitchRange>"
                     "<pPitchRange>50-94</pPitchRange><transposeDiatonic>-1</transposeDiatonic>"
                     "<transposeChromatic>-2</transposeChromatic><Channel><program value=\"71\"/></Channel>"
                     "</Instrument><text>To Clarinet in B♭</text></InstrumentChange>";
            }
            if (st == RoadFlute && m == clarinetFrom + 1) {
                // One measure after the change, so that the chord symbol lies in the clarinet's
                // range and moves with its transposition.
                x += "<Harmony><root>14</root><name></name></Harmony>";
            }
            for (int b = 0; b < 4; ++b) {
                const int p = roadPitch(m, b, st);
                x += QString("<Chord><durationType>quarter</durationType><Note><pitch>%1</pitch><tpc>%2</tpc></Note>"
                             "</Chord>")
                         .arg(p)
                         .arg(tpcOfPitchClass[p % 12]);
            }
            x += "</voice></Measure>\n";
        }
        x += "</Staff>\n";
    }
    return x + "</Score>\n</cantoVia>\n";
}

// Winds with a flute and a B-flat clarinet, percussion with a drum set
// whose template names a staff type, strings with a guitar.
inline const char* roadInstrumentList()
{
    return R"(<cantoVia>
  <Genre id="common"><name>Common</name></Genre>
  <Genre id="jazz"><name>Jazz</name></Genre>
  <InstrumentGroup id="winds" name="Winds">
    <Instrument id="flute"><trackName>Flute</trackName><longName>Flute</longName><shortName>Fl.</shortName>
      <aPitchRange>60-93</aPitchRange><genre>common</genre></Instrument>
    <Instrument id="bb-clarinet"><trackName>Clarinet in B♭</trackName><longName>Clarinet in B♭</longName>
      <shortName>Cl.</shortName><transposeDiatonic>-1</transposeDiatonic><transposeChromatic>-2</transposeChromatic>
      <genre>common</genre><genre>jazz</genre></Instrument>
  </InstrumentGroup>
  <InstrumentGroup id="percussion" name="Percussion">
    <Instrument id="drums"><trackName>Drums</trackName><longName>Drums</longName><shortName>Dr.</shortName>
      <clef>PERC</clef><staffType>perc5Line</staffType><drumset>1</drumset><genre>jazz</genre></Instrument>
  </InstrumentGroup>
  <InstrumentGroup id="strings" name="Strings">
    <Instrument id="guitar"><trackName>Guitar</trackName><longName>Guitar</longName><shortName>Gtr.</shortName>
      <clef>G8vb</clef><frets>19</frets><string>40</string><string>45</string><string>50</string><string>55</string>
      <string>59</string><string>64</string><genre>common</genre></Instrument>
  </InstrumentGroup>
</cantoVia>)";
}

class StaffRoad : public ViewRoad
{
protected:
    void SetUp() override
    {
        ViewRoad::SetUp();
        // Must be read before the list is cleared, as TearDown needs to know whether there was one
        // to bring back.
        hadTemplates = !Cv::instrumentGroups().isEmpty();
        Cv::clearInstrumentTemplates();
        // The braces matter: with round brackets the line would declare a function named list.
        Cv::XmlReader list { QByteArray(roadInstrumentList()) };
        ASSERT_TRUE(Cv::loadInstrumentTemplates(list));
    }
    void TearDown() override
    {
        ViewRoad::TearDown();
        Cv::clearInstrumentTemplates();
        if (hadTemplates) {
            Cv::loadInstrumentTemplates(":/data/instruments.xml");
        }
    }

    // Null when the file does not open, so callers assert on the result before they use score or
    // view.
    Cv::MasterScore* openRoad()
    {
        score = openWritten("road.cvcx", roadXml());
        if (!score) {
            return nullptr;
        }
        view = window->currentScoreView();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return score;
    }

    // Pops the measure menu up over the middle line of the staff in measure
    // n and chooses the entry named choose; a one-measure range there first
    // unless something is selected.
    std::vector<MenuEntry> measureMenu(int n, int staffIdx, const QString& choose)
    {
        // A selection made by the test stays, so a dialog can be opened over twenty selected
        // notes.
        if (score->selection().isNone()) {
            selectRange(n, n, staffIdx, staffIdx);
        }
        Cv::Measure* m = measure(n);
        const QRectF lines = m->staffLines(staffIdx)->canvasBoundingRect();
        view->adjustCanvasPosition(m, false, staffIdx);
        QApplication::processEvents();
        // Converted only after the scroll above: canvas coordinates stay the same when the view
        // moves, their place in the widget does not.
        const QPoint at = view->toPhysical(QPointF(lines.left() + lines.width() * 0.4, lines.center().y())).toPoint();
        return runPopup(
            [this, at]() {
                QContextMenuEvent ev(QContextMenuEvent::Keyboard, at, view->mapToGlobal(at));
                QApplication::sendEvent(view, &ev);
            },
            choose);
    }

    bool hadTemplates = false;
};

}  // namespace CvTest

#endif
