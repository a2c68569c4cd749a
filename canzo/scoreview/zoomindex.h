#ifndef CV_ZOOMINDEX_H
#define CV_ZOOMINDEX_H

#include <QMetaType>
#include <QtGlobal>

namespace Cv {

// The kind of a view's zoom: the nine fixed levels from 25 % to 1600 %,
// fitted to the page width, the whole page or two pages, or free.
enum class ZoomIndex : char {
    ZOOM_25,
    ZOOM_50,
    ZOOM_75,
    ZOOM_100,
    ZOOM_150,
    ZOOM_200,
    ZOOM_400,
    ZOOM_800,
    ZOOM_1600,
    ZOOM_PAGE_WIDTH,
    ZOOM_WHOLE_PAGE,
    ZOOM_TWO_PAGES,
    ZOOM_FREE,
};

// One row of the zoom presets: its kind, its percentage (0 for the fitted
// and free kinds) and the zoom box's text, translated in context "magTable".
struct ZoomEntry {
    ZoomIndex index;
    int percent;
    const char* text;
};

inline constexpr ZoomEntry zoomEntries[] = {
    { ZoomIndex::ZOOM_25, 25, QT_TRANSLATE_NOOP("magTable", "25%") },
    { ZoomIndex::ZOOM_50, 50, QT_TRANSLATE_NOOP("magTable", "50%") },
    { ZoomIndex::ZOOM_75, 75, QT_TRANSLATE_NOOP("magTable", "75%") },
    { ZoomIndex::ZOOM_100, 100, QT_TRANSLATE_NOOP("magTable", "100%") },
    { ZoomIndex::ZOOM_150, 150, QT_TRANSLATE_NOOP("magTable", "150%") },
    { ZoomIndex::ZOOM_200, 200, QT_TRANSLATE_NOOP("magTable", "200%") },
    { ZoomIndex::ZOOM_400, 400, QT_TRANSLATE_NOOP("magTable", "400%") },
    { ZoomIndex::ZOOM_800, 800, QT_TRANSLATE_NOOP("magTable", "800%") },
    { ZoomIndex::ZOOM_1600, 1600, QT_TRANSLATE_NOOP("magTable", "1600%") },
    { ZoomIndex::ZOOM_PAGE_WIDTH, 0, QT_TRANSLATE_NOOP("magTable", "Page Width") },
    { ZoomIndex::ZOOM_WHOLE_PAGE, 0, QT_TRANSLATE_NOOP("magTable", "Whole Page") },
    { ZoomIndex::ZOOM_TWO_PAGES, 0, QT_TRANSLATE_NOOP("magTable", "Two Pages") },
    { ZoomIndex::ZOOM_FREE, 0, "" },
};

// The percentage of a fixed level; 0 for the fitted and free kinds.
inline int zoomIndexPercent(ZoomIndex i)
{
    for (const ZoomEntry& e : zoomEntries) {
        if (e.index == i) {
            return e.percent;
        }
    }
    return 0;
}

}  // namespace Cv

Q_DECLARE_METATYPE(Cv::ZoomIndex)

#endif
