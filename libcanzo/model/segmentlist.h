#ifndef CV_SEGMENTLIST_H
#define CV_SEGMENTLIST_H

#include "element.h"

namespace Cv {

class Segment;
enum class SegmentType;

// The segments of one measure in time order, linked through the segments'
// own next and prev. The list owns nothing. It keeps the segment a search
// ended at last, a member while it is set, for the next search to start
// from.
class SegmentList
{
public:
    SegmentList() = default;

    SegmentList clone() const;

    int size() const { return _size; }
    bool empty() const { return _size == 0; }
    Segment* first() const { return _first; }
    Segment* last() const { return _last; }
    Segment* first(SegmentType types) const;
    Segment* first(ElementFlag f) const;
    Segment* last(ElementFlag f) const;
    Segment* firstCRSegment() const;

    void push_back(Segment* s);
    void push_front(Segment* s);
    // Inserts s before before (null: at the end).
    void insert(Segment* s, Segment* before);
    void remove(Segment* s);
    bool contains(const Segment* s) const;
    void clear() { _first = _last = nullptr; _size = 0; _hint = nullptr; }
    Segment* hint() const { return _hint; }
    void setHint(Segment* s) const { _hint = s; }

private:
    Segment* _first = nullptr;
    Segment* _last = nullptr;
    int _size = 0;
    mutable Segment* _hint = nullptr;
};

}  // namespace Cv

#endif
