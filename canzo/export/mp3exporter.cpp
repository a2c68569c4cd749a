/*
 * Finds the LAME shared library, binds its functions to members and drives one encoder handle,
 * _gfp, through them. The order is loadLibrary(), the setters, initializeStream(), the encoding
 * calls and then finishStream(); settings changed later do not touch a stream already set up.
 * _libraryLoaded gates the setup of a stream and _encoding the encoding calls, which answer -1
 * outside a stream. The stereo and mono calls all end in encodeRemainder(), which scales the
 * caller's samples and hands them to LAME.
 */
#include "mp3exporter.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QSettings>

#include "core/canzo.h"
#include "file/scorefiles.h"

namespace Cv {

const char* const MP3Exporter::libraryPathKey = "/Export/lameMP3LibPath";

namespace {

// One name shared by all exporters of the process, created at first use.
QString& lameLibraryNameOverride()
{
    static QString name;
    return name;
}

// Looks a symbol up into a typed function pointer; false when absent.
template <typename F>
bool resolveLameSymbol(QLibrary* lib, const char* name, F& fn)
{
    // F is deduced from the member passed in, so the signature follows the declaration in the
    // header. fn becomes null when the symbol is absent.
    fn = reinterpret_cast<F>(lib->resolve(name));
    return fn != nullptr;
}

}  // namespace

MP3Exporter::MP3Exporter()
{
    _libraryPath = QSettings().value(libraryPathKey, QString()).toString();
}

MP3Exporter::~MP3Exporter()
{
    freeLibrary();
}

// Each attempt overwrites _libraryPath, so after a failure it holds the last place tried, and
// findLibrary() starts from that folder. The remembered setting changes only in findLibrary().
bool MP3Exporter::loadLibrary(AskUser askUser)
{
    // initLibrary() overwrites _library and _gfp without releasing them, so a loaded library has
    // to go first.
    if (validLibraryLoaded()) {
        freeLibrary();
        _libraryLoaded = false;
    }
    if (!_libraryPath.isEmpty()) {
        _libraryLoaded = initLibrary(_libraryPath);
    }
    if (!validLibraryLoaded()) {
        // A bare name leaves the search to the system's dynamic loader.
        _libraryPath = getLibraryName();
        _libraryLoaded = initLibrary(_libraryPath);
    }
    if (!validLibraryLoaded()) {
        _libraryPath = QDir(getLibraryPath()).absoluteFilePath(getLibraryName());
        _libraryLoaded = initLibrary(_libraryPath);
    }
    // a run without a window cannot answer
    if (!validLibraryLoaded() && askUser != DontAsk && findLibrary()) {
        _libraryLoaded = initLibrary(_libraryPath);
    }
    return validLibraryLoaded();
}

bool MP3Exporter::findLibrary()
{
    const QString folder = _libraryPath.isEmpty() ? getLibraryPath() : QFileInfo(_libraryPath).absolutePath();
    if (Canzo::noGui || !scoreFiles) {
        return false;
    }
    const QString path = scoreFiles->locateLameLibrary(getLibraryName(), folder, getLibraryTypeString());
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        return false;
    }
    _libraryPath = path;
    QSettings().setValue(libraryPathKey, _libraryPath);
    return true;
}

