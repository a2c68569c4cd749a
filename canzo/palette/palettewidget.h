#ifndef CV_PALETTEWIDGET_H
#define CV_PALETTEWIDGET_H

#include <QDockWidget>

namespace Cv {

// The palette dock, which hosts the palettes. So far the dock only.
class PaletteWidget : public QDockWidget
{
    Q_OBJECT

public:
    explicit PaletteWidget(QWidget* parent = nullptr) : QDockWidget(parent) { setObjectName("palette-widget"); }

    // A palette cell was dragged onto the score.
    void notifyElementDraggedToScoreView() {}
};

}  // namespace Cv

#endif
