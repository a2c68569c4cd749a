// The room the docks at the window's sides leave the score, and the room
// the inspector keeps in its column.
//
// The score keeps half of the window. When the window narrows or a side
// dock is shown, the columns of docks beside the score give way down to
// their least widths (the mixer's details and strips scroll across, the
// inspector's widest panels too, the palettes keep their names whole);
// where that is not enough, the docks of the column that needs less join
// the other column under its docks, tabbed with the dock above where the
// column has no height for them. The width each dock had before it gave
// way, and the side a dock came from, are kept, also across a restart with
// the window's layout: in a wider window the docks go back to their side
// and take their widths back. Widths are noted before each change of the
// window's size, as the window's layout squeezes its docks itself once the
// score is at its least width. Widths the user gives the docks stay until
// the window narrows again.
//
// In its column the inspector keeps the height its rows need before the
// docks above and below it take more than their least heights, and never
// less than it needs to be of use; a dock of its column shown, hidden,
// floated or docked leaves the others the heights they need and the
// inspector the rest. Beside the mixer it keeps its height whatever is
// selected, so that the strips stay where they are. A column it shares
// with other docks runs the window's height, beside the docks at the
// bottom.
//
// The score keeps half the window's height as it keeps half its width: a
// dock at the bottom opens at the height its content needs, or at the one
// it had when it was hidden, and the docks at the bottom give way down to
// their least heights while the score has less than half; in a higher
// window they take back the heights they had.

#include <algorithm>
#include <utility>
#include <vector>

#include <QLayout>
#include <QStyle>
#include <QTabBar>
#include <QTimer>

#include "cantovia.h"
#include "inspector/inspector.h"
#include "palette/palettewidget.h"
#include "playback/mixer.h"
#include "scoreview/scoreview.h"
#include "windows/floatingplaces.h"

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

int Cantovia::scoreWidth() const
{
    // the score view, where one score is shown; else the area of the scores
    QWidget* area = centralWidget();
    if (_cv && !_splitScreen && _cv->isVisible() && area && area->isAncestorOf(_cv)) {
        return _cv->width();
    }
    return area ? area->width() : 0;
}

int Cantovia::scoreHeight() const
{
    QWidget* area = centralWidget();
    if (_cv && !_splitScreen && _cv->isVisible() && area && area->isAncestorOf(_cv)) {
        return _cv->height();
    }
    return area ? area->height() : 0;
}

int Cantovia::leastWidthBesideScore(QDockWidget* dock) const
{
    const int least = leastWidth(dock);
    if (dock != _paletteWidget) {
        return least;
    }
    // before the palettes are laid out, as wide as they are
    const int readable = _paletteWidget->readableWidth();
    return std::max(least, readable > 0 ? readable : dock->width());
}

int Cantovia::usefulHeight(const QDockWidget* dock) const
{
    if (dock == _mixer) {
        return _mixer->heightWithStripsWhole();
    }
    return dock->minimumSizeHint().expandedTo(dock->minimumSize()).height();
}

void Cantovia::noteWidthsAtRest()
{
    // once for the changes of size that one settling of the docks follows
    if (_keepScoreRoomPending) {
        return;
    }
    _widthsAtRest.clear();
    for (Qt::DockWidgetArea area : { Qt::LeftDockWidgetArea, Qt::RightDockWidgetArea }) {
        for (QDockWidget* d : sideDocks(area, false)) {
            _widthsAtRest[d->objectName()] = d->width();
        }
    }
}

