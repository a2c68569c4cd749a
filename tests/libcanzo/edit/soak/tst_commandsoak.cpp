// Random commands on random selections of laid-out scores, from a fixed
// seed. The normal run is a short slice; CANTOVIA_SOAK_STEPS and
// CANTOVIA_SOAK_SEED make longer or other runs, CANTOVIA_SOAK_REPLAY runs
// a printed sequence again, CANTOVIA_SOAK_TRACE prints each step before
// it runs (for a run that crashes) and CANTOVIA_SOAK_NO_SHRINK reports a
// failing sequence as it is.

#include <cstdio>

#include <gtest/gtest.h>

#include "commandsoak.h"
#include "model/excerpt.h"
#include "spanners/hairpin.h"
#include "layoutscores.h"
#include "libcanzo/edit/quartettemplate.h"
#include "libcanzo/testelement.h"
#include "spanners/slur.h"
#include "notes/tuplet.h"
#include "undo/partcommands.h"

namespace tst_commandsoak {

using namespace Cv;
using namespace CvTest;

constexpr unsigned DEFAULT_SEED = 4242;
constexpr int DEFAULT_STEPS = 12;
// the run of the commands taken in late, on the quartet made from its template
constexpr int MIXED_IN_STEPS = 200;

unsigned soakSeed()
{
    bool ok = false;
    const unsigned seed = qEnvironmentVariable("CANTOVIA_SOAK_SEED").toUInt(&ok);
    return ok ? seed : DEFAULT_SEED;
}

int soakSteps(int defaultSteps)
{
    bool ok = false;
    const int steps = qEnvironmentVariable("CANTOVIA_SOAK_STEPS").toInt(&ok);
    return ok && steps > 0 ? steps : defaultSteps;
}

// Four one-staff parts of 40 measures: beamed eighths, quarter chords, half
// notes and a part resting in half its measures; a part score of each.
void buildQuartet(MasterScore* score)
{
    fillEmptyScore(score, 4, 1, 40);
    CvBench::setScoreSpatium(score, score->spatium());
    CvBench::addScoreStart(score, { ClefType::G, ClefType::G, ClefType::C3, ClefType::F });
    int index = 0;
    for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure(), ++index) {
        for (int e = 0; e < 8; ++e) {
            Segment* s = m->getSegmentR(SegmentType::ChordRest, Fraction(e, 8));
            CvBench::addBenchChord(score, s, 0, CvBench::DT::V_EIGHTH, { 72 + (e * 5 + index) % 12 });
        }
        CvBench::addQuarters(score, m, 1, 62 + index % 5);
        for (int half = 0; half < 2; ++half) {
            Segment* s = m->getSegmentR(SegmentType::ChordRest, Fraction(half, 2));
            CvBench::addBenchChord(score, s, 2 * VOICES, CvBench::DT::V_HALF, { 53 + (index + half) % 7 });
        }
        if (index % 4 < 2) {
            CvBench::addMeasureRest(score, m, 3 * VOICES);
        } else {
            CvBench::addQuarters(score, m, 3, 43 + index % 5);
        }
    }
    for (int p = 0; p < 4; ++p) {
        Part* part = score->parts()[p];
        part->setPartName(QString("Part %1").arg(p + 1));
        Score* ps = new Score(score);
        Excerpt* ex = new Excerpt(score);
        ex->setPartScore(ps);
        ex->setTitle(part->partName());
        score->undoStack()->beginMacro(score);
        score->undo(new AddExcerpt(ex));
        ex->setParts({ part });
        Excerpt::createExcerpt(ex);
        score->undoStack()->endMacro(false);
    }
}

void buildPiano(MasterScore* score)
{
    CvBench::buildPianoScore(score, 48);
}

// The piano score of 40 measures with lines and tuplets: a slur over the
// first four eighths of every other bar, a crescendo hairpin over the second
// half of every fourth, and the lower staff's first half note made a quarter
// triplet of a chord and two rests in every fourth bar.
void buildLinesAndTuplets(MasterScore* score)
{
    CvBench::buildPianoScore(score, 40);
    score->undoStack()->beginMacro(score);
    int index = 0;
    for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure(), ++index) {
        if (index % 2 == 0) {
            Slur* slur = new Slur(score);
            slur->setTrack(0);
            slur->setTrack2(0);
            slur->setTick(m->tick());
            slur->setTick2(m->tick() + Fraction(3, 8));
            slur->setStartElement(m->findSegmentR(SegmentType::ChordRest, Fraction(0, 1))->element(0));
            slur->setEndElement(m->findSegmentR(SegmentType::ChordRest, Fraction(3, 8))->element(0));
            score->undoAddElement(slur);
        }
        if (index % 4 == 2) {
            score->addHairpin(HairpinType::CRESC_HAIRPIN, m->tick() + Fraction(1, 2), m->endTick(), 0);
        }
        if (index % 4 == 1) {
            Tuplet* t = new Tuplet(score);
            t->setRatio(Fraction(3, 2));
            t->setBaseLen(TDuration(TDuration::DurationType::V_QUARTER));
            t->setTicks(Fraction(1, 2));
            score->cmdCreateTuplet(static_cast<ChordRest*>(m->first(SegmentType::ChordRest)->element(VOICES)), t);
        }
    }
    score->undoStack()->endMacro(false);
}

