// The dock rebuilds all its strips whenever anything they show may have
// changed; what the user sees as continuity, the selected strip and the
// horizontal scroll position, is carried over each rebuild.

#include "mixer.h"

#include <algorithm>
#include <functional>

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLayout>
#include <QMap>
#include <QMainWindow>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTimer>

#include "appglobals.h"
#include "cantovia.h"
#include "committedvalues.h"
#include "enableplayforwidget.h"
#include "model/excerpt.h"
#include "instruments/instrument.h"
#include "model/masterscore.h"
#include "mastersynthesizer.h"
#include "instruments/midimapping.h"
#include "mixerdetails.h"
#include "mixertrackchannel.h"
#include "mixertrackitem.h"
#include "mixertrackpart.h"
#include "model/part.h"
#include "prefs/preferences.h"
#include "seq.h"
#include "shortcut.h"
#include "styledslider.h"
#include "windows/windowplacer.h"

namespace Cv {

namespace {

// Scrolls its widget, as wide as the widget needs with the scroll bar
// beside it and as high as the widget where there is room. Narrower than
// the widget, as in a small window, it scrolls across too, and is higher
// by the scroll bar under the widget.
class DetailsScrollArea : public QScrollArea
{
public:
    using QScrollArea::QScrollArea;

    QSize sizeHint() const override
    {
        if (!widget()) {
            return QScrollArea::sizeHint();
        }
        QSize hint = besides(widget()->sizeHint());
        if (width() < wholeWidth()) {
            hint.rheight() += horizontalScrollBar()->sizeHint().height();
        }
        return hint;
    }
    // As high as its scroll bar needs; the bar across only where it is narrower than the widget.
    QSize minimumSizeHint() const override
    {
        const int across = width() < wholeWidth() ? 0 : horizontalScrollBar()->sizeHint().height();
        return QSize(0, QScrollArea::minimumSizeHint().height() - across);
    }
    // The width that shows the widget whole.
    int wholeWidth() const { return widget() ? besides(widget()->minimumSizeHint()).width() : 0; }
    // The widget laid out anew, as with the voice buttons of another strip:
    // the layout around the area asks for its new size, which it would
    // otherwise keep from before.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == widget() && e->type() == QEvent::LayoutRequest) {
            updateGeometry();
            if (relaidOut) {
                QTimer::singleShot(0, this, relaidOut);
            }
        }
        return QScrollArea::eventFilter(o, e);
    }
    std::function<void()> relaidOut;

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QScrollArea::resizeEvent(event);
        // the scroll bar across comes or goes: the height asked for follows
        const int whole = wholeWidth();
        if ((event->size().width() < whole) != (event->oldSize().width() < whole)) {
            updateGeometry();
        }
    }

private:
    QSize besides(const QSize& content) const
    {
        const int frame = 2 * frameWidth();
        return QSize(content.width() + verticalScrollBar()->sizeHint().width() + frame, content.height() + frame);
    }
};

}  // namespace

