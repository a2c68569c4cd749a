#ifndef CV_MXMLTOKENS_H
#define CV_MXMLTOKENS_H

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>

namespace Cv {

// A document's XML tokens as QXmlStreamReader reports them, read once on a
// thread of their own while the reader's passes take them in order. Every
// token keeps what the passes ask of it: its type, name, text, attributes,
// position and whether the reader stood at its end; the last one keeps the
// document's error. After the last token the stream goes on as Qt's reader
// would: an error repeats, and a document read to its end alternates between
// its end and a premature end.
class MxmlTokens
{
public:
    // The texts a token points to stay where they are until the tokens go.
    struct Token {
        quint8 type = QXmlStreamReader::NoToken;
        bool atEnd = false;
        int line = 1;
        int column = 0;
        const QString* name = &none();
        const QString* text = &none();
        const QXmlStreamAttributes* attributes = &noAttributes();
    };
    static const QString& none() { return _none; }
    static const QXmlStreamAttributes& noAttributes() { return _noAttributes; }

    // Documents longer than this are read twice by the passes instead: their
    // tokens would take about eight times their size in memory.
    static constexpr int maxRecordedBytes = 16 * 1024 * 1024;

    explicit MxmlTokens(const QByteArray& document);
    ~MxmlTokens();
    MxmlTokens(const MxmlTokens&) = delete;
    MxmlTokens& operator=(const MxmlTokens&) = delete;

    // The token at index i, waiting until it is read. *available is set to
    // how many tokens may be taken without waiting.
    const Token& at(size_t i, size_t* available);
    // A token of the first *available, taken without waiting.
    const Token& token(size_t i) const { return _chunks[i / chunkSize][i % chunkSize]; }
    // The document's error, which its last token stands for when invalid.
    QXmlStreamReader::Error error() const { return _error; }
    const QString& errorString() const { return _errorString; }

private:
    static const QString _none;
    static const QXmlStreamAttributes _noAttributes;
    static constexpr size_t chunkSize = 4096;
    // Tokens are published in batches of this many; the passes wait only
    // when they have taken every published one.
    static constexpr size_t publishEvery = 256;
    // Texts no longer than this are kept once however often they come:
    // element and attribute names, indents, short values.
    static constexpr int internedLength = 16;

    class Scan;

    void read(const QByteArray& document);
    // The tokens of a plain UTF-8 document made straight from its bytes, as
    // many as can be made so; the count made, or -1 when they are all there
    // and published.
    qint64 scan(const QByteArray& document);
    Token& slot(size_t i);
    void publish(size_t count, bool done);
    const QString* interned(const QStringRef& s);
    const QXmlStreamAttributes* copied(const QXmlStreamAttributes& attributes);

    // chunks are made by the reading thread before the tokens in them are
    // published; the table itself never grows
    std::vector<std::unique_ptr<Token[]>> _chunks;
    size_t _capacity = 0;
    // the tokens published so far, times two, plus one once they are all
    std::atomic<size_t> _published { 0 };
    std::atomic<bool> _stop { false };
    // set before the last tokens are published
    bool _cycle = false;   // after the last, the last two alternate
    QXmlStreamReader::Error _error = QXmlStreamReader::NoError;
    QString _errorString;
    std::exception_ptr _thrown;
    std::mutex _mutex;
    std::condition_variable _readMore;
    // the token a waiting pass sleeps until, or 0
    size_t _waitingFor = 0;
    // the reading thread's own: the texts and attributes of the tokens (a
    // deque keeps its elements in place as it grows), and the short texts
    // read so far, found by their hash with the slots after it
    std::deque<QString> _texts;
    std::deque<QXmlStreamAttributes> _attributes;
    std::vector<const QString*> _interned;
    size_t _internedCount = 0;
    std::thread _thread;
};

}  // namespace Cv

#endif
