// The built-in palettes of marks, symbols, lines, text and tempo.

#include <QCoreApplication>

#include "marks/ambitus.h"
#include "appglobals.h"
#include "marks/arpeggio.h"
#include "marks/articulation.h"
#include "marks/bagpipeembellishment.h"
#include "marks/barline.h"
#include "marks/bend.h"
#include "marks/breath.h"
#include "cantovia.h"
#include "core/canzo.h"
#include "marks/chordline.h"
#include "marks/dynamic.h"
#include "marks/fermata.h"
#include "text/fingering.h"
#include "marks/fretdiagram.h"
#include "spanners/glissando.h"
#include "spanners/hairpin.h"
#include "text/instrumentchange.h"
#include "text/jump.h"
#include "marks/layoutbreak.h"
#include "spanners/letring.h"
#include "text/marker.h"
#include "model/masterscore.h"
#include "text/measurenumber.h"
#include "spanners/ottava.h"
#include "palettecell.h"
#include "palettepanel.h"
#include "spanners/palmmute.h"
#include "spanners/pedal.h"
#include "text/rehearsalmark.h"
#include "notes/repeatmeasure.h"
#include "spanners/slur.h"
#include "marks/spacer.h"
#include "model/staffstate.h"
#include "text/stafftext.h"
#include "marks/stafftypechange.h"
#include "style/style.h"
#include "symbols/sym.h"
#include "symbols/symbol.h"
#include "text/systemtext.h"
#include "text/tempotext.h"
#include "spanners/textline.h"
#include "notes/tremolo.h"
#include "marks/tremolobar.h"
#include "spanners/trill.h"
#include "spanners/vibrato.h"
#include "spanners/volta.h"

