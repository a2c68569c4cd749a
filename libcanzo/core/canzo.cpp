// Engine start-up: Canzo::init registers value types and converters, finds the
// share folder, sets the colours, reads the user's default and part styles,
// registers the embedded text fonts and builds the score fonts, staff types,
// drum set and figured-bass fonts. It runs once; later calls return at once.

#include "canzo.h"

#include <cstdlib>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QResource>

#include "notes/beam.h"
#include "cvpaintdevice.h"
#include "instruments/drumset.h"
#include "notes/durationtype.h"
#include "text/figuredbass.h"
#include "text/figuredbassitem.h"
#include "fraction.h"
#include "notes/notehead.h"
#include "prefs/preferences.h"
#include "property.h"
#include "file/resources.h"
#include "symbols/scorefont.h"
#include "spatium.h"
#include "style/stafftype.h"
#include "style/style.h"

namespace Cv {

// Each row holds the number kept in _error, a short group code and the message. QT_TRANSLATE_NOOP
// only marks a message for translation in the context "error"; the table itself keeps the
// untranslated text. Row 0 stands for no error and has null for both strings.
static const CanzoError errorTable[] = {
    { 0,  nullptr, nullptr },
    { 1,  "s1", QT_TRANSLATE_NOOP("error", "No note selected:\nPlease select a note and retry") },
    { 2,  "s2", QT_TRANSLATE_NOOP("error", "No chord/rest selected:\nPlease select a chord or rest and retry") },
    { 3,  "s3", QT_TRANSLATE_NOOP("error", "No note or lyrics selected:\nPlease select a note or lyrics and retry") },
    { 4,  "s4", QT_TRANSLATE_NOOP("error", "No note or rest selected:\nPlease select a note or rest and retry") },
    { 5,  "s5", QT_TRANSLATE_NOOP("error", "No flippable element selected:\nPlease select an element that can be flipped and retry") },
    { 6,  "s6", QT_TRANSLATE_NOOP("error", "No staff selected:\nPlease select one or more staves and retry") },
    { 7,  "s7", QT_TRANSLATE_NOOP("error", "No note or figured bass selected:\nPlease select a note or figured bass and retry") },
    { 8,  "t1", QT_TRANSLATE_NOOP("error", "Cannot insert chord/rest in tuplet") },
    { 9,  "t2", QT_TRANSLATE_NOOP("error", "Cannot split tuplet") },
    { 10, "m1", QT_TRANSLATE_NOOP("error", "Cannot split measure here:\nFirst beat of measure") },
    { 11, "m2", QT_TRANSLATE_NOOP("error", "Cannot split measure here:\nCannot split tuplet") },
    { 12, "p1", QT_TRANSLATE_NOOP("error", "No destination to paste") },
    { 13, "p2", QT_TRANSLATE_NOOP("error", "Cannot paste into tuplet") },
    { 14, "p3", QT_TRANSLATE_NOOP("error", "Tuplet cannot cross barlines") },
    { 15, "p4", QT_TRANSLATE_NOOP("error", "Cannot paste in local time signature") },
    { 16, "p5", QT_TRANSLATE_NOOP("error", "Cannot paste in tremolo") },
    { 17, "p6", QT_TRANSLATE_NOOP("error", "Nothing to paste") },
    { 18, "p7", QT_TRANSLATE_NOOP("error", "Destination is not a chord or rest") },
    { 19, "l1", QT_TRANSLATE_NOOP("error", "Cannot change local time signature:\nMeasure is not empty") },
    { 20, "c1", QT_TRANSLATE_NOOP("error", "Cannot change time signature in front of a corrupted measure") },
};

int Canzo::division = 480;
int Canzo::sampleRate = 44100;
double Canzo::pixelRatio = 0.8;
double Canzo::horizontalPageGapOdd = 50.0;
double Canzo::horizontalPageGapEven = 1.0;
double Canzo::verticalPageGap = 5.0;
bool Canzo::useFallbackFont = true;
bool Canzo::showCorruptedMeasures = true;

// init loads the user's style file into _defaultStyle, while _baseStyle gets no file there and
// keeps the built-in values.
CvStyle Canzo::_defaultStyle;
CvStyle Canzo::_baseStyle;
// Stays null unless init can open a part style file, so null has to be handled as "no separate
// style for parts".
CvStyle* Canzo::_defaultStyleForParts = nullptr;
// Ends in a slash, because users such as ChordList::read append "styles/" to it directly.
QString Canzo::_globalShare;

// The number of the current error, which errorMessage and errorGroup look up in errorList.
int Canzo::_error = 0;
// Copied from errorTable during static initialisation. The table holds only constants and stands
// above this line, so it is complete by then.
std::vector<CanzoError> Canzo::errorList(std::begin(errorTable), std::end(errorTable));
QString Canzo::lastError;

// This and the colours below are invalid QColor values until init sets them.
QColor Canzo::selectColor[4];
QColor Canzo::defaultColor;
QColor Canzo::dropColor;
QColor Canzo::layoutBreakColor;
QColor Canzo::frameMarginColor;
QColor Canzo::bgColor;

// The zero and false values of this and several playback settings below hold only until init runs;
// it sets this one to 300, for example, and turns playRepeats on.
int Canzo::defaultPlayDuration = 0;
bool Canzo::warnPitchRange = false;
int Canzo::pedalEventsMinTicks = 0;
bool Canzo::playRepeats = false;
bool Canzo::panPlayback = false;
int Canzo::playbackSpeedIncrement = 0;
bool Canzo::harmonyPlayDisableCompatibility = false;
bool Canzo::harmonyPlayDisableNew = false;

double Canzo::nudgeStep = 0.0;
double Canzo::nudgeStep10 = 0.0;
double Canzo::nudgeStep50 = 0.0;
int Canzo::_hRaster = 0;
int Canzo::_vRaster = 0;
bool Canzo::_verticalOrientation = false;
int Canzo::mtcType = 0;

Sequencer* Canzo::seq = nullptr;
// Created by the first call of paintDevice; use that method rather than this pointer, which is
// null before.
CvPaintDevice* Canzo::_paintDevice = nullptr;

bool Canzo::svgPrinting = false;
bool Canzo::pdfPrinting = false;
bool Canzo::noImages = false;
bool Canzo::noExcerpts = false;
bool Canzo::noGui = false;
bool Canzo::playbackLayoutOnly = false;
bool Canzo::partPagesUnread = false;
bool Canzo::readMessageUnread = false;
bool Canzo::saveTemplateMode = false;
// Has to be set before init to have its full effect: init then leaves out both user style files,
// so results do not depend on the user's preferences. It also lets loadTextFonts go on after a
// font that fails to load.
bool Canzo::testMode = false;
bool Canzo::debugMode = false;

bool Canzo::showSegmentShapes = false;
bool Canzo::showSkylines = false;
bool Canzo::showMeasureShapes = false;
bool Canzo::showBoundingRect = false;
bool Canzo::showSystemBoundingRect = false;
bool Canzo::noHorizontalStretch = false;
bool Canzo::noVerticalStretch = false;

// registerConverter takes a function, and a constructor has no address to pass, hence this
// wrapper.
static Spatium doubleToSpatium(double d)
{
    return Spatium(d);
}

// Makes the value types known to Qt so that a QVariant can hold and convert them. Registering the
// same converter a second time fails, and each failure here ends the program through qFatal, so
// this must run only once; the guard in init sees to that.
static void registerMetaTypes()
{
    qRegisterMetaType<Spatium>("Spatium");
    if (!QMetaType::registerConverter<Spatium, double>(&Spatium::toDouble)) {
        qFatal("registerConverter Spatium::toDouble failed");
    }
    if (!QMetaType::registerConverter<double, Spatium>(&doubleToSpatium)) {
        qFatal("registerConverter doubleToSpatium failed");
    }

    qRegisterMetaType<TDuration::DurationType>("ValueType");
    qRegisterMetaType<Canzo::DirectionH>("DirectionH");
    qRegisterMetaType<NoteHead::Type>("NoteHeadType");
    qRegisterMetaType<Beam::Mode>("BeamMode");
    qRegisterMetaType<FiguredBassItem::Modifier>("FiguredBassItem::Modifier");
    qRegisterMetaType<FiguredBassItem::Parenthesis>("FiguredBassItem::Parenthesis");
    qRegisterMetaType<FiguredBassItem::ContLine>("FiguredBassItem::ContLine");

    // Registered under both spellings, so a lookup by type name finds the type with or without the
    // namespace.
    qRegisterMetaType<Fraction>("Fraction");
    qRegisterMetaType<Fraction>("Cv::Fraction");
    // One direction only: a Fraction converts to text, but no converter from text is registered
    // here.
    if (!QMetaType::registerConverter<Fraction, QString>(&Fraction::toString)) {
        qFatal("registerConverter Fraction::toString failed");
    }
    registerPropertyTypes();
}

// The text fonts the build ships. Registering a font is costly, so they are
// registered when text is first measured (see paintDevice()).
static void loadTextFonts()
{
    static const char* const fonts[] = {
        ":/fonts/FreeSans.ttf",
        ":/fonts/FreeSerif.ttf",
        ":/fonts/FreeSerifBold.ttf",
        ":/fonts/FreeSerifItalic.ttf",
        ":/fonts/FreeSerifBoldItalic.ttf",
        ":/fonts/texgyre/texgyreschola-regular.otf",
        ":/fonts/texgyre/texgyreschola-bold.otf",
        ":/fonts/texgyre/texgyreschola-italic.otf",
        ":/fonts/texgyre/texgyreschola-bolditalic.otf",
        ":/fonts/bravura/Bravura.otf",
    };
    for (const char* font : fonts) {
        // Uncompressed resources are handed over without a copy.
        const QResource res(font);
        // fromRawData only points at the bytes, so they must stay in memory for as long as the
        // font is in use. A compressed resource would hand out its packed bytes, so it goes to Qt
        // by name, as does one that was not found, which then yields -1.
        const int id = res.isValid() && res.compressionAlgorithm() == QResource::NoCompression
                       ? QFontDatabase::addApplicationFontFromData(
                           QByteArray::fromRawData(reinterpret_cast<const char*>(res.data()), int(res.size())))
                       : QFontDatabase::addApplicationFont(font);
        if (id == -1) {
            // A font that cannot be registered ends the program, since text would be measured with
            // some other font. In test and debug mode it is passed over without a warning.
            if (!Canzo::testMode && !Canzo::debugMode) {
                qWarning("cannot load font <%s>", font);
                std::exit(-1);
            }
        }
    }
}

// The families that stand in for the ones the build does not have.
static void registerTextFontSubstitutions()
{
    // Each pair is the family asked for and the family used in its place; the right-hand names
    // have to be families that loadTextFonts registers.
    static const char* const substitutions[][2] = {
        { "Brisa",            "TeX Gyre Schola" },
        { "Campania",         "Bravura" },
        { "CantoJazz Text",   "Bravura" },
        { "Orvane Text",      "Bravura" },
        { "Bravura Text",     "Bravura" },
        { "Vuzovuvir Text",   "Bravura" },
        { "Canzo Text",       "Bravura" },
        { "Petaluma Text",    "Bravura" },
        { "Petaluma Script",  "Bravura" },
        { "canzoTab",         "FreeSerif" },
        { "canzo-BC",         "FreeSerif" },
        { "CanzoBC",          "FreeSerif" },
    };
    for (const auto& s : substitutions) {
        // Only the names are stored, so this can run in init although the fonts themselves are
        // registered later. Qt turns to the substitute when the family asked for is not available.
        QFont::insertSubstitution(s[0], s[1]);
    }
}

// The application object has to exist already, as the share folder is looked for relative to the
// program. The order matters: the share folder is known before the later steps run, and the
// default style is complete before the part style is copied from it.
void Canzo::init()
{
    static bool initialized = false;
    if (initialized) {
        return;
    }

    registerMetaTypes();

    // A program in /opt/canzo/bin looks in /opt/canzo/share/canzo-portable-3.6/ first; that folder
    // wins over the one set at build time.
    const QString portable = QCoreApplication::applicationDirPath() + "/../share/canzo-portable-3.6/";
    if (QDir(portable).exists()) {
        // cleanPath resolves the ".." and drops a closing slash, so the slash is put back.
        _globalShare = QDir::cleanPath(QDir(portable).absolutePath()) + "/";
    } else {
        _globalShare = CANZO_SHARE_DIR;
    }

    selectColor[0].setNamedColor("#0065BF");
    selectColor[1].setNamedColor("#007F00");
    selectColor[2].setNamedColor("#C53F00");
    selectColor[3].setNamedColor("#C31989");
    defaultColor = Qt::black;
    dropColor = QColor("#1778db");
    defaultPlayDuration = 300;
    warnPitchRange = true;
    pedalEventsMinTicks = 1;
    playRepeats = true;
    panPlayback = true;
    playbackSpeedIncrement = 5;
    lastError = "";
    layoutBreakColor = QColor("#A0A0A4");
    frameMarginColor = QColor("#A0A0A4");
    bgColor.setNamedColor("#dddddd");

    _baseStyle.precomputeValues();

    const QString defaultStyleFile = preferences.getString("score/style/defaultStyleFile");
    // Without a file name, or when the file cannot be opened, the built-in values stay and no
    // error is reported.
    if (!testMode && !defaultStyleFile.isEmpty()) {
        QFile f(defaultStyleFile);
        if (f.open(QIODevice::ReadOnly)) {
            _defaultStyle.load(&f, false);
            f.close();
        }
    }
    // Comes after the load, so that the computed values follow the style as loaded, and runs also
    // when no file was read.
    _defaultStyle.precomputeValues();

    const QString partStyleFile = preferences.getString("score/style/partStyleFile");
    if (!testMode && !partStyleFile.isEmpty()) {
        QFile f(partStyleFile);
        if (f.open(QIODevice::ReadOnly)) {
            // Starts from the user's default style, not from the built-in one, and loads the part
            // file on top of it.
            _defaultStyleForParts = new CvStyle(_defaultStyle);
            _defaultStyleForParts->load(&f, false);
            _defaultStyleForParts->precomputeValues();
        }
    }

    initResources();
    registerTextFontSubstitutions();

    initScoreFonts();
    StaffType::initStaffTypes();
    initDrumset();

    FiguredBass::readConfigFile(QString());

    initialized = true;
}

// Replaces the default style by the current one with the file loaded over it. Gives false for an
// empty name, a file that cannot be opened or a failed load.
bool Canzo::readDefaultStyle(const QString& file)
{
    if (file.isEmpty()) {
        return false;
    }
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        return false;
    }
    // Loads into a copy, so a file that fails halfway leaves the current default style as it was.
    CvStyle style = _defaultStyle;
    if (!style.load(&f, true)) {
        return false;
    }
    _defaultStyle = style;
    return true;
}

void Canzo::defaultStyleForPartsHasChanged()
{
}

// Searches by number, not by position. With _error at 13 the answer is "Cannot paste into tuplet",
// untranslated, so a caller that shows it has to translate it in the context "error". For 0 the
// answer is null.
const char* Canzo::errorMessage()
{
    for (const CanzoError& e : errorList) {
        if (e.no == _error) {
            return e.txt;
        }
    }
    return "Unknown error";
}

// Works like errorMessage but gives the short code, "p2" for 13; null for 0 and an empty string
// for a number not in the list.
const char* Canzo::errorGroup()
{
    for (const CanzoError& e : errorList) {
        if (e.no == _error) {
            return e.group;
        }
    }
    return "";
}

CvPaintDevice* Canzo::paintDevice()
{
    // The fonts are registered before the device exists, so nothing can be measured with it while
    // they are missing. Later calls return the same device and do not register the fonts again.
    if (!_paintDevice) {
        loadTextFonts();
        _paintDevice = new CvPaintDevice;
    }
    return _paintDevice;
}

}  // namespace Cv
