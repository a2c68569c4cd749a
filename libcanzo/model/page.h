#ifndef CV_PAGE_H
#define CV_PAGE_H

#include <QList>

#include "layout/bsp.h"
#include "element.h"

namespace Cv {

class System;
class Text;
class XmlReader;
class XmlWriter;

// One page of the laid-out score: its systems (owned by the score), its
// margins, headers and footers, and a spatial index of its elements that is
// rebuilt on the first query after it was marked stale. A page is the origin
// of its own coordinates.
class Page : public Element
{
public:
    explicit Page(Score* s);

    ElementType type() const override { return ElementType::PAGE; }
    // Shares the systems of this page.
    Page* clone() const override { return new Page(*this); }
    QPointF pagePos() const override { return QPointF(); }

    QList<System*>& systems() { return _systems; }
    const QList<System*>& systems() const { return _systems; }
    // Makes the page the system's parent and appends it.
    void appendSystem(System* s);
    // The place in the score's page list, counted from 0.
    int no() const { return _no; }
    void setNo(int n) { _no = n; }

    // Unique to the page and the layout pass that last laid it or one of
    // its systems out: a page with the stamp it had is as it was then.
    quint64 layoutStamp() const { return _layoutStamp; }
    void newLayoutStamp();

    // Whether the page counts as odd; the page number offset shifts it.
    bool isOdd() const;
    // The margins in raster units; a one-sided score uses the odd page's
    // margins on every page.
    double tm() const;
    double bm() const;
    double lm() const;
    double rm() const;

    // The end of the last measure on the page; -1/1 when no system holds one.
    Fraction endTick() const;

    // The measures and frames of each system, the system, and last the page.
    void scanElements(void* data, void (*func)(void*, Element*), bool all = true) override;
    // What scanElements visits without the hidden elements.
    QList<Element*> elements();
    // The elements whose page box meets r, respectively whose shape holds p
    // (page coordinates).
    QList<Element*> items(const QRectF& r);
    QList<Element*> items(const QPointF& p);
    void doRebuildBspTree();
    // The next query rebuilds the spatial index.
    void invalidateBspTree() { _bspTreeValid = false; }
    bool bspTreeValid() const { return _bspTreeValid; }
    const BspTree& bspTree() const { return _bspTree; }
    // The box of the printable content; the page's box when there is none.
    QRectF tbbox();

    // The headers and footers; the views draw the rest.
    void draw(QPainter* painter) const override;
    // One field: areas 0-2 are the left, centre and right header, 3-5 the footers.
    void drawHeaderFooter(QPainter* painter, int area, const QString& s) const;
    // The lowest point the header prints on this page (page coordinates); 0
    // when it prints nothing. The first system starts below it.
    double headerBottom() const;
    // s with its macros ("$p", "$:tag:" ...) expanded and "&" escaped, as rich text.
    QString replaceTextMacros(const QString& s) const;

    void write(XmlWriter& xml) const override;
    // Systems read go to the score's system list.
    void read(XmlReader& e) override;

private:
    // The page number shown: index + 1 + the page number offset.
    int pageNumber() const;
    // The style's text of one field for this page, empty when the field is off.
    QString headerFooterText(int area) const;
    // The score's text of the field laid out on this page with s expanded, its
    // parent this page until the caller clears it; null when s expands to nothing.
    Text* layoutHeaderFooter(int area, const QString& s) const;
    double marginStyle(Sid odd, Sid even) const;

    QList<System*> _systems;
    int _no = 0;
    quint64 _layoutStamp = 0;
    BspTree _bspTree;
    bool _bspTreeValid = false;
};

}  // namespace Cv

#endif
