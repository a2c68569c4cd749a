#include "voicedesc.h"

namespace Cv {

VoiceDesc::VoiceDesc()
{
    for (int i = 0; i < 4; ++i) {
        _chordRests[i] = 0;
        _staffAlloc[i] = -1;
        _voices[i] = -1;
    }
}

void VoiceDesc::incrChordRests(int s)
{
    if (s >= 0 && s < 4) {
        ++_chordRests[s];
    }
}

int VoiceDesc::numberChordRests() const
{
    int res = 0;
    for (int i = 0; i < 4; ++i) {
        res += _chordRests[i];
    }
    return res;
}

int VoiceDesc::preferredStaff() const
{
    int max = 0;
    int staff = 0;
    for (int i = 0; i < 4; ++i) {
        if (_chordRests[i] > max) {
            max = _chordRests[i];
            staff = i;
        }
    }
    return staff;
}

QString VoiceDesc::toString() const
{
    QString res = "[";
    for (int i = 0; i < 4; ++i) {
        res += QString(" %1").arg(_chordRests[i]);
    }
    res += QString(" ] overlaps %1").arg(_overlaps);
    if (_overlaps) {
        res += " staffAlloc [";
        for (int i = 0; i < 4; ++i) {
            res += QString(" %1").arg(_staffAlloc[i]);
        }
        res += " ] voices [";
        for (int i = 0; i < 4; ++i) {
            res += QString(" %1").arg(_voices[i]);
        }
        res += " ]";
    } else {
        res += QString(" staff %1 voice %2").arg(_staff + 1).arg(_voice + 1);
    }
    return res;
}

}  // namespace Cv
