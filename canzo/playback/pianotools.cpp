/*
 * Puts the piano widget into a dock that can sit at the top or bottom: its key signals are passed
 * on as the dock's own, and calls about pitches and selection go straight to it.
 */
#include "pianotools.h"

#include <QEvent>
#include <QSet>

#include "hpiano.h"
#include "notes/note.h"

namespace Cv {

PianoTools::PianoTools(QWidget* parent) : QDockWidget(parent)
{
    // QMainWindow saves and restores docks by object name, so this one must stay stable.
    setObjectName("piano-keyboard");
    setAllowedAreas(Qt::TopDockWidgetArea | Qt::BottomDockWidgetArea);
    _piano = new HPiano;
    _piano->setFocusPolicy(Qt::ClickFocus);
    setWidget(_piano);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    connect(_piano, &HPiano::keyPressed, this, &PianoTools::keyPressed);
    connect(_piano, &HPiano::keyReleased, this, &PianoTools::keyReleased);
    // The signal carries true when the dock starts to float and false when it docks again.
    connect(this, &QDockWidget::topLevelChanged, _piano, &HPiano::setMaximum);
    retranslate();
}

void PianoTools::retranslate()
{
    setWindowTitle(tr("Piano Keyboard"));
}

void PianoTools::changeEvent(QEvent* event)
{
    QDockWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
    }
}

void PianoTools::pressPitch(int pitch)
{
    _piano->pressPitch(pitch);
}

void PianoTools::releasePitch(int pitch)
{
    _piano->releasePitch(pitch);
}

void PianoTools::changeSelection(const Selection& s)
{
    _piano->changeSelection(s);
}

void PianoTools::clearSelection()
{
    _piano->clearSelection();
}

void PianoTools::setPlaybackNotes(const QList<const Note*>& notes)
{
    // A set, so notes that share a pitch count once.
    QSet<int> pitches;
    for (const Note* n : notes) {
        pitches.insert(n->ppitch());
    }
    _piano->setPressedPlaybackPitches(pitches);
}

}  // namespace Cv
