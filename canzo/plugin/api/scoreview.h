/*
 * Declares a QML item that is also an engine view, so that updateAll() and dataChanged() from the
 * engine lead to a repaint of the whole item. A script sets a score through the slot that takes a
 * wrapper, which unwraps it and calls the override for engine scores, so both ways leave the same
 * state.
 */
#ifndef CV_PLUGINAPI_SCOREVIEW_H
#define CV_PLUGINAPI_SCOREVIEW_H

#include <QColor>
#include <QQuickPaintedItem>

#include "libcanzo/core/cantoviaview.h"

namespace Cv {
namespace PluginAPI {

class Score;

// One page of a score drawn in a plugin's window.
class ScoreView : public QQuickPaintedItem, public Cv::CantoviaView
{
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor)
    Q_PROPERTY(qreal scale READ scale WRITE setScale)

public:
    explicit ScoreView(QQuickItem* parent = nullptr);

    QColor color() const { return _color; }
    void setColor(const QColor& c) { _color = c; }
    qreal scale() const { return mag; }
    void setScale(qreal v) { mag = v; }
    int currentPage() const { return _currentPage; }

    void setScore(Cv::Score* s) override;
    void updateAll() override { update(); }
    void dataChanged(const QRectF&) override { update(); }
    // Left empty because paint() fills the whole item with the colour itself.
    void drawBackground(QPainter*, const QRectF&) override {}
    QRect geometry() const override { return QRect(int(x()), int(y()), int(width()), int(height())); }

    // Empty until setScore() has met a first page of positive width and height.
    QRectF boundingRect() const override { return _boundingRect; }
    void paint(QPainter* p) override;

public slots:
    void setScore(Cv::PluginAPI::Score* s);
    void setCurrentPage(int n);
    void nextPage() { setCurrentPage(_currentPage + 1); }
    void prevPage() { setCurrentPage(_currentPage - 1); }

private:
    int _currentPage = 0;
    QColor _color;
    qreal mag = 1.0;
    QRectF _boundingRect;
};

}  // namespace PluginAPI
}  // namespace Cv

#endif
