#ifndef CV_SPANNERMAP_H
#define CV_SPANNERMAP_H

#include <map>
#include <vector>

#include "intervaltree.h"

namespace Cv {

class Spanner;

// The managed spanners of a score by start tick, with an interval tree over
// their tick ranges that the first query after a change rebuilds.
class SpannerMap : private std::multimap<int, Spanner*>
{
public:
    using Base = std::multimap<int, Spanner*>;
    using Base::begin;
    using Base::end;
    using Base::empty;
    using Base::size;
    using Base::lower_bound;
    using Base::upper_bound;
    using Base::const_iterator;

    SpannerMap() = default;

    void addSpanner(Spanner* s);
    bool removeSpanner(Spanner* s);
    void update() const;
    void clear();
    bool dirty() const { return _dirty; }
    // A spanner's tick or length changed: the index is rebuilt at the next query.
    void setDirty() const { _dirty = true; }

    const std::vector<itree::Interval<Spanner*>>& findOverlapping(int from, int to) const;
    const std::vector<itree::Interval<Spanner*>>& findContained(int from, int to) const;

    const std::multimap<int, Spanner*>& map() const { return *this; }
    const itree::IntervalTree<Spanner*>& tree() const { return _tree; }

private:
    mutable bool _dirty = true;
    mutable itree::IntervalTree<Spanner*> _tree;
    mutable std::vector<itree::Interval<Spanner*>> _results;
};

}  // namespace Cv

#endif
