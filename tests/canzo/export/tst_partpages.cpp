// The pages of a score and of each of its part scores as the export writes
// them, read back shape by shape: everything inside the page and its
// margins, every staff printed, header texts apart.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <QDirIterator>
#include <QSet>
#include <QTemporaryDir>

#include <iostream>

#include "cantovia.h"
#include "converter/batch.h"
#include "model/excerpt.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "model/measurebase.h"
#include "model/page.h"
#include "model/part.h"
#include "model/staff.h"
#include "svgboxes.h"
#include "svgcheck.h"
#include "model/system.h"
#include "testutil.h"
#include "canzo/windowtest.h"

namespace tst_partpages {

using namespace Cv;
using CvTest::SvgShape;

QString boxText(const QRectF& r)
{
    return QString("x %1..%2 y %3..%4").arg(r.left(), 0, 'f', 0).arg(r.right(), 0, 'f', 0).arg(r.top(), 0, 'f', 0)
        .arg(r.bottom(), 0, 'f', 0);
}

// Shapes of a page that lie outside it, or with margins left or right of
// its margins by more than a quarter space.
QStringList outsideFaults(const QList<SvgShape>& shapes, const Page* page, double sp, bool margins = true)
{
    QStringList faults;
    const double left = page->lm() - 0.25 * sp;
    const double right = page->width() - page->rm() + 0.25 * sp;
    for (const SvgShape& s : shapes) {
        if (s.cls == "Page" || s.white()) {
            continue;
        }
        const QRectF& b = s.box;
        if (b.left() < -0.5 || b.top() < -0.5 || b.right() > page->width() + 0.5 || b.bottom() > page->height() + 0.5) {
            faults << QString("%1 off the page at %2").arg(s.cls, boxText(s.box));
        } else if (margins && (s.box.left() < left || s.box.right() > right)) {
            faults << QString("%1 past the margin at %2").arg(s.cls, boxText(s.box));
        }
    }
    return faults;
}

// How many staves the page prints: the staff lines found at distinct
// heights, those less than two spaces apart counted as one staff.
int printedStaves(const QList<SvgShape>& shapes, double sp)
{
    QList<double> ys;
    for (const SvgShape& s : shapes) {
        if (s.cls == "StaffLines" && s.isHorizontalLine()) {
            ys.append(s.points[0].y());
        }
    }
    std::sort(ys.begin(), ys.end());
    int staves = 0;
    for (int i = 0; i < ys.size(); ++i) {
        if (i == 0 || ys[i] - ys[i - 1] > 2.0 * sp) {
            ++staves;
        }
    }
    return staves;
}

// The staves the layout shows on the page, over all its systems.
int shownStaves(const Page* page)
{
    int n = 0;
    for (const System* s : page->systems()) {
        for (const SysStaff* ss : s->staves()) {
            n += ss->show();
        }
    }
    return n;
}

class PartPages : public CvTest::WindowTest
{
protected:
    MasterScore* open(const QString& file)
    {
        MasterScore* score = window->openScore(QString(GUITARPRO_CORPUS_DIR) + "/" + file);
        EXPECT_NE(score, nullptr) << qPrintable(file);
        if (score) {
            score->doLayout();
            for (Excerpt* e : score->excerpts()) {
                e->partScore()->doLayout();
            }
        }
        return score;
    }

    // The score and each part score, with a name for messages.
    static QList<QPair<QString, Score*>> scoresOf(MasterScore* master)
    {
        QList<QPair<QString, Score*>> all { { "score", master } };
        for (Excerpt* e : master->excerpts()) {
            all.append({ QString("part \"%1\"").arg(e->title()), e->partScore() });
        }
        return all;
    }

    QList<SvgShape> page(Score* score, int index)
    {
        return CvTest::exportedPage(window.get(), score, index, pages.filePath("page.svg"));
    }

