#ifndef CV_OPENFILELOCATION_H
#define CV_OPENFILELOCATION_H

#include <QString>

namespace Cv {

// Shows the folder of a file in the desktop's file manager.
class OpenFileLocation
{
public:
    static bool openFileLocation(const QString& path);
    static QString platformText();
};

}  // namespace Cv

#endif
