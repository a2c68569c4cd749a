#ifndef CV_TEST_ROUNDTRIP_H
#define CV_TEST_ROUNDTRIP_H

// Writing an element to XML and reading it into a fresh element, for the
// file-form tests of single elements.

#include <memory>

#include <QBuffer>

#include "element.h"
#include "xmlreader.h"
#include "xmlwriter.h"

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

}  // namespace CvTest

#endif