bool MP3Exporter::initLibrary(const QString& path)
{
    _library = new QLibrary(path, 0);
    if (!_library->load()) {
        delete _library;
        _library = nullptr;
        return false;
    }
    bool ok = true;
    // The &= does not short-circuit: the lookups go on after a missing symbol, and one miss is
    // enough to refuse the library.
    ok &= resolveLameSymbol(_library, "lame_init", _lameInit);
    ok &= resolveLameSymbol(_library, "get_lame_version", _getLameVersion);
    ok &= resolveLameSymbol(_library, "lame_init_params", _lameInitParams);
    ok &= resolveLameSymbol(_library, "lame_encode_buffer_float", _lameEncodeBufferFloat);
    ok &= resolveLameSymbol(_library, "lame_encode_flush", _lameEncodeFlush);
    ok &= resolveLameSymbol(_library, "lame_close", _lameClose);
    ok &= resolveLameSymbol(_library, "lame_set_in_samplerate", _lameSetInSamplerate);
    ok &= resolveLameSymbol(_library, "lame_set_out_samplerate", _lameSetOutSamplerate);
    ok &= resolveLameSymbol(_library, "lame_set_num_channels", _lameSetNumChannels);
    ok &= resolveLameSymbol(_library, "lame_set_quality", _lameSetQuality);
    ok &= resolveLameSymbol(_library, "lame_set_brate", _lameSetBrate);
    ok &= resolveLameSymbol(_library, "lame_set_VBR", _lameSetVBR);
    ok &= resolveLameSymbol(_library, "lame_set_VBR_q", _lameSetVBRq);
    // Optional, like the two tag functions below: the result is not counted, so the pointer may be
    // null in a loaded library and needs a test before use.
    resolveLameSymbol(_library, "lame_set_VBR_min_bitrate_kbps", _lameSetVBRminBitrate);
    ok &= resolveLameSymbol(_library, "lame_set_mode", _lameSetMode);
    ok &= resolveLameSymbol(_library, "lame_set_preset", _lameSetPreset);
    ok &= resolveLameSymbol(_library, "lame_set_error_protection", _lameSetErrorProtection);
    ok &= resolveLameSymbol(_library, "lame_set_disable_reservoir", _lameSetDisableReservoir);
    ok &= resolveLameSymbol(_library, "lame_set_padding_type", _lameSetPaddingType);
    ok &= resolveLameSymbol(_library, "lame_set_bWriteVbrTag", _lameSetBWriteVbrTag);
    resolveLameSymbol(_library, "lame_get_lametag_frame", _lameGetLametagFrame);
    resolveLameSymbol(_library, "lame_mp3_tags_fid", _lameMp3TagsFid);

    // _lameInit may itself be the missing symbol, so it is called only when the required ones were
    // found.
    _gfp = ok ? _lameInit() : nullptr;
    if (!_gfp) {
        _library->unload();
        delete _library;
        _library = nullptr;
        return false;
    }
    return true;
}

void MP3Exporter::freeLibrary()
{
    // A null _gfp means nothing is loaded, which makes a second call harmless, such as the
    // destructor's after an explicit one.
    if (!_gfp) {
        return;
    }
    // The encoder must be closed before the unload, because the code of lame_close lives in the
    // library.
    _lameClose(_gfp);
    _gfp = nullptr;
    _encoding = false;
    _libraryLoaded = false;
    if (_library) {
        _library->unload();
        delete _library;
        _library = nullptr;
    }
}

QString MP3Exporter::getLibraryVersion() const
{
    if (!_libraryLoaded) {
        return QString();
    }
    const char* v = _getLameVersion();
    return QString("LAME %1").arg(v ? QString::fromLatin1(v) : QString());
}

