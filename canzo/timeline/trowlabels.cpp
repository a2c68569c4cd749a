// The timeline's row labels with their hover buttons.

#include "trowlabels.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QMouseEvent>
#include <QScrollBar>

#include "model/staff.h"
#include "tdockwidget.h"
#include "timeline.h"

namespace Cv {

namespace {

// Rows of black pixel ranges: (row, first column, last column).
struct PixelRun {
    int row;
    int from;
    int to;
};

// Paints the runs in black on a light grey image 18 pixels high. The caller owns the returned
// pixmap; those made in the constructor live until the destructor. Runs must lie within the given
// width.
QPixmap* buttonImage(int width, const std::vector<PixelRun>& runs)
{
    QImage img(width, 18, QImage::Format_RGB32);
    img.fill(QColor(0xd3, 0xd3, 0xd3));
    for (const PixelRun& r : runs) {
        for (int x = r.from; x <= r.to; ++x) {
            img.setPixelColor(x, r.row, Qt::black);
        }
    }
    return new QPixmap(QPixmap::fromImage(img));
}

// The up chevron stays in rows 2 to 5 and the down one in rows 12 to 15, so both fit into one
// image and mousePressEvent() can tell them apart by the half that was clicked.
const std::vector<PixelRun> chevronUp { { 2, 4, 5 }, { 3, 3, 6 }, { 4, 2, 3 }, { 4, 6, 7 }, { 5, 2, 2 }, { 5, 7, 7 } };
const std::vector<PixelRun> chevronDown { { 12, 2, 2 }, { 12, 7, 7 }, { 13, 2, 3 }, { 13, 6, 7 }, { 14, 3, 6 },
                                          { 15, 4, 5 } };

// The head fills rows 4 to 7 and the shaft continues down column 4, the middle of the 9 pixel wide
// image.
std::vector<PixelRun> arrowUp()
{
    std::vector<PixelRun> r { { 4, 4, 4 }, { 5, 3, 5 }, { 6, 2, 2 }, { 6, 4, 4 }, { 6, 6, 6 },
                              { 7, 1, 1 }, { 7, 4, 4 }, { 7, 7, 7 } };
    for (int y = 8; y <= 11; ++y) {
        r.push_back({ y, 4, 4 });
    }
    return r;
}

std::vector<PixelRun> arrowDown()
{
    std::vector<PixelRun> r;
    for (int y = 5; y <= 9; ++y) {
        r.push_back({ y, 4, 4 });
    }
    r.insert(r.end(), { { 10, 1, 1 }, { 10, 4, 4 }, { 10, 7, 7 }, { 11, 2, 2 }, { 11, 4, 4 }, { 11, 6, 6 },
                        { 12, 3, 5 }, { 13, 4, 4 } });
    return r;
}

std::vector<PixelRun> openEye()
{
    std::vector<PixelRun> r { { 4, 3, 6 }, { 5, 1, 2 }, { 5, 7, 8 }, { 6, 1, 1 }, { 6, 8, 8 }, { 7, 0, 0 }, { 7, 9, 9 } };
    for (int y = 8; y <= 9; ++y) {
        r.insert(r.end(), { { y, 0, 0 }, { y, 4, 5 }, { y, 9, 9 } });
    }
    r.insert(r.end(), { { 10, 0, 0 }, { 10, 9, 9 }, { 11, 1, 1 }, { 11, 8, 8 }, { 12, 1, 2 }, { 12, 7, 8 },
                        { 13, 3, 6 } });
    return r;
}

std::vector<PixelRun> closedEye()
{
    std::vector<PixelRun> r { { 7, 2, 7 } };
    for (int y = 8; y <= 9; ++y) {
        r.insert(r.end(), { { y, 0, 1 }, { y, 4, 5 }, { y, 8, 9 } });
    }
    r.push_back({ 10, 2, 7 });
    return r;
}

}  // namespace

// The timeline must already exist, as its theme, geometry and scroll bar are used here. The label
// view's own scroll bars are hidden but still hold the scroll position that drives the timeline.
TRowLabels::TRowLabels(TDockWidget* dockWidget, Timeline* line, QGraphicsView* parent)
    : QGraphicsView(parent), dock(dockWidget), timeline(line)
{
    setFocusPolicy(Qt::NoFocus);
    setScene(new QGraphicsScene(this));
    scene()->setBackgroundBrush(QBrush(timeline->activeTheme().backgroundColor));
    setSceneRect(0, 0, 50, timeline->geometry().height());
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setContentsMargins(0, 0, 0, 0);
    setAlignment(Qt::Alignment(Qt::AlignLeft | Qt::AlignTop));

    connect(verticalScrollBar(), &QScrollBar::valueChanged, timeline->verticalScrollBar(), &QScrollBar::setValue);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &TRowLabels::restrictScroll);
    connect(this, &TRowLabels::moved, timeline, &Timeline::mouseOver);
    connect(this, &TRowLabels::requestContextMenu, timeline, &Timeline::contextMenuEvent);

