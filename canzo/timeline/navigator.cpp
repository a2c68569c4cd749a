// The navigator: the score's pages in small under a marker of the score
// view's visible area, and its scroll area.

#include "navigator.h"

#include <cmath>

#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTimer>

#include "core/canzo.h"
#include "model/page.h"
#include "model/score.h"
#include "scoreview/scoreview.h"

namespace Cv {

namespace {

// Shows the score's pages in a strip and lets the user move the score view by its marker. rescale
// fits the pages to the strip's height, or to its width when vertical, and keeps the scale in
// _matrix, which every step between score and widget coordinates uses. The view's viewRectChanged
// signal moves the marker, and viewRectMoved carries a press or drag back to the view. paintEvent
// keeps each page as a picture, drops those that no longer match the score and spreads the drawing
// of new ones over several repaints.
int roundHalfUp(double v)
{
    // Halves go up on both sides of zero: 2.5 gives 3 and -2.5 gives -2. A plain cast would cut
    // towards zero.
    return int(std::floor(v + 0.5));
}

// Width and height are rounded by themselves and not from the far edge, so the marker keeps its
// size while it moves: x 0.6 with width 1.6 gives x 1 and width 2.
QRect roundedRect(const QRectF& r)
{
    return QRect(roundHalfUp(r.x()), roundHalfUp(r.y()), roundHalfUp(r.width()), roundHalfUp(r.height()));
}

// Undoes the fixed width or height set by rescale; with that still in force a later resize would
// be held to the old size.
void removeSizeConstraints(QWidget* w)
{
    w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    w->setMinimumSize(0, 0);
}

// Passed through the void pointer of scanElements; the count is what a page costs from the
// repaint's budget.
struct NavigatorPaint {
    QPainter* painter;
    int elements = 0;
};

// An element draws around its own origin, so the painter is moved to its place on the page and
// back by the same amount.
void paintNavigatorElement(void* data, Element* e)
{
    auto paint = static_cast<NavigatorPaint*>(data);
    QPainter* p = paint->painter;
    const QPointF pos(e->pagePos());
    p->translate(pos);
    e->draw(p);
    p->translate(-pos);
    ++paint->elements;
}

// The elements one repaint may draw anew into page pictures: some 8 ms of
// an orchestral score's pages, well within the time of one frame.
constexpr int elementsPerPaint = 12000;

}  // namespace

NScrollArea::NScrollArea(QWidget* parent) : QScrollArea(parent)
{
    setObjectName("navigator-area");
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumHeight(40);
    setLineWidth(0);
}

// The bar along the strip is always on and the other always off. A bar that came and went would
// change the strip's height or width, and with it the scale that rescale takes from it.
void NScrollArea::orientationChanged()
{
    if (Canzo::_verticalOrientation) {
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    } else {
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
}

// The area does not resize its widget by itself, so the changed dimension is handed on here. The
// navigator's own resizeEvent then works out its length anew.
void NScrollArea::resizeEvent(QResizeEvent* event)
{
    if (QWidget* w = widget()) {
        removeSizeConstraints(w);
        if (event->size().height() != event->oldSize().height()) {
            w->resize(w->width(), event->size().height());
        }
        if (event->size().width() != event->oldSize().width()) {
            w->resize(event->size().width(), w->height());
        }
    }
    QScrollArea::resizeEvent(event);
}

void ViewRect::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    QColor c(Canzo::selectColor[0]);
    p.setPen(QPen(c, 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    // The pen already has the full colour; an alpha of 40 out of 255 is for the fill, so the pages
    // show through.
    c.setAlpha(40);
    p.setBrush(c);
    p.drawRect(event->rect());
}

Navigator::Navigator(NScrollArea* area, QWidget* parent) : QWidget(parent), _scrollArea(area)
{
    setObjectName("Navigator");
    // Qt does not clear the background of such a widget, so paintEvent has to fill all of the area
    // it is given.
    setAttribute(Qt::WA_OpaquePaintEvent);
    _viewRect = new ViewRect(this);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    // On while the widget is put in, so that it takes the area's size at once, and off afterwards
    // because rescale fixes the length.
    area->setWidgetResizable(true);
    area->setWidget(this);
    area->setWidgetResizable(false);
}

// Ties the navigator to a view and its score, or to none. The connections to the former view are
// cut first, or it would still move the marker and be moved by it.
void Navigator::setScoreView(ScoreView* v)
{
    if (_cv) {
        disconnect(this, &Navigator::viewRectMoved, _cv, &ScoreView::setViewRect);
        disconnect(_cv, &ScoreView::viewRectChanged, this, &Navigator::updateViewRect);
    }
    pagesChanged();
    if (v) {
        _cv = v;
        _score = v->score();
        rescale();
        connect(this, &Navigator::viewRectMoved, v, &ScoreView::setViewRect);
        connect(v, &ScoreView::viewRectChanged, this, &Navigator::updateViewRect);
        rescale();
        updateViewRect();
        update();
    } else {
        _cv = nullptr;
        _score = nullptr;
        updateViewRect();
        repaint();
    }
}

// Shows a score without a view. setScoreView(nullptr) clears _score as well, so the score has to
// be set after that call.
void Navigator::setScore(Score* s)
{
    pagesChanged();
    setScoreView(nullptr);
    _score = s;
    rescale();
    updateViewRect();
    update();
}

// Pictures of pages laid out again need not be dropped here: drawPagePicture notices them by their
// layout stamp.
void Navigator::layoutChanged()
{
    if (_score && !_score->pages().isEmpty()) {
        rescale();
    }
    update();
}

void Navigator::resizeEvent(QResizeEvent*)
{
    if (_score) {
        rescale();
        updateViewRect();
    }
}

// Takes the scale from the side across the strip and the length from the end of the last page.
// With a height of 100 and pages 2000 high m is 0.05; a last page at x 9000 and 1500 wide gives a
// strip 525 wide. Fixing the length can bring another resizeEvent, which finds the same scale and
// ends there.
void Navigator::rescale()
{
    removeSizeConstraints(this);
    if (!_score || _score->pages().isEmpty()) {
        pagesChanged();
        return;
    }
    const Page* last = _score->pages().back();
    const double x = last->x();
    const double y = last->y();
    const double w = last->bbox().width();
    const double h = last->bbox().height();
    double m;
    if (!Canzo::_verticalOrientation) {
        m = height() / h;
        setFixedWidth(int((x + w) * m));
    } else {
        m = width() / w;
        setFixedHeight(int((y + h) * m));
    }
    const QTransform matrix(m, 0, 0, m, 0, 0);
    if (matrix != _matrix) {
        // The pictures were drawn at the former scale. Dropping them here is why drawPagePicture
        // need not compare scales.
        pagesChanged();
        _matrix = matrix;
    }
}

QRectF Navigator::visibleScoreArea() const
{
    return _cv ? _cv->toLogicalRect(QRectF(0, 0, _cv->width(), _cv->height())) : QRectF();
}

void Navigator::updateViewRect()
{
    if (_cv) {
        const QRect r = roundedRect(visibleScoreArea());
        setViewRect(QRectF(r));
    } else {
        setViewRect(QRectF());
    }
}

// Places the marker for a rectangle in score coordinates and scrolls to it. It sends no signal, so
// a change that came from the view is not sent back to it.
void Navigator::setViewRect(const QRectF& r)
{
    _viewRect->setGeometry(roundedRect(_matrix.mapRect(r)));
    const QRect g = _viewRect->geometry();
    if (!Canzo::_verticalOrientation) {
        _scrollArea->ensureVisible(g.left(), 0, 50, 50);
    } else {
        _scrollArea->ensureVisible(0, g.top() + g.height() / 2, 50, 50);
    }
}

// A press on the marker just starts a drag; a press elsewhere centres the visible area on that
// point at once.
void Navigator::mousePressEvent(QMouseEvent* event)
{
    if (!_cv) {
        return;
    }
    _startMove = event->pos();
    if (_viewRect->geometry().contains(_startMove)) {
        return;
    }
    const QPointF p = _matrix.inverted().map(QPointF(_startMove));
    QRectF r = visibleScoreArea();
    r.moveCenter(p);
    setViewRect(r);
    // Worked back from the marker's rounded place, so the view goes to what the marker shows.
    emit viewRectMoved(_matrix.inverted().mapRect(QRectF(_viewRect->geometry())));
}

void Navigator::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->pos();
    const QPoint d = pos - _startMove;
    // Each move is measured from the one before, not from the press.
    _startMove = pos;
    QRect r = _viewRect->geometry().translated(d);
    const int w = width();
    const int h = height();
    // one axis: length, edges and the strip's extent
    auto clamp = [](int start, int len, int extent) {
        // The last pixel inside the marker, as QRect::right counts it: start 10 with length 30
        // ends at 39.
        const int end = start + len - 1;
        if (len == extent) {
            return 0;
        }
        // A marker shorter than the strip is kept from leaving it: start 80, length 30 and extent
        // 100 end at 109, so the start becomes 71. A negative start becomes 0.
        if (len < extent) {
            if (start < 0) {
                return 0;
            }
            if (end > extent) {
                return extent - len + 1;
            }
            return start;
        }
        // A longer marker has to go on covering the strip. Start -60, length 150 and extent 100
        // end at 89, which would leave a gap, so the start becomes -49; a start above 0 becomes 0.
        if (end <= extent - 1) {
            return extent - len + 1;
        }
        if (start > 0) {
            return 0;
        }
        return start;
    };
    r.moveLeft(clamp(r.left(), r.width(), w));
    r.moveTop(clamp(r.top(), r.height(), h));
    _viewRect->setGeometry(r);
    emit viewRectMoved(_matrix.inverted().mapRect(QRectF(r)));
    if (!Canzo::_verticalOrientation) {
        // Scrolls to the edge that leads in the direction of the drag.
        _scrollArea->ensureVisible(d.x() > 0 ? r.right() + 1 : r.left(), h / 2, 0, 0);
    } else {
        _scrollArea->ensureVisible(w / 2, d.y() > 0 ? r.bottom() + 1 : r.top(), 0, 0);
    }
}

// Draws one page and returns the number of elements drawn. The painter must already map score
// coordinates to its target.
int Navigator::paintPage(QPainter& p, const Page* page, const QFont& numberFont) const
{
    p.fillRect(page->bbox().translated(page->pos()), Qt::white);
    p.translate(page->pos());
    NavigatorPaint paint { &p };
    const_cast<Page*>(page)->scanElements(&paint, paintNavigatorElement, false);
    if (_score->layoutMode() == LayoutMode::PAGE) {
        p.setFont(numberFont);
        // Page numbers count from 0 inside the score: page 0 with an offset of 4 shows 5.
        p.setPen(Canzo::layoutBreakColor);
        p.drawText(page->bbox(), Qt::AlignCenter, QString("%1").arg(page->no() + 1 + _score->pageNumberOffset()));
    }
    p.translate(-page->pos());
    return paint.elements;
}

// Draws the page from its picture, making that anew if it is outdated. False means the budget was
// used up and the page was left white, so the caller has to ask for another repaint.
bool Navigator::drawPagePicture(QPainter& p, int index, const Page* page, const QFont& numberFont, int& budget)
{
    auto it = _pictures.find(index);
    // A picture holds for one page object, one layout of it and one pixel ratio, which can change
    // when the window goes to another screen.
    if (it != _pictures.end() && it->page == page && it->layoutStamp == page->layoutStamp()
        && it->image.devicePixelRatioF() == devicePixelRatioF()) {
        p.drawImage(it->at, it->image);
        return true;
    }
    // The cost is known after drawing, so a page is begun while anything is left: a budget of 1
    // and a page of 3000 elements leave -2999. A fresh budget thus always pays for at least one
    // page, and repeated passes come to an end.
    if (budget <= 0) {
        p.save();
        p.setTransform(_matrix, true);
        p.fillRect(page->bbox().translated(page->pos()), Qt::white);
        p.restore();
        return false;
    }
    // a large score's pictures are dropped before they take much memory
    if (it == _pictures.end() && _pictures.size() >= 512) {
        // Just for a page that has no picture yet, since replacing one does not raise the count.
        _pictures.clear();
    }
    // on the widget's own pixel grid, with a pixel around for antialiasing
    const QRect area = _matrix.mapRect(page->bbox().translated(page->pos())).toAlignedRect().adjusted(-1, -1, 1, 1);
    const qreal ratio = devicePixelRatioF();
    Picture picture;
    picture.page = page;
    picture.layoutStamp = page->layoutStamp();
    picture.at = area.topLeft();
    // An area of 100 by 140 at ratio 2 needs 200 by 280 pixels; with the ratio set on the image,
    // drawing still counts in widget units.
    picture.image = QImage(area.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    picture.image.setDevicePixelRatio(ratio);
    picture.image.fill(Qt::transparent);
    QPainter q(&picture.image);
    // Qt applies the left factor first: score to widget, then the area's corner to the image's
    // origin.
    q.setTransform(_matrix * QTransform::fromTranslate(-area.x(), -area.y()));
    budget -= paintPage(q, page, numberFont);
    // The painter has to let go of the image before it is drawn and stored.
    q.end();
    p.drawImage(picture.at, picture.image);
    _pictures.insert(index, picture);
    return true;
}

// Maps each selected element to its page, or to -1 when it is on none. The elements serve later as
// keys for comparison and are not followed, as they may be gone by then.
QHash<const Element*, int> Navigator::selectedPages() const
{
    QHash<const Element*, int> pages;
    for (const Element* e : _score->selection().elements()) {
        const Element* page = e->findAncestor(ElementType::PAGE);
        pages.insert(e, page ? static_cast<const Page*>(page)->no() : -1);
    }
    return pages;
}

void Navigator::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    const QRect e = event->rect();
    p.fillRect(e, palette().color(QPalette::Window));
    if (!_score || _score->pages().isEmpty()) {
        return;
    }
    const QList<Page*>& pages = _score->pages();
    QFont font("FreeSans", 4000);
    const double numberWidth = QFontMetricsF(font).horizontalAdvance(QString::number(pages.size()));
    if (numberWidth > 0) {
        // Makes the page count half a page wide: a number 8000 wide at 4000 points and a page 3000
        // wide give 750 points. Every page uses this size.
        font.setPointSizeF(font.pointSizeF() * (pages.front()->width() * 0.5) / numberWidth);
    }
    // an edit redraws the pages laid out again, and a selection the pages of
    // the elements it takes or leaves
    PagePicture::Look look = PagePicture::scoreLook(_score);
    // Kept aside before the field is zeroed. With the undo and selection fields at zero, an edit
    // or a selection does not make the comparison below drop every picture.
    const quint64 selection = look.selection;
    look.undoState = 0;
    look.undoCount = 0;
    look.undoMark = 0;
    look.undoOpen = false;
    look.selection = 0;
    // the page count, the file's tags and the numbers' size show on every page
    if (look != _picturedLook || _picturedNumberOffset != _score->pageNumberOffset()
        || _picturedMode != int(_score->layoutMode()) || _picturedPages != pages.size()
        || _picturedNumberSize != font.pointSizeF() || _picturedMetaTags != _score->metaTags()) {
        pagesChanged();
        _picturedLook = look;
        _picturedNumberOffset = _score->pageNumberOffset();
        _picturedMode = int(_score->layoutMode());
        _picturedPages = pages.size();
        _picturedNumberSize = font.pointSizeF();
        _picturedMetaTags = _score->metaTags();
        _picturedSelection = selectedPages();
    } else if (selection != _picturedSelectionKey) {
        const QHash<const Element*, int> now = selectedPages();
        auto drop = [this](int page) {
            if (page < 0) {
                // An element on no page gives no hint of where it shows, so all pictures go.
                pagesChanged();
            } else {
                _pictures.remove(page);
            }
        };
        for (auto i = now.cbegin(); i != now.cend(); ++i) {
            const auto was = _picturedSelection.constFind(i.key());
            // An element newly selected, or selected before on another page, drops the picture of
            // its page now and of its page then. The second loop handles those no longer selected.
            if (was == _picturedSelection.cend() || was.value() != i.value()) {
                drop(i.value());
                if (was != _picturedSelection.cend()) {
                    drop(was.value());
                }
            }
        }
        for (auto i = _picturedSelection.cbegin(); i != _picturedSelection.cend(); ++i) {
            if (!now.contains(i.key())) {
                drop(i.value());
            }
        }
        _picturedSelection = now;
    }
    _picturedSelectionKey = selection;
    const QRectF f = _matrix.inverted().mapRect(QRectF(e));
    // the pages a repaint has no time for show blank until the next passes
    int budget = elementsPerPaint;
    QRegion later;
    for (int i = 0; i < pages.size(); ++i) {
        const Page* page = pages[i];
        const QRectF r = page->bbox().translated(page->pos());
        // Only x is compared. The pages have to come in order of rising x, because the first one
        // beyond the right edge ends the loop.
        if (f.x() > r.x() + r.width()) {
            continue;
        }
        if (r.x() > f.x() + f.width()) {
            break;
        }
        if (!drawPagePicture(p, i, page, font, budget)) {
            // One pixel wider on each side, like the picture that will be drawn there.
            later += _matrix.mapRect(r).toAlignedRect().adjusted(-1, -1, 1, 1);
        }
    }
    if (!later.isEmpty()) {
        // The timer runs once control is back in the event loop, so mouse and keys get their turn
        // between passes. With this as its context it is not called after the navigator is gone.
        QTimer::singleShot(0, this, [this, later]() { update(later); });
    }
}

}  // namespace Cv
