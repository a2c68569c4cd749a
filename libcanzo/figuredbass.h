#ifndef CV_FIGUREDBASS_H
#define CV_FIGUREDBASS_H

#include <QString>

namespace Cv {

// Figured bass: a stack of figures below a bass note.
class FiguredBass
{
public:
    // Reads a figured-bass font description; a null name selects the built-in one.
    static bool readConfigFile(const QString& fileName);
};

}  // namespace Cv

#endif
