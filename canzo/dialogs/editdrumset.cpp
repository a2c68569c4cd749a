// The drum set editor: a list of the 128 pitches beside the controls of the
// selected one. The controls hold that pitch's values until they are stored
// into the working copy (itemChanged, valueChanged); signals of controls set
// from the working copy are blocked so that showing a pitch stores nothing.
// Drum set files are read into a copy that replaces the working copy only
// when the file held drums, and written through a temporary file.

#include "editdrumset.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSaveFile>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTreeWidget>
#include <QWindow>

#include "appglobals.h"
#include "mainwindow.h"
#include "notes/chord.h"
#include "file/safefilewriter.h"
#include "file/savefilecommit.h"
#include "notes/note.h"
#include "notes/notehead.h"
#include "palette/palette.h"
#include "palette/smuflranges.h"
#include "playback/drumtools.h"
#include "symbols/scorefont.h"
#include "symbols/sym.h"
#include "core/utils.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"
#include "windows/windowgeometry.h"

namespace Cv {

namespace {

// The note-head groups offered, in the order of the chooser.
const signed char noteHeadNames[] = { 0, 1, 2, 3, 4, 5, 6, 15, 7, 8, 9, 10, 11, 12, 13, 20, 21, 19, 18, 17, 22,
                                      Drumset::HEAD_CUSTOM };

// A letter's place here is its index in the shortcut chooser, from 0 for A to 6 for G; the index
// after them stands for no shortcut.
const char shortcutLetters[] = "ABCDEFG";
constexpr int NO_SHORTCUT = 7;

// Written by save and compared as text by readDrumsetFile, where any other version brings up a
// question.
const char fileVersion[] = "3.02";

// Heads offered first in the custom head choosers, before those of the ranges.
const char* const customHeadNames[] = {
    "noteheadXOrnate", "noteheadXBlack", "noteheadXHalf", "noteheadXWhole", "noteheadXDoubleWhole",
    "noteheadSlashedBlack1", "noteheadSlashedHalf1", "noteheadSlashedWhole1", "noteheadSlashedDoubleWhole1",
    "noteheadSlashedBlack2", "noteheadSlashedHalf2", "noteheadSlashedWhole2", "noteheadSlashedDoubleWhole2",
    "noteheadSquareBlack", "noteheadMoonBlack", "noteheadTriangleUpRightBlack", "noteheadTriangleDownBlack",
    "noteheadTriangleUpBlack", "noteheadTriangleLeftBlack", "noteheadTriangleRoundDownBlack",
    "noteheadDiamondBlack", "noteheadDiamondHalf", "noteheadDiamondWhole", "noteheadDiamondDoubleWhole",
    "noteheadRoundWhiteWithDot", "noteheadVoidWithX", "noteheadHalfWithX", "noteheadWholeWithX",
    "noteheadDoubleWholeWithX", "noteheadLargeArrowUpBlack", "noteheadLargeArrowUpHalf",
    "noteheadLargeArrowUpWhole", "noteheadLargeArrowUpDoubleWhole",
};

const char* const customHeadRanges[] = { "Noteheads", "Round and square noteheads", "Slash noteheads",
                                         "Shape note noteheads", "Shape note noteheads supplement" };

// These names occur in the list of taken names from the start, so the ranges cannot bring them
// into the choosers.
const char* const notCustomHeads[] = { "noteheadParenthesisLeft", "noteheadParenthesisRight",
                                       "noteheadParenthesis", "noteheadNull" };

// A head of the custom head choosers.
struct SymbolIcon {
    QString name;
    SymId id = SymId::noSym;
    QIcon icon;
};

// The symbol centred on a transparent pixmap of size (device pixels), at
// most 0.3 times its size in the score font.
QIcon symbolIcon(SymId id, const QSize& size, qreal dpr)
{
    const int w = int(size.width() * dpr);
    const int h = int(size.height() * dpr);
    // At least one pixel each way, so that the painter has a valid pixmap even for an empty size.
    QPixmap pm(qMax(w, 1), qMax(h, 1));
    pm.fill(Qt::transparent);
    ScoreFont* font = ScoreFont::fallbackFont();
    // Without a font, or for a symbol with an empty box, the icon stays transparent.
    const QRectF box = font ? font->bbox(id, 1.0) : QRectF();
    if (box.width() > 0 && box.height() > 0) {
        // The tightest limit wins. At 24 by 24 pixels and a ratio of 1, a box 50 wide and 100 high
        // allows 0.48 and 0.24, so 0.24 is used; a small symbol would stop at 0.3.
        const qreal scale = qMin(qMin(h / box.height(), w / box.width()), 0.3 * dpr);
        QPainter painter(&pm);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::black);
        // The font draws from the symbol's origin, which need not be the corner of its box, so the
        // scaled left and top of the box are taken off after centring.
        const qreal x = (w - box.width() * scale) / 2 - box.left() * scale;
        const qreal y = (h - box.height() * scale) / 2 - box.top() * scale;
        font->draw(id, &painter, scale, QPointF(x, y));
    }
    // Set after painting: the code above counts in device pixels, and a ratio set earlier would
    // make the painter scale once more.
    pm.setDevicePixelRatio(dpr);
    return QIcon(pm);
}

std::vector<SymbolIcon> customHeadList(const QSize& size, qreal dpr)
{
    std::vector<SymbolIcon> list;
    // Starts with the fixed names and the excluded ones, then takes in each name added from a
    // range. A head that occurs in two ranges is thus offered once.
    QStringList taken;
    for (const char* n : customHeadNames) {
        taken.append(QString::fromLatin1(n));
    }
    for (const char* n : notCustomHeads) {
        taken.append(QString::fromLatin1(n));
    }
    auto add = [&](const QString& name) {
        const SymId id = Sym::name2id(name);
        list.push_back({ name, id, symbolIcon(id, size, dpr) });
    };
    for (const char* n : customHeadNames) {
        add(QString::fromLatin1(n));
    }
    for (const char* range : customHeadRanges) {
        for (const QString& name : smuflRanges().value(QString::fromLatin1(range))) {
            if (!taken.contains(name)) {
                taken.append(name);
                add(name);
            }
        }
    }
    return list;
}

// The pitch is kept in the item itself, so it stays right however the list is sorted.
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
    // Pitches compare as numbers, since as text "10" would come before "9". Other columns use the
    // default order.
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

