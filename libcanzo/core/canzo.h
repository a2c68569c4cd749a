#ifndef CV_CANZO_H
#define CV_CANZO_H

#include <QColor>
#include <QObject>
#include <QString>
#include <vector>

class QFont;
class QFontMetricsF;
class QRectF;

namespace Cv {

class CvStyle;
class CvPaintDevice;
class Sequencer;

// Layout coordinates are dots of 1/360 inch.
constexpr double DPI = 360.0;
constexpr double INCH = 25.4;
constexpr double DPMM = DPI / INCH;

// One row of the error table; code 0 has neither group nor message.
struct CanzoError {
    int no;
    const char* group;
    const char* txt;
};

// The engine's global settings: static members only, never instantiated.
class Canzo
{
    Q_GADGET

public:
    enum class DirectionH : char {
        AUTO, LEFT, RIGHT
    };
    Q_ENUM(DirectionH)

    enum class OrnamentStyle : char {
        DEFAULT, BAROQUE
    };
    Q_ENUM(OrnamentStyle)

    Canzo() = delete;

    static void init();
    static bool readDefaultStyle(const QString& file);
    static void defaultStyleForPartsHasChanged();

    static const char* errorMessage();
    static const char* errorGroup();

    static CvPaintDevice* paintDevice();
    // The metrics of font on paintDevice(); when not onPaintDevice, those of
    // a font made anew (not set for a device) at its own resolution, as
    // QFontMetricsF(font) measures them.
    static QFontMetricsF fontMetrics(const QFont& font, bool onPaintDevice = true);
    // fontMetrics(font).horizontalAdvance(text) and tightBoundingRect(text).
    static double textWidth(const QFont& font, const QString& text);
    static QRectF textTightRect(const QFont& font, const QString& text);

    static int division;
    static int sampleRate;
    static double pixelRatio;
    static double horizontalPageGapOdd;
    static double horizontalPageGapEven;
    static double verticalPageGap;
    static bool useFallbackFont;
    static bool showCorruptedMeasures;

    static CvStyle _defaultStyle;
    static CvStyle _baseStyle;
    static CvStyle* _defaultStyleForParts;
    static QString _globalShare;

    static int _error;
    static std::vector<CanzoError> errorList;
    static QString lastError;

    static QColor selectColor[4];
    static QColor defaultColor;
    static QColor dropColor;
    static QColor layoutBreakColor;
    static QColor frameMarginColor;
    static QColor bgColor;

    static int defaultPlayDuration;
    static bool warnPitchRange;
    static int pedalEventsMinTicks;
    static bool playRepeats;
    static bool panPlayback;
    static int playbackSpeedIncrement;
    static bool harmonyPlayDisableCompatibility;
    static bool harmonyPlayDisableNew;

    static double nudgeStep;
    static double nudgeStep10;
    static double nudgeStep50;
    static int _hRaster;
    static int _vRaster;
    static bool _verticalOrientation;
    static int mtcType;

    static Sequencer* seq;
    static CvPaintDevice* _paintDevice;

    static bool svgPrinting;
    static bool pdfPrinting;
    static bool noImages;
    static bool noExcerpts;
    static bool noGui;
    // Layouts prepare only what playback reads (Score::layoutForPlayback):
    // set while a score is converted to sound files alone.
    static bool playbackLayoutOnly;
    // Part scores give back what only drawing their pages or laying their
    // systems out again reads, once laid out (Score::freePageDetails): set
    // while a score is converted to outputs that show no part's pages.
    static bool partPagesUnread;
    // What a reader leaves in lastError after a score it read without a
    // fault is read by nobody: set while a batch run converts a score, each
    // output clearing the message first.
    static bool readMessageUnread;
    static bool saveTemplateMode;
    static bool testMode;
    static bool debugMode;

    static bool showSegmentShapes;
    static bool showSkylines;
    static bool showMeasureShapes;
    static bool showBoundingRect;
    static bool showSystemBoundingRect;
    static bool noHorizontalStretch;
    static bool noVerticalStretch;
};

}  // namespace Cv

#endif
