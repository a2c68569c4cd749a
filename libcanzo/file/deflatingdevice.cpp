/*
 * Compresses bytes as they are written and gathers the result in memory, while a checksum, a byte
 * count and a text check follow the uncompressed input. writeData passes its bytes through
 * deflateSome, and finish drains what zlib still holds back. A compressor failure sticks in
 * _failed and refuses later writes.
 */
#include "file/deflatingdevice.h"

#include <zlib.h>

namespace Cv {

struct DeflatingDevice::Stream {
    z_stream zs {};
    // True while deflateEnd is still owed, so that finish and the destructor do not both call it.
    bool open = false;
};

DeflatingDevice::DeflatingDevice()
    : _stream(std::make_unique<Stream>())
{
    _crc = quint32(crc32(0, nullptr, 0));
    _stream->open = deflateInit2(&_stream->zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY)
                    == Z_OK;
    _failed = !_stream->open;
    open(QIODevice::WriteOnly);
}

DeflatingDevice::~DeflatingDevice()
{
    if (_stream->open) {
        deflateEnd(&_stream->zs);
    }
}

bool DeflatingDevice::deflateSome(const char* data, qint64 size, int flush)
{
    z_stream& zs = _stream->zs;
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
    zs.avail_in = uInt(size);
    char piece[1 << 16];
    int res = Z_OK;
    do {
        zs.next_out = reinterpret_cast<Bytef*>(piece);
        zs.avail_out = sizeof(piece);
        res = deflate(&zs, flush);
        if (res == Z_STREAM_ERROR) {
            return false;
        }
        // A piece filled to the end may mean more output is waiting, so the loop goes round again.
        _deflated.append(piece, int(sizeof(piece) - zs.avail_out));
    } while (zs.avail_out == 0 || (flush == Z_FINISH && res != Z_STREAM_END));
    return true;
}

qint64 DeflatingDevice::writeData(const char* data, qint64 size)
{
    if (_failed || !_stream->open) {
        return -1;
    }
    // in pieces that zlib's counters hold
    for (qint64 done = 0; done < size;) {
        // A write of 2.5 GiB goes through as 1, 1 and 0.5 GiB.
        const qint64 n = qMin<qint64>(size - done, 1 << 30);
        if (!deflateSome(data + done, n, Z_NO_FLUSH)) {
            _failed = true;
            return -1;
        }
        _crc = quint32(crc32(_crc, reinterpret_cast<const Bytef*>(data + done), uInt(n)));
        done += n;
    }
    _check.add(data, size);
    _written += size;
    return size;
}

bool DeflatingDevice::finish()
{
    if (!_failed && _stream->open) {
        _failed = !deflateSome(nullptr, 0, Z_FINISH);
        deflateEnd(&_stream->zs);
        _stream->open = false;
    }
    close();
    return !_failed;
}

}  // namespace Cv
