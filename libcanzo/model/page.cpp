/*
 * Answers for one laid-out page: margins, numbering, element queries and header and footer text.
 * Element queries go through a spatial tree that is filled by walking the page's systems, and only
 * when a query finds it marked stale. A header or footer field passes from the style through macro
 * expansion into a text object that the score keeps for all pages, which is then laid out against
 * this page and detached again. Because that object is shared, layout and use happen under one
 * lock.
 */
#include "page.h"

#include <algorithm>
#include <atomic>
#include <mutex>

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QPainter>
#include <QTime>

#include "core/canzo.h"
#include "core/cvversion.h"
#include "masterscore.h"
#include "measure.h"
#include "score.h"
#include "system.h"
#include "text/text.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace Cv {

namespace {

void pageCountElement(void* data, Element*)
{
    ++*static_cast<int*>(data);
}

// Second pass of the tree rebuild; the tree must have been initialized with the element count
// first.
void pageInsertIntoBsp(void* data, Element* e)
{
    static_cast<BspTree*>(data)->insert(e);
}

}  // namespace

Page::Page(Score* s)
    : Element(s, ElementFlag::NOT_SELECTABLE)
{
    newLayoutStamp();
}

// The counter is shared by all pages and atomic, so pages laid out on different threads get
// different stamps. The first stamp is 1, which leaves 0 as a value no call hands out.
void Page::newLayoutStamp()
{
    static std::atomic<quint64> stamps { 0 };
    _layoutStamp = ++stamps;
}

void Page::appendSystem(System* s)
{
    s->setParent(this);
    _systems.append(s);
}

// The first page has _no 0 and shows 1 with no offset; with an offset of 1 it shows 2 and so
// counts as even.
int Page::pageNumber() const
{
    return _no + 1 + score()->pageNumberOffset();
}

bool Page::isOdd() const
{
    return (pageNumber() & 1) != 0;
}

double Page::marginStyle(Sid odd, Sid even) const
{
    const bool useOdd = !score()->styleB(Sid::pageTwosided) || isOdd();
    return score()->styleD(useOdd ? odd : even) * DPI;
}

double Page::tm() const
{
    return marginStyle(Sid::pageOddTopMargin, Sid::pageEvenTopMargin);
}

double Page::bm() const
{
    return marginStyle(Sid::pageOddBottomMargin, Sid::pageEvenBottomMargin);
}

double Page::lm() const
{
    return marginStyle(Sid::pageOddLeftMargin, Sid::pageEvenLeftMargin);
}

// The right margin has no style value of its own but is what the other widths leave: a page width
// of 8, a printable width of 7 and a left margin of 0.4 give 0.6, times DPI. It therefore differs
// between odd and even pages whenever the left margin does.
double Page::rm() const
{
    return (score()->styleD(Sid::pageWidth) - score()->styleD(Sid::pagePrintableWidth)) * DPI - lm();
}

// A page may end with a frame (a text frame can end a score), so the last
// system holding a measure counts.
Fraction Page::endTick() const
{
    for (int i = _systems.size() - 1; i >= 0; --i) {
        if (const Measure* m = _systems[i]->lastMeasure()) {
            return m->endTick();
        }
    }
    // A negative end lies before every real tick, so callers can tell a page without measures from
    // one that ends at 0.
    return Fraction(-1, 1);
}

void Page::scanElements(void* data, void (*func)(void*, Element*), bool all)
{
    for (System* s : qAsConst(_systems)) {
        for (MeasureBase* mb : s->measures()) {
            mb->scanElements(data, func, all);
        }
        s->scanElements(data, func, all);
    }
    func(data, this);
}

QList<Element*> Page::elements()
{
    QList<Element*> el;
    scanElements(&el, collectElements, false);
    return el;
}

