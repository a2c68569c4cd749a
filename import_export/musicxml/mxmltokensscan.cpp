// The tokens of a plain document made straight from its UTF-8 bytes. Qt's
// stream reader turns every byte into UTF-16 and runs a general parser over
// it, while nearly every score uses a small part of XML: an XML declaration,
// a document type without an internal subset, elements with attributes
// without prefixes, character data with the predefined entities and
// character references, comments. The scan reads that part and makes each
// token as Qt's reader makes it, positions included. At anything else
// (another encoding, a namespace, CDATA, a processing instruction, an error
// of any kind) it stops, and Qt's reader goes on from there. A token is
// published only once the scan has read the next one whole, so that the
// token it stops at is made again by Qt's reader: Qt's may report an error
// a token early. The document's encoding is checked whole before the first
// token, as Qt's reader refuses a badly encoded document before the tokens
// around the fault.

#include "mxmltokens.h"

#include <cstring>

#include <QBuffer>

namespace Cv {

namespace {

inline bool isSpace(char c)
{
    return c == ' ' || c == '\n' || c == '\t' || c == '\r';
}

inline bool isNameStart(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

inline bool isNameChar(char c)
{
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// The characters of a public identifier.
inline bool isPubidChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '\n'
           || (c && std::strchr("-'()+,./:=?;!*#@$_%", c));
}

// Whether the document is UTF-8 that Qt's reader takes as it is: well
// formed sequences of characters an XML document may hold, control
// characters below a space but tab and line breaks left out, as are the code points Qt
// may take for other than characters (byte order marks past the first,
// U+FDD0-U+FDEF, U+FFFE and U+FFFF).
bool plainUtf8(const unsigned char* p, const unsigned char* end)
{
    while (p < end) {
        // eight ASCII bytes at a time, none below a space
        while (end - p >= 8) {
            quint64 w;
            std::memcpy(&w, p, 8);
            const quint64 high = 0x8080808080808080ull;
            if ((w & high) || ((w - 0x2020202020202020ull) & ~w & high)) {
                break;
            }
            p += 8;
        }
        if (p >= end) {
            break;
        }
        const unsigned char c = *p;
        if (c < 0x80) {
            if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') {
                return false;
            }
            ++p;
            continue;
        }
        uint u;
        int n;
        if (c >= 0xc2 && c <= 0xdf) {
            u = c & 0x1f;
            n = 1;
        } else if (c >= 0xe0 && c <= 0xef) {
            u = c & 0x0f;
            n = 2;
        } else if (c >= 0xf0 && c <= 0xf4) {
            u = c & 0x07;
            n = 3;
        } else {
            return false;
        }
        if (end - p <= n) {
            return false;
        }
        for (int k = 1; k <= n; ++k) {
            if ((p[k] & 0xc0) != 0x80) {
                return false;
            }
            u = (u << 6) | (p[k] & 0x3f);
        }
        // overlong forms, surrogates, past the last plane
        if ((n == 2 && u < 0x800) || (n == 3 && (u < 0x10000 || u > 0x10ffff)) || (u >= 0xd800 && u <= 0xdfff)
            || u == 0xfeff || u == 0xfffe || u == 0xffff || (u >= 0xfdd0 && u <= 0xfdef)) {
            return false;
        }
        p += n + 1;
    }
    return true;
}

inline bool startsWith(const char* p, const char* end, const char* s)
{
    const size_t n = std::strlen(s);
    return size_t(end - p) >= n && std::memcmp(p, s, n) == 0;
}

// The characters of a system identifier taken here: those of a URL but
// '&'.
inline bool isUrlChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
           || (c && std::strchr("-._~:/?#@!$()*+,;=%", c));
}

// Names starting "xml" in any case are reserved: namespace declarations
// among them.
inline bool isReserved(const char* name, int length)
{
    return length >= 3 && (name[0] | 0x20) == 'x' && (name[1] | 0x20) == 'm' && (name[2] | 0x20) == 'l';
}

inline uint hashOf(const char* p, int len)
{
    uint h = 2166136261u;
    for (int i = 0; i < len; ++i) {
        h = (h ^ uchar(p[i])) * 16777619u;
    }
    return h;
}

// How a span of the document becomes text.
enum class Span {
    Text,        // character data and comments: line breaks as "\n"
    Attribute,   // an attribute value: white space as spaces
};

}  // namespace

