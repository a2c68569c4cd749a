#ifndef CV_TEST_INSPECTORWINDOW_H
#define CV_TEST_INSPECTORWINDOW_H

// The inspector dock in the real window: a score of every kind of element
// the choice of the panel tells apart, the dock shown as the View menu
// shows it, elements clicked or selected, and the rows of the panel.

#include <string>

#include <QAction>
#include <QPointer>
#include <QTest>

#include "inspector/inspector.h"
#include "inspector/inspectorbase.h"
#include "inspector/inspectorelementbase.h"
#include "model/page.h"
#include "scoreview/scoreview.h"
#include "edit/selection.h"
#include "shortcut.h"
#include "../../scoreview/viewroad.h"

namespace CvTest {

inline QString kindsQuarter(int pitch, const QString& chordTags = QString(), const QString& noteTags = QString())
{
    static const int tpc[12] = { 14, 21, 16, 11, 18, 13, 20, 15, 22, 17, 12, 19 };
    return QString("<Chord><durationType>quarter</durationType>%1<Note>%2<pitch>%3</pitch><tpc>%4</tpc></Note>"
                   "</Chord>")
           .arg(chordTags, noteTags)
           .arg(pitch)
           .arg(tpc[pitch % 12]);
}

inline QString kindsQuarters(int n, int pitch = 67)
{
    QString s;
    for (int i = 0; i < n; ++i) {
        s += kindsQuarter(pitch);
    }
    return s;
}

inline QString kindsSpanner(const QString& type, const QString& body, const QString& next)
{
    return QString("<Spanner type=\"%1\"><%1>%2</%1><next><location>%3</location></next></Spanner>")
           .arg(type, body, next);
}

inline QString kindsSpannerEnd(const QString& type, const QString& prev)
{
    return QString("<Spanner type=\"%1\"><prev><location>%2</location></prev></Spanner>").arg(type, prev);
}

// One staff of 4/4 measures, each with the kinds the dock tells apart:
//  1 a staff and a system text
//  2 a slur over the first two chords, a tie between the last two
//  3 a pedal line, 4 a text line (first to third beat)
//  5 a grace chord before the first beat
//  6 a staccato on the first chord, a trill on the second
//  7 a two-note tremolo between half notes, 8 one between quarters,
//  9 a one-note tremolo
// 10 a symbol and a rest, 11 a fingering and a line break, 12 a page
//    break, 13 a clef change at its end, where a line break puts the next
//    measure on a new system, 15 to 17 empty: a multimeasure rest.
inline QString kindsScoreXml()
{
    QString x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"3.02\">\n<Score>\n"
                "<Division>480</Division>\n<Style><createMultiMeasureRests>1</createMultiMeasureRests>"
                "<hideInstrumentNameIfOneInstrument>0</hideInstrumentNameIfOneInstrument></Style>\n"
                "<metaTag name=\"workTitle\">Kinds</metaTag>\n"
                "<Part><Staff id=\"1\"><StaffType group=\"standard\"><name>stdNormal</name></StaffType></Staff>"
                "<trackName>Flute</trackName><Instrument><longName>Flute</longName><shortName>Fl.</shortName>"
                "<trackName>Flute</trackName><Channel><program value=\"73\"/></Channel></Instrument></Part>\n"
                "<Staff id=\"1\">\n";
    const QString half1 = "<Chord><durationType>half</durationType><Tremolo><subtype>c8</subtype></Tremolo>"
                          "<Note><pitch>67</pitch><tpc>15</tpc></Note></Chord>";
    const QString half2 = "<Chord><durationType>half</durationType><Note><pitch>72</pitch><tpc>14</tpc></Note></Chord>";
    const QString measureRest = "<Rest><durationType>measure</durationType><duration>4/4</duration></Rest>";
    const QString measures[] = {
        "<TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig><StaffText><text>dolce</text></StaffText>"
        "<SystemText><text>Allegro</text></SystemText>" + kindsQuarters(4),
        kindsQuarter(60, kindsSpanner("Slur", QString(), "<fractions>1/4</fractions>"))
            + kindsQuarter(62, kindsSpannerEnd("Slur", "<fractions>-1/4</fractions>"))
            + kindsQuarter(64, QString(), kindsSpanner("Tie", QString(), "<fractions>1/4</fractions>"))
            + kindsQuarter(64, QString(), kindsSpannerEnd("Tie", "<fractions>-1/4</fractions>")),
        kindsSpanner("Pedal", QString(), "<fractions>1/2</fractions>") + kindsQuarters(2)
            + kindsSpannerEnd("Pedal", "<fractions>-1/2</fractions>") + kindsQuarters(2),
        kindsSpanner("TextLine", "<beginText>cresc.</beginText>", "<fractions>1/2</fractions>") + kindsQuarters(2)
            + kindsSpannerEnd("TextLine", "<fractions>-1/2</fractions>") + kindsQuarters(2),
        "<Chord><durationType>eighth</durationType><acciaccatura/><Note><pitch>74</pitch><tpc>16</tpc></Note>"
        "</Chord>" + kindsQuarters(4),
        kindsQuarter(60, "<Articulation><subtype>articStaccatoAbove</subtype></Articulation>")
            + kindsQuarter(62, "<Articulation><subtype>ornamentTrill</subtype></Articulation>") + kindsQuarters(2),
        half1 + half2,
        kindsQuarter(67, "<Tremolo><subtype>c8</subtype></Tremolo>") + kindsQuarter(72)
            + "<Chord><durationType>half</durationType><Note><pitch>67</pitch><tpc>15</tpc></Note></Chord>",
        kindsQuarter(67, "<Tremolo><subtype>r16</subtype></Tremolo>") + kindsQuarters(3),
        "<Symbol><name>segno</name></Symbol>" + kindsQuarters(3)
            + "<Rest><durationType>quarter</durationType></Rest>",
        kindsQuarter(67, QString(), "<Fingering><text>1</text></Fingering>") + kindsQuarters(3),
        kindsQuarters(4),
        kindsQuarters(4) + "<Clef><concertClefType>F</concertClefType><transposingClefType>F</transposingClefType>"
                           "</Clef>",
        kindsQuarters(4, 50),
        measureRest,
        measureRest,
        measureRest,
    };
    int n = 0;
    for (const QString& m : measures) {
        ++n;
        QString tags;
        if (n == 11 || n == 13) {
            tags = "<LayoutBreak><subtype>line</subtype></LayoutBreak>";
        } else if (n == 12) {
            tags = "<LayoutBreak><subtype>page</subtype></LayoutBreak>";
        }
        x += "<Measure>" + tags + "<voice>" + m + "</voice></Measure>\n";
    }
    return x + "</Staff>\n</Score>\n</cantoVia>\n";
}

class InspectorWindow : public ViewRoad
{
protected:
    void TearDown() override
    {
        if (QAction* a = Cv::getAction("inspector")) {
            a->setChecked(false);
        }
        ViewRoad::TearDown();
    }

