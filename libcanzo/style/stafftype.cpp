// Staff types and their presets. Tablature types name one of a few fret-mark
// fonts and one duration-symbol font; the descriptions below say which text
// each font draws for a fret, a bass-string prefix, a ghost note and each
// duration. Fret marks use ordinary text fonts; duration symbols are the
// metronome-note glyphs of the score font.

#include "stafftype.h"

#include <algorithm>

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

#include "core/canzo.h"
#include "notes/chord.h"
#include "notes/hook.h"
#include "notes/tremolo.h"
#include "core/cvpaintdevice.h"
#include "symbols/scorefont.h"
#include "model/score.h"
#include "model/segment.h"
#include "symid.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace Cv {

namespace {

// One choice of font for fret marks. The family goes to QFont, while displayName is the key that
// setFretFontName matches and that score files store.
struct FretFontDesc {
    const char* family;
    const char* displayName;
    double defaultSize;   // pt
    double defaultY;      // sp
    // The position in this string is the fret number. It has no j, so fret 8 is i and fret 9 is k;
    // the 25 letters cover frets 0 to 24.
    const char* letters;  // frets 0, 1, 2 ... in letter mode
    const char* ghost;
};

struct DurationFontDesc {
    const char* family;
    const char* displayName;
    double defaultSize;
    double defaultY;
};

// _fretFontIdx is a position in this table, and entry 0 is what an unknown font name falls back
// to.
const FretFontDesc fretFonts[] = {
    { "FreeSerif", "Serif", 10.0, 0.0, "abcdefghiklmnopqrstuvwxyz", "X" },
    { "FreeSans", "Sans", 9.0, 0.0, "abcdefghiklmnopqrstuvwxyz", "X" },
};

const DurationFontDesc durationFonts[] = {
    { "Bravura", "Bravura", 15.0, 0.0 },
};

// Both counts follow the tables, so adding a font needs no other change here.
constexpr int fretFontCount = int(sizeof(fretFonts) / sizeof(fretFonts[0]));
constexpr int durationFontCount = int(sizeof(durationFonts) / sizeof(durationFonts[0]));

// Mark of a note without a fret.
const char* const unknownFretMark = "?";
// Strings from this one down get one more slash each before their mark.
constexpr int firstBassString = 7;

// Metronome-note glyphs by duration type, V_LONG to V_1024TH; the font has
// none for the longest and shortest values.
const SymId durationSyms[] = {
    SymId::noSym, SymId::noSym, SymId::metNoteWhole, SymId::metNoteHalfUp,
    SymId::metNoteQuarterUp, SymId::metNote8thUp, SymId::metNote16thUp, SymId::metNote32ndUp,
    SymId::metNote64thUp, SymId::metNote128thUp, SymId::noSym, SymId::noSym, SymId::noSym,
};

// Gives the text that draws a symbol in the score font, or an empty string when there is no symbol
// or the table has no code for it. Callers can append the result without testing it.
QString symText(SymId id)
{
    if (id == SymId::noSym) {
        return QString();
    }
    const uint code = ScoreFont::_mainSymCodeTable[size_t(id)];
    return code ? QString::fromUcs4(&code, 1) : QString();
}

}  // namespace

// Shared by all staff types and empty until initStaffTypes runs. The preset methods return
// pointers into it, so filling it again changes what those pointers refer to.
std::vector<StaffType> StaffType::_presets;

StaffType::StaffType(StaffGroup group, const QString& xmlName, const QString& name, int lines,
                     Spatium lineDistance)
    : _group(group), _xmlName(xmlName), _name(name), _lines(lines), _lineDistance(lineDistance)
{
}

const char* StaffType::groupName(StaffGroup g)
{
    switch (g) {
    case StaffGroup::PERCUSSION: return "Percussion";
    case StaffGroup::TAB: return "Tablature";
    case StaffGroup::STANDARD: break;
    }
    return "Standard";
}

// The vertical offset of fret marks depends on this choice, so the cached metrics are dropped and
// measured again on the next setFretMetrics. Setting the member directly would leave the old
// offset in use.
void StaffType::setOnLines(bool v)
{
    _onLines = v;
    _fretMetricsValid = false;
}

