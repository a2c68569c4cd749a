// One pass of a stream reader over the document writes what lies outside
// the long lists again, and takes each item of them as the bytes it stands
// in; the reader's offsets count UTF-16 code units, which the bytes of the
// UTF-8 text are counted against. A document in another encoding, or whose
// items are not found where the offsets say, is left to the tree builder.

#include "gpiflists.h"

#include <algorithm>

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace Cv {

namespace {

// items a chunk holds, and chunks kept as trees: few items, so that the
// trees kept are little more than those of the bars being read, on every
// track at once
constexpr int chunkItems = 8;
constexpr size_t recentChunks = 64;

// the element that stands for the items of a list, and its attribute
const char* const standInName = "cv-list";
const char* const standInIndex = "index";

bool isList(const QStringRef& name)
{
    return name == QLatin1String("Bars") || name == QLatin1String("Voices") || name == QLatin1String("Beats")
           || name == QLatin1String("Notes") || name == QLatin1String("Rhythms");
}

// The id as a number when it is written as one, plainly; else -1.
int plainNumber(const QStringRef& id)
{
    bool ok = false;
    const int n = id.toInt(&ok);
    return ok && n >= 0 && id == QString::number(n) ? n : -1;
}

// Writes the reader's token as it was read: entities were refused before,
// so that text comes resolved.
bool copyToken(const QXmlStreamReader& in, QXmlStreamWriter& out)
{
    switch (in.tokenType()) {
    case QXmlStreamReader::StartDocument:
        out.writeStartDocument();
        return true;
    case QXmlStreamReader::EndDocument:
        out.writeEndDocument();
        return true;
    case QXmlStreamReader::StartElement:
        out.writeStartElement(in.qualifiedName().toString());
        for (const QXmlStreamAttribute& a : in.attributes()) {
            out.writeAttribute(a.qualifiedName().toString(), a.value().toString());
        }
        return true;
    case QXmlStreamReader::EndElement:
        out.writeEndElement();
        return true;
    case QXmlStreamReader::Characters:
        if (in.isCDATA()) {
            out.writeCDATA(in.text().toString());
        } else {
            out.writeCharacters(in.text().toString());
        }
        return true;
    case QXmlStreamReader::Comment:
        out.writeComment(in.text().toString());
        return true;
    case QXmlStreamReader::DTD:
        out.writeDTD(in.text().toString());
        return true;
    case QXmlStreamReader::ProcessingInstruction:
        out.writeProcessingInstruction(in.processingInstructionTarget().toString(),
                                       in.processingInstructionData().toString());
        return true;
    default:
        return false;
    }
}

// The byte of a UTF-8 text at which a count of UTF-16 code units ends, for
// offsets asked in increasing order.
class Utf8Offsets
{
public:
    explicit Utf8Offsets(const QByteArray& text) : _text(text) {}
    qint64 byteAt(qint64 units)
    {
        while (_units < units && _byte < _text.size()) {
            const uchar c = uchar(_text.at(int(_byte)));
            const int length = c >= 0xf0 ? 4 : c >= 0xe0 ? 3 : c >= 0xc0 ? 2 : 1;
            _byte += length;
            _units += length == 4 ? 2 : 1;
        }
        return _units == units ? _byte : -1;
    }

private:
    const QByteArray& _text;
    qint64 _units = 0;
    qint64 _byte = 0;
};

}  // namespace

QByteArray GpifLists::split(const QByteArray& document)
{
    clear();
    QByteArray skeleton;
    QXmlStreamWriter out(&skeleton);
    QXmlStreamReader in(document);
    // as the tree builder reads names, prefixes and all
    in.setNamespaceProcessing(false);
    Utf8Offsets offsets(document);

    QByteArray chunk;
    int chunkCount = 0;
    int items = 0;
    // the depth of the element being read: 1 the root, 2 a list, 3 an item
    int depth = 0;
    bool inList = false;
    // the depth of the element left out with what it holds, 0 when none is
    int skipFrom = 0;
    qint64 itemStart = -1;
    const auto endChunk = [&]() {
        chunk.append("</c>");
        chunk.squeeze();
        _chunks.push_back(chunk);
        chunk = QByteArray();
        chunkCount = 0;
    };
    bool copied = true;
    while (copied && !in.atEnd()) {
        in.readNext();
        if (in.hasError()) {
            break;
        }
        const QXmlStreamReader::TokenType type = in.tokenType();
        if (type == QXmlStreamReader::StartDocument) {
            // the items are taken as they stand in the text
            const QString encoding = in.documentEncoding().toString();
            copied = encoding.isEmpty() || encoding.compare("utf-8", Qt::CaseInsensitive) == 0;
        }
        if (type == QXmlStreamReader::StartElement) {
            ++depth;
        }
        if (inList && depth >= 3) {
            if (type == QXmlStreamReader::StartElement && depth == 3) {
                List& list = _lists.back();
                const QStringRef id = in.attributes().value("id");
                const int number = plainNumber(id);
                if (number >= 0) {
                    list.byNumber.emplace_back(number, items);
                } else if (!list.byText.contains(id.toString())) {
                    list.byText.insert(id.toString(), items);
                }
                // from the '<' of its start tag, which no value in the tag holds
                const qint64 tagEnd = offsets.byteAt(in.characterOffset());
                itemStart = tagEnd;
                while (itemStart > 0 && document.at(int(itemStart - 1)) != '<') {
                    --itemStart;
                }
                --itemStart;
                const QByteArray name = in.qualifiedName().toUtf8();
                copied = tagEnd > 0 && itemStart >= 0 && document.mid(int(itemStart) + 1, name.size()) == name;
            } else if (type == QXmlStreamReader::EndElement && depth == 3) {
                // to the '>' of its end tag
                const qint64 itemEnd = offsets.byteAt(in.characterOffset());
                copied = itemEnd > itemStart && document.at(int(itemEnd - 1)) == '>';
                if (copied) {
                    if (chunkCount == 0) {
                        chunk.append("<c>");
                    }
                    chunk.append(document.constData() + itemStart, int(itemEnd - itemStart));
                    ++items;
                    if (++chunkCount == chunkItems) {
                        endChunk();
                    }
                }
            }
        } else if (inList && depth == 2 && type != QXmlStreamReader::EndElement) {
            // a comment or text before the first item without an id is what
            // the tree would give for an empty id: nothing to read
            const bool node = type == QXmlStreamReader::Comment
                              || (type == QXmlStreamReader::Characters && !in.isWhitespace());
            if (node && !_lists.back().byText.contains(QString())) {
                _lists.back().byText.insert(QString(), -1);
            }
        } else if (skipFrom || (type == QXmlStreamReader::StartElement && in.name() == QLatin1String("XProperties"))) {
            // the writing program's own settings of bars and tracks, which nothing reads
            if (!skipFrom) {
                skipFrom = depth;
            } else if (type == QXmlStreamReader::EndElement && depth == skipFrom) {
                skipFrom = 0;
            }
        } else {
            copied = copied && copyToken(in, out);
            if (type == QXmlStreamReader::StartElement && depth == 2 && isList(in.name())) {
                inList = true;
                out.writeEmptyElement(standInName);
                out.writeAttribute(standInIndex, QString::number(_lists.size()));
                _lists.emplace_back();
            }
        }
        if (type == QXmlStreamReader::EndElement) {
            if (depth == 2) {
                inList = false;
            }
            --depth;
        }
    }
    if (!copied || in.hasError() || in.tokenType() != QXmlStreamReader::EndDocument) {
        clear();
        return QByteArray();
    }
    if (chunkCount) {
        endChunk();
    }
    // the first item of each id
    for (List& list : _lists) {
        std::stable_sort(list.byNumber.begin(), list.byNumber.end(),
                         [](const std::pair<int, int>& a, const std::pair<int, int>& b) { return a.first < b.first; });
        list.byNumber.erase(std::unique(list.byNumber.begin(), list.byNumber.end(),
                                        [](const std::pair<int, int>& a, const std::pair<int, int>& b) {
                                            return a.first == b.first;
                                        }),
                            list.byNumber.end());
        list.byNumber.shrink_to_fit();
    }
    return skeleton;
}

void GpifLists::attach(const QDomDocument& skeleton)
{
    const QDomElement root = skeleton.documentElement();
    for (QDomElement l = root.firstChildElement(); !l.isNull(); l = l.nextSiblingElement()) {
        const QDomElement standIn = l.firstChildElement();
        if (standIn.tagName() != standInName) {
            continue;
        }
        bool ok = false;
        const int index = standIn.attribute(standInIndex).toInt(&ok);
        if (ok && index >= 0 && size_t(index) < _lists.size() && _lists[size_t(index)].standIn.isNull()) {
            _lists[size_t(index)].standIn = standIn;
        }
    }
}

int GpifLists::listOf(const QDomNode& node) const
{
    if (_lists.empty() || !node.isElement()) {
        return -1;
    }
    bool ok = false;
    const int index = node.toElement().attribute(standInIndex).toInt(&ok);
    return ok && index >= 0 && size_t(index) < _lists.size() && _lists[size_t(index)].standIn == node ? index : -1;
}

QDomNode GpifLists::item(int list, const QString& id)
{
    const List& l = _lists[size_t(list)];
    int item = -1;
    const int number = plainNumber(QStringRef(&id));
    if (number >= 0) {
        const auto at = std::lower_bound(l.byNumber.begin(), l.byNumber.end(), std::make_pair(number, -1));
        if (at != l.byNumber.end() && at->first == number) {
            item = at->second;
        }
    } else {
        item = l.byText.value(id, -1);
    }
    if (item < 0 || size_t(item / chunkItems) >= _chunks.size()) {
        return QDomNode();
    }
    const Parsed& p = parsed(item / chunkItems);
    const size_t at = size_t(item % chunkItems);
    return at < p.items.size() ? QDomNode(p.items[at]) : QDomNode();
}

const GpifLists::Parsed& GpifLists::parsed(int chunk)
{
    const auto known = _recentByChunk.find(chunk);
    if (known != _recentByChunk.end()) {
        _recent.splice(_recent.begin(), _recent, known->second);
        return _recent.front().second;
    }
    if (_recent.size() == recentChunks) {
        // a node handed out from it stays whole without its document
        _recentByChunk.erase(_recent.back().first);
        _recent.pop_back();
    }
    _recent.emplace_front(chunk, Parsed());
    _recentByChunk[chunk] = _recent.begin();
    Parsed& p = _recent.front().second;
    // written here from a document read whole: it cannot fail
    p.document.setContent(_chunks[size_t(chunk)]);
    const QDomElement root = p.document.documentElement();
    for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        p.items.push_back(e);
    }
    return p;
}

void GpifLists::clear()
{
    _recentByChunk.clear();
    _recent.clear();
    _chunks.clear();
    _chunks.shrink_to_fit();
    _lists.clear();
}

}  // namespace Cv