class MxmlTokens::Scan
{
public:
    Scan(MxmlTokens* tokens, const QByteArray& document)
        : _t(tokens), _begin(document.constData()), _end(document.constData() + document.size())
    {
    }

    qint64 run();

private:
    struct Attribute {
        const char* name;
        int nameLength;
        const char* value;
        int valueLength;
        bool plain;   // taken as it is, without references or white space to change
    };
    struct Open {
        const char* name;
        int length;
        const QString* interned;
    };
    // a text or attribute list already made, by the bytes it was made of
    struct Made {
        const char* bytes = nullptr;
        int length = 0;
        const void* made = nullptr;
    };

    // the number of tokens taken for good: all but the last one made
    qint64 stopped() const { return _n > 0 ? qint64(_n - 1) : 0; }
    Token& add(QXmlStreamReader::TokenType type, const char* at);
    bool full() const { return _n + 4 >= _t->_capacity; }
    void placeAt(const char* p);

    bool declaration(const char*& p);
    bool doctype(const char*& p);
    bool comment(const char*& p);
    bool startTag(const char*& p);
    bool endTag(const char*& p);
    bool text(const char*& p);
    bool reference(const char*& p, uint* code) const;
    bool valueStart(const char*& q) const;
    bool attributeValue(const char*& p, Attribute* a) const;

    const QString* plainText(const char* p, int length);
    const QString* decoded(const char* p, const char* end, Span span);
    const QXmlStreamAttributes* attributes(const char* from, const char* to, const std::vector<Attribute>& list);
    static Made* find(std::vector<Made>& table, const char* p, int length, uint hash);

    MxmlTokens* _t;
    const char* const _begin;
    const char* const _end;
    size_t _n = 0;
    // where the position was last counted, and what it was there
    const char* _counted = nullptr;
    const char* _lineStart = nullptr;
    int _line = 1;
    int _columnFix = 0;   // UTF-16 units less than bytes on the line so far
    const char* _lastEnd = nullptr;   // where the last token ended
    std::vector<Open> _open;
    std::vector<Attribute> _attributes;
    std::vector<Made> _texts = std::vector<Made>(1024);
    size_t _textCount = 0;
    std::vector<Made> _lists = std::vector<Made>(1024);
    size_t _listCount = 0;
    QString _decoded;
};

qint64 MxmlTokens::scan(const QByteArray& document)
{
    Scan s(this, document);
    return s.run();
}

void MxmlTokens::Scan::placeAt(const char* p)
{
    // line breaks as Qt's reader counts them: "\r\n", "\r" and "\n", but
    // a "\r" at the document's end; a column is in UTF-16 units
    for (const char* q = _counted; q < p; ++q) {
        const uchar c = uchar(*q);
        if (c == '\n' || (c == '\r' && q + 1 < _end && q[1] != '\n')) {
            ++_line;
            _lineStart = q + 1;
            _columnFix = 0;
        } else if (c >= 0xc0) {
            _columnFix -= c >= 0xe0 ? 2 : 1;
        }
    }
    _counted = p;
}

MxmlTokens::Token& MxmlTokens::Scan::add(QXmlStreamReader::TokenType type, const char* at)
{
    // the token before this one is taken for good
    if (_n > 0 && _n % publishEvery == 0) {
        _t->publish(_n, false);
    }
    Token& t = _t->slot(_n++);
    t.type = quint8(type);
    t.atEnd = false;
    placeAt(at);
    t.line = _line;
    t.column = int(at - _lineStart) + _columnFix;
    t.name = &none();
    t.text = &none();
    t.attributes = &noAttributes();
    _lastEnd = at;
    return t;
}

MxmlTokens::Scan::Made* MxmlTokens::Scan::find(std::vector<Made>& table, const char* p, int length, uint hash)
{
    const size_t mask = table.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        Made& m = table[i];
        if (!m.made || (m.length == length && std::memcmp(m.bytes, p, size_t(length)) == 0)) {
            return &m;
        }
    }
}

