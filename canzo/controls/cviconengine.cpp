/*
 * Draws icons from SVG files whose placeholder colour is swapped for a preference colour before
 * rendering. paint() converts the wanted size to device pixels and asks pixmap(), which tries the
 * shared pixmap cache, then an added pixmap of exactly that size, and last renders the SVG. The
 * private data carries a serial number that is part of each cache key; adding a file or pixmap
 * takes a new number, so entries made from the earlier content are no longer found.
 */
#include "cviconengine.h"

#include <atomic>
#include <cmath>

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QSharedData>
#include <QSvgRenderer>

#include "prefs/preferences.h"

namespace Cv {

// The files and pixmaps of an engine by mode and state, and the serial
// number of this content in the pixmap cache.
class CvIconEnginePrivate : public QSharedData
{
public:
    CvIconEnginePrivate() { stepSerialNum(); }
    // The pixmap table is copied too, because each object deletes its own. A new serial number
    // keeps the cache entries of the copy apart from those of the original.
    CvIconEnginePrivate(const CvIconEnginePrivate& other)
        : QSharedData(other), svgFiles(other.svgFiles),
          addedPixmaps(other.addedPixmaps ? new QHash<int, QPixmap>(*other.addedPixmaps) : nullptr)
    {
        stepSerialNum();
    }
    ~CvIconEnginePrivate() { delete addedPixmaps; }

    // The mode sits above the low four bits and the state within them: Disabled (1) with Off (1)
    // gives 17, Normal (0) with Off gives 1, the fallback key.
    static int hashKey(QIcon::Mode mode, QIcon::State state) { return (int(mode) << 4) | int(state); }
    void stepSerialNum() { serialNum = lastSerialNum.fetch_add(1); }
    // The recoloured SVG of the mode and state, or of Normal/Off.
    void loadDataForModeAndState(QSvgRenderer* renderer, QIcon::Mode mode, QIcon::State state);
    QString pmcKey(const QSize& size, QIcon::Mode mode, QIcon::State state) const
    {
        // Packs width, height, mode and state into one number, with 11 bits each for height and
        // mode and 4 for the state. A height below 2048 stays clear of the width's bits. For 16 by
        // 16, Normal and Off the result is 40080001 in hexadecimal.
        const quint64 v = ((((quint64(size.width()) << 11) | quint64(size.height())) << 11) | quint64(mode)) << 4
                          | quint64(state);
        return QLatin1String("Cv$qt_svgicon_") + QString::number(serialNum, 16) + QLatin1Char('_')
               + QString::number(v, 16);
    }

    QHash<int, QString> svgFiles;
    QHash<int, QPixmap>* addedPixmaps = nullptr;
    int serialNum = 0;
    static std::atomic<int> lastSerialNum;
};

std::atomic<int> CvIconEnginePrivate::lastSerialNum{ 0 };

namespace {

const int fallbackKey = (int(QIcon::Normal) << 4) | int(QIcon::Off);

const char* colorKey(QIcon::Mode mode, QIcon::State state, bool dark)
{
    // Indexed by disabled, dark and on, in this order: Disabled in a light theme with On reads
    // keys[1][0][1]. Active and Selected share the colours of Normal.
    static const char* const keys[2][2][2] = {
        { { "ui/button/highlight/color/enabled/light/off", "ui/button/highlight/color/enabled/light/on" },
          { "ui/button/highlight/color/enabled/dark/off", "ui/button/highlight/color/enabled/dark/on" } },
        { { "ui/button/highlight/color/disabled/light/off", "ui/button/highlight/color/disabled/light/on" },
          { "ui/button/highlight/color/disabled/dark/off", "ui/button/highlight/color/disabled/dark/on" } },
    };
    return keys[mode == QIcon::Disabled][dark][state == QIcon::On];
}

bool isSvgName(const QString& name)
{
    const QString lower = name.toLower();
    return lower.endsWith(".svg") || lower.endsWith(".svgz") || lower.endsWith(".svg.gz");
}

}  // namespace

void CvIconEnginePrivate::loadDataForModeAndState(QSvgRenderer* renderer, QIcon::Mode mode, QIcon::State state)
{
    // The fallback changes only the file; the colour is still the one for the requested mode and
    // state, so a single file can serve them all. If no file is found or it cannot be opened,
    // nothing is loaded and pixmap() sees an invalid renderer.
    QString file = svgFiles.value(hashKey(mode, state));
    if (file.isEmpty()) {
        file = svgFiles.value(fallbackKey);
    }
    if (file.isEmpty()) {
        return;
    }
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        return;
    }
    QByteArray data = f.readAll();
    const QByteArray color =
        preferences.getColor(colorKey(mode, state, preferences.isThemeDark())).name().toLatin1();
    // The replacement works on the raw bytes and covers just these three spellings; a file that
    // writes the colour another way keeps it.
    data.replace("#3b3f45", color);
    data.replace("#3B3F45", color);
    data.replace("rgb(59,63,69)", color);
    renderer->load(data);
}

