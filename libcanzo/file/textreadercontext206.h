#ifndef CV_TEXTREADERCONTEXT206_H
#define CV_TEXTREADERCONTEXT206_H

#include <memory>

#include <QString>

namespace Cv {

class XmlReader;

// A second reading of one text element of an older file: the element is
// taken from the outer reader as a small document of its own, so that its
// "style" child can be applied before the other children, wherever it
// stands. The reading position and the link tables flow back to the outer
// reader when the context ends.
class TextReaderContext206
{
public:
    // The outer reader stands on the text's start element.
    explicit TextReaderContext206(XmlReader& e);
    ~TextReaderContext206();
    TextReaderContext206(const TextReaderContext206&) = delete;
    TextReaderContext206& operator=(const TextReaderContext206&) = delete;

    XmlReader& reader() { return *_reader; }
    const QString& xml() const { return _xml; }

    // The position, the measures and the link tables.
    static void copyProperties(XmlReader& from, XmlReader& to);

private:
    XmlReader& _origReader;
    std::unique_ptr<XmlReader> _reader;
    QString _xml;
};

}  // namespace Cv

#endif
