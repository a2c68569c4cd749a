/*
 * Reads a page layout into the page size, the margins of odd and even pages and one printable
 * width, all in inches. Children may come in any order, because the width is worked out only after
 * the last of them.
 */
#include "file/pageformat.h"

#include <algorithm>

#include "xmlreader.h"

namespace Cv {

namespace {

// Lengths of "page-layout" are in 1/144 inch.
double readPageLength(XmlReader& e)
{
    // Halving gives points, 72 to the inch: 1224 becomes 612 points, or 8.5 inches.
    return e.readDouble() * 0.5 / 72.0;
}

}  // namespace

void PageFormat::read(XmlReader& e)
{
    // Right margins are not kept as such; they only serve the printable width at the end.
    double evenRightMargin = 0.0;
    double oddRightMargin = 0.0;
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == "page-width") {
            _size.setWidth(readPageLength(e));
        } else if (tag == "page-height") {
            _size.setHeight(readPageLength(e));
        } else if (tag == "page-margins") {
            const QString type = e.attribute("type", "both");
            double lm = 0.0;
            double rm = 0.0;
            double tm = 0.0;
            double bm = 0.0;
            while (e.readNextStartElement()) {
                const QStringRef t(e.name());
                if (t == "left-margin") {
                    lm = readPageLength(e);
                } else if (t == "right-margin") {
                    rm = readPageLength(e);
                } else if (t == "top-margin") {
                    tm = readPageLength(e);
                } else if (t == "bottom-margin") {
                    bm = readPageLength(e);
                } else {
                    e.unknown();
                }
            }
            // Each "page-margins" element sets this anew, so the last one decides.
            _twosided = type == "odd" || type == "even";
            if (type == "odd" || type == "both") {
                _oddLeftMargin = lm;
                oddRightMargin = rm;
                _oddTopMargin = tm;
                _oddBottomMargin = bm;
            }
            if (type == "even" || type == "both") {
                _evenLeftMargin = lm;
                evenRightMargin = rm;
                _evenTopMargin = tm;
                _evenBottomMargin = bm;
            }
        } else {
            e.unknown();
        }
    }
    // The narrower side counts for both: at width 8.5, margins adding up to 1.0 on even and 1.25
    // on odd pages give 7.25.
    _printableWidth = std::min(width() - _evenLeftMargin - evenRightMargin,
                               width() - _oddLeftMargin - oddRightMargin);
}

}  // namespace Cv
