// The canvas of the chord symbols style editor. Canvas units are score
// units of the palette score; one uniform scale (the palette staff space
// times three per staff space) maps them to pixels, the origin (where the
// chord's text starts) a tenth of the width from the left and four fifths
// of the height from the top. The root's runs come first and are shown
// only; the runs after them are the description's own, and moving or
// deleting them rewrites its render list as SET and MOVE steps, MOVE in
// canvas units.

#include "harmonycanvas.h"

#include <algorithm>

#include <QAction>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

#include "appglobals.h"
#include "text/chordlist.h"
#include "core/canzo.h"
#include "symbols/fsymbol.h"
#include "text/harmony.h"
#include "model/masterscore.h"
#include "palette/palettecelliconengine.h"
#include "shortcut.h"
#include "file/xmlreader.h"

namespace Cv {

namespace {

// dragEnterEvent checks for this format and then reads the dragged element's XML from it.
constexpr const char* canvasSymbolMime = "application/cantovia/symbol";

// the chord symbol's tonal pitch class of C
constexpr int tpcOfC = 14;

}  // namespace

HarmonyCanvas::HarmonyCanvas(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setAcceptDrops(true);
    // Lets the canvas take the keyboard focus by click as well as by tab.
    setFocusPolicy(Qt::StrongFocus);
    // The action is shared with the rest of the program, so deleteAction checks for itself whether
    // it is meant. Without such an action the canvas simply has no delete key.
    if (QAction* a = getAction("delete")) {
        addAction(a);
        connect(a, &QAction::triggered, this, &HarmonyCanvas::deleteAction);
    }
    setTransform();
}

HarmonyCanvas::~HarmonyCanvas()
{
    // The canvas owns its runs and the symbol being dragged; the chord description and chord list
    // are only pointed to.
    clearSegments();
    delete _dragElement;
}

void HarmonyCanvas::clearSegments()
{
    // _segments and _tokens run in parallel, one token per run, so both are emptied together.
    // _moveElement points into the deleted runs and has to go with them.
    qDeleteAll(_segments);
    _segments.clear();
    _tokens.clear();
    _rootSegments = 0;
    _rootEnd = QPointF();
    _moveElement = nullptr;
    _edited = false;
}

void HarmonyCanvas::setTransform()
{
    const double m = PaletteCellIconEngine::paletteSpatium * _extraMag / gscore->spatium();
    // For a canvas of 400 by 200 pixels the origin lies at (40, 160). With m = 2, canvas point
    // (10, -5) lands on pixel (60, 150).
    _matrix = QTransform(m, 0.0, 0.0, m, width() * 0.1, height() * 0.8);
    // The inverse turns pointer positions into canvas units; it must be renewed with the matrix or
    // clicks would miss the runs.
    _imatrix = _matrix.inverted();
}

void HarmonyCanvas::setChordDescription(ChordDescription* cd, ChordList* cl)
{
    _chordDescription = cd;
    _chordList = cl;
    // Drops the old runs along with unsaved moves: updateChordDescription has to be called before
    // another description is set if they are to be kept.
    clearSegments();
    _fonts.clear();
    if (cl) {
        Harmony h(gscore);
        NoteSpellingType rootSpelling;
        NoteCaseType rootCase;
        NoteSpellingType bassSpelling;
        NoteCaseType bassCase;
        h.determineRootBaseSpelling(rootSpelling, rootCase, bassSpelling, bassCase);
        // the chord symbol's own fonts, as it renders them
        for (const ChordFont& cf : qAsConst(cl->fonts)) {
            QFont ff(h.font());
            // A factor on the chord symbol's own size: a 12 point font with mag 1.5 gives 18
            // points.
            ff.setPointSizeF(ff.pointSizeF() * cf.mag);
            if (!cf.family.isEmpty() && cf.family != QLatin1String("default")) {
                ff.setFamily(cf.family);
            }
            // One entry per chord font in the same order, because a symbol finds its font by
            // index.
            _fonts.append(ff);
        }
        if (_fonts.isEmpty()) {
            _fonts.append(h.font());
        }
        double x = 0.0;
        double y = 0.0;
        render(cl->renderListRoot, x, y, tpcOfC, rootSpelling, rootCase);
        // The border between the runs: those below it are the root's, those from it on belong to
        // the description.
        _rootSegments = _segments.size();
        // x and y now stand behind the root, where the description goes on. updateChordDescription
        // measures its first step from this point.
        _rootEnd = QPointF(x, y);
        if (cd) {
            render(cd->renderList, x, y, tpcOfC, bassSpelling, bassCase);
        }
    }
    delete _dragElement;
    _dragElement = nullptr;
    update();
}

void HarmonyCanvas::render(const QList<RenderAction>& rl, double& x, double& y, int tpc, NoteSpellingType spelling,
                           NoteCaseType noteCase)
{
    // The first font serves plain text and any symbol whose font index is out of range.
    const QFont base = _fonts.value(0, font());
    // a run of the symbol of that name in its font, else of the text itself
    const auto appendRun = [&](const QString& name, const QString& text) {
        const ChordSymbol cs = _chordList ? _chordList->symbol(name) : ChordSymbol();
        auto ts = new TextSegment(cs.isValid() ? cs.value : text, cs.isValid() ? _fonts.value(cs.fontIdx, base) : base,
                                  x, y);
        _segments.append(ts);
        // The name is kept, not the text shown, so that a SET written back finds the symbol again.
        _tokens.append(name);
        x += ts->width();
    };
    // Local to the call, so a position pushed in the root's list cannot be popped in the
    // description's.
    QList<QPointF> stack;
    for (const RenderAction& a : rl) {
        switch (a.type) {
        case RenderActionType::SET:
            appendRun(a.text, a.text);
            break;
        case RenderActionType::MOVE:
            x += a.movex;
            y += a.movey;
            break;
        case RenderActionType::PUSH:
            stack.append(QPointF(x, y));
            break;
        case RenderActionType::POP:
            // A POP without a matching PUSH is passed over and leaves the position as it is.
            if (!stack.isEmpty()) {
                const QPointF p = stack.takeLast();
                x = p.x();
                y = p.y();
            }
            break;
        case RenderActionType::NOTE: {
            QString c;
            AccidentalVal acc;
            tpc2name(tpc, spelling, noteCase, c, acc);
            const QString name = QStringLiteral("note") + c;
            // For a note name C the token is noteC if the chord list has such a symbol, else plain
            // C.
            appendRun(_chordList && _chordList->symbol(name).isValid() ? name : c, c);
            break;
        }
        case RenderActionType::ACCIDENTAL: {
            QString c;
            QString acc;
            tpc2name(tpc, spelling, noteCase, c, acc, false);
            // A note without accidental adds no run, so the next one follows directly.
            if (!acc.isEmpty()) {
                const QString name = QStringLiteral("accidental") + acc;
                appendRun(_chordList && _chordList->symbol(name).isValid() ? name : acc, acc);
            }
            break;
        }
        }
    }
}

void HarmonyCanvas::updateChordDescription()
{
    if (!_chordDescription) {
        return;
    }
    QList<RenderAction>& rl = _chordDescription->renderList;
    // a list with steps the runs cannot tell stays as it is unless edited
    const bool plain = std::all_of(rl.cbegin(), rl.cend(), [](const RenderAction& a) {
        return a.type == RenderActionType::SET || a.type == RenderActionType::MOVE;
    });
    // Rewriting would flatten steps such as PUSH, POP or NOTE into SET and MOVE, so it is done
    // only after the user has changed something.
    if (!plain && !_edited) {
        return;
    }
    rl.clear();
    // the description goes on where the root ends
    double x = _rootEnd.x();
    double y = _rootEnd.y();
    for (int i = _rootSegments; i < _segments.size(); ++i) {
        const TextSegment* ts = _segments[i];
        if (i > 0) {
            const double dx = ts->x - x;
            const double dy = ts->y - y;
            // A step is written only where a run does not start at the end of the one before. If
            // that run ends at (10, 0) and this one starts at (12, -3), the list gets MOVE 2, -3.
            if (dx != 0.0 || dy != 0.0) {
                RenderAction m(RenderActionType::MOVE);
                m.movex = dx;
                m.movey = dy;
                rl.append(m);
            }
        }
        RenderAction s(RenderActionType::SET);
        s.text = _tokens[i];
        rl.append(s);
        x = ts->x + ts->width();
        y = ts->y;
    }
    _chordDescription->exportOk = true;
}

void HarmonyCanvas::deleteAction()
{
    // the action is the window's too: a hidden editor keeps its runs
    const int i = _segments.indexOf(_moveElement);
    if (i < 0 || !isVisible()) {
        return;
    }
    delete _segments.takeAt(i);
    _tokens.removeAt(i);
    // Keeps the border in place: with two root runs, deleting run 1 leaves one, and the
    // description's first run moves from index 2 to 1.
    if (i < _rootSegments) {
        --_rootSegments;
    }
    _moveElement = nullptr;
    _edited = true;
    update();
}

void HarmonyCanvas::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    if (!_chordDescription) {
        return;
    }
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    // Computed at each paint, since the score's staff space enters the scale and may differ from
    // last time.
    setTransform();
    p.setWorldTransform(_matrix);
    // The visible area in canvas units, so the two axes through the origin reach from edge to edge
    // at any scale.
    const QRectF r = _imatrix.mapRect(QRectF(rect()));
    p.setPen(QPen(Qt::darkGray));
    p.drawLine(QLineF(int(r.left()), 0.0, int(r.right()), 0.0));
    p.drawLine(QLineF(0.0, int(r.top()), 0.0, int(r.bottom())));
    for (int i = 0; i < _segments.size(); ++i) {
        const TextSegment* ts = _segments[i];
        QFont f(ts->font);
        // Qt gives -1 as point size for a font set in pixels, so such a font is scaled by its
        // pixel size, never below 1.
        if (f.pointSizeF() > 0.0) {
            f.setPointSizeF(f.pointSizeF() * Canzo::pixelRatio);
        } else {
            f.setPixelSize(std::max(1, int(f.pixelSize() * Canzo::pixelRatio)));
        }
        p.setFont(f);
        p.setPen(ts->select ? QColor(Qt::blue) : palette().color(QPalette::Text));
        // Drawn at whole canvas units, while the run keeps its exact position for the render list.
        p.drawText(QPointF(int(ts->x), int(ts->y)), ts->text);
    }
    if (_dragElement && _dragElement->type() == ElementType::FSYMBOL) {
        const auto fs = static_cast<const FSymbol*>(_dragElement);
        p.setPen(QPen(Qt::yellow));
        p.drawText(_dragElement->pos(), fs->toString());
    }
}

