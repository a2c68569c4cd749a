#ifndef CV_TEST_MXMLFRAGMENT_H
#define CV_TEST_MXMLFRAGMENT_H

// Reads back what single MusicXML writers wrote (see mxmlwritercapture.h).

#include <algorithm>

#include <QDomDocument>
#include <QRegularExpression>
#include <QStringList>

#include "mxmlwritercapture.h"

namespace CvTest {

// The fragment under one root element, a whole document without its
// prolog; a null document when it is not well formed.
inline QDomDocument mxmlFragmentDom(const QString& fragment)
{
    const int root = fragment.indexOf(QRegularExpression("<[^?!]"));
    QDomDocument doc;
    if (!doc.setContent("<fragment>" + fragment.mid(std::max(root, 0)) + "</fragment>")) {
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

// A one-staff score document with one measure per entry of voices, each
// holding that voice content.
inline QByteArray mxmlVoiceScoreDoc(const QStringList& voices)
{
    QString measures;
    for (const QString& v : voices) {
        measures += "<Measure><voice>" + v + "</voice></Measure>";
    }
    return mxmlScoreDoc({ measures });
}

// The same in 4/4.
inline QByteArray mxmlScoreDocument(QStringList voices)
{
    if (!voices.isEmpty()) {
        voices[0].prepend("<TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig>");
    }
    return mxmlVoiceScoreDoc(voices);
}

}  // namespace CvTest

#endif
