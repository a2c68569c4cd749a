/*
 * Closing a position joins its two neighbours in constant time, and a search can undo closings by
 * restoring links it saved earlier.
 */
#include "validtuplets.h"

namespace Cv {
namespace MidiTuplet {

ValidTuplets::ValidTuplets(int size)
{
    for (int i = 0; i < size; ++i) {
        _links.push_back({ i - 1, i + 1 });
    }
}

bool ValidTuplets::isOpen(int position) const
{
    if (position < _first || position >= size()) {
        return false;
    }
    // A sole open position also links (-1, size), the same as a closed one, so the first is
    // recognised by its position.
    return position == _first || _links[size_t(position)] != std::make_pair(-1, size());
}

void ValidTuplets::close(int position)
{
    const std::pair<int, int> link = _links[size_t(position)];
    _links[size_t(position)] = { -1, size() };
    if (link.first >= _first) {
        _links[size_t(link.first)].second = link.second;
    }
    if (link.second < size()) {
        _links[size_t(link.second)].first = link.first;
    }
    if (position == _first) {
        _first = link.second;
    }
}

ValidTuplets::Links ValidTuplets::save() const
{
    if (empty()) {
        return Links();
    }
    return Links(_links.begin() + _first, _links.end());
}

void ValidTuplets::restore(const Links& saved)
{
    // The count alone gives the first open position: 3 links saved of 5 put it back at 2, and none
    // saved leaves the list empty.
    _first = size() - int(saved.size());
    for (size_t i = 0; i < saved.size(); ++i) {
        _links[size_t(_first) + i] = saved[i];
    }
}

}  // namespace MidiTuplet
}  // namespace Cv
