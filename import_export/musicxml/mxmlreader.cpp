/*
 * Serves one pull-parsing interface from two sources: while _tokens is null each call goes to the
 * live Qt reader, otherwise to a cursor over stored tokens. In token mode readNext() moves _token
 * forward, the other readers are loops over it, and the getters answer from the current token. An
 * error raised here is kept apart from the tokens, freezes the cursor and makes tokenType() report
 * Invalid, which is what ends those loops. Only setTokens() clears it.
 */
#include "mxmlreader.h"

#include <QCoreApplication>

namespace Cv {

namespace {

// what a reader reports before its first token
const MxmlTokens::Token& beforeFirst()
{
    static const MxmlTokens::Token none;
    return none;
}

}  // namespace

MxmlReader::MxmlReader(const QByteArray& data)
    : _live(data)
{
}

MxmlReader::MxmlReader(const QString& data)
    : _live(data)
{
}

void MxmlReader::setDevice(QIODevice* device)
{
    _tokens = nullptr;
    _live.setDevice(device);
}

void MxmlReader::setTokens(MxmlTokens* tokens)
{
    _live.clear();
    _tokens = tokens;
    // The getters dereference _token without a check, so it needs a target before the first
    // readNext().
    _token = &beforeFirst();
    _next = 0;
    _available = 0;
    _raised = QXmlStreamReader::NoError;
    _raisedString.clear();
}

const MxmlTokens::Token& MxmlReader::nextToken()
{
    const size_t i = _next++;
    // Below the count last seen, a token is fetched directly; otherwise at() may wait for the
    // reading thread, and refreshes the count. If the first call finds 5000 published, the next
    // 4999 skip at(). Past the end, _next keeps growing and at() repeats the closing tokens.
    return i < _available ? _tokens->token(i) : _tokens->at(i, &_available);
}

// The four readers below do what Qt's own do, token by token.

QXmlStreamReader::TokenType MxmlReader::readNext()
{
    if (!_tokens) {
        return _live.readNext();
    }
    if (_raised == QXmlStreamReader::NoError) {
        _token = &nextToken();
    }
    return tokenType();
}

bool MxmlReader::readNextStartElement()
{
    if (!_tokens) {
        return _live.readNextStartElement();
    }
    // Text and comments are passed over. The caller must consume each child it is given, or the
    // child's end tag would be taken for the parent's and stop its loop early.
    while (readNext() != QXmlStreamReader::Invalid) {
        if (isEndElement()) {
            return false;
        } else if (isStartElement()) {
            return true;
        }
    }
    return false;
}

void MxmlReader::skipCurrentElement()
{
    if (!_tokens) {
        _live.skipCurrentElement();
        return;
    }
    // The reader stands on the start tag, which counts as the first open level: for <a><b/></a>
    // the depth goes 1, 2, 1, 0 and the reader stops on </a>.
    int depth = 1;
    while (depth && readNext() != QXmlStreamReader::Invalid) {
        if (isEndElement()) {
            --depth;
        } else if (isStartElement()) {
            ++depth;
        }
    }
}

QString MxmlReader::readElementText(QXmlStreamReader::ReadElementTextBehaviour behaviour)
{
    if (!_tokens) {
        return _live.readElementText(behaviour);
    }
    if (!isStartElement()) {
        return QString();
    }
    QString result;
    for (;;) {
        switch (readNext()) {
        case QXmlStreamReader::Characters:
        case QXmlStreamReader::EntityReference:
            // the one text of most elements is taken as it is
            if (result.isNull() && !_token->text->isEmpty()) {
                result = *_token->text;
            } else {
                // Further pieces, as when a comment splits "12" and "3", are appended to give
                // "123". The result may share its data with the token's text, but Qt detaches it
                // on this write, so the token stays as it was.
                result.insert(result.size(), _token->text->unicode(), _token->text->size());
            }
            break;
        case QXmlStreamReader::EndElement:
            return result;
        case QXmlStreamReader::ProcessingInstruction:
        case QXmlStreamReader::Comment:
            break;
        case QXmlStreamReader::StartElement:
            if (behaviour == QXmlStreamReader::SkipChildElements) {
                skipCurrentElement();
                break;
            } else if (behaviour == QXmlStreamReader::IncludeChildElements) {
                // The nested call stops on the child's end tag, so the next EndElement seen here
                // is this element's own.
                result += readElementText(behaviour);
                break;
            }
            Q_FALLTHROUGH();
        default:
            if (hasError() || behaviour == QXmlStreamReader::ErrorOnUnexpectedElement) {
                // An error already standing is kept. Otherwise a child element raises one, and the
                // text gathered before it is still returned.
                if (!hasError()) {
                    _raised = QXmlStreamReader::UnexpectedElementError;
                    _raisedString = QCoreApplication::translate("QXmlStream", "Expected character data.");
                }
                return result;
            }
        }
    }
}

QXmlStreamReader::TokenType MxmlReader::tokenType() const
{
    if (!_tokens) {
        return _live.tokenType();
    }
    return _raised != QXmlStreamReader::NoError ? QXmlStreamReader::Invalid
                                                : QXmlStreamReader::TokenType(_token->type);
}

QStringRef MxmlReader::name() const
{
    return _tokens ? QStringRef(_token->name) : _live.name();
}

QStringRef MxmlReader::text() const
{
    return _tokens ? QStringRef(_token->text) : _live.text();
}

QXmlStreamAttributes MxmlReader::attributes() const
{
    return _tokens ? *_token->attributes : _live.attributes();
}

qint64 MxmlReader::lineNumber() const
{
    return _tokens ? _token->line : _live.lineNumber();
}

qint64 MxmlReader::columnNumber() const
{
    return _tokens ? _token->column : _live.columnNumber();
}

bool MxmlReader::atEnd() const
{
    if (!_tokens) {
        return _live.atEnd();
    }
    return _raised != QXmlStreamReader::NoError || _token->atEnd;
}

void MxmlReader::raiseError(const QString& message)
{
    if (!_tokens) {
        _live.raiseError(message);
        return;
    }
    // _token is left alone, so lineNumber() and columnNumber() still tell where the error was
    // raised.
    _raised = QXmlStreamReader::CustomError;
    _raisedString = message.isNull() ? QCoreApplication::translate("QXmlStream", "Invalid document.") : message;
}

// An error stands while the reader is on an invalid token, as in Qt's.

bool MxmlReader::hasError() const
{
    return _tokens ? tokenType() == QXmlStreamReader::Invalid : _live.hasError();
}

QXmlStreamReader::Error MxmlReader::error() const
{
    if (!_tokens) {
        return _live.error();
    }
    // The reading thread may be far ahead of this cursor, so the document's error must not show
    // before its Invalid token is reached. That token is published after the error is stored,
    // which also makes reading it here free of a race.
    if (tokenType() != QXmlStreamReader::Invalid) {
        return QXmlStreamReader::NoError;
    }
    return _raised != QXmlStreamReader::NoError ? _raised : _tokens->error();
}

QString MxmlReader::errorString() const
{
    if (!_tokens) {
        return _live.errorString();
    }
    if (tokenType() != QXmlStreamReader::Invalid) {
        return QString();
    }
    return _raised != QXmlStreamReader::NoError ? _raisedString : _tokens->errorString();
}

}  // namespace Cv