QList<Element*> Page::items(const QRectF& r)
{
    // The tree holds plain element pointers, so whoever changes or deletes elements of the page
    // has to mark it stale before the next query.
    if (!_bspTreeValid) {
        doRebuildBspTree();
    }
    return _bspTree.items(r);
}

QList<Element*> Page::items(const QPointF& p)
{
    if (!_bspTreeValid) {
        doRebuildBspTree();
    }
    return _bspTree.items(p);
}

void Page::doRebuildBspTree()
{
    // The tree wants the number of elements before it takes the first one, hence two walks. Both
    // pass false for the hidden elements, so the count matches what is inserted.
    int n = 0;
    scanElements(&n, pageCountElement, false);
    QRectF area;
    if (score()->layoutMode() == LayoutMode::LINE) {
        // one endless system: its height and the end of its last measure
        double w = 0.0;
        double h = 0.0;
        if (!_systems.isEmpty()) {
            const System* s = _systems.front();
            h = s->height();
            if (!s->measures().isEmpty()) {
                const MeasureBase* mb = s->measures().back();
                w = mb->x() + mb->width();
            }
        }
        area = QRectF(0.0, 0.0, w, h);
    } else {
        area = bbox();
    }
    _bspTree.initialize(area, n);
    scanElements(&_bspTree, pageInsertIntoBsp, false);
    _bspTreeValid = true;
}

QRectF Page::tbbox()
{
    // The box starts inside out, left at the page width and right at 0, so that the elements pull
    // the edges apart. If nothing printable is found it stays that way, and the test at the end
    // falls back to the page's box.
    double left = width();
    double top = height();
    double right = 0.0;
    double bottom = 0.0;
    for (const Element* e : elements()) {
        // The walk reports the page too, and its box would stretch the result to the full page.
        if (e == this || !e->isPrintable()) {
            continue;
        }
        const QRectF r = e->pageBoundingRect();
        left = std::min(left, r.left());
        top = std::min(top, r.top());
        right = std::max(right, r.right());
        bottom = std::max(bottom, r.bottom());
    }
    if (right > left && bottom > top) {
        return QRectF(left, top, right - left, bottom - top);
    }
    return bbox();
}

// ---------------------------------------------------------------------------
// headers and footers
// ---------------------------------------------------------------------------

namespace {

// The score keeps one text per place for all its pages, which threads
// drawing pages at once take in turn.
std::mutex headerFooterTexts;

}  // namespace

QString Page::headerFooterText(int area) const
{
    const Score* s = score();
    const bool header = area < 3;
    // The first page needs both switches: the general one and the one for first pages. The test
    // uses _no and not the shown number, so a page number offset does not change which page is
    // first.
    if (!s->styleB(header ? Sid::showHeader : Sid::showFooter)
        || (_no == 0 && !s->styleB(header ? Sid::headerFirstPage : Sid::footerFirstPage))) {
        return QString();
    }
    static const Sid odd[] = { Sid::oddHeaderL, Sid::oddHeaderC, Sid::oddHeaderR,
                               Sid::oddFooterL, Sid::oddFooterC, Sid::oddFooterR };
    static const Sid even[] = { Sid::evenHeaderL, Sid::evenHeaderC, Sid::evenHeaderR,
                                Sid::evenFooterL, Sid::evenFooterC, Sid::evenFooterR };
    // With the odd/even distinction switched off, every page takes the odd texts.
    const bool isOddPage = (pageNumber() & 1) || !s->styleB(header ? Sid::headerOddEven : Sid::footerOddEven);
    return s->styleV(isOddPage ? odd[area] : even[area]).toString();
}

void Page::draw(QPainter* painter) const
{
    if (score()->layoutMode() != LayoutMode::PAGE) {
        return;
    }
    painter->setPen(curColor());
    for (int area = 0; area < 6; ++area) {
        const QString s = headerFooterText(area);
        if (!s.isEmpty()) {
            drawHeaderFooter(painter, area, s);
        }
    }
}