// Digits and letters have different boxes, so the sample text has to be measured again.
void StaffType::setUseNumbers(bool v)
{
    _useNumbers = v;
    _fretMetricsValid = false;
}

void StaffType::setFretFontSize(double pt)
{
    _fretFontSize = pt;
    _fretMetricsValid = false;
}

QString StaffType::durationFontName() const
{
    return QString::fromLatin1(durationFonts[_durationFontIdx].displayName);
}

// Starting from index 0 makes an unknown name select the first font instead of keeping the
// previous one. The fret metrics stay valid because they don't depend on the duration font.
void StaffType::setDurationFontName(const QString& name)
{
    _durationFontIdx = 0;
    for (int i = 0; i < durationFontCount; ++i) {
        if (name == QLatin1String(durationFonts[i].displayName)) {
            _durationFontIdx = i;
        }
    }
}

QString StaffType::fretFontName() const
{
    return QString::fromLatin1(fretFonts[_fretFontIdx].displayName);
}

// An unknown name selects the first font, as for durations, but here the cached fret box belongs
// to the old font and must be dropped.
void StaffType::setFretFontName(const QString& name)
{
    _fretFontIdx = 0;
    for (int i = 0; i < fretFontCount; ++i) {
        if (name == QLatin1String(fretFonts[i].displayName)) {
            _fretFontIdx = i;
        }
    }
    _fretMetricsValid = false;
}

// Returns a reference, so the strings must outlive the call: the list is static and built once, in
// the order of fretFonts, which lets the same index serve both.
const QString& StaffType::fretFontFamily() const
{
    static const QStringList families = [] {
        QStringList l;
        for (const FretFontDesc& d : fretFonts) {
            l.append(QString::fromLatin1(d.family));
        }
        return l;
    }();
    return families[_fretFontIdx];
}

const QString& StaffType::durationFontFamily() const
{
    static const QStringList families = [] {
        QStringList l;
        for (const DurationFontDesc& d : durationFonts) {
            l.append(QString::fromLatin1(d.family));
        }
        return l;
    }();
    return families[_durationFontIdx];
}

// The names come in table order, so a name's position in the list is also the idx that fontData
// expects.
QStringList StaffType::fontNames(bool bDuration)
{
    QStringList l;
    if (bDuration) {
        for (const DurationFontDesc& d : durationFonts) {
            l.append(QString::fromLatin1(d.displayName));
        }
    } else {
        for (const FretFontDesc& d : fretFonts) {
            l.append(QString::fromLatin1(d.displayName));
        }
    }
    return l;
}

// Each output pointer may be null when the caller doesn't want that value. With an index out of
// range the method returns false and leaves the outputs as they were.
bool StaffType::fontData(bool bDuration, int idx, QString* family, QString* displayName, double* size,
                         double* yOffset)
{
    const int count = bDuration ? durationFontCount : fretFontCount;
    if (idx < 0 || idx >= count) {
        return false;
    }
    const char* fam = bDuration ? durationFonts[idx].family : fretFonts[idx].family;
    const char* name = bDuration ? durationFonts[idx].displayName : fretFonts[idx].displayName;
    if (family) {
        *family = QString::fromLatin1(fam);
    }
    if (displayName) {
        *displayName = QString::fromLatin1(name);
    }
    if (size) {
        *size = bDuration ? durationFonts[idx].defaultSize : fretFonts[idx].defaultSize;
    }
    if (yOffset) {
        *yOffset = bDuration ? durationFonts[idx].defaultY : fretFonts[idx].defaultY;
    }
    return true;
}

