// Where things land on exported pages of realistic scores: the SVG export
// read back shape by shape, each shape tied to the laid-out element that
// drew it, checked against the staves found from the staff lines; the PDF
// export turned back to SVG by poppler draws what the SVG pages draw; the
// fixtures draw their music, and imported files pass the same checks.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include <QProcess>

#include "pagegeometryfixture.h"
#include "canzo/apprun.h"
#include "canzo/scorefiles.h"
#include "marks/bracket.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "notes/note.h"
#include "spanners/spanner.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "svgcheck.h"
#include "model/system.h"
#include "testutil.h"
#include "import_export/musicxml/mxmlfidelityfixtures.h"
#include "modalscript.h"

namespace tst_pagegeometry {

// Published MusicXML samples read by our importer: staff changes under a
// beam, grace notes of the other staff.
const FixtureSpec importedFixtures[] = {
    { "43d-MultiStaff-StaffChange.xml", 2, 1 },
    { "24e-GraceNote-StaffChange.xml", 2, 1 },
};

// Both kinds, with a flag for the imported ones.
std::vector<std::pair<FixtureSpec, bool>> everyFixture()
{
    // The fixtures of the table come first, then the imported ones. The flag tells the tests how
    // to open a fixture: true goes through loadImported(), false through load(). A new entry in
    // either table is picked up by both page tests.
    std::vector<std::pair<FixtureSpec, bool>> all;
    for (const FixtureSpec& f : fixtures) {
        all.emplace_back(f, false);
    }
    for (const FixtureSpec& f : importedFixtures) {
        all.emplace_back(f, true);
    }
    return all;
}

// Bar lines crossing a staff from its top line to its bottom line, by x.
QList<double> crossings(const QList<SvgShape>& marks, const StaffBand& b, const QString& cls = "BarLine")
{
    // A mark counts when it is narrower than one space and covers the staff's height to within a
    // quarter space at both ends. With a space of 5 and a staff from 100 to 120, a mark from 101
    // to 119 counts and one from 102 to 120 does not. An empty cls takes marks of any class, which
    // the PDF comparison relies on.
    QList<double> xs;
    for (const SvgShape& m : marks) {
        // The last condition leaves out marks more than one space left of the staff, but still
        // lets in a line standing on the staff's left edge.
        if ((cls.isEmpty() || m.cls == cls) && m.box.width() < b.sp() && m.box.top() <= b.top + 0.25 * b.sp()
            && m.box.bottom() >= b.bottom - 0.25 * b.sp() && m.box.left() > b.left - b.sp()) {
            xs.append(m.box.center().x());
        }
    }
    std::sort(xs.begin(), xs.end());
    return xs;
}

// The checks every exported page passes; the pages' failures as text.
QStringList pageFaults(const ExportedPage& ep, const FixtureSpec& spec)
{
    // An empty list means the page passed. Faults are gathered rather than stopping at the first,
    // so one run shows as many troubles of a page as it can; the inner breaks keep one cause from
    // flooding the list.
    QStringList faults;
    const QSizeF size = ep.marks.size;
    for (const SvgShape& m : ep.marks.marks) {
        // Half a unit of overhang is allowed on each side. On a page 600 wide a mark ending at
        // 600.4 passes and one ending at 600.6 is reported.
        if (m.box.left() < -0.5 || m.box.top() < -0.5 || m.box.right() > size.width() + 0.5
            || m.box.bottom() > size.height() + 0.5) {
            faults << QString("%1 off the page at x %2..%3 y %4..%5")
                          .arg(m.cls)
                          .arg(m.box.left())
                          .arg(m.box.right())
                          .arg(m.box.top())
                          .arg(m.box.bottom());
        }
    }
    const QList<System*>& systems = ep.page->systems();
    for (const Drawn& d : ep.drawn) {
        const Element* e = d.element;
        // An element that left no marks has no box to measure, so it is passed over here. That
        // such elements are not simply absent from the fixtures is held by FixturesDrawTheirMusic.
        if (d.marks.isEmpty()) {
            continue;
        }
        const System* system = systemOf(e);
        // The const_cast only serves indexOf(), which wants the list's own pointer type; the
        // system is compared by address and not changed. The result is -1 when the element's
        // system is not on this page.
        const int s = systems.indexOf(const_cast<System*>(system));
        // The order matters: s is tested first, and value(s) gives an empty list for a system
        // without bands, so the staff index then fails the size test. Only the types with a limit
        // in nearStaff and bar lines are reported for it; other elements need no staff.
        if (s < 0 || e->staffIdx() < 0 || e->staffIdx() >= ep.staves.value(s).size()) {
            if (nearStaff.count(e->type()) || e->type() == ElementType::BAR_LINE) {
                faults << QString("no staff for %1").arg(describe(e, d.box));
            }
            continue;
        }
        // Both indexes were checked just above, so the plain lookup stays in range.
        const StaffBand& band = ep.staves[s][e->staffIdx()];
        // Only the top end is compared, because a bar line may run on through the staves below and
        // so has no fixed bottom. With a space of 5 the top may be off by 3 units.
        if (e->type() == ElementType::BAR_LINE) {
            // from its own staff's top line down
            if (qAbs(d.box.top() - band.top) > 0.6 * band.sp()) {
                faults << QString("%1 away from its staff's top line at y %2").arg(describe(e, d.box)).arg(band.top);
            }
            continue;
        }
        // nearStaff maps an element type to the greatest distance from its staff, in spaces. A
        // type without an entry gets neither the distance test nor the test against the other
        // staves.
        const auto limit = nearStaff.find(e->type());
        if (limit != nearStaff.end() && band.distance(d.box) > limit->second) {
            faults << QString("%1 %2 spaces from its staff at y %3..%4")
                          .arg(describe(e, d.box))
                          .arg(band.distance(d.box), 0, 'f', 1)
                          .arg(band.top, 0, 'f', 1)
                          .arg(band.bottom, 0, 'f', 1);
        } else if (limit != nearStaff.end()) {
            // nor nearer to another staff of the system
            for (int j = 0; j < ep.staves[s].size(); ++j) {
                // The margin of 1.5 spaces keeps marks lying about midway between two staves from
                // being reported. At 4 spaces from its own staff, a mark fails if another staff is
                // 2 away (3.5 < 4) but passes if that one is 3 away (4.5). The element's own staff
                // can never meet the condition, so the loop need not skip it.
                if (ep.staves[s][j].distance(d.box) + 1.5 < band.distance(d.box)) {
                    faults << QString("%1 nearer to staff %2").arg(describe(e, d.box)).arg(j + 1);
                    break;
                }
            }
        }
    }
    // The same s indexes the bands and the page's systems, so the two lists must be in the same
    // order.
    for (int s = 0; s < ep.staves.size(); ++s) {
        const QList<StaffBand>& bands = ep.staves[s];
        if (bands.isEmpty()) {
            continue;
        }
        // every staff crossed wherever a bar line crosses any staff of the system
        QList<double> all;
        // A bar line drawn through several staves is added once for each of them. The repeated
        // positions do no harm, as the list is only used to ask whether each staff has a crossing
        // near them.
        for (const StaffBand& b : bands) {
            all += crossings(ep.marks.marks, b);
        }
        // The system's list can hold bases that are not measures, and those bring no bar line, so
        // only real measures are counted.
        int measures = 0;
        for (const MeasureBase* mb = systems[s]->firstMeasure(); mb; mb = systems[s]->nextMeasure(mb)) {
            measures += mb->isMeasure() ? 1 : 0;
        }
        for (int j = 0; j < bands.size(); ++j) {
            const QList<double> own = crossings(ep.marks.marks, bands[j]);
            // This is a lower limit only: a system of four measures needs at least four crossings
            // on each staff, and a fifth, as from a double bar line, is no fault. It also catches
            // bar lines absent from all staves at once, which the comparison between staves below
            // cannot see.
            if (own.size() < measures) {
                faults << QString("staff %1 of system %2 crossed by %3 bar lines for %4 measures")
                              .arg(j + 1)
                              .arg(s + 1)
                              .arg(own.size())
                              .arg(measures);
            }
            for (double x : all) {
                // Half a space is allowed between the positions, since lines of different staves
                // need not have exactly the same centre.
                if (!hasNear(own, x, 0.5 * bands[j].sp())) {
                    faults << QString("staff %1 of system %2 not crossed by the bar line at x %3")
                                  .arg(j + 1)
                                  .arg(s + 1)
                                  .arg(x, 0, 'f', 1);
                    // One position is enough to report the staff; the rest would often repeat the
                    // same cause.
                    break;
                }
            }
        }
        // brackets at the system's left, over the staves they join; their hooks may reach over the staff
        int brackets = 0;
        for (const Drawn& d : ep.drawn) {
            // Brackets with no marks are not counted, so a bracket that is laid out but not drawn
            // shows up as a wrong number below.
            if (d.element->type() != ElementType::BRACKET || systemOf(d.element) != systems[s] || d.marks.isEmpty()) {
                continue;
            }
            ++brackets;
            const Bracket* b = static_cast<const Bracket*>(d.element);
            const StaffBand& first = bands.value(b->firstStaff());
            const StaffBand& last = bands.value(b->lastStaff());
            // The bracket must reach from the first staff's top to the last staff's bottom, half a
            // space short at most. It must start at least 0.2 spaces left of the staff and end no
            // more than 3 spaces to the right of the staff's left edge. With that edge at 50 and a
            // space of 5, it starts at 49 or less and ends at 65 or less.
            if (d.box.top() > first.top + 0.5 * first.sp() || d.box.bottom() < last.bottom - 0.5 * last.sp()
                || d.box.left() > first.left - 0.2 * first.sp() || d.box.right() > first.left + 3.0 * first.sp()) {
                faults << QString("bracket of staves %1-%2 drawn at x %3..%4 y %5..%6")
                              .arg(b->firstStaff() + 1)
                              .arg(b->lastStaff() + 1)
                              .arg(d.box.left())
                              .arg(d.box.right())
                              .arg(d.box.top())
                              .arg(d.box.bottom());
            }
        }
        // The number must match exactly, for each system that has staves, so a bracket drawn twice
        // fails just as one left out does.
        if (brackets != spec.brackets) {
            faults << QString("system %1 draws %2 brackets, not %3").arg(s + 1).arg(brackets).arg(spec.brackets);
        }
    }
    // each staff of the first system shows its time signature on its lines
    if (ep.page->no() == 0 && !ep.staves.isEmpty()) {
        // If the page's first system has no staves, the second one is used. value(1) gives an
        // empty list when there is no second system, and the loop then has nothing to check.
        const QList<StaffBand>& bands = ep.staves.front().isEmpty() ? ep.staves.value(1) : ep.staves.front();
        for (int j = 0; j < bands.size(); ++j) {
            // tablature staves may leave it out
            const Staff* staff = ep.page->score()->staff(j);
            // The staff type is asked for at tick zero, where the first time signature stands.
            if (staff && !staff->staffType(Fraction(0, 1))->genTimesig()) {
                continue;
            }
            // The centre of the mark must lie between the staff's outer lines. A signature drawn
            // above or below the staff therefore does not count as shown.
            const bool shown = std::any_of(ep.marks.marks.begin(), ep.marks.marks.end(), [&](const SvgShape& m) {
                return m.cls == "TimeSig" && m.box.center().y() > bands[j].top && m.box.center().y() < bands[j].bottom;
            });
            if (!shown) {
                faults << QString("staff %1 shows no time signature").arg(j + 1);
            }
        }
    }
    return faults;
}

// Null scores, a wrong number of staves and unmapped pages end the test, since the checks after
// them would have nothing sound to work on. Faults of a page are only expected to be absent, so
// the remaining pages and fixtures are still checked.
TEST_F(PageGeometry, SvgPagesDrawEveryElementOnItsOwnStaff)
{
    for (const auto& [spec, imported] : everyFixture()) {
        MasterScore* score = imported ? loadImported(spec.name) : load(spec.name);
        ASSERT_NE(score, nullptr);
        ASSERT_EQ(score->nstaves(), spec.staves) << spec.name;
        for (const ExportedPage& ep : exportSvg(score, spec.name)) {
            ASSERT_TRUE(ep.mapped) << qPrintable(ep.file);
            const QStringList faults = pageFaults(ep, spec);
            EXPECT_TRUE(faults.isEmpty()) << spec.name << " page " << ep.page->no() + 1 << ": " << faults.size()
                                          << " faults, first ones:\n"
                                          << qPrintable(faults.mid(0, 12).join("\n"));
        }
        // The exported pages point to elements and pages of the score, so it is closed only after
        // their faults have been collected.
        close(score);
    }
}

// The PDF export's pages turned back into SVG by poppler.
QList<PageMarks> pdfPages(const QString& pdf, int count)
{
    // Returns one entry for each page asked for, in page order, so that the caller can pair them
    // with the SVG pages by index.
    QList<PageMarks> result;
    for (int i = 1; i <= count; ++i) {
        // The last four characters are cut as the extension, so the path must end like ".pdf".
        // Page 2 of "piano.pdf" goes to "piano-pdf-2.svg".
        const QString svg = QString("%1-pdf-%2.svg").arg(pdf.left(pdf.size() - 4)).arg(i);
        QProcess p;
        p.start("pdftocairo", { "-svg", "-f", QString::number(i), "-l", QString::number(i), pdf, svg });
        // EXPECT is used because ASSERT returns without a value and cannot stand in a function
        // that returns a list. After a failure the loop goes on and still adds an entry for the
        // page.
        EXPECT_TRUE(p.waitForFinished(60000) && p.exitCode() == 0) << qPrintable(pdf);
        result.append(readPageMarks(svg));
    }
    return result;
}

// The four edges are compared one by one, so both a shift and a change of size are noticed. With a
// tolerance of 1, a box from 10 to 20 matches one from 10.8 to 20.8 but not one from 10 to 21.5.
bool sameBox(const QRectF& a, const QRectF& b, double tolerance)
{
    return qAbs(a.left() - b.left()) <= tolerance && qAbs(a.right() - b.right()) <= tolerance
           && qAbs(a.top() - b.top()) <= tolerance && qAbs(a.bottom() - b.bottom()) <= tolerance;
}

// The PDF page against the SVG page that passed the checks: ink on the
// page, the same staves, each staff crossed where the SVG's bar lines
// cross it, and every shape of the checked types at the same place.
QStringList pdfFaults(const PageMarks& pdf, const ExportedPage& ep, int brackets)
{
    QStringList faults;
    // Without both sizes there is no scale to compare by, and the SVG's width is the divisor
    // below, so the function ends here with that single fault.
    if (pdf.size.isEmpty() || ep.marks.size.isEmpty()) {
        return { "no page size" };
    }
    // One factor, taken from the widths, serves both directions. A PDF page 595 wide against an
    // SVG page 1190 wide gives 0.5, and an SVG position of 300 is then looked for at 150.
    const double scale = pdf.size.width() / ep.marks.size.width();
    const QTransform toPdf = QTransform::fromScale(scale, scale);
    for (const SvgShape& m : pdf.marks) {
        if (m.box.left() < -0.5 || m.box.top() < -0.5 || m.box.right() > pdf.size.width() + 0.5
            || m.box.bottom() > pdf.size.height() + 0.5) {
            faults << QString("ink off the page at x %1..%2 y %3..%4")
                          .arg(m.box.left())
                          .arg(m.box.right())
                          .arg(m.box.top())
                          .arg(m.box.bottom());
        }
    }
    for (int s = 0; s < ep.staves.size(); ++s) {
        // every staff crossed wherever the SVG's bar lines cross any staff of the system
        QList<double> all;
        for (const StaffBand& b : ep.staves[s]) {
            all += crossings(ep.marks.marks, b);
        }
        int joined = 0;   // brackets and braces: left of the staves, over several of them
        for (int j = 0; j < ep.staves[s].size(); ++j) {
            const StaffBand& own = ep.staves[s][j];
            // The SVG staff is rebuilt in PDF units so that it can be compared directly with the
            // PDF's marks. The positions in all stay in SVG units and are scaled where they are
            // used.
            StaffBand b;
            b.top = own.top * scale;
            b.bottom = own.bottom * scale;
            b.left = own.left * scale;
            b.right = own.right * scale;
            b.lines = own.lines;
            // A staff line is known by its shape alone: flatter than 0.2 spaces, wider than 4
            // spaces, and centred within the staff or at most 0.2 spaces outside it. The width
            // keeps short strokes such as ledger lines out.
            const int lines = int(std::count_if(pdf.marks.begin(), pdf.marks.end(), [&](const SvgShape& m) {
                return m.box.height() < 0.2 * b.sp() && m.box.width() > 4.0 * b.sp()
                       && m.box.center().y() > b.top - 0.2 * b.sp() && m.box.center().y() < b.bottom + 0.2 * b.sp();
            }));
            // A line drawn in several pieces counts more than once, so only too few lines are a
            // fault.
            if (lines < b.lines) {
                faults << QString("staff %1 of system %2: %3 staff lines").arg(j + 1).arg(s + 1).arg(lines);
            }
            // The PDF's shapes are not tied to element classes here, so the empty name takes every
            // narrow mark that spans the staff. A long stem may be among them, which is why only
            // the SVG's bar lines are looked for in the PDF and not the other way round.
            const QList<double> found = crossings(pdf.marks, b, QString());
            // The search covers the whole system from its first staff's left edge, so it is made
            // only once.
            if (j == 0) {
                // The shape must be more than one and a half staves tall, which excludes marks
                // belonging to a single staff: for a staff 20 high it must exceed 30. Its right
                // edge may lie from 5 spaces left of the staff to half a space inside it.
                joined = int(std::count_if(pdf.marks.begin(), pdf.marks.end(), [&](const SvgShape& m) {
                    return m.box.center().x() < b.left - 0.1 * b.sp() && m.box.right() < b.left + 0.5 * b.sp()
                           && m.box.top() < ep.staves[s].back().bottom * scale
                           && m.box.height() > 1.5 * (b.bottom - b.top) && m.box.right() > b.left - 5.0 * b.sp();
                }));
            }
            for (double x : all) {
                if (!hasNear(found, x * scale, 0.5 * b.sp())) {
                    faults << QString("staff %1 of system %2 not crossed by the bar line at x %3")
                                  .arg(j + 1)
                                  .arg(s + 1)
                                  .arg(x * scale, 0, 'f', 1);
                    break;
                }
            }
        }
        // The count goes by shape and place and may take in other tall marks, so a surplus is
        // accepted and only too few are reported.
        if (!ep.staves[s].isEmpty() && joined < brackets) {
            faults << QString("system %1 shows %2 brackets, not %3").arg(s + 1).arg(joined).arg(brackets);
        }
    }
    // Positions may differ by 0.3 spaces of the page's first staff, in PDF units: a space of 5 at
    // a scale of 0.5 gives 0.75. Without a staff to measure by, 1 unit is used.
    const double tolerance = ep.staves.isEmpty() || ep.staves.front().isEmpty()
                                 ? 1.0
                                 : 0.3 * ep.staves.front().front().sp() * scale;
    for (const Drawn& d : ep.drawn) {
        const ElementType t = d.element->type();
        // The comparison is limited to the types that the SVG checks place, so what is looked for
        // in the PDF has been checked for its position there.
        if (!nearStaff.count(t) && t != ElementType::BAR_LINE && t != ElementType::BRACKET) {
            continue;
        }
        // d.marks holds indexes into the page's marks, and each shape of the element is looked for
        // separately.
        for (int k : d.marks) {
            const QRectF want = toPdf.mapRect(ep.marks.marks[k].box);
            bool found = std::any_of(pdf.marks.begin(), pdf.marks.end(),
                                     [&](const SvgShape& m) { return sameBox(m.box, want, tolerance); });
            if (!found) {
                // a text drawn as one shape here comes glyph by glyph from the PDF
                const QRectF area = want.adjusted(-tolerance, -tolerance, tolerance, tolerance);
                // The boxes lying wholly inside the wanted area are joined into one. Glyphs that
                // stick out of it by more than the tolerance are left out of the union.
                QRectF glyphs;
                for (const SvgShape& m : pdf.marks) {
                    if (area.contains(m.box)) {
                        glyphs = glyphs.isNull() ? m.box : glyphs.united(m.box);
                    }
                }
                // The union must match on all four edges, so a text whose last letters are absent
                // is too narrow and still counts as missing.
                found = sameBox(glyphs, want, tolerance);
            }
            if (!found) {
                faults << QString("%1 missing from the PDF at x %2..%3 y %4..%5")
                              .arg(d.element->name())
                              .arg(want.left(), 0, 'f', 1)
                              .arg(want.right(), 0, 'f', 1)
                              .arg(want.top(), 0, 'f', 1)
                              .arg(want.bottom(), 0, 'f', 1);
                // One missing shape reports the element; its other shapes are not looked for.
                break;
            }
        }
    }
    return faults;
}

// The SVG pages serve as the model here. Whether they are right themselves is the business of
// SvgPagesDrawEveryElementOnItsOwnStaff, so a failure there should be looked at first.
TEST_F(PageGeometry, PdfPagesDrawWhatTheSvgPagesDraw)
{
    for (const auto& [spec, imported] : everyFixture()) {
        MasterScore* score = imported ? loadImported(spec.name) : load(spec.name);
        ASSERT_NE(score, nullptr);
        const QList<ExportedPage> svg = exportSvg(score, spec.name);
        const QString pdf = pages.filePath(QString("%1.pdf").arg(spec.name));
        ASSERT_TRUE(window->savePdf(score, pdf)) << spec.name;
        const QList<PageMarks> pdfMarks = pdfPages(pdf, score->npages());
        // The pages are paired by index below, so the lists must be of the same length first.
        ASSERT_EQ(pdfMarks.size(), svg.size());
        for (int i = 0; i < svg.size(); ++i) {
            ASSERT_TRUE(svg[i].mapped);
            const QStringList faults = pdfFaults(pdfMarks[i], svg[i], spec.brackets);
            EXPECT_TRUE(faults.isEmpty()) << spec.name << " PDF page " << i + 1 << ": " << faults.size()
                                          << " faults, first ones:\n"
                                          << qPrintable(faults.mid(0, 12).join("\n"));
        }
        close(score);
    }
}

// The types each fixture must draw, so that the checks above and those of
// the marks' positions (tst_pagegeometrypositions.cpp) cannot pass on a
// page that leaves them out.
TEST_F(PageGeometry, FixturesDrawTheirMusic)
{
    // Each list holds types that must leave at least one mark somewhere in the fixture's pages.
    // Other types may be drawn as well, so adding music to a fixture does not break its row.
    const struct {
        const char* name;
        QList<ElementType> types;
    } rows[] = {
        { "piano", { ElementType::BEAM, ElementType::SLUR_SEGMENT, ElementType::TIE_SEGMENT,
                     ElementType::HAIRPIN_SEGMENT, ElementType::BRACKET, ElementType::DYNAMIC } },
        { "choir", { ElementType::LYRICS, ElementType::LYRICS_LINE_SEGMENT, ElementType::SLUR_SEGMENT,
                     ElementType::BRACKET } },
        { "quartet", { ElementType::TUPLET, ElementType::VOLTA_SEGMENT, ElementType::OTTAVA_SEGMENT,
                       ElementType::TRILL_SEGMENT, ElementType::PEDAL_SEGMENT, ElementType::TEXT_LINE_SEGMENT,
                       ElementType::GLISSANDO_SEGMENT, ElementType::HAIRPIN_SEGMENT, ElementType::CLEF,
                       ElementType::KEY_SIG } },
        { "leadsheet", { ElementType::HARMONY, ElementType::BEAM } },
        { "orchestra", { ElementType::BRACKET, ElementType::BEAM, ElementType::SLUR_SEGMENT,
                         ElementType::HAIRPIN_SEGMENT } },
        { "crossstaff", { ElementType::BRACKET, ElementType::BEAM, ElementType::TUPLET, ElementType::ARTICULATION,
                          ElementType::DYNAMIC } },
    };
    for (const auto& row : rows) {
        MasterScore* score = load(row.name);
        ASSERT_NE(score, nullptr);
        // The set gathers types over all pages of the fixture, as a type may appear on one page
        // only.
        std::set<ElementType> drawn;
        for (const ExportedPage& ep : exportSvg(score, row.name)) {
            for (const Drawn& d : ep.drawn) {
                if (!d.marks.isEmpty()) {
                    drawn.insert(d.element->type());
                    // a beamed tuplet shows as its number
                    if (d.element->parent() && d.element->parent()->type() == ElementType::TUPLET) {
                        // The number is an element of its own whose parent is the tuplet. Without
                        // this step a tuplet drawn with no bracket would count as not drawn.
                        drawn.insert(ElementType::TUPLET);
                    }
                }
            }
        }
        for (ElementType t : row.types) {
            EXPECT_TRUE(drawn.count(t)) << row.name << " draws no " << Element::name(t);
        }
        // saved and opened again, the score keeps its lines
        const QString copy = pages.filePath(QString("%1-copy.cvcx").arg(row.name));
        QFileInfo info(copy);
        ASSERT_TRUE(score->saveFile(info));
        MasterScore* again = window->openScore(copy);
        ASSERT_NE(again, nullptr);
        // Only the number of spanners is compared, so this notices lines lost or doubled on the
        // way through the file, not lines that moved.
        EXPECT_EQ(again->spannerMap().map().size(), score->spannerMap().map().size()) << row.name;
        window->closeScore(again);
        window->closeScore(score);
    }
}

// Files of other programs through the real program: each is imported and
// saved as a score file by the converter, reopened, and its pages pass the
// checks above in SVG and PDF.
TEST_F(PageGeometry, ImportedFilesPassThePageChecks)
{
    CvTest::AppHome home;
    // Within this test the name stands for the script's path and hides the table of fixtures that
    // everyFixture() reads.
    const QString fixtures = CvTest::dataPath("../../import_export/data/midi/midifixtures.py");
    const struct {
        const char* name;
        const char* kind;   // of the MIDI fixture script; none for a bagpipe tune
        int staves;
        bool nearStaff;     // the SVG pages pass the distance checks too
    } rows[] = {
        { "played.mid", "played", 2, true }, { "chunks.mid", "unknownchunk", 2, true },
        { "format0.mid", "format0two", 2, true }, { "song.kar", "karaoke", 1, true },
        { "minor.mid", "bbminor", 1, true }, { "tune.bww", nullptr, 1, true },
        // every drum sound in turn: the beams of the cymbals stand higher over the staff than music's do
        { "sounds.mid", "drums", 1, false },
    };
    const QByteArray tune = "Bagpipe Reader:1.05\n"
                            "\"Lament\",(T,L,0,0,Times New Roman,16,700,0,0,18,0,0,0)\n"
                            "& sharpf sharpc I! LA_4 tra LA_2 ! B_4 crunl E_2 ! C_4 darodo B_2 !I\n"
                            "& I! cadged LA_4 C_4 E_4 ! fcadaed B_4 cadge D_4 F_4 HG_4 LA_4 ! E_2 'e !t\n";
    for (const auto& r : rows) {
        // The trace adds the file's name to each failure in this pass, so the messages below leave
        // it out.
        SCOPED_TRACE(r.name);
        const QString input = pages.filePath(r.name);
        if (r.kind) {
            QProcess p;
            p.start("/usr/bin/python3", { fixtures, "write", r.kind, input, "1" });
            ASSERT_TRUE(p.waitForFinished(60000) && p.exitCode() == 0) << p.readAllStandardError().constData();
        } else {
            ASSERT_TRUE(CvTest::writeBytes(input, tune));
        }
        // The dot becomes an underscore, so "played.mid" is saved as "played_mid.cvcx". The SVG
        // and PDF exports take the same stem.
        const QString saved = pages.filePath(QString(r.name).replace('.', '_') + ".cvcx");
        const CvTest::AppResult converted = home.run({ "-o", saved, input }, 120000);
        ASSERT_EQ(converted.exitCode, 0) << qPrintable(converted.err);

        MasterScore* score = window->openScore(saved);
        ASSERT_NE(score, nullptr);
        // The layout must be up to date before systems, brackets and the number of pages are read
        // from the score.
        score->doLayout();
        ASSERT_EQ(score->nstaves(), r.staves);
        // The next line takes the first system, which needs a list that is not empty.
        ASSERT_FALSE(score->systems().isEmpty());
        // There is no fixed number of brackets for these files. The first system's own layout
        // gives it, so the check is that each system with staves draws as many as the first one
        // holds.
        const FixtureSpec spec { r.name, r.staves, int(score->systems().front()->brackets().size()) };
        const QList<ExportedPage> svg = exportSvg(score, QString(r.name).replace('.', '_'));
        // With no pages the loops below would run over nothing and the test would pass without
        // checking.
        ASSERT_FALSE(svg.isEmpty());
        for (const ExportedPage& ep : svg) {
            ASSERT_TRUE(ep.mapped) << qPrintable(ep.file);
            // When the flag is false, pageFaults() is not called at all, so the checks for page
            // edges, bar lines and time signatures fall away too. The PDF comparison below is
            // still made for that row.
            const QStringList faults = r.nearStaff ? pageFaults(ep, spec) : QStringList();
            EXPECT_TRUE(faults.isEmpty()) << "page " << ep.page->no() + 1 << ": " << faults.size()
                                          << " faults, first ones:\n"
                                          << qPrintable(faults.mid(0, 12).join("\n"));
        }
        const QString pdf = pages.filePath(QString(r.name).replace('.', '_') + ".pdf");
        ASSERT_TRUE(window->savePdf(score, pdf));
        const QList<PageMarks> pdfMarks = pdfPages(pdf, score->npages());
        ASSERT_EQ(pdfMarks.size(), svg.size());
        for (int i = 0; i < svg.size(); ++i) {
            const QStringList faults = pdfFaults(pdfMarks[i], svg[i], spec.brackets);
            EXPECT_TRUE(faults.isEmpty()) << "PDF page " << i + 1 << ": " << faults.size() << " faults, first ones:\n"
                                          << qPrintable(faults.mid(0, 12).join("\n"));
        }
        window->closeScore(score);
    }
}

// The marks of one staff's bar lines that go on into the staff below.
bool joinsStaffBelow(const QList<SvgShape>& marks, const StaffBand& band, const StaffBand& below, double x)
{
    // A single mark must reach from the upper staff's top to the lower staff's top. With staves at
    // 100 to 120 and 160 to 180, a mark from 100 to 160 joins them, while two marks that each
    // cover one staff do not.
    return std::any_of(marks.begin(), marks.end(), [&](const SvgShape& m) {
        return m.cls == "BarLine" && qAbs(m.box.center().x() - x) < 0.5 * band.sp()
               && m.box.top() <= band.top + 0.25 * band.sp() && m.box.bottom() >= below.top - 0.25 * below.sp();
    });
}

// What the imported fixtures must show besides the common checks: the
// staves of a grand staff joined by every bar line and ended by a final
// one; tablature frets on the lines of their strings.
QStringList importedFaults(Score* score, const ExportedPage& ep)
{
    QStringList faults;
    const QList<SvgShape>& marks = ep.marks.marks;
    for (int s = 0; s < ep.staves.size(); ++s) {
        const QList<StaffBand>& bands = ep.staves[s];
        // The loop stops before the last staff, which has none below it, so a system of one staff
        // is not checked for joined lines.
        for (int j = 0; j + 1 < bands.size(); ++j) {
            // A staff whose bar lines are not set to span onward has nothing to join.
            if (!score->staff(j)->barLineSpan()) {
                continue;
            }
            for (double x : crossings(marks, bands[j])) {
                if (!joinsStaffBelow(marks, bands[j], bands[j + 1], x)) {
                    faults << QString("the bar line at x %1 of system %2 does not join staff %3 to staff %4")
                                  .arg(x, 0, 'f', 1)
                                  .arg(s + 1)
                                  .arg(j + 1)
                                  .arg(j + 2);
                }
            }
        }
        // the score's last system ends every staff with a thick line
        const System* system = ep.page->systems().value(s);
        // The system can be null when the page has fewer systems than band lists. The measures are
        // compared by address, so only the system that ends the score is asked for a final bar
        // line.
        if (system && system->lastMeasure() == score->lastMeasure()) {
            for (int j = 0; j < bands.size(); ++j) {
                // The mark must be wider than 0.3 spaces and end no more than half a space before
                // the staff's right edge. For a staff ending at 500 with a space of 5, that means
                // wider than 1.5 and ending beyond 497.5, so ordinary thin lines and thick ones
                // inside the system do not count.
                const bool thick = std::any_of(marks.begin(), marks.end(), [&](const SvgShape& m) {
                    return m.cls == "BarLine" && m.box.width() > 0.3 * bands[j].sp()
                           && m.box.right() > bands[j].right - 0.5 * bands[j].sp() && m.box.top() <= bands[j].top + 0.25 * bands[j].sp()
                           && m.box.bottom() >= bands[j].bottom - 0.25 * bands[j].sp();
                });
                if (!thick) {
                    faults << QString("staff %1 of system %2 has no final bar line").arg(j + 1).arg(s + 1);
                }
            }
        }
    }
    for (const Drawn& d : ep.drawn) {
        if (d.element->type() != ElementType::NOTE || d.marks.isEmpty()) {
            continue;
        }
        const Note* n = static_cast<const Note*>(d.element);
        // The type is read at the note's own tick, because a staff can change its type along the
        // score.
        const StaffType* st = n->staff()->staffType(n->tick());
        if (!st->isTabStaff()) {
            continue;
        }
        const System* system = systemOf(n);
        const int s = ep.page->systems().indexOf(const_cast<System*>(system));
        const StaffBand& band = ep.staves.value(s).value(n->staffIdx());
        const double want = band.top + st->physStringToVisual(n->string()) * band.sp();
        // A negative string means the note was given no string, which is a fault wherever the fret
        // was drawn.
        if (n->string() < 0 || qAbs(d.box.center().y() - want) > 0.3 * band.sp()) {
            faults << QString("fret %1 of string %2 drawn at y %3, its line at %4")
                          .arg(n->fret())
                          .arg(n->string() + 1)
                          .arg(d.box.center().y(), 0, 'f', 1)
                          .arg(want, 0, 'f', 1);
        }
    }
    return faults;
}

// Scores read from MusicXML go the user's road: opened in the window, saved
// as a score file, opened again and printed. Their pages pass the checks
// above, in SVG and PDF.
TEST_F(PageGeometry, ImportedScoresPassThePageChecks)
{
    // The number of brackets is written down for each document, unlike in the test of imported
    // files, so a bracket lost while importing or saving is noticed here.
    const struct {
        const char* name;
        QByteArray document;
        int staves;
        int brackets;
    } rows[] = {
        { "doubled", CvTest::doubledVoicesDocument(), 1, 0 },
        { "nested", CvTest::nestedTupletsDocument(), 1, 0 },
        { "maxima", CvTest::maximaDocument(), 1, 0 },
        { "capo", CvTest::capoTablatureDocument(true), 2, 1 },
        { "capo-at-pitch", CvTest::capoTablatureDocument(false), 2, 1 },
        { "grandstaff", CvTest::grandStaffDocument(), 2, 1 },
        { "cymbals", CvTest::unpitchedDocument(), 1, 0 },
    };
    for (const auto& row : rows) {
        const QString xml = pages.filePath(QString("%1.musicxml").arg(row.name));
        {
            // The file is closed at the end of this block, which writes out its buffer before the
            // window opens it.
            QFile f(xml);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(row.document);
        }
        // the window asks whether to apply its typeface; the user keeps the file's
        MasterScore* imported = nullptr;
        {
            // The script must be in place before openScore(), since the question comes up during
            // that call and would otherwise wait for an answer.
            CvTest::ModalScript script({ [](QWidget* w) {
                auto box = qobject_cast<QMessageBox*>(w);
                // A failure here leaves only the lambda and not the test, but it is recorded all
                // the same.
                ASSERT_NE(box, nullptr);
                for (QAbstractButton* b : box->buttons()) {
                    // The button is found by its text, so a change of the wording in the program
                    // must be followed here.
                    if (b->text() == "Do not apply Brisa") {
                        b->click();
                    }
                }
            } });
            imported = window->openScore(xml);
            EXPECT_EQ(script.unexpected(), 0) << row.name;
        }
        ASSERT_NE(imported, nullptr) << row.name;
        const QString cvcx = pages.filePath(QString("%1.cvcx").arg(row.name));
        // The checks below run on the score read back from this file, so anything lost in saving
        // shows in them.
        ASSERT_TRUE(window->saveAs(imported, false, cvcx, "cvcx")) << row.name;
        window->closeScore(imported);
        MasterScore* score = window->openScore(cvcx);
        ASSERT_NE(score, nullptr) << row.name;
        score->doLayout();
        ASSERT_EQ(score->nstaves(), row.staves) << row.name;
        const FixtureSpec spec { row.name, row.staves, row.brackets };
        const QList<ExportedPage> svg = exportSvg(score, row.name);
        for (const ExportedPage& ep : svg) {
            ASSERT_TRUE(ep.mapped) << qPrintable(ep.file);
            // The common faults and those special to imported scores are joined in one list, and a
            // page passes only if both are empty.
            const QStringList faults = pageFaults(ep, spec) + importedFaults(score, ep);
            EXPECT_TRUE(faults.isEmpty()) << row.name << " page " << ep.page->no() + 1 << ": " << faults.size()
                                          << " faults, first ones:\n"
                                          << qPrintable(faults.mid(0, 12).join("\n"));
        }
        const QString pdf = pages.filePath(QString("%1.pdf").arg(row.name));
        ASSERT_TRUE(window->savePdf(score, pdf)) << row.name;
        const QList<PageMarks> pdfMarks = pdfPages(pdf, score->npages());
        ASSERT_EQ(pdfMarks.size(), svg.size()) << row.name;
        for (int i = 0; i < svg.size(); ++i) {
            // The brackets come from the row, so the PDF is held to the same number as the SVG
            // pages.
            const QStringList faults = pdfFaults(pdfMarks[i], svg[i], row.brackets);
            EXPECT_TRUE(faults.isEmpty()) << row.name << " PDF page " << i + 1 << ": " << faults.size()
                                          << " faults, first ones:\n"
                                          << qPrintable(faults.mid(0, 12).join("\n"));
        }
        window->closeScore(score);
    }
}

}  // namespace tst_pagegeometry
