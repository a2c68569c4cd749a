/*
 * Keeps a doubly linked chain whose links live in the segments themselves, with the two ends and a
 * count in the list. The push methods and insert rewrite the links of the segment they are given,
 * so it must not be in a chain at that time. The searches walk from one end and give null when
 * nothing matches.
 */
#include "segmentlist.h"

#include "segment.h"

namespace Cv {

// The result starts with no hint, as the old one would point into the source chain.
SegmentList SegmentList::clone() const
{
    SegmentList dl;
    for (Segment* s = _first; s; s = s->next()) {
        dl.push_back(s->clone());
    }
    return dl;
}

Segment* SegmentList::first(SegmentType types) const
{
    for (Segment* s = _first; s; s = s->next()) {
        if (s->isType(types)) {
            return s;
        }
    }
    return nullptr;
}

Segment* SegmentList::firstCRSegment() const
{
    return first(SegmentType::ChordRest);
}

Segment* SegmentList::first(ElementFlag f) const
{
    for (Segment* s = _first; s; s = s->next()) {
        if (s->flag(f)) {
            return s;
        }
    }
    return nullptr;
}

Segment* SegmentList::last(ElementFlag f) const
{
    for (Segment* s = _last; s; s = s->prev()) {
        if (s->flag(f)) {
            return s;
        }
    }
    return nullptr;
}

void SegmentList::push_back(Segment* s)
{
    ++_size;
    s->setNext(nullptr);
    s->setPrev(_last);
    if (_last) {
        _last->setNext(s);
    } else {
        _first = s;
    }
    _last = s;
}

void SegmentList::push_front(Segment* s)
{
    ++_size;
    s->setPrev(nullptr);
    s->setNext(_first);
    if (_first) {
        _first->setPrev(s);
    } else {
        _last = s;
    }
    _first = s;
}

void SegmentList::insert(Segment* s, Segment* before)
{
    if (!before) {
        push_back(s);
        return;
    }
    if (before == _first) {
        push_front(s);
        return;
    }
    // Null and the first segment are handled above, so before->prev() is not null here.
    ++_size;
    s->setNext(before);
    s->setPrev(before->prev());
    before->prev()->setNext(s);
    before->setPrev(s);
}

bool SegmentList::contains(const Segment* s) const
{
    for (const Segment* ss = _first; ss; ss = ss->next()) {
        if (ss == s) {
            return true;
        }
    }
    return false;
}

// s must be a member: the count drops without a search. Its own next and prev stay as they were.
void SegmentList::remove(Segment* s)
{
    --_size;
    if (s == _hint) {
        _hint = nullptr;
    }
    if (s == _first) {
        _first = s->next();
        if (_first) {
            _first->setPrev(nullptr);
        }
        if (s == _last) {
            _last = nullptr;
        }
    } else if (s == _last) {
        _last = s->prev();
        _last->setNext(nullptr);
    } else {
        s->prev()->setNext(s->next());
        s->next()->setPrev(s->prev());
    }
}

}  // namespace Cv
