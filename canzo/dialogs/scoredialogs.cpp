// Window commands that open a dialog about the current score: transposing,
// the part scores, realizing chord symbols, inserting and appending
// measures, the tuplet warning, the migration offer, unrolling repeats, and
// the MIDI import panel following the file shown.

#include "cantovia.h"

#include <QCheckBox>
#include <QComboBox>
#include <QErrorMessage>
#include <QGroupBox>
#include <QFrame>
#include <QMessageBox>
#include <QSpinBox>

#include "notes/chordrest.h"
#include "excerptsdialog.h"
#include "text/harmony.h"
#include "icons.h"
#include "panel/importmidipanel.h"
#include "insertmeasuresdialog.h"
#include "inspector/voicingselect.h"
#include "instruments/instrument.h"
#include "core/interval.h"
#include "signatures/key.h"
#include "signatures/keysigevent.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "measuresdialog.h"
#include "metaeditdialog.h"
#include "model/part.h"
#include "prefs/preferences.h"
#include "text/realizedharmony.h"
#include "realizeharmonydialog.h"
#include "migration/scoremigrationdialog.h"
#include "scoreview/scoreview.h"
#include "edit/selection.h"
#include "model/staff.h"
#include "style/style.h"
#include "transposedialog.h"
#include "notes/tuplet.h"
#include "tupletdialog.h"
#include "windows/windowgeometry.h"

