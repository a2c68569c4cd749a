#ifndef CV_TEST_SCOREFILES_H
#define CV_TEST_SCOREFILES_H

// Small score files written by the tests: one staff per part, one measure
// rest per staff, and a part score per title given.

#include <QFile>
#include <QString>
#include <QStringList>

namespace CvTest {

inline QString partXml(const QString& name)
{
    return QString("<Part><Staff id=\"1\"><StaffType group=\"standard\"><name>stdNormal</name></StaffType>"
                   "</Staff><trackName>%1</trackName><Instrument><longName>%1</longName>"
                   "<trackName>%1</trackName><Channel><program value=\"73\"/></Channel></Instrument></Part>\n")
        .arg(name);
}

inline QString staffXml(int id)
{
    return QString("<Staff id=\"%1\"><Measure><voice><TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig>"
                   "<Rest><durationType>measure</durationType><duration>4/4</duration></Rest></voice>"
                   "</Measure></Staff>\n")
        .arg(id);
}

// A score with one part per name; with parts, a part score for each,
// titled by the name.
inline QString scoreXml(const QStringList& partNames, bool withPartScores, const QString& title = "Piece")
{
    QString s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"3.02\">\n<Score>\n"
                "<Division>480</Division>\n";
    s += QString("<metaTag name=\"workTitle\">%1</metaTag>\n").arg(title);
    for (const QString& n : partNames) {
        s += partXml(n);
    }
    for (int i = 0; i < partNames.size(); ++i) {
        s += staffXml(i + 1);
    }
    if (withPartScores) {
        for (int i = 0; i < partNames.size(); ++i) {
            s += QString("<Score>\n<Tracklist sTrack=\"%1\" dstTrack=\"0\"/>\n").arg(i * 4);
            s += QString("<metaTag name=\"partName\">%1</metaTag>\n").arg(partNames[i]);
            s += partXml(partNames[i]) + staffXml(1);
            s += QString("<name>%1</name>\n</Score>\n").arg(partNames[i]);
        }
    }
    s += "</Score>\n</cantoVia>\n";
    return s;
}

// A flute score of n measure rests under a title frame ("Forty Bars"),
// with a "source" tag.
inline QString titledScoreXml(int n, const QString& source)
{
    QString s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"3.02\">\n<Score>\n"
                "<Division>480</Division>\n"
                + QString("<metaTag name=\"source\">%1</metaTag>\n").arg(source) + partXml("Flute")
                + "<Staff id=\"1\"><VBox><height>10</height><Text><style>Title</style><text>Forty Bars</text></Text></VBox>";
    for (int i = 0; i < n; ++i) {
        s += "<Measure><voice>";
        if (i == 0) {
            s += "<TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig>";
        }
        s += "<Rest><durationType>measure</durationType><duration>4/4</duration></Rest></voice></Measure>";
    }
    return s + "</Staff>\n</Score>\n</cantoVia>\n";
}

inline bool writeText(const QString& path, const QString& text)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text.toUtf8()) >= 0;
}

inline bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

inline QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace CvTest

#endif
