#ifndef CV_VOICEDESC_H
#define CV_VOICEDESC_H

#include <QString>

namespace Cv {

// One MusicXML voice of a part: how much it uses each staff and where it
// goes in the score.
class VoiceDesc
{
public:
    VoiceDesc();
    void incrChordRests(int s);
    int numberChordRests() const;
    int numberChordRests(int s) const { return (s >= 0 && s < 4) ? _chordRests[s] : 0; }
    // The staff with the most chords and rests, the lowest on a tie.
    int preferredStaff() const;
    QString toString() const;

    int staff() const { return _staff; }
    void setStaff(int s) { _staff = s; }
    int voice() const { return _voice; }
    void setVoice(int v) { _voice = v; }
    int voice(int s) const { return (s >= 0 && s < 4) ? _voices[s] : -1; }
    void setVoice(int s, int v) { if (s >= 0 && s < 4) { _voices[s] = v; } }
    bool overlaps() const { return _overlaps; }
    void setOverlap(bool b) { _overlaps = b; }
    int staffAlloc(int s) const { return (s >= 0 && s < 4) ? _staffAlloc[s] : -1; }
    void setStaffAlloc(int s, int i) { if (s >= 0 && s < 4) { _staffAlloc[s] = i; } }

private:
    int _chordRests[4];
    int _staff = -1;
    int _voice = -1;
    bool _overlaps = false;
    int _staffAlloc[4];
    int _voices[4];
};

}  // namespace Cv

#endif
