// The status bar's position and messages, engine errors, the progress bar,
// the find bar and the view's cursors that follow playback and input.

#include <algorithm>

#include <QCoreApplication>
#include <QErrorMessage>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "appglobals.h"
#include "cantovia.h"
#include "core/canzo.h"
#include "core/fraction.h"
#include "model/masterscore.h"
#include "model/score.h"
#include "scoreview/scoreview.h"
#include "controls/searchcombobox.h"
#include "seq.h"
#include "maps/timesigmap.h"

namespace Cv {

// Writes the play position into a label, routes messages through the one status bar, and builds
// the error box, progress bar and find bar on first use, keeping them for later calls. The
// page-fit and no-notes messages are recognised by comparing their text with the message now
// showing, so their methods clear only what they put there themselves. Methods that need the
// current score cs or the current view _cv test it for null first.
void Cantovia::setPos(const Fraction& tick)
{
    // With no score or a negative tick the label keeps its last text.
    if (!cs || tick < Fraction(0, 1)) {
        return;
    }
    int bar = 0;
    int beat = 0;
    int tickInBeat = 0;
    cs->sigmap()->tickValues(tick.ticks(), &bar, &beat, &tickInBeat);
    // Bar and beat are shown one higher than tickValues gives them, the tick unchanged: bar 4,
    // beat 1, tick 30 reads "  5:02:030".
    _positionLabel->setText(QString("%1:%2:%3")
                                .arg(bar + 1, 3, 10, QLatin1Char(' '))
                                .arg(beat + 1, 2, 10, QLatin1Char('0'))
                                .arg(tickInBeat, 3, 10, QLatin1Char('0')));
}

void Cantovia::showPlayPosition()
{
    // The sequencer's score is compared with the master score, so a part counts as playing when
    // its master does; playback of another score does not hold this back.
    if (!cs || (seq && seq->isPlaying() && seq->score() == cs->masterScore())) {
        return;
    }
    // A negative position becomes zero, because setPos would ignore it and leave the old text
    // standing.
    setPos(std::max(cs->masterScore()->pos(POS::CURRENT), Fraction(0, 1)));
}

void Cantovia::moveControlCursor()
{
    if (_cv) {
        _cv->moveControlCursorNearCursor();
    }
}

void Cantovia::updateShadowNote()
{
    if (_cv) {
        _cv->updateShadowNotes();
    }
}

void Cantovia::showMessage(const QString& s, int timeout)
{
    _statusBar->showMessage(s, timeout);
}

void Cantovia::updatePageFitMessage()
{
    const QString text = tr("A system is taller than the page: its lower staves run off the page. "
                            "A smaller staff size or a larger page (Format > Page Settings) makes it fit.");
    if (cs && cs->systemOverrun() > 1.0) {
        // A message already up is not shown again, so this can be called repeatedly.
        if (_statusBar->currentMessage() != text) {
            _statusBar->showMessage(text);
        }
    } else if (_statusBar->currentMessage() == text) {
        _statusBar->clearMessage();
    }
}

void Cantovia::showNoNotes(const MasterScore* score, const QString& message)
{
    _noNotesScore = score;
    _noNotesMessage = message;
    showMessage(_noNotesMessage, 0);
}

void Cantovia::updateNoNotesMessage()
{
    // An empty text means nothing is pending; while cs is still the score concerned, the message
    // stays.
    if (_noNotesMessage.isEmpty() || cs == _noNotesScore) {
        return;
    }
    // Another message may have taken its place by now; then only the record is dropped.
    if (_statusBar->currentMessage() == _noNotesMessage) {
        _statusBar->clearMessage();
    }
    _noNotesMessage.clear();
    _noNotesScore = nullptr;
}

void Cantovia::statusMessageChanged(const QString& message)
{
    // A message is drawn left of the first permanent widget shown: the
    // empty ones give it their room while it shows.
    for (QWidget* spacer : _statusSpacers) {
        if (spacer) {
            spacer->setVisible(message.isEmpty());
        }
    }
    // the lost output is said again once a shorter message has gone
    if (message.isEmpty() && !_audioOutputMessage.isEmpty()) {
        // Put off to the event loop, so the text is not set from within the change being reported.
        // Both conditions are tested again there, since either can have changed meanwhile.
        QTimer::singleShot(0, this, [this]() {
            if (!_audioOutputMessage.isEmpty() && _statusBar->currentMessage().isEmpty()) {
                _statusBar->showMessage(_audioOutputMessage, 0);
            }
        });
    }
}

QErrorMessage* Cantovia::errorBox()
{
    if (!errorMessage) {
        errorMessage = new QErrorMessage(this);
        // Once the box is destroyed the pointer goes back to null, and the next call builds a new
        // one instead of using a dead one.
        connect(errorMessage, &QObject::destroyed, []() { errorMessage = nullptr; });
    }
    return errorMessage;
}

void Cantovia::showError()
{
    // the box leaves out the messages of a group the user silenced
    errorBox()->showMessage(QCoreApplication::translate("error", Canzo::errorMessage()),
                              QString::fromLatin1(Canzo::errorGroup()));
    // Cleared only after the text and group have been read.
    Canzo::_error = 0;
}

QProgressBar* Cantovia::showProgressBar()
{
    if (!_progressBar) {
        _progressBar = new QProgressBar(this);
    }
    // removeWidget hides the bar without deleting it, so each use has to add and show it again.
    _statusBar->addWidget(_progressBar);
    _progressBar->show();
    return _progressBar;
}

void Cantovia::hideProgressBar()
{
    if (_progressBar) {
        _statusBar->removeWidget(_progressBar);
    }
}

void Cantovia::showSearchDialog()
{
    if (!_searchDialog) {
        _searchDialog = new QWidget;
        _searchDialog->setObjectName("search-dialog");
        _searchDialog->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
        auto layout = new QHBoxLayout;
        _searchDialog->setLayout(layout);
        // The cast is unchecked: the layout of _mainScore has to be a QVBoxLayout.
        static_cast<QVBoxLayout*>(_mainScore->layout())->addWidget(_searchDialog);

        auto closeButton = new QToolButton;
        closeButton->setAutoRaise(true);
        closeButton->setIcon(QIcon::fromTheme("window-close"));
        connect(closeButton, &QToolButton::clicked, this, &Cantovia::endSearch);
        layout->addWidget(closeButton);
        layout->addSpacing(10);
        layout->addWidget(new QLabel(tr("Find / Go to:")));

        _searchCombo = new SearchComboBox;
        layout->addWidget(_searchCombo);
        layout->addStretch(10);
        _searchDialog->hide();
        connect(_searchCombo->lineEdit(), &QLineEdit::returnPressed, this, &Cantovia::endSearch);
    }
    _searchCombo->clearEditText();
    _searchCombo->setFocus();
    _searchDialog->show();
}

void Cantovia::endSearch()
{
    if (_searchDialog) {
        _searchDialog->hide();
    }
    // Without this the keyboard focus would not return to the score view.
    if (_cv) {
        _cv->setFocus();
    }
}

}  // namespace Cv
