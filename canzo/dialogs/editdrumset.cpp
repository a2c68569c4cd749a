#include "editdrumset.h"

#include <cstring>

#include <QAbstractButton>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTreeWidget>

#include "cantovia.h"
#include "notehead.h"
#include "utils.h"

namespace Cv {

namespace {

// The note-head groups offered, in the order of the chooser.
const signed char noteHeadNames[] = { 0, 1, 2, 3, 4, 5, 6, 15, 7, 8, 9, 10, 11, 12, 13, 20, 21, 19, 18, 17, 22,
                                      Drumset::HEAD_CUSTOM };

const char shortcutLetters[] = "ABCDEFG";
constexpr int NO_SHORTCUT = 7;

int pitchOf(const QTreeWidgetItem* item)
{
    return item->data(0, Qt::UserRole).toInt();
}

QString drumName(const QString& name)
{
    return QCoreApplication::translate("drumset", name.toUtf8().constData());
}

QString shortcutText(char c)
{
    return c ? QString(QChar(c)) : QString();
}

}  // namespace

bool EditDrumsetTreeWidgetItem::operator<(const QTreeWidgetItem& other) const
{
    if (treeWidget() && treeWidget()->sortColumn() == 0) {
        return pitchOf(this) < pitchOf(&other);
    }
    return QTreeWidgetItem::operator<(other);
}

EditDrumset::EditDrumset(const Drumset* ds, QWidget* parent) : QDialog(parent), _drumset(*ds)
{
    setObjectName("EditDrumset");
    setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    updatePitchesList();
    for (signed char g : noteHeadNames) {
        const QString text = g == Drumset::HEAD_CUSTOM ? tr("Custom") : NoteHead::group2userName(NoteHead::Group(g));
        noteHead->addItem(text, int(g));
    }

    connect(pitchList, &QTreeWidget::currentItemChanged, this, &EditDrumset::itemChanged);
    connect(buttonBox, &QDialogButtonBox::clicked, this, &EditDrumset::bboxClicked);
    connect(name, &QLineEdit::textChanged, this, &EditDrumset::nameChanged);
    connect(noteHead, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &EditDrumset::valueChanged);
    connect(staffLine, QOverload<int>::of(&QSpinBox::valueChanged), this, &EditDrumset::valueChanged);
    connect(voice, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &EditDrumset::valueChanged);
    connect(stemDirection, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &EditDrumset::valueChanged);
    connect(shortcut, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &EditDrumset::shortcutChanged);
    pitchList->setColumnWidth(0, 40);
    pitchList->setColumnWidth(1, 60);
    pitchList->setColumnWidth(2, 30);

    Cantovia::restoreGeometry(this);
    pitchList->setCurrentItem(pitchList->topLevelItem(0));
    pitchList->setFocus();
}

void EditDrumset::updatePitchesList()
{
    pitchList->clear();
    for (int i = 0; i < Drumset::DRUM_INSTRUMENTS; ++i) {
        auto* item = new EditDrumsetTreeWidgetItem(pitchList);
        item->setText(0, QString("%1").arg(i));
        item->setText(1, pitch2string(i));
        item->setText(2, shortcutText(_drumset.shortcut(i)));
        item->setText(3, drumName(_drumset.name(i)));
        item->setData(0, Qt::UserRole, i);
    }
    pitchList->sortItems(3, Qt::DescendingOrder);
}

void EditDrumset::refreshPitchesList()
{
    for (int i = 0; i < pitchList->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = pitchList->topLevelItem(i);
        const int pitch = pitchOf(item);
        item->setText(2, shortcutText(_drumset.shortcut(pitch)));
        item->setText(3, drumName(_drumset.name(pitch)));
    }
}

void EditDrumset::setEnabledPitchControls(bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*>{ noteHead, voice, shortcut, staffLine, stemDirection,
                                                        noteHeadLabel, voiceLabel, shortcutLabel, staffLineLabel,
                                                        stemDirectionLabel }) {
        w->setEnabled(on);
    }
}

void EditDrumset::storeControls(int pitch)
{
    DrumInstrument& d = _drumset.drum(pitch);
    d.name = name->text();
    if (noteHead->currentIndex() >= 0) {
        d.notehead = static_cast<signed char>(noteHead->currentData().toInt());
    }
    d.line = staffLine->value();
    d.voice = voice->currentIndex();
    d.stemDirection = Direction(stemDirection->currentIndex());
    const int s = shortcut->currentIndex();
    d.shortcut = s >= 0 && s < NO_SHORTCUT ? shortcutLetters[s] : 0;
}

void EditDrumset::itemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous)
{
    if (previous) {
        const int pitch = pitchOf(previous);
        storeControls(pitch);
        previous->setText(3, drumName(_drumset.name(pitch)));
    }
    if (!current) {
        return;
    }
    const int pitch = pitchOf(current);
    const DrumInstrument& d = _drumset.drum(pitch);
    const QList<QWidget*> blocked = { staffLine, voice, stemDirection, noteHead };
    for (QWidget* w : blocked) {
        w->blockSignals(true);
    }
    name->setText(drumName(d.name));
    staffLine->setValue(d.line);
    voice->setCurrentIndex(d.voice);
    stemDirection->setCurrentIndex(int(d.stemDirection));
    noteHead->setCurrentIndex(noteHead->findData(int(d.notehead)));
    const char* letter = d.shortcut ? strchr(shortcutLetters, d.shortcut) : nullptr;
    shortcut->setCurrentIndex(letter ? int(letter - shortcutLetters) : NO_SHORTCUT);
    for (QWidget* w : blocked) {
        w->blockSignals(false);
    }
}

void EditDrumset::nameChanged(const QString& text)
{
    if (QTreeWidgetItem* item = pitchList->currentItem()) {
        const int pitch = pitchOf(item);
        item->setText(3, text);
        if (text.isEmpty()) {
            _drumset.drum(pitch).name.clear();
        } else if (_drumset.name(pitch).isEmpty()) {
            noteHead->setCurrentIndex(noteHead->findData(0));
        }
    }
    setEnabledPitchControls(!text.isEmpty());
}

void EditDrumset::shortcutChanged()
{
    QTreeWidgetItem* item = pitchList->currentItem();
    if (!item) {
        return;
    }
    const int pitch = pitchOf(item);
    const int s = shortcut->currentIndex();
    const char letter = s >= 0 && s < NO_SHORTCUT ? shortcutLetters[s] : 0;
    if (letter != _drumset.shortcut(pitch)) {
        if (letter) {
            for (int i = 0; i < Drumset::DRUM_INSTRUMENTS; ++i) {
                if (_drumset.shortcut(i) == letter) {
                    _drumset.drum(i).shortcut = 0;
                }
            }
        }
        _drumset.drum(pitch).shortcut = letter;
        item->setText(2, shortcutText(letter));
    }
    refreshPitchesList();
}

void EditDrumset::valueChanged()
{
    if (QTreeWidgetItem* item = pitchList->currentItem()) {
        storeControls(pitchOf(item));
    }
}

void EditDrumset::bboxClicked(QAbstractButton* button)
{
    switch (buttonBox->buttonRole(button)) {
    case QDialogButtonBox::AcceptRole:
    case QDialogButtonBox::ApplyRole:
        apply();
        break;
    default:
        break;
    }
}

void EditDrumset::hideEvent(QHideEvent* event)
{
    Cantovia::saveGeometry(this);
    QDialog::hideEvent(event);
}

}  // namespace Cv
