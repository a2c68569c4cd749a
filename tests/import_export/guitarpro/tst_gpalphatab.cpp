// Every Guitar Pro file of the shared corpus read by the importer and by
// alphaTab, a peer reader run in node: per file the tracks, bars, notes,
// grace notes, title and first tempo agree, and so do every note's bar,
// sounding pitch, string and fret, the strings and frets alone (where a
// harmonic's pitch differs), the places of the artificial harmonics, the kind,
// place and sounding pitch of every harmonic, the ottava over every note with
// the pitch the note is written at, the notes played with the repeats
// unwound (part, pitch and onset), every whammy bar's points with the
// amounts it prints, and every chord name. Where the two readings differ
// for a reason the table below names, that difference is allowed and must
// still be there.

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <map>
#include <set>
#include <tuple>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

#include "marks/articulation.h"
#include "notes/chord.h"
#include "frames/box.h"
#include "marks/fretdiagram.h"
#include "text/harmony.h"
#include "gpimportfixture.h"
#include "import_export/nodepeer.h"
#include "midi/eventmap.h"
#include "notes/note.h"
#include "model/part.h"
#include "playback/synthesizerstate.h"
#include "model/staff.h"
#include "text/text.h"
#include "marks/tremolobar.h"

using namespace Cv;

namespace tst_gpalphatab {

// A difference between the two readings that is a different but defensible
// reading of the file, one line each.
struct KnownDifference {
    const char* file;
    const char* what;
    const char* reason;
};

#define GRACE "grace notes sound on the beat and take their time from their chord; alphaTab sounds them ahead of it"
#define STROKE "the notes of a stroke follow each other a 64th apart; alphaTab's only a few ticks apart"
#define SLIDE "the note a slide leads to (or a tied note that slides on) sounds again; alphaTab bends into it"
#define OVERFULL "an overfull bar is lengthened to hold its beats; alphaTab sounds the beats past its end over the next bar"
#define PASSES "the fourth pass of the repeat, which no ending names, plays the closing bar and goes on; alphaTab stops"
#define NOFRET "a note without a fret, or a dead one, is on fret 0; alphaTab puts it on fret -1, below the open string"
#define V3HARMONIC "a version 3 artificial harmonic, which names no node, sounds an octave over its fretted note, as " \
                   "the song's version 4 and 7 files have it; alphaTab sounds it as far over the fretted note as a " \
                   "natural harmonic at that fret sounds over the open string (three octaves at fret 2)"
#define V5TAPPED "a version 5 tapped harmonic sounds the node of the fret it names, counted from the stopped fret (" \
                 "fret 14 over fret 2: the octave, as the song's version 4 and 7 files have it), or the octave at no " \
                 "node; alphaTab counts the fret named from the nut"
#define TIEDHARMONIC "a note tied on from a harmonic goes on sounding the harmonic, with its diamond head; alphaTab " \
                     "reads a plain note of its fret"
#define GPXDRUMS "alphaTab reads other drums of its kit for three drum elements of the version 6 file (35, 43 " \
                 "and 127 where the song's version 7 file has 36, 41 and 53)"
#define FERMATAGRACE "a grace beat that no beat of its bar follows is a chord of its own"
#define DRUMS "the file's drum pitches 27 to 34 are kept; alphaTab plays other drums of its kit for them"
#define V3WHAMMY "a version 3 whammy bar, a dip of the amount the beat gives, dips as far as the song's version 4 " \
                 "file has it; alphaTab reads no whammy bar from a version 3 file"
#define TREMOLO "tremolo picking \"1/8\" plays 32nds on each beat that names it; alphaTab plays the half note of bar " \
                "58 in 16ths, though it reads the same \"1/8\" on the quarters before as 32nds"

const KnownDifference knownDifferences[] = {
    { "guitarpro3/effects.gp3", "frets", V3HARMONIC },
    { "guitarpro3/effects.gp3", "harmonic kinds", V3HARMONIC },
    { "guitarpro3/effects.gp3", "played", GRACE "; " STROKE "; " V3HARMONIC },
    { "guitarpro3/effects.gp3", "whammy bars", V3WHAMMY },
    { "guitarpro3/grace.gp3", "played", GRACE },
    { "guitarpro3/harmonics.gp3", "frets", V3HARMONIC },
    { "guitarpro3/harmonics.gp3", "harmonic kinds", V3HARMONIC },
    { "guitarpro3/harmonics.gp3", "played", V3HARMONIC },
    { "guitarpro3/strokes.gp3", "played", STROKE },
    { "guitarpro4/effects.gp4", "played", GRACE "; " STROKE "; " SLIDE },
    { "guitarpro4/fade-to-black.gp4", "frets", NOFRET },
    { "guitarpro4/fade-to-black.gp4", "places", NOFRET },
    { "guitarpro4/fade-to-black.gp4", "played", GRACE "; " SLIDE },
    { "guitarpro4/grace.gp4", "played", GRACE },
    { "guitarpro4/slides.gp4", "played", SLIDE },
    { "guitarpro4/strokes.gp4", "played", STROKE },
    { "guitarpro5/canon.gp5", "frets", V5TAPPED "; " TIEDHARMONIC },
    { "guitarpro5/canon.gp5", "harmonic kinds", V5TAPPED "; " TIEDHARMONIC },
    { "guitarpro5/canon.gp5", "played", GRACE "; " SLIDE "; " V5TAPPED "; " TIEDHARMONIC "; alphaTab plays the drum "
                                        "pitches 31 and others of its kit" },
    { "guitarpro5/effects.gp5", "frets", V5TAPPED },
    { "guitarpro5/effects.gp5", "harmonic kinds", V5TAPPED },
    { "guitarpro5/effects.gp5", "played", GRACE "; " STROKE "; " SLIDE "; " V5TAPPED },
    { "guitarpro5/grace.gp5", "played", GRACE },
    { "guitarpro5/harmonics.gp5", "frets", V5TAPPED },
    { "guitarpro5/harmonics.gp5", "harmonic kinds", V5TAPPED },
    { "guitarpro5/harmonics.gp5", "played", V5TAPPED },
    { "guitarpro5/nightwish.gp5", "played", STROKE "; " SLIDE },
    { "guitarpro5/percussion-all.gp5", "frets", DRUMS },
    { "guitarpro5/percussion-all.gp5", "played", DRUMS },
    { "guitarpro5/repeat-close-alternate-endings.gp5", "played", PASSES },
    { "guitarpro5/slides.gp5", "played", SLIDE },
    { "guitarpro5/strokes.gp5", "played", STROKE },
    { "guitarpro6/effects.gpx", "played", GRACE "; " STROKE "; " OVERFULL },
    { "guitarpro6/grace.gpx", "played", GRACE },
    { "guitarpro6/repeat-close-alternate-endings.gpx", "played", PASSES },
    { "guitarpro6/slides.gpx", "played", SLIDE },
    { "guitarpro6/strokes.gpx", "played", STROKE },
    { "guitarpro7/bends-advanced.gp", "played", GRACE },
    { "guitarpro7/effects.gp", "played", GRACE "; " STROKE "; " OVERFULL },
    { "guitarpro7/fermata.gp", "frets", FERMATAGRACE },
    { "guitarpro7/fermata.gp", "graces", FERMATAGRACE },
    { "guitarpro7/fermata.gp", "notes", FERMATAGRACE },
    { "guitarpro7/fermata.gp", "places", FERMATAGRACE },
    { "guitarpro7/grace.gp", "played", GRACE },
    { "guitarpro7/repeat-close-alternate-endings.gp", "played", PASSES },
    { "guitarpro7/simile-mark.gp", "played", "a simile bar plays the bar before it, whose repeat its sign shows; "
                                             "alphaTab plays the notes the file keeps under the sign" },
    { "guitarpro7/slides.gp", "played", SLIDE },
    { "guitarpro7/strokes.gp", "played", STROKE },
    { "guitarpro8/canon-audio-track.gp", "played", OVERFULL },
    { "guitarpro8/faulty.gp", "frets", TIEDHARMONIC },
    { "guitarpro8/faulty.gp", "harmonic kinds", TIEDHARMONIC },
    { "guitarpro8/faulty.gp", "played", SLIDE },
    { "visual/full-song.gp", "played", GRACE "; " STROKE "; " SLIDE },
    { "visual/full-song.gpx", "frets", GPXDRUMS },
    { "visual/full-song.gpx", "played", GRACE "; " STROKE "; " SLIDE "; " GPXDRUMS },
    { "visual/notation-legend.gp", "played", GRACE "; " STROKE "; " SLIDE "; " OVERFULL "; " TREMOLO "; the "
                                            "master bars' triplet feel is not read: bars 76 to 78 play straight; "
                                            "alphaTab swings them" },
    { "visual/multivoice-rhythm.gp", "played", OVERFULL " (bar 2, by a 32nd)" },
    { "visual/numbered.gp", "played", GRACE "; " SLIDE "; " OVERFULL },
    { "visual/tuplets.gp", "played", OVERFULL },
};

// (part, pitch, onset in ticks of 960 to the quarter)
using Played = std::tuple<int, int, int>;
// (part, bar, grace, sounding pitch, string counted from the highest, fret), -1 on a drum staff
using Fretted = std::tuple<int, int, int, int, int, int>;
// (part, bar, grace, string, fret): where the tablature shows a note
using Place = std::tuple<int, int, int, int, int>;
// (part, bar, grace, string, fret, kind, sounding pitch) of a harmonic, its
// kind as alphaTab numbers them: 1 natural, 2 artificial, 3 pinch, 4 tapped,
// 5 semi, 6 feedback
using Harmonic = std::tuple<int, int, int, int, int, int, int>;
// (part, bar, grace, string, fret, octaves, written pitch) of a note under an
// ottava: 1 for 8va, -1 for 8vb, 2 and -2 for 15ma and 15mb; the pitch it is
// written at in concert pitch, the octaves of the ottava away from the one
// it sounds
using Ottavaed = std::tuple<int, int, int, int, int, int, int>;
// (part, bar, onset in the bar in ticks of 960 to the quarter, points as
// "time,pitch ..." with times 0 to 60 and pitches in hundredths of a tone,
// the amounts printed) of a whammy bar
using Whammy = std::tuple<int, int, int, QString, QString>;
// (part, bar, onset in the bar, name) of a chord name
using ChordName = std::tuple<int, int, int, QString>;

struct Reading {
    QString error;
    QString title;
    int tempo = 0;
    int bars = 0;
    bool repeats = false;
    std::vector<int> notes;    // per part
    std::vector<int> graces;   // per part
    std::multiset<Fretted> fretted;
    // every note's place but that of the note an artificial harmonic adds
    // over its stopped note, and the places of the artificial harmonics
    std::multiset<Place> places;
    std::multiset<Place> artificial;
    std::multiset<Harmonic> harmonics;
    std::multiset<Ottavaed> ottavas;
    std::multiset<Played> played;
    std::multiset<Whammy> whammies;
    std::multiset<ChordName> chordNames;
};

// A curve's points as the comparison writes them: a point that repeats the
// one before adds nothing.
QString pointsText(const std::vector<std::pair<int, int>>& points)
{
    QStringList l;
    std::pair<int, int> last { -1, 0 };
    for (const auto& p : points) {
        if (p != last) {
            l << QString("%1,%2").arg(p.first).arg(p.second);
        }
        last = p;
    }
    return l.join(' ');
}

// The amounts a guitarist reads on a whammy bar of these points (pitches in
// hundredths of a tone): each dive or pull where the curve reaches it, in
// tones with a sign; a hold once.
QString amountsText(const std::vector<std::pair<int, int>>& points)
{
    static const char* const parts[] = { "", "1/4", "1/2", "3/4" };
    QStringList l;
    for (size_t i = 0; i < points.size(); ++i) {
        const int pitch = points[i].second;
        if (pitch == 0 || (i > 0 && points[i - 1].second == pitch)) {
            continue;
        }
        // in quarter tones
        const int q = std::abs(pitch) / 25;
        const QString whole = q >= 4 ? QString::number(q / 4) : QString();
        const QString part = parts[q % 4];
        l << (pitch < 0 ? "-" : "+") + (whole.isEmpty() || part.isEmpty() ? whole + part : whole + " " + part)
                 + (pitch % 25 ? "?" : "");
    }
    return l.join(' ');
}

Reading peerReading(const QJsonObject& o)
{
    Reading r;
    r.error = o.value("error").toString();
    r.title = o.value("title").toString();
    r.tempo = o.value("tempo").toInt();
    r.bars = o.value("bars").toInt();
    r.repeats = o.value("repeats").toBool();
    for (const QJsonValue t : o.value("tracks").toArray()) {
        int notes = 0;
        int graces = 0;
        for (const QJsonValue s : t.toObject().value("staves").toArray()) {
            notes += s.toObject().value("notes").toInt();
            graces += s.toObject().value("graces").toInt();
            for (const QJsonValue w : s.toObject().value("whammy").toArray()) {
                const QJsonArray a = w.toArray();
                // alphaTab's values are quarter tones
                std::vector<std::pair<int, int>> points;
                for (const QJsonValue p : a.at(2).toArray()) {
                    points.emplace_back(qRound(p.toArray().at(0).toDouble()), p.toArray().at(1).toInt() * 25);
                }
                r.whammies.emplace(int(r.notes.size()), a.at(0).toInt(), a.at(1).toInt(), pointsText(points),
                                   amountsText(points));
            }
            for (const QJsonValue n : s.toObject().value("fretted").toArray()) {
                const QJsonArray a = n.toArray();
                r.fretted.emplace(int(r.notes.size()), a.at(0).toInt(), a.at(1).toInt(), a.at(2).toInt(),
                                  a.at(3).toInt(), a.at(4).toInt());
                const Place place(int(r.notes.size()), a.at(0).toInt(), a.at(1).toInt(), a.at(3).toInt(),
                                  a.at(4).toInt());
                r.places.insert(place);
                if (a.at(5).toInt() == 2) {
                    r.artificial.insert(place);
                }
                if (a.at(5).toInt() != 0) {
                    r.harmonics.emplace(int(r.notes.size()), a.at(0).toInt(), a.at(1).toInt(), a.at(3).toInt(),
                                        a.at(4).toInt(), a.at(5).toInt(), a.at(2).toInt());
                }
                if (a.at(6).toInt() != 0) {
                    r.ottavas.emplace(int(r.notes.size()), a.at(0).toInt(), a.at(1).toInt(), a.at(3).toInt(),
                                      a.at(4).toInt(), a.at(6).toInt(), a.at(7).toInt());
                }
            }
        }
        r.notes.push_back(notes);
        r.graces.push_back(graces);
    }
    for (const QJsonValue p : o.value("played").toArray()) {
        const QJsonArray a = p.toArray();
        r.played.emplace(a.at(0).toInt(), a.at(1).toInt(), a.at(2).toInt());
    }
    for (const QJsonValue c : o.value("chords").toArray()) {
        const QJsonArray a = c.toArray();
        r.chordNames.emplace(a.at(0).toInt(), a.at(4).toInt(), a.at(5).toInt(), a.at(2).toString());
    }
    return r;
}

QString frameTitle(MasterScore* score)
{
    MeasureBase* first = score->first();
    if (!first || first->type() != ElementType::VBOX) {
        return QString();
    }
    for (Element* e : first->el()) {
        if (e->type() == ElementType::TEXT && static_cast<Text*>(e)->tid() == Tid::TITLE) {
            return static_cast<Text*>(e)->plainText();
        }
    }
    return QString();
}

bool trilled(const Chord* c)
{
    for (const Articulation* a : c->articulations()) {
        if (a->symId() == SymId::ornamentTrill) {
            return true;
        }
    }
    const int tick = c->tick().ticks();
    for (const auto& i : c->score()->spannerMap().findOverlapping(tick, tick + c->actualTicks().ticks() - 1)) {
        if (i.value->type() == ElementType::TRILL && i.value->track() == c->track()) {
            return true;
        }
    }
    return false;
}

// Whether the note is labelled as an artificial harmonic, as the readers of
// versions 4 and 5 and of the later files label one.
bool artificialLabel(const Note* n)
{
    for (const Element* e : n->el()) {
        if (e->type() == ElementType::TEXT) {
            const QString t = static_cast<const Text*>(e)->plainText();
            if (t == "A.H." || t == "Artificial") {
                return true;
            }
        }
    }
    return false;
}

// The kind of harmonic a note sounds, numbered as alphaTab numbers them, by
// its diamond head and the label the readers give it; 0 for none.
int harmonicKind(const Note* n)
{
    if (n->headGroup() != NoteHead::Group::HEAD_DIAMOND) {
        return 0;
    }
    static const std::map<QString, int> kinds {
        { "A.H.", 2 }, { "Artificial", 2 }, { "P.H.", 3 }, { "Pinch", 3 }, { "T.H.", 4 },
        { "Tap", 4 },  { "S.H.", 5 },       { "Semi", 5 }, { "Fdbk.", 6 }, { "Feedback", 6 },
    };
    for (const Element* e : n->el()) {
        if (e->type() == ElementType::TEXT) {
            const auto k = kinds.find(static_cast<const Text*>(e)->plainText());
            if (k != kinds.end()) {
                return k->second;
            }
        }
    }
    return 1;
}

Reading ourReading(MasterScore* score)
{
    Reading r;
    r.title = frameTitle(score);
    r.tempo = qRound(score->tempomap()->tempo(0) * 60.0);
    r.bars = score->nmeasures();
    const QList<Part*>& parts = score->parts();
    r.notes.assign(size_t(parts.size()), 0);
    r.graces.assign(size_t(parts.size()), 0);
    std::map<const Measure*, int> bars;
    for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure()) {
        bars.emplace(m, int(bars.size()));
    }
    auto fretted = [&](const Chord* c, int part, int bar, bool grace) {
        const bool drums = c->staff()->isDrumStaff(c->tick());
        for (const Note* n : c->notes()) {
            r.fretted.emplace(part, bar, grace ? 1 : 0, n->ppitch(), drums ? -1 : n->string(), drums ? -1 : n->fret());
            if (drums) {
                r.places.emplace(part, bar, grace ? 1 : 0, -1, -1);
                continue;
            }
            if (const int kind = harmonicKind(n)) {
                r.harmonics.emplace(part, bar, grace ? 1 : 0, n->string(), n->fret(), kind, n->ppitch());
            }
            if (const int shift = c->staff()->pitchOffset(c->tick())) {
                r.ottavas.emplace(part, bar, grace ? 1 : 0, n->string(), n->fret(), shift / 12, n->pitch());
            }
            // a harmonic over a lower note of its string: the note it stops
            const Note* stopped = nullptr;
            for (const Note* o : c->notes()) {
                if (n->headGroup() == NoteHead::Group::HEAD_DIAMOND && o != n && o->string() == n->string()
                    && o->pitch() < n->pitch()) {
                    stopped = o;
                }
            }
            if (!stopped) {
                r.places.emplace(part, bar, grace ? 1 : 0, n->string(), n->fret());
            }
            if (stopped || artificialLabel(n)) {
                const Note* at = stopped ? stopped : n;
                r.artificial.emplace(part, bar, grace ? 1 : 0, at->string(), at->fret());
            }
        }
    };
    for (Segment* s = score->firstSegment(SegmentType::ChordRest); s; s = s->next1(SegmentType::ChordRest)) {
        for (int track = 0; track < score->ntracks(); ++track) {
            Element* e = s->element(track);
            if (!e || e->type() != ElementType::CHORD) {
                continue;
            }
            Chord* c = static_cast<Chord*>(e);
            const int part = parts.indexOf(c->part());
            const int bar = bars.at(s->measure());
            for (const Element* a : s->annotations()) {
                if (a->type() != ElementType::TREMOLO_BAR || a->track() != track) {
                    continue;
                }
                const TremoloBar* t = static_cast<const TremoloBar*>(a);
                std::vector<std::pair<int, int>> points;
                for (const PitchValue& p : t->points()) {
                    points.emplace_back(p.time, p.pitch);
                }
                r.whammies.emplace(part, bar, s->rtick().ticks() * 960 / Canzo::division, pointsText(points),
                                   t->amounts().join(' '));
            }
            r.notes[size_t(part)] += int(c->notes().size());
            fretted(c, part, bar, false);
            for (Chord* g : c->graceNotes()) {
                r.graces[size_t(part)] += int(g->notes().size());
                fretted(g, part, bar, true);
            }
        }
    }
    // the chord names, alone or over their diagrams
    for (Segment* s = score->firstSegment(SegmentType::ChordRest); s; s = s->next1(SegmentType::ChordRest)) {
        for (Element* a : s->annotations()) {
            Harmony* h = a->type() == ElementType::HARMONY ? static_cast<Harmony*>(a)
                         : a->type() == ElementType::FRET_DIAGRAM ? static_cast<FretDiagram*>(a)->harmony()
                         : nullptr;
            if (h) {
                r.chordNames.emplace(parts.indexOf(a->part()), bars.at(s->measure()),
                                     s->rtick().ticks() * 960 / Canzo::division, h->harmonyName());
            }
        }
    }
    EventMap events;
    score->renderMidi(&events, false, true, SynthesizerState::defaultState());
    // the notes themselves: not the other pitches a glissando or an ornament
    // sounds, and a trilled note once, where it starts (the peer's trills are
    // taken out for it too)
    std::map<const Note*, int> trillStarts;
    for (const auto& i : events) {
        const NPlayEvent& e = i.second;
        if (e.type() != ME_NOTEON || e.velo() <= 0 || !e.note() || e.pitch() != e.note()->ppitch()) {
            continue;
        }
        const int onset = i.first * 960 / Canzo::division;
        const Chord* c = e.note()->chord();
        if (trilled(c)) {
            const auto start = trillStarts.find(e.note());
            if (start != trillStarts.end() && onset - start->second < c->actualTicks().ticks() * 960 / Canzo::division) {
                continue;
            }
            trillStarts[e.note()] = onset;
        }
        r.played.emplace(parts.indexOf(e.note()->part()), e.pitch(), onset);
    }
    return r;
}