Mixer::Mixer(QWidget* parent) : QDockWidget(tr("Mixer"), parent)
{
    _showDetails = preferences.getBool("io/midi/showControlsInMixer");
    _enablePlay = std::make_unique<EnablePlayForWidget>(this);
    setupUi(this);
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);

    _trackAreaLayout = new QHBoxLayout(trackArea);
    _trackAreaLayout->setContentsMargins(0, 0, 0, 0);
    _trackAreaLayout->setSpacing(0);

    _mixerDetails = new MixerDetails(this);
    _detailsLayout = new QGridLayout(detailsArea);
    _detailsLayout->setContentsMargins(0, 0, 0, 0);
    _detailsLayout->addWidget(_mixerDetails);
    // where the dock is short of room the details scroll, and the strips stay
    // whole; in a narrow column they scroll across
    auto details = new DetailsScrollArea(dockWidgetContents);
    _detailsScroll = details;
    _detailsScroll->setObjectName("detailsScrollArea");
    _detailsScroll->setFrameShape(QFrame::NoFrame);
    _detailsScroll->setWidgetResizable(true);
    _detailsScroll->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    verticalLayout->replaceWidget(detailsArea, _detailsScroll);
    // free to take the area's height: at a fixed height, lower than the
    // area, scroll bars that came while the details were higher would stay
    detailsArea->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    _detailsScroll->setWidget(detailsArea);
    // the details of another strip may need more room, as its staves' voice
    // buttons: the docks beside give it where they can
    details->relaidOut = [this]() {
        if (canzo && parentWidget() == canzo && isVisible() && !isFloating() && height() < sizeHint().height()) {
            canzo->fitDock(this, true);
        }
    };

    if (synti) {
        masterSlider->setMinValue(synti->minGainAsDecibels());
        masterSlider->setMaxValue(synti->maxGainAsDecibels());
        masterSlider->setDclickValue(synti->defaultGainAsDecibels());
        masterSpin->setRange(synti->minGainAsDecibels(), synti->maxGainAsDecibels());
        showMasterGain(synti->gainAsDecibels());
        connect(synti, &MasterSynthesizer::gainChanged, this, &Mixer::synthGainChanged);
    }
    masterSpin->setSingleStep(1.0);
    masterSlider->setNumMajorTicks(3);
    masterSlider->setNumMinorTicks(4);
    masterSlider->setHilightColor(QColor(51, 153, 255, 255));
    masterSlider->setSliderHeadIcon(QIcon(":/data/icons/mixer-slider-handle-vertical.svg"));

    connect(masterSlider, &Rir::StyledSlider::valueChanged, this, &Mixer::masterVolumeChanged);
    connect(masterSpin, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, &Mixer::masterVolumeChanged);
    QScrollBar* bar = tracks_scrollArea->horizontalScrollBar();
    connect(bar, &QScrollBar::rangeChanged, this, &Mixer::adjustScrollPosition);
    connect(bar, &QScrollBar::valueChanged, this, &Mixer::checkKeptScrollValue);
    // a position that needed no restoring would otherwise undo the user's next scroll
    connect(bar, &QScrollBar::actionTriggered, this, [this](int) { _needToKeepScrollPosition = false; });
    connect(toggleDetailsButton, &QPushButton::toggled, this, &Mixer::showDetailsToggled);
    connect(this, &QDockWidget::topLevelChanged, this, &Mixer::keepStripsWhole);
    QMetaObject::connectSlotsByName(this);
    // the master gain and the channel values are applied once typed whole
    applyValuesWhenCommitted(this);
    retranslate(true);
}

Mixer::~Mixer() = default;

void Mixer::retranslate(bool firstTime)
{
    setWindowTitle(tr("Mixer"));
    if (!firstTime) {
        retranslateUi(this);
        _mixerDetails->retranslateUi(_mixerDetails);
    }
}

// ---------------------------------------------------------------------------
// scores and strips
// ---------------------------------------------------------------------------

void Mixer::setScore(Score* score)
{
    _activeScore = score;
    Score* playback = nullptr;
    if (score) {
        MasterScore* ms = score->masterScore();
        playback = ms->playbackScore() ? ms->playbackScore() : ms;
    }
    setPlaybackScore(playback);
    partOnlyCheckBox->setChecked(canzo && canzo->playPartOnly());
    partOnlyCheckBox->setEnabled(score && !score->isMaster());
}

void Mixer::setPlaybackScore(Score* score)
{
    if (_playbackScore != score) {
        _playbackScore = score;
        _mixerDetails->setTrack(nullptr);
    }
    updateTracks();
}

void Mixer::on_partOnlyCheckBox_toggled(bool checked)
{
    if (!_activeScore || !_activeScore->excerpt()) {
        return;
    }
    if (canzo) {
        canzo->setPlayPartOnly(checked);
    }
    MasterScore* ms = _activeScore->masterScore();
    setPlaybackScore(ms->playbackScore());
    // nothing keeps sounding on the channels the switch silenced
    for (const MidiMapping& mm : ms->midiMapping()) {
        const Channel* c = mm.playbackChannel();
        if (c && (c->mute() || c->soloMute()) && seq) {
            seq->stopNotes(c->channel(), false);
        }
    }
}