double Page::headerBottom() const
{
    if (score()->layoutMode() != LayoutMode::PAGE) {
        return 0.0;
    }
    // The lock covers both the layout and the reading of the box, since another page could
    // otherwise lay out the same text in between. The mutex is not recursive, so nothing called
    // from here may take it again.
    std::lock_guard<std::mutex> lock(headerFooterTexts);
    double bottom = 0.0;
    for (int area = 0; area < 3; ++area) {
        const QString s = headerFooterText(area);
        if (Text* text = s.isEmpty() ? nullptr : layoutHeaderFooter(area, s)) {
            // A field that expands to blanks only prints nothing and must not push the first
            // system down.
            if (!text->plainText().trimmed().isEmpty()) {
                bottom = std::max(bottom, text->bbox().translated(text->pos()).bottom());
            }
            // The score's text outlives this use, so it must not keep pointing at a page that may
            // be deleted.
            text->setParent(nullptr);
        }
    }
    return bottom;
}

void Page::drawHeaderFooter(QPainter* painter, int area, const QString& ss) const
{
    std::lock_guard<std::mutex> lock(headerFooterTexts);
    Text* text = layoutHeaderFooter(area, ss);
    if (!text) {
        return;
    }
    painter->translate(text->pos());
    text->draw(painter);
    // Moving back by the same amount leaves the painter at the page origin for the next field.
    painter->translate(-text->pos());
    text->setParent(nullptr);
}

// Must be called with the header and footer lock held. The text object is created on first use and
// kept by the score, so its fixed settings are made once, while parent, alignment and content are
// set on each call because another page may have used it last.
Text* Page::layoutHeaderFooter(int area, const QString& ss) const
{
    const QString s = replaceTextMacros(ss);
    if (s.isEmpty()) {
        return nullptr;
    }
    Score* sc = score();
    const bool header = area < 3;
    const int slot = header ? area : area - 3;
    Text* text = header ? sc->headerText(slot) : sc->footerText(slot);
    if (!text) {
        text = new Text(sc, header ? Tid::HEADER : Tid::FOOTER);
        text->setFlag(ElementFlag::MOVABLE, false);
        text->setGenerated(true);
        text->setLayoutToParentWidth(true);
        if (header) {
            sc->setHeaderText(text, slot);
        } else {
            sc->setFooterText(text, slot);
        }
    }
    static const Align aligns[] = {
        Align::LEFT | Align::TOP, Align::HCENTER | Align::TOP, Align::RIGHT | Align::TOP,
        Align::LEFT | Align::BOTTOM, Align::HCENTER | Align::BOTTOM, Align::RIGHT | Align::BOTTOM,
    };
    // The parent has to be in place before layout(), as the text is laid out to its parent's
    // width.
    text->setParent(const_cast<Page*>(this));
    text->setAlign(aligns[area]);
    text->setXmlText(s);
    text->layout();
    return text;
}

