// The binary file: a strictly sequential read of records in file order.

#include <climits>

#include <QtEndian>

#include "capella.h"

namespace Cv {

namespace {

// The position is the colour number stored in the file, so the order must not change. The entries
// have no alpha part, which does not matter because QColor ignores it when built from a QRgb.
const QRgb capPalette[16] = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0x808080,
    0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
};

}  // namespace

// Bounds check for the multi-byte reads. It compares n with the bytes left instead of adding n to
// pos, so a huge length cannot overflow the test. Zero bytes give an empty array. The code after a
// fail call, here and below, counts on fail not returning.
QByteArray Capella::readBytes(qint64 n)
{
    if (n < 0 || n > _data.size() - pos) {
        fail(UNEXPECTED_EOF);
    }
    const QByteArray b = _data.mid(int(pos), int(n));
    pos += n;
    return b;
}

unsigned char Capella::readByte()
{
    if (pos >= _data.size()) {
        fail(UNEXPECTED_EOF);
    }
    return static_cast<unsigned char>(_data.at(int(pos++)));
}

signed char Capella::readChar()
{
    return static_cast<signed char>(readByte());
}

unsigned short Capella::readWord()
{
    const QByteArray b = readBytes(2);
    // The file is little endian whatever the host is: the bytes 2C 01 give 300.
    return qFromLittleEndian<quint16>(b.constData());
}

int Capella::readLong()
{
    const QByteArray b = readBytes(4);
    return qFromLittleEndian<qint32>(b.constData());
}

// Variable-length number: 0 to 253 is the value itself, 254 announces a 16-bit word and 255 a
// 32-bit one. The bytes FE 2C 01 therefore give 300. A negative long becomes a very large count,
// which the length checks of readBytes and readCount then reject.
unsigned Capella::readUnsigned()
{
    const unsigned char b = readByte();
    if (b == 254) {
        return readWord();
    }
    if (b == 255) {
        return unsigned(readLong());
    }
    return b;
}

// Signed counterpart of readUnsigned with other marks: -127 to 126 stand for themselves, -128
// (byte 80) is followed by a signed 16-bit value and 127 (byte 7F) by a 32-bit one. The bytes 80
// 2C 01 give 300.
int Capella::readInt()
{
    const signed char c = readChar();
    if (c == -128) {
        return static_cast<qint16>(readWord());
    }
    if (c == 127) {
        return readLong();
    }
    return c;
}

// Reads the number of records that follow, where minSize is the fewest bytes one record can take.
// A count that could not fit in the remaining data is refused before a caller starts looping or
// allocating. The product is formed in 64 bits so that it cannot wrap.
unsigned Capella::readCount(int minSize)
{
    const unsigned n = readUnsigned();
    if (qint64(n) * minSize > _data.size() - pos) {
        fail(UNEXPECTED_EOF, QString("count %1 past the end of the file").arg(n));
    }
    return n;
}

QByteArray Capella::readString()
{
    const unsigned n = readUnsigned();
    return readBytes(qint64(n));
}

QString Capella::readQString()
{
    // Carriage returns are removed and line feeds stay, so CR LF pairs become plain line ends.
    QString s = QString::fromLatin1(readString());
    s.remove(QChar(13));
    return s;
}

// A colour takes one byte or four. Values up to 15 index the palette; a larger first byte is only
// a mark and does not enter the colour, which follows as red, green and blue.
QColor Capella::readColor()
{
    const unsigned char b = readByte();
    if (b <= 15) {
        return QColor(capPalette[b]);
    }
    // Each part is read in its own statement because C++ does not fix the order in which function
    // arguments are evaluated. The same holds for x and y in readPoint.
    const int r = readByte();
    const int g = readByte();
    const int bl = readByte();
    return QColor(r, g, bl);
}

QPointF Capella::readPoint()
{
    const int x = readInt();
    const int y = readInt();
    return QPointF(x, y);
}

// Skips a block with a one-byte length, so at most 255 bytes. It has to be called even though
// nothing is kept, or the next field would be read from inside the block.
void Capella::readExtra()
{
    const unsigned char n = readByte();
    readBytes(n);
}

