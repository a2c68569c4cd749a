#ifndef CV_TEST_BANDSCORES_H
#define CV_TEST_BANDSCORES_H

// Scores in 4/4 of several staves and measures: four quarter notes a
// measure, or a measure rest in each when the score is empty; extra XML can
// open any measure of any staff.

#include <functional>

#include <QString>

#include "scorefiles.h"

namespace CvTest {

// The pitch of a beat of a measure of a staff.
inline int bandPitch(int staff, int measure, int beat)
{
    return 48 + staff * 5 + (measure + beat) % 12;
}

inline QString bandScoreXml(int staves, int measures, bool empty,
                            const std::function<QString(int staff, int measure)>& opening = nullptr)
{
    QString xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"3.02\">\n<Score>\n"
                  "<Division>480</Division>\n<metaTag name=\"workTitle\">Band</metaTag>\n";
    for (int st = 0; st < staves; ++st) {
        xml += partXml(QString("Part %1").arg(st + 1));
    }
    for (int st = 0; st < staves; ++st) {
        xml += QString("<Staff id=\"%1\">").arg(st + 1);
        for (int m = 0; m < measures; ++m) {
            xml += "<Measure><voice>";
            if (m == 0) {
                xml += "<TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig>";
            }
            if (opening) {
                xml += opening(st, m);
            }
            if (empty) {
                xml += "<Rest><durationType>measure</durationType><duration>4/4</duration></Rest>";
            } else {
                for (int b = 0; b < 4; ++b) {
                    xml += QString("<Chord><durationType>quarter</durationType><Note><pitch>%1</pitch></Note>"
                                   "</Chord>")
                               .arg(bandPitch(st, m, b));
                }
            }
            xml += "</voice></Measure>";
        }
        xml += "</Staff>\n";
    }
    xml += "</Score>\n</cantoVia>\n";
    return xml;
}

}  // namespace CvTest

#endif
