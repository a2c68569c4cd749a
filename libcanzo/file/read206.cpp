/*
 * Turns page layout, articulations and note heads of older scores into the values and elements
 * used now. Page layout makes a round trip: the style's values fill a PageFormat, the file's
 * element is read over them, and the result goes back into the style. An articulation's symbol is
 * looked up in up to three places, by number or name, and the symbol decides whether an
 * Articulation or a Fermata is made. The tags of an articulation may come in different orders, so
 * early values wait in local variables and a fermata's placement is settled after the last child.
 * Numbers out of range fall back to a default instead of failing.
 */
#include "file/read206.h"

#include <algorithm>
#include <iterator>

#include "marks/articulation.h"
#include "marks/fermata.h"
#include "file/pageformat.h"
#include "style/style.h"
#include "symbols/sym.h"
#include "xmlreader.h"

namespace Cv {

// The style is a function-local static: it is loaded on the first call and lives until the program
// ends. Every caller gets a pointer to the same object, so it must not be deleted, and a change
// made through it is seen by all later callers.
CvStyle* styleDefaults206()
{
    static CvStyle style = CvStyle::fromResource(":/styles/legacy-style-defaults-v2.cvs");
    return &style;
}

// ---------------------------------------------------------------------------
// page format
// ---------------------------------------------------------------------------

void initPageFormat(CvStyle* style, PageFormat* pf)
{
    // No right margin is passed; it follows from the page width less the left margin and the
    // printable width. With a width of 8.5, a left margin of 0.5 and a printable width of 7.5, 0.5
    // remains on the right.
    pf->setSize(QSizeF(style->value(Sid::pageWidth).toReal(), style->value(Sid::pageHeight).toReal()));
    pf->setPrintableWidth(style->value(Sid::pagePrintableWidth).toReal());
    pf->setEvenLeftMargin(style->value(Sid::pageEvenLeftMargin).toReal());
    pf->setOddLeftMargin(style->value(Sid::pageOddLeftMargin).toReal());
    pf->setEvenTopMargin(style->value(Sid::pageEvenTopMargin).toReal());
    pf->setEvenBottomMargin(style->value(Sid::pageEvenBottomMargin).toReal());
    pf->setOddTopMargin(style->value(Sid::pageOddTopMargin).toReal());
    pf->setOddBottomMargin(style->value(Sid::pageOddBottomMargin).toReal());
    pf->setTwosided(style->value(Sid::pageTwosided).toBool());
}

// The counterpart of initPageFormat, covering the same ten values. A value added to one has to be
// added to the other, or readPageFormat would write back one that was never filled from the style.
void setPageFormat(CvStyle* style, const PageFormat& pf)
{
    style->set(Sid::pageWidth, pf.width());
    style->set(Sid::pageHeight, pf.height());
    style->set(Sid::pagePrintableWidth, pf.printableWidth());
    style->set(Sid::pageEvenLeftMargin, pf.evenLeftMargin());
    style->set(Sid::pageOddLeftMargin, pf.oddLeftMargin());
    style->set(Sid::pageEvenTopMargin, pf.evenTopMargin());
    style->set(Sid::pageEvenBottomMargin, pf.evenBottomMargin());
    style->set(Sid::pageOddTopMargin, pf.oddTopMargin());
    style->set(Sid::pageOddBottomMargin, pf.oddBottomMargin());
    style->set(Sid::pageTwosided, pf.twosided());
}

void readPageFormat(CvStyle* style, XmlReader& e)
{
    PageFormat pf;
    // Filling pf from the style first lets values that the file's element does not mention come
    // back unchanged.
    initPageFormat(style, &pf);
    pf.read(e);
    setPageFormat(style, pf);
}

// ---------------------------------------------------------------------------
// articulations
// ---------------------------------------------------------------------------

namespace {

// Old articulation names; a numeric subtype indexes the rows.
const struct {
    // Compared exactly, case included. The row's position matters too: subtype "5" means staccato,
    // so inserting or sorting rows would change the meaning of old numbers.
    const char* name;
    SymId id;
} oldArticulationNames[] = {
    { "fermata",                   SymId::fermataAbove },
    { "shortfermata",              SymId::fermataShortAbove },
    { "longfermata",               SymId::fermataLongAbove },
    { "verylongfermata",           SymId::fermataVeryLongAbove },
    { "sforzato",                  SymId::articAccentAbove },
    { "staccato",                  SymId::articStaccatoAbove },
    { "staccatissimo",             SymId::articStaccatissimoAbove },
    { "tenuto",                    SymId::articTenutoAbove },
    { "portato",                   SymId::articTenutoStaccatoAbove },
    { "marcato",                   SymId::articMarcatoAbove },
    { "fadein",                    SymId::guitarFadeIn },
    { "fadeout",                   SymId::guitarFadeOut },
    { "volumeswell",               SymId::guitarVolumeSwell },
    { "wigglesawtooth",            SymId::wiggleSawtooth },
    { "wigglesawtoothwide",        SymId::wiggleSawtoothWide },
    { "wigglevibratolargefaster",  SymId::wiggleVibratoLargeFaster },
    { "wigglevibratolargeslowest", SymId::wiggleVibratoLargeSlowest },
    { "ouvert",                    SymId::brassMuteOpen },
    { "plusstop",                  SymId::brassMuteClosed },
    { "upbow",                     SymId::stringsUpBow },
    { "downbow",                   SymId::stringsDownBow },
    { "reverseturn",               SymId::ornamentTurnInverted },
    { "turn",                      SymId::ornamentTurn },
    { "trill",                     SymId::ornamentTrill },
    { "prall",                     SymId::ornamentShortTrill },
    { "mordent",                   SymId::ornamentMordent },
    { "prallprall",                SymId::ornamentTremblement },
    { "prallmordent",              SymId::ornamentPrallMordent },
    { "upprall",                   SymId::ornamentUpPrall },
    { "upmordent",                 SymId::ornamentUpMordent },
    { "downmordent",               SymId::ornamentDownMordent },
    { "pralldown",                 SymId::ornamentPrallDown },
    { "prallup",                   SymId::ornamentPrallUp },
    { "lineprall",                 SymId::ornamentLinePrall },
    { "schleifer",                 SymId::ornamentPrecompSlide },
    { "snappizzicato",             SymId::pluckedSnapPizzicatoAbove },
    { "thumb",                     SymId::stringsThumbPosition },
    { "lutefingeringthumb",        SymId::luteFingeringRHThumb },
    { "lutefingering1st",          SymId::luteFingeringRHFirst },
    { "lutefingering2nd",          SymId::luteFingeringRHSecond },
    { "lutefingering3rd",          SymId::luteFingeringRHThird },
    { "downprall",                 SymId::ornamentPrecompMordentUpperPrefix },
    { "ornamentDownPrall",         SymId::ornamentPrecompMordentUpperPrefix },
};

// Old names that also fix the direction.
const struct {
    const char* name;
    SymId id;
    // UP belongs to even tracks and DOWN to odd ones; readArticulation compares the two to see
    // whether the mark stands on its voice's usual side.
    Direction direction;
} oldDirectedArticulationNames[] = {
    { "fadein",                    SymId::guitarFadeIn,              Direction::UP },
    { "fadeout",                   SymId::guitarFadeOut,             Direction::UP },
    { "volumeswell",               SymId::guitarVolumeSwell,         Direction::UP },
    { "wigglesawtooth",            SymId::wiggleSawtooth,            Direction::UP },
    { "wigglesawtoothwide",        SymId::wiggleSawtoothWide,        Direction::UP },
    { "wigglevibratolargefaster",  SymId::wiggleVibratoLargeFaster,  Direction::UP },
    { "wigglevibratolargeslowest", SymId::wiggleVibratoLargeSlowest, Direction::UP },
    { "umarcato",                  SymId::articMarcatoAbove,         Direction::UP },
    { "dmarcato",                  SymId::articMarcatoBelow,         Direction::DOWN },
    { "ufermata",                  SymId::fermataAbove,              Direction::UP },
    { "dfermata",                  SymId::fermataBelow,              Direction::DOWN },
    { "ushortfermata",             SymId::fermataShortAbove,         Direction::UP },
    { "dshortfermata",             SymId::fermataShortBelow,         Direction::DOWN },
    { "ulongfermata",              SymId::fermataLongAbove,          Direction::UP },
    { "dlongfermata",              SymId::fermataLongBelow,          Direction::DOWN },
    { "uverylongfermata",          SymId::fermataVeryLongAbove,      Direction::UP },
    { "dverylongfermata",          SymId::fermataVeryLongBelow,      Direction::DOWN },
    // the old portato pair has its forms the other way round
    { "dportato",                  SymId::articTenutoStaccatoAbove,  Direction::UP },
    { "uportato",                  SymId::articTenutoStaccatoBelow,  Direction::DOWN },
    { "ustaccatissimo",            SymId::articStaccatissimoAbove,   Direction::UP },
    { "dstaccatissimo",            SymId::articStaccatissimoBelow,   Direction::DOWN },
};

// Decides which class readArticulation creates. A fermata symbol missing here would become an
// Articulation and get neither time stretch nor placement.
bool isFermataSymbol(SymId id)
{
    switch (id) {
    case SymId::fermataAbove:
    case SymId::fermataBelow:
    case SymId::fermataLongAbove:
    case SymId::fermataLongBelow:
    case SymId::fermataShortAbove:
    case SymId::fermataShortBelow:
    case SymId::fermataVeryLongAbove:
    case SymId::fermataVeryLongBelow:
        return true;
    default:
        return false;
    }
}

}  // namespace

// Knows the undirected names only. noSym is an ordinary result that sends readArticulation on to
// the directed names.
SymId oldArticulationNames2SymId(const QString& name)
{
    for (const auto& row : oldArticulationNames) {
        if (name == QLatin1String(row.name)) {
            return row.id;
        }
    }
    return SymId::noSym;
}

// Collects the children in one pass, creating the element at "subtype", then settles the fermata's
// placement and the track. The new element belongs to the caller; the owner is only asked for
// score and track and is not changed.
Element* readArticulation(Element* owner, XmlReader& e)
{
    Score* score = owner->score();
    const int track = owner->track();
    SymId sym = SymId::fermataAbove;
    Element* el = nullptr;
    double timeStretch = 0.0;
    Direction direction = Direction::AUTO;
    int anchor = 0;
    // Stays true while nothing in the file contradicts the usual side. An "anchor" or "direction"
    // tag clears it, and so does a directed name that goes against the track.
    bool placeByVoice = true;

    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        // Worked out anew for each child, since "subtype" may just have created the element. An
        // Articulation reads its own anchor and direction; before there is one, or for a Fermata,
        // these values go into the local variables.
        const bool ownReader = el && el->type() == ElementType::ARTICULATION;
        if (tag == "subtype") {
            const QString s = e.readElementText();
            if (!s.isEmpty() && s[0].isDigit()) {
                // rows 0 to 42; other numbers name nothing
                const int row = s.toInt();
                const int rows = int(std::size(oldArticulationNames));
                // The range test comes before the access: 42 is the last row, and 43 gives noSym.
                sym = row >= 0 && row < rows ? oldArticulationNames[row].id : SymId::noSym;
            } else {
                // Names are tried as plain old names, then as directed old names, then as present
                // symbol names, and the first hit wins.
                sym = oldArticulationNames2SymId(s);
                if (sym == SymId::noSym) {
                    const auto* end = std::end(oldDirectedArticulationNames);
                    const auto* row = std::find_if(std::begin(oldDirectedArticulationNames), end,
                                                   [&s](const auto& r) { return s == QLatin1String(r.name); });
                    if (row != end) {
                        sym = row->id;
                        direction = row->direction;
                        const bool evenTrack = (track & 1) == 0;
                        // On track 0, "ufermata" agrees with the even track and placement by voice
                        // stays. "dfermata" there is DOWN on an even track, so the voice no longer
                        // decides and the direction puts the fermata below.
                        if ((direction == Direction::UP) != evenTrack) {
                            placeByVoice = false;
                        }
                    } else {
                        // Not an old name, so it is looked up among the present symbol names.
                        sym = Sym::name2id(s);
                    }
                }
            }
            // A second "subtype" replaces the element made by the first, along with what had been
            // read into it. For the first one el is null, and deleting null does nothing.
            delete el;
            if (isFermataSymbol(sym)) {
                el = new Fermata(sym, score);
            } else {
                Articulation* a = new Articulation(sym, score);
                // The direction comes from a directed name or from a "direction" tag that stood
                // before "subtype"; otherwise it is AUTO.
                a->setDirection(direction);
                el = a;
            }
        } else if (tag == "anchor") {
            if (ownReader) {
                // The reader still stands on the tag, so the element reads it as one of its own
                // properties.
                el->readProperties(e);
            } else {
                anchor = e.readInt();
            }
            placeByVoice = false;
        } else if (tag == "direction") {
            if (ownReader) {
                el->readProperties(e);
            } else {
                direction = toDirection(e.readElementText());
            }
            placeByVoice = false;
        } else if (tag == "timeStretch") {
            // Kept aside because the element may not exist yet; it is applied below, to fermatas
            // only.
            timeStretch = e.readDouble();
        } else if (!el || !el->readProperties(e)) {
            // Also reached for other tags that come before "subtype", when there is no element yet
            // to take them.
            e.unknown();
        }
    }
    if (!el) {
        // Without a "subtype" the element is a plain fermata, so the function never returns null.
        el = new Fermata(SymId::fermataAbove, score);
    }
    if (el->type() == ElementType::FERMATA) {
        Fermata* f = static_cast<Fermata*>(el);
        // 0.0 means that the tag was absent, or held zero; the fermata then keeps its own value.
        if (timeStretch != 0.0) {
            f->setProperty(Pid::TIME_STRETCH, timeStretch);
        }
        // The order of these tests is the order of precedence: voice, then direction, then anchor.
        // Voices on even tracks have their fermata above, those on odd tracks below.
        if (placeByVoice) {
            f->setPlacement((track & 1) == 0 ? Placement::ABOVE : Placement::BELOW);
        } else if (direction == Direction::UP) {
            f->setPlacement(Placement::ABOVE);
        } else if (direction == Direction::DOWN) {
            // The anchor counts only when the direction is still AUTO. Anchor 1 without a
            // direction puts the fermata below; a number other than 0, 1, 3 and 4 leaves the
            // placement it was created with.
            f->setPlacement(Placement::BELOW);
        } else if (anchor == 0 || anchor == 3) {
            f->setPlacement(Placement::ABOVE);
        } else if (anchor == 1 || anchor == 4) {
            f->setPlacement(Placement::BELOW);
        }
    }
    // Both kinds are constructed with just a symbol and the score, so the track is set here, once
    // for either.
    el->setTrack(track);
    return el;
}

