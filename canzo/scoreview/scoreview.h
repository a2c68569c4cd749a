#ifndef CV_SCOREVIEW_H
#define CV_SCOREVIEW_H

#include <functional>
#include <vector>

#include <QColor>
#include <QCursor>
#include <QElapsedTimer>
#include <QLineF>
#include <QPixmap>
#include <QRectF>
#include <QSizeF>
#include <QTransform>
#include <QVector>
#include <QVariant>
#include <QWidget>

class QAction;
class QMenu;
class QContextMenuEvent;
class QImage;
class QKeyEvent;
class QMouseEvent;
class QWheelEvent;
class QResizeEvent;
class QDragEnterEvent;
class QDragLeaveEvent;
class QDragMoveEvent;
class QDropEvent;
class QFocusFrame;
class QFocusEvent;
class QGestureEvent;
class QInputMethodEvent;
class QPainter;
class QTimer;
class QUrl;

#include "core/cantoviaview.h"
#include "notes/durationtype.h"
#include "model/elementtype.h"
#include "edit/editdata.h"
#include "core/fraction.h"
#include "core/property.h"
#include "libcanzo/text/textstyle.h"
#include "model/element.h"
#include "model/masterscore.h"
#include "midi/midiinputevent.h"
#include "pagepicture.h"
#include "scorestate.h"
#include "smoothpansettings.h"
#include "undo/undo.h"
#include "zoomindex.h"

namespace Cv {

class Articulation;
class ContinuousPanel;
class InstrumentChange;
class StaffTextBase;
class TimeSig;
class ElementGroup;
class MeasureBase;
class Lasso;
class Measure;
class Page;
class PositionCursor;
class ShadowNote;
class Slur;
class Tuplet;
enum class HairpinType : signed char;
class Image;

// The canvas on which one score is shown and edited: it paints the laid-out
// pages, runs the view's commands and states and places the cursors. The
// engine reaches it through CantoviaView.
class ScoreView : public QWidget, public CantoviaView
{
    // applies palette elements through the view's edit data
    friend class Palette;

    Q_OBJECT

public:
    // The states of the view; only changeState changes them.
    enum class ViewState : int {
        NORMAL = 0,
        DRAG_VIEW = 1,
        DRAG_ELEMENT = 2,
        EDIT = 3,
        DRAG_EDIT = 4,
        LASSO = 5,
        NOTE_ENTRY = 6,
        PLAY = 7,
        FOTO = 9,
        FOTO_DRAG_VIEW = 10,
        FOTO_DRAG_EDIT = 11,
        FOTO_DRAG_ELEMENT = 12,
        FOTO_DRAG = 13,
    };

    explicit ScoreView(QWidget* parent = nullptr);
    ~ScoreView() override;
    ScoreView(const ScoreView&) = delete;
    ScoreView& operator=(const ScoreView&) = delete;

    // CantoviaView
    void setScore(Score* s) override;
    void removeScore() override { _score = nullptr; }
    void dataChanged(const QRectF& r) override;
    void updateAll() override { update(); }
    // Repaints. These hide QWidget's: a repaint the view asks for may show
    // a change, so the pages' picture goes first. The cursors repaint
    // through QWidget's own and keep it.
    void update()
    {
        pagePicture.clear();
        QWidget::update();
    }
    void update(const QRect& r)
    {
        pagePicture.clear();
        QWidget::update(r);
    }
    void update(const QRegion& r)
    {
        pagePicture.clear();
        QWidget::update(r);
    }
    void update(int x, int y, int w, int h) { update(QRect(x, y, w, h)); }
    void repaint()
    {
        pagePicture.clear();
        QWidget::repaint();
    }
    void layoutChanged() override;
    void setCursor(const QCursor& c) override { QWidget::setCursor(c); }
    QCursor cursor() const override { return QWidget::cursor(); }
    QRect geometry() const override { return QWidget::geometry(); }
    void startNoteEntryMode() override;
    void onElementDestruction(Element* e) override;
    void moveCursor() override;
    void moveCursor(const Fraction& tick) override;
    void setCursorOn(bool on) override;
    void drawBackground(QPainter* p, const QRectF& r) override;
    void setDropRectangle(const QRectF& r) override;
    void setDropTarget(const Element* e) override;
    void setDropAnchorLines(const QVector<QLineF>& lines) override;
    void changeEditElement(Element* e) override;
    void startEdit(Element* e, Grip grip) override;

