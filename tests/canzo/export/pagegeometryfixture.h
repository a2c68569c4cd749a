#ifndef CV_TEST_PAGEGEOMETRYFIXTURE_H
#define CV_TEST_PAGEGEOMETRYFIXTURE_H

// Exported pages of realistic scores read back shape by shape: each shape
// tied to the laid-out element that drew it, the staves found from the
// staff lines, and the scores that the checks of every page run on. The
// suite's files share the namespace tst_pagegeometry.

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <memory>

#include <QBuffer>
#include <QPainter>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "notes/beam.h"
#include "core/canzo.h"
#include "notes/chord.h"
#include "file/fileerror.h"
#include "export/exportstateguard.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "model/page.h"
#include "model/staff.h"
#include "svgcheck.h"
#include "export/svggenerator.h"
#include "model/system.h"
#include "testutil.h"
#include "canzo/windowtest.h"

namespace tst_pagegeometry {

using namespace Cv;
using CvTest::SvgShape;

// The shapes of an exported page in drawing order, and its size.
struct PageMarks {
    QSizeF size;
    QList<SvgShape> marks;
};

inline PageMarks readPageMarks(const QString& path)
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

inline const System* systemOf(const Element* e)
{
    for (const Element* p = e; p; p = p->parent()) {
        if (p->type() == ElementType::SYSTEM) {
            return static_cast<const System*>(p);
        }
    }
    return nullptr;
}

inline QString describe(const Element* e, const QRectF& box)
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
inline int shapesOf(Element* e)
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
inline void mapPage(Score* score, ExportedPage& ep)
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

inline bool hasNear(const QList<double>& xs, double x, double tolerance)
{
    return std::any_of(xs.begin(), xs.end(), [&](double v) { return qAbs(v - x) <= tolerance; });
}

// A beam whose chords are drawn on two staves: the staves it joins, by index.
inline std::pair<int, int> beamStaves(const Beam* beam)
{
    int lo = 1000;
    int hi = -1;
    for (const ChordRest* cr : beam->elements()) {
        lo = std::min(lo, cr->vStaffIdx());
        hi = std::max(hi, cr->vStaffIdx());
    }
    return { lo, hi };
}

}  // namespace tst_pagegeometry

#endif
