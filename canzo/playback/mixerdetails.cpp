// The panel shows the selected strip's focused channel and its MIDI mapping
// entry. Values it shows are set with the controls' signals blocked, so they
// never travel back to the channel.

#include "mixerdetails.h"

#include <map>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include "appglobals.h"
#include "core/canzo.h"
#include "colorlabel.h"
#include "driver.h"
#include "instruments/instrument.h"
#include "model/masterscore.h"
#include "mastersynthesizer.h"
#include "instruments/midimapping.h"
#include "instruments/midipatch.h"
#include "mixerdetailsvoicebuttonhandler.h"
#include "mixertrackitem.h"
#include "model/part.h"
#include "prefs/preferences.h"
#include "core/property.h"
#include "seq.h"
#include "model/staff.h"
#include "undo/partcommands.h"

namespace Cv {

// Fills a panel of controls from one track item and carries the user's edits back to that item, to
// its MIDI mapping or to the score as commands. setTrack swaps the item, listens to its focused
// channel and has updateFromTrack reload the controls, or clear and disable them when the channel
// or mapping is missing. Edits run from a control's signal into a slot that tests the item first,
// while channel changes come back through propertyChanged. Each voice button reaches the panel
// through a small handler that remembers its staff and voice, and this method passes them on.
void MixerDetailsVoiceButtonHandler::setVoiceMute(bool checked)
{
    _details->setVoiceMute(_staff, _voice, checked);
}

// setupUi has to come first because it creates the widgets connected below. The closing
// updateFromTrack finds no item yet and so leaves the panel cleared and disabled.
MixerDetails::MixerDetails(QWidget* parent) : QWidget(parent)
{
    setupUi(this);
    connect(partNameLineEdit, &QLineEdit::editingFinished, this, &MixerDetails::partNameChanged);
    connect(trackColorLabel, &Rir::ColorLabel::colorChanged, this, &MixerDetails::trackColorChanged);
    // activated reports only choices made by the user, so refilling the list or setting its index
    // from code does not change the patch.
    connect(patchCombo, QOverload<int>::of(&QComboBox::activated), this, &MixerDetails::patchChanged);
    const struct {
        QSlider* slider;
        QDoubleSpinBox* box;
        void (MixerDetails::*slot)(double);
    } values[] = {
        { volumeSlider, volumeSpinBox, &MixerDetails::volumeChanged },
        { panSlider, panSpinBox, &MixerDetails::panChanged },
        { chorusSlider, chorusSpinBox, &MixerDetails::chorusChanged },
        { reverbSlider, reverbSpinBox, &MixerDetails::reverbChanged },
    };
    for (const auto& v : values) {
        auto slot = v.slot;
        // The slider's int is widened to double so that one slot serves both controls of a pair.
        // The slot pointer is captured by value, as the loop variable is gone when the signal
        // fires.
        connect(v.slider, &QSlider::valueChanged, this, [this, slot](int i) { (this->*slot)(double(i)); });
        connect(v.box, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, slot);
    }
    // Port and channel share a slot that reads both boxes itself, so the emitted number is not
    // used.
    connect(portSpinBox, QOverload<int>::of(&QSpinBox::valueChanged), this, &MixerDetails::midiChannelChanged);
    connect(channelSpinBox, QOverload<int>::of(&QSpinBox::valueChanged), this, &MixerDetails::midiChannelChanged);
    connect(drumkitCheck, &QCheckBox::toggled, this, &MixerDetails::drumkitToggled);
    updateFromTrack();
}

// Accepts null, which ends in the cleared panel. The item must be stored before updateFromTrack
// runs, since that reads everything from _mti.
void MixerDetails::setTrack(std::shared_ptr<MixerTrackItem> item)
{
    _mti = std::move(item);
    setNotifier(nullptr);
    if (_mti && _mti->focusedChan()) {
        _mti->focusedChan()->addListener(this);
    }
    updateFromTrack();
}

// The controls that showNoTrack disables and updateFromTrack enables again. A new control belongs
// in this list if it should be unavailable without a track; the channel name label and the voice
// buttons are not in it.
QList<QWidget*> MixerDetails::rowControls() const
{
    return { labelName,    partNameLineEdit, labelChannel,   drumkitCheck,   labelPatch,     patchCombo,
             labelVolume,  volumeSlider,     volumeSpinBox,  labelPan,       panSlider,      panSpinBox,
             trackColorLabel, labelPort,     portSpinBox,    labelChannel_2, channelSpinBox, labelReverb,
             reverbSlider, reverbSpinBox,    labelChorus,    chorusSlider,   chorusSpinBox };
}

// Null when there is no item or the item has no mapping, so callers have to test the result.
Channel* MixerDetails::mappedChannel() const
{
    MidiMapping* mm = _mti ? _mti->midiMap() : nullptr;
    return mm ? mm->playbackChannel() : nullptr;
}

// Also runs with an item still set, when only its channel or mapping is missing. The blockers
// matter then: an unblocked setValue(0) would reach volumeChanged and the like and write zeros
// into that item.
void MixerDetails::showNoTrack()
{
    {
        const QSignalBlocker b(drumkitCheck);
        drumkitCheck->setChecked(false);
    }
    {
        const QSignalBlocker b(patchCombo);
        patchCombo->clear();
    }
    partNameLineEdit->setText(QString());
    channelLabel->setText(QString());
    for (QSlider* s : { volumeSlider, panSlider, reverbSlider, chorusSlider }) {
        const QSignalBlocker b(s);
        s->setValue(0);
    }
    for (QDoubleSpinBox* s : { volumeSpinBox, panSpinBox, reverbSpinBox, chorusSpinBox }) {
        const QSignalBlocker b(s);
        s->setValue(0.0);
    }
    for (QSpinBox* s : { portSpinBox, channelSpinBox }) {
        const QSignalBlocker b(s);
        s->setValue(0);
    }
    {
        const QSignalBlocker b(trackColorLabel);
        trackColorLabel->setColor(QColor());
    }
    for (QWidget* w : rowControls()) {
        w->setEnabled(false);
    }
}

void MixerDetails::updateFromTrack()
{
    if (_voiceButtons) {
        // Deletion waits for the event loop, so a rebuild started from within a button's own
        // signal does not destroy the sender while it is still emitting.
        _voiceButtons->deleteLater();
        _voiceButtons = nullptr;
    }
    Channel* chan = _mti ? _mti->focusedChan() : nullptr;
    MidiMapping* mm = _mti ? _mti->midiMap() : nullptr;
    // Returning here also skips buildVoiceButtons, so the panel has no voice buttons without a
    // channel and mapping.
    if (!chan || !mm) {
        showNoTrack();
        return;
    }
    // Comes before the drumkit box is handled, because that box is disabled again for a harmony
    // channel.
    for (QWidget* w : rowControls()) {
        w->setEnabled(true);
    }
    Part* part = _mti->part();

    // A harmony channel counts as melodic even if the part's instrument uses a drumset, and its
    // drumkit box cannot be changed.
    const bool harmony = chan->name() == QLatin1String(Channel::HARMONY_NAME);
    const bool drum = part->instrument()->useDrumset() && !harmony;
    {
        const QSignalBlocker b(drumkitCheck);
        drumkitCheck->setChecked(drum);
        drumkitCheck->setEnabled(!harmony);
    }
    fillPatches(drum);

    channelLabel->setText(chan->name().isEmpty()
                              ? QString()
                              : QCoreApplication::translate("InstrumentsXML", chan->name().toUtf8().constData()));
    partNameLineEdit->setText(part->partName());
    partNameLineEdit->setToolTip(part->partName());

    const QList<QObject*> shown { trackColorLabel, volumeSlider, panSlider,   reverbSlider, chorusSlider,
                                  volumeSpinBox,   panSpinBox,   reverbSpinBox, chorusSpinBox, portSpinBox,
                                  channelSpinBox };
    // Blocked by hand until the matching loop below. A return added in between would leave these
    // controls silent for good.
    for (QObject* o : shown) {
        o->blockSignals(true);
    }
    QColor color(QRgb(unsigned(_mti->color())));
    color.setAlpha(255);
    trackColorLabel->setColor(color);
    volumeSlider->setValue(chan->volume());
    volumeSpinBox->setValue(chan->volume());
    panSlider->setValue(chan->pan());
    panSpinBox->setValue(chan->pan());
    reverbSlider->setValue(chan->reverb());
    reverbSpinBox->setValue(chan->reverb());
    chorusSlider->setValue(chan->chorus());
    chorusSpinBox->setValue(chan->chorus());
    // Port and channel are stored from zero and shown from one: stored port 0, channel 9 reads 1
    // and 10. midiChannelChanged subtracts the one again.
    portSpinBox->setValue(mm->port() + 1);
    channelSpinBox->setValue(mm->channel() + 1);
    for (QObject* o : shown) {
        o->blockSignals(false);
    }
    buildVoiceButtons();
}

// Rebuilds the patch list and selects the channel's current patch. The item and its focused
// channel must exist, as they are used untested; without a synthesizer the list stays empty.
void MixerDetails::fillPatches(bool drum)
{
    const QSignalBlocker b(patchCombo);
    patchCombo->clear();
    if (!synti) {
        return;
    }
    // by SoundFont, then program; each leaf in the host's order
    std::map<int, std::map<int, std::vector<const MidiPatch*>>> sorted;
    for (const MidiPatch* p : synti->getPatchInfo()) {
        sorted[p->sfid][p->prog].push_back(p);
    }
    const Channel* chan = _mti->focusedChan();
    QStringList used;
    int current = 0;
    for (const auto& font : sorted) {
        for (const auto& program : font.second) {
            for (const MidiPatch* p : program.second) {
                // Only Fluid patches are filtered by the drum flag; those of other synthesizers
                // are listed in both modes.
                if (p->drum != drum && p->synti == QLatin1String("Fluid")) {
                    continue;
                }
                QString text = p->name;
                // A name already listed gets its SoundFont id: "Piano" in fonts 0 and 1 gives
                // "Piano" and "Piano (1)". The plain name is what is remembered, so another
                // "Piano" in font 1 also reads "Piano (1)".
                if (used.contains(p->name)) {
                    text += QString(" (%1)").arg(p->sfid);
                }
                used.append(p->name);
                // The entry holds a bare pointer to the synthesizer's patch, which patchChanged
                // casts back to const. The list does not own it.
                patchCombo->addItem(QIcon(), text, QVariant::fromValue<void*>(const_cast<MidiPatch*>(p)));
                // If several entries match, the last one wins; if none does, index 0 stays
                // selected.
                if (p->synti == chan->synti() && p->bank == chan->bank() && p->prog == chan->program()) {
                    current = patchCombo->count() - 1;
                }
            }
        }
    }
    patchCombo->setCurrentIndex(current);
}

// Lays out one row per staff and one column per voice. updateFromTrack discards the previous set
// first; calling this alone would add a second grid beside the old one.
void MixerDetails::buildVoiceButtons()
{
    _voiceButtons = new QWidget();
    auto grid = new QGridLayout(_voiceButtons);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(7);
    mutePerVoiceArea->addWidget(_voiceButtons);
    const QList<Staff*>& staves = _mti->part()->staves();
    for (int s = 0; s < staves.size(); ++s) {
        for (int voice = 0; voice < 4; ++voice) {
            auto b = new QPushButton(_voiceButtons);
            b->setStyleSheet(QString("QPushButton{padding: 4px 8px 4px 8px;}QPushButton:checked{background-color:%1}")
                                 .arg(Canzo::selectColor[voice].name()));
            b->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
            b->setText(QString("%1").arg(voice + 1));
            b->setCheckable(true);
            // Checked means muted, the inverse of playbackVoice. It is set before the connection
            // is made, so building the row does not write to the staff.
            b->setChecked(!staves[s]->playbackVoice(voice));
            b->setToolTip(QCoreApplication::translate("QWidget", "Staff %1:").arg(s + 1));
            // The button is the handler's parent, so both go away together.
            auto handler = new MixerDetailsVoiceButtonHandler(this, s, voice, b);
            connect(b, &QPushButton::toggled, handler, &MixerDetailsVoiceButtonHandler::setVoiceMute);
            grid->addWidget(b, s, voice);
        }
    }
}

void MixerDetails::setVoiceMute(int staff, int voice, bool checked)
{
    // The voice is added to PLAYBACK_VOICE1 to choose the property, so only 0 to 3 may pass: voice
    // 2 gives the third of four consecutive ids.
    if (!_mti || voice < 0 || voice > 3) {
        return;
    }
    Staff* s = _mti->part()->staff(staff);
    if (!s) {
        return;
    }
    // applied at once and left out of the undo history
    s->undoChangeProperty(Pid(int(Pid::PLAYBACK_VOICE1) + voice), !checked);
}

// This slot and the three below cut the fraction off, so 63.9 from the spin box is passed on as
// 63.
void MixerDetails::volumeChanged(double v)
{
    if (_mti) {
        _mti->setVolume(char(int(v)));
    }
}

void MixerDetails::panChanged(double v)
{
    if (_mti) {
        _mti->setPan(char(int(v)));
    }
}

void MixerDetails::chorusChanged(double v)
{
    if (_mti) {
        _mti->setChorus(char(int(v)));
    }
}

void MixerDetails::reverbChanged(double v)
{
    if (_mti) {
        _mti->setReverb(char(int(v)));
    }
}

void MixerDetails::partNameChanged()
{
    if (!_mti) {
        return;
    }
    Part* part = _mti->part();
    const QString name = partNameLineEdit->text();
    Score* score = part->score();
    // editingFinished can arrive without a change of text, for instance on Return, so an equal
    // name must not create a command.
    if (name == part->partName() || !score) {
        return;
    }
    score->startCmd();
    // the command takes the instrument it is given
    score->undo(new ChangePart(part, new Instrument(*part->instrument()), name));
    score->endCmd();
}

// Serves the colour label's signal and the COLOR case of propertyChanged. In the second case the
// label is still behind and is updated with signals blocked, or it would call this slot again.
void MixerDetails::trackColorChanged(QColor c)
{
    if (trackColorLabel->color() != c) {
        const QSignalBlocker b(trackColorLabel);
        trackColorLabel->setColor(c);
    }
    if (_mti) {
        // colours are stored without alpha, as the file keeps them
        _mti->setColor(int(c.rgb() & 0xffffff));
    }
}

void MixerDetails::patchChanged(int index)
{
    if (!_mti) {
        return;
    }
    const QVariant data = patchCombo->itemData(index, Qt::UserRole);
    // An index without an entry yields an invalid variant, which fails this test.
    if (!data.canConvert<void*>()) {
        return;
    }
    const auto patch = static_cast<const MidiPatch*>(data.value<void*>());
    MidiMapping* mm = _mti->midiMap();
    Score* score = mm && mm->part() ? mm->part()->score() : nullptr;
    if (!patch || !score) {
        return;
    }
    Channel* channel = mm->playbackChannel();
    // Both changes sit between one startCmd and endCmd, so they form a single command.
    score->startCmd();
    score->undo(new ChangePatch(score, channel, patch));
    score->undo(new SetUserBankController(channel, true));
    score->masterScore()->setLayoutAll();
    score->endCmd();
}

void MixerDetails::drumkitToggled(bool on)
{
    if (!_mti) {
        return;
    }
    Part* part = _mti->part();
    // A channel strip is judged by its own instrument, any other strip by the part's instrument at
    // the start of the score.
    const Instrument* instrument = _mti->trackType() == MixerTrackItem::TrackType::CHANNEL
                                       ? _mti->instrument()
                                       : part->instrument(Fraction(0, 1));
    if (!instrument || instrument->useDrumset() == on || !synti) {
        return;
    }
    // Takes the first patch, in the synthesizer's order, whose drum flag fits the new mode. If
    // there is none, the method leaves before the command starts and the part stays as it was.
    const MidiPatch* found = nullptr;
    for (const MidiPatch* p : synti->getPatchInfo()) {
        if (p->drum == on) {
            found = p;
            break;
        }
    }
    Score* score = part->score();
    if (!found || !score) {
        return;
    }
    score->startCmd();
    part->undoChangeProperty(Pid::USE_DRUMSET, on);
    score->undo(new ChangePatch(score, _mti->focusedChan(), found));
    score->masterScore()->setLayoutAll();
    score->endCmd();
}

void MixerDetails::midiChannelChanged(int)
{
    if (!_mti) {
        return;
    }
    MidiMapping* mm = _mti->midiMap();
    Part* part = _mti->part();
    Score* score = part->score();
    if (!mm || !score) {
        return;
    }
    // Sounding notes are stopped while the mapping they were started under is still in place.
    if (seq) {
        seq->stopNotes(_mti->focusedChan()->channel(), false);
    }
    const int port = portSpinBox->value() - 1;
    const int channel = channelSpinBox->value() - 1;
    MasterScore* ms = score->masterScore();
    ms->updateMidiMapping(mm->playbackChannel(), part, port, channel);
    score->setInstrumentsChanged(true);
    ms->setLayoutAll();
    if (seq) {
        seq->initInstruments(false);
    }
    // The highest port is only ever raised here. It counts from zero, hence the added one below:
    // highest port 2 means three output ports.
    if (ms->highestMidiPort() < port) {
        ms->setHighestMidiPort(port);
    }
    if (seq && seq->driver()
        && (preferences.getBool("io/jack/useJackMIDI") || preferences.getBool("io/alsa/useAlsaAudio"))) {
        seq->driver()->updateOutPortCount(ms->highestMidiPort() + 1);
    }
}

// The notification names only the property; the value is read from the mapping's playback channel.
// Slider and spin box are set together with both blocked, so neither sends the value back through
// its slot.
void MixerDetails::propertyChanged(Channel::Prop p)
{
    Channel* chan = _mti ? mappedChannel() : nullptr;
    if (!chan) {
        return;
    }
    auto show = [](QSlider* slider, QDoubleSpinBox* box, int v) {
        const QSignalBlocker b1(slider);
        const QSignalBlocker b2(box);
        slider->setValue(v);
        box->setValue(v);
    };
    switch (p) {
    case Channel::Prop::VOLUME:
        show(volumeSlider, volumeSpinBox, chan->volume());
        break;
    case Channel::Prop::PAN:
        show(panSlider, panSpinBox, chan->pan());
        break;
    case Channel::Prop::CHORUS:
        show(chorusSlider, chorusSpinBox, chan->chorus());
        break;
    case Channel::Prop::REVERB:
        show(reverbSlider, reverbSpinBox, chan->reverb());
        break;
    // Shows the part's name, not the channel's, as the field edits the part.
    case Channel::Prop::NAME: {
        const QSignalBlocker b(partNameLineEdit);
        partNameLineEdit->setText(_mti->part()->partName());
        break;
    }
    case Channel::Prop::COLOR:
        trackColorChanged(QColor(QRgb(unsigned(chan->color()))));
        break;
    default:
        break;
    }
}

}  // namespace Cv
