/*
 * Draws one page of a score into a QML item and sizes the item to the first page. setScore() lays
 * the score out and derives the scale, setCurrentPage() picks a page within range, and both ask
 * for a repaint; paint() then works from that state.
 */
#include "plugin/api/scoreview.h"

#include <QPainter>
#include <QSet>

#include "plugin/api/score.h"

#include "libcanzo/model/page.h"
#include "libcanzo/model/score.h"

namespace Cv {
namespace PluginAPI {

ScoreView::ScoreView(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAcceptedMouseButtons(Qt::LeftButton);
}

void ScoreView::setScore(Score* s)
{
    setScore(s ? s->score() : nullptr);
}

void ScoreView::setScore(Cv::Score* s)
{
    _score = s;
    _currentPage = 0;
    if (s) {
        // Layout comes first because the pages and their boxes, read below, are its result.
        s->doLayout();
        if (!s->pages().isEmpty()) {
            const QRectF pr = s->pages().front()->bbox();
            if (pr.width() > 0 && pr.height() > 0) {
                // The larger ratio is taken, so the page covers the old item area: an item of 400
                // by 300 and a page of 200 by 300 give 2, and the item becomes 400 by 600.
                mag = qMax(width() / pr.width(), height() / pr.height());
                _boundingRect = QRectF(0.0, 0.0, pr.width() * mag, pr.height() * mag);
                setWidth(_boundingRect.width());
                setHeight(_boundingRect.height());
            }
        }
    }
    update();
}

void ScoreView::setCurrentPage(int n)
{
    if (!_score || _score->pages().isEmpty()) {
        return;
    }
    // With 3 pages, 5 gives page 2 and -1 gives page 0, which lets nextPage() and prevPage() pass
    // unchecked numbers.
    _currentPage = qBound(0, n, _score->npages() - 1);
    update();
}

void ScoreView::paint(QPainter* p)
{
    p->setRenderHint(QPainter::Antialiasing, true);
    p->setRenderHint(QPainter::TextAntialiasing, true);
    p->fillRect(QRect(0, 0, int(width()), int(height())), _color);
    // the score may have fewer pages than when the page was chosen
    if (!_score || _currentPage < 0 || _currentPage >= _score->npages()) {
        return;
    }
    p->scale(mag, mag);
    Cv::Page* page = _score->pages().at(_currentPage);
    QList<Cv::Element*> collected;
    page->scanElements(&collected, collectElements);
    QSet<Cv::Element*> seen;
    for (Cv::Element* e : qAsConst(collected)) {
        // An element collected twice is drawn once; a second pass would darken translucent colours
        // and smoothed edges.
        if (seen.contains(e)) {
            continue;
        }
        seen.insert(e);
        const QPointF pos = e->pagePos();
        p->translate(pos);
        e->draw(p);
        // Moves the origin back to the page corner, from which the next element's position is
        // measured.
        p->translate(-pos);
    }
}

}  // namespace PluginAPI
}  // namespace Cv
