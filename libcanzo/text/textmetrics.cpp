// Text measured on the main thread. Qt looks a font made anew up in its font
// database at the first measure, and shapes a text anew at every measure;
// layouts measure the same few fonts and texts (chord names, syllables,
// numbers) many times. So the main thread keeps each font it measures, as
// set for the paint device or for none, and on the device the widths and
// tight rectangles of its texts. A font added to or removed from the
// database, from any thread, throws them all away; other threads measure
// as Qt does.

#include <atomic>

#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QRectF>
#include <QThread>

#include "core/canzo.h"
#include "core/cvpaintdevice.h"

namespace Cv {

namespace {

struct KeptFont {
    QFont font;
    QHash<QString, double> widths;
    QHash<QString, QRectF> tightRects;
};

// Texts kept for one font at most; then they are measured afresh.
constexpr int maxTexts = 4096;
// Fonts kept at most.
constexpr int maxFonts = 1024;

std::atomic<unsigned> fontDatabaseChanges { 0 };

// by font, as set for the paint device [1] or for none [0]
QHash<QFont, KeptFont>* kept[2] = { nullptr, nullptr };
// the application the fonts were kept under, and whether it has fonts
QCoreApplication* keptUnder = nullptr;
bool guiApplication = false;
unsigned keptChanges = 0;

void dropKept()
{
    for (QHash<QFont, KeptFont>*& k : kept) {
        delete k;
        k = nullptr;
    }
}

// Gone with the application, before its font engines.
void dropApplication()
{
    dropKept();
    keptUnder = nullptr;
}

// The font kept for font on device (or none); null off the main thread.
KeptFont* keptFont(const QFont& font, QPaintDevice* device)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) {
        return nullptr;
    }
    if (app != keptUnder) {
        dropKept();
        keptUnder = app;
        QGuiApplication* gui = qobject_cast<QGuiApplication*>(app);
        guiApplication = gui != nullptr;
        if (gui) {
            // emitted in the thread that changed the database
            QObject::connect(gui, &QGuiApplication::fontDatabaseChanged, [] { ++fontDatabaseChanges; });
        }
        keptChanges = fontDatabaseChanges.load();
        qAddPostRoutine(dropApplication);
    }
    if (!guiApplication) {
        return nullptr;
    }
    const unsigned changes = fontDatabaseChanges.load();
    if (changes != keptChanges) {
        dropKept();
        keptChanges = changes;
    }
    QHash<QFont, KeptFont>*& fonts = kept[device ? 1 : 0];
    if (!fonts) {
        fonts = new QHash<QFont, KeptFont>;
    }
    auto it = fonts->find(font);
    if (it == fonts->end()) {
        if (fonts->size() >= maxFonts) {
            fonts->clear();
        }
        it = fonts->insert(font, KeptFont { device ? QFont(font, device) : font, {}, {} });
    }
    return &*it;
}

}  // namespace

QFontMetricsF Canzo::fontMetrics(const QFont& font, bool onPaintDevice)
{
    QPaintDevice* device = onPaintDevice ? paintDevice() : nullptr;
    const KeptFont* k = keptFont(font, device);
    const QFont& f = k ? k->font : font;
    return device ? QFontMetricsF(f, device) : QFontMetricsF(f);
}

namespace {

// measure(metrics) of text in font on the paint device, kept in the kept
// font's table of that measure.
template <typename T, typename Measure>
T keptMeasure(const QFont& font, const QString& text, QHash<QString, T> KeptFont::*table, Measure measure)
{
    CvPaintDevice* device = Canzo::paintDevice();
    KeptFont* k = keptFont(font, device);
    if (!k) {
        return measure(QFontMetricsF(font, device));
    }
    QHash<QString, T>& kept = k->*table;
    auto it = kept.constFind(text);
    if (it != kept.constEnd()) {
        return *it;
    }
    if (kept.size() >= maxTexts) {
        kept.clear();
    }
    const T value = measure(QFontMetricsF(k->font, device));
    kept.insert(text, value);
    return value;
}

}  // namespace

double Canzo::textWidth(const QFont& font, const QString& text)
{
    return keptMeasure(font, text, &KeptFont::widths,
                       [&text](const QFontMetricsF& fm) { return fm.horizontalAdvance(text); });
}

QRectF Canzo::textTightRect(const QFont& font, const QString& text)
{
    return keptMeasure(font, text, &KeptFont::tightRects,
                       [&text](const QFontMetricsF& fm) { return fm.tightBoundingRect(text); });
}

}  // namespace Cv
