// The staff type editor. Every widget change goes through updatePreview,
// which writes all widgets into the working type and shows it on the
// example of its group; so the working type always matches the widgets.
// The tablature stem and half-note radios enable each other by rules kept
// in the three compatibility functions.

#include "editstafftype.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>

#include "core/canzo.h"
#include "controls/exampleview.h"
#include "file/fileerror.h"
#include "instruments/instrument.h"
#include "model/masterscore.h"
#include "notes/notehead.h"
#include "model/part.h"
#include "model/staff.h"
#include "instruments/stringdata.h"
#include "windows/windowgeometry.h"

namespace Cv {

QString EditStaffType::standardExampleFile = QStringLiteral(":/data/std_sample.cvcx");
QString EditStaffType::tablatureExampleFile = QStringLiteral(":/data/tab_sample.cvcx");

namespace {

// Indexed by the number of the staff group, like the pages of the stack, so the order has to stay
// standard, percussion, tablature. The macro only marks the texts; setValues translates them under
// the same context.
const char* const groupHeaders[] = {
    QT_TRANSLATE_NOOP("staff group header name", "STANDARD STAFF"),
    QT_TRANSLATE_NOOP("staff group header name", "PERCUSSION STAFF"),
    QT_TRANSLATE_NOOP("staff group header name", "TABLATURE STAFF"),
};

// Reads an example into a score of its own; null when it cannot be read.
MasterScore* readExample(const QString& file)
{
    auto* score = new MasterScore(Canzo::_defaultStyle);
    if (readScore(score, file, false) != ScoreFileError::NoError) {
        delete score;
        return nullptr;
    }
    return score;
}

// The entry whose text is name, ignoring case; entry 0 when none is.
int fontIndex(const QComboBox* box, const QString& name)
{
    // Falling back to entry 0 keeps a font selected; with -1 the box would be empty and setFromDlg
    // would write an empty font name into the type.
    const int idx = box->findText(name, Qt::MatchFixedString);
    return idx < 0 ? 0 : idx;
}

}  // namespace

// The order matters: the widgets are created, the boxes filled, the examples loaded and the values
// set before the signals are connected, so that no slot runs on half-filled widgets. As setValues
// ends in updatePreview, the example is up to date before the user's first change.
EditStaffType::EditStaffType(QWidget* parent, Staff* st) : QDialog(parent), staff(st)
{
    setObjectName("EditStaffType");
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setupUi(this);

    staffType = *staff->staffType(Fraction(0, 1));
    // Null for a staff without a part. Then only standard presets are offered, as the other groups
    // ask for a drumset or fretted strings.
    const Instrument* instrument = staff->part() ? staff->part()->instrument(Fraction(-1, 1)) : nullptr;

    // the presets that suit the instrument
    templateCombo->clear();
    // The preset's own number is stored with its entry, since skipped presets make the two differ:
    // if only presets 4 and 5 suit, entries 0 and 1 hold 4 and 5.
    for (int i = 0; i < StaffType::presetCount(); ++i) {
        const StaffType* preset = StaffType::preset(i);
        bool suits = false;
        switch (preset->group()) {
        case StaffGroup::STANDARD:
            suits = !instrument || !instrument->useDrumset();
            break;
        case StaffGroup::PERCUSSION:
            suits = instrument && instrument->useDrumset();
            break;
        case StaffGroup::TAB: {
            // A tablature preset must not have more lines than there are fretted strings: with 6
            // strings, presets of 4 or 6 lines suit and one of 7 does not.
            const int fretted = instrument ? instrument->stringData()->frettedStrings() : 0;
            suits = fretted > 0 && fretted >= preset->lines();
            break;
        }
        }
        if (suits) {
            templateCombo->addItem(preset->name(), i);
        }
    }
    // With no entry selected, the reset button does nothing until the user picks a template.
    templateCombo->setCurrentIndex(-1);

    // The font slots hand the entry number to StaffType::fontData as the font's index, so the
    // entries must stay in the order fontNames gives.
    fretFontName->addItems(StaffType::fontNames(false));
    durFontName->addItems(StaffType::fontNames(true));
    fretFontName->setCurrentIndex(0);
    durFontName->setCurrentIndex(0);

    // The entries follow the enum from 0, so setValues can select by number. setFromDlg goes back
    // through the scheme name stored as item data, not through the text shown to the user.
    for (int i = 0; i < int(NoteHead::Scheme::HEAD_SCHEMES); ++i) {
        const auto scheme = NoteHead::Scheme(i);
        noteHeadScheme->addItem(NoteHead::scheme2userName(scheme), NoteHead::scheme2name(scheme));
    }

    // the views own their scores
    if (MasterScore* s = readExample(standardExampleFile)) {
        standardPreview->setScore(s);
    }
    if (MasterScore* s = readExample(tablatureExampleFile)) {
        tabPreview->setScore(s);
    }
    tabPreview->adjustSize();

    // the tablature widgets of another group show a plain type's values,
    // which it keeps
    if (!staffType.isTabStaff()) {
        blockSignals(true);
        setTablatureValues(StaffType());
        blockSignals(false);
    }
    setValues();

    connect(lines, QOverload<int>::of(&QSpinBox::valueChanged), this, &EditStaffType::updatePreview);
    for (QDoubleSpinBox* box : { lineDistance, durFontSize, durY, fretFontSize, fretY }) {
        connect(box, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, &EditStaffType::updatePreview);
    }
    for (QCheckBox* box : { showBarlines, genClef, genTimesig, genKeysigPitched, showLedgerLinesPitched,
                            stemlessPitched, genKeysigPercussion, showLedgerLinesPercussion, stemlessPercussion }) {
        connect(box, &QCheckBox::toggled, this, &EditStaffType::updatePreview);
    }
    connect(noteHeadScheme, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &EditStaffType::updatePreview);
    // Both buttons need the connection: going from symbols to None does not toggle the stems
    // button, yet the repeat buttons must be disabled. noteValuesNone needs none, as choosing or
    // leaving it toggles one of these two.
    connect(noteValuesSymb, &QRadioButton::toggled, this, &EditStaffType::tabStemsToggled);
    connect(noteValuesStems, &QRadioButton::toggled, this, &EditStaffType::tabStemsToggled);
    // Of an exclusive row one button can be left out, since a change of choice toggles at least
    // one other. That is why lettersRadio, aboveLinesRadio, linesBrokenRadio and minimNoneRadio
    // are not connected.
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
             valuesRepeatNever, valuesRepeatSystem, valuesRepeatMeasure, valuesRepeatAlways, stemBesideRadio,
             stemAboveRadio, stemBelowRadio, minimSlashedRadio, showRests, linesThroughRadio, onLinesRadio,
             showTabFingering, upsideDown, numbersRadio, showBackTied }) {
        connect(b, &QAbstractButton::toggled, this, &EditStaffType::updatePreview);
    }
    connect(stemThroughRadio, &QRadioButton::toggled, this, &EditStaffType::tabStemThroughToggled);
    connect(minimShortRadio, &QRadioButton::toggled, this, &EditStaffType::tabMinimShortToggled);
    connect(durFontName, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &EditStaffType::durFontNameChanged);
    connect(fretFontName, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &EditStaffType::fretFontNameChanged);
    connect(templateReset, &QPushButton::clicked, this, &EditStaffType::resetToTemplateClicked);

    WindowGeometry::restore(this);
}

