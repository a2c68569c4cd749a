#ifndef CV_INSTRUMENTFAMILY_H
#define CV_INSTRUMENTFAMILY_H

#include <QString>

namespace Cv {

// An entry "Family" of the instrument list.
struct InstrumentFamily {
    QString id;
    QString name;
};

}  // namespace Cv

#endif