// ---------------------------------------------------------------------------
// note heads
// ---------------------------------------------------------------------------

NoteHead::Group convertHeadGroup206(int n)
{
    using G = NoteHead::Group;
    // The position is the old number, so the order is fixed by the files and need not follow the
    // present enum.
    static const G groups[] = {
        G::HEAD_NORMAL, G::HEAD_CROSS, G::HEAD_DIAMOND, G::HEAD_TRIANGLE_DOWN, G::HEAD_MI,
        G::HEAD_SLASH, G::HEAD_XCIRCLE, G::HEAD_DO, G::HEAD_RE, G::HEAD_FA, G::HEAD_LA,
        G::HEAD_TI, G::HEAD_SOL, G::HEAD_BREVIS_ALT,
    };
    // There are 14 entries: 13 gives HEAD_BREVIS_ALT, while 14 and negative numbers give
    // HEAD_NORMAL. 0 takes the fallback too, with the same result as entry 0.
    return n > 0 && n < int(std::size(groups)) ? groups[n] : G::HEAD_NORMAL;
}

// 0 to 3 are cast directly, which relies on NoteHead::Type keeping these values. Other numbers,
// such as -1 or 4, become HEAD_AUTO.
NoteHead::Type convertHeadType206(int n)
{
    return n >= 0 && n <= 3 ? NoteHead::Type(n) : NoteHead::Type::HEAD_AUTO;
}

}  // namespace Cv
