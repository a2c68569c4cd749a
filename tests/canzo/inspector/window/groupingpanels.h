#ifndef CV_TEST_GROUPINGPANELS_H
#define CV_TEST_GROUPINGPANELS_H

// The panels of the elements that group or join chords in the real window:
// a short score on several systems with a slur and a tie across system
// breaks, triplets, beamed eighths and glissandi up and down, and the long
// score with tags put into the chords of its first staff.

#include <map>
#include <utility>

#include <QImage>

#include "notes/chord.h"
#include "spanners/glissando.h"
#include "spanners/glissandosegment.h"
#include "linepanels.h"
#include "notes/note.h"
#include "spanners/slur.h"
#include "spanners/tie.h"
#include "spanners/tiesegment.h"
#include "notes/tuplet.h"

namespace CvTest {

// The long score with tags put into chords of the first staff, after the
// duration of the chord of (measure, chord index), both from 1 and 0.
inline QString gpScoreXml(const LongScore& spec, const std::map<std::pair<int, int>, QString>& chordTags)
{
    QString x = longScoreXml(spec);
    const int staffStart = x.indexOf("<Staff id=\"1\">", x.indexOf("</Part>"));
    // from the back, so that the places before stay where they are
    for (auto it = chordTags.rbegin(); it != chordTags.rend(); ++it) {
        int at = staffStart;
        for (int m = 0; m < it->first.first; ++m) {
            at = x.indexOf("<Measure>", at) + 1;
        }
        for (int b = 0; b <= it->first.second; ++b) {
            at = x.indexOf("<Chord>", at) + 1;
        }
        const QString dur = "</durationType>";
        at = x.indexOf(dur, at) + dur.size();
        x.insert(at, it->second);
    }
    return x;
}

inline QString gpEighth(int pitch, const QString& noteTags = QString())
{
    static const int tpc[12] = { 14, 21, 16, 11, 18, 13, 20, 15, 22, 17, 12, 19 };
    return QString("<Chord><durationType>eighth</durationType><Note>%1<pitch>%2</pitch><tpc>%3</tpc></Note></Chord>")
        .arg(noteTags)
        .arg(pitch)
        .arg(tpc[pitch % 12]);
}

inline QString gpTriplet(int pitch)
{
    return "<Tuplet><normalNotes>2</normalNotes><actualNotes>3</actualNotes><baseNote>eighth</baseNote></Tuplet>"
           + gpEighth(pitch) + gpEighth(pitch + 2) + gpEighth(pitch + 4) + "<endTuplet/>";
}

// One staff of 4/4 measures:
//  1-2 a slur from the last chord of 1 to the second of 2, a line break after 1
//  3-4 a tie from the last chord of 3 (E4) to the first of 4, a line break after 3
//  5, 6 a triplet of eighths on the first beat
//  7 eight beamed eighths
//  8 glissandi showing their text, C4 to E4 (beats 1 to 2) and E4 to C4
//    (beats 3 to 4)
inline QString gpGroupsXml()
{
    QString x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"3.02\">\n<Score>\n"
                "<Division>480</Division>\n<metaTag name=\"workTitle\">Groups</metaTag>\n"
                "<Part><Staff id=\"1\"><StaffType group=\"standard\"><name>stdNormal</name></StaffType></Staff>"
                "<trackName>Flute</trackName><Instrument><longName>Flute</longName><shortName>Fl.</shortName>"
                "<trackName>Flute</trackName><Channel><program value=\"73\"/></Channel></Instrument></Part>\n"
                "<Staff id=\"1\">\n";
    const QString lineBreak = "<LayoutBreak><subtype>line</subtype></LayoutBreak>";
    const QString glissTo = kindsSpanner("Glissando", "<text>gliss.</text>", "<fractions>1/4</fractions>");
    const QString glissFrom = kindsSpannerEnd("Glissando", "<fractions>-1/4</fractions>");
    QString eighths;
    for (int i = 0; i < 8; ++i) {
        eighths += gpEighth(60 + i);
    }
    const QString measures[] = {
        "<TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig>" + kindsQuarters(3)
            + kindsQuarter(65, kindsSpanner("Slur", QString(), "<fractions>1/2</fractions>")),
        kindsQuarter(67) + kindsQuarter(69, kindsSpannerEnd("Slur", "<fractions>-1/2</fractions>"))
            + kindsQuarters(2),
        kindsQuarters(3) + kindsQuarter(64, QString(), kindsSpanner("Tie", QString(), "<fractions>1/4</fractions>")),
        kindsQuarter(64, QString(), kindsSpannerEnd("Tie", "<fractions>-1/4</fractions>")) + kindsQuarters(3),
        gpTriplet(60) + kindsQuarters(3),
        gpTriplet(62) + kindsQuarters(3),
        eighths,
        kindsQuarter(60, QString(), glissTo) + kindsQuarter(64, QString(), glissFrom)
            + kindsQuarter(64, QString(), glissTo) + kindsQuarter(60, QString(), glissFrom),
    };
    int n = 0;
    for (const QString& m : measures) {
        ++n;
        x += "<Measure>" + QString(n == 1 || n == 3 ? lineBreak : QString()) + "<voice>" + m + "</voice></Measure>\n";
    }
    return x + "</Staff>\n</Score>\n</cantoVia>\n";
}

class GroupingPanels : public LinePanels
{
protected:
    void openGroups()
    {
        score = openWritten("groups.cvcx", gpGroupsXml());
        ASSERT_NE(score, nullptr);
        view = window->currentScoreView();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        activate();
        placePage();
        showDock();
    }
    // Slurs from the first to the third chord of the odd measures 1 to 39
    // of the 40-measure score.
    void openTwentySlurs()
    {
        std::map<std::pair<int, int>, QString> tags;
        for (int m = 1; m < 40; m += 2) {
            tags[{ m, 0 }] = kindsSpanner("Slur", QString(), "<fractions>1/2</fractions>");
            tags[{ m, 2 }] = kindsSpannerEnd("Slur", "<fractions>-1/2</fractions>");
        }
        score = openWritten("slurs.cvcx", gpScoreXml(LongScore(), tags));
        ASSERT_NE(score, nullptr);
        view = window->currentScoreView();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        activate();
        placePage();
        showDock();
    }
    // The tuplet of the first chord of measure n.
    Cv::Tuplet* tupletAt(int n, Cv::Score* s = nullptr) const
    {
        Cv::ChordRest* c = cr(n, 0, 0, s);
        return c ? c->tuplet() : nullptr;
    }
    // The glissandi of measure 8, by their start.
    std::vector<Cv::Glissando*> glissandi(Cv::Score* s = nullptr) const
    {
        std::vector<Cv::Glissando*> l;
        for (int b = 0; b < 4; ++b) {
            Cv::Chord* c = chord(8, b, 0, s);
            for (Cv::Spanner* sp : c ? c->upNote()->spannerFor() : std::vector<Cv::Spanner*>()) {
                if (sp->type() == Cv::ElementType::GLISSANDO) {
                    l.push_back(static_cast<Cv::Glissando*>(sp));
                }
            }
        }
        return l;
    }
    // The pixels in the selection's blue inside the element's box on the
    // screen.
    int bluePixels(const Cv::Element* e) const
    {
        QApplication::processEvents();
        const QImage img = view->grab().toImage();
        const QRect r = view->canvasMatrix().mapRect(e->canvasBoundingRect()).toAlignedRect() & img.rect();
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor c(img.pixel(x, y));
                n += c.blue() > c.red() + 60;
            }
        }
        return n;
    }
};

}  // namespace CvTest

#endif
