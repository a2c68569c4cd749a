#ifndef CV_TEST_MARKPANELS_H
#define CV_TEST_MARKPANELS_H

// Scores of the marks and parts of a chord, of signatures, clefs and bar
// lines, opened in the real window with the inspector shown.

#include <QComboBox>

#include "marks/articulation.h"
#include "marks/barline.h"
#include "marks/breath.h"
#include "notes/chord.h"
#include "signatures/clef.h"
#include "marks/fermata.h"
#include "signatures/keysig.h"
#include "notes/note.h"
#include "signatures/timesig.h"
#include "notes/tremolo.h"
#include "layoutpanels.h"

namespace CvTest {

// One flute staff of 4/4 measures:
//  1 a staccato that does not play, a trill, a staccato, a comma breath mark
//  2 a fermata that does not play and two caesuras on the first beats, an
//    arpeggio on the third, a sharp on the fourth
//  3, 4 two-note tremolos between half notes, 5 one between quarters
//  6 plain quarters.
// Tremolos take the traditional stroke style from the score's style.
inline QString markPanelsXml()
{
    const QString half = "<Chord><durationType>half</durationType><Note><pitch>72</pitch><tpc>14</tpc></Note></Chord>";
    const QString tremoloHalf = "<Chord><durationType>half</durationType><Tremolo><subtype>c8</subtype></Tremolo>"
                                "<Note><pitch>67</pitch><tpc>15</tpc></Note></Chord>";
    const QString caesura = "<Breath><symbol>caesura</symbol></Breath>";
    const QString measures[] = {
        "<KeySig><accidental>0</accidental></KeySig><TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig>"
            + kindsQuarter(60, "<Articulation><subtype>articStaccatoAbove</subtype><play>0</play></Articulation>")
            + kindsQuarter(62, "<Articulation><subtype>ornamentTrill</subtype></Articulation>")
            + kindsQuarter(64, "<Articulation><subtype>articStaccatoAbove</subtype></Articulation>")
            + kindsQuarter(65) + "<Breath><symbol>breathMarkComma</symbol></Breath>",
        "<Fermata><subtype>fermataAbove</subtype><play>0</play></Fermata>" + kindsQuarter(67) + caesura
            + kindsQuarter(69) + caesura
            + "<Chord><durationType>quarter</durationType><Arpeggio><subtype>0</subtype></Arpeggio>"
              "<Note><pitch>60</pitch><tpc>14</tpc></Note><Note><pitch>64</pitch><tpc>18</tpc></Note>"
              "<Note><pitch>67</pitch><tpc>15</tpc></Note></Chord>"
            + kindsQuarter(66, QString(), "<Accidental><subtype>accidentalSharp</subtype></Accidental>"),
        tremoloHalf + half,
        tremoloHalf + half,
        kindsQuarter(67, "<Tremolo><subtype>c8</subtype></Tremolo>") + kindsQuarter(72)
            + "<Chord><durationType>half</durationType><Note><pitch>67</pitch><tpc>15</tpc></Note></Chord>",
        kindsQuarters(4),
    };
    QString x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"3.02\">\n<Score>\n"
                "<Division>480</Division>\n<Style><tremoloStrokeStyle>1</tremoloStrokeStyle></Style>\n"
                "<metaTag name=\"workTitle\">Marks</metaTag>\n"
                "<Part><Staff id=\"1\"><StaffType group=\"standard\"><name>stdNormal</name></StaffType></Staff>"
                "<trackName>Flute</trackName><Instrument><longName>Flute</longName><shortName>Fl.</shortName>"
                "<trackName>Flute</trackName><Channel><program value=\"73\"/></Channel></Instrument></Part>\n"
                "<Staff id=\"1\">\n";
    for (const QString& m : measures) {
        x += "<Measure><voice>" + m + "</voice></Measure>\n";
    }
    return x + "</Staff>\n</Score>\n</cantoVia>\n";
}

// Staves of 4/4 measures with a system break after the third: measure 4
// changes to 3/4 and to two sharps in D major, and the first staff's clef
// changes to bass at the end of measure 3; a start repeat at measure 2 and
// an end repeat at measure 5 when asked for; the last staff has one line
// when asked for.
inline QString signaturePanelsXml(int staves, bool repeats, bool oneLineLast = false)
{
    QString x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"3.02\">\n<Score>\n"
                "<Division>480</Division>\n<metaTag name=\"workTitle\">Signatures</metaTag>\n<Part>";
    for (int st = 1; st <= staves; ++st) {
        x += QString("<Staff id=\"%1\"><StaffType group=\"standard\"><name>stdNormal</name>%2</StaffType></Staff>")
                 .arg(st)
                 .arg(oneLineLast && st == staves ? "<lines>1</lines>" : "");
    }
    x += "<trackName>Piano</trackName><Instrument><longName>Piano</longName><shortName>Pno.</shortName>"
         "<trackName>Piano</trackName><Channel><program value=\"0\"/></Channel></Instrument></Part>\n";
    for (int st = 1; st <= staves; ++st) {
        x += QString("<Staff id=\"%1\">\n").arg(st);
        for (int m = 1; m <= 8; ++m) {
            QString tags;
            if (repeats && m == 2) {
                tags += "<startRepeat/>";
            }
            if (repeats && m == 5) {
                tags += "<endRepeat>2</endRepeat>";
            }
            if (st == 1 && m == 3) {
                tags += "<LayoutBreak><subtype>line</subtype></LayoutBreak>";
            }
            QString voice;
            if (m == 1) {
                voice = "<KeySig><accidental>0</accidental></KeySig><TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig>";
            } else if (m == 4) {
                voice = "<KeySig><accidental>2</accidental><mode>major</mode></KeySig>"
                        "<TimeSig><sigN>3</sigN><sigD>4</sigD></TimeSig>";
            }
            voice += kindsQuarters(m >= 4 ? 3 : 4, 60 + st);
            if (st == 1 && m == 3) {
                voice += "<Clef><concertClefType>F</concertClefType><transposingClefType>F</transposingClefType></Clef>";
            }
            x += "<Measure>" + tags + "<voice>" + voice + "</voice></Measure>\n";
        }
        x += "</Staff>\n";
    }
    return x + "</Score>\n</cantoVia>\n";
}

class MarkPanels : public LayoutPanels
{
protected:
    void openWrittenScore(const QString& name, const QString& xml)
    {
        score = openWritten(name, xml);
        ASSERT_NE(score, nullptr);
        view = window->currentScoreView();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        placePage();
        showDock();
    }
    void openMarks() { openWrittenScore("marks.cvcx", markPanelsXml()); }
    void openSignatures(int staves = 1, bool repeats = false, bool oneLineLast = false)
    {
        // a file of its own for each kind, so that every call opens a new tab
        const QString name = QString("signatures%1%2%3.cvcx").arg(staves).arg(int(repeats)).arg(int(oneLineLast));
        openWrittenScore(name, signaturePanelsXml(staves, repeats, oneLineLast));
    }
    // Commands done, not counting undone ones.
    int undoCount() const { return score->undoStack()->doneCount(); }
    QByteArray written() const { return writtenScore(score); }
    // Chooses an item of a combo box by its text, as a pick from its list does.
    static void choose(QComboBox* cb, const QString& text)
    {
        const int i = cb->findText(text);
        ASSERT_GE(i, 0) << qPrintable(text);
        cb->setCurrentIndex(i);
        QApplication::processEvents();
    }
    Cv::Articulation* articulation(int n, int b) const
    {
        Cv::Chord* c = chord(n, b);
        return c && !c->articulations().empty() ? c->articulations().front() : nullptr;
    }
    // The element of the type on the staff in the first segment of the type
    // at or after the tick offset rtick of measure n.
    Cv::Element* segmentElement(int n, Cv::SegmentType st, const Cv::Fraction& rtick, int staff = 0,
                                Cv::Score* s = nullptr) const
    {
        Cv::Measure* m = measure(n, s);
        Cv::Segment* seg = m ? m->findSegmentR(st, rtick) : nullptr;
        return seg ? seg->element(staff * Cv::VOICES) : nullptr;
    }
    // The segment annotation or segment element of the type nearest after beat b of measure n.
    Cv::Element* breath(int n, int b) const
    {
        Cv::Chord* c = chord(n, b);
        for (Cv::Segment* s = c ? c->segment()->next() : nullptr; s && s->segmentType() != Cv::SegmentType::ChordRest;
             s = s->next()) {
            if (s->segmentType() == Cv::SegmentType::Breath && s->element(0)) {
                return s->element(0);
            }
        }
        return nullptr;
    }
    Cv::Element* fermata(int n, int b) const
    {
        Cv::Chord* c = chord(n, b);
        for (Cv::Element* e : c ? c->segment()->annotations() : std::vector<Cv::Element*>()) {
            if (e->type() == Cv::ElementType::FERMATA) {
                return e;
            }
        }
        return nullptr;
    }
    Cv::BarLine* endBarLine(int n, int staff = 0, Cv::Score* s = nullptr) const
    {
        Cv::Measure* m = measure(n, s);
        return static_cast<Cv::BarLine*>(segmentElement(n, Cv::SegmentType::EndBarLine, m->ticks(), staff, s));
    }
};

}  // namespace CvTest

#endif
