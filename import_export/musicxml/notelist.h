#ifndef CV_NOTELIST_H
#define CV_NOTELIST_H

#include <utility>
#include <vector>

#include <QString>

namespace Cv {

// The notes of one voice in one measure as tick intervals, per staff 0-3.
class NoteList
{
public:
    void addNote(const int startTick, const int endTick, const int staff);
    // Whether a note of staff1 and one of staff2 overlap in time.
    bool stavesOverlap(const int staff1, const int staff2) const;
    bool anyStaffOverlaps() const;
    QString dump(const QString& voice) const;

private:
    std::vector<std::pair<int, int>> _staffNoteLists[4];
};

}  // namespace Cv

#endif