namespace Cv {

namespace {

// The key the transpose dialog starts on for a range: that of its first
// pitched staff at the range's start, as sounding when the score shows
// written pitch.
Key transposeDialogStartKey(Score* score)
{
    const Selection& sel = score->selection();
    const Fraction tick = sel.tickStart();
    for (int i = sel.staffStart(); i < sel.staffEnd(); ++i) {
        Staff* staff = score->staff(i);
        if (!staff || !staff->isPitchedStaff(tick)) {
            continue;
        }
        Key key = staff->keySigEvent(tick).key();
        const int semitones = staff->part()->instrument(tick)->transpose().chromatic;
        // With a transposition of -2, a written D major is C major in sound. When the score shows
        // concert pitch, or the instrument does not transpose, the staff's key is taken as it is.
        if (!score->styleB(Sid::concertPitch) && semitones != 0) {
            key = transposeKey(key, Interval(semitones), staff->part()->preferSharpFlat());
        }
        return key;
    }
    return Key::C;
}

void showRealizeError(QWidget* parent, const QString& text)
{
    QErrorMessage box(parent);
    box.setModal(true);
    box.showMessage(text);
    box.exec();
}

// The parentless dialog goes with the window.
void deleteWithWindow(QObject* window, QWidget* dialog)
{
    // The dialog is the context of the connection, so a dialog deleted earlier, as by
    // WA_DeleteOnClose, takes the connection with it and is not deleted twice.
    QObject::connect(window, &QObject::destroyed, dialog, [dialog]() { delete dialog; });
}

}  // namespace

void Cantovia::addScoreDialogCommands()
{
    addWindowCommands({ "transpose" }, [this](QAction*) { transpose(); });
    // inside the command the dispatch opens for it: OK is one undo step
    addWindowCommands({ "edit-info" }, [this](QAction*) {
        if (cs) {
            MetaEditDialog dialog(cs);
            dialog.exec();
        }
    });
    // the dialog opens its own command on OK
    addWindowCommands({ "parts" }, [this](QAction*) { startExcerptsDialog(); });
    addWindowCommands({ "instruments" }, [this](QAction*) { editInstrumentList(); });
    addWindowCommands({ "insert-measures" }, [this](QAction*) { cmdInsertMeasures(); });
    addWindowCommands({ "append-measures" }, [this](QAction*) { cmdAppendMeasures(); });
    addWindowCommands({ "unroll-repeats" }, [this](QAction*) {
        if (cs) {
            scoreUnrolled(cs->masterScore());
        }
    });
}

void Cantovia::transpose()
{
    if (!cs || !cs->last()) {
        return;
    }
    // Kept so that a selection made only for this command is taken away again after transposing.
    const bool noSelection = cs->selection().isNone();
    if (noSelection) {
        cs->cmdSelectAll();
    }
    // Asked after the select-all, which may have changed the kind of selection. Anything but a
    // range leaves the key options and chord names disabled.
    const bool range = cs->selection().isRange();
    TransposeDialog dialog;
    dialog.transposeKeys->setEnabled(range);
    dialog.enableTransposeToKey(range);
    dialog.enableTransposeChordNames(range);
    // The list holds the keys from -7 up, so the index is the key plus 7: key 2 is index 9, and
    // index 0 is read back below as key -7.
    dialog.keyList->setCurrentIndex(int(range ? transposeDialogStartKey(cs) : Key::C) + 7);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    const bool chromatic = dialog.chromaticBox->isChecked();
    const Key key = Key(dialog.keyList->currentIndex() - 7);
    // The chromatic list is used by its index as it stands, the degree list counts from 1: its
    // first entry gives 1.
    const int interval = chromatic ? dialog.intervalList->currentIndex() : dialog.degreeList->currentIndex() + 1;
    const bool keysOrDegrees = chromatic ? dialog.transposeKeys->isChecked() : dialog.keepDegreeAlterations->isChecked();
    cs->transpose(dialog.mode(), dialog.direction(), key, interval, keysOrDegrees,
                  dialog.transposeChordNames->isChecked(), dialog.accidentalOptions->currentIndex() == 1);
    if (noSelection) {
        cs->deselectAll();
    }
}

void Cantovia::startExcerptsDialog()
{
    if (!cs) {
        return;
    }
    // The dialog works on the master score, so a current part score is only the way to reach it.
    MasterScore* master = cs->masterScore();
    ExcerptsDialog dialog(master, nullptr);
    WindowGeometry::restore(&dialog);
    dialog.exec();
    WindowGeometry::save(&dialog);
    // Done after Cancel too, since the dialog's result is not looked at.
    master->setLayoutAll();
    // OK may have closed the view of a part score: the current score now
    if (cs) {
        cs->update();
    }
}

void Cantovia::realizeChordSymbols()
{
    if (!cs) {
        return;
    }
    const Selection& sel = cs->selection();
    if (!sel.isList()) {
        showRealizeError(this, tr("Invalid selection. Cannot realize chord symbol"));
        return;
    }
    QList<Harmony*> chordSymbols;
    for (Element* e : sel.elements()) {
        if (e->type() == ElementType::HARMONY) {
            chordSymbols.append(static_cast<Harmony*>(e));
        }
    }
    if (chordSymbols.isEmpty()) {
        showRealizeError(this, tr("No chord symbol selected. Cannot realize chord symbol"));
        return;
    }
    RealizeHarmonyDialog dialog;
    dialog.setChordList(chordSymbols);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    // Entry 0 is the only one that is not literal. This choice is passed on even when the options
    // box is unchecked.
    const bool literal = dialog.voicingSelect->interpretBox->currentIndex() != 0;
    const bool overrideOptions = dialog.optionsBox->isChecked();
    // -1 stands for no override: with the box unchecked, both voicing and duration are -1 whatever
    // their lists show.
    const auto voicing = RealizedHarmony::Voicing(overrideOptions ? dialog.voicingSelect->voicingBox->currentIndex() : -1);
    const auto duration =
        RealizedHarmony::HDuration(overrideOptions ? dialog.voicingSelect->durationBox->currentIndex() : -1);
    // The change stands between startCmd and endCmd so that realizing all the symbols is one undo
    // step.
    cs->startCmd();
    cs->cmdRealizeChordSymbols(literal, voicing, duration);
    cs->endCmd(false);
}

void Cantovia::cmdInsertMeasures()
{
    if (!cs) {
        return;
    }
    if (!cs->selection().isNone() || cs->selection().findMeasure()) {
        auto dialog = new InsertMeasuresDialog;
        // The dialog is not modal and deletes itself on closing, so each call makes a new one.
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        deleteWithWindow(this, dialog);
        dialog->show();
    } else {
        QMessageBox::warning(nullptr, "Cantovia", tr("No measure selected:\nPlease select a measure and try again"),
                             QMessageBox::Ok);
    }
}

void Cantovia::cmdAppendMeasures()
{
    if (!cs) {
        return;
    }
    // Made on first use; later calls show the same object, which lives until the window goes.
    if (!_measuresDialog) {
        _measuresDialog = new MeasuresDialog;
        deleteWithWindow(this, _measuresDialog);
    }
    _measuresDialog->show();
}

void Cantovia::noteTooShortForTupletDialog()
{
    QMessageBox::warning(this, tr("Warning"), tr("Cannot create tuplet: Note value is too short"), QMessageBox::Ok);
}

// Asks for a ratio and returns a new tuplet that the caller owns, with its track, tick, length and
// parent measure set. Returns null on Cancel, without a usable chord or rest, or when the ratio
// does not fit. In note entry mode the score may already have changed by then.
Tuplet* Cantovia::tupletDialog()
{
    if (!cs) {
        return nullptr;
    }
    ChordRest* cr = nullptr;
    if (_cv && _cv->noteEntryMode()) {
        // the length entered is what the tuplet replaces, also when it is refused
        InputState& is = cs->inputState();
        // cr() is asked only after expandVoice has run; if it is still null, the method ends below
        // without a dialog.
        cs->expandVoice(is.segment(), is.track());
        if (ChordRest* at = is.cr()) {
            // changing the length restores the selection, which moves the input position
            const Fraction tick = at->tick();
            const int track = at->track();
            cs->changeCRlen(at, is.duration());
            // Found again by place, since changing the length may have replaced the object that at
            // points to.
            cr = cs->findCR(tick, track);
        }
    } else {
        // no chord or rest selected: no dialog and no message
        const int error = Canzo::_error;
        // The lookup may record an error when nothing fits; putting the old value back discards
        // it.
        cr = cs->getSelectedChordRest();
        Canzo::_error = error;
    }
    if (!cr) {
        return nullptr;
    }
    const TDuration d = cr->actualDurationType();
    // A chord or rest shorter than a 512th is refused. A full-measure rest is let through, as its
    // type does not tell its length.
    if (d < TDuration(TDuration::DurationType::V_512TH) && !d.isMeasure()) {
        noteTooShortForTupletDialog();
        return nullptr;
    }
    // A measure that stands for a multi-measure rest takes no tuplet; the user gets no message.
    if (cr->measure()->mmRestCount() > 0) {
        return nullptr;
    }

    TupletDialog dialog;
    dialog.defaultToStyleSettings(cs);
    if (dialog.exec() != QDialog::Accepted) {
        return nullptr;
    }
    auto tuplet = new Tuplet(cs);
    tuplet->setTrack(cr->track());
    tuplet->setTick(cr->tick());
    dialog.setupTuplet(tuplet);
    const Fraction f = cr->ticks();
    tuplet->setTicks(f);
    // The length of one of the normal notes: a quarter with 2 normal notes gives 1/8, a dotted
    // quarter with 3 also gives 1/8.
    const Fraction base = (f * Fraction(1, dialog.normalNotes->value())).reduced();
    // a ratio beyond what score files hold would be saved but not read back
    const bool storable = dialog.actualNotes->value() <= Tuplet::maxRatioNumber
                          && dialog.normalNotes->value() <= Tuplet::maxRatioNumber;
    if (storable && TDuration::isValid(base)) {
        tuplet->setBaseLen(TDuration(base, 4, TDuration::DurationType::V_LONG));
        // Checked again, because a valid fraction may still give no valid length within the limits
        // passed here.
        if (tuplet->baseLen().isValid()) {
            tuplet->setParent(cr->measure());
            return tuplet;
        }
    }
    tuplet->setBaseLen(TDuration(TDuration::DurationType::V_INVALID));
    const Fraction ratio = tuplet->ratio();
    QMessageBox::warning(nullptr, tr("Tuplet Error"),
                         tr("Cannot create tuplet with ratio %1 for duration %2")
                             .arg(QString("%1/%2").arg(ratio.numerator()).arg(ratio.denominator()),
                                  QString("%1/%2").arg(f.numerator()).arg(f.denominator())),
                         QMessageBox::Ok);
    // The tuplet was never handed on, so it is deleted here.
    delete tuplet;
    return nullptr;
}

void Cantovia::askMigrateScore(Score* score)
{
    if (preferences.getBool("import/compatibility/do_not_ask_me_again") || score->cvcVersion() >= 302) {
        return;
    }
    auto dialog = new ScoreMigrationDialog(getQmlUiEngine(), score);
    // gone once closed, and before the engine it runs on
    connect(dialog, &QWindow::visibleChanged, dialog, [dialog](bool visible) {
        if (!visible) {
            // Runs inside the dialog's own signal, so it must not delete it on the spot:
            // deleteLater waits for the event loop.
            dialog->deleteLater();
        }
    });
    // Deleted at once: a deferred delete would run only after the window's destruction had
    // finished.
    connect(this, &QObject::destroyed, dialog, [dialog]() { delete dialog; });
    dialog->show();
}

void Cantovia::scoreUnrolled(MasterScore* original)
{
    MasterScore* score = original->unrollRepeats();
    if (!score) {
        return;
    }
    setCurrentScoreView(appendScore(score));
}

void Cantovia::editInstrumentList()
{
    // the mixer follows once it exists
    editInstrList();
}

void Cantovia::midiPanelOnSwitchToFile(const QString& file)
{
    // For a MIDI file the stored preference decides between turning on the panel or the button
    // frame; for other files both are hidden.
    if (ImportMidiPanel::isMidiFile(file)) {
        _importmidiPanel->setMidiFile(file);
        if (_importmidiPanel->isPreferredVisible()) {
            _importmidiPanel->setVisible(true);
            _importMidiButtonFrame->setVisible(false);
        } else {
            _importMidiButtonFrame->setVisible(true);
        }
    } else {
        _importmidiPanel->setVisible(false);
        _importMidiButtonFrame->setVisible(false);
    }
}

void Cantovia::midiPanelOnCloseFile(const QString& file)
{
    if (ImportMidiPanel::isMidiFile(file)) {
        _importmidiPanel->excludeMidiFile(file);
    }
}

void Cantovia::allowShowMidiPanel(const QString& file)
{
    if (ImportMidiPanel::isMidiFile(file)) {
        // Records the wish only; midiPanelOnSwitchToFile reads it when it next runs for a MIDI
        // file.
        _importmidiPanel->setPreferredVisible(true);
    }
}

void Cantovia::setMidiReopenInProgress(const QString& file)
{
    if (ImportMidiPanel::isMidiFile(file)) {
        _importmidiPanel->setReopenInProgress();
    }
}

void Cantovia::reimportMidiFile(const QString& file)
{
    MasterScore* old = nullptr;
    for (MasterScore* s : scoreList) {
        if (importSource(s) == file) {
            old = s;
        }
    }
    // the score made from the file goes without a question unless it was
    // edited; Cancel keeps it and its tab
    if (old) {
        old->setCreated(false);
        if (checkDirty(old)) {
            return;
        }
    }
    // Set only while openScore runs, then cleared so that it cannot affect a later close; null
    // when no open score came from the file.
    _closeAnswered = old;
    openScore(file, true, true, QString());
    _closeAnswered = nullptr;
}

void Cantovia::setMidiPanelIcons()
{
    // May be called before the panel or the icons exist; it then does nothing and has to be called
    // again later.
    if (_importmidiPanel && icons[int(Icons::windowClose)]) {
        _importmidiPanel->setIcons(*icons[int(Icons::windowClose)], *icons[int(Icons::arrowUp)],
                                   *icons[int(Icons::arrowDown)]);
    }
}

void Cantovia::showMidiImportPanel()
{
    // Set before the file is looked at, so a later switch to a MIDI file shows the panel even if
    // the current score did not come from one.
    _importmidiPanel->setPreferredVisible(true);
    const QString file = cs ? importSource(cs->masterScore()) : QString();
    if (ImportMidiPanel::isMidiFile(file)) {
        _importmidiPanel->setVisible(true);
    }
    _importMidiButtonFrame->setVisible(false);
}

}  // namespace Cv
