#ifndef CV_CENTRALFILEHEADER_H
#define CV_CENTRALFILEHEADER_H

#include <QByteArray>
#include <QtGlobal>

namespace Cv {

// The 46 fixed bytes of a zip central directory header, little-endian,
// exactly as read or as to be written.
class CentralFileHeader
{
public:
    static constexpr int size = 46;
    static constexpr int localSize = 30;
    static constexpr quint32 signature = 0x02014b50;
    static constexpr quint32 localSignature = 0x04034b50;

    CentralFileHeader();
    // The first 46 bytes of data; false when there are fewer.
    bool setBytes(const QByteArray& data);
    const char* bytes() const { return reinterpret_cast<const char*>(_b); }

    quint32 sig() const { return get32(0); }
    int versionMadeBy() const { return get16(4); }
    int versionNeeded() const { return get16(6); }
    int generalPurposeBits() const { return get16(8); }
    int compressionMethod() const { return get16(10); }
    int lastModTime() const { return get16(12); }
    int lastModDate() const { return get16(14); }
    quint32 crc() const { return get32(16); }
    quint32 compressedSize() const { return get32(20); }
    quint32 uncompressedSize() const { return get32(24); }
    int fileNameLength() const { return get16(28); }
    int extraFieldLength() const { return get16(30); }
    int fileCommentLength() const { return get16(32); }
    quint32 externalAttributes() const { return get32(38); }
    quint32 offsetLocalHeader() const { return get32(42); }

    void setVersionMadeBy(int v) { put16(4, v); }
    void setVersionNeeded(int v) { put16(6, v); }
    void setGeneralPurposeBits(int v) { put16(8, v); }
    void setCompressionMethod(int v) { put16(10, v); }
    void setLastModTime(int v) { put16(12, v); }
    void setLastModDate(int v) { put16(14, v); }
    void setCrc(quint32 v) { put32(16, v); }
    void setCompressedSize(quint32 v) { put32(20, v); }
    void setUncompressedSize(quint32 v) { put32(24, v); }
    void setFileNameLength(int v) { put16(28, v); }
    void setExtraFieldLength(int v) { put16(30, v); }
    void setFileCommentLength(int v) { put16(32, v); }
    void setExternalAttributes(quint32 v) { put32(38, v); }
    void setOffsetLocalHeader(quint32 v) { put32(42, v); }

    // The 30-byte local header: its signature, then bytes 6 to 31 of this one.
    QByteArray toLocalHeader() const;

    // Little-endian fields of a byte buffer.
    static int read16(const char* p);
    static quint32 read32(const char* p);

private:
    int get16(int at) const { return read16(bytes() + at); }
    quint32 get32(int at) const { return read32(bytes() + at); }
    void put16(int at, int v);
    void put32(int at, quint32 v);

    uchar _b[size];
};

}  // namespace Cv

#endif
