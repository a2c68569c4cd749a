// Where things land on exported pages of realistic scores: the SVG export
// read back shape by shape, each shape tied to the laid-out element that
// drew it, checked against the staves found from the staff lines; the PDF
// export turned back to SVG by poppler; and a peer engraver's drawing of
// our MusicXML export.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <tuple>

#include <QBuffer>
#include <QDir>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "notes/beam.h"
#include "canzo/apprun.h"
#include "canzo/scorefiles.h"
#include "marks/bracket.h"
#include "core/canzo.h"
#include "marks/articulation.h"
#include "notes/chord.h"
#include "marks/dynamic.h"
#include "exportmusicxml.h"
#include "file/fileerror.h"
#include "export/exportstateguard.h"
#include "text/lyrics.h"
#include "spanners/lyricsline.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "notes/note.h"
#include "model/page.h"
#include "symbols/scorefont.h"
#include "canzo/pagescores.h"
#include "model/segment.h"
#include "spanners/slur.h"
#include "spanners/spanner.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "notes/stem.h"
#include "svgcheck.h"
#include "export/svggenerator.h"
#include "model/system.h"
#include "testutil.h"
#include "spanners/tie.h"
#include "notes/tuplet.h"
#include "import_export/musicxml/mxmlfidelityfixtures.h"
#include "modalscript.h"
#include "canzo/windowtest.h"

namespace tst_pagegeometry {

using namespace Cv;
using CvTest::SvgShape;

// The shapes of an exported page in drawing order, and its size.
struct PageMarks {
    QSizeF size;
    QList<SvgShape> marks;
};

PageMarks readPageMarks(const QString& path)
{
    PageMarks page;
    page.marks = CvTest::svgShapes(path);
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    QXmlStreamReader xml(&f);
    while (!xml.atEnd() && !(xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("svg"))) {
    }
    const QStringList box = xml.attributes().value("viewBox").toString().split(' ', Qt::SkipEmptyParts);
    page.size = QSizeF(box.value(2).toDouble(), box.value(3).toDouble());
    return page;
}

// The staff lines of one staff of a system, as found on the page.
struct StaffBand {
    double top = 0.0;
    double bottom = 0.0;
    double left = 0.0;
    double right = 0.0;
    int lines = 5;
    // the distance of the lines
    double sp() const { return (bottom - top) / (lines - 1); }
    // How far the box lies above or below the lines, in spaces; 0 across them.
    double distance(const QRectF& box) const { return qMax(0.0, qMax(top - box.bottom(), box.top() - bottom)) / sp(); }
};

// An element of the page with the shapes it drew.
struct Drawn {
    Element* element = nullptr;
    QList<int> marks;
    QRectF box;   // of its shapes
};

struct ExportedPage {
    Page* page = nullptr;
    QString file;
    PageMarks marks;
    QList<QList<StaffBand>> staves;    // per system of the page, per staff
    QList<Drawn> drawn;                // in drawing order
    QHash<const Element*, int> index;  // into drawn
    bool mapped = false;

    const Drawn* of(const Element* e) const
    {
        const int i = index.value(e, -1);
        return i < 0 || drawn[i].marks.isEmpty() ? nullptr : &drawn[i];
    }
};

struct FixtureSpec {
    const char* name;
    int staves;
    int brackets;   // bracket elements in every system
};

const FixtureSpec fixtures[] = {
    { "piano", 2, 1 },     { "choir", 4, 1 },     { "quartet", 4, 1 },
    { "leadsheet", 1, 0 }, { "orchestra", 20, 3 }, { "crossstaff", 2, 1 },
};

// Published MusicXML samples read by our importer: staff changes under a
// beam, grace notes of the other staff.
const FixtureSpec importedFixtures[] = {
    { "43d-MultiStaff-StaffChange.xml", 2, 1 },
    { "24e-GraceNote-StaffChange.xml", 2, 1 },
};

// Both kinds, with a flag for the imported ones.
std::vector<std::pair<FixtureSpec, bool>> everyFixture()
{
    std::vector<std::pair<FixtureSpec, bool>> all;
    for (const FixtureSpec& f : fixtures) {
        all.emplace_back(f, false);
    }
    for (const FixtureSpec& f : importedFixtures) {
        all.emplace_back(f, true);
    }
    return all;
}

const System* systemOf(const Element* e)
{
    for (const Element* p = e; p; p = p->parent()) {
        if (p->type() == ElementType::SYSTEM) {
            return static_cast<const System*>(p);
        }
    }
    return nullptr;
}

QString describe(const Element* e, const QRectF& box)
{
    // a beam stands where its first chord does
    const Fraction tick = e->type() == ElementType::BEAM && !static_cast<const Beam*>(e)->elements().empty()
                              ? static_cast<const Beam*>(e)->elements().front()->tick()
                              : e->tick();
    return QString("%1 of staff %2 at tick %3, drawn at x %4..%5 y %6..%7")
        .arg(e->name())
        .arg(e->staffIdx() + 1)
        .arg(tick.ticks())
        .arg(box.left(), 0, 'f', 1)
        .arg(box.right(), 0, 'f', 1)
        .arg(box.top(), 0, 'f', 1)
        .arg(box.bottom(), 0, 'f', 1);
}

// The shapes one element draws through the SVG writer.
int shapesOf(Element* e)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    SvgGenerator gen;
    gen.setOutputDevice(&buffer);
    gen.setSize(QSize(100, 100));
    gen.setViewBox(QRectF(0.0, 0.0, 100.0, 100.0));
    QPainter p;
    if (!p.begin(&gen)) {
        return -1;
    }
    gen.setElement(e);
    paintAtPagePos(&p, e);
    p.end();
    static const QRegularExpression shape("^<(path|polyline|polygon|image|rect|ellipse|line|text)\\b",
                                          QRegularExpression::MultilineOption);
    return int(QString::fromUtf8(buffer.data()).count(shape));
}

// Ties the page's shapes to the elements in the order the export draws
// them, and finds the staves from the staff lines drawn first.
void mapPage(Score* score, ExportedPage& ep)
{
    const QList<SvgShape>& marks = ep.marks.marks;
    int k = 0;
    while (k < marks.size() && marks[k].cls == "StaffLines") {
        ++k;
    }
    int lines = 0;
    for (const System* system : ep.page->systems()) {
        if (!system->firstMeasure()) {
            ep.staves.append(QList<StaffBand>());
            continue;
        }
        QList<StaffBand> bands;
        for (int j = 0; j < int(system->staves().size()); ++j) {
            StaffBand b;
            b.lines = score->staff(j)->lines(system->firstMeasure()->tick());
            if (lines + b.lines > k) {
                ADD_FAILURE() << "fewer staff lines than staves on " << qPrintable(ep.file);
                return;
            }
            QRectF box;
            for (int l = 0; l < b.lines; ++l) {
                box = box.isNull() ? marks[lines + l].box : box.united(marks[lines + l].box);
            }
            lines += b.lines;
            b.top = box.top();
            b.bottom = box.bottom();
            b.left = box.left();
            b.right = box.right();
            bands.append(b);
        }
        ep.staves.append(bands);
    }
    EXPECT_EQ(lines, k) << "staff lines of " << qPrintable(ep.file);

    ExportStateGuard guard(score);
    score->setPrinting(true);
    Canzo::pdfPrinting = true;
    Canzo::svgPrinting = true;
    {
        SvgGenerator probe;
        Canzo::pixelRatio = DPI / probe.logicalDpiX();
    }
    QList<Element*> elements = ep.page->elements();
    std::stable_sort(elements.begin(), elements.end(), elementLessThan);
    for (Element* e : elements) {
        if (!e->visible() || e->type() == ElementType::STAFF_LINES) {
            continue;
        }
        Drawn d;
        d.element = e;
        const int n = shapesOf(e);
        for (int i = 0; i < n; ++i, ++k) {
            if (k >= marks.size() || marks[k].cls != e->name()) {
                ADD_FAILURE() << "the shapes of " << qPrintable(ep.file) << " do not follow the page's elements at "
                              << qPrintable(e->name()) << ", shape " << k;
                return;
            }
            d.marks.append(k);
            d.box = d.box.isNull() ? marks[k].box : d.box.united(marks[k].box);
        }
        ep.index.insert(e, ep.drawn.size());
        ep.drawn.append(d);
    }
    EXPECT_EQ(k, marks.size()) << "shapes left over in " << qPrintable(ep.file);
    ep.mapped = k == marks.size();
}

