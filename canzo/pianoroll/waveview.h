#ifndef CV_WAVEVIEW_H
#define CV_WAVEVIEW_H

#include <QByteArray>
#include <QWidget>

#include "model/pos.h"

namespace Cv {

class Audio;
class Score;
class TempoMap;
class TimeSigMap;

// The waveform of a score's attached Ogg Vorbis audio on the piano roll's
// time axis, with the editor's three locators.
class WaveView : public QWidget
{
    Q_OBJECT

public:
    explicit WaveView(QWidget* parent = nullptr);

    // Decodes the audio into one peak level (0-255) per 10 frames.
    void setAudio(const QByteArray& audio);
    void setAudio(const Audio* audio);
    void setScore(Score* score, Pos* locators);
    void setXpos(int x);
    // The average level of the frames from start to end.
    int pegel(int startFrame, int endFrame) const;
    int pos2pix(const Pos& p) const;
    Pos pix2pos(int x) const;

    const QByteArray& waves() const { return _waves; }
    double xmag() const { return _xmag; }
    int xpos() const { return _xpos; }

public slots:
    void setMag(double xmag, double ymag);
    void moveLocator(int index);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    bool locatorShown(int index) const;

    Score* _score = nullptr;
    Pos* _locators = nullptr;
    TempoMap* _tempoMap = nullptr;
    TimeSigMap* _sigMap = nullptr;
    QByteArray _waves;
    double _xmag = 0.1;
    int _xpos = 0;
};

}  // namespace Cv

#endif