void EditStaffType::hideEvent(QHideEvent* event)
{
    WindowGeometry::save(this);
    QDialog::hideEvent(event);
}

// Shows the working type in the widgets. Signals stay blocked meanwhile, because the first change
// would otherwise run setFromDlg and overwrite the type with widgets not yet filled. The single
// updatePreview at the end writes the widgets back, so the type also takes over their limits: a
// tablature font size of 4 becomes 5, the minimum of its box.
void EditStaffType::setValues()
{
    blockSignals(true);

    const int group = int(staffType.group());
    stack->setCurrentIndex(group);
    groupName->setText(QCoreApplication::translate("staff group header name", groupHeaders[group]));
    name->setText(staffType.name());
    lines->setValue(staffType.lines());
    lineDistance->setValue(staffType.lineDistance().val());
    genClef->setChecked(staffType.genClef());
    showBarlines->setChecked(staffType.showBarlines());
    genTimesig->setChecked(staffType.genTimesig());

    switch (staffType.group()) {
    case StaffGroup::STANDARD:
        genKeysigPitched->setChecked(staffType.genKeysig());
        showLedgerLinesPitched->setChecked(staffType.showLedgerLines());
        stemlessPitched->setChecked(staffType.stemless());
        noteHeadScheme->setCurrentIndex(staffType.noteHeadScheme());
        break;
    case StaffGroup::PERCUSSION:
        genKeysigPercussion->setChecked(staffType.genKeysig());
        showLedgerLinesPercussion->setChecked(staffType.showLedgerLines());
        stemlessPercussion->setChecked(staffType.stemless());
        break;
    case StaffGroup::TAB:
        setTablatureValues(staffType);
        break;
    }

    updatePreview();
    blockSignals(false);
}