int MP3Exporter::initializeStream(int channels, int sampleRate)
{
    if (!_libraryLoaded || channels > 2) {
        return -1;
    }
    _lameSetErrorProtection(_gfp, 0);
    _lameSetNumChannels(_gfp, channels);
    _lameSetInSamplerate(_gfp, sampleRate);
    _lameSetOutSamplerate(_gfp, sampleRate);
    _lameSetDisableReservoir(_gfp, 1);
    _lameSetPaddingType(_gfp, 0);
    _lameSetBWriteVbrTag(_gfp, 1);

    // Mode 0 picks a preset from quality and routine: quality 2 gives 1001 with a nonzero routine
    // and 1004 with routine 0, while quality 0 ignores the routine. Mode 1 hands quality to the
    // VBR setting, mode 2 uses the bitrate as the preset, and other modes, the initial 3 among
    // them, set a plain bitrate.
    switch (_mode) {
    case 0: {
        int preset;
        switch (_quality) {
        case 0: preset = 1003; break;
        case 1: preset = _routine ? 1002 : 1005; break;
        case 2: preset = _routine ? 1001 : 1004; break;
        default: preset = _routine ? 1006 : 1007; break;
        }
        _lameSetPreset(_gfp, preset);
        break;
    }
    case 1:
        _lameSetVBR(_gfp, vbr_mode(_routine == 1 ? 2 : 4));
        _lameSetVBRq(_gfp, _quality);
        break;
    case 2:
        _lameSetPreset(_gfp, _bitrate);
        break;
    default:
        _lameSetVBR(_gfp, vbr_mode(0));
        _lameSetBrate(_gfp, _bitrate);
        break;
    }
    // One channel gives 3 whatever _channel holds; with two, _channel 0 gives 1 and any other
    // value 0.
    _lameSetMode(_gfp, MPEG_mode(channels == 1 ? 3 : (_channel == 0 ? 1 : 0)));

    // Applies the settings made above, so it has to follow them and precede the first encoding
    // call. On failure _encoding is not set.
    const int rc = _lameInitParams(_gfp);
    if (rc < 0) {
        return rc;
    }
    _encoding = true;
    return samplesPerBlock;
}

int MP3Exporter::getOutBufferSize() const
{
    return _encoding ? outBufferSize : -1;
}

void MP3Exporter::bufferPreamp(float* buffer, int count)
{
    for (int i = 0; i < count; ++i) {
        // LAME's float call expects samples on the 16-bit scale: 0.5 becomes 16384. A buffer
        // passed twice would be scaled twice.
        buffer[i] *= 32768.0f;
    }
}

int MP3Exporter::encodeBuffer(float* left, float* right, unsigned char* output)
{
    return encodeRemainder(left, right, samplesPerBlock, output);
}

int MP3Exporter::encodeRemainder(float* left, float* right, int count, unsigned char* output)
{
    if (!_encoding) {
        return -1;
    }
    bufferPreamp(left, count);
    // The mono calls pass one buffer as both channels; without this test 0.5 would be scaled to
    // 16384 and then to 536870912.
    if (right != left) {
        bufferPreamp(right, count);
    }
    // LAME is told that output has outBufferSize bytes, so the caller must provide that many even
    // for a short remainder.
    return _lameEncodeBufferFloat(_gfp, left, right, count, output, outBufferSize);
}

int MP3Exporter::encodeBufferMono(float* samples, unsigned char* output)
{
    return encodeRemainder(samples, samples, samplesPerBlock, output);
}

int MP3Exporter::encodeRemainderMono(float* samples, int count, unsigned char* output)
{
    return encodeRemainder(samples, samples, count, output);
}

int MP3Exporter::finishStream(unsigned char* output)
{
    if (!_encoding) {
        return -1;
    }
    // Cleared before the flush, so the stream counts as ended even if the flush fails, and a
    // second call returns -1.
    _encoding = false;
    return _lameEncodeFlush(_gfp, output, outBufferSize);
}

QString MP3Exporter::getLibraryPath()
{
    return QStringLiteral("/usr/lib");
}

QString MP3Exporter::getLibraryName()
{
    const QString& name = lameLibraryNameOverride();
    return name.isEmpty() ? QStringLiteral("libmp3lame.so.0") : name;
}

void MP3Exporter::setLibraryName(const QString& name)
{
    lameLibraryNameOverride() = name;
}

QString MP3Exporter::getLibraryTypeString()
{
    // Qt's file dialog filters, separated by ";;".
    return QStringLiteral("Only libmp3lame.so.0 (libmp3lame.so.0);;Primary Shared Object files (*.so);;"
                          "Extended Libraries (*.so*);;All Files (*)");
}

}  // namespace Cv