// The types that must lie near their own staff, with the distance allowed
// above or below its lines, in spaces.
const std::map<ElementType, double> nearStaff = {
    { ElementType::BEAM, 4.0 },           { ElementType::SLUR_SEGMENT, 5.0 },
    { ElementType::TIE_SEGMENT, 3.0 },    { ElementType::HAIRPIN_SEGMENT, 6.0 },
    { ElementType::VOLTA_SEGMENT, 7.0 },  { ElementType::OTTAVA_SEGMENT, 7.0 },
    { ElementType::PEDAL_SEGMENT, 7.0 },  { ElementType::TRILL_SEGMENT, 7.0 },
    { ElementType::TEXT_LINE_SEGMENT, 7.0 }, { ElementType::GLISSANDO_SEGMENT, 4.0 },
    { ElementType::LYRICS_LINE_SEGMENT, 7.0 }, { ElementType::TIME_SIG, 0.5 },
};

class PageGeometry : public CvTest::WindowTest
{
protected:
    void SetUp() override
    {
        Canzo::init();
        WindowTest::SetUp();
        ASSERT_TRUE(pages.isValid());
    }
    void TearDown() override
    {
        if (HasFailure()) {
            pages.setAutoRemove(false);
            std::cout << "the exported pages are in " << qPrintable(pages.path()) << std::endl;
        }
        WindowTest::TearDown();
    }

    MasterScore* load(const QString& name)
    {
        MasterScore* score = window->openScore(CvTest::dataPath("engraving/" + name + ".cvcx"));
        EXPECT_NE(score, nullptr) << qPrintable(name);
        if (score) {
            score->doLayout();
        }
        return score;
    }

    // A MusicXML sample read by the importer, as the converter reads it (the
    // window's open asks questions no one answers here); kept to the end.
    MasterScore* loadImported(const QString& name)
    {
        auto score = std::make_unique<MasterScore>();
        const ScoreFileError rc = readScore(score.get(), QString(MUSICXML_TESTSUITE_DIR) + "/" + name, false);
        EXPECT_EQ(rc, ScoreFileError::NoError) << qPrintable(name);
        if (rc != ScoreFileError::NoError) {
            return nullptr;
        }
        score->doLayout();
        imported.push_back(std::move(score));
        return imported.back().get();
    }

    // Closes a score the window opened; imported ones stay to the end.
    void close(MasterScore* score)
    {
        if (std::none_of(imported.begin(), imported.end(), [score](const auto& s) { return s.get() == score; })) {
            window->closeScore(score);
        }
    }

    // Every page of the score exported to SVG and read back.
    QList<ExportedPage> exportSvg(Score* score, const QString& name)
    {
        QList<ExportedPage> result;
        for (int i = 0; i < score->npages(); ++i) {
            ExportedPage ep;
            ep.page = score->pages().at(i);
            ep.file = pages.filePath(QString("%1-%2.svg").arg(name).arg(i + 1));
            QFile f(ep.file);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            EXPECT_TRUE(window->saveSvg(score, &f, i, false, {}));
            f.close();
            ep.marks = readPageMarks(ep.file);
            mapPage(score, ep);
            result.append(ep);
        }
        return result;
    }

    QTemporaryDir pages;
    std::vector<std::unique_ptr<MasterScore>> imported;
};

// Bar lines crossing a staff from its top line to its bottom line, by x.
QList<double> crossings(const QList<SvgShape>& marks, const StaffBand& b, const QString& cls = "BarLine")
{
    QList<double> xs;
    for (const SvgShape& m : marks) {
        if ((cls.isEmpty() || m.cls == cls) && m.box.width() < b.sp() && m.box.top() <= b.top + 0.25 * b.sp()
            && m.box.bottom() >= b.bottom - 0.25 * b.sp() && m.box.left() > b.left - b.sp()) {
            xs.append(m.box.center().x());
        }
    }
    std::sort(xs.begin(), xs.end());
    return xs;
}

bool hasNear(const QList<double>& xs, double x, double tolerance)
{
    return std::any_of(xs.begin(), xs.end(), [&](double v) { return qAbs(v - x) <= tolerance; });
}

