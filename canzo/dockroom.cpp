// The room the inspector keeps in its column: the height its rows need,
// before the docks above and below it take more than their least heights.

#include <algorithm>
#include <vector>

#include <QStyle>
#include <QTabBar>
#include <QTimer>

#include "cantovia.h"
#include "inspector/inspector.h"
#include "playback/mixer.h"

namespace Cv {

namespace {

bool isSide(Qt::DockWidgetArea area)
{
    return area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea;
}

}  // namespace

QList<QDockWidget*> Cantovia::sideDocks(Qt::DockWidgetArea area, bool behindToo) const
{
    QList<QDockWidget*> docks;
    QList<QDockWidget*> behind;
    for (QDockWidget* d : findChildren<QDockWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!d->isVisible() || d->isFloating() || dockWidgetArea(d) != area) {
            continue;
        }
        // a dock tabbed behind another lies out of the window's sight
        if (rect().intersects(d->geometry())) {
            docks << d;
        } else if (behindToo) {
            behind << d;
        }
    }
    std::sort(docks.begin(), docks.end(), [](const QDockWidget* a, const QDockWidget* b) { return a->y() < b->y(); });
    return docks + behind;
}

int Cantovia::usefulHeight(const QDockWidget* dock) const
{
    if (dock == _mixer) {
        return _mixer->heightWithStripsWhole();
    }
    return dock->minimumSizeHint().expandedTo(dock->minimumSize()).height();
}

void Cantovia::watchSideDock(QDockWidget* dock)
{
    // shown, hidden, in front of its tabs or behind them, floated or docked
    for (auto changed : { &QDockWidget::visibilityChanged, &QDockWidget::topLevelChanged }) {
        connect(dock, changed, this, &Cantovia::queueKeepInspectorRows);
    }
}

int Cantovia::inspectorRowsRoom() const
{
    if (!_inspector || !_inspector->isVisible() || _inspector->isFloating() || _inspector->parentWidget() != this) {
        return 0;
    }
    const Qt::DockWidgetArea area = dockWidgetArea(_inspector);
    const QRect own = _inspector->geometry();
    // tabbed with other docks it shares their height
    if (!isSide(area) || !rect().intersects(own) || !tabifiedDockWidgets(_inspector).isEmpty()) {
        return 0;
    }
    // the docks above and below it, in bands: docks tabbed together or side
    // by side make one band, which needs the least height of each of them
    const auto leastOf = [this](const QDockWidget* d) {
        return d == _mixer ? _mixer->leastHeight() : usefulHeight(d);
    };
    struct Band {
        int top;
        int bottom;
        int least;
    };
    std::vector<Band> bands;
    int top = own.top();
    int bottom = own.bottom();
    for (QDockWidget* d : sideDocks(area, false)) {
        const QRect g = d->geometry();
        if (d == _inspector || g.right() < own.left() || own.right() < g.left()) {
            continue;
        }
        int least = leastOf(d);
        for (const QDockWidget* t : tabifiedDockWidgets(d)) {
            least = std::max(least, leastOf(t));
        }
        bands.push_back({ g.top(), g.bottom(), least });
        top = std::min(top, g.top());
        bottom = std::max(bottom, g.bottom());
    }
    std::sort(bands.begin(), bands.end(), [](const Band& a, const Band& b) { return a.top < b.top; });
    const int separator = style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, this);
    int others = 0;
    int lastBottom = -1;
    int lastLeast = 0;
    for (const Band& b : bands) {
        if (lastBottom >= 0 && b.top <= lastBottom) {
            others += std::max(0, b.least - lastLeast);
            lastLeast = std::max(lastLeast, b.least);
        } else {
            others += b.least + separator;
            lastLeast = b.least;
        }
        lastBottom = std::max(lastBottom, b.bottom);
    }
    // the tab bars of the groups in the column
    for (const QTabBar* bar : findChildren<QTabBar*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QRect g = bar->geometry();
        if (bar->isVisible() && g.left() < own.right() && own.left() < g.right() && g.bottom() >= top - g.height()
            && g.top() <= bottom + g.height()) {
            others += g.height();
            top = std::min(top, g.top());
            bottom = std::max(bottom, g.bottom());
        }
    }
    const int least = _inspector->minimumSizeHint().expandedTo(_inspector->minimumSize()).height();
    const int column = bottom - top + 1;
    return std::clamp(_inspector->rowsHeight(), least, std::max(least, column - others));
}

int Cantovia::leastHeightInColumn(const QDockWidget* dock) const
{
    if (dock == _inspector) {
        return std::max(dock->minimumSizeHint().expandedTo(dock->minimumSize()).height(), inspectorRowsRoom());
    }
    // the mixer with the room its strips take now
    return dock == _mixer ? dock->minimumSizeHint().expandedTo(dock->minimumSize()).height() : usefulHeight(dock);
}

void Cantovia::queueKeepInspectorRows()
{
    if (!_keepInspectorRowsPending && isVisible()) {
        _keepInspectorRowsPending = true;
        QTimer::singleShot(0, this, &Cantovia::keepInspectorRows);
    }
}

void Cantovia::keepInspectorRows()
{
    _keepInspectorRowsPending = false;
    if (!isVisible() || isMinimized()) {
        return;
    }
    layout()->activate();
    const int room = inspectorRowsRoom();
    if (room <= 0 || _inspector->height() >= room) {
        return;
    }
    // the mixer's strips take what the inspector leaves them
    if (_mixer && _mixer->isVisible() && !_mixer->isFloating() && _mixer->keepStripsWhole()) {
        layout()->activate();
    }
    fitDock(_inspector, true, room);
}

}  // namespace Cv
