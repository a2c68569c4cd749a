#ifndef CV_PIANOTOOLS_H
#define CV_PIANOTOOLS_H

#include <QDockWidget>
#include <QList>

namespace Cv {

class HPiano;
class Note;
class Selection;

// The on-screen piano keyboard dock; its keys act like a MIDI keyboard.
class PianoTools : public QDockWidget
{
    Q_OBJECT

public:
    explicit PianoTools(QWidget* parent = nullptr);

    HPiano* piano() const { return _piano; }
    void pressPitch(int pitch);
    void releasePitch(int pitch);
    void changeSelection(const Selection& s);
    void clearSelection();
    // Lights the keys of the notes sounding now.
    void setPlaybackNotes(const QList<const Note*>& notes);

signals:
    void keyPressed(int pitch, bool chord, int velo);
    void keyReleased(int pitch, bool chord, int velo);

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    HPiano* _piano = nullptr;
};

}  // namespace Cv

#endif
