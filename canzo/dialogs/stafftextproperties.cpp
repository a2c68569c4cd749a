// The staff text properties dialog. Channels are rows of the instrument's
// channel list, shown by translated name but stored by the name the
// instrument file gives them; a voice is switched to at most one row.

#include "stafftextproperties.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

#include "core/canzo.h"
#include "instruments/channel.h"
#include "instruments/instrument.h"
#include "model/part.h"
#include "model/segment.h"
#include "model/staff.h"
#include "windows/windowgeometry.h"

namespace Cv {

namespace {

// Channel rows in the form, and the size of the second index of voice.
constexpr int rows = 4;
// Frets the list offers to begin with: entries 0 to 12 stand for stored capo values 1 to 13.
constexpr int listedFrets = 13;

// A name from the instrument list as the user reads it; empty is "normal".
QString shown(const QString& name)
{
    const QString n = name.isEmpty() ? QString::fromLatin1(Channel::DEFAULT_NAME) : name;
    return QCoreApplication::translate("InstrumentsXML", n.toUtf8().constData());
}

}  // namespace

// Works on a clone of the text, so the one passed in is not changed; what was chosen is in the
// clone once the dialog is accepted.
StaffTextProperties::StaffTextProperties(const StaffTextBase* st, QWidget* parent)
    : QDialog(parent), _staffText(static_cast<StaffTextBase*>(st->clone()))
{
    setObjectName("StaffTextProperties");
    setupUi(this);
    if (st->systemFlag()) {
        setWindowTitle(QCoreApplication::translate("StaffTextProperties", "System Text Properties"));
        // removeTab does not delete the page, so its controls can still be read in saveValues.
        tabWidget->removeTab(tabWidget->indexOf(tabCapo));
        tabWidget->removeTab(tabWidget->indexOf(tabChangeChannel));
    } else {
        setWindowTitle(QCoreApplication::translate("StaffTextProperties", "Staff Text Properties"));
    }
    tabWidget->setCurrentIndex(0);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    const Segment* seg = st->segment();
    const Fraction tick = seg ? seg->tick() : st->tick();
    const Part* part = st->staff() ? st->staff()->part() : nullptr;
    _instrument = part ? part->instrument(tick) : nullptr;
    const QList<Channel*> channels = _instrument ? _instrument->channel() : QList<Channel*>();

    // Each box lists the channels in the instrument's order, so its index is the channel's index;
    // saveValues counts on this.
    for (QComboBox* combo : channelCombo) {
        for (const Channel* c : channels) {
            combo->addItem(shown(c->name()));
        }
    }
    // the voices' switches, a row for each channel named
    int used = 0;
    for (int v = 0; v < VOICES; ++v) {
        const QString name = _staffText->channelName(v);
        if (name.isEmpty()) {
            continue;
        }
        int channel = -1;
        for (int i = 0; i < channels.size(); ++i) {
            if (channels[i]->name() == name) {
                channel = i;
                break;
            }
        }
        if (channel == -1) {
            continue;
        }
        // Voices with the same channel share a row: with channels 3, 1 and 3 for the first three
        // voices, they get rows 0, 1 and 0. Only rows already used are compared, as an untouched
        // box also stands at index 0 and would pass for the first channel.
        int row = 0;
        while (row < used && channelCombo[row]->currentIndex() != channel) {
            ++row;
        }
        if (row == used) {
            channelCombo[used++]->setCurrentIndex(channel);
        }
        voice[v][row]->setChecked(true);
    }
    for (int v = 0; v < VOICES; ++v) {
        for (int row = 0; row < rows; ++row) {
            // Packs both indices into one number: voice 2, row 3 is 515, which voiceButtonClicked
            // splits with / and % 256.
            const int id = 256 * v + row;
            connect(voice[v][row], &QToolButton::clicked, this, [this, id]() { voiceButtonClicked(id); });
        }
    }

    if (_staffText->swing()) {
        setSwingBox->setChecked(true);
        const int unit = _staffText->swingParameters().swingUnit;
        // The unit is in ticks: half of a quarter note's for an eighth, a fourth of them for a
        // sixteenth. Any other unit but 0 leaves the buttons as the form set them.
        QRadioButton* button = unit == Canzo::division / 2   ? swingEighth
                               : unit == Canzo::division / 4 ? swingSixteenth
                               : unit == 0                   ? swingOff
                                                             : nullptr;
        if (button) {
            button->setChecked(true);
            // Comes after the group was checked, which enables all its controls.
            swingBox->setEnabled(button != swingOff);
            swingBox->setValue(_staffText->swingParameters().swingRatio);
        }
    }
    for (QRadioButton* b : { swingOff, swingEighth, swingSixteenth }) {
        connect(b, &QRadioButton::toggled, this, &StaffTextProperties::setSwingControls);
    }
    // checking the group enables all it holds, the ratio too
    connect(setSwingBox, &QGroupBox::toggled, this, [this](bool on) { setSwingControls(on); });

    const int capo = _staffText->capo();
    if (capo != 0) {
        setCapoBox->setChecked(true);
        // A stored 15 is listed as 14 and keeps 15 as its data, which saveValues reads back.
        if (capo > listedFrets) {
            // a fret beyond the list stays as stored unless another is chosen
            fretList->addItem(QString::number(capo - 1), capo);
            fretList->setCurrentIndex(listedFrets);
        } else if (capo > 0) {
            fretList->setCurrentIndex(capo - 1);
        }
    }

    for (int i = 0; i < channels.size(); ++i) {
        auto* item = new QTreeWidgetItem(channelList);
        item->setText(0, shown(channels[i]->name()));
        item->setText(1, QCoreApplication::translate("InstrumentsXML", channels[i]->description().toUtf8().constData()));
        item->setData(0, Qt::UserRole, i);
    }
    connect(channelList, &QTreeWidget::currentItemChanged, this, &StaffTextProperties::channelItemChanged);
    connect(this, &QDialog::accepted, this, &StaffTextProperties::saveValues);
    // Selecting the first row after connecting fills the action list through channelItemChanged;
    // no row was current before, so nothing is saved.
    if (channelList->topLevelItemCount() > 0) {
        channelList->setCurrentItem(channelList->topLevelItem(0));
    }

    WindowGeometry::restore(this);
}

StaffTextProperties::~StaffTextProperties() = default;

void StaffTextProperties::voiceButtonClicked(int id)
{
    const int v = id / 256;
    const int row = id % 256;
    // The clicked button is left alone, so clicking a checked one again leaves the voice without a
    // channel.
    for (int r = 0; r < rows; ++r) {
        if (r != row) {
            voice[v][r]->setChecked(false);
        }
    }
}

void StaffTextProperties::setSwingControls(bool checked)
{
    // A button being switched off and the group being unchecked also arrive here, and both are
    // ignored.
    if (checked) {
        swingBox->setEnabled(!swingOff->isChecked());
    }
}

void StaffTextProperties::channelItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous)
{
    // Has to come before the list is cleared, since saveChannel reads the selected rows from it.
    if (previous) {
        saveChannel(previous->data(0, Qt::UserRole).toInt());
    }
    if (!current || !_instrument) {
        return;
    }
    actionList->clear();
    const int channel = current->data(0, Qt::UserRole).toInt();
    const Channel* c = _instrument->channel(channel);
    auto addActions = [this](const std::vector<NamedEventList>& list) {
        for (const NamedEventList& a : list) {
            auto* item = new QTreeWidgetItem(actionList);
            item->setText(0, shown(a.name));
            item->setText(1, QCoreApplication::translate("InstrumentsXML", a.descr.toUtf8().constData()));
            // Stored untranslated and never empty, so that it can be compared with the saved
            // names.
            item->setData(0, Qt::UserRole, a.name.isEmpty() ? QString::fromLatin1(Channel::DEFAULT_NAME) : a.name);
        }
    };
    addActions(_instrument->midiActions());
    if (c) {
        addActions(c->midiActions());
    }
    for (const ChannelActions& ca : _staffText->channelActions()) {
        if (ca.channel != channel) {
            continue;
        }
        for (const QString& name : ca.midiActionNames) {
            for (int i = 0; i < actionList->topLevelItemCount(); ++i) {
                QTreeWidgetItem* item = actionList->topLevelItem(i);
                if (item->data(0, Qt::UserRole).toString() == name) {
                    item->setSelected(true);
                }
            }
        }
    }
}

