/*
 * Fills a dock with one palette cell per valid drum of a drum set, and turns a click on a cell
 * into a drum for note input, a voice and a sound. updateDrumset rebuilds the cells from the
 * chords of drumCellChord, and fitCells then sizes the grid and the dock by what those chords
 * measure. The click arrives in drumNoteSelected through the palette's signal and goes to the
 * input state of the score last given to setDrumset. editDrumset changes the instrument as an
 * undoable command and then reads the drum set back from it.
 */
#include "drumtools.h"

#include <algorithm>
#include <cmath>

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "appglobals.h"
#include "mainwindow.h"
#include "core/canzo.h"
#include "instruments/channel.h"
#include "notes/chord.h"
#include "instruments/drumset.h"
#include "dialogs/editdrumset.h"
#include "instruments/instrument.h"
#include "model/masterscore.h"
#include "notes/note.h"
#include "notes/notehead.h"
#include "palette/palette.h"
#include "palette/palettecell.h"
#include "palette/palettescrollarea.h"
#include "model/part.h"
#include "model/score.h"
#include "seq.h"
#include "shortcut.h"
#include "model/staff.h"
#include "notes/stem.h"
#include "style/style.h"
#include "undo/partcommands.h"
#include "undo/undo.h"

namespace Cv {

// Returns a new chord with a single note, which updateDrumset hands on to the palette. The drum's
// voice becomes the track of chord and note, and drumNoteSelected later reads the voice back from
// there.
Chord* DrumTools::drumCellChord(const Drumset* ds, int pitch)
{
    const double sp = gscore->style().value(Sid::spatium).toDouble();
    const Direction dir = ds->stemDirection(pitch);
    const int line = ds->line(pitch);
    const int voice = ds->voice(pitch);
    const bool down = dir != Direction::UP && (dir == Direction::DOWN || line < 5);

    auto chord = new Chord(gscore);
    chord->setDurationType(TDuration::DurationType::V_QUARTER);
    chord->setUp(!down);
    chord->setStemDirection(dir);
    chord->setTrack(voice);
    auto stem = new Stem(gscore);
    // in the chord first: the length takes its direction from the chord
    chord->add(stem);
    stem->setLen((down ? 3.0 : -3.0) * sp);

    auto note = new Note(gscore);
    note->setMark(true);
    note->setParent(chord);
    note->setTrack(voice);
    note->setPitch(pitch);
    note->setTpcFromPitch();
    note->setLine(line);
    note->setPos(0.0, sp * line * 0.5);
    const auto group = NoteHead::Group(ds->noteHead(pitch));
    note->setHeadGroup(group);
    // The symbol of a custom head is kept by the drum set for each drum; the other groups take
    // theirs from the common head table.
    note->setCachedHeadSymbol(group == NoteHead::Group::HEAD_CUSTOM
                                  ? ds->noteHeads(pitch, int(NoteHead::Type::HEAD_QUARTER))
                                  : Note::noteHead(1, group, NoteHead::Type::HEAD_QUARTER));
    chord->add(note);
    return chord;
}

DrumTools::DrumTools(QWidget* parent) : QDockWidget(parent)
{
    setObjectName("drum-tools");
    setAllowedAreas(Qt::TopDockWidgetArea | Qt::BottomDockWidgetArea);

    auto container = new QWidget(this);
    container->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    container->setMaximumHeight(int(100 * Palette::guiMag()));
    auto layout = new QHBoxLayout(container);

    // This column has to be the first item of the container's layout: fitCells takes item 0 as the
    // height the cells must match.
    auto left = new QVBoxLayout;
    left->setSpacing(6);
    _pitchName = new QLabel(container);
    _pitchName->setAlignment(Qt::AlignCenter);
    _pitchName->setWordWrap(true);
    _pitchName->setContentsMargins(25, 0, 25, 0);
    left->addWidget(_pitchName);
    auto buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(5, 5, 5, 5);
    _editButton = new QToolButton(container);
    _editButton->setMinimumWidth(175);
    _editButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    buttonRow->addWidget(_editButton);
    left->addLayout(buttonRow);
    layout->addLayout(left);

    _drumPalette = new Palette;
    _drumPalette->setMag(0.8);
    _drumPalette->setSelectable(true);
    _drumPalette->setUseDoubleClickToActivate(true);
    _drumPalette->setGrid(28, 60);
    auto scrollArea = new PaletteScrollArea(_drumPalette, container);
    scrollArea->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(scrollArea, 1);
    _scrollArea = scrollArea;

    setWidget(container);
    auto title = new QWidget(this);
    setTitleBarWidget(title);
    // An empty, hidden widget in place of the title bar leaves the dock without one.
    title->hide();

    connect(_editButton, &QToolButton::clicked, this, &DrumTools::editDrumset);
    connect(_drumPalette, &Palette::boxClicked, this, &DrumTools::drumNoteSelected);
    // Sets texts on the button and the palette, so it can run only once both exist.
    retranslate();
    _drumPalette->setContextMenuPolicy(Qt::PreventContextMenu);
}

void DrumTools::retranslate()
{
    setWindowTitle(tr("Drumset Tools"));
    _editButton->setText(tr("Edit Drumset"));
    _drumPalette->setObjectName(tr("Drumset"));
}

void DrumTools::changeEvent(QEvent* event)
{
    QDockWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
    }
}

