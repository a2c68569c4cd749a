#ifndef CV_VOICEOVERLAPDETECTOR_H
#define CV_VOICEOVERLAPDETECTOR_H

#include <QMap>
#include <QString>

#include "notelist.h"

namespace Cv {

// Finds the voices of a measure that sound on two staves at once.
class VoiceOverlapDetector
{
public:
    void newMeasure() { _noteLists.clear(); }
    void addNote(const int startTick, const int endTick, const QString& voice, const int staff);
    bool stavesOverlap(const QString& voice) const;
    QString dump() const;

private:
    QMap<QString, NoteList> _noteLists;
};

}  // namespace Cv

#endif
