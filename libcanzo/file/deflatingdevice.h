#ifndef CV_DEFLATINGDEVICE_H
#define CV_DEFLATINGDEVICE_H

#include <memory>

#include <QByteArray>
#include <QIODevice>

#include "file/xmltextcheck.h"

namespace Cv {

// A write-only device that deflates what it is given as it comes, for an
// entry of a zip archive: the text of a long score, many times its deflated
// size, is never held whole. What passes is also read by a text check.
class DeflatingDevice : public QIODevice
{
public:
    DeflatingDevice();
    ~DeflatingDevice() override;
    DeflatingDevice(const DeflatingDevice&) = delete;
    DeflatingDevice& operator=(const DeflatingDevice&) = delete;

    bool isSequential() const override { return true; }
    // Ends the stream and closes the device; false when the compressor failed.
    bool finish();

    // Valid after finish: the raw deflate stream, and the checksum and size
    // of what was written.
    const QByteArray& deflated() const { return _deflated; }
    quint32 crc() const { return _crc; }
    qint64 written() const { return _written; }
    const XmlTextCheck& textCheck() const { return _check; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    bool deflateSome(const char* data, qint64 size, int flush);

    struct Stream;
    std::unique_ptr<Stream> _stream;
    QByteArray _deflated;
    quint32 _crc = 0;
    qint64 _written = 0;
    bool _failed = false;
    XmlTextCheck _check;
};

}  // namespace Cv

#endif
