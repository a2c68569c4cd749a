/*
 * Finds the values whose ranges touch a queried range or lie inside it. The constructor splits the
 * intervals recursively, and both queries walk the resulting nodes, skipping a subtree when the
 * query lies wholly on the other side of the centre. They rely on each node's list being sorted by
 * start, which the constructor sets up. A node owns its two children.
 */
#ifndef CV_INTERVALTREE_H
#define CV_INTERVALTREE_H

// A centred interval tree over closed ranges [start, stop]. Each node keeps
// the intervals that contain its centre; those wholly before the centre go
// left, those wholly after it go right. Small lists stay in one leaf that is
// scanned linearly. The tree is built once and never updated.

#include <algorithm>
#include <utility>
#include <vector>

namespace Cv {
// Nested: Cv::Interval is the musical interval.
namespace itree {

// Both ends count, so an interval whose start equals its stop still covers one position.
template<class T, typename K = int>
class Interval
{
public:
    K start;
    K stop;
    T value;
    Interval(K s, K e, const T& v) : start(s), stop(e), value(v) {}
};

template<class T, typename K = int>
struct IntervalStartSorter {
    bool operator()(const Interval<T, K>& a, const Interval<T, K>& b) const { return a.start < b.start; }
};

template<class T, typename K = int>
class IntervalTree
{
public:
    using interval = Interval<T, K>;
    using intervalVector = std::vector<interval>;

    IntervalTree() = default;

    // Sorts the caller's vector in place. Children get lists filtered in order from their
    // parent's, so they inherit the sorting.
    IntervalTree(intervalVector& ivals, unsigned depth = 16, unsigned minbucket = 64,
                 K leftextent = 0, K rightextent = 0, unsigned maxbucket = 512)
    {
        --depth;
        IntervalStartSorter<T, K> sorter;
        // depth drops by one per level, and at 0 the node becomes a leaf whatever its size, which
        // bounds the recursion.
        if (depth == 0 || (ivals.size() < minbucket && ivals.size() < maxbucket)) {
            std::sort(ivals.begin(), ivals.end(), sorter);
            intervals = ivals;
            return;
        }
        K leftp = 0;
        K rightp = 0;
        // Two zero extents count as not given, and the list is sorted here; otherwise it must
        // arrive sorted by start.
        if (leftextent || rightextent) {
            leftp = leftextent;
            rightp = rightextent;
        } else {
            std::sort(ivals.begin(), ivals.end(), sorter);
            leftp = ivals.front().start;
            rightp = ivals.front().stop;
            for (const interval& i : ivals) {
                rightp = std::max(rightp, i.stop);
            }
        }
        // With starts 0, 10, 20 and 30 the centre is 20: [0, 15] goes left, [10, 25] stays here
        // and [30, 40] goes right.
        center = ivals[ivals.size() / 2].start;

        intervalVector lefts;
        intervalVector rights;
        for (const interval& i : ivals) {
            if (i.stop < center) {
                lefts.push_back(i);
            } else if (i.start > center) {
                rights.push_back(i);
            } else {
                intervals.push_back(i);
            }
        }
        if (!lefts.empty()) {
            left = new IntervalTree(lefts, depth, minbucket, leftp, center);
        }
        if (!rights.empty()) {
            right = new IntervalTree(rights, depth, minbucket, center, rightp);
        }
    }

    IntervalTree(const IntervalTree& other) { *this = other; }

    IntervalTree& operator=(const IntervalTree& other)
    {
        if (this == &other) {
            return *this;
        }
        intervals = other.intervals;
        center = other.center;
        // Both subtrees are copied before the old ones are deleted, so other may itself be a node
        // below this one.
        IntervalTree* l = other.left ? new IntervalTree(*other.left) : nullptr;
        IntervalTree* r = other.right ? new IntervalTree(*other.right) : nullptr;
        delete left;
        delete right;
        left = l;
        right = r;
        return *this;
    }

    // a tree built in place of another takes its nodes, copying none
    IntervalTree(IntervalTree&& other) noexcept { *this = std::move(other); }

    IntervalTree& operator=(IntervalTree&& other) noexcept
    {
        // After the swap other holds the old nodes and frees them in its destructor.
        std::swap(intervals, other.intervals);
        std::swap(left, other.left);
        std::swap(right, other.right);
        std::swap(center, other.center);
        return *this;
    }

    ~IntervalTree()
    {
        delete left;
        delete right;
    }

    void findOverlapping(K from, K to, intervalVector& out) const
    {
        // The front has the smallest start, so a query ending before it matches nothing in this
        // list.
        if (!intervals.empty() && !(to < intervals.front().start)) {
            for (const interval& i : intervals) {
                // Touching is enough: [0, 480] is found by a query from 480.
                if (i.stop >= from && i.start <= to) {
                    out.push_back(i);
                }
            }
        }
        // Intervals on the left stop before center, out of reach of a query that starts after it.
        if (left && from <= center) {
            left->findOverlapping(from, to, out);
        }
        if (right && to >= center) {
            right->findOverlapping(from, to, out);
        }
    }

    void findContained(K from, K to, intervalVector& out) const
    {
        if (!intervals.empty() && !(to < intervals.front().start)) {
            for (const interval& i : intervals) {
                // [10, 20] is found for 10 to 20 but not for 11 to 20, which it merely overlaps.
                if (i.start >= from && i.stop <= to) {
                    out.push_back(i);
                }
            }
        }
        if (left && from <= center) {
            left->findContained(from, to, out);
        }
        if (right && to >= center) {
            right->findContained(from, to, out);
        }
    }

    intervalVector intervals;
    IntervalTree* left = nullptr;
    IntervalTree* right = nullptr;
    K center = 0;
};

}  // namespace itree
}  // namespace Cv

#endif