// The checks every exported page passes; the pages' failures as text.
QStringList pageFaults(const ExportedPage& ep, const FixtureSpec& spec)
{
    QStringList faults;
    const QSizeF size = ep.marks.size;
    for (const SvgShape& m : ep.marks.marks) {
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
        if (d.marks.isEmpty()) {
            continue;
        }
        const System* system = systemOf(e);
        const int s = systems.indexOf(const_cast<System*>(system));
        if (s < 0 || e->staffIdx() < 0 || e->staffIdx() >= ep.staves.value(s).size()) {
            if (nearStaff.count(e->type()) || e->type() == ElementType::BAR_LINE) {
                faults << QString("no staff for %1").arg(describe(e, d.box));
            }
            continue;
        }
        const StaffBand& band = ep.staves[s][e->staffIdx()];
        if (e->type() == ElementType::BAR_LINE) {
            // from its own staff's top line down
            if (qAbs(d.box.top() - band.top) > 0.6 * band.sp()) {
                faults << QString("%1 away from its staff's top line at y %2").arg(describe(e, d.box)).arg(band.top);
            }
            continue;
        }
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
                if (ep.staves[s][j].distance(d.box) + 1.5 < band.distance(d.box)) {
                    faults << QString("%1 nearer to staff %2").arg(describe(e, d.box)).arg(j + 1);
                    break;
                }
            }
        }
    }
    for (int s = 0; s < ep.staves.size(); ++s) {
        const QList<StaffBand>& bands = ep.staves[s];
        if (bands.isEmpty()) {
            continue;
        }
        // every staff crossed wherever a bar line crosses any staff of the system
        QList<double> all;
        for (const StaffBand& b : bands) {
            all += crossings(ep.marks.marks, b);
        }
        int measures = 0;
        for (const MeasureBase* mb = systems[s]->firstMeasure(); mb; mb = systems[s]->nextMeasure(mb)) {
            measures += mb->isMeasure() ? 1 : 0;
        }
        for (int j = 0; j < bands.size(); ++j) {
            const QList<double> own = crossings(ep.marks.marks, bands[j]);
            if (own.size() < measures) {
                faults << QString("staff %1 of system %2 crossed by %3 bar lines for %4 measures")
                              .arg(j + 1)
                              .arg(s + 1)
                              .arg(own.size())
                              .arg(measures);
            }
            for (double x : all) {
                if (!hasNear(own, x, 0.5 * bands[j].sp())) {
                    faults << QString("staff %1 of system %2 not crossed by the bar line at x %3")
                                  .arg(j + 1)
                                  .arg(s + 1)
                                  .arg(x, 0, 'f', 1);
                    break;
                }
            }
        }
        // brackets at the system's left, over the staves they join; their hooks may reach over the staff
        int brackets = 0;
        for (const Drawn& d : ep.drawn) {
            if (d.element->type() != ElementType::BRACKET || systemOf(d.element) != systems[s] || d.marks.isEmpty()) {
                continue;
            }
            ++brackets;
            const Bracket* b = static_cast<const Bracket*>(d.element);
            const StaffBand& first = bands.value(b->firstStaff());
            const StaffBand& last = bands.value(b->lastStaff());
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
        if (brackets != spec.brackets) {
            faults << QString("system %1 draws %2 brackets, not %3").arg(s + 1).arg(brackets).arg(spec.brackets);
        }
    }
    // each staff of the first system shows its time signature on its lines
    if (ep.page->no() == 0 && !ep.staves.isEmpty()) {
        const QList<StaffBand>& bands = ep.staves.front().isEmpty() ? ep.staves.value(1) : ep.staves.front();
        for (int j = 0; j < bands.size(); ++j) {
            // tablature staves may leave it out
            const Staff* staff = ep.page->score()->staff(j);
            if (staff && !staff->staffType(Fraction(0, 1))->genTimesig()) {
                continue;
            }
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
        close(score);
    }
}

// The PDF export's pages turned back into SVG by poppler.
QList<PageMarks> pdfPages(const QString& pdf, int count)
{
    QList<PageMarks> result;
    for (int i = 1; i <= count; ++i) {
        const QString svg = QString("%1-pdf-%2.svg").arg(pdf.left(pdf.size() - 4)).arg(i);
        QProcess p;
        p.start("pdftocairo", { "-svg", "-f", QString::number(i), "-l", QString::number(i), pdf, svg });
        EXPECT_TRUE(p.waitForFinished(60000) && p.exitCode() == 0) << qPrintable(pdf);
        result.append(readPageMarks(svg));
    }
    return result;
}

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
    if (pdf.size.isEmpty() || ep.marks.size.isEmpty()) {
        return { "no page size" };
    }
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
            StaffBand b;
            b.top = own.top * scale;
            b.bottom = own.bottom * scale;
            b.left = own.left * scale;
            b.right = own.right * scale;
            b.lines = own.lines;
            const int lines = int(std::count_if(pdf.marks.begin(), pdf.marks.end(), [&](const SvgShape& m) {
                return m.box.height() < 0.2 * b.sp() && m.box.width() > 4.0 * b.sp()
                       && m.box.center().y() > b.top - 0.2 * b.sp() && m.box.center().y() < b.bottom + 0.2 * b.sp();
            }));
            if (lines < b.lines) {
                faults << QString("staff %1 of system %2: %3 staff lines").arg(j + 1).arg(s + 1).arg(lines);
            }
            const QList<double> found = crossings(pdf.marks, b, QString());
            if (j == 0) {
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
        if (!ep.staves[s].isEmpty() && joined < brackets) {
            faults << QString("system %1 shows %2 brackets, not %3").arg(s + 1).arg(joined).arg(brackets);
        }
    }
    const double tolerance = ep.staves.isEmpty() || ep.staves.front().isEmpty()
                                 ? 1.0
                                 : 0.3 * ep.staves.front().front().sp() * scale;
    for (const Drawn& d : ep.drawn) {
        const ElementType t = d.element->type();
        if (!nearStaff.count(t) && t != ElementType::BAR_LINE && t != ElementType::BRACKET) {
            continue;
        }
        for (int k : d.marks) {
            const QRectF want = toPdf.mapRect(ep.marks.marks[k].box);
            bool found = std::any_of(pdf.marks.begin(), pdf.marks.end(),
                                     [&](const SvgShape& m) { return sameBox(m.box, want, tolerance); });
            if (!found) {
                // a text drawn as one shape here comes glyph by glyph from the PDF
                const QRectF area = want.adjusted(-tolerance, -tolerance, tolerance, tolerance);
                QRectF glyphs;
                for (const SvgShape& m : pdf.marks) {
                    if (area.contains(m.box)) {
                        glyphs = glyphs.isNull() ? m.box : glyphs.united(m.box);
                    }
                }
                found = sameBox(glyphs, want, tolerance);
            }
            if (!found) {
                faults << QString("%1 missing from the PDF at x %2..%3 y %4..%5")
                              .arg(d.element->name())
                              .arg(want.left(), 0, 'f', 1)
                              .arg(want.right(), 0, 'f', 1)
                              .arg(want.top(), 0, 'f', 1)
                              .arg(want.bottom(), 0, 'f', 1);
                break;
            }
        }
    }
    return faults;
}

