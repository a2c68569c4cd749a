#ifndef CV_OVESERIALIZE_H
#define CV_OVESERIALIZE_H

// Reading an Overture file: byte blocks and chunks of the big-endian chunk
// container, the cursor over the file's bytes, the base of the chunk
// parsers and the loader that walks the chunks into a song.

#include <QByteArray>
#include <QList>
#include <QString>

namespace OVE {

class OveSong;

// A read cursor over bytes it does not own.
class StreamHandle
{
public:
    StreamHandle() = default;
    StreamHandle(unsigned char* data, int size);
    StreamHandle(const StreamHandle&) = delete;
    StreamHandle& operator=(const StreamHandle&) = delete;
    virtual ~StreamHandle() = default;

    // False, reading nothing, when fewer than len bytes remain.
    virtual bool read(char* dst, int len);
    virtual bool write(char* src, int len);

    int remaining() const { return _size - _position; }

private:
    int _size = 0;
    int _position = 0;
    unsigned char* _data = nullptr;
};

class Block
{
public:
    Block() = default;
    explicit Block(unsigned count);
    virtual ~Block() = default;

    // Makes the block count zero bytes long.
    virtual void resize(unsigned count);

    const unsigned char* data() const { return reinterpret_cast<const unsigned char*>(_data.constData()); }
    unsigned char* data() { return reinterpret_cast<unsigned char*>(_data.data()); }
    int size() const { return _data.size(); }

    bool operator==(const Block& b) const { return _data == b._data; }
    bool operator!=(const Block& b) const { return !(*this == b); }

    QByteArray toStrByteArray() const { return _data; }
    // The bytes before the first zero byte.
    QByteArray fixedSizeBufferToStrByteArray() const;
    bool toBoolean() const;
    unsigned int toUnsignedInt() const;
    int toInt() const;

protected:
    void doResize(unsigned count);

private:
    QByteArray _data;
};

class FixedBlock : public Block
{
public:
    FixedBlock() = default;
    explicit FixedBlock(unsigned count) : Block(count) {}
    void resize(unsigned) override {}
};

class SizeBlock : public FixedBlock
{
public:
    SizeBlock() : FixedBlock(4) {}
    unsigned int toSize() const { return toUnsignedInt(); }
};

class NameBlock : public FixedBlock
{
public:
    NameBlock() : FixedBlock(4) {}
    bool isEqual(const QString& name) const;
};

class CountBlock : public FixedBlock
{
public:
    CountBlock() : FixedBlock(2) {}
    unsigned short toCount() const { return static_cast<unsigned short>(toUnsignedInt()); }
};

class Chunk
{
public:
    virtual ~Chunk() = default;
    NameBlock getName() const { return _nameBlock; }

    static const QString TrackName;
    static const QString PageName;
    static const QString LineName;
    static const QString StaffName;
    static const QString MeasureName;
    static const QString ConductName;
    static const QString BdatName;

private:
    NameBlock _nameBlock;
};

// A 4-byte size and that many bytes of data.
class SizeChunk : public Chunk
{
public:
    SizeChunk();
    SizeChunk(const SizeChunk&) = delete;
    SizeChunk& operator=(const SizeChunk&) = delete;
    ~SizeChunk() override;
    SizeBlock* getSizeBlock() const { return _sizeBlock; }
    Block* getDataBlock() const { return _dataBlock; }