    std::vector<PixelRun> both = chevronUp;
    both.insert(both.end(), chevronDown.begin(), chevronDown.end());
    buttonPixmaps[HOVER_MOVE_UP] = buttonImage(10, chevronUp);
    buttonPixmaps[HOVER_MOVE_DOWN] = buttonImage(10, chevronDown);
    buttonPixmaps[HOVER_MOVE_UP_DOWN] = buttonImage(10, both);
    buttonPixmaps[HOVER_COLLAPSE] = buttonImage(9, arrowUp());
    buttonPixmaps[HOVER_EXPAND] = buttonImage(9, arrowDown());
    buttonPixmaps[HOVER_HIDE_INSTRUMENT] = buttonImage(11, openEye());
    buttonPixmaps[HOVER_SHOW_INSTRUMENT] = buttonImage(11, closedEye());
}

TRowLabels::~TRowLabels()
{
    for (auto& p : buttonPixmaps) {
        delete p.second;
    }
}

// Returns null for a value without an image, such as HOVER_NONE. The pixmap stays owned by this
// class.
const QPixmap* TRowLabels::buttonPixmap(MouseOverValue v) const
{
    auto i = buttonPixmaps.find(v);
    return i == buttonPixmaps.end() ? nullptr : i->second;
}

QString TRowLabels::buttonToolTip(MouseOverValue v)
{
    switch (v) {
    case HOVER_MOVE_UP:
        return tr("Move meta row up one");
    case HOVER_MOVE_DOWN:
        return tr("Move meta row down one");
    case HOVER_MOVE_UP_DOWN:
        return tr("Move meta row up/down one");
    case HOVER_COLLAPSE:
        return tr("Collapse meta rows");
    case HOVER_EXPAND:
        return tr("Expand meta rows");
    case HOVER_HIDE_INSTRUMENT:
        return tr("Hide instrument in score");
    case HOVER_SHOW_INSTRUMENT:
        return tr("Show instrument in score");
    default:
        return QString();
    }
}

// Chooses the button for row i when the first n rows are meta rows and the rest are staves. With n
// = 5 and nothing collapsed, row 0 can move down, rows 1 and 2 both ways, row 3 up, row 4
// collapses, and from row 5 on the button shows or hides a staff.
TRowLabels::MouseOverValue TRowLabels::buttonKind(int i, int n) const
{
    if (i >= n) {
        Staff* st = timeline->numToStaff(i - n);
        return st && st->show() ? HOVER_HIDE_INSTRUMENT : HOVER_SHOW_INSTRUMENT;
    }
    if (i == n - 1) {
        if (timeline->isCollapsed()) {
            return HOVER_EXPAND;
        }
        return n > 2 ? HOVER_COLLAPSE : HOVER_NONE;
    }
    if (i > 0 && i <= n - 3) {
        return HOVER_MOVE_UP_DOWN;
    }
    if (i > 0 && i == n - 2) {
        return HOVER_MOVE_UP;
    }
    if (i == 0 && n > 2) {
        return HOVER_MOVE_DOWN;
    }
    return HOVER_NONE;
}