const QString* MxmlTokens::Scan::plainText(const char* p, int length)
{
    if (length > internedLength) {
        _t->_texts.push_back(QString::fromUtf8(p, length));
        return &_t->_texts.back();
    }
    const uint hash = hashOf(p, length);
    Made* m = find(_texts, p, length, hash);
    if (m->made) {
        return static_cast<const QString*>(m->made);
    }
    // at most half full, so that a search ends soon
    if ((_textCount + 1) * 2 > _texts.size()) {
        std::vector<Made> wider(_texts.size() * 2);
        for (const Made& old : _texts) {
            if (old.made) {
                *find(wider, old.bytes, old.length, hashOf(old.bytes, old.length)) = old;
            }
        }
        _texts.swap(wider);
        m = find(_texts, p, length, hash);
    }
    // an empty text is an empty string, not a null one
    _t->_texts.push_back(length ? QString::fromUtf8(p, length) : QString(0, QChar()));
    m->bytes = p;
    m->length = length;
    m->made = &_t->_texts.back();
    ++_textCount;
    return &_t->_texts.back();
}

bool MxmlTokens::Scan::reference(const char*& p, uint* code) const
{
    // p stands after '&'
    const char* semicolon = static_cast<const char*>(std::memchr(p, ';', size_t(std::min<qint64>(_end - p, 12))));
    if (!semicolon) {
        return false;
    }
    const int n = int(semicolon - p);
    if (*p == '#') {
        uint u = 0;
        const bool hex = n > 1 && p[1] == 'x';
        const char* d = p + (hex ? 2 : 1);
        if (d == semicolon || semicolon - d > 8) {
            return false;
        }
        for (; d < semicolon; ++d) {
            const char c = *d;
            if (c >= '0' && c <= '9') {
                u = u * (hex ? 16 : 10) + uint(c - '0');
            } else if (hex && c >= 'a' && c <= 'f') {
                u = u * 16 + uint(c - 'a' + 10);
            } else if (hex && c >= 'A' && c <= 'F') {
                u = u * 16 + uint(c - 'A' + 10);
            } else {
                return false;
            }
        }
        if (!(u == 0x9 || u == 0xa || u == 0xd || (u >= 0x20 && u <= 0xd7ff) || (u >= 0xe000 && u <= 0xfffd)
              || (u >= 0x10000 && u <= 0x10ffff))) {
            return false;
        }
        *code = u;
    } else if (n == 2 && p[0] == 'l' && p[1] == 't') {
        *code = '<';
    } else if (n == 2 && p[0] == 'g' && p[1] == 't') {
        *code = '>';
    } else if (n == 3 && std::memcmp(p, "amp", 3) == 0) {
        *code = '&';
    } else if (n == 4 && std::memcmp(p, "apos", 4) == 0) {
        *code = '\'';
    } else if (n == 4 && std::memcmp(p, "quot", 4) == 0) {
        *code = '"';
    } else {
        return false;
    }
    p = semicolon + 1;
    return true;
}

const QString* MxmlTokens::Scan::decoded(const char* p, const char* end, Span span)
{
    QString& s = _decoded;
    s.clear();
    const char* run = p;
    auto flush = [&](const char* to) {
        if (to > run) {
            s += QString::fromUtf8(run, int(to - run));
        }
    };
    while (p < end) {
        const char c = *p;
        if (c == '&') {
            flush(p);
            ++p;
            uint u = 0;
            reference(p, &u);
            if (QChar::requiresSurrogates(u)) {
                s += QChar(QChar::highSurrogate(u));
                s += QChar(QChar::lowSurrogate(u));
            } else {
                s += QChar(ushort(u));
            }
            run = p;
        } else if (c == '\r' || (span == Span::Attribute && (c == '\n' || c == '\t'))) {
            flush(p);
            if (c == '\r' && p + 1 < end && p[1] == '\n') {
                ++p;
            }
            s += span == Span::Attribute ? QLatin1Char(' ') : QLatin1Char('\n');
            run = ++p;
        } else {
            ++p;
        }
    }
    flush(end);
    return _t->interned(QStringRef(&s));
}

