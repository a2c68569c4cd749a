#include "midiinstr.h"

#include "instrumenttemplate.h"
#include "midioperationsdata.h"
#include "part.h"
#include "score.h"

namespace Cv {
namespace MidiInstr {

QString instrumentName(MidiType, int, bool)
{
    return QString();
}

QString cvInstrName(int trackIndex)
{
    const MidiOperations::FileData* d = midiImportOperations.data();
    if (!d) {
        return QString();
    }
    const int index = d->trackOpers.cvInstrIndex.value(trackIndex);
    const auto& list = d->trackOpers.cvInstrList.value(trackIndex);
    if (index < 0 || index >= list.size() || !list[index]) {
        return QString();
    }
    return list[index]->trackName;
}

QString concatenateWithComma(const QString& left, const QString& right)
{
    if (left.isEmpty()) {
        return right;
    }
    if (right.isEmpty()) {
        return left;
    }
    return left + ", " + right;
}

bool isGrandStaff(const MTrack&, const MTrack&)
{
    return false;
}

void setGrandStaffProgram(QList<MTrack>&)
{
}

void findInstrumentsForAllTracks(const QList<MTrack>&, bool)
{
}

void createInstruments(Score* score, QList<MTrack>& tracks)
{
    for (MTrack& track : tracks) {
        Part* part = new Part(score);
        part->setStaves(1);
        part->setMidiProgram(track.program & 0x7F);
        score->appendPart(part);
        track.staff = part->staff(0);
    }
}

void instrumentTemplatesChanged()
{
    // no opened file keeps track choices yet: nothing to redo
}

}  // namespace MidiInstr
}  // namespace Cv
