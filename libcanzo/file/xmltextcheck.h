#ifndef CV_XMLTEXTCHECK_H
#define CV_XMLTEXTCHECK_H

#include <cstdint>
#include <string>
#include <vector>

#include <QByteArray>
#include <QString>

class QIODevice;

namespace Cv {

// The longest text between two tags of a document, found from its bytes
// before a parser reads it: a parser or a schema validator may take time
// quadratic in the length of one text, and laying a text of many megabytes
// out as a line takes gigabytes. The text of an element up to its next tag
// counts, character data and CDATA sections alike, with the comments and
// processing instructions in it left out. Documents in UTF-8 (or any
// encoding that keeps ASCII), UTF-16 and UTF-32 are read by their first
// bytes; the length is counted in code units.
class XmlTextCheck
{
public:
    // No text of a score comes near: a title or a lyric syllable has tens of
    // characters, a preface or a long poem in a frame a few thousand, a
    // whole libretto a few hundred thousand. A text of this length lays out
    // in well under a second.
    static constexpr int64_t maxText = 1 << 20;

    // Texts longer than limit are too long.
    explicit XmlTextCheck(int64_t limit = maxText) : _limit(limit) {}

    // Reads the next bytes of the document.
    void add(const char* data, int64_t size);
    bool refused() const { return _refused; }
    // The element of the first text found too long, and the line its start
    // tag stands on.
    const QString& element() const { return _element; }
    int64_t line() const { return _refusedLine; }
    // Empty while every text is within maxText, else the reason, which
    // names the element and the line.
    QString refusal() const;

    static QString check(const QByteArray& document, int64_t limit = maxText);
    // Reads dev from its position to its end and goes back there; a
    // sequential device is not read.
    static QString check(QIODevice* dev);

private:
    enum class State {
        Text, Lt, Bang, BangDash, Comment, CommentDash, CommentEnd, CdataOpen, Cdata, CdataBracket,
        CdataEnd, Pi, PiEnd, Decl, StartName, Tag, EndTag,
    };
    // of an element name, what the message shows at most
    static constexpr size_t maxName = 256;
    struct Open {
        std::string name;
        int64_t line = 0;
    };

    // 1, 2 or 4 from a document's first four bytes
    static int unitSizeOf(const unsigned char* first, bool* bigEndian);
    static bool plainlyWithin(const QByteArray& document, int64_t limit);
    void unit(uint32_t c);
    bool plainTag(const unsigned char*& p, const unsigned char* end);
    void text(int64_t n);
    void push();
    void appendName(uint32_t c);

    int64_t _limit;
    State _state = State::Text;
    int _unitSize = 0;           // 1, 2 or 4 bytes; 0 until the first bytes are seen
    bool _bigEndian = false;
    QByteArray _pending;         // bytes of an incomplete unit, or the first few
    std::vector<Open> _open;     // the open elements, the first _depth of them
    size_t _depth = 0;
    std::string _name;           // the name of the tag being read
    int64_t _line = 1;
    int64_t _tagLine = 1;        // the line of the last '<'
    int64_t _text = 0;           // the text since the last tag
    int _cdataMatched = 0;       // how much of "CDATA[" was seen
    int _bracketsPending = 0;    // ']' of a CDATA section that may end it
    int _declDepth = 0;          // '[' open in a declaration
    uint32_t _quote = 0;         // the quote a value in a tag or declaration is in
    bool _slash = false;         // the tag so far ends in '/'
    bool _refused = false;
    QString _element;
    int64_t _refusedLine = 0;
};

}  // namespace Cv

#endif