CvIconEngine::CvIconEngine() : d(new CvIconEnginePrivate) {}

CvIconEngine::CvIconEngine(const CvIconEngine& other) : QIconEngine(other), d(new CvIconEnginePrivate(*other.d)) {}

CvIconEngine::~CvIconEngine() = default;

QString CvIconEngine::key() const
{
    return QStringLiteral("cvicon-svg");
}

QIconEngine* CvIconEngine::clone() const
{
    return new CvIconEngine(*this);
}

void CvIconEngine::addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state)
{
    if (!d->addedPixmaps) {
        d->addedPixmaps = new QHash<int, QPixmap>;
    }
    d->stepSerialNum();
    d->addedPixmaps->insert(CvIconEnginePrivate::hashKey(mode, state), pixmap);
}

void CvIconEngine::addFile(const QString& fileName, const QSize&, QIcon::Mode mode, QIcon::State state)
{
    if (fileName.isEmpty()) {
        return;
    }
    // A leading colon marks a Qt resource path, which must not be resolved against the working
    // directory.
    const QString abs = fileName.startsWith(QLatin1Char(':')) ? fileName : QFileInfo(fileName).absoluteFilePath();
    if (isSvgName(abs)) {
        QSvgRenderer renderer(abs);
        // A file that does not parse is dropped silently, and an earlier entry for the same mode
        // and state stays.
        if (renderer.isValid()) {
            d->stepSerialNum();
            d->svgFiles.insert(CvIconEnginePrivate::hashKey(mode, state), abs);
        }
        return;
    }
    QPixmap pm(abs);
    if (!pm.isNull()) {
        addPixmap(pm, mode, state);
    }
}

QPixmap CvIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    const QString key = d->pmcKey(size, mode, state);
    QPixmap pm;
    if (QPixmapCache::find(key, &pm)) {
        return pm;
    }
    // An added pixmap of another size is not scaled. It stays in pm and is returned as it is when
    // no SVG can be rendered.
    if (d->addedPixmaps) {
        pm = d->addedPixmaps->value(CvIconEnginePrivate::hashKey(mode, state));
        if (!pm.isNull() && pm.size() == size) {
            return pm;
        }
    }
    QSvgRenderer renderer;
    d->loadDataForModeAndState(&renderer, mode, state);
    if (!renderer.isValid()) {
        return pm;
    }
    QSize actual = renderer.defaultSize();
    // Fits the drawing into the size with its proportions kept, centred below: a 20 by 10 drawing
    // in 32 by 32 becomes 32 by 16 and starts at y = 8.
    if (!actual.isNull()) {
        actual.scale(size, Qt::KeepAspectRatio);
    }
    QImage img(size, QImage::Format_ARGB32);
    img.fill(0);
    {
        // The inner block ends the painter before the image is converted.
        QPainter p(&img);
        const double x = actual.width() < size.width() ? (size.width() - actual.width()) * 0.5 : 0.0;
        const double y = actual.height() < size.height() ? (size.height() - actual.height()) * 0.5 : 0.0;
        renderer.render(&p, QRectF(x, y, actual.width(), actual.height()));
    }
    pm = QPixmap::fromImage(img);
    if (!pm.isNull()) {
        QPixmapCache::insert(key, pm);
    }
    return pm;
}

QSize CvIconEngine::actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    if (d->addedPixmaps) {
        const QPixmap pm = d->addedPixmaps->value(CvIconEnginePrivate::hashKey(mode, state));
        if (!pm.isNull() && pm.size() == size) {
            return size;
        }
    }
    // A rendered SVG fills the whole requested size, margins included, so that size comes back; an
    // empty size means there is nothing to show.
    const QPixmap pm = pixmap(size, mode, state);
    return pm.isNull() ? QSize() : pm.size();
}

void CvIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
    QSize size = rect.size();
    // On a device with ratio 1.5, a 16 by 16 rect asks for 24 by 24 pixels and draws them into the
    // same rect, which keeps the icon sharp.
    if (QPaintDevice* device = painter->device()) {
        const double ratio = device->devicePixelRatio();
        size = QSize(int(std::lround(size.width() * ratio)), int(std::lround(size.height() * ratio)));
    }
    painter->drawPixmap(rect, pixmap(size, mode, state));
}

}  // namespace Cv
