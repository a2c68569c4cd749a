/*
 * Free helpers for pitches and staff lines, note lengths, version numbers and the search for
 * neighbouring or tied notes. The pitch helpers count in diatonic steps, seven to the octave, and
 * treat a pitch as 12 times an octave plus the semitones of a step; pitchKeyAdjust() supplies
 * those semitones under a key signature to line2pitch() and diatonicUpDown(). The version getters
 * read three file-level numbers that version() fills, so each calls it first. The note searches
 * walk the score segment by segment and return null when the segments run out.
 */
#include "utils.h"

#include "notes/chord.h"
#include "signatures/clef.h"
#include "interval.h"
#include "signatures/key.h"
#include "notes/note.h"
#include "model/part.h"
#include "notes/pitchspelling.h"
#include "model/segment.h"
#include "notes/tuplet.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace Cv {

// lines, steps and pitches

int pitchKeyAdjust(int step, Key key)
{
    // Semitones of C D E F G A B above C. The step indexes this table, so it must lie in 0 to 6.
    static const int natural[7] = { 0, 2, 4, 5, 7, 9, 11 };
    // the steps of the sharps (F C G D A E B) and of the flats (B E A D G C F)
    static const int sharpSteps[7] = { 3, 0, 4, 1, 5, 2, 6 };
    static const int flatSteps[7] = { 6, 2, 5, 1, 4, 0, 3 };
    const int k = std::clamp(int(key), int(Key::MIN), int(Key::MAX));
    const int* order = k > 0 ? sharpSteps : flatSteps;
    const int n = std::abs(k);
    // The first n steps of the order are altered. Key 2 raises F and C, so step 0 gives 1; key -1
    // lowers only B, so step 6 gives 10. Seven sharps turn step 6 into 12 and seven flats turn
    // step 0 into -1, so callers must cope with results outside 0 to 11.
    const bool altered = std::find(order, order + n, step) != order + n;
    return natural[step] + (altered ? (k > 0 ? 1 : -1) : 0);
}

int line2pitch(int line, ClefType clef, Key key)
{
    const int l = ClefInfo::pitchOffset(clef) - line;
    // Division truncates toward zero, so a negative l is shifted by 6 to round down: l = -1 gives
    // octave -1 and step 6. A plain -1 / 7 would give octave 0 and the invalid step -1. For a
    // positive case, l = 45 gives octave 6 and step 3, in C major pitch 5 + 72 = 77.
    const int octave = l >= 0 ? l / 7 : (l - 6) / 7;
    const int step = l - 7 * octave;
    return std::clamp(pitchKeyAdjust(step, key) + 12 * octave, 0, 127);
}

int y2pitch(double y, ClefType clef, double spatium)
{
    const int line = int(std::nearbyint(2.0 * y / spatium));
    return line2pitch(line, clef, Key::C);
}

int absStep(int tpc, int pitch)
{
    // Counts steps from the C of pitch 0, taking the octave from the pitch and the step from the
    // spelling. The two disagree when an accidental crosses the octave border: C flat at pitch 59
    // first gives 28, then 35 after the correction, the same step as C at pitch 60.
    int line = tpc2step(tpc) + (pitch / 12) * 7;
    const int c = tpc2pitch(tpc);
    if (c < 0) {
        line += 7;  // a C flat belongs to the octave above its pitch
    } else {
        line -= (c / 12) * 7;  // a B sharp to the octave below
    }
    return line;
}

int absStep(int pitch)
{
    // Without a given spelling the pitch is spelled as in C major first, because the step depends
    // on the spelling.
    return absStep(pitch2tpc(pitch, Key::C, Prefer::NEAREST), pitch);
}

int absStep(int line, ClefType clef)
{
    return ClefInfo::pitchOffset(clef) - line;
}

int relStep(int line, ClefType clef)
{
    // The same subtraction as in absStep(line, clef), as it is its own inverse: offset minus line
    // gives the step, and offset minus step gives the line.
    return ClefInfo::pitchOffset(clef) - line;
}

int relStep(int pitch, int tpc, ClefType clef)
{
    return ClefInfo::pitchOffset(clef) - absStep(tpc, pitch);
}