// What only a holds and what only b holds, each said by list.
template <typename T, typename List>
QString describeDifferences(const std::multiset<T>& a, const std::multiset<T>& b, List list)
{
    std::vector<T> onlyA;
    std::vector<T> onlyB;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(onlyA));
    std::set_difference(b.begin(), b.end(), a.begin(), a.end(), std::back_inserter(onlyB));
    return QString("ours only (%1): %2; alphaTab only (%3): %4")
        .arg(onlyA.size()).arg(list(onlyA)).arg(onlyB.size()).arg(list(onlyB));
}

QString describePlaces(const std::multiset<Place>& a, const std::multiset<Place>& b)
{
    // part:bar (1 the first, g a grace note):string/fret
    auto list = [](const std::vector<Place>& l) {
        QStringList s;
        for (size_t i = 0; i < l.size() && i < 6; ++i) {
            s << QString("%1:%2%3:%4/%5").arg(std::get<0>(l[i])).arg(std::get<1>(l[i]) + 1)
                     .arg(std::get<2>(l[i]) ? "g" : "").arg(std::get<3>(l[i])).arg(std::get<4>(l[i]));
        }
        return s.join(' ') + (l.size() > 6 ? " ..." : "");
    };
    return describeDifferences(a, b, list);
}

QString describeFretted(const std::multiset<Fretted>& a, const std::multiset<Fretted>& b)
{
    // part:bar (1 the first, g a grace note):pitch@string/fret
    auto list = [](const std::vector<Fretted>& l) {
        QStringList s;
        for (size_t i = 0; i < l.size() && i < 6; ++i) {
            s << QString("%1:%2%3:%4@%5/%6").arg(std::get<0>(l[i])).arg(std::get<1>(l[i]) + 1)
                     .arg(std::get<2>(l[i]) ? "g" : "").arg(std::get<3>(l[i])).arg(std::get<4>(l[i]))
                     .arg(std::get<5>(l[i]));
        }
        return s.join(' ') + (l.size() > 6 ? " ..." : "");
    };
    return describeDifferences(a, b, list);
}

