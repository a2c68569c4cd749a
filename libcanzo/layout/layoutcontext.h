#ifndef CV_LAYOUTCONTEXT_H
#define CV_LAYOUTCONTEXT_H

#include <list>
#include <set>

#include "core/fraction.h"

namespace Cv {

class MeasureBase;
class Page;
class Score;
class Spanner;
class System;

// The state of one layout pass. It owns nothing it points to: pages and
// systems belong to the score.
class LayoutContext
{
public:
    explicit LayoutContext(Score* s);
    LayoutContext(const LayoutContext&) = delete;
    LayoutContext& operator=(const LayoutContext&) = delete;
    // Tells the processed spanners that their systems are done, then the
    // score's views that the layout changed.
    ~LayoutContext();

    // Makes the next page current: the one at pageIndex, reused, or a new one.
    void getNextPage();
    // Numbers mb; returns the running measure number after it.
    int adjustMeasureNo(MeasureBase* mb);
    // Page layout: collects page after page until the systems run out or a
    // page ends where it ended before the changed range.
    void layout();
    // Fills the current page with systems from currentSystem on and spreads
    // them over its height.
    void collectPage();
    // Hands the height left at the bottom of the page to the gaps above its
    // staves and frames, then moves systems and staves down.
    void distributeStaves(Page* page);
    // The system elements of the continuous system, then the page sized to it.
    void layoutLinear();

    Score* score = nullptr;
    bool longNames = true;
    bool firstSystem = true;
    bool indentFirstSystem = false;
    Page* page = nullptr;
    int pageIndex = 0;
    Fraction tick = Fraction(0, 1);
    std::list<System*> reusableSystems;
    std::set<Spanner*> processedSpanners;
    System* previousSystem = nullptr;
    System* currentSystem = nullptr;
    MeasureBase* systemOldLastMeasure = nullptr;
    MeasureBase* pageOldLastMeasure = nullptr;
    bool rangeDone = false;
    MeasureBase* previousMeasure = nullptr;
    MeasureBase* currentMeasure = nullptr;
    MeasureBase* nextMeasure = nullptr;
    int measureNumber = 0;
    Fraction startTick = Fraction(0, 1);
    Fraction endTick = Fraction(0, 1);
};

// Gives the score the music font its style names and the note-head width in
// it, as a layout pass starts with the score.
void loadLayoutFont(Score* score);

}  // namespace Cv

#endif
