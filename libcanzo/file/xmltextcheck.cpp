// A scan of the markup of a document, one code unit at a time, that only
// tells tags from text: it follows comments, CDATA sections, processing
// instructions, declarations (with an internal subset and quoted values)
// and quoted attribute values far enough not to take their content for
// tags or text, keeps the names of the open elements for the message, and
// stops at the first text that is too long. Whether the document is well
// formed is left to the parser that reads it next.

#include "xmltextcheck.h"

#include <algorithm>
#include <cstring>

#include <QIODevice>
#include <QObject>

namespace Cv {

QString XmlTextCheck::check(const QByteArray& document, int64_t limit)
{
    if (plainlyWithin(document, limit)) {
        return QString();
    }
    XmlTextCheck c(limit);
    c.add(document.constData(), document.size());
    return c.refusal();
}

// Every text the scan counts lies between two '<' of the document, unless
// a comment, processing instruction or CDATA section inside an element
// joins the runs on either side of it: a document of bytes without those
// after its first tag, whose runs between '<' are all within the limit,
// holds no text beyond it. Any other is scanned.
bool XmlTextCheck::plainlyWithin(const QByteArray& document, int64_t limit)
{
    // a text has no more units than the document has bytes
    if (document.size() <= limit) {
        return true;
    }
    if (document.size() < 4) {
        return false;
    }
    bool bigEndian = false;
    const auto* p = reinterpret_cast<const unsigned char*>(document.constData());
    const auto* end = p + document.size();
    if (unitSizeOf(p, &bigEndian) != 1) {
        return false;
    }
    const unsigned char* run = p;
    bool tagSeen = false;
    for (;;) {
        const auto* lt = static_cast<const unsigned char*>(std::memchr(p, '<', size_t(end - p)));
        if ((lt ? lt : end) - run > limit) {
            return false;
        }
        if (!lt) {
            return true;
        }
        if (lt + 1 < end) {
            if (lt[1] == '!' || lt[1] == '?') {
                if (tagSeen) {
                    return false;
                }
            } else {
                tagSeen = true;
            }
        }
        run = lt + 1;
        p = lt + 1;
    }
}

int XmlTextCheck::unitSizeOf(const unsigned char* b, bool* bigEndian)
{
    // a byte order mark, or the zero bytes of ASCII characters
    *bigEndian = false;
    if ((b[0] == 0xff && b[1] == 0xfe && !b[2] && !b[3]) || (b[0] && !b[1] && !b[2] && !b[3])) {
        return 4;
    }
    if ((!b[0] && !b[1] && b[2] == 0xfe && b[3] == 0xff) || (!b[0] && !b[1] && !b[2] && b[3])) {
        *bigEndian = true;
        return 4;
    }
    if ((b[0] == 0xff && b[1] == 0xfe) || (b[0] && !b[1] && b[2] && !b[3])) {
        return 2;
    }
    if ((b[0] == 0xfe && b[1] == 0xff) || (!b[0] && b[1] && !b[2] && b[3])) {
        *bigEndian = true;
        return 2;
    }
    return 1;
}

QString XmlTextCheck::check(QIODevice* dev)
{
    // what a stream gives it gives once: it is for the reader
    if (dev->isSequential()) {
        return QString();
    }
    const qint64 start = dev->pos();
    XmlTextCheck c;
    QByteArray chunk;
    while (!c._refused) {
        chunk = dev->read(1 << 20);
        if (chunk.isEmpty()) {
            break;
        }
        c.add(chunk.constData(), chunk.size());
    }
    dev->seek(start);
    return c.refusal();
}

QString XmlTextCheck::refusal() const
{
    return _refused ? QObject::tr("The text in \"%1\" at line %2 is longer than %3 MB, the limit for one text.")
                      .arg(_element).arg(_refusedLine).arg(_limit >> 20)
                    : QString();
}

void XmlTextCheck::add(const char* data, int64_t size)
{
    const auto* p = reinterpret_cast<const unsigned char*>(data);
    const auto* end = p + size;
    if (_unitSize == 0) {
        // the encoding, from the first four bytes
        while (p < end && _pending.size() < 4) {
            _pending.append(char(*p++));
        }
        if (_pending.size() < 4) {
            return;
        }
        _unitSize = unitSizeOf(reinterpret_cast<const unsigned char*>(_pending.constData()), &_bigEndian);
        const QByteArray head = _pending;
        _pending.clear();
        add(head.constData(), head.size());
    }
    if (_unitSize == 1) {
        // the states that take most bytes go by runs
        const auto upTo = [&](unsigned char c) {
            const auto* at = static_cast<const unsigned char*>(std::memchr(p, c, size_t(end - p)));
            const auto* runEnd = at ? at : end;
            _line += std::count(p, runEnd, '\n');
            const int64_t n = runEnd - p;
            p = runEnd;
            return n;
        };
        while (p < end && !_refused) {
            if (_state == State::Text) {
                // the text up to the next tag: a short one byte by byte
                const unsigned char* from = p;
                const unsigned char* shortEnd = end - p > 64 ? p + 64 : end;
                int64_t lines = 0;
                for (; p < shortEnd && *p != '<'; ++p) {
                    lines += *p == '\n';
                }
                _line += lines;
                if (p == shortEnd && p < end) {
                    upTo('<');
                }
                text(p - from);
                if (p < end && !_refused) {
                    _tagLine = _line;
                    _state = State::Lt;
                    ++p;
                }
                continue;
            }
            if (_state == State::Lt && plainTag(p, end)) {
                continue;
            }
            switch (_state) {
            case State::EndTag:
                upTo('>');
                break;
            case State::Tag:
                if (_quote) {
                    upTo(static_cast<unsigned char>(_quote));
                } else {
                    for (; p < end; ++p) {
                        const unsigned char c = *p;
                        if (c == '>' || c == '"' || c == '\'') {
                            break;
                        }
                        if (c == '\n') {
                            ++_line;
                        } else if (c != ' ' && c != '\t' && c != '\r') {
                            _slash = c == '/';
                        }
                    }
                }
                break;
            case State::StartName: {
                const auto* from = p;
                for (; p < end; ++p) {
                    const unsigned char c = *p;
                    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '/' || c == '>') {
                        break;
                    }
                }
                const size_t room = _name.size() < maxName ? maxName - _name.size() : 0;
                _name.append(reinterpret_cast<const char*>(from), std::min<size_t>(size_t(p - from), room));
                break;
            }
            default:
                break;
            }
            if (p < end && !_refused) {
                unit(*p++);
            }
        }
        return;
    }
    while (p < end && !_refused) {
        _pending.append(char(*p++));
        if (_pending.size() < _unitSize) {
            continue;
        }
        const auto* b = reinterpret_cast<const unsigned char*>(_pending.constData());
        uint32_t c = 0;
        for (int i = 0; i < _unitSize; ++i) {
            c |= uint32_t(b[_bigEndian ? i : _unitSize - 1 - i]) << (8 * (_unitSize - 1 - i));
        }
        _pending.clear();
        if (c == '\n') {
            ++_line;
        }
        if (_state == State::Text || _state == State::Cdata) {
            if (c != '<' && c != ']') {
                text(1);
                continue;
            }
        }
        unit(c);
    }
}