// A font is either a reference or a definition. A number n above 0 means the nth font defined so
// far, counted from 1; 0 means that a full definition follows, which is added to the list.
// Definitions must thus be read in file order and none left out, even if the result is not needed,
// or later references would point to the wrong font.
QFont Capella::readFont()
{
    const unsigned n = readUnsigned();
    if (n > 0) {
        if (n > unsigned(fonts.size())) {
            fail(BAD_DATA, QString("font reference %1 past the %2 fonts read").arg(n).arg(fonts.size()));
        }
        return fonts.at(int(n - 1));
    }
    const int height = readLong();
    readLong();
    readLong();
    readLong();
    const int weight = readLong();
    const unsigned char italic = readByte();
    const unsigned char underline = readByte();
    const unsigned char strikeOut = readByte();
    readBytes(5);
    readColor();
    const QString face = readQString();

    QFont font(face);
    // The height is in thousandths of a point, so 12000 gives 12 points. Zero or a negative height
    // leaves the default size of QFont.
    if (height > 0) {
        font.setPointSizeF(height / 1000.0);
    }
    font.setItalic(italic != 0);
    font.setUnderline(underline != 0);
    font.setStrikeOut(strikeOut != 0);
    // Three stored weights are translated; another value leaves the weight QFont starts with.
    if (weight == 400) {
        font.setWeight(QFont::Normal);
    } else if (weight == 700) {
        font.setWeight(QFont::Bold);
    } else if (weight == 0) {
        font.setWeight(QFont::Light);
    }
    // The list keeps a copy, so the font must be complete before it is added.
    fonts.append(font);
    return font;
}

void Capella::readMeter(unsigned char& numerator, int& log2Denom, bool& allaBreve)
{
    numerator = readByte();
    const unsigned char d = readByte();
    // The low seven bits hold the exponent plus one and the top bit the alla breve sign. A byte of
    // 3 gives exponent 2, a quarter; 0x83 gives the same with allaBreve set.
    log2Denom = (d & 0x7F) - 1;
    allaBreve = d & 0x80;
    // An exponent outside 0 to 7 turns the whole meter into 4/4, numerator included. A stored 0
    // ends here, since it gives -1. The allaBreve flag is left as read.
    if (log2Denom < 0 || log2Denom > 7) {
        log2Denom = 2;
        numerator = 4;
    }
}

void Capella::setData(const QByteArray& data)
{
    _data = data;
    pos = 0;
    // The nesting depth is lowered only when a draw object array ends normally, so it is reset
    // here in case an earlier read stopped inside one.
    _depth = 0;
}

// The records carry no offsets: each one starts where the previous read stopped. Parts whose
// values are dropped must still be read in full, and the order of the calls cannot change.
void Capella::read(const QByteArray& data)
{
    setData(data);
    const QByteArray signature = readBytes(8);
    // Eight bytes are consumed but only the first seven are compared; the last one may have any
    // value.
    if (!signature.startsWith("cap3-v:")) {
        fail(BAD_SIGNATURE);
    }
    for (QByteArray& t : headerTexts) {
        t = readString();
    }
    headerValues[0] = readUnsigned();
    headerValues[1] = readUnsigned();
    const unsigned char flags = readByte();
    headerFlags[0] = flags & 1;
    headerFlags[1] = flags & 2;
    headerFlags[2] = flags & 0x10;
    readLayout();
    for (unsigned char& b : headerBytes) {
        b = readByte();
    }
    readExtra();
    // The list is discarded, but reading it moves the position and registers the fonts that its
    // texts define.
    readDrawObjectArray();
    const unsigned n = readCount();
    for (unsigned i = 0; i < n; ++i) {
        readString();
    }
    // This record is laid out like a chord in a voice, so the same reader serves. The chord object
    // must already exist, as readChord writes straight into it.
    readChord(backgroundChord.get());
    optionFlag = readByte() != 0;
    for (unsigned char& b : optionBytes) {
        b = readByte();
    }
    // The result is unused, yet a definition read here still takes its number in the font list.
    readFont();
    for (unsigned& v : optionValues) {
        v = readUnsigned();
    }
    const unsigned systemCount = readCount();
    for (unsigned i = 0; i < systemCount; ++i) {
        readSystem();
    }
    // Four zero bytes close the data. Anything else suggests that some record before was read with
    // the wrong length.
    if (readLong() != 0) {
        fail(BAD_SIGNATURE);
    }
}