    Element* getEditElement() const { return editData.element; }
    const EditData& currentEditData() const { return editData; }
    EditData& currentEditData() { return editData; }

    // Commands: by action (its data names it) or by name.
    virtual void cmd(const QAction* a);
    virtual void cmd(const char* name);
    void startUndoRedo(bool undo);

    // State machine
    ViewState viewState() const { return state; }
    bool editMode() const { return state == ViewState::EDIT; }
    bool noteEntryMode() const { return state == ViewState::NOTE_ENTRY; }
    bool fotoMode() const { return int(state) >= int(ViewState::FOTO) && int(state) <= int(ViewState::FOTO_DRAG); }
    void changeState(ViewState s);
    ScoreState canzoState() const;
    void escapeCmd();

    // Painting
    void paint(const QRect& r, QPainter& p);
    // The pages as last painted, while nothing changed.
    const PagePicture& keptPicture() const { return pagePicture; }
    void setFocusRect();
    void setBackground(QPixmap* p);
    void setBackground(const QColor& c);
    void setForeground(QPixmap* p);
    void setForeground(const QColor& c);
    const QTransform& canvasMatrix() const { return matrix; }
    const QColor& backgroundColor() const { return bgColor; }
    const QColor& foregroundColor() const { return fgColor; }
    const QPixmap* paperWallpaper() const { return fgPixmap; }
    ContinuousPanel* panel() const { return continuousPanel; }

    // Zoom and scrolling
    void setLogicalZoom(ZoomIndex index, double logicalLevel, const QPointF& p);
    ZoomIndex zoomIndex() const { return logicalZoomIndex; }
    double logicalZoomLevel() const { return _logicalZoom; }
    double physicalZoomLevel() const { return matrix.m11(); }
    double calculateLogicalZoomLevel(ZoomIndex index, double freeLevel) const;
    double calculatePhysicalZoomLevel(ZoomIndex index, double freeLevel) const;
    // Scales about the widget's top-left corner: the canvas point there stays.
    void setPhysicalZoomLevel(double mag);
    void zoomBySteps(double steps, bool usingMouse, const QPointF& p);
    ZoomIndex previousZoomIndex() const { return previousLogicalZoomIndex; }
    double previousLogicalZoomLevel() const { return _previousLogicalZoomLevel; }
    void setPreviousZoom(ZoomIndex index, double logicalLevel)
    {
        previousLogicalZoomIndex = index;
        _previousLogicalZoomLevel = logicalLevel;
    }
    // Scrolls so that the canvas origin lies at (x, y) in widget pixels.
    void setOffset(double x, double y);
    // The visible canvas size.
    QSizeF fsize() const;
    // Navigation
    void screenPrev();
    void screenNext();
    void pagePrev();
    void pageNext();
    void pageTop();
    void pageEnd();
    // Go to the page, measure or rehearsal mark; false when there is none
    // such (a page or measure past the end goes to the last one).
    bool searchPage(int n);
    bool searchMeasure(int n);
    bool searchRehearsalMark(const QString& s);
    void gotoMeasure(Measure* m);
    // Scrolls el (with playBack the position cursor) into sight.
    void adjustCanvasPosition(const Element* el, bool playBack, int staffIdx = -1) override;
    // After a command: scrolls what it changed into sight when it is out of it.
    void moveViewportToLastEdit();
    // Corrects a move of the canvas by (dx, dy) pixels so that the pages stay in sight.
    void constraintCanvas(int* dx, int* dy) const;
    double xoffset() const { return matrix.dx(); }
    double yoffset() const { return matrix.dy(); }
    QPointF toLogical(const QPointF& p) const { return imatrix.map(p); }
    QPointF toPhysical(const QPointF& p) const { return matrix.map(p); }
    QRectF toLogicalRect(const QRectF& r) const { return imatrix.mapRect(r); }

    // Cursors and loop markers
    PositionCursor* inputCursor() const { return positionCursor; }
    PositionCursor* panCursor() const { return controlCursor; }
    PositionCursor* loopIn() const { return loopInCursor; }
    PositionCursor* loopOut() const { return loopOutCursor; }
    Fraction cursorTick() const;
    void setCursorVisible(bool v);
    void setLoopCursor(PositionCursor* cursor, const Fraction& tick, bool isIn);
    void moveControlCursorNearCursor();
    bool isCursorDistanceReasonable() const;
    void moveControlCursor(const Fraction& tick);
    // Schedules a repaint of the canvas rectangle r grown by a pixel.
    void repaintCursorRect(const QRectF& r);
    const SmoothPanSettings& panSettings() const { return smoothPanSettings; }
    SmoothPanSettings& panSettings() { return smoothPanSettings; }
    void setPanSpeed(double s) { panSpeed = s; }
    double currentPanSpeed() const { return panSpeed; }
    double panClock() const { return panTime; }
    void setMoveWhenInactive(bool v) { moveWhenInactive = v; }
    bool movesWhenInactive() const { return moveWhenInactive; }

