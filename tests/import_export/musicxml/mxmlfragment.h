#ifndef CV_TEST_MXMLFRAGMENT_H
#define CV_TEST_MXMLFRAGMENT_H

// Reads back what single MusicXML writers wrote (see mxmlwritercapture.h)
// as a DOM; builds small one-staff score documents.

#include <QBuffer>
#include <QDomDocument>
#include <QMap>
#include <QStringList>

#include "mxmlwritercapture.h"

namespace CvTest {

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

// A score document of one voice part: one measure per entry of measures,
// each holding that voice content.
inline QByteArray mxmlScoreDocument(const QStringList& measures)
{
    QString staff;
    for (int i = 0; i < measures.size(); ++i) {
        staff += "<Measure><voice>";
        if (i == 0) {
            staff += "<TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig>";
        }
        staff += measures.at(i) + "</voice></Measure>";
    }
    return mxmlScoreDoc({ staff });
}

}  // namespace CvTest

#endif