void Capella::readLayout()
{
    // Both line distances are stored in hundredths: 100 becomes 1.0. The topDist value is kept as
    // it stands.
    smallLineDist = readInt() / 100.0;
    normalLineDist = readInt() / 100.0;
    topDist = readInt();
    layoutValues[0] = readInt();
    layoutBytes[0] = readByte();
    layoutBytes[1] = readByte();
    const unsigned char flags = readByte();
    layoutFlags[0] = flags & 1;
    layoutFlags[1] = flags & 2;
    layoutFlags[2] = readByte() != 0;
    layoutValues[1] = readInt();
    layoutFont = readFont();

    const unsigned n = readCount();
    // The count has already been held against the file size; this second limit caps the number of
    // staff layouts however large the file is.
    if (n > maxStaffLayouts) {
        fail(BAD_DATA, QString("%1 staff layouts, more than %2").arg(n).arg(maxStaffLayouts));
    }
    for (unsigned i = 0; i < n; ++i) {
        auto sl = std::make_unique<CapStaffLayout>();
        readStaveLayout(sl.get());
        staffLayouts.push_back(std::move(sl));
    }
    // A bracket takes at least three bytes, one for each of its two numbers and one for the flag,
    // so 100 brackets need 300 bytes left.
    const unsigned m = readCount(3);
    for (unsigned i = 0; i < m; ++i) {
        CapBracket b;
        b.from = readInt();
        b.to = readInt();
        b.curly = readByte() != 0;
        brackets.append(b);
    }
}

void Capella::readStaveLayout(CapStaffLayout* sl)
{
    sl->barlineMode = readByte();
    sl->noteLines = readByte();
    // Except for the values 1 and 2, eleven more bytes follow, which are skipped. The NOTE_LINES
    // draw object uses the same rule.
    if (sl->noteLines != 1 && sl->noteLines != 2) {
        readBytes(11);
    }
    sl->smallStaff = readByte() != 0;
    for (int& v : sl->staffLayoutValues) {
        v = readInt();
    }
    sl->barlineFrom = readByte();
    sl->barlineTo = readByte();
    const unsigned char clef = readByte();
    sl->clefForm = Form(clef & 7);
    sl->clefLine = ClefLine((clef >> 3) & 7);
    sl->clefOct = Oct(clef >> 6);
    const unsigned char bits = readByte();
    sl->percussion = bits & 1;
    sl->hasDataBlock[0] = bits & 2;
    sl->hasDataBlock[1] = bits & 4;
    // Both presence bits come before either block, so they are stored first and the blocks read
    // afterwards. An absent block takes no bytes at all, not even its length.
    for (int i = 0; i < 2; ++i) {
        if (!sl->hasDataBlock[i]) {
            continue;
        }
        readByte();
        const unsigned char n = readByte();
        if (n > 128) {
            fail(BAD_DATA, QString("data block of %1 bytes").arg(n));
        }
        sl->dataBlock[i] = readBytes(n);
    }
    sl->sound = readInt();
    sl->volume = readInt();
    sl->transpose = readInt();
    sl->description = readQString();
    sl->name = readQString();
    sl->abbrev = readQString();
    sl->moreTexts[0] = readQString();
    sl->moreTexts[1] = readQString();
}

void Capella::readSystem()
{
    // Systems, staves and voices each open with a letter, S, V and C. A mismatch shows that the
    // position no longer matches the record structure, and each level reports its own error.
    if (readChar() != 'S') {
        fail(BAD_SYSTEM_SIGNATURE);
    }
    auto system = std::make_unique<CapSystem>();
    system->systemValue = readInt();
    system->systemFlag = readByte() != 0;
    system->systemBytes[0] = readByte();
    system->systemBytes[1] = readByte();
    system->systemNumber = readUnsigned();
    system->color = readColor();
    readExtra();
    const unsigned char bits = readByte();
    system->systemFlags[0] = bits & 2;
    system->systemFlags[1] = bits & 4;
    system->systemBits = (bits >> 3) & 7;
    const unsigned n = readCount();
    for (unsigned i = 0; i < n; ++i) {
        readStaff(system.get());
    }
    systems.push_back(std::move(system));
}