TEST_F(PageGeometry, PdfPagesDrawWhatTheSvgPagesDraw)
{
    for (const auto& [spec, imported] : everyFixture()) {
        MasterScore* score = imported ? loadImported(spec.name) : load(spec.name);
        ASSERT_NE(score, nullptr);
        const QList<ExportedPage> svg = exportSvg(score, spec.name);
        const QString pdf = pages.filePath(QString("%1.pdf").arg(spec.name));
        ASSERT_TRUE(window->savePdf(score, pdf)) << spec.name;
        const QList<PageMarks> pdfMarks = pdfPages(pdf, score->npages());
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

// The staff lines an element belongs to on the page, or none.
const StaffBand* bandOf(const ExportedPage& ep, const Element* e)
{
    const int s = ep.page->systems().indexOf(const_cast<System*>(systemOf(e)));
    if (s < 0 || e->staffIdx() >= ep.staves.value(s).size()) {
        return nullptr;
    }
    return &ep.staves[s][e->staffIdx()];
}

// How far a point lies from a box, 0 inside it.
double distance(const QPointF& p, const QRectF& r)
{
    const double dx = qMax(0.0, qMax(r.left() - p.x(), p.x() - r.right()));
    const double dy = qMax(0.0, qMax(r.top() - p.y(), p.y() - r.bottom()));
    return std::hypot(dx, dy);
}

// The drawn box of a chord's notes and stem; null when nothing is drawn.
QRectF chordBox(const ExportedPage& ep, const ChordRest* cr)
{
    QRectF box;
    auto add = [&](const Element* e) {
        if (const Drawn* d = e ? ep.of(e) : nullptr) {
            box = box.isNull() ? d->box : box.united(d->box);
        }
    };
    if (cr && cr->type() == ElementType::CHORD) {
        const Chord* c = static_cast<const Chord*>(cr);
        for (const Note* n : c->notes()) {
            add(n);
        }
        add(c->stem());
    }
    return box;
}

// The two ends of a slur or tie: the path starts at one and its first
// curve ends at the other.
std::pair<QPointF, QPointF> curveEnds(const ExportedPage& ep, const Drawn& d)
{
    const QList<QPointF>& p = ep.marks.marks[d.marks.front()].points;
    return { p.value(0), p.value(3) };
}

using PositionCheck = std::function<int(const ExportedPage&, QStringList&)>;

int beamsOnTheirStems(const ExportedPage& ep, QStringList& faults)
{
    int checked = 0;
    for (const Drawn& d : ep.drawn) {
        if (d.element->type() != ElementType::BEAM || d.marks.isEmpty()) {
            continue;
        }
        const Beam* beam = static_cast<const Beam*>(d.element);
        const StaffBand* band = bandOf(ep, beam);
        if (!band) {
            continue;
        }
        ++checked;
        const double tol = 0.5 * band->sp();
        for (const ChordRest* cr : beam->elements()) {
            const Drawn* stem = cr->type() == ElementType::CHORD ? ep.of(static_cast<const Chord*>(cr)->stem()) : nullptr;
            if (!stem) {
                continue;
            }
            const double x = stem->box.center().x();
            const double y = beam->up() ? stem->box.top() : stem->box.bottom();
            if (x < d.box.left() - tol || x > d.box.right() + tol || y < d.box.top() - tol || y > d.box.bottom() + tol) {
                faults << QString("%1: its stem ends at x %2 y %3").arg(describe(beam, d.box)).arg(x).arg(y);
                break;
            }
        }
    }
    return checked;
}

// Slurs and ties drawn whole on one system: their ends at their chords.
int curvesAtTheirNotes(const ExportedPage& ep, QStringList& faults, ElementType type, double spaces)
{
    int checked = 0;
    for (const Drawn& d : ep.drawn) {
        if (d.element->type() != type || d.marks.isEmpty()
            || !static_cast<const SpannerSegment*>(d.element)->isSingleType()) {
            continue;
        }
        const SpannerSegment* seg = static_cast<const SpannerSegment*>(d.element);
        const StaffBand* band = bandOf(ep, seg);
        if (!band) {
            continue;
        }
        QRectF from, to;
        if (type == ElementType::TIE_SEGMENT) {
            const Tie* tie = static_cast<const Tie*>(seg->spanner());
            const Drawn* a = ep.of(tie->startNote());
            const Drawn* b = ep.of(tie->endNote());
            from = a ? a->box : QRectF();
            to = b ? b->box : QRectF();
        } else {
            Spanner* slur = seg->spanner();
            from = chordBox(ep, slur->startCR());
            to = chordBox(ep, slur->endCR());
        }
        if (from.isNull() || to.isNull()) {
            continue;
        }
        ++checked;
        const auto ends = curveEnds(ep, d);
        const QPointF start = ends.first.x() <= ends.second.x() ? ends.first : ends.second;
        const QPointF end = ends.first.x() <= ends.second.x() ? ends.second : ends.first;
        const double sp = band->sp();
        const bool beside = type != ElementType::TIE_SEGMENT
                            || (start.x() >= from.center().x() && end.x() <= to.center().x());
        if (distance(start, from) > spaces * sp || distance(end, to) > spaces * sp || !beside) {
            faults << QString("%1: ends at (%2, %3) and (%4, %5), notes at x %6..%7 y %8..%9 and x %10..%11 y %12..%13")
                          .arg(describe(seg, d.box))
                          .arg(start.x(), 0, 'f', 1)
                          .arg(start.y(), 0, 'f', 1)
                          .arg(end.x(), 0, 'f', 1)
                          .arg(end.y(), 0, 'f', 1)
                          .arg(from.left(), 0, 'f', 1)
                          .arg(from.right(), 0, 'f', 1)
                          .arg(from.top(), 0, 'f', 1)
                          .arg(from.bottom(), 0, 'f', 1)
                          .arg(to.left(), 0, 'f', 1)
                          .arg(to.right(), 0, 'f', 1)
                          .arg(to.top(), 0, 'f', 1)
                          .arg(to.bottom(), 0, 'f', 1);
        }
    }
    return checked;
}

// Hairpins below their staff, level with a dynamic where they start.
int hairpinsBelow(const ExportedPage& ep, QStringList& faults)
{
    int checked = 0;
    for (const Drawn& d : ep.drawn) {
        if (d.element->type() != ElementType::HAIRPIN_SEGMENT || d.marks.isEmpty()) {
            continue;
        }
        const StaffBand* band = bandOf(ep, d.element);
        if (!band) {
            continue;
        }
        ++checked;
        const double sp = band->sp();
        if (d.box.top() < band->bottom || d.box.top() > band->bottom + 6.0 * sp) {
            faults << QString("%1: not below the staff's bottom line at y %2").arg(describe(d.element, d.box)).arg(band->bottom);
            continue;
        }
        const Spanner* hairpin = static_cast<const SpannerSegment*>(d.element)->spanner();
        for (const Drawn& dyn : ep.drawn) {
            if (dyn.element->type() == ElementType::DYNAMIC && !dyn.marks.isEmpty()
                && dyn.element->track() == hairpin->track() && dyn.element->tick() == hairpin->tick()
                && static_cast<const SpannerSegment*>(d.element)->isSingleType()
                && qAbs(dyn.box.center().y() - d.box.center().y()) > 1.5 * sp) {
                faults << QString("%1: its dynamic at y %2..%3")
                              .arg(describe(d.element, d.box))
                              .arg(dyn.box.top())
                              .arg(dyn.box.bottom());
            }
        }
    }
    return checked;
}

int voltasAbove(const ExportedPage& ep, QStringList& faults)
{
    int checked = 0;
    for (const Drawn& d : ep.drawn) {
        if (d.element->type() != ElementType::VOLTA_SEGMENT || d.marks.isEmpty()) {
            continue;
        }
        const int s = ep.page->systems().indexOf(const_cast<System*>(systemOf(d.element)));
        if (s < 0 || ep.staves.value(s).isEmpty()) {
            continue;
        }
        ++checked;
        const StaffBand& top = ep.staves[s].front();
        if (d.box.bottom() > top.top || d.box.bottom() < top.top - 8.0 * top.sp()) {
            faults << QString("%1: not just above the top staff's line at y %2").arg(describe(d.element, d.box)).arg(top.top);
        }
    }
    return checked;
}

// Hyphens between their syllables, on their line; melisma lines after
// their syllable, at its foot.
int lyricLinesAtTheirSyllables(const ExportedPage& ep, QStringList& faults, bool melisma)
{
    int checked = 0;
    for (const Drawn& d : ep.drawn) {
        if (d.element->type() != ElementType::LYRICS_LINE_SEGMENT || d.marks.isEmpty()) {
            continue;
        }
        const LyricsLine* line = static_cast<const LyricsLineSegment*>(d.element)->lyricsLine();
        if (line->isEndMelisma() != melisma) {
            continue;
        }
        const Drawn* syllable = ep.of(line->lyrics());
        const Drawn* next = line->nextLyrics() ? ep.of(line->nextLyrics()) : nullptr;
        const StaffBand* band = bandOf(ep, d.element);
        if (!syllable || !band) {
            continue;
        }
        ++checked;
        const double sp = band->sp();
        const QRectF& s = syllable->box;
        const bool level = melisma ? qAbs(d.box.center().y() - s.bottom()) <= 0.5 * sp
                                   : d.box.center().y() > s.top() && d.box.center().y() < s.bottom();
        const bool between = d.box.left() >= s.right() - 0.1 * sp
                             && (melisma || !next || next->box.top() > s.bottom() || d.box.right() <= next->box.left() + 0.1 * sp);
        if (!level || !between) {
            faults << QString("%1: syllable \"%2\" at x %3..%4 y %5..%6")
                          .arg(describe(d.element, d.box))
                          .arg(line->lyrics()->plainText())
                          .arg(s.left(), 0, 'f', 1)
                          .arg(s.right(), 0, 'f', 1)
                          .arg(s.top(), 0, 'f', 1)
                          .arg(s.bottom(), 0, 'f', 1);
        }
    }
    return checked;
}

TEST_F(PageGeometry, PositionsOfBeamsCurvesLinesAndLyrics)
{
    const struct {
        const char* fixture;
        const char* what;
        PositionCheck check;
    } rows[] = {
        { "piano", "beams on their stems' ends", beamsOnTheirStems },
        { "leadsheet", "beams on their stems' ends", beamsOnTheirStems },
        { "orchestra", "beams on their stems' ends", beamsOnTheirStems },
        { "piano", "slur ends within 1.5 spaces of their chords",
          [](const ExportedPage& ep, QStringList& f) { return curvesAtTheirNotes(ep, f, ElementType::SLUR_SEGMENT, 1.5); } },
        { "choir", "slur ends within 1.5 spaces of their chords",
          [](const ExportedPage& ep, QStringList& f) { return curvesAtTheirNotes(ep, f, ElementType::SLUR_SEGMENT, 1.5); } },
        { "quartet", "slur ends within 1.5 spaces of their chords",
          [](const ExportedPage& ep, QStringList& f) { return curvesAtTheirNotes(ep, f, ElementType::SLUR_SEGMENT, 1.5); } },
        { "piano", "tie ends beside their notes",
          [](const ExportedPage& ep, QStringList& f) { return curvesAtTheirNotes(ep, f, ElementType::TIE_SEGMENT, 1.0); } },
        { "piano", "hairpins below the staff, level with their dynamic", hairpinsBelow },
        { "quartet", "hairpins below the staff", hairpinsBelow },
        { "orchestra", "hairpins below the staff", hairpinsBelow },
        { "quartet", "voltas above the top staff", voltasAbove },
        { "choir", "hyphens on the line of their syllables",
          [](const ExportedPage& ep, QStringList& f) { return lyricLinesAtTheirSyllables(ep, f, false); } },
        { "choir", "melisma lines at the foot of their syllable",
          [](const ExportedPage& ep, QStringList& f) { return lyricLinesAtTheirSyllables(ep, f, true); } },
    };
    QHash<QString, QList<ExportedPage>> exported;
    for (const auto& row : rows) {
        if (!exported.contains(row.fixture)) {
            MasterScore* score = load(row.fixture);
            ASSERT_NE(score, nullptr);
            exported.insert(row.fixture, exportSvg(score, row.fixture));
        }
        int checked = 0;
        QStringList faults;
        for (const ExportedPage& ep : exported.value(row.fixture)) {
            ASSERT_TRUE(ep.mapped);
            checked += row.check(ep, faults);
        }
        EXPECT_GT(checked, 0) << row.fixture << ": none found for " << row.what;
        EXPECT_TRUE(faults.isEmpty()) << row.fixture << ", " << row.what << ": " << faults.size() << " of " << checked
                                      << " misplaced, first ones:\n"
                                      << qPrintable(faults.mid(0, 6).join("\n"));
    }
}

// The height of a dynamic's symbols in the score font at the staff's size,
// in spaces: their SMuFL boxes side by side.
double dynamicGlyphHeight(const Dynamic* d)
{
    static const std::map<QChar, const char*> letters = {
        { 'p', "dynamicPiano" },       { 'm', "dynamicMezzo" }, { 'f', "dynamicForte" }, { 's', "dynamicSforzando" },
        { 'r', "dynamicRinforzando" }, { 'z', "dynamicZ" },     { 'n', "dynamicNiente" },
    };
    std::vector<SymId> ids;
    for (const QChar c : QString(Dynamic::dynamicTypeName(d->dynamicType()))) {
        ids.push_back(Sym::name2id(letters.at(c)));
    }
    return d->score()->scoreFont()->bbox(ids, 1.0).height() / 25.0;
}

// Dynamics as tall as their glyphs at the staff's size, within a fifth.
int dynamicsAtTheStaffSize(const ExportedPage& ep, QStringList& faults, std::set<QString>& kinds)
{
    int checked = 0;
    for (const Drawn& d : ep.drawn) {
        if (d.element->type() != ElementType::DYNAMIC || d.marks.isEmpty()) {
            continue;
        }
        const Dynamic* dyn = static_cast<const Dynamic*>(d.element);
        const StaffBand* band = bandOf(ep, dyn);
        if (!band || dyn->dynamicType() == Dynamic::Type::OTHER) {
            continue;
        }
        ++checked;
        kinds.insert(Dynamic::dynamicTypeName(dyn->dynamicType()));
        const double drawn = d.box.height() / band->sp();
        const double glyph = dynamicGlyphHeight(dyn);
        if (std::abs(drawn - glyph) > 0.2 * glyph) {
            faults << QString("%1 \"%2\": %3 spaces tall, its glyph %4")
                          .arg(describe(dyn, d.box))
                          .arg(Dynamic::dynamicTypeName(dyn->dynamicType()))
                          .arg(drawn, 0, 'f', 2)
                          .arg(glyph, 0, 'f', 2);
        }
    }
    return checked;
}

// A beam whose chords are drawn on two staves: the staves it joins, by index.
std::pair<int, int> beamStaves(const Beam* beam)
{
    int lo = 1000;
    int hi = -1;
    for (const ChordRest* cr : beam->elements()) {
        lo = std::min(lo, cr->vStaffIdx());
        hi = std::max(hi, cr->vStaffIdx());
    }
    return { lo, hi };
}

// Cross-staff beams between their staves, every stem ending on the beam
// and none crossing the far staff.
int crossStaffBeamsBetweenTheStaves(const ExportedPage& ep, QStringList& faults)
{
    int checked = 0;
    for (const Drawn& d : ep.drawn) {
        if (d.element->type() != ElementType::BEAM || d.marks.isEmpty()) {
            continue;
        }
        const Beam* beam = static_cast<const Beam*>(d.element);
        const auto [upper, lower] = beamStaves(beam);
        const int s = ep.page->systems().indexOf(const_cast<System*>(systemOf(beam)));
        if (upper == lower || s < 0 || lower >= ep.staves.value(s).size()) {
            continue;
        }
        ++checked;
        const StaffBand& a = ep.staves[s][upper];
        const StaffBand& b = ep.staves[s][lower];
        const double sp = a.sp();
        if (d.box.top() < a.bottom || d.box.bottom() > b.top) {
            faults << QString("%1: not between the staves' lines at y %2 and %3").arg(describe(beam, d.box)).arg(a.bottom).arg(b.top);
            continue;
        }
        for (const ChordRest* cr : beam->elements()) {
            const Drawn* stem = cr->type() == ElementType::CHORD ? ep.of(static_cast<const Chord*>(cr)->stem()) : nullptr;
            if (!stem) {
                continue;
            }
            const bool onUpper = cr->vStaffIdx() == upper;
            // the stem's end away from its notes
            const double end = onUpper ? stem->box.bottom() : stem->box.top();
            const bool onBeam = end >= d.box.top() - 0.5 * sp && end <= d.box.bottom() + 0.5 * sp;
            const bool crosses = onUpper ? stem->box.bottom() > b.top : stem->box.top() < a.bottom;
            if (!onBeam || crosses) {
                faults << QString("%1: the stem of the chord at tick %2 on staff %3 ends at y %4")
                              .arg(describe(beam, d.box))
                              .arg(cr->tick().ticks())
                              .arg(cr->vStaffIdx() + 1)
                              .arg(end, 0, 'f', 1);
                break;
            }
        }
    }
    return checked;
}

// The outer edge of a drawn beam at x: the top of its highest line there for
// an up beam, the bottom of its lowest for a down beam; none off its lines.
std::optional<double> beamEdgeAt(const ExportedPage& ep, const Drawn& beam, double x, bool up)
{
    std::optional<double> edge;
    for (int k : beam.marks) {
        const QList<QPointF>& p = ep.marks.marks[k].points;
        if (p.size() != 4 || x < p[0].x() - 0.5 || x > p[1].x() + 0.5 || p[1].x() <= p[0].x()) {
            continue;
        }
        const double t = (x - p[0].x()) / (p[1].x() - p[0].x());
        const double y = up ? p[0].y() + t * (p[1].y() - p[0].y()) : p[3].y() + t * (p[2].y() - p[3].y());
        edge = !edge ? y : (up ? std::min(*edge, y) : std::max(*edge, y));
    }
    return edge;
}

// Staccatos of beamed chords next to their heads, or next to the beam at
// the stem's end on the stem side, within a space and clear of them.
int staccatosAtTheirNotes(const ExportedPage& ep, QStringList& faults)
{
    int checked = 0;
    for (const Drawn& d : ep.drawn) {
        if (d.element->type() != ElementType::ARTICULATION || d.marks.isEmpty()) {
            continue;
        }
        const Articulation* a = static_cast<const Articulation*>(d.element);
        const Chord* c = a->parent() && a->parent()->type() == ElementType::CHORD ? static_cast<const Chord*>(a->parent())
                                                                                : nullptr;
        const StaffBand* band = bandOf(ep, a);
        if (!c || !c->beam() || !a->isStaccato() || !band) {
            continue;
        }
        QRectF heads;
        for (const Note* n : c->notes()) {
            if (const Drawn* dn = ep.of(n)) {
                heads |= dn->box;
            }
        }
        const Drawn* stem = ep.of(c->stem());
        if (heads.isNull() || !stem) {
            continue;
        }
        ++checked;
        const bool stemSide = a->up() == c->up();
        double end = a->up() ? stem->box.top() : stem->box.bottom();
        if (const Drawn* beam = stemSide ? ep.of(c->beam()) : nullptr) {
            end = beamEdgeAt(ep, *beam, stem->box.center().x(), a->up()).value_or(end);
        }
        double gap;
        if (a->up()) {
            gap = (stemSide ? end : heads.top()) - d.box.bottom();
        } else {
            gap = d.box.top() - (stemSide ? end : heads.bottom());
        }
        if (gap < 0.0 || gap > band->sp()) {
            faults << QString("%1: %2 spaces from its %3").arg(describe(a, d.box)).arg(gap / band->sp(), 0, 'f', 2).arg(stemSide ? "stem's end" : "heads");
        }
    }
    return checked;
}

// Tuplet numbers clear of the staccatos of their notes by the style's
// minimum distance.
int tupletNumbersClearOfStaccatos(const ExportedPage& ep, QStringList& faults)
{
    int checked = 0;
    for (const Drawn& d : ep.drawn) {
        const Element* parent = d.element->parent();
        if (d.marks.isEmpty() || !parent || parent->type() != ElementType::TUPLET) {
            continue;
        }
        const Tuplet* t = static_cast<const Tuplet*>(parent);
        const StaffBand* band = bandOf(ep, t);
        if (!band) {
            continue;
        }
        const double md = t->score()->styleV(Sid::tupletMinDistance).value<Spatium>().val() * band->sp();
        for (const DurationElement* e : t->elements()) {
            if (e->type() != ElementType::CHORD) {
                continue;
            }
            for (const Articulation* a : static_cast<const Chord*>(e)->articulations()) {
                const Drawn* da = ep.of(a);
                if (!da || !a->isStaccato()) {
                    continue;
                }
                ++checked;
                const double dy = std::max(d.box.top() - da->box.bottom(), da->box.top() - d.box.bottom());
                const double dx = std::max(d.box.left() - da->box.right(), da->box.left() - d.box.right());
                if (dy < md - 0.05 * band->sp() && dx < md - 0.05 * band->sp()) {
                    faults << QString("the number of %1 %2 spaces from the staccato at x %3..%4 y %5..%6")
                                  .arg(describe(t, d.box))
                                  .arg(std::max(dx, dy) / band->sp(), 0, 'f', 2)
                                  .arg(da->box.left(), 0, 'f', 1)
                                  .arg(da->box.right(), 0, 'f', 1)
                                  .arg(da->box.top(), 0, 'f', 1)
                                  .arg(da->box.bottom(), 0, 'f', 1);
                }
            }
        }
    }
    return checked;
}

// Grace notes on the staff of their chord: nearer to it than to any other.
int graceNotesOnTheirStaff(const ExportedPage& ep, QStringList& faults)
{
    int checked = 0;
    for (const Drawn& d : ep.drawn) {
        if (d.element->type() != ElementType::NOTE || d.marks.isEmpty()) {
            continue;
        }
        const Chord* c = static_cast<const Note*>(d.element)->chord();
        const int s = ep.page->systems().indexOf(const_cast<System*>(systemOf(c)));
        if (!c->isGrace() || s < 0 || c->vStaffIdx() >= ep.staves.value(s).size()) {
            continue;
        }
        ++checked;
        const QList<StaffBand>& bands = ep.staves[s];
        const double own = bands[c->vStaffIdx()].distance(d.box);
        for (int j = 0; j < bands.size(); ++j) {
            if (j != c->vStaffIdx() && bands[j].distance(d.box) < own) {
                faults << QString("%1: nearer to staff %2 than to staff %3").arg(describe(d.element, d.box)).arg(j + 1).arg(c->vStaffIdx() + 1);
                break;
            }
        }
        if (own > 2.0) {
            faults << QString("%1: %2 spaces from its staff").arg(describe(d.element, d.box)).arg(own, 0, 'f', 1);
        }
    }
    return checked;
}

TEST_F(PageGeometry, PositionsOfDynamicsMarksCrossStaffBeamsAndGraceNotes)
{
    std::set<QString> kinds;
    const struct {
        const char* fixture;
        bool imported;
        const char* what;
        PositionCheck check;
    } rows[] = {
        { "piano", false, "dynamics as tall as their glyphs on the staff",
          [&kinds](const ExportedPage& ep, QStringList& f) { return dynamicsAtTheStaffSize(ep, f, kinds); } },
        { "crossstaff", false, "cross-staff beams between the staves, stems on the beam", crossStaffBeamsBetweenTheStaves },
        { "43d-MultiStaff-StaffChange.xml", true, "cross-staff beams between the staves, stems on the beam",
          crossStaffBeamsBetweenTheStaves },
        { "crossstaff", false, "staccatos of beamed notes within a space of their heads or stem", staccatosAtTheirNotes },
        { "crossstaff", false, "tuplet numbers clear of the staccatos", tupletNumbersClearOfStaccatos },
        { "crossstaff", false, "grace notes on their staff", graceNotesOnTheirStaff },
        { "24e-GraceNote-StaffChange.xml", true, "grace notes on their staff", graceNotesOnTheirStaff },
    };
    QHash<QString, QList<ExportedPage>> exported;
    for (const auto& row : rows) {
        if (!exported.contains(row.fixture)) {
            MasterScore* score = row.imported ? loadImported(row.fixture) : load(row.fixture);
            ASSERT_NE(score, nullptr);
            exported.insert(row.fixture, exportSvg(score, row.fixture));
        }
        int checked = 0;
        QStringList faults;
        for (const ExportedPage& ep : exported.value(row.fixture)) {
            ASSERT_TRUE(ep.mapped);
            checked += row.check(ep, faults);
        }
        EXPECT_GT(checked, 0) << row.fixture << ": none found for " << row.what;
        EXPECT_TRUE(faults.isEmpty()) << row.fixture << ", " << row.what << ": " << faults.size() << " of " << checked
                                      << " misplaced, first ones:\n"
                                      << qPrintable(faults.mid(0, 6).join("\n"));
    }
    EXPECT_EQ(kinds, (std::set<QString> { "p", "mf", "f", "sfz", "pp" }));
}

// Marks per kind, measure and staff, both from 1.
using MarkCounts = std::map<std::tuple<QString, int, int>, int>;

QString attribute(const QXmlStreamReader& xml, const QString& name)
{
    for (const QXmlStreamAttribute& a : xml.attributes()) {
        if (a.qualifiedName() == name) {
            return a.value().toString();
        }
    }
    return QString();
}

// The peer's beams, slurs, ties, hairpins, endings and bar lines: the SVG's
// groups, placed by the MEI it was drawn from. Bar lines belong to a
// measure and so count for every staff.
MarkCounts peerCounts(const QString& svgPath, const QString& meiPath)
{
    QHash<QString, QPair<int, int>> where;   // id: measure, staff
    QHash<QString, QString> startOf;         // control event: the id of its start
    QHash<QString, int> measureNo;           // measure id: number
    int staves = 0;
    {
        QFile f(meiPath);
        f.open(QIODevice::ReadOnly);
        QXmlStreamReader xml(&f);
        int measure = 0;
        int staff = 0;
        QStringList endings;   // waiting for their first measure
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isEndElement() && xml.name() == QLatin1String("staff")) {
                staff = 0;
            }
            if (!xml.isStartElement()) {
                continue;
            }
            const QString tag = xml.name().toString();
            const QString id = attribute(xml, "xml:id");
            if (tag == "measure") {
                measure = attribute(xml, "n").toInt();
                measureNo.insert(id, measure);
                for (const QString& e : endings) {
                    where.insert(e, { measure, 1 });
                }
                endings.clear();
            } else if (tag == "ending") {
                endings.append(id);
            } else if (tag == "staff" && measure > 0) {
                staff = attribute(xml, "n").toInt();
                staves = qMax(staves, staff);
            } else if (staff > 0 && !id.isEmpty()) {
                where.insert(id, { measure, staff });
            } else if (measure > 0 && !id.isEmpty()) {
                const QString onStaff = attribute(xml, "staff").split(' ').value(0);
                where.insert(id, { measure, onStaff.toInt() });
                startOf.insert(id, attribute(xml, "startid").mid(1));
            }
        }
    }
    MarkCounts counts;
    QFile f(svgPath);
    f.open(QIODevice::ReadOnly);
    QXmlStreamReader xml(&f);
    int measure = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != QLatin1String("g")) {
            continue;
        }
        QString kind = attribute(xml, "class").split(' ').value(0);
        const QString id = attribute(xml, "id");
        if (kind == "beamSpan") {
            kind = "beam";   // a beam across staves
        }
        if (kind == "measure") {
            measure = measureNo.value(id);
        } else if (kind == "barLine") {
            for (int s = 1; s <= staves; ++s) {
                ++counts[{ kind, measure, s }];
            }
        } else if (kind == "beam" || kind == "slur" || kind == "tie" || kind == "hairpin" || kind == "ending") {
            QPair<int, int> at = where.value(id);
            if (at.second == 0) {
                at.second = where.value(startOf.value(id)).second;
            }
            ++counts[{ kind, at.first, at.second }];
        }
    }
    return counts;
}

