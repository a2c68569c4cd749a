#ifndef CV_GPBAR_H
#define CV_GPBAR_H

#include <vector>

#include <QString>

#include "marks/barline.h"
#include "core/fraction.h"
#include "gpvolta.h"

namespace Cv {

// One bar header of a Guitar Pro file, from which one measure is built.
struct GpBar {
    Fraction timesig = Fraction(4, 4);
    // the measure's actual length where the bar's beats fill another than its
    // time signature (a pickup, an overfull bar); 0 for the time signature
    Fraction length = Fraction(0, 1);
    bool freeTime = false;
    // key in fifths; 127 when the bar sets none
    int keysig = 127;
    QString marker;
    BarLineType barLine = BarLineType::NORMAL;
    // 0 none, 1 end, 2 start, 4 measure, 8 jump; bits combine
    int repeatFlags = 0;
    int repeats = 2;
    GPVolta volta;
    QString direction;
    QString directionStyle;
    QString texts[2];
    std::vector<QString> directions;
};

}  // namespace Cv

#endif
