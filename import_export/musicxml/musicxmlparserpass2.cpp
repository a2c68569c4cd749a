#include "musicxmlparserpass2.h"

#include "durationtype.h"
#include "measure.h"
#include "rest.h"
#include "score.h"
#include "segment.h"

namespace Cv {

MusicXMLParserPass2::MusicXMLParserPass2(Score* score, MusicXMLParserPass1& pass1, MxmlLogger* logger)
    : _score(score), _pass1(pass1), _logger(logger)
{
}

ScoreFileError MusicXMLParserPass2::parse(QIODevice*)
{
    for (Measure* m = _score->firstMeasure(); m; m = m->nextMeasure()) {
        for (int staffIdx = 0; staffIdx < _score->nstaves(); ++staffIdx) {
            fillGapWithInvisibleRest(m, staffIdx * VOICES, m->tick(), m->endTick());
        }
    }
    return ScoreFileError::NoError;
}

void fillGapWithInvisibleRest(Measure* measure, int track, const Fraction& start, const Fraction& end)
{
    Fraction tick = start;
    Fraction gap = end - start;
    while (gap > Fraction(1, 256)) {
        TDuration d;
        if (gap == measure->ticks()) {
            d.setType(TDuration::DurationType::V_MEASURE);
        } else {
            d.setVal(gap.ticks());
        }
        Rest* rest = new Rest(measure->score());
        rest->setDurationType(d);
        rest->setTicks(gap);
        rest->setTrack(track);
        rest->setVisible(false);
        measure->getSegment(SegmentType::ChordRest, tick)->add(rest);
        tick += rest->globalTicks();
        gap -= rest->globalTicks();
    }
}

}  // namespace Cv