void Cantovia::moveDocks(const QList<QDockWidget*>& docks, Qt::DockWidgetArea to)
{
    const int heightBefore = height();
    const bool columnThere = !sideDocks(to, false).isEmpty();
    QList<QDockWidget*> placed;
    for (QDockWidget* d : docks) {
        if (placed.contains(d)) {
            continue;
        }
        // docks tabbed together move together, the one in front in front
        QList<QDockWidget*> group { d };
        for (QDockWidget* t : tabifiedDockWidgets(d)) {
            if (docks.contains(t) && !group.contains(t)) {
                group << t;
            }
        }
        QDockWidget* front = d;
        for (QDockWidget* g : group) {
            if (rect().intersects(g->geometry())) {
                front = g;
            }
        }
        addDockWidget(to, front, Qt::Vertical);
        for (QDockWidget* g : group) {
            if (g != front) {
                tabifyDockWidget(front, g);
            }
        }
        front->raise();
        placed << group;
        if (columnThere) {
            tabWhenCrowded(front, usefulHeight(front), heightBefore);
            // under the others, it takes what they leave at their least heights
            if (tabifiedDockWidgets(front).isEmpty()) {
                fitDock(front, true, height());
            }
        }
    }
    queueKeepInspectorRows();
}

void Cantovia::queueKeepScoreRoom(bool docksGiveWay)
{
    if (!isVisible()) {
        return;
    }
    _docksMayGiveWay = _docksMayGiveWay || docksGiveWay;
    if (!_keepScoreRoomPending) {
        _keepScoreRoomPending = true;
        QTimer::singleShot(0, this, &Cantovia::keepScoreRoom);
    }
}