// A piano score of 40 measures, eighths over half-note chords, with bars
// 9-16 and 25-30 resting on both staves, shown as multi-measure rests.
void buildWithRests(MasterScore* score)
{
    fillEmptyScore(score, 1, 2, 40);
    CvBench::setScoreSpatium(score, score->spatium());
    CvBench::bracket(score, 0, BracketType::BRACE, 2);
    CvBench::addScoreStart(score, { ClefType::G, ClefType::F });
    score->style().set(Sid::createMultiMeasureRests, true);
    int index = 0;
    for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure(), ++index) {
        if ((index >= 8 && index < 16) || (index >= 24 && index < 30)) {
            CvBench::addMeasureRest(score, m, 0);
            CvBench::addMeasureRest(score, m, VOICES);
            continue;
        }
        for (int e = 0; e < 8; ++e) {
            Segment* s = m->getSegmentR(SegmentType::ChordRest, Fraction(e, 8));
            CvBench::addBenchChord(score, s, 0, CvBench::DT::V_EIGHTH, { 64 + (e * 3 + index) % 12 });
        }
        for (int half = 0; half < 2; ++half) {
            Segment* s = m->getSegmentR(SegmentType::ChordRest, Fraction(half, 2));
            CvBench::addBenchChord(score, s, VOICES, CvBench::DT::V_HALF, { 43 + index % 5, 50 + index % 5 });
        }
    }
}

// The string quartet template as the new-score wizard makes it (part
// scores with multi-measure rests, a pickup, F major, a transposing first
// part), with every command, the palette drops, the keys of note input and
// concert pitch among them.
void buildQuartetFromTemplate(MasterScore* score)
{
    ASSERT_TRUE(quartetFromTemplate(score, 40, Key::F, Interval(-1, -2)));
}

class CommandSoakTest : public ElementTestBase
{
protected:
    // Runs the seeded steps (or the replayed ones); a failure is shrunk
    // and reported with its seed and the shortest sequence that fails.
    static void soak(CommandSoak& soak, const std::vector<std::string>& leftOut = {},
                     int defaultSteps = DEFAULT_STEPS)
    {
        const unsigned seed = soakSeed();
        const QByteArray replay = qgetenv("CANTOVIA_SOAK_REPLAY");
        const std::vector<CommandSoak::Step> steps = replay.isEmpty()
                                                     ? CommandSoak::randomSteps(seed, soakSteps(defaultSteps), leftOut)
                                                     : CommandSoak::Step::parseList(replay.toStdString());
        const std::string found = soak.run(steps);
        if (found.empty()) {
            return;
        }
        // said at once: shrinking a long run takes a while
        std::fprintf(stderr, "seed %u, %zu steps: %s\n", seed, steps.size(), found.c_str());
        const std::vector<CommandSoak::Step> minimal =
            qEnvironmentVariableIsEmpty("CANTOVIA_SOAK_NO_SHRINK") ? soak.shrink(steps) : steps;
        const std::string failure = soak.run(minimal);
        ADD_FAILURE() << "seed " << seed << ", " << steps.size() << " steps: " << failure
                      << "\nshortest failing sequence, replayed by CANTOVIA_SOAK_REPLAY:\n"
                      << CommandSoak::text(minimal);
    }
};

