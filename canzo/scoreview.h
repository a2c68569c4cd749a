#ifndef CV_SCOREVIEW_H
#define CV_SCOREVIEW_H

#include <QWidget>

#include "cantoviaview.h"
#include "masterscore.h"
#include "midiinputevent.h"
#include "undo/undo.h"
#include "zoomindex.h"

namespace Cv {

// The widget that shows one score. Drawing and editing come with the view
// itself; so far it keeps its score, zoom and canvas offset.
class ScoreView : public QWidget, public CantoviaView
{
    Q_OBJECT

public:
    explicit ScoreView(QWidget* parent = nullptr) : QWidget(parent) {}

    // Sets the logical zoom about the widget point p.
    void setLogicalZoom(ZoomIndex index, double logicalLevel, const QPointF& /*p*/)
    {
        _zoomIndex = index;
        _logicalZoom = logicalLevel;
    }
    ZoomIndex zoomIndex() const { return _zoomIndex; }
    double logicalZoomLevel() const { return _logicalZoom; }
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
    ZoomIndex _zoomIndex = ZoomIndex::ZOOM_100;
    double _logicalZoom = 1.0;
    double _xoffset = 0.0;
    double _yoffset = 0.0;
};

}  // namespace Cv

#endif