// part:bar (1 the first, g a grace note):string/fret followed by what the
// tuple holds after them (a harmonic's kind and pitch, an ottava's octaves
// and the written pitch)
template <typename T>
QString describeMarked(const std::multiset<T>& a, const std::multiset<T>& b)
{
    auto list = [](const std::vector<T>& l) {
        QStringList s;
        for (size_t i = 0; i < l.size() && i < 6; ++i) {
            s << QString("%1:%2%3:%4/%5 %6 %7").arg(std::get<0>(l[i])).arg(std::get<1>(l[i]) + 1)
                     .arg(std::get<2>(l[i]) ? "g" : "").arg(std::get<3>(l[i])).arg(std::get<4>(l[i]))
                     .arg(std::get<5>(l[i])).arg(std::get<6>(l[i]));
        }
        return s.join(' ') + (l.size() > 6 ? " ..." : "");
    };
    return describeDifferences(a, b, list);
}

// part:bar (1 the first)@onset in the bar: what the tuple holds after them
// (a whammy bar's points and amounts, a chord's name)
template <typename T>
QString describeAtOnsets(const std::multiset<T>& a, const std::multiset<T>& b)
{
    auto list = [](const std::vector<T>& l) {
        QStringList s;
        for (size_t i = 0; i < l.size() && i < 6; ++i) {
            QStringList rest;
            std::apply([&](int part, int bar, int onset, const auto&... more) {
                s << QString("%1:%2@%3").arg(part).arg(bar + 1).arg(onset);
                (rest << ... << ("\"" + more + "\""));
            }, l[i]);
            s.last() += " " + rest.join(' ');
        }
        return s.join("; ") + (l.size() > 6 ? " ..." : "");
    };
    return describeDifferences(a, b, list);
}

