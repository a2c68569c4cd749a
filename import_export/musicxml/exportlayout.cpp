// MusicXML layout: tenths, print elements, credits and work.

#include "exportmusicxml.h"

#include "frames/box.h"
#include "core/canzo.h"
#include "canzotexttomxml.h"
#include "exportsupport.h"
#include "model/measure.h"
#include "model/page.h"
#include "prefs/preferences.h"
#include "model/score.h"
#include "model/system.h"
#include "text/text.h"

namespace Cv {

namespace {

QString layoutNumber(double v)
{
    // Fixed notation with two decimals, so that large or tiny values never appear with an
    // exponent.
    return QString::number(v, 'f', 2);
}

// The last element of a system's measure list, or null.
const MeasureBase* layoutLastMeasureBase(const System* system)
{
    // The last entry may be a frame rather than a measure. A null system is accepted because print
    // passes the previous system and page as they come, and the start of the score has neither.
    return (system && !system->measures().isEmpty()) ? system->measures().last() : nullptr;
}

// One credit with its text; x and y in tenths from the page's bottom left.
void creditWords(XmlWriter& xml, const Score* score, int pageNr, const QString& justify, const QString& valign,
                 const QList<TextFragment>& words, double x, double y, const QString& creditType)
{
    // Returns before the credit is opened, so a text without fragments leaves no empty element.
    if (words.isEmpty()) {
        return;
    }
    xml.stag(QString("credit page=\"%1\"").arg(pageNr));
    if (!creditType.isEmpty()) {
        xml.tag("credit-type", creditType);
    }
    // The leading space is needed because the string is joined to the element name.
    const QString attributes = QString(" default-x=\"%1\" default-y=\"%2\" justify=\"%3\" valign=\"%4\"")
                               .arg(x)
                               .arg(y)
                               .arg(justify, valign);
    CanzoTextToMXML mttm("credit-words", attributes, styleCharFormat(score),
                         score->styleV(Sid::MusicalTextFont).toString());
    mttm.writeTextFragments(words, xml);
    xml.etag();
}

QString layoutCreditType(Tid tid)
{
    switch (tid) {
    case Tid::TITLE:
        return "title";
    case Tid::SUBTITLE:
        return "subtitle";
    case Tid::COMPOSER:
        return "composer";
    case Tid::POET:
        return "lyricist";
    // Other text styles give an empty string, and creditWords then leaves the credit-type out.
    default:
        return QString();
    }
}

}  // namespace

double ExportMusicXml::getTenthsFromInches(double inches) const
{
    // Inches become millimetres, and _millimeters on paper equal _tenths. With 25.4 for INCH and a
    // scale of 7 mm to 40 tenths, one inch gives 25.4 / 7 * 40 = 145.14.
    return inches * INCH / _millimeters * _tenths;
}

double ExportMusicXml::getTenthsFromDots(double dots) const
{
    // Layout positions are in dots, style sizes in inches; each needs its own conversion before
    // the two may be combined. At 7 mm to 40 tenths, a length of 7 * DPMM dots gives 40.
    return dots / DPMM / _millimeters * _tenths;
}

void ExportMusicXml::print(const Measure* m, int partIndex, int staffCount, int staves, const MeasurePrintContext& mpc)
{
    // Manual breaks are stored on the last element before the break, so they are looked up at the
    // end of the previous system and of the previous page.
    const MeasureBase* prevSystemEnd = layoutLastMeasureBase(mpc.prevSystem);
    const bool sectionBreak = prevSystemEnd && prevSystemEnd->sectionBreak();
    const bool lineBreak = prevSystemEnd && prevSystemEnd->lineBreak();
    const MeasureBase* prevPageEnd = layoutLastMeasureBase(mpc.lastSystemPrevPage);
    const bool pageBreak = prevPageEnd && prevPageEnd->pageBreak();

    QString breakText;
    // The first measure starts a page and a system without any break, so breakText stays empty for
    // it.
    if (!mpc.scoreStart) {
        switch (preferences.musicxmlExportBreaks()) {
        case MusicxmlExportBreaks::AllBreaks:
            // The page is tested first, since a new page implies a new system and one attribute is
            // enough.
            if (mpc.pageStart) {
                breakText = " new-page=\"yes\"";
            } else if (mpc.systemStart) {
                breakText = " new-system=\"yes\"";
            }
            break;
        case MusicxmlExportBreaks::ManualBreaks:
            // A page start without a manual page break falls through to the second test: if that
            // measure also starts a system and the previous one ended in a line or section break,
            // it is written as new-system.
            if (mpc.pageStart && pageBreak) {
                breakText = " new-page=\"yes\"";
            } else if (mpc.systemStart && (sectionBreak || lineBreak)) {
                breakText = " new-system=\"yes\"";
            }
            break;
        case MusicxmlExportBreaks::NoBreaks:
            break;
        }
    }
    // From here on there is either a break or the start of the score.
    if (!mpc.scoreStart && breakText.isEmpty()) {
        return;
    }
    // Without layout export only the break matters, so the start of the score writes nothing at
    // all.
    if (!preferences.getBool("export/musicXML/exportLayout")) {
        if (!breakText.isEmpty()) {
            _xml.tagE(QString("print%1").arg(breakText));
        }
        return;
    }

    _xml.stag(QString("print%1").arg(breakText));
    const double pageWidth = getTenthsFromInches(_score->styleD(Sid::pageWidth));
    const double lm = getTenthsFromInches(_score->styleD(Sid::pageOddLeftMargin));
    // The style has no right margin, so it is what remains of the width: a page 8.27 wide with
    // 7.09 printable and 0.59 on the left leaves 0.59.
    const double rm = getTenthsFromInches(_score->styleD(Sid::pageWidth) - _score->styleD(Sid::pagePrintableWidth)
                                          - _score->styleD(Sid::pageOddLeftMargin));
    const double tm = getTenthsFromInches(_score->styleD(Sid::pageOddTopMargin));
    const Measure* mm = m->mmRest1();
    const System* system = mm->system();
    // The print element is already open and must be closed before leaving.
    if (!system) {
        _xml.etag();
        return;
    }

    // The system's layout is shared by all parts, so only the first part writes it; staff
    // distances follow for each part.
    if (partIndex == 0) {
        _xml.stag("system-layout");
        _xml.stag("system-margins");
        // System margins are relative to the page margins, not to the paper's edge. With a page of
        // 1200, margins of 80 and a system 1000 wide, the right margin is 1200 - 80 - (1000 + 80)
        // = 40; a width of 1040 would give 0.
        const double systemLM = getTenthsFromDots(mm->pagePos().x()) - lm;
        const double systemRM = pageWidth - rm - (getTenthsFromDots(system->bbox().width()) + lm);
        _xml.tag("left-margin", layoutNumber(systemLM));
        _xml.tag("right-margin", layoutNumber(systemRM));
        _xml.etag();
        // The first system of a page has no system above it to measure from and gets
        // top-system-distance instead.
        if (mpc.systemStart && !mpc.pageStart && mpc.prevMeasure) {
            // The gap runs from the bottom of the previous measure to the top of this one, plus
            // two spatiums. In dots, tops at 300 and 100, a height of 150 and a spatium of 5 give
            // 60.
            const double distance = getTenthsFromDots(mm->pagePos().y() - mpc.prevMeasure->pagePos().y()
                                                      - mpc.prevMeasure->bbox().height() + 2 * _score->spatium());
            _xml.tag("system-distance", layoutNumber(distance));
        }
        if (mpc.pageStart || mpc.scoreStart) {
            _xml.tag("top-system-distance", layoutNumber(getTenthsFromDots(mm->pagePos().y()) - tm));
        }
        _xml.etag();
    }

    // staffCount is the system index of this part's first staff. For the very first staff the
    // index above would be -1, so the loop starts at 1 there. With staffCount 2 and two staves,
    // the pairs compared are 1 and 2, then 2 and 3, numbered 1 and 2 within the part.
    for (int i = staffCount == 0 ? 1 : 0; i < staves; ++i) {
        const SysStaff* above = system->staff(staffCount + i - 1);
        const SysStaff* staff = system->staff(staffCount + i);
        if (!above || !staff) {
            continue;
        }
        _xml.stag(QString("staff-layout number=\"%1\"").arg(i + 1));
        // Measured from the bottom edge of the staff above to the top edge of this one.
        const double distance = getTenthsFromDots(staff->bbox().y() - above->bbox().y() - above->bbox().height());
        _xml.tag("staff-distance", layoutNumber(distance));
        _xml.etag();
    }
    _xml.etag();
}

void ExportMusicXml::credits(XmlWriter& xml)
{
    const double pageWidth = getTenthsFromInches(_score->styleD(Sid::pageWidth));
    const double pageHeight = getTenthsFromInches(_score->styleD(Sid::pageHeight));
    const double lm = getTenthsFromInches(_score->styleD(Sid::pageOddLeftMargin));
    const double el = getTenthsFromInches(_score->styleD(Sid::pageEvenLeftMargin));

    for (const Page* page : _score->pages()) {
        // Page numbers count from 0 in the score and from 1 in MusicXML.
        const int pageNr = page->no() + 1;
        for (const System* system : page->systems()) {
            for (const MeasureBase* mb : system->measures()) {
                // A system's list mixes measures and frames; only texts in vertical frames become
                // credits.
                if (mb->type() != ElementType::VBOX) {
                    continue;
                }
                for (const Element* e : mb->el()) {
                    if (e->type() != ElementType::TEXT) {
                        continue;
                    }
                    const Text* text = static_cast<const Text*>(e);
                    const Element* parent = text->parent();
                    const double h = (parent && parent->type() == ElementType::VBOX)
                                         ? getTenthsFromDots(parent->height()) : 0.0;
                    double x = 0.0;
                    // Layout measures down from the top, MusicXML up from the bottom: on a page
                    // 1700 high, a text at 100 gets 1600.
                    double y = pageHeight - getTenthsFromDots(text->pagePos().y());
                    QString justify;
                    QString valign;
                    const Align align = text->align();
                    if (!!(align & Align::RIGHT)) {
                        justify = "right";
                        x = pageWidth - el;
                    } else if (!!(align & Align::HCENTER)) {
                        // Centring refers to the whole page width, not to the space between the
                        // margins.
                        justify = "center";
                        x = pageWidth * 0.5;
                    } else {
                        justify = "left";
                        x = lm;
                    }
                    if (!!(align & Align::BOTTOM)) {
                        valign = "bottom";
                        // Bottom alignment moves the reference point down by the full frame height
                        // and middle alignment by half: with y 1600 and a height of 120 they give
                        // 1480 and 1540. Top alignment leaves y alone.
                        y -= h;
                    } else if (!!(align & Align::VCENTER)) {
                        valign = "middle";
                        y -= h * 0.5;
                    } else if (!!(align & Align::BASELINE)) {
                        valign = "baseline";
                        y -= h * 0.5;
                    } else {
                        valign = "top";
                    }
                    creditWords(xml, _score, pageNr, justify, valign, text->fragmentList(), x, y,
                                layoutCreditType(text->tid()));
                }
            }
        }
    }

    const QString rights = _score->metaTag("copyright");
    if (!rights.isEmpty()) {
        // the writer escapes the text itself
        TextFragment f(rights);
        f.changeFormat(FormatId::FontFamily, _score->styleV(Sid::footerFontFace).toString());
        f.changeFormat(FormatId::FontSize, _score->styleD(Sid::footerFontSize));
        const QList<TextFragment> list { f };
        const double bm = getTenthsFromInches(_score->styleD(Sid::pageOddBottomMargin));
        // A credit belongs to one page, so the line is repeated for each page, centred at the
        // height of the bottom margin.
        for (int pageNr = 1; pageNr <= _score->npages(); ++pageNr) {
            creditWords(xml, _score, pageNr, "center", "bottom", list, pageWidth * 0.5, bm, "rights");
        }
    }
}

void ExportMusicXml::work()
{
    const QString workTitle = _score->metaTag("workTitle");
    const QString workNumber = _score->metaTag("workNumber");
    // Either value is enough to open the element; with neither, no empty work is written. The
    // number precedes the title because the schema fixes that order.
    if (!workTitle.isEmpty() || !workNumber.isEmpty()) {
        _xml.stag("work");
        if (!workNumber.isEmpty()) {
            _xml.tag("work-number", workNumber);
        }
        if (!workTitle.isEmpty()) {
            _xml.tag("work-title", workTitle);
        }
        _xml.etag();
    }
    // The movement elements are siblings of work, so they are written after it is closed, again
    // number before title.
    if (!_score->metaTag("movementNumber").isEmpty()) {
        _xml.tag("movement-number", _score->metaTag("movementNumber"));
    }
    if (!_score->metaTag("movementTitle").isEmpty()) {
        _xml.tag("movement-title", _score->metaTag("movementTitle"));
    }
}

}  // namespace Cv