void Capella::readStaff(CapSystem* system)
{
    if (readChar() != 'V') {
        fail(BAD_STAFF_SIGNATURE);
    }
    auto staff = std::make_unique<CapStaff>();
    readMeter(staff->numerator, staff->log2Denom, staff->allaBreve);
    staff->layoutIndex = readByte();
    staff->staffValues[0] = readInt();
    staff->staffValues[1] = readInt();
    staff->color = readColor();
    readExtra();
    const unsigned n = readCount();
    // The raw pointer is taken before the move, which empties the unique_ptr. It stays valid
    // afterwards because only ownership passes to the list, not the object. The readVoice function
    // does the same with its voice.
    CapStaff* s = staff.get();
    system->staves.push_back(std::move(staff));
    for (unsigned i = 0; i < n; ++i) {
        readVoice(s, int(i));
    }
}

void Capella::readVoice(CapStaff* staff, int voiceNo)
{
    if (readChar() != 'C') {
        fail(BAD_VOICE_SIGNATURE);
    }
    auto voice = std::make_unique<CapVoice>();
    voice->voiceNo = voiceNo;
    voice->voiceBytes[0] = readByte();
    voice->voiceBytes[1] = readByte();
    voice->voiceFont = readFont();
    voice->voiceByte = readByte();
    readExtra();
    // Every voice object has at least two bytes: its type and the length byte that readExtra
    // takes.
    const unsigned n = readCount(2);
    CapVoice* v = voice.get();
    staff->voices.push_back(std::move(voice));
    for (unsigned i = 0; i < n; ++i) {
        const unsigned char type = readByte();
        readExtra();
        // Rests and chords carry an optional colour inside their own record, read by
        // readDurational. The other types have it here, before their data.
        if (type != 0 && type != 1 && type != 7) {
            readColor();
        }
        switch (type) {
        case 0: {
            auto rest = std::make_unique<RestObj>(this);
            readRest(rest.get());
            v->objects.push_back(std::move(rest));
            break;
        }
        case 1:
        // Types 1 and 7 share one layout, and the resulting object does not keep which of them it
        // was.
        case 7: {
            auto chord = std::make_unique<ChordObj>(this);
            readChord(chord.get());
            v->objects.push_back(std::move(chord));
            break;
        }
        case 2: {
            auto clef = std::make_unique<CapClef>(this);
            const unsigned char b = readByte();
            clef->form = Form(b & 7);
            clef->line = ClefLine((b >> 3) & 7);
            clef->oct = Oct(b >> 6);
            v->objects.push_back(std::move(clef));
            break;
        }
        case 3: {
            auto key = std::make_unique<CapKey>(this);
            // The signature is stored with 7 added so that it stays positive: 0 means -7, 7 means
            // 0 and 9 means 2.
            key->signature = int(readByte()) - 7;
            v->objects.push_back(std::move(key));
            break;
        }
        case 4: {
            auto meter = std::make_unique<CapMeter>(this);
            readMeter(meter->numerator, meter->log2Denom, meter->allaBreve);
            v->objects.push_back(std::move(meter));
            break;
        }
        case 5: {
            auto barline = std::make_unique<CapExplicitBarline>(this);
            const unsigned char c = readByte();
            static const int types[] = { 1, 2, 32, 8, 4, 64, 16 };
            const int low = c & 0x0F;
            // The low four bits pick an entry of types; 7 to 15 lie past its end and become 1. For
            // 0x24 the type is types[4], which is 4, and upperNibble is 2.
            barline->type = low < 7 ? types[low] : 1;
            barline->upperNibble = c >> 4;
            v->objects.push_back(std::move(barline));
            break;
        }
        default:
            // Records have no overall length, so an unknown type cannot be skipped and reading has
            // to stop.
            fail(BAD_DATA, QString("bad voice type %1").arg(type));
        }
    }
}