void Mixer::updateTracks()
{
    Part* selPart = nullptr;
    Channel* selChannel = nullptr;
    const std::shared_ptr<MixerTrackItem> current = _mixerDetails->track();
    if (current && current->part()) {
        selPart = current->part();
        selChannel = current->focusedChan();
    } else if (_playbackScore && !_playbackScore->parts().isEmpty()) {
        selPart = _playbackScore->parts().first()->masterPart();
        selChannel = selPart->instrument(Fraction(0, 1))->playbackChannel(0, _playbackScore->masterScore());
    }

    if (_trackHolder) {
        _trackAreaLayout->removeWidget(_trackHolder);
        _trackHolder->deleteLater();
        _trackHolder = nullptr;
    }
    _trackList.clear();
    _mixerDetails->setTrack(nullptr);
    if (!_playbackScore) {
        keepStripsWhole();
        return;
    }

    _trackHolder = new QWidget(trackArea);
    auto holderLayout = new QHBoxLayout(_trackHolder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    holderLayout->setSpacing(0);
    _trackAreaLayout->addWidget(_trackHolder);

    const MasterScore* ms = _playbackScore->masterScore();
    for (Part* localPart : _playbackScore->parts()) {
        Part* part = localPart->masterPart();
        const bool expanded = _expandedParts.contains(part);
        const InstrumentList& instruments = part->instruments();
        Instrument* first = instruments.empty() ? nullptr : instruments.begin()->second;
        Channel* focused = first ? first->playbackChannel(0, ms) : nullptr;
        auto partItem = std::make_shared<MixerTrackItem>(MixerTrackItem::TrackType::PART, part, first, focused);
        if (!focused) {
            // nothing to show or listen to
            continue;
        }
        auto partStrip = new MixerTrackPart(_trackHolder, partItem, expanded);
        partStrip->setGroup(this);
        _trackList.append(partStrip);
        holderLayout->addWidget(partStrip);
        if (part == selPart && !(selChannel && expanded)) {
            partStrip->setSelected(true);
            _mixerDetails->setTrack(partItem);
        }
        if (!expanded) {
            continue;
        }
        for (const auto& entry : instruments) {
            Instrument* instrument = entry.second;
            for (int j = 0; j < instrument->channel().size(); ++j) {
                Channel* pc = instrument->playbackChannel(j, ms);
                if (!pc) {
                    continue;
                }
                auto item = std::make_shared<MixerTrackItem>(MixerTrackItem::TrackType::CHANNEL, part, instrument, pc);
                auto strip = new MixerTrackChannel(_trackHolder, item);
                strip->setGroup(this);
                _trackList.append(strip);
                holderLayout->addWidget(strip);
                if (part == selPart && pc == selChannel) {
                    strip->setSelected(true);
                    _mixerDetails->setTrack(item);
                }
            }
        }
    }
    holderLayout->addSpacerItem(new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Fixed));
    keepStripsWhole();
    keepScrollPosition();
}

void Mixer::expandToggled(Part* part, bool expanded)
{
    if (expanded) {
        _expandedParts.insert(part);
    } else {
        _expandedParts.remove(part);
    }
    updateTracks();
}

void Mixer::notifyTrackSelected(MixerTrack* track)
{
    const std::shared_ptr<MixerTrackItem> chosen = track->mti();
    for (MixerTrack* t : _trackList) {
        const std::shared_ptr<MixerTrackItem> item = t->mti();
        if (item->part() != chosen->part() || item->channel() != chosen->channel()
            || item->trackType() != chosen->trackType()) {
            t->setSelected(false);
        }
    }
    _mixerDetails->setTrack(chosen);
}

Part* Mixer::getPartAtIndex(int)
{
    return nullptr;
}

void Mixer::midiPrefsChanged(bool showMidiControls)
{
    showDetailsToggled(showMidiControls);
    updateTracks();
}

void Mixer::showDetailsToggled(bool shown)
{
    _showDetails = shown;
    if (shown) {
        _detailsLayout->addWidget(_mixerDetails);
    } else {
        _detailsLayout->removeWidget(_mixerDetails);
    }
    // out of the layout the panel would stay where it was drawn
    _mixerDetails->setVisible(shown);
    _detailsScroll->setVisible(shown);
}

// ---------------------------------------------------------------------------
// master gain
// ---------------------------------------------------------------------------

void Mixer::showMasterGain(double decibels)
{
    const QSignalBlocker b1(masterSlider);
    const QSignalBlocker b2(masterSpin);
    masterSlider->setValue(decibels);
    masterSpin->setValue(decibels);
}

void Mixer::masterVolumeChanged(double decibels)
{
    if (synti) {
        synti->setGainAsDecibels(float(decibels));
    }
    showMasterGain(decibels);
}

void Mixer::synthGainChanged(float)
{
    if (synti) {
        showMasterGain(synti->gainAsDecibels());
    }
}

int Mixer::stripsHeight() const
{
    // the layouts between the strips and the area have no margins
    const int frame = 2 * tracks_scrollArea->frameWidth();
    const int bar = tracks_scrollArea->horizontalScrollBar()->sizeHint().height();
    return _trackHolder ? _trackHolder->sizeHint().height() + bar + frame : 0;
}