int pitch2step(int pitch)
{
    // Black keys count as the sharp of the step below, so 1 gives step 0 and 10 gives step 5. The
    // pitch must not be negative, since % keeps the sign and would index before the table.
    static const int tab[12] = { 0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6 };
    return tab[pitch % 12];
}

int step2pitch(int step)
{
    static const int tab[7] = { 0, 2, 4, 5, 7, 9, 11 };
    // The octave is dropped: step 9 gives 4, as step 2 does. The step must not be negative.
    return tab[step % 7];
}

int chromatic2diatonic(int semitones)
{
    // Interval list entries for 0 to 11 semitones.
    static const int il[12] = { 0, 3, 4, 7, 8, 11, 12, 14, 17, 18, 21, 22 };
    if (semitones < 0) {
        // Downward intervals mirror upward ones, which also keeps the table index below from going
        // negative.
        return -chromatic2diatonic(-semitones);
    }
    // Whole octaves add 7 steps each: 14 semitones take the steps of the entry for 2 semitones
    // plus 7.
    return intervalList[il[semitones % 12]].diatonic + 7 * (semitones / 12);
}

int searchInterval(int steps, int semitones)
{
    for (size_t i = 0; i < intervalList.size(); ++i) {
        // Both sizes must match, as intervals of equal semitones can differ in steps. The first
        // match wins, and -1 says that the list has no such interval.
        if (intervalList[i].diatonic == steps && intervalList[i].chromatic == semitones) {
            return int(i);
        }
    }
    return -1;
}

int diatonicUpDown(Key key, int pitch, int steps)
{
    int octave = pitch / 12;
    const int c = pitch % 12;
    int i = 0;
    if (c == 0 && pitchKeyAdjust(6, key) == 12) {
        // a C that is the B sharp of the octave below
        i = 6;
        --octave;
    } else {
        // Finds the lowest scale step not below the pitch. If all seven lie below it, as for pitch
        // 71 in a key with one flat, where step 6 is 70, the search ends on step 0 of the next
        // octave, pitch 72.
        while (i < 7 && pitchKeyAdjust(i, key) < c) {
            ++i;
        }
        if (i == 7) {
            i = 0;
            ++octave;
        }
    }
    // a pitch outside the scale: step i already lies one step up
    if (pitch < pitchKeyAdjust(i, key) + 12 * octave && steps > 0) {
        --steps;
    }
    for (; steps > 0; --steps) {
        if (++i == 7) {
            i = 0;
            ++octave;
        }
    }
    for (; steps < 0; ++steps) {
        if (--i < 0) {
            i = 6;
            --octave;
        }
    }
    return std::clamp(pitchKeyAdjust(i, key) + 12 * octave, 0, 127);   // 127 is the highest MIDI pitch
}

int quantizeLen(int len, int raster)
{
    // Raster 0 means no quantizing and must leave before the division.
    if (raster == 0) {
        return len;
    }
    // Rounds a non-negative length to the nearest multiple, halves upward: with raster 120, 130
    // gives 120 and 180 gives 240.
    return int(float(len) / float(raster) + 0.5f) * raster;
}

QString pitch2string(int pitch)
{
    static const char* const upper[12] = {
        QT_TRANSLATE_NOOP("utils", "C"), QT_TRANSLATE_NOOP("utils", "C♯"), QT_TRANSLATE_NOOP("utils", "D"),
        QT_TRANSLATE_NOOP("utils", "D♯"), QT_TRANSLATE_NOOP("utils", "E"), QT_TRANSLATE_NOOP("utils", "F"),
        QT_TRANSLATE_NOOP("utils", "F♯"), QT_TRANSLATE_NOOP("utils", "G"), QT_TRANSLATE_NOOP("utils", "G♯"),
        QT_TRANSLATE_NOOP("utils", "A"), QT_TRANSLATE_NOOP("utils", "A♯"), QT_TRANSLATE_NOOP("utils", "B")
    };
    static const char* const lower[12] = {
        QT_TRANSLATE_NOOP("utils", "c"), QT_TRANSLATE_NOOP("utils", "c♯"), QT_TRANSLATE_NOOP("utils", "d"),
        QT_TRANSLATE_NOOP("utils", "d♯"), QT_TRANSLATE_NOOP("utils", "e"), QT_TRANSLATE_NOOP("utils", "f"),
        QT_TRANSLATE_NOOP("utils", "f♯"), QT_TRANSLATE_NOOP("utils", "g"), QT_TRANSLATE_NOOP("utils", "g♯"),
        QT_TRANSLATE_NOOP("utils", "a"), QT_TRANSLATE_NOOP("utils", "a♯"), QT_TRANSLATE_NOOP("utils", "b")
    };
    if (pitch < 0 || pitch > 127) {
        return QStringLiteral("----");
    }
    const char* const* names = pitch < 12 ? upper : lower;
    // Pitch 60 gives octave 60 / 12 - 1 = 4, shown as "c4" when untranslated; pitches 0 to 11 get
    // capitals and octave -1. The context "utils" must match the one in the tables above, or the
    // translations are not found.
    return QCoreApplication::translate("utils", names[pitch % 12]) + QString::asprintf("%d", pitch / 12 - 1);
}

