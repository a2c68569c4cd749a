/*
 * Passes the bytes written to a QIODevice on to libsndfile as stereo float frames. open checks the
 * format and makes the file, writeData adds frames, and closeFile ends the file for both close and
 * the destructor. Failures of writing and closing meet in fail, which keeps the first.
 */
#include "soundfiledevice.h"

#include <cerrno>
#include <cstring>

namespace Cv {

SoundFileDevice::SoundFileDevice(const QString& name, int sampleRate, int format, QObject* parent)
    : QIODevice(parent), _info(), _name(name)
{
    _info.frames = 0;
    _info.samplerate = sampleRate;
    _info.channels = 2;
    _info.format = format;
    _info.sections = 0;
    _info.seekable = 0;
}

SoundFileDevice::~SoundFileDevice()
{
    closeFile();
}

bool SoundFileDevice::open(OpenMode mode)
{
    if (!(mode & WriteOnly)) {
        return false;
    }
    // libsndfile makes the file before it refuses a format
    if (!sf_format_check(&_info)) {
        setErrorString(QString("unsupported sound file format 0x%1").arg(_info.format, 0, 16));
        return false;
    }
    _handle = sf_open(_name.toLocal8Bit().constData(), SFM_WRITE, &_info);
    if (!_handle) {
        setErrorString(QString::fromLocal8Bit(sf_strerror(nullptr)));
        return false;
    }
    _created = true;
    return QIODevice::open(mode);
}

void SoundFileDevice::closeFile()
{
    if (_handle) {
        // Cleared so that reason sees only an error from this close.
        errno = 0;
        const int error = sf_close(_handle);
        if (error != 0) {
            fail(reason(errno, QString::fromLocal8Bit(sf_error_number(error))));
        }
        _handle = nullptr;
    }
}

void SoundFileDevice::close()
{
    // Closing the file first lets its failure be recorded; QIODevice::close then resets the error
    // string, so the reason lasts in _failure.
    closeFile();
    QIODevice::close();
}

// The system's text when a system call failed (the library's own may be
// as vague as an "internal error"), else the library's.
QString SoundFileDevice::reason(int code, const QString& library)
{
    return code != 0 ? QString::fromLocal8Bit(strerror(code)) : library;
}

void SoundFileDevice::fail(const QString& reason)
{
    // the first failure is the reason
    if (!_failed) {
        _failure = reason;
        setErrorString(reason);
    }
    _failed = true;
}

qint64 SoundFileDevice::readData(char* /*data*/, qint64 /*maxSize*/)
{
    return 0;
}

qint64 SoundFileDevice::writeData(const char* data, qint64 size)
{
    // A frame is two floats of 4 bytes. Given 20 bytes, this writes 2 frames and returns 16,
    // leaving the rest to the caller.
    const sf_count_t frames = size / 8;
    errno = 0;
    if (!_handle || sf_writef_float(_handle, reinterpret_cast<const float*>(data), frames) != frames) {
        fail(_handle ? reason(errno, QString::fromLocal8Bit(sf_strerror(_handle))) : QString("the file is not open"));
        return -1;
    }
    return frames * 8;
}

}  // namespace Cv
