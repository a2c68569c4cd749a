/*
 * Keeps a zip central directory header as raw bytes and converts fields at their offsets, so the
 * host's byte order does not matter.
 */
#include "file/centralfileheader.h"

#include <cstring>

#include <QtEndian>

namespace Cv {

CentralFileHeader::CentralFileHeader()
{
    std::memset(_b, 0, size);
    put32(0, signature);
}

// Short data leaves the header unchanged; the signature is not checked.
bool CentralFileHeader::setBytes(const QByteArray& data)
{
    if (data.size() < size) {
        return false;
    }
    std::memcpy(_b, data.constData(), size);
    return true;
}

QByteArray CentralFileHeader::toLocalHeader() const
{
    QByteArray h(localSize, '\0');
    qToLittleEndian<quint32>(localSignature, h.data());
    // Fields move down by two bytes: the crc at 16 lands at 14.
    std::memcpy(h.data() + 4, bytes() + 6, localSize - 4);
    return h;
}

int CentralFileHeader::read16(const char* p)
{
    return qFromLittleEndian<quint16>(p);
}

quint32 CentralFileHeader::read32(const char* p)
{
    return qFromLittleEndian<quint32>(p);
}

// Keeps the low 16 bits: 65537 is stored as 1.
void CentralFileHeader::put16(int at, int v)
{
    qToLittleEndian<quint16>(quint16(v), _b + at);
}

void CentralFileHeader::put32(int at, quint32 v)
{
    qToLittleEndian<quint32>(v, _b + at);
}

}  // namespace Cv
