/*
 * Decodes Ogg Vorbis audio held in memory into a row of loudness bytes and paints them along the
 * score's time axis. setAudio() runs the whole decode at once through the read, seek and tell
 * callbacks, which work on one buffer shared by the file. Painting then goes from pixel to tick to
 * audio frame and averages the levels in between with pegel(). That path needs the tempo map from
 * setScore(), so without a score no waveform is drawn.
 */
#include "waveview.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <QPainter>
#include <QPaintEvent>

#include <vorbis/vorbisfile.h>

#include "playback/audio.h"
#include "model/score.h"

namespace Cv {

namespace {

// The decoder's source: the audio bytes in memory and a read position.
struct WaveVorbisData {
    qint64 pos = 0;
    QByteArray data;
};

WaveVorbisData waveVorbisData;

// Copies no more than what is left and returns 0 at the end, which the decoder takes as the end of
// the data.
size_t waveVorbisRead(void* ptr, size_t size, size_t nmemb, void* source)
{
    auto d = static_cast<WaveVorbisData*>(source);
    const qint64 left = d->data.size() - d->pos;
    if (left <= 0 || size == 0) {
        return 0;
    }
    const size_t n = std::min(size * nmemb, size_t(left));
    std::memcpy(ptr, d->data.constData() + d->pos, n);
    d->pos += qint64(n);
    return n;
}

int waveVorbisSeek(void* source, ogg_int64_t offset, int whence)
{
    auto d = static_cast<WaveVorbisData*>(source);
    qint64 to = 0;
    switch (whence) {
    case SEEK_SET:
        to = offset;
        break;
    case SEEK_CUR:
        to = d->pos + offset;
        break;
    case SEEK_END:
        to = d->data.size() + offset;
        break;
    default:
        return -1;
    }
    // a position outside the bytes is refused: reads start from it
    if (to < 0 || to > d->data.size()) {
        return -1;
    }
    d->pos = to;
    return 0;
}

long waveVorbisTell(void* source)
{
    return long(static_cast<WaveVorbisData*>(source)->pos);
}

constexpr int waveLevelsPerBlock = 1000;
constexpr int waveFramesPerLevel = 10;
constexpr int waveMargin = 45;

}  // namespace

WaveView::WaveView(QWidget* parent)
    : QWidget(parent)
{
    setMinimumHeight(50);
}

void WaveView::setAudio(const Audio* audio)
{
    setAudio(audio ? audio->data() : QByteArray());
}

void WaveView::setAudio(const QByteArray& audio)
{
    _waves.clear();
    // The buffer outlives the call and is replaced by the next one. Empty or unreadable audio
    // fails to open below and leaves _waves empty, for which pegel() returns 0.
    waveVorbisData.pos = 0;
    waveVorbisData.data = audio;
    OggVorbis_File vf;
    // No close callback is given: the bytes belong to waveVorbisData, so ov_clear() has nothing to
    // close.
    const ov_callbacks callbacks = { waveVorbisRead, waveVorbisSeek, nullptr, waveVorbisTell };
    if (ov_open_callbacks(&waveVorbisData, &vf, nullptr, 0, callbacks) < 0) {
        return;
    }
    const vorbis_info* info = ov_info(&vf, -1);
    const bool mono = info && info->channels < 2;
    char block[waveLevelsPerBlock];
    float** pcm = nullptr;
    long frames = 0;   // frames of the last request
    long used = 0;     // of them read
    for (;;) {
        for (int level = 0; level < waveLevelsPerBlock; ++level) {
            float sum = 0.0F;
            for (int i = 0; i < waveFramesPerLevel; ++i) {
                // Both counters start at 0, so the first pass already asks for data. A request may
                // end in the middle of a level; the sum simply goes on with the next one.
                if (used == frames) {
                    int section = 0;
                    frames = ov_read_float(&vf, &pcm, waveLevelsPerBlock, &section);
                    used = 0;
                    if (frames <= 0) {
                        // the end, or data the decoder cannot read: the
                        // levels so far stay, the rest of the block is 0
                        std::fill(block + level, block + waveLevelsPerBlock, char(0));
                        _waves.append(block, waveLevelsPerBlock);
                        ov_clear(&vf);
                        return;
                    }
                }
                const float left = pcm[0][used];
                const float right = mono ? left : pcm[1][used];
                sum += std::fabs(left) + std::fabs(right);
                ++used;
            }
            // The sum covers ten frames of two channels, with mono counted twice. A steady 0.05
            // sums to 1.0 and gives 128; sums near 2 and above are held at 255 to fit the byte.
            const long v = std::lround(sum * 128.0F);
            block[level] = char(std::min<long>(v, 255));
        }
        _waves.append(block, waveLevelsPerBlock);
    }
}

// The locators are kept as a pointer, not copied: it must be null or lead to at least three
// positions that outlive their use here.
void WaveView::setScore(Score* score, Pos* locators)
{
    _score = score;
    _locators = locators;
    _tempoMap = score ? score->tempomap() : nullptr;
    _sigMap = score ? score->sigmap() : nullptr;
}

void WaveView::setXpos(int x)
{
    _xpos = x;
    update();
}

void WaveView::setMag(double xmag, double)
{
    if (_xmag != xmag) {
        _xmag = xmag;
        update();
    }
}

bool WaveView::locatorShown(int index) const
{
    if (!_locators || index < 0 || index > 2) {
        return false;
    }
    const Pos& p = _locators[index];
    return p.valid() && p.tempoMap() && p.timeSigMap();
}

void WaveView::moveLocator(int index)
{
    if (locatorShown(index)) {
        update();
    }
}

// Frames are rounded to the nearest level and both ends count: 0 to 24 averages levels 0, 1 and 2.
// A range that is reversed or past the last level gives 0.
int WaveView::pegel(int startFrame, int endFrame) const
{
    startFrame = std::max(startFrame, 0);
    if (endFrame < startFrame) {
        return 0;
    }
    const int first = (startFrame + 5) / waveFramesPerLevel;
    int last = (endFrame + 5) / waveFramesPerLevel;
    last = std::min(last, _waves.size() - 1);
    if (last < first) {
        return 0;
    }
    int sum = 0;
    for (int i = first; i <= last; ++i) {
        // Where char is signed, levels above 127 would otherwise be added as negative numbers.
        sum += static_cast<unsigned char>(_waves.at(i));
    }
    return sum / (last - first + 1);
}

int WaveView::pos2pix(const Pos& p) const
{
    return int(std::lround((double(p.tick()) + 480.0) * _xmag)) - _xpos + waveMargin;
}

// Undoes pos2pix(): at zoom 0.1 and no scroll, tick 0 lies at 48 + 45 = 93, and 93 leads back to
// 0. Pixels inside the margin count as its right edge, and results before tick 0 become 0.
Pos WaveView::pix2pos(int x) const
{
    const int t = int((double(std::max(x - waveMargin, 0)) + _xpos) / _xmag - 480.0);
    return Pos(_tempoMap, _sigMap, unsigned(std::max(t, 0)), TType::TICKS);
}

void WaveView::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    const QRect r = e->rect();
    const int h = height();
    p.fillRect(r, Qt::gray);
    const QRect waveMarginRect = QRect(0, 0, waveMargin, h).translated(-_xpos, 0);
    if (waveMarginRect.intersects(r)) {
        p.fillRect(waveMarginRect, Qt::lightGray);
    }
    if (_score) {
        p.setPen(QPen(Qt::blue, 1));
        const int x0 = std::max(r.x(), 40);
        Pos previous = pix2pos(x0);
        for (int x = x0 + 1; x <= r.right(); ++x) {
            const Pos current = pix2pos(x);
            // Each column averages the frames since the column before it, so zooming out merges
            // levels instead of skipping them. Level 128 in a view 50 high draws a line of 25
            // pixels.
            const int level = pegel(int(previous.frame()), int(current.frame()));
            p.drawLine(x, h - level * h / 255, x, h);
            previous = current;
        }
    }
    if (_xpos + width() - waveMargin > 0) {
        p.setPen(QPen(Qt::lightGray, 2));
        p.drawLine(0, h / 2, width(), h / 2);
    }
    for (int i = 0; i < 3; ++i) {
        if (locatorShown(i)) {
            p.setPen(QPen(i == 0 ? Qt::red : Qt::blue, 3));
            const int x = pos2pix(_locators[i]);
            p.drawLine(x, 0, x, h);
        }
    }
}

}  // namespace Cv
