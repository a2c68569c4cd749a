#ifndef CV_VALIDTUPLETS_H
#define CV_VALIDTUPLETS_H

#include <cstddef>
#include <utility>
#include <vector>

namespace Cv {
namespace MidiTuplet {

// The candidate positions still open to the selection search, as a linked list
// over the positions; a closed position links (-1, size).
class ValidTuplets
{
public:
    using Links = std::vector<std::pair<int, int> >;

    explicit ValidTuplets(int size);

    int first() const { return _first; }
    bool empty() const { return _first >= int(_links.size()); }
    int size() const { return int(_links.size()); }
    bool isOpen(int position) const;
    // The next open position after an open one; size() at the end.
    int next(int position) const { return _links[size_t(position)].second; }
    void close(int position);
    // The links from first() on; restoring writes them back to the last positions.
    Links save() const;
    void restore(const Links& saved);

private:
    Links _links;
    int _first = 0;
};

}  // namespace MidiTuplet
}  // namespace Cv

#endif
