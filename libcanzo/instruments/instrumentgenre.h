#ifndef CV_INSTRUMENTGENRE_H
#define CV_INSTRUMENTGENRE_H

#include <QString>

namespace Cv {

// An entry "Genre" of the instrument list.
struct InstrumentGenre {
    QString id;
    QString name;
};

}  // namespace Cv

#endif