// Common head of rests and chords. Two flag bytes say which optional parts follow, and these come
// in the order of the tests below. A second byte of 0x62 means base 2, then a tuplet byte, then
// attached draw objects, with no shift value. Without the tuplet bit the tuplet fields keep their
// initial values.
void Capella::readDurational(BasicDurationalObj* o)
{
    const unsigned char a = readByte();
    o->dots = a & 3;
    o->noDuration = a & 4;
    o->durationFlags[0] = a & 8;
    o->durationFlags[1] = a & 0x10;
    o->invisible = a & 0x20;
    o->hasColor = a & 0x40;
    o->color = o->hasColor ? readColor() : QColor(Qt::black);
    const unsigned char b = readByte();
    o->base = b & 0x0F;
    o->shiftValue = (b & 0x10) ? readInt() : 0;
    if (b & 0x20) {
        const unsigned char t = readByte();
        o->tupletCount = t & 0x0F;
        o->tripartite = t & 0x10;
        o->prolong = t & 0x20;
    }
    if (b & 0x40) {
        o->objects = readDrawObjectArray();
    }
}

void Capella::readRest(RestObj* o)
{
    readDurational(o);
    const unsigned char r = readByte();
    o->restFlag = r & 2;
    // The upper five bits must be zero. If one is set the record may not have the layout read
    // here, so the reader stops instead of continuing out of step.
    if (r & 0xF8) {
        fail(BAD_DATA, QString::asprintf("RestObj: res. bits 0x%02x", r & 0xF8));
    }
    // The count is unsigned and can exceed the int range, so it is capped at INT_MAX before the
    // conversion.
    o->fullMeasures = (r & 1) ? int(qMin(readUnsigned(), unsigned(INT_MAX))) : 0;
    o->restValue = (r & 4) ? readInt() : 0;
}

// After the common head, one byte f announces the optional parts, stored in rising order of their
// bits. A part whose bit is clear takes no bytes and leaves its members unchanged. The note list
// follows in every case.
void Capella::readChord(ChordObj* o)
{
    readDurational(o);
    const unsigned char f = readByte();
    if (f & 1) {
        o->chordByte = readByte();
    }
    if (f & 2) {
        o->chordChar = readChar();
    }
    if (f & 4) {
        o->stemDir = readChar();
        o->stemValue = readChar();
    }
    if (f & 8) {
        o->graceStyle = readByte();
        o->articulation = readByte();
    }
    if (f & 0x10) {
        const unsigned char t = readByte();
        o->tieFlag = t & 1;
        o->tieBegin = t & 2;
    }
    if (f & 0x20) {
        o->chordChars[0] = readChar();
        o->chordChars[1] = readChar();
    }
    if (f & 0x40) {
        const unsigned n = readCount();
        for (unsigned i = 0; i < n; ++i) {
            // A zero byte marks an empty verse slot with nothing after it. The index stored below
            // is the slot number and not the position in the list: if the middle one of three
            // slots is empty, the verses get 0 and 2.
            if (readByte() == 0) {
                continue;
            }
            Verse v;
            const unsigned char b = readByte();
            v.verseFlags[0] = b & 1;
            v.verseFlags[1] = b & 2;
            v.hyphen = b & 4;
            if (b & 8) {
                v.verseNumber = readQString();
            }
            if (b & 0x10) {
                v.text = readQString();
            }
            v.index = int(i);
            o->verses.append(v);
        }
    }
    const unsigned m = readCount(2);
    for (unsigned i = 0; i < m; ++i) {
        CNote n;
        const signed char p = readChar();
        const unsigned char q = readByte();
        unsigned char pitch = static_cast<unsigned char>(p);
        // A pitch lies between -64 and 63, where bits 6 and 7 are equal. If they differ, the top
        // bit serves as a flag: flipping it restores the pitch and noteMode becomes 2. The byte
        // 0x85 thus gives pitch 5 with mode 2, while 0x05 gives 5 with the mode untouched.
        if (((pitch >> 7) & 1) != ((pitch >> 6) & 1)) {
            pitch ^= 0x80;
            n.noteMode = 2;
        }
        n.pitch = static_cast<signed char>(pitch);
        n.noteBits = q & 7;
        // Three bits with 2 added: a stored 2 means no alteration, 3 means 1 and 0 means -2.
        n.alteration = ((q >> 3) & 7) - 2;
        // This test comes after the pitch test, so mode 1 replaces a mode 2 set above.
        if (q & 0x40) {
            n.noteMode = 1;
        }
        n.noteFlag = q & 0x80;
        o->notes.append(n);
    }
}

