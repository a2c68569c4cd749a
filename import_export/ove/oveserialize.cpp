/*
 * Loads a song from a buffer in memory. load() needs a stream and a song set beforehand; it reads
 * the header, then takes one chunk name after another and hands the data to the matching group
 * reader or parser, which fills the song. The readers share one stream position, so each has to
 * consume exactly its own bytes or the next name is misread. A failed read ends the load, while
 * the first unknown name ends the loop and lets OveOrganizer complete the song.
 */
#include "oveserialize.h"

#include <cstring>

#include "ovebarsparse.h"
#include "ovechunkparse.h"
#include "oveorganizer.h"
#include "ovesong.h"

namespace OVE {

// Keeps the pointer without copying, so the buffer has to outlive the reading. A negative size
// counts as empty.
StreamHandle::StreamHandle(unsigned char* data, int size) : _size(size < 0 ? 0 : size), _data(data) {}

// Reads all of len or nothing: a request beyond the end fails and leaves the position where it
// was. Comparing len with the bytes left, instead of adding it to the position, keeps a huge len
// from overflowing.
bool StreamHandle::read(char* dst, int len)
{
    if (!_data || len < 0 || len > _size - _position) {
        return false;
    }
    if (len > 0) {
        std::memcpy(dst, _data + _position, static_cast<size_t>(len));
    }
    _position += len;
    return true;
}

bool StreamHandle::write(char*, int)
{
    return true;
}

Block::Block(unsigned count)
{
    doResize(count);
}

void Block::resize(unsigned count)
{
    doResize(count);
}

void Block::doResize(unsigned count)
{
    _data = QByteArray(static_cast<int>(count), '\0');
}

QByteArray Block::fixedSizeBufferToStrByteArray() const
{
    const int end = _data.indexOf('\0');
    return end < 0 ? _data : _data.left(end);
}

bool Block::toBoolean() const
{
    return _data.size() == 1 && _data.at(0) == 1;
}

// The first byte is the highest, so 01 02 gives 258. Bytes after the fourth are ignored, and an
// empty block gives 0.
unsigned int Block::toUnsignedInt() const
{
    unsigned int value = 0;
    const int n = qMin(_data.size(), 4);
    for (int i = 0; i < n; ++i) {
        value = value * 256 + static_cast<unsigned char>(_data.at(i));
    }
    return value;
}

// Takes the top bit of the first byte as the sign, whatever the width of the block: FF FE is 65534
// - 65536 = -2, while 00 FE stays 254.
int Block::toInt() const
{
    const int n = qMin(_data.size(), 4);
    if (n == 0) {
        return 0;
    }
    const unsigned int value = toUnsignedInt();
    if (!(static_cast<unsigned char>(_data.at(0)) & 0x80)) {
        return static_cast<int>(value);
    }
    if (n == 4) {
        return static_cast<int>(static_cast<long long>(value) - (1LL << 32));
    }
    return static_cast<int>(static_cast<long long>(value) - (1LL << (8 * n)));
}

bool NameBlock::isEqual(const QString& name) const
{
    if (name.size() != size()) {
        return false;
    }
    for (int i = 0; i < size(); ++i) {
        if (name.at(i).unicode() != data()[i]) {
            return false;
        }
    }
    return true;
}

const QString Chunk::TrackName = QStringLiteral("TRAK");
const QString Chunk::PageName = QStringLiteral("PAGE");
const QString Chunk::LineName = QStringLiteral("LINE");
const QString Chunk::StaffName = QStringLiteral("STAF");
const QString Chunk::MeasureName = QStringLiteral("MEAS");
const QString Chunk::ConductName = QStringLiteral("COND");
const QString Chunk::BdatName = QStringLiteral("BDAT");

// Tracks of files that are not version 4 come without a name or size, so readTracksData takes this
// many bytes for each.
const unsigned int SizeChunk::version3TrackSize = 314;

SizeChunk::SizeChunk() : _sizeBlock(new SizeBlock), _dataBlock(new Block) {}

SizeChunk::~SizeChunk()
{
    delete _sizeBlock;
    delete _dataBlock;
}

GroupChunk::GroupChunk() : _countBlock(new CountBlock) {}

GroupChunk::~GroupChunk()
{
    delete _countBlock;
}

namespace {

// nameToChunkType casts the index to ChunkType, so the order here has to follow the enumerators.
// chunkTypeCount has to match too, as load() also sizes its counters with it.
const char* const chunkNames[] = { "OVSC", "TRKL", "TRAK", "PAGL", "PAGE", "LINL", "LINE",
                                   "STAF", "BARL", "MEAS", "COND", "BDAT", "PACH", "FNTS",
                                   "ODEV", "TITL", "ALOT", "ENGR", "FMAP", "PCPR", "LYRC" };
const int chunkTypeCount = 21;

}  // namespace

ChunkType nameToChunkType(const NameBlock& name)
{
    for (int i = 0; i < chunkTypeCount; ++i) {
        if (name.isEqual(QString::fromLatin1(chunkNames[i]))) {
            return static_cast<ChunkType>(i);
        }
    }
    return ChunkType::Chunk_NONE;
}

// -1 means no limit. load() counts chunks by type and gives up when a count passes this value, so
// a second TRKL or a ninth TITL ends the load.
int chunkTypeToMaxTimes(ChunkType type)
{
    switch (type) {
    case ChunkType::Chunk_OVSC:
    case ChunkType::Chunk_TRKL:
    case ChunkType::Chunk_PAGL:
    case ChunkType::Chunk_LINL:
    case ChunkType::Chunk_BARL:
    case ChunkType::Chunk_PACH:
    case ChunkType::Chunk_FNTS:
    case ChunkType::Chunk_ODEV:
    case ChunkType::Chunk_ALOT:
    case ChunkType::Chunk_ENGR:
    case ChunkType::Chunk_FMAP:
    case ChunkType::Chunk_PCPR:
    case ChunkType::Chunk_LYRC:
        return 1;
    case ChunkType::Chunk_TITL:
        return 8;
    default:
        return -1;
    }
}

unsigned getHighNibble(unsigned value)
{
    return value / 16;
}

unsigned getLowNibble(unsigned value)
{
    return value % 16;
}

// Reads the low bits of value as a signed number and drops the higher ones. With 4 bits, 14 has
// the top bit set and gives 14 - 16 = -2, while 6 stays 6.
int getInt(int value, int bits)
{
    if (bits <= 0) {
        return 0;
    }
    if (bits >= 32) {
        return value;
    }
    const long long modulo = 1LL << bits;
    long long v = static_cast<long long>(value) & (modulo - 1);
    if (v & (1LL << (bits - 1))) {
        v -= modulo;
    }
    return static_cast<int>(v);
}

// Values 1 to 7 turn negative and those from 8 count up from 1, so 3 gives -3 and 9 gives 2.
int oveKeyToKey(int oveKey)
{
    if (oveKey == 0) {
        return 0;
    }
    if (oveKey > 7) {
        return oveKey - 7;
    }
    return -oveKey;
}

// Finds the largest power of two below the tuplet number: 3 gives 2, 5 and 7 give 4, and 4 gives
// 2. Numbers of 1 or less give 1.
int tupletToSpace(int tuplet)
{
    int space = 1;
    while (space * 2 < tuplet) {
        space *= 2;
    }
    return space;
}

QByteArray getByteArray(const Block& block)
{
    return block.fixedSizeBufferToStrByteArray();
}

bool isSpace(char c)
{
    return c == ' ' || c == '\n';
}

// A size below 1 empties the block and succeeds without moving the stream. Otherwise the block is
// fitted first, as the read takes its length from it.
bool BasicParse::readBuffer(Block& block, int size)
{
    if (!_handle) {
        return false;
    }
    if (block.size() != size) {
        block.resize(static_cast<unsigned>(qMax(size, 0)));
    }
    if (size < 1) {
        return true;
    }
    return _handle->read(reinterpret_cast<char*>(block.data()), block.size());
}

bool BasicParse::jump(int offset)
{
    if (!_handle || offset < 0) {
        return false;
    }
    if (offset == 0) {
        return true;
    }
    // no scratch copy: a count beyond the remaining bytes must not allocate
    if (offset > _handle->remaining()) {
        return false;
    }
    Block placeHolder(static_cast<unsigned>(offset));
    return _handle->read(reinterpret_cast<char*>(placeHolder.data()), offset);
}

// value is set only on success, so a caller's default survives a failed read. A size over 4
// consumes all its bytes, but only the first four count.
bool BasicParse::readUnsigned(int size, unsigned int& value)
{
    Block block;
    if (!readBuffer(block, size)) {
        return false;
    }
    value = block.toUnsignedInt();
    return true;
}

bool BasicParse::readUnsigned(int size, int& value)
{
    unsigned int v = 0;
    if (!readUnsigned(size, v)) {
        return false;
    }
    value = static_cast<int>(v);
    return true;
}

// One byte of FE gives -2 here, but 254 from readUnsigned.
bool BasicParse::readSigned(int size, int& value)
{
    Block block;
    if (!readBuffer(block, size)) {
        return false;
    }
    value = block.toInt();
    return true;
}

bool BasicParse::readBool(bool& value)
{
    Block block;
    if (!readBuffer(block, 1)) {
        return false;
    }
    value = block.toBoolean();
    return true;
}

// The full size is consumed even if the text stops at an earlier zero byte, so the next field is
// found in its place: a 32-byte field with a 5-letter name moves the stream by 32. Checking the
// size first keeps a damaged one from allocating.
bool BasicParse::readText(int size, QString& text)
{
    if (!_handle || size < 0 || size > _handle->remaining()) {
        return false;
    }
    Block block;
    if (!readBuffer(block, size)) {
        return false;
    }
    text = _ove->getCodecString(block.fixedSizeBufferToStrByteArray());
    return true;
}

void BasicParse::messageOut(const QString& str)
{
    if (_notify) {
        _notify->loadInfo(str);
    }
}

IOVEStreamLoader* createOveStreamLoader()
{
    return new OveSerialize;
}

OveSerialize::~OveSerialize()
{
    delete _streamHandle;
}

// Starts again at position 0 of the new buffer. Positions are int, so the size is capped at the
// largest int and bytes beyond it are not read.
void OveSerialize::setFileStream(unsigned char* data, unsigned int size)
{
    delete _streamHandle;
    _streamHandle = new StreamHandle(data, static_cast<int>(qMin(size, 0x7fffffffu)));
}

// The loader deletes itself, so it must have come from new, as in createOveStreamLoader(), and
// must not be touched afterwards.
void OveSerialize::release()
{
    delete this;
}

void OveSerialize::messageOutError()
{
    if (_notify) {
        _notify->loadError();
    }
}

void OveSerialize::messageOut(const QString& str)
{
    if (_notify) {
        _notify->loadInfo(str);
    }
}

bool OveSerialize::readNameBlock(NameBlock& nameBlock)
{
    return _streamHandle->read(reinterpret_cast<char*>(nameBlock.data()), nameBlock.size());
}

// The name is consumed even when it does not match, so a caller cannot try another one and has to
// give up.
bool OveSerialize::readChunkName(Chunk*, const QString& name)
{
    NameBlock nameBlock;
    return readNameBlock(nameBlock) && nameBlock.isEqual(name);
}

bool OveSerialize::readSizeChunk(SizeChunk* sizeChunk)
{
    SizeBlock* sizeBlock = sizeChunk->getSizeBlock();
    if (!_streamHandle->read(reinterpret_cast<char*>(sizeBlock->data()), sizeBlock->size())) {
        return false;
    }
    return readDataChunk(sizeChunk->getDataBlock(), sizeBlock->toSize());
}

bool OveSerialize::readDataChunk(Block* block, unsigned int size)
{
    // a damaged size must fail before a block that large is made
    if (size > static_cast<unsigned int>(_streamHandle->remaining())) {
        return false;
    }
    block->resize(size);
    return _streamHandle->read(reinterpret_cast<char*>(block->data()), block->size());
}

bool OveSerialize::readGroupChunk(GroupChunk* groupChunk)
{
    CountBlock* countBlock = groupChunk->getCountBlock();
    return _streamHandle->read(reinterpret_cast<char*>(countBlock->data()), countBlock->size());
}

// The message covers both a wrong first name and header data that OvscParse refuses. A stream too
// short for a name gives no message here, but load() still reports the error.
bool OveSerialize::readHeader()
{
    NameBlock nameBlock;
    if (!readNameBlock(nameBlock)) {
        return false;
    }
    SizeChunk chunk;
    if (!nameBlock.isEqual(QStringLiteral("OVSC")) || !readHeadData(&chunk)) {
        messageOut(QStringLiteral("Not compatible file, try to load and save with newer version, Overture 4 is recommended.\n"));
        return false;
    }
    return true;
}

bool OveSerialize::readHeadData(SizeChunk* ovscChunk)
{
    if (!readSizeChunk(ovscChunk)) {
        return false;
    }
    OvscParse parse(_ove);
    parse.setNotify(_notify);
    parse.setOvsc(ovscChunk);
    return parse.parse();
}

// The version decides the layout, so the header has to be parsed before: version 4 gives each
// track a name, a size and data, while others are bare blocks of fixed size.
bool OveSerialize::readTracksData()
{
    GroupChunk trackGroupChunk;
    if (!readGroupChunk(&trackGroupChunk)) {
        return false;
    }
    const unsigned int count = trackGroupChunk.getCountBlock()->toCount();
    for (unsigned int i = 0; i < count; ++i) {
        SizeChunk chunk;
        if (_ove->getIsVersion4()) {
            if (!readChunkName(&chunk, Chunk::TrackName) || !readSizeChunk(&chunk)) {
                return false;
            }
        } else if (!readDataChunk(chunk.getDataBlock(), SizeChunk::version3TrackSize)) {
            return false;
        }
        TrackParse parse(_ove);
        parse.setTrack(&chunk);
        parse.parse();
    }
    return true;
}

bool OveSerialize::readPagesData()
{
    GroupChunk pageGroupChunk;
    if (!readGroupChunk(&pageGroupChunk)) {
        return false;
    }
    const unsigned int count = pageGroupChunk.getCountBlock()->toCount();
    QList<SizeChunk*> chunks;
    bool ok = true;
    // Testing ok here makes a damaged count stop at the first failed read. Each chunk joins the
    // list before it is read, so qDeleteAll also frees one whose read failed.
    for (unsigned int i = 0; i < count && ok; ++i) {
        SizeChunk* chunk = new SizeChunk;
        chunks.append(chunk);
        ok = readChunkName(chunk, Chunk::PageName) && readSizeChunk(chunk);
    }
    if (ok) {
        PageGroupParse parse(_ove);
        for (SizeChunk* chunk : qAsConst(chunks)) {
            parse.addPage(chunk);
        }
        ok = parse.parse();
    }
    qDeleteAll(chunks);
    return ok;
}

bool OveSerialize::readLinesData()
{
    GroupChunk lineGroupChunk;
    if (!readGroupChunk(&lineGroupChunk)) {
        return false;
    }
    const unsigned int count = lineGroupChunk.getCountBlock()->toCount();
    QList<SizeChunk*> lineChunks;
    QList<SizeChunk*> staffChunks;
    bool ok = true;
    for (unsigned int i = 0; i < count && ok; ++i) {
        SizeChunk* chunk = new SizeChunk;
        lineChunks.append(chunk);
        ok = readChunkName(chunk, Chunk::LineName) && readSizeChunk(chunk);
        if (!ok) {
            break;
        }
        StaffCountGetter getter(_ove);
        // Staves follow directly after their line, so their number has to come from the line's
        // data before the stream can go on. Two lines of three staves are stored as LINE, three
        // STAF, LINE, three STAF.
        const unsigned int staffCount = getter.getStaffCount(chunk);
        for (unsigned int j = 0; j < staffCount && ok; ++j) {
            SizeChunk* staffChunk = new SizeChunk;
            staffChunks.append(staffChunk);
            ok = readChunkName(staffChunk, Chunk::StaffName) && readSizeChunk(staffChunk);
        }
    }
    if (ok) {
        LineGroupParse parse(_ove);
        parse.setLineGroup(&lineGroupChunk);
        for (SizeChunk* chunk : qAsConst(lineChunks)) {
            parse.addLine(chunk);
        }
        for (SizeChunk* chunk : qAsConst(staffChunks)) {
            parse.addStaff(chunk);
        }
        ok = parse.parse();
    }
    qDeleteAll(lineChunks);
    qDeleteAll(staffChunks);
    return ok;
}

// Bars come as three runs: all MEAS chunks, then all COND chunks, then one BDAT chunk for each
// track and bar. Parsing waits until the three runs are complete.
bool OveSerialize::readBarsData()
{
    GroupChunk barGroupChunk;
    if (!readGroupChunk(&barGroupChunk)) {
        return false;
    }
    const unsigned int count = barGroupChunk.getCountBlock()->toCount();
    _ove->setTrackBarCount(static_cast<int>(count));
    // With no tracks known yet, no BDAT chunk would be expected, so the track group has to come
    // before the bars.
    const unsigned int trackCount = static_cast<unsigned int>(_ove->getTrackCount());

    QList<SizeChunk*> measureChunks;
    QList<SizeChunk*> conductChunks;
    QList<SizeChunk*> bdatChunks;
    bool ok = true;
    for (unsigned int i = 0; i < count && ok; ++i) {
        SizeChunk* chunk = new SizeChunk;
        measureChunks.append(chunk);
        ok = readChunkName(chunk, Chunk::MeasureName) && readSizeChunk(chunk);
    }
    for (unsigned int i = 0; i < count && ok; ++i) {
        SizeChunk* chunk = new SizeChunk;
        conductChunks.append(chunk);
        ok = readChunkName(chunk, Chunk::ConductName) && readSizeChunk(chunk);
    }
    // 40 bars and 3 tracks give 120 chunks. The product is made in 64 bits, since two large 32-bit
    // counts could wrap and end the loop early.
    const unsigned long long bdatCount = static_cast<unsigned long long>(count) * trackCount;
    for (unsigned long long i = 0; i < bdatCount && ok; ++i) {
        SizeChunk* chunk = new SizeChunk;
        bdatChunks.append(chunk);
        ok = readChunkName(chunk, Chunk::BdatName) && readSizeChunk(chunk);
    }
    if (ok) {
        BarsParse parse(_ove);
        for (SizeChunk* chunk : qAsConst(measureChunks)) {
            parse.addMeasure(chunk);
        }
        for (SizeChunk* chunk : qAsConst(conductChunks)) {
            parse.addConduct(chunk);
        }
        for (SizeChunk* chunk : qAsConst(bdatChunks)) {
            parse.addBdat(chunk);
        }
        parse.setNotify(_notify);
        ok = parse.parse();
    }
    qDeleteAll(measureChunks);
    qDeleteAll(conductChunks);
    qDeleteAll(bdatChunks);
    return ok;
}

// The eight bytes are consumed whether they match the end mark or not, and a shorter rest gives
// false.
bool OveSerialize::readOveEnd()
{
    if (!_streamHandle) {
        return false;
    }
    Block block(8);
    if (!_streamHandle->read(reinterpret_cast<char*>(block.data()), 8)) {
        return false;
    }
    static const unsigned char end[] = { 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0 };
    return std::memcmp(block.data(), end, 8) == 0;
}

bool OveSerialize::load()
{
    if (!_streamHandle || !_ove) {
        return false;
    }
    if (!readHeader()) {
        messageOutError();
        return false;
    }

    int counts[chunkTypeCount] = {};
    for (;;) {
        NameBlock nameBlock;
        // Running out of bytes is a failure, as a complete song ends with a name that is not in
        // the table. This return sends no error to the listener.
        if (!readNameBlock(nameBlock)) {
            return false;
        }
        const ChunkType type = nameToChunkType(nameBlock);
        if (type != ChunkType::Chunk_NONE) {
            const int index = static_cast<int>(type);
            ++counts[index];
            const int maxTimes = chunkTypeToMaxTimes(type);
            if (maxTimes > 0 && counts[index] > maxTimes) {
                messageOut(QStringLiteral("format not support, chunk appear more than accept.\n"));
                return false;
            }
        }

        switch (type) {
        case ChunkType::Chunk_TRKL:
        case ChunkType::Chunk_PAGL:
        case ChunkType::Chunk_LINL:
        case ChunkType::Chunk_BARL: {
            bool ok = false;
            if (type == ChunkType::Chunk_TRKL) {
                ok = readTracksData();
            } else if (type == ChunkType::Chunk_PAGL) {
                ok = readPagesData();
            } else if (type == ChunkType::Chunk_LINL) {
                ok = readLinesData();
            } else {
                ok = readBarsData();
            }
            if (!ok) {
                messageOutError();
                return false;
            }
            break;
        }
        // These chunks are read just to step over them: the data goes away with the local chunk,
        // and the stream then stands at the next name.
        case ChunkType::Chunk_PACH:
        case ChunkType::Chunk_FNTS:
        case ChunkType::Chunk_ODEV:
        case ChunkType::Chunk_ALOT:
        case ChunkType::Chunk_ENGR:
        case ChunkType::Chunk_FMAP:
        case ChunkType::Chunk_PCPR: {
            SizeChunk chunk;
            if (!readSizeChunk(&chunk)) {
                messageOutError();
                return false;
            }
            break;
        }
        case ChunkType::Chunk_TITL: {
            SizeChunk chunk;
            if (!readSizeChunk(&chunk)) {
                messageOutError();
                return false;
            }
            TitleChunkParse parse(_ove);
            parse.setTitleChunk(&chunk);
            parse.parse();
            break;
        }
        case ChunkType::Chunk_LYRC: {
            SizeChunk chunk;
            if (!readSizeChunk(&chunk)) {
                messageOutError();
                return false;
            }
            LyricChunkParse parse(_ove);
            parse.setLyricChunk(&chunk);
            parse.parse();
            break;
        }
        case ChunkType::Chunk_OVSC:
            break;
        // An unknown name marks the end of the song. Organizing waits until here because it works
        // across tracks, lines and bars, which arrive in separate groups.
        case ChunkType::Chunk_NONE: {
            OveOrganizer organizer(_ove);
            organizer.organize();
            return true;
        }
        default:
            // a member chunk outside its group
            return false;
        }
    }
}

}  // namespace OVE
