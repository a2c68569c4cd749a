#ifndef CV_GPVOLTA_H
#define CV_GPVOLTA_H

#include <QList>

namespace Cv {

// The alternative endings one Guitar Pro bar belongs to.
struct GPVolta {
    // 1 binary numbering, 2 flag numbering, 0 none
    int voltaType = 0;
    // one entry (0 or 1) per ending, the first for ending 1
    QList<int> voltaInfo;
};

}  // namespace Cv

#endif
