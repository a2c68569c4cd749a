#ifndef CV_PAGE_H
#define CV_PAGE_H

#include <QList>

#include "canzo.h"
#include "element.h"
#include "score.h"

namespace Cv {

class System;

// One page of the laid-out score with its systems. So far what the score
// model asks of it; the layout fills it.
class Page : public Element
{
public:
    explicit Page(Score* s) : Element(s) {}

    ElementType type() const override { return ElementType::PAGE; }
    Page* clone() const override { return nullptr; }

    QList<System*>& systems() { return _systems; }
    const QList<System*>& systems() const { return _systems; }
    // The page number, counted from 0.
    int no() const { return _no; }
    void setNo(int n) { _no = n; }

    // Whether the page counts as odd (the first page does, unless the page number offset makes it even).
    bool isOdd() const { return ((_no + 1 + score()->pageNumberOffset()) & 1) != 0; }
    // The margins in raster units; a one-sided score uses the odd page's margins on every page.
    double lm() const { return pageStyle(Sid::pageOddLeftMargin, Sid::pageEvenLeftMargin) * DPI; }
    double rm() const
    {
        return (score()->styleD(Sid::pageWidth) - score()->styleD(Sid::pagePrintableWidth)) * DPI - lm();
    }
    double tm() const { return pageStyle(Sid::pageOddTopMargin, Sid::pageEvenTopMargin) * DPI; }
    double bm() const { return pageStyle(Sid::pageOddBottomMargin, Sid::pageEvenBottomMargin) * DPI; }

private:
    double pageStyle(Sid odd, Sid even) const
    {
        return score()->styleD(isOdd() || !score()->styleB(Sid::pageTwosided) ? odd : even);
    }

    QList<System*> _systems;
    int _no = 0;
};

}  // namespace Cv

#endif
