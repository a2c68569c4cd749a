// The built-in palettes: the trees made of them and the palettes of clefs,
// signatures, brackets, accidentals, note heads, grace notes and beams.

#include <QAction>
#include <QCoreApplication>

#include "notes/accidental.h"
#include "appglobals.h"
#include "marks/bracket.h"
#include "marks/bracketitem.h"
#include "cantovia.h"
#include "core/canzo.h"
#include "signatures/clef.h"
#include "marks/icon.h"
#include "iconaction.h"
#include "signatures/key.h"
#include "signatures/keysig.h"
#include "model/masterscore.h"
#include "notes/note.h"
#include "palette.h"
#include "notes/notehead.h"
#include "palettepanel.h"
#include "palettetree.h"
#include "symbols/scorefont.h"
#include "style/style.h"
#include "paletteworkspace.h"
#include "shortcut.h"
#include "signatures/timesig.h"

namespace Cv {

namespace {

// Calls add with each icon of the list and its cell name.
template<typename Add>
void forIconCells(const IconAction* list, Add add)
{
    // The list carries no length: it ends at the first entry with NO_ICON, so every list passed in
    // needs that closing entry, or the loop would read past its end.
    for (const IconAction* ia = list; ia->icon != Icon::NO_ICON; ++ia) {
        auto icon = new Icon(gscore);
        icon->setIconType(ia->icon);
        Shortcut* s = Shortcut::getShortcut(ia->action);
        icon->setAction(ia->action);
        QString name;
        // An action without a shortcut still gets its cell, only with no picture and an empty
        // name. A shortcut that has no QAction supplies the name but no picture.
        if (s) {
            if (QAction* a = s->action()) {
                icon->setIcon(a->icon());
            }
            name = s->help();
        }
        add(icon, name);
    }
}

void appendIconCells(PalettePanel* p, const IconAction* list)
{
    // The lambda copies only the pointer and is used up before this function returns, so the panel
    // just has to live through the call.
    forIconCells(list, [p](Icon* icon, const QString& name) { p->append(icon, name); });
}

// Takes as arguments what differs between the panels of this file; the two defaults stand for no
// vertical shift and no further elements.
PalettePanel* newPanel(const char* name, PalettePanel::Type type, int w, int h, double mag, bool grid,
                       double yOffset = 0.0, bool more = false)
{
    auto p = new PalettePanel(type);
    p->setName(QString::fromUtf8(name));
    p->setGrid(QSize(w, h));
    p->setMag(mag);
    p->setDrawGrid(grid);
    p->setYOffset(yOffset);
    p->setMoreElements(more);
    return p;
}

}  // namespace

// Creates the shared score that the palette elements are built on. It may be called again at any
// time: once gscore is set, it returns at once and leaves the score and its style untouched.
void Cantovia::makePaletteScore()
{
    if (gscore) {
        return;
    }
    gscore = new MasterScore;
    gscore->setPaletteScore(true);
    // The base style has to come first, since it replaces the style as a whole; a font set before
    // it would be lost.
    gscore->setStyle(Canzo::_baseStyle);
    gscore->style().set(Sid::MusicalTextFont, QString("Orvane Text"));
    gscore->setScoreFont(ScoreFont::fontFactory("Orvane"));
    // computes the note-head width at the style's spatium
    gscore->spatiumChanged(gscore->spatium(), gscore->spatium());
}

std::unique_ptr<PaletteTree> Cantovia::newPaletteTree(bool defaultPalette)
{
    // Must run before the first builder, because the builders hand gscore to their elements and
    // some read its style.
    makePaletteScore();
    auto tree = std::make_unique<PaletteTree>();
    // The order of these calls is the order of the palettes in the tree. Five builders take the
    // flag and vary their content with it: clefs, accidentals, text, tempo and dynamics. The
    // others build the same panel either way, apart from the frames, which look at
    // enableExperimental.
    tree->append(newClefsPalettePanel(defaultPalette));
    tree->append(newKeySigPalettePanel());
    tree->append(newTimePalettePanel());
    tree->append(newBracketsPalettePanel());
    tree->append(newAccidentalsPalettePanel(defaultPalette));
    tree->append(newArticulationsPalettePanel());
    tree->append(newOrnamentsPalettePanel());
    tree->append(newBreathPalettePanel());
    tree->append(newGraceNotePalettePanel());
    tree->append(newNoteHeadsPalettePanel());
    tree->append(newLinesPalettePanel());
    tree->append(newBarLinePalettePanel());
    tree->append(newArpeggioPalettePanel());
    tree->append(newTremoloPalettePanel());
    tree->append(newTextPalettePanel(defaultPalette));
    tree->append(newTempoPalettePanel(defaultPalette));
    tree->append(newDynamicsPalettePanel(defaultPalette));
    tree->append(newFingeringPalettePanel());
    tree->append(newRepeatsPalettePanel());
    tree->append(newFretboardDiagramPalettePanel());
    tree->append(newAccordionPalettePanel());
    tree->append(newBagpipeEmbellishmentPalettePanel());
    tree->append(newBreaksPalettePanel());
    tree->append(newFramePalettePanel());
    tree->append(newBeamPalettePanel());
    return tree;
}

std::unique_ptr<PaletteTree> Cantovia::newMasterPaletteTree()
{
    // The master tree is the one with the full lists, hence false.
    return newPaletteTree(false);
}

void Cantovia::setDefaultPalette()
{
    // Replaces the user's tree with a freshly built default one; the temporary unique_ptr passes
    // its ownership along.
    getPaletteWorkspace()->setUserPaletteTree(newPaletteTree(true));
}

PalettePanel* Cantovia::newClefsPalettePanel(bool defaultPalette)
{
    auto p = newPanel("Clefs", PalettePanel::Type::Clef, 35, 50, 0.8, false, 1.0, defaultPalette);
    // The numbers are ClefType values in the order of display, which is why 3 and 4 stand before 2
    // and 1. The full list has each value from 0 to 34 once; the default one leaves out 13 to 19,
    // 27, 28, 33 and 34.
    static const std::vector<int> full { 0, 3, 4, 2, 1, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18,
                                         17, 19, 20, 23, 24, 22, 21, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34 };
    static const std::vector<int> defaults { 0, 3, 4, 2, 1, 5, 6, 7, 8, 9, 10, 11, 12,
                                             20, 23, 24, 22, 21, 25, 26, 29, 30, 31, 32 };
    for (int t : defaultPalette ? defaults : full) {
        auto clef = new Clef(gscore);
        clef->setClefType(ClefType(t));
        // Both clefs are set to the same type, so the cell stands for one clef whether or not the
        // score is shown at concert pitch.
        clef->setConcertClef(ClefType(t));
        clef->setTransposingClef(ClefType(t));
        p->append(clef, QString::fromUtf8(ClefInfo::userName(ClefType(t))));
    }
    return p;
}

PalettePanel* Cantovia::newKeySigPalettePanel()
{
    auto p = newPanel("Key Signatures", PalettePanel::Type::KeySig, 56, 55, 1.0, false, 1.0);
    const auto add = [p](int key, int name) {
        auto k = new KeySig(gscore);
        k->setKey(Key(key));
        p->append(k, QString::fromUtf8(keyNames[name]));
    };
    // Sharp keys take the even places of keyNames: one sharp is at 0, two at 2, seven at 12. The
    // flat keys below fill the odd ones, from 1 for key -7 to 13 for key -1.
    for (int i = 1; i <= 7; ++i) {
        add(i, (i - 1) * 2);
    }
    for (int i = -7; i < 0; ++i) {
        // the name of the key with 8 - n flats is at 2 (n - 1) + 1
        add(i, (8 + i - 1) * 2 + 1);
    }
    // The key without signs comes last of the regular ones; its name is at 14, after the 14 names
    // used by the loops.
    add(0, 14);
    // The atonal signature has the same key number 0 as the cell before it, so setKey alone could
    // not tell them apart. The mode NONE and the custom flag do, and these need a whole
    // KeySigEvent.
    auto atonal = new KeySig(gscore);
    KeySigEvent ke;
    ke.setKey(Key(0));
    ke.setMode(KeyMode::NONE);
    ke.setCustom(true);
    ke.setForInstrumentChange(false);
    atonal->setKeySigEvent(ke);
    p->append(atonal, QString::fromUtf8(keyNames[15]));
    return p;
}

PalettePanel* Cantovia::newTimePalettePanel()
{
    auto p = newPanel("Time Signatures", PalettePanel::Type::TimeSig, 42, 38, 0.8, false);
    const struct {
        int n, d;
        TimeSigType type;
        const char* name;
        bool translated;
    } sigs[] = {
        { 2, 4, TimeSigType::NORMAL, "2/4", false },
        { 3, 4, TimeSigType::NORMAL, "3/4", false },
        { 4, 4, TimeSigType::NORMAL, "4/4", false },
        { 5, 4, TimeSigType::NORMAL, "5/4", false },
        { 6, 4, TimeSigType::NORMAL, "6/4", false },
        { 3, 8, TimeSigType::NORMAL, "3/8", false },
        { 6, 8, TimeSigType::NORMAL, "6/8", false },
        { 7, 8, TimeSigType::NORMAL, "7/8", false },
        { 9, 8, TimeSigType::NORMAL, "9/8", false },
        { 12, 8, TimeSigType::NORMAL, "12/8", false },
        { 4, 4, TimeSigType::FOUR_FOUR, QT_TRANSLATE_NOOP("symUserNames", "Common time"), true },
        { 2, 2, TimeSigType::ALLA_BREVE, QT_TRANSLATE_NOOP("symUserNames", "Cut time"), true },
        { 2, 2, TimeSigType::NORMAL, "2/2", false },
        { 3, 2, TimeSigType::NORMAL, "3/2", false },
        { 4, 2, TimeSigType::NORMAL, "4/2", false },
        { 2, 2, TimeSigType::CUT_BACH, QT_TRANSLATE_NOOP("symUserNames", "Cut time (Bach)"), true },
        { 9, 8, TimeSigType::CUT_TRIPLE, QT_TRANSLATE_NOOP("symUserNames", "Cut triple time (9/8)"), true },
    };
    // The fraction does not identify a cell: 2/2 occurs three times, as digits, cut time and the
    // Bach form, and only the type separates them. Names made of digits skip the translation.
    for (const auto& s : sigs) {
        auto t = new TimeSig(gscore);
        t->setSig(Fraction(s.n, s.d), s.type);
        p->append(t, s.translated ? QCoreApplication::translate("symUserNames", s.name) : QString(s.name));
    }
    return p;
}

PalettePanel* Cantovia::newBracketsPalettePanel()
{
    auto p = newPanel("Brackets", PalettePanel::Type::Bracket, 40, 60, 0.7, true);
    const std::pair<BracketType, const char*> types[] = { { BracketType::NORMAL, "Bracket" },
                                                          { BracketType::BRACE, "Brace" },
                                                          { BracketType::SQUARE, "Square" },
                                                          { BracketType::LINE, "Line" } };
    for (const auto& t : types) {
        auto b = new Bracket(gscore);
        // The bracket type is kept in a separate BracketItem, which a bracket in a score would get
        // from elsewhere; here each one is given an item of its own.
        auto bi = new BracketItem(gscore);
        bi->setBracketType(t.first);
        b->setOwnBracketItem(bi);
        p->append(b, t.second);
    }
    return p;
}

PalettePanel* Cantovia::newAccidentalsPalettePanel(bool defaultPalette)
{
    auto p = newPanel("Accidentals", PalettePanel::Type::Accidental, 33, 36, 1.0, true);
    auto none = new Accidental(gscore);
    // Type 0 is added by itself ahead of the loop, so that it gets its cell without going through
    // the loop's test for a missing symbol.
    none->setAccidentalType(AccidentalType(0));
    p->append(none, none->subtypeUserName());
    // The bound is exclusive: the default palette tries types 1 to 9, the full one 1 to 135. The
    // full range can give fewer cells than that, because types without a symbol are dropped.
    const int end = defaultPalette ? 10 : 136;
    for (int t = 1; t < end; ++t) {
        auto a = new Accidental(gscore);
        a->setAccidentalType(AccidentalType(t));
        if (a->symbol() == SymId::noSym) {
            // The element has not been handed to the panel yet, so it must be deleted here or it
            // would leak.
            delete a;
            continue;
        }
        p->append(a, a->subtypeUserName());
    }
    if (defaultPalette) {
        p->setMoreElements(true);
    }
    static const IconAction icons[] = { { 21, "add-brackets" }, { 22, "add-parentheses" }, { 23, "add-braces" },
                                        { Icon::NO_ICON, "" } };
    appendIconCells(p, icons);
    return p;
}

PalettePanel* Cantovia::newNoteHeadsPalettePanel()
{
    auto p = newPanel("Noteheads", PalettePanel::Type::NoteHead, 33, 36, 1.3, true);
    for (int g = 0; g <= 22; ++g) {
        const auto group = NoteHead::Group(g);
        auto head = new NoteHead(gscore);
        // Group 14 is shown with its brevis head and every other group with its half-note head.
        // The bound is inclusive, so groups 0 to 22 give 23 cells.
        const NoteHead::Type type = g == 14 ? NoteHead::Type::HEAD_BREVIS : NoteHead::Type::HEAD_HALF;
        head->setSym(Note::noteHead(0, group, type));
        p->append(head, NoteHead::group2userName(group));
    }
    static const IconAction icons[] = { { 22, "add-parentheses" }, { Icon::NO_ICON, "" } };
    appendIconCells(p, icons);
    return p;
}

PalettePanel* Cantovia::newGraceNotePalettePanel()
{
    auto p = newPanel("Grace Notes", PalettePanel::Type::GraceNote, 32, 40, 1.0, true);
    static const IconAction icons[] = { { 0, "acciaccatura" }, { 1, "appoggiatura" }, { 2, "grace4" },
                                        { 3, "grace16" },      { 4, "grace32" },      { 5, "grace8after" },
                                        { 6, "grace16after" }, { 7, "grace32after" }, { Icon::NO_ICON, "" } };
    // These cells hold icons that name an action and not finished score elements, so the pictures
    // and names come from the shortcuts of these actions.
    appendIconCells(p, icons);
    return p;
}

PalettePanel* Cantovia::newBeamPalettePanel()
{
    auto p = newPanel("Beam Properties", PalettePanel::Type::Beam, 27, 40, 1.0, true);
    static const IconAction icons[] = { { 8, "beam-start" }, { 9, "beam-mid" },   { 10, "no-beam" },
                                        { 11, "beam32" },    { 12, "beam64" },    { 13, "auto-beam" },
                                        { 14, "fbeam1" },    { 15, "fbeam2" },    { Icon::NO_ICON, "" } };
    appendIconCells(p, icons);
    return p;
}

PalettePanel* Cantovia::newFramePalettePanel()
{
    auto p = newPanel("Frames & Measures", PalettePanel::Type::Frame, 27, 40, 1.0, true);
    static const IconAction icons[] = { { 16, "insert-vbox" }, { 17, "insert-hbox" }, { 18, "insert-textframe" },
                                        { 20, "insert-measure" }, { Icon::NO_ICON, "" } };
    // The same list with the fret frame added as the fourth entry. Both lists exist side by side,
    // and the flag is read when the panel is built, so a later change of it does not alter a panel
    // that is already there.
    static const IconAction experimental[] = { { 16, "insert-vbox" },      { 17, "insert-hbox" },
                                               { 18, "insert-textframe" }, { 19, "insert-fretframe" },
                                               { 20, "insert-measure" },   { Icon::NO_ICON, "" } };
    appendIconCells(p, enableExperimental ? experimental : icons);
    return p;
}

// Does for a Palette what appendIconCells does for a PalettePanel. It does not create the palette
// score itself, so the icons are built on gscore as it stands at the call.
void populateIconPalette(Palette* palette, const IconAction* list)
{
    forIconCells(list, [palette](Icon* icon, const QString& name) { palette->append(icon, name); });
}

}  // namespace Cv
