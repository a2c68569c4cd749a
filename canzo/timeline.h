#ifndef CV_TIMELINE_H
#define CV_TIMELINE_H

#include <QDockWidget>
#include <QSplitter>

namespace Cv {

// The timeline of the score's measures and meta elements. So far the
// widget only.
class Timeline : public QWidget
{
    Q_OBJECT

public:
    explicit Timeline(QWidget* parent = nullptr) : QWidget(parent) { setObjectName("timeline"); }
};

// The timeline dock: a splitter with the row labels first and the timeline
// second, both made when the timeline is first shown.
class TDockWidget : public QDockWidget
{
    Q_OBJECT

public:
    explicit TDockWidget(QWidget* parent = nullptr) : QDockWidget(parent)
    {
        setObjectName("timeline-dock");
        setFocusPolicy(Qt::NoFocus);
    }
};

}  // namespace Cv

#endif
