// Vertical spread: the height left at the bottom of a page handed out to
// the gaps above its staves and frames, as evenly as their stretch factors
// and maxima allow.

#include <algorithm>
#include <cmath>

#include "marks/bracketitem.h"
#include "layout/layoutcontext.h"
#include "layout/verticalgapdata.h"
#include "layout/verticalgapdatalist.h"
#include "model/page.h"
#include "model/score.h"
#include "marks/spacer.h"
#include "model/staff.h"
#include "model/system.h"

namespace Cv {

namespace {

// Distances here are sums of doubles, so a remainder within 0.001 of zero counts as zero and costs
// no further pass.
bool spreadIsNull(double v)
{
    return v > -0.001 && v < 0.001;
}

bool spreadIsEqual(double a, double b)
{
    return spreadIsNull(a - b);
}

// Both loops of the spread stop after this many passes whatever the data.
constexpr int kSpreadPassBudget = 20;

}  // namespace

// The factor is still 1 here, so base and maximum start as plain page distances. For a staff at 30
// in a system at 100, with y at 118, the base is 100 + 30 - 118 = 12.
VerticalGapData::VerticalGapData(bool first, System* system, Staff* staff, SysStaff* sysStaff,
                                 const Spacer* nextSpacer, double y)
    : _fixedHeight(first)
    , _system(system)
    , _sysStaff(sysStaff)
    , _staff(staff)
{
    if (first) {
        _baseSpacing = _maxSpacing = system->score()->styleP(Sid::staffUpperBorder);
    } else if (nextSpacer) {
        _fixedHeight = true;
        _baseSpacing = _maxSpacing = nextSpacer->gap();
    } else {
        _baseSpacing = system->y() + (sysStaff ? sysStaff->y() : 0.0) - y;
        _maxSpacing = system->score()->styleP(Sid::maxStaffSpread);
    }
}

void VerticalGapData::updateFactor(double f)
{
    if (_fixedHeight) {
        return;
    }
    // Several callers may ask for a factor; the largest wins, so their order doesn't matter.
    // Rescaling the base keeps base times factor, the real distance, unchanged: 12 at factor 1
    // becomes 8 at factor 1.5.
    const double newF = std::max(_stretchFactor, f);
    _baseSpacing = _baseSpacing * _stretchFactor / newF;
    _stretchFactor = newF;
}

void VerticalGapData::addSpaceBetweenSections()
{
    const Score* score = _system->score();
    updateFactor(score->styleD(Sid::spreadSystem));
    if (!_fixedHeight) {
        _maxSpacing = std::max(_maxSpacing, score->styleP(Sid::maxSystemSpread));
    }
}

void VerticalGapData::addSpaceAroundVBox(bool above)
{
    const Score* score = _system->score();
    _fixedHeight = true;
    _stretchFactor = 1.0;
    _baseSpacing = _maxSpacing = score->styleP(above ? Sid::frameSystemDistance : Sid::systemFrameDistance);
}

void VerticalGapData::addSpaceAroundNormalBracket()
{
    updateFactor(_system->score()->styleD(Sid::spreadSquareBracket));
}

void VerticalGapData::addSpaceAroundCurlyBracket()
{
    updateFactor(_system->score()->styleD(Sid::spreadCurlyBracket));
}

void VerticalGapData::insideCurlyBracket()
{
    _maxSpacing = _system->score()->styleP(Sid::maxAkkoladeDistance);
}

double VerticalGapData::addSpacing(double step)
{
    if (_fixedHeight) {
        return 0.0;
    }
    // A gap at or beyond its maximum takes nothing. Lowering the base makes spacing() report the
    // maximum but pulls no staff up, since apply moves things by _addedSpacing alone.
    if (_baseSpacing >= _maxSpacing) {
        _baseSpacing = _maxSpacing;
        step = 0.0;
    } else if (_baseSpacing + _addedSpacing + step >= _maxSpacing) {
        // Clips the step to what is left: base 8, added 1, maximum 10 and step 3 give 10 - 8 - 1 =
        // 1.
        step = _maxSpacing - _baseSpacing - _addedSpacing;
    }
    _lastStep = step;
    _addedSpacing += step;
    return step;
}

void VerticalGapData::undoLastAddSpacing()
{
    // One step is remembered, so just the latest addSpacing can be taken back; a second call then
    // subtracts zero.
    _addedSpacing -= _lastStep;
    _lastStep = 0.0;
}

double VerticalGapData::addFillSpacing(double step, double maxFill)
{
    // _fillSpacing counts the fill passes alone, so what equalise added uses up nothing of
    // maxFill. The gap's own maximum still holds through addSpacing.
    const double res = addSpacing(std::min(maxFill - _fillSpacing, step));
    _fillSpacing += res;
    return res;
}

double VerticalGapDataList::sumStretchFactor() const
{
    // Fixed gaps count too, although they take nothing. A step worked out from this sum therefore
    // uses at most the space there is, and a rest may remain for a later pass.
    double sum = 0.0;
    for (const VerticalGapData* gap : *this) {
        sum += gap->factor();
    }
    return sum;
}

double VerticalGapDataList::smallest(double limit) const
{
    // Rounding up groups gaps within one unit: a limit of 10.2 becomes 11 and skips a gap at 10.7,
    // while one at 11.3 rounds to 12 and stays a candidate.
    const long long lim = static_cast<long long>(std::ceil(limit));
    const VerticalGapData* best = nullptr;
    for (const VerticalGapData* gap : *this) {
        if (gap->isFixedHeight() || static_cast<long long>(std::ceil(gap->spacing())) == lim) {
            continue;
        }
        if (!best || gap->spacing() < best->spacing()) {
            best = gap;
        }
    }
    return best ? best->spacing() : 0.0;
}

void VerticalGapDataList::deleteAll()
{
    for (VerticalGapData* gap : *this) {
        delete gap;
    }
    clear();
}

double VerticalGapDataList::collect(Page* p)
{
    deleteAll();
    Score* sc = p->score();
    double prevBottom = p->tm();
    double bottom = 0.0;
    const Spacer* nextSpacer = nullptr;
    bool afterFrame = false;
    bool carryNormal = false;
    bool carryCurly = false;

    for (System* system : p->systems()) {
        if (system->vbox()) {
            VerticalGapData* gap = new VerticalGapData(empty(), system, nullptr, nullptr, nullptr, prevBottom);
            gap->addSpaceAroundVBox(true);
            prevBottom = system->y();
            bottom = system->y() + system->height();
            afterFrame = true;
            carryNormal = carryCurly = false;
            push_back(gap);
        } else {
            bool newSystem = true;
            bool aroundNormal = false;
            bool aroundCurly = false;
            int endNormal = -1;
            int endCurly = -1;
            const std::vector<SysStaff*>& entries = system->staves();
            for (int n = 0; n < int(entries.size()); ++n) {
                SysStaff* entry = entries[size_t(n)];
                Staff* staff = sc->staff(n);
                if (!staff) {
                    continue;
                }
                if (endNormal == n) {
                    aroundNormal = true;
                }
                if (endCurly == n) {
                    aroundCurly = true;
                }
                const int idx = staff->idx();
                for (const BracketItem* bi : staff->brackets()) {
                    if (bi->bracketType() == BracketType::NORMAL) {
                        // A bracket nested in an open one is no outer edge. With one at staff 0
                        // spanning 3 the end is 3; another at staff 1 spanning 2 sets no flag and
                        // leaves the end at 3, where staff 3 gets its flag from the check above.
                        aroundNormal = aroundNormal || idx >= endNormal;
                        endNormal = std::max(endNormal, idx + bi->bracketSpan());
                    } else if (bi->bracketType() == BracketType::BRACE) {
                        aroundCurly = aroundCurly || idx >= endCurly;
                        endCurly = std::max(endCurly, idx + bi->bracketSpan());
                    }
                }
                // a hidden staff's bracket bounds count for the next shown one
                if (!entry->show()) {
                    continue;
                }
                VerticalGapData* gap = new VerticalGapData(empty(), system, staff, entry, nextSpacer, prevBottom);
                if (newSystem) {
                    gap->addSpaceBetweenSections();
                }
                if (aroundNormal || carryNormal) {
                    gap->addSpaceAroundNormalBracket();
                }
                // A brace at staff 3 spanning 2 ends at 5: staves 3 and 5 get the brace factor,
                // staff 4 the inner maximum.
                if (carryCurly || aroundCurly) {
                    gap->addSpaceAroundCurlyBracket();
                } else if (n < endCurly) {
                    gap->insideCurlyBracket();
                }
                // Has to come last, since it overrides the base, maximum and factor set by the
                // calls before it.
                if (afterFrame) {
                    gap->addSpaceAroundVBox(false);
                }
                const double staffY = system->y() + entry->y();
                // The next gap is measured from the staff's own box, but the height left from the
                // lowest point of its skyline, so what hangs below the last staff isn't handed out
                // as space.
                prevBottom = staffY + entry->bbox().height();
                bottom = staffY + entry->skyline().south().max();
                push_back(gap);
                aroundNormal = aroundCurly = newSystem = carryNormal = carryCurly = afterFrame = false;
                nextSpacer = nullptr;
            }
            // One bracket anywhere in this system is enough to give the first gap of the next
            // system the bracket factor; a frame in between clears it.
            carryNormal = endNormal >= 0;
            carryCurly = endCurly >= 0;
        }
        nextSpacer = system->lastSpacer();
    }

    // Comes out zero or negative on a full page, which distributeStaves then leaves as it is.
    double space = p->height() - p->bm() - sc->styleP(Sid::staffLowerBorder) - bottom;
    if (nextSpacer) {
        space -= nextSpacer->gap();
    }
    return space;
}

// Lifts the gaps at the lowest level a to the next level b. With spacings 8, 8 and 12, factors of
// 1, ample maxima and a space of 14, the first pass adds 4 to two gaps and leaves 6. The second
// finds no level above 12, so b is 0 and the loop ends, the 6 remaining for fill.
int VerticalGapDataList::equalise(double& space)
{
    int growing = int(size()) - 1;
    int passes = kSpreadPassBudget;
    int run = 0;
    std::vector<VerticalGapData*> modified;
    while (!spreadIsNull(space) && growing > 0 && --passes > 0) {
        ++run;
        const double a = smallest();
        double b = smallest(a);
        if (spreadIsNull(a) || spreadIsNull(b)) {
            break;
        }
        const double f = sumStretchFactor();
        // When the full rise might cost more than is left, b drops to what the space pays for: a =
        // 8, a factor sum of 3 and a space of 6 give b = 10.
        if ((b - a) * f > space) {
            b = a + space / f;
        }
        double added = 0.0;
        modified.clear();
        growing = 0;
        for (VerticalGapData* gap : *this) {
            if (!spreadIsEqual(gap->spacing(), a) || b - gap->spacing() < 0.0) {
                continue;
            }
            const double s = gap->addSpacing(b - gap->spacing());
            if (!spreadIsNull(s)) {
                added += s * gap->factor();
                modified.push_back(gap);
                ++growing;
            }
            if (space - added <= 0.0) {
                break;
            }
        }
        if (space - added <= 0.0) {
            // more than is left: the pass is taken back
            for (VerticalGapData* gap : modified) {
                gap->undoLastAddSpacing();
            }
            growing = 0;
        } else {
            space -= added;
        }
    }
    return run;
}

// Hands out one common normalised step, so a gap of factor 2 gets twice the distance of one of
// factor 1. With a fixed gap of factor 1, growing ones of 1 and 2 and a space of 12, the step is
// 3; 3 + 6 = 9 are used and 3 go to the next pass.
int VerticalGapDataList::fill(double& space, double maxFill)
{
    int growing = 1;
    int passes = kSpreadPassBudget;
    int run = 0;
    while (!spreadIsNull(space)) {
        if (spreadIsNull(maxFill) || growing == 0 || --passes == 0) {
            break;
        }
        ++run;
        growing = 0;
        double added = 0.0;
        const double step = space / sumStretchFactor();
        for (VerticalGapData* gap : *this) {
            const double res = gap->addFillSpacing(step, maxFill);
            if (!spreadIsNull(res)) {
                added += res * gap->factor();
                ++growing;
            }
        }
        space -= added;
    }
    return run;
}

// systemShift adds up over the page, staffShift within one system. If a system's gaps add 0 and 3
// and the next one's first gap adds 4, the first system stays, its second staff goes down 3, its
// height grows by 3 and the next system goes down 7. The gaps of a system have to be adjacent, as
// collect builds them.
void VerticalGapDataList::apply()
{
    double systemShift = 0.0;
    double staffShift = 0.0;
    System* prev = nullptr;
    std::vector<System*> touched;
    for (VerticalGapData* gap : *this) {
        System* system = gap->system();
        if (gap->sysStaff() && std::find(touched.begin(), touched.end(), system) == touched.end()) {
            touched.push_back(system);
        }
        const double a = gap->actualAddedSpace();
        systemShift += a;
        if (system == prev) {
            staffShift += a;
        } else {
            system->move(QPointF(0.0, systemShift));
            if (prev) {
                prev->setDistanceToNext(system->y() - prev->y());
                prev->bbox().setHeight(prev->height() + staffShift);
            }
            staffShift = 0.0;
            prev = system;
        }
        if (SysStaff* entry = gap->sysStaff()) {
            entry->setbbox(entry->bbox().translated(0.0, staffShift));
        }
    }
    if (prev) {
        prev->bbox().setHeight(prev->height() + staffShift);
    }
    // Waits until the staff boxes and heights are final. Frames are absent, as their gaps carry no
    // sysStaff.
    for (System* system : touched) {
        system->setMeasureHeight(system->height());
        system->layoutBracketsVertical();
        system->layoutInstrumentNames();
    }
}

void LayoutContext::distributeStaves(Page* p)
{
    VerticalGapDataList gaps;
    double space = gaps.collect(p);
    if (space <= 0.0) {
        return;
    }
    // equalise goes first, since fill gives gaps the same step and would leave their differences
    // standing. Both lower space by what they used.
    gaps.equalise(space);
    gaps.fill(space, p->score()->styleP(Sid::maxPageFillSpread));
    gaps.apply();
}

}  // namespace Cv
