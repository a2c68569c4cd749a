// The texts that name a note in the status bar and for screen readers.

#include "note.h"

#include <algorithm>

#include <QBrush>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QStringList>
#include <QVector2D>
#include <QtMath>
#include <QtGlobal>

#include "accidental.h"
#include "accidentalstate.h"
#include "marks/articulation.h"
#include "marks/bagpipeembellishment.h"
#include "marks/bend.h"
#include "core/cantoviaview.h"
#include "chord.h"
#include "spanners/connectorinforeader.h"
#include "core/cvpaintdevice.h"
#include "instruments/drumset.h"
#include "edit/editdata.h"
#include "edit/elementeditdata.h"
#include "text/fingering.h"
#include "spanners/glissando.h"
#include "spanners/glissandosegment.h"
#include "marks/icon.h"
#include "marks/image.h"
#include "instruments/instrument.h"
#include "signatures/keysigevent.h"
#include "model/measure.h"
#include "notedot.h"
#include "edit/noteeditdata.h"
#include "model/part.h"
#include "pitchspelling.h"
#include "model/score.h"
#include "symbols/scorefont.h"
#include "model/segment.h"
#include "spanners/slur.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "instruments/stringdata.h"
#include "symbols/symbol.h"
#include "spanners/tie.h"
#include "spanners/tiesegment.h"
#include "tremolo.h"
#include "edit/transpose.h"
#include "undo/undo.h"
#include "core/utils.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace Cv {

namespace {

// Uses the fixed context "QObject". Where the catalogue has no entry, translate() returns the
// source text, so the %1 placeholders are still there for arg().
QString trQ(const char* s)
{
    return QCoreApplication::translate("QObject", s);
}

// The translation of a text made at run time; the text itself when the
// catalogue has none. The text goes in as UTF-8, so that letters outside
// Latin-1 survive.
QString trDynamic(const char* context, const QString& s)
{
    // The temporary byte array lives until the end of the full expression, so the pointer stays
    // valid for the whole call.
    const QString t = QCoreApplication::translate(context, s.toUtf8().constData());
    return t.isEmpty() ? s : t;
}

}  // namespace

// Puts together the letter, the accidental and the octave number. The octave belongs to the
// written letter, not to the sounding key: tpc 26 (B sharp) at pitch 60 has alteration 1, and (60
// - 1) / 12 - 1 gives B♯3, while tpc 14 (C) at the same pitch gives C4.
QString Note::tpcUserName(int tpc, int pitch, bool explicitAccidental)
{
    QString name = tpc2name(tpc, NoteSpellingType::STANDARD, NoteCaseType::AUTO, explicitAccidental);
    // An explicit name spells its accidentals out with the signs already; its
    // words ("double") keep their letters.
    if (!explicitAccidental) {
        // The replacement is case-sensitive, so only the accidental letters change and the capital
        // B of the note name stays. It runs before the catalogue lookup, which therefore looks for
        // names that hold the signs.
        name.replace(QLatin1Char('b'), QChar(0x266D));
        name.replace(QLatin1Char('#'), QChar(0x266F));
    }
    // a natural leaves a trailing blank in the explicit form: one blank before the octave
    name = trDynamic("InspectorAmbitus", name).trimmed();
    const int alteration = (tpc + 8) / 7 - 3;
    const int octave = (pitch - alteration) / 12 - 1;
    return name + (explicitAccidental ? QStringLiteral(" ") : QString()) + QString::number(octave);
}

// The pitch name always comes first; what follows depends on the staff. Slash heads, drum staves
// and tablature get the bare name, other notes also their tuning, and transposed ones the sounding
// pitch as well. The three-argument form does the spelling.
QString Note::tpcUserName(bool explicitAccidental) const
{
    const QString pitchName = tpcUserName(tpc(), epitch() + ottaveCapoFret(), explicitAccidental);
    if (_fixed && _headGroup == NoteHead::Group::HEAD_SLASH) {
        return pitchName;
    }
    const Staff* st = staff();
    if (st) {
        const Fraction t = tick();
        // The drumset is looked up at tick -1, whereas the staff type is tested at the note's own
        // tick. Both must agree before the note counts as a drum note.
        const Instrument* in = st->part() ? st->part()->instrument(Fraction(-1, 1)) : nullptr;
        if ((st->isDrumStaff(t) && in && in->drumset()) || st->isTabStaff(t)) {
            return pitchName;
        }
    }
    // The plus flag keeps the sign on raised notes too: 12.5 is shown as +12.500. A tuning of
    // exactly zero adds nothing.
    const QString tuning = _tuning != 0.0 ? QString::asprintf("%+.3f", _tuning) : QString();
    if (!concertPitch() && transposition()) {
        const QString sounding = tpcUserName(tpc1(), ppitch(), explicitAccidental);
        // The tuning follows the sounding name here, not the written one. The multi-argument arg()
        // fills all places in one pass, so a percent sign inside a name can't be taken for a
        // placeholder.
        return trQ("%1 (sounding as %2%3)").arg(pitchName, sounding, tuning);
    }
    return pitchName + tuning;
}