    drumNote->setGrid(70, 80);
    drumNote->setDrawGrid(false);
    drumNote->setReadOnly(true);
    // an example only: a click must not put the chord into the score
    drumNote->setDisableElementsApply(true);
    drumNote->setShowContextMenu(false);

    // The list and the chooser of heads are filled before the signals are connected, so filling
    // them runs none of the slots.
    updatePitchesList();
    for (signed char g : noteHeadNames) {
        const QString text = g == Drumset::HEAD_CUSTOM ? tr("Custom") : NoteHead::group2userName(NoteHead::Group(g));
        // The group number goes along as item data. The code finds entries by it, so their order
        // can change without other changes.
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
    connect(loadButton, &QPushButton::clicked, this, &EditDrumset::load);
    connect(saveButton, &QPushButton::clicked, this, &EditDrumset::save);
    pitchList->setColumnWidth(0, 40);
    pitchList->setColumnWidth(1, 60);
    pitchList->setColumnWidth(2, 30);

    const qreal dpr = devicePixelRatioF();
    // The icons are drawn once and shared by the four choosers.
    const std::vector<SymbolIcon> heads = customHeadList(quarterCmb->iconSize(), dpr);
    for (QComboBox* box : { wholeCmb, halfCmb, quarterCmb, doubleWholeCmb }) {
        for (const SymbolIcon& head : heads) {
            box->addItem(head.icon, Sym::id2userName(head.id), head.name);
        }
        box->view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
    // The starting heads are set before quarterCmb is connected, so they do not redraw the
    // example.
    wholeCmb->setCurrentIndex(wholeCmb->findData(QString(Sym::id2name(SymId::noteheadWhole))));
    halfCmb->setCurrentIndex(halfCmb->findData(QString(Sym::id2name(SymId::noteheadHalf))));
    quarterCmb->setCurrentIndex(quarterCmb->findData(QString(Sym::id2name(SymId::noteheadBlack))));
    doubleWholeCmb->setCurrentIndex(doubleWholeCmb->findData(QString(Sym::id2name(SymId::noteheadDoubleWhole))));
    connect(customGbox, &QGroupBox::toggled, this, &EditDrumset::customGboxToggled);
    connect(quarterCmb, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &EditDrumset::customQuarterChanged);

    WindowGeometry::restore(this);
    // The first call of itemChanged comes from here. It has no previous item, so it shows the
    // pitch and stores nothing.
    pitchList->setCurrentItem(pitchList->topLevelItem(0));
    pitchList->setFocus();
}

void EditDrumset::updatePitchesList()
{
    // the controls' values belong to the former list: store none of them
    const QSignalBlocker blocker(pitchList);
    pitchList->clear();
    for (int i = 0; i < Drumset::DRUM_INSTRUMENTS; ++i) {
        auto* item = new EditDrumsetTreeWidgetItem(pitchList);
        item->setText(0, QString("%1").arg(i));
        item->setText(1, pitch2string(i));
        item->setText(2, shortcutText(_drumset.shortcut(i)));
        item->setText(3, drumName(_drumset.name(i)));
        item->setData(0, Qt::UserRole, i);
    }
    // Descending by name, which puts the pitches without a name at the end.
    pitchList->sortItems(3, Qt::DescendingOrder);
}

// Rewrites the texts in place instead of building the list again, so the current item stays and
// the controls are not loaded anew.
void EditDrumset::refreshPitchesList()
{
    for (int i = 0; i < pitchList->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = pitchList->topLevelItem(i);
        const int pitch = pitchOf(item);
        item->setText(2, shortcutText(_drumset.shortcut(pitch)));
        item->setText(3, drumName(_drumset.name(pitch)));
    }
}

// The name field is not among these widgets: typing a name is how an undefined pitch gets defined,
// so it has to stay usable.
void EditDrumset::setEnabledPitchControls(bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*>{ customGbox, voice, shortcut, staffLine, stemDirection,
                                                        drumNote, noteHeadLabel, voiceLabel, shortcutLabel,
                                                        staffLineLabel, stemDirectionLabel }) {
        w->setEnabled(on);
    }
    // the custom heads stand in for the group
    noteHead->setEnabled(on && !customGbox->isChecked());
}

void EditDrumset::fillNoteheadsComboboxes(bool custom, int pitch)
{
    // The order of the boxes is the order of the head types: t is the index into a drum's own
    // heads and is also cast to NoteHead::Type. Keep it the same as in
    // fillCustomNoteheadsDataFromComboboxes.
    QComboBox* const boxes[] = { wholeCmb, halfCmb, quarterCmb, doubleWholeCmb };
    const signed char group = _drumset.noteHead(pitch);
    // Group -1 is not looked up, and the boxes keep what they show.
    if (!custom && group == -1) {
        return;
    }
    for (int t = 0; t < 4; ++t) {
        const SymId id = custom ? _drumset.noteHeads(pitch, t)
                                : Note::noteHead(0, NoteHead::Group(group), NoteHead::Type(t));
        // Entries are found by symbol name. A head that is not offered gives index -1, which
        // leaves its box without a choice.
        boxes[t]->setCurrentIndex(boxes[t]->findData(QString::fromLatin1(Sym::id2name(id)), Qt::UserRole,
                                                     Qt::MatchExactly | Qt::MatchCaseSensitive));
    }
}

void EditDrumset::setCustomNoteheadsGUIEnabled(bool on)
{
    // If this changes the state, customGboxToggled runs at once and picks an entry in noteHead as
    // well: the custom one when checked, group 0 when unchecked.
    customGbox->setChecked(on);
    noteHead->setEnabled(!on && !name->text().isEmpty());
    if (on) {
        noteHead->setCurrentIndex(noteHead->findData(int(Drumset::HEAD_CUSTOM)));
    }
}

void EditDrumset::fillCustomNoteheadsDataFromComboboxes(int pitch)
{
    DrumInstrument& d = _drumset.drum(pitch);
    d.notehead = Drumset::HEAD_CUSTOM;
    QComboBox* const boxes[] = { wholeCmb, halfCmb, quarterCmb, doubleWholeCmb };
    for (int t = 0; t < 4; ++t) {
        // The item data is the symbol's name, while the drum set keeps the id.
        d.noteheads[t] = Sym::name2id(boxes[t]->currentData().toString());
    }
}

void EditDrumset::customGboxToggled(bool checked)
{
    noteHead->setEnabled(!checked && !name->text().isEmpty());
    // Storing happens through this change of index: unless its signals are blocked, noteHead calls
    // valueChanged, which writes either the custom heads or group 0 into the working copy.
    noteHead->setCurrentIndex(noteHead->findData(checked ? int(Drumset::HEAD_CUSTOM) : 0));
}

void EditDrumset::customQuarterChanged(int)
{
    // Redraws the example and stores nothing; the chosen heads reach the working copy through
    // storeControls or valueChanged.
    updateExample();
}

void EditDrumset::updateExample()
{
    QTreeWidgetItem* item = pitchList->currentItem();
    if (!item) {
        return;
    }
    const int pitch = pitchOf(item);
    if (!_drumset.isValid(pitch)) {
        // A pitch that is not valid in the set gets a null chord and no text in place of an
        // example.
        drumNote->add(0, nullptr, QString());
        return;
    }
    // the palettes may not have been built yet
    mainWindowMakePaletteScore();
    Chord* chord = DrumTools::drumCellChord(&_drumset, pitch);
    // The head comes from the chooser and not from the working copy, because a new choice in
    // quarterCmb is shown before it is stored.
    if (_drumset.noteHead(pitch) == Drumset::HEAD_CUSTOM) {
        chord->upNote()->setCachedHeadSymbol(Sym::name2id(quarterCmb->currentData().toString()));
    }
    drumNote->add(0, chord, drumName(_drumset.name(pitch)), QString(), 1.0);
}

// Copies the controls into the working copy as they stand. The pitch must be the one they show,
// otherwise one drum's values overwrite another's.
void EditDrumset::storeControls(int pitch)
{
    DrumInstrument& d = _drumset.drum(pitch);
    d.name = name->text();
    // The checked box takes precedence over the group. With neither a checked box nor a chosen
    // group, the drum keeps its head.
    if (customGbox->isChecked()) {
        fillCustomNoteheadsDataFromComboboxes(pitch);
    } else if (noteHead->currentIndex() >= 0) {
        d.notehead = static_cast<signed char>(noteHead->currentData().toInt());
    }
    d.line = staffLine->value();
    d.voice = voice->currentIndex();
    // The index is cast directly, so the chooser's entries have to follow the order of the
    // Direction values.
    d.stemDirection = Direction(stemDirection->currentIndex());
    const int s = shortcut->currentIndex();
    // Index 3 gives D; 7 or no choice gives 0, which means no shortcut.
    d.shortcut = s >= 0 && s < NO_SHORTCUT ? shortcutLetters[s] : 0;
}

void EditDrumset::itemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous)
{
    // The controls still show the pitch being left, so its values are stored before anything of
    // the new one is loaded.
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
    // These four would call valueChanged, which stores the whole set of controls and would mix the
    // new pitch with values of the old one. The name and the shortcut are not blocked: nameChanged
    // has to enable the controls, and shortcutChanged finds an unchanged letter and stores
    // nothing.
    const QList<QWidget*> blocked = { staffLine, voice, stemDirection, noteHead };
    for (QWidget* w : blocked) {
        w->blockSignals(true);
    }
    name->setText(drumName(d.name));
    staffLine->setValue(d.line);
    voice->setCurrentIndex(d.voice);
    stemDirection->setCurrentIndex(int(d.stemDirection));
    // also for an undefined pitch, whose new name must start from "Normal"
    setCustomNoteheadsGUIEnabled(d.notehead == Drumset::HEAD_CUSTOM);
    // Has to follow the call above, since unchecking the box there makes customGboxToggled choose
    // group 0.
    noteHead->setCurrentIndex(noteHead->findData(int(d.notehead)));
    fillNoteheadsComboboxes(d.notehead == Drumset::HEAD_CUSTOM, pitch);
    // The test for 0 is needed because strchr would otherwise find the end of the string. C gives
    // index 2; a character not in the list counts as no shortcut.
    const char* letter = d.shortcut ? strchr(shortcutLetters, d.shortcut) : nullptr;
    shortcut->setCurrentIndex(letter ? int(letter - shortcutLetters) : NO_SHORTCUT);
    for (QWidget* w : blocked) {
        w->blockSignals(false);
    }
    updateExample();
}