void DrumTools::setDrumset(Score* s, Staff* st, const Drumset* ds)
{
    // Compares pointers only. A drum set edited in place looks unchanged here and needs
    // updateDrumset, which always rebuilds.
    if (s == _score && st == _staff && ds == _drumset) {
        return;
    }
    _score = s;
    _staff = st;
    updateDrumset(ds);
}

void DrumTools::updateDrumset(const Drumset* ds)
{
    // Cleared before the check for null, so that a staff without a drum set leaves an empty
    // palette. The grid then keeps its last size, as fitCells is not reached.
    _drumPalette->clear();
    _drumset = ds;
    if (!ds || !gscore) {
        return;
    }
    for (int pitch = 0; pitch < Drumset::DRUM_INSTRUMENTS; ++pitch) {
        if (!ds->isValid(pitch)) {
            continue;
        }
        const char shortcut = ds->shortcut(pitch);
        // A drum without a shortcut has the character 0; its tag stays empty, and fitCells
        // reserves no room for a letter.
        const QString tag = shortcut ? QString(QChar(shortcut)) : QString();
        _drumPalette->append(drumCellChord(ds, pitch),
                             QCoreApplication::translate("drumset", ds->name(pitch).toUtf8().constData()), tag, 1.0);
    }
    fitCells();
}

namespace {

// The box of a chord of the palette with its notes, stem and the rest of
// its parts, where the palette draws them: each part at its position.
void uniteDrumCellPart(void* data, Element* e)
{
    // The caller's rectangle starts out null, and uniting a null rectangle with a part gives just
    // that part, so the origin is not drawn into the box.
    auto box = static_cast<QRectF*>(data);
    *box |= e->bbox().translated(e->pos());
}

}  // namespace

// Measures how far each chord reaches from the middle of its cell and doubles the farthest reach,
// since the middle is fixed and both halves must hold the larger side. It runs after the cells are
// filled; an empty palette gets the least cell.
void DrumTools::fitCells()
{
    // the palette's grid as the dock was made: the least cell
    int width = 28;
    int height = 60;
    const double gui = Palette::guiMag();
    if (gui > 0.0 && gscore && _drumPalette->size() > 0) {
        // pixels per staff space in a cell, and per score unit
        const double space = _drumPalette->paletteSpatium();
        // Chord boxes are in score units. Multiplying by this turns them into cell pixels, the
        // measure of the font metrics and the gap.
        const double unit = space / gscore->spatium();
        QFont tagFont(_drumPalette->font());
        tagFont.setPointSize(12);
        const QFontMetrics tagMetrics(tagFont);
        const int gap = 3;
        double wide = 0.0;
        double high = 0.0;
        for (int i = 0; i < _drumPalette->size(); ++i) {
            Element* e = _drumPalette->element(i);
            const PaletteCell* cell = _drumPalette->cellAt(i);
            if (!e || !cell) {
                continue;
            }
            // The boxes read below are valid only once the chord is laid out.
            e->layout();
            QRectF parts;
            e->scanElements(&parts, uniteDrumCellPart, true);
            // the palette centres the chord's own box in the cell, with its
            // top staff line two spaces above the cell's middle
            const double middle = e->bbox().center().x();
            const double left = (middle - parts.left()) * unit;
            const double right = (parts.right() - middle) * unit;
            const double letter = cell->tag.isEmpty() ? 0.0 : tagMetrics.horizontalAdvance(cell->tag) + gap;
            // With 10 pixels of chord left of the middle, a letter of 9 and the gap of 3 on either
            // side of it, the left half needs 25; a right side of 8 needs 11. The cell becomes 50
            // pixels wide.
            wide = std::max({ wide, left + letter + gap, right + gap });
            // With a space of 10 pixels, a stem ending 3 spaces above the top line has its top at
            // -30 and needs 20 + 30 + 3 = 53 pixels above the middle. Parts below the staff lose
            // the same two spaces, as the middle is already that far down.
            high = std::max({ high, 2.0 * space - parts.top() * unit + gap, parts.bottom() * unit - 2.0 * space + gap });
        }
        width = std::max(width, int(std::ceil(2.0 * wide / gui)));
        height = std::max(height, int(std::ceil(2.0 * high / gui)));
    }
    _drumPalette->setGrid(width, height);
    // whole rows of cells, as many as the edit button beside them needs and
    // at least one; further rows scroll
    QLayout* layout = widget()->layout();
    const int row = _drumPalette->gridHeightM();
    const int frame = 2 * _scrollArea->frameWidth();
    const int beside = layout->itemAt(0)->minimumSize().height();
    // Rounds up to whole rows: 130 pixels beside, a frame of 2 and rows of 60 give (128 + 59) / 60
    // = 3. The row height is a divisor and must not be zero.
    const int rows = std::max(1, (beside - frame + row - 1) / row);
    const QMargins m = layout->contentsMargins();
    _scrollArea->setMinimumHeight(rows * row + frame);
    // The fixed height replaces the maximum set in the constructor, so the container follows the
    // cells when they grow.
    widget()->setFixedHeight(rows * row + frame + m.top() + m.bottom());
}