// Fills the tablature page from the given type, which need not be a tablature type. In each row
// only the wanted button is checked, and its button group clears the others. The caller has to
// block the signals, as st may be the working type itself.
void EditStaffType::setTablatureValues(const StaffType& st)
{
    upsideDown->setChecked(st.upsideDown());
    showTabFingering->setChecked(st.showTabFingering());
    fretFontName->setCurrentIndex(fontIndex(fretFontName, st.fretFontName()));
    fretFontSize->setValue(st.fretFontSize());
    fretY->setValue(st.fretFontUserY());
    (st.useNumbers() ? numbersRadio : lettersRadio)->setChecked(true);
    (st.onLines() ? onLinesRadio : aboveLinesRadio)->setChecked(true);
    (st.linesThrough() ? linesThroughRadio : linesBrokenRadio)->setChecked(true);
    showBackTied->setChecked(st.showBackTied());
    durFontName->setCurrentIndex(fontIndex(durFontName, st.durationFontName()));
    durFontSize->setValue(st.durationFontSize());
    durY->setValue(st.durationFontUserY());
    (st.stemsDown() ? stemBelowRadio : stemAboveRadio)->setChecked(true);
    (st.stemThrough() ? stemThroughRadio : stemBesideRadio)->setChecked(true);
    QRadioButton* const minim[] = { minimNoneRadio, minimShortRadio, minimSlashedRadio };
    // The enum's number picks the button, so the array has to follow the enum's order; the same
    // goes for the repeat row below.
    minim[int(st.minimStyle())]->setChecked(true);
    QRadioButton* const repeat[] = { valuesRepeatNever, valuesRepeatSystem, valuesRepeatMeasure,
                                     valuesRepeatAlways };
    repeat[int(st.symRepeat())]->setChecked(true);
    // Symbols win over stems: a type with genDurations set shows as symbols even if it is not
    // stemless, and setFromDlg then makes it stemless.
    if (st.genDurations()) {
        noteValuesSymb->setChecked(true);
    } else if (st.stemless()) {
        noteValuesNone->setChecked(true);
    } else {
        noteValuesStems->setChecked(true);
    }
    showRests->setChecked(st.showRests());
    // Blocked signals keep the slots from running, so the rules are applied by hand. The stems
    // rule comes last because it sets the enabled state from the final choices. A type with stems,
    // Through and Short first moves to Slashed, then ends with Through enabled and Short, Above
    // and Below disabled.
    tabStemThroughCompatibility(stemThroughRadio->isChecked());
    tabMinimShortCompatibility(minimShortRadio->isChecked());
    tabStemsCompatibility(noteValuesStems->isChecked());
}