// The box of the digits (or letters) gives the height and top; on lines the
// text is centred on the line, else it sits just above it.
void StaffType::setFretMetrics() const
{
    // Measuring text is done only after a change of font, size, digits or placement. The results
    // are a cache, which is how a const method can store them.
    if (_fretMetricsValid) {
        return;
    }
    QFont f(fretFontFamily());
    f.setPointSizeF(_fretFontSize);
    const QFontMetricsF fm = Canzo::fontMetrics(f);
    // The whole set of marks is measured rather than one fret's text, so all frets share one
    // height and one baseline.
    const QString sample = _useNumbers ? QStringLiteral("0123456789")
                                       : QString::fromLatin1(fretFonts[_fretFontIdx].letters);
    const QRectF bb = fm.tightBoundingRect(sample);
    _fretBoxH = bb.height();
    // Take a box from -7 to 0, as y grows downwards. On the line the offset is 3.5 and the text
    // spans -3.5 to 3.5; above it the offset is -1.05, which leaves a gap of 15 percent of the
    // height below the text.
    _fretYOffset = _onLines ? -(bb.top() + bb.height() * 0.5) : -(bb.bottom() + bb.height() * 0.15);
    // Uses the offset just computed, so it has to follow it: this is the top of the box after the
    // shift.
    _fretBoxY = bb.top() + _fretYOffset;
    _fretMetricsValid = true;
}

// The tests run in order of precedence: a missing fret gives the question mark even for a ghost
// note, and a ghost note hides its fret. Both return before the bass-string slashes are added.
QString StaffType::fretString(int fret, int string, bool ghost) const
{
    if (fret == FRET_NONE) {
        return QString::fromLatin1(unknownFretMark);
    }
    const FretFontDesc& d = fretFonts[_fretFontIdx];
    if (ghost) {
        return QString::fromLatin1(d.ghost);
    }
    QString text;
    const int nLetters = int(qstrlen(d.letters));
    // Letter mode falls back to digits for a fret outside the letters, so fret 25 is written as
    // 25. The test also keeps the index into letters in range.
    if (_useNumbers || fret < 0 || fret >= nLetters) {
        text = QString::number(fret);
    } else {
        text = QChar::fromLatin1(d.letters[fret]);
    }
    if (string >= firstBassString) {
        // String 7 gets one slash and string 9 gets three, so fret 0 on string 9 in letter mode
        // reads ///a.
        text.prepend(QString(string - firstBassString + 1, QLatin1Char('/')));
    }
    return text;
}

// Joins the note glyph and one dot glyph per augmentation dot. The type is used as an index into
// durationSyms, so the table must keep the order of the enum; a type beyond it gives an empty
// string.
QString StaffType::durationString(TDuration::DurationType type, int dots) const
{
    const int i = int(type);
    if (i < 0 || i >= int(sizeof(durationSyms) / sizeof(durationSyms[0]))) {
        return QString();
    }
    QString s = symText(durationSyms[i]);
    const QString dot = symText(SymId::metAugmentationDot);
    for (int k = 0; k < dots; ++k) {
        s += dot;
    }
    return s;
}

int StaffType::physStringToVisual(int strg) const
{
    if (strg < 0 || strg >= _lines) {
        return strg;
    }
    return _upsideDown ? _lines - 1 - strg : strg;
}

// The same mirroring undoes itself, so this is the exact inverse of physStringToVisual, including
// the numbers passed through unchanged.
int StaffType::visualStringToPhys(int line) const
{
    if (line < 0 || line >= _lines) {
        return line;
    }
    return _upsideDown ? _lines - 1 - line : line;
}

double StaffType::physStringToYOffset(int strg) const
{
    const int line = physStringToVisual(strg);
    double y = line * _lineDistance.val();
    if (!_onLines) {
        y -= _lineDistance.val() * 0.5;
    }
    return y + _yoffset.val();
}

void StaffType::drawInputStringMarks(QPainter* p, int string, int voice, const QRectF& rect) const
{
    // The voice is an index into the selection colours, so it is checked before use. The string is
    // tested only for being negative, since the caller's rect already says where to draw.
    if (_group != StaffGroup::TAB || string < 0 || voice < 0 || voice >= VOICES) {
        return;
    }
    const double y = rect.center().y();
    p->save();
    // The pen is an eighth of the rectangle's height, so the mark scales with the view. save and
    // restore keep this pen from leaking into later drawing.
    p->setPen(QPen(Canzo::selectColor[voice], rect.height() / 8.0, Qt::SolidLine, Qt::FlatCap));
    p->drawLine(QLineF(rect.left(), y, rect.right(), y));
    p->restore();
}

