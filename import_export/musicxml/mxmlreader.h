#ifndef CV_MXMLREADER_H
#define CV_MXMLREADER_H

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>

#include "mxmltokens.h"

class QIODevice;

namespace Cv {

// The XML reader of the MusicXML passes: Qt's stream reader over a device,
// or the same answers taken from a document's tokens read beforehand, so that
// both passes share one reading of the document.
class MxmlReader
{
public:
    MxmlReader() = default;
    explicit MxmlReader(const QByteArray& data);
    explicit MxmlReader(const QString& data);
    MxmlReader(const MxmlReader&) = delete;
    MxmlReader& operator=(const MxmlReader&) = delete;

    void setDevice(QIODevice* device);
    // The tokens stay the caller's; they outlive the reading.
    void setTokens(MxmlTokens* tokens);

    QXmlStreamReader::TokenType readNext();
    bool readNextStartElement();
    void skipCurrentElement();
    QString readElementText(QXmlStreamReader::ReadElementTextBehaviour behaviour
                            = QXmlStreamReader::ErrorOnUnexpectedElement);

    QXmlStreamReader::TokenType tokenType() const;
    bool isStartElement() const { return tokenType() == QXmlStreamReader::StartElement; }
    bool isEndElement() const { return tokenType() == QXmlStreamReader::EndElement; }
    QStringRef name() const;
    QStringRef text() const;
    QXmlStreamAttributes attributes() const;
    qint64 lineNumber() const;
    qint64 columnNumber() const;
    bool atEnd() const;

    void raiseError(const QString& message = QString());
    bool hasError() const;
    QXmlStreamReader::Error error() const;
    QString errorString() const;

private:
    const MxmlTokens::Token& nextToken();

    QXmlStreamReader _live;
    MxmlTokens* _tokens = nullptr;
    const MxmlTokens::Token* _token = nullptr;
    size_t _next = 0;
    size_t _available = 0;
    // raised by the passes or by readElementText over the tokens
    QXmlStreamReader::Error _raised = QXmlStreamReader::NoError;
    QString _raisedString;
};

// Whether a name or text read is s, compared here: the names an element is
// tried against are short and mostly differ early.
inline bool isName(const QChar* name, int size, QLatin1String s)
{
    if (size != s.size()) {
        return false;
    }
    const char* b = s.data();
    for (int i = 0; i < size; ++i) {
        if (name[i].unicode() != uchar(b[i])) {
            return false;
        }
    }
    return true;
}

inline bool isName(const QStringRef& name, QLatin1String s)
{
    return isName(name.unicode(), name.size(), s);
}

inline bool isName(const QString& name, QLatin1String s)
{
    return isName(name.unicode(), name.size(), s);
}

}  // namespace Cv

#endif