std::vector<SymId> toTimeSigString(const QString& s)
{
    struct Dict {
        QChar code;
        SymId id;
    };
    static const Dict dict[] = {
        { QChar(0x002B), SymId::timeSigPlusSmall },
        { QChar(0x0030), SymId::timeSig0 },
        { QChar(0x0031), SymId::timeSig1 },
        { QChar(0x0032), SymId::timeSig2 },
        { QChar(0x0033), SymId::timeSig3 },
        { QChar(0x0034), SymId::timeSig4 },
        { QChar(0x0035), SymId::timeSig5 },
        { QChar(0x0036), SymId::timeSig6 },
        { QChar(0x0037), SymId::timeSig7 },
        { QChar(0x0038), SymId::timeSig8 },
        { QChar(0x0039), SymId::timeSig9 },
        { QChar(0x0043), SymId::timeSigCommon },
        { QChar(0x0028), SymId::timeSigParensLeftSmall },
        { QChar(0x0029), SymId::timeSigParensRightSmall },
        { QChar(0x00BC), SymId::timeSigFractionQuarter },
        { QChar(0xE910), SymId::mensuralProlation1 },
        { QChar(0x004F), SymId::mensuralProlation2 },
        { QChar(0xE911), SymId::mensuralProlation2 },
        { QChar(0x00D8), SymId::mensuralProlation3 },
        { QChar(0xE912), SymId::mensuralProlation3 },
        { QChar(0xE913), SymId::mensuralProlation4 },
        { QChar(0xE914), SymId::mensuralProlation5 },
        { QChar(0xE916), SymId::mensuralProlation7 },
        { QChar(0xE917), SymId::mensuralProlation8 },
        { QChar(0xE919), SymId::mensuralProlation10 },
        { QChar(0xE91A), SymId::mensuralProlation11 },
        { QChar(0x00BD), SymId::timeSigFractionHalf },
        { QChar(0x00A2), SymId::timeSigCutCommon },
        // notes (stems down) and the dot, for a note in place of a number
        { QChar(0xE1D0), SymId::noteDoubleWhole },
        { QChar(0xE1D2), SymId::noteWhole },
        { QChar(0xE1D4), SymId::noteHalfDown },
        { QChar(0xE1D6), SymId::noteQuarterDown },
        { QChar(0xE1D8), SymId::note8thDown },
        { QChar(0xE1DA), SymId::note16thDown },
        { QChar(0xE1DC), SymId::note32ndDown },
        { QChar(0xE1DE), SymId::note64thDown },
        { QChar(0xE1E0), SymId::note128thDown },
        { QChar(0xE1E7), SymId::augmentationDot },
    };
    std::vector<SymId> ids;
    for (const QChar& c : s) {
        // A character without an entry adds nothing, so the result can be shorter than the text,
        // or empty.
        for (const Dict& d : dict) {
            if (d.code == c) {
                ids.push_back(d.id);
                break;
            }
        }
    }
    return ids;
}

// durations

Fraction actualTicks(Fraction duration, Tuplet* tuplet, Fraction timeStretch)
{
    // Undoes the time stretch, then divides by the ratio of each enclosing tuplet from the inside
    // out: 1/8 in a tuplet of ratio 3/2 lasts 1/12, and 1/18 if that tuplet sits in another of
    // 3/2.
    Fraction f = duration / timeStretch;
    for (Tuplet* t = tuplet; t; t = t->tuplet()) {
        f /= t->ratio();
    }
    return f;
}

