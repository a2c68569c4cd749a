/*
 * Gathers the names, measures, staves, voices, instruments, intervals and octave shifts of a part
 * in one object. Measures are appended one at a time and then read by 0-based index. Octave shifts
 * go in through addOctaveShift, are worked over by calcOctaveShifts and are asked for by staff and
 * time. Voices, instruments and intervals are public members that callers work on directly, while
 * the rest goes through methods.
 */
#ifndef CV_MUSICXMLPART_H
#define CV_MUSICXMLPART_H

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

#include "core/fraction.h"
#include "core/interval.h"
#include "lyricnumberhandler.h"
#include "musicxmlinstrlist.h"
#include "musicxmlintervallist.h"
#include "musicxmloctaveshiftlist.h"
#include "voicedesc.h"

namespace Cv {

// What the first MusicXML pass learns of one part, read by the second.
class MusicXmlPart
{
public:
    explicit MusicXmlPart(QString id = QString(), QString name = QString());

    // implicit: the file says the measure is not counted
    void addMeasureNumberAndDuration(const QString& measureNumber, const Fraction& measureDuration,
                                     bool implicit = false);
    QString getId() const { return _id; }
    QString toString() const;
    Interval interval(const Fraction f) const { return _intervals.interval(f); }
    int octaveShift(const int staff, const Fraction f) const;
    void addOctaveShift(const int staff, const int shift, const Fraction f);
    void calcOctaveShifts();

    void setName(const QString& nm) { _name = nm; }
    QString getName() const { return _name; }
    void setPrintName(const bool b) { _printName = b; }
    bool getPrintName() const { return _printName; }
    void setAbbr(const QString& ab) { _abbr = ab; }
    QString getAbbr() const { return _abbr; }
    void setPrintAbbr(const bool b) { _printAbbr = b; }
    bool getPrintAbbr() const { return _printAbbr; }
    void setMaxStaff(const int staff);
    int maxStaff() const { return _maxStaff; }

    int nMeasures() const { return _measureDurations.size(); }
    // The duration of measure i; 0/0 outside the list.
    Fraction measureDuration(int i) const;
    const QStringList& measureNumbers() const { return _measureNumbers; }
    // An index outside the list answers false, the same as a measure that is counted.
    bool measureImplicit(int i) const { return i >= 0 && i < _measureImplicit.size() && _measureImplicit.at(i); }

    LyricNumberHandler& lyricNumberHandler() { return _lyricNumberHandler; }
    const LyricNumberHandler& lyricNumberHandler() const { return _lyricNumberHandler; }

    QMap<QString, VoiceDesc> voicelist;
    MusicXmlInstrList _instrList;
    MusicXmlIntervalList _intervals;

private:
    QString _id;
    QString _name;
    bool _printName = true;
    QString _abbr;
    bool _printAbbr = true;
    // Entry i of this list and of the next two describes the same measure. Append to all three
    // together, since toString walks them by the length of this one.
    QStringList _measureNumbers;
    QVector<bool> _measureImplicit;
    QVector<Fraction> _measureDurations;
    // Indexed by 0-based staff, 0 to 3; validOctaveShift must pass before a staff number from
    // outside is used as the index.
    MusicXmlOctaveShiftList _octaveShifts[4];
    LyricNumberHandler _lyricNumberHandler;
    // Stays 0 until setMaxStaff is given a larger number.
    int _maxStaff = 0;
};

}  // namespace Cv

#endif