namespace Cv {

namespace {

// Sets up the frame that the panels of this file start from, with an empty grid of w by h cells.
// The grid lines are switched on for everyone; a builder that wants none, as for barlines or
// bagpipe embellishments, turns them off again after this call.
PalettePanel* makePanel(const char* name, PalettePanel::Type type, int w, int h, double mag)
{
    auto p = new PalettePanel(type);
    p->setName(QString::fromUtf8(name));
    p->setGrid(QSize(w, h));
    p->setMag(mag);
    p->setDrawGrid(true);
    return p;
}

// The palette score's spatium.
double paletteSpatium()
{
    // Reads the value afresh from the global gscore, so that score must exist before a builder
    // that uses lengths or gaps runs; newPaletteTree sees to this by calling makePaletteScore
    // first.
    return gscore->style().value(Sid::spatium).toDouble();
}

}  // namespace

PalettePanel* Cantovia::newArticulationsPalettePanel()
{
    auto p = makePanel("Articulations", PalettePanel::Type::Articulation, 42, 25, 1.0);
    // The list holds only symbol ids, which do not depend on the score, so it is built once and
    // reused; the elements made from it are new at each call.
    static const std::vector<SymId> fermatas { SymId::fermataAbove,          SymId::fermataShortAbove,
                                               SymId::fermataLongAbove,      SymId::fermataLongHenzeAbove,
                                               SymId::fermataShortHenzeAbove, SymId::fermataVeryLongAbove,
                                               SymId::fermataVeryShortAbove };
    for (SymId id : fermatas) {
        // Fermatas are a class of their own and so cannot go through the Articulation loop below.
        // The element is handed to the panel and not deleted here, which holds for the other
        // elements appended in these builders too.
        auto f = new Fermata(id, gscore);
        p->append(f, f->userName());
    }
    static const std::vector<SymId> articulations {
        SymId::articAccentAbove,          SymId::articStaccatoAbove,
        SymId::articStaccatissimoAbove,   SymId::articTenutoAbove,
        SymId::articTenutoStaccatoAbove,  SymId::articMarcatoAbove,
        SymId::articAccentStaccatoAbove,  SymId::articLaissezVibrerAbove,
        SymId::articMarcatoStaccatoAbove, SymId::articMarcatoTenutoAbove,
        SymId::articStaccatissimoStrokeAbove, SymId::articStaccatissimoWedgeAbove,
        SymId::articStressAbove,          SymId::articTenutoAccentAbove,
        SymId::articUnstressAbove,        SymId::articSoftAccentAbove,
        SymId::articSoftAccentStaccatoAbove, SymId::articSoftAccentTenutoAbove,
        SymId::articSoftAccentTenutoStaccatoAbove, SymId::guitarFadeIn,
        SymId::guitarFadeOut,             SymId::guitarVolumeSwell,
        SymId::wiggleSawtooth,            SymId::wiggleSawtoothWide,
        SymId::wiggleVibratoLargeFaster,  SymId::wiggleVibratoLargeSlowest,
        SymId::brassMuteOpen,             SymId::brassMuteClosed,
        SymId::stringsHarmonic,           SymId::stringsUpBow,
        SymId::stringsDownBow,            SymId::pluckedSnapPizzicatoAbove,
    };
    // The order of the list is the order of the cells, and the cell name comes from the element
    // itself, so adding an id to the list is enough to get a named cell.
    for (SymId id : articulations) {
        auto a = new Articulation(id, gscore);
        p->append(a, a->userName());
    }
    auto bend = new Bend(gscore);
    // The first number of the points runs from 0 to 60 and the second gives the height there: it
    // climbs from 0 to 100 by 15 and holds 100 until 60, a rise followed by a plateau.
    bend->setPoints({ PitchValue(0, 0), PitchValue(15, 100), PitchValue(60, 100) });
    p->append(bend, QCoreApplication::translate("Palette", "Bend"));
    auto bar = new TremoloBar(gscore);
    // The same scheme with a dip: from 0 down to -100 at the midpoint 30 and back to 0 at 60,
    // which gives a symmetrical V.
    bar->setPoints({ PitchValue(0, 0), PitchValue(30, -100), PitchValue(60, 0) });
    p->append(bar, QCoreApplication::translate("Palette", "Tremolo bar"));
    return p;
}

PalettePanel* Cantovia::newOrnamentsPalettePanel()
{
    auto p = makePanel("Ornaments", PalettePanel::Type::Ornament, 42, 25, 1.0);
    static const std::vector<SymId> ornaments {
        SymId::ornamentTurnInverted, SymId::ornamentTurnSlash,     SymId::ornamentTurn,
        SymId::ornamentTrill,        SymId::ornamentShortTrill,    SymId::ornamentMordent,
        SymId::ornamentTremblement,  SymId::ornamentPrallMordent,  SymId::ornamentUpPrall,
        SymId::ornamentPrecompMordentUpperPrefix, SymId::ornamentUpMordent, SymId::ornamentDownMordent,
        SymId::ornamentPrallDown,    SymId::ornamentPrallUp,       SymId::ornamentLinePrall,
        SymId::ornamentPrecompSlide,
    };
    // Ornaments are plain Articulation elements here, so only the symbol id and the panel type set
    // them apart from the cells of the articulations panel.
    for (SymId id : ornaments) {
        auto a = new Articulation(id, gscore);
        p->append(a, a->userName());
    }
    return p;
}

PalettePanel* Cantovia::newBreathPalettePanel()
{
    auto p = makePanel("Breaths & Pauses", PalettePanel::Type::Breath, 42, 40, 1.0);
    // The cells follow Breath::breathList, so an entry added to that list appears here without a
    // change to this method.
    for (const BreathType& bt : Breath::breathList) {
        auto b = new Breath(gscore);
        b->setSymId(bt.id);
        // Symbol and pause must come from the same entry. The cell name below is taken from the
        // symbol alone, so entries that share a symbol but differ in pause would show the same
        // name.
        b->setPause(bt.pause);
        p->append(b, Sym::id2userName(bt.id));
    }
    return p;
}

PalettePanel* Cantovia::newArpeggioPalettePanel()
{
    auto p = makePanel("Arpeggios & Glissandi", PalettePanel::Type::Arpeggio, 27, 50, 1.0);
    // The index serves both as the ArpeggioType value and as the position in arpeggioTypeNames, so
    // the enum and the table have to keep the same order, and the bound 6 must not exceed the
    // length of the table.
    for (int i = 0; i < 6; ++i) {
        auto a = new Arpeggio(gscore);
        a->setArpeggioType(ArpeggioType(i));
        p->append(a, QCoreApplication::translate("Palette", Arpeggio::arpeggioTypeNames[i]));
    }
    for (int i = 0; i < 2; ++i) {
        auto g = new Glissando(gscore);
        // The glissando type is set through the generic property interface with a plain int; the
        // same int picks the name, so both must count the types alike.
        g->setProperty(Pid::GLISS_TYPE, i);
        p->append(g, QCoreApplication::translate("Palette", Glissando::glissandoTypeNames[i]));
    }
    // QT_TRANSLATE_NOOP only marks the strings for extraction and leaves them as they are; the
    // lookup happens at run time in the append below, under the same "Palette" context. The order
    // must match chord line types 1 to 4.
    static const char* straightNames[] = {
        QT_TRANSLATE_NOOP("Palette", "Slide out down"),
        QT_TRANSLATE_NOOP("Palette", "Slide out up"),
        QT_TRANSLATE_NOOP("Palette", "Slide in above"),
        QT_TRANSLATE_NOOP("Palette", "Slide in below"),
    };
    // The outer loop runs first for the curved lines and then for the straight ones, which gives
    // eight cells: four with names from ChordLine::scorelineNames, then four with names from
    // straightNames.
    for (int straight = 0; straight < 2; ++straight) {
        for (int i = 0; i < 4; ++i) {
            auto cl = new ChordLine(gscore);
            // Type 0 is left out, hence the offset: with i = 2 the line gets type 3 and the name
            // at index 2, which is "Slide in above" in the straight round. The name tables
            // therefore start at type 1.
            cl->setChordLineType(ChordLineType(i + 1));
            cl->setStraight(straight);
            const char* name = straight ? straightNames[i] : ChordLine::scorelineNames[i];
            p->append(cl, QCoreApplication::translate("Palette", name));
        }
    }
    return p;
}

PalettePanel* Cantovia::newTremoloPalettePanel()
{
    auto p = makePanel("Tremolos", PalettePanel::Type::Tremolo, 27, 40, 1.0);
    // The upper bound is inclusive, so types 0 to 8 give nine cells. The type has to be set before
    // subtypeName is asked, since the name depends on it.
    for (int t = 0; t <= 8; ++t) {
        auto tr = new Tremolo(gscore);
        tr->setTremoloType(TremoloType(t));
        p->append(tr, tr->subtypeName());
    }
    return p;
}

// Builds either the full list of 30 marks or the default one of 24, which lacks the marks with
// four or more p or f in a row. The wider cells, 60 instead of 42, go with the full list and its
// six-letter marks.
PalettePanel* Cantovia::newDynamicsPalettePanel(bool defaultPalette)
{
    auto p = makePanel("Dynamics", PalettePanel::Type::Dynamic, defaultPalette ? 42 : 60, 28, 0.8);
    // Only the shortened palette is flagged as having more elements; the full one has nothing
    // further to offer.
    p->setMoreElements(defaultPalette);
    static const std::vector<const char*> full { "pppppp", "ppppp", "pppp", "ppp", "pp",  "p",   "mp",   "mf",
                                                 "f",      "ff",    "fff",  "ffff", "fffff", "ffffff", "fp", "pf",
                                                 "sf",     "sfz",   "sff",  "sffz", "sfp", "sfpp", "rfz",  "rf",
                                                 "fz",     "m",     "r",    "s",    "z",   "n" };
    static const std::vector<const char*> defaults { "ppp", "pp",  "p",  "mp",  "mf",   "f",   "ff", "fff",
                                                     "fp",  "pf",  "sf", "sfz", "sff",  "sffz", "sfp", "sfpp",
                                                     "rfz", "rf",  "fz", "m",   "r",    "s",   "z",  "n" };
    for (const char* name : defaultPalette ? defaults : full) {
        auto d = new Dynamic(gscore);
        // The mark is given as text and turned into a type by the element. The cell name is then
        // looked up from that type, not from the text, so this call has to come before the append.
        d->setDynamicType(QString::fromLatin1(name));
        p->append(d, QString::fromUtf8(Dynamic::dynamicTypeName(d->dynamicType())));
    }
    return p;
}

PalettePanel* Cantovia::newFingeringPalettePanel()
{
    auto p = makePanel("Fingering", PalettePanel::Type::Fingering, 28, 30, 1.5);
    // One row describes a whole run of cells: each character of texts becomes a fingering of its
    // own in the text style tid. "pimac" thus gives five cells, and the four rows together give 6
    // + 5 + 7 + 7 = 25.
    const struct {
        Tid tid;
        const char* texts;
        const char* name;
    } groups[] = {
        { Tid::FINGERING, "012345", QT_TRANSLATE_NOOP("Palette", "Fingering %1") },
        { Tid::RH_GUITAR_FINGERING, "pimac", QT_TRANSLATE_NOOP("Palette", "RH Guitar Fingering %1") },
        { Tid::LH_GUITAR_FINGERING, "012345T", QT_TRANSLATE_NOOP("Palette", "LH Guitar Fingering %1") },
        { Tid::STRING_NUMBER, "0123456", QT_TRANSLATE_NOOP("Palette", "String number %1") },
    };
    for (const auto& g : groups) {
        // Walks the characters up to the terminating zero, so an empty string would simply give no
        // cells. Since one char is one cell, a fingering of two characters cannot be written in
        // this table.
        for (const char* c = g.texts; *c; ++c) {
            auto f = new Fingering(gscore, g.tid);
            f->setXmlText(QString(QChar::fromLatin1(*c)));
            p->append(f, g.name);
        }
    }
    // These five are music symbols and not letters or digits, so they are made as Articulation
    // elements from a symbol id and take their names from there.
    static const std::vector<SymId> symbols { SymId::stringsThumbPosition, SymId::luteFingeringRHThumb,
                                              SymId::luteFingeringRHFirst, SymId::luteFingeringRHSecond,
                                              SymId::luteFingeringRHThird };
    for (SymId id : symbols) {
        auto a = new Articulation(id, gscore);
        p->append(a, a->userName());
    }
    return p;
}

PalettePanel* Cantovia::newFretboardDiagramPalettePanel()
{
    auto p = makePanel("Fretboard Diagrams", PalettePanel::Type::FretboardDiagram, 42, 45, 1.0);
    // Each chord name is paired with a pattern of six characters, one for each string of the
    // diagram. The patterns use the capital letter O and not the digit 0, as in X32O1O for C; keep
    // to that when adding a chord.
    const std::pair<const char*, const char*> chords[] = {
        { "C", "X32O1O" },  { "Cm", "X-554-" }, { "C7", "X3231O" }, { "D", "XXO232" },  { "Dm", "XXO231" },
        { "D7", "XXO212" }, { "E", "O221OO" },  { "Em", "O22OOO" }, { "E7", "O2O1OO" }, { "F", "-332--" },
        { "Fm", "-33---" }, { "F7", "-3-2--" }, { "G", "32OOO3" },  { "Gm", "-55---" }, { "G7", "32OOO1" },
        { "A", "XO222O" },  { "Am", "XO221O" }, { "A7", "XO2O2O" }, { "B", "X-444-" },  { "Bm", "X-443-" },
        { "B7", "X212O2" },
    };
    for (const auto& c : chords) {
        FretDiagram* fd = FretDiagram::fromString(gscore, c.second);
        // The same short name goes to the diagram as its harmony and to the cell as its label, so
        // the two cannot drift apart.
        fd->setHarmony(c.first);
        p->append(fd, c.first);
    }
    return p;
}

PalettePanel* Cantovia::newAccordionPalettePanel()
{
    auto p = makePanel("Accordion", PalettePanel::Type::Accordion, 42, 25, 1.0);
    // The palette takes the whole run of ids from first to last, both included. It relies on the
    // accordion symbols being adjacent in SymId: an id inserted between these two gets a cell, and
    // one placed outside them does not.
    static const int first = int(SymId::accdnCombDot);
    static const int last = int(SymId::accdnRicochetStem6);
    for (int i = first; i <= last; ++i) {
        auto s = new Symbol(gscore);
        s->setSym(SymId(i));
        p->append(s, Sym::id2userName(SymId(i)));
    }
    return p;
}

PalettePanel* Cantovia::newBagpipeEmbellishmentPalettePanel()
{
    auto p = makePanel("Bagpipe Embellishments", PalettePanel::Type::BagpipeEmbellishment, 55, 55, 0.8);
    // Undoes the grid that makePanel has switched on.
    p->setDrawGrid(false);
    p->setYOffset(2.0);
    // The type number is also the index into BagpipeEmbellishmentList, and nEmbellishments bounds
    // both, so the palette grows with the list.
    for (int t = 0; t < BagpipeEmbellishment::nEmbellishments(); ++t) {
        auto b = new BagpipeEmbellishment(gscore);
        b->setEmbelType(t);
        p->append(b, QString::fromUtf8(BagpipeEmbellishment::BagpipeEmbellishmentList[t].name));
    }
    return p;
}

PalettePanel* Cantovia::newLinesPalettePanel()
{
    auto p = makePanel("Lines", PalettePanel::Type::Line, 75, 28, 0.8);
    const double len = 8 * paletteSpatium();

    // The slur gets no explicit length, unlike the hairpins that follow.
    p->append(new Slur(gscore), "Slur");
    const std::pair<HairpinType, const char*> hairpins[] = { { HairpinType::CRESC_HAIRPIN, "Crescendo hairpin" },
                                                             { HairpinType::DECRESC_HAIRPIN, "Diminuendo hairpin" },
                                                             { HairpinType::CRESC_LINE, "Crescendo line" },
                                                             { HairpinType::DECRESC_LINE, "Diminuendo line" } };
    for (const auto& h : hairpins) {
        auto hp = new Hairpin(gscore);
        hp->setHairpinType(h.first);
        hp->setLen(len);
        p->append(hp, h.second);
    }
    // A crescendo hairpin that starts with a dynamic. It is built outside the loop above because
    // it needs a begin text and an alignment as well as a type.
    auto dynHairpin = new Hairpin(gscore);
    dynHairpin->setHairpinType(HairpinType::CRESC_HAIRPIN);
    // The sym tags name music glyphs, here the letters m and f of the dynamic mf, so the text is
    // drawn as a dynamic and not in ordinary letters.
    dynHairpin->setBeginText("<sym>dynamicMezzo</sym><sym>dynamicForte</sym>");
    // Marks the begin text as set on this element and not taken from the style. The alignment
    // below gets the same mark for the same reason: otherwise the style's value could take the
    // place of the one just set.
    dynHairpin->setPropertyFlags(Pid::BEGIN_TEXT, PropertyFlags::UNSTYLED);
    dynHairpin->setBeginTextAlign(Align::VCENTER);
    dynHairpin->setPropertyFlags(Pid::BEGIN_TEXT_ALIGN, PropertyFlags::UNSTYLED);
    dynHairpin->setLen(len);
    p->append(dynHairpin, "Dynamic + hairpin");

    // The printed text and the ending number are separate values, so a new row has to keep them in
    // step by hand. Ending 2 occurs twice, once closed and once open, and only the type and the
    // name differ.
    const struct {
        Volta::Type type;
        const char* text;
        int ending;
        const char* name;
    } voltas[] = { { Volta::Type::CLOSED, "1.", 1, "Prima volta" },
                   { Volta::Type::CLOSED, "2.", 2, "Seconda volta" },
                   { Volta::Type::CLOSED, "3.", 3, "Terza volta" },
                   { Volta::Type::OPEN, "2.", 2, "Seconda volta, open" } };
    for (const auto& v : voltas) {
        auto volta = new Volta(gscore);
        volta->setVoltaType(v.type);
        volta->setLen(len);
        volta->setText(v.text);
        // The endings are a list, because one volta may stand for several passes; each volta here
        // has exactly one.
        volta->setEndings({ v.ending });
        p->append(volta, v.name);
    }

    const struct {
        OttavaType type;
        bool below;
        const char* name;
    } ottavas[] = { { OttavaType::OTTAVA_8VA, false, "8va alta" },  { OttavaType::OTTAVA_8VB, true, "8va bassa" },
                    { OttavaType::OTTAVA_15MA, false, "15ma alta" }, { OttavaType::OTTAVA_15MB, true, "15ma bassa" },
                    { OttavaType::OTTAVA_22MA, false, "22ma alta" }, { OttavaType::OTTAVA_22MB, false, "22ma bassa" } };
    for (const auto& o : ottavas) {
        auto ottava = new Ottava(gscore);
        ottava->setOttavaType(o.type);
        ottava->setLen(len);
        if (o.below) {
            ottava->setPlacement(Placement::BELOW);
        }
        // Comes after the type and the placement, so that the styled values are taken for the
        // ottava as it has now been set up.
        ottava->styleChanged();
        p->append(ottava, o.name);
    }

    // The same glyph text is used twice in each of the first two pedals: bare at the start, and in
    // parentheses as the continue text.
    const QString ped = "<sym>keyboardPedalPed</sym>";
    auto pedal = new Pedal(gscore);
    pedal->setLen(len);
    pedal->setBeginText(ped);
    pedal->setContinueText("(" + ped + ")");
    pedal->setEndHookType(HookType::HOOK_90);
    p->append(pedal, "Pedal (with ped and line)");
    // The variable is reused for a new object. The pedal made before has already been handed to
    // the panel, so nothing is lost.
    pedal = new Pedal(gscore);
    pedal->setLen(len);
    pedal->setBeginText(ped);
    pedal->setContinueText("(" + ped + ")");
    pedal->setEndText("<sym>keyboardPedalUp</sym>");
    // In this variant the release is shown by the end text, the asterisk glyph, so the line
    // between the two signs is hidden. The first variant does the reverse: a visible line with a
    // hook and no end text.
    pedal->setLineVisible(false);
    p->append(pedal, "Pedal (with ped and asterisk)");
    // The four pedals without text cover the combinations of straight (HOOK_90) and angled
    // (HOOK_45) hooks at the two ends, so the hooks alone tell them apart.
    const struct {
        HookType begin, end;
        const char* name;
    } hooks[] = { { HookType::HOOK_90, HookType::HOOK_90, "Pedal (straight hooks)" },
                  { HookType::HOOK_90, HookType::HOOK_45, "Pedal (angled end hook)" },
                  { HookType::HOOK_45, HookType::HOOK_45, "Pedal (both hooks angled)" },
                  { HookType::HOOK_45, HookType::HOOK_90, "Pedal (angled start hook)" } };
    for (const auto& h : hooks) {
        pedal = new Pedal(gscore);
        pedal->setLen(len);
        pedal->setBeginHookType(h.begin);
        pedal->setEndHookType(h.end);
        p->append(pedal, h.name);
    }

    const std::pair<Trill::Type, const char*> trills[] = { { Trill::Type::TRILL_LINE, "Trill line" },
                                                           { Trill::Type::UPPRALL_LINE, "Upprall line" },
                                                           { Trill::Type::DOWNPRALL_LINE, "Downprall line" },
                                                           { Trill::Type::PRALLPRALL, "Prallprall line" } };
    for (const auto& t : trills) {
        auto trill = new Trill(gscore);
        trill->setTrillType(t.first);
        trill->setLen(len);
        p->append(trill, t.second);
    }

    // The second constructor argument tells the two kinds of text line apart: false for the staff
    // line here, true for the system line below.
    auto staffLine = new TextLine(gscore, false);
    staffLine->setLen(len);
    staffLine->setBeginText("Staff");
    staffLine->setEndHookType(HookType::HOOK_90);
    p->append(staffLine, "Staff Text line");
    auto systemLine = new TextLine(gscore, true);
    systemLine->setLen(len);
    systemLine->setBeginText("System");
    systemLine->setEndHookType(HookType::HOOK_90);
    p->append(systemLine, "System Text line");
    auto line = new TextLine(gscore, false);
    line->setLen(len);
    // The plain line has neither text nor hooks; being diagonal is what sets it apart from the two
    // text lines before it.
    line->setDiagonal(true);
    p->append(line, "Line");

    // An ambitus is not a spanner with a length of its own choosing, so it is added as
    // constructed.
    p->append(new Ambitus(gscore), "Ambitus");
    auto letRing = new LetRing(gscore);
    letRing->setLen(len);
    p->append(letRing, "Let Ring");
    const std::pair<Vibrato::Type, const char*> vibratos[] = {
        { Vibrato::Type::GUITAR_VIBRATO, "Guitar vibrato" },
        { Vibrato::Type::GUITAR_VIBRATO_WIDE, "Guitar vibrato wide" },
        { Vibrato::Type::VIBRATO_SAWTOOTH, "Vibrato sawtooth" },
        { Vibrato::Type::VIBRATO_SAWTOOTH_WIDE, "Tremolo sawtooth wide" }
    };
    for (const auto& v : vibratos) {
        auto vibrato = new Vibrato(gscore);
        vibrato->setVibratoType(v.first);
        vibrato->setLen(len);
        p->append(vibrato, v.second);
    }
    auto palmMute = new PalmMute(gscore);
    palmMute->setLen(len);
    p->append(palmMute, "Palm Mute");
    return p;
}

PalettePanel* Cantovia::newBarLinePalettePanel()
{
    auto p = makePanel("Barlines", PalettePanel::Type::BarLine, 42, 38, 0.8);
    p->setDrawGrid(false);
    // The table tells its own end: barLineTableItem gives a null pointer past the last entry,
    // which ends the loop. The item is fetched again for each i, so no count is needed here.
    for (unsigned i = 0; const BarLineTableItem* item = BarLine::barLineTableItem(i); ++i) {
        auto b = new BarLine(gscore);
        b->setBarLineType(item->type);
        p->append(b, BarLine::userTypeName(item->type));
    }
    // These four share the type NORMAL and differ only in the span, so the name of the type could
    // not tell them apart; the names are therefore spelled out in this table.
    const struct {
        int from, to;
        const char* name;
    } spans[] = { { -1, -7, "Tick barline" }, { -2, -6, "Tick barline 2" },
                  { 2, -2, "Short barline" }, { 1, -1, "Short barline 2" } };
    for (const auto& s : spans) {
        auto b = new BarLine(gscore);
        b->setBarLineType(BarLineType::NORMAL);
        b->setSpanFrom(s.from);
        b->setSpanTo(s.to);
        p->append(b, s.name);
    }
    return p;
}

PalettePanel* Cantovia::newRepeatsPalettePanel()
{
    auto p = makePanel("Repeats & Jumps", PalettePanel::Type::Repeat, 75, 28, 0.65);
    p->append(new RepeatMeasure(gscore), QCoreApplication::translate("symUserNames", "Repeat last bar"));
    // The index is used directly as the marker type, so the table and the enum must have the same
    // order. CODETTA is passed over and gets no cell.
    for (int i = 0; i < Marker::markerTypeTableSize; ++i) {
        const auto type = Marker::Type(i);
        if (type == Marker::Type::CODETTA) {
            continue;
        }
        auto m = new Marker(gscore);
        m->setMarkerType(type);
        // Has to follow setMarkerType, because the style to apply depends on the kind of marker.
        m->styleChanged();
        p->append(m, m->markerTypeUserName());
    }
    for (int i = 0; i < Jump::jumpTypeTableSize; ++i) {
        auto j = new Jump(gscore);
        j->setJumpType(Jump::Type(i));
        p->append(j, j->jumpTypeUserName());
    }
    // Walks the same table as the barlines panel but keeps only the three repeat types, so these
    // barlines are found in both panels.
    for (unsigned i = 0; const BarLineTableItem* item = BarLine::barLineTableItem(i); ++i) {
        if (item->type != BarLineType::START_REPEAT && item->type != BarLineType::END_REPEAT
            && item->type != BarLineType::END_START_REPEAT) {
            continue;
        }
        auto b = new BarLine(gscore);
        b->setBarLineType(item->type);
        PaletteCell* cell = p->append(b, BarLine::userTypeName(item->type));
        // append returns the new cell, which lets single cells differ from the rest of the panel.
        // Here the repeat barlines are shown without a staff behind them.
        cell->drawStaff = false;
    }
    return p;
}

PalettePanel* Cantovia::newBreaksPalettePanel()
{
    auto p = makePanel("Breaks & Spacers", PalettePanel::Type::Break, 42, 36, 1.0);
    const std::pair<LayoutBreak::Type, const char*> breaks[] = { { LayoutBreak::LINE, "System break" },
                                                                 { LayoutBreak::PAGE, "Page break" },
                                                                 { LayoutBreak::SECTION, "Section break" } };
    for (const auto& b : breaks) {
        auto lb = new LayoutBreak(gscore);
        lb->setLayoutBreakType(b.first);
        // The factor is set on the cell that append returns, as the panel itself has one mag for
        // all cells. Breaks get 1.2 and the spacers further down 0.7.
        p->append(lb, b.second)->mag = 1.2;
    }
    const std::pair<Spacer::Type, const char*> spacers[] = { { Spacer::Type::DOWN, "Staff spacer down" },
                                                             { Spacer::Type::UP, "Staff spacer up" },
                                                             { Spacer::Type::FIXED, "Staff spacer fixed down" } };
    for (const auto& s : spacers) {
        auto spacer = new Spacer(gscore);
        spacer->setSpacerType(s.first);
        // The gap is given in multiples of the spatium, like the line lengths, so the spacer keeps
        // its proportions if the style changes.
        spacer->setGap(3 * paletteSpatium());
        p->append(spacer, s.second)->mag = 0.7;
    }
    return p;
}

PalettePanel* Cantovia::newTextPalettePanel(bool defaultPalette)
{
    auto p = makePanel("Text", PalettePanel::Type::Text, 84, 28, 0.85);
    // Appends an element and flags its cell as one whose element text is to be translated. Two
    // calls pass false: the staff type change, which is given no text here, and the rehearsal
    // mark, whose "B1" reads the same in any language.
    const auto add = [p](Element* e, const char* name, bool translate = true) {
        PaletteCell* cell = p->append(e, name);
        if (translate) {
            cell->setElementTranslated(true);
        }
    };
    auto staffText = new StaffText(gscore, Tid::STAFF);
    staffText->setXmlText("Staff Text");
    add(staffText, "Staff text");
    auto expression = new StaffText(gscore, Tid::EXPRESSION);
    expression->setXmlText("Expression");
    expression->setPlacement(Placement::BELOW);
    // Without this mark the placement below the staff could give way to the one from the
    // expression style.
    expression->setPropertyFlags(Pid::PLACEMENT, PropertyFlags::UNSTYLED);
    add(expression, "Expression text");
    auto change = new InstrumentChange(gscore);
    change->setXmlText("Change Instr.");
    add(change, "Instrument change");
    add(new StaffTypeChange(gscore), "Staff type change", false);
    auto mark = new RehearsalMark(gscore);
    mark->setXmlText("B1");
    add(mark, "Rehearsal mark", false);
    auto swing = new SystemText(gscore, Tid::TEMPO);
    swing->setXmlText("Swing");
    swing->setSwing(true);
    // Half of Canzo::division is the unit that swings. "Straight" below is a swing text as well,
    // with setSwing(true), but passes unit 0 and takes its ratio from the style.
    swing->setSwingParameters(Canzo::division / 2, 60);
    add(swing, "Swing");
    auto straight = new SystemText(gscore, Tid::TEMPO);
    straight->setXmlText("Straight");
    straight->setSwing(true);
    straight->setSwingParameters(0, gscore->styleI(Sid::swingRatio));
    add(straight, "Straight");
    auto systemText = new SystemText(gscore, Tid::SYSTEM);
    systemText->setXmlText("System Text");
    add(systemText, "System text");
    auto number = new MeasureNumber(gscore, Tid::MEASURE_NUMBER);
    number->setXmlText("Measure Number");
    // The element remains a MeasureNumber but swaps the text style it was constructed with for the
    // staff text style.
    number->setTid(Tid::STAFF);
    add(number, "Measure Number");
    // The default palette ends here with nine cells. The full one goes on with nine staff texts
    // that switch channels, 18 in all.
    if (defaultPalette) {
        return p;
    }
    const struct {
        Tid tid;
        const char* text;
        // One channel name for each of the four voices. In the row "S/A", voices 0 and 2 get
        // Soprano and voices 1 and 3 get Alto; "pizz." gives all four the same channel.
        const char* channels[4];
        bool visible;
        const char* name;
    } switches[] = {
        { Tid::STAFF, "pizz.", { "pizzicato", "pizzicato", "pizzicato", "pizzicato" }, true, "Pizzicato" },
        { Tid::STAFF, "arco", { "arco", "arco", "arco", "arco" }, true, "Arco" },
        { Tid::EXPRESSION, "tremolo", { "tremolo", "tremolo", "tremolo", "tremolo" }, true, "Tremolo" },
        { Tid::STAFF, "mute", { "mute", "mute", "mute", "mute" }, true, "Mute" },
        { Tid::STAFF, "open", { "open", "open", "open", "open" }, true, "Open" },
        { Tid::STAFF, "S/A", { "Soprano", "Alto", "Soprano", "Alto" }, false, "Soprano/Alto" },
        { Tid::STAFF, "T/B", { "Tenor", "Bass", "Tenor", "Bass" }, false, "Tenor/Bass" },
        { Tid::STAFF, "T/L", { "TENOR", "LEAD", "TENOR", "LEAD" }, false, "Tenor/Lead" },
        { Tid::STAFF, "B/B", { "BARI", "BASS", "BARI", "BASS" }, false, "Bari/Bass" },
    };
    for (const auto& s : switches) {
        auto t = new StaffText(gscore, s.tid);
        t->setXmlText(s.text);
        for (int voice = 0; voice < 4; ++voice) {
            t->setChannelName(voice, s.channels[voice]);
        }
        // The voice-part rows such as "S/A" are created invisible: they serve to switch the
        // channels and not to be read in print.
        t->setVisible(s.visible);
        add(t, s.name);
    }
    return p;
}

PalettePanel* Cantovia::newTempoPalettePanel(bool defaultPalette)
{
    auto p = makePanel("Tempo", PalettePanel::Type::Tempo, defaultPalette ? 66 : 116, 28, 0.65);
    // The kind decides how a row is used in the loop below: which setter gets the value and
    // whether the name is translated.
    enum Kind { Plain, Italian, Relative };
    struct TempoPattern {
        QString pattern;
        const char* name;
        // For Plain and Italian rows this is quarter notes per second: quarter = 80 is 80 / 60 =
        // 4/3, and half = 80 is twice that, 8/3. For Relative rows it is a factor on the tempo:
        // quarter = dotted quarter gives 1.5.
        double value;
        Kind kind;
        // Tells whether the tempo follows the text. It is false for the Italian words, which
        // contain no note value or number to read a tempo from.
        bool followText;
    };
    const QString dot = "<sym>space</sym><sym>metAugmentationDot</sym>";
    const QString half = "<sym>metNoteHalfUp</sym>";
    const QString quarter = "<sym>metNoteQuarterUp</sym>";
    const QString eighth = "<sym>metNote8thUp</sym>";
    // Built on the first call only. The rows hold their own QString values, so they outlive the
    // local strings they were put together from.
    static const std::vector<TempoPattern> patterns {
        { half + " = 80", QT_TRANSLATE_NOOP("Palette", "Half note = 80 BPM"), 8.0 / 3.0, Plain, true },
        { quarter + " = 80", QT_TRANSLATE_NOOP("Palette", "Quarter note = 80 BPM"), 4.0 / 3.0, Plain, true },
        { eighth + " = 80", QT_TRANSLATE_NOOP("Palette", "Eighth note = 80 BPM"), 2.0 / 3.0, Plain, true },
        { half + dot + " = 80", QT_TRANSLATE_NOOP("Palette", "Dotted half note = 80 BPM"), 4.0, Plain, true },
        { quarter + dot + " = 80", QT_TRANSLATE_NOOP("Palette", "Dotted quarter note = 80 BPM"), 2.0, Plain, true },
        { eighth + dot + " = 80", QT_TRANSLATE_NOOP("Palette", "Dotted eighth note = 80 BPM"), 1.0, Plain, true },
        { "Grave", "Grave", 35.0 / 60.0, Italian, false },
        { "Largo", "Largo", 50.0 / 60.0, Italian, false },
        { "Lento", "Lento", 0.875, Italian, false },
        { "Larghetto", "Larghetto", 1.05, Italian, false },
        { "Adagio", "Adagio", 71.0 / 60.0, Italian, false },
        { "Andante", "Andante", 92.0 / 60.0, Italian, false },
        { "Andantino", "Andantino", 94.0 / 60.0, Italian, false },
        { "Moderato", "Moderato", 1.9, Italian, false },
        { "Allegretto", "Allegretto", 116.0 / 60.0, Italian, false },
        { "Allegro moderato", "Allegro moderato", 118.0 / 60.0, Italian, false },
        { "Allegro", "Allegro", 2.4, Italian, false },
        { "Vivace", "Vivace", 172.0 / 60.0, Italian, false },
        { "Presto", "Presto", 187.0 / 60.0, Italian, false },
        { "Prestissimo", "Prestissimo", 200.0 / 60.0, Italian, false },
        { quarter + " = " + quarter + dot,
          QT_TRANSLATE_NOOP("Palette", "Quarter note = dotted quarter note metric modulation"), 1.5, Relative, true },
        { quarter + dot + " = " + quarter,
          QT_TRANSLATE_NOOP("Palette", "Dotted quarter note = quarter note metric modulation"), 2.0 / 3.0, Relative,
          true },
        { half + " = " + quarter, QT_TRANSLATE_NOOP("Palette", "Half note = quarter note metric modulation"), 0.5,
          Relative, true },
        { quarter + " = " + half, QT_TRANSLATE_NOOP("Palette", "Quarter note = half note metric modulation"), 2.0,
          Relative, true },
        { eighth + " = " + eighth, QT_TRANSLATE_NOOP("Palette", "Eighth note = eighth note metric modulation"), 1.0,
          Relative, true },
        { quarter + " = " + quarter,
          QT_TRANSLATE_NOOP("Palette", "Quarter note = quarter note metric modulation"), 1.0, Relative, true },
        { eighth + dot + " = " + quarter,
          QT_TRANSLATE_NOOP("Palette", "Dotted eighth note = quarter note metric modulation"), 2.0 / 3.0, Relative,
          true },
    };
    for (const TempoPattern& tp : patterns) {
        auto t = new TempoText(gscore);
        t->setFollowText(tp.followText);
        t->setXmlText(tp.pattern);
        if (tp.kind == Relative) {
            // A metric modulation has no absolute speed, so it is stored as a ratio to the tempo
            // before it and not through setTempo.
            t->setRelative(tp.value);
            p->append(t, QCoreApplication::translate("Palette", tp.name), QString(), 1.5);
        } else if (tp.kind == Italian) {
            t->setTempo(tp.value);
            // The Italian terms are used as cell names untranslated, as they are the same words
            // that appear in the score.
            p->append(t, tp.name, QString(), 1.3);
        } else {
            t->setTempo(tp.value);
            p->append(t, QCoreApplication::translate("Palette", tp.name), QString(), 1.5);
        }
    }
    return p;
}

}  // namespace Cv
