#ifndef CV_PIANOITEM_H
#define CV_PIANOITEM_H

#include <QColor>
#include <QRect>

class QPainter;

namespace Cv {

class Note;
class NoteEvent;
class PianoView;

// One note of the piano view: its blocks in ticks and pitches, one per play
// event, stretched over the notes tied to it, and their painting. Not a
// graphics item: the view paints the items itself.
class PianoItem
{
public:
    PianoItem(Note* note, PianoView* view) : _note(note), _view(view) {}

    Note* note() const { return _note; }

    // The block of the event from (start tick, pitch) to (last tick, pitch);
    // without an event the whole chord at the note's pitch.
    QRect boundingRectTicks(const NoteEvent* evt = nullptr) const;
    QRect boundingRectPixels(const NoteEvent* evt = nullptr) const;
    // The scene rectangle of the whole played note.
    QRect boundingRect() const;
    bool intersectsBlock(int startTick, int endTick, int highPitch, int lowPitch, const NoteEvent& evt) const;
    bool intersects(int startTick, int endTick, int highPitch, int lowPitch) const;
    void paint(QPainter* painter) const;
    // The event the editor's fields change: the last one, or null.
    NoteEvent* getTweakNoteEvent() const;

private:
    void paintNoteBlock(QPainter* painter, const NoteEvent& evt) const;
    void drawBlock(QPainter* painter, const QRect& bounds, const QColor& fill, bool inPaint) const;

    Note* _note;
    PianoView* _view;
};

}  // namespace Cv

#endif
