// The window following the selection: clipboard actions and the inspector,
// select-similar and its dialogs, and the layer box.

#include "timeline/timeline.h"
#include "cantovia.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include <algorithm>

#include "edit/elementpattern.h"
#include "instruments/instrument.h"
#include "dialogs/layermanager.h"
#include "model/masterscore.h"
#include "notes/note.h"
#include "model/part.h"
#include "model/score.h"
#include "selection/selectdialog.h"
#include "playback/pianotools.h"
#include "pianoroll/drumroll.h"
#include "pianoroll/pianoroll.h"
#include "edit/selection.h"
#include "selection/selectnotedialog.h"
#include "selection/selectoptions.h"
#include "shortcut.h"
#include "instruments/stringdata.h"

namespace Cv {

// Passes the new state on to the actions and to the panels. The inspector is updated on each call,
// whereas the editors and the piano tools are told only while visible.
void Cantovia::selectionChanged(SelState state)
{
    const bool enable = state != SelState::NONE;
    enableAction("cut", enable);
    enableAction("copy", enable);
    enableAction("select-similar-range", state == SelState::RANGE);
    if (Timeline* t = timeline()) {
        t->changeSelection(state);
    }
    updateInspector();
    if (_pianorollEditor && _pianorollEditor->isVisible()) {
        _pianorollEditor->changeSelection(state);
    }
    if (_drumrollEditor && _drumrollEditor->isVisible()) {
        _drumrollEditor->changeSelection(state);
    }
    if (_pianoTools && _pianoTools->isVisible()) {
        // Without a current score there is no selection to hand over, so the keys are cleared
        // instead.
        if (cs) {
            _pianoTools->changeSelection(cs->selection());
        } else {
            _pianoTools->clearSelection();
        }
    }
}

// Does nothing unless the current score has flagged a change, so callers may call it after any
// operation, including a cancelled one.
void Cantovia::reportSelectionChange()
{
    if (cs && cs->selectionChanged()) {
        // Cleared before the panels are told: a change one of them makes to the selection
        // meanwhile raises the flag anew and isn't lost.
        cs->setSelectionChanged(false);
        selectionChanged(cs->selection().state());
    }
}

void Cantovia::selectSimilar(Element* e, bool sameStaff)
{
    e->score()->selectSimilar(e, sameStaff);
    reportSelectionChange();
}

void Cantovia::selectSimilarInRange(Element* e)
{
    e->score()->selectSimilarInRange(e);
    reportSelectionChange();
}

namespace {

// Collects the matches of the whole score, or of the range selection.
void scanForSelectMatches(Score* score, void* pattern, void (*collect)(void*, Element*), const SelectOptions& options)
{
    if (options.isInSelection()) {
        score->scanElementsInRange(pattern, collect);
    } else {
        score->scanElements(pattern, collect);
    }
}

// Changes the score's selection by the matches as the options say.
void applySelectMatches(Score* score, const std::vector<Element*>& matches, const SelectOptions& options)
{
    // A linear search, run once per selected element, so the cost grows with selection size times
    // number of matches.
    auto isMatch = [&matches](Element* e) { return std::find(matches.begin(), matches.end(), e) != matches.end(); };
    if (options.doReplace()) {
        // Empties the selection first; with no matches it therefore ends up empty.
        score->select(nullptr, SelectType::SINGLE, 0);
        for (Element* e : matches) {
            score->select(e, SelectType::ADD, 0);
        }
    } else if (options.doSubtract() || options.doFromSelection()) {
        // the selection without the matches, or only its matches, in order
        const bool keepMatches = options.doFromSelection();
        // Gathered before the selection is emptied, as the elements are read from that same
        // selection.
        QList<Element*> kept;
        for (Element* e : score->selection().elements()) {
            // With A, B, C selected and B, D matching, subtracting keeps A and C, while searching
            // in the selection keeps B. D is in neither result, as it wasn't selected.
            if (isMatch(e) == keepMatches) {
                kept.append(e);
            }
        }
        score->select(nullptr, SelectType::SINGLE, 0);
        for (Element* e : kept) {
            score->select(e, SelectType::ADD, 0);
        }
    } else if (options.doAdd()) {
        for (Element* e : matches) {
            // Elements already selected are passed over, so select isn't called on them again.
            if (!score->selection().elements().contains(e)) {
                score->select(e, SelectType::ADD, 0);
            }
        }
    }
}

}  // namespace

// Runs in three steps: the dialog fills a pattern, the scan collects matches into that pattern's
// el list, and the matches are applied to the element's score. Notes get their own dialog and
// pattern type.
void Cantovia::selectElementDialog(Element* e)
{
    Score* score = e->score();
    if (e->type() == ElementType::NOTE) {
        Note* note = static_cast<Note*>(e);
        SelectNoteDialog dialog(note, this);
        const Instrument* instrument = note->part()->instrument(Fraction(-1, 1));
        // With the box hidden the user can't tick it, so the string doesn't become a criterion.
        if (instrument->stringData()->strings() == 0) {
            dialog.sameStringBox()->hide();
            dialog.stringLabel()->hide();
        }
        if (dialog.exec() == QDialog::Accepted) {
            NotePattern pattern;
            dialog.setPattern(&pattern);
            // The pattern travels as a void pointer, so the compiler can't check the pairing:
            // collectNoteMatch goes with NotePattern, collectMatch with ElementPattern.
            scanForSelectMatches(score, &pattern, Score::collectNoteMatch, *dialog.options());
            applySelectMatches(score, std::vector<Element*>(pattern.el.begin(), pattern.el.end()),
                               *dialog.options());
        }
    } else {
        SelectDialog dialog(e, this);
        if (dialog.exec() == QDialog::Accepted) {
            ElementPattern pattern;
            dialog.setPattern(&pattern);
            scanForSelectMatches(score, &pattern, Score::collectMatch, *dialog.options());
            applySelectMatches(score, pattern.el, *dialog.options());
        }
    }
    reportSelectionChange();
}

void Cantovia::showLayerManager()
{
    if (!cs) {
        return;
    }
    LayerManager manager(cs);
    manager.exec();
}

// Refills the layer box from the current score and shows it only if there is more than one layer
// to choose from.
void Cantovia::updateLayer()
{
    if (!_layerSwitch) {
        return;
    }
    // This method may run many times; the unique connection keeps one pick from calling
    // switchLayer repeatedly.
    connect(_layerSwitch, &QComboBox::textActivated, this, &Cantovia::switchLayer, Qt::UniqueConnection);
    // Clearing, filling and setting the index would otherwise emit the box's change signals. The
    // block lasts until the method returns.
    const QSignalBlocker blocker(_layerSwitch);
    _layerSwitch->clear();
    if (cs && cs->layer().size() > 1) {
        for (const Layer& l : cs->layer()) {
            _layerSwitch->addItem(l.name);
        }
        _layerSwitch->setCurrentIndex(cs->currentLayer());
        _layerSwitch->setVisible(true);
    } else {
        _layerSwitch->setVisible(false);
    }
}

void Cantovia::switchLayer(const QString& name)
{
    // The layout is marked and the score updated only if the switch succeeded. The mark is set on
    // the master score, before the update.
    if (cs && cs->switchLayer(name)) {
        cs->masterScore()->setLayoutAll();
        cs->update();
    }
}

}  // namespace Cv