// How many of b's are in a.
template <typename T>
int common(const std::multiset<T>& a, const std::multiset<T>& b)
{
    std::vector<T> both;
    std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(both));
    return int(both.size());
}

// The notes of a only and of b only; a note of each whose onsets lie less
// than a tick of the engine's apart (its 480 to the quarter against alphaTab's
// 960: 4694 for 4693 1/3) is the same note.
std::pair<std::vector<Played>, std::vector<Played>> playedOnly(const std::multiset<Played>& a,
                                                               const std::multiset<Played>& b)
{
    std::vector<Played> onlyA;
    std::vector<Played> onlyB;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(onlyA));
    std::set_difference(b.begin(), b.end(), a.begin(), a.end(), std::back_inserter(onlyB));
    const int tick = 960 / Canzo::division;
    std::vector<Played> restA;
    for (const Played& p : onlyA) {
        auto near = std::find_if(onlyB.begin(), onlyB.end(), [&](const Played& q) {
            return std::get<0>(p) == std::get<0>(q) && std::get<1>(p) == std::get<1>(q)
                   && std::abs(std::get<2>(p) - std::get<2>(q)) <= tick;
        });
        if (near == onlyB.end()) {
            restA.push_back(p);
        } else {
            onlyB.erase(near);
        }
    }
    return { restA, onlyB };
}

