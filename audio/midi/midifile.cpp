#include "midi/midifile.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include <QBuffer>
#include <QFileDevice>
#include <QIODevice>
#include <QtDebug>

namespace Cv {

static const char* const midiFileEofText = "bad midifile: unexpected EOF";

// ---------------------------------------------------------------------------
// reading
// ---------------------------------------------------------------------------

bool MidiFile::read(QIODevice* device)
{
    _device = device;
    _tracks.clear();
    _trackLengths.clear();
    _curPos = 0;
    _skippedChunks = 0;

    char tmp[4];
    read(tmp, 4);
    const qint64 len = quint32(readLong());
    if (memcmp(tmp, "MThd", 4) != 0 || len < 6) {
        throw QString("bad midifile: MThd expected");
    }
    if (len != 6) {
        throw QString("unsupported MIDI header data size: %1 instead of 6").arg(len);
    }
    _format = readShort();
    const int ntracks = readShort();

    unsigned char division[2];
    read(division, 2);
    if (division[0] & 0x80) {
        // SMPTE: minus the frames per second, then ticks per frame
        _isDivisionInTps = true;
        const int framesPerSecond = -int(static_cast<signed char>(division[0]));
        const int ticksPerFrame = int(static_cast<signed char>(division[1]));
        if (division[0] == 0xe3) {
            _division = int(std::floor(29.97 * ticksPerFrame + 0.5));   // drop-frame
        } else {
            _division = framesPerSecond * ticksPerFrame;
        }
    } else {
        _isDivisionInTps = false;
        _division = (division[0] << 8) | division[1];
    }
    // every tick count of the file is divided by it
    if (_division <= 0) {
        throw QString("bad midifile: time division %1 is not positive").arg(_division);
    }

    if (_format < 0 || _format > 2) {
        throw QString("midi file format %1 not implemented").arg(_format);
    }
    for (int i = 0; i < ntracks; ++i) {
        if (!nextTrackChunk(true)) {
            // a format 0 header may count more tracks than it holds
            if (_format == 0 && !_tracks.isEmpty()) {
                return true;
            }
            throw QString(midiFileEofText);
        }
        if (!readTrack()) {
            return false;
        }
    }
    // track chunks beyond the header's count are read too, never dropped
    const int counted = _tracks.size();
    while (nextTrackChunk(false)) {
        if (_tracks.size() == counted) {
            qWarning("track chunks beyond the %d tracks of the header", ntracks);
        }
        if (!readTrack()) {
            return false;
        }
    }
    if (_format == 2) {
        playOneAfterAnother();
    }
    return true;
}

// The tracks of format 2 are patterns played in turn: each starts where
// the one before it ends.
void MidiFile::playOneAfterAnother()
{
    qint64 start = 0;
    for (int i = 0; i < _tracks.size(); ++i) {
        const int shift = int(std::min<qint64>(start, INT_MAX));
        if (shift > 0) {
            MidiTrack::Events shifted;
            for (const auto& [tick, e] : _tracks[i].events()) {
                shifted.insert(shifted.end(), { int(std::min<qint64>(qint64(tick) + shift, INT_MAX)), e });
            }
            _tracks[i].events().swap(shifted);
        }
        start += _trackLengths.value(i);
    }
}

qint64 MidiFile::endTick() const
{
    qint64 end = 0;
    for (const qint64 length : _trackLengths) {
        end = _format == 2 ? end + length : std::max(end, length);
    }
    return end;
}

// Moves to the next track chunk, skipping chunks of other kinds as the
// standard asks; false at the end of the data. Bytes that cannot start a
// chunk throw when strict, and end the search otherwise.
bool MidiFile::nextTrackChunk(bool strict)
{
    for (;;) {
        const QByteArray id = _device->peek(4);
        if (id.isEmpty()) {
            return false;
        }
        if (id == "MTrk") {
            return true;
        }
        const bool isChunk = id.size() == 4 && std::all_of(id.begin(), id.end(), [](char c) {
            return c >= 0x20 && c <= 0x7e;
        });
        if (!isChunk) {
            if (strict) {
                throw QString("bad midifile: MTrk expected");
            }
            return false;
        }
        char tmp[4];
        read(tmp, 4);
        const qint64 len = quint32(readLong());
        // a few are told, a file of many is not let flood the log
        if (++_skippedChunks <= 8) {
            qWarning("skipped a chunk of kind %s, %lld bytes", id.constData(), len);
        }
        skip(len);
    }
}

bool MidiFile::readTrack()
{
    char tmp[4];
    read(tmp, 4);
    if (memcmp(tmp, "MTrk", 4) != 0) {
        throw QString("bad midifile: MTrk expected");
    }
    const qint64 len = readLong();
    _status = -1;
    _savedStatus = -1;
    _click = 0;
    const qint64 start = _curPos;
    _trackEnd = start + len;

    _tracks.append(MidiTrack());
    _tracks.back().setOutPort(0);
    for (;;) {
        MidiEvent event;
        if (!readEvent(&event)) {
            return false;
        }
        if (event.type() == ME_META && event.metaType() == META_EOT) {
            _trackLengths.append(_click);
            break;
        }
        _tracks.back().insert(_click, event);
    }
    if (_curPos != _trackEnd) {
        qWarning("bad track len: %lld != %lld, %lld bytes too much", _trackEnd, _curPos, _curPos - _trackEnd);
        if (_curPos < _trackEnd) {
            qWarning("  skip %lld", _trackEnd - _curPos);
            skip(_trackEnd - _curPos);
        }
    }
    return true;
}

bool MidiFile::readEvent(MidiEvent* event)
{
    unsigned char me;
    for (;;) {
        int delta;
        if (!readVarLen(&delta) || qint64(_click) + delta > INT_MAX) {
            return false;
        }
        _click += delta;
        read(&me, 1);
        if (me < 0xf1 || me > 0xfe || me == 0xf7) {
            break;
        }
        // system common and real-time messages carry no notes: they are
        // skipped with their data bytes, and the next event has its own
        // delta time; running status goes on across them
        const int dataBytes = me == 0xf2 ? 2 : (me == 0xf1 || me == 0xf3 ? 1 : 0);
        unsigned char data[2];
        read(data, dataBytes);
    }

    if (me == ME_SYSEX || me == 0xf7) {
        _status = -1;
        int len;
        QByteArray data;
        if (!readVarLen(&len) || !readPayload(len, &data)) {
            return false;
        }
        event->setType(ME_SYSEX);
        // a closing 0xf7 stays in the payload but is not counted
        event->setEData(data, len > 0 && (unsigned char)(data.at(len - 1)) == 0xf7 ? len - 1 : len);
        return true;
    }
    if (me == ME_META) {
        _status = -1;
        unsigned char type;
        read(&type, 1);
        int len;
        QByteArray data;
        if (!readVarLen(&len) || !readPayload(len, &data)) {
            return false;
        }
        event->setType(ME_META);
        event->setMetaType(type);
        event->setEData(data);
        return true;
    }

    unsigned char a = 0;
    unsigned char b = 0;
    if (me & 0x80) {
        _status = me;
        _savedStatus = me;
        read(&a, 1);
    } else {
        if (_status == -1) {
            if (_savedStatus == -1) {
                return false;
            }
            _status = _savedStatus;
        }
        a = me;
    }
    const int kind = _status & 0xf0;
    if (kind == ME_NOTEOFF || kind == ME_NOTEON || kind == ME_POLYAFTER || kind == ME_CONTROLLER
        || kind == ME_PITCHBEND) {
        read(&b, 1);
    }

    event->setChannel(_status & 0x0f);
    switch (kind) {
    case ME_NOTEOFF:
    case ME_NOTEON:
    case ME_CONTROLLER:
    case ME_PITCHBEND:
        event->setType(kind);
        event->setDataA(a & 0x7f);
        event->setDataB(b & 0x7f);
        break;
    case ME_POLYAFTER:   // the key is not kept
        event->setType(ME_CONTROLLER);
        event->setDataA(CTRL_POLYAFTER);
        event->setDataB(b & 0x7f);
        break;
    case ME_AFTERTOUCH:
        event->setType(ME_CONTROLLER);
        event->setDataA(CTRL_PRESS);
        event->setDataB(a & 0x7f);
        break;
    case ME_PROGRAM:
        event->setType(ME_PROGRAM);
        event->setDataB(a & 0x7f);
        break;
    default:
        return false;
    }

    if (b & 0x80) {
        // a status byte where the second data byte should be
        _status = b;
        _savedStatus = b;
    } else if (a & 0x80) {
        return false;
    }
    return true;
}

// Exactly len bytes, or throws.
void MidiFile::read(void* p, qint64 len)
{
    if (len <= 0) {
        return;
    }
    if (_device->read(static_cast<char*>(p), len) != len) {
        throw QString(midiFileEofText);
    }
    _curPos += len;
}

// The payload of a system message: never longer than what is left of the
// track, read piecewise so that a false length allocates nothing big.
bool MidiFile::readPayload(int len, QByteArray* data)
{
    if (len > 0 && len > _trackEnd - _curPos) {
        return false;
    }
    static constexpr int pieceSize = 65536;
    data->clear();
    while (data->size() < len) {
        const int n = std::min(pieceSize, len - data->size());
        const int at = data->size();
        data->resize(at + n);
        read(data->data() + at, n);
    }
    return true;
}

int MidiFile::readShort()
{
    unsigned char c[2];
    read(c, 2);
    return (c[0] << 8) | c[1];
}

int MidiFile::readLong()
{
    unsigned char c[4];
    read(c, 4);
    return int((quint32(c[0]) << 24) | (quint32(c[1]) << 16) | (quint32(c[2]) << 8) | quint32(c[3]));
}

// At most four bytes, which hold 28 bits; false when the fourth still
// says more follow.
bool MidiFile::readVarLen(int* value)
{
    int l = 0;
    for (int i = 0; i < 4; ++i) {
        unsigned char c;
        read(&c, 1);
        l = (l << 7) | (c & 0x7f);
        if (!(c & 0x80)) {
            *value = l;
            return true;
        }
    }
    return false;
}

// Skips up to len bytes; stops quietly at the end of the data.
void MidiFile::skip(qint64 len)
{
    char buffer[4096];
    while (len > 0) {
        const qint64 n = _device->read(buffer, std::min<qint64>(len, sizeof(buffer)));
        if (n <= 0) {
            return;
        }
        _curPos += n;
        len -= n;
    }
}

// ---------------------------------------------------------------------------
// writing
// ---------------------------------------------------------------------------

bool MidiFile::write(QIODevice* device)
{
    _device = device;
    _writeFailed = false;
    write("MThd", 4);
    writeLong(6);
    writeShort(_format);
    writeShort(_tracks.size());
    writeShort(_division);
    for (const MidiTrack& t : qAsConst(_tracks)) {
        writeTrack(t);
    }
    if (QFileDevice* f = qobject_cast<QFileDevice*>(device)) {
        if (!_writeFailed && !f->flush()) {
            _writeFailed = true;
        }
    }
    return _writeFailed;
}

// Events of kinds without a file form are left out, their time with them;
// events before tick 0 are written at tick 0.
void MidiFile::writeTrack(const MidiTrack& track)
{
    QBuffer body;
    body.open(QIODevice::WriteOnly);
    QIODevice* device = _device;
    _device = &body;
    _status = -1;
    int tick = 0;
    for (const auto& [t, e] : track.events()) {
        switch (e.type()) {
        case ME_NOTEOFF:
        case ME_NOTEON:
        case ME_CONTROLLER:
        case ME_PROGRAM:
        case ME_PITCHBEND:
        case ME_SYSEX:
        case ME_META:
            break;
        default:
            continue;
        }
        const int delta = std::max(0, t - tick);
        putVarLen(quint32(delta));
        tick += delta;
        writeEvent(e);
    }
    // end of track, one tick after the last event
    putVarLen(1);
    put(ME_META);
    put(META_EOT);
    put(0);
    _device = device;

    write("MTrk", 4);
    writeLong(int(body.size()));
    write(body.data().constData(), body.size());
}

// A data byte that does not fit seven bits is written as 0.
static unsigned char midiDataByte(unsigned char v)
{
    return v < 0x80 ? v : 0;
}

void MidiFile::writeEvent(const MidiEvent& e)
{
    const int channel = e.channel();
    switch (e.type()) {
    case ME_NOTEOFF:
    case ME_NOTEON:
    case ME_PITCHBEND:
        writeStatus(e.type(), channel);
        put(midiDataByte(e.dataA()));
        put(midiDataByte(e.dataB()));
        break;
    case ME_CONTROLLER:
        switch (e.dataA()) {
        case CTRL_PROGRAM:
            writeStatus(ME_PROGRAM, channel);
            put(e.dataB() & 0x7f);
            break;
        case CTRL_PRESS:
            writeStatus(ME_AFTERTOUCH, channel);
            put(e.dataB() & 0x7f);
            break;
        default:
            writeStatus(ME_CONTROLLER, channel);
            put(midiDataByte(e.dataA()));
            put(e.dataB() & 0x7f);
            break;
        }
        break;
    case ME_PROGRAM:
        writeStatus(ME_PROGRAM, channel);
        put(e.dataB() & 0x7f);
        break;
    case ME_SYSEX: {
        const QByteArray data = e.payload();
        put(ME_SYSEX);
        putVarLen(quint32(data.size() + 1));
        write(data.constData(), data.size());
        put(0xf7);
        _status = -1;
        break;
    }
    case ME_META: {
        const QByteArray data = e.payload();
        put(ME_META);
        put((unsigned char)(e.metaType()));
        putVarLen(quint32(data.size()));
        write(data.constData(), data.size());
        _status = -1;
        break;
    }
    default:
        break;
    }
}

// Writes nothing more once a write failed.
void MidiFile::write(const void* p, qint64 len)
{
    if (_writeFailed || len <= 0) {
        return;
    }
    if (_device->write(static_cast<const char*>(p), len) != len) {
        _writeFailed = true;
    }
}

void MidiFile::writeShort(int value)
{
    put((unsigned char)(value >> 8));
    put((unsigned char)(value));
}

void MidiFile::writeLong(int value)
{
    put((unsigned char)(value >> 24));
    put((unsigned char)(value >> 16));
    put((unsigned char)(value >> 8));
    put((unsigned char)(value));
}

void MidiFile::putVarLen(quint32 value)
{
    unsigned char bytes[5];
    int n = 0;
    bytes[n++] = value & 0x7f;
    while (value >>= 7) {
        bytes[n++] = (value & 0x7f) | 0x80;
    }
    while (n > 0) {
        put(bytes[--n]);
    }
}

// Running status: the status byte is left out when it equals the last one.
void MidiFile::writeStatus(int type, int channel)
{
    const int status = type | (channel & 0x0f);
    if (status != _status) {
        put((unsigned char)(status));
        _status = status;
    }
}

// ---------------------------------------------------------------------------
// splitting by channel
// ---------------------------------------------------------------------------

void MidiFile::separateChannel()
{
    for (int i = 0; i < _tracks.size(); ++i) {
        std::vector<int> channels;
        for (const auto& te : _tracks[i].events()) {
            const MidiEvent& e = te.second;
            if (e.isChannelEvent() && std::find(channels.begin(), channels.end(), e.channel()) == channels.end()) {
                channels.push_back(e.channel());
            }
        }
        std::sort(channels.begin(), channels.end());
        _tracks[i].setOutChannel(channels.empty() ? 0 : channels.front());
        const int n = int(channels.size());
        if (n <= 1) {
            continue;
        }
        for (int k = 1; k < n; ++k) {
            MidiTrack t;
            t.setOutChannel(channels[size_t(k)]);
            _tracks.insert(i + k, t);
        }
        MidiTrack::Events& events = _tracks[i].events();
        for (auto ie = events.begin(); ie != events.end();) {
            const MidiEvent& e = ie->second;
            if (e.isChannelEvent() && e.channel() != channels.front()) {
                const int k = int(std::find(channels.begin(), channels.end(), e.channel()) - channels.begin());
                _tracks[i + k].insert(ie->first, e);
                ie = events.erase(ie);
            } else {
                ++ie;
            }
        }
        i += n - 1;
    }
}

}  // namespace Cv
