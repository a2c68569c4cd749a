#ifndef CV_TEST_LAYOUTPANELS_H
#define CV_TEST_LAYOUTPANELS_H

// A score of the elements that shape the layout, opened in the real
// window with the inspector shown: a piano braced and bracketed with a
// guitar tablature, the four frame kinds, staff type changes on a standard
// and a tablature staff, a section, a line and a page break, and two
// ambitus marks, one over notes and one over a section of rests.

#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSpinBox>

#include "marks/ambitus.h"
#include "frames/box.h"
#include "inspector/resetbutton.h"
#include "marks/layoutbreak.h"
#include "model/measure.h"
#include "model/segment.h"
#include "marks/stafftypechange.h"
#include "model/system.h"
#include "inspectorwindow.h"

namespace CvTest {

// The piano's first staff: measures 1 to 8 one section (pitches 60 to 72),
// 9 to 12 the next.
inline int layoutPitch(int measure, int beat)
{
    static const int p[4] = { 60, 64, 67, 72 };
    return p[(measure + beat) % 4];
}

inline QString layoutPanelsXml()
{
    static const int tpc[12] = { 14, 21, 16, 11, 18, 13, 20, 15, 22, 17, 12, 19 };
    auto quarter = [](int pitch) {
        return QString("<Chord><durationType>quarter</durationType><Note><pitch>%1</pitch><tpc>%2</tpc></Note></Chord>")
            .arg(pitch)
            .arg(tpc[pitch % 12]);
    };
    const QString rest = "<Rest><durationType>measure</durationType><duration>4/4</duration></Rest>";
    const QString start = "<KeySig><accidental>0</accidental></KeySig><TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig>";
    QString x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"3.02\">\n<Score>\n"
                "<Division>480</Division>\n<metaTag name=\"workTitle\">Layout</metaTag>\n"
                "<Part><Staff id=\"1\"><StaffType group=\"standard\"><name>stdNormal</name></StaffType>"
                "<bracket type=\"1\" span=\"2\" level=\"0\"/><bracket type=\"0\" span=\"3\" level=\"1\"/></Staff>"
                "<Staff id=\"2\"><StaffType group=\"standard\"><name>stdNormal</name></StaffType>"
                "<defaultClef>F</defaultClef></Staff>"
                "<trackName>Piano</trackName><Instrument><longName>Piano</longName><shortName>Pno.</shortName>"
                "<trackName>Piano</trackName><Channel><program value=\"0\"/></Channel></Instrument></Part>\n"
                "<Part><Staff id=\"3\"><StaffType group=\"tablature\"><name>tab6StrCommon</name></StaffType></Staff>"
                "<trackName>Guitar</trackName><Instrument><longName>Guitar</longName><shortName>Gtr.</shortName>"
                "<trackName>Guitar</trackName><Channel><program value=\"24\"/></Channel></Instrument></Part>\n";
    for (int st = 1; st <= 3; ++st) {
        x += QString("<Staff id=\"%1\">\n").arg(st);
        if (st == 1) {
            x += "<VBox><height>10</height><Text><style>Title</style><text>Layout</text></Text></VBox>\n";
        }
        for (int m = 1; m <= 12; ++m) {
            QString tags;
            if (m == 3 && st == 1) {
                tags = "<StaffTypeChange><StaffType group=\"standard\"><name>stdNormal</name></StaffType>"
                       "</StaffTypeChange>";
            } else if (m == 3 && st == 3) {
                // asks for key signatures, which a tablature never shows
                tags = "<StaffTypeChange><StaffType group=\"tablature\"><name>tab6StrCommon</name>"
                       "<keysig>1</keysig></StaffType></StaffTypeChange>";
            }
            if (st == 1 && m == 8) {
                tags += "<LayoutBreak><subtype>section</subtype></LayoutBreak>";
            } else if (st == 1 && m == 10) {
                tags += "<LayoutBreak><subtype>line</subtype></LayoutBreak>";
            } else if (st == 1 && m == 11) {
                tags += "<LayoutBreak><subtype>page</subtype></LayoutBreak>";
            }
            QString voice = m == 1 ? start : QString();
            if (st == 1 && m == 1) {
                voice += "<Ambitus><topPitch>72</topPitch><topTpc>14</topTpc><bottomPitch>60</bottomPitch>"
                         "<bottomTpc>14</bottomTpc></Ambitus>";
            }
            if (st == 2 && m == 9) {
                voice += "<Ambitus><topPitch>55</topPitch><topTpc>15</topTpc><bottomPitch>43</bottomPitch>"
                         "<bottomTpc>15</bottomTpc></Ambitus>";
            }
            if (st == 2 && m >= 9) {
                voice += rest;
            } else {
                for (int b = 0; b < 4; ++b) {
                    voice += quarter(st == 1 ? layoutPitch(m, b) : st == 2 ? 48 : 52);
                }
            }
            x += "<Measure>" + tags + "<voice>" + voice + "</voice></Measure>\n";
            if (st == 1 && m == 2) {
                x += "<HBox><width>5</width></HBox>\n";
            } else if (st == 1 && m == 4) {
                x += "<TBox><Text><style>Frame</style><text>words</text></Text></TBox>\n";
            } else if (st == 1 && m == 6) {
                x += "<FBox><height>10</height></FBox>\n";
            }
        }
        x += "</Staff>\n";
    }
    return x + "</Score>\n</cantoVia>\n";
}

class LayoutPanels : public InspectorWindow
{
protected:
    // Opens the score of the layout elements with the dock shown and the first page in view.
    void openLayout()
    {
        score = openWritten("layout.cvcx", layoutPanelsXml());
        ASSERT_NE(score, nullptr);
        view = window->currentScoreView();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        placePage();
        showDock();
    }
    // The n-th frame (from 0) of the type in the measure list.
    Cv::MeasureBase* frame(Cv::ElementType t, int n = 0, Cv::Score* s = nullptr) const
    {
        for (Cv::MeasureBase* mb = (s ? s : score)->first(); mb; mb = mb->next()) {
            if (mb->type() == t && n-- == 0) {
                return mb;
            }
        }
        return nullptr;
    }
    // The element of the type a measure holds for the staff (staff type changes, breaks).
    Cv::Element* measureElement(int n, Cv::ElementType t, int staff = 0, Cv::Score* s = nullptr) const
    {
        Cv::Measure* m = measure(n, s);
        for (Cv::Element* e : m ? m->el() : std::vector<Cv::Element*>()) {
            if (e->type() == t && (t == Cv::ElementType::LAYOUT_BREAK || e->staffIdx() == staff)) {
                return e;
            }
        }
        return nullptr;
    }
    Cv::StaffTypeChange* staffTypeChange(int staff, Cv::Score* s = nullptr) const
    {
        return static_cast<Cv::StaffTypeChange*>(measureElement(3, Cv::ElementType::STAFF_TYPE_CHANGE, staff, s));
    }
    Cv::LayoutBreak* layoutBreak(int n, Cv::Score* s = nullptr) const
    {
        return static_cast<Cv::LayoutBreak*>(measureElement(n, Cv::ElementType::LAYOUT_BREAK, 0, s));
    }
    // The ambitus at the start of measure n on the staff.
    Cv::Ambitus* ambitus(int n, int staff, Cv::Score* s = nullptr) const
    {
        Cv::Measure* m = measure(n, s);
        Cv::Segment* seg = m ? m->first(Cv::SegmentType::Ambitus) : nullptr;
        Cv::Element* e = seg ? seg->element(staff * Cv::VOICES) : nullptr;
        return e && e->type() == Cv::ElementType::AMBITUS ? static_cast<Cv::Ambitus*>(e) : nullptr;
    }
    // Types a value into a spin box as a user does: all selected, the text, Return.
    static void typeInto(QAbstractSpinBox* sb, const QString& text)
    {
        sb->setFocus();
        sb->selectAll();
        QTest::keyClicks(sb, text);
        QTest::keyClick(sb, Qt::Key_Return);
        QApplication::processEvents();
    }
    // A click on a reset button, or a toggle of a check box.
    static void press(QAbstractButton* b)
    {
        // on a check box's indicator: a wide box does not take a click right of its text
        QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(std::min(8, b->width() / 2), b->height() / 2));
        QApplication::processEvents();
    }
    static void press(Cv::ResetButton* r) { press(r->resetButton()); }
    void undo()
    {
        Cv::getAction("undo")->trigger();
        QApplication::processEvents();
    }
};

}  // namespace CvTest

#endif
