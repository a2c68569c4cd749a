#ifndef CV_MIXER_H
#define CV_MIXER_H

#include <memory>

#include <QDockWidget>
#include <QList>
#include <QSet>

#include "mixertrackgroup.h"
#include "mixerform.h"

class QGridLayout;
class QHBoxLayout;

namespace Cv {

class EnablePlayForWidget;
class MixerDetails;
class MixerTrack;
class Part;
class Score;

// The mixer dock: a strip per part of the playback score and, for expanded
// parts, one per sound channel; the details panel of the selected strip,
// the master gain and the part-only switch. Strips are rebuilt on every
// change of score, expansion or sounds; the selection and the horizontal
// scroll position survive the rebuild.
class Mixer : public QDockWidget, public MixerForm, public MixerTrackGroup
{
    Q_OBJECT

public:
    explicit Mixer(QWidget* parent = nullptr);
    ~Mixer() override;

    void expandToggled(Part* part, bool expanded) override;
    void notifyTrackSelected(MixerTrack* track) override;
    Part* getPartAtIndex(int index);

    Score* score() const { return _activeScore; }
    Score* playbackScore() const { return _playbackScore; }
    MixerDetails* details() const { return _mixerDetails; }
    const QList<MixerTrack*>& trackList() const { return _trackList; }
    bool showingDetails() const { return _showDetails; }
    // How wide the dock is with its details whole: narrower, they scroll across.
    int naturalWidth() const;
    // How high the dock is at least with its strips whole, and at least
    // with the strips' area as low as it can be.
    int heightWithStripsWhole() const;
    int leastHeight() const;
    // The strips' area no lower than the strips, as far as the window
    // holding the dock, kept within its screen, has room for them; whether
    // the area's least height changed.
    bool keepStripsWhole();

signals:
    void closed(bool);

public slots:
    void setScore(Score* score);
    void setPlaybackScore(Score* score);
    void updateTracks();
    void midiPrefsChanged(bool showMidiControls);
    void showDetailsToggled(bool shown);
    void on_partOnlyCheckBox_toggled(bool checked);
    void masterVolumeChanged(double decibels);
    void synthGainChanged(float);
    void keepScrollPosition();
    void adjustScrollPosition(int min, int max);
    void checkKeptScrollValue(int value);
    void retranslate(bool firstTime = false);

protected:
    bool eventFilter(QObject* obj, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void showMasterGain(double decibels);
    int stripsHeight() const;
    // The most the strips' area may take beside the rest of the dock.
    int roomForStrips() const;
    int leastBesideStrips() const;

    Score* _playbackScore = nullptr;
    Score* _activeScore = nullptr;
    QHBoxLayout* _trackAreaLayout = nullptr;
    std::unique_ptr<EnablePlayForWidget> _enablePlay;
    MixerDetails* _mixerDetails = nullptr;
    QGridLayout* _detailsLayout = nullptr;
    QScrollArea* _detailsScroll = nullptr;
    bool _showDetails = true;
    QSet<Part*> _expandedParts;
    QWidget* _trackHolder = nullptr;
    QList<MixerTrack*> _trackList;
    int _savedPosition = 0;
    bool _needToKeepScrollPosition = false;
};

}  // namespace Cv

#endif
