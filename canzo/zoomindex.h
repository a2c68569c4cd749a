#ifndef CV_ZOOMINDEX_H
#define CV_ZOOMINDEX_H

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

}  // namespace Cv

#endif
