/*
 * Owns the elements of one staff in one measure and passes score and track on to those that are
 * set.
 */
#include "mstaff.h"

#include "stafflines.h"

namespace Cv {

// Only the staff lines are cloned; texts and spacers start null in the copy, so neither destructor
// frees the other's elements.
MStaff::MStaff(const MStaff& m)
    : _lines(m._lines ? new StaffLines(*m._lines) : nullptr),
      _hasVoices(m._hasVoices), _visible(m._visible), _stemless(m._stemless)
{
}

MStaff::~MStaff()
{
    delete _noText;
    delete _mmRangeText;
    delete _lines;
    delete _vspacerUp;
    delete _vspacerDown;
}

void MStaff::setScore(Score* s)
{
    for (Element* e : { static_cast<Element*>(_lines), _vspacerUp, _vspacerDown, _noText, _mmRangeText }) {
        if (e) {
            e->setScore(s);
        }
    }
}

void MStaff::setTrack(int track)
{
    for (Element* e : { static_cast<Element*>(_lines), _vspacerUp, _vspacerDown, _noText, _mmRangeText }) {
        if (e) {
            e->setTrack(track);
        }
    }
}

}  // namespace Cv
