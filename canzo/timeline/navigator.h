#ifndef CV_NAVIGATOR_H
#define CV_NAVIGATOR_H

#include <QHash>
#include <QImage>
#include <QMap>
#include <QPointer>
#include <QTransform>
#include <QWidget>

#include "nscrollarea.h"
#include "scoreview/pagepicture.h"

namespace Cv {

class Element;
class Page;
class Score;
class ScoreView;

// The marker of the score view's visible area in the navigator.
class ViewRect : public QWidget
{
    Q_OBJECT

public:
    explicit ViewRect(QWidget* parent = nullptr) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The score's pages in small, with the score view's visible area marked;
// clicks and drags move the score view.
class Navigator : public QWidget
{
    Q_OBJECT

public:
    Navigator(NScrollArea* area, QWidget* parent = nullptr);
    void setScoreView(ScoreView* v);
    void setScore(Score* s);
    void setViewRect(const QRectF& r);
    Score* navigatorScore() const { return _score; }
    const QTransform& pageTransform() const { return _matrix; }
    ViewRect* viewRectWidget() const { return _viewRect; }

    // Drops the page pictures: the next paint draws the pages anew.
    void pagesChanged() { _pictures.clear(); }

public slots:
    void updateViewRect();
    void layoutChanged();

signals:
    void viewRectMoved(const QRectF&);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rescale();
    QRectF visibleScoreArea() const;
    // The number of elements painted.
    int paintPage(QPainter& p, const Page* page, const QFont& numberFont) const;
    // The page from its picture, drawn at the first paint since the score,
    // the look or the scale last changed or a layout laid the page out
    // again: a move of the view's marker or an edit on another page repaints
    // from the pictures. A page drawn anew takes its elements from the
    // budget; once that is spent, a page without a picture of its present
    // layout shows blank, and false is returned.
    bool drawPagePicture(QPainter& p, int index, const Page* page, const QFont& numberFont, int& budget);
    // The selected elements and the numbers of their pages, -1 for none.
    QHash<const Element*, int> selectedPages() const;

    Score* _score = nullptr;
    NScrollArea* _scrollArea = nullptr;
    QPointer<ScoreView> _cv;
    ViewRect* _viewRect = nullptr;
    QPoint _startMove;
    QTransform _matrix;
    struct Picture {
        const Page* page = nullptr;
        quint64 layoutStamp = 0;
        QPoint at;
        QImage image;
    };
    // by page number
    QHash<int, Picture> _pictures;
    // what the pictures were drawn with
    PagePicture::Look _picturedLook;
    int _picturedNumberOffset = 0;
    int _picturedMode = 0;
    int _picturedPages = 0;
    qreal _picturedNumberSize = 0.0;
    QMap<QString, QString> _picturedMetaTags;
    quint64 _picturedSelectionKey = 0;
    QHash<const Element*, int> _picturedSelection;
};

}  // namespace Cv

#endif
