#ifndef CV_MUSICXMLPARSERPASS1_H
#define CV_MUSICXMLPARSERPASS1_H

#include <map>
#include <set>

#include <QList>
#include <QMap>
#include <QSet>
#include <QSize>
#include <QString>
#include <QVector>

#include "creditwords.h"
#include "core/direction.h"
#include "core/fraction.h"
#include "musicxmlinstrlist.h"
#include "musicxmlinstrument.h"
#include "musicxmlintervallist.h"
#include "musicxmlpart.h"
#include "musicxmlpartgroup.h"
#include "mxmloctaveshiftdesc.h"
#include "mxmlreader.h"
#include "mxmltupletnest.h"
#include "notes/notehead.h"
#include "model/scorefileerror.h"
#include "voicedesc.h"

class QIODevice;

namespace Cv {

class MxmlLogger;
class PageFormat;
class Part;
class VoiceOverlapDetector;
class Score;

// The first pass over a MusicXML document: the part list, the parts'
// instruments and measure lengths, and from them the parts, staves and
// measures of the score. The second pass asks it what it found.
class MusicXMLParserPass1
{
public:
    MusicXMLParserPass1(Score* score, MxmlLogger* logger);
    ~MusicXMLParserPass1();
    MusicXMLParserPass1(const MusicXMLParserPass1&) = delete;
    MusicXMLParserPass1& operator=(const MusicXMLParserPass1&) = delete;
    // The XML reader's error with its line and column.
    static QString xmlErrorText(const MxmlReader& e);

    ScoreFileError parse(QIODevice* device);
    ScoreFileError parse(MxmlTokens* tokens);
    ScoreFileError parse();
    // Sets the reader over the device and on its first element, for one
    // element reader alone.
    bool initReader(QIODevice* device);
    void scorePartwise();
    void partList(MusicXmlPartGroupList& partGroupList);
    void partGroup(const int scoreParts, MusicXmlPartGroupList& partGroupList, MusicXmlPartGroupMap& partGroups);
    void scorePart();
    void scoreInstrument(const QString& partId);
    void midiInstrument(const QString& partId);
    void initPartState(const QString& partId);
    void identification();
    void defaults();
    void pageLayout(PageFormat& pf, const double conversion);
    void credit(CreditWordsList& credits);
    void part();
    void measure(const QString& partId, const Fraction time, Fraction& mdur, VoiceOverlapDetector& vod,
                 const int measureNr);
    void note(const QString& partId, const Fraction cTime, Fraction& missingPrev, Fraction& dura,
              Fraction& missingCurr, VoiceOverlapDetector& vod, QMap<QString, MxmlTupletNest>& tupletStates);
    void duration(Fraction& dura);
    void forward(Fraction& dura);
    void backup(Fraction& dura);
    void divisions();
    void notePrintSpacingNo(Fraction& dura);
    void rest();
    void print(const int measureNr);
    void attributes(const QString& partId, const Fraction cTime, const int measureNr);
    void staves(const QString& partId);
    void time(const Fraction cTime, const int measureNr);
    void transpose(const QString& partId, const Fraction& tick);
    void clef(const QString& partId);
    void notations(QList<MxmlTupletMark>& tupletMarks);
    // Reads "time-modification": normal over actual notes, 1/1 for a bad pair.
    void timeModification(Fraction& timeMod);
    void direction(const QString& partId, const Fraction cTime);
    void directionType(const Fraction cTime, QList<MxmlOctaveShiftDesc>& starts, QList<MxmlOctaveShiftDesc>& stops);
    void handleOctaveShift(const Fraction cTime, const QString& type, short size, MxmlOctaveShiftDesc& desc);
    // Every voice of the part to a staff and a voice of the score.
    void allocateVoices(const QString& partId);
    bool determineStaffMoveVoice(const QString& id, const int mxStaff, const QString& mxVoice, int& staffMove,
                                 int& track, int& voice) const;
    // The length of every measure: the longest of the parts' i-th measures.
    void determineMeasureLength(QVector<Fraction>& ml) const;
    void skipLogCurrElem();
    void joinBarLines(int firstStaff, int count);

    Fraction getMeasureStart(const int i) const;
    int trackForPart(const QString& id) const;
    bool hasPart(const QString& id) const { return _parts.contains(id); }
    Part* getPart(const QString& id) const { return _partMap.value(id); }
    // The staff (from 1) of a note's <staff> text in part; one that is no
    // number or lies beyond the staves a part may have gives the part's last
    // staff, and clears *inRange.
    // The notes (not rests) the parts hold.
    int noteCount() const { return _noteCount; }
    static int noteStaff(const QString& text, const Part* part, bool* inRange);
    // Whether a note's <voice> text is a voice number, 1 to 99; a note with
    // another takes the voice of a note without one.
    static bool isVoiceNumber(const QString& text);
    QMap<QString, VoiceDesc> getVoiceList(const QString id) const;
    MusicXmlInstrList getInstrList(const QString id) const;
    MusicXmlIntervalList getIntervals(const QString id) const;
    int octaveShift(const QString& id, const int staff, const Fraction f) const;
    MusicXMLInstruments getInstruments(const QString& id) const { return _instruments.value(id); }
    // The instruments of the part that its notes name, in the order of the part list.
    QStringList usedInstruments(const QString& id) const;
    // the part read, or an empty one for an unknown id
    const MusicXmlPart& getMusicXmlPart(const QString& id) const;
    MusicXMLInstrument* setDrumsetDefault(const QString& partId, const QString& instrId, const NoteHead::Group hg,
                                          const int line, const Direction sd);
    bool hasBeamingInfo() const { return _hasBeamingInfo; }
    const QVector<Fraction>& measureLength() const { return _measureLength; }
    const QVector<Fraction>& measureStart() const { return _measureStart; }
    const CreditWordsList& credits() const { return _credits; }
    QSize pageSize() const { return _pageSize; }

private:
    // reads the document the reader is set to, then makes the measures
    ScoreFileError readDocument();
    void addBreaks();
    void setBrackets(const MusicXmlPartGroupList& partGroupList);

    MxmlReader _e;
    int _divs = 0;
    QMap<QString, MusicXmlPart> _parts;
    std::set<int> _systemStartMeasureNrs;
    std::set<int> _pageStartMeasureNrs;
    QVector<Fraction> _measureLength;
    QVector<Fraction> _measureStart;
    CreditWordsList _credits;
    QMap<QString, Part*> _partMap;
    int _noteCount = 0;
    int _readParts = 0;   // <part> elements of declared ids
    QStringList _undeclaredParts;   // ids of parts the part list lacks
    QMap<QString, MusicXMLInstruments> _instruments;
    // per part the instrument ids in the order of the part list, and those its notes name
    QMap<QString, QStringList> _instrumentOrder;
    QMap<QString, QSet<QString>> _namedInstruments;
    Score* _score;
    MxmlLogger* _logger;
    bool _hasBeamingInfo = false;
    Fraction _timeSigDura = Fraction(0, 1);
    std::map<int, MxmlOctaveShiftDesc> _octaveShifts;
    QSize _pageSize = QSize(-1, -1);
};

}  // namespace Cv

#endif