int StaffType::numOfTabLedgerLines(int string) const
{
    if (_onLines) {
        if (string < _lines) {
            return 0;
        }
        // With six lines, string 6 needs one line and string 7 two; from there on the count stays
        // at two.
        return string - _lines + 1 > 2 ? 2 : string - _lines + 1;
    }
    // between the lines the string below the last line needs one line
    if (string < _lines - 1) {
        return 0;
    }
    return string - _lines + 2 > 2 ? 2 : string - _lines + 2;
}

// Works in spaces and only ever lengthens the stem after the short half-note case: each later step
// takes the maximum of its own need and the length so far. A null chord gives the plain length of
// 3.
double StaffType::chordStemLength(const Chord* chord) const
{
    double len = 3.0;
    // a half note's short stem: half a quarter's, so that the two differ at a glance
    if (chord && _minimStyle == TablatureMinimStyle::SHORTER && !_stemsThrough
        && chord->actualDurationType().type() == TDuration::DurationType::V_HALF) {
        len = 1.5;
    }
    // a flag hangs from the stem's end: the stem shows half a space past it,
    // so a long flag neither covers the whole stem nor reaches the staff
    const int hooks = chord ? chord->actualDurationType().hooks() : 0;
    // Zero when there is no chord; the tests for sp above zero below keep it from being used as a
    // divisor.
    const double sp = chord ? chord->spatium() : 0.0;
    double flagHeight = 0.0;
    if (hooks > 0 && !chord->beam() && !_stemsThrough) {
        // The sign of the index chooses the flag drawing: positive for stems up, negative for
        // stems down.
        const QRectF flag = chord->symBbox(Hook::symIdForHookIndex(chord->up() ? hooks : -hooks));
        if (sp > 0.0) {
            flagHeight = flag.height() / sp;
            // A flag 3.2 spaces high asks for 3.7, so the stem grows from 3; one 2 spaces high
            // leaves it at 3.
            len = std::max(len, flagHeight + 0.5);
        }
    }
    // a tremolo's strokes stand on the stem, clear of its start and of the
    // beam or the flag at its end
    const Tremolo* tremolo = chord ? chord->tremolo() : nullptr;
    if (tremolo && !tremolo->twoNotes() && !_stemsThrough && sp > 0.0) {
        const Score* score = chord->score();
        const double beamWidth = score->styleV(Sid::beamWidth).value<Spatium>().val();
        // The first beam takes its width, each further one its width plus the gap. With beamWidth
        // 0.5 and beamDistance 0.5, three beams take 0.5 + 2 * 0.75 = 2.
        const double beams = chord->beam() && hooks > 0
                             ? beamWidth + (hooks - 1) * beamWidth * (1.0 + score->styleD(Sid::beamDistance))
                             : 0.0;
        const double clear = Tremolo::tabStemClearance;
        // From start to end: clearance, strokes, clearance, then beams or flag. At most one of
        // those last two is above zero, because flagHeight is measured only for a chord without a
        // beam.
        len = std::max(len, clear + tremolo->basePath().boundingRect().height() / sp + clear + std::max(beams, flagHeight));
    }
    return len;
}

// Through the staff the stem leaves the string farthest from its end;
// beside the staff it starts a space off the outer line, or off the row of
// rhythm its voice stands past.
QPointF StaffType::chordStemPos(const Chord* chord) const
{
    const double ld = _lineDistance.val();
    if (_stemsThrough) {
        // String numbers grow downwards, so an up stem starts at the chord's lowest string and a
        // down stem at its highest.
        return QPointF(0.75, (chord->up() ? chord->downString() : chord->upString()) * ld);
    }
    const double row = chord->tabRhythmRow();
    return QPointF(0.75, chord->up() ? -1.0 - row : (_lines - 1) * ld + 1.0 + row);
}

// Gives the end of the chord nearest the beam when stems run through the staff, which is the
// opposite string to the one in chordStemPos. Beside the staff there is no such difference and
// both methods agree.
QPointF StaffType::chordStemPosBeam(const Chord* chord) const
{
    const double ld = _lineDistance.val();
    if (_stemsThrough) {
        return QPointF(0.75, (chord->up() ? chord->upString() : chord->downString()) * ld);
    }
    return chordStemPos(chord);
}

