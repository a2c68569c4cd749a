// Pages as SVG documents: staff lines first, merged per system where they
// run through, then every element announced by its type.

#include <algorithm>

#include <QColor>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>

#include "appglobals.h"
#include "file/scorefiles.h"
#include "core/canzo.h"
#include "exportstateguard.h"
#include "file/filebatchwriter.h"
#include "model/measure.h"
#include "notes/note.h"
#include "model/page.h"
#include "model/score.h"
#include "symbols/scorefont.h"
#include "model/staff.h"
#include "model/stafflines.h"
#include "svggenerator.h"
#include "model/system.h"

namespace Cv {

namespace {

// Staff j of the system as one line set when every measure base of the
// system is a measure showing the staff, else measure by measure.
void drawSystemStaffLines(QPainter* painter, SvgGenerator* gen, const System* system, int j)
{
    const Measure* first = system->firstMeasure();
    const Measure* last = first;
    bool whole = true;
    for (const MeasureBase* mb = first; mb; mb = system->nextMeasure(mb)) {
        if (!mb->isMeasure() || !static_cast<const Measure*>(mb)->visible(j)) {
            whole = false;
            break;
        }
        last = static_cast<const Measure*>(mb);
    }
    if (whole) {
        StaffLines lines(*first->staffLines(j));
        const StaffLines* end = last->staffLines(j);
        const double x = end->bbox().x() + end->bbox().width() + end->pagePos().x() - lines.pagePos().x();
        std::vector<QLineF> l = lines.lines();
        for (QLineF& line : l) {
            line.setP2(QPointF(x, line.y2()));
        }
        lines.setLines(l);
        gen->setElement(&lines);
        paintAtPagePos(painter, &lines);
        return;
    }
    for (const MeasureBase* mb = first; mb; mb = system->nextMeasure(mb)) {
        if (mb->isMeasure() && static_cast<const Measure*>(mb)->visible(j)) {
            const StaffLines* lines = static_cast<const Measure*>(mb)->staffLines(j);
            gen->setElement(lines);
            paintAtPagePos(painter, lines);
        }
    }
}

// The paint state of an SVG export, set while the guard keeps the old one.
void setSvgPaintState(Score* score)
{
    score->setPrinting(true);
    Canzo::pdfPrinting = true;
    Canzo::svgPrinting = true;
    Canzo::pixelRatio = DPI / SvgGenerator().logicalDpiX();
}

// Fills what drawing the pages fills on first use, so that threads drawing
// pages of the score at once only read what they share.
void prepareConcurrentDrawing(Score* score)
{
    ScoreFont::prepareConcurrentPrinting();
    score->tick2measure(score->endTick());
}

// The page as an SVG document into device, in the paint state set; false
// with the reason in *error when the device cannot be written. Pages of
// one score without colours may be drawn at once on several threads once
// prepareConcurrentDrawing has run.
bool drawSvgPage(Score* score, QIODevice* device, int pageIndex, bool drawBackground,
                 const QHash<int, QColor>& noteColors, QString* error)
{
    const QString title = score->title();
    SvgGenerator gen;
    gen.setTitle(score->npages() < 2 ? title : QString("%1 (%2)").arg(title).arg(pageIndex + 1));
    gen.setOutputDevice(device);

    Page* page = score->pages().at(pageIndex);
    QRectF area = page->bbox();
    if (trimMargin >= 0) {
        const double m = trimMargin;
        area = page->tbbox().adjusted(-m, -m, m, m);
    }
    gen.setSize(QSize(int(area.width()), int(area.height())));
    gen.setViewBox(QRectF(0.0, 0.0, area.width(), area.height()));

    QPainter p;
    if (!p.begin(&gen)) {
        *error = QString("Cannot write SVG: %1").arg(device->errorString());
        return false;
    }
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    // a trimmed page of any score starts at the area's corner
    if (trimMargin >= 0) {
        p.translate(-area.topLeft());
    }
    // what lies off the page is not written (the engine writes no clip)
    p.setClipRect(area);
    if (drawBackground) {
        p.fillRect(area, Qt::white);
    }

    for (const System* system : page->systems()) {
        if (!system->firstMeasure()) {
            continue;
        }
        for (int j = 0; j < int(system->staves().size()); ++j) {
            const Staff* staff = score->staff(j);
            if (staff->invisible(Fraction(0, 1)) || !staff->show() || !system->staff(j)->show()) {
                continue;
            }
            drawSystemStaffLines(&p, &gen, system, j);
        }
    }

    // notes are numbered through the whole score
    int noteNumber = -1;
    if (!noteColors.isEmpty()) {
        for (int i = 0; i < pageIndex; ++i) {
            const QList<Element*> earlier = score->pages().at(i)->elements();
            noteNumber += int(std::count_if(earlier.begin(), earlier.end(),
                                            [](const Element* e) { return e->type() == ElementType::NOTE; }));
        }
    }
    QList<Element*> elements = page->elements();
    sortForDrawing(elements);
    for (Element* e : elements) {
        if (!e->visible() || e->type() == ElementType::STAFF_LINES) {
            continue;
        }
        gen.setElement(e);
        if (e->type() == ElementType::NOTE && !noteColors.isEmpty()) {
            // drawn in the given colour, which the note does not keep
            const QColor own = e->color();
            e->setColor(noteColors.value(++noteNumber, own));
            paintAtPagePos(&p, e);
            e->setColor(own);
        } else {
            paintAtPagePos(&p, e);
        }
    }

    if (!p.end()) {
        *error = QString("Cannot write SVG: %1").arg(device->errorString());
        return false;
    }
    return true;
}

}  // namespace

bool ScoreFiles::saveSvg(Score* score, QIODevice* device, int pageIndex, bool drawBackground,
                       const QHash<int, QColor>& noteColors)
{
    if (pageIndex < 0 || pageIndex >= score->npages()) {
        return false;
    }
    ExportStateGuard guard(score);
    setSvgPaintState(score);
    QString error;
    if (!drawSvgPage(score, device, pageIndex, drawBackground, noteColors, &error)) {
        Canzo::lastError = error;
        return false;
    }
    return true;
}

bool ScoreFiles::saveSvg(Score* score, const QString& path, const QHash<int, QColor>& noteColors,
                       SaveReplacePolicy* replacePolicy)
{
    // Pages are drawn at once on several threads where no question about a
    // file is asked in between and no coloured note is changed while drawn.
    const bool asks = !converterMode && !Canzo::noGui
                      && (!replacePolicy || (*replacePolicy != SaveReplacePolicy::REPLACE_ALL
                                             && *replacePolicy != SaveReplacePolicy::SKIP_ALL));
    // each thread starts fonts of its own, which a few hundred staff
    // measures drawn make up for; past two threads, every text drawn waits
    // on the font database's one lock, and the pages come no sooner for
    // the CPU time spent
    const int maxThreads = 2;
    const int staffMeasures = score->nmeasures() * score->nstaves();
    const int threads = asks || !noteColors.isEmpty()
                        ? 1
                        : std::min({ FileBatchWriter::usableCores(), maxThreads, score->npages(), staffMeasures / 400 });
    if (threads < 2) {
        return savePageFiles(score, path, "svg", replacePolicy, 1, [&](QIODevice* f, int page, QString* error) {
            ExportStateGuard guard(score);
            setSvgPaintState(score);
            return drawSvgPage(score, f, page, false, noteColors, error);
        });
    }
    ExportStateGuard guard(score);
    setSvgPaintState(score);
    prepareConcurrentDrawing(score);
    return savePageFiles(score, path, "svg", replacePolicy, threads, [&](QIODevice* f, int page, QString* error) {
        return drawSvgPage(score, f, page, false, noteColors, error);
    });
}

QHash<int, QColor> ScoreFiles::readNotesColors(const QString& path)
{
    QHash<int, QColor> colors;
    if (path.isEmpty()) {
        return colors;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return colors;
    }
    QByteArray bytes = f.readAll();
    const int zero = bytes.indexOf('\0');
    if (zero >= 0) {
        bytes.truncate(zero);
    }
    const QJsonDocument doc = QJsonDocument::fromJson(QString::fromLatin1(bytes).toUtf8());
    for (const QJsonValue& entry : doc.object().value("highlight").toArray()) {
        const QJsonObject o = entry.toObject();
        const QColor color(o.value("color").toString());
        if (!color.isValid()) {
            continue;
        }
        for (const QJsonValue& note : o.value("notes").toArray()) {
            if (note.isDouble()) {
                colors.insert(note.toInt(), color);
            }
        }
    }
    return colors;
}

}  // namespace Cv