// Runs for typing as well as for a pitch being shown. An empty name is stored at once; other text
// reaches the working copy through storeControls, when another control changes or another pitch is
// selected.
void EditDrumset::nameChanged(const QString& text)
{
    if (QTreeWidgetItem* item = pitchList->currentItem()) {
        const int pitch = pitchOf(item);
        item->setText(3, text);
        if (text.isEmpty()) {
            _drumset.drum(pitch).name.clear();
        } else if (_drumset.name(pitch).isEmpty()) {
            // The first text for a pitch without a name selects group 0. If that changes the
            // chooser, valueChanged stores the controls, the new name included.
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
    // When a pitch is merely being shown the letter equals the stored one, and nothing is changed.
    if (letter != _drumset.shortcut(pitch)) {
        if (letter) {
            // A letter belongs to one pitch at a time: if pitch 36 has A and A is chosen for 38,
            // 36 loses it before 38 gets it.
            for (int i = 0; i < Drumset::DRUM_INSTRUMENTS; ++i) {
                if (_drumset.shortcut(i) == letter) {
                    _drumset.drum(i).shortcut = 0;
                }
            }
        }
        _drumset.drum(pitch).shortcut = letter;
        item->setText(2, shortcutText(letter));
    }
    // Another row may have lost its letter, so the texts of the whole list are renewed.
    refreshPitchesList();
}

void EditDrumset::valueChanged()
{
    QTreeWidgetItem* item = pitchList->currentItem();
    if (!item) {
        return;
    }
    const int pitch = pitchOf(item);
    // Custom heads can be asked for by the box or by the entry in the group chooser.
    const bool custom = customGbox->isChecked()
                        || noteHead->currentData().toInt() == int(Drumset::HEAD_CUSTOM);
    storeControls(pitch);
    if (custom) {
        // When the chooser's entry was picked and the box is still unchecked, storeControls has
        // stored just the group number, so the four heads are fetched here. The next call then
        // checks the box.
        fillCustomNoteheadsDataFromComboboxes(pitch);
        setCustomNoteheadsGUIEnabled(true);
    } else {
        _drumset.drum(pitch).notehead = static_cast<signed char>(noteHead->currentData().toInt());
        // The four boxes follow the chosen group, so a later switch to custom heads starts from
        // that group's symbols.
        fillNoteheadsComboboxes(false, pitch);
        setCustomNoteheadsGUIEnabled(false);
    }
    updateExample();
}

void EditDrumset::save()
{
    QString path = mainWindowDrumsetFilename(false);
    if (path.isEmpty()) {
        return;
    }
    // "kit" becomes "kit.drm", while "kit.v2" keeps its name because "v2" counts as a suffix.
    if (QFileInfo(path).suffix().isEmpty()) {
        path += ".drm";
    }
    QWidget* owner = canzo ? mainWindowWidget() : this;
    // a file without any write permission is kept, also for a user whom
    // the system would let replace it
    const bool readOnly = SafeFileWriter::isLocked(path);
    QSaveFile f(path);
    if (readOnly || !f.open(QIODevice::WriteOnly)) {
        // With a locked file open() is not tried, so f has no error to report and the system's
        // text for denied access is used.
        const QString why = readOnly ? QString::fromLocal8Bit(strerror(EACCES)) : f.errorString();
        QMessageBox::critical(owner, tr("Open File"), tr("Open File\n%1\nfailed: %2").arg(path, why));
        return;
    }
    // Brings the values now in the controls into the working copy, so that the file holds what the
    // dialog shows.
    valueChanged();
    XmlWriter xml(nullptr, &f);
    xml.header();
    xml.stag(QString("cantoVia version=\"%1\"").arg(fileVersion));
    _drumset.save(xml);
    xml.etag();
    // Pushes buffered text out before the status is read. If that status is bad, the commit is
    // skipped and f discards its temporary file when it is destroyed.
    xml.flush();
    // the old file stays unless everything was written
    if (xml.status() != QTextStream::Ok || !commitSaveFile(f)) {
        QMessageBox::critical(this, tr("Write Drumset"), tr("Write File failed: %1").arg(f.errorString()));
    }
}

// Reads the drums into ds and reports problems itself. On false ds may hold part of the file, so
// pass a set that can be thrown away.
bool EditDrumset::readDrumsetFile(const QString& path, Drumset& ds)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        QMessageBox::warning(this, tr("Load Drumset"), tr("Cannot read file %1:\n%2").arg(path, f.errorString()));
        return false;
    }
    XmlReader e(&f, path);
    bool root = false;
    while (!e.atEnd()) {
        // other elements are passed over by descending into them
        if (e.readNext() != QXmlStreamReader::StartElement || e.name() != "cantoVia") {
            continue;
        }
        root = true;
        // The texts are compared for equality, so a newer version asks as well as an older one.
        // Cancel is the default button, and choosing it ends the reading without a further
        // message.
        if (e.attribute("version") != QLatin1String(fileVersion)) {
            QMessageBox box(QMessageBox::Warning, tr("Drumset file too old"),
                            tr("Cantovia may not be able to load this drumset file."),
                            QMessageBox::Ignore | QMessageBox::Cancel, this);
            box.setDefaultButton(QMessageBox::Cancel);
            if (box.exec() != QMessageBox::Ignore) {
                return false;
            }
        }
        while (e.readNextStartElement()) {
            if (e.name() == "Drum") {
                ds.load(e);
            } else {
                e.unknown();
            }
        }
    }
    QString problem;
    // A syntax error is reported first, since a broken file may lack the root or the drums just
    // because reading stopped early.
    if (e.hasError()) {
        qint64 line = 0;
        qint64 column = 0;
        e.errorPosition(&line, &column);
        problem = tr("Cannot read file %1:\nline %2, column %3: %4").arg(path).arg(line).arg(column).arg(e.errorString());
    } else if (!root) {
        problem = tr("%1\nis not a drum set file.").arg(path);
    } else if (ds.nextPitch(-1) < 0) {
        // A search from -1 covers the pitches from 0 up; a negative result means that no drum was
        // found.
        problem = tr("%1\nholds no drums.").arg(path);
    }
    if (!problem.isEmpty()) {
        QMessageBox::critical(this, tr("Load Drumset"), problem);
        return false;
    }
    return true;
}