namespace {

enum class TabStyle { SIMPLE, COMMON, FULL, FRENCH, ITALIAN };

// Sets what the tablature presets share, then lets the style override it. The switch has to come
// last: SIMPLE keeps showBackTied on, for example, while COMMON turns it off again.
StaffType tabPreset(const char* xmlName, const char* name, int strings, TabStyle style)
{
    StaffType st(StaffGroup::TAB, QString::fromLatin1(xmlName), QString::fromLatin1(name), strings,
                 Spatium(1.5));
    st.setGenClef(true);
    st.setShowBarlines(true);
    st.setGenTimesig(false);
    st.setGenKeysig(false);
    st.setShowLedgerLines(false);
    st.setOnLines(true);
    st.setUseNumbers(true);
    st.setLinesThrough(false);
    st.setShowBackTied(true);
    switch (style) {
    case TabStyle::SIMPLE:
        // No stems and no duration symbols: this style shows fret marks without rhythm.
        st.setStemless(true);
        st.setGenDurations(false);
        break;
    case TabStyle::COMMON:
        st.setStemless(false);
        st.setStemsDown(true);
        // Stems stand beside the staff here, which is also what lets chordStemLength shorten a
        // half note's stem.
        st.setStemsThrough(false);
        st.setMinimStyle(TablatureMinimStyle::SHORTER);
        st.setShowBackTied(false);
        break;
    case TabStyle::FULL:
        st.setStemless(false);
        st.setStemsDown(true);
        // With stems through the staff the shortened half note doesn't apply, so half notes are
        // told apart by a slash instead.
        st.setStemsThrough(true);
        st.setMinimStyle(TablatureMinimStyle::SLASHED);
        st.setShowRests(true);
        break;
    case TabStyle::FRENCH:
    case TabStyle::ITALIAN:
        st.setStemless(false);
        st.setGenDurations(true);
        st.setStemsDown(false);
        st.setSymbolRepeat(TablatureSymbolRepeat::NEVER);
        // The two historic styles differ only in these settings. Italian uses digits on the lines
        // with the strings drawn in reverse order; French uses letters between the lines in the
        // normal order.
        st.setUseNumbers(style == TabStyle::ITALIAN);
        st.setOnLines(style == TabStyle::ITALIAN);
        st.setUpsideDown(style == TabStyle::ITALIAN);
        st.setLinesThrough(style == TabStyle::ITALIAN);
        st.setShowBackTied(false);
        break;
    }
    return st;
}

}  // namespace

// Other code refers to some presets by index: 0 standard, 3 five-line
// percussion, 5 common six-string and 8 common four-string tablature.
void StaffType::initStaffTypes()
{
    // Percussion staves have no key signature; everything else stays as in a default staff type
    // with the given number of lines.
    auto perc = [](const char* xmlName, const char* name, int lines) {
        StaffType st(StaffGroup::PERCUSSION, QString::fromLatin1(xmlName), QString::fromLatin1(name), lines);
        st.setGenKeysig(false);
        return st;
    };
    // New entries belong at the end, so that existing indexes keep their meaning. The first name
    // of an entry is also its key in score files, through presetFromXmlName, so changing it would
    // break the lookup for files that hold the old one.
    _presets = {
        StaffType(),
        perc("perc1Line", "Perc. 1 line", 1),
        perc("perc3Line", "Perc. 3 lines", 3),
        perc("perc5Line", "Perc. 5 lines", 5),
        tabPreset("tab6StrSimple", "Tab. 6-str. simple", 6, TabStyle::SIMPLE),
        tabPreset("tab6StrCommon", "Tab. 6-str. common", 6, TabStyle::COMMON),
        tabPreset("tab6StrFull", "Tab. 6-str. full", 6, TabStyle::FULL),
        tabPreset("tab4StrSimple", "Tab. 4-str. simple", 4, TabStyle::SIMPLE),
        tabPreset("tab4StrCommon", "Tab. 4-str. common", 4, TabStyle::COMMON),
        tabPreset("tab4StrFull", "Tab. 4-str. full", 4, TabStyle::FULL),
        tabPreset("tab5StrSimple", "Tab. 5-str. simple", 5, TabStyle::SIMPLE),
        tabPreset("tab5StrCommon", "Tab. 5-str. common", 5, TabStyle::COMMON),
        tabPreset("tab5StrFull", "Tab. 5-str. full", 5, TabStyle::FULL),
        tabPreset("tabUkulele", "Tab. ukulele", 4, TabStyle::COMMON),
        tabPreset("tabBalajka", "Tab. balalaika", 3, TabStyle::COMMON),
        tabPreset("tabDulcimer", "Tab. dulcimer", 3, TabStyle::COMMON),
        tabPreset("tab6StrItalian", "Tab. 6-str. Italian", 6, TabStyle::ITALIAN),
        tabPreset("tab6StrFrench", "Tab. 6-str. French", 6, TabStyle::FRENCH),
        tabPreset("tab7StrCommon", "Tab. 7-str. common", 7, TabStyle::COMMON),
        tabPreset("tab8StrCommon", "Tab. 8-str. common", 8, TabStyle::COMMON),
    };
}