QString describePlayed(const std::multiset<Played>& a, const std::multiset<Played>& b)
{
    const auto only = playedOnly(a, b);
    const std::vector<Played>& onlyA = only.first;
    const std::vector<Played>& onlyB = only.second;
    auto list = [](const std::vector<Played>& l) {
        QStringList s;
        for (size_t i = 0; i < l.size() && i < 6; ++i) {
            s << QString("%1:%2@%3").arg(std::get<0>(l[i])).arg(std::get<1>(l[i])).arg(std::get<2>(l[i]));
        }
        return s.join(' ') + (l.size() > 6 ? " ..." : "");
    };
    return QString("%1 played of %2; ours only (%3): %4; alphaTab only (%5): %6")
        .arg(a.size()).arg(b.size()).arg(onlyA.size()).arg(list(onlyA)).arg(onlyB.size()).arg(list(onlyB));
}

// What differs between our reading and alphaTab's: (what, how).
std::map<QString, QString> differences(const Reading& ours, const Reading& peer)
{
    std::map<QString, QString> d;
    auto vec = [](const std::vector<int>& v) {
        QStringList s;
        for (int i : v) {
            s << QString::number(i);
        }
        return s.join(',');
    };
    if (ours.title != peer.title) {
        d["title"] = QString("\"%1\" / \"%2\"").arg(ours.title, peer.title);
    }
    if (ours.tempo != peer.tempo) {
        d["tempo"] = QString("%1 / %2").arg(ours.tempo).arg(peer.tempo);
    }
    if (ours.notes.size() != peer.notes.size()) {
        d["tracks"] = QString("%1 / %2").arg(ours.notes.size()).arg(peer.notes.size());
    }
    if (ours.bars != peer.bars) {
        d["bars"] = QString("%1 / %2").arg(ours.bars).arg(peer.bars);
    }
    if (ours.notes != peer.notes) {
        d["notes"] = QString("%1 / %2").arg(vec(ours.notes), vec(peer.notes));
    }
    if (ours.graces != peer.graces) {
        d["graces"] = QString("%1 / %2").arg(vec(ours.graces), vec(peer.graces));
    }
    if (ours.fretted != peer.fretted) {
        d["frets"] = describeFretted(ours.fretted, peer.fretted);
    }
    // strings and frets alone, where the pitches a harmonic sounds differ
    if (ours.places != peer.places) {
        d["places"] = describePlaces(ours.places, peer.places);
    }
    if (ours.artificial != peer.artificial) {
        d["harmonics"] = describePlaces(ours.artificial, peer.artificial);
    }
    if (ours.harmonics != peer.harmonics) {
        d["harmonic kinds"] = describeMarked(ours.harmonics, peer.harmonics);
    }
    if (ours.ottavas != peer.ottavas) {
        d["ottavas"] = describeMarked(ours.ottavas, peer.ottavas);
    }
    if (ours.whammies != peer.whammies) {
        d["whammy bars"] = describeAtOnsets(ours.whammies, peer.whammies);
    }
    if (ours.chordNames != peer.chordNames) {
        d["chord names"] = describeAtOnsets(ours.chordNames, peer.chordNames);
    }
    const auto playedApart = playedOnly(ours.played, peer.played);
    if (!playedApart.first.empty() || !playedApart.second.empty()) {
        d["played"] = describePlayed(ours.played, peer.played);
    }
    return d;
}