int Mixer::leastBesideStrips() const
{
    // the least heights of what is above the strips, the master gain beside
    // them and the dock's title, in the dock's own layout
    verticalLayout->activate();
    int items = 0;
    int least = 0;
    for (int i = 0; i < verticalLayout->count(); ++i) {
        QLayoutItem* item = verticalLayout->itemAt(i);
        if (item->isEmpty()) {
            continue;
        }
        ++items;
        if (item->layout() != horizontalLayout) {
            least += item->minimumSize().height();
        }
    }
    const QMargins m = verticalLayout->contentsMargins();
    // the title and frame of the dock: its laid-out contents may be cut for now
    const int frame =
        std::max(0, minimumSizeHint().height() - dockWidgetContents->minimumSizeHint().height());
    return least + std::max(0, items - 1) * verticalLayout->spacing() + m.top() + m.bottom() + frame;
}

int Mixer::naturalWidth() const
{
    // the dock's least width with the details whole beside the rest
    const int details = static_cast<const DetailsScrollArea*>(_detailsScroll)->wholeWidth();
    const QMargins m = verticalLayout->contentsMargins();
    const int contents = verticalLayout->minimumSize().width();
    const int frame = minimumSizeHint().width() - contents;
    return frame + std::max(contents, _showDetails ? details + m.left() + m.right() : 0);
}

int Mixer::heightWithStripsWhole() const
{
    return leastBesideStrips() + std::max(widgetMaster->minimumSizeHint().height(), stripsHeight());
}

int Mixer::leastHeight() const
{
    return leastBesideStrips() + widgetMaster->minimumSizeHint().height();
}

int Mixer::roomForStrips() const
{
    // all but the strips' area gives way down to its least height
    const int others = leastBesideStrips();
    const QScreen* screen = this->screen();
    if (isFloating()) {
        const int decoration = frameGeometry().height() - height();
        return screen ? screen->availableGeometry().height() - decoration - others : tracks_scrollArea->height();
    }
    // Docked: the window keeps its height, within the screen, and the rest
    // of it what it holds above the column of docks the mixer is in and,
    // at their least heights, below it; the other docks of the column give
    // way down to their least heights.
    auto window = qobject_cast<QMainWindow*>(parentWidget());
    if (!window) {
        return tracks_scrollArea->height();
    }
    const Qt::DockWidgetArea area = window->dockWidgetArea(const_cast<Mixer*>(this));
    const QList<QDockWidget*> tabbed = window->tabifiedDockWidgets(const_cast<Mixer*>(this));
    const QRect own = geometry();
    int top = own.top();
    int othersLeast = 0;
    QList<QRect> counted;
    for (QDockWidget* d : window->findChildren<QDockWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (d == this || !d->isVisible() || d->isFloating() || window->dockWidgetArea(d) != area || tabbed.contains(d)) {
            continue;
        }
        const QRect g = d->geometry();
        if (g.right() < own.left() || own.right() < g.left() || counted.contains(g)) {
            continue;
        }
        // docks tabbed together count once; the inspector with the room its rows keep
        counted << g;
        const int least = canzo && window == canzo ? canzo->leastHeightInColumn(d)
                                                   : d->minimumSizeHint().expandedTo(d->minimumSize()).height();
        othersLeast += least + window->style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, window);
        top = std::min(top, g.top());
    }
    const int decoration = window->frameGeometry().height() - window->height();
    const int most = screen ? std::min(window->height(), screen->availableGeometry().height() - decoration)
                            : window->height();
    // Below the column the docks at their least heights and the status bar:
    // measured as laid out, the docks of a window just pushed taller and
    // given its height back, squeezed for now, would tell less room than
    // they need, and the strips would push the window taller again.
    const int separator = window->style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, window);
    QMap<int, int> bands;
    for (QDockWidget* d : window->findChildren<QDockWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QRect g = d->geometry();
        // beside the column, where it runs the window's height, they take none of it
        const bool under = g.left() < own.right() && own.left() < g.right();
        if (d->isVisible() && !d->isFloating() && window->dockWidgetArea(d) == Qt::BottomDockWidgetArea
            && window->rect().intersects(g) && under) {
            // docks side by side or tabbed together make one band
            int& least = bands[g.top()];
            least = std::max(least, d->minimumSizeHint().expandedTo(d->minimumSize()).height());
        }
    }
    int below = 0;
    for (int least : bands) {
        below += least + separator;
    }
    const QStatusBar* status = window->findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly);
    if (status && status->isVisible()) {
        below += status->height();
    }
    const int besideColumn = top + below;
    // tabbed together with other docks, the group's tab bar lies beside the mixer
    int tabs = 0;
    if (!tabbed.isEmpty()) {
        for (QTabBar* bar : window->findChildren<QTabBar*>(QString(), Qt::FindDirectChildrenOnly)) {
            const QRect g = bar->geometry();
            const bool touching = g.bottom() < own.top() ? own.top() - g.bottom() <= 2 : g.top() - own.bottom() <= 2;
            if (bar->isVisible() && g.left() < own.right() && own.left() < g.right() && touching) {
                tabs = std::max(tabs, g.height());
            }
        }
    }
    return most - besideColumn - othersLeast - others - tabs;
}

