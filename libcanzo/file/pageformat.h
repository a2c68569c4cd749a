/*
 * Stores page geometry as plain values behind inline accessors. The setters store what they are
 * given without a range check and without touching another field, so a new page width leaves the
 * printable width and the margins as they were. No right margin is kept: it is what the width
 * leaves over, for instance 8.27 - 0.4 left - 7.47 printable = 0.4.
 */
#ifndef CV_PAGEFORMAT_H
#define CV_PAGEFORMAT_H

#include <QSizeF>

namespace Cv {

class XmlReader;

// The page of older files: size, margins and printable width in inches.
class PageFormat
{
public:
    const QSizeF& size() const { return _size; }
    void setSize(const QSizeF& s) { _size = s; }
    double width() const { return _size.width(); }
    double height() const { return _size.height(); }
    double printableWidth() const { return _printableWidth; }
    void setPrintableWidth(double v) { _printableWidth = v; }
    double evenLeftMargin() const { return _evenLeftMargin; }
    void setEvenLeftMargin(double v) { _evenLeftMargin = v; }
    double oddLeftMargin() const { return _oddLeftMargin; }
    void setOddLeftMargin(double v) { _oddLeftMargin = v; }
    double evenTopMargin() const { return _evenTopMargin; }
    void setEvenTopMargin(double v) { _evenTopMargin = v; }
    double evenBottomMargin() const { return _evenBottomMargin; }
    void setEvenBottomMargin(double v) { _evenBottomMargin = v; }
    double oddTopMargin() const { return _oddTopMargin; }
    void setOddTopMargin(double v) { _oddTopMargin = v; }
    double oddBottomMargin() const { return _oddBottomMargin; }
    void setOddBottomMargin(double v) { _oddBottomMargin = v; }
    bool twosided() const { return _twosided; }
    void setTwosided(bool v) { _twosided = v; }

    // Reads the children of a "page-layout" element (lengths in 1/144 inch);
    // fields the element does not give are kept.
    void read(XmlReader& e);

private:
    // A default-built QSizeF is invalid, with width and height of -1, so the size means something
    // once it has been set or read.
    QSizeF _size;
    // Zero until set or read; it is not derived from _size.
    double _printableWidth = 0.0;
    double _evenLeftMargin = 0.0;
    double _oddLeftMargin = 0.0;
    double _evenTopMargin = 0.0;
    double _evenBottomMargin = 0.0;
    double _oddTopMargin = 0.0;
    double _oddBottomMargin = 0.0;
    bool _twosided = false;
};

}  // namespace Cv

#endif