// The same from our pages: each mark at the staff it is drawn at, its own
// when it lies near it, else the nearest; bar lines at every staff they
// cross, one for each place in the measure.
MarkCounts ownCounts(Score* score, const QList<ExportedPage>& pages)
{
    MarkCounts counts;
    std::set<const Element*> seen;
    std::map<std::tuple<int, int>, QList<double>> barLines;   // measure, staff: x
    for (const ExportedPage& ep : pages) {
        for (const Drawn& d : ep.drawn) {
            const Element* e = d.element;
            const int s = ep.page->systems().indexOf(const_cast<System*>(systemOf(e)));
            if (d.marks.isEmpty() || s < 0 || ep.staves.value(s).isEmpty()) {
                continue;
            }
            const QList<StaffBand>& bands = ep.staves[s];
            if (e->type() == ElementType::BAR_LINE) {
                const Segment* seg = static_cast<const Segment*>(e->parent());
                if (seg->segmentType() == SegmentType::BeginBarLine) {
                    continue;
                }
                const int m = seg->measure()->no() + 1;
                for (int j = 0; j < bands.size(); ++j) {
                    const StaffBand& b = bands[j];
                    QList<double>& xs = barLines[{ m, j + 1 }];
                    if (d.box.top() <= b.top + 0.25 * b.sp() && d.box.bottom() >= b.bottom - 0.25 * b.sp()
                        && !hasNear(xs, d.box.center().x(), 0.5 * b.sp())) {
                        xs.append(d.box.center().x());
                    }
                }
                continue;
            }
            QString kind;
            const Spanner* sp = e->isSpannerSegment() ? static_cast<const SpannerSegment*>(e)->spanner() : nullptr;
            int m = 0;
            switch (e->type()) {
            case ElementType::BEAM:
                kind = "beam";
                m = static_cast<const Beam*>(e)->elements().front()->measure()->no() + 1;
                break;
            case ElementType::SLUR_SEGMENT:
                kind = "slur";
                break;
            case ElementType::TIE_SEGMENT:
                kind = "tie";
                break;
            case ElementType::HAIRPIN_SEGMENT:
                kind = "hairpin";
                break;
            case ElementType::VOLTA_SEGMENT:
                kind = "ending";
                break;
            default:
                continue;
            }
            if (sp) {
                if (!seen.insert(sp).second) {
                    continue;
                }
                m = score->tick2measure(sp->tick())->no() + 1;
            }
            int staff = e->staffIdx();
            const auto limit = nearStaff.find(e->type());
            if (staff >= bands.size() || bands[staff].distance(d.box) > limit->second) {
                staff = 0;
                for (int j = 1; j < bands.size(); ++j) {
                    if (bands[j].distance(d.box) < bands[staff].distance(d.box)) {
                        staff = j;
                    }
                }
            }
            ++counts[{ kind, m, staff + 1 }];
        }
    }
    for (const auto& b : barLines) {
        if (!b.second.isEmpty()) {
            counts[{ "barLine", std::get<0>(b.first), std::get<1>(b.first) }] = b.second.size();
        }
    }
    return counts;
}

