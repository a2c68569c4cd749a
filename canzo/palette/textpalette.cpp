/*
 * Builds a window with three tabs of cells: common symbols, the SMuFL ranges and the Unicode
 * blocks. The last two pair a list with a palette, and a new current row in the list clears that
 * palette and fills it again. Character cells are drawn in the font given to setFont(), symbol
 * cells in the font of the current score. The constructor therefore fills just the SMuFL tab; the
 * other two stay empty until setFont() is called, which has to follow construction. Window
 * geometry is restored at the end of construction and saved whenever the window is hidden.
 */
#include "textpalette.h"

#include <iterator>

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QListWidget>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include "appglobals.h"
#include "symbols/fsymbol.h"
#include "model/masterscore.h"
#include "palette.h"
#include "palettescrollarea.h"
#include "shortcut.h"
#include "smuflranges.h"
#include "symbols/sym.h"
#include "symbols/symbol.h"
#include "windows/windowgeometry.h"

namespace Cv {

// The constructor does not set this pointer; the destructor resets it.
TextPalette* textPalette = nullptr;

// The comparison matters if a second palette exists: deleting that one must leave the pointer to
// the shared one alone, while deleting the shared one must not leave a dangling pointer behind.
TextPalette::~TextPalette()
{
    if (textPalette == this) {
        textPalette = nullptr;
    }
}

namespace {

// Unicode code points of flat, natural and sharp. populateCommon() puts them first, as characters
// of the text font; the symbols of the score font come after them.
const int unicodeAccidentals[] = { 0x266d, 0x266e, 0x266f };

// Unicode code points in the order their cells appear, at the end of the common tab. The order is
// by kind and not by value, so a new code belongs next to its relatives: sorting the table would
// rearrange the tab. Nothing filters duplicates, so a code entered twice gets two cells.
const int commonTextSymbols[] = {
    0x00a9,
    0x00c0, 0x00c1, 0x00c2, 0x00c3, 0x00c4, 0x00c5, 0x00c6, 0x00c7, 0x00c8, 0x00c9, 0x00ca, 0x00cb, 0x00cc, 0x00cd,
    0x00ce, 0x00cf, 0x00d0, 0x00d1, 0x00d2, 0x00d3, 0x00d4, 0x00d5, 0x00d6, 0x00d7, 0x00d8, 0x00d9, 0x00da, 0x00db,
    0x00dc, 0x00dd, 0x00de, 0x00df,
    0x0108, 0x011c, 0x0124, 0x0134, 0x0152, 0x015c, 0x0160, 0x016c, 0x0178,
    0x00e0, 0x00e1, 0x00e2, 0x00e3, 0x00e4, 0x00e5, 0x00e6, 0x00e7, 0x00e8, 0x00e9, 0x00ea, 0x00eb, 0x00ec, 0x00ed,
    0x00ee, 0x00ef, 0x00f0, 0x00f1, 0x00f2, 0x00f3, 0x00f4, 0x00f5, 0x00f6, 0x00f7, 0x00f8, 0x00f9, 0x00fa, 0x00fb,
    0x00fc, 0x00fd, 0x00fe, 0x00ff,
    0x0109, 0x011d, 0x0125, 0x0135, 0x0153, 0x015d, 0x0161, 0x016d,
    0x00bc, 0x00bd, 0x00be,
    0x2153, 0x2154, 0x2155, 0x2156, 0x2157, 0x2158, 0x2159, 0x215a, 0x215b, 0x215c, 0x215d, 0x215e,
    0x035c, 0x0361,
    0x2013, 0x2014, 0x2018, 0x2019, 0x201c, 0x201d, 0x2020, 0x2021, 0x2022, 0x2026,
    0x00a7, 0x00b0, 0x00b1, 0x00b9, 0x00b2, 0x00b3,
    0x0024, 0x20ac, 0x00a2, 0x00a3, 0x00a5,
};

// One row of the table below. A block is known elsewhere by its index in that table, which the
// list items carry as their data, so rows may be added or moved freely with one exception: index 0
// is the block selected at the start. The surrogate range between 0xd7ff and 0xe000 has no row, as
// its codes are not characters.
struct UnicodeBlock {
    // The untranslated English name. QT_TRANSLATE_NOOP only marks it for the translation tools;
    // the constructor looks up the translation at run time and must use the same context,
    // "accidental", to find it.
    const char* name;
    // First code point of the block, shown as its first cell.
    int first;
    // Last code point, itself included: Basic Latin, 0x20 to 0x7f, makes 96 cells. Codes inside a
    // block that have no character assigned get a cell as well.
    int last;
};

// The Unicode 7.0 blocks; the ideograph and syllable blocks end at their
// last assigned character, Basic Latin starts at the space.
const UnicodeBlock unicodeBlocks[] = {
    { QT_TRANSLATE_NOOP("accidental", "Basic Latin"), 0x0020, 0x007f },
    { QT_TRANSLATE_NOOP("accidental", "Latin-1 Supplement"), 0x0080, 0x00ff },
    { QT_TRANSLATE_NOOP("accidental", "Latin Extended-A"), 0x0100, 0x017f },
    { QT_TRANSLATE_NOOP("accidental", "Latin Extended-B"), 0x0180, 0x024f },
    { QT_TRANSLATE_NOOP("accidental", "IPA Extensions"), 0x0250, 0x02af },
    { QT_TRANSLATE_NOOP("accidental", "Spacing Modifier Letters"), 0x02b0, 0x02ff },
    { QT_TRANSLATE_NOOP("accidental", "Combining Diacritical Marks"), 0x0300, 0x036f },
    { QT_TRANSLATE_NOOP("accidental", "Greek and Coptic"), 0x0370, 0x03ff },
    { QT_TRANSLATE_NOOP("accidental", "Cyrillic"), 0x0400, 0x04ff },
    { QT_TRANSLATE_NOOP("accidental", "Cyrillic Supplement"), 0x0500, 0x052f },
    { QT_TRANSLATE_NOOP("accidental", "Armenian"), 0x0530, 0x058f },
    { QT_TRANSLATE_NOOP("accidental", "Hebrew"), 0x0590, 0x05ff },
    { QT_TRANSLATE_NOOP("accidental", "Arabic"), 0x0600, 0x06ff },
    { QT_TRANSLATE_NOOP("accidental", "Syriac"), 0x0700, 0x074f },
    { QT_TRANSLATE_NOOP("accidental", "Arabic Supplement"), 0x0750, 0x077f },
    { QT_TRANSLATE_NOOP("accidental", "Thaana"), 0x0780, 0x07bf },
    { QT_TRANSLATE_NOOP("accidental", "NKo"), 0x07c0, 0x07ff },
    { QT_TRANSLATE_NOOP("accidental", "Samaritan"), 0x0800, 0x083f },
    { QT_TRANSLATE_NOOP("accidental", "Mandaic"), 0x0840, 0x085f },
    { QT_TRANSLATE_NOOP("accidental", "Arabic Extended-A"), 0x08a0, 0x08ff },
    { QT_TRANSLATE_NOOP("accidental", "Devanagari"), 0x0900, 0x097f },
    { QT_TRANSLATE_NOOP("accidental", "Bengali"), 0x0980, 0x09ff },
    { QT_TRANSLATE_NOOP("accidental", "Gurmukhi"), 0x0a00, 0x0a7f },
    { QT_TRANSLATE_NOOP("accidental", "Gujarati"), 0x0a80, 0x0aff },
    { QT_TRANSLATE_NOOP("accidental", "Oriya"), 0x0b00, 0x0b7f },
    { QT_TRANSLATE_NOOP("accidental", "Tamil"), 0x0b80, 0x0bff },
    { QT_TRANSLATE_NOOP("accidental", "Telugu"), 0x0c00, 0x0c7f },
    { QT_TRANSLATE_NOOP("accidental", "Kannada"), 0x0c80, 0x0cff },
    { QT_TRANSLATE_NOOP("accidental", "Malayalam"), 0x0d00, 0x0d7f },
    { QT_TRANSLATE_NOOP("accidental", "Sinhala"), 0x0d80, 0x0dff },
    { QT_TRANSLATE_NOOP("accidental", "Thai"), 0x0e00, 0x0e7f },
    { QT_TRANSLATE_NOOP("accidental", "Lao"), 0x0e80, 0x0eff },
    { QT_TRANSLATE_NOOP("accidental", "Tibetan"), 0x0f00, 0x0fff },
    { QT_TRANSLATE_NOOP("accidental", "Myanmar"), 0x1000, 0x109f },
    { QT_TRANSLATE_NOOP("accidental", "Georgian"), 0x10a0, 0x10ff },
    { QT_TRANSLATE_NOOP("accidental", "Hangul Jamo"), 0x1100, 0x11ff },
    { QT_TRANSLATE_NOOP("accidental", "Ethiopic"), 0x1200, 0x137f },
    { QT_TRANSLATE_NOOP("accidental", "Ethiopic Supplement"), 0x1380, 0x139f },
    { QT_TRANSLATE_NOOP("accidental", "Cherokee"), 0x13a0, 0x13ff },
    { QT_TRANSLATE_NOOP("accidental", "Unified Canadian Aboriginal Syllabics"), 0x1400, 0x167f },
    { QT_TRANSLATE_NOOP("accidental", "Ogham"), 0x1680, 0x169f },
    { QT_TRANSLATE_NOOP("accidental", "Runic"), 0x16a0, 0x16ff },
    { QT_TRANSLATE_NOOP("accidental", "Tagalog"), 0x1700, 0x171f },
    { QT_TRANSLATE_NOOP("accidental", "Hanunoo"), 0x1720, 0x173f },
    { QT_TRANSLATE_NOOP("accidental", "Buhid"), 0x1740, 0x175f },
    { QT_TRANSLATE_NOOP("accidental", "Tagbanwa"), 0x1760, 0x177f },
    { QT_TRANSLATE_NOOP("accidental", "Khmer"), 0x1780, 0x17ff },
    { QT_TRANSLATE_NOOP("accidental", "Mongolian"), 0x1800, 0x18af },
    { QT_TRANSLATE_NOOP("accidental", "Unified Canadian Aboriginal Syllabics Extended"), 0x18b0, 0x18ff },
    { QT_TRANSLATE_NOOP("accidental", "Limbu"), 0x1900, 0x194f },
    { QT_TRANSLATE_NOOP("accidental", "Tai Le"), 0x1950, 0x197f },
    { QT_TRANSLATE_NOOP("accidental", "New Tai Lue"), 0x1980, 0x19df },
    { QT_TRANSLATE_NOOP("accidental", "Khmer Symbols"), 0x19e0, 0x19ff },
    { QT_TRANSLATE_NOOP("accidental", "Buginese"), 0x1a00, 0x1a1f },
    { QT_TRANSLATE_NOOP("accidental", "Tai Tham"), 0x1a20, 0x1aaf },
    { QT_TRANSLATE_NOOP("accidental", "Combining Diacritical Marks Extended"), 0x1ab0, 0x1aff },
    { QT_TRANSLATE_NOOP("accidental", "Balinese"), 0x1b00, 0x1b7f },
    { QT_TRANSLATE_NOOP("accidental", "Sundanese"), 0x1b80, 0x1bbf },
    { QT_TRANSLATE_NOOP("accidental", "Batak"), 0x1bc0, 0x1bff },
    { QT_TRANSLATE_NOOP("accidental", "Lepcha"), 0x1c00, 0x1c4f },
    { QT_TRANSLATE_NOOP("accidental", "Ol Chiki"), 0x1c50, 0x1c7f },
    { QT_TRANSLATE_NOOP("accidental", "Sundanese Supplement"), 0x1cc0, 0x1ccf },
    { QT_TRANSLATE_NOOP("accidental", "Vedic Extensions"), 0x1cd0, 0x1cff },
    { QT_TRANSLATE_NOOP("accidental", "Phonetic Extensions"), 0x1d00, 0x1d7f },
    { QT_TRANSLATE_NOOP("accidental", "Phonetic Extensions Supplement"), 0x1d80, 0x1dbf },
    { QT_TRANSLATE_NOOP("accidental", "Combining Diacritical Marks Supplement"), 0x1dc0, 0x1dff },
    { QT_TRANSLATE_NOOP("accidental", "Latin Extended Additional"), 0x1e00, 0x1eff },
    { QT_TRANSLATE_NOOP("accidental", "Greek Extended"), 0x1f00, 0x1fff },
    { QT_TRANSLATE_NOOP("accidental", "General Punctuation"), 0x2000, 0x206f },
    { QT_TRANSLATE_NOOP("accidental", "Superscripts and Subscripts"), 0x2070, 0x209f },
    { QT_TRANSLATE_NOOP("accidental", "Currency Symbols"), 0x20a0, 0x20cf },
    { QT_TRANSLATE_NOOP("accidental", "Combining Diacritical Marks for Symbol"), 0x20d0, 0x20ff },
    { QT_TRANSLATE_NOOP("accidental", "Letterlike Symbols"), 0x2100, 0x214f },
    { QT_TRANSLATE_NOOP("accidental", "Number Forms"), 0x2150, 0x218f },
    { QT_TRANSLATE_NOOP("accidental", "Arrows"), 0x2190, 0x21ff },
    { QT_TRANSLATE_NOOP("accidental", "Mathematical Operators"), 0x2200, 0x22ff },
    { QT_TRANSLATE_NOOP("accidental", "Miscellaneous Technical"), 0x2300, 0x23ff },
    { QT_TRANSLATE_NOOP("accidental", "Control Pictures"), 0x2400, 0x243f },
    { QT_TRANSLATE_NOOP("accidental", "Optical Character Recognition"), 0x2440, 0x245f },
    { QT_TRANSLATE_NOOP("accidental", "Enclosed Alphanumerics"), 0x2460, 0x24ff },
    { QT_TRANSLATE_NOOP("accidental", "Box Drawing"), 0x2500, 0x257f },
    { QT_TRANSLATE_NOOP("accidental", "Block Elements"), 0x2580, 0x259f },
    { QT_TRANSLATE_NOOP("accidental", "Geometric Shapes"), 0x25a0, 0x25ff },
    { QT_TRANSLATE_NOOP("accidental", "Miscellaneous Symbols"), 0x2600, 0x26ff },
    { QT_TRANSLATE_NOOP("accidental", "Dingbats"), 0x2700, 0x27bf },
    { QT_TRANSLATE_NOOP("accidental", "Miscellaneous Mathematical Symbols-A"), 0x27c0, 0x27ef },
    { QT_TRANSLATE_NOOP("accidental", "Supplemental Arrows-A"), 0x27f0, 0x27ff },
    { QT_TRANSLATE_NOOP("accidental", "Braille Patterns"), 0x2800, 0x28ff },
    { QT_TRANSLATE_NOOP("accidental", "Supplemental Arrows-B"), 0x2900, 0x297f },
    { QT_TRANSLATE_NOOP("accidental", "Miscellaneous Mathematical Symbols-B"), 0x2980, 0x29ff },
    { QT_TRANSLATE_NOOP("accidental", "Supplemental Mathematical Operators"), 0x2a00, 0x2aff },
    { QT_TRANSLATE_NOOP("accidental", "Miscellaneous Symbols and Arrows"), 0x2b00, 0x2bff },
    { QT_TRANSLATE_NOOP("accidental", "Glagolitic"), 0x2c00, 0x2c5f },
    { QT_TRANSLATE_NOOP("accidental", "Latin Extended-C"), 0x2c60, 0x2c7f },
    { QT_TRANSLATE_NOOP("accidental", "Coptic"), 0x2c80, 0x2cff },
    { QT_TRANSLATE_NOOP("accidental", "Georgian Supplement"), 0x2d00, 0x2d2f },
    { QT_TRANSLATE_NOOP("accidental", "Tifinagh"), 0x2d30, 0x2d7f },
    { QT_TRANSLATE_NOOP("accidental", "Ethiopic Extended"), 0x2d80, 0x2ddf },
    { QT_TRANSLATE_NOOP("accidental", "Cyrillic Extended-A"), 0x2de0, 0x2dff },
    { QT_TRANSLATE_NOOP("accidental", "Supplemental Punctuation"), 0x2e00, 0x2e7f },
    { QT_TRANSLATE_NOOP("accidental", "CJK Radicals Supplement"), 0x2e80, 0x2eff },
    { QT_TRANSLATE_NOOP("accidental", "Kangxi Radicals"), 0x2f00, 0x2fdf },
    { QT_TRANSLATE_NOOP("accidental", "Ideographic Description Characters"), 0x2ff0, 0x2fff },
    { QT_TRANSLATE_NOOP("accidental", "CJK Symbols and Punctuation"), 0x3000, 0x303f },
    { QT_TRANSLATE_NOOP("accidental", "Hiragana"), 0x3040, 0x309f },
    { QT_TRANSLATE_NOOP("accidental", "Katakana"), 0x30a0, 0x30ff },
    { QT_TRANSLATE_NOOP("accidental", "Bopomofo"), 0x3100, 0x312f },
    { QT_TRANSLATE_NOOP("accidental", "Hangul Compatibility Jamo"), 0x3130, 0x318f },
    { QT_TRANSLATE_NOOP("accidental", "Kanbun"), 0x3190, 0x319f },
    { QT_TRANSLATE_NOOP("accidental", "Bopomofo Extended"), 0x31a0, 0x31bf },
    { QT_TRANSLATE_NOOP("accidental", "CJK Strokes"), 0x31c0, 0x31ef },
    { QT_TRANSLATE_NOOP("accidental", "Katakana Phonetic Extensions"), 0x31f0, 0x31ff },
    { QT_TRANSLATE_NOOP("accidental", "Enclosed CJK Letters and Months"), 0x3200, 0x32ff },
    { QT_TRANSLATE_NOOP("accidental", "CJK Compatibility"), 0x3300, 0x33ff },
    { QT_TRANSLATE_NOOP("accidental", "CJK Unified Ideographs Extension A"), 0x3400, 0x4db5 },
    { QT_TRANSLATE_NOOP("accidental", "Yijing Hexagram Symbols"), 0x4dc0, 0x4dff },
    { QT_TRANSLATE_NOOP("accidental", "CJK Unified Ideographs"), 0x4e00, 0x9fcc },
    { QT_TRANSLATE_NOOP("accidental", "Yi Syllables"), 0xa000, 0xa48f },
    { QT_TRANSLATE_NOOP("accidental", "Yi Radicals"), 0xa490, 0xa4cf },
    { QT_TRANSLATE_NOOP("accidental", "Lisu"), 0xa4d0, 0xa4ff },
    { QT_TRANSLATE_NOOP("accidental", "Vai"), 0xa500, 0xa63f },
    { QT_TRANSLATE_NOOP("accidental", "Cyrillic Extended-B"), 0xa640, 0xa69f },
    { QT_TRANSLATE_NOOP("accidental", "Bamum"), 0xa6a0, 0xa6ff },
    { QT_TRANSLATE_NOOP("accidental", "Modifier Tone Letters"), 0xa700, 0xa71f },
    { QT_TRANSLATE_NOOP("accidental", "Latin Extended-D"), 0xa720, 0xa7ff },
    { QT_TRANSLATE_NOOP("accidental", "Syloti Nagri"), 0xa800, 0xa82f },
    { QT_TRANSLATE_NOOP("accidental", "Common Indic Number Forms"), 0xa830, 0xa83f },
    { QT_TRANSLATE_NOOP("accidental", "Phags-pa"), 0xa840, 0xa87f },
    { QT_TRANSLATE_NOOP("accidental", "Saurashtra"), 0xa880, 0xa8df },
    { QT_TRANSLATE_NOOP("accidental", "Devanagari Extended"), 0xa8e0, 0xa8ff },
    { QT_TRANSLATE_NOOP("accidental", "Kayah Li"), 0xa900, 0xa92f },
    { QT_TRANSLATE_NOOP("accidental", "Rejang"), 0xa930, 0xa95f },
    { QT_TRANSLATE_NOOP("accidental", "Hangul Jamo Extended-A"), 0xa960, 0xa97f },
    { QT_TRANSLATE_NOOP("accidental", "Javanese"), 0xa980, 0xa9df },
    { QT_TRANSLATE_NOOP("accidental", "Myanmar Extended-B"), 0xa9e0, 0xa9ff },
    { QT_TRANSLATE_NOOP("accidental", "Cham"), 0xaa00, 0xaa5f },
    { QT_TRANSLATE_NOOP("accidental", "Myanmar Extended-A"), 0xaa60, 0xaa7f },
    { QT_TRANSLATE_NOOP("accidental", "Tai Viet"), 0xaa80, 0xaadf },
    { QT_TRANSLATE_NOOP("accidental", "Meetei Mayek Extensions"), 0xaae0, 0xaaff },
    { QT_TRANSLATE_NOOP("accidental", "Ethiopic Extended-A"), 0xab00, 0xab2f },
    { QT_TRANSLATE_NOOP("accidental", "Latin Extended-E"), 0xab30, 0xab6f },
    { QT_TRANSLATE_NOOP("accidental", "Meetei Mayek"), 0xabc0, 0xabff },
    { QT_TRANSLATE_NOOP("accidental", "Hangul Syllables"), 0xac00, 0xd7a3 },
    { QT_TRANSLATE_NOOP("accidental", "Hangul Jamo Extended-B"), 0xd7b0, 0xd7ff },
    { QT_TRANSLATE_NOOP("accidental", "Private Use Area"), 0xe000, 0xf8ff },
    { QT_TRANSLATE_NOOP("accidental", "CJK Compatibility Ideographs"), 0xf900, 0xfaff },
    { QT_TRANSLATE_NOOP("accidental", "Alphabetic Presentation Forms"), 0xfb00, 0xfb4f },
    { QT_TRANSLATE_NOOP("accidental", "Arabic Presentation Forms-A"), 0xfb50, 0xfdff },
    { QT_TRANSLATE_NOOP("accidental", "Variation Selectors"), 0xfe00, 0xfe0f },
    { QT_TRANSLATE_NOOP("accidental", "Vertical Forms"), 0xfe10, 0xfe1f },
    { QT_TRANSLATE_NOOP("accidental", "Combining Half Marks"), 0xfe20, 0xfe2f },
    { QT_TRANSLATE_NOOP("accidental", "CJK Compatibility Forms"), 0xfe30, 0xfe4f },
    { QT_TRANSLATE_NOOP("accidental", "Small Form Variants"), 0xfe50, 0xfe6f },
    { QT_TRANSLATE_NOOP("accidental", "Arabic Presentation Forms-B"), 0xfe70, 0xfeff },
    { QT_TRANSLATE_NOOP("accidental", "Halfwidth and Fullwidth Forms"), 0xff00, 0xffef },
    { QT_TRANSLATE_NOOP("accidental", "Specials"), 0xfff0, 0xffff },
    { QT_TRANSLATE_NOOP("accidental", "Linear B Syllabary"), 0x10000, 0x1007f },
    { QT_TRANSLATE_NOOP("accidental", "Linear B Ideograms"), 0x10080, 0x100ff },
    { QT_TRANSLATE_NOOP("accidental", "Aegean Numbers"), 0x10100, 0x1013f },
    { QT_TRANSLATE_NOOP("accidental", "Ancient Greek Numbers"), 0x10140, 0x1018f },
    { QT_TRANSLATE_NOOP("accidental", "Ancient Symbols"), 0x10190, 0x101cf },
    { QT_TRANSLATE_NOOP("accidental", "Phaistos Disc"), 0x101d0, 0x101ff },
    { QT_TRANSLATE_NOOP("accidental", "Lycian"), 0x10280, 0x1029f },
    { QT_TRANSLATE_NOOP("accidental", "Carian"), 0x102a0, 0x102df },
    { QT_TRANSLATE_NOOP("accidental", "Coptic Epact Numbers"), 0x102e0, 0x102ff },
    { QT_TRANSLATE_NOOP("accidental", "Old Italic"), 0x10300, 0x1032f },
    { QT_TRANSLATE_NOOP("accidental", "Gothic"), 0x10330, 0x1034f },
    { QT_TRANSLATE_NOOP("accidental", "Old Permic"), 0x10350, 0x1037f },
    { QT_TRANSLATE_NOOP("accidental", "Ugaritic"), 0x10380, 0x1039f },
    { QT_TRANSLATE_NOOP("accidental", "Old Persian"), 0x103a0, 0x103df },
    { QT_TRANSLATE_NOOP("accidental", "Deseret"), 0x10400, 0x1044f },
    { QT_TRANSLATE_NOOP("accidental", "Shavian"), 0x10450, 0x1047f },
    { QT_TRANSLATE_NOOP("accidental", "Osmanya"), 0x10480, 0x104af },
    { QT_TRANSLATE_NOOP("accidental", "Elbasan"), 0x10500, 0x1052f },
    { QT_TRANSLATE_NOOP("accidental", "Caucasian Albanian"), 0x10530, 0x1056f },
    { QT_TRANSLATE_NOOP("accidental", "Linear A"), 0x10600, 0x1077f },
    { QT_TRANSLATE_NOOP("accidental", "Cypriot Syllabary"), 0x10800, 0x1083f },
    { QT_TRANSLATE_NOOP("accidental", "Imperial Aramaic"), 0x10840, 0x1085f },
    { QT_TRANSLATE_NOOP("accidental", "Palmyrene"), 0x10860, 0x1087f },
    { QT_TRANSLATE_NOOP("accidental", "Nabataean"), 0x10880, 0x108af },
    { QT_TRANSLATE_NOOP("accidental", "Phoenician"), 0x10900, 0x1091f },
    { QT_TRANSLATE_NOOP("accidental", "Lydian"), 0x10920, 0x1093f },
    { QT_TRANSLATE_NOOP("accidental", "Meroitic Hieroglyphs"), 0x10980, 0x1099f },
    { QT_TRANSLATE_NOOP("accidental", "Meroitic Cursive"), 0x109a0, 0x109ff },
    { QT_TRANSLATE_NOOP("accidental", "Kharoshthi"), 0x10a00, 0x10a5f },
    { QT_TRANSLATE_NOOP("accidental", "Old South Arabian"), 0x10a60, 0x10a7f },
    { QT_TRANSLATE_NOOP("accidental", "Old North Arabian"), 0x10a80, 0x10a9f },
    { QT_TRANSLATE_NOOP("accidental", "Manichaean"), 0x10ac0, 0x10aff },
    { QT_TRANSLATE_NOOP("accidental", "Avestan"), 0x10b00, 0x10b3f },
    { QT_TRANSLATE_NOOP("accidental", "Inscriptional Parthian"), 0x10b40, 0x10b5f },
    { QT_TRANSLATE_NOOP("accidental", "Inscriptional Pahlavi"), 0x10b60, 0x10b7f },
    { QT_TRANSLATE_NOOP("accidental", "Psalter Pahlavi"), 0x10b80, 0x10baf },
    { QT_TRANSLATE_NOOP("accidental", "Old Turkic"), 0x10c00, 0x10c4f },
    { QT_TRANSLATE_NOOP("accidental", "Rumi Numeral Symbols"), 0x10e60, 0x10e7f },
    { QT_TRANSLATE_NOOP("accidental", "Brahmi"), 0x11000, 0x1107f },
    { QT_TRANSLATE_NOOP("accidental", "Kaithi"), 0x11080, 0x110cf },
    { QT_TRANSLATE_NOOP("accidental", "Sora Sompeng"), 0x110d0, 0x110ff },
    { QT_TRANSLATE_NOOP("accidental", "Chakma"), 0x11100, 0x1114f },
    { QT_TRANSLATE_NOOP("accidental", "Mahajani"), 0x11150, 0x1117f },
    { QT_TRANSLATE_NOOP("accidental", "Sharada"), 0x11180, 0x111df },
    { QT_TRANSLATE_NOOP("accidental", "Sinhala Archaic Numbers"), 0x111e0, 0x111ff },
    { QT_TRANSLATE_NOOP("accidental", "Khojki"), 0x11200, 0x1124f },
    { QT_TRANSLATE_NOOP("accidental", "Khudawadi"), 0x112b0, 0x112ff },
    { QT_TRANSLATE_NOOP("accidental", "Grantha"), 0x11300, 0x1137f },
    { QT_TRANSLATE_NOOP("accidental", "Tirhuta"), 0x11480, 0x114df },
    { QT_TRANSLATE_NOOP("accidental", "Siddham"), 0x11580, 0x115ff },
    { QT_TRANSLATE_NOOP("accidental", "Modi"), 0x11600, 0x1165f },
    { QT_TRANSLATE_NOOP("accidental", "Takri"), 0x11680, 0x116cf },
    { QT_TRANSLATE_NOOP("accidental", "Warang Citi"), 0x118a0, 0x118ff },
    { QT_TRANSLATE_NOOP("accidental", "Pau Cin Hau"), 0x11ac0, 0x11aff },
    { QT_TRANSLATE_NOOP("accidental", "Cuneiform"), 0x12000, 0x123ff },
    { QT_TRANSLATE_NOOP("accidental", "Cuneiform Numbers and Punctuation"), 0x12400, 0x1247f },
    { QT_TRANSLATE_NOOP("accidental", "Egyptian Hieroglyphs"), 0x13000, 0x1342f },
    { QT_TRANSLATE_NOOP("accidental", "Bamum Supplement"), 0x16800, 0x16a3f },
    { QT_TRANSLATE_NOOP("accidental", "Mro"), 0x16a40, 0x16a6f },
    { QT_TRANSLATE_NOOP("accidental", "Bassa Vah"), 0x16ad0, 0x16aff },
    { QT_TRANSLATE_NOOP("accidental", "Pahawh Hmong"), 0x16b00, 0x16b8f },
    { QT_TRANSLATE_NOOP("accidental", "Miao"), 0x16f00, 0x16f9f },
    { QT_TRANSLATE_NOOP("accidental", "Kana Supplement"), 0x1b000, 0x1b0ff },
    { QT_TRANSLATE_NOOP("accidental", "Duployan"), 0x1bc00, 0x1bc9f },
    { QT_TRANSLATE_NOOP("accidental", "Shorthand Format Controls"), 0x1bca0, 0x1bcaf },
    { QT_TRANSLATE_NOOP("accidental", "Byzantine Musical Symbols"), 0x1d000, 0x1d0ff },
    { QT_TRANSLATE_NOOP("accidental", "Musical Symbols"), 0x1d100, 0x1d1ff },
    { QT_TRANSLATE_NOOP("accidental", "Ancient Greek Musical Notation"), 0x1d200, 0x1d24f },
    { QT_TRANSLATE_NOOP("accidental", "Tai Xuan Jing Symbols"), 0x1d300, 0x1d35f },
    { QT_TRANSLATE_NOOP("accidental", "Counting Rod Numerals"), 0x1d360, 0x1d37f },
    { QT_TRANSLATE_NOOP("accidental", "Mathematical Alphanumeric Symbols"), 0x1d400, 0x1d7ff },
    { QT_TRANSLATE_NOOP("accidental", "Mende Kikakui"), 0x1e800, 0x1e8df },
    { QT_TRANSLATE_NOOP("accidental", "Arabic Mathematical Alphabetic Symbols"), 0x1ee00, 0x1eeff },
    { QT_TRANSLATE_NOOP("accidental", "Mahjong Tiles"), 0x1f000, 0x1f02f },
    { QT_TRANSLATE_NOOP("accidental", "Domino Tiles"), 0x1f030, 0x1f09f },
    { QT_TRANSLATE_NOOP("accidental", "Playing Cards"), 0x1f0a0, 0x1f0ff },
    { QT_TRANSLATE_NOOP("accidental", "Enclosed Alphanumeric Supplement"), 0x1f100, 0x1f1ff },
    { QT_TRANSLATE_NOOP("accidental", "Enclosed Ideographic Supplement"), 0x1f200, 0x1f2ff },
    { QT_TRANSLATE_NOOP("accidental", "Miscellaneous Symbols and Pictographs"), 0x1f300, 0x1f5ff },
    { QT_TRANSLATE_NOOP("accidental", "Emoticons (Emoji)"), 0x1f600, 0x1f64f },
    { QT_TRANSLATE_NOOP("accidental", "Ornamental Dingbats"), 0x1f650, 0x1f67f },
    { QT_TRANSLATE_NOOP("accidental", "Transport and Map Symbols"), 0x1f680, 0x1f6ff },
    { QT_TRANSLATE_NOOP("accidental", "Alchemical Symbols"), 0x1f700, 0x1f77f },
    { QT_TRANSLATE_NOOP("accidental", "Geometric Shapes Extended"), 0x1f780, 0x1f7ff },
    { QT_TRANSLATE_NOOP("accidental", "Supplemental Arrows-C"), 0x1f800, 0x1f8ff },
};

}  // namespace

// Creates the palettes first, since the scroll areas take them, then the tabs, and connects the
// lists last. The tabs are added in the order common, musical, Unicode, which is also their index
// in the tab widget.
TextPalette::TextPalette(QWidget* parent) : QWidget(parent)
{
    setObjectName("TextPalette");
    // Qt::Tool makes this a window of its own even when it has a parent, instead of a child drawn
    // inside it.
    setWindowFlags(Qt::Tool);
    resize(700, 500);
    _layout = new QVBoxLayout(this);
    _tabWidget = new QTabWidget(this);
    _layout->addWidget(_tabWidget);
    // The title is looked up under the context "TextPaletteBase", not under that of this class as
    // tr() would do. A change to tr() would lose the existing translations of this string.
    setWindowTitle(QCoreApplication::translate("TextPaletteBase", "Special Characters"));

    _commonPalette = newPalette();
    _smuflPalette = newPalette();
    _unicodePalette = newPalette();

    auto commonArea = new PaletteScrollArea(_commonPalette);
    commonArea->setRestrictHeight(false);
    _tabWidget->addTab(commonArea, tr("Common Symbols"));

    // Created without a parent, like the lists: addTab() and the splitter's addWidget() reparent
    // them, so Qt deletes them together with this window.
    auto smuflSplitter = new QSplitter;
    _smuflRangeList = new QListWidget;
    // QMap iterates in key order, and the list is left unsorted, so row n of the list is the nth
    // key of the map. populateSmufl() relies on this to get from the row back to the range.
    // Sorting the list, or adding a row that is no range, would show the wrong symbols.
    for (auto i = smuflRanges().cbegin(); i != smuflRanges().cend(); ++i) {
        _smuflRangeList->addItem(i.key());
    }
    // Selected before the signal is connected, so this does not fill the palette yet; the call at
    // the end of the constructor does.
    _smuflRangeList->setCurrentRow(0);
    auto smuflArea = new PaletteScrollArea(_smuflPalette);
    smuflArea->setRestrictHeight(false);
    smuflSplitter->addWidget(_smuflRangeList);
    smuflSplitter->addWidget(smuflArea);
    // Index 0 is the list and 1 the scroll area, in the order they were added. Extra width goes to
    // the cells while the list keeps its size.
    smuflSplitter->setStretchFactor(0, 0);
    smuflSplitter->setStretchFactor(1, 1);
    _tabWidget->addTab(smuflSplitter, tr("Musical Symbols"));

    auto unicodeSplitter = new QSplitter;
    _unicodeBlockList = new QListWidget;
    // The items sort themselves by their translated names as they are inserted. A row number
    // therefore says nothing about the place in unicodeBlocks: in English, Aegean Numbers comes to
    // the top, though Basic Latin is index 0 of the table. The order changes with the language
    // too.
    _unicodeBlockList->setSortingEnabled(true);
    for (int j = 0; j < int(std::size(unicodeBlocks)); ++j) {
        auto item = new QListWidgetItem(QCoreApplication::translate("accidental", unicodeBlocks[j].name));
        // Keeps the table index with the item, wherever sorting puts it. populateUnicode() reads
        // it back from the same role, so the two must agree.
        item->setData(Qt::UserRole, j);
        _unicodeBlockList->addItem(item);
        // Starts on Basic Latin, the first block of the table. The item, not its row, is made
        // current, so it stays selected while later insertions push it down the list.
        if (j == 0) {
            _unicodeBlockList->setCurrentItem(item);
        }
    }
    auto unicodeArea = new PaletteScrollArea(_unicodePalette);
    unicodeArea->setRestrictHeight(false);
    unicodeSplitter->addWidget(_unicodeBlockList);
    unicodeSplitter->addWidget(unicodeArea);
    unicodeSplitter->setStretchFactor(0, 0);
    unicodeSplitter->setStretchFactor(1, 1);
    _tabWidget->addTab(unicodeSplitter, tr("Unicode Symbols"));

    // Connected after both lists are filled, so that building them does not trigger a refill for
    // each change of the current row. The slots take no argument: they read the current row or
    // item themselves, which also lets them be called directly.
    connect(_smuflRangeList, &QListWidget::currentRowChanged, this, &TextPalette::populateSmufl);
    connect(_unicodeBlockList, &QListWidget::currentRowChanged, this, &TextPalette::populateUnicode);

    // The Unicode and common tabs are not filled here because their cells need _font, which is
    // still the default font. Symbols take the score's font, so this tab can be filled at once.
    populateSmufl();
    setFocusPolicy(Qt::NoFocus);
    // Comes after resize(), so that a stored geometry can replace the default size of 700 by 500.
    WindowGeometry::restore(this);
}

// Gives the three palettes the same scale, cell size and read-only state, so that the tabs look
// and behave alike. The palette has no parent yet; the constructor passes it to a scroll area.
Palette* TextPalette::newPalette()
{
    auto p = new Palette;
    p->setMag(0.8);
    p->setGrid(33, 60);
    p->setReadOnly(true);
    return p;
}

// Adds a cell for one code point, drawn in the font held at this moment. The font is set on the
// element itself, so a later change of _font does not reach cells already made; they have to be
// built again. The name is the text given to the palette for the cell.
void TextPalette::appendCharacter(Palette* palette, int code, const QString& name)
{
    auto fs = new FSymbol(gscore);
    fs->setCode(code);
    fs->setFont(_font);
    palette->append(fs, name);
}

// Adds a cell for one music symbol, drawn in the score font of gscore as it is at the time of the
// call. The id serves both as a SymId and as an index into symUserNames, so it must be a valid
// value of that enumeration. A current score is needed, as gscore is dereferenced here.
void TextPalette::appendSymbol(Palette* palette, int id)
{
    auto s = new Symbol(gscore);
    s->setFlag(ElementFlag::MOVABLE, true);
    s->setSym(SymId(id), gscore->scoreFont());
    // The user name is stored untranslated and translated here, under the context "symUserNames".
    palette->append(s, QCoreApplication::translate("symUserNames", Sym::symUserNames[id]));
}

// Rebuilds the two tabs that hold characters, since their cells carry the font they were made
// with. The SMuFL tab is left as it is: its symbols do not use this font. Each call recreates all
// cells of the common tab and of the selected block, even if the font is the same as before.
void TextPalette::setFont(const QFont& font)
{
    _font = font;
    // The caller's size is dropped: a font passed in at 12 points is returned by font() at 20.
    // Family and style are kept.
    _font.setPointSize(20);
    populateUnicode();
    populateCommon();
    update();
}

// Fills the tab in three runs: accidentals of the text font, symbols of the score font, then the
// text characters. Clearing first makes repeated calls harmless; without it each call would append
// the whole set once more.
void TextPalette::populateCommon()
{
    _commonPalette->clear();
    for (int code : unicodeAccidentals) {
        // The cell is named by the character itself. The length of 1 has to be given, because
        // fromUcs4() would otherwise read on until a zero, and a single int has no terminator. The
        // cast only changes the signedness of the same type, which the language permits.
        appendCharacter(_commonPalette, code, QString::fromUcs4(reinterpret_cast<const uint*>(&code), 1));
    }
    for (SymId id : Sym::commonScoreSymbols) {
        appendSymbol(_commonPalette, int(id));
    }
    for (int code : commonTextSymbols) {
        appendCharacter(_commonPalette, code, QString::fromUcs4(reinterpret_cast<const uint*>(&code), 1));
    }
}

// Shows the range of the current row. The row is used as a position in the sorted map, so this
// works only while the list mirrors the map's key order, as the constructor sets it up.
void TextPalette::populateSmufl()
{
    const int row = _smuflRangeList->currentRow();
    const QMap<QString, QStringList>& ranges = smuflRanges();
    // The row is -1 when the list has no current item. The check also keeps std::next() below from
    // running past the end of the map.
    if (row < 0 || row >= ranges.size()) {
        _smuflPalette->clear();
        return;
    }
    // Steps from the first key to the selected one: row 2 gives the symbol names of the third
    // range in key order.
    const QStringList names = std::next(ranges.cbegin(), row).value();
    _smuflPalette->clear();
    for (const QString& name : names) {
        // The range holds symbol names, and lnhash turns each into its id. A name it does not know
        // becomes noSym, which still gets a cell, so the palette has as many appended cells as the
        // range has names.
        appendSymbol(_smuflPalette, int(Sym::lnhash.value(name, SymId::noSym)));
    }
}

// Shows the block of the current item, one cell for each code point. It runs on a new selection
// and from setFont(), where the same block is built again in the new font.
void TextPalette::populateUnicode()
{
    QListWidgetItem* item = _unicodeBlockList->currentItem();
    // Takes the index into unicodeBlocks from the item's data and not from its row, because the
    // list is sorted by name. Without a current item it is -1, which leaves the palette cleared
    // and empty.
    const int row = item ? item->data(Qt::UserRole).toInt() : -1;
    _unicodePalette->clear();
    if (row < 0 || row >= int(std::size(unicodeBlocks))) {
        return;
    }
    // The whole block is built at once, so the cost grows with its size: CJK Unified Ideographs,
    // 0x4e00 to 0x9fcc, makes 20941 elements and Hangul Syllables 11172. Both ends are included,
    // hence the <=.
    for (int code = unicodeBlocks[row].first; code <= unicodeBlocks[row].last; ++code) {
        // Names the cell by its code, padded with zeros to five hex digits, enough for the highest
        // code in the table: the letter A is 0x00041, the first emoticon 0x1f600. A character as
        // the name would say nothing for codes the font lacks.
        appendCharacter(_unicodePalette, code, QString("0x%1").arg(code, 5, 16, QLatin1Char('0')));
    }
}

// Closing a window hides it as well, so saving here covers both ways for it to disappear, and
// closeEvent() need not save.
void TextPalette::hideEvent(QHideEvent* event)
{
    WindowGeometry::save(this);
    QWidget::hideEvent(event);
}

// Unchecks the "show-keys" action, so that it does not stay checked once the window is closed by
// its own button. Merely hiding the window does not come through here and leaves the action as it
// is.
void TextPalette::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    // setChecked() emits toggled() if the state changes but not triggered(), so handlers of
    // triggered() do not run. Without such an action nothing is done.
    if (QAction* a = getAction("show-keys")) {
        a->setChecked(false);
    }
}

}  // namespace Cv
