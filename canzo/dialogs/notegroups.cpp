/*
 * Edits how notes are beamed under a time signature, using three example scores that fill one
 * measure with eighths, sixteenths and thirty-seconds. setSig builds the scores and remembers
 * their chords; clicks and dropped icons then change the beam modes on those chords directly.
 * groups reads the result back from the chords, while the stored groups stay as setSig received
 * them, which is what makes a reset possible.
 */
#include "notegroups.h"

#include <algorithm>
#include <numeric>

#include <QCheckBox>
#include <QPushButton>

#include "core/canzo.h"
#include "notes/chord.h"
#include "controls/exampleview.h"
#include "core/cvcursor.h"
#include "core/direction.h"
#include "marks/icon.h"
#include "model/masterscore.h"
#include "notes/note.h"
#include "palette/iconaction.h"
#include "palette/palette.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "style/style.h"
#include "signatures/timesig.h"

namespace Cv {

namespace {

// The first four numbers are the icon types that beamPropertyDropped tells apart, so the two have
// to change together.
const IconAction beamIcons[] = {
    { 8, "beam-start" },
    { 9, "beam-mid" },
    { 11, "beam32" },
    { 12, "beam64" },
    { 255, "" },
};

// A chord's position in its measure in ticks.
int measureTick(const Chord* c)
{
    return c->rtick().ticks();
}

}  // namespace

NoteGroups::NoteGroups(QWidget* parent) : QGroupBox(parent)
{
    setObjectName("NoteGroups");
    setupUi(this);
    iconPalette->setName(tr("Beam Properties"));
    iconPalette->setGrid(27, 40);
    iconPalette->setMinimumWidth(int(Palette::guiMag() * 27 * 4 + 1));
    iconPalette->setDrawGrid(true);
    populateIconPalette(iconPalette, beamIcons);
    iconPalette->setReadOnly(true);
    // The fixed height is worked out from the width, so this follows the filling of the palette
    // and the setting of its minimum width.
    iconPalette->setFixedHeight(iconPalette->heightForWidth(iconPalette->width()));
    iconPalette->updateGeometry();

    connect(resetGroups, &QPushButton::clicked, this, &NoteGroups::resetClicked);
    for (ExampleView* v : { view8, view16, view32 }) {
        connect(v, &ExampleView::noteClicked, this, &NoteGroups::noteClicked);
        connect(v, &ExampleView::beamPropertyDropped, this, &NoteGroups::beamPropertyDropped);
    }
}

// Builds a one-staff score of n equal notes and appends its chords to the given list. The list can
// end up shorter than n, since the loop stops when a chord cannot be added.
Score* NoteGroups::createScore(int n, TDuration::DurationType type, std::vector<Chord*>* chords)
{
    CvCursor c;
    c.setTimeSig(_sig);
    c.createScore("");
    c.addPart("voice");
    c.move(0, Fraction(0, 1));
    c.addKeySig(Key::C);
    if (TimeSig* ts = c.addTimeSig(_sig)) {
        // An empty text leaves the signature's own numerator or denominator string alone.
        if (!_zText.isEmpty()) {
            ts->setNumeratorString(_zText);
        }
        if (!_nText.isEmpty()) {
            ts->setDenominatorString(_nText);
        }
        ts->setGroups(Groups { { 0, 0 } });
    }
    for (int i = 0; i < n; ++i) {
        Chord* chord = c.addChord(77, TDuration(type));
        if (!chord) {
            break;
        }
        // The tick is read from the chord once it is in the score, because the beam mode is looked
        // up by its position in the measure.
        chord->setBeamMode(_groups.beamMode(measureTick(chord), type));
        chord->setStemDirection(Direction::UP);
        chords->push_back(chord);
    }
    Score* score = c.score();
    score->style().set(Sid::pageOddLeftMargin, 0.0);
    score->style().set(Sid::pageOddTopMargin, 10.0 / INCH);
    score->style().set(Sid::startBarlineSingle, true);
    StaffType* st = score->staff(0)->staffType(Fraction(0, 1));
    // One line and no clef: only the rhythm and the beams matter here.
    st->setLines(1);
    st->setGenClef(false);
    return score;
}

void NoteGroups::setSig(Fraction sig, const Groups& groups, const QString& zText, const QString& nText)
{
    _sig = sig;
    _groups = groups;
    _zText = zText;
    _nText = nText;
    // The lists point into the scores that the views are about to free, so they are emptied first.
    _chords8.clear();
    _chords16.clear();
    _chords32.clear();
    // Reducing the fraction lets the integer divisions below come out whole more often: 6/16
    // becomes 3/8 and gives 3 eighths, 6 sixteenths and 12 thirty-seconds, where 8 / 16 would have
    // given no eighths. The lower bounds of 1 rule out a division by zero.
    const int g = std::max(1, std::gcd(std::abs(sig.numerator()), std::abs(sig.denominator())));
    const int num = sig.numerator() / g;
    const int den = std::max(1, sig.denominator() / g);
    // the views free the scores they showed before
    view8->setScore(createScore(num * (8 / den), TDuration::DurationType::V_EIGHTH, &_chords8));
    view16->setScore(createScore(num * (16 / den), TDuration::DurationType::V_16TH, &_chords16));
    view32->setScore(createScore(num * (32 / den), TDuration::DurationType::V_32ND, &_chords32));
    for (ExampleView* v : { view8, view16, view32 }) {
        v->resetMatrix();
    }
}

Groups NoteGroups::groups() const
{
    Groups g;
    for (const std::vector<Chord*>* chords : { &_chords8, &_chords16, &_chords32 }) {
        for (const Chord* c : *chords) {
            g.addStop(measureTick(c), c->durationType().type(), c->beamMode());
        }
    }
    return g;
}

// Rebuilds the example scores from the groups last passed to setSig, dropping every change made
// since.
void NoteGroups::resetClicked()
{
    setSig(_sig, _groups, _zText, _nText);
}

void NoteGroups::noteClicked(Note* note)
{
    Chord* chord = note->chord();
    // Clicking toggles between an automatic beam and a beam start; a chord in any other mode is
    // left as it is.
    if (chord->beamMode() == Beam::Mode::AUTO) {
        updateBeams(chord, Beam::Mode::BEGIN);
    } else if (chord->beamMode() == Beam::Mode::BEGIN) {
        updateBeams(chord, Beam::Mode::AUTO);
    }
}

void NoteGroups::beamPropertyDropped(Chord* chord, Icon* icon)
{
    switch (icon->iconType()) {
    case 8:
        updateBeams(chord, Beam::Mode::BEGIN);
        break;
    case 9:
        updateBeams(chord, Beam::Mode::AUTO);
        break;
    case 11:
        updateBeams(chord, Beam::Mode::BEGIN32);
        break;
    case 12:
        updateBeams(chord, Beam::Mode::BEGIN64);
        break;
    default:
        break;
    }
}

// Sets the mode on one chord and, when the check box is on, on the chords at the same tick in the
// views of shorter notes. Changes never pass to longer notes.
void NoteGroups::updateBeams(Chord* chord, Beam::Mode mode)
{
    chord->setBeamMode(mode);
    chord->score()->doLayout();
    if (changeShorterCheckBox->isChecked()) {
        const Fraction tick = chord->tick();
        auto follow = [tick, mode](const std::vector<Chord*>& chords) {
            // Matching by tick works across the scores because each starts at zero: the second
            // eighth meets the third sixteenth and the fifth thirty-second. With no chord at that
            // tick nothing happens.
            auto i = std::find_if(chords.begin(), chords.end(), [tick](const Chord* c) { return c->tick() == tick; });
            if (i != chords.end()) {
                (*i)->setBeamMode(mode);
                (*i)->score()->doLayout();
            }
        };
        const bool eighth = std::find(_chords8.begin(), _chords8.end(), chord) != _chords8.end();
        const bool sixteenth = std::find(_chords16.begin(), _chords16.end(), chord) != _chords16.end();
        if (eighth) {
            follow(_chords16);
            follow(_chords32);
        } else if (sixteenth) {
            follow(_chords32);
        }
    }
    // All three are repainted, since a followed change may have altered views other than the one
    // clicked.
    for (ExampleView* v : { view8, view16, view32 }) {
        v->update();
    }
}

}  // namespace Cv