// The reverse of setValues; a new setting needs a line in both. The group is not written here, as
// it changes only when a template replaces the whole type.
void EditStaffType::setFromDlg()
{
    staffType.setName(name->text());
    staffType.setLines(lines->value());
    staffType.setLineDistance(Spatium(lineDistance->value()));
    staffType.setGenClef(genClef->isChecked());
    staffType.setShowBarlines(showBarlines->isChecked());
    staffType.setGenTimesig(genTimesig->isChecked());

    if (staffType.group() == StaffGroup::STANDARD) {
        staffType.setGenKeysig(genKeysigPitched->isChecked());
        staffType.setShowLedgerLines(showLedgerLinesPitched->isChecked());
        staffType.setStemless(stemlessPitched->isChecked());
        staffType.setNoteHeadScheme(int(NoteHead::name2scheme(noteHeadScheme->currentData().toString())));
    } else if (staffType.group() == StaffGroup::PERCUSSION) {
        staffType.setGenKeysig(genKeysigPercussion->isChecked());
        staffType.setShowLedgerLines(showLedgerLinesPercussion->isChecked());
        staffType.setStemless(stemlessPercussion->isChecked());
    }

    // the tablature values, whatever the group
    staffType.setDurationFontName(durFontName->currentText());
    staffType.setDurationFontSize(durFontSize->value());
    staffType.setDurationFontUserY(durY->value());
    staffType.setFretFontName(fretFontName->currentText());
    staffType.setFretFontSize(fretFontSize->value());
    staffType.setFretFontUserY(fretY->value());
    staffType.setLinesThrough(linesThroughRadio->isChecked());
    staffType.setShowBackTied(showBackTied->isChecked());
    staffType.setMinimStyle(minimNoneRadio->isChecked()    ? TablatureMinimStyle::NONE
                            : minimShortRadio->isChecked() ? TablatureMinimStyle::SHORTER
                                                           : TablatureMinimStyle::SLASHED);
    staffType.setSymbolRepeat(valuesRepeatNever->isChecked()     ? TablatureSymbolRepeat::NEVER
                              : valuesRepeatSystem->isChecked()  ? TablatureSymbolRepeat::SYSTEM
                              : valuesRepeatMeasure->isChecked() ? TablatureSymbolRepeat::MEASURE
                                                                 : TablatureSymbolRepeat::ALWAYS);
    staffType.setOnLines(onLinesRadio->isChecked());
    staffType.setShowRests(showRests->isChecked());
    staffType.setUpsideDown(upsideDown->isChecked());
    staffType.setShowTabFingering(showTabFingering->isChecked());
    staffType.setUseNumbers(numbersRadio->isChecked());
    staffType.setStemsDown(stemBelowRadio->isChecked());
    staffType.setStemsThrough(stemThroughRadio->isChecked());

    // Two flags hold the three choices: None gives durations off and stemless on, symbols turn
    // both on, and stems turn both off. In the other groups genDurations keeps its value.
    if (staffType.group() == StaffGroup::TAB) {
        staffType.setGenKeysig(false);
        staffType.setGenDurations(noteValuesSymb->isChecked());
        staffType.setStemless(!noteValuesStems->isChecked());
    }
}

// Hides QObject::blockSignals, which would silence the dialog itself and not its widgets. An
// editing widget whose signal leads to updatePreview belongs in this list, or filling it would
// overwrite the type too early. Calls do not nest: the first call with false ends the blocking.
void EditStaffType::blockSignals(bool block)
{
    for (QObject* o : std::initializer_list<QObject*>{
             stack, lines, lineDistance, showBarlines, genClef, genTimesig, genKeysigPitched,
             showLedgerLinesPitched, stemlessPitched, noteHeadScheme, genKeysigPercussion,
             showLedgerLinesPercussion, stemlessPercussion, noteValuesSymb, noteValuesStems, durFontName,
             durFontSize, durY, fretFontName, fretFontSize, fretY, numbersRadio, linesThroughRadio, onLinesRadio,
             showBackTied, upsideDown, showTabFingering, valuesRepeatNever, valuesRepeatSystem,
             valuesRepeatMeasure, valuesRepeatAlways, stemAboveRadio, stemBelowRadio, stemBesideRadio,
             stemThroughRadio, minimShortRadio, minimSlashedRadio, showRests }) {
        o->blockSignals(block);
    }
}

// Changes only what is enabled, never what is checked, so the stem choices made under stems are
// still there after switching to symbols and back.
void EditStaffType::tabStemsCompatibility(bool stems)
{
    const bool symbols = noteValuesSymb->isChecked();
    for (QRadioButton* r : { valuesRepeatNever, valuesRepeatSystem, valuesRepeatMeasure, valuesRepeatAlways }) {
        r->setEnabled(symbols);
    }
    if (stems) {
        const bool through = stemThroughRadio->isChecked();
        stemAboveRadio->setEnabled(!through);
        stemBelowRadio->setEnabled(!through);
        stemBesideRadio->setEnabled(true);
        stemThroughRadio->setEnabled(!minimShortRadio->isChecked());
        minimNoneRadio->setEnabled(true);
        minimShortRadio->setEnabled(!through);
        minimSlashedRadio->setEnabled(true);
    } else {
        for (QRadioButton* r : { stemAboveRadio, stemBelowRadio, stemBesideRadio, stemThroughRadio, minimNoneRadio,
                                 minimShortRadio, minimSlashedRadio }) {
            r->setEnabled(false);
        }
    }
}

