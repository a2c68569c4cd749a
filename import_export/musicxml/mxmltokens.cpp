#include "mxmltokens.h"

#include <system_error>

#include <QBuffer>
#include <QHash>

namespace Cv {

namespace {

// A pass waiting for a token sleeps until this many more are published.
constexpr size_t wakeAfter = 4096;

}  // namespace

MxmlTokens::MxmlTokens(const QByteArray& document)
{
    // every token but the document's start, end and error takes at least
    // one byte of it
    _capacity = size_t(document.size()) + 8;
    _chunks.resize(_capacity / chunkSize + 1);
    _interned.resize(1024, nullptr);
    try {
        _thread = std::thread([this, document] {
            // what the reading throws reaches the passes when they get there
            try {
                read(document);
            } catch (...) {
                _thrown = std::current_exception();
                publish(_published.load(std::memory_order_relaxed) >> 1, true);
            }
        });
    } catch (const std::system_error&) {
        read(document);
    }
}

MxmlTokens::~MxmlTokens()
{
    _stop.store(true, std::memory_order_relaxed);
    if (_thread.joinable()) {
        _thread.join();
    }
}

MxmlTokens::Token& MxmlTokens::slot(size_t i)
{
    std::unique_ptr<Token[]>& chunk = _chunks[i / chunkSize];
    if (!chunk) {
        chunk.reset(new Token[chunkSize]);
    }
    return chunk[i % chunkSize];
}

void MxmlTokens::publish(size_t count, bool done)
{
    _published.store(count << 1 | (done ? 1 : 0), std::memory_order_release);
    std::lock_guard<std::mutex> lock(_mutex);
    if (_waitingFor && (done || count > _waitingFor)) {
        _readMore.notify_one();
    }
}

const MxmlTokens::Token& MxmlTokens::at(size_t i, size_t* available)
{
    // the count and the end are read at once: a count read before the end
    // was seen would stand for the last
    size_t published = _published.load(std::memory_order_acquire);
    if (i >= published >> 1 && !(published & 1)) {
        // a pass that caught up sleeps until a good many are read, not
        // woken for every batch
        const size_t wanted = i + wakeAfter;
        std::unique_lock<std::mutex> lock(_mutex);
        _waitingFor = wanted;
        _readMore.wait(lock, [&] {
            published = _published.load(std::memory_order_acquire);
            return wanted < published >> 1 || (published & 1);
        });
        _waitingFor = 0;
    }
    const size_t n = published >> 1;
    *available = n;
    if (i < n) {
        return token(i);
    }
    if (_thrown) {
        std::rethrow_exception(_thrown);
    }
    // past the last token, the reader repeats itself
    if (_cycle) {
        return token(n - 2 + (i - (n - 2)) % 2);
    }
    return token(n - 1);
}

const QString MxmlTokens::_none;
const QXmlStreamAttributes MxmlTokens::_noAttributes;

const QString* MxmlTokens::interned(const QStringRef& s)
{
    if (s.isNull()) {
        return &none();
    }
    if (s.size() > internedLength) {
        _texts.push_back(s.toString());
        return &_texts.back();
    }
    for (;;) {
        const size_t mask = _interned.size() - 1;
        size_t i = qHash(s) & mask;
        for (; _interned[i]; i = (i + 1) & mask) {
            if (*_interned[i] == s) {
                return _interned[i];
            }
        }
        // at most half full, so that a search ends soon
        if ((_internedCount + 1) * 2 <= _interned.size()) {
            ++_internedCount;
            _texts.push_back(s.toString());
            _interned[i] = &_texts.back();
            return _interned[i];
        }
        std::vector<const QString*> old(_interned.size() * 2, nullptr);
        old.swap(_interned);
        const size_t wider = _interned.size() - 1;
        for (const QString* t : old) {
            if (t) {
                size_t j = qHash(*t) & wider;
                while (_interned[j]) {
                    j = (j + 1) & wider;
                }
                _interned[j] = t;
            }
        }
    }
}

const QXmlStreamAttributes* MxmlTokens::copied(const QXmlStreamAttributes& attributes)
{
    if (attributes.isEmpty()) {
        return &noAttributes();
    }
    // Qt's attributes refer to the reader's buffer, which every later token
    // would then copy; plain ones are made anew from their own texts
    QXmlStreamAttributes own;
    own.reserve(attributes.size());
    for (const QXmlStreamAttribute& a : attributes) {
        if (a.prefix().isEmpty() && a.namespaceUri().isEmpty() && !a.isDefault()) {
            own.append(QXmlStreamAttribute(*interned(a.qualifiedName()), *interned(a.value())));
        } else {
            own.append(a);
        }
    }
    _attributes.push_back(std::move(own));
    return &_attributes.back();
}

void MxmlTokens::read(const QByteArray& document)
{
    const qint64 made = scan(document);
    if (made < 0) {
        return;
    }
    QBuffer buffer;
    buffer.setData(document);
    buffer.open(QIODevice::ReadOnly);
    QXmlStreamReader r(&buffer);
    // Qt's reader takes over where the scan stopped: the tokens before are
    // the same, and are not made again
    size_t n = size_t(made);
    bool ended = false;
    for (size_t i = 0; i < n; ++i) {
        ended = ended || r.readNext() == QXmlStreamReader::EndDocument;
    }
    while (n < _capacity && !_stop.load(std::memory_order_relaxed)) {
        const QXmlStreamReader::TokenType type = r.readNext();
        Token& t = slot(n++);
        t.type = quint8(type);
        t.atEnd = r.atEnd();
        t.line = int(r.lineNumber());
        t.column = int(r.columnNumber());
        t.name = interned(r.name());
        t.text = interned(r.text());
        t.attributes = copied(r.attributes());
        if (type == QXmlStreamReader::Invalid) {
            _error = r.error();
            _errorString = r.errorString();
            // a document read to its end is resumed after it by Qt's reader
            _cycle = ended && _error == QXmlStreamReader::PrematureEndOfDocumentError;
            break;
        }
        ended = ended || type == QXmlStreamReader::EndDocument;
        if (n % publishEvery == 0) {
            publish(n, false);
        }
    }
    publish(n, true);
}

}  // namespace Cv