bool MxmlTokens::Scan::declaration(const char*& p)
{
    // <?xml version="1.0" encoding="UTF-8" standalone="no"?>, the last two
    // left out or not
    p += 5;
    const char* names[] = { "version", "encoding", "standalone" };
    bool first = true;
    for (const char* name : names) {
        const char* q = p;
        while (q < _end && isSpace(*q)) {
            ++q;
        }
        if (q == p || !startsWith(q, _end, name)) {
            if (first) {
                return false;
            }
            continue;
        }
        q += std::strlen(name);
        if (!valueStart(q)) {
            return false;
        }
        const char quote = *q++;
        const char* value = q;
        while (q < _end && *q != quote) {
            ++q;
        }
        if (q >= _end) {
            return false;
        }
        const QByteArray v(value, int(q - value));
        const bool known = first ? v == "1.0"
                                 : name == names[1] ? v.toUpper() == "UTF-8" : (v == "yes" || v == "no");
        if (!known) {
            return false;
        }
        p = q + 1;
        first = false;
    }
    while (p < _end && isSpace(*p)) {
        ++p;
    }
    if (!startsWith(p, _end, "?>")) {
        return false;
    }
    p += 2;
    add(QXmlStreamReader::StartDocument, p);
    return true;
}

bool MxmlTokens::Scan::doctype(const char*& p)
{
    // <!DOCTYPE name>, with a system or a public identifier or not; the text
    // is all since the token before
    const char* q = p + 9;
    if (q >= _end || !isSpace(*q)) {
        return false;
    }
    while (q < _end && isSpace(*q)) {
        ++q;
    }
    if (q >= _end || !(isNameStart(*q) || *q == ':')) {
        return false;
    }
    while (q < _end && (isNameChar(*q) || *q == ':')) {
        ++q;
    }
    auto literal = [&](bool pubid) {
        if (q >= _end || (*q != '"' && *q != '\'')) {
            return false;
        }
        const char quote = *q++;
        while (q < _end && *q != quote) {
            const char c = *q;
            if (pubid ? !isPubidChar(c) : !isUrlChar(c)) {
                return false;
            }
            ++q;
        }
        if (q >= _end) {
            return false;
        }
        ++q;
        return true;
    };
    auto spaces = [&]() {
        const char* from = q;
        while (q < _end && isSpace(*q)) {
            ++q;
        }
        return q > from;
    };
    if (spaces()) {
        if (startsWith(q, _end, "SYSTEM")) {
            q += 6;
            if (!spaces() || !literal(false)) {
                return false;
            }
            spaces();
        } else if (startsWith(q, _end, "PUBLIC")) {
            q += 6;
            if (!spaces() || !literal(true) || !spaces() || !literal(false)) {
                return false;
            }
            spaces();
        }
    }
    if (q >= _end || *q != '>') {
        return false;
    }
    ++q;
    const char* from = _lastEnd;
    const bool plain = !std::memchr(from, '\r', size_t(q - from));
    const QString* text = plain ? plainText(from, int(q - from)) : decoded(from, q, Span::Text);
    add(QXmlStreamReader::DTD, q).text = text;
    p = q;
    return true;
}

bool MxmlTokens::Scan::comment(const char*& p)
{
    const char* from = p + 4;
    const char* q = from;
    bool plain = true;
    for (;;) {
        q = static_cast<const char*>(std::memchr(q, '-', size_t(_end - q)));
        if (!q || _end - q < 3) {
            return false;
        }
        if (q[1] == '-') {
            if (q[2] != '>') {
                return false;
            }
            break;
        }
        ++q;
    }
    plain = !std::memchr(from, '\r', size_t(q - from));
    const QString* text = plain ? plainText(from, int(q - from)) : decoded(from, q, Span::Text);
    p = q + 3;
    add(QXmlStreamReader::Comment, p).text = text;
    return true;
}

