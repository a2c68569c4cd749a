#ifndef CV_TROWLABELS_H
#define CV_TROWLABELS_H

#include <map>
#include <utility>
#include <vector>

#include <QGraphicsView>
#include <QPixmap>

class QGraphicsPixmapItem;

namespace Cv {

class TDockWidget;
class Timeline;

// The column of row labels at the left of the timeline: the meta rows,
// pinned to the top, then one label per staff, with hover buttons that
// move, collapse and hide rows.
class TRowLabels : public QGraphicsView
{
    Q_OBJECT

public:
    enum MouseOverValue {
        HOVER_NONE = 0,
        HOVER_MOVE_UP,
        HOVER_MOVE_DOWN,
        HOVER_MOVE_UP_DOWN,
        HOVER_COLLAPSE,
        HOVER_EXPAND,
        HOVER_HIDE_INSTRUMENT,
        HOVER_SHOW_INSTRUMENT,
    };
    Q_ENUM(MouseOverValue)

    TRowLabels(TDockWidget* dock, Timeline* timeline, QGraphicsView* parent = nullptr);
    ~TRowLabels() override;

    void updateLabels(const std::vector<std::pair<QString, bool>>& labels, int height);
    QString cursorIsOn();

    // The button image of a kind; null for HOVER_NONE.
    const QPixmap* buttonPixmap(MouseOverValue v) const;
    static QString buttonToolTip(MouseOverValue v);
    QGraphicsPixmapItem* hoverButtonItem() const { return hoverButton; }

public slots:
    void restrictScroll(int value);
    void mouseOver(QPointF scenePt);

signals:
    void moved(QPointF);
    void swapMeta(unsigned int row, bool switchUp);
    void requestContextMenu(QContextMenuEvent*);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override { mousePressEvent(event); }
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    MouseOverValue buttonKind(int row, int nmetas) const;
    void removeHoverButton();

    TDockWidget* dock = nullptr;
    Timeline* timeline = nullptr;
    int pressX = 0;
    int pressY = 0;
    bool dragging = false;
    std::vector<std::pair<QGraphicsItem*, int>> pinnedItems;
    std::map<MouseOverValue, QPixmap*> buttonPixmaps;
    int hoverRow = -1;
    MouseOverValue hoverValue = HOVER_NONE;
    QGraphicsPixmapItem* hoverButton = nullptr;
};

}  // namespace Cv


#endif
