#ifndef CV_TEST_TEXTPANELS_H
#define CV_TEST_TEXTPANELS_H

// The text panels in the real window: a score holding a text of every kind
// the text panels show, and finders for them.
//  frame  a title and a text in the "Metronome" style
//  1 a staff text with bold and raised characters and a symbol, a system
//    text, a rehearsal mark, a tempo text "♩ = 80" following its text,
//    three verses under the first chord, a chord symbol
//  2 a segno marker with its text, a dynamic mf, a chord symbol
//  3 a dynamic f, a chord symbol that is not played, a staff text in "User-3"
//  4 a fingering on the first note, a staff text framed by a circle
//  5 an instrument change
//  6 a jump "D.S. al Fine"
//  7 to 12 quarters, 13 to 16 empty: a multimeasure rest with its range

#include <QComboBox>

#include "inspectorwindow.h"
#include "text/lyrics.h"
#include "model/measure.h"
#include "model/segment.h"

namespace CvTest {

inline QString textsQuarters(int n, const QString& first = QString(), const QString& noteTags = QString())
{
    QString s;
    for (int i = 0; i < n; ++i) {
        s += QString("<Chord><durationType>quarter</durationType>%1<Note>%2<pitch>72</pitch><tpc>14</tpc></Note>"
                     "</Chord>")
                 .arg(i == 0 ? first : QString(), i == 0 ? noteTags : QString());
    }
    return s;
}

inline QString textsScoreXml()
{
    QString x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"3.02\">\n<Score>\n"
                "<Division>480</Division>\n<Style><createMultiMeasureRests>1</createMultiMeasureRests>"
                "<mmRestShowMeasureNumberRange>1</mmRestShowMeasureNumberRange>"
                "<user3Name>Legato</user3Name></Style>\n"
                "<metaTag name=\"workTitle\">Texts</metaTag>\n"
                "<Part><Staff id=\"1\"><StaffType group=\"standard\"><name>stdNormal</name></StaffType></Staff>"
                "<trackName>Flute</trackName><Instrument><longName>Flute</longName><shortName>Fl.</shortName>"
                "<trackName>Flute</trackName><Channel><program value=\"73\"/></Channel></Instrument></Part>\n"
                "<Staff id=\"1\">\n"
                "<VBox><height>10</height><Text><style>Title</style><text>Texts</text></Text>"
                "<Text><style>Metronome</style><text>metro</text></Text></VBox>\n";
    const QString verses = "<Lyrics><text>one</text></Lyrics><Lyrics><no>1</no><text>two</text></Lyrics>"
                           "<Lyrics><no>2</no><text>three</text></Lyrics>";
    const QString harmony = "<Harmony><root>14</root><name></name></Harmony>";
    const QString measures[] = {
        "<TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig>"
        "<StaffText><text><b>dol</b><sup>ce</sup> <sym>segno</sym></text></StaffText>"
        "<SystemText><text>Allegro</text></SystemText><RehearsalMark><text>A</text></RehearsalMark>"
        "<Tempo><tempo>1.33333</tempo><followText>1</followText><text><sym>metNoteQuarterUp</sym> = 80</text>"
        "</Tempo>" + harmony + "<Chord><durationType>quarter</durationType>" + verses
            + "<Note><pitch>72</pitch><tpc>14</tpc></Note></Chord>" + textsQuarters(3),
        "<Dynamic><subtype>mf</subtype><velocity>80</velocity></Dynamic>" + harmony + textsQuarters(4),
        "<Dynamic><subtype>f</subtype><velocity>96</velocity></Dynamic>"
        "<Harmony><play>0</play><root>15</root><name>m</name></Harmony>"
        "<StaffText><style>User-3</style><text>legato</text></StaffText>" + textsQuarters(4),
        "<StaffText><frameType>2</frameType><text>ring</text></StaffText>"
            + textsQuarters(4, QString(), "<Fingering><text>1</text></Fingering>"),
        "<InstrumentChange><Instrument><longName>Oboe</longName><trackName>Oboe</trackName>"
        "<Channel><program value=\"68\"/></Channel></Instrument><text>To Oboe</text></InstrumentChange>"
            + textsQuarters(4),
        textsQuarters(4),
    };
    const QString measureRest = "<Rest><durationType>measure</durationType><duration>4/4</duration></Rest>";
    for (int m = 1; m <= 16; ++m) {
        QString tags;
        if (m == 2) {
            tags = "<Marker><text><sym>segno</sym></text><label>segno</label></Marker>";
        } else if (m == 6) {
            tags = "<Jump><text>D.S. al Fine</text><jumpTo>segno</jumpTo><playUntil>fine</playUntil>"
                   "<continueAt></continueAt></Jump>";
        }
        const QString body = m <= 6 ? measures[m - 1] : m <= 12 ? textsQuarters(4) : measureRest;
        x += "<Measure>" + tags + "<voice>" + body + "</voice></Measure>\n";
    }
    return x + "</Staff>\n</Score>\n</cantoVia>\n";
}

class TextPanels : public InspectorWindow
{
protected:
    Cv::MasterScore* openTexts()
    {
        score = openWritten("texts.cvcx", textsScoreXml());
        if (score) {
            view = window->currentScoreView();
            window->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        }
        return score;
    }
    // The annotations of that type on the first beat of measure m, in order.
    std::vector<Cv::Element*> annotations(int m, Cv::ElementType t, Cv::Score* s = nullptr) const
    {
        std::vector<Cv::Element*> found;
        for (Cv::Element* e : measure(m, s)->first(Cv::SegmentType::ChordRest)->annotations()) {
            if (e->type() == t) {
                found.push_back(e);
            }
        }
        return found;
    }
    Cv::Element* annotation(int m, Cv::ElementType t, Cv::Score* s = nullptr) const
    {
        const std::vector<Cv::Element*> found = annotations(m, t, s);
        return found.empty() ? nullptr : found.front();
    }
    // A marker or jump of measure m.
    Cv::Element* measureElement(int m, Cv::ElementType t) const
    {
        for (Cv::Element* e : measure(m)->el()) {
            if (e->type() == t) {
                return e;
            }
        }
        return nullptr;
    }
    // The texts of the frame before the first measure.
    std::vector<Cv::Element*> frameTexts() const
    {
        std::vector<Cv::Element*> texts;
        for (Cv::MeasureBase* mb = score->first(); mb && !mb->isMeasure(); mb = mb->next()) {
            for (Cv::Element* e : mb->el()) {
                texts.push_back(e);
            }
        }
        return texts;
    }
    Cv::Lyrics* verse(int no) const
    {
        for (Cv::Lyrics* l : chord(1, 0)->lyrics()) {
            if (l->no() == no) {
                return l;
            }
        }
        return nullptr;
    }
    template<class P>
    P* panelAs() const
    {
        return qobject_cast<P*>(panel());
    }
    // Chooses the entry of a combo box as a user does: the current index
    // changed with the box's signals running.
    static void choose(QComboBox* cb, const QString& text)
    {
        const int i = cb->findText(text);
        ASSERT_GE(i, 0) << qPrintable(text);
        cb->setCurrentIndex(i);
        QApplication::processEvents();
    }
    static QStringList entries(const QComboBox* cb)
    {
        QStringList l;
        for (int i = 0; i < cb->count(); ++i) {
            l << cb->itemText(i);
        }
        return l;
    }
};

}  // namespace CvTest

#endif
