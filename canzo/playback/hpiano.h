#ifndef CV_HPIANO_H
#define CV_HPIANO_H

#include <QGraphicsView>
#include <QList>
#include <QSet>

class QGestureEvent;

namespace Cv {

class PianoKeyItem;
class Selection;

// The 88 keys from A0 to C8 in a zoomable view; lights held, sounding,
// selected and chord-mate pitches.
class HPiano : public QGraphicsView
{
    Q_OBJECT

public:
    explicit HPiano(QWidget* parent = nullptr);

    void setScale(double s);
    double scale() const { return _scale; }
    QSize sizeHint() const override;

    void pressPitch(int pitch);
    void releasePitch(int pitch);
    void setPressedPlaybackPitches(const QSet<int>& pitches);
    void updateAllKeys();
    void changeSelection(const Selection& selection);
    void clearSelection();

    const QList<PianoKeyItem*>& keys() const { return _keys; }
    // The key of a pitch; null outside the keyboard.
    PianoKeyItem* key(int pitch) const;
    const QSet<int>& pressedPitches() const { return _pressedPitches; }
    const QSet<int>& playbackPitches() const { return _playbackPitches; }

public slots:
    void setMaximum(bool topLevel);

signals:
    void keyPressed(int pitch, bool chord, int velo);
    void keyReleased(int pitch, bool chord, int velo);

protected:
    bool event(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    bool gestureEvent(QGestureEvent* event);

    int _firstKey = 21;
    int _lastKey = 108;
    QSet<int> _playbackPitches;
    QSet<int> _pressedPitches;
    QList<PianoKeyItem*> _keys;
    double _scale = 1.0;
};

}  // namespace Cv

#endif
