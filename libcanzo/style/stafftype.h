#ifndef CV_STAFFTYPE_H
#define CV_STAFFTYPE_H

#include <vector>

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include "notes/durationtype.h"
#include "core/spatium.h"

class QPainter;

namespace Cv {

class Chord;
class XmlReader;
class XmlWriter;

enum class StaffGroup : char {
    STANDARD = 0,
    PERCUSSION = 1,
    TAB = 2,
};

enum class TablatureMinimStyle : char {
    NONE = 0, SHORTER, SLASHED
};

enum class TablatureSymbolRepeat : char {
    NEVER = 0, SYSTEM, MEASURE, ALWAYS
};

// How a staff is drawn: a plain copyable value. Default-constructed it is
// the standard five-line staff. Tablature types add the fonts of fret marks
// and duration symbols; the fret-mark metrics are cached and made stale by
// the setters that change them.
class StaffType
{
public:
    // Fret of a note that has none yet.
    static constexpr int FRET_NONE = -1;
    // Presets other code refers to by index.
    static constexpr int STANDARD_PRESET = 0;
    static constexpr int PERC_5LINE_PRESET = 3;
    static constexpr int TAB_6COMMON_PRESET = 5;
    static constexpr int TAB_4COMMON_PRESET = 8;

    StaffType() = default;

    // the most lines a file's staff may have
    static constexpr int maxLines = 14;
    StaffType(StaffGroup group, const QString& xmlName, const QString& name, int lines,
              Spatium lineDistance = Spatium(1.0));

    StaffGroup group() const { return _group; }
    void setGroup(StaffGroup g) { _group = g; }
    // Name in score files.
    const QString& xmlName() const { return _xmlName; }
    void setXmlName(const QString& s) { _xmlName = s; }
    // Name shown to the user.
    const QString& name() const { return _name; }
    void setName(const QString& s) { _name = s; }
    const char* groupName() const { return groupName(_group); }
    static const char* groupName(StaffGroup);

    int lines() const { return _lines; }
    void setLines(int n) { _lines = n; }
    Spatium lineDistance() const { return _lineDistance; }
    void setLineDistance(Spatium d) { _lineDistance = d; }
    int stepOffset() const { return _stepOffset; }
    void setStepOffset(int v) { _stepOffset = v; }
    Spatium yoffset() const { return _yoffset; }
    void setYoffset(Spatium v) { _yoffset = v; }
    // The user's scale of the staff.
    double userMag() const { return _userMag; }
    void setUserMag(double v) { _userMag = v; }
    bool small() const { return _small; }
    void setSmall(bool v) { _small = v; }
    bool invisible() const { return _invisible; }
    void setInvisible(bool v) { _invisible = v; }
    const QColor& color() const { return _color; }
    void setColor(const QColor& c) { _color = c; }
    bool showBarlines() const { return _showBarlines; }
    void setShowBarlines(bool v) { _showBarlines = v; }
    bool showLedgerLines() const { return _showLedgerLines; }
    void setShowLedgerLines(bool v) { _showLedgerLines = v; }
    bool stemless() const { return _stemless; }
    void setStemless(bool v) { _stemless = v; }
    bool genClef() const { return _genClef; }
    void setGenClef(bool v) { _genClef = v; }
    bool genTimesig() const { return _genTimesig; }
    void setGenTimesig(bool v) { _genTimesig = v; }
    bool genKeysig() const { return _genKeysig; }
    void setGenKeysig(bool v) { _genKeysig = v; }
    int noteHeadScheme() const { return _noteHeadScheme; }
    void setNoteHeadScheme(int v) { _noteHeadScheme = v; }
    bool showRests() const { return _showRests; }
    void setShowRests(bool v) { _showRests = v; }

    bool isTabStaff() const { return _group == StaffGroup::TAB; }
    // Same group, lines, step offset, line distance and the layout flags of
    // the group.
    bool isSameStructure(const StaffType&) const;
    // Same structure and name; tablature also the same fonts and sizes.
    bool operator==(const StaffType&) const;
    bool operator!=(const StaffType& st) const { return !(*this == st); }
    bool isDrumStaff() const { return _group == StaffGroup::PERCUSSION; }

    // tablature
    bool genDurations() const { return _genDurations; }
    void setGenDurations(bool v) { _genDurations = v; }
    bool linesThrough() const { return _linesThrough; }
    void setLinesThrough(bool v) { _linesThrough = v; }
    bool onLines() const { return _onLines; }
    void setOnLines(bool v);
    bool stemsDown() const { return _stemsDown; }
    void setStemsDown(bool v) { _stemsDown = v; }
    bool stemThrough() const { return _stemsThrough; }
    void setStemsThrough(bool v) { _stemsThrough = v; }
    bool upsideDown() const { return _upsideDown; }
    void setUpsideDown(bool v) { _upsideDown = v; }
    bool showTabFingering() const { return _showTabFingering; }
    void setShowTabFingering(bool v) { _showTabFingering = v; }
    bool useNumbers() const { return _useNumbers; }
    void setUseNumbers(bool v);
    bool showBackTied() const { return _showBackTied; }
    void setShowBackTied(bool v) { _showBackTied = v; }
    TablatureMinimStyle minimStyle() const { return _minimStyle; }
    void setMinimStyle(TablatureMinimStyle v) { _minimStyle = v; }
    TablatureSymbolRepeat symRepeat() const { return _symRepeat; }
    void setSymbolRepeat(TablatureSymbolRepeat v) { _symRepeat = v; }

