/*
 * Runs the strip of a whole part, which shows one channel but changes them all. The slots pass the
 * user's moves to the item, which spreads them over the part, and changes of the focused channel
 * return through propertyChanged. The expand button only reports to the group, which does the
 * rebuilding. The item's part and focused channel are used without a null test, so both must be
 * set.
 */
#include "mixertrackpart.h"

#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

#include "icons.h"
#include "instruments/instrument.h"
#include "knob.h"
#include "mixerstrip.h"
#include "mixertrackgroup.h"
#include "mixertrackitem.h"
#include "model/part.h"
#include "styledslider.h"

namespace Cv {

namespace {

const char* const partStripContext = "MixerTrackPart";

// Adds up the channels of all instruments the part uses over the score: one with 3 channels
// followed by one with 1 gives 4.
int partChannelCount(const Part* part)
{
    int n = 0;
    for (const auto& entry : part->instruments()) {
        n += entry.second->channel().size();
    }
    return n;
}

QIcon partExpandIcon(bool expanded)
{
    // The table may hold no icon for the entry; the button then gets an empty one.
    const QIcon* icon = icons[int(expanded ? Icons::goPrevious : Icons::goNext)];
    return icon ? *icon : QIcon();
}

}  // namespace

MixerTrackPart::MixerTrackPart(QWidget* parent, std::shared_ptr<MixerTrackItem> item, bool expanded)
    : QWidget(parent), _mti(std::move(item))
{
    setupUi(this);
    // A part with a single channel has nothing to unfold.
    expandBn->setEnabled(partChannelCount(_mti->part()) > 1);
    // Set before toggled is connected; otherwise building an expanded strip would run
    // expandToggled. The icon is set by hand below for the same reason.
    expandBn->setChecked(expanded);
    expandBn->setIcon(partExpandIcon(expanded));
    connect(expandBn, &QPushButton::toggled, this, &MixerTrackPart::expandToggled);
    connect(soloBn, &QPushButton::toggled, this, &MixerTrackPart::updateSolo);
    connect(muteBn, &QPushButton::toggled, this, &MixerTrackPart::updateMute);
    updateNameLabel();

    Channel* c = _mti->focusedChan();
    mixerstrip::showChannel(*this, c, 4, partStripContext);
    c->addListener(this);
    panSlider->setDclickValue1(64.0);

    // Connected last, so that showing the focused channel's values does not write them to the
    // whole part.
    connect(volumeSlider, &Rir::StyledSlider::valueChanged, this, &MixerTrackPart::volumeChanged);
    connect(panSlider, &Rir::Knob::valueChanged, this, [this](double v, int) { panChanged(v); });
    connect(volumeSlider, &Rir::StyledSlider::sliderPressed, this, &MixerTrackPart::controlSelected);
    connect(panSlider, &Rir::Knob::sliderPressed, this, [this](int) { controlSelected(); });
}

// The name and colour are the part's, while bank, program and sound describe the focused channel
// only.
void MixerTrackPart::updateNameLabel()
{
    Part* part = _mti->part();
    const Channel* c = _mti->focusedChan();
    trackLabel->setText(part->partName());
    trackLabel->setToolTip(
        tr("Part Name: %1\nPrimary Instrument: %2\nBank: %3\nProgram: %4\nSound: %5")
            .arg(part->partName(), part->longName().replace("&", "&amp;"))
            .arg(c->bank())
            .arg(c->program())
            .arg(mixerstrip::patchName(c, partStripContext)));
    const QColor color(QRgb(unsigned(part->color())));
    trackLabel->setStyleSheet(mixerstrip::labelStyleSheet(color));
    mixerstrip::colorControls(*this, color);
}

// Listens to the focused channel alone; a change to another channel of the part does not show
// here. The colour notice only prompts a redraw, for the colour itself is read from the part.
void MixerTrackPart::propertyChanged(Channel::Prop p)
{
    if (mixerstrip::mirror(*this, _mti->focusedChan(), p, partStripContext)) {
        updateNameLabel();
    }
}

void MixerTrackPart::updateSolo(bool on)
{
    _mti->setSolo(on);
}

void MixerTrackPart::updateMute(bool on)
{
    _mti->setMute(on);
}

void MixerTrackPart::setSelected(bool on)
{
    if (_selected == on) {
        return;
    }
    // Stored before the signal and the group's notice, so a nested call with the same state
    // returns at once.
    _selected = on;
    emit selectedChanged(on);
    if (on && _group) {
        _group->notifyTrackSelected(this);
    }
    applyStyle();
}

void MixerTrackPart::volumeChanged(double v)
{
    // Every channel of the part gets this one value, so differences between their volumes are
    // lost: 60 and 90 both become 80 when the slider moves to 80.
    _mti->setVolume(char(int(v)));
    mixerstrip::showVolumeTip(*this, v, partStripContext);
}

void MixerTrackPart::panChanged(double v)
{
    _mti->setPan(char(int(v)));
    mixerstrip::showPanTip(*this, v, partStripContext);
}

void MixerTrackPart::controlSelected()
{
    setSelected(true);
}

// Sets the sheet without comparing, which is fine from setSelected and showEvent but would cause
// endless repaints if called while painting.
void MixerTrackPart::applyStyle()
{
    setStyleSheet(mixerstrip::styleSheet(_selected));
}

void MixerTrackPart::expandToggled(bool expanded)
{
    // the group rebuilds every strip, this one included
    Part* part = _mti->part();
    expandBn->setIcon(partExpandIcon(expanded));
    // This call stays last: the strip may be gone when it returns, so no member may be used after
    // it.
    if (_group) {
        _group->expandToggled(part, expanded);
    }
}

void MixerTrackPart::mouseReleaseEvent(QMouseEvent*)
{
    setSelected(true);
}

void MixerTrackPart::showEvent(QShowEvent* event)
{
    // Spontaneous show events come from the window system, as when a minimised window is restored,
    // and need no new sheet.
    if (!event->spontaneous()) {
        applyStyle();
    }
    QWidget::showEvent(event);
}

}  // namespace Cv
