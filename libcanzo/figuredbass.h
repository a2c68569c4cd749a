#ifndef CV_FIGUREDBASS_H
#define CV_FIGUREDBASS_H

#include <QString>

#include "textbase.h"

namespace Cv {

// Figured bass: a stack of figures below a bass note. So far only the text.
class FiguredBass : public TextBase
{
public:
    explicit FiguredBass(Score* s = nullptr);

    ElementType type() const override { return ElementType::FIGURED_BASS; }
    FiguredBass* clone() const override { return new FiguredBass(*this); }

    // Reads a figured-bass font description; a null name selects the built-in one.
    static bool readConfigFile(const QString& fileName);
};

}  // namespace Cv

#endif