    Cv::Inspector* dock() const { return window->inspector(); }
    Cv::InspectorBase* panel() const { return dock() ? dock()->currentPanel() : nullptr; }
    Cv::InspectorElementBase* elementPanel() const { return qobject_cast<Cv::InspectorElementBase*>(panel()); }
    std::string panelClass() const { return panel() ? panel()->metaObject()->className() : ""; }

    // View > Inspector, as the menu item does it.
    void toggleDock()
    {
        QAction* a = Cv::getAction("inspector");
        ASSERT_NE(a, nullptr);
        a->trigger();
        QApplication::processEvents();
    }
    void showDock()
    {
        if (!dock() || !dock()->isVisible()) {
            // the item of an earlier window may still be ticked
            Cv::getAction("inspector")->setChecked(false);
            toggleDock();
        }
        ASSERT_TRUE(dock() && dock()->isVisible());
    }
    // The first page at the view's top left, at 100 %.
    void placePage()
    {
        view->setLogicalZoom(Cv::ZoomIndex::ZOOM_100, 1.0, QPointF());
        const Cv::Page* page = score->pages().front();
        view->setOffset(20.0 - page->pos().x(), 10.0 - page->pos().y());
        QApplication::processEvents();
    }
    QPoint px(const QPointF& canvas) const { return view->canvasMatrix().map(canvas).toPoint(); }
    // A click on the element's middle in the view, with the modifiers given.
    void click(const Cv::Element* e, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        const QPoint p = px(e->canvasBoundingRect().center());
        QTest::mousePress(view, Qt::LeftButton, mods, p);
        QTest::mouseRelease(view, Qt::LeftButton, mods, p);
        QApplication::processEvents();
    }
    // The elements as the selection, as the window learns of it after a command.
    void select(const std::vector<Cv::Element*>& els, Cv::Score* s = nullptr)
    {
        Cv::Score* sc = s ? s : score;
        sc->deselectAll();
        for (Cv::Element* e : els) {
            sc->select(e, Cv::SelectType::ADD, 0);
        }
        window->updateInspector();
    }
    // The row of the current panel for the property.
    const Cv::InspectorItem* row(Cv::Pid pid) const
    {
        if (!panel()) {
            return nullptr;
        }
        for (const Cv::InspectorItem& ii : panel()->items()) {
            if (ii.property == pid) {
                return &ii;
            }
        }
        return nullptr;
    }
    int undoCount() const { return score->undoStack()->count(); }
};

}  // namespace CvTest

#endif
