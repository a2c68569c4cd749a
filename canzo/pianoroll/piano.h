#ifndef CV_PIANO_H
#define CV_PIANO_H

#include <vector>

#include <QImage>
#include <QList>
#include <QWidget>

#include "pianoorientation.h"

namespace Cv {

class Staff;

// The keyboard beside the drum view: an octave image tiled on the view's
// 975-unit pitch layout, scrolled and zoomed vertically with it. It marks
// the key under the pointer in red and reports the keys pressed, slid over
// and released with the mouse. For a drum set it lists the drums' names
// beside the keys, each centred on its pitch's band; names taller than the
// bands stand in columns side by side, a neighbour's in the next column.
class Piano : public QWidget
{
    Q_OBJECT

public:
    // One octave, B at the top to C at the bottom, 40 x 91; and the red
    // shapes of the four kinds of key, 40 x 13: a white key with a black key
    // at its lower left (E, B), with black keys above and below (D, G, A),
    // with a black key above (C, F), and a black key. Made by the first piano.
    static QImage octave;
    static QImage mk1;
    static QImage mk2;
    static QImage mk3;
    static QImage mk4;

    explicit Piano(QWidget* parent = nullptr);

    // The staff whose drum names the keys list; the keyboard widens for them.
    void setStaff(Staff* staff);
    Staff* staff() const { return _staff; }
    // The drums the staff plays, whose names go first.
    void setPlayedPitches(const QList<int>& pitches);
    // The name listed beside the pitch's key, empty for none.
    QString keyLabel(int pitch) const;
    // Where the pitch's name is drawn, in widget pixels; empty when it is
    // not shown.
    QRectF labelRect(int pitch) const;

    void setOrientation(PianoOrientation o);
    PianoOrientation orientation() const { return _orientation; }
    int ypos() const { return _ypos; }
    double ymag() const { return _ymag; }
    int curPitch() const { return _curPitch; }
    int curKeyPressed() const { return _curKeyPressed; }
    // The pitch at a widget y, -1 outside the layout.
    int pitchAt(double y) const;
    // The marker image of the pitch's kind of key.
    static const QImage& marker(int pitch);

signals:
    void pitchChanged(int);
    void keyPressed(int);
    void keyReleased(int);

public slots:
    void setYpos(int y);
    void setMag(double xmag, double ymag);
    void setPitch(int pitch);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // The names shown at the zoom, none overlapping another; the keyboard
    // as wide as the columns they take.
    void placeLabels();
    // Places the names in that order in the columns, noting where when
    // keep; how many columns they took.
    int placeInColumns(const std::vector<int>& order, int columns, bool keep);
    // The pitch's name box in a column at the zoom, unscrolled.
    QRectF labelBox(int pitch, int column) const;

    PianoOrientation _orientation = PianoOrientation::VERTICAL;
    double _ymag = 1.0;
    int _ypos = 0;
    int _curPitch = -1;
    int _curKeyPressed = -1;
    Staff* _staff = nullptr;
    QList<int> _played;
    std::vector<bool> _labelShown = std::vector<bool>(128, false);
    std::vector<int> _labelColumn = std::vector<int>(128, 0);
    // the widest name, and the columns of names
    int _nameWidth = 0;
    int _labelColumns = 0;
};

}  // namespace Cv

#endif
