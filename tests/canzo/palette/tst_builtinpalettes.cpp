// The built-in palettes: both trees' palettes and settings, what the
// cells hold, and the whole master tree through a workspace file.

#include <gtest/gtest.h>

#include "appglobals.h"
#include "marks/bagpipeembellishment.h"
#include "marks/barline.h"
#include "marks/bracket.h"
#include "marks/bracketitem.h"
#include "marks/breath.h"
#include "marks/chordline.h"
#include "cantovia.h"
#include "marks/fretdiagram.h"
#include "marks/icon.h"
#include "signatures/keysig.h"
#include "text/marker.h"
#include "notes/note.h"
#include "notes/notehead.h"
#include "palette/palettetree.h"
#include "palettefixture.h"
#include "spanners/sline.h"
#include "marks/spacer.h"
#include "spanners/spanner.h"
#include "symbols/symbol.h"
#include "text/tempotext.h"

namespace tst_builtinpalettes {

using namespace Cv;
using T = PalettePanel::Type;

// SetUp of the base class runs before each test body, so gscore is already the dummy score when a
// test builds its palettes.
class BuiltinPalettes : public CvTest::PaletteFixture
{
protected:
    // Takes the stored names, not the translated ones, in cell order, so a test can compare a run
    // of neighbouring cells with one list.
    static QStringList names(const PalettePanel* p)
    {
        QStringList n;
        for (int i = 0; i < p->ncells(); ++i) {
            n << p->cell(i)->name;
        }
        return n;
    }
    // Returns the first palette of the type, or null when the tree has none. The tree keeps
    // ownership, so the pointer is good only as long as the tree lives. The callers here use the
    // result without a null check and so rely on the type being present.
    static const PalettePanel* find(const PaletteTree& tree, T type)
    {
        for (const auto& p : tree.palettes) {
            if (p->type() == type) {
                return p.get();
            }
        }
        return nullptr;
    }
};

TEST_F(BuiltinPalettes, BothTreesHoldTheTwentyFivePalettesInOrder)
{
    // A row's position is the palette's expected position in both trees, so a palette that moves
    // needs its row moved too. The values are those of the master tree; the loop below adjusts the
    // few that differ in the default tree.
    const struct {
        const char* name;
        T type;
        int w, h;
        double mag;
        bool grid;
        double yOffset;
    } rows[] = {
        { "Clefs", T::Clef, 35, 50, 0.8, false, 1.0 },
        { "Key Signatures", T::KeySig, 56, 55, 1.0, false, 1.0 },
        { "Time Signatures", T::TimeSig, 42, 38, 0.8, false, 0 },
        { "Brackets", T::Bracket, 40, 60, 0.7, true, 0 },
        { "Accidentals", T::Accidental, 33, 36, 1.0, true, 0 },
        { "Articulations", T::Articulation, 42, 25, 1.0, true, 0 },
        { "Ornaments", T::Ornament, 42, 25, 1.0, true, 0 },
        { "Breaths & Pauses", T::Breath, 42, 40, 1.0, true, 0 },
        { "Grace Notes", T::GraceNote, 32, 40, 1.0, true, 0 },
        { "Noteheads", T::NoteHead, 33, 36, 1.3, true, 0 },
        { "Lines", T::Line, 75, 28, 0.8, true, 0 },
        { "Barlines", T::BarLine, 42, 38, 0.8, false, 0 },
        { "Arpeggios & Glissandi", T::Arpeggio, 27, 50, 1.0, true, 0 },
        { "Tremolos", T::Tremolo, 27, 40, 1.0, true, 0 },
        { "Text", T::Text, 84, 28, 0.85, true, 0 },
        { "Tempo", T::Tempo, 116, 28, 0.65, true, 0 },
        { "Dynamics", T::Dynamic, 60, 28, 0.8, true, 0 },
        { "Fingering", T::Fingering, 28, 30, 1.5, true, 0 },
        { "Repeats & Jumps", T::Repeat, 75, 28, 0.65, true, 0 },
        { "Fretboard Diagrams", T::FretboardDiagram, 42, 45, 1.0, true, 0 },
        { "Accordion", T::Accordion, 42, 25, 1.0, true, 0 },
        { "Bagpipe Embellishments", T::BagpipeEmbellishment, 55, 55, 0.8, false, 2.0 },
        { "Breaks & Spacers", T::Break, 42, 36, 1.0, true, 0 },
        { "Frames & Measures", T::Frame, 27, 40, 1.0, true, 0 },
        { "Beam Properties", T::Beam, 27, 40, 1.0, true, 0 },
    };
    const std::unique_ptr<PaletteTree> master = Cantovia::newMasterPaletteTree();
    const std::unique_ptr<PaletteTree> defaults = Cantovia::newPaletteTree(true);
    // These must stop the test on failure, because the loop below indexes 25 entries in each tree.
    ASSERT_EQ(master->palettes.size(), 25u);
    ASSERT_EQ(defaults->palettes.size(), 25u);
    for (size_t i = 0; i < 25; ++i) {
        const auto& r = rows[i];
        for (const PaletteTree* tree : { master.get(), defaults.get() }) {
            const PalettePanel* p = tree->palettes[i].get();
            const bool isDefault = tree == defaults.get();
            // Names the palette and the tree (1 for the default one) in each failure message,
            // since the same checks run fifty times.
            SCOPED_TRACE(QString("%1 %2").arg(r.name).arg(isDefault).toStdString());
            EXPECT_EQ(p->name(), r.name);
            EXPECT_EQ(p->type(), r.type);
            // Starts from the master's cell size and narrows two palettes for the default tree:
            // Tempo goes from 116 to 66 wide, Dynamics from 60 to 42. Heights are the same in both
            // trees.
            QSize grid(r.w, r.h);
            if (isDefault && r.type == T::Tempo) {
                grid.setWidth(66);
            }
            if (isDefault && r.type == T::Dynamic) {
                grid.setWidth(42);
            }
            EXPECT_EQ(p->gridSize(), grid);
            EXPECT_DOUBLE_EQ(p->mag(), r.mag);
            EXPECT_EQ(p->drawGrid(), r.grid);
            EXPECT_DOUBLE_EQ(p->yOffset(), r.yOffset);
            // Only these three default palettes announce further elements. Text is also shorter in
            // the default tree, 9 cells against 18 in the count test, yet it is expected not to
            // set the flag.
            const bool more = isDefault && (r.type == T::Clef || r.type == T::Accidental || r.type == T::Dynamic);
            EXPECT_EQ(p->moreElements(), more);
            EXPECT_TRUE(p->visible());
            EXPECT_TRUE(p->editable());
            EXPECT_FALSE(p->expanded());
            for (int c = 0; c < p->ncells(); ++c) {
                EXPECT_TRUE(p->cell(c)->visible) << c;
                EXPECT_FALSE(p->cell(c)->custom) << c;
                // The later tests cast and dereference the cells' elements without checking, so an
                // empty cell should show up here.
                EXPECT_NE(p->cell(c)->element, nullptr) << c;
            }
        }
    }
}

TEST_F(BuiltinPalettes, CellCountsOfDefaultAndFullVariants)
{
    const std::unique_ptr<PaletteTree> master = Cantovia::newMasterPaletteTree();
    const std::unique_ptr<PaletteTree> defaults = Cantovia::newPaletteTree(true);
    // Looked up by type, so the order of these rows is free, unlike in the previous test. Where
    // both numbers are equal the palette has a single variant as far as its size goes; Clef,
    // Accidental, Text and Dynamic are the ones that differ.
    const struct {
        T type;
        int defaults, full;
    } counts[] = {
        { T::Clef, 24, 35 },        { T::KeySig, 16, 16 },     { T::TimeSig, 17, 17 },   { T::Bracket, 4, 4 },
        { T::Accidental, 13, 139 }, { T::Articulation, 41, 41 }, { T::Ornament, 16, 16 }, { T::Breath, 9, 9 },
        { T::GraceNote, 8, 8 },     { T::NoteHead, 24, 24 },   { T::Line, 36, 36 },      { T::BarLine, 15, 15 },
        { T::Arpeggio, 16, 16 },    { T::Tremolo, 9, 9 },      { T::Text, 9, 18 },       { T::Tempo, 27, 27 },
        { T::Dynamic, 24, 30 },     { T::Fingering, 30, 30 },  { T::Repeat, 17, 17 },
        { T::FretboardDiagram, 21, 21 }, { T::Accordion, 56, 56 }, { T::BagpipeEmbellishment, 214, 214 },
        { T::Break, 6, 6 },         { T::Frame, 4, 4 },        { T::Beam, 8, 8 },
    };
    for (const auto& c : counts) {
        EXPECT_EQ(find(*defaults, c.type)->ncells(), c.defaults) << int(c.type);
        EXPECT_EQ(find(*master, c.type)->ncells(), c.full) << int(c.type);
    }
    // The two dynamics lists differ at their start as well as in length: the full one begins with
    // softer marks than the default one.
    EXPECT_EQ(names(find(*master, T::Dynamic)).first(), "pppppp");
    EXPECT_EQ(names(find(*defaults, T::Dynamic)).first(), "ppp");

    // the fretboard frame only with the experimental flag
    enableExperimental = true;
    // The flag is global, so it is switched back right after the panel is built and before the
    // first assertion that could leave the test early; otherwise later tests would see it set.
    std::unique_ptr<PalettePanel> frames(Cantovia::newFramePalettePanel());
    enableExperimental = false;
    // One cell more than the 4 counted above without the flag. The extra icon is at index 3, not
    // at the end, so the cell after it has a different index with the flag on.
    ASSERT_EQ(frames->ncells(), 5);
    EXPECT_EQ(static_cast<Icon*>(frames->cell(3)->element)->action(), "insert-fretframe");
}

// Cells are addressed by index and cast without a run-time check, so each index must hold the
// element type named in the cast. Reordering a palette means updating the indices here.
TEST_F(BuiltinPalettes, SignaturesBracketsAndNoteHeads)
{
    std::unique_ptr<PalettePanel> clefs(Cantovia::newClefsPalettePanel(true));
    const std::vector<ClefType> start { ClefType::G, ClefType::G8_VA, ClefType::G15_MA, ClefType::G8_VB,
                                        ClefType::G15_MB };
    for (size_t i = 0; i < start.size(); ++i) {
        EXPECT_EQ(static_cast<Clef*>(clefs->cell(int(i))->element)->clefType(), start[i]) << i;
    }
    // Cells 22 and 23 are the last of the default palette's 24. They are compared by enum number,
    // so adding a clef type ahead of these in the enum changes the expected values.
    EXPECT_EQ(int(static_cast<Clef*>(clefs->cell(22)->element)->clefType()), 31);
    EXPECT_EQ(int(static_cast<Clef*>(clefs->cell(23)->element)->clefType()), 32);
    EXPECT_EQ(clefs->cell(0)->name, "Treble clef");
    EXPECT_EQ(clefs->cell(1)->name, "Treble clef 8va alta");

    std::unique_ptr<PalettePanel> keys(Cantovia::newKeySigPalettePanel());
    // Valid only for cells that hold a KeySig; the index is not checked.
    const auto key = [&](int i) { return static_cast<KeySig*>(keys->cell(i)->element)->keySigEvent(); };
    EXPECT_EQ(keys->cell(0)->name, "G major, E minor");
    // The sharp keys come first and the flat keys follow from seven flats down to one. Cell 0 has
    // key 1, cell 7 has 7 - 14 = -7 and cell 13 has 13 - 14 = -1; only these ends are checked.
    EXPECT_EQ(key(0).key(), Key(1));
    EXPECT_EQ(keys->cell(7)->name, QString::fromUtf8("C♭ major, A♭ minor"));
    EXPECT_EQ(key(7).key(), Key(-7));
    EXPECT_EQ(keys->cell(13)->name, "F major, D minor");
    EXPECT_EQ(key(13).key(), Key(-1));
    EXPECT_EQ(keys->cell(14)->name, "C major, A minor");
    // C major and the open key signature both show no accidentals, so the custom flag and the mode
    // are what tell them apart.
    EXPECT_FALSE(key(14).custom());
    EXPECT_EQ(keys->cell(15)->name, "Open/Atonal");
    EXPECT_TRUE(key(15).custom());
    EXPECT_EQ(key(15).mode(), KeyMode::NONE);
    EXPECT_EQ(key(15).key(), Key(0));

    std::unique_ptr<PalettePanel> brackets(Cantovia::newBracketsPalettePanel());
    for (int i = 0; i < 4; ++i) {
        auto b = static_cast<Bracket*>(brackets->cell(i)->element);
        // The cell index doubles as the bracket type's enum value. The brace at index 1 is the
        // only one spanning two staves, hence a difference of 1 between its last and first staff,
        // and the only one drawn larger.
        const bool brace = i == 1;
        EXPECT_EQ(b->bracketItem()->bracketType(), BracketType(i)) << i;
        EXPECT_DOUBLE_EQ(brackets->cell(i)->mag, brace ? 1.2 : 1.0) << i;
        EXPECT_EQ(b->lastStaff() - b->firstStaff(), brace ? 1 : 0) << i;
    }

    std::unique_ptr<PalettePanel> heads(Cantovia::newNoteHeadsPalettePanel());
    // Cell index and notehead group number are the same for 0 to 22. The loop stops there because
    // cell 23 holds an Icon, not a Symbol. Group 14 is shown by its breve head, the others by
    // their half head.
    for (int g = 0; g <= 22; ++g) {
        const auto type = g == 14 ? NoteHead::Type::HEAD_BREVIS : NoteHead::Type::HEAD_HALF;
        EXPECT_EQ(static_cast<Symbol*>(heads->cell(g)->element)->sym(),
                  Note::noteHead(0, NoteHead::Group(g), type))
            << g;
    }
    EXPECT_EQ(heads->cell(14)->name, "Alt. Brevis");
    // Proves that the exception for group 14 means something: if its half and breve heads were the
    // same symbol, the loop above could not tell which was used.
    EXPECT_NE(static_cast<Symbol*>(heads->cell(14)->element)->sym(),
              Note::noteHead(0, NoteHead::Group(14), NoteHead::Type::HEAD_HALF));
    // The same icon number belongs to the add-parentheses action in the accidentals check below.
    EXPECT_EQ(static_cast<Icon*>(heads->cell(23)->element)->iconType(), 22);

    // icon cells are named by their commands' help texts
    std::unique_ptr<PalettePanel> grace(Cantovia::newGraceNotePalettePanel());
    // Skips the first two of the eight names; the first cell is checked by its action instead.
    EXPECT_EQ(names(grace.get()).mid(2), (QStringList { "Grace: quarter", "Grace: 16th", "Grace: 32nd",
                                                        "Grace: eighth after", "Grace: 16th after",
                                                        "Grace: 32nd after" }));
    EXPECT_EQ(static_cast<Icon*>(grace->cell(0)->element)->action(), "acciaccatura");
    std::unique_ptr<PalettePanel> beams(Cantovia::newBeamPalettePanel());
    for (int i = 0; i < 8; ++i) {
        // The eight beam icons have consecutive numbers, 8 for cell 0 up to 15 for cell 7.
        EXPECT_EQ(static_cast<Icon*>(beams->cell(i)->element)->iconType(), 8 + i);
    }
    EXPECT_EQ(beams->cell(6)->name, "Feathered beam, slower");

    std::unique_ptr<PalettePanel> accidentals(Cantovia::newAccidentalsPalettePanel(true));
    EXPECT_EQ(accidentals->cell(0)->name, "No symbol");
    EXPECT_EQ(accidentals->cell(3)->name, "Sharp");
    const QByteArray actions[] = { "add-brackets", "add-parentheses", "add-braces" };
    // The bracket icons fill cells 10 to 12, the last three of the 13 default accidentals, with
    // icon numbers 21 to 23 in the order of the actions array.
    for (int i = 0; i < 3; ++i) {
        auto icon = static_cast<Icon*>(accidentals->cell(10 + i)->element);
        EXPECT_EQ(icon->iconType(), 21 + i);
        EXPECT_EQ(icon->action(), actions[i]);
    }
}

TEST_F(BuiltinPalettes, MarksSymbolsLinesAndLayout)
{
    // The staff space of the dummy score, read from its style so that the expected lengths below
    // follow the style instead of fixed numbers.
    const double sp = gscore->style().value(Sid::spatium).toDouble();

    std::unique_ptr<PalettePanel> breaths(Cantovia::newBreathPalettePanel());
    EXPECT_EQ(breaths->cell(5)->name, "Caesura");
    EXPECT_EQ(breaths->cell(8)->name, "Caesura");
    // Two cells share the name Caesura, so only the symbol tells them apart; a lookup by name
    // would be ambiguous.
    EXPECT_EQ(static_cast<Breath*>(breaths->cell(5)->element)->symId(), SymId::caesura);
    EXPECT_EQ(static_cast<Breath*>(breaths->cell(8)->element)->symId(), SymId::chantCaesura);

    std::unique_ptr<PalettePanel> arpeggios(Cantovia::newArpeggioPalettePanel());
    EXPECT_EQ(names(arpeggios.get()).mid(8),
              (QStringList { "Fall", "Doit", "Plop", "Scoop", "Slide out down", "Slide out up", "Slide in above",
                             "Slide in below" }));
    for (int i = 8; i < 16; ++i) {
        auto line = static_cast<ChordLine*>(arpeggios->cell(i)->element);
        // The four line types repeat, first curved and then straight. Cell 9 (Doit) gives 1 % 4 +
        // 1 = 2 and cell 13 (Slide out up) gives 5 % 4 + 1 = 2, so these two differ only in being
        // straight.
        EXPECT_EQ(int(line->chordLineType()), (i - 8) % 4 + 1) << i;
        EXPECT_EQ(line->isStraight(), i >= 12) << i;
    }

    std::unique_ptr<PalettePanel> fingering(Cantovia::newFingeringPalettePanel());
    // The stored name keeps its placeholder; the number appears only in the translated name.
    EXPECT_EQ(fingering->cell(3)->name, "Fingering %1");
    EXPECT_EQ(fingering->cell(3)->translatedName(), "Fingering 3");

    std::unique_ptr<PalettePanel> frets(Cantovia::newFretboardDiagramPalettePanel());
    EXPECT_EQ(names(frets.get()).mid(0, 4), (QStringList { "C", "Cm", "C7", "D" }));
    for (int i = 0; i < frets->ncells(); ++i) {
        EXPECT_EQ(static_cast<FretDiagram*>(frets->cell(i)->element)->strings(), 6) << i;
    }
    auto cm = static_cast<FretDiagram*>(frets->cell(1)->element);
    EXPECT_TRUE(cm->marker(0).exists());
    EXPECT_EQ(cm->barre(1).startString, 1);
    // frets 5, 5 and 4, shown from the fret offset on
    const int offset = cm->fretOffset();
    // Pairs of string index and real fret. A dot stores its fret relative to the diagram's offset,
    // so the offset is added back: with an offset of 2, a stored 3 would mean fret 5.
    for (const auto& d : { std::make_pair(2, 5), std::make_pair(3, 5), std::make_pair(4, 4) }) {
        // Must stop the test on failure, since front() on an empty list is undefined.
        ASSERT_EQ(cm->dot(d.first).size(), 1u) << d.first;
        EXPECT_EQ(cm->dot(d.first).front().fret + offset, d.second) << d.first;
    }

    std::unique_ptr<PalettePanel> accordion(Cantovia::newAccordionPalettePanel());
    // Checks only the two ends of the 56 cells, first and last symbol.
    EXPECT_EQ(static_cast<Symbol*>(accordion->cell(0)->element)->sym(), SymId::accdnCombDot);
    EXPECT_EQ(static_cast<Symbol*>(accordion->cell(55)->element)->sym(), SymId::accdnRicochetStem6);
    std::unique_ptr<PalettePanel> bagpipe(Cantovia::newBagpipeEmbellishmentPalettePanel());
    EXPECT_EQ(names(bagpipe.get()).mid(0, 3),
              (QStringList { "Single grace low G", "Single grace low A", "Single grace B" }));

    std::unique_ptr<PalettePanel> lines(Cantovia::newLinesPalettePanel());
    for (int i = 0; i < lines->ncells(); ++i) {
        const QString name = lines->cell(i)->name;
        // The cast is checked at run time and may give null. That counts as a failure only after
        // Slur and Ambitus have been skipped, as these are not expected to be straight lines.
        auto line = dynamic_cast<SLine*>(lines->cell(i)->element);
        if (name == "Slur" || name == "Ambitus") {
            continue;
        }
        // one straight segment, as long as the palette lays lines out
        ASSERT_NE(line, nullptr) << qPrintable(name);
        ASSERT_EQ(line->spannerSegments().size(), 1u) << qPrintable(name);
        // The end point is seven staff spaces to the right at height zero, so the line is level.
        // The length allows for rounding, since it is compared with a product.
        EXPECT_NEAR(line->frontSegment()->pos2().x(), 7 * sp, 1e-9) << qPrintable(name);
        EXPECT_DOUBLE_EQ(line->frontSegment()->pos2().y(), 0.0) << qPrintable(name);
    }

    std::unique_ptr<PalettePanel> repeats(Cantovia::newRepeatsPalettePanel());
    for (int i = 0; i < repeats->ncells(); ++i) {
        Element* e = repeats->cell(i)->element;
        // This palette mixes element types, so the type is tested before each cast.
        if (e->type() == ElementType::MARKER) {
            EXPECT_NE(static_cast<Marker*>(e)->markerType(), Marker::Type::CODETTA);
        }
        if (e->type() == ElementType::BAR_LINE) {
            // Bar lines are drawn without a staff here but with one in the bar line palette below,
            // so the same kind of element needs a different cell setting in each.
            EXPECT_FALSE(repeats->cell(i)->drawStaff) << i;
        }
    }
    EXPECT_EQ(repeats->cell(7)->name, "To Coda (Symbol)");
    std::unique_ptr<PalettePanel> barlines(Cantovia::newBarLinePalettePanel());
    for (int i = 0; i < barlines->ncells(); ++i) {
        EXPECT_TRUE(barlines->cell(i)->drawStaff) << i;
        // Cells 1 to 10 carry the special bar line types. Cell 0 and cells 11 to 14 are all
        // NORMAL, so the type alone does not distinguish those last four from the first.
        EXPECT_EQ(static_cast<BarLine*>(barlines->cell(i)->element)->barLineType() != BarLineType::NORMAL, i > 0 && i < 11)
            << i;
    }

    std::unique_ptr<PalettePanel> breaks(Cantovia::newBreaksPalettePanel());
    // Cells 3 to 5 are the spacers; each has a gap of three staff spaces and is drawn smaller than
    // the break in cell 0.
    for (int i = 3; i < 6; ++i) {
        EXPECT_DOUBLE_EQ(breaks->cell(i)->mag, 0.7);
        EXPECT_DOUBLE_EQ(static_cast<Spacer*>(breaks->cell(i)->element)->gap(), 3 * sp);
    }
    EXPECT_DOUBLE_EQ(breaks->cell(0)->mag, 1.2);
}

TEST_F(BuiltinPalettes, TextAndTempo)
{
    // Passing false gives the full palette of 18 cells, which the indices up to 17 below depend
    // on.
    std::unique_ptr<PalettePanel> text(Cantovia::newTextPalettePanel(false));
    for (int i = 0; i < text->ncells(); ++i) {
        // Cells 3 and 4 are the only ones expected to have no untranslated copy of their element.
        const bool translated = i != 3 && i != 4;
        EXPECT_EQ(text->cell(i)->untranslatedElement != nullptr, translated) << i;
    }
    // The last four of the 18 texts are invisible elements; cell 13, checked next, marks where the
    // visible ones end.
    for (int i = 14; i < 18; ++i) {
        EXPECT_FALSE(text->cell(i)->element->visible()) << i;
    }
    EXPECT_TRUE(text->cell(13)->element->visible());

    std::unique_ptr<PalettePanel> tempo(Cantovia::newTempoPalettePanel(true));
    const auto t = [&](int i) { return static_cast<TempoText*>(tempo->cell(i)->element); };
    EXPECT_DOUBLE_EQ(tempo->cell(0)->mag, 1.5);
    EXPECT_DOUBLE_EQ(t(0)->tempo(), 8.0 / 3.0);
    EXPECT_EQ(tempo->cell(6)->name, "Grave");
    EXPECT_DOUBLE_EQ(tempo->cell(6)->mag, 1.3);
    EXPECT_DOUBLE_EQ(t(16)->tempo(), 2.4);
    EXPECT_DOUBLE_EQ(tempo->cell(20)->mag, 1.5);
    EXPECT_TRUE(t(20)->isRelative());
    // Cells 20 and 26 hold inverse factors, 1.5 and 2/3, whose product is 1.
    EXPECT_DOUBLE_EQ(t(20)->relative(), 1.5);
    EXPECT_DOUBLE_EQ(t(26)->relative(), 2.0 / 3.0);
    EXPECT_FALSE(t(6)->isRelative());
}

TEST_F(BuiltinPalettes, MasterTreeComesBackWholeFromAWorkspaceFile)
{
    const std::unique_ptr<PaletteTree> master = Cantovia::newMasterPaletteTree();
    // The lambda returns the bytes by value, so they stay valid after the local buffer is gone. It
    // writes through gscore, as the fixture's own XML helpers do.
    const auto write = [](const PaletteTree& tree) {
        QBuffer b;
        b.open(QIODevice::WriteOnly);
        XmlWriter xml(gscore, &b);
        tree.write(xml);
        xml.flush();
        return b.data();
    };
    const QByteArray first = write(*master);
    XmlReader e(first);
    ASSERT_TRUE(e.readNextStartElement());
    PaletteTree back;
    ASSERT_TRUE(back.read(e));
    ASSERT_EQ(back.palettes.size(), 25u);
    for (size_t i = 0; i < 25; ++i) {
        // Comparing the counts first names the palette that lost or gained cells, which the
        // comparison of whole files at the end would not.
        EXPECT_EQ(back.palettes[i]->ncells(), master->palettes[i]->ncells()) << qPrintable(master->palettes[i]->name());
    }
    // text read back writes an empty tag as a pair; nothing else changes,
    // and a second round changes nothing at all
    QByteArray second = write(back);
    XmlReader e2(second);
    ASSERT_TRUE(e2.readNextStartElement());
    PaletteTree again;
    ASSERT_TRUE(again.read(e2));
    // Has to run before the replacement below, which would alter the bytes it compares with. It
    // shows that writing has settled: a tree read from the second output writes that same output
    // again.
    EXPECT_EQ(write(again), second);
    // Turns the one known difference back into its first form, so any other byte that changed in
    // the round trip makes the test fail.
    EXPECT_EQ(second.replace("<font size=\"20\"></font>", "<font size=\"20\"/>"), first);
}

}  // namespace tst_builtinpalettes