// Sequences the soak once shrank a failure to, each on its fixture.
TEST_F(CommandSoakTest, SequencesThatFailedOncePass)
{
    struct Case {
        const char* what;
        CommandSoak::Build build;
        LayoutMode mode;
        const char* steps;
    };
    const Case cases[] = {
        // an acciaccatura's slash and its stem after its bar is laid out again
        { "slash", buildPiano, LayoutMode::PAGE,
          "range 710 869 657 230 acciaccatura; single 865 699 373 283 sharp-post" },
        // a tie into a grace note: signs that hung on the signs shown before
        { "tie into a grace note", buildPiano, LayoutMode::PAGE,
          "range 710 869 657 230 acciaccatura; range 776 229 914 661 tie" },
        // a clef with no later clef in continuous view
        { "clef", buildPiano, LayoutMode::LINE, "single 962 600 916 377 clef-bass" },
        // two ties ending on one note; ties read over the multi-measure rests
        // of a part score
        { "ties in part scores", buildQuartet, LayoutMode::PAGE, "range 776 229 914 661 tie" },
        // time deleted under a chord with a chord symbol
        { "chord symbol", buildPiano, LayoutMode::PAGE, "single 40 0 0 0 time-delete" },
        // a beam regrouped by a time deletion and back: the beam made
        // invisible stays the beam of its chords through undo and redo
        { "invisible beam", buildPiano, LayoutMode::PAGE,
          "range 487 301 544 358 unset-visible; range 395 565 663 39 slash-fill; single 157 654 566 230 time-delete" },
        // the same after a chord split by a double dot: the regrouped chords
        // go back to the invisible beam that held most of them
        { "invisible beam, most chords", buildPiano, LayoutMode::PAGE,
          "range 487 301 544 358 unset-visible; range 395 565 663 39 slash-fill; range 860 500 12 973 slash-fill; "
          "single 910 220 834 179 pad-dot; list 386 208 162 316 pad-note-2; single 157 654 566 230 time-delete; "
          "list 589 842 792 594 pad-note-decrease; single 107 982 243 41 pad-dotdot" },
        // beams made invisible, then chords exploded to the staves below:
        // the pasted chords go back to their pasted beam after undo and redo
        { "invisible beams exploded", buildPiano, LayoutMode::PAGE,
          "range 877 399 104 982 unset-visible; range 560 728 88 11 explode" },
        // a beam split by a longer chord keeps the chords before the split;
        // made invisible after the split, it is the one redo finds again
        { "invisible beam, split", buildPiano, LayoutMode::PAGE,
          "list 974 885 674 630 pad-note-32; range 560 728 88 11 explode; range 979 934 144 424 delete; "
          "range 433 33 40 344 voice-x14; list 423 17 711 360 pad-note-4; range 845 375 94 536 unset-visible" },
        // a beam left behind a note entered over eighths, made invisible:
        // undo empties it, redo builds another, which the change reaches
        { "invisible beam after an entered note", buildPiano, LayoutMode::PAGE,
          "single 218 777 714 694 pad-dotdot; single 810 4 420 906 note-e; range 800 620 20 296 toggle-visible" },
        // measures rewritten up to a later time signature: the staves find
        // that signature at its new tick (beams and spacing of its measure)
        { "later time signature", buildPiano, LayoutMode::PAGE,
          "list 446 816 16 210 time-3/4; range 175 383 655 345 time-6/8" },
        { "later time signature, continuous", buildPiano, LayoutMode::LINE,
          "list 446 816 16 210 time-3/4; range 175 383 655 345 time-6/8" },
        // measure rests marked to go on with a beam, in voice 1 of part scores
        { "beamed measure rests", buildQuartet, LayoutMode::PAGE,
          "range 689 386 149 975 voice-x12; range 108 63 525 48 beam-mid; single 472 975 29 693 grace16" },
        // a multi-measure rest lengthened to a final bar line and back: its
        // bar line is generated again after undo
        { "bar line of a lengthened rest run", buildQuartet, LayoutMode::PAGE,
          "single 312 318 288 423 insert-measure; range 899 694 803 885 delete" },
        // beams over several lines: a line's first measure laid out again
        // joins the beam of the line before, and the rest of its old beam
        // goes on with the part cut at the line end
        { "beam over line ends", buildQuartet, LayoutMode::PAGE,
          "range 152 754 976 318 beam-mid; range 684 746 869 25 add-tenuto" },
        // a note lengthened over a bar line, whose tie led to a far note
        // after voices were exchanged: that note keeps no tie back to it
        { "tie replaced by a lengthened note", buildPiano, LayoutMode::PAGE,
          "range 329 964 498 667 pad-note-2; single 806 994 726 342 note-a; range 699 985 114 944 toggle-tie; "
          "range 126 276 30 475 voice-x13; single 741 437 911 965 pad-note-decrease; list 409 569 376 850 pad-note-1" },
        // voices exploded to staves: a tie leading out of the range is not
        // copied as a tie of the note to itself
        { "tie out of an exploded range", buildPiano, LayoutMode::PAGE,
          "single 853 461 607 620 insert-measure; list 794 210 296 509 pad-note-2; range 807 939 918 425 voice-x14; "
          "single 495 623 424 640 pad-dot; range 552 79 869 741 implode; single 735 89 252 896 note-e; "
          "range 779 873 819 962 pad-note-decrease; list 906 479 590 736 pad-note-increase; single 848 964 769 817 tie; "
          "range 613 567 597 751 explode" },
        // measures rewritten up to a later time signature, their last chord
        // tied over: redone, the note after the run points back to its tie
        { "tie out of rewritten measures", buildPiano, LayoutMode::PAGE,
          "range 155 17 241 852 pad-note-1; range 497 733 808 519 time-3/4; range 192 821 955 791 pad-dotdot; "
          "range 654 180 567 343 pad-note-decrease; range 474 522 856 83 time-3/4" },
        // two staves imploded into the voices of one, then undone and redone:
        // the part score gets the copied voice once, not again beside it
        { "staves imploded with part scores", buildQuartet, LayoutMode::PAGE, "range 564 794 662 570 implode" },
        // empty staves hidden, then a line laid out again: the bar line at
        // its start, hidden on such a staff before, takes its room again
        { "start bar line of a hidden staff, part scores", buildQuartet, LayoutMode::PAGE,
          "range 646 678 320 777 grace16; range 676 664 666 600 toggle-hide-empty; range 22 697 891 68 toggle-autoplace" },
        // the same on the piano score, where the line laid out again under
        // the lines its page keeps has grown out of the page
        { "start bar line of a hidden staff", buildPiano, LayoutMode::PAGE,
          "range 149 550 591 646 pad-rest; range 409 607 848 91 toggle-hide-empty; range 543 731 900 284 note-a" },
        // a clef for the first chord of a bar in the middle of a line: it
        // stands before the bar line, where the file read back has it
        { "clef at a bar's start", buildPiano, LayoutMode::PAGE,
          "single 341 759 432 248 beam32; list 676 674 652 829 clef-violin" },
        // notes that had accidentals made slashes: the accidentals, no longer
        // laid out, take no room in a line laid out again
        { "slashes over accidentals", buildPiano, LayoutMode::PAGE, "range 5 10 0 1 slash-rhythm" },
        // the measures holding every chord symbol rewritten to a new time
        // signature and undone: the chord symbols' playback channel stays
        // an 8vb over a list of chords: laid out below the staff, as the
        // same ottava read from the file is
        { "ottava below", buildPiano, LayoutMode::PAGE, "list 504 472 501 549 add-8vb" },
        // ties late in the score after time taken out early: they stay linked
        // to the part scores' ties through a save
        { "ties after a time deletion, part scores", buildQuartet, LayoutMode::PAGE,
          "range 487 301 544 358 note-breve; range 167 411 521 151 note-c; single 790 443 424 400 time-delete" },
        { "chord symbol channel after a rewrite", buildPiano, LayoutMode::PAGE,
          "single 814 767 885 6 insert-measure; single 312 318 288 423 insert-measure; list 974 885 674 630 time-6/8" },
        // measures deleted under ties that pass over them: put back, the
        // ties end again where they ended, not in the measures put back
        { "ties over deleted measures", buildPiano, LayoutMode::PAGE,
          "range 629 918 980 46 tie; range 733 678 591 543 sharp; range 42 921 502 194 time-delete" },
        // slashes filled into the third voice of a staff: their shift half a
        // space up is kept by the file, so the line read back is as wide
        { "slashes in the third voice", buildQuartet, LayoutMode::PAGE,
          "range 816 613 282 775 mirror-note; range 64 996 345 662 slash-rhythm; range 546 509 534 505 slash-fill; "
          "range 248 36 51 719 slash-fill" },
        // an 8vb over chords of a part: the part score read back shifts the
        // notes under it too, so they take no accidentals there
        { "ottava in a part score read back", buildQuartet, LayoutMode::PAGE, "list 800 62 441 973 add-8vb" },
        // measures rewritten to a new time signature under ties from far
        // before them: redone, each tie ends on the music written back
        { "ties into rewritten measures", buildPiano, LayoutMode::PAGE,
          "range 517 729 320 366 copy-paste; range 406 31 912 118 tie; range 876 536 750 423 time-6/8" },
        // time taken out beside a measure rest that starts before it: the
        // part score's rest is cut too
        { "measure rest beside deleted time, part scores", buildQuartet, LayoutMode::PAGE,
          "single 79 224 52 307 time-delete" },
        // a chord selected in measures then rewritten to a new time
        // signature: a pitch typed next goes into the new measures, linked
        // to the part score's copy
        { "input position in rewritten measures, part scores", buildQuartet, LayoutMode::PAGE,
          "single 945 27 188 581 time-3/4; range 331 459 449 760 note-a" },
        // a tie over a bar line into measures rewritten to a new time
        // signature: it ends in the new measures in the part score too, and
        // again after undo and redo
        { "tie into rewritten measures, part scores", buildQuartet, LayoutMode::PAGE,
          "range 590 202 792 132 time-3/4; list 621 273 37 830 time-4/4" },
        // tied notes of other staves imploded into voices of one: the ties
        // the copies take end on their notes in the part scores too
        { "ties imploded, part scores", buildQuartet, LayoutMode::PAGE,
          "range 776 229 914 661 tie; range 943 930 861 573 implode" },
        // the same through appoggiaturas: the grace notes' copies take
        // their ties too, ending on the copied chords
        { "ties through grace notes imploded, part scores", buildQuartet, LayoutMode::PAGE,
          "range 710 869 657 230 appoggiatura; range 776 229 914 661 tie; range 943 930 861 573 implode" },
        // a chord whose grace notes after it are tied over its bar line,
        // pasted over by an explode: the note after keeps no tie back
        { "tie out of grace notes after a chord pasted over", buildQuartet, LayoutMode::PAGE,
          "range 831 497 664 659 grace8after; list 569 221 415 268 insert-measure; range 956 506 758 318 toggle-tie; "
          "range 911 626 661 163 explode" },
        // a beam flipped by a click on one of its notes: the line that holds
        // it is laid out again with the stems turned, so the staves below
        // make room for them
        { "flipped beam", buildPiano, LayoutMode::PAGE, "single 723 111 594 337 flip" },
        { "flipped beam, first page", buildPiano, LayoutMode::PAGE, "single 188 661 916 999 flip" },
        { "flipped beam, part scores", buildQuartet, LayoutMode::PAGE,
          "range 279 988 761 158 delete; list 402 352 921 254 pad-note-8; single 727 453 332 60 flip" },
        // grace beams flipped in a range, the grace chords undone and redone:
        // the flip reaches the beams they are beamed by again
        { "flipped grace beams redone", buildPiano, LayoutMode::PAGE,
          "range 586 938 897 59 acciaccatura; single 762 465 847 173 insert-measure; range 856 89 954 870 flip" },
        // an 8va ending inside a value that a deletion made longer: undo
        // gives it back its end, so redo after a rewrite of the measures
        // under it ends it where it ended
        { "line end inside a longer value", buildPiano, LayoutMode::PAGE,
          "range 806 946 561 66 insert-measure; range 503 951 281 455 add-8va; range 619 518 214 382 time-6/8; "
          "range 323 511 903 144 delete" },
        // the rest key on chords with grace notes after their values were
        // split over bar lines: no bar is overfull
        { "rests for chords with grace notes", buildPiano, LayoutMode::PAGE,
          "range 214 464 619 244 appoggiatura; range 716 5 836 583 pad-dotdot; range 619 865 106 909 pad-note-1; "
          "range 30 157 35 285 pad-rest" },
        // chords made slashes whose ties reach the next page: the tie's part
        // there, laid against their notes, is laid out again with them
        { "ties out of chords made slashes", buildPiano, LayoutMode::PAGE,
          "range 702 205 214 592 pad-note-2; range 517 729 320 366 copy-paste; range 406 31 912 118 tie; "
          "range 307 728 908 607 pitch-up-octave; range 651 537 564 107 note-breve; single 479 539 338 431 pad-rest; "
          "range 778 213 877 132 pad-note-32; range 491 704 939 742 voice-x14; range 426 15 143 55 pad-note-8; "
          "list 894 493 490 641 slash-rhythm" },
        // beams flipped or made invisible, then joined over a line end: the
        // beam going on at the line's start keeps no setting the file read
        // back would drop
        { "flipped beams joined over a line end", buildPiano, LayoutMode::PAGE,
          "range 88 785 312 787 flip; range 416 237 222 609 beam-mid" },
        { "invisible beams joined over a line end", buildPiano, LayoutMode::PAGE,
          "range 598 68 486 567 unset-visible; range 416 237 222 609 beam-mid" },
        // a line break inside a beam over several bars: the bars after the
        // break still on the old line leave the beam too, so the shorter
        // line keeps its height and stays on its page
        { "line break inside a beam", buildPiano, LayoutMode::PAGE,
          "range 3 32 925 966 time-3/4; range 19 681 766 494 time-4/4; range 365 629 270 135 beam-mid; "
          "list 196 97 274 987 system-break" },
        // a page's first line made shorter from its second bar on: it goes
        // back to the page before, as in a full layout
        { "first line of a page made shorter", buildPiano, LayoutMode::PAGE,
          "range 787 77 699 556 voice-x14; single 929 719 65 900 pitch-spell; single 826 305 373 221 insert-measure; "
          "list 133 327 131 907 note-breve; range 54 955 548 524 beam-start; single 123 717 341 457 pad-note-decrease; "
          "range 129 666 423 21 time-3/4; range 915 501 111 564 note-breve; range 695 650 759 973 voice-x12; "
          "list 340 923 458 28 note-breve" },
        // notes of a second voice hidden: the file read back counts their
        // chords as no voice either, so its grace beams turn alike
        { "hidden second voice", buildPiano, LayoutMode::PAGE,
          "range 852 569 899 949 voice-x12; range 128 328 410 471 copy-paste; range 831 497 664 659 grace8after; "
          "list 569 221 415 268 insert-measure; range 854 741 188 329 add-tenuto; range 957 675 991 819 toggle-visible" },
        // the last key change transposed: the bars after it up to the end
        // take their accidentals from the new key
        { "last key change transposed", buildPiano, LayoutMode::PAGE,
          "range 938 207 397 676 time-6/8; range 77 966 463 316 time-6/8; list 214 906 711 923 key-D; "
          "range 194 961 944 637 transpose-up" },
        // measures deleted from the middle of a beam joined over bars: the
        // beam left in the score holds none of their chords, so the chords
        // after the gap join it in time order, as the file read back has them
        { "beam over deleted measures, part scores", buildQuartet, LayoutMode::PAGE,
          "range 83 988 720 374 voice-x12; range 590 202 792 132 time-3/4; list 621 273 37 830 time-4/4; "
          "single 696 744 541 668 time-6/8; range 228 821 616 697 beam-mid; range 999 542 341 500 time-delete" },
        // a tie from an appoggiatura to its chord, the bars rewritten by a
        // time signature: the tie ends on the chord in the score and in the
        // part score
        { "tie out of an appoggiatura rewritten, part scores", buildQuartet, LayoutMode::PAGE,
          "range 710 869 657 230 appoggiatura; range 776 229 914 661 tie; range 376 695 545 957 time-6/8" },
        // bars rewritten to a new time signature and filled up with a rest:
        // the ties after them, into chords given appoggiaturas, keep their ends
        { "ties after rewritten bars filled with a rest", buildPiano, LayoutMode::PAGE,
          "list 873 323 585 891 time-6/8; range 192 821 955 791 appoggiatura; range 691 726 348 168 time-3/4" },
        // a beam over many bars, a line of one bar laid out again after the
        // line before it: the beams starting the lines after it stay apart,
        // as the file read back has them
        { "beam starting a line after a one-bar line", buildPiano, LayoutMode::PAGE,
          "list 250 691 145 225 pad-note-8; range 516 487 411 827 pad-note-decrease; "
          "range 694 735 460 301 pad-note-4; range 391 998 220 227 pitch-spell; range 229 300 692 250 key-Eb; "
          "range 505 798 226 849 pitch-up-octave; range 312 453 257 365 pad-note-32; "
          "range 792 273 337 871 beam-mid; list 444 52 207 946 sharp-post" },
        // two grace chords of a chord beamed and made invisible, undone and
        // redone: the first grace chord back keeps the beam for the second
        { "invisible grace beam redone", buildPiano, LayoutMode::PAGE,
          "single 10 0 0 0 grace16; single 10 0 0 0 acciaccatura; range 0 3 0 0 unset-visible" },
        // grace chords put in front of beamed grace chords, the beam then
        // kept from autoplace or made invisible: the grace chords redone
        // join that beam again
        { "grace chords before a grace beam, autoplace", buildPiano, LayoutMode::PAGE,
          "range 643 697 929 717 acciaccatura; range 162 751 593 338 acciaccatura; "
          "range 512 182 841 359 toggle-autoplace" },
        { "grace chords before a grace beam, invisible", buildPiano, LayoutMode::PAGE,
          "range 665 189 280 613 appoggiatura; range 849 985 740 658 acciaccatura; "
          "range 313 744 266 422 toggle-visible" },
        // a clef at a bar's end and, after the other voices, a chord at the
        // next bar's start: the part score's chord and notes read back are
        // linked to the chord and notes, not to the clef
        { "links at a clef's place, part scores", buildQuartet, LayoutMode::PAGE,
          "range 152 754 976 318 time-delete; single 313 773 799 807 pad-note-32; range 684 746 869 25 clef-bass; "
          "range 829 20 270 556 time-3/4; range 726 178 4 559 voice-x13" },
        // an 8vb ending inside a part score's multi-measure rest: the part's
        // line is written with its end, so it is read back linked
        { "ottava ending in a multi-measure rest, part scores", buildQuartet, LayoutMode::PAGE,
          "range 566 806 207 536 add-8vb" },
        // an 8vb and a shorter 8va from one chord: written in one order
        // whichever was added first
        { "ottavas starting together", buildPiano, LayoutMode::PAGE,
          "range 358 353 516 457 add-8vb; range 550 64 87 280 add-8va" },
        // an 8va to the end of the score, a clef before the last beat inside
        // the last bar's half note: the line's end is written at the end
        { "ottava to the end past a clef", buildPiano, LayoutMode::PAGE,
          "range 584 37 991 911 slash-fill; range 906 631 190 903 note-breve; range 201 467 475 111 insert-measure; "
          "range 74 556 845 272 add-8va; range 527 866 12 217 pad-note-decrease; list 605 655 905 17 clef-bass" },
        // notes transposed whose ties lead to a later page: the notes there
        // show or drop their signs by the new spelling of the tie's start
        { "ties out of transposed notes", buildPiano, LayoutMode::PAGE,
          "range 180 371 682 43 tie; range 722 527 785 953 insert-measure; range 83 685 49 355 transpose-up" },
        // a time signature undone in a line's second bar: the line's first
        // bar needs no courtesy signature at the line before's end, and goes
        // back there in the part score too
        { "courtesy signature undone, part scores", buildQuartet, LayoutMode::PAGE,
          "list 873 323 585 891 time-6/8; range 155 17 241 852 key-Eb; range 497 733 808 519 pitch-down-octave; "
          "range 26 622 372 213 pitch-spell; list 267 909 559 110 time-6/8; range 506 62 99 873 undo" },
        // a chord symbol left on a beat without a chord after bars were
        // rewritten: the file read back spaces it as the edited score does
        { "chord symbol without a chord", buildPiano, LayoutMode::PAGE,
          "range 60 575 679 961 insert-measure; range 155 511 256 355 time-3/4; range 878 977 5 63 insert-measure; "
          "range 567 88 833 884 time-4/4; range 923 179 308 725 pad-note-2; single 905 940 769 55 key-Eb" },
        // grace notes after chords of a hidden second voice: they make no
        // voice of their bar, so their beams turn as in the file read back
        { "grace notes after a hidden voice, continuous", buildPiano, LayoutMode::LINE,
          "range 852 569 899 949 voice-x12; range 128 328 410 471 copy-paste; range 831 497 664 659 grace8after; "
          "list 569 221 415 268 insert-measure; range 957 675 991 819 toggle-visible; range 956 506 758 318 toggle-tie; "
          "range 936 873 939 100 grace8after" },
        // an 8va to the score's end, then a clef before a later voice's chord
        // in the last bar: the line read back still ends at the score's end
        { "line to the score's end after a late clef", buildPiano, LayoutMode::PAGE,
          "range 584 37 991 911 slash-fill; range 906 631 190 903 note-breve; range 201 467 475 111 insert-measure; "
          "range 74 556 845 272 add-8va; range 527 866 12 217 pad-note-decrease; list 605 655 905 17 clef-bass" },
        // a bar of a part score that started a line and no longer does, its
        // staff's clef changed before it, then a key change in it: the key
        // signature is laid out for the clef in force, not the old line's
        { "key change in a bar that started a line, part scores", buildQuartet, LayoutMode::PAGE,
          "single 12 692 660 387 pad-note-32; list 661 768 972 137 pad-dotdot; list 272 489 435 955 clef-bass; "
          "range 744 12 158 699 key-D" },
        // notes of the lower staff on the other side of their stems, their
        // bars rewritten to a new time signature into eighths with flags:
        // the stems are as long as the file reopened lays them out
        { "stems of mirrored notes with flags", buildPiano, LayoutMode::PAGE,
          "single 162 313 243 454 time-delete; single 476 72 606 523 time-6/8; range 127 352 244 738 slash-fill; "
          "range 850 249 751 17 mirror-note; list 798 660 711 611 time-3/4" },
        // a time signature in the middle of multi-measure rests: the rests'
        // copy on the lower staff is read back linked to the signature
        { "signature of a multi-measure rest on the lower staff", buildPiano, LayoutMode::PAGE,
          "range 744 449 756 378 delete; range 497 259 487 273 pad-note-16; range 393 645 166 885 toggle-mmrest; "
          "single 289 194 956 360 time-6/8" },
        // a clef key on notes added to an empty selection: the clef goes
        // before the first of them, not where an earlier list left the input
        { "clef key on a list of notes", buildPiano, LayoutMode::PAGE,
          "single 135 662 994 3 pad-note-8; range 257 588 502 591 key-Eb; range 37 62 128 913 key-Eb; "
          "range 603 819 104 230 pad-dotdot; single 600 612 164 793 pitch-spell; list 171 509 214 931 appoggiatura; "
          "range 397 481 692 753 nat; range 323 34 445 350 time-3/4; list 608 906 932 286 clef-bass" },
        // a bar of a part score with a key change that leaves a line start
        // as a clef is changed before it: its key signature takes the new
        // clef, not the one its header had copied
        { "key change in a bar leaving a line start, part scores", buildQuartet, LayoutMode::PAGE,
          "range 662 763 264 695 time-4/4; single 135 662 994 3 pad-note-8; range 37 62 128 913 key-Eb; "
          "range 603 819 104 230 pad-dotdot; range 323 34 445 350 time-3/4; list 608 906 932 286 clef-bass" },
        // a key change moved on by an inserted bar, its old bar then at a
        // part score's line start: undo brings it back where the line start
        // showed the key, and undoing the key change after it finds it there
        { "key change back at a line start, part scores", buildQuartet, LayoutMode::PAGE,
          "single 908 464 28 621 key-D; range 281 788 730 394 slash-fill; range 855 204 585 593 insert-measure; "
          "range 250 158 198 315 voice-x13" },
        // an 8va not autoplaced along with the music around it, which then
        // takes fewer lines: the segment made anew is not autoplaced either
        { "8va not autoplaced", buildPiano, LayoutMode::PAGE,
          "list 870 852 106 510 add-8va; range 732 470 12 409 toggle-autoplace" },
        // a half note key on a range with quarter triplets: the rest left of
        // each triplet stays in it
        { "duration key over triplets", buildLinesAndTuplets, LayoutMode::PAGE, "range 139 124 368 263 pad-note-2" },
        // a line's first bar whose last chord starts the beam of the next
        // bar's chords: it is measured beamed, without a flag, as in a full
        // layout
        { "last chord of a bar beamed into the next", buildPiano, LayoutMode::PAGE,
          "list 552 311 409 938 pad-note-16; range 362 461 991 315 pad-note-increase; "
          "range 771 180 181 195 pad-note-8; range 961 157 216 476 insert-measure; "
          "single 666 936 318 132 time-6/8; range 936 44 602 822 beam-mid" },
        // a multi-measure rest made longer and shorter again through undo and
        // redo: its courtesy key signature moves with its end bar line and
        // takes no room in the middle of a line
        { "courtesy key signature of a resized multi-measure rest", buildPiano, LayoutMode::PAGE,
          "single 360 645 711 442 toggle-mmrest; range 350 673 818 885 time-delete; "
          "range 287 998 286 998 delete; range 346 31 103 748 key-D" },
        // a key change at a line's start where an earlier key had gone back
        // to C: it is not laid out as the line start's own key signature, so
        // it stays shown and written when the line starts elsewhere
        { "key change at a line start", buildPiano, LayoutMode::PAGE,
          "range 585 860 600 774 copy-paste; list 432 7 343 310 key-D; range 12 471 840 260 time-delete; "
          "range 580 277 520 229 appoggiatura; list 923 855 278 638 key-D" },
        // chord symbols transposed over bars of rests: their bars are spaced
        // for the new names
        { "chord symbols over rests transposed", buildPiano, LayoutMode::PAGE,
          "single 856 551 329 598 insert-measure; range 23 168 656 771 pad-rest; range 417 293 34 2 transpose-down" },
        // a chord of slash notes fixed on the middle line and a note added
        // on its own line: its signs stay as they were when its bar is laid
        // out again
        { "signs of a chord with fixed notes", buildPiano, LayoutMode::PAGE,
          "range 916 650 668 916 pad-note-8; range 387 385 204 471 slash-rhythm; range 584 30 31 139 sharp-post; "
          "range 115 271 57 411 pitch-up-octave; range 738 793 659 819 pad-note-decrease; "
          "range 596 406 213 209 chord-d; range 886 836 518 138 note-breve" },
        // a chord symbol realized inside the measure rest its voice was left
        // with: the rest is cut there and the bar keeps its length
        { "chord symbol realized inside a measure rest", buildPiano, LayoutMode::PAGE,
          "single 76 130 840 78 time-3/4; range 933 992 420 538 voice-x14; range 464 660 732 886 realize-chord-symbols" },
        // flagged chords under an 8va, their notes mirrored and moved to
        // another voice: each flag at its stem's end, so the next line
        // stands where a full layout puts it
        { "flags of stems laid out again under an 8va", buildPiano, LayoutMode::PAGE,
          "range 499 550 906 507 add-8va; list 16 305 389 787 time-6/8; range 548 659 35 344 mirror-note; "
          "single 346 417 347 837 pad-dot; single 404 760 949 39 note-a; range 369 711 125 896 voice-x13" },
        // ties of a score rewritten in 6/8 cut by shorter values in
        // continuous view: the bars the ties ended in show their accidentals
        { "ties cut before a bar line, continuous view", buildPiano, LayoutMode::LINE,
          "range 577 827 830 203 time-6/8; range 671 226 505 796 pad-note-32" },
        // chord symbols of bars made rests, transposed: their bars take
        // the new symbols' widths in continuous view
        { "chord symbols transposed alone, continuous view", buildPiano, LayoutMode::LINE,
          "single 856 551 329 598 insert-measure; range 23 168 656 771 pad-rest; range 417 293 34 2 transpose-down" },
        // a beam led over a bar line and cut before it in continuous view:
        // the bar after it is beamed again as the file reopened beams it
        { "beam cut before a bar line, continuous view", buildPiano, LayoutMode::LINE,
          "range 634 375 72 813 pad-note-32; single 520 811 230 982 dec-duration-dotted; "
          "range 742 620 96 167 pad-note-decrease; range 504 320 38 696 time-delete; single 691 67 660 513 pad-note-16; "
          "single 984 330 688 405 pad-note-decrease; range 771 968 810 303 voice-x13; range 283 877 268 437 beam-mid; "
          "range 802 408 731 525 chord-d; single 467 482 630 149 pad-dotdot" },
        // a key change transposed at a bar where the score shows the key at
        // a line start and a part score's multi-measure rest does: the part's
        // new key signature is linked to the score's and to the rest's copy
        { "key change at a line start and a rest's, part scores", buildQuartet, LayoutMode::PAGE,
          "range 132 861 552 32 transpose-up; range 203 380 808 191 pad-note-2; single 835 700 17 92 time-4/4; "
          "single 188 242 809 209 double-duration; single 879 596 430 125 key-Eb; range 367 227 140 121 insert-measure; "
          "range 812 161 991 907 transpose-down" },
        // a part score's multi-measure rest cut short by a key change redone:
        // its end bar line goes before the courtesy key signature, which a
        // bar in the middle of a line then leaves out
        { "rest cut short by a key change, part scores", buildQuartet, LayoutMode::PAGE,
          "range 400 74 410 967 delete; range 346 31 103 748 key-D" },
        // time taken out at the first bar's start: the clefs standing there
        // stay in force for the notes after it
        { "time deleted at a bar's start, part scores", buildQuartet, LayoutMode::PAGE,
          "single 2 942 369 7 time-delete" },
        // one staff's line-start key signature transposed into a key change,
        // the bar then in the middle of a line: the other staves' line-start
        // key signatures go with the line start
        { "one staff's key changed at a line start, part scores", buildQuartet, LayoutMode::PAGE,
          "range 132 861 552 32 transpose-up; range 203 380 808 191 pad-note-2; single 492 288 221 102 insert-measure; "
          "single 835 700 17 92 time-4/4; single 188 242 809 209 double-duration; single 879 596 430 125 key-Eb; "
          "range 812 161 991 907 transpose-down" },
        { "one staff's key changed at a line start, respelled, part scores", buildQuartet, LayoutMode::PAGE,
          "range 522 795 453 675 transpose-up; range 775 341 330 95 key-Eb; range 366 505 457 607 pad-note-16; "
          "range 72 973 752 254 sharp-post; range 514 268 606 983 transpose-down; range 888 857 339 313 pitch-spell" },
        // an 8vb whose first chord a longer value before it takes away: the
        // line starts on the next chord, so it is written and read back
        { "ottava start swallowed by a longer value", buildPiano, LayoutMode::PAGE,
          "list 909 673 870 849 add-8vb; range 626 239 838 217 pad-note-1; single 414 653 181 782 pad-dot" },
        { "ottava start swallowed by a longer value, continuous view", buildPiano, LayoutMode::LINE,
          "list 909 673 870 849 add-8vb; range 626 239 838 217 pad-note-1; single 414 653 181 782 pad-dot" },
        // an 8vb over lines whose start moves a line up as bars before it
        // are made invisible: its segments are written in the order of the
        // lines, as the file read back has them
        { "line segments of a line starting a line earlier", buildPiano, LayoutMode::PAGE,
          "list 23 28 208 809 system-break; range 12 388 38 621 toggle-tie; range 485 229 905 676 pad-note-8; "
          "range 799 655 533 946 time-delete; range 375 291 527 380 add-8vb; range 245 571 294 674 toggle-visible" },
        // an 8vb starting on a rest inside a bar made one measure rest: the
        // line starts on that rest, so it is written and read back
        { "ottava start inside a bar made a measure rest", buildPiano, LayoutMode::PAGE,
          "range 376 208 290 772 pad-note-32; range 262 816 480 477 pad-rest; list 923 602 691 767 add-8vb; "
          "range 963 436 856 684 insert-measure; range 326 634 568 989 full-measure-rest" },
        // an 8va moved to start a line earlier while its old lines still
        // hold its segments, then its autoplacement turned off: its segments
        // are written in line order, the one taken anew placed as the line
        { "ottava segments after its start moved a line up", buildPiano, LayoutMode::PAGE,
          "range 691 246 903 208 time-3/4; list 144 188 988 77 insert-measure; range 328 448 640 595 add-8va; "
          "range 721 976 60 108 time-delete; range 718 178 612 990 time-6/8; range 862 223 588 539 toggle-autoplace" },
        // a tie to a chord on a later line whose note went down an octave:
        // the tie takes its direction from that chord's notes before the
        // pass reaches its bar, as a full layout does
        { "tie to a later line after its end went down an octave", buildPiano, LayoutMode::PAGE,
          "range 560 227 838 12 time-4/4; range 751 961 710 185 slash-fill; list 947 882 674 664 tie; "
          "range 188 442 237 919 insert-measure; range 388 52 370 456 pad-note-16; range 562 162 533 533 pitch-spell; "
          "range 683 878 38 580 pitch-down-octave" },
        // an 8vb over the part scores' multi-measure rests: its ends are
        // written in the measures the rests stand for, once
        { "ottava over multi-measure rests, template", buildQuartetFromTemplate, LayoutMode::PAGE,
          "range 360 355 429 932 add-8vb" },
        // a measure inserted before a time signature dropped on a measure:
        // the signatures moved into it stay linked to the part scores' ones
        { "signature moved into an inserted measure, template", buildQuartetFromTemplate, LayoutMode::PAGE,
          "single 962 600 916 377 pad-note-16; single 788 565 539 221 time-6/8; range 823 411 455 750 drop-time-3/4; "
          "list 53 438 155 244 insert-measure" },
        // a clef at the end of the bar before measures rewritten to a new
        // time signature, then another clef inside them: the staff has no
        // copy of the first clef where the rewritten measures end
        { "clef before rewritten measures, template", buildQuartetFromTemplate, LayoutMode::PAGE,
          "range 30 0 2 0 time-4/4; range 15 0 2 0 drop-clef-bass; range 15 0 2 0 time-6/8; "
          "range 20 0 2 0 drop-clef-alto" },
        // a volta to the end over the part scores' multi-measure rests, bars
        // under it broken into shorter values: its end, in a bar the layout
        // has not reached and that still counts itself inside a rest taken
        // away, is measured on that bar
        { "volta ending in a rest taken away, template", buildQuartetFromTemplate, LayoutMode::PAGE,
          "single 79 613 913 350 time-6/8; range 951 422 423 939 pad-dot; range 490 134 514 986 pad-note-2; "
          "range 102 582 610 688 note-breve; range 233 370 855 548 insert-measure; range 66 473 774 761 drop-volta; "
          "list 385 560 461 476 pad-note-16; range 374 358 551 502 pad-note-32" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CommandSoak s(c.build, c.mode);
        EXPECT_EQ(s.run(CommandSoak::Step::parseList(c.steps)), "");
    }
}

TEST_F(CommandSoakTest, PianoScore)
{
    CommandSoak s(buildPiano);
    soak(s, CommandSoak::mixedIn());
}

TEST_F(CommandSoakTest, ScoreWithPartScores)
{
    CommandSoak s(buildQuartet);
    soak(s, CommandSoak::mixedIn());
}

TEST_F(CommandSoakTest, ContinuousView)
{
    CommandSoak s(buildPiano, LayoutMode::LINE);
    soak(s, CommandSoak::mixedIn());
}

TEST_F(CommandSoakTest, ScoreWithLinesAndTuplets)
{
    CommandSoak s(buildLinesAndTuplets);
    soak(s, CommandSoak::mixedIn());
}

TEST_F(CommandSoakTest, ScoreWithMultiMeasureRests)
{
    CommandSoak s(buildWithRests);
    soak(s, CommandSoak::mixedIn());
}

class CommandSoakMixedIn : public CommandSoakTest
{
};

TEST_F(CommandSoakMixedIn, QuartetFromTemplate)
{
    CommandSoak s(buildQuartetFromTemplate);
    // the toggles of layout and visibility are the other runs' (hiding empty
    // staves here lays a line out otherwise than a full layout does)
    soak(s,
         { "toggle-visible", "set-visible", "unset-visible", "toggle-mmrest", "toggle-hide-empty", "system-break",
           "page-break", "stretch+", "stretch-", "reset-stretch", "toggle-autoplace" },
         MIXED_IN_STEPS);
}

}  // namespace tst_commandsoak
