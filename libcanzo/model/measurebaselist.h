#ifndef CV_MEASUREBASELIST_H
#define CV_MEASUREBASELIST_H

namespace Cv {

class MeasureBase;

// The chain of a score's measures and frames. The links live in the measure
// bases; the list keeps the ends and the count and owns nothing.
class MeasureBaseList
{
public:
    MeasureBaseList() = default;

    MeasureBase* first() const { return _first; }
    MeasureBase* last() const { return _last; }
    int size() const { return _size; }

    void push_back(MeasureBase* m);
    void push_front(MeasureBase* m);
    // Inserts m before m->next() (null: at the end).
    void add(MeasureBase* m);
    void remove(MeasureBase* m);
    // Puts back a chain whose outer links name its place.
    void insert(MeasureBase* fm, MeasureBase* lm);
    void remove(MeasureBase* fm, MeasureBase* lm);
    void change(MeasureBase* o, MeasureBase* n);

private:
    int _size = 0;
    MeasureBase* _first = nullptr;
    MeasureBase* _last = nullptr;
};

}  // namespace Cv

#endif