// Compares what shapes the staff and its contents. Names and fonts are left to operator==, while
// size, visibility, colour and vertical offset take part in neither comparison.
bool StaffType::isSameStructure(const StaffType& st) const
{
    if (st._group != _group || st._lines != _lines || st._stepOffset != _stepOffset
        || st._lineDistance.val() != _lineDistance.val() || st._genClef != _genClef || st._showBarlines != _showBarlines
        || st._stemless != _stemless || st._genTimesig != _genTimesig) {
        return false;
    }
    // Key signature, ledger lines and notehead scheme count only outside tablature; the tablature
    // settings below count only within it, so leftover values of the other kind don't matter.
    if (_group != StaffGroup::TAB) {
        return st._genKeysig == _genKeysig && st._showLedgerLines == _showLedgerLines
               && st._noteHeadScheme == _noteHeadScheme;
    }
    return st._genDurations == _genDurations && st._linesThrough == _linesThrough && st._onLines == _onLines
           && st._stemsDown == _stemsDown && st._stemsThrough == _stemsThrough && st._upsideDown == _upsideDown
           && st._showTabFingering == _showTabFingering && st._useNumbers == _useNumbers
           && st._showBackTied == _showBackTied && st._minimStyle == _minimStyle && st._symRepeat == _symRepeat
           && st._showRests == _showRests;
}

// Adds the display name and, for tablature, the fonts to the structure test. Font sizes and
// offsets must match exactly, with no tolerance.
bool StaffType::operator==(const StaffType& st) const
{
    if (!isSameStructure(st) || st._name != _name) {
        return false;
    }
    if (_group != StaffGroup::TAB) {
        return true;
    }
    return st._durationFontIdx == _durationFontIdx && st._durationFontSize == _durationFontSize
           && st._durationFontUserY == _durationFontUserY && st._fretFontIdx == _fretFontIdx
           && st._fretFontSize == _fretFontSize && st._fretFontUserY == _fretFontUserY;
}

// Never returns null: the table is built on first use, and an index out of range gives the
// standard staff. The entry belongs to the table, so callers copy it to change it.
const StaffType* StaffType::preset(int idx)
{
    if (_presets.empty()) {
        initStaffTypes();
    }
    if (idx < 0 || idx >= int(_presets.size())) {
        idx = 0;
    }
    return &_presets[size_t(idx)];
}

// Unlike preset, this returns null when nothing matches, so callers have to test the result, as
// read does.
const StaffType* StaffType::presetFromXmlName(const QString& xmlName)
{
    if (_presets.empty()) {
        initStaffTypes();
    }
    for (const StaffType& st : _presets) {
        if (st.xmlName() == xmlName) {
            return &st;
        }
    }
    return nullptr;
}

int StaffType::presetCount()
{
    if (_presets.empty()) {
        initStaffTypes();
    }
    return int(_presets.size());
}

const StaffType* StaffType::getDefaultPreset(StaffGroup g)
{
    switch (g) {
    case StaffGroup::PERCUSSION: return preset(PERC_5LINE_PRESET);
    case StaffGroup::TAB: return preset(TAB_6COMMON_PRESET);
    case StaffGroup::STANDARD: break;
    }
    // Reached for STANDARD and for any value outside the enum, so each path returns a preset.
    return preset(STANDARD_PRESET);
}

