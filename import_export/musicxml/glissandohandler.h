#ifndef CV_GLISSANDOHANDLER_H
#define CV_GLISSANDOHANDLER_H

#include <array>

namespace Cv {

class Glissando;
class Note;
class Notations;
class XmlWriter;

// Numbers the open glissandos (wavy) and slides (straight) of an export,
// six of each at once.
class GlissandoHandler
{
public:
    GlissandoHandler();
    void doGlissandoStart(Glissando* gliss, Notations& notations, XmlWriter& xml);
    void doGlissandoStop(Glissando* gliss, Notations& notations, XmlWriter& xml);

private:
    int findNote(const Note* note, int type) const;

    std::array<const Note*, 6> _glissNote;
    std::array<const Note*, 6> _slideNote;
};

}  // namespace Cv

#endif
