#ifndef CV_SCOREVIEW_H
#define CV_SCOREVIEW_H

#include <QWidget>

class QAction;

#include "cantoviaview.h"
#include "masterscore.h"
#include "midiinputevent.h"
#include "scorestate.h"
#include "undo/undo.h"
#include "zoomindex.h"

namespace Cv {

// The widget that shows one score. Drawing and editing come with the view
// itself; so far it keeps its score, zoom and canvas offset.
class ScoreView : public QWidget, public CantoviaView
{
    Q_OBJECT

public:
    // The view's own state; the main window's state follows it.
    enum class ViewState : char { NORMAL, NOTE_ENTRY, EDIT, PLAY };

    explicit ScoreView(QWidget* parent = nullptr) : QWidget(parent) {}

    // A command of the view: its own ("note-input", "escape", "play"),
    // else the score's command table.
    virtual void cmd(QAction* a);
    virtual void cmd(const char* name);
    ViewState viewState() const { return _viewState; }
    bool editMode() const { return _viewState == ViewState::EDIT; }
    bool noteEntryMode() const { return _viewState == ViewState::NOTE_ENTRY; }
    // Switches the view's state; note entry follows the score's input
    // state, and the main window follows when this is its view.
    void changeState(ViewState s);
    // The window state that matches the view's state.
    ScoreState canzoState() const;
    // The score undoes or redoes one step; note entry follows the restored
    // input state.
    void startUndoRedo(bool undo);

    // Sets the logical zoom, clamped to 0.0625 ... 400, about the widget
    // point p and shows it in the zoom box.
    void setLogicalZoom(ZoomIndex index, double logicalLevel, const QPointF& p);
    ZoomIndex zoomIndex() const { return _zoomIndex; }
    double logicalZoomLevel() const { return _logicalZoom; }
    // The level index means here: fixed percentages, page fits computed
    // from the view and page sizes, freeLevel for a free zoom; the current
    // level when the result is unusable.
    double calculateLogicalZoomLevel(ZoomIndex index, double freeLevel) const;
    // Multiplies the level by 2^(steps / n), n the mouse or keyboard
    // precision, snapping to powers of two.
    void zoomBySteps(double steps, bool usingMouse, const QPointF& p);
    // The zoom the toggle returns to.
    ZoomIndex previousZoomIndex() const { return _previousZoomIndex; }
    double previousLogicalZoomLevel() const { return _previousLogicalZoom; }
    void setPreviousZoom(ZoomIndex index, double logicalLevel)
    {
        _previousZoomIndex = index;
        _previousLogicalZoom = logicalLevel;
    }
    // Scrolls so that the canvas origin lies at (x, y) in widget pixels.
    void setOffset(double x, double y)
    {
        _xoffset = x;
        _yoffset = y;
    }
    double xoffset() const { return _xoffset; }
    double yoffset() const { return _yoffset; }

    // A key of a MIDI keyboard for note entry: queued on the master score
    // and entered at once unless a command is open; velocity 0 is a release.
    virtual void midiNoteReceived(int pitch, bool chord, int velo)
    {
        if (!score()) {
            return;
        }
        MidiInputEvent ev;
        ev.pitch = pitch;
        ev.chord = chord;
        ev.velocity = velo;
        score()->masterScore()->midiInputQueue().push_back(ev);
        if (!score()->undoStack()->active()) {
            score()->processMidiInput();
        }
    }

private:
    ViewState _viewState = ViewState::NORMAL;
    ZoomIndex _zoomIndex = ZoomIndex::ZOOM_100;
    double _logicalZoom = 1.0;
    ZoomIndex _previousZoomIndex = ZoomIndex::ZOOM_100;
    double _previousLogicalZoom = 1.0;
    double _xoffset = 0.0;
    double _yoffset = 0.0;
};

}  // namespace Cv

#endif