void Cantovia::keepScoreRoom()
{
    _keepScoreRoomPending = false;
    const bool mayGiveWay = std::exchange(_docksMayGiveWay, false);
    QWidget* score = centralWidget();
    if (!isVisible() || isMinimized() || !score) {
        return;
    }
    layout()->activate();
    for (QDockWidget* d : findChildren<QDockWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QString name = d->objectName();
        // floating, a dock has no width to take back and no side to go back
        // to; back at its side, as the user may put it, it stays there
        if (d->isFloating()) {
            _widthBeforeGivingWay.remove(name);
            _movedForRoom.remove(name);
        } else if (d->isVisible() && _movedForRoom.value(name, -1) == int(dockWidgetArea(d))) {
            _movedForRoom.remove(name);
        }
    }
    // the columns of docks beside the score, as the window lays them out now
    struct Column {
        Qt::DockWidgetArea area;
        QList<QDockWidget*> docks;
        int now = 0;
        int least = 0;
        int wanted = 0;
    };
    std::vector<Column> columns;
    for (Qt::DockWidgetArea area : { Qt::LeftDockWidgetArea, Qt::RightDockWidgetArea }) {
        Column c;
        c.area = area;
        c.docks = sideDocks(area, false);
        if (c.docks.isEmpty()) {
            continue;
        }
        for (QDockWidget* d : c.docks) {
            c.least = std::max(c.least, leastWidthBesideScore(d));
            // a dock away from its side takes its width back there; the
            // mixer takes the width of its details whole where there is room
            if (!_movedForRoom.contains(d->objectName())) {
                c.wanted = std::max({ c.wanted, _widthBeforeGivingWay.value(d->objectName(), 0), naturalWidth(d) });
            }
        }
        c.now = dockColumnWidth(area);
        c.wanted = std::max(c.wanted, c.now);
        columns.push_back(c);
    }
    const auto noteWidthBefore = [this](const Column& c) {
        for (QDockWidget* d : c.docks) {
            const QString name = d->objectName();
            if (!_widthBeforeGivingWay.contains(name)) {
                _widthBeforeGivingWay[name] = std::max(c.now, _widthsAtRest.value(name, 0));
            }
        }
    };
    const int separator = style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, this);
    int room = scoreWidth() - (width() + 1) / 2;
    bool changed = false;
    // the columns give way down to their least widths
    for (Column& c : columns) {
        if (mayGiveWay && room < 0 && c.now > c.least) {
            noteWidthBefore(c);
            const int give = std::min(c.now - c.least, -room);
            c.now -= give;
            room += give;
            changed = true;
        }
    }
    const auto resizeColumns = [this, &columns]() {
        for (const Column& c : columns) {
            QList<int> widths;
            for (int i = 0; i < c.docks.size(); ++i) {
                widths << c.now;
            }
            resizeDocks(c.docks, widths, Qt::Horizontal);
        }
    };
    // not enough: the column that needs less joins the other under its docks
    if (mayGiveWay && room < 0 && columns.size() == 2) {
        Column& moving = columns[0].least <= columns[1].least ? columns[0] : columns[1];
        Column& staying = &moving == &columns[0] ? columns[1] : columns[0];
        const int widened = std::max(0, moving.least - staying.now);
        if (moving.now + separator - widened > 0) {
            noteWidthBefore(moving);
            if (changed) {
                resizeColumns();
            }
            const QList<QDockWidget*> docks = sideDocks(moving.area, true);
            for (QDockWidget* d : docks) {
                if (!_movedForRoom.contains(d->objectName())) {
                    _movedForRoom[d->objectName()] = int(moving.area);
                }
            }
            moveDocks(docks, staying.area);
            if (widened > 0) {
                layout()->activate();
                resizeDocks({ staying.docks.first() }, { moving.least }, Qt::Horizontal);
            }
            queueKeepScoreRoom();
            return;
        }
    }
    // room to spare: the docks that joined the other column go back, as far
    // as their own column then keeps the score its half
    if (room > 0) {
        for (Qt::DockWidgetArea home : { Qt::LeftDockWidgetArea, Qt::RightDockWidgetArea }) {
            QList<QDockWidget*> away;
            int least = 0;
            int wanted = 0;
            for (QDockWidget* d : sideDocks(home == Qt::LeftDockWidgetArea ? Qt::RightDockWidgetArea : Qt::LeftDockWidgetArea, true)) {
                const QString name = d->objectName();
                if (_movedForRoom.value(name, -1) == int(home)) {
                    away << d;
                    least = std::max(least, leastWidthBesideScore(d));
                    wanted = std::max(wanted, _widthBeforeGivingWay.value(name, 0));
                }
            }
            if (away.isEmpty()) {
                continue;
            }
            const int there = dockColumnWidth(home);
            const int needed = there > 0 ? std::max(0, least - there) : least + separator;
            if (room < needed) {
                continue;
            }
            for (QDockWidget* d : away) {
                _movedForRoom.remove(d->objectName());
            }
            moveDocks(away, home);
            layout()->activate();
            const int width = std::max({ least, there, std::min(std::max(wanted, least), there + room - needed) });
            resizeDocks({ away.first() }, { width }, Qt::Horizontal);
            if (width >= wanted) {
                for (QDockWidget* d : away) {
                    _widthBeforeGivingWay.remove(d->objectName());
                }
            }
            queueKeepScoreRoom();
            return;
        }
    }
    // and the columns take their widths back
    for (Column& c : columns) {
        if (room > 0 && c.wanted > c.now) {
            const int take = std::min(c.wanted - c.now, room);
            c.now += take;
            room -= take;
            changed = true;
            if (c.now >= c.wanted) {
                for (QDockWidget* d : c.docks) {
                    if (!_movedForRoom.contains(d->objectName())) {
                        _widthBeforeGivingWay.remove(d->objectName());
                    }
                }
            }
        }
    }
    if (changed) {
        resizeColumns();
    }
}

void Cantovia::queueKeepScoreHeight(bool docksGiveWay)
{
    if (!isVisible()) {
        return;
    }
    _bottomDocksMayGiveWay = _bottomDocksMayGiveWay || docksGiveWay;
    if (!_keepScoreHeightPending) {
        _keepScoreHeightPending = true;
        QTimer::singleShot(0, this, &Cantovia::keepScoreHeight);
    }
}