void EditDrumset::load()
{
    const QString path = mainWindowDrumsetFilename(true);
    if (path.isEmpty()) {
        return;
    }
    Drumset loaded = _drumset;
    // Cleared so that drums missing from the file do not survive from the present set. The working
    // copy stays untouched until the file has been accepted.
    loaded.clear();
    if (!readDrumsetFile(path, loaded)) {
        return;
    }
    const QTreeWidgetItem* item = pitchList->currentItem();
    // The number is remembered, not the item, because updatePitchesList deletes the items.
    const int current = item ? pitchOf(item) : -1;
    _drumset = loaded;
    updatePitchesList();
    // show the same pitch again, now from the loaded set
    QTreeWidgetItem* again = pitchList->topLevelItem(0);
    for (int i = 0; i < pitchList->topLevelItemCount(); ++i) {
        if (pitchOf(pitchList->topLevelItem(i)) == current) {
            again = pitchList->topLevelItem(i);
        }
    }
    // After the rebuild there is no previous item, so itemChanged loads the controls without first
    // storing their old values into the new set. If no pitch was current, the first row is shown.
    pitchList->setCurrentItem(again);
}

void EditDrumset::bboxClicked(QAbstractButton* button)
{
    // Deciding by role lets OK and Apply take the same path; Cancel falls through to the default
    // and applies nothing.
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
    // Hiding comes with OK, Cancel and closing alike, so the geometry that the constructor
    // restores is saved in each case.
    WindowGeometry::save(this);
    QDialog::hideEvent(event);
}

}  // namespace Cv
