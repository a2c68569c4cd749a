#ifndef CV_STYLE_H
#define CV_STYLE_H

#include <array>
#include <cmath>
#include <set>

#include <QString>
#include <QVariant>

#include "core/align.h"
#include "text/chordlist.h"
#include "core/direction.h"
#include "core/spatium.h"
#include "styledef.h"

class QFile;

namespace Cv {

class Score;
class XmlReader;
class XmlWriter;

// The style of one score: a value for every style id, the raster lengths of the
// Spatium ids (value × spatium) kept current by set(), the chord list of the
// style and the defaults version against which isDefault() compares.
class CvStyle
{
public:
    CvStyle();

    // the largest magnitude of a number read from a style file
    static constexpr double maxStyleNumber = 1000.0;
    // the staff spaces, in mm, a score file holds
    static constexpr double minSpatiumMm = 0.1;
    static constexpr double maxSpatiumMm = 100.0;

    const QVariant& value(Sid idx) const;
    // the cached raster length of a Spatium id
    double pvalue(Sid idx) const
    {
        return size_t(idx) < _precomputedValues.size() ? _precomputedValues[size_t(idx)] : 0.0;
    }
    // value(idx).toDouble(): a plain number is kept as it is set, others (a
    // Spatium among them) are converted as read, by converters registered
    // later than styles are made
    double dvalue(Sid idx) const
    {
        if (size_t(idx) >= _doubleValues.size()) {
            return 0.0;
        }
        const double d = _doubleValues[size_t(idx)];
        return std::isnan(d) ? value(idx).toDouble() : d;
    }
    void set(Sid idx, const QVariant& v);
    bool isDefault(Sid idx) const;

    void setDefaultStyleVersion(int v) { _defaultStyleVersion = v; }
    int defaultStyleVersion() const { return _defaultStyleVersion; }

    void precomputeValues();

    const ChordDescription* chordDescription(int id) const;
    ChordList* chordList() { return &_chordList; }
    const ChordList* chordList() const { return &_chordList; }
    void setChordList(ChordList* cl, bool custom = true);
    bool customChordList() const { return _customChordList; }
    void setCustomChordList(bool t) { _customChordList = t; }
    void checkChordList();
    // Whether a file read into the style gave its staff size.
    bool spatiumFromFile() const { return _spatiumFromFile; }
    void setSpatiumFromFile(bool v) { _spatiumFromFile = v; }

    bool load(QFile* qf, bool ignoreVersionError = false);
    void load(XmlReader& e);
    void save(XmlWriter& xml, bool optimize) const;
    bool readProperties(XmlReader& e);

    static const CvStyle& resolveStyleDefaults(int defaultsVersion);
    // The built-in defaults overlaid by an embedded style file.
    static CvStyle fromResource(const QString& path);
    // Undoable resets to the values of the default style, in id order.
    static void resetStyles(Score* score, const std::set<Sid>& ids);
    static void resetAllStyles(Score* score, const std::set<Sid>& ignoredIds = std::set<Sid>());
    void applyNewDefaults(const CvStyle& other, int defaultsVersion);

    static const char* valueType(Sid idx);
    static const char* valueName(Sid idx);
    static Sid styleIdx(const QString& name);
    // the built-in default of an id
    static const QVariant& defaultValue(Sid idx);

private:
    void keepNumber(Sid idx);
    bool readStyleValCompat(XmlReader& e);
    bool readTextStyleValCompat(XmlReader& e);

    std::array<QVariant, size_t(Sid::STYLES)> _values;
    std::array<double, size_t(Sid::STYLES)> _precomputedValues;
    std::array<double, size_t(Sid::STYLES)> _doubleValues;
    ChordList _chordList;
    bool _customChordList = false;
    bool _spatiumFromFile = false;
    int _defaultStyleVersion = 302;
};

// The ids of the page settings.
std::set<Sid> pageStyles();

}  // namespace Cv

#endif
