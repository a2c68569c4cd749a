#ifndef CV_VERTICALGAPDATALIST_H
#define CV_VERTICALGAPDATALIST_H

#include <vector>

namespace Cv {

class Page;
class VerticalGapData;

// The gaps of one page in page order; owns them.
class VerticalGapDataList : public std::vector<VerticalGapData*>
{
public:
    VerticalGapDataList() = default;
    VerticalGapDataList(const VerticalGapDataList&) = delete;
    VerticalGapDataList& operator=(const VerticalGapDataList&) = delete;
    ~VerticalGapDataList() { deleteAll(); }

    double sumStretchFactor() const;
    // The smallest spacing of the growing gaps whose spacing, rounded up to
    // a page unit, is not limit's; 0 when there is none.
    double smallest(double limit = -1.0) const;
    void deleteAll();

    // The gaps of the page top to bottom: above every shown staff and every
    // frame. Returns the height left to hand out.
    double collect(Page* page);
    // Raises the smallest gaps to the next level, pass by pass, within
    // space, which shrinks by what was added; the passes run.
    int equalise(double& space);
    // Gives every gap a share of space, at most maxFill (normalised) each
    // in all; the passes run.
    int fill(double& space, double maxFill);
    // Moves the systems and staves down by the space their gaps received.
    void apply();
};

}  // namespace Cv

#endif
