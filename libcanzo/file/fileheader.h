#ifndef CV_FILEHEADER_H
#define CV_FILEHEADER_H

#include <QByteArray>

#include "file/centralfileheader.h"

namespace Cv {

// One entry of a zip central directory as kept in memory.
struct FileHeader {
    CentralFileHeader h;
    QByteArray fileName;
    QByteArray extraField;
    QByteArray fileComment;
};

}  // namespace Cv

#endif