// Short half-note stems and stems through the staff exclude each other, so Through gives way to
// Beside and is locked. Otherwise it opens again, but only while stems are shown, or it would come
// alive under symbols or None.
void EditStaffType::tabMinimShortCompatibility(bool shortStem)
{
    if (shortStem) {
        if (stemThroughRadio->isChecked()) {
            stemBesideRadio->setChecked(true);
        }
        stemThroughRadio->setEnabled(false);
    } else {
        stemThroughRadio->setEnabled(noteValuesStems->isChecked());
    }
}

// The counterpart for Through, which wins when a loaded type has both, as setTablatureValues
// applies this rule first: the half notes go from Short to Slashed. Above and Below are locked as
// well, and open again only while stems are shown.
void EditStaffType::tabStemThroughCompatibility(bool through)
{
    if (through) {
        if (minimShortRadio->isChecked()) {
            minimSlashedRadio->setChecked(true);
        }
        minimShortRadio->setEnabled(false);
        stemAboveRadio->setEnabled(false);
        stemBelowRadio->setEnabled(false);
    } else {
        const bool stems = noteValuesStems->isChecked();
        minimShortRadio->setEnabled(stems);
        stemAboveRadio->setEnabled(stems);
        stemBelowRadio->setEnabled(stems);
    }
}

// The argument is ignored because it may come from the symbols button, where it says nothing about
// stems.
void EditStaffType::tabStemsToggled(bool)
{
    tabStemsCompatibility(noteValuesStems->isChecked());
    updatePreview();
}

void EditStaffType::tabMinimShortToggled(bool checked)
{
    tabMinimShortCompatibility(checked);
    updatePreview();
}

void EditStaffType::tabStemThroughToggled(bool checked)
{
    tabStemThroughCompatibility(checked);
    updatePreview();
}

// A font brings its own size and offset. Each setValue that changes its box already causes a
// preview; the call at the end covers a font without data or with the same numbers, where nothing
// else would fire.
void EditStaffType::durFontNameChanged(int idx)
{
    double size = 0.0;
    double y = 0.0;
    if (StaffType::fontData(true, idx, nullptr, nullptr, &size, &y)) {
        durFontSize->setValue(size);
        durY->setValue(y);
    }
    updatePreview();
}

void EditStaffType::fretFontNameChanged(int idx)
{
    double size = 0.0;
    double y = 0.0;
    if (StaffType::fontData(false, idx, nullptr, nullptr, &size, &y)) {
        fretFontSize->setValue(size);
        fretY->setValue(y);
    }
    updatePreview();
}

// The widgets are taken over first, even if nothing can be shown afterwards: editedStaffType() has
// to be right for percussion, too, and without an example.
void EditStaffType::updatePreview()
{
    setFromDlg();
    ExampleView* view = nullptr;
    switch (staffType.group()) {
    case StaffGroup::TAB: view = tabPreview; break;
    case StaffGroup::STANDARD: view = standardPreview; break;
    case StaffGroup::PERCUSSION: return;
    }
    Score* score = view->score();
    // There is no score when the example could not be read; editing then goes on without a
    // preview.
    if (!score || !score->staff(0)) {
        return;
    }
    score->staff(0)->setStaffType(Fraction(0, 1), staffType);
    // The new type affects the layout, so this has to come before the view is refreshed.
    score->doLayout();
    view->updateAll();
    view->update();
}

// Drops the edits made so far along with the old type. The preset may belong to another group, in
// which case setValues turns to that group's page.
void EditStaffType::resetToTemplateClicked()
{
    const int entry = templateCombo->currentIndex();
    if (entry < 0) {
        return;
    }
    const int i = templateCombo->itemData(entry).toInt();
    if (i < 0) {
        return;
    }
    staffType = *StaffType::preset(i);
    setValues();
}

}  // namespace Cv