Segment* skipTuplet(Tuplet* tuplet)
{
    DurationElement* e = tuplet;
    while (e && e->type() == ElementType::TUPLET) {
        const std::vector<DurationElement*>& el = static_cast<Tuplet*>(e)->elements();
        // Descends through the last element of each nested tuplet until it meets one that is no
        // tuplet. An empty tuplet on the way ends the search with null.
        e = el.empty() ? nullptr : el.back();
    }
    if (!e || !e->parent() || e->parent()->type() != ElementType::SEGMENT) {
        return nullptr;
    }
    return static_cast<Segment*>(e->parent());
}

// version

namespace {

int majorVersionNumber = 0;
int minorVersionNumber = 0;
int updateVersionNumber = 0;

}  // namespace

int version()
{
    static const QRegularExpression re(QStringLiteral("(\\d+)\\.(\\d+)\\.(\\d+)"));
    const QRegularExpressionMatch m = re.match(QStringLiteral(CANTOVIA_VERSION));
    if (!m.hasMatch()) {
        return 0;
    }
    // Stored for the getters as well as packed into one number: 3.4.2 gives 30402. Packed numbers
    // order correctly only while the minor and update parts stay below 100.
    majorVersionNumber = m.captured(1).toInt();
    minorVersionNumber = m.captured(2).toInt();
    updateVersionNumber = m.captured(3).toInt();
    return majorVersionNumber * 10000 + minorVersionNumber * 100 + updateVersionNumber;
}

int majorVersion()
{
    version();
    return majorVersionNumber;
}

int minorVersion()
{
    version();
    return minorVersionNumber;
}

int updateVersion()
{
    version();
    return updateVersionNumber;
}

QString shownWithoutControls(const QString& s, bool* control)
{
    QString shown = s;
    *control = false;
    // Replaces one for one, so length and positions are kept. Tabs and line breaks are control
    // characters too. The flag is written in any case, so control must not be null.
    for (QChar& c : shown) {
        if (c.category() == QChar::Other_Control) {
            c = '?';
            *control = true;
        }
    }
    return shown;
}

bool compareVersion(const QString& a, const QString& b)
{
    const QStringList ap = a.split('.');
    const QStringList bp = b.split('.');
    const int n = std::max(ap.size(), bp.size());
    // in doubles: the sums of texts of five or more parts leave 32 bits
    auto weighted = [n](const QStringList& parts) {
        // Both texts start from the same weight, set by the longer one, so absent parts count as
        // 0: "3.5" gives 3050000 and "3.5.1" gives 3050100, while "3.5" and "3.5.0" are equal. A
        // part that is no number also counts as 0.
        double weight = std::pow(100.0, n);
        double sum = 0.0;
        for (const QString& p : parts) {
            sum += p.toInt() * weight;
            weight /= 100.0;
        }
        return sum;
    };
    return weighted(ap) < weighted(bp);
}

// ---------------------------------------------------------------------------
// neighbouring notes
// ---------------------------------------------------------------------------

namespace {

// The chord at s on track, else the first chord of track's staff.
Chord* chordOfStaff(const Segment* s, int track)
{
    Element* e = s->element(track);
    if (e && e->type() == ElementType::CHORD) {
        return static_cast<Chord*>(e);
    }
    // Integer division rounds the track down to the first voice of its staff.
    const int strack = (track / VOICES) * VOICES;
    for (int t = strack; t < strack + VOICES; ++t) {
        Element* x = s->element(t);
        if (x && x->type() == ElementType::CHORD) {
            return static_cast<Chord*>(x);
        }
    }
    return nullptr;
}

}  // namespace

Note* nextChordNote(Note* note)
{
    const int track = note->track();
    for (Segment* s = note->chord()->segment()->nextCR(track, true); s; s = s->nextCR(track, true)) {
        // A segment where the staff has no chord, only rests for instance, is passed over.
        if (Chord* c = chordOfStaff(s, track)) {
            return c->upNote();
        }
    }
    return nullptr;
}

Note* prevChordNote(Note* note)
{
    const int track = note->track();
    for (Segment* s = note->chord()->segment()->prev1(); s; s = s->prev1()) {
        // prev1() is not limited to chords and rests, so other segment types are filtered out
        // here.
        if (!s->isChordRestType()) {
            continue;
        }
        if (Chord* c = chordOfStaff(s, track)) {
            return c->upNote();
        }
    }
    return nullptr;
}

