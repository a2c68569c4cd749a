#ifndef CV_MXMLNOTEPITCH_H
#define CV_MXMLNOTEPITCH_H

#include <memory>

#include "notes/accidental.h"
#include "accidentaltype.h"

namespace Cv {

class MxmlLogger;
class MxmlReader;
class Score;

// The pitch of one MusicXML note: step, alter, octave, display step and
// octave, unpitched, and the written accidental.
class mxmlNotePitch
{
public:
    explicit mxmlNotePitch(MxmlLogger* logger) : _logger(logger) {}
    mxmlNotePitch(const mxmlNotePitch&) = delete;
    mxmlNotePitch& operator=(const mxmlNotePitch&) = delete;

    // Takes "accidental", "pitch" and "unpitched"; true when it took the element.
    bool readProperties(MxmlReader& e, Score* score);
    void pitch(MxmlReader& e);
    void displayStepOctave(MxmlReader& e);

    // The accidental stays the reader's until it is released.
    Accidental* acc() const { return _acc.get(); }
    Accidental* releaseAccidental() { return _acc.release(); }
    AccidentalType accType() const { return _accType; }
    // The alter read, or, for a pitch without one, the accidental's.
    int alter() const;
    int displayOctave() const { return _displayOctave; }
    int displayStep() const { return _displayStep; }
    int octave() const { return _octave; }
    int step() const { return _step; }
    bool unpitched() const { return _unpitched; }

private:
    std::unique_ptr<Accidental> _acc;
    AccidentalType _accType = AccidentalType::NONE;
    int _alter = 0;
    bool _alterRead = false;   // the pitch gave an alter
    int _accidentalAlter = 0;  // the alter of the accidental read
    int _displayStep = -1;
    int _displayOctave = -1;
    int _octave = -1;
    int _step = 0;
    bool _unpitched = false;
    MxmlLogger* _logger;
};

}  // namespace Cv

#endif