bool MxmlTokens::Scan::valueStart(const char*& q) const
{
    // the '=' between a name and its quoted value, white space around it
    while (q < _end && isSpace(*q)) {
        ++q;
    }
    if (q >= _end || *q != '=') {
        return false;
    }
    ++q;
    while (q < _end && isSpace(*q)) {
        ++q;
    }
    return q < _end && (*q == '"' || *q == '\'');
}

bool MxmlTokens::Scan::attributeValue(const char*& p, Attribute* a) const
{
    const char quote = *p++;
    a->value = p;
    a->plain = true;
    while (p < _end && *p != quote) {
        const char c = *p;
        if (c == '<') {
            return false;
        }
        if (c == '&') {
            ++p;
            uint u;
            if (!reference(p, &u)) {
                return false;
            }
            a->plain = false;
            continue;
        }
        if (c == '\n' || c == '\t' || c == '\r') {
            a->plain = false;
        }
        ++p;
    }
    if (p >= _end) {
        return false;
    }
    a->valueLength = int(p - a->value);
    ++p;
    return true;
}

const QXmlStreamAttributes* MxmlTokens::Scan::attributes(const char* from, const char* to,
                                                        const std::vector<Attribute>& list)
{
    // the same bytes make the same attributes: short lists are made once
    const int length = int(to - from);
    const bool kept = length <= 96 && (_listCount + 1) * 2 <= _lists.size();
    Made* m = nullptr;
    if (kept) {
        m = find(_lists, from, length, hashOf(from, length));
        if (m->made) {
            return static_cast<const QXmlStreamAttributes*>(m->made);
        }
    }
    QXmlStreamAttributes own;
    own.reserve(int(list.size()));
    for (const Attribute& a : list) {
        const QString* value = a.plain ? plainText(a.value, a.valueLength)
                                       : decoded(a.value, a.value + a.valueLength, Span::Attribute);
        own.append(QXmlStreamAttribute(*plainText(a.name, a.nameLength), *value));
    }
    _t->_attributes.push_back(std::move(own));
    const QXmlStreamAttributes* made = &_t->_attributes.back();
    if (kept) {
        m->bytes = from;
        m->length = length;
        m->made = made;
        ++_listCount;
    }
    return made;
}

bool MxmlTokens::Scan::startTag(const char*& p)
{
    const char* name = p + 1;
    const char* q = name + 1;
    while (q < _end && isNameChar(*q)) {
        ++q;
    }
    const int nameLength = int(q - name);
    // names of the reserved "xml" kind are left to Qt's reader
    if (q >= _end || isReserved(name, nameLength)) {
        return false;
    }
    const char* listFrom = q;
    _attributes.clear();
    for (;;) {
        const char* spaceFrom = q;
        while (q < _end && isSpace(*q)) {
            ++q;
        }
        if (q >= _end) {
            return false;
        }
        if (*q == '>' || *q == '/') {
            break;
        }
        if (q == spaceFrom || !isNameStart(*q)) {
            return false;
        }
        Attribute a;
        a.name = q;
        while (q < _end && isNameChar(*q)) {
            ++q;
        }
        a.nameLength = int(q - a.name);
        if (isReserved(a.name, a.nameLength)) {
            return false;
        }
        if (!valueStart(q) || !attributeValue(q, &a)) {
            return false;
        }
        for (const Attribute& b : _attributes) {
            if (b.nameLength == a.nameLength && std::memcmp(b.name, a.name, size_t(a.nameLength)) == 0) {
                return false;
            }
        }
        _attributes.push_back(a);
    }
    const char* listTo = q;
    const bool empty = *q == '/';
    if (empty) {
        if (q + 1 >= _end || q[1] != '>') {
            return false;
        }
        ++q;
    }
    ++q;
    const QString* interned = plainText(name, nameLength);
    const QXmlStreamAttributes* list = _attributes.empty() ? &noAttributes()
                                                           : attributes(listFrom, listTo, _attributes);
    Token& t = add(QXmlStreamReader::StartElement, q);
    t.name = interned;
    t.attributes = list;
    if (empty) {
        add(QXmlStreamReader::EndElement, q).name = interned;
    } else {
        _open.push_back(Open { name, nameLength, interned });
    }
    p = q;
    return true;
}