TEST_F(PageGeometry, PeerEngraverDrawsAsManyMarksPerMeasureAndStaff)
{
    const QString script = CvTest::dataPath("engraving/verovio.js");
    ASSERT_TRUE(QFile::exists(QString(CANTOVIA_NPM_DIR) + "/verovio/package.json"))
        << "verovio is missing from " << CANTOVIA_NPM_DIR << ": run scripts/deps.sh";
    for (const FixtureSpec& spec : fixtures) {
        MasterScore* score = load(spec.name);
        ASSERT_NE(score, nullptr);
        const QString xml = pages.filePath(QString("%1.musicxml").arg(spec.name));
        const QString svg = pages.filePath(QString("%1-peer.svg").arg(spec.name));
        const QString mei = pages.filePath(QString("%1-peer.mei").arg(spec.name));
        ASSERT_TRUE(saveXml(score, xml)) << spec.name;
        QProcess node;
        node.start("node", { script, CANTOVIA_NPM_DIR, xml, svg, mei });
        ASSERT_TRUE(node.waitForFinished(60000)) << spec.name;
        ASSERT_EQ(node.exitCode(), 0) << spec.name << " " << node.readAllStandardError().toStdString();
        const MarkCounts peer = peerCounts(svg, mei);
        const MarkCounts own = ownCounts(score, exportSvg(score, spec.name));
        ASSERT_FALSE(peer.empty()) << spec.name;
        std::set<std::tuple<QString, int, int>> keys;
        for (const auto& c : peer) {
            keys.insert(c.first);
        }
        for (const auto& c : own) {
            keys.insert(c.first);
        }
        QStringList differences;
        for (const auto& k : keys) {
            const int theirs = peer.count(k) ? peer.at(k) : 0;
            const int ours = own.count(k) ? own.at(k) : 0;
            if (theirs != ours) {
                differences << QString("%1 in measure %2, staff %3: peer %4, ours %5")
                                   .arg(std::get<0>(k))
                                   .arg(std::get<1>(k))
                                   .arg(std::get<2>(k))
                                   .arg(theirs)
                                   .arg(ours);
            }
        }
        EXPECT_TRUE(differences.isEmpty()) << spec.name << ": " << differences.size() << " differences, first ones:\n"
                                           << qPrintable(differences.mid(0, 12).join("\n"));
        window->closeScore(score);
    }
}