// ---------------------------------------------------------------------------
// file form
// ---------------------------------------------------------------------------

namespace {

// Indexed by the value of StaffGroup in both directions, so the order must match the enum. A new
// group needs an entry here and a higher limit in the loop of fileGroup.
const char* const fileGroupNames[] = { "standard", "percussion", "tablature" };

}  // namespace

const char* StaffType::fileGroupName(StaffGroup g)
{
    return fileGroupNames[int(g)];
}

// The match is exact, including case; a missing or unknown group reads as a standard staff.
StaffGroup StaffType::fileGroup(const QString& s)
{
    for (int i = 0; i < 3; ++i) {
        if (s == QLatin1String(fileGroupNames[i])) {
            return StaffGroup(i);
        }
    }
    return StaffGroup::STANDARD;
}

void StaffType::write(XmlWriter& xml) const
{
    // The reference for defaults is a plain StaffType, not the preset the type came from. It must
    // agree with the state read starts from, because a value left out of the file comes back as
    // that default.
    const StaffType d;
    xml.stag(QString("StaffType group=\"%1\"").arg(fileGroupName(_group)));
    // The file name of the type is stored, not the one shown to the user; read finds the shown
    // name again through the presets.
    xml.tag("name", _xmlName);
    auto put = [&xml](const char* tag, const QVariant& v, const QVariant& def) {
        xml.tag(QString::fromLatin1(tag), v, def);
    };
    put("lines", _lines, d._lines);
    put("lineDistance", _lineDistance.val(), d._lineDistance.val());
    put("stepOffset", _stepOffset, d._stepOffset);
    put("yoffset", _yoffset.val(), d._yoffset.val());
    put("mag", _userMag, d._userMag);
    put("small", _small, d._small);
    put("invisible", _invisible, d._invisible);
    // Colour and the two font names are compared by hand and written only when they differ from
    // the default.
    if (_color != d._color) {
        xml.tag("color", _color);
    }
    put("barlines", _showBarlines, d._showBarlines);
    put("ledgerlines", _showLedgerLines, d._showLedgerLines);
    put("stemless", _stemless, d._stemless);
    put("clef", _genClef, d._genClef);
    put("timesig", _genTimesig, d._genTimesig);
    put("keysig", _genKeysig, d._genKeysig);
    put("noteheadScheme", _noteHeadScheme, d._noteHeadScheme);
    put("showRests", _showRests, d._showRests);
    put("durations", _genDurations, d._genDurations);
    if (_durationFontIdx != d._durationFontIdx) {
        // The name is written rather than the index, so reordering the font table doesn't change
        // what a file means.
        xml.tag("durationFontName", durationFontName());
    }
    put("durationFontSize", _durationFontSize, d._durationFontSize);
    put("durationFontY", _durationFontUserY, d._durationFontUserY);
    if (_fretFontIdx != d._fretFontIdx) {
        xml.tag("fretFontName", fretFontName());
    }
    put("fretFontSize", _fretFontSize, d._fretFontSize);
    put("fretFontY", _fretFontUserY, d._fretFontUserY);
    put("linesThrough", _linesThrough, d._linesThrough);
    put("onLines", _onLines, d._onLines);
    put("stemsDown", _stemsDown, d._stemsDown);
    put("stemsThrough", _stemsThrough, d._stemsThrough);
    put("upsideDown", _upsideDown, d._upsideDown);
    put("showTabFingering", _showTabFingering, d._showTabFingering);
    put("useNumbers", _useNumbers, d._useNumbers);
    put("showBackTied", _showBackTied, d._showBackTied);
    // Enums go out as plain integers, so their numeric values are part of the file format.
    put("minimStyle", int(_minimStyle), int(d._minimStyle));
    put("symbolRepeat", int(_symRepeat), int(d._symRepeat));
    xml.etag();
}