bool MxmlTokens::Scan::endTag(const char*& p)
{
    const Open& open = _open.back();
    const char* q = p + 2;
    if (_end - q <= open.length || std::memcmp(q, open.name, size_t(open.length)) != 0) {
        return false;
    }
    q += open.length;
    while (q < _end && isSpace(*q)) {
        ++q;
    }
    if (q >= _end || *q != '>') {
        return false;
    }
    ++q;
    add(QXmlStreamReader::EndElement, q).name = open.interned;
    _open.pop_back();
    p = q;
    return true;
}

bool MxmlTokens::Scan::text(const char*& p)
{
    const char* from = p;
    const char* q = p;
    bool plain = true;
    while (q < _end && *q != '<') {
        const char c = *q;
        if (c == '&') {
            ++q;
            uint u;
            if (!reference(q, &u)) {
                return false;
            }
            plain = false;
            continue;
        }
        if (c == '\r') {
            plain = false;
        } else if (c == ']' && _end - q >= 3 && q[1] == ']' && q[2] == '>') {
            return false;
        }
        ++q;
    }
    if (q >= _end) {
        return false;
    }
    const QString* text = plain ? plainText(from, int(q - from)) : decoded(from, q, Span::Text);
    // Qt's reader stands after the '<' that ends the text
    add(QXmlStreamReader::Characters, q + 1).text = text;
    p = q;
    return true;
}

qint64 MxmlTokens::Scan::run()
{
    const char* p = _begin;
    if (_end - p >= 3 && uchar(p[0]) == 0xef && uchar(p[1]) == 0xbb && uchar(p[2]) == 0xbf) {
        p += 3;
    }
    // the byte order mark takes no column
    _counted = _lineStart = p;
    if (!startsWith(p, _end, "<?xml") || _end - p < 6 || !isSpace(p[5])
        || !plainUtf8(reinterpret_cast<const uchar*>(p), reinterpret_cast<const uchar*>(_end))) {
        return 0;
    }
    if (!declaration(p)) {
        return stopped();
    }
    // before the root: comments and a document type, white space between
    bool typed = false;
    for (;;) {
        while (p < _end && isSpace(*p)) {
            ++p;
        }
        if (_end - p < 2 || *p != '<' || full()) {
            return stopped();
        }
        if (startsWith(p, _end, "<!--")) {
            if (!comment(p)) {
                return stopped();
            }
        } else if (!typed && startsWith(p, _end, "<!DOCTYPE")) {
            if (!doctype(p)) {
                return stopped();
            }
            typed = true;
        } else if (isNameStart(p[1])) {
            break;
        } else {
            return stopped();
        }
    }
    // the root
    do {
        if (full() || _t->_stop.load(std::memory_order_relaxed)) {
            return stopped();
        }
        bool read = false;
        if (*p != '<') {
            read = text(p);
        } else if (_end - p < 2) {
            read = false;
        } else if (p[1] == '/') {
            read = !_open.empty() && endTag(p);
        } else if (isNameStart(p[1])) {
            read = startTag(p);
        } else if (startsWith(p, _end, "<!--")) {
            read = comment(p);
        }
        if (!read) {
            return stopped();
        }
    } while (!_open.empty());
    // after it: comments and white space
    for (;;) {
        while (p < _end && isSpace(*p)) {
            ++p;
        }
        if (p >= _end) {
            break;
        }
        if (full() || !startsWith(p, _end, "<!--") || !comment(p)) {
            return stopped();
        }
    }
    // the document's end, and what Qt's reader reports when asked past it
    add(QXmlStreamReader::EndDocument, _end).atEnd = true;
    add(QXmlStreamReader::Invalid, _end).atEnd = true;
    static const QString premature = [] {
        QXmlStreamReader r(QByteArray("<a/>"));
        while (!r.atEnd()) {
            r.readNext();
        }
        r.readNext();
        return r.errorString();
    }();
    _t->_error = QXmlStreamReader::PrematureEndOfDocumentError;
    _t->_errorString = premature;
    _t->_cycle = true;
    _t->publish(_n, true);
    return -1;
}

}  // namespace Cv
