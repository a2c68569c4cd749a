#ifndef CV_TEST_ROUNDTRIP_H
#define CV_TEST_ROUNDTRIP_H

// Writing an element to XML and reading it into a fresh element, for the
// file-form tests of single elements; loading and saving whole score
// documents, for the round-trip tests of fixture scores.

#include <algorithm>
#include <memory>

#include <QBuffer>
#include <QList>

#include "model/element.h"
#include "model/masterscore.h"
#include "model/scorefileerror.h"
#include "testutil.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace CvTest {

inline QString writeElement(const Cv::Element& e)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        Cv::XmlWriter xml(e.score(), &buffer);
        e.write(xml);
    }
    return QString::fromUtf8(buffer.data());
}

// Reads the first element of doc into e.
inline void readElement(Cv::Element& e, const QString& doc)
{
    Cv::XmlReader r(doc, "test");
    r.readNextStartElement();
    e.read(r);
}

// Reads a score document into the score; the reader's result.
inline Cv::ScoreFileError loadDocument(Cv::MasterScore* score, const QString& name, QByteArray document)
{
    QBuffer in(&document);
    in.open(QIODevice::ReadOnly);
    return score->loadCvc(name, &in, false);
}

// Loads the fixture file into the score; its bytes, or nothing when it
// cannot be read or loaded.
inline QByteArray loadFixture(Cv::MasterScore* score, const QString& name)
{
    const QByteArray document = readData(name);
    if (document.isEmpty() || loadDocument(score, name, document) != Cv::ScoreFileError::NoError) {
        return QByteArray();
    }
    return document;
}

// The score document the score saves.
inline QByteArray savedDocument(Cv::Score* s)
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    s->saveFile(&out, false, false);
    return out.data();
}

// The first line where a and b differ, for a readable failure.
inline QString firstDifference(const QByteArray& a, const QByteArray& b)
{
    const QList<QByteArray> la = a.split('\n');
    const QList<QByteArray> lb = b.split('\n');
    for (int i = 0; i < std::max(la.size(), lb.size()); ++i) {
        const QByteArray x = la.value(i);
        const QByteArray y = lb.value(i);
        if (x != y) {
            return QString("line %1:\n  expected: %2\n  written:  %3").arg(i + 1).arg(QString(x), QString(y));
        }
    }
    return QString();
}

}  // namespace CvTest

#endif
