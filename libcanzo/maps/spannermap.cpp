#include "spannermap.h"

#include "spanners/spanner.h"

namespace Cv {

void SpannerMap::addSpanner(Spanner* s)
{
    // equal keys: insert() places the new entry after those already there
    insert(std::pair<const int, Spanner*>(s->tick().ticks(), s));
    s->_inSpannerMap = true;
    _dirty = true;
}

bool SpannerMap::removeSpanner(Spanner* s)
{
    for (auto i = Base::begin(); i != Base::end(); ++i) {
        if (i->second == s) {
            erase(i);
            s->_inSpannerMap = false;
            _dirty = true;
            return true;
        }
    }
    return false;
}

void SpannerMap::update() const
{
    std::vector<itree::Interval<Spanner*>> intervals;
    intervals.reserve(Base::size());
    for (const auto& i : map()) {
        Spanner* s = i.second;
        intervals.emplace_back(s->tick().ticks(), (s->tick() + s->ticks()).ticks(), s);
    }
    _tree = itree::IntervalTree<Spanner*>(intervals);
    _dirty = false;
}

// The spanners may be deleted already: their mark that the map holds them
// stays, which at worst rebuilds the index once too often.
void SpannerMap::clear()
{
    Base::clear();
    _dirty = true;
}

const std::vector<itree::Interval<Spanner*>>& SpannerMap::findOverlapping(int from, int to) const
{
    if (_dirty) {
        update();
    }
    _results.clear();
    _tree.findOverlapping(from, to, _results);
    return _results;
}

const std::vector<itree::Interval<Spanner*>>& SpannerMap::findContained(int from, int to) const
{
    if (_dirty) {
        update();
    }
    _results.clear();
    _tree.findContained(from, to, _results);
    return _results;
}

}  // namespace Cv