    QTemporaryDir pages;
};

// A bar of many notes wider than the line even at the smallest staff size
// an import gets is squeezed into it, in the score and in its part.
TEST_F(PartPages, BarsWiderThanTheLineStayWithinTheMargins)
{
    MasterScore* score = open("guitarpro4/notes.gp4");
    ASSERT_NE(score, nullptr);
    ASSERT_FALSE(score->excerpts().isEmpty());
    for (const auto& [name, s] : scoresOf(score)) {
        const double lineWidth = s->styleD(Sid::pagePrintableWidth) * DPI;
        EXPECT_TRUE(std::any_of(s->systems().begin(), s->systems().end(),
                                [&](const System* sys) { return sys->naturalWidth() > 1.2 * lineWidth; }))
            << qPrintable(name) << ": no line was squeezed";
        for (int i = 0; i < s->npages(); ++i) {
            const QStringList faults = outsideFaults(page(s, i), s->pages().at(i), s->spatium());
            EXPECT_TRUE(faults.isEmpty()) << qPrintable(name) << " page " << i + 1 << ": " << faults.size()
                                          << " faults, first ones:\n"
                                          << qPrintable(faults.mid(0, 8).join("\n"));
        }
    }
}

// The part's name, the title, subtitles and composer of a title frame do
// not print over one another, and a long mark at the start of the first
// line begins inside the page's margin.
TEST_F(PartPages, HeaderTextsStandApartInsideTheMargins)
{
    for (const char* file : { "guitarpro5/nightwish.gp5", "visual/full-song.gp" }) {
        MasterScore* score = open(file);
        ASSERT_NE(score, nullptr);
        for (const auto& [name, s] : scoresOf(score)) {
            const QList<SvgShape> shapes = page(s, 0);
            const Page* first = s->pages().front();
            const double sp = s->spatium();
            // the frame's texts: the text shapes above the first staff
            double staffTop = first->height();
            for (const SvgShape& sh : shapes) {
                if (sh.cls == "StaffLines") {
                    staffTop = std::min(staffTop, sh.box.top());
                }
            }
            QList<SvgShape> texts;
            for (const SvgShape& sh : CvTest::shapesOfClass(shapes, "Text")) {
                if (sh.box.bottom() < staffTop) {
                    texts.append(sh);
                }
            }
            // glyphs of different texts that meet by more than a tenth of a space,
            // or stand side by side on one line closer than a space (read as
            // one line: "Timpani/BrassThe crow")
            int over = 0;
            int beside = 0;
            for (int a = 0; a < texts.size(); ++a) {
                for (int b = a + 1; b < texts.size(); ++b) {
                    for (const QRectF& g : texts[a].parts) {
                        for (const QRectF& h : texts[b].parts) {
                            over += CvTest::boxesOverlap(g, h, 0.1 * sp);
                            const bool oneLine = std::min(g.bottom(), h.bottom()) - std::max(g.top(), h.top()) > 0.1 * sp;
                            const double apart = std::max(g.left(), h.left()) - std::min(g.right(), h.right());
                            beside += oneLine && apart < sp;
                        }
                    }
                }
            }
            EXPECT_EQ(over, 0) << file << " " << qPrintable(name) << ": header glyphs over one another";
            EXPECT_EQ(beside, 0) << file << " " << qPrintable(name) << ": header texts side by side on one line";
            QStringList faults;
            for (const QString& f : outsideFaults(shapes, first, sp)) {
                if (f.startsWith("RehearsalMark") || f.startsWith("Text")) {
                    faults << f;
                }
            }
            EXPECT_TRUE(faults.isEmpty()) << file << " " << qPrintable(name) << ":\n" << qPrintable(faults.join("\n"));
        }
    }
}

// Every staff of each part of the master has a linked copy in the part
// score; the parts' file names that repeat.
QStringList partFaults(const MasterScore* master)
{
    QStringList faults;
    QSet<QString> names;
    for (const Excerpt* e : master->excerpts()) {
        const Score* part = e->partScore();
        names.insert(Cantovia::partFilename(part));
        for (const Part* p : e->parts()) {
            for (const Staff* ms : p->staves()) {
                const QList<Staff*> linked = ms->staffList();
                const bool copied = std::any_of(linked.begin(), linked.end(), [part](const Staff* s) {
                    return s->score() == part;
                });
                if (!copied) {
                    faults << QString("part \"%1\" lacks staff %2 of the score").arg(e->title()).arg(ms->idx() + 1);
                }
            }
        }
    }
    if (names.size() != master->excerpts().size()) {
        faults << QString("%1 part files for %2 parts").arg(names.size()).arg(master->excerpts().size());
    }
    return faults;
}

// An ensemble of n one-staff parts, eight measures of quarter notes.
QString ensembleXml(int n)
{
    QStringList names;
    for (int i = 1; i <= n; ++i) {
        names << QString("Player %1").arg(i);
    }
    QString xml = CvTest::scoreXml(names, false, QString("Ensemble of %1").arg(n));
    QString measure = "<Measure><voice>";
    for (int q = 0; q < 4; ++q) {
        measure += "<Chord><durationType>quarter</durationType><Note><pitch>67</pitch><tpc>15</tpc></Note></Chord>";
    }
    measure += "</voice></Measure>";
    QString rest;
    for (int m = 1; m < 8; ++m) {
        rest += measure;
    }
    xml.replace("<Rest><durationType>measure</durationType><duration>4/4</duration></Rest></voice></Measure>",
                "<Rest><durationType>measure</durationType><duration>4/4</duration></Rest></voice></Measure>" + rest);
    return xml;
}

// Empty bars of a part gather into multimeasure rests, as a part's style
// asks: the Pipe part of nightwish.gp5 rests in bars 1-45 and 46-59, each
// run one wide rest on the notation staff and on the tablature. The parts
// of multibar-rest.gp (a file asking for them, of one bar) have them on.
TEST_F(PartPages, EmptyBarsOfAPartGatherIntoMultimeasureRests)
{
    struct Run {
        int fromBar;
        int bars;
    };
    const struct {
        const char* file;
        const char* part;
        QList<Run> runs;
    } files[] = { { "guitarpro5/nightwish.gp5", "Pipe", { { 1, 45 }, { 46, 14 } } },
                  { "guitarpro8/multibar-rest.gp", nullptr, {} } };
    for (const auto& f : files) {
        SCOPED_TRACE(f.file);
        MasterScore* score = open(f.file);
        ASSERT_NE(score, nullptr);
        int parts = 0;
        for (Excerpt* e : score->excerpts()) {
            if (f.part && e->title() != f.part) {
                continue;
            }
            ++parts;
            Score* s = e->partScore();
            EXPECT_TRUE(s->styleB(Sid::createMultiMeasureRests)) << qPrintable(e->title());
            if (f.runs.isEmpty()) {
                continue;
            }
            int found = 0;
            for (Measure* m = s->firstMeasure(); m; m = m->nextMeasure()) {
                const Measure* rest = m->mmRest();
                for (const Run& r : f.runs) {
                    if (m->no() + 1 == r.fromBar) {
                        ASSERT_NE(rest, nullptr) << "bar " << r.fromBar;
                        EXPECT_EQ(rest->mmRestCount(), r.bars) << "bar " << r.fromBar;
                        ++found;
                    }
                }
            }
            EXPECT_EQ(found, f.runs.size());
            const double sp = s->spatium();
            int wideRests = 0;
            for (int i = 0; i < s->npages(); ++i) {
                for (const SvgShape& r : CvTest::shapesOfClass(page(s, i), "Rest")) {
                    wideRests += r.box.width() > 3.0 * sp;
                }
            }
            // each run on both staves of the part
            EXPECT_GE(wideRests, 2 * f.runs.size()) << qPrintable(e->title());
        }
        EXPECT_GT(parts, 0);
    }
}

// Each Guitar Pro file of the shared set and generated ensembles up to more
// staves than a page holds at the usual size, the score and every part
// score: every element inside its page, the first page as written printing
// every staff the layout shows and nothing off the page, every staff of a
// part in its part score, a file per part.
TEST_F(PartPages, EveryStaffOfScoreAndPartsPrintedInsideThePages)
{
    QStringList files;
    for (QDirIterator i(GUITARPRO_CORPUS_DIR, { "*.gp", "*.gp3", "*.gp4", "*.gp5", "*.gpx", "*.gtp" }, QDir::Files,
                        QDirIterator::Subdirectories);
         i.hasNext();) {
        files << i.next();
    }
    files.sort();
    ASSERT_GT(files.size(), 200);
    for (int n : { 8, 16, 24, 32 }) {
        const QString f = path(QString("ensemble-%1.cvcx").arg(n));
        ASSERT_TRUE(CvTest::writeText(f, ensembleXml(n)));
        files << f;
    }
    files = CvTest::testShare(files);
    int scores = 0;
    int pagesSeen = 0;
    int faultCount = 0;
    for (const QString& file : files) {
        std::unique_ptr<MasterScore> master(window->readScore(file));
        if (!master) {
            ADD_FAILURE() << "not read: " << qPrintable(file);
            continue;
        }
        master->setLayoutMode(LayoutMode::PAGE);
        createMissingPartScores(master.get(), false);
        QStringList faults = partFaults(master.get());
        QList<QPair<QString, Score*>> all { { "score", master.get() } };
        for (Excerpt* e : master->excerpts()) {
            all.append({ QString("part \"%1\"").arg(e->title()), e->partScore() });
        }
        for (const auto& [name, s] : all) {
            s->doLayout();
            ++scores;
            const double sp = s->spatium();
            for (Page* p : s->pages()) {
                ++pagesSeen;
                const QRectF sheet(-0.5, -0.5, p->width() + 1.0, p->height() + 1.0);
                for (Element* e : p->elements()) {
                    const QRectF r = e->pageBoundingRect();
                    if (e->type() == ElementType::PAGE || !e->visible() || r.isNull()) {
                        continue;
                    }
                    if (r.left() < sheet.left() || r.top() < sheet.top() || r.right() > sheet.right()
                        || r.bottom() > sheet.bottom()) {
                        faults << QString("%1 page %2: %3 off the page at %4")
                                      .arg(name).arg(p->no() + 1).arg(QString(e->name()), boxText(r));
                    }
                }
            }
            if (s->pages().isEmpty()) {
                continue;
            }
            const QList<SvgShape> shapes = page(s, 0);
            const Page* first = s->pages().front();
            const int printed = printedStaves(shapes, sp);
            if (printed != shownStaves(first)) {
                faults << QString("%1 page 1: %2 staves printed, %3 laid out").arg(name).arg(printed).arg(shownStaves(first));
            }
            for (const QString& f : outsideFaults(shapes, first, sp, false)) {
                faults << QString("%1 page 1: %2").arg(name, f);
            }
        }
        faultCount += faults.size();
        EXPECT_TRUE(faults.isEmpty()) << qPrintable(file) << ": " << faults.size() << " faults, first ones:\n"
                                      << qPrintable(faults.mid(0, 6).join("\n"));
    }
    std::cout << files.size() << " files, " << scores << " scores and part scores, " << pagesSeen << " pages, "
              << faultCount << " faults" << std::endl;
}

}  // namespace tst_partpages