void StaffTextProperties::saveChannel(int channel)
{
    QList<ChannelActions>& list = _staffText->channelActions();
    // Replaces the channel's entry instead of adding a second one. The loop stops after the
    // removal, which shifts the later indices.
    for (int i = 0; i < list.size(); ++i) {
        if (list[i].channel == channel) {
            list.removeAt(i);
            break;
        }
    }
    ChannelActions ca;
    ca.channel = channel;
    for (int i = 0; i < actionList->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = actionList->topLevelItem(i);
        if (item->isSelected()) {
            ca.midiActionNames.append(item->data(0, Qt::UserRole).toString());
        }
    }
    // Appended even when no action is selected, so a visited channel keeps an entry with no names.
    list.append(ca);
}

void StaffTextProperties::saveValues()
{
    for (int v = 0; v < VOICES; ++v) {
        // Cleared first, so a voice with no button checked, or no channel found, ends with no name
        // of its own.
        _staffText->setChannelName(v, QString());
        for (int row = 0; row < rows; ++row) {
            if (!voice[v][row]->isChecked()) {
                continue;
            }
            const Channel* c = _instrument ? _instrument->channel(channelCombo[row]->currentIndex()) : nullptr;
            if (c) {
                _staffText->setChannelName(v, c->name());
            }
            break;
        }
    }
    // The other channels visited were saved when their row was left; the current one has not been
    // yet.
    if (QTreeWidgetItem* item = channelList->currentItem()) {
        saveChannel(item->data(0, Qt::UserRole).toInt());
    }
    if (setSwingBox->isChecked()) {
        _staffText->setSwing(true);
        // With neither of the other two checked, the unit is that of an eighth.
        const int unit = swingOff->isChecked() ? 0 : swingSixteenth->isChecked() ? Canzo::division / 4 : Canzo::division / 2;
        _staffText->setSwingParameters(unit, swingBox->value());
    } else {
        _staffText->setSwing(false);
    }
    // 0 means no capo. Index 0 is stored as 1 and index 12 as 13; the entry after these holds its
    // value as data.
    if (!setCapoBox->isChecked()) {
        _staffText->setCapo(0);
    } else if (fretList->currentIndex() < listedFrets) {
        _staffText->setCapo(fretList->currentIndex() + 1);
    } else {
        _staffText->setCapo(fretList->currentData().toInt());
    }
}

// Saves the geometry however the dialog is closed, by accepting it or not.
void StaffTextProperties::hideEvent(QHideEvent* event)
{
    WindowGeometry::save(this);
    QDialog::hideEvent(event);
}

}  // namespace Cv