void StaffType::read(XmlReader& e)
{
    *this = StaffType();
    // The group is an attribute of the start tag, so it is taken before the loop moves the reader
    // on to the child elements.
    _group = fileGroup(e.attribute("group"));
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == "name") {
            _xmlName = e.readElementText();
            const StaffType* p = presetFromXmlName(_xmlName);
            // Only the shown name comes from the preset, not its settings; those are read from
            // their own tags. A type that matches no preset shows its file name.
            _name = p ? p->name() : _xmlName;
        } else if (tag == "lines") {
            const int n = e.readInt();
            // A count that fails the check is dropped and the default of the fresh StaffType
            // stays; lineDistance, stepOffset and mag work the same way.
            if (e.inBounds("StaffType lines", n, 0, maxLines)) {
                _lines = n;
            }
        } else if (tag == "lineDistance") {
            const double d = e.readDouble();
            if (e.doubleInBounds("StaffType lineDistance", d, 0.1, 10.0)) {
                _lineDistance = Spatium(d);
            }
        } else if (tag == "stepOffset") {
            const int o = e.readInt();
            if (e.inBounds("StaffType stepOffset", o, -maxLines * 2, maxLines * 2)) {
                _stepOffset = o;
            }
        } else if (tag == "yoffset") {
            _yoffset = Spatium(e.readDouble());
        } else if (tag == "mag") {
            const double m = e.readDouble();
            if (e.doubleInBounds("StaffType mag", m, 0.1, 10.0)) {
                _userMag = m;
            }
        } else if (tag == "small") {
            _small = e.readBool();
        } else if (tag == "invisible") {
            _invisible = e.readBool();
        } else if (tag == "color") {
            _color = e.readColor();
        } else if (tag == "barlines") {
            _showBarlines = e.readBool();
        } else if (tag == "ledgerlines") {
            _showLedgerLines = e.readBool();
        } else if (tag == "stemless") {
            _stemless = e.readBool();
        } else if (tag == "clef") {
            _genClef = e.readBool();
        } else if (tag == "timesig") {
            _genTimesig = e.readBool();
        } else if (tag == "keysig") {
            _genKeysig = e.readBool();
        } else if (tag == "noteheadScheme") {
            _noteHeadScheme = e.readInt();
        } else if (tag == "showRests") {
            _showRests = e.readBool();
        } else if (tag == "durations") {
            _genDurations = e.readBool();
        } else if (tag == "durationFontName") {
            // Goes through the setter to turn the name into an index; a name this program doesn't
            // have gives the first font.
            setDurationFontName(e.readElementText());
        } else if (tag == "durationFontSize") {
            _durationFontSize = e.readDouble();
        } else if (tag == "durationFontY") {
            _durationFontUserY = e.readDouble();
        } else if (tag == "fretFontName") {
            setFretFontName(e.readElementText());
        } else if (tag == "fretFontSize") {
            setFretFontSize(e.readDouble());
        } else if (tag == "fretFontY") {
            _fretFontUserY = e.readDouble();
        } else if (tag == "linesThrough") {
            _linesThrough = e.readBool();
        } else if (tag == "onLines") {
            setOnLines(e.readBool());
        } else if (tag == "stemsDown") {
            _stemsDown = e.readBool();
        } else if (tag == "stemsThrough") {
            _stemsThrough = e.readBool();
        } else if (tag == "upsideDown") {
            _upsideDown = e.readBool();
        } else if (tag == "showTabFingering") {
            _showTabFingering = e.readBool();
        } else if (tag == "useNumbers") {
            setUseNumbers(e.readBool());
        } else if (tag == "showBackTied") {
            _showBackTied = e.readBool();
        } else if (tag == "minimStyle") {
            // Clamps before the cast so the enum always holds one of its values: 7 becomes 2 and
            // -1 becomes 0. symbolRepeat does the same with 3 as its upper end.
            _minimStyle = TablatureMinimStyle(qBound(0, e.readInt(), 2));
        } else if (tag == "symbolRepeat") {
            _symRepeat = TablatureSymbolRepeat(qBound(0, e.readInt(), 3));
        } else {
            // Hands a tag that none of the branches know to the reader, and the loop goes on with
            // the next element.
            e.unknown();
        }
    }
    // Whatever order the tags came in, the next setFretMetrics measures with the final font, size
    // and placement.
    _fretMetricsValid = false;
}

}  // namespace Cv
