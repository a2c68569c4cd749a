/*
 * Turns a short description of a score into the XML text of a score file, which the tests write
 * out and open. A test fills a TimelineScore; timelineScoreXml() declares the parts and their
 * staves first, then writes each staff with all its measures. Texts from the description are
 * inserted without escaping, so callers supply valid XML.
 */
#ifndef CV_TEST_TIMELINESCORES_H
#define CV_TEST_TIMELINESCORES_H

// Score files for the timeline and navigator tests: parts of one or more
// staves over a number of 4/4 measures of rests, with quarter notes, voice
// elements, bar lines and measure elements where a test asks for them.

#include <map>
#include <set>
#include <utility>

#include <QString>
#include <QStringList>

namespace CvTest {

struct TimelinePart {
    TimelinePart(const QString& track, const QString& lng, const QString& instrument = QString(), int n = 1,
                 bool shown = true)
        : trackName(track), longName(lng), instrumentName(instrument), staves(n), show(shown)
    {
    }
    QString trackName;
    QString longName;
    QString instrumentName;                          // the instrument's track name; empty: trackName
    int staves = 1;
    bool show = true;
    int transposeDiatonic = 0;
    int transposeChromatic = 0;
    // Exactly "percussion" selects the perc5Line staff type and a drumset; any other group is
    // written with stdNormal.
    QString group = "standard";
};

// Measures and staves in the keys count from 0, and staves run on through all parts: after a part
// of two staves, the next part begins at staff 2. Keys outside the score have no effect, because
// the writer only looks up the pairs it passes.
struct TimelineScore {
    std::vector<TimelinePart> parts { { "Flute", "Flute" } };
    int measures = 40;
    QString style;                                   // inside <Style>
    std::set<std::pair<int, int>> notes;             // (measure, staff) of four quarters
    std::map<std::pair<int, int>, QString> before;   // (measure, staff): voice elements before the music
    std::map<std::pair<int, int>, QString> after;    // (measure, staff): after it (bar lines)
    std::map<int, QString> measureExtra;             // measure: elements inside <Measure> (repeats, markers)
    std::map<int, QString> measureAttrs;             // measure: attributes of <Measure>
};

inline int timelineStaffCount(const TimelineScore& s)
{
    int n = 0;
    for (const TimelinePart& p : s.parts) {
        n += p.staves;
    }
    return n;
}

inline QString timelineScoreXml(const TimelineScore& s)
{
    QString x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"3.02\">\n<Score>\n"
                "<Division>480</Division>\n";
    if (!s.style.isEmpty()) {
        x += "<Style>" + s.style + "</Style>\n";
    }
    x += "<metaTag name=\"workTitle\">Timeline</metaTag>\n";
    // Ids count from 1 through all parts: parts of two and one staves get 1, 2 and 3.
    int id = 1;
    for (const TimelinePart& p : s.parts) {
        x += "<Part>";
        for (int i = 0; i < p.staves; ++i) {
            // The id fills %1; the two-string arg() then fills %2 and %3 in one pass.
            x += QString("<Staff id=\"%1\"><StaffType group=\"%2\"><name>%3</name></StaffType></Staff>")
                     .arg(id++)
                     .arg(p.group, p.group == "percussion" ? "perc5Line" : "stdNormal");
        }
        if (!p.show) {
            x += "<show>0</show>";
        }
        x += QString("<trackName>%1</trackName><Instrument>").arg(p.trackName);
        if (!p.longName.isEmpty()) {
            x += QString("<longName>%1</longName>").arg(p.longName);
        }
        x += QString("<trackName>%1</trackName><transposeDiatonic>%2</transposeDiatonic>"
                     "<transposeChromatic>%3</transposeChromatic>%4<Channel><program value=\"0\"/></Channel>"
                     "</Instrument></Part>\n")
                 .arg(p.instrumentName.isEmpty() ? p.trackName : p.instrumentName)
                 .arg(p.transposeDiatonic)
                 .arg(p.transposeChromatic)
                 .arg(p.group == "percussion" ? "<useDrumset>1</useDrumset>" : "");
    }
    // The sum of the same p.staves that numbered the declarations, so the staff bodies below carry
    // matching ids.
    const int staves = timelineStaffCount(s);
    for (int st = 0; st < staves; ++st) {
        x += QString("<Staff id=\"%1\">\n").arg(st + 1);
        for (int m = 0; m < s.measures; ++m) {
            auto attrs = s.measureAttrs.find(m);
            x += "<Measure" + (attrs == s.measureAttrs.end() ? QString() : " " + attrs->second) + ">";
            auto extra = s.measureExtra.find(m);
            // Markers and jumps go into the first staff only, other elements into every staff. The
            // whole string decides: a repeat put in one string with a marker is also left out of
            // the lower staves.
            if (extra != s.measureExtra.end() && st == 0) {
                x += extra->second;
            } else if (extra != s.measureExtra.end() && !extra->second.contains("<Marker>")
                       && !extra->second.contains("<Jump>")) {
                x += extra->second;
            }
            x += "<voice>";
            // Each staff states its 4/4 once, ahead of the test's own elements for that measure.
            if (m == 0) {
                x += "<TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig>";
            }
            auto b = s.before.find({ m, st });
            if (b != s.before.end()) {
                x += b->second;
            }
            // The pair works as a switch: four quarters fill the 4/4 measure exactly, otherwise
            // one measure rest does.
            if (s.notes.count({ m, st })) {
                for (int q = 0; q < 4; ++q) {
                    x += "<Chord><durationType>quarter</durationType><Note><pitch>72</pitch><tpc>14</tpc></Note>"
                         "</Chord>";
                }
            } else {
                x += "<Rest><durationType>measure</durationType><duration>4/4</duration></Rest>";
            }
            auto a = s.after.find({ m, st });
            if (a != s.after.end()) {
                x += a->second;
            }
            x += "</voice></Measure>\n";
        }
        x += "</Staff>\n";
    }
    x += "</Score>\n</cantoVia>\n";
    return x;
}

}  // namespace CvTest

#endif
