/*
 * Edits a working copy of one staff and of the instrument in force at a tick, and writes the
 * differences to the score as undo commands. setStaff fills workStaff, workInstrument and the
 * controls; the change handlers and sub-dialogs then alter the copies, while names, range,
 * transposition and several staff options wait outside them until apply collects them. apply
 * checks the input before it touches the score, and OK closes the dialog only if apply succeeds.
 * The next and previous buttons run setStaff on a neighbour, and done deletes the working staff.
 */
#include "editstaff.h"

#include <initializer_list>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QToolButton>

#include "mainwindow.h"
#include "signatures/clef.h"
#include "colorlabel.h"
#include "icons.h"
#include "text/instrumentchange.h"
#include "instruments/editpitch.h"
#include "instruments/editstafftype.h"
#include "instruments/editstringdata.h"
#include "instruments/selectinstrument.h"
#include "instruments/instrumenttemplate.h"
#include "core/interval.h"
#include "model/masterscore.h"
#include "model/part.h"
#include "model/score.h"
#include "model/segment.h"
#include "shortcut.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "instruments/stringdata.h"
#include "text/textbase.h"
#include "undo/partcommands.h"
#include "core/utils.h"
#include "windows/windowgeometry.h"

namespace Cv {

namespace {

// The working staff's type is set and read at this tick.
const Fraction zero(0, 1);
// Marks an open end: as instrTickStart it stands for the part's first instrument, as instrTickEnd
// for no later instrument change.
const Fraction noTick(-1, 1);

// The largest interval's diatonic or chromatic steps an Interval holds.
constexpr int maxIntervalSteps = 127;

// The clef pair a staff of the group shows: the first of the candidates
// that belongs to the group, else the group's own clef. An instrument
// knows the clefs of its standard staves only.
ClefTypeList clefsFor(StaffGroup group, std::initializer_list<ClefTypeList> candidates)
{
    // The order of the candidates is their priority, and only the concert clef is tested. For a
    // TAB group with a G clef pair as the sole candidate, none fits and the switch below yields
    // the TAB clef.
    for (const ClefTypeList& c : candidates) {
        if (ClefInfo::staffGroup(c.concertClef) == group) {
            return c;
        }
    }
    switch (group) {
    case StaffGroup::TAB:        return ClefTypeList(ClefType::TAB);
    case StaffGroup::PERCUSSION: return ClefTypeList(ClefType::PERC);
    default:                     return ClefTypeList(ClefType::G);
    }
}

}  // namespace

EditStaff::EditStaff(Staff* staff, const Fraction& tick, QWidget* parent) : QDialog(parent), instrTickStart(0, 1),
    instrTickEnd(0, 1)
{
    setObjectName("EditStaff");
    setupUi(this);
    // OK closes only after a successful apply
    disconnect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setModal(true);
    // Runs before the connections below, so this first filling triggers none of the handlers. When
    // the next and previous buttons call it later, the spin box and interval handlers do run.
    setStaff(staff, tick);
    WindowGeometry::restore(this);

    connect(buttonBox, &QDialogButtonBox::clicked, this, &EditStaff::bboxClicked);
    connect(changeInstrument, &QPushButton::clicked, this, &EditStaff::showInstrumentDialog);
    connect(changeStaffType, &QPushButton::clicked, this, &EditStaff::showStaffTypeDialog);
    connect(minPitchASelect, &QToolButton::clicked, this, &EditStaff::minPitchAClicked);
    connect(maxPitchASelect, &QToolButton::clicked, this, &EditStaff::maxPitchAClicked);
    connect(minPitchPSelect, &QToolButton::clicked, this, &EditStaff::minPitchPClicked);
    connect(maxPitchPSelect, &QToolButton::clicked, this, &EditStaff::maxPitchPClicked);
    connect(editStringData, &QPushButton::clicked, this, &EditStaff::editStringDataClicked);
    connect(lines, QOverload<int>::of(&QSpinBox::valueChanged), this, &EditStaff::numOfLinesChanged);
    connect(lineDistance, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &EditStaff::lineDistanceChanged);
    // The check boxes use clicked, which setChecked does not emit, so refreshing them from code
    // does not call the handlers.
    connect(showClef, &QCheckBox::clicked, this, &EditStaff::showClefChanged);
    connect(showTimesig, &QCheckBox::clicked, this, &EditStaff::showTimeSigChanged);
    connect(showBarlines, &QCheckBox::clicked, this, &EditStaff::showBarlinesChanged);
    connect(invisible, &QCheckBox::clicked, this, &EditStaff::invisibleChanged);
    connect(nextButton, &QToolButton::clicked, this, &EditStaff::gotoNextStaff);
    connect(previousButton, &QToolButton::clicked, this, &EditStaff::gotoPreviousStaff);
    connect(iList, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &EditStaff::transpositionChanged);

    // An icon that was not loaded is a null pointer here and gives an empty QIcon.
    auto icon = [](Icons i) { return icons[int(i)] ? *icons[int(i)] : QIcon(); };
    previousButton->setIcon(icon(Icons::arrowUp));
    nextButton->setIcon(icon(Icons::arrowDown));
    for (QToolButton* b : { minPitchASelect, maxPitchASelect, minPitchPSelect, maxPitchPSelect }) {
        b->setIcon(icon(Icons::edit));
    }
    if (QAction* help = getAction("help")) {
        addAction(help);
    }
}

EditStaff::~EditStaff()
{
    // Covers a dialog destroyed without done; after done the pointer is null and this does
    // nothing.
    delete workStaff;
}

// Returns null once done has run, which is why the change handlers test the result.
StaffType* EditStaff::workType() const
{
    return workStaff ? workStaff->staffType(zero) : nullptr;
}

void EditStaff::setStaff(Staff* staff, const Fraction& tick)
{
    // Edits not yet applied to the previous staff end here.
    delete workStaff;
    workStaff = nullptr;
    origStaff = staff;
    Part* part = staff->part();
    // A copy by value: edits to it do not reach the score before apply.
    workInstrument = *part->instrument(tick);

    workStaff = new Staff(part->score());
    const StaffType* orig = staff->staffType(zero);
    StaffType* st = workStaff->setStaffType(zero, *orig);
    st->setSmall(orig->small());
    st->setInvisible(orig->invisible());
    st->setColor(orig->color());
    st->setUserMag(orig->userMag());
    workStaff->setUserDist(staff->userDist());
    workStaff->setPart(part);
    workStaff->setCutaway(staff->cutaway());
    workStaff->setHideWhenEmpty(staff->hideWhenEmpty());
    workStaff->setShowIfEmpty(staff->showIfEmpty());
    workStaff->setHideSystemBarLine(staff->hideSystemBarLine());
    workStaff->setMergeMatchingRests(staff->mergeMatchingRests());

    // the range of the instrument in force: from its entry to the next one
    const int t = tick == noTick ? -1 : tick.ticks();
    const InstrumentList& list = part->instruments();
    // The entry before the first one later than t is in force. With entries at -1, 1920 and 3840
    // and t = 2000, next is 3840, so the range runs from 1920 to 3840; with t = -1 it runs from
    // noTick to 1920.
    const auto next = list.upper_bound(t);
    instrTickEnd = next == list.end() ? noTick : Fraction::fromTicks(next->first);
    // tick may be a reference to instrTickStart itself, as gotoNextStaff passes it. It must not be
    // read after this assignment, and t already holds its value.
    if (next == list.begin() || std::prev(next) == list.begin()) {
        instrTickStart = noTick;
    } else {
        instrTickStart = Fraction::fromTicks(std::prev(next)->first);
    }

    // The distance is stored in score units and shown in staff spaces: 50 at a spatium of 25 shows
    // as 2. apply multiplies it back.
    spinExtraDistance->setValue(staff->userDist() / part->score()->spatium());
    invisible->setChecked(workStaff->invisible(zero));
    small->setChecked(st->small());
    color->setColor(st->color());
    partName->setText(part->partName());
    cutaway->setChecked(workStaff->cutaway());
    hideMode->setCurrentIndex(int(workStaff->hideWhenEmpty()));
    showIfEmpty->setChecked(workStaff->showIfEmpty());
    hideSystemBarLine->setChecked(workStaff->hideSystemBarLine());
    mergeMatchingRests->setChecked(workStaff->mergeMatchingRests());
    // Stored as a factor, shown in percent: 0.75 becomes 75, and apply divides by 100 again.
    mag->setValue(st->userMag() * 100.0);
    updateStaffType();
    updateInstrument();
    updateNextPreviousButtons();
}

// Needs a working staff. Once the signals are connected, setting the two spin boxes runs their
// handlers, which write the shown value back into the working type.
void EditStaff::updateStaffType()
{
    const StaffType* st = workType();
    lines->setValue(st->lines());
    lineDistance->setValue(st->lineDistance().val());
    showClef->setChecked(st->genClef());
    showTimesig->setChecked(st->genTimesig());
    showBarlines->setChecked(st->showBarlines());
    invisible->setChecked(st->invisible());
    staffGroupName->setText(QCoreApplication::translate("Staff type group name", st->groupName()));
}

// Refreshes the controls from workInstrument, replacing names typed since. The interval goes
// first, because the visibility test further down reads the index it selects.
void EditStaff::updateInstrument()
{
    updateInterval(workInstrument.transpose());
    const StaffNameList& sn = workInstrument.shortNames();
    // Only the first name of the list is shown; an empty list gives an empty field.
    shortName->setPlainText(sn.isEmpty() ? QString() : sn.first().name);
    const StaffNameList& ln = workInstrument.longNames();
    longName->setPlainText(ln.isEmpty() ? QString() : ln.first().name);
    // the part name follows the instrument only while it showed its name
    if (partName->text() == instrumentName->text()) {
        partName->setText(workInstrument.trackName());
    }
    // Has to follow the comparison above, which needs the name shown so far.
    instrumentName->setText(workInstrument.trackName());
    setRanges(workInstrument.minPitchA(), workInstrument.maxPitchA(), workInstrument.minPitchP(),
              workInstrument.maxPitchP());
    singleNoteDynamics->setChecked(workInstrument.singleNoteDynamics());
    const int strings = workInstrument.stringData()->strings();
    stringDataFrame->setVisible(strings > 0);
    numOfStrings->setText(QString::number(strings));
    const int idx = iList->currentIndex();
    // apply uses the same two indices to store a preference of 0, so both tests must stay alike.
    transp_PreferSharpFlat->setVisible(idx != 0 && idx != 25);
    // The preference belongs to the part, so it comes from the original part and not from the
    // working instrument.
    preferSharpFlat->setCurrentIndex(int(origStaff->part()->preferSharpFlat()));
}

// Keeps numbers and texts in step. apply reads the numbers, so changing a field's text alone would
// have no effect.
void EditStaff::setRanges(int minA, int maxA, int minP, int maxP)
{
    rangeMinA = minA;
    rangeMaxA = maxA;
    rangeMinP = minP;
    rangeMaxP = maxP;
    minPitchA->setText(midiCodeToStr(minA));
    maxPitchA->setText(midiCodeToStr(maxA));
    minPitchP->setText(midiCodeToStr(minP));
    maxPitchP->setText(midiCodeToStr(maxP));
}

// Splits an interval into direction, octaves and a remainder within one octave. For diatonic -8
// and chromatic -14, octaves is 1, the signs are flipped to 8 and 14, and the remainders 1 and 2
// are looked up, with Down checked. apply does the reverse.
void EditStaff::updateInterval(const Interval& iv)
{
    int diatonic = iv.diatonic;
    int chromatic = iv.chromatic;
    const int octaves = qAbs(chromatic / 12);
    const bool upwards = !(chromatic < 0 || diatonic < 0);
    if (!upwards) {
        chromatic = -chromatic;
        diatonic = -diatonic;
    }
    int idx = searchInterval(diatonic % 7, chromatic % 12);
    // An interval that is not in the list selects the first entry, as a negative index would leave
    // the box without a selection.
    if (idx < 0) {
        idx = 0;
    }
    iList->setCurrentIndex(idx);
    up->setChecked(upwards);
    down->setChecked(!upwards);
    octave->setValue(octaves);
}

void EditStaff::updateNextPreviousButtons()
{
    const int i = origStaff->idx();
    const int n = origStaff->score()->nstaves();
    nextButton->setEnabled(i < n - 1);
    previousButton->setEnabled(i != 0);
}

QString EditStaff::midiCodeToStr(int pitch)
{
    static const char* const names[] = { "C", "C♯", "D", "E♭", "E", "F", "F♯", "G", "A♭", "A", "B♭", "B" };
    // Pitch 60 gives index 0 and octave 60 / 12 - 1 = 4, so "C 4". The second modulo keeps the
    // index within 0 to 11 for negative pitches too: -1 gives 11.
    return QString("%1 %2").arg(QCoreApplication::translate("editstaff", names[((pitch % 12) + 12) % 12]))
           .arg(pitch / 12 - 1);
}

// change handlers: into the working staff type only

void EditStaff::numOfLinesChanged()
{
    if (StaffType* st = workType()) {
        st->setLines(lines->value());
    }
}

void EditStaff::lineDistanceChanged()
{
    if (StaffType* st = workType()) {
        st->setLineDistance(Spatium(lineDistance->value()));
    }
}

void EditStaff::showClefChanged()
{
    if (StaffType* st = workType()) {
        st->setGenClef(showClef->isChecked());
    }
}

void EditStaff::showTimeSigChanged()
{
    if (StaffType* st = workType()) {
        st->setGenTimesig(showTimesig->isChecked());
    }
}

void EditStaff::showBarlinesChanged()
{
    if (StaffType* st = workType()) {
        st->setShowBarlines(showBarlines->isChecked());
    }
}

void EditStaff::invisibleChanged()
{
    if (StaffType* st = workType()) {
        st->setInvisible(invisible->isChecked());
    }
}

// Changes visibility only; the interval stays in the controls until apply puts it together.
void EditStaff::transpositionChanged()
{
    const int idx = iList->currentIndex();
    transp_PreferSharpFlat->setVisible(idx != 0 && idx != 25);
}

// sub-dialogs

void EditStaff::pickPitch(int start, int* value, QLineEdit* field)
{
    EditPitch ep(this, start);
    ep.setWindowModality(Qt::WindowModal);
    const int pitch = ep.exec();
    // The result of exec is taken as the pitch itself, with -1 for no choice, so 0 counts as a
    // pitch.
    if (pitch != -1) {
        field->setText(midiCodeToStr(pitch));
        *value = pitch;
    }
}

// The pickers open on the working instrument's bound, not on a value picked since.
void EditStaff::minPitchAClicked()
{
    pickPitch(workInstrument.minPitchA(), &rangeMinA, minPitchA);
}

void EditStaff::maxPitchAClicked()
{
    pickPitch(workInstrument.maxPitchA(), &rangeMaxA, maxPitchA);
}

void EditStaff::minPitchPClicked()
{
    pickPitch(workInstrument.minPitchP(), &rangeMinP, minPitchP);
}

void EditStaff::maxPitchPClicked()
{
    pickPitch(workInstrument.maxPitchP(), &rangeMaxP, maxPitchP);
}

void EditStaff::showInstrumentDialog()
{
    SelectInstrument si(&workInstrument, this);
    si.setWindowModality(Qt::WindowModal);
    if (si.exec() != QDialog::Accepted || !si.instrTemplate()) {
        return;
    }
    const InstrumentTemplate* t = si.instrTemplate();
    // Replaces the whole working instrument, including strings edited before. The score is not
    // changed until apply.
    workInstrument = Instrument::fromTemplate(t);
    // A template without a staff type of its own gets the default standard type.
    const StaffType* preset = t->staffTypePreset ? t->staffTypePreset : StaffType::getDefaultPreset(StaffGroup::STANDARD);
    workStaff->setStaffType(zero, *preset);
    updateStaffType();
    updateInstrument();
}

void EditStaff::showStaffTypeDialog()
{
    EditStaffType est(this, workStaff);
    est.setWindowModality(Qt::WindowModal);
    if (est.exec() == QDialog::Accepted) {
        // The edited type is copied while the sub-dialog still exists; on Cancel the working type
        // stays as it is.
        workStaff->setStaffType(zero, est.editedStaffType());
        updateStaffType();
    }
}

void EditStaff::editStringDataClicked()
{
    // The sub-dialog works on these local copies, so Cancel leaves the working instrument alone.
    int frets = workInstrument.stringData()->frets();
    QList<instrString> strings = workInstrument.stringData()->stringList();
    EditStringData esd(this, &strings, &frets);
    esd.setWindowModality(Qt::WindowModal);
    if (esd.exec() != QDialog::Accepted) {
        return;
    }
    const StringData edited(frets, strings);
    if (!strings.isEmpty()) {
        // open strings are written pitches, the ranges sound
        const int sounding = workInstrument.transpose().chromatic;
        int lo = strings.first().pitch;
        int hi = lo;
        for (const instrString& s : strings) {
            lo = qMin(lo, s.pitch);
            hi = qMax(hi, s.pitch);
        }
        // With a transposition of -12, a lowest string of 52 gives a lower bound of 40.
        lo = qBound(0, lo + sounding, 127);
        hi += sounding;
        // Must be read before setStringData below replaces the strings.
        const QList<instrString>& old = workInstrument.stringData()->stringList();
        // Without old strings the old top is the old maximum, so in the sum below it cancels out
        // and the new amateur maximum is the new highest string.
        int oldHi = old.isEmpty() ? workInstrument.maxPitchA() : old.first().pitch + sounding;
        for (const instrString& s : old) {
            oldHi = qMax(oldHi, s.pitch + sounding);
        }
        // The upper bounds move by as much as the highest string does, which keeps the span above
        // it. If that string goes from 64 to 66, a maximum of 83 becomes 85.
        const int maxA = qBound(0, workInstrument.maxPitchA() + hi - oldHi, 127);
        const int maxP = qBound(0, workInstrument.maxPitchP() + hi - oldHi, 127);
        workInstrument.setAmateurPitchRange(lo, maxA);
        workInstrument.setProfessionalPitchRange(lo, maxP);
        // Needed because apply writes the rangeMin and rangeMax values over the instrument's
        // range; old ones would undo the new bounds.
        setRanges(lo, maxA, lo, maxP);
    }
    StringData sd;
    sd.set(edited);
    workInstrument.setStringData(sd);
    numOfStrings->setText(QString::number(sd.strings()));
}

// navigation: unapplied edits are dropped

void EditStaff::gotoNextStaff()
{
    Score* score = origStaff->score();
    const int i = origStaff->idx() + 1;
    if (i >= 0 && i < score->nstaves() && score->staff(i)) {
        // The neighbour opens at the tick where the current instrument starts, or on its first
        // instrument if that is noTick.
        setStaff(score->staff(i), instrTickStart);
    }
}

void EditStaff::gotoPreviousStaff()
{
    Score* score = origStaff->score();
    const int i = origStaff->idx() - 1;
    if (i >= 0 && i < score->nstaves() && score->staff(i)) {
        setStaff(score->staff(i), instrTickStart);
    }
}

void EditStaff::bboxClicked(QAbstractButton* button)
{
    switch (buttonBox->buttonRole(button)) {
    case QDialogButtonBox::ApplyRole:
        // The result is not needed, as the dialog stays open either way.
        apply();
        break;
    case QDialogButtonBox::AcceptRole:
        // a refused value keeps the dialog open with what was typed
        if (apply()) {
            // accept leads to done, which deletes the working staff, so apply has to come first.
            accept();
        }
        break;
    case QDialogButtonBox::RejectRole:
        reject();
        break;
    default:
        break;
    }
}

// accept and reject both end here. Clearing the pointer keeps the destructor from deleting the
// staff twice and makes a later apply return false.
void EditStaff::done(int r)
{
    QDialog::done(r);
    delete workStaff;
    workStaff = nullptr;
}

void EditStaff::hideEvent(QHideEvent* event)
{
    WindowGeometry::save(this);
    QDialog::hideEvent(event);
}

// Returns false without touching the score if there is no working staff or an input is refused, so
// the checks stand before the first undo command. True means the values were taken over.
bool EditStaff::apply()
{
    if (!workStaff) {
        return false;
    }
    Score* score = origStaff->score();
    Part* part = origStaff->part();

    QString sn = shortName->toPlainText();
    QString ln = longName->toPlainText();
    if (!TextBase::validateText(sn) || !TextBase::validateText(ln)) {
        QMessageBox::warning(nullptr, QString(), tr("The instrument name is invalid."));
        return false;
    }
    const int idx = iList->currentIndex();
    // The bound turns the -1 of an empty selection into the first entry.
    const Interval base = intervalList[size_t(qBound(0, idx, int(intervalList.size()) - 1))];
    const int diatonic = base.diatonic + 7 * octave->value();
    const int chromatic = base.chromatic + 12 * octave->value();
    // Checked before an Interval is built from the sums. A major second with 10 octaves has 2 +
    // 120 = 122 semitones and passes; with 11 octaves it has 134 and is refused.
    if (diatonic > maxIntervalSteps || chromatic > maxIntervalSteps) {
        QMessageBox::warning(nullptr, QString(),
                             tr("The transposition is too large: at most %1 semitones.").arg(maxIntervalSteps));
        return false;
    }
    shortName->setPlainText(sn);
    longName->setPlainText(ln);

    // Built as an upward interval first, since the list and the octave box carry no direction.
    Interval iv(diatonic, chromatic);
    if (!up->isChecked()) {
        iv.flip();
    }
    workInstrument.setTranspose(iv);

    // Read before the loop overwrites it; the transposition test further down needs the old value.
    const int oldPreference = int(part->preferSharpFlat());
    const int preference = (idx != 0 && idx != 25) ? preferSharpFlat->currentIndex() : 0;
    for (Part* lp : part->linkedParts()) {
        lp->undoChangeProperty(Pid::PREFER_SHARP_FLAT, preference);
    }

    // These values must be in the working instrument before it is compared with the current one,
    // or a change to them alone would go unnoticed.
    workInstrument.setAmateurPitchRange(rangeMinA, rangeMaxA);
    workInstrument.setProfessionalPitchRange(rangeMinP, rangeMaxP);
    workInstrument.setShortName(sn);
    workInstrument.setLongName(ln);
    workInstrument.setSingleNoteDynamics(singleNoteDynamics->isChecked());

    const bool inv = invisible->isChecked();
    const double userDist = spinExtraDistance->value();
    const bool ifEmpty = showIfEmpty->isChecked();
    const bool hideBarLine = hideSystemBarLine->isChecked();
    const bool mergeRests = mergeMatchingRests->isChecked();
    const bool cut = cutaway->isChecked();
    const auto hide = Staff::HideMode(hideMode->currentIndex());
    // simplified trims the ends and reduces inner runs of white space to one blank.
    const QString newPartName = partName->text().simplified();

    Instrument* current = part->instrument(instrTickStart);
    const bool changed = !(workInstrument == *current);
    // the clefs fit the staff type the staff is given
    const StaffGroup group = workType()->group();
    const ClefTypeList present = origStaff->defaultClefType();
    const ClefTypeList own = workInstrument.clefType(origStaff->rstaff());
    // When the part's first instrument was changed, its own clefs come first. Otherwise the staff
    // keeps its present clefs if they fit the group, so that an unrelated edit does not reset
    // them.
    const ClefTypeList clefs = changed && instrTickStart == noTick ? clefsFor(group, { own, present })
                                                                   : clefsFor(group, { present, own });
    // A copy, because the commands below can replace the instrument that current points to.
    const Interval oldIv = current->transpose();

    // the part scores' copies change with the part
    auto changePart = [&](const Instrument& instrument) {
        for (Part* lp : part->linkedParts()) {
            score->undo(new ChangePart(lp, new Instrument(instrument), newPartName));
        }
    };
    if (changed || part->partName() != newPartName) {
        // At noTick the instrument belongs to the part itself, so one command per linked part sets
        // instrument and name together.
        if (instrTickStart == noTick) {
            changePart(workInstrument);
        } else {
            if (part->partName() != newPartName) {
                // The name belongs to the part even when a later instrument is edited, so the
                // part's first instrument is passed along unchanged.
                changePart(*part->instrument());
            }
            if (changed) {
                Segment* seg = score->tick2segment(instrTickStart, true, SegmentType::ChordRest);
                std::vector<Element*> found;
                if (seg) {
                    // The last track is inclusive, hence the -1; the search covers the tracks of
                    // the whole part.
                    found = seg->findAnnotations(ElementType::INSTRUMENT_CHANGE, part->startTrack(),
                                                 part->endTrack() - 1);
                }
                for (Element* e : found) {
                    // Linked copies of the element change too, each with an Instrument of its own.
                    for (ScoreElement* copy : e->linkList()) {
                        score->undo(new ChangeInstrument(static_cast<InstrumentChange*>(copy),
                                                         new Instrument(workInstrument)));
                    }
                }
                if (found.empty()) {
                    changePart(workInstrument);
                }
            }
        }
        emit instrumentChanged();
    }

    // Limited to the ticks where this instrument is in force, so music under the part's other
    // instruments is left out.
    if (workInstrument.transpose() != oldIv || oldPreference != preference) {
        score->transpositionChanged(part, oldIv, instrTickStart, instrTickEnd);
    }

    const double spatium = score->spatium();
    // The test avoids an undo step when nothing differs. qFuzzyCompare is relative and does not
    // work against zero, so 1.0 is added to both distances.
    if (inv != origStaff->invisible(zero) || !(clefs == origStaff->defaultClefType())
        || !qFuzzyCompare(1.0 + userDist * spatium, 1.0 + origStaff->userDist()) || cut != origStaff->cutaway()
        || hide != origStaff->hideWhenEmpty() || ifEmpty != origStaff->showIfEmpty()
        || hideBarLine != origStaff->hideSystemBarLine() || mergeRests != origStaff->mergeMatchingRests()) {
        score->undo(new ChangeStaff(origStaff, inv, clefs, userDist * spatium, hide, ifEmpty, cut, hideBarLine,
                                    mergeRests));
    }

    // The handlers and sub-dialogs wrote into the working type, so one comparison covers lines,
    // distance, clef, time signature and bar line settings.
    if (!(*origStaff->staffType(zero) == *workType())) {
        score->undo(new ChangeStaffType(origStaff, *workType()));
    }
    // These three come after the staff type command: the working type still holds the scale,
    // colour and small setting it was loaded with, and the values in the controls must win.
    origStaff->undoChangeProperty(Pid::MAG, mag->value() / 100.0);
    origStaff->undoChangeProperty(Pid::COLOR, color->color());
    origStaff->undoChangeProperty(Pid::SMALL, small->isChecked());

    // Runs once, after the last command, so that the score is brought up to date with the changes
    // together.
    score->update();
    MasterScore* ms = score->masterScore();
    ms->updateChannel();
    ms->rebuildAndUpdateExpressive(mainWindowSynthesizer("Fluid"));
    return true;
}

}  // namespace Cv
