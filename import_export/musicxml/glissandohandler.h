#ifndef CV_GLISSANDOHANDLER_H
#define CV_GLISSANDOHANDLER_H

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

    const Note* _glissNote[6];
    const Note* _slideNote[6];
};

}  // namespace Cv

#endif