// A start or end tag after its '<', whole in [p, end) and in bytes, taken at
// once as the units of a tag would take it; false, with nothing taken, for
// anything else.
bool XmlTextCheck::plainTag(const unsigned char*& p, const unsigned char* end)
{
    const unsigned char* q = p;
    if (*q == '/') {
        int64_t lines = 0;
        for (++q; q < end && *q != '>'; ++q) {
            lines += *q == '\n';
        }
        if (q >= end) {
            return false;
        }
        const unsigned char* gt = q;
        _line += lines;
        if (_depth > 0) {
            --_depth;
        }
        _text = 0;
        _state = State::Text;
        p = gt + 1;
        return true;
    }
    const unsigned char c = *q;
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':')) {
        return false;
    }
    for (++q; q < end; ++q) {
        const unsigned char n = *q;
        if (n == ' ' || n == '\t' || n == '\n' || n == '\r' || n == '/' || n == '>') {
            break;
        }
    }
    const unsigned char* nameEnd = q;
    // the rest of the tag, its values quoted
    int64_t lines = 0;
    bool slash = false;
    unsigned char quote = 0;
    for (; q < end; ++q) {
        const unsigned char n = *q;
        if (n == '\n') {
            ++lines;
        }
        if (quote) {
            if (n == quote) {
                quote = 0;
            }
        } else if (n == '"' || n == '\'') {
            quote = n;
            slash = false;
        } else if (n == '>') {
            break;
        } else if (n != ' ' && n != '\t' && n != '\n' && n != '\r') {
            slash = n == '/';
        }
    }
    if (q >= end) {
        return false;
    }
    // an empty element opens and closes at once
    if (!slash) {
        if (_depth == _open.size()) {
            _open.emplace_back();
        }
        _open[_depth].name.assign(reinterpret_cast<const char*>(p), std::min<size_t>(size_t(nameEnd - p), maxName));
        _open[_depth].line = _tagLine;
        ++_depth;
    }
    _line += lines;
    _quote = 0;
    _slash = false;
    _text = 0;
    _state = State::Text;
    p = q + 1;
    return true;
}

void XmlTextCheck::text(int64_t n)
{
    if (_depth == 0 || _refused) {
        return;
    }
    _text += n;
    if (_text > _limit) {
        _refused = true;
        const Open& o = _open[_depth - 1];
        _element = QString::fromUtf8(o.name.data(), int(o.name.size()));
        _refusedLine = o.line;
    }
}

