// Time and key signatures, clefs, the tempo map, and the bar's own marks:
// pickup and rest flags, bar lines, rehearsal marks and tempo texts.

#include <algorithm>
#include <map>

#include "marks/barline.h"
#include "signatures/clef.h"
#include "signatures/keysig.h"
#include "signatures/keysigevent.h"
#include "model/measure.h"
#include "measuretotick.h"
#include "ovesong.h"
#include "ovetocanzo.h"
#include "text/rehearsalmark.h"
#include "model/score.h"
#include "model/segment.h"
#include "model/staff.h"
#include "text/tempotext.h"
#include "signatures/timesig.h"
#include "maps/timesigmap.h"

namespace Cv {

namespace {

// A tempo the map can play: quarters per minute of 0 or less keep one a minute.
double playableBps(double quarterTempo)
{
    // The floor covers anything under 1, so 0.5 is raised as well. 120 gives 2.0 quarters per
    // second and 0 gives 1/60, which keeps zero and negative speeds out of the tempo map.
    return std::max(quarterTempo, 1.0) / 60.0;
}

}  // namespace

// Works in four passes: time signatures, keys, clefs, tempos. The staves and measures must already
// exist, and the measures need their start ticks, because elements find their measure by that
// tick. Tempos reach only the map here; convertMeasureMisc adds the texts for them.
void OveToCanzo::convertSignatures()
{
    // time signatures: the map gives the measures their lengths, the
    // elements keep them in a saved score
    const QList<MeasureToTick::TimeTick> tts = _mtt->getTimeTicks();
    for (const MeasureToTick::TimeTick& tt : tts) {
        const Fraction sig(tt.numerator, tt.denominator);
        // The map entry is added before the search, so a change whose tick matches no measure
        // start still counts for the lengths and only loses its elements.
        _score->sigmap()->add(tt.tick, sig);

        // the measures have no lengths yet: find the one starting here
        const Fraction tick = Fraction::fromTicks(tt.tick);
        Measure* measure = _score->firstMeasure();
        // The match must be exact; a tick inside a measure runs off the end of the list and leaves
        // null.
        while (measure && measure->tick() != tick) {
            measure = measure->nextMeasure();
        }
        if (!measure) {
            continue;
        }
        // The symbol flag matters only for 4/4 and 2/2. A flagged 3/4 stays NORMAL.
        TimeSigType type = TimeSigType::NORMAL;
        if (tt.isSymbol && tt.numerator == 4 && tt.denominator == 4) {
            type = TimeSigType::FOUR_FOUR;
        } else if (tt.isSymbol && tt.numerator == 2 && tt.denominator == 2) {
            type = TimeSigType::ALLA_BREVE;
        }
        // Each staff needs an element of its own, placed on the first voice of that staff, hence i
        // * VOICES.
        for (int i = 0; i < _score->nstaves(); ++i) {
            TimeSig* timeSig = new TimeSig(_score);
            timeSig->setTrack(i * VOICES);
            timeSig->setSig(sig, type);
            measure->getSegmentR(SegmentType::TimeSig, tick - measure->tick())->add(timeSig);
        }
    }

    // measures by start tick: lengths are not set yet, so tick2measure
    // cannot be asked
    auto measureAt = [this](int ticks) -> Measure* {
        // Walks from the first measure on each call and gives null when no measure starts at the
        // tick, so callers have to check the result.
        const Fraction tick = Fraction::fromTicks(ticks);
        for (Measure* m = _score->firstMeasure(); m; m = m->nextMeasure()) {
            if (m->tick() == tick) {
                return m;
            }
        }
        return nullptr;
    };

    // key signatures
    bool anyKey = false;
    // g counts staves through the whole score, while p and s address the same staff in the song.
    // With parts of 1 and 2 staves, part 1 staff 1 is g = 2. The increment sits in the loop header
    // so that a continue further in cannot put the two out of step.
    int g = 0;
    for (int p = 0; p < _ove->getPartCount(); ++p) {
        for (int s = 0; s < _ove->getStaffCount(p); ++s, ++g) {
            for (int j = 0; j < _ove->getMeasureCount(); ++j) {
                const OVE::MeasureData* data = _ove->getMeasureData(p, s, j);
                if (!data) {
                    continue;
                }
                const OVE::Key* key = data->getKey();
                // Bar 0 is let through even without a change, so the staff gets its opening key;
                // later bars count only where the key differs from the one before.
                if (j != 0 && key->getKey() == key->getPreviousKey()) {
                    continue;
                }
                const int ticks = _mtt->getTick(j, 0);
                Measure* m = measureAt(ticks);
                Staff* staff = _score->staff(g);
                if (!m || !staff) {
                    continue;
                }
                KeySigEvent event;
                // Limits the value to seven flats through seven sharps before the cast; a 9 in the
                // data becomes 7.
                event.setKey(static_cast<Key>(std::clamp(key->getKey(), -7, 7)));
                staff->setKey(Fraction::fromTicks(ticks), event);
                // Set before the test for an opening C, so a piece wholly in C counts as having
                // keys and does not trigger the fallback after the loops.
                anyKey = true;
                // C at the start is the score's default: a saved score keeps no element for it
                if (ticks == 0 && event.key() == Key::C) {
                    continue;
                }
                KeySig* keySig = new KeySig(_score);
                keySig->setTrack(g * VOICES);
                keySig->setKeySigEvent(event);
                m->getSegmentR(SegmentType::KeySig, Fraction::fromTicks(ticks) - m->tick())->add(keySig);
            }
        }
    }
    // Reached when no staff stored a key, for instance when no bar has data. Each staff then gets
    // a default key signature in the first measure, if there is one.
    if (!anyKey) {
        if (Measure* m = measureAt(_mtt->getTick(0, 0))) {
            for (int i = 0; i < _score->nstaves(); ++i) {
                KeySig* keySig = new KeySig(_score);
                keySig->setTrack(i * VOICES);
                keySig->setKeySigEvent(KeySigEvent());
                m->getSegmentR(SegmentType::KeySig, Fraction(0, 1))->add(keySig);
            }
        }
    }

    // clefs
    g = 0;
    for (int p = 0; p < _ove->getPartCount(); ++p) {
        for (int s = 0; s < _ove->getStaffCount(p); ++s, ++g) {
            const OVE::Track* track = _ove->getTrack(p, s);
            Measure* first = measureAt(0);
            // The track's start clef goes into the header segment of the measure at tick 0; clefs
            // found among the bar's elements go into ordinary Clef segments, even those in bar 0.
            if (track && first && _score->staff(g)) {
                Clef* clef = new Clef(_score);
                clef->setClefType(OveClefToClef(track->getStartClef()));
                clef->setTrack(g * VOICES);
                first->getSegmentR(SegmentType::HeaderClef, Fraction(0, 1))->add(clef);
            }
            for (int j = 0; j < _ove->getMeasureCount(); ++j) {
                const OVE::MeasureData* data = _ove->getMeasureData(p, s, j);
                Measure* m = data ? measureAt(_mtt->getTick(j, 0)) : nullptr;
                if (!m || !_score->staff(g)) {
                    continue;
                }
                const QList<OVE::MusicData*> clefs = data->getMusicDatas(OVE::MusicDataType::Clef);
                for (const OVE::MusicData* e : clefs) {
                    Clef* clef = new Clef(_score);
                    clef->setClefType(OveClefToClef(static_cast<const OVE::Clef*>(e)->getClefType()));
                    clef->setTrack(g * VOICES);
                    // The element's tick is relative to its bar. The tick map turns it into a
                    // score tick, and subtracting the measure's start gives the offset getSegmentR
                    // takes, so a clef in mid-bar keeps its place.
                    const Fraction at = Fraction::fromTicks(_mtt->getTick(j, e->getTick()));
                    m->getSegmentR(SegmentType::Clef, at - m->tick())->add(clef);
                }
            }
        }
    }

    // tempo map
    std::map<int, double> tempos;
    for (int p = 0; p < _ove->getPartCount(); ++p) {
        for (int s = 0; s < _ove->getStaffCount(p); ++s) {
            for (int j = 0; j < _ove->getMeasureCount(); ++j) {
                const OVE::Measure* measure = _ove->getMeasure(j);
                // The j == 0 test comes first and also keeps j - 1 from going below zero. After
                // that a bar adds an entry only when its tempo moves by more than 0.01: 96 to
                // 96.005 adds none, 96 to 97 does.
                if (j == 0 || qAbs(measure->getTypeTempo() - _ove->getMeasure(j - 1)->getTypeTempo()) > 0.01) {
                    tempos[_mtt->getTick(j, 0)] = measure->getTypeTempo();
                }
                const OVE::MeasureData* data = _ove->getMeasureData(p, s, j);
                if (!data) {
                    continue;
                }
                const QList<OVE::MusicData*> elements = data->getMusicDatas(OVE::MusicDataType::Tempo);
                for (const OVE::MusicData* e : elements) {
                    const double quarter = static_cast<const OVE::Tempo*>(e)->getQuarterTempo();
                    // Marks may sit anywhere in the bar, so the key is the mark's own tick. A
                    // speed of 0 or less is stored as 1.
                    tempos[_mtt->getTick(j, e->getTick())] = quarter > 0 ? quarter : 1.0;
                }
            }
        }
    }
    int last = 0;
    bool first = true;
    // std::map yields the entries by ascending tick, whichever staff supplied them. A bar's own
    // tempo may still be 0 at this point, and playableBps raises it.
    for (const auto& entry : tempos) {
        if (first || entry.second != last) {
            _score->setTempo(Fraction::fromTicks(entry.first), playableBps(entry.second));
        }
        first = false;
        last = static_cast<int>(entry.second);
    }
}

// Handles one measure as seen from one staff: flags and bar lines go to the measure as a whole,
// rehearsal marks and tempo texts to the given track. The measure's number serves as the bar index
// in the song, so both must count the bars alike from 0.
void OveToCanzo::convertMeasureMisc(Measure* measure, int part, int staff, int track)
{
    const int n = measure->no();
    const OVE::Measure* m = _ove->getMeasure(n);
    const OVE::MeasureData* data = _ove->getMeasureData(part, staff, n);
    // Without data for this staff the whole call does nothing, the measure's flags and bar lines
    // included.
    if (!m || !data) {
        return;
    }
    if (m->getIsPickup()) {
        measure->setIrregular(true);
    }
    if (m->getIsMultiMeasureRest()) {
        measure->setBreakMultiMeasureRest(true);
    }
    switch (m->getRightBarline()) {
    case OVE::BarLineType::Double:
        measure->setEndBarLineType(BarLineType::DOUBLE, 0, true, QColor());
        break;
    case OVE::BarLineType::RepeatLeft:
        measure->setRepeatStart(true);
        break;
    case OVE::BarLineType::RepeatRight:
        measure->setRepeatEnd(true);
        break;
    case OVE::BarLineType::Dashed:
        measure->setEndBarLineType(BarLineType::DASHED, 0, true, QColor());
        break;
    // Other kinds leave the measure's end bar line as it is.
    default:
        break;
    }
    if (m->getLeftBarline() == OVE::BarLineType::RepeatLeft) {
        measure->setRepeatStart(true);
    }

    // Rehearsal marks are anchored at the start of the bar; the text's own tick is not used.
    const Fraction start = Fraction::fromTicks(_mtt->getTick(n, 0));
    const QList<OVE::MusicData*> texts = data->getMusicDatas(OVE::MusicDataType::Text);
    for (const OVE::MusicData* e : texts) {
        const OVE::Text* text = static_cast<const OVE::Text*>(e);
        if (text->getTextType() != OVE::Text::Type::Rehearsal) {
            continue;
        }
        RehearsalMark* mark = new RehearsalMark(_score);
        // setXmlText takes markup, so an ampersand or angle bracket in the file's text has to be
        // escaped first.
        mark->setXmlText(text->getText().toHtmlEscaped());
        mark->setTrack(track);
        // getSegment takes a tick in the score, unlike getSegmentR, which takes an offset from the
        // measure's start.
        measure->getSegment(SegmentType::ChordRest, start)->add(mark);
    }

    static const QString dot = QStringLiteral("<sym>space</sym><sym>metAugmentationDot</sym>");
    const QList<OVE::MusicData*> tempos = data->getMusicDatas(OVE::MusicDataType::Tempo);
    for (const OVE::MusicData* e : tempos) {
        const OVE::Tempo* tempo = static_cast<const OVE::Tempo*>(e);
        const Fraction tick = Fraction::fromTicks(_mtt->getTick(n, e->getTick()));
        const double bps = playableBps(tempo->getQuarterTempo());
        // The map entry and the text share one bps value, so what is shown as the mark's speed and
        // what is played come from the same figure.
        _score->setTempo(tick, bps);
        TempoText* tt = new TempoText(_score);
        tt->setTempo(bps);

        // DoubleWhole yields an empty string on either side, so no note is drawn for it.
        const QString left = tempo->getLeftNoteType() != OVE::NoteType::DoubleWhole
                             ? TempoText::duration2tempoTextString(OveNoteType_To_Duration(tempo->getLeftNoteType()))
                             : QString();
        const QString right = tempo->getRightNoteType() != OVE::NoteType::DoubleWhole
                              ? TempoText::duration2tempoTextString(OveNoteType_To_Duration(tempo->getRightNoteType()))
                              : QString();
        QString s;
        if (tempo->getShowBeforeText()) {
            s += tempo->getLeftText().toHtmlEscaped();
        }
        // Builds the text from left to right. With left text Allegro, parentheses on, a dotted
        // left note and a type tempo of 92.5 in the default form, the result reads: Allegro
        // ([note][dot] = 92.5).
        if (tempo->getShowMark()) {
            if (!s.isEmpty()) {
                s += " ";
            }
            if (tempo->getShowParenthesis()) {
                s += "(";
            }
            s += left;
            if (tempo->getLeftNoteDot()) {
                s += dot;
            }
            s += " = ";
            // The right side is free text (2), the tempo cut to a whole number (3), or a second
            // note (1). Otherwise the tempo has up to six significant digits: 92.5 prints as 92
            // under 3 and as 92.5 by default.
            switch (tempo->getRightSideType()) {
            case 2:
                s += tempo->getRightText().toHtmlEscaped();
                break;
            case 3:
                s += QString::number(static_cast<int>(tempo->getTypeTempo()));
                break;
            case 1:
                s += right;
                if (tempo->getRightNoteDot()) {
                    s += dot;
                }
                break;
            default:
                s += QString::number(tempo->getTypeTempo(), 'g', 6);
                break;
            }
            if (tempo->getShowParenthesis()) {
                s += ")";
            }
        } else if (s.isEmpty()) {
            // Neither mark nor left text is to be shown. The element is still added, with the
            // speed spelled out but invisible, so the score keeps the tempo at this spot. Left
            // text alone skips this branch and stays visible.
            s = left;
            if (tempo->getLeftNoteDot()) {
                s += dot;
            }
            s += " = " + QString::number(tempo->getTypeTempo(), 'g', 6);
            tt->setVisible(false);
        }
        tt->setXmlText(s);
        tt->setTrack(track);
        measure->getSegment(SegmentType::ChordRest, tick)->add(tt);
    }
}

}  // namespace Cv