void TRowLabels::updateLabels(const std::vector<std::pair<QString, bool>>& labels, int height)
{
    // Clearing the scene deletes its items, so the pinned list and the hover button would point to
    // freed memory if they were not reset along with it.
    scene()->clear();
    pinnedItems.clear();
    hoverRow = -1;
    hoverValue = HOVER_NONE;
    hoverButton = nullptr;
    if (labels.empty()) {
        return;
    }
    const TimelineTheme& theme = timeline->activeTheme();
    const int n = timeline->nmetas();
    const int w = width();
    const int v = verticalScrollBar()->value();
    int widest = -1;
    double measuresWidth = 0.0;
    const QFontMetricsF fm(QApplication::font());
    for (int i = 0; i < int(labels.size()); ++i) {
        // Meta rows are offset by the scroll value so they stay in place, while staff rows use
        // plain scene positions. With height 20, n = 3 and a scroll value of 40, row 1 goes to 60
        // and row 4 to 83.
        const int y = i < n ? v + i * height : i * height + 3;
        auto rect = new QGraphicsRectItem(0, y, w, height);
        rect->setPen(QPen(theme.labelOutlineColor));
        rect->setBrush(QBrush(theme.labelBackgroundColor));
        rect->setZValue(-1);
        auto text = new QGraphicsTextItem(labels[size_t(i)].first);
        const double tw = text->boundingRect().width();
        if (i == n - 1) {
            measuresWidth = tw;
        }
        widest = std::max(widest, int(tw));
        // a label that fits is not laid out twice
        const QString elided = fm.elidedText(labels[size_t(i)].first, Qt::ElideRight, w);
        if (elided != labels[size_t(i)].first) {
            text->setPlainText(elided);
        }
        text->setPos(0, y);
        text->setZValue(-1);
        text->setDefaultTextColor(labels[size_t(i)].second ? theme.labelTextColor : theme.labelOutlineColor);
        const MouseOverValue kind = buttonKind(i, n);
        // Rectangle and text both carry the button kind under key 1 and the row under key 2, so
        // mouseOver() gets the same answer whichever it hits.
        for (QGraphicsItem* item : { static_cast<QGraphicsItem*>(rect), static_cast<QGraphicsItem*>(text) }) {
            item->setData(1, QVariant::fromValue(kind));
            item->setData(2, QVariant::fromValue(unsigned(i)));
            scene()->addItem(item);
        }
        // Pinned items also get a higher z, so that staff labels pass beneath them when scrolled.
        if (i < n) {
            pinnedItems.emplace_back(rect, i);
            pinnedItems.emplace_back(text, i);
            rect->setZValue(1);
            text->setZValue(2);
        }
    }
    const int maxWidth = std::max(70, widest + 20);
    auto line = new QGraphicsLineItem(0, n * height + v + 1, maxWidth, n * height + v + 1);
    line->setPen(QPen(QBrush(QColor(150, 150, 150)), 4, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    line->setZValue(0);
    scene()->addItem(line);
    pinnedItems.emplace_back(line, n);
    setSceneRect(0, 0, widest, timeline->getHeight() + timeline->horizontalScrollBar()->height());
    setMinimumWidth(int(measuresWidth) + 9);
    setMaximumWidth(maxWidth);
    // The cursor may be resting on a label, so the button lost with the old items is put back.
    mouseOver(mapToScene(mapFromGlobal(QCursor::pos())));
}

void TRowLabels::removeHoverButton()
{
    if (!hoverButton) {
        return;
    }
    // The entry has to leave the pinned list before the item is deleted, or the next
    // restrictScroll() would touch freed memory.
    pinnedItems.erase(std::remove_if(pinnedItems.begin(), pinnedItems.end(),
                                     [this](const std::pair<QGraphicsItem*, int>& p) { return p.first == hoverButton; }),
                      pinnedItems.end());
    scene()->removeItem(hoverButton);
    delete hoverButton;
    hoverButton = nullptr;
    hoverRow = -1;
    hoverValue = HOVER_NONE;
}

// Limits the labels to the timeline's scroll range and moves the pinned items along with the view.
// The limiting setValue() enters this slot again, so the value is read back afterwards. Rows are
// taken as 20 high, the height resizeEvent() passes to updateLabels().
void TRowLabels::restrictScroll(int value)
{
    const int max = timeline->verticalScrollBar()->maximum();
    if (value > max) {
        verticalScrollBar()->setValue(max);
    }
    const int v = verticalScrollBar()->value();
    for (auto& p : pinnedItems) {
        const int base = p.second * 20 + v;
        if (auto r = qgraphicsitem_cast<QGraphicsRectItem*>(p.first)) {
            r->setRect(r->rect().x(), base, r->rect().width(), 20);
        } else if (auto l = qgraphicsitem_cast<QGraphicsLineItem*>(p.first)) {
            l->setLine(l->line().x1(), base + 1, l->line().x2(), base + 1);
        } else if (auto pm = qgraphicsitem_cast<QGraphicsPixmapItem*>(p.first)) {
            pm->setY(base + 1);
        } else {
            p.first->setY(base);
        }
    }
    viewport()->update();
}

// Shows the button of the row under the given point. Being over the button itself changes nothing,
// and it is rebuilt just when the row or kind differs, so moving within a row does not recreate
// it.
void TRowLabels::mouseOver(QPointF scenePt)
{
    QGraphicsItem* item = scene()->itemAt(scenePt, transform());
    if (!item) {
        removeHoverButton();
    } else if (item != hoverButton) {
        const QVariant k = item->data(1);
        const MouseOverValue kind = k.isValid() ? k.value<MouseOverValue>() : HOVER_NONE;
        if (kind == HOVER_NONE) {
            removeHoverButton();
        } else {
            const int row = int(item->data(2).toUInt());
            if (row != hoverRow || kind != hoverValue) {
                removeHoverButton();
                auto button = new QGraphicsPixmapItem(*buttonPixmaps[kind]);
                button->setToolTip(buttonToolTip(kind));
                button->setData(1, QVariant::fromValue(kind));
                button->setData(2, QVariant::fromValue(unsigned(row)));
                const int n = timeline->nmetas();
                const int w = width();
                const int v = verticalScrollBar()->value();
                // A meta row's button is pinned and lies above the labels at z 1 and 2. A staff's
                // button scrolls with its row at the same z as the label, and shows on top because
                // it was added later.
                if (row < n) {
                    button->setPos(w - 12, v + row * 20 + 1);
                    button->setZValue(3);
                    pinnedItems.emplace_back(button, row);
                } else {
                    button->setPos(w - 13, row * 20 + 5);
                    button->setZValue(-1);
                }
                hoverButton = button;
                hoverRow = row;
                hoverValue = kind;
                scene()->addItem(button);
            }
        }
    }
    // Looked up again because a new button may now lie under the cursor.
    QGraphicsItem* top = scene()->itemAt(scenePt, transform());
    setCursor(top && top == hoverButton ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TRowLabels::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        return;
    }
    const QPointF p = mapToScene(event->pos());
    const int n = timeline->nmetas();
    const int v = verticalScrollBar()->value();
    const int w = width();
    // The whole last meta row works as the collapse switch, not just its button, under the same
    // condition by which buttonKind() offers one. Returning here keeps the click from starting a
    // drag.
    if (QRectF(0, v + 20 * (n - 1), w, 20).contains(p) && (n > 2 || timeline->isCollapsed())) {
        removeHoverButton();
        mouseOver(mapToScene(mapFromGlobal(QCursor::pos())));
        timeline->setCollapsed(!timeline->isCollapsed());
        timeline->updateGrid(-1, -1);
        return;
    }
    QGraphicsItem* item = scene()->itemAt(p, transform());
    if (item && item == hoverButton) {
        const int r = int(item->data(2).toUInt());
        if (r < n - 1) {
            // The half of the button that was clicked gives the direction, with true for the upper
            // half. A button at y 41 and 18 high has its centre at 50, so a click at 45 sends true
            // and one at 55 sends false.
            const double c = item->scenePos().y() + item->boundingRect().height() / 2.0;
            emit swapMeta(unsigned(r), !(p.y() > c));
        } else if (r >= n) {
            timeline->toggleShow(r - n);
        }
        return;
    }
    dragging = true;
    setCursor(Qt::SizeAllCursor);
    pressX = int(p.x());
    pressY = int(p.y());
}

void TRowLabels::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF p = mapToScene(event->pos());
    if (dragging) {
        setCursor(Qt::SizeAllCursor);
        // Moves the pressed point back under the cursor, so pressY stays valid throughout the
        // drag. The timeline follows through the scroll bar connection.
        verticalScrollBar()->setValue(verticalScrollBar()->value() + pressY - int(p.y()));
    } else {
        mouseOver(p);
    }
    // Goes to Timeline::mouseOver(), where a point with no hoverable item drops the timeline's
    // highlight.
    emit moved(QPointF(-1, -1));
}

void TRowLabels::mouseReleaseEvent(QMouseEvent* event)
{
    QGraphicsItem* item = scene()->itemAt(mapToScene(event->pos()), transform());
    setCursor(item && item == hoverButton ? Qt::PointingHandCursor : Qt::ArrowCursor);
    dragging = false;
}

void TRowLabels::leaveEvent(QEvent*)
{
    if (rect().contains(mapFromGlobal(QCursor::pos()))) {
        return;
    }
    mouseOver(mapToScene(mapFromGlobal(QCursor::pos())));
}

// Label widths, elided texts and button positions depend on the view's width, so the labels are
// rebuilt.
void TRowLabels::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    updateLabels(timeline->getLabels(), 20);
}

void TRowLabels::contextMenuEvent(QContextMenuEvent* event)
{
    emit requestContextMenu(event);
}

// Pinned items, including the separator line and a meta row's button, give "meta"; other items
// give "instrument", and no item gives an empty string. Timeline::contextMenuEvent() picks its
// menu by these strings.
QString TRowLabels::cursorIsOn()
{
    QGraphicsItem* item = scene()->itemAt(mapToScene(mapFromGlobal(QCursor::pos())), transform());
    if (!item) {
        return QString();
    }
    for (const auto& p : pinnedItems) {
        if (p.first == item) {
            return "meta";
        }
    }
    return "instrument";
}

}  // namespace Cv
