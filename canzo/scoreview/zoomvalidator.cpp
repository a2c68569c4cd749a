/*
 * Turns a typed percentage, with or without the percent sign, into a zoom kind; validate and the
 * zoom box share one helper and so accept the same texts.
 */
#include "zoomvalidator.h"

namespace Cv {

QValidator::State ZoomValidator::validate(QString& input, int& /*pos*/) const
{
    return validationHelper(input).state;
}

ZoomValidator::Result ZoomValidator::validationHelper(const QString& input)
{
    QString text = input;
    if (text.endsWith('%')) {
        text.chop(1);
    }
    if (text.isEmpty()) {
        return { 0, ZoomIndex::ZOOM_FREE, Intermediate };
    }
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (!ok) {
        return { 0, ZoomIndex::ZOOM_FREE, Invalid };
    }
    // Intermediate lets typing go on, as with 1 on the way to 100. Values are whole, so 7 is the
    // least accepted.
    if (value < 6.25 || value > 40000) {
        return { value, ZoomIndex::ZOOM_FREE, Intermediate };
    }
    for (int i = 0; i < int(ZoomIndex::ZOOM_FREE); ++i) {
        const int percent = zoomIndexPercent(ZoomIndex(i));
        if (percent != 0 && percent == value) {
            return { value, ZoomIndex(i), Acceptable };
        }
    }
    return { value, ZoomIndex::ZOOM_FREE, Acceptable };
}

}  // namespace Cv