    // Fonts by display name; an unknown name selects the first font.
    QString durationFontName() const;
    void setDurationFontName(const QString&);
    double durationFontSize() const { return _durationFontSize; }
    void setDurationFontSize(double pt) { _durationFontSize = pt; }
    double durationFontUserY() const { return _durationFontUserY; }
    void setDurationFontUserY(double sp) { _durationFontUserY = sp; }
    QString fretFontName() const;
    void setFretFontName(const QString&);
    double fretFontSize() const { return _fretFontSize; }
    void setFretFontSize(double pt);
    double fretFontUserY() const { return _fretFontUserY; }
    void setFretFontUserY(double sp) { _fretFontUserY = sp; }
    const QString& fretFontFamily() const;
    const QString& durationFontFamily() const;
    // Display names of the fret (or duration) fonts.
    static QStringList fontNames(bool bDuration);
    // Family, display name, default size (pt) and default vertical offset
    // (sp) of font idx of the duration or fret font list; null outputs are
    // skipped. False, writing nothing, for an index outside the list.
    static bool fontData(bool bDuration, int idx, QString* family, QString* displayName, double* size,
                         double* yOffset);

    // Fret box height and top, and the baseline of the fret text, in raster
    // units at mag 1; computed from the fret font when stale.
    void setFretMetrics() const;
    double fretBoxH() const { setFretMetrics(); return _fretBoxH; }
    double fretBoxY() const { setFretMetrics(); return _fretBoxY; }
    double fretYOffset() const { setFretMetrics(); return _fretYOffset; }

    // The fret mark of the fret font: a number or letter, with a prefix on bass
    // strings; the ghost mark for a ghost note; a fixed mark for FRET_NONE.
    QString fretString(int fret, int string, bool ghost) const;
    // The duration symbol of the duration font, with its dots.
    QString durationString(TDuration::DurationType type, int dots) const;

    // Visual position of a string from the top line, and back.
    int physStringToVisual(int strg) const;
    int visualStringToPhys(int line) const;
    // y of a string line, spaces.
    double physStringToYOffset(int strg) const;
    // Marks the input string of note entry within the input cursor's rect,
    // which frames that string: a line along it in the voice's colour.
    void drawInputStringMarks(QPainter* p, int string, int voice, const QRectF& rect) const;
    // Ledger lines a string beyond the lines needs: 0, 1 or 2.
    int numOfTabLedgerLines(int string) const;
    // Stem geometry of a tablature chord, in spaces: the stem length, the
    // stem start relative to the chord, and the start that meets a beam.
    // Plain values until tablature stems are drawn in full.
    double chordStemLength(const Chord* chord) const;
    QPointF chordStemPos(const Chord* chord) const;
    QPointF chordStemPosBeam(const Chord* chord) const;

    // file form: one "StaffType" element holding what differs from a
    // default-constructed type; the display name comes from the preset
    void write(XmlWriter&) const;
    void read(XmlReader&);
    // "standard", "percussion" or "tablature"; unknown names give standard
    static const char* fileGroupName(StaffGroup);
    static StaffGroup fileGroup(const QString&);

    // Builds the built-in presets; called once at engine start-up.
    static void initStaffTypes();
    // Preset idx; an index out of range gives preset 0.
    static const StaffType* preset(int idx);
    // The preset of that file name, or null.
    static const StaffType* presetFromXmlName(const QString&);
    static int presetCount();
    static const StaffType* getDefaultPreset(StaffGroup);

private:
    StaffGroup _group = StaffGroup::STANDARD;
    QString _xmlName = QStringLiteral("stdNormal");
    QString _name = QStringLiteral("Standard");
    int _lines = 5;
    Spatium _lineDistance = Spatium(1.0);
    int _stepOffset = 0;
    Spatium _yoffset = Spatium(0.0);
    double _userMag = 1.0;
    bool _small = false;
    bool _invisible = false;
    QColor _color = QColor(Qt::black);
    bool _showBarlines = true;
    bool _showLedgerLines = true;
    bool _stemless = false;
    bool _genClef = true;
    bool _genTimesig = true;
    bool _genKeysig = true;
    int _noteHeadScheme = 0;
    bool _showRests = false;

    bool _genDurations = false;
    bool _linesThrough = false;
    bool _onLines = true;
    bool _stemsDown = true;
    bool _stemsThrough = true;
    bool _upsideDown = false;
    bool _showTabFingering = false;
    bool _useNumbers = true;
    bool _showBackTied = true;
    TablatureMinimStyle _minimStyle = TablatureMinimStyle::NONE;
    TablatureSymbolRepeat _symRepeat = TablatureSymbolRepeat::NEVER;

    int _durationFontIdx = 0;
    double _durationFontSize = 15.0;
    double _durationFontUserY = 0.0;
    int _fretFontIdx = 0;
    double _fretFontSize = 10.0;
    double _fretFontUserY = 0.0;

    mutable bool _fretMetricsValid = false;
    mutable double _fretBoxH = 0.0;
    mutable double _fretBoxY = 0.0;
    mutable double _fretYOffset = 0.0;

    static std::vector<StaffType> _presets;
};

}  // namespace Cv

#endif
