#include "continuouspanel.h"

#include <algorithm>
#include <memory>

#include <QPainter>

#include "marks/barline.h"
#include "core/canzo.h"
#include "signatures/clef.h"
#include "instruments/instrument.h"
#include "signatures/keysig.h"
#include "model/measure.h"
#include "model/page.h"
#include "model/part.h"
#include "prefs/preferences.h"
#include "model/score.h"
#include "scoreview.h"
#include "model/segment.h"
#include "model/staff.h"
#include "model/stafflines.h"
#include "style/style.h"
#include "model/system.h"
#include "text/text.h"
#include "signatures/timesig.h"

namespace Cv {

namespace {

bool shown(const Element* e, const Score* s)
{
    return e->visible() || s->showInvisible();
}

// The staff's instrument name at tick: the first long name, else the first
// short one; a space when the instrument has no long names.
QString staffName(const Staff* staff, const Fraction& tick)
{
    const Instrument* i = staff->part()->instrument(tick);
    if (!i || i->longNames().empty()) {
        return " ";
    }
    const QString name = i->longNames().front().name;
    if (!name.isEmpty()) {
        return name;
    }
    return i->shortNames().empty() ? QString() : i->shortNames().front().name;
}

std::unique_ptr<Text> nameText(Score* score, const QString& s, Segment* parent, int track)
{
    auto t = std::make_unique<Text>(score, Tid::DEFAULT);
    t->setFamily("FreeSans");
    t->setTrack(track);
    t->setParent(parent);
    t->setXmlText(s);
    t->layout();
    // the plain text only, without its formatting
    t->setXmlText(t->plainText().toHtmlEscaped());
    t->layout();
    return t;
}

}  // namespace

void ContinuousPanel::paint(const QRect& /*r*/, QPainter& p)
{
    _shown.clear();
    Measure* measure = _score ? _score->firstMeasure() : nullptr;
    if (!_active || !measure) {
        _visible = false;
        return;
    }
    if (measure->mmRest()) {
        measure = measure->mmRest();
    }
    Element* parent = measure->parent();
    if (!parent || parent->type() != ElementType::SYSTEM) {
        _visible = false;
        return;
    }
    auto system = static_cast<System*>(parent);
    const double sp = _score->styleD(Sid::spatium);
    const double leftEdge = -_view->xoffset() / _view->physicalZoomLevel();
    if (_width <= 0.0 && measure->first()) {
        _width = measure->first()->x();
    }

    const Page* page = system->page();
    const double top = system->staffYpage(0) + (page ? page->pos().y() : 0.0) - 6.0 * sp;
    double bottom = 0.0;
    for (int i = _score->nstaves() - 1; i >= 0; --i) {
        SysStaff* ss = system->staff(i);
        if (ss && ss->show() && _score->staff(i)->show()) {
            bottom = ss->y() + ss->bbox().height();
            break;
        }
    }
    const double height = int(bottom + 12.0 * sp);
    _rect = QRectF(int(leftEdge + _width), int(top), 1, height);

    Page* firstPage = _score->pages().isEmpty() ? nullptr : _score->pages().front();
    QList<Element*> el = firstPage ? firstPage->items(_rect) : QList<Element*>();
    if (el.isEmpty()) {
        _visible = false;
        return;
    }
    std::stable_sort(el.begin(), el.end(), elementLessThan);

    const Measure* found = nullptr;
    for (const Element* e : el) {
        if (shown(e, _score) && e->type() == ElementType::STAFF_LINES) {
            const Element* mp = e->parent();
            if (!mp || mp->type() != ElementType::MEASURE) {
                return;
            }
            found = static_cast<const Measure*>(mp);
            break;
        }
    }
    if (!found) {
        _visible = false;
        return;
    }
    if (found == _score->firstMeasure() && _view->canvasMatrix().map(found->canvasPos()).x() > 0) {
        _visible = false;
        return;
    }
    const Fraction tick = Fraction::fromTicks(found->tick().ticks());
    _tick = tick;

    // measuring pass
    double widthName = 0.0;
    double widthClef = 0.0;
    double widthKeySig = 0.0;
    double widthTimeSig = 0.0;
    for (const Element* e : qAsConst(el)) {
        if (!shown(e, _score) || e->type() != ElementType::STAFF_LINES) {
            continue;
        }
        const int staffIdx = e->track() / VOICES;
        Staff* staff = _score->staff(staffIdx);
        Segment* seg = _score->tick2segment(tick);
        if (!staff || !seg) {
            continue;
        }
        std::unique_ptr<Text> name = nameText(_score, staffName(staff, tick), seg, e->track());
        if (!name->xmlText().isEmpty()) {
            widthName = std::max(widthName, name->width());
        }
        Clef clef(_score);
        clef.setClefType(staff->clef(tick));
        clef.setTrack(e->track());
        clef.setParent(seg);
        clef.layout();
        widthClef = std::max(widthClef, clef.width());
        KeySig ks(_score);
        ks.setKeySigEvent(staff->keySigEvent(tick));
        ks.setHideNaturals(true);
        ks.setTrack(e->track());
        ks.setParent(seg);
        ks.layout();
        widthKeySig = std::max(widthKeySig, ks.width());
        std::unique_ptr<TimeSig> ts;
        if (const TimeSig* st = staff->timeSig(tick)) {
            ts = std::make_unique<TimeSig>(*st);
        } else {
            ts = std::make_unique<TimeSig>(_score);
            ts->setSig(found->timesig(), TimeSigType::NORMAL);
        }
        ts->setTrack(e->track());
        ts->setParent(seg);
        ts->layout();
        widthTimeSig = std::max(widthTimeSig, ts->width());
    }
    const double clefMargin = _score->styleP(Sid::clefLeftMargin);
    const double keyMargin = _score->styleP(Sid::keysigLeftMargin);
    const double timeMargin = _score->styleP(Sid::timesigLeftMargin);
    _headerWidth = widthClef + widthKeySig + widthTimeSig + clefMargin + keyMargin + timeMargin + 5.0;
    _labelWidth = widthClef + sp + clefMargin + widthName;
    _width = std::max(_headerWidth, _labelWidth);
    _rect = QRectF(0, int(top), int(_width), height);

    // drawing
    p.save();
    p.setClipping(false);
    p.translate(leftEdge, 0.0);
    p.setPen(QPen(Qt::NoPen));
    const QColor paper = preferences.getColor("ui/canvas/foreground/color");
    p.setBrush(paper);
    const QRectF bg(0.0, top, _headerWidth, height);
    if (const QPixmap* wallpaper = _view->paperWallpaper()) {
        p.drawTiledPixmap(bg, *wallpaper,
                          QPointF(bg.x() - qRound(_view->canvasMatrix().dx()),
                                  bg.y() - qRound(_view->canvasMatrix().dy())));
    } else {
        p.drawRect(bg);
    }
    p.setClipRect(_rect);
    p.setClipping(true);

    Segment* mmSeg = _score->tick2segmentMM(tick);
    {
        Text number(_score, Tid::DEFAULT);
        number.setFlag(ElementFlag::MOVABLE, false);
        number.setXmlText(QString("#%1").arg(found->no() + 1));
        number.setFamily("FreeSans");
        number.setColor(Canzo::layoutBreakColor);
        number.setParent(mmSeg);
        number.layout();
        const QPointF at(widthClef + clefMargin, top + number.height());
        p.translate(at);
        number.draw(&p);
        p.translate(-at);
        _measureNumber = found->no() + 1;
    }
    for (const Element* e : qAsConst(el)) {
        if (!shown(e, _score) || e->type() != ElementType::STAFF_LINES) {
            continue;
        }
        const int staffIdx = e->track() / VOICES;
        Staff* staff = _score->staff(staffIdx);
        if (!staff || !mmSeg) {
            continue;
        }
        ShownStaff record;
        record.staffIdx = staffIdx;
        p.save();
        p.translate(0.0, e->pagePos().y());

        auto lines = std::unique_ptr<StaffLines>(static_cast<StaffLines*>(e->clone()));
        lines->setParent(mmSeg->measure());
        lines->setColor(Canzo::layoutBreakColor);
        lines->layoutForWidth(_headerWidth);
        lines->draw(&p);

        BarLine bar(_score);
        bar.setBarLineType(BarLineType::NORMAL);
        bar.setTrack(e->track());
        bar.setParent(mmSeg);
        bar.setSpanStaff(staff->barLineSpan());
        bar.setSpanFrom(staff->barLineFrom());
        bar.setSpanTo(staff->barLineTo());
        bar.setColor(Canzo::layoutBreakColor);
        bar.layout();
        bar.draw(&p);

        if (staff->part()->staff(0) == staff) {
            std::unique_ptr<Text> name = nameText(_score, staffName(staff, tick), mmSeg, e->track());
            name->setColor(Canzo::layoutBreakColor);
            const QPointF at(widthClef + clefMargin, -2.0 * sp);
            p.translate(at);
            name->draw(&p);
            p.translate(-at);
            record.name = name->plainText();
            record.nameY = at.y();
        }

        Clef clef(_score);
        clef.setClefType(staff->clef(tick));
        clef.setTrack(e->track());
        clef.setParent(mmSeg);
        clef.setColor(Canzo::layoutBreakColor);
        clef.layout();
        const QPointF clefAt(clefMargin, clef.pos().y());
        p.translate(clefAt);
        clef.draw(&p);
        p.translate(-clefAt);
        record.clef = clef.clefType();

        KeySig ks(_score);
        ks.setKeySigEvent(staff->keySigEvent(tick));
        ks.setHideNaturals(true);
        ks.setTrack(e->track());
        ks.setParent(mmSeg);
        ks.setColor(Canzo::layoutBreakColor);
        ks.layout();
        const double keyX = clefMargin + widthClef + keyMargin;
        p.translate(keyX, 0.0);
        ks.draw(&p);
        p.translate(-keyX, 0.0);
        record.key = int(ks.keySigEvent().key());

        if (const TimeSig* st = staff->timeSig(tick)) {
            TimeSig ts(*st);
            ts.setTrack(e->track());
            ts.setParent(mmSeg);
            ts.setColor(Canzo::layoutBreakColor);
            ts.layout();
            const double timeX = keyX + widthKeySig + timeMargin;
            p.translate(timeX, 0.0);
            ts.draw(&p);
            p.translate(-timeX, 0.0);
            record.timeSig = ts.sig();
        }
        p.restore();
        _shown.push_back(record);
    }
    p.restore();
    std::sort(_shown.begin(), _shown.end(),
              [](const ShownStaff& a, const ShownStaff& b) { return a.staffIdx < b.staffIdx; });
    _visible = true;
}

}  // namespace Cv
