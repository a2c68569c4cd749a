// A mixer row edits the playing channel of the master score's MIDI mapping
// entry, so mute, solo and solo-mute stay with playback while the sound and
// the mixer values reach the instrument channel through the entry's link.
// The pan knob runs from -64 to 63 around 0; the channel stores 0 to 127
// around 64, which is also what controller 10 carries.

#include "partedit.h"

#include <cmath>
#include <utility>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>

#include "appglobals.h"
#include "core/canzo.h"
#include "instruments/channel.h"
#include "driver.h"
#include "instruments/instrument.h"
#include "knob.h"
#include "model/masterscore.h"
#include "midi/nplayevent.h"
#include "instruments/midimapping.h"
#include "midipanknob.h"
#include "instruments/midipatch.h"
#include "model/part.h"
#include "prefs/preferences.h"
#include "mastersynthesizer.h"
#include "seq.h"
#include "model/staff.h"
#include "undo/partcommands.h"

namespace Cv {

namespace partedit {

constexpr int panCentre = 64;

// Halves go away from zero: 63.5 gives 64 and -0.5 gives -1.
int roundedKnob(double v)
{
    return int(std::lround(v));
}

// Calls f with the playing channel of every channel of every part of score.
template<typename F>
void forEachPlayingChannel(Score* score, MasterScore* ms, F f)
{
    for (Part* p : score->parts()) {
        for (const auto& i : p->instruments()) {
            for (int c = 0; c < i.second->channel().size(); ++c) {
                if (Channel* pc = i.second->playbackChannel(c, ms)) {
                    f(pc);
                }
            }
        }
    }
}

// The box stores each patch as a plain void pointer and does not own it. An index without an item,
// such as -1 or 0 in an empty box, yields an invalid variant and so null, which callers have to
// check.
const MidiPatch* patchAt(const QComboBox* box, int index)
{
    return static_cast<const MidiPatch*>(box->itemData(index).value<void*>());
}

}  // namespace partedit

// Wires every control to its slot. The lambdas drop the extra arguments of the knob signals and
// leave syncControls at its default, so a change made by the user also reaches the rows that share
// the MIDI position.
PartEdit::PartEdit(QWidget* parent) : QWidget(parent, Qt::Dialog)
{
    setupUi(this);
    // activated comes only from the user, so filling the box or setting its index in code does not
    // run patchChanged().
    connect(patch, QOverload<int>::of(&QComboBox::activated), this, [this](int i) { patchChanged(i); });
    connect(volume, &Rir::Knob::valueChanged, this, [this](double v, int) { volChanged(v); });
    connect(pan, &Rir::Knob::valueChanged, this, [this](double v, int) { panChanged(v); });
    connect(chorus, &Rir::Knob::valueChanged, this, [this](double v, int) { chorusChanged(v); });
    connect(reverb, &Rir::Knob::valueChanged, this, [this](double v, int) { reverbChanged(v); });
    connect(mute, &QToolButton::toggled, this, [this](bool on) { muteChanged(on); });
    connect(solo, &QToolButton::toggled, this, [this](bool on) { soloToggled(on); });
    connect(drumset, &QCheckBox::toggled, this, [this](bool on) { drumsetToggled(on); });
    connect(portSpinBox, QOverload<int>::of(&QSpinBox::valueChanged), this, &PartEdit::midiChannelChanged);
    connect(channelSpinBox, QOverload<int>::of(&QSpinBox::valueChanged), this, &PartEdit::midiChannelChanged);
    connect(expand, &QToolButton::toggled, this, &PartEdit::expandToggled);
    // Connecting does not run the slot, so the details are hidden by hand to start with.
    expandToggled(false);
}

// Null without a part or when the part has no score; callers check it before they touch the
// mapping.
MasterScore* PartEdit::masterScore() const
{
    return _part && _part->score() ? _part->score()->masterScore() : nullptr;
}

// Points the row at a part and one of its playing channels and loads the controls from them. The
// setters used here block signals, so loading neither writes back to the channel nor adds an undo
// step. p and ch must not be null, and the patch box must already be filled.
void PartEdit::setPart(Part* p, Channel* ch)
{
    _part = p;
    _channel = ch;
    QString name = p->partName();
    // A channel with a name of its own is added to the part's name: part Violin with channel
    // pizzicato shows as Violin-pizzicato, the second half translated.
    if (!ch->name().isEmpty() && ch->name() != QLatin1String(Channel::DEFAULT_NAME)) {
        name += "-" + QCoreApplication::translate("InstrumentsXML", ch->name().toUtf8().constData());
    }
    partName->setText(name);

    setKnob(volume, ch->volume());
    setKnob(reverb, ch->reverb());
    setKnob(chorus, ch->chorus());
    setKnob(pan, ch->pan() - partedit::panCentre);
    // A channel built with no arguments supplies the values that a double click on a knob returns
    // to.
    const Channel defaults;
    volume->setDclickValue1(defaults.volume());
    volume->setDclickValue2(defaults.volume());
    reverb->setDclickValue1(defaults.reverb());
    reverb->setDclickValue2(defaults.reverb());
    chorus->setDclickValue1(defaults.chorus());
    chorus->setDclickValue2(defaults.chorus());
    pan->setDclickValue1(0.0);
    pan->setDclickValue2(0.0);

    // A sound is identified by synthesizer, program and bank together, since program numbers
    // repeat between banks. Without a match the box keeps its current index.
    for (int i = 0; i < patch->count(); ++i) {
        const MidiPatch* mp = partedit::patchAt(patch, i);
        if (mp && mp->synti == ch->synti() && mp->prog == ch->program() && mp->bank == ch->bank()) {
            patch->setCurrentIndex(i);
            break;
        }
    }

    setChecked(drumset, p->instrument()->useDrumset());
    if (MasterScore* ms = masterScore()) {
        const int idx = ch->channel();
        // The channel number is an index into the mapping; one outside it leaves both boxes as
        // they are.
        if (idx >= 0 && idx < int(ms->midiMapping().size())) {
            const MidiMapping& mm = ms->midiMapping()[size_t(idx)];
            const QSignalBlocker b1(portSpinBox);
            const QSignalBlocker b2(channelSpinBox);
            // The mapping counts ports and channels from 0, the boxes from 1: port 0, channel 9
            // shows as 1 and 10.
            portSpinBox->setValue(mm.port() + 1);
            channelSpinBox->setValue(mm.channel() + 1);
        }
    }

    // Buttons lie in one flat list, four per staff, so a voice is found at staff * 4 + voice.
    // playbackVoiceChanged() relies on the same order.
    int index = 0;
    for (Staff* staff : p->staves()) {
        for (int voice = 0; voice < 4; ++voice, ++index) {
            if (index < _voiceButtons.size()) {
                continue;
            }
            auto* b = new QToolButton(details);
            b->setText(QString::number(voice + 1));
            b->setCheckable(true);
            b->setChecked(staff->playbackVoice(voice));
            b->setFocusPolicy(Qt::ClickFocus);
            b->setToolButtonStyle(Qt::ToolButtonTextOnly);
            QPalette pal = b->palette();
            pal.setColor(QPalette::Base, Canzo::selectColor[voice]);
            b->setPalette(pal);
            voiceButtonBox->addWidget(b);
            _voiceButtons.append(b);
            // clicked rather than toggled, so that setting a button in code adds no undo step.
            connect(b, &QToolButton::clicked, this, &PartEdit::playbackVoiceChanged);
        }
        voiceButtonBox->addStretch(5);
    }
    // index is now four times the number of staves. Going from two staves to one leaves it at 4,
    // and the last four of eight buttons go. Each leaves the list before it is deleted, so the
    // list holds no dangling pointer.
    while (_voiceButtons.size() > index) {
        QToolButton* b = _voiceButtons.takeLast();
        voiceButtonBox->removeWidget(b);
        delete b;
    }
}

// Sets the knob without its valueChanged signal, which would run the matching slot and sync the
// other rows again.
void PartEdit::setKnob(Rir::Knob* knob, double value)
{
    const QSignalBlocker blocker(knob);
    knob->setValue(value);
}

// As setKnob(), for buttons: toggled stays silent, so a caller that wants the effect has to call
// the slot itself.
void PartEdit::setChecked(QAbstractButton* b, bool on)
{
    const QSignalBlocker blocker(b);
    b->setChecked(on);
}

// ---------------------------------------------------------------------------
// mixer values: at once, not undoable
// ---------------------------------------------------------------------------

void PartEdit::volChanged(double value, bool syncControls)
{
    // The four knob slots work alike: the sequencer gets the controller at once, so a playing
    // score is heard to change, the channel keeps the value, and sync() passes it on. Without a
    // sequencer the value is still stored.
    const int v = partedit::roundedKnob(value);
    if (seq) {
        seq->setController(_channel->channel(), CTRL_VOLUME, v);
    }
    _channel->setVolume(v);
    sync(syncControls);
}

void PartEdit::panChanged(double value, bool syncControls)
{
    // Knob -64 becomes 0, 0 becomes 64 and 63 becomes 127; the bound keeps a value beyond the ends
    // within what a MIDI controller can carry.
    const int v = qBound(0, partedit::roundedKnob(value) + partedit::panCentre, 127);
    if (seq) {
        seq->setController(_channel->channel(), CTRL_PANPOT, v);
    }
    _channel->setPan(v);
    sync(syncControls);
}

void PartEdit::reverbChanged(double value, bool syncControls)
{
    const int v = partedit::roundedKnob(value);
    if (seq) {
        seq->setController(_channel->channel(), CTRL_REVERB_SEND, v);
    }
    _channel->setReverb(v);
    sync(syncControls);
}

void PartEdit::chorusChanged(double value, bool syncControls)
{
    const int v = partedit::roundedKnob(value);
    if (seq) {
        seq->setController(_channel->channel(), CTRL_CHORUS_SEND, v);
    }
    _channel->setChorus(v);
    sync(syncControls);
}

void PartEdit::muteChanged(bool on, bool syncControls)
{
    // Notes already sounding have to be ended when the mute goes on; taking it off has nothing to
    // stop.
    if (on && seq) {
        seq->stopNotes(_channel->channel(), true);
    }
    _channel->setMute(on);
    sync(syncControls);
}

// Keeps two flags per channel: solo for the channels picked, and solo mute for those silenced
// because another one is picked. With A on solo, switching B on leaves both audible and solo-mutes
// C. Releasing B solo-mutes B, and releasing A as well clears the flags everywhere.
void PartEdit::soloToggled(bool on, bool syncControls)
{
    _channel->setSolo(on);
    // When solo goes off this assumes that another channel still has it; the search below takes
    // the mute back if none does.
    _channel->setSoloMute(!on);
    MasterScore* ms = masterScore();
    if (on) {
        if (mute->isChecked()) {
            // Signals are left on here on purpose: the toggle runs muteChanged(), which clears the
            // mute in the channel too.
            mute->setChecked(false);
        }
        if (ms) {
            partedit::forEachPlayingChannel(_part->score(), ms, [this](Channel* c) {
                if (c == _channel) {
                    c->setSoloMute(false);
                    c->setSolo(true);
                } else {
                    // A channel already on solo stays audible, so several can be on solo together.
                    c->setSoloMute(!c->solo());
                }
                if (c->soloMute() && seq) {
                    seq->stopNotes(c->channel(), true);
                }
            });
        }
        emit soloChanged(true);
    } else if (ms) {
        bool anySolo = false;
        partedit::forEachPlayingChannel(_part->score(), ms, [&anySolo](Channel* c) { anySolo = anySolo || c->solo(); });
        // If a row sharing the position still has its own channel on solo, nothing is cleared yet.
        // sync() then releases that row through this method, and the call that finds no solo left
        // does the clearing.
        if (!anySolo) {
            partedit::forEachPlayingChannel(_part->score(), ms, [](Channel* c) {
                c->setSoloMute(false);
                c->setSolo(false);
            });
            emit soloChanged(false);
        }
    }
    sync(syncControls);
}

// ---------------------------------------------------------------------------
// sound, drum set and voices: one undoable command each
// ---------------------------------------------------------------------------

void PartEdit::patchChanged(int index, bool syncControls)
{
    // Changes the sound as one undo step; the command and the new layout have to stand between
    // startCmd() and endCmd(). An index without a patch changes nothing.
    if (!_part) {
        return;
    }
    const MidiPatch* p = partedit::patchAt(patch, index);
    if (!p) {
        return;
    }
    if (Score* score = _part->score()) {
        score->startCmd();
        score->undo(new ChangePatch(score, _channel, p));
        score->masterScore()->setLayoutAll();
        score->endCmd();
    }
    sync(syncControls);
}

// Switches the part between drum set and pitched sounds. The patch box is filled again with the
// patches of that kind and the first becomes the channel's sound, in the same undo step as the
// property, so one undo takes back both.
void PartEdit::drumsetToggled(bool on, bool syncControls)
{
    if (!_part) {
        return;
    }
    Score* score = _part->score();
    score->startCmd();
    _part->undoChangeProperty(Pid::USE_DRUMSET, on);
    patch->clear();
    if (synti) {
        for (MidiPatch* p : synti->getPatchInfo()) {
            if (p->drum == on) {
                patch->addItem(p->name, QVariant::fromValue<void*>(p));
            }
        }
    }
    // Null when the box stayed empty, for instance without a synthesizer; then only the property
    // changes.
    if (const MidiPatch* first = partedit::patchAt(patch, 0)) {
        score->undo(new ChangePatch(score, _channel, first));
        score->masterScore()->setLayoutAll();
    }
    score->endCmd();
    // Comes after endCmd(), since each sharing row that differs runs this method and opens a
    // command of its own.
    sync(syncControls);
}

void PartEdit::playbackVoiceChanged()
{
    if (!_part) {
        return;
    }
    // All voices that changed go into one undo step; voices whose button agrees with the staff are
    // left out of it.
    Score* score = _part->score();
    score->startCmd();
    int index = 0;
    for (Staff* staff : _part->staves()) {
        for (int voice = 0; voice < 4; ++voice, ++index) {
            // The part may have more staves than there were when the buttons were made; voices
            // without a button keep their setting.
            if (index >= _voiceButtons.size()) {
                break;
            }
            const bool on = _voiceButtons[index]->isChecked();
            if (on != staff->playbackVoice(voice)) {
                // Counts on the four voice properties having consecutive values: voice 2 is
                // PLAYBACK_VOICE1 + 2.
                staff->undoChangeProperty(Pid(int(Pid::PLAYBACK_VOICE1) + voice), on);
            }
        }
    }
    score->endCmd();
}

// ---------------------------------------------------------------------------
// rows sharing a MIDI port and channel
// ---------------------------------------------------------------------------

QList<PartEdit*> PartEdit::siblings() const
{
    // The other rows are found through the parent's layout, so only rows placed directly in it
    // count. Without a parent or a layout the list is empty.
    QList<PartEdit*> rows;
    QWidget* pw = parentWidget();
    QLayout* layout = pw ? pw->layout() : nullptr;
    if (!layout) {
        return rows;
    }
    for (int i = 0; i < layout->count(); ++i) {
        // widget() is null for spacers and nested layouts, and the cast then gives null as well.
        auto* row = qobject_cast<PartEdit*>(layout->itemAt(i)->widget());
        if (row && row != this) {
            rows.append(row);
        }
    }
    return rows;
}

// Looks at what the boxes show, counted from 1, not at the mapping. The row itself is left out;
// with several matches the first in layout order is taken.
PartEdit* PartEdit::rowShowing(int port, int channel) const
{
    for (PartEdit* row : siblings()) {
        if (row->portSpinBox->value() == port && row->channelSpinBox->value() == channel) {
            return row;
        }
    }
    return nullptr;
}

// Brings every row with the same port and channel in line with this one. The rows are changed
// through their own slots with syncControls false, which stops them from syncing back and going
// round without end.
void PartEdit::sync(bool syncControls)
{
    if (!syncControls) {
        return;
    }
    for (PartEdit* row : siblings()) {
        if (row->portSpinBox->value() != portSpinBox->value()
            || row->channelSpinBox->value() != channelSpinBox->value()) {
            continue;
        }
        const std::pair<Rir::Knob*, Rir::Knob*> knobs[] = { { volume, row->volume }, { pan, row->pan },
                                                           { reverb, row->reverb }, { chorus, row->chorus } };
        for (const auto& k : knobs) {
            const double v = k.first->value();
            if (k.second->value() == v) {
                continue;
            }
            // The knob is set silently and its slot called by hand, because the signal would call
            // it with syncing on.
            row->setKnob(k.second, v);
            if (k.first == volume) {
                row->volChanged(v, false);
            } else if (k.first == pan) {
                row->panChanged(v, false);
            } else if (k.first == reverb) {
                row->reverbChanged(v, false);
            } else {
                row->chorusChanged(v, false);
            }
        }
        if (row->mute->isChecked() != _channel->mute()) {
            row->setChecked(row->mute, _channel->mute());
            row->muteChanged(_channel->mute(), false);
        }
        if (row->solo->isChecked() != _channel->solo()) {
            row->setChecked(row->solo, _channel->solo());
            row->soloToggled(_channel->solo(), false);
        }
        // The drum set goes before the sound: toggling it fills the row's patch box anew, and
        // equal indexes mean the same patch only when both boxes hold the same list.
        if (row->drumset->isChecked() != drumset->isChecked()) {
            row->setChecked(row->drumset, drumset->isChecked());
            row->drumsetToggled(drumset->isChecked(), false);
        }
        if (row->patch->currentIndex() != patch->currentIndex()) {
            const QSignalBlocker blocker(row->patch);
            row->patch->setCurrentIndex(patch->currentIndex());
        }
    }
}

// ---------------------------------------------------------------------------
// MIDI port and channel: not undoable
// ---------------------------------------------------------------------------

void PartEdit::midiChannelChanged(int)
{
    // Moves the channel to the port and channel entered. The entry is first corrected for drum and
    // port limits, then checked against the other rows, and only then written to the mapping.
    // Positions are handled as one number, port * 16 + channel, both from 0: port 2, channel 3 is
    // 18.
    MasterScore* ms = masterScore();
    // This is the index of the mapping entry, not the MIDI channel; port and MIDI channel are read
    // from the entry.
    const int idx = _channel ? _channel->channel() : -1;
    if (!_part || !ms || idx < 0 || idx >= int(ms->midiMapping().size())) {
        return;
    }
    if (seq) {
        seq->stopNotes(idx, true);
    }
    const MidiMapping& entry = ms->midiMapping()[size_t(idx)];
    const int p = portSpinBox->value();
    const int c = channelSpinBox->value();
    int ch = c - 1;
    // Tells which way the box was moved, so that channel 10 can be stepped over in the same
    // direction.
    const int direction = ch >= entry.channel() ? 1 : -1;
    const bool drum = _part->instrument()->useDrumset();
    // A drum set stays on channel 10, the percussion channel of General MIDI. The box is put back
    // silently and the mapping is not touched.
    if (drum && c != 10) {
        const QSignalBlocker blocker(channelSpinBox);
        channelSpinBox->setValue(10);
        return;
    }
    if (!drum && c == 10) {
        // Other parts skip channel 10: coming up from 9, ch becomes 10 and channel 11 is used;
        // coming down from 11, ch becomes 8 and channel 9 is used.
        ch = 9 + direction;
    }
    int portIndex = p - 1;
    // An entry of 17 means channel 1 of the next port: from port 1 it gives portIndex 1 and ch 0,
    // so target is 16.
    if (ch == 16) {
        // the port box ends at 99: there is no next port to step on to
        if (p == portSpinBox->maximum()) {
            showPosition(entry.port() * 16 + entry.channel());
            return;
        }
        ch = 0;
        portIndex = p;
    }
    int target = portIndex * 16 + ch;

    // the row on the position entered, else on the one it led to
    PartEdit* other = rowShowing(p, c);
    if (!other) {
        other = rowShowing(target / 16 + 1, target % 16 + 1);
    }
    if (other) {
        switch (askAboutClash(other)) {
        case ClashAnswer::Cancel:
            // Nothing has been written yet, so the mapping entry still holds the old position to
            // show again.
            showPosition(entry.port() * 16 + entry.channel());
            resendInit();
            updateOutPorts(entry.port());
            return;
        case ClashAnswer::NextFree:
            // the free positions as the mapping holds them now
            ms->updateMidiMapping();
            target = ms->getNextFreeMidiMapping();
            break;
        case ClashAnswer::Share:
            // the other row's position, whatever the value entered led to
            target = (other->portSpinBox->value() - 1) * 16 + other->channelSpinBox->value() - 1;
            showPosition(target);
            ms->updateMidiMapping(entry.playbackChannel(), _part, target / 16, target % 16);
            // Runs after the boxes and the mapping have moved, and copies the other row's mixer
            // values and sound to this one.
            takeOverFrom(other);
            break;
        }
    }
    // The boxes may still show what was typed, such as a skipped 10, a 17 or a position given up
    // for a free one.
    showPosition(target);
    // refreshing the free positions may have grown the mapping
    ms->updateMidiMapping(ms->midiMapping()[size_t(idx)].playbackChannel(), _part, target / 16, target % 16);
    ms->setInstrumentsChanged(true);
    ms->setLayoutAll();
    if (seq) {
        seq->initInstruments();
    }
    updateOutPorts(target / 16);
}

// Asks what to do when another row already has the position, listing in the details only the
// settings that differ. It changes nothing itself; midiChannelChanged() acts on the answer.
PartEdit::ClashAnswer PartEdit::askAboutClash(PartEdit* other) const
{
    // Stands in for QObject::tr(), whose context would carry the namespace; the texts are looked
    // up under plain PartEdit.
    auto tr = [](const char* s) { return QCoreApplication::translate("PartEdit", s); };
    auto number = [](double v) { return QString::number(v, 'g', 6); };
    auto yesNo = [&tr](bool on) { return on ? tr("Yes") : tr("No"); };
    // Hides the member widget of the same name within this method.
    QString details;
    if (patch->currentIndex() != other->patch->currentIndex()) {
        details += tr("Sound: '%1' vs. '%2'\n").arg(patch->currentText(), other->patch->currentText());
    }
    // The macro only marks the texts for translation; they are translated in the loop below, when
    // they are needed.
    const std::pair<const char*, std::pair<Rir::Knob*, Rir::Knob*>> knobs[] = {
        { QT_TRANSLATE_NOOP("PartEdit", "Volume: %1 vs. %2\n"), { volume, other->volume } },
        { QT_TRANSLATE_NOOP("PartEdit", "Pan: %1 vs. %2\n"), { pan, other->pan } },
        { QT_TRANSLATE_NOOP("PartEdit", "Reverb: %1 vs. %2\n"), { reverb, other->reverb } },
        { QT_TRANSLATE_NOOP("PartEdit", "Chorus: %1 vs. %2\n"), { chorus, other->chorus } },
    };
    for (const auto& k : knobs) {
        if (k.second.first->value() != k.second.second->value()) {
            details += tr(k.first).arg(number(k.second.first->value()), number(k.second.second->value()));
        }
    }
    if (solo->isChecked() != other->solo->isChecked()) {
        details += tr("Solo: %1 vs. %2\n").arg(yesNo(solo->isChecked()), yesNo(other->solo->isChecked()));
    }
    if (mute->isChecked() != other->mute->isChecked()) {
        details += tr("Mute: %1 vs. %2\n").arg(yesNo(mute->isChecked()), yesNo(other->mute->isChecked()));
    }
    // The heading goes in front only if something differs. With empty details the message box
    // offers no button to show them.
    if (!details.isEmpty()) {
        details.prepend(tr("Instrument '%1'\tInstrument '%2'\n").arg(partName->text(), other->partName->text()));
    }
    QMessageBox box;
    box.setIcon(QMessageBox::Warning);
    box.setText(tr("There is already an instrument '%1' with MIDI port = %2 and channel = %3.")
                    .arg(other->partName->text())
                    .arg(other->portSpinBox->value())
                    .arg(other->channelSpinBox->value()));
    box.setInformativeText(tr("Do you want to synchronize the current instrument with an existing one?"));
    box.setDetailedText(details);
    box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    QPushButton* nextFree = box.addButton(tr("Assign next free MIDI channel"), QMessageBox::HelpRole);
    box.setDefaultButton(QMessageBox::Ok);
    const int answer = box.exec();
    // exec() gives a standard button value only for Ok and Cancel, so the added button has to be
    // recognised by its pointer. Closing the box with Escape counts as Cancel.
    if (box.clickedButton() == nextFree) {
        return ClashAnswer::NextFree;
    }
    return answer == QMessageBox::Ok ? ClashAnswer::Share : ClashAnswer::Cancel;
}

// Copies mixer values, mute, solo and sound from the other row. The controls are set silently and
// the channel is written directly, so unlike patchChanged() this leaves no undo step.
void PartEdit::takeOverFrom(PartEdit* other)
{
    const std::pair<Rir::Knob*, Rir::Knob*> knobs[] = { { volume, other->volume }, { pan, other->pan },
                                                       { reverb, other->reverb }, { chorus, other->chorus } };
    for (const auto& k : knobs) {
        setKnob(k.first, k.second->value());
    }
    _channel->setVolume(partedit::roundedKnob(other->volume->value()));
    _channel->setPan(qBound(0, partedit::roundedKnob(other->pan->value()) + partedit::panCentre, 127));
    _channel->setReverb(partedit::roundedKnob(other->reverb->value()));
    _channel->setChorus(partedit::roundedKnob(other->chorus->value()));
    setChecked(mute, other->mute->isChecked());
    setChecked(solo, other->solo->isChecked());
    _channel->setMute(other->mute->isChecked());
    _channel->setSolo(other->solo->isChecked());
    const MidiPatch* p = partedit::patchAt(other->patch, other->patch->currentIndex());
    if (!p) {
        return;
    }
    {
        const QSignalBlocker blocker(patch);
        patch->setCurrentIndex(other->patch->currentIndex());
    }
    _channel->setProgram(p->prog);
    _channel->setBank(p->bank);
    _channel->setSynti(p->synti);
    MasterScore* ms = masterScore();
    // Solo was copied without soloToggled(), which sets the solo mutes for a click, so the master
    // score is asked to set them.
    ms->setSoloMute();
    _part->score()->setInstrumentsChanged(true);
    ms->setLayoutAll();
}

// Splits a position back into the two boxes: 18 gives channel 18 % 16 + 1 = 3 and port 18 / 16 + 1
// = 2. Both are blocked, or setting the first would run midiChannelChanged() with the second still
// old.
void PartEdit::showPosition(int target)
{
    const QSignalBlocker b1(channelSpinBox);
    const QSignalBlocker b2(portSpinBox);
    channelSpinBox->setValue(target % 16 + 1);
    portSpinBox->setValue(target / 16 + 1);
}

void PartEdit::resendInit()
{
    if (!seq) {
        return;
    }
    const unsigned char idx = (unsigned char)(_channel->channel());
    for (const MidiCoreEvent& e : _channel->initList()) {
        // Entries of type 0 are passed over and not sent.
        if (e.type()) {
            seq->sendEvent(NPlayEvent(e.type(), idx, e.dataA(), e.dataB()));
        }
    }
}

// Makes the driver offer enough MIDI outputs for the given port, counted from 0. It needs a master
// score, which midiChannelChanged() has checked before calling.
void PartEdit::updateOutPorts(int port)
{
    MasterScore* ms = masterScore();
    if (port > ms->highestMidiPort()) {
        // counts the ports of the mapping again
        ms->rebuildMidiMapping();
    }
    if (seq && seq->driver()
        && (preferences.getBool("io/jack/useJackMIDI") || preferences.getBool("io/alsa/useAlsaAudio"))) {
        // Ports count from 0, so a highest port of 1 asks for two outputs.
        seq->driver()->updateOutPortCount(ms->highestMidiPort() + 1);
    }
}

void PartEdit::expandToggled(bool on)
{
    details->setVisible(on);
}

}  // namespace Cv