void XmlTextCheck::appendName(uint32_t c)
{
    if (_name.size() >= maxName) {
        return;
    }
    if (_unitSize == 1 || c < 0x80) {
        _name += char(c);
    } else if (c < 0x800) {
        _name += char(0xc0 | (c >> 6));
        _name += char(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        _name += char(0xe0 | (c >> 12));
        _name += char(0x80 | ((c >> 6) & 0x3f));
        _name += char(0x80 | (c & 0x3f));
    } else {
        _name += char(0xf0 | ((c >> 18) & 0x07));
        _name += char(0x80 | ((c >> 12) & 0x3f));
        _name += char(0x80 | ((c >> 6) & 0x3f));
        _name += char(0x80 | (c & 0x3f));
    }
}

void XmlTextCheck::push()
{
    if (_depth == _open.size()) {
        _open.emplace_back();
    }
    _open[_depth].name.assign(_name);
    _open[_depth].line = _tagLine;
    ++_depth;
}

// One code unit of markup; line ends are counted by the caller. In byte
// mode, text outside markup goes by runs and '\n' is counted there too, so
// only markup units come here, and '\n' among them is counted here.
void XmlTextCheck::unit(uint32_t c)
{
    if (_unitSize == 1 && c == '\n' && _state != State::Text) {
        ++_line;
    }
    const bool space = c == ' ' || c == '\t' || c == '\n' || c == '\r';
    switch (_state) {
    case State::Text:
        if (c == '<') {
            _tagLine = _line;
            _state = State::Lt;
        } else {
            text(1);
        }
        break;
    case State::Lt:
        if (c == '!') {
            _state = State::Bang;
        } else if (c == '?') {
            _state = State::Pi;
        } else if (c == '/') {
            _state = State::EndTag;
        } else {
            _name.clear();
            appendName(c);
            _state = State::StartName;
        }
        break;
    case State::Bang:
        if (c == '-') {
            _state = State::BangDash;
        } else if (c == '[') {
            _cdataMatched = 0;
            _state = State::CdataOpen;
        } else {
            _declDepth = 0;
            _quote = 0;
            _state = State::Decl;
        }
        break;
    case State::BangDash:
        _state = c == '-' ? State::Comment : State::Decl;
        break;
    case State::Comment:
        if (c == '-') {
            _state = State::CommentDash;
        }
        break;
    case State::CommentDash:
        _state = c == '-' ? State::CommentEnd : State::Comment;
        break;
    case State::CommentEnd:
        if (c == '>') {
            _state = State::Text;
        } else if (c != '-') {
            _state = State::Comment;
        }
        break;
    case State::CdataOpen:
        if (c == uint32_t("CDATA["[_cdataMatched])) {
            if (++_cdataMatched == 6) {
                _state = State::Cdata;
            }
        } else {
            _declDepth = 0;
            _quote = 0;
            _state = State::Decl;
        }
        break;
    case State::Cdata:
        if (c == ']') {
            _bracketsPending = 1;
            _state = State::CdataBracket;
        } else {
            text(1);
        }
        break;
    case State::CdataBracket:
        if (c == ']') {
            _bracketsPending = 2;
            _state = State::CdataEnd;
        } else {
            text(_bracketsPending + 1);
            _state = State::Cdata;
        }
        break;
    case State::CdataEnd:
        if (c == '>') {
            _state = State::Text;
        } else if (c == ']') {
            text(1);
        } else {
            text(_bracketsPending + 1);
            _state = State::Cdata;
        }
        break;
    case State::Pi:
        if (c == '?') {
            _state = State::PiEnd;
        }
        break;
    case State::PiEnd:
        if (c == '>') {
            _state = State::Text;
        } else if (c != '?') {
            _state = State::Pi;
        }
        break;
    case State::Decl:
        if (_quote) {
            if (c == _quote) {
                _quote = 0;
            }
        } else if (c == '"' || c == '\'') {
            _quote = c;
        } else if (c == '[') {
            ++_declDepth;
        } else if (c == ']') {
            _declDepth = std::max(0, _declDepth - 1);
        } else if (c == '>' && _declDepth == 0) {
            _state = State::Text;
        }
        break;
    case State::StartName:
        if (space || c == '/' || c == '>') {
            push();
            _quote = 0;
            _slash = c == '/';
            if (c == '>') {
                _text = 0;
                _state = State::Text;
            } else {
                _state = State::Tag;
            }
        } else {
            appendName(c);
        }
        break;
    case State::Tag:
        if (_quote) {
            if (c == _quote) {
                _quote = 0;
            }
        } else if (c == '"' || c == '\'') {
            _quote = c;
            _slash = false;
        } else if (c == '>') {
            if (_slash && _depth > 0) {
                --_depth;
            }
            _text = 0;
            _state = State::Text;
        } else if (!space) {
            _slash = c == '/';
        }
        break;
    case State::EndTag:
        if (c == '>') {
            if (_depth > 0) {
                --_depth;
            }
            _text = 0;
            _state = State::Text;
        }
        break;
    }
}

}  // namespace Cv