Note* searchTieNote(Note* note)
{
    if (!note) {
        return nullptr;
    }
    Chord* chord = note->chord();
    const int pitch = note->pitch();
    const Part* part = chord->part();
    const int strack = part->startTrack();
    const int etrack = part->endTrack();

    if (chord->isGraceBefore()) {
        Chord* main = static_cast<Chord*>(chord->parent());
        // the grace chord after it by its place: a reader adds every grace
        // chord with index 0
        const std::vector<Chord*>& graces = main->graceNotes();
        const auto at = std::find(graces.begin(), graces.end(), chord);
        if (at != graces.end() && at + 1 != graces.end()) {
            if (Note* n = (*(at + 1))->findNote(pitch)) {
                return n;
            }
        }
        if (Note* n = main->findNote(pitch)) {
            return n;
        }
        // With no match among the grace notes or in the main chord, the search goes on from the
        // main chord, whose tick and length set the limit below.
        chord = main;
    } else if (chord->isGraceAfter()) {
        chord = static_cast<Chord*>(chord->parent());
    } else {
        // Grace notes after the chord come before the next segment, so the first of them is tried
        // ahead of the segment walk.
        const std::vector<Chord*> after = chord->graceNotesAfter();
        if (!after.empty()) {
            if (Note* n = after.front()->findNote(pitch)) {
                return n;
            }
        }
    }

    const Fraction limit = chord->tick() + chord->actualTicks() - Fraction(1, 1920);
    const int unison = note->unisonIndex();
    for (Segment* s = chord->segment()->nextCR(-1); s; s = s->nextCR(-1)) {
        // Passes over what other voices start while the chord still lasts. For a chord at 0
        // lasting 1/4 the limit is 479/1920: a segment at 1/8 with nothing on the chord's track is
        // skipped, one at 1/4 is searched.
        if (s->tick() < limit && !s->element(chord->track())) {
            continue;
        }
        Note* candidate = nullptr;
        for (int t = strack; t < etrack; ++t) {
            Element* e = s->element(t);
            if (!e || e->type() != ElementType::CHORD) {
                continue;
            }
            Chord* c = static_cast<Chord*>(e);
            // The loop covers the whole part, but only chords with the same vStaffIdx() as the
            // starting chord can match.
            if (c->vStaffIdx() != chord->vStaffIdx()) {
                continue;
            }
            const std::vector<Chord*> before = c->graceNotesBefore();
            if (!before.empty()) {
                if (Note* n = before.front()->findNote(pitch)) {
                    return n;
                }
            }
            int count = 0;
            for (Note* n : c->notes()) {
                if (n->pitch() != pitch) {
                    continue;
                }
                // Pairs unisons by position: the match must have as many notes of this pitch
                // before it in its chord as unisonIndex() gives for the starting note.
                if (count++ == unison) {
                    // The first matching track is kept unless the chord's own track matches too,
                    // which then takes precedence.
                    if (!candidate || c->track() == chord->track()) {
                        candidate = n;
                    }
                    break;
                }
            }
        }
        if (candidate) {
            return candidate;
        }
    }
    return nullptr;
}

Note* searchTieNote114(Note* note)
{
    Chord* chord = note->chord();
    const Part* part = chord->part();
    const int strack = part->startTrack();
    const int etrack = part->endTrack();
    for (Segment* s = chord->segment()->nextCR(-1); s; s = s->nextCR(-1)) {
        Note* found = nullptr;
        for (int t = strack; t < etrack; ++t) {
            Element* e = s->element(t);
            // Unlike searchTieNote(), this accepts only the chord's own track and looks at neither
            // grace notes nor the chord's length.
            if (!e || e->type() != ElementType::CHORD || e->track() != chord->track()) {
                continue;
            }
            Chord* c = static_cast<Chord*>(e);
            if (c->vStaffIdx() != chord->vStaffIdx()) {
                continue;
            }
            for (Note* n : c->notes()) {
                if (n->pitch() == note->pitch()) {
                    // There is no break, so among several notes of this pitch the last one in the
                    // chord is returned.
                    found = n;
                }
            }
        }
        if (found) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace Cv
