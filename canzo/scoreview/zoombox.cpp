/*
 * Offers the zoom levels in an editable box and reports choices through zoomChanged. A picked item
 * goes out through indexChanged; a typed level passes the validator and then setLogicalZoom, which
 * also shows zooms set from outside. The last level and view are remembered to tell whether there
 * is something new to report. An item's position must equal its ZoomIndex value, since the code
 * casts one to the other.
 */
#include "zoombox.h"

#include <cmath>

#include <QCoreApplication>
#include <QLineEdit>

#include "appglobals.h"
#include "mainwindow.h"
#include "prefs/preferences.h"
#include "zoomvalidator.h"

namespace Cv {

ZoomBox::ZoomBox(QWidget* parent)
    : QComboBox(parent)
{
    qRegisterMetaType<ZoomIndex>("Cv::ZoomIndex");
    setEditable(true);
    setInsertPolicy(QComboBox::InsertAtBottom);
    setToolTip(tr("Zoom"));
    setWhatsThis(tr("Zoom"));
    setAccessibleName(tr("Zoom"));
    setValidator(new ZoomValidator(this));
    setCompleter(nullptr);
    setFocusPolicy(Qt::StrongFocus);
    setFixedHeight(preferences.getInt("ui/theme/iconHeight") + 8);
    // The table's 13 entries fill the box, so pressing Return on a typed level adds no item.
    setMaxCount(13);
    setMaxVisibleItems(13);
    for (const ZoomEntry& e : zoomEntries) {
        addItem(*e.text ? QCoreApplication::translate("magTable", e.text) : QString(), QVariant::fromValue(e.index));
    }
    resetToDefaultLogicalZoom();
    connect(this, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &ZoomBox::indexChanged);
    connect(lineEdit(), &QLineEdit::returnPressed, this, &ZoomBox::textChanged);
}

void ZoomBox::setLogicalZoom(ZoomIndex index, qreal logicalLevel)
{
    if (int(index) != currentIndex()) {
        // Blocked, or indexChanged would report the new kind with the previous level.
        const bool blocked = blockSignals(true);
        setCurrentIndex(int(index));
        blockSignals(blocked);
    }
    ScoreView* view = canzo ? mainWindowScoreView() : nullptr;
    // The free entry's text follows the level under every kind: 1.19 shows as 119%. With an
    // unchanged level, only a change of view is still reported.
    if (logicalLevel != _previousLogicalLevel) {
        // the percentage rounds halves to even
        setItemText(int(ZoomIndex::ZOOM_FREE), QString("%1%").arg(std::nearbyint(logicalLevel * 100.0)));
        _previousLogicalLevel = logicalLevel;
    } else if (!canzo || view == _previousScoreView) {
        return;
    }
    if (canzo) {
        _previousScoreView = view;
    }
    emit zoomChanged(ZoomIndex(currentIndex()), logicalLevel);
}

ZoomState ZoomBox::getDefaultLogicalZoom()
{
    switch (preferences.getInt("ui/canvas/zoomDefaultType")) {
    case 0: {
        const int level = preferences.getInt("ui/canvas/zoomDefaultLevel");
        ZoomIndex index = ZoomIndex::ZOOM_FREE;
        for (int i = 0; i < int(ZoomIndex::ZOOM_FREE); ++i) {
            if (zoomIndexPercent(ZoomIndex(i)) != 0 && zoomIndexPercent(ZoomIndex(i)) == level) {
                index = ZoomIndex(i);
                break;
            }
        }
        // The preference is a percentage: 150 gives ZOOM_150 with 1.5, while 130 gives ZOOM_FREE
        // with 1.3.
        return { index, level / 100.0 };
    }
    case 1:
        // The level of a fitted kind is nominal; calculatePhysicalZoomLevel works it out from the
        // view and page sizes.
        return { ZoomIndex::ZOOM_PAGE_WIDTH, 1.0 };
    case 2:
        return { ZoomIndex::ZOOM_WHOLE_PAGE, 1.0 };
    case 3:
        return { ZoomIndex::ZOOM_TWO_PAGES, 1.0 };
    default:
        return { ZoomIndex::ZOOM_100, 1.0 };
    }
}

void ZoomBox::resetToDefaultLogicalZoom()
{
    const ZoomState z = getDefaultLogicalZoom();
    setLogicalZoom(z.index, z.level);
}

void ZoomBox::indexChanged(int index)
{
    const QVariant data = itemData(index);
    const ZoomIndex zoomIndex = data.canConvert<ZoomIndex>() ? data.value<ZoomIndex>() : ZoomIndex::ZOOM_25;
    // The level matters for the free entry, which thus keeps the last one shown.
    emit zoomChanged(zoomIndex, _previousLogicalLevel);
}

void ZoomBox::textChanged()
{
    if (!canzo || !mainWindowScoreView()) {
        return;
    }
    const ZoomValidator::Result r = ZoomValidator::validationHelper(currentText());
    if (r.state == QValidator::Acceptable) {
        setLogicalZoom(r.index, r.percent / 100.0);
    }
}

}  // namespace Cv
