#ifndef CV_TEST_MXMLPARTSDOCUMENT_H
#define CV_TEST_MXMLPARTSDOCUMENT_H

// Builds score documents of several parts for the MusicXML writer tests.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace CvTest {

// A score document: head (style, meta tags) before the "Part" elements of
// parts; staff i + 1 holds staffContent[i].
inline QByteArray mxmlPartsDocument(const QString& parts, const QStringList& staffContent,
                                    const QString& head = QString())
{
    QString doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"3.02\"><Score>"
                  "<Division>480</Division>"
                  + head + parts;
    for (int i = 0; i < staffContent.size(); ++i) {
        doc += QString("<Staff id=\"%1\">%2</Staff>").arg(i + 1).arg(staffContent.at(i));
    }
    return (doc + "</Score></cantoVia>\n").toUtf8();
}

}  // namespace CvTest

#endif