    // Note entry
    ShadowNote* shadow() const { return shadowNote; }
    void setShadowNote(const QPointF& p);
    // Places a shown shadow note under the widget point after the canvas moved.
    void followShadowNote(const QPointF& pos);
    void updateShadowNotes();
    void cmdEnterRest();
    void cmdEnterRest(const TDuration& d);
    void changeVoice(int voice);
    void cmdTuplet(int n);
    void cmdTuplet(int n, ChordRest* cr);
    void cmdCreateTuplet(ChordRest* cr, Tuplet* t);
    void cmdAddChordName(int harmonyType);
    void cmdRepeatSelection();
    void cmdChangeEnharmonic(bool both);
    // The next spelling of the respelling cycle; tpc when it has none.
    static int nextEnharmonicSpelling(int tpc);
    void cmdMoveCR(bool left);
    virtual void midiNoteReceived(int pitch, bool chord, int velo);
    void realtimeAdvance(bool allowRests);
    bool editKeySticking();
    void showOmr(bool show);

    // Mouse, keys and hit test
    QList<Element*> elementsNear(const QPointF& p);
    Element* elementNear(const QPointF& p) override;
    bool handleArrowKeyPress(const QKeyEvent* ev);
    // Starts a drag of a copy of e; measures, notes and vertical frames stay.
    void cloneElement(Element* e);
    const QRectF& lassoRect() const;
    // The edited text's cursor rectangle for the input method.
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

    // Operations the other states fill; the state machine calls them.
    void startDrag();
    void endDrag();
    void startEdit(bool editMode);
    void endEdit();
    void endDragEdit();
    void endLasso();
    void startFotomode();
    void stopFotomode();
    void startFotoDrag();
    void endFotoDrag();
    void doDragFoto(QMouseEvent* ev);
    void startEditMode(Element* e);
    void updateGrips();
    void updateEditElement();
    void setEditElement(Element* e);

    // One entry of the command table: its names and what runs them.
    struct ViewCommand {
        std::vector<const char*> names;
        std::function<void(ScoreView*, const QByteArray&)> handler;
    };
    static const std::vector<ViewCommand>& viewCommands();
    // Whether the table holds the name with something to run.
    static bool hasViewCommandHandler(const char* name);

    // Clipboard commands
    bool checkCopyOrCut();
    void normalCopy();
    void normalCut();
    bool normalPaste(Fraction scale = Fraction(1, 1));
    // The scale of "paste-special": four times the input duration.
    Fraction pasteSpecialScale() const;
    // Adds the interval n to the selected notes, or to the top (bottom)
    // notes of the selected chords of a range.
    void cmdAddInterval(int n);
    // Moves the tablature input string by d, turned for upside-down staves.
    void moveInputString(int d);

    // Clipboard commands on the element in edit mode and on the selection.
    void normalSwap();
    void editCopy();
    void editCut();
    void editPaste();
    void editSwap() {}

    // Commands that add elements, measures and frames.
    void cmdAddSlur(const Slur* templateSlur = nullptr);
    void addSlur(ChordRest* first, ChordRest* last, const Slur* templateSlur) override;
    void cmdAddHairpin(HairpinType type);
    void cmdAddNoteLine();
    void cmdAddText(Tid tid, Tid customTid = Tid::DEFAULT, PropertyFlags flags = PropertyFlags::STYLED,
                    Placement placement = Placement::ABOVE);
    void cmdCopyLyricsToClipboard();
    void cmdAddRemoveBreaks();
    MeasureBase* appendMeasure(ElementType type);
    void appendMeasures(int n, ElementType type);
    void cmdAppendMeasures(int n, ElementType type);
    MeasureBase* checkSelectionStateForInsertMeasure();
    void cmdInsertMeasures(int n, ElementType type);
    void cmdInsertMeasure(ElementType type);

