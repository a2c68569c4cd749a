// The score view: construction, attachment to a score and the small
// operations of the view interface.

#include "scoreview.h"

#include <cmath>

#include <QAction>
#include <QTimer>

#include "appglobals.h"
#include "cantovia.h"
#include "timeline/navigator.h"
#include "core/canzo.h"
#include "continuouspanel.h"
#include "edit/elementgroup.h"
#include "edit/lasso.h"
#include "model/measure.h"
#include "model/movements.h"
#include "positioncursor.h"
#include "prefs/preferences.h"
#include "frames/box.h"
#include "model/score.h"
#include "seq.h"
#include "edit/shadownote.h"
#include "shortcut.h"
#include "zoombox.h"

namespace Cv {

// Builds the view and its helpers without attaching a score; setScore does that and also makes the
// shadow note.
ScoreView::ScoreView(QWidget* parent) : QWidget(parent), editData(this)
{
    setObjectName("scoreview");
    setStatusTip("scoreview");
    setAcceptDrops(true);
    // Qt no longer clears the widget before a paint event, so painting has to cover every pixel of
    // the region asked for. With WA_StaticContents below, enlarging the widget repaints only the
    // newly exposed part.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_InputMethodEnabled);
    setAttribute(Qt::WA_KeyCompression);
    setAttribute(Qt::WA_StaticContents);
    setFocusPolicy(Qt::ClickFocus);
    setAutoFillBackground(false);

    realtimeTimer = new QTimer(this);
    realtimeTimer->setTimerType(Qt::PreciseTimer);
    connect(realtimeTimer, &QTimer::timeout, this, &ScoreView::triggerCmdRealtimeAdvance);
    extendNoteTimer = new QTimer(this);
    extendNoteTimer->setTimerType(Qt::PreciseTimer);
    extendNoteTimer->setSingleShot(true);
    connect(extendNoteTimer, &QTimer::timeout, this, &ScoreView::extendCurrentNote);

    setContextMenuPolicy(Qt::DefaultContextMenu);

    const ZoomState zoom = ZoomBox::getDefaultLogicalZoom();
    logicalZoomIndex = zoom.index;
    _logicalZoom = zoom.level;
    const double dpi = canzo ? canzo->physicalDotsPerInch() : 96.0;
    // DPI is the number of canvas units to an inch. At zoom level 2.0 on a 96 dpi screen, one
    // canvas inch covers 192 pixels.
    setMatrix(QTransform::fromScale(zoom.level * dpi / DPI, zoom.level * dpi / DPI));

    editData.curGrip = NO_GRIP;
    editData.grips = 0;
    editData.element = nullptr;

    lasso = new Lasso(score());

    positionCursor = new PositionCursor(this);
    positionCursor->setType(CursorType::POSITION);
    controlCursor = new PositionCursor(this);
    controlCursor->setType(CursorType::POSITION);
    controlCursor->setVisible(preferences.getBool("smoothPan/cursor/visible"));

    smoothPanSettings.loadFromPreferences();
    panSpeed = smoothPanSettings.baseSpeed;

    continuousPanel = new ContinuousPanel(this);
    continuousPanel->setActive(true);
    loopInCursor = new PositionCursor(this);
    loopInCursor->setType(CursorType::LOOP_IN);
    loopOutCursor = new PositionCursor(this);
    loopOutCursor->setType(CursorType::LOOP_OUT);

    // Everything made above exists in converter mode too, because setScore uses the lasso, the
    // panel and the loop cursors without testing them. Only the interactive parts below are left
    // out.
    if (converterMode) {
        return;
    }
    grabGesture(Qt::PinchGesture);
    if (Canzo::debugMode) {
        setAttribute(Qt::WA_MouseTracking);
    }
    if (preferences.getBool("ui/canvas/background/useColor")) {
        setBackground(Canzo::bgColor);
    } else {
        setBackground(new QPixmap(preferences.getString("ui/canvas/background/wallpaper")));
    }
    if (preferences.getBool("ui/canvas/foreground/useColor")) {
        setForeground(preferences.getColor("ui/canvas/foreground/color"));
    } else {
        setForeground(new QPixmap(preferences.getString("ui/canvas/foreground/wallpaper")));
    }
    if (QAction* loop = getAction("loop")) {
        connect(loop, &QAction::toggled, this, &ScoreView::loopToggled);
    }
    if (seq) {
        connect(seq, &Seq::stopped, this, &ScoreView::seqStopped);
    }
}

ScoreView::~ScoreView()
{
    // a score deleted first has no lists left
    if (score() && Score::validScores.count(score())) {
        // Mirrors setScore: a view of a master score is registered with each of its movements, any
        // other score holds the view itself.
        if (score()->isMaster()) {
            for (MasterScore* ms : *score()->movements()) {
                ms->removeViewer(this);
            }
        } else {
            score()->removeViewer(this);
        }
        // the records of an edit still open when the view goes
        editData.clearData();
    }
    // Some of these may still be null, such as the shadow note when setScore never ran; deleting
    // null does nothing. The two timers are children of the widget and go with it.
    delete editData.dropElement;
    delete lasso;
    delete foto;
    delete positionCursor;
    delete controlCursor;
    delete continuousPanel;
    delete loopInCursor;
    delete loopOutCursor;
    delete bgPixmap;
    delete fgPixmap;
    delete shadowNote;
    for (ElementGroup* g : dragGroups) {
        delete g;
    }
}

// Moves the view from its old score to s, which may be null. The old score is released before
// _score changes, since score() has to return the old one until then.
void ScoreView::setScore(Score* s)
{
    if (Score* old = score()) {
        if (old->isMaster()) {
            for (MasterScore* ms : *old->movements()) {
                ms->removeViewer(this);
            }
        } else {
            old->removeViewer(this);
        }
        disconnect(old, &Score::posChanged, this, &ScoreView::posChanged);
    }
    _score = s;
    pagePicture.clear();
    if (s) {
        if (s->isMaster()) {
            for (MasterScore* ms : *s->movements()) {
                ms->addViewer(this);
            }
        } else {
            s->addViewer(this);
        }
    }
    // Made at the first call and kept from then on; later calls only point it at the new score.
    if (!shadowNote) {
        shadowNote = new ShadowNote(score());
        shadowNote->setVisible(false);
    } else {
        shadowNote->setScore(score());
    }
    lasso->setScore(s);
    continuousPanel->setScore(score());
    if (!s) {
        return;
    }
    loopInCursor->move(s->masterScore()->pos(POS::LEFT));
    loopOutCursor->move(s->masterScore()->pos(POS::RIGHT));
    // The action may have been switched on before this score arrived, so its present state is
    // applied here instead of waiting for the next toggle.
    const QAction* loop = getAction("loop");
    loopToggled(loop && loop->isChecked());
    connect(s, &Score::posChanged, this, &ScoreView::posChanged, Qt::UniqueConnection);
    // This connects the view to itself and is not undone when the score changes. Without
    // UniqueConnection each setScore would add one more call per signal.
    connect(this, &ScoreView::viewRectChanged, this, &ScoreView::updateContinuousPanel, Qt::UniqueConnection);
}

// The pixel of a canvas value: nearest, halves upward.
static int roundPixel(double v)
{
    // floor rather than a plain cast, which would round towards zero: -0.7 gives -1 here, whereas
    // a cast of -0.2 would give 0.
    return int(std::floor(v + 0.5));
}

void ScoreView::dataChanged(const QRectF& r)
{
    // every pixel the rectangle reaches into, with a frame's outline around
    // it, and one more all round: an element's antialiased edge lies in
    // pixels it covers only in part, and a glyph is drawn at a position
    // rounded to the pixel, up to half a pixel beyond its box
    const double reach = score() ? Box::outlineReach(score()) : 0.0;
    // The outline reach is added in canvas units, so it grows with the zoom; the last pixel is
    // added after mapping. With no reach and a scale of 1, an extent from 10.3 to 20.6 repaints
    // pixels 9 to 21.
    update(matrix.mapRect(r.adjusted(-reach, -reach, reach, reach)).toAlignedRect().adjusted(-1, -1, 1, 1));
}

void ScoreView::repaintCursorRect(const QRectF& r)
{
    const QRectF m = matrix.mapRect(r);
    // Both corners of the rectangle count as part of it: a left edge at 10 and a width of 5 give
    // pixels 9 to 15, one extra on each side.
    const int left = roundPixel(m.left());
    const int top = roundPixel(m.top());
    // the cursors lie over the pages' picture, which stays
    QWidget::update(QRect(QPoint(left - 1, top - 1), QPoint(left + roundPixel(m.width()), top + roundPixel(m.height()))));
}

void ScoreView::layoutChanged()
{
    // the pages may have changed without a repaint asked for
    pagePicture.clear();
    if (!score()) {
        return;
    }
    MasterScore* ms = score()->masterScore();
    loopInCursor->move(ms->pos(POS::LEFT));
    if (const Measure* last = score()->lastMeasure()) {
        const Fraction end = last->tick() + last->ticks();
        // A score that has become shorter pulls the right loop mark back to its end. This comes
        // before loopOutCursor moves, so the cursor takes the corrected position.
        if (ms->pos(POS::RIGHT) > end) {
            ms->setPos(POS::RIGHT, end);
        }
    }
    loopOutCursor->move(ms->pos(POS::RIGHT));
    if (canzo) {
        if (auto nav = qobject_cast<Navigator*>(canzo->navigator())) {
            nav->layoutChanged();
        }
    }
}

void ScoreView::startNoteEntryMode()
{
    changeState(ViewState::NOTE_ENTRY);
}

void ScoreView::onElementDestruction(Element* e)
{
    if (!e || editData.element != e) {
        return;
    }
    // Cleared before the state changes, so that nothing run on leaving edit mode finds the dying
    // element in editData.
    editData.element = nullptr;
    if (state == ViewState::EDIT) {
        changeState(ViewState::NORMAL);
    }
}

void ScoreView::updateContinuousPanel()
{
    // Connected to viewRectChanged, so scrolling in the continuous layout repaints the whole view;
    // in other layouts nothing is done here.
    if (score() && score()->layoutMode() == LayoutMode::LINE) {
        update();
    }
}

// Takes ownership of p. It must not be the pixmap already held, since that one is deleted first.
void ScoreView::setBackground(QPixmap* p)
{
    delete bgPixmap;
    bgPixmap = p;
    update();
}

void ScoreView::setBackground(const QColor& c)
{
    delete bgPixmap;
    // Reset so that neither the destructor nor the next call deletes the pixmap a second time.
    bgPixmap = nullptr;
    bgColor = c;
    update();
}

void ScoreView::setForeground(QPixmap* p)
{
    delete fgPixmap;
    fgPixmap = p;
    update();
}

void ScoreView::setForeground(const QColor& c)
{
    delete fgPixmap;
    fgPixmap = nullptr;
    fgColor = c;
    update();
}

// Keeps the matrix and its inverse in step, so changes have to go through here. It neither
// repaints nor signals; callers such as setOffset do that. The scale must not be zero, or there is
// no inverse to map widget points back to the canvas.
void ScoreView::setMatrix(const QTransform& m)
{
    matrix = m;
    imatrix = m.inverted();
}

void ScoreView::setOffset(double x, double y)
{
    // Only the translation is replaced; the zoom stays. The matrix is set before the signals go
    // out, so receivers already read the new offset.
    setMatrix(QTransform(matrix.m11(), matrix.m12(), matrix.m21(), matrix.m22(), x, y));
    update();
    emit viewRectChanged();
    emit offsetChanged(x, y);
}

void ScoreView::setDropRectangle(const QRectF& r)
{
    // The old and the new rectangle are both repainted, or the old mark would stay on screen. An
    // invalid rectangle just removes the mark.
    if (dropRectangle.isValid()) {
        dataChanged(dropRectangle);
    }
    dropRectangle = r;
    if (r.isValid()) {
        dataChanged(r);
    }
}

void ScoreView::deselectAll()
{
    if (!score()) {
        return;
    }
    score()->deselectAll();
    score()->setUpdateAll();
    score()->update();
    // The view's own update() also drops the kept picture of the pages, which was painted with the
    // old selection.
    update();
    if (canzo) {
        canzo->endCmd();
    }
}

}  // namespace Cv
