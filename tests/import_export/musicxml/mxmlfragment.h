#ifndef CV_TEST_MXMLFRAGMENT_H
#define CV_TEST_MXMLFRAGMENT_H

// Runs single MusicXML writers on an exporter of their own and reads back
// what they wrote; builds small one-staff score documents.

#include <functional>

#include <QBuffer>
#include <QDomDocument>
#include <QMap>
#include <QStringList>

#include "exportmusicxml.h"

namespace CvTest {

// What write() puts out through a fresh exporter of score.
inline QString mxmlFragment(Cv::Score* score, const std::function<void(Cv::ExportMusicXml&)>& write)
{
    Cv::ExportMusicXml exp(score);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    exp.xml().setDevice(&buffer);
    write(exp);
    exp.xml().flush();
    return QString::fromUtf8(buffer.data());
}

// The fragment under one root element; a null document when it is not well formed.
inline QDomDocument mxmlFragmentDom(const QString& fragment)
{
    QDomDocument doc;
    if (!doc.setContent("<fragment>" + fragment + "</fragment>")) {
        return QDomDocument();
    }
    return doc;
}

// The elements named tag in document order.
inline QList<QDomElement> mxmlElements(const QDomDocument& doc, const QString& tag)
{
    QList<QDomElement> l;
    const QDomNodeList nodes = doc.elementsByTagName(tag);
    for (int i = 0; i < nodes.size(); ++i) {
        l.append(nodes.at(i).toElement());
    }
    return l;
}

// The names of the elements below e, depth first, in document order.
inline QStringList mxmlElementNames(const QDomElement& e)
{
    QStringList names;
    for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
        names << c.tagName();
        names << mxmlElementNames(c);
    }
    return names;
}

// The attributes named in names as "name=value" joined by blanks, missing ones left out.
inline QString mxmlAttributes(const QDomElement& e, const QStringList& names)
{
    QStringList l;
    for (const QString& n : names) {
        if (e.hasAttribute(n)) {
            l << n + "=" + e.attribute(n);
        }
    }
    return l.join(' ');
}

// A MusicXML document of one part whose one measure holds music.
inline QString mxmlMeasureDocument(const QString& music)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.1\">\n"
           "<part-list><score-part id=\"P1\"><part-name>Voice</part-name></score-part></part-list>\n"
           "<part id=\"P1\"><measure number=\"1\">\n"
        + music + "</measure></part>\n</score-partwise>\n";
}

// A score document of one voice part: one measure per entry of measures,
// each holding that voice content.
inline QByteArray mxmlScoreDocument(const QStringList& measures)
{
    QString s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"3.02\">\n<Score>\n"
                "<Division>480</Division>\n"
                "<Part><Staff id=\"1\"><StaffType group=\"standard\"><name>stdNormal</name></StaffType>"
                "</Staff><trackName>Voice</trackName><Instrument><longName>Voice</longName>"
                "<trackName>Voice</trackName><Channel><program value=\"52\"/></Channel></Instrument></Part>\n"
                "<Staff id=\"1\">\n";
    for (int i = 0; i < measures.size(); ++i) {
        s += "<Measure><voice>";
        if (i == 0) {
            s += "<TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig>";
        }
        s += measures.at(i) + "</voice></Measure>\n";
    }
    s += "</Staff>\n</Score>\n</cantoVia>\n";
    return s.toUtf8();
}

}  // namespace CvTest

#endif