    // Navigation
    void cmdGotoElement(Element* e);
    void cmdChordNavigation(const QByteArray& name);
    // The element-by-element commands ("next-element", "get-location", ...).
    void cmdNavigate(const QByteArray& name);
    // The stepping commands ("next-chord", "next-measure", ...): they nudge a
    // selected text instead.
    void cmdMoveSelection(const QByteArray& name);

    // Text navigation keys of lyrics, chord symbols and figured bass.
    bool editKeyLyrics();
    void lyricsTab(bool back, bool moveOnly, bool end) override;
    void lyricsUpDown(bool up, bool end) override;
    void lyricsMinus() override;
    void lyricsUnderscore() override;
    void lyricsReturn() override;
    void lyricsEndEdit() override;
    void textTab(bool back = false) override;
    void ticksTab(const Fraction& ticks);
    void harmonyTab(bool back);
    void harmonyBeatsTab(bool noterest, bool back);
    void harmonyTicksTab(const Fraction& ticks);
    void figuredBassTab(bool meas, bool back);
    void figuredBassTicksTab(const Fraction& ticks);

    // Context menus and the element property actions
    void objectPopup(const QPoint& pos, Element* obj);
    void measurePopup(QContextMenuEvent* ev, Measure* obj);
    void createElementPropertyMenu(Element* e, QMenu* popup);
    void genPropertyMenu1(Element* e, QMenu* popup);
    void genPropertyMenuText(Element* e, QMenu* popup);
    void elementPropertyAction(const QString& cmd, Element* e);
    void editArticulationProperties(Articulation* a);
    void editTimeSigProperties(TimeSig* ts);
    void selectInstrument(InstrumentChange* ic);
    void editStaffTextProperties(StaffTextBase* st);

    // Image capture
    // Renders the canvas rectangle r at the magnification onto the painter.
    void paintRect(bool printMode, QPainter& p, const QRectF& r, double mag);
    QImage getRectImage(const QRectF& rect, double dpi, bool transparent, bool printMode);
    void fotoModeCopy(bool includeLink = false);
    // Asks for a file and writes the rectangle as PNG, PDF or SVG; false when
    // cancelled or not written.
    bool saveFotoAs(bool printMode, const QRectF& r);
    void fotoContextPopup(QContextMenuEvent* ev);
    Lasso* fotoFrame() const { return foto; }

signals:
    void viewRectChanged();
    void scaleChanged(double);
    void offsetChanged(double, double);
    void sizeChanged();

public slots:
    void setControlCursorVisible(bool v);
    // The navigator's rectangle: scrolls without constraint or viewRectChanged.
    void setViewRect(const QRectF& r);
    void updateContinuousPanel();
    void deselectAll();
    void tripleClickTimeOut();

private slots:
    void posChanged(POS pos, unsigned tick);
    void loopToggled(bool on);
    void triggerCmdRealtimeAdvance();
    void cmdRealtimeAdvance();
    void extendCurrentNote();
    void seqStopped();

protected:
    void paintEvent(QPaintEvent* ev) override;
    void mousePressEvent(QMouseEvent* ev) override;
    void mouseMoveEvent(QMouseEvent* ev) override;
    void mouseReleaseEvent(QMouseEvent* ev) override;
    void mouseDoubleClickEvent(QMouseEvent* ev) override;
    void keyPressEvent(QKeyEvent* ev) override;
    void keyReleaseEvent(QKeyEvent* ev) override;
    bool event(QEvent* ev) override;
    void focusInEvent(QFocusEvent* ev) override;
    void focusOutEvent(QFocusEvent* ev) override;
    void inputMethodEvent(QInputMethodEvent* ev) override;
    void wheelEvent(QWheelEvent* ev) override;
    virtual bool gestureEvent(QGestureEvent* ev);
    void resizeEvent(QResizeEvent* ev) override;
    void dragEnterEvent(QDragEnterEvent* ev) override;
    void dragMoveEvent(QDragMoveEvent* ev) override;
    void dragLeaveEvent(QDragLeaveEvent* ev) override;
    void dropEvent(QDropEvent* ev) override;
    void contextMenuEvent(QContextMenuEvent* ev) override;

private:
    void drawElements(QPainter& p, QList<Element*>& el, Element* editElement);
    // Loads the text tools from the text being edited.
    void updateTextTools();
    void paintPageBorder(QPainter& p, Page* page);
    // Fills r (device pixels) with the paper.
    void paintPaper(QPainter& p, const QRect& r);
    // Draws the pages that r (device pixels) shows on a painter with the
    // canvas matrix; the part of r around them.
    QRegion paintPages(QPainter& p, const QRect& r, Element* editElement);
    // Fills the canvas part of r with the canvas.
    void paintCanvas(QPainter& p, const QRect& r, const QRegion& canvas);
    // Whether the element edited draws its edit mode.
    bool drawsEditMode() const;
    // What the pages' picture depends on besides the layout.
    PagePicture::Look pageLook() const;
    void drawAnchorLines(QPainter& p);
    void drawRangeOutline(QPainter& p);
    void setMatrix(const QTransform& m);
    void startNoteEntry();
    void endNoteEntry();
    void pickVisibleChordRest();
    void mousePressEventNormal(QMouseEvent* ev);
    // True when the release started editing a text clicked a second time.
    bool startTextEditingOnMouseRelease(QMouseEvent* ev);
    void adjustCursorForTextEditing(QMouseEvent* ev);
    void doDragLasso(QMouseEvent* ev);
    void doDragElement(QMouseEvent* ev);
    // The element under ed.pos that takes ed.dropElement, shown as the target.
    Element* getDropTarget(EditData& ed);
    // Anchor feedback of a dragged line (on a chord or rest of the staff)
    // and of a volta (on a measure); false where it cannot land.
    bool dragTimeAnchorElement(const QPointF& pos);
    bool dragMeasureAnchorElement(const QPointF& pos);
    // A frame or measure icon dropped on empty canvas appends one.
    bool dropCanvas(Element* e);
    // A drop without a built element: a staff list pasted onto a measure.
    void dropList(QDropEvent* ev);
    // The picture at url, or null when the download failed, took too long
    // or too much, or the drag ended meanwhile.
    Image* downloadImage(const QUrl& url);
    void doDragEdit(QMouseEvent* ev);
    void dragScoreView(QMouseEvent* ev);
    // The canvas point of a widget position rounded to whole pixels.
    QPointF canvasPoint(const QPointF& widgetPos) const;
    // The smooth-panning clock of a canvas x and back; false where the
    // score gives no stretch to map.
    bool panStretch(double* first, double* last, double* seconds) const;