// The peer's beams (cross-staff ones are beam spans): each beam line's y extent with
// the bottom line of the staff above it and the top line of the staff below,
// from the staff lines drawn in the beam's measure.
struct PeerBeam {
    int measure = 0;
    double top = 0.0;
    double bottom = 0.0;
    double upperBottom = 0.0;   // the upper staff's bottom line
    double lowerTop = 0.0;      // the lower staff's top line
};

QList<PeerBeam> peerBeams(const QString& svgPath, const QString& meiPath)
{
    QHash<QString, int> measureNo;
    {
        QFile f(meiPath);
        f.open(QIODevice::ReadOnly);
        QXmlStreamReader xml(&f);
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("measure")) {
                measureNo.insert(attribute(xml, "xml:id"), attribute(xml, "n").toInt());
            }
        }
    }
    auto numbers = [](const QString& text) {
        QList<double> v;
        static const QRegularExpression re("-?[0-9.]+");
        for (auto it = re.globalMatch(text); it.hasNext();) {
            v.append(it.next().captured().toDouble());
        }
        return v;
    };
    QList<PeerBeam> beams;
    QFile f(svgPath);
    f.open(QIODevice::ReadOnly);
    QXmlStreamReader xml(&f);
    QStringList classes;                  // of the open groups
    int measure = 0;
    QList<QList<double>> staffLines;      // of the current measure, per staff
    QList<PeerBeam> pending;              // of the current measure
    auto finishMeasure = [&]() {
        for (PeerBeam b : pending) {
            // the staves around the beam
            for (int j = 0; j + 1 < staffLines.size(); ++j) {
                if (staffLines[j].isEmpty() || staffLines[j + 1].isEmpty()) {
                    continue;
                }
                const double upperBottom = *std::max_element(staffLines[j].begin(), staffLines[j].end());
                const double lowerTop = *std::min_element(staffLines[j + 1].begin(), staffLines[j + 1].end());
                const double mid = (b.top + b.bottom) * 0.5;
                if (mid > *std::min_element(staffLines[j].begin(), staffLines[j].end())
                    && mid < *std::max_element(staffLines[j + 1].begin(), staffLines[j + 1].end())) {
                    b.upperBottom = upperBottom;
                    b.lowerTop = lowerTop;
                }
            }
            beams.append(b);
        }
        pending.clear();
        staffLines.clear();
    };
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == QLatin1String("g")) {
            if (!classes.isEmpty() && classes.takeLast() == "measure") {
                finishMeasure();
            }
            continue;
        }
        if (!xml.isStartElement()) {
            continue;
        }
        const QString cls = attribute(xml, "class").split(' ').value(0);
        if (xml.name() == QLatin1String("g")) {
            classes.append(cls);
            if (cls == "measure") {
                measure = measureNo.value(attribute(xml, "id"));
            } else if (cls == "staff") {
                staffLines.append(QList<double>());
            }
        } else if (xml.name() == QLatin1String("path") && !classes.isEmpty() && classes.last() == "staff") {
            const QList<double> v = numbers(attribute(xml, "d"));
            if (v.size() >= 4) {
                staffLines.last().append(v[1]);
            }
        } else if (xml.name() == QLatin1String("polygon") && (classes.contains("beam") || classes.contains("beamSpan"))) {
            const QList<double> v = numbers(attribute(xml, "points"));
            PeerBeam b;
            b.measure = measure;
            b.top = 1e9;
            b.bottom = -1e9;
            for (int i = 1; i < v.size(); i += 2) {
                b.top = std::min(b.top, v[i]);
                b.bottom = std::max(b.bottom, v[i]);
            }
            pending.append(b);
        }
    }
    return beams;
}