void HarmonyCanvas::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // pointer positions map right before the next paint
    setTransform();
}

void HarmonyCanvas::mousePressEvent(QMouseEvent* event)
{
    _startMove = toCanvas(event->localPos());
    _moveElement = nullptr;
    for (TextSegment* ts : qAsConst(_segments)) {
        // A run's box is relative to its own start, hence the shift. Where boxes overlap, the last
        // run hit is the one that moves; a click beside all runs clears the selection.
        ts->select = ts->boundingRect().translated(ts->x, ts->y).contains(_startMove);
        if (ts->select) {
            _moveElement = ts;
        }
    }
    update();
}

void HarmonyCanvas::mouseMoveEvent(QMouseEvent* event)
{
    if (!_moveElement) {
        return;
    }
    const QPointF p = toCanvas(event->localPos());
    const QPointF d = p - _startMove;
    _moveElement->x += d.x();
    _moveElement->y += d.y();
    // The next event measures from here; otherwise the distance already covered would be added
    // again.
    _startMove = p;
    _edited = true;
    update();
}

void HarmonyCanvas::dragEnterEvent(QDragEnterEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (!data->hasFormat(canvasSymbolMime)) {
        return;
    }
    XmlReader e(data->data(canvasSymbolMime));
    QPointF dragOffset;
    Fraction duration;
    // readType reads the element's opening data, and el->read below goes on from there with the
    // same reader, so the order matters.
    if (Element::readType(e, &dragOffset, &duration) != ElementType::FSYMBOL) {
        return;
    }
    event->acceptProposedAction();
    Element* el = Element::create(ElementType::FSYMBOL, gscore);
    el->read(e);
    el->layout();
    // Frees a symbol left over from an earlier drag.
    delete _dragElement;
    _dragElement = el;
}

void HarmonyCanvas::dragMoveEvent(QDragMoveEvent* event)
{
    event->acceptProposedAction();
    if (_dragElement && _dragElement->type() == ElementType::FSYMBOL) {
        // Pointer pixels become canvas units, rounded to whole ones.
        _dragElement->setPos(_imatrix.map(QPointF(event->pos())).toPoint());
        update();
    }
}

void HarmonyCanvas::dragLeaveEvent(QDragLeaveEvent*)
{
    // The preview goes with the pointer; a new dragEnterEvent reads the symbol again.
    delete _dragElement;
    _dragElement = nullptr;
    update();
}

}  // namespace Cv
