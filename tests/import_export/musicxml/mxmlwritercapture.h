#ifndef CV_TEST_MXMLWRITERCAPTURE_H
#define CV_TEST_MXMLWRITERCAPTURE_H

// Runs single MusicXML element writers on a fresh exporter and returns what
// they wrote; builds small score documents of one part.

#include <functional>

#include <QBuffer>
#include <QRegularExpression>
#include <QString>

#include "exportmusicxml.h"
#include "mxmlpartsdocument.h"
#include "model/measure.h"
#include "model/score.h"

namespace CvTest {

// The text the writers write, with a pending attributes element closed.
inline QString mxmlWrittenBy(Cv::Score* score, const std::function<void(Cv::ExportMusicXml&)>& writers)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    Cv::ExportMusicXml exp(score);
    exp.xml().setDevice(&buffer);
    writers(exp);
    exp.attributes().stop(exp.xml());
    exp.xml().flush();
    return QString::fromUtf8(buffer.data());
}

// The score's measure number i, counted from 0.
inline Cv::Measure* mxmlMeasureAt(const Cv::Score* score, int i)
{
    Cv::Measure* m = score->firstMeasure();
    while (m && i--) {
        m = m->nextMeasure();
    }
    return m;
}

// The text without the line breaks and indentation between tags.
inline QString mxmlCompact(const QString& xml)
{
    QString s = xml;
    s.replace(QRegularExpression(">\\s+<"), "><");
    return s.trimmed();
}

// A document of one valid MusicXML measure around the fragment.
inline QString mxmlMeasureDocument(const QString& fragment)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.1\"><part-list>"
           "<score-part id=\"P1\"><part-name>P</part-name></score-part></part-list><part id=\"P1\">"
           "<measure number=\"1\">"
           + fragment + "</measure></part></score-partwise>\n";
}

// A score document of one part with `staves` staves (group: standard,
// percussion or tablature) and the given instrument extras; `staffContent`
// holds each staff's measures.
inline QByteArray mxmlScoreDoc(const QStringList& staffContent, const QString& instrumentExtra = QString(),
                               const QString& group = "standard")
{
    QString staves;
    for (int i = 0; i < staffContent.size(); ++i) {
        staves += QString("<Staff id=\"%1\"><StaffType group=\"%2\"><name>x</name></StaffType></Staff>")
                  .arg(i + 1).arg(group);
    }
    return mxmlPartsDocument(QString("<Part>%1<trackName>P</trackName><Instrument><longName>P</longName>"
                                     "<trackName>P</trackName>%2<Channel><program value=\"0\"/></Channel>"
                                     "</Instrument></Part>")
                                 .arg(staves, instrumentExtra),
                             staffContent);
}

// A measure of one whole rest, with elements before and after it.
inline QString mxmlRestMeasure(const QString& before = QString(), const QString& after = QString(),
                               const QString& measureExtra = QString())
{
    return "<Measure>" + measureExtra + "<voice>" + before
           + "<Rest><durationType>measure</durationType><duration>4/4</duration></Rest>" + after
           + "</voice></Measure>";
}

}  // namespace CvTest

#endif
