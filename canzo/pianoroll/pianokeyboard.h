#ifndef CV_PIANOKEYBOARD_H
#define CV_PIANOKEYBOARD_H

#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>

#include "pianoorientation.h"

namespace Cv {

class Drumset;
class Staff;

// The keys beside the piano view: one row per pitch 0-127 at the view's
// row height, scrolled with it, pitch 127 at the top. It shows the pitch
// under the pointer, the octave names (or the drum names of a drum set)
// and reports the keys pressed, slid over and released with the mouse.
class PianoKeyboard : public QWidget
{
    Q_OBJECT

public:
    static const char* const pitchNames[12];

    explicit PianoKeyboard(QWidget* parent = nullptr);

    void setStaff(Staff* staff);
    Staff* staff() const { return _staff; }
    void setOrientation(PianoOrientation o);
    PianoOrientation orientation() const { return _orientation; }
    int ypos() const { return _ypos; }
    int noteHeight() const { return _noteHeight; }
    int curPitch() const { return _curPitch; }
    int curKeyPressed() const { return _curKeyPressed; }

    // The pitch of the row at a widget y; -1 outside 0-127.
    int pitchAt(double y) const;
    // The key of row j: white keys span their part of the octave, black
    // keys their row; an empty rectangle for a row without a key.
    QRectF keyRect(int row) const;
    bool isBlackKey(int row) const;
    // The text on the key of row j, empty for none.
    QString keyLabel(int row) const;
    // The pitch's name and octave, with the drum's name for a drum set.
    QString pitchToolTip(int pitch) const;

    // The drum set the staff's instrument plays, or none.
    static const Drumset* staffDrumset(const Staff* staff);
    // The drum's name as the keys show it, empty for a pitch without one.
    static QString drumName(const Drumset* ds, int pitch);
    // The font of the names on the keys.
    static QFont labelFont();

signals:
    void pitchChanged(int);
    void keyPressed(int);
    void keyReleased(int);
    void pitchHighlightToggled(int);

public slots:
    void setYpos(int y);
    void setNoteHeight(int h);
    void setPitch(int pitch);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    int transpose() const;
    const Drumset* drumset() const;
    int writtenPitchClass(int row) const;

    PianoOrientation _orientation = PianoOrientation::VERTICAL;
    int _ypos = 0;
    int _noteHeight = 14;
    int _curPitch = -1;
    int _curKeyPressed = -1;
    Staff* _staff = nullptr;
};

}  // namespace Cv

#endif