// Grace notes before the chord, other than the two named kinds, share one text, and those after it
// share another. Everything else, NORMAL and INVALID included, reads as a plain note.
QString Note::noteTypeUserName() const
{
    switch (noteType()) {
    case NoteType::ACCIACCATURA:
        return trQ("Acciaccatura");
    case NoteType::APPOGGIATURA:
        return trQ("Appoggiatura");
    case NoteType::GRACE4:
    case NoteType::GRACE16:
    case NoteType::GRACE32:
        return trQ("Grace note before");
    case NoteType::GRACE8_AFTER:
    case NoteType::GRACE16_AFTER:
    case NoteType::GRACE32_AFTER:
        return trQ("Grace note after");
    default:
        return trQ("Note");
    }
}

// The first matching case wins: slash head, drum staff, tablature, then the ordinary pitch name.
// The screenReader flag also goes on as explicitAccidental, so a double sharp is put into words
// for listeners and shown as signs in the status bar.
QString Note::pitchUserName(bool screenReader) const
{
    const Chord* ch = chord();
    if (_fixed && _headGroup == NoteHead::Group::HEAD_SLASH) {
        const bool beat = ch && ch->noStem();
        if (screenReader) {
            return beat ? trQ("Beat Slash") : trQ("Rhythm Slash");
        }
        return beat ? trQ("Beat slash") : trQ("Rhythm slash");
    }
    const Staff* st = staff();
    if (st) {
        const Instrument* in = instrument();
        const Drumset* ds = in ? in->drumset() : nullptr;
        if (ds && st->isDrumStaff(tick())) {
            return trDynamic("drumset", ds->name(_pitch));
        }
        if (st->isTabStaff(tick())) {
            // Strings are stored from 0 but named from 1, so _string 0 reads as string 1. The fret
            // is shown as stored, since 0 is the open string.
            return trQ("%1; String: %2; Fret: %3")
                   .arg(tpcUserName(screenReader), QString::number(_string + 1), QString::number(_fret));
        }
    }
    return tpcUserName(screenReader);
}

// Builds the status bar text. A note without a chord has no duration or grace type to report and
// falls back to the base class.
QString Note::accessibleInfo() const
{
    const Chord* ch = chord();
    if (!ch) {
        return Element::accessibleInfo();
    }
    const QString duration = ch->durationUserName();
    // Each staff has four tracks, so track 5 is voice 2 of the second staff.
    const QString voice = trQ("Voice: %1").arg(QString::number(track() % 4 + 1));
    QString onOff;
    if (!_playEvents.empty()) {
        const NoteEvent& e = _playEvents.front();
        // Only the first play event is looked at, and the default one (0 to 1000) is left out. An
        // event with ontime 0 and len 500 shows as on 0‰ off 500‰.
        if (e.ontime() != 0 || e.offtime() != 1000) {
            onOff = trQ(" (on %1‰ off %2‰)").arg(QString::number(e.ontime()), QString::number(e.offtime()));
        }
    }
    // The separator travels with the voice text, so that a grace note's text ends cleanly after
    // the duration.
    const QString voicePart = ch->isGrace() ? QString() : QStringLiteral("; %1").arg(voice);
    return trQ("%1; Pitch: %2; Duration: %3%4%5")
           .arg(noteTypeUserName(), pitchUserName(false), duration, onOff, voicePart);
}

// A shorter wording than accessibleInfo(): no field labels, no play event times, and the voice is
// named only if the measure has several voices on this staff.
QString Note::screenReaderInfo() const
{
    const Chord* ch = chord();
    if (!ch) {
        return Element::screenReaderInfo();
    }
    const QString duration = ch->durationUserName();
    const Measure* m = ch->measure();
    QString voice;
    if (m && m->hasVoices(staffIdx())) {
        voice = trQ("Voice: %1").arg(QString::number(track() % 4 + 1));
    }
    const QString voicePart = ch->isGrace() ? QString() : QStringLiteral("; %1").arg(voice);
    return QStringLiteral("%1 %2 %3%4").arg(noteTypeUserName(), pitchUserName(true), duration, voicePart);
}

// Collects what is attached to the note, in a fixed reading order. Attached elements and spanners
// must pass the score's selection filter; the accidental and the ties are reported regardless of
// it.
QString Note::accessibleExtraInfo() const
{
    QString rez;
    // Every addition puts a blank in front of its text, so a result that isn't empty starts with a
    // blank.
    const auto append = [&rez](const QString& s) { rez = QStringLiteral("%1 %2").arg(rez, s); };
    const SelectionFilter& filter = score()->selectionFilter();
    if (_accidental) {
        append(_accidental->screenReaderInfo());
    }
    for (const Element* e : _el) {
        if (filter.canSelect(e)) {
            append(e->screenReaderInfo());
        }
    }
    if (_tieFor) {
        rez = trQ("%1 Start of %2").arg(rez, _tieFor->screenReaderInfo());
    }
    if (_tieBack) {
        rez = trQ("%1 End of %2").arg(rez, _tieBack->screenReaderInfo());
    }
    for (const Spanner* sp : _spannerFor) {
        if (filter.canSelect(sp)) {
            rez = trQ("%1 Start of %2").arg(rez, sp->screenReaderInfo());
        }
    }
    for (const Spanner* sp : _spannerBack) {
        if (filter.canSelect(sp)) {
            rez = trQ("%1 End of %2").arg(rez, sp->screenReaderInfo());
        }
    }
    const Chord* ch = chord();
    // The chord's own details are added at its top note only; otherwise they would be repeated for
    // every note of the chord.
    if (ch && ch->upNote() == this) {
        append(ch->accessibleExtraInfo());
    }
    return rez;
}

}  // namespace Cv