void Cantovia::keepScoreHeight()
{
    _keepScoreHeightPending = false;
    const bool mayGiveWay = std::exchange(_bottomDocksMayGiveWay, false);
    if (!isVisible() || isMinimized() || !centralWidget()) {
        return;
    }
    layout()->activate();
    // the rows of docks at the bottom: docks side by side make one
    struct Row {
        QList<QDockWidget*> docks;
        int top = 0;
        int now = 0;
        int least = 0;
        int wanted = 0;
        // the height its content needs, while the user gave it none
        int needed = 0;
        bool followed = true;
    };
    std::vector<Row> rows;
    for (QDockWidget* d : findChildren<QDockWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QString name = d->objectName();
        if (!d->isVisible() || d->isFloating() || dockWidgetArea(d) != Qt::BottomDockWidgetArea
            || !rect().intersects(d->geometry())) {
            _heightFitted.remove(name);
            continue;
        }
        auto row = std::find_if(rows.begin(), rows.end(), [d](const Row& r) { return r.top == d->y(); });
        if (row == rows.end()) {
            rows.push_back({ {}, d->y(), d->height() });
            row = rows.end() - 1;
        }
        row->docks << d;
        row->least = std::max(row->least, usefulHeight(d));
        row->wanted = std::max(row->wanted, _heightBeforeGivingWay.value(name, 0));
        // a height other than the one it was given is the user's
        if (_heightFitted.value(name, -1) != d->height()) {
            _heightFitted.remove(name);
        }
        row->followed = row->followed && _heightFitted.contains(name);
        row->needed = std::max(row->needed, neededHeight(d));
    }
    if (rows.empty()) {
        return;
    }
    bool changed = false;
    for (Row& r : rows) {
        if (r.followed) {
            r.wanted = r.needed;
            if (r.now > r.needed) {
                r.now = r.needed;
                changed = true;
            }
        }
    }
    // the lowest row gives way first, and takes its height back last
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.top > b.top; });
    int room = scoreHeight() - (height() + 1) / 2;
    for (const Row& r : rows) {
        room += r.docks.first()->height() - r.now;
    }
    if (mayGiveWay && room < 0) {
        for (Row& r : rows) {
            const int give = std::min(r.now - r.least, -room);
            if (give <= 0) {
                continue;
            }
            for (const QDockWidget* d : r.docks) {
                if (!r.followed && !_heightBeforeGivingWay.contains(d->objectName())) {
                    _heightBeforeGivingWay[d->objectName()] = r.now;
                }
            }
            r.now -= give;
            room += give;
            changed = true;
        }
    } else if (room > 0) {
        for (auto r = rows.rbegin(); r != rows.rend() && room > 0; ++r) {
            if (r->wanted <= r->now) {
                continue;
            }
            const int take = std::min(r->wanted - r->now, room);
            r->now += take;
            room -= take;
            changed = true;
            if (r->now >= r->wanted) {
                for (const QDockWidget* d : r->docks) {
                    _heightBeforeGivingWay.remove(d->objectName());
                }
            }
        }
    }
    if (changed) {
        QList<QDockWidget*> firsts;
        QList<int> heights;
        for (const Row& r : rows) {
            firsts << r.docks.first();
            heights << r.now;
        }
        resizeDocks(firsts, heights, Qt::Vertical);
        layout()->activate();
    }
    for (const Row& r : rows) {
        for (const QDockWidget* d : r.docks) {
            if (r.followed) {
                _heightFitted[d->objectName()] = d->height();
            }
        }
    }
}