TEST_F(PageGeometry, PeerEngraverPutsCrossStaffBeamsBetweenTheStaves)
{
    MasterScore* score = load("crossstaff");
    ASSERT_NE(score, nullptr);
    const QString xml = pages.filePath("crossstaff.musicxml");
    const QString svg = pages.filePath("crossstaff-peer.svg");
    const QString mei = pages.filePath("crossstaff-peer.mei");
    ASSERT_TRUE(saveXml(score, xml));
    QProcess node;
    node.start("node", { CvTest::dataPath("engraving/verovio.js"), CANTOVIA_NPM_DIR, xml, svg, mei });
    ASSERT_TRUE(node.waitForFinished(60000));
    ASSERT_EQ(node.exitCode(), 0) << node.readAllStandardError().toStdString();

    // the measures whose beams join the hands, in ours and in the peer's drawing
    std::set<int> crossMeasures;
    for (const ExportedPage& ep : exportSvg(score, "crossstaff")) {
        for (const Drawn& d : ep.drawn) {
            if (d.element->type() == ElementType::BEAM && !d.marks.isEmpty()) {
                const Beam* b = static_cast<const Beam*>(d.element);
                const auto [upper, lower] = beamStaves(b);
                if (upper != lower) {
                    crossMeasures.insert(b->elements().front()->measure()->no() + 1);
                }
            }
        }
    }
    EXPECT_EQ(crossMeasures, (std::set<int> { 1, 2, 5, 6 }));
    int checked = 0;
    for (const PeerBeam& b : peerBeams(svg, mei)) {
        if (!crossMeasures.count(b.measure)) {
            continue;
        }
        ++checked;
        EXPECT_TRUE(b.upperBottom < b.top && b.bottom < b.lowerTop)
            << "the peer's beam in measure " << b.measure << " at y " << b.top << ".." << b.bottom
            << ", staves at " << b.upperBottom << " and " << b.lowerTop;
    }
    EXPECT_GE(checked, 4);
    window->closeScore(score);
}

// The types each fixture must draw, so that the checks above cannot pass
// on a page that leaves them out.
TEST_F(PageGeometry, FixturesDrawTheirMusic)
{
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
        std::set<ElementType> drawn;
        for (const ExportedPage& ep : exportSvg(score, row.name)) {
            for (const Drawn& d : ep.drawn) {
                if (!d.marks.isEmpty()) {
                    drawn.insert(d.element->type());
                    // a beamed tuplet shows as its number
                    if (d.element->parent() && d.element->parent()->type() == ElementType::TUPLET) {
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
        SCOPED_TRACE(r.name);
        const QString input = pages.filePath(r.name);
        if (r.kind) {
            QProcess p;
            p.start("/usr/bin/python3", { fixtures, "write", r.kind, input, "1" });
            ASSERT_TRUE(p.waitForFinished(60000) && p.exitCode() == 0) << p.readAllStandardError().constData();
        } else {
            ASSERT_TRUE(CvTest::writeBytes(input, tune));
        }
        const QString saved = pages.filePath(QString(r.name).replace('.', '_') + ".cvcx");
        const CvTest::AppResult converted = home.run({ "-o", saved, input }, 120000);
        ASSERT_EQ(converted.exitCode, 0) << qPrintable(converted.err);

        MasterScore* score = window->openScore(saved);
        ASSERT_NE(score, nullptr);
        score->doLayout();
        ASSERT_EQ(score->nstaves(), r.staves);
        ASSERT_FALSE(score->systems().isEmpty());
        const FixtureSpec spec { r.name, r.staves, int(score->systems().front()->brackets().size()) };
        const QList<ExportedPage> svg = exportSvg(score, QString(r.name).replace('.', '_'));
        ASSERT_FALSE(svg.isEmpty());
        for (const ExportedPage& ep : svg) {
            ASSERT_TRUE(ep.mapped) << qPrintable(ep.file);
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

}  // namespace tst_pagegeometry

namespace tst_pagegeometry {

// The marks of one staff's bar lines that go on into the staff below.
bool joinsStaffBelow(const QList<SvgShape>& marks, const StaffBand& band, const StaffBand& below, double x)
{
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
        for (int j = 0; j + 1 < bands.size(); ++j) {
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
        if (system && system->lastMeasure() == score->lastMeasure()) {
            for (int j = 0; j < bands.size(); ++j) {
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
        const StaffType* st = n->staff()->staffType(n->tick());
        if (!st->isTabStaff()) {
            continue;
        }
        const System* system = systemOf(n);
        const int s = ep.page->systems().indexOf(const_cast<System*>(system));
        const StaffBand& band = ep.staves.value(s).value(n->staffIdx());
        const double want = band.top + st->physStringToVisual(n->string()) * band.sp();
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
            QFile f(xml);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(row.document);
        }
        // the window asks whether to apply its typeface; the user keeps the file's
        MasterScore* imported = nullptr;
        {
            CvTest::ModalScript script({ [](QWidget* w) {
                auto box = qobject_cast<QMessageBox*>(w);
                ASSERT_NE(box, nullptr);
                for (QAbstractButton* b : box->buttons()) {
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
            const QStringList faults = pdfFaults(pdfMarks[i], svg[i], row.brackets);
            EXPECT_TRUE(faults.isEmpty()) << row.name << " PDF page " << i + 1 << ": " << faults.size()
                                          << " faults, first ones:\n"
                                          << qPrintable(faults.mid(0, 12).join("\n"));
        }
        window->closeScore(score);
    }
}

}  // namespace tst_pagegeometry
