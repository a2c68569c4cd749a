#ifndef CV_PARTEDIT_H
#define CV_PARTEDIT_H

#include <QList>
#include <QWidget>

#include "parteditbaseform.h"

class QAbstractButton;
class QToolButton;

namespace Cv {

class Channel;
class MasterScore;
class Part;

// One mixer row: the sound of one playing channel of a part. Volume, pan,
// reverb, chorus, mute and solo act on the channel and the synthesizer at
// once; the sound, the drum set switch and the voice playback switches are
// undoable edits. The rows of a score share the layout of their parent
// widget, and rows on the same MIDI port and channel follow each other.
class PartEdit : public QWidget, public PartEditBaseForm
{
    Q_OBJECT

public:
    explicit PartEdit(QWidget* parent = nullptr);

    // The owner fills the sound chooser first (patch name, the patch as item data).
    void setPart(Part* part, Channel* channel);
    Part* part() const { return _part; }
    Channel* channel() const { return _channel; }
    const QList<QToolButton*>& voiceButtons() const { return _voiceButtons; }

signals:
    void soloChanged(bool);

public slots:
    void patchChanged(int index, bool syncControls = true);
    void volChanged(double value, bool syncControls = true);
    void panChanged(double value, bool syncControls = true);
    void reverbChanged(double value, bool syncControls = true);
    void chorusChanged(double value, bool syncControls = true);
    void muteChanged(bool on, bool syncControls = true);
    void soloToggled(bool on, bool syncControls = true);
    void drumsetToggled(bool on, bool syncControls = true);
    void midiChannelChanged(int);
    void sync(bool syncControls = true);
    void expandToggled(bool on);
    void playbackVoiceChanged();

private:
    MasterScore* masterScore() const;
    // The other rows of the parent widget's layout.
    QList<PartEdit*> siblings() const;
    // Another row whose spin boxes show this port and channel (1-based).
    PartEdit* rowShowing(int port, int channel) const;
    // Asks how to settle a clash with the row other.
    enum class ClashAnswer { Share, NextFree, Cancel };
    ClashAnswer askAboutClash(PartEdit* other) const;
    // The other row's mixer values and sound on this row and its channel.
    void takeOverFrom(PartEdit* other);
    // Shows a mapping position (port * 16 + channel) in the spin boxes.
    void showPosition(int target);
    void resendInit();
    // Raises the score's highest port to port in use, tells a MIDI output driver.
    void updateOutPorts(int port);
    void setKnob(Rir::Knob* knob, double value);
    void setChecked(QAbstractButton* b, bool on);

    Channel* _channel = nullptr;
    Part* _part = nullptr;
    QList<QToolButton*> _voiceButtons;
};

}  // namespace Cv

#endif
