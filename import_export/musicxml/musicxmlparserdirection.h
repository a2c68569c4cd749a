#ifndef CV_MUSICXMLPARSERDIRECTION_H
#define CV_MUSICXMLPARSERDIRECTION_H

#include <vector>

#include <QString>
#include <QStringList>

#include "core/fraction.h"
#include "musicxmlspannerdesc.h"

namespace Cv {

class Element;
class Measure;
class MusicXMLParserPass1;
class MusicXMLParserPass2;
class MxmlLogger;
class MxmlReader;
class Part;
class Score;

// Reads one "direction" element and adds its texts, tempo, dynamics,
// jumps, markers, pedal symbols and line ends to the score.
class MusicXMLParserDirection
{
public:
    MusicXMLParserDirection(MxmlReader& e, Score* score, MusicXMLParserPass1& pass1,
                            MusicXMLParserPass2& pass2, MxmlLogger* logger);
    void direction(const QString& partId, Measure* measure, const Fraction& tick, int divisions,
                   MusicXmlSpannerMap& spanners);

private:
    using SpannerDescs = std::vector<MusicXmlSpannerDesc>;
    void directionType(SpannerDescs& starts, SpannerDescs& stops);
    QString metronome(double& tempo);
    void sound();
    void dynamics();
    void handleRepeats(Measure* measure, int track);
    void wedge(const QString& type, int number, SpannerDescs& starts, SpannerDescs& stops);
    void dashes(const QString& type, int number, SpannerDescs& starts, SpannerDescs& stops);
    void bracket(const QString& type, int number, SpannerDescs& starts, SpannerDescs& stops);
    void octaveShift(const QString& type, int number, SpannerDescs& starts, SpannerDescs& stops);
    void pedal(const QString& type, int number, SpannerDescs& starts, SpannerDescs& stops);
    void skipLogCurrElem();
    Element* textElement(const Fraction& tick);

    MxmlReader& _e;
    Score* _score;
    MusicXMLParserPass1& _pass1;
    MusicXMLParserPass2& _pass2;
    MxmlLogger* _logger;

    QStringList _dynamicsList;
    QString _enclosure;
    QString _wordsText;
    QString _metroText;
    QString _rehearsalText;
    QString _dynaVelocity;
    QString _sndCoda;
    QString _sndDacapo;
    QString _sndDalsegno;
    QString _sndSegno;
    QString _sndFine;
    bool _hasDefaultY = false;
    bool _coda = false;
    bool _segno = false;
    double _tpoMetro = 0;
    double _tpoSound = 0;
    std::vector<Element*> _elems;
    Fraction _offset = Fraction(0, 1);
    int _divs = 0;
};

// The value of the text in divisions as a fraction of a whole note; 0/0
// and a message when the divisions are not known.
Fraction divisionsToFraction(const QString& text, int divisions, MxmlLogger* logger, const MxmlReader* e);
// The "offset" element at e as a fraction; zero when it is none.
Fraction readOffset(MxmlReader& e, int divisions, MxmlLogger* logger);
// The track of the "staff" element at e: that staff of part, counted from
// firstTrack; track and a message when part has no such staff.
int readStaffTrack(MxmlReader& e, const Part* part, int firstTrack, int track, MxmlLogger* logger);
// Places the element above ("above") or below on the track in the measure's
// chord-rest segment at the tick; a tempo text always goes to track 0.
void addElementAtTick(Element* el, int track, const QString& placement, Measure* measure, const Fraction& tick);
// Sets track and placement of a line and enters its start in the map.
void openLineSpanner(SLine* sp, int track, const QString& placement, const Fraction& tick, MusicXmlSpannerMap& spanners);
// Sets the end track of a line and its end tick in the map.
void closeLineSpanner(SLine* sp, int track2, const Fraction& tick, MusicXmlSpannerMap& spanners);
// A fraction as the map's integer ticks.
int spannerMapTicks(const Fraction& f);

}  // namespace Cv

#endif