void Cantovia::watchBottomDock(QDockWidget* dock)
{
    _floatingPlaces->watch(dock);
    connect(dock, &QDockWidget::visibilityChanged, this, [this, dock](bool shown) {
        // the docks of a layout restored keep the heights they had; the
        // window closing hides them as it goes
        if (!isVisible() || !_windowShown || dock->isFloating() || dockWidgetArea(dock) != Qt::BottomDockWidgetArea) {
            return;
        }
        const QString name = dock->objectName();
        if (!shown) {
            // a height the user gave it it has again; else what its content needs
            if (_heightFitted.value(name, -1) != dock->height()) {
                _heightWhenHidden[name] = dock->height();
            }
            _heightFitted.remove(name);
            return;
        }
        // once the window laid the dock out with its content
        QTimer::singleShot(0, dock, [this, dock, name]() {
            if (!dock->isVisible() || dock->isFloating() || dockWidgetArea(dock) != Qt::BottomDockWidgetArea) {
                return;
            }
            layout()->activate();
            const int height = _heightWhenHidden.value(name, neededHeight(dock));
            if (dock->height() != height) {
                resizeDocks({ dock }, { height }, Qt::Vertical);
                layout()->activate();
            }
            if (!_heightWhenHidden.contains(name)) {
                _heightFitted[name] = dock->height();
            }
            queueKeepScoreHeight(true);
        });
    });
}

void Cantovia::watchSideDock(QDockWidget* dock)
{
    _floatingPlaces->watch(dock);
    // shown, hidden, in front of its tabs or behind them, floated or docked
    // (shown with the window, as at the start, its width is the one it had)
    connect(dock, &QDockWidget::visibilityChanged, this, [this, dock]() {
        queueKeepScoreRoom();
        queueShareInspectorColumn(dock);
    });
    connect(dock, &QDockWidget::topLevelChanged, this, [this, dock](bool floating) {
        queueKeepScoreRoom(!floating);
        queueShareInspectorColumn(dock);
    });
}

int Cantovia::naturalWidth(const QDockWidget* dock) const
{
    if (dock == _inspector) {
        return _inspector->naturalWidth();
    }
    return dock == _mixer && _mixer->showingDetails() ? _mixer->naturalWidth() : 0;
}

int Cantovia::neededHeight(const QDockWidget* dock) const
{
    return std::max(dock->sizeHint().height(), usefulHeight(dock));
}

int Cantovia::inspectorRowsRoom(bool shared) const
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
        int needed;
    };
    std::vector<Band> bands;
    int top = own.top();
    int bottom = own.bottom();
    bool besideMixer = false;
    for (QDockWidget* d : sideDocks(area, false)) {
        const QRect g = d->geometry();
        if (d == _inspector || g.right() < own.left() || own.right() < g.left()) {
            continue;
        }
        besideMixer = besideMixer || d == _mixer;
        int least = leastOf(d);
        int needed = neededHeight(d);
        for (const QDockWidget* t : tabifiedDockWidgets(d)) {
            // a dock hidden keeps its place among the tabs, and takes no room
            if (t->isVisible()) {
                least = std::max(least, leastOf(t));
                needed = std::max(needed, neededHeight(t));
            }
        }
        bands.push_back({ g.top(), g.bottom(), least, std::max(least, needed) });
        top = std::min(top, g.top());
        bottom = std::max(bottom, g.bottom());
    }
    std::sort(bands.begin(), bands.end(), [](const Band& a, const Band& b) { return a.top < b.top; });
    const int separator = style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, this);
    int others = 0;
    int othersNeed = 0;
    int lastBottom = -1;
    int lastLeast = 0;
    int lastNeed = 0;
    for (const Band& b : bands) {
        if (lastBottom >= 0 && b.top <= lastBottom) {
            others += std::max(0, b.least - lastLeast);
            othersNeed += std::max(0, b.needed - lastNeed);
            lastLeast = std::max(lastLeast, b.least);
            lastNeed = std::max(lastNeed, b.needed);
        } else {
            others += b.least + separator;
            othersNeed += b.needed + separator;
            lastLeast = b.least;
            lastNeed = b.needed;
        }
        lastBottom = std::max(lastBottom, b.bottom);
    }
    // the tab bars of the groups in the column
    for (const QTabBar* bar : findChildren<QTabBar*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QRect g = bar->geometry();
        if (bar->isVisible() && g.left() < own.right() && own.left() < g.right() && g.bottom() >= top - g.height()
            && g.top() <= bottom + g.height()) {
            others += g.height();
            othersNeed += g.height();
            top = std::min(top, g.top());
            bottom = std::max(bottom, g.bottom());
        }
    }
    const int least = _inspector->minimumSizeHint().expandedTo(_inspector->minimumSize()).height();
    const int column = bottom - top + 1;
    // beside the mixer what is selected moves nothing
    int rows = std::max(_inspector->leastUsefulHeight(), besideMixer ? 0 : _inspector->rowsHeight());
    // the others with what they need, it takes the rest
    if (shared) {
        rows = std::max(rows, column - othersNeed);
    }
    return std::clamp(rows, least, std::max(least, column - others));
}

