#ifndef CV_TEST_ZIPARCHIVE_H
#define CV_TEST_ZIPARCHIVE_H

// Zip archives written byte by byte, with entries that inflate to many
// megabytes of a repeated block (compression bombs among them) without the
// inflated bytes ever being held.

#include <zlib.h>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtEndian>

namespace CvTest {

struct ZipEntry {
    QString name;
    QByteArray data;        // the contents, unless megabytes is set
    int megabytes = 0;      // else the contents: that many times block
    QByteArray block;       // one megabyte; zeros when empty
};

namespace zipdetail {

inline void put16(QByteArray& b, quint16 v)
{
    char c[2];
    qToLittleEndian<quint16>(v, c);
    b.append(c, 2);
}

inline void put32(QByteArray& b, quint32 v)
{
    char c[4];
    qToLittleEndian<quint32>(v, c);
    b.append(c, 4);
}

// Raw deflate of in with the given flush, appended to out.
inline void deflateInto(z_stream& zs, const QByteArray& in, int flush, QByteArray& out)
{
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
    zs.avail_in = uInt(in.size());
    char buf[65536];
    do {
        zs.next_out = reinterpret_cast<Bytef*>(buf);
        zs.avail_out = sizeof(buf);
        deflate(&zs, flush);
        out.append(buf, int(sizeof(buf) - zs.avail_out));
    } while (zs.avail_out == 0);
}

// The deflated form of n repetitions of block: once two repetitions in a
// row deflate to the same bytes, the window holds nothing but the block and
// every further one deflates to those bytes too.
inline QByteArray deflateRepeated(const QByteArray& block, int n)
{
    z_stream zs {};
    deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    QByteArray out;
    QByteArray previous;
    bool steady = false;
    for (int i = 0; i < n; ++i) {
        if (!steady) {
            QByteArray piece;
            deflateInto(zs, block, Z_SYNC_FLUSH, piece);
            steady = i > 0 && piece == previous;
            previous = piece;
        }
        out += previous;
    }
    deflateInto(zs, QByteArray(), Z_FINISH, out);
    deflateEnd(&zs);
    return out;
}

}  // namespace zipdetail

// A megabyte of spaces with one of chars every step bytes, in no order
// deflate finds: with letters about 58 times smaller deflated for a step of
// 128, 103 times for 256, 159 times for 512 and 380 times for 2048; with
// tabs, newlines and carriage returns 96 times for 128.
// A megabyte of bytes that deflate does not shrink, as in a photograph.
inline QByteArray noiseBlock()
{
    QByteArray b(1 << 20, '\0');
    quint32 x = 2463534242u;
    for (char& c : b) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = char(x >> 24);
    }
    return b;
}

inline QByteArray sparseTextBlock(int step, const QByteArray& chars = "abcdefghijklmnopqrstuvwxyz")
{
    QByteArray b(1 << 20, ' ');
    quint32 x = 1;
    for (int i = 0; i < b.size(); i += step) {
        x = (x * 1103515245u + 12345u) & 0x7fffffffu;
        b[i] = chars.at(int((x >> 16) % quint32(chars.size())));
    }
    return b;
}

// An archive of the entries, in order, each deflated, listed as files.
inline QByteArray zipArchive(const QList<ZipEntry>& entries)
{
    using namespace zipdetail;
    QByteArray zip;
    QByteArray directory;
    for (const ZipEntry& e : entries) {
        QByteArray compressed;
        quint32 crc = 0;
        qint64 size = 0;
        if (e.megabytes > 0) {
            const QByteArray block = e.block.isEmpty() ? QByteArray(1 << 20, '\0') : e.block;
            compressed = deflateRepeated(block, e.megabytes);
            const uLong blockCrc = crc32(0, reinterpret_cast<const Bytef*>(block.constData()), uInt(block.size()));
            uLong c = 0;
            for (int i = 0; i < e.megabytes; ++i) {
                c = crc32_combine(c, blockCrc, block.size());
            }
            crc = quint32(c);
            size = qint64(e.megabytes) * block.size();
        } else {
            compressed = deflateRepeated(e.data, 1);
            crc = quint32(crc32(0, reinterpret_cast<const Bytef*>(e.data.constData()), uInt(e.data.size())));
            size = e.data.size();
        }
        const QByteArray name = e.name.toUtf8();
        // bytes 4 to 29 of a local header, which the central header repeats
        QByteArray common;
        put16(common, 20);       // version needed
        put16(common, 0x0800);   // UTF-8 name
        put16(common, 8);        // deflated
        put16(common, 0);        // time
        put16(common, 0x21);     // date: 1980-01-01
        put32(common, crc);
        put32(common, quint32(compressed.size()));
        put32(common, quint32(size));
        put16(common, quint16(name.size()));
        put16(common, 0);        // extra field
        const quint32 offset = quint32(zip.size());
        put32(zip, 0x04034b50);
        zip += common + name + compressed;

        put32(directory, 0x02014b50);
        put16(directory, 0x0314);   // made on Unix
        directory += common;
        put16(directory, 0);        // comment
        put16(directory, 0);        // disk
        put16(directory, 0);        // internal attributes
        put32(directory, quint32(0100644) << 16);
        put32(directory, offset);
        directory += name;
    }
    const quint32 start = quint32(zip.size());
    zip += directory;
    put32(zip, 0x06054b50);
    put16(zip, 0);
    put16(zip, 0);
    put16(zip, quint16(entries.size()));
    put16(zip, quint16(entries.size()));
    put32(zip, quint32(directory.size()));
    put32(zip, start);
    put16(zip, 0);
    return zip;
}

}  // namespace CvTest

#endif