class GpAlphaTab : public GpImportFixture
{
protected:
    // alphaTab's reading of every file, by path; empty with a reason in
    // skipReason when node or the package is missing.
    std::map<QString, QJsonObject> peerReadings(const QStringList& files, QString* skipReason)
    {
        std::map<QString, QJsonObject> readings;
        for (const QJsonObject& o :
             CvTest::nodePeerReadings("guitarpro/alphatab.js", "@coderline/alphatab", files, skipReason)) {
            readings[o.value("file").toString()] = o;
        }
        return readings;
    }
};

TEST_F(GpAlphaTab, CorpusAgreesWithAlphaTab)
{
    const QDir corpus(GUITARPRO_CORPUS_DIR);
    QStringList files;
    for (QDirIterator it(corpus.path(), { "*.gp*", "*.gtp", "*.ptb" }, QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();) {
        files << it.next();
    }
    files.sort();
    if (files.isEmpty()) {
        GTEST_SKIP() << "no files in " << qPrintable(corpus.path());
    }
    QString skipReason;
    const std::map<QString, QJsonObject> peer = peerReadings(files, &skipReason);
    if (!skipReason.isEmpty()) {
        GTEST_SKIP() << qPrintable(skipReason);
    }

    std::set<std::pair<QString, QString>> seen;
    int alike = 0;
    int sameNotes = 0;
    // alphaTab's harmonics and notes under ottavas, and how many of them we read alike
    int harmonics = 0;
    int harmonicsAlike = 0;
    int ottavaNotes = 0;
    int ottavaNotesAlike = 0;
    // its whammy bars and chord names, and how many of them we read alike
    int whammies = 0;
    int whammiesAlike = 0;
    int chordNames = 0;
    int chordNamesAlike = 0;
    for (const QString& path : files) {
        const QString name = corpus.relativeFilePath(path);
        SCOPED_TRACE(qPrintable(name));
        ASSERT_TRUE(peer.count(path)) << "alphaTab gave no reading";
        const Reading theirs = peerReading(peer.at(path));
        std::map<QString, QString> diff;
        if (import(path) != ScoreFileError::NoError) {
            diff["read"] = Canzo::lastError;
        } else {
            score->connectTies(false);
            score->rebuildMidiMapping();
            // as opening lays them out: the part scores' tablature places the notes on strings
            for (Score* s : score->scoreList()) {
                s->doLayout();
            }
            const Reading ours = ourReading(score.get());
            diff = differences(ours, theirs);
            harmonicsAlike += common(ours.harmonics, theirs.harmonics);
            ottavaNotesAlike += common(ours.ottavas, theirs.ottavas);
            whammiesAlike += common(ours.whammies, theirs.whammies);
            chordNamesAlike += common(ours.chordNames, theirs.chordNames);
        }
        harmonics += int(theirs.harmonics.size());
        ottavaNotes += int(theirs.ottavas.size());
        whammies += int(theirs.whammies.size());
        chordNames += int(theirs.chordNames.size());
        if (!theirs.error.isEmpty()) {
            diff["peer"] = theirs.error;
        }
        alike += diff.empty() ? 1 : 0;
        sameNotes += diff.count("frets") || diff.count("notes") || diff.count("read") ? 0 : 1;
        for (const auto& d : diff) {
            bool known = false;
            for (const KnownDifference& k : knownDifferences) {
                known = known || (name == k.file && d.first == k.what);
            }
            if (known) {
                seen.emplace(name, d.first);
            } else {
                ADD_FAILURE() << qPrintable(name) << " " << qPrintable(d.first) << ": ours / alphaTab "
                              << qPrintable(d.second);
            }
        }
    }
    for (const KnownDifference& k : knownDifferences) {
        if (*k.file && !seen.count({ k.file, k.what })) {
            ADD_FAILURE() << k.file << " " << k.what << " no longer differs: the table says \"" << k.reason << "\"";
        }
    }
    // the files that still differ, with the reason
    std::cout << files.size() << " files: " << sameNotes << " with every note's bar, pitch, string and fret alike, "
              << alike << " alike in everything compared; of alphaTab's " << harmonics << " harmonics "
              << harmonicsAlike << " alike in kind, place and sounding pitch, of its " << ottavaNotes
              << " notes under ottavas " << ottavaNotesAlike << " alike in octaves, place and written pitch, of its "
              << whammies << " whammy bars " << whammiesAlike << " alike in place, points and amounts, of its "
              << chordNames << " chord names " << chordNamesAlike << " alike in place and name; the others differ "
              << "so:\n";
    for (const KnownDifference& k : knownDifferences) {
        std::cout << "  " << k.file << " " << k.what << ": " << k.reason << "\n";
    }
}

// Guitar Pro 7 files alphaTab's exporter writes (without the comment Guitar
// Pro puts before the master bars): scores of three and a hundred bars made
// for the test, and two shared files read and written again by alphaTab,
// open with every bar and note that alphaTab reads in them.
TEST_F(GpAlphaTab, FilesAlphaTabWritesOpenWhole)
{
    const QDir corpus(GUITARPRO_CORPUS_DIR);
    QString skipReason;
    QStringList written;
    for (const QJsonObject& o : CvTest::nodePeerReadings(
             "guitarpro/alphatabexport.js", "@coderline/alphatab",
             { dir.path(), corpus.filePath("guitarpro7/chords.gp"), corpus.filePath("guitarpro7/beat-lyrics.gp") },
             &skipReason)) {
        written << o.value("file").toString();
    }
    if (!skipReason.isEmpty()) {
        GTEST_SKIP() << qPrintable(skipReason);
    }
    ASSERT_EQ(written.size(), 4);
    const std::map<QString, QJsonObject> peer = peerReadings(written, &skipReason);
    ASSERT_TRUE(skipReason.isEmpty()) << qPrintable(skipReason);
    // bars alphaTab reads in the files it wrote
    const std::map<QString, int> bars { { "three.gp", 3 }, { "hundred.gp", 100 }, { "chords-again.gp", 5 },
                                        { "beat-lyrics-again.gp", 2 } };
    for (const QString& path : written) {
        const QString name = QFileInfo(path).fileName();
        SCOPED_TRACE(qPrintable(name));
        ASSERT_TRUE(peer.count(path)) << "alphaTab gave no reading";
        const Reading theirs = peerReading(peer.at(path));
        ASSERT_EQ(theirs.bars, bars.at(name));
        ASSERT_EQ(import(path), ScoreFileError::NoError) << qPrintable(Canzo::lastError);
        score->connectTies(false);
        score->rebuildMidiMapping();
        for (Score* s : score->scoreList()) {
            s->doLayout();
        }
        const Reading ours = ourReading(score.get());
        EXPECT_EQ(ours.bars, theirs.bars);
        for (const auto& d : differences(ours, theirs)) {
            ADD_FAILURE() << qPrintable(d.first) << ": ours / alphaTab " << qPrintable(d.second);
        }
    }
}

// A version 5 artificial harmonic is one note, on the string and fret the
// file gives, that sounds the pitch alphaTab sounds for it, in the same bar.
TEST_F(GpAlphaTab, ArtificialHarmonicsSoundFromTheirStringAndFret)
{
    const QDir corpus(GUITARPRO_CORPUS_DIR);
    QStringList files;
    for (QDirIterator it(corpus.path(), { "*.gp5" }, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        files << it.next();
    }
    files.sort();
    if (files.isEmpty()) {
        GTEST_SKIP() << "no files in " << qPrintable(corpus.path());
    }
    QString skipReason;
    const std::map<QString, QJsonObject> peer = peerReadings(files, &skipReason);
    if (!skipReason.isEmpty()) {
        GTEST_SKIP() << qPrintable(skipReason);
    }
    int harmonics = 0;
    for (const QString& path : files) {
        SCOPED_TRACE(qPrintable(corpus.relativeFilePath(path)));
        ASSERT_TRUE(peer.count(path)) << "alphaTab gave no reading";
        const Reading theirs = peerReading(peer.at(path));
        ASSERT_EQ(import(path), ScoreFileError::NoError);
        const QList<Part*>& parts = score->parts();
        int bar = 0;
        for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure(), ++bar) {
            for (Segment* s = m->first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
                for (int track = 0; track < score->ntracks(); ++track) {
                    Element* e = s->element(track);
                    if (!e || e->type() != ElementType::CHORD) {
                        continue;
                    }
                    const Chord* c = static_cast<Chord*>(e);
                    for (const Note* h : c->notes()) {
                        if (!artificialLabel(h)) {
                            continue;
                        }
                        ++harmonics;
                        EXPECT_EQ(h->headGroup(), NoteHead::Group::HEAD_DIAMOND) << "bar " << bar + 1;
                        for (const Note* n : c->notes()) {
                            EXPECT_TRUE(n == h || n->string() != h->string()) << "bar " << bar + 1 << ": a second note";
                        }
                        const Fretted sounded(parts.indexOf(c->part()), bar, 0, h->ppitch(), h->string(), h->fret());
                        EXPECT_TRUE(theirs.fretted.count(sounded))
                            << "bar " << bar + 1 << ": " << h->ppitch() << " on string " << h->string() << " at fret "
                            << h->fret();
                    }
                }
            }
        }
    }
    EXPECT_GE(harmonics, 9);
}

}  // namespace tst_gpalphatab