    ViewState state = ViewState::NORMAL;
    const Element* dropTarget = nullptr;
    QRectF dropRectangle;
    std::vector<QLineF> dropAnchorLines;
    QTransform matrix;
    QTransform imatrix;
    ZoomIndex logicalZoomIndex = ZoomIndex::ZOOM_100;
    ZoomIndex previousLogicalZoomIndex = ZoomIndex::ZOOM_PAGE_WIDTH;
    double _previousLogicalZoomLevel = 0.0;
    QFocusFrame* focusFrame = nullptr;
    EditData editData;
    std::vector<ElementGroup*> dragGroups;
    PositionCursor* positionCursor = nullptr;
    PositionCursor* controlCursor = nullptr;
    SmoothPanSettings smoothPanSettings;
    double panSpeedWeight = 1.0;
    double panMeasuredWeight = 0.0;
    int panSampleInterval = 1000;
    double panTime = 0.0;
    double panSpeed = 1.0;
    double panSampleStartX = 0.0;
    double panSampleLastX = 0.0;
    double panSampleDelta = 0.0;
    ShadowNote* shadowNote = nullptr;
    QTimer* realtimeTimer = nullptr;
    QTimer* extendNoteTimer = nullptr;
    bool allowRealtimeRests = false;
    bool tripleClickPending = false;
    bool popupActive = false;
    // The history's state right after this view switched concert pitch.
    int concertPitchSwitchState = -1;
    bool modifySelection = false;
    Element* elementToSelect = nullptr;
    PositionCursor* loopInCursor = nullptr;
    PositionCursor* loopOutCursor = nullptr;
    ContinuousPanel* continuousPanel = nullptr;
    Lasso* lasso = nullptr;
    Lasso* foto = nullptr;
    QColor bgColor = Qt::darkBlue;
    QColor fgColor = Qt::white;
    QPixmap* bgPixmap = nullptr;
    QPixmap* fgPixmap = nullptr;
    bool moveWhenInactive = false;
    bool blockShowEdit = false;
    // counts drag enters, leaves and drops: a download knows its drag is gone
    int dragSerial = 0;
    QElapsedTimer panFrameTimer;
    QElapsedTimer panSampleTimer;

    // the logical zoom as set, kept exact beside the matrix's scale
    double _logicalZoom = 1.0;
    PagePicture pagePicture;
};

}  // namespace Cv

#endif
