#ifndef CV_BENCH_EMPTYSCORE_H
#define CV_BENCH_EMPTYSCORE_H

#include "model/masterscore.h"
#include "model/part.h"
#include "model/staff.h"
#include "maps/timesigmap.h"

// Gives an empty score parts with stavesPerPart staves each and the given
// number of empty 4/4 measures.
inline void fillEmptyScore(Cv::MasterScore* score, int parts, int stavesPerPart, int measures)
{
    for (int p = 0; p < parts; ++p) {
        Cv::Part* part = new Cv::Part(score);
        for (int i = 0; i < stavesPerPart; ++i) {
            Cv::Staff* st = new Cv::Staff(score);
            part->insertStaff(st, i);
            score->staves().append(st);
        }
        score->parts().append(part);
    }
    score->sigmap()->add(0, Cv::Fraction(4, 4));
    score->getCreateMeasure(Cv::Fraction(measures - 1, 1));
}

#endif
