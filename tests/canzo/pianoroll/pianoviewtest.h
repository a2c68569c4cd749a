#ifndef CV_TEST_PIANOVIEWTEST_H
#define CV_TEST_PIANOVIEWTEST_H

// Small scores for the piano view, read by the engine from files written
// here, the view shown offscreen on one of their staves, and a short
// account of a staff read from the score file the writer produces.

#include <memory>

#include <QStringList>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include "core/canzo.h"
#include "libcanzo/roundtrip.h"
#include "model/masterscore.h"
#include "pianoroll/pianoitem.h"
#include "pianoroll/pianoview.h"
#include "prefs/preferences.h"
#include "undo/undo.h"

namespace CvTest {

// One part of one or two staves; each measure's first voice as file text,
// an empty text for a measure rest.
struct PianoScore {
    int sigN = 4;
    int sigD = 4;
    int transposeChromatic = 0;
    QStringList measures { QString() };
    QStringList secondStaff;   // measures of a second staff, when given
    bool drums = false;        // the first staff a five-line percussion staff with the standard drum set
};

inline int pianoTpc(int pitch)
{
    static const int tpcOfPitchClass[12] = { 14, 21, 16, 11, 18, 13, 20, 15, 22, 17, 12, 19 };
    return tpcOfPitchClass[pitch % 12];
}

// A chord of a duration type ("quarter", "half", ...) with its pitches.
inline QString pianoChord(const QString& type, std::initializer_list<int> pitches, int dots = 0,
                          bool grace = false)
{
    QString x = "<Chord>" + (dots ? QString("<dots>%1</dots>").arg(dots) : QString()) + "<durationType>" + type
                + "</durationType>" + (grace ? "<acciaccatura/>" : "");
    for (int p : pitches) {
        x += QString("<Note><pitch>%1</pitch><tpc>%2</tpc></Note>").arg(p).arg(pianoTpc(p));
    }
    return x + "</Chord>";
}

inline QString pianoRest(const QString& type)
{
    return "<Rest><durationType>" + type + "</durationType></Rest>";
}

inline QString pianoScoreXml(const PianoScore& s)
{
    const int staves = s.secondStaff.isEmpty() ? 1 : 2;
    QString x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"3.02\">\n<Score>\n"
                "<Division>480</Division>\n<Part>";
    for (int st = 0; st < staves; ++st) {
        if (st == 0 && s.drums) {
            x += "<Staff id=\"1\"><StaffType group=\"percussion\"><name>perc5Line</name></StaffType></Staff>";
            continue;
        }
        x += QString("<Staff id=\"%1\"><StaffType group=\"standard\"><name>stdNormal</name></StaffType>%2</Staff>")
                 .arg(st + 1)
                 .arg(st ? "<defaultClef>F</defaultClef>" : "");
    }
    x += QString("<trackName>Piano</trackName><Instrument><longName>Piano</longName><trackName>Piano</trackName>"
                 "<transposeDiatonic>0</transposeDiatonic><transposeChromatic>%1</transposeChromatic>%2"
                 "<Channel><program value=\"0\"/></Channel></Instrument></Part>\n")
             .arg(s.transposeChromatic)
             .arg(s.drums ? "<useDrumset>1</useDrumset>" : "");
    for (int st = 0; st < staves; ++st) {
        const QStringList& measures = st ? s.secondStaff : s.measures;
        x += QString("<Staff id=\"%1\">").arg(st + 1);
        for (int m = 0; m < measures.size(); ++m) {
            x += "<Measure><voice>";
            if (m == 0) {
                x += QString("<TimeSig><sigN>%1</sigN><sigD>%2</sigD></TimeSig>").arg(s.sigN).arg(s.sigD);
            }
            x += measures[m].isEmpty() ? QString("<Rest><durationType>measure</durationType><duration>%1/%2</duration></Rest>")
                                             .arg(s.sigN)
                                             .arg(s.sigD)
                                       : measures[m];
            x += "</voice></Measure>\n";
        }
        x += "</Staff>\n";
    }
    return x + "</Score>\n</cantoVia>\n";
}

// A staff as the score file has it: " | " between measures, each chord as
// its duration type's short name with dots and its pitches, "~" after a
// note tied forward, "g" before a grace chord, "r" after a rest's
// duration; a voice other than the first in brackets.
inline QString pianoStaffText(const QByteArray& document, int staffId = 1)
{
    static const QMap<QString, QString> shortNames { { "measure", "M" }, { "whole", "1" }, { "half", "2" },
                                                     { "quarter", "4" }, { "eighth", "8" }, { "16th", "16" },
                                                     { "32nd", "32" }, { "breve", "B" } };
    QXmlStreamReader r(document);
    QStringList measures;
    QStringList path;
    QString measure;
    QString item;
    QStringList pitches;
    int voice = 0;
    bool inStaff = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            const QString tag = r.name().toString();
            const QString parent = path.value(path.size() - 1);
            path.append(tag);
            if (tag == "Staff" && parent == "Score") {
                inStaff = r.attributes().value("id").toInt() == staffId;
            }
            if (!inStaff) {
                continue;
            }
            if (tag == "Measure") {
                measure.clear();
                voice = 0;
            } else if (tag == "voice") {
                if (voice++) {
                    measure += QString(" [v%1:").arg(voice);
                }
            } else if (tag == "Chord" || tag == "Rest") {
                item.clear();
                pitches.clear();
            } else if (tag == "durationType") {
                item += shortNames.value(r.readElementText(), "?");
                path.removeLast();
            } else if (tag == "dots" && parent != "Note") {
                item += QString(r.readElementText().toInt(), '.');
                path.removeLast();
            } else if (tag == "acciaccatura" || tag == "appoggiatura") {
                item.prepend("g");
            } else if (tag == "pitch" && parent == "Note") {
                pitches.append(r.readElementText());
                path.removeLast();
            } else if (tag == "Tie" && path.value(path.size() - 3) == "Note") {
                pitches.last() += "~";
            } else if (tag == "Spanner" && parent == "Note" && r.attributes().value("type") == "Tie") {
                pitches.append(QString());   // the pitch follows; the mark is moved there
            }
        } else if (r.isEndElement()) {
            const QString tag = r.name().toString();
            path.removeLast();
            if (!inStaff) {
                continue;
            }
            if (tag == "Chord") {
                // a tie mark read before its note's pitch goes after it
                QStringList joined;
                QString mark;
                for (const QString& p : pitches) {
                    if (p.isEmpty() || p == "~") {
                        mark += p;
                    } else {
                        joined.append(p + mark);
                        mark.clear();
                    }
                }
                measure += " " + item + "(" + joined.join(",") + ")";
            } else if (tag == "Rest") {
                measure += " " + item + "r";
            } else if (tag == "voice" && voice > 1) {
                measure += "]";
            } else if (tag == "Measure") {
                measures.append(measure.trimmed());
            } else if (tag == "Staff" && path.value(path.size() - 1) == "Score") {
                inStaff = false;
            }
        }
    }
    return measures.join(" | ");
}

class PianoViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Cv::Canzo::init();
        Cv::preferences.init(false);
        Cv::preferences.setPreference("ui/application/globalStyle", 0);
    }
    void TearDown() override
    {
        view.reset();
        score.reset();
    }
    // Reads the score and shows the view on its first staff.
    void load(const PianoScore& spec, int w = 800, int h = 600)
    {
        view.reset();
        score = std::make_unique<Cv::MasterScore>();
        ASSERT_EQ(loadDocument(score.get(), "piano.cvcx", pianoScoreXml(spec).toUtf8()), Cv::ScoreFileError::NoError);
        score->doLayout();
        view = std::make_unique<Cv::PianoView>();
        view->resize(w, h);
        view->show();
        view->setStaff(score->staff(0), locators);
    }
    QByteArray document() const { return savedDocument(score.get()); }
    std::string staffText(int staffId = 1) const { return pianoStaffText(document(), staffId).toStdString(); }
    int undoSteps() const { return score->undoStack()->doneCount(); }
    void undo()
    {
        score->undoRedo(true, nullptr);
        view->updateNotes();
    }
    // The scene point at the middle of a pitch row, at a tick.
    QPointF at(int tick, int pitch) const
    {
        return QPointF(view->tickToPixelX(tick) + 1, (127 - pitch) * view->noteHeight() + view->noteHeight() / 2);
    }

    std::unique_ptr<Cv::MasterScore> score;
    std::unique_ptr<Cv::PianoView> view;
    Cv::Pos locators[3];
};

}  // namespace CvTest

#endif