bool Mixer::keepStripsWhole()
{
    // The scroll area, left to itself, asks for less than the strips' height,
    // and the docks around take the rest whenever they are laid out again;
    // it asks for them whole as far as the window holding the dock has room.
    // The room is measured on what is laid out, not on least sizes that may
    // still wait for their layouts to follow the area's.
    const int whole = stripsHeight();
    QWidget* top = isFloating() ? static_cast<QWidget*>(this) : parentWidget();
    // tabbed behind another dock, the window keeps the mixer out of its
    // sight: its tab group needs no room for strips that do not show
    const bool behind = !isFloating() && top && !top->rect().intersects(geometry());
    const int least = behind                                        ? 0
                      : top && top->isVisible() && isVisible() ? std::clamp(roomForStrips(), 0, whole)
                                                                : whole;
    const bool changed = least != tracks_scrollArea->minimumHeight();
    tracks_scrollArea->setMinimumHeight(least);
    return changed;
}

void Mixer::moveEvent(QMoveEvent* event)
{
    QDockWidget::moveEvent(event);
    // docked: its tab brought in front of its group or sent behind
    if (!isFloating() && isVisible()) {
        keepStripsWhole();
    }
}

void Mixer::resizeEvent(QResizeEvent* event)
{
    QDockWidget::resizeEvent(event);
    // floating and grown past the screen by its least height: back on the screen
    if (isFloating() && isVisible() && height() <= minimumHeight()) {
        QTimer::singleShot(0, this, [this]() {
            if (isFloating()) {
                WindowPlacer::keepOnScreen(this, parentWidget());
            }
        });
    }
}

bool Mixer::eventFilter(QObject* obj, QEvent* event)
{
    if (_enablePlay->eventFilter(obj, event)) {
        return true;
    }
    // the main window lays its docks out anew: the strips take what they may
    if (event->type() == QEvent::LayoutRequest && obj == parentWidget() && isVisible() && !isFloating()) {
        keepStripsWhole();
    }
    return QDockWidget::eventFilter(obj, event);
}

// ---------------------------------------------------------------------------
// the horizontal scroll position across rebuilds
// ---------------------------------------------------------------------------

void Mixer::keepScrollPosition()
{
    _savedPosition = tracks_scrollArea->horizontalScrollBar()->sliderPosition();
    _needToKeepScrollPosition = true;
}

void Mixer::adjustScrollPosition(int, int)
{
    if (_needToKeepScrollPosition) {
        tracks_scrollArea->horizontalScrollBar()->setValue(_savedPosition);
    }
}

void Mixer::checkKeptScrollValue(int value)
{
    if (!_needToKeepScrollPosition) {
        return;
    }
    tracks_scrollArea->horizontalScrollBar()->setValue(_savedPosition);
    if (value == _savedPosition) {
        _needToKeepScrollPosition = false;
    }
}

// ---------------------------------------------------------------------------
// events
// ---------------------------------------------------------------------------

void Mixer::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QDockWidget::keyPressEvent(event);
}

void Mixer::closeEvent(QCloseEvent* event)
{
    emit closed(false);
    QDockWidget::closeEvent(event);
}

void Mixer::showEvent(QShowEvent* event)
{
    keepStripsWhole();
    if (!event->spontaneous() || isFloating()) {
        _enablePlay->showEvent(event);
        QDockWidget::showEvent(event);
        activateWindow();
        setFocus(Qt::OtherFocusReason);
    } else {
        QDockWidget::showEvent(event);
    }
    if (!event->spontaneous()) {
        if (QAction* a = getAction("toggle-mixer")) {
            a->setChecked(true);
        }
    }
}

void Mixer::hideEvent(QHideEvent* event)
{
    QDockWidget::hideEvent(event);
    if (!event->spontaneous()) {
        if (QAction* a = getAction("toggle-mixer")) {
            a->setChecked(false);
        }
    }
}

void Mixer::changeEvent(QEvent* event)
{
    QDockWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslate(false);
    }
}

}  // namespace Cv