// Expands in a single pass, so a "$" that comes out of a meta tag is not expanded again. On the
// second of three pages, with no offset, "$p of $n" becomes "2 of 3".
QString Page::replaceTextMacros(const QString& s) const
{
    const Score* sc = score();
    const MasterScore* ms = sc->masterScore();
    const QFileInfo& file = ms->fileInfo();
    const int pageNo = pageNumber();
    // The offset is added so that the count fits the numbers shown: three pages with an offset of
    // 4 are numbered 5 to 7, and "$n" gives 7.
    const int pageCount = sc->npages() + sc->pageNumberOffset();
    const QString number = QString::number(pageNo);
    // The result is parsed as rich text, so inserted values are escaped; a title holding "<" would
    // otherwise be taken for markup.
    const auto metaTag = [sc](const QString& tag) { return sc->metaTag(tag).toHtmlEscaped(); };

    QString d;
    const int n = s.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = s[i];
        // An ampersand is taken literally, even in something that looks like an entity: "&lt;"
        // becomes "&amp;lt;". Angle brackets pass unchanged, so tags in the style's text keep
        // working.
        if (c == '&') {
            d += QStringLiteral("&amp;");
            continue;
        }
        // A "$" at the very end has no macro letter after it and stays as it is.
        if (c != '$' || i == n - 1) {
            d += c;
            continue;
        }
        const QChar nc = s[++i];
        // A character outside Latin-1 converts to 0 here, matches no case and is kept together
        // with its "$".
        switch (nc.toLatin1()) {
        case 'p':
            // The three number macros differ in what they suppress: "$p" is empty on the first
            // page and in a one-page score, "$N" only in a one-page score, and "$P" prints there
            // too.
            if (_no > 0 && pageCount > 1 && pageNo > 0) {
                d += number;
            }
            break;
        case 'N':
            if (pageCount > 1 && pageNo > 0) {
                d += number;
            }
            break;
        case 'P':
            if (pageNo > 0) {
                d += number;
            }
            break;
        case 'n':
            d += QString::number(pageCount);
            break;
        case 'i':
            if (_no > 0) {
                d += metaTag("partName");
            }
            break;
        case 'I':
            d += metaTag("partName");
            break;
        case 'f':
            d += file.completeBaseName().toHtmlEscaped();
            break;
        case 'F':
            d += file.absoluteFilePath().toHtmlEscaped();
            break;
        case 'd':
            d += QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
            break;
        case 'D': {
            const QString created = sc->metaTag("creationDate");
            // Without a creation date in the meta tags the file's own birth time stands in.
            const QDate date = created.isNull() ? file.birthTime().date() : QDate::fromString(created, Qt::ISODate);
            d += QLocale().toString(date, QLocale::ShortFormat);
            break;
        }
        case 'm':
            // With unsaved changes the file's time no longer fits the content, so the current time
            // is used.
            d += QLocale().toString(sc->dirty() ? QTime::currentTime() : file.lastModified().time(),
                                    QLocale::ShortFormat);
            break;
        case 'M':
            d += QLocale().toString(sc->dirty() ? QDate::currentDate() : file.lastModified().date(),
                                    QLocale::ShortFormat);
            break;
        case 'C':
            if (_no == 0) {
                d += metaTag("copyright");
            }
            break;
        case 'c':
            d += metaTag("copyright");
            break;
        case 'v':
            d += sc->dirty() ? QString(CANTOVIA_VERSION) : ms->programVersion();
            break;
        case 'r':
            if (sc->dirty()) {
                d += revision;
            } else {
                const int rev = ms->programRevision();
                // A revision above 99999 is printed in hexadecimal, so 100000 appears as "186a0"
                // while 99999 stays decimal.
                d += rev > 99999 ? QString::number(rev, 16) : QString::number(rev);
            }
            break;
        case '$':
            d += '$';
            break;
        case ':': {
            const int end = s.indexOf(':', i + 1);
            if (end < 0) {
                // no closing colon: "$:" is dropped, the rest is plain text
                break;
            }
            // For "$:title:" i stands on the first colon at 1 and end is 7, so five characters
            // from index 2 are taken. Setting i to end makes the loop go on after the closing
            // colon.
            d += metaTag(s.mid(i + 1, end - i - 1));
            i = end;
            break;
        }
        default:
            d += '$';
            d += nc;
            break;
        }
    }
    return d;
}

// ---------------------------------------------------------------------------
// file form
// ---------------------------------------------------------------------------

void Page::write(XmlWriter& xml) const
{
    xml.stag(this);
    for (const System* s : _systems) {
        s->write(xml);
    }
    xml.etag();
}

void Page::read(XmlReader& e)
{
    while (e.readNextStartElement()) {
        if (e.name() == "System") {
            System* s = new System(score());
            score()->systems().append(s);
            s->read(e);
        } else {
            e.unknown();
        }
    }
}

}  // namespace Cv