void DrumTools::drumNoteSelected(int index)
{
    Element* e = _drumPalette->element(index);
    if (!e || e->type() != ElementType::CHORD) {
        return;
    }
    auto chord = static_cast<Chord*>(e);
    const int pitch = chord->downNote()->pitch();
    if (seq && _staff) {
        const Instrument* instrument = _staff->part()->instrument();
        // Without a staff, an instrument or a first channel the drum stays silent, but it is still
        // chosen for input below.
        if (const Channel* channel = instrument ? instrument->channel(0) : nullptr) {
            seq->startNote(channel->channel(), pitch, 80, Canzo::defaultPlayDuration, 0.0);
        }
    }
    if (_score) {
        InputState& is = _score->inputState();
        // The former track has to be saved before setTrack overwrites it.
        is.setPrevTrack(is.track());
        is.setDrumNote(pitch);
        // Keeps the staff and replaces the voice, with four tracks to a staff: track 10 and voice
        // 1 give 8 + 1 = 9.
        is.setTrack((is.track() / 4) * 4 + chord->voice());
    }
    const int voice = chord->track() % 4;
    // Sets the four voice actions together, so that exactly the drum's voice is checked. The
    // action names count from 1, the voices from 0.
    for (int v = 0; v < 4; ++v) {
        checkAction(QString("voice-%1").arg(v + 1).toLatin1().constData(), v == voice);
    }
    _pitchName->setText(_drumPalette->cellAt(index)->name);
}

// Besides returning the pitch it shows the drum's name in the label. Unlike a click it neither
// sounds the drum nor touches the input state.
int DrumTools::selectedDrumNote()
{
    const int index = _drumPalette->getSelectedIdx();
    if (index < 0) {
        return -1;
    }
    Element* e = _drumPalette->element(index);
    if (!e || e->type() != ElementType::CHORD) {
        return -1;
    }
    _pitchName->setText(_drumPalette->cellAt(index)->name);
    return static_cast<Chord*>(e)->downNote()->pitch();
}

void DrumTools::editDrumset()
{
    if (!_drumset || !_score || !_staff) {
        return;
    }
    EditDrumset dialog(_drumset, this);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    ChordRest* cr = _score->getSelectedChordRest();
    // A part can change instruments along the score. The one in force at the selected chord or
    // rest is edited, and without a selection the one at the start.
    Instrument* instrument = _staff->part()->instrument(cr ? cr->tick() : Fraction(0, 1));
    if (!instrument) {
        return;
    }
    // The change and the request for a full layout lie between startCmd and endCmd, so they belong
    // to one command. The early returns above come before it, so that no command is left open.
    _score->startCmd();
    _score->undo(new ChangeDrumset(instrument, dialog.drumset()));
    if (canzo) {
        mainWindowUpdateDrumTools(dialog.drumset());
    }
    _score->masterScore()->setLayoutAll();
    _score->endCmd();
    // the editor's copy goes with the dialog
    updateDrumset(instrument->drumset());
}

}  // namespace Cv
