/*
 * Runs the mixer strip of a single channel and carries values both ways between its widgets and
 * that channel. A user's move reaches a slot, which hands the value to the MixerTrackItem; a
 * change of the channel comes back through propertyChanged and is mirrored with the signals
 * blocked, so the two paths do not feed each other. Selection runs separately, from a click or a
 * pressed control through setSelected to the group.
 */
#include "mixertrackchannel.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

#include "instruments/instrument.h"
#include "knob.h"
#include "mixerstrip.h"
#include "mixertrackgroup.h"
#include "mixertrackitem.h"
#include "model/part.h"
#include "styledslider.h"

namespace Cv {

namespace {

const char* const channelStripContext = "MixerTrackChannel";

// Channel names are looked up among the instrument texts; translate returns the name itself when
// there is no translation.
QString stripChannelName(const Channel* c)
{
    return QCoreApplication::translate("InstrumentsXML", c->name().toUtf8().constData());
}

}  // namespace

MixerTrackChannel::MixerTrackChannel(QWidget* parent, std::shared_ptr<MixerTrackItem> item)
    : QWidget(parent), _mti(std::move(item))
{
    setupUi(this);
    connect(soloBn, &QPushButton::toggled, this, &MixerTrackChannel::updateSolo);
    connect(muteBn, &QPushButton::toggled, this, &MixerTrackChannel::updateMute);
    updateNameLabel();

    Channel* c = _mti->channel();
    mixerstrip::showChannel(*this, c, 5, channelStripContext);
    c->addListener(this);

    // Connected after showChannel has put the starting values in, so filling the strip is not
    // taken for a user's move.
    connect(volumeSlider, &Rir::StyledSlider::valueChanged, this, &MixerTrackChannel::volumeChanged);
    connect(panSlider, &Rir::Knob::valueChanged, this, [this](double v, int) { panChanged(v); });
    connect(volumeSlider, &Rir::StyledSlider::sliderPressed, this, &MixerTrackChannel::controlSelected);
    connect(panSlider, &Rir::Knob::sliderPressed, this, [this](int) { controlSelected(); });
    applyStyle();
}

void MixerTrackChannel::updateNameLabel()
{
    Part* part = _mti->part();
    const Instrument* instrument = _mti->instrument();
    const Channel* c = _mti->channel();
    const StaffNameList& shortNames = instrument->shortNames();
    // A short name "Vln." and a channel "pizzicato" give "Vln.-pizzicato"; without short names the
    // label is just "pizzicato", with no dash.
    const QString prefix = shortNames.isEmpty() ? QString() : shortNames.first().name + "-";
    trackLabel->setText(QString("%1%2").arg(prefix, stripChannelName(c)));
    trackLabel->setToolTip(tr("Part Name: %1\nInstrument: %2\nChannel: %3\nBank: %4\nProgram: %5\nSound: %6")
                               .arg(part->partName(), instrument->trackName(), stripChannelName(c))
                               .arg(c->bank())
                               .arg(c->program())
                               .arg(mixerstrip::patchName(c, channelStripContext)));
    // QColor ignores the alpha byte of a QRgb, so the stored number always gives an opaque colour.
    const QColor color(QRgb(unsigned(c->color())));
    trackLabel->setStyleSheet(mixerstrip::labelStyleSheet(color));

    const QColor partColor(QRgb(unsigned(part->color())));
    partLabel->setText(part->partName());
    partLabel->setStyleSheet(mixerstrip::labelStyleSheet(partColor));
    partLabel->setToolTip(tr("This channel is a child of part %1").arg(part->partName()));
    mixerstrip::colorControls(*this, color);
}

void MixerTrackChannel::propertyChanged(Channel::Prop p)
{
    // Only a colour change needs the labels rebuilt; mirror deals with the other properties on the
    // widgets themselves.
    if (mixerstrip::mirror(*this, _mti->channel(), p, channelStripContext)) {
        updateNameLabel();
    }
}

void MixerTrackChannel::updateSolo(bool on)
{
    _mti->setSolo(on);
}

void MixerTrackChannel::updateMute(bool on)
{
    _mti->setMute(on);
}

void MixerTrackChannel::setSelected(bool on)
{
    if (_selected == on) {
        return;
    }
    // Stored before anyone is told, so a call that comes back with the same state ends at the test
    // above. Only selecting is reported to the group, not deselecting.
    _selected = on;
    applyStyle();
    emit selectedChanged(on);
    if (on && _group) {
        _group->notifyTrackSelected(this);
    }
    applyStyle();
}

void MixerTrackChannel::volumeChanged(double v)
{
    // The fraction is cut off, not rounded: 99.7 is stored as 99, while the tool tip is given the
    // full 99.7.
    _mti->setVolume(char(int(v)));
    mixerstrip::showVolumeTip(*this, v, channelStripContext);
}

void MixerTrackChannel::panChanged(double v)
{
    _mti->setPan(char(int(v)));
    mixerstrip::showPanTip(*this, v, channelStripContext);
}

void MixerTrackChannel::controlSelected()
{
    setSelected(true);
}

void MixerTrackChannel::applyStyle()
{
    // The sheet is asked for anew on each call, and paintEvent calls this, so a changed UI style
    // shows at the next repaint.
    const QString sheet = mixerstrip::styleSheet(_selected);
    // a paint event applies it again: setting an equal sheet would repaint forever
    if (styleSheet() != sheet) {
        setStyleSheet(sheet);
    }
}

void MixerTrackChannel::mouseReleaseEvent(QMouseEvent*)
{
    setSelected(true);
}

void MixerTrackChannel::paintEvent(QPaintEvent*)
{
    applyStyle();
}

}  // namespace Cv
