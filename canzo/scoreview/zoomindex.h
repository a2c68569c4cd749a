#ifndef CV_ZOOMINDEX_H
#define CV_ZOOMINDEX_H

#include <QMetaType>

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

// The percentage of a fixed level; 0 for the fitted and free kinds.
inline int zoomIndexPercent(ZoomIndex i)
{
    static const int percents[] = { 25, 50, 75, 100, 150, 200, 400, 800, 1600 };
    const int n = int(i);
    return n >= 0 && n < int(sizeof(percents) / sizeof(percents[0])) ? percents[n] : 0;
}

}  // namespace Cv

Q_DECLARE_METATYPE(Cv::ZoomIndex)

#endif