int Cantovia::leastHeightInColumn(const QDockWidget* dock) const
{
    if (dock == _inspector) {
        return std::max(dock->minimumSizeHint().expandedTo(dock->minimumSize()).height(), inspectorRowsRoom());
    }
    // the mixer with the room its strips take now
    return dock == _mixer ? dock->minimumSizeHint().expandedTo(dock->minimumSize()).height() : usefulHeight(dock);
}

void Cantovia::queueShareInspectorColumn(QDockWidget* dock)
{
    // the window closing hides its docks as it goes
    if (!isVisible()) {
        return;
    }
    // the docks of a layout restored keep the heights they had, and those
    // of the other columns what the user gave them
    const bool column = _inspector && (dock == _inspector || dockWidgetArea(dock) == dockWidgetArea(_inspector));
    if (_windowShown && !_playPanelAwaited && column) {
        _shareInspectorColumn = true;
    }
    queueKeepInspectorRows();
}

void Cantovia::queueKeepInspectorRows()
{
    if (!_keepInspectorRowsPending && !_fittingInspectorRows && isVisible()) {
        _keepInspectorRowsPending = true;
        QTimer::singleShot(0, this, &Cantovia::keepInspectorRows);
    }
}

void Cantovia::keepInspectorColumnWhole()
{
    // until the play panel of the restored layout takes its place, its
    // column keeps the corner it had: given to the docks at the bottom and
    // back, it would lose the height the panel had
    if (_playPanelAwaited) {
        return;
    }
    // shared with other docks, the inspector's column runs the window's
    // height: the docks at the bottom (the timeline) lie beside it and take
    // none of the height its docks need; else they run under it
    const bool shared = _inspector && _inspector->isVisible() && !_inspector->isFloating()
                        && _inspector->parentWidget() == this && isSide(dockWidgetArea(_inspector))
                        && sideDocks(dockWidgetArea(_inspector), false).size() > 1;
    for (Qt::DockWidgetArea area : { Qt::LeftDockWidgetArea, Qt::RightDockWidgetArea }) {
        const Qt::Corner c = area == Qt::LeftDockWidgetArea ? Qt::BottomLeftCorner : Qt::BottomRightCorner;
        const Qt::DockWidgetArea owner = shared && dockWidgetArea(_inspector) == area ? area : Qt::BottomDockWidgetArea;
        if (corner(c) != owner) {
            setCorner(c, owner);
            layout()->activate();
        }
    }
}

void Cantovia::keepInspectorRows()
{
    _keepInspectorRowsPending = false;
    const bool shared = std::exchange(_shareInspectorColumn, false);
    if (!isVisible() || isMinimized()) {
        return;
    }
    layout()->activate();
    keepInspectorColumnWhole();
    const int room = inspectorRowsRoom(shared);
    if (room <= 0 || _inspector->height() >= room) {
        return;
    }
    // the mixer's strips take what the inspector leaves them
    if (_mixer && _mixer->isVisible() && !_mixer->isFloating() && _mixer->keepStripsWhole()) {
        layout()->activate();
    }
    _fittingInspectorRows = true;
    fitDock(_inspector, true, room);
    _fittingInspectorRows = false;
}

}  // namespace Cv