DrawObjList Capella::readDrawObjectArray()
{
    DrawObjList list;
    const int n = int(readUnsigned());
    if (n <= 0) {
        return list;
    }
    // every object takes its type byte and the common part of eight bytes
    if (qint64(n) * 9 > _data.size() - pos) {
        fail(UNEXPECTED_EOF, QString("count %1 past the end of the file").arg(n));
    }
    // Groups and transposable objects call this function again for their members. The limit keeps
    // deeply nested data from using up the stack.
    if (++_depth > maxNesting) {
        fail(BAD_DATA, QString("draw objects nested deeper than %1").arg(maxNesting));
    }
    for (int i = 0; i < n; ++i) {
        readDrawObject(list);
    }
    --_depth;
    return list;
}

// Reads one object and appends it to list. The head comes before the type's own data, so it is
// held in locals until the switch has created the object, and copied in at the end.
void Capella::readDrawObject(DrawObjList& list)
{
    const unsigned char type = readByte();
    // The switch below has no default and obj is used right after it, so each type let through
    // here needs a case that sets obj.
    if (type > 15) {
        fail(BAD_DATA, QString("readDrawObjectArray unsupported type %1").arg(type));
    }
    unsigned char commonBytes[4];
    for (unsigned char& b : commonBytes) {
        b = readByte();
    }
    const int commonValue = readInt();
    const unsigned short w = readWord();

    auto readLine = [this](LineObj* o) {
        o->pt1 = readPoint();
        o->pt2 = readPoint();
        o->color = readColor();
        o->lineByte = readByte();
    };
    auto readRect = [this](BasicRectObj* o) {
        o->relPos = readPoint();
        o->width = readInt();
        o->ratio = readInt();
        // The ratio is a fixed-point number with 65536 as 1: width 200 and ratio 32768 give height
        // 100. The product is formed in 64 bits because it can exceed an int.
        o->height = int(qint64(o->width) * o->ratio / 65536);
    };

    std::unique_ptr<BasicDrawObj> obj;
    switch (DrawObjType(type)) {
    case DrawObjType::GROUP: {
        auto o = std::make_unique<GroupObj>(this);
        o->relPos = readPoint();
        o->objects = readDrawObjectArray();
        obj = std::move(o);
        break;
    }
    case DrawObjType::TRANSPOSABLE: {
        auto o = std::make_unique<TransposableObj>(this);
        o->relPos = readPoint();
        o->variantByte = readByte();
        o->variants = readDrawObjectArray();
        // One more number follows the variants. It is not kept but must be consumed before the
        // next object.
        readInt();
        obj = std::move(o);
        break;
    }
    case DrawObjType::METAFILE: {
        auto o = std::make_unique<MetafileObj>(this);
        readRect(o.get());
        // The picture data is skipped; only its rectangle is kept.
        readBytes(readUnsigned());
        obj = std::move(o);
        break;
    }
    case DrawObjType::SIMPLE_TEXT: {
        auto o = std::make_unique<SimpleTextObj>(this);
        o->relPos = readPoint();
        o->align = readByte();
        o->font = readFont();
        o->text = readQString();
        obj = std::move(o);
        break;
    }
    case DrawObjType::TEXT: {
        auto o = std::make_unique<TextObj>(this);
        readRect(o.get());
        const QByteArray bytes = readBytes(readUnsigned());
        // The text ends at the first zero byte if there is one, though the stored length covers
        // the bytes after it too. Unlike the strings of readQString it is decoded as UTF-8. It
        // holds the RTF that convertSpanObject passes to rtf2html.
        const int zero = bytes.indexOf('\0');
        o->text = QString::fromUtf8(zero < 0 ? bytes : bytes.left(zero));
        obj = std::move(o);
        break;
    }
    case DrawObjType::RECT_ELLIPSE: {
        auto o = std::make_unique<RectEllipseObj>(this);
        readLine(o.get());
        o->shapeValue = readInt();
        o->shapeFlag = readByte() != 0;
        o->shapeColor = readColor();
        obj = std::move(o);
        break;
    }
    case DrawObjType::LINE: {
        auto o = std::make_unique<LineObj>(this);
        readLine(o.get());
        obj = std::move(o);
        break;
    }
    case DrawObjType::POLYGON: {
        auto o = std::make_unique<PolygonObj>(this);
        // A point takes at least two bytes. The points are read past and not stored.
        const unsigned n = readCount(2);
        for (unsigned i = 0; i < n; ++i) {
            readPoint();
        }
        o->polyFlag = readByte() != 0;
        o->polyValue = readByte();
        o->polyColors[0] = readColor();
        o->polyColors[1] = readColor();
        obj = std::move(o);
        break;
    }
    case DrawObjType::WAVY_LINE: {
        auto o = std::make_unique<WavyLineObj>(this);
        readLine(o.get());
        o->waveValue = readByte();
        o->waveFlag = readByte() != 0;
        obj = std::move(o);
        break;
    }
    case DrawObjType::SLUR: {
        auto o = std::make_unique<SlurObj>(this);
        for (QPointF& p : o->points) {
            p = readPoint();
        }
        o->color = readColor();
        for (unsigned char& b : o->slurBytes) {
            b = readByte();
        }
        obj = std::move(o);
        break;
    }
    case DrawObjType::NOTE_LINES: {
        auto o = std::make_unique<NotelinesObj>(this);
        o->x1 = readInt();
        o->x2 = readInt();
        o->y = readInt();
        o->color = readColor();
        const unsigned char b = readByte();
        if (b != 1 && b != 2) {
            readBytes(11);
        }
        obj = std::move(o);
        break;
    }
    case DrawObjType::WEDGE: {
        auto o = std::make_unique<WedgeObj>(this);
        readLine(o.get());
        const unsigned char b = readByte();
        // The low seven bits are the span and the top bit the direction: 0x83 means span 3,
        // decrescendo.
        o->span = b & 0x7F;
        o->decrescendo = b & 0x80;
        obj = std::move(o);
        break;
    }
    case DrawObjType::VOLTA: {
        auto o = std::make_unique<VoltaObj>(this);
        o->x1 = readInt();
        o->x2 = readInt();
        o->y = readInt();
        o->color = readColor();
        const unsigned char flags = readByte();
        o->leftBent = flags & 1;
        o->rightBent = flags & 2;
        o->dotted = flags & 4;
        o->allNumbers = flags & 8;
        const unsigned char numbers = readByte();
        // Two numbers share the byte, the first in the low half: 0x31 gives firstNumber 1 and
        // lastNumber 3.
        o->firstNumber = numbers & 0x0F;
        o->lastNumber = numbers >> 4;
        obj = std::move(o);
        break;
    }
    case DrawObjType::BRACKET: {
        auto o = std::make_unique<BracketObj>(this);
        readLine(o.get());
        o->bracketBytes[0] = readByte();
        o->bracketBytes[1] = readByte();
        obj = std::move(o);
        break;
    }
    case DrawObjType::GUITAR: {
        auto o = std::make_unique<GuitarObj>(this);
        o->relPos = readPoint();
        o->color = readColor();
        o->guitarWord = readWord();
        o->guitarValue = readLong();
        obj = std::move(o);
        break;
    }
    case DrawObjType::TRILL: {
        auto o = std::make_unique<TrillObj>(this);
        o->x1 = readInt();
        o->x2 = readInt();
        o->y = readInt();
        o->color = readColor();
        o->trillSign = readByte() != 0;
        obj = std::move(o);
        break;
    }
    }
    std::copy(commonBytes, commonBytes + 4, obj->commonBytes);
    obj->commonValue = commonValue;
    // The word splits into 12 bits of range, one flag and three further bits: 0x3004 gives
    // noteRange 4, commonFlag true and commonBits 1. The findSpanEnds function uses noteRange as
    // the number of notes and rests to advance from the owner, at most 4095.
    obj->noteRange = w & 0x0FFF;
    obj->commonFlag = w & 0x1000;
    obj->commonBits = w >> 13;
    list.push_back(std::move(obj));
}

}  // namespace Cv
