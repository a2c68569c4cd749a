#ifndef CV_SCORELISTWIDGET_H
#define CV_SCORELISTWIDGET_H

#include <QListWidget>

namespace Cv {

// The icon grid of one group of a score browser. It is as tall as its
// items need, so that the browser's scroll area scrolls, never the list.
class ScoreListWidget : public QListWidget
{
    Q_OBJECT

public:
    explicit ScoreListWidget(QWidget* parent = nullptr) : QListWidget(parent) {}

    QSize sizeHint() const override;
    int cellWidth() const { return _cellWidth; }
    int cellHeight() const { return _cellHeight; }
    int space() const { return _space; }

protected:
    // the wheel goes on to the surrounding scroll area
    void wheelEvent(QWheelEvent* event) override;
    // the height follows the columns that the new width holds
    void resizeEvent(QResizeEvent* event) override;

private:
    int _cellWidth = 140;
    int _cellHeight = 228;
    int _space = 10;
};

}  // namespace Cv

#endif
