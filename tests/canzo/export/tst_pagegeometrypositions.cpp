// Where marks land on exported pages of realistic scores, beside the notes
// they belong to: beams on their stems, slurs and ties at their notes,
// hairpins, voltas and lyric lines, dynamics at the staff's size,
// cross-staff beams between the staves, staccatos and tuplet numbers, and
// grace notes on their staff.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "pagegeometryfixture.h"
#include "notes/beam.h"
#include "marks/articulation.h"
#include "notes/chord.h"
#include "marks/dynamic.h"
#include "text/lyrics.h"
#include "spanners/lyricsline.h"
#include "model/masterscore.h"
#include "notes/note.h"
#include "symbols/scorefont.h"
#include "spanners/spanner.h"
#include "notes/stem.h"
#include "model/system.h"
#include "spanners/tie.h"
#include "notes/tuplet.h"

namespace tst_pagegeometry {

// The staff lines an element belongs to on the page, or none.
const StaffBand* bandOf(const ExportedPage& ep, const Element* e)
{
    const int s = ep.page->systems().indexOf(const_cast<System*>(systemOf(e)));
    // A system that isn't found must be ruled out first. value(s) gives an empty list for an index
    // past the end, so a system without known staves also ends in null, as does a staff index
    // beyond the list.
    if (s < 0 || e->staffIdx() >= ep.staves.value(s).size()) {
        return nullptr;
    }
    // Points into the page's own list, so it is good only as long as the page is.
    return &ep.staves[s][e->staffIdx()];
}

// How far a point lies from a box, 0 inside it.
double distance(const QPointF& p, const QRectF& r)
{
    // At most one of the two differences is positive, and neither is when the point is level with
    // the box. For a box of 10..20 both ways and the point (23, 6), dx is 3, dy is 4 and the
    // distance 5.
    const double dx = qMax(0.0, qMax(r.left() - p.x(), p.x() - r.right()));
    const double dy = qMax(0.0, qMax(r.top() - p.y(), p.y() - r.bottom()));
    return std::hypot(dx, dy);
}

// The drawn box of a chord's notes and stem; null when nothing is drawn.
QRectF chordBox(const ExportedPage& ep, const ChordRest* cr)
{
    QRectF box;
    auto add = [&](const Element* e) {
        // The element may be null, as the stem of a chord without one, and one that isn't drawn on
        // this page adds nothing.
        if (const Drawn* d = e ? ep.of(e) : nullptr) {
            box = box.isNull() ? d->box : box.united(d->box);
        }
    };
    // A rest or a null pointer leaves the box null, which the slur check takes as a sign to skip
    // the slur.
    if (cr && cr->type() == ElementType::CHORD) {
        const Chord* c = static_cast<const Chord*>(cr);
        for (const Note* n : c->notes()) {
            add(n);
        }
        add(c->stem());
    }
    return box;
}

// The two ends of a slur or tie: the path starts at one and its first
// curve ends at the other.
std::pair<QPointF, QPointF> curveEnds(const ExportedPage& ep, const Drawn& d)
{
    // Points 1 and 2 are the control points of the first cubic curve, so its end is point 3. The
    // caller must have made sure that marks isn't empty; a path with fewer points gives (0, 0) for
    // the missing end.
    const QList<QPointF>& p = ep.marks.marks[d.marks.front()].points;
    return { p.value(0), p.value(3) };
}

using PositionCheck = std::function<int(const ExportedPage&, QStringList&)>;

// Like the other checks, it returns how many marks it could judge and appends a text for each
// misplaced one. Marks that can't be judged are left out of the number, and the test fails on a
// total of 0, so a check can't pass by skipping everything.
int beamsOnTheirStems(const ExportedPage& ep, QStringList& faults)
{
    int checked = 0;
    for (const Drawn& d : ep.drawn) {
        if (d.element->type() != ElementType::BEAM || d.marks.isEmpty()) {
            continue;
        }
        const Beam* beam = static_cast<const Beam*>(d.element);
        const StaffBand* band = bandOf(ep, beam);
        if (!band) {
            continue;
        }
        ++checked;
        const double tol = 0.5 * band->sp();
        for (const ChordRest* cr : beam->elements()) {
            // Rests under the beam and chords whose stem isn't drawn have no stem end to compare.
            const Drawn* stem = cr->type() == ElementType::CHORD ? ep.of(static_cast<const Chord*>(cr)->stem()) : nullptr;
            if (!stem) {
                continue;
            }
            const double x = stem->box.center().x();
            // With y growing downwards, the top of the box is the far end of an upward stem.
            const double y = beam->up() ? stem->box.top() : stem->box.bottom();
            // The stem's end is compared with the beam's whole box, not with its slanting line.
            // With a space of 10, a box of x 100..200 and y 50..60 accepts ends in x 95..205 and y
            // 45..65.
            if (x < d.box.left() - tol || x > d.box.right() + tol || y < d.box.top() - tol || y > d.box.bottom() + tol) {
                faults << QString("%1: its stem ends at x %2 y %3").arg(describe(beam, d.box)).arg(x).arg(y);
                // One fault for each beam is enough, and it keeps the number of faults comparable
                // with the number checked.
                break;
            }
        }
    }
    return checked;
}

// Slurs and ties drawn whole on one system: their ends at their chords.
int curvesAtTheirNotes(const ExportedPage& ep, QStringList& faults, ElementType type, double spaces)
{
    int checked = 0;
    for (const Drawn& d : ep.drawn) {
        if (d.element->type() != type || d.marks.isEmpty()
            || !static_cast<const SpannerSegment*>(d.element)->isSingleType()) {
            continue;
        }
        const SpannerSegment* seg = static_cast<const SpannerSegment*>(d.element);
        const StaffBand* band = bandOf(ep, seg);
        if (!band) {
            continue;
        }
        QRectF from, to;
        // A tie is measured to its two notes alone, but a slur to whole chords with their stems,
        // as it may end at either side of the chord.
        if (type == ElementType::TIE_SEGMENT) {
            const Tie* tie = static_cast<const Tie*>(seg->spanner());
            const Drawn* a = ep.of(tie->startNote());
            const Drawn* b = ep.of(tie->endNote());
            from = a ? a->box : QRectF();
            to = b ? b->box : QRectF();
        } else {
            Spanner* slur = seg->spanner();
            from = chordBox(ep, slur->startCR());
            to = chordBox(ep, slur->endCR());
        }
        // An end that isn't drawn on this page, or a slur that starts or ends on a rest, can't be
        // judged and isn't counted.
        if (from.isNull() || to.isNull()) {
            continue;
        }
        ++checked;
        const auto ends = curveEnds(ep, d);
        // The path may run in either direction, so its ends are put in order from left to right
        // before they are matched with the first and second note.
        const QPointF start = ends.first.x() <= ends.second.x() ? ends.first : ends.second;
        const QPointF end = ends.first.x() <= ends.second.x() ? ends.second : ends.first;
        const double sp = band->sp();
        // Nearness alone would accept a tie that starts before its first note or runs past its
        // second one. A tie must therefore start at or right of the first note's middle and end at
        // or left of the second's.
        const bool beside = type != ElementType::TIE_SEGMENT
                            || (start.x() >= from.center().x() && end.x() <= to.center().x());
        // The limit is in staff spaces: 1.5 with a space of 5 allows 7.5 units between an end and
        // its box.
        if (distance(start, from) > spaces * sp || distance(end, to) > spaces * sp || !beside) {
            faults << QString("%1: ends at (%2, %3) and (%4, %5), notes at x %6..%7 y %8..%9 and x %10..%11 y %12..%13")
                          .arg(describe(seg, d.box))
                          .arg(start.x(), 0, 'f', 1)
                          .arg(start.y(), 0, 'f', 1)
                          .arg(end.x(), 0, 'f', 1)
                          .arg(end.y(), 0, 'f', 1)
                          .arg(from.left(), 0, 'f', 1)
                          .arg(from.right(), 0, 'f', 1)
                          .arg(from.top(), 0, 'f', 1)
                          .arg(from.bottom(), 0, 'f', 1)
                          .arg(to.left(), 0, 'f', 1)
                          .arg(to.right(), 0, 'f', 1)
                          .arg(to.top(), 0, 'f', 1)
                          .arg(to.bottom(), 0, 'f', 1);
        }
    }
    return checked;
}

// Hairpins below their staff, level with a dynamic where they start.
int hairpinsBelow(const ExportedPage& ep, QStringList& faults)
{
    int checked = 0;
    for (const Drawn& d : ep.drawn) {
        if (d.element->type() != ElementType::HAIRPIN_SEGMENT || d.marks.isEmpty()) {
            continue;
        }
        const StaffBand* band = bandOf(ep, d.element);
        if (!band) {
            continue;
        }
        ++checked;
        const double sp = band->sp();
        // The upper edge of the hairpin may lie from 0 to 6 spaces under the bottom line. One
        // outside this range is reported once, and its dynamic is no longer compared.
        if (d.box.top() < band->bottom || d.box.top() > band->bottom + 6.0 * sp) {
            faults << QString("%1: not below the staff's bottom line at y %2").arg(describe(d.element, d.box)).arg(band->bottom);
            continue;
        }
        const Spanner* hairpin = static_cast<const SpannerSegment*>(d.element)->spanner();
        for (const Drawn& dyn : ep.drawn) {
            // A dynamic belongs to the hairpin when it has the same track and tick. Only a hairpin
            // that is whole on one system is compared, since the later segments of a broken one
            // aren't drawn next to the dynamic at its start.
            if (dyn.element->type() == ElementType::DYNAMIC && !dyn.marks.isEmpty()
                && dyn.element->track() == hairpin->track() && dyn.element->tick() == hairpin->tick()
                && static_cast<const SpannerSegment*>(d.element)->isSingleType()
                && qAbs(dyn.box.center().y() - d.box.center().y()) > 1.5 * sp) {
                faults << QString("%1: its dynamic at y %2..%3")
                              .arg(describe(d.element, d.box))
                              .arg(dyn.box.top())
                              .arg(dyn.box.bottom());
            }
        }
    }
    return checked;
}

// The distance is taken from the first staff of the system, whichever staff the volta itself
// belongs to. Its lower edge may lie up to 8 spaces above the top line: for a line at y 200 and a
// space of 5, from 160 to 200.
int voltasAbove(const ExportedPage& ep, QStringList& faults)
{
    int checked = 0;
    for (const Drawn& d : ep.drawn) {
        if (d.element->type() != ElementType::VOLTA_SEGMENT || d.marks.isEmpty()) {
            continue;
        }
        const int s = ep.page->systems().indexOf(const_cast<System*>(systemOf(d.element)));
        if (s < 0 || ep.staves.value(s).isEmpty()) {
            continue;
        }
        ++checked;
        const StaffBand& top = ep.staves[s].front();
        if (d.box.bottom() > top.top || d.box.bottom() < top.top - 8.0 * top.sp()) {
            faults << QString("%1: not just above the top staff's line at y %2").arg(describe(d.element, d.box)).arg(top.top);
        }
    }
    return checked;
}

// Hyphens between their syllables, on their line; melisma lines after
// their syllable, at its foot.
int lyricLinesAtTheirSyllables(const ExportedPage& ep, QStringList& faults, bool melisma)
{
    int checked = 0;
    for (const Drawn& d : ep.drawn) {
        if (d.element->type() != ElementType::LYRICS_LINE_SEGMENT || d.marks.isEmpty()) {
            continue;
        }
        const LyricsLine* line = static_cast<const LyricsLineSegment*>(d.element)->lyricsLine();
        // The same loop serves hyphens and melisma lines. The other kind is passed over before
        // counting, so each row of the test fails when its own kind is missing.
        if (line->isEndMelisma() != melisma) {
            continue;
        }
        const Drawn* syllable = ep.of(line->lyrics());
        // Stays null when there is no next syllable or when it isn't drawn on this page; the
        // line's right end is then free.
        const Drawn* next = line->nextLyrics() ? ep.of(line->nextLyrics()) : nullptr;
        const StaffBand* band = bandOf(ep, d.element);
        if (!syllable || !band) {
            continue;
        }
        ++checked;
        const double sp = band->sp();
        const QRectF& s = syllable->box;
        // A melisma line must have its middle within half a space of the syllable's lower edge,
        // while a hyphen may lie anywhere between the syllable's upper and lower edges.
        const bool level = melisma ? qAbs(d.box.center().y() - s.bottom()) <= 0.5 * sp
                                   : d.box.center().y() > s.top() && d.box.center().y() < s.bottom();
        // The line may start at most a tenth of a space inside its syllable. The next syllable
        // limits a hyphen only when both stand on the same line of text: if this one is at y
        // 300..310 and the next starts at y 500, it is on a later system, and its x says nothing
        // about where the hyphen should end.
        const bool between = d.box.left() >= s.right() - 0.1 * sp
                             && (melisma || !next || next->box.top() > s.bottom() || d.box.right() <= next->box.left() + 0.1 * sp);
        if (!level || !between) {
            faults << QString("%1: syllable \"%2\" at x %3..%4 y %5..%6")
                          .arg(describe(d.element, d.box))
                          .arg(line->lyrics()->plainText())
                          .arg(s.left(), 0, 'f', 1)
                          .arg(s.right(), 0, 'f', 1)
                          .arg(s.top(), 0, 'f', 1)
                          .arg(s.bottom(), 0, 'f', 1);
        }
    }
    return checked;
}

// Each row pairs a fixture with one check, and the same fixture may serve several rows. A
// misplaced mark is only recorded, so the later rows still run.
TEST_F(PageGeometry, PositionsOfBeamsCurvesLinesAndLyrics)
{
    const struct {
        const char* fixture;
        const char* what;
        PositionCheck check;
    } rows[] = {
        { "piano", "beams on their stems' ends", beamsOnTheirStems },
        { "leadsheet", "beams on their stems' ends", beamsOnTheirStems },
        { "orchestra", "beams on their stems' ends", beamsOnTheirStems },
        { "piano", "slur ends within 1.5 spaces of their chords",
          [](const ExportedPage& ep, QStringList& f) { return curvesAtTheirNotes(ep, f, ElementType::SLUR_SEGMENT, 1.5); } },
        { "choir", "slur ends within 1.5 spaces of their chords",
          [](const ExportedPage& ep, QStringList& f) { return curvesAtTheirNotes(ep, f, ElementType::SLUR_SEGMENT, 1.5); } },
        { "quartet", "slur ends within 1.5 spaces of their chords",
          [](const ExportedPage& ep, QStringList& f) { return curvesAtTheirNotes(ep, f, ElementType::SLUR_SEGMENT, 1.5); } },
        { "piano", "tie ends beside their notes",
          [](const ExportedPage& ep, QStringList& f) { return curvesAtTheirNotes(ep, f, ElementType::TIE_SEGMENT, 1.0); } },
        { "piano", "hairpins below the staff, level with their dynamic", hairpinsBelow },
        { "quartet", "hairpins below the staff", hairpinsBelow },
        { "orchestra", "hairpins below the staff", hairpinsBelow },
        { "quartet", "voltas above the top staff", voltasAbove },
        { "choir", "hyphens on the line of their syllables",
          [](const ExportedPage& ep, QStringList& f) { return lyricLinesAtTheirSyllables(ep, f, false); } },
        { "choir", "melisma lines at the foot of their syllable",
          [](const ExportedPage& ep, QStringList& f) { return lyricLinesAtTheirSyllables(ep, f, true); } },
    };
    // Each fixture is loaded and exported once and then shared by its rows. The pages refer to
    // elements of the score, so no score is closed between the rows.
    QHash<QString, QList<ExportedPage>> exported;
    for (const auto& row : rows) {
        if (!exported.contains(row.fixture)) {
            MasterScore* score = load(row.fixture);
            ASSERT_NE(score, nullptr);
            exported.insert(row.fixture, exportSvg(score, row.fixture));
        }
        int checked = 0;
        QStringList faults;
        for (const ExportedPage& ep : exported.value(row.fixture)) {
            ASSERT_TRUE(ep.mapped);
            checked += row.check(ep, faults);
        }
        // A fixture without any mark of the kind would give no faults either, so finding none is a
        // failure of its own.
        EXPECT_GT(checked, 0) << row.fixture << ": none found for " << row.what;
        EXPECT_TRUE(faults.isEmpty()) << row.fixture << ", " << row.what << ": " << faults.size() << " of " << checked
                                      << " misplaced, first ones:\n"
                                      << qPrintable(faults.mid(0, 6).join("\n"));
    }
}

// The height of a dynamic's symbols in the score font at the staff's size,
// in spaces: their SMuFL boxes side by side.
double dynamicGlyphHeight(const Dynamic* d)
{
    // Maps the letters of a dynamic's type name to glyph names, so that "mf" becomes dynamicMezzo
    // and dynamicForte. at() throws for any other letter, so a type whose name contains one needs
    // a new entry here, or has to be kept out as the caller does with OTHER.
    static const std::map<QChar, const char*> letters = {
        { 'p', "dynamicPiano" },       { 'm', "dynamicMezzo" }, { 'f', "dynamicForte" }, { 's', "dynamicSforzando" },
        { 'r', "dynamicRinforzando" }, { 'z', "dynamicZ" },     { 'n', "dynamicNiente" },
    };
    std::vector<SymId> ids;
    for (const QChar c : QString(Dynamic::dynamicTypeName(d->dynamicType()))) {
        ids.push_back(Sym::name2id(letters.at(c)));
    }
    return d->score()->scoreFont()->bbox(ids, 1.0).height() / 25.0;
}

// Dynamics as tall as their glyphs at the staff's size, within a fifth.
int dynamicsAtTheStaffSize(const ExportedPage& ep, QStringList& faults, std::set<QString>& kinds)
{
    int checked = 0;
    for (const Drawn& d : ep.drawn) {
        if (d.element->type() != ElementType::DYNAMIC || d.marks.isEmpty()) {
            continue;
        }
        const Dynamic* dyn = static_cast<const Dynamic*>(d.element);
        const StaffBand* band = bandOf(ep, dyn);
        // A dynamic of type OTHER has no type name made up of these letters, so there is no glyph
        // height to compare it with.
        if (!band || dyn->dynamicType() == Dynamic::Type::OTHER) {
            continue;
        }
        ++checked;
        // Collected over all pages for the end of the test, which compares the kinds seen with a
        // fixed list.
        kinds.insert(Dynamic::dynamicTypeName(dyn->dynamicType()));
        // Dividing by the staff's own space makes the height comparable with the glyph's, whatever
        // the size of the staff.
        const double drawn = d.box.height() / band->sp();
        const double glyph = dynamicGlyphHeight(dyn);
        // The tolerance goes with the glyph: one 2 spaces tall may be drawn from 1.6 to 2.4 spaces
        // tall.
        if (std::abs(drawn - glyph) > 0.2 * glyph) {
            faults << QString("%1 \"%2\": %3 spaces tall, its glyph %4")
                          .arg(describe(dyn, d.box))
                          .arg(Dynamic::dynamicTypeName(dyn->dynamicType()))
                          .arg(drawn, 0, 'f', 2)
                          .arg(glyph, 0, 'f', 2);
        }
    }
    return checked;
}

// Cross-staff beams between their staves, every stem ending on the beam
// and none crossing the far staff.
int crossStaffBeamsBetweenTheStaves(const ExportedPage& ep, QStringList& faults)
{
    int checked = 0;
    for (const Drawn& d : ep.drawn) {
        if (d.element->type() != ElementType::BEAM || d.marks.isEmpty()) {
            continue;
        }
        const Beam* beam = static_cast<const Beam*>(d.element);
        const auto [upper, lower] = beamStaves(beam);
        const int s = ep.page->systems().indexOf(const_cast<System*>(systemOf(beam)));
        // Beams that stay on one staff are none of this check's concern and aren't counted, nor
        // are those whose lower staff has no lines known on the page.
        if (upper == lower || s < 0 || lower >= ep.staves.value(s).size()) {
            continue;
        }
        ++checked;
        const StaffBand& a = ep.staves[s][upper];
        const StaffBand& b = ep.staves[s][lower];
        const double sp = a.sp();
        // The whole box has to fit between the staves, not just its middle. When it doesn't, the
        // stems aren't looked at, as their faults would only follow from this one.
        if (d.box.top() < a.bottom || d.box.bottom() > b.top) {
            faults << QString("%1: not between the staves' lines at y %2 and %3").arg(describe(beam, d.box)).arg(a.bottom).arg(b.top);
            continue;
        }
        for (const ChordRest* cr : beam->elements()) {
            const Drawn* stem = cr->type() == ElementType::CHORD ? ep.of(static_cast<const Chord*>(cr)->stem()) : nullptr;
            if (!stem) {
                continue;
            }
            // The staff of the chord, not the beam's direction, tells which way its stem has to
            // run: down from the upper staff and up from the lower one.
            const bool onUpper = cr->vStaffIdx() == upper;
            // the stem's end away from its notes
            const double end = onUpper ? stem->box.bottom() : stem->box.top();
            const bool onBeam = end >= d.box.top() - 0.5 * sp && end <= d.box.bottom() + 0.5 * sp;
            // The half space of tolerance in onBeam would let a stem run past a beam that lies
            // close to the far staff. So reaching beyond that staff's nearest line is a fault of
            // its own.
            const bool crosses = onUpper ? stem->box.bottom() > b.top : stem->box.top() < a.bottom;
            if (!onBeam || crosses) {
                faults << QString("%1: the stem of the chord at tick %2 on staff %3 ends at y %4")
                              .arg(describe(beam, d.box))
                              .arg(cr->tick().ticks())
                              .arg(cr->vStaffIdx() + 1)
                              .arg(end, 0, 'f', 1);
                // Only the first faulty chord of a beam is reported, so that a beam counts as one
                // fault.
                break;
            }
        }
    }
    return checked;
}

// The outer edge of a drawn beam at x: the top of its highest line there for
// an up beam, the bottom of its lowest for a down beam; none off its lines.
std::optional<double> beamEdgeAt(const ExportedPage& ep, const Drawn& beam, double x, bool up)
{
    std::optional<double> edge;
    for (int k : beam.marks) {
        const QList<QPointF>& p = ep.marks.marks[k].points;
        // Only four-cornered marks are used, with the corners read as upper left, upper right,
        // lower right, lower left. The half unit at each side admits a stem right at the beam's
        // end. The last condition drops shapes without width, for which the division below would
        // be by zero.
        if (p.size() != 4 || x < p[0].x() - 0.5 || x > p[1].x() + 0.5 || p[1].x() <= p[0].x()) {
            continue;
        }
        // The share of the way from left to right: for an upper edge from (100, 50) to (200, 60)
        // and x 150 it is 0.5, which gives y 55. Just outside the corners it is a little below 0
        // or above 1, and the edge is simply prolonged.
        const double t = (x - p[0].x()) / (p[1].x() - p[0].x());
        const double y = up ? p[0].y() + t * (p[1].y() - p[0].y()) : p[3].y() + t * (p[2].y() - p[3].y());
        // Of several beam lines the outermost wins: the smallest y for an up beam, the largest for
        // a down beam.
        edge = !edge ? y : (up ? std::min(*edge, y) : std::max(*edge, y));
    }
    return edge;
}

// Staccatos of beamed chords next to their heads, or next to the beam at
// the stem's end on the stem side, within a space and clear of them.
int staccatosAtTheirNotes(const ExportedPage& ep, QStringList& faults)
{
    int checked = 0;
    for (const Drawn& d : ep.drawn) {
        if (d.element->type() != ElementType::ARTICULATION || d.marks.isEmpty()) {
            continue;
        }
        const Articulation* a = static_cast<const Articulation*>(d.element);
        // An articulation whose parent isn't a chord has neither heads nor a stem to be measured
        // from.
        const Chord* c = a->parent() && a->parent()->type() == ElementType::CHORD ? static_cast<const Chord*>(a->parent())
                                                                                : nullptr;
        const StaffBand* band = bandOf(ep, a);
        if (!c || !c->beam() || !a->isStaccato() || !band) {
            continue;
        }
        // The stem is kept out of this box, unlike in chordBox(), because on the side away from
        // the stem the distance counts from the heads alone.
        QRectF heads;
        for (const Note* n : c->notes()) {
            if (const Drawn* dn = ep.of(n)) {
                heads |= dn->box;
            }
        }
        const Drawn* stem = ep.of(c->stem());
        if (heads.isNull() || !stem) {
            continue;
        }
        ++checked;
        // The staccato is on the stem side when it points the same way as the stem, both up or
        // both down.
        const bool stemSide = a->up() == c->up();
        double end = a->up() ? stem->box.top() : stem->box.bottom();
        if (const Drawn* beam = stemSide ? ep.of(c->beam()) : nullptr) {
            // The beam's edge is taken at the stem's own x, since the box of a slanting beam would
            // reach too far at one of its ends. Where no beam line is found at that x, the end of
            // the stem stands.
            end = beamEdgeAt(ep, *beam, stem->box.center().x(), a->up()).value_or(end);
        }
        double gap;
        if (a->up()) {
            // The difference is taken so that a positive gap means clear space on either side and
            // a negative one an overlap. Heads with their top at 100 and a dot above them with its
            // bottom at 97 give 3.
            gap = (stemSide ? end : heads.top()) - d.box.bottom();
        } else {
            gap = d.box.top() - (stemSide ? end : heads.bottom());
        }
        if (gap < 0.0 || gap > band->sp()) {
            faults << QString("%1: %2 spaces from its %3").arg(describe(a, d.box)).arg(gap / band->sp(), 0, 'f', 2).arg(stemSide ? "stem's end" : "heads");
        }
    }
    return checked;
}

// Tuplet numbers clear of the staccatos of their notes by the style's
// minimum distance.
int tupletNumbersClearOfStaccatos(const ExportedPage& ep, QStringList& faults)
{
    int checked = 0;
    for (const Drawn& d : ep.drawn) {
        // The number is recognized by its parent being a tuplet, not by a type of its own.
        const Element* parent = d.element->parent();
        if (d.marks.isEmpty() || !parent || parent->type() != ElementType::TUPLET) {
            continue;
        }
        const Tuplet* t = static_cast<const Tuplet*>(parent);
        const StaffBand* band = bandOf(ep, t);
        if (!band) {
            continue;
        }
        // The style's value is in spaces, so it is multiplied by the space of the tuplet's staff
        // to get page units.
        const double md = t->score()->styleV(Sid::tupletMinDistance).value<Spatium>().val() * band->sp();
        for (const DurationElement* e : t->elements()) {
            // Only chords that are direct elements are looked at; rests have no staccatos to
            // avoid, and a tuplet nested inside is passed over here.
            if (e->type() != ElementType::CHORD) {
                continue;
            }
            for (const Articulation* a : static_cast<const Chord*>(e)->articulations()) {
                const Drawn* da = ep.of(a);
                if (!da || !a->isStaccato()) {
                    continue;
                }
                // Counts pairs of a number and a staccato, not tuplets, so a triplet with three
                // staccatos adds 3.
                ++checked;
                // The gap between the two boxes in y, negative where they overlap in that
                // direction; dx is the same in x.
                const double dy = std::max(d.box.top() - da->box.bottom(), da->box.top() - d.box.bottom());
                const double dx = std::max(d.box.left() - da->box.right(), da->box.left() - d.box.right());
                // Being clear in one direction is enough, so both gaps must be too small for a
                // fault. With a space of 10 and a minimum of 5 the limit is 4.5: a dy of 3 passes
                // if dx is 12, but not if dx is 4.
                if (dy < md - 0.05 * band->sp() && dx < md - 0.05 * band->sp()) {
                    faults << QString("the number of %1 %2 spaces from the staccato at x %3..%4 y %5..%6")
                                  .arg(describe(t, d.box))
                                  .arg(std::max(dx, dy) / band->sp(), 0, 'f', 2)
                                  .arg(da->box.left(), 0, 'f', 1)
                                  .arg(da->box.right(), 0, 'f', 1)
                                  .arg(da->box.top(), 0, 'f', 1)
                                  .arg(da->box.bottom(), 0, 'f', 1);
                }
            }
        }
    }
    return checked;
}

// Grace notes on the staff of their chord: nearer to it than to any other.
int graceNotesOnTheirStaff(const ExportedPage& ep, QStringList& faults)
{
    int checked = 0;
    for (const Drawn& d : ep.drawn) {
        if (d.element->type() != ElementType::NOTE || d.marks.isEmpty()) {
            continue;
        }
        const Chord* c = static_cast<const Note*>(d.element)->chord();
        // Both the system and the staff come from the note's chord, so the note is judged by the
        // staff that the chord is assigned to through vStaffIdx().
        const int s = ep.page->systems().indexOf(const_cast<System*>(systemOf(c)));
        if (!c->isGrace() || s < 0 || c->vStaffIdx() >= ep.staves.value(s).size()) {
            continue;
        }
        ++checked;
        const QList<StaffBand>& bands = ep.staves[s];
        const double own = bands[c->vStaffIdx()].distance(d.box);
        for (int j = 0; j < bands.size(); ++j) {
            // A note equally far from two staves passes, as only a strictly nearer one is a fault.
            // The first such staff from the top is reported.
            if (j != c->vStaffIdx() && bands[j].distance(d.box) < own) {
                faults << QString("%1: nearer to staff %2 than to staff %3").arg(describe(d.element, d.box)).arg(j + 1).arg(c->vStaffIdx() + 1);
                break;
            }
        }
        // Being nearest to its own staff doesn't rule out a note that is far from all of them,
        // hence this second limit. A note that breaks both rules is reported twice.
        if (own > 2.0) {
            faults << QString("%1: %2 spaces from its staff").arg(describe(d.element, d.box)).arg(own, 0, 'f', 1);
        }
    }
    return checked;
}

TEST_F(PageGeometry, PositionsOfDynamicsMarksCrossStaffBeamsAndGraceNotes)
{
    // Declared before the table because the first row's function holds a reference to it and fills
    // it while the rows run.
    std::set<QString> kinds;
    const struct {
        const char* fixture;
        bool imported;
        const char* what;
        PositionCheck check;
    } rows[] = {
        { "piano", false, "dynamics as tall as their glyphs on the staff",
          [&kinds](const ExportedPage& ep, QStringList& f) { return dynamicsAtTheStaffSize(ep, f, kinds); } },
        { "crossstaff", false, "cross-staff beams between the staves, stems on the beam", crossStaffBeamsBetweenTheStaves },
        { "43d-MultiStaff-StaffChange.xml", true, "cross-staff beams between the staves, stems on the beam",
          crossStaffBeamsBetweenTheStaves },
        { "crossstaff", false, "staccatos of beamed notes within a space of their heads or stem", staccatosAtTheirNotes },
        { "crossstaff", false, "tuplet numbers clear of the staccatos", tupletNumbersClearOfStaccatos },
        { "crossstaff", false, "grace notes on their staff", graceNotesOnTheirStaff },
        { "24e-GraceNote-StaffChange.xml", true, "grace notes on their staff", graceNotesOnTheirStaff },
    };
    QHash<QString, QList<ExportedPage>> exported;
    for (const auto& row : rows) {
        if (!exported.contains(row.fixture)) {
            // The rows marked as imported name MusicXML files, which are opened through
            // loadImported(); the others are fixtures for load(). Both end up in the same map
            // under their names.
            MasterScore* score = row.imported ? loadImported(row.fixture) : load(row.fixture);
            ASSERT_NE(score, nullptr);
            exported.insert(row.fixture, exportSvg(score, row.fixture));
        }
        int checked = 0;
        QStringList faults;
        for (const ExportedPage& ep : exported.value(row.fixture)) {
            ASSERT_TRUE(ep.mapped);
            checked += row.check(ep, faults);
        }
        EXPECT_GT(checked, 0) << row.fixture << ": none found for " << row.what;
        EXPECT_TRUE(faults.isEmpty()) << row.fixture << ", " << row.what << ": " << faults.size() << " of " << checked
                                      << " misplaced, first ones:\n"
                                      << qPrintable(faults.mid(0, 6).join("\n"));
    }
    // The sets must be equal, so the test fails when a kind is no longer drawn, and also when the
    // fixture gains a dynamic of a new kind, which then has to be added here.
    EXPECT_EQ(kinds, (std::set<QString> { "p", "mf", "f", "sfz", "pp" }));
}

}  // namespace tst_pagegeometry
