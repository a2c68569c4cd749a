#ifndef CV_MXML_SLOTTABLE_H
#define CV_MXML_SLOTTABLE_H

#include <array>
#include <cstddef>

namespace Cv {

// The fixed tables of open slurs, glissandos and lines: the MusicXML number
// of an entry is its index + 1. Returns the index of p, or -1; with null,
// the first free slot or -1.
template <typename T, std::size_t N>
int findSlot(const std::array<const T*, N>& table, const T* p)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (table[i] == p) {
            return int(i);
        }
    }
    return -1;
}

}  // namespace Cv

#endif
