#include "voiceoverlapdetector.h"

namespace Cv {

void NoteList::addNote(const int startTick, const int endTick, const int staff)
{
    if (staff >= 0 && staff < 4) {
        _staffNoteLists[staff].push_back({ startTick, endTick });
    }
}

bool NoteList::stavesOverlap(const int staff1, const int staff2) const
{
    for (const auto& a : _staffNoteLists[staff1]) {
        for (const auto& b : _staffNoteLists[staff2]) {
            if (a.first < b.second && b.first < a.second) {
                return true;
            }
        }
    }
    return false;
}

bool NoteList::anyStaffOverlaps() const
{
    for (int i = 0; i < 4; ++i) {
        for (int j = i + 1; j < 4; ++j) {
            if (stavesOverlap(i, j)) {
                return true;
            }
        }
    }
    return false;
}

QString NoteList::dump(const QString& voice) const
{
    QString res;
    for (int i = 0; i < 4; ++i) {
        res += QString("voice %1 staff %2:").arg(voice).arg(i);
        for (const auto& n : _staffNoteLists[i]) {
            res += QString(" %1-%2").arg(n.first).arg(n.second);
        }
        res += "\n";
    }
    return res + QString("overlap voice %1:\n").arg(voice);
}

void VoiceOverlapDetector::addNote(const int startTick, const int endTick, const QString& voice, const int staff)
{
    _noteLists[voice].addNote(startTick, endTick, staff);
}

bool VoiceOverlapDetector::stavesOverlap(const QString& voice) const
{
    const auto it = _noteLists.constFind(voice);
    return it != _noteLists.cend() && it.value().anyStaffOverlaps();
}

QString VoiceOverlapDetector::dump() const
{
    QString res;
    for (auto it = _noteLists.cbegin(); it != _noteLists.cend(); ++it) {
        res += it.value().dump(it.key());
    }
    return res;
}

}  // namespace Cv