    static const unsigned int version3TrackSize;

private:
    SizeBlock* _sizeBlock;
    Block* _dataBlock;
};

// A 2-byte count of the member chunks that follow.
class GroupChunk : public Chunk
{
public:
    GroupChunk();
    GroupChunk(const GroupChunk&) = delete;
    GroupChunk& operator=(const GroupChunk&) = delete;
    ~GroupChunk() override;
    CountBlock* getCountBlock() const { return _countBlock; }

private:
    CountBlock* _countBlock;
};

enum class ChunkType : unsigned char {
    Chunk_OVSC = 0,
    Chunk_TRKL,
    Chunk_TRAK,
    Chunk_PAGL,
    Chunk_PAGE,
    Chunk_LINL,
    Chunk_LINE,
    Chunk_STAF,
    Chunk_BARL,
    Chunk_MEAS,
    Chunk_COND,
    Chunk_BDAT,
    Chunk_PACH,
    Chunk_FNTS,
    Chunk_ODEV,
    Chunk_TITL,
    Chunk_ALOT,
    Chunk_ENGR,
    Chunk_FMAP,
    Chunk_PCPR,
    Chunk_LYRC,
    Chunk_NONE,
};

ChunkType nameToChunkType(const NameBlock& name);
// Most times a chunk kind may appear; -1 without limit.
int chunkTypeToMaxTimes(ChunkType type);

unsigned getHighNibble(unsigned value);
unsigned getLowNibble(unsigned value);
// The low bits of value as a two's-complement number.
int getInt(int value, int bits);
// File key code to sharps (positive) or flats (negative).
int oveKeyToKey(int oveKey);
int tupletToSpace(int tuplet);
QByteArray getByteArray(const Block& block);
bool isSpace(char c);

// Observer of a load.
class IOveNotify
{
public:
    virtual ~IOveNotify() = default;
    virtual void loadInfo(const QString& info) = 0;
    virtual void loadError() = 0;
    virtual void loadPosition(int bar, int barCount, int track, int trackCount) = 0;
};

class IOVEStreamLoader
{
public:
    virtual ~IOVEStreamLoader() = default;
    virtual void setNotify(IOveNotify* notify) = 0;
    virtual void setFileStream(unsigned char* data, unsigned int size) = 0;
    virtual void setOve(OveSong* ove) = 0;
    virtual bool load() = 0;
    virtual void release() = 0;
};

IOVEStreamLoader* createOveStreamLoader();

// Base of the chunk parsers.
class BasicParse
{
public:
    explicit BasicParse(OveSong* ove) : _ove(ove) {}
    BasicParse(const BasicParse&) = delete;
    BasicParse& operator=(const BasicParse&) = delete;
    virtual ~BasicParse() = default;

    virtual bool parse() { return false; }
    void setNotify(IOveNotify* notify) { _notify = notify; }

protected:
    bool readBuffer(Block& block, int size);
    bool jump(int offset);
    void messageOut(const QString& str);
    // One field of the given width, read as the named kind.
    bool readUnsigned(int size, unsigned int& value);
    bool readUnsigned(int size, int& value);
    bool readSigned(int size, int& value);
    bool readBool(bool& value);
    // size bytes cut at the first zero byte, decoded by the song.
    bool readText(int size, QString& text);

    OveSong* _ove;
    StreamHandle* _handle = nullptr;
    IOveNotify* _notify = nullptr;
};

class OveSerialize : public IOVEStreamLoader
{
public:
    OveSerialize() = default;
    ~OveSerialize() override;

    void setNotify(IOveNotify* notify) override { _notify = notify; }
    void setFileStream(unsigned char* data, unsigned int size) override;
    void setOve(OveSong* ove) override { _ove = ove; }
    bool load() override;
    void release() override;

private:
    bool readNameBlock(NameBlock& nameBlock);
    bool readChunkName(Chunk* chunk, const QString& name);
    bool readSizeChunk(SizeChunk* sizeChunk);
    bool readDataChunk(Block* block, unsigned int size);
    bool readGroupChunk(GroupChunk* groupChunk);

    bool readHeader();
    bool readHeadData(SizeChunk* ovscChunk);
    bool readTracksData();
    bool readPagesData();
    bool readLinesData();
    bool readBarsData();
    bool readOveEnd();

    void messageOutError();
    void messageOut(const QString& str);

    OveSong* _ove = nullptr;
    StreamHandle* _streamHandle = nullptr;
    IOveNotify* _notify = nullptr;
};

}  // namespace OVE

#endif
