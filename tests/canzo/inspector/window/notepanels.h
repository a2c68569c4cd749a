#ifndef CV_TEST_NOTEPANELS_H
#define CV_TEST_NOTEPANELS_H

// The note, rest and dot panels in the real window: a score of dotted notes
// and rests, a tuplet, beams in a measure drawn without stems, a grace
// chord, a flag and a multimeasure rest, over a standard staff and a staff
// whose heads show pitch names.

#include <QCheckBox>
#include <QComboBox>

#include "notes/chord.h"
#include "inspector/notes/inspectornote.h"
#include "inspectorwindow.h"
#include "notes/note.h"
#include "notes/rest.h"

namespace CvTest {

inline QString npChord(const QString& type, int pitch, int dots = 0, const QString& tags = QString())
{
    static const int tpc[12] = { 14, 21, 16, 11, 18, 13, 20, 15, 22, 17, 12, 19 };
    return QString("<Chord>%1<durationType>%2</durationType>%3<Note><pitch>%4</pitch><tpc>%5</tpc></Note></Chord>")
        .arg(tags, type, dots ? QString("<dots>%1</dots>").arg(dots) : QString())
        .arg(pitch)
        .arg(tpc[pitch % 12]);
}

inline QString npRest(const QString& type, int dots = 0)
{
    return QString("<Rest><durationType>%1</durationType>%2</Rest>")
        .arg(type, dots ? QString("<dots>%1</dots>").arg(dots) : QString());
}

// Staff 1, by measure:
//  1 a dotted quarter, an eighth, a double-dotted quarter, a sixteenth
//  2 a triplet of two eighths and an eighth rest, a double-dotted quarter
//    rest, a sixteenth rest, a quarter rest
//  3 eight beamed eighths in a measure drawn without stems
//  4 a grace chord before four quarters
//  5 an eighth with its flag, rests
//  6-8 empty: a multimeasure rest, 9 four quarters.
// Staff 2 (heads by pitch names): quarters, beamed eighths in measure 3.
inline QString notePanelsXml()
{
    QString x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"3.02\">\n<Score>\n"
                "<Division>480</Division>\n<Style><createMultiMeasureRests>1</createMultiMeasureRests></Style>\n"
                "<metaTag name=\"workTitle\">Parts</metaTag>\n<Part>"
                "<Staff id=\"1\"><StaffType group=\"standard\"><name>stdNormal</name></StaffType></Staff>"
                "<Staff id=\"2\"><StaffType group=\"standard\"><name>stdNormal</name>"
                "<noteheadScheme>1</noteheadScheme></StaffType></Staff>"
                "<trackName>Piano</trackName><Instrument><longName>Piano</longName><shortName>Pno.</shortName>"
                "<trackName>Piano</trackName><Channel><program value=\"0\"/></Channel></Instrument></Part>\n";
    const QString measureRest = "<Rest><durationType>measure</durationType><duration>4/4</duration></Rest>";
    QString eighths;
    for (int i = 0; i < 8; ++i) {
        eighths += npChord("eighth", 60 + i);
    }
    const QString first[9] = {
        "<TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig>" + npChord("quarter", 67, 1) + npChord("eighth", 69)
            + npChord("quarter", 71, 2) + npChord("16th", 72),
        "<Tuplet><normalNotes>2</normalNotes><actualNotes>3</actualNotes><baseNote>eighth</baseNote></Tuplet>"
            + npChord("eighth", 60) + npChord("eighth", 62) + npRest("eighth") + "<endTuplet/>"
            + npRest("quarter", 2) + npRest("16th") + npRest("quarter"),
        eighths,
        npChord("eighth", 74, 0, "<acciaccatura/>") + npChord("quarter", 67) + npChord("quarter", 69)
            + npChord("quarter", 71) + npChord("quarter", 72),
        npChord("eighth", 67) + npRest("eighth") + npRest("quarter") + npRest("half"),
        measureRest,
        measureRest,
        measureRest,
        npChord("quarter", 67) + npChord("quarter", 69) + npChord("quarter", 71) + npChord("quarter", 72),
    };
    for (int st = 0; st < 2; ++st) {
        x += QString("<Staff id=\"%1\">").arg(st + 1);
        for (int m = 1; m <= 9; ++m) {
            QString body;
            if (st == 0) {
                body = first[m - 1];
            } else if (m >= 6 && m <= 8) {
                body = measureRest;
            } else if (m == 3) {
                body = eighths;
            } else {
                body = (m == 1 ? "<TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig>" : "") + npChord("quarter", 55)
                       + npChord("quarter", 57) + npChord("quarter", 59) + npChord("quarter", 60);
            }
            const QString tags = st == 0 && m == 3 ? "<stemless>1</stemless>" : "";
            x += "<Measure>" + tags + "<voice>" + body + "</voice></Measure>\n";
        }
        x += "</Staff>\n";
    }
    return x + "</Score>\n</cantoVia>\n";
}

class NotePanels : public InspectorWindow
{
protected:
    Cv::MasterScore* openParts()
    {
        score = openWritten("parts.cvcx", notePanelsXml());
        view = window->currentScoreView();
        return score;
    }
    Cv::InspectorNote* notePanel() const { return qobject_cast<Cv::InspectorNote*>(panel()); }
    // The chord or rest at position i (from 0) of the measure in the staff's first voice.
    Cv::ChordRest* at(int m, int i, int staff = 0) const { return cr(m, i, staff); }
    Cv::Note* noteAt(int m, int i, int staff = 0) const
    {
        Cv::ChordRest* c = at(m, i, staff);
        return c && c->type() == Cv::ElementType::CHORD ? static_cast<Cv::Chord*>(c)->upNote() : nullptr;
    }
    Cv::Rest* restAt(int m, int i, int staff = 0) const
    {
        Cv::ChordRest* c = at(m, i, staff);
        return c && c->type() == Cv::ElementType::REST ? static_cast<Cv::Rest*>(c) : nullptr;
    }
    // Picks the item with the text, as a choice in the list does.
    static void choose(QComboBox* cb, const QString& text)
    {
        const int i = cb->findText(text);
        ASSERT_GE(i, 0) << qPrintable(text);
        cb->setCurrentIndex(i);
        QApplication::processEvents();
    }
    // A click on the button; on a check box's box, which a click on its
    // empty width misses.
    void clickButton(QAbstractButton* b)
    {
        const bool box = qobject_cast<QCheckBox*>(b);
        QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, box ? QPoint(6, b->height() / 2) : QPoint());
        QApplication::processEvents();
    }
};

}  // namespace CvTest

#endif
