// The text style table: each text style is a fixed pattern of text properties
// whose style ids are the style's prefix followed by the property's suffix,
// except where a style reads its alignment or offset from another id.

#include "textstyle.h"

#include <QCoreApplication>
#include <QDebug>

#include <cstring>

namespace Cv {

// The prefix is pasted onto each suffix, so for title the first pair reads Sid::titleFrameType and
// Pid::FRAME_TYPE. Every prefix used in the table must therefore have all six frame ids in Sid, or
// the code does not compile. The list has no comma at its end, which lets it close each pattern
// below.
#define CV_FRAME(p) \
    { Sid::p##FrameType, Pid::FRAME_TYPE }, { Sid::p##FramePadding, Pid::FRAME_PADDING }, \
    { Sid::p##FrameWidth, Pid::FRAME_WIDTH }, { Sid::p##FrameRound, Pid::FRAME_ROUND }, \
    { Sid::p##FrameFgColor, Pid::FRAME_FG_COLOR }, { Sid::p##FrameBgColor, Pid::FRAME_BG_COLOR }

// text
#define CV_A(p, align, offset) TextStyle { \
    { Sid::p##FontFace, Pid::FONT_FACE }, { Sid::p##FontSize, Pid::FONT_SIZE }, \
    { Sid::p##LineSpacing, Pid::TEXT_LINE_SPACING }, { Sid::p##FontSpatiumDependent, Pid::SIZE_SPATIUM_DEPENDENT }, \
    { Sid::p##FontStyle, Pid::FONT_STYLE }, { Sid::p##Color, Pid::COLOR }, \
    { Sid::align, Pid::ALIGN }, { Sid::offset, Pid::OFFSET }, CV_FRAME(p) }
// The regular case, where alignment and offset follow the prefix too: title reads Sid::titleAlign
// and Sid::titleOffset. Styles that take either from an id of another form name both ids through
// CV_A, as Tempo does with tempoPosAbove.
#define CV_AP(p) CV_A(p, p##Align, p##Offset)

// the begin text of a line
#define CV_B(p, align, offset) TextStyle { \
    { Sid::p##FontFace, Pid::BEGIN_FONT_FACE }, { Sid::p##FontSize, Pid::BEGIN_FONT_SIZE }, \
    { Sid::p##LineSpacing, Pid::TEXT_LINE_SPACING }, { Sid::p##FontSpatiumDependent, Pid::SIZE_SPATIUM_DEPENDENT }, \
    { Sid::p##FontStyle, Pid::BEGIN_FONT_STYLE }, { Sid::p##Color, Pid::COLOR }, \
    { Sid::align, Pid::BEGIN_TEXT_ALIGN }, { Sid::offset, Pid::BEGIN_TEXT_OFFSET }, CV_FRAME(p) }

// a text line
#define CV_C(p, align, offset) TextStyle { \
    { Sid::p##FontFace, Pid::BEGIN_FONT_FACE }, { Sid::p##FontSize, Pid::BEGIN_FONT_SIZE }, \
    { Sid::p##LineSpacing, Pid::TEXT_LINE_SPACING }, { Sid::p##FontSpatiumDependent, Pid::SIZE_SPATIUM_DEPENDENT }, \
    { Sid::p##FontStyle, Pid::BEGIN_FONT_STYLE }, { Sid::p##Color, Pid::COLOR }, \
    { Sid::align, Pid::ALIGN }, { Sid::offset, Pid::OFFSET }, CV_FRAME(p) }

// an ottava
#define CV_D(p, align, offset) TextStyle { \
    { Sid::p##FontFace, Pid::BEGIN_FONT_FACE }, { Sid::p##FontSize, Pid::BEGIN_FONT_SIZE }, \
    { Sid::p##LineSpacing, Pid::TEXT_LINE_SPACING }, { Sid::p##FontSpatiumDependent, Pid::SIZE_SPATIUM_DEPENDENT }, \
    { Sid::p##FontStyle, Pid::BEGIN_FONT_STYLE }, { Sid::p##Color, Pid::COLOR }, \
    { Sid::align, Pid::BEGIN_TEXT_ALIGN }, { Sid::offset, Pid::OFFSET }, CV_FRAME(p) }

// a bend
#define CV_E(p, align, offset) TextStyle { \
    { Sid::p##FontFace, Pid::FONT_FACE }, { Sid::p##FontSize, Pid::FONT_SIZE }, \
    { Sid::p##LineSpacing, Pid::TEXT_LINE_SPACING }, { Sid::p##FontSpatiumDependent, Pid::SIZE_SPATIUM_DEPENDENT }, \
    { Sid::p##FontStyle, Pid::FONT_STYLE }, { Sid::p##Color, Pid::COLOR }, \
    { Sid::align, Pid::BEGIN_TEXT_ALIGN }, { Sid::offset, Pid::BEGIN_TEXT_OFFSET }, CV_FRAME(p) }

// a multimeasure rest range: no line spacing
#define CV_M(p, align, offset) TextStyle { \
    { Sid::p##FontFace, Pid::FONT_FACE }, { Sid::p##FontSize, Pid::FONT_SIZE }, \
    { Sid::p##FontSpatiumDependent, Pid::SIZE_SPATIUM_DEPENDENT }, \
    { Sid::p##FontStyle, Pid::FONT_STYLE }, { Sid::p##Color, Pid::COLOR }, \
    { Sid::align, Pid::ALIGN }, { Sid::offset, Pid::OFFSET }, CV_FRAME(p) }

namespace {

// The name is more than a label: it is the key for both lookups by name and the source text for
// translation. Changing one means that names stored earlier no longer match and existing
// translations are not found.
struct TextStyleRow {
    const char* name;
    TextStyle style;
};

// The position of a row is its Tid: textStyle and textStyleName use the id as an index, and
// textStyleFromName turns the index back into an id. A new style must be put at the same place
// here and in the Tid enum, or every style after it is taken for its neighbour.
const std::vector<TextStyleRow>& table()
{
    // Built on the first call and not changed afterwards, so the pointers to styles and names that
    // the functions below hand out stay valid while the program runs. The callers do not own them.
    static const std::vector<TextStyleRow> rows {
        { "Default",                  CV_AP(default) },
        { "Title",                    CV_AP(title) },
        { "Subtitle",                 CV_AP(subTitle) },
        { "Composer",                 CV_AP(composer) },
        { "Lyricist",                 CV_AP(lyricist) },
        { "Translator",               CV_AP(translator) },
        { "Frame",                    CV_AP(frame) },
        { "Instrument Name (Part)",   CV_AP(partInstrument) },
        { "Instrument Name (Long)",   CV_AP(longInstrument) },
        { "Instrument Name (Short)",  CV_AP(shortInstrument) },
        { "Instrument Change",        CV_AP(instrumentChange) },
        { "Header",                   CV_AP(header) },
        { "Footer",                   CV_AP(footer) },
        { "Measure Number",           CV_A(measureNumber, measureNumberAlign, measureNumberPosAbove) },
        { "Multimeasure Rest Range",  CV_M(mmRestRange, mmRestRangeAlign, mmRestRangePosAbove) },
        { "Tempo",                    CV_A(tempo, tempoAlign, tempoPosAbove) },
        { "Metronome",                CV_AP(metronome) },
        { "Repeat Text Left",         CV_A(repeatLeft, repeatLeftAlign, markerPosAbove) },
        { "Repeat Text Right",        CV_A(repeatRight, repeatRightAlign, jumpPosAbove) },
        { "Rehearsal Mark",           CV_A(rehearsalMark, rehearsalMarkAlign, rehearsalMarkPosAbove) },
        { "System",                   CV_A(systemText, systemTextAlign, systemTextPosAbove) },
        { "Staff",                    CV_A(staffText, staffTextAlign, staffTextPosAbove) },
        { "Expression",               CV_AP(expression) },
        { "Dynamics",                 CV_A(dynamics, dynamicsAlign, dynamicsPosBelow) },
        { "Hairpin",                  CV_B(hairpin, hairpinTextAlign, hairpinPosAbove) },
        { "Lyrics Odd Lines",         CV_A(lyricsOdd, lyricsOddAlign, lyricsPosBelow) },
        { "Lyrics Even Lines",        CV_A(lyricsEven, lyricsEvenAlign, lyricsPosBelow) },
        { "Chord Symbol",             CV_A(chordSymbolA, chordSymbolAAlign, chordSymbolAPosAbove) },
        { "Chord Symbol (Alternate)", CV_A(chordSymbolB, chordSymbolBAlign, chordSymbolBPosAbove) },
        { "Roman Numeral Analysis",   CV_A(romanNumeral, romanNumeralAlign, romanNumeralPosAbove) },
        { "Nashville Number",         CV_A(nashvilleNumber, nashvilleNumberAlign, nashvilleNumberPosAbove) },
        { "Tuplet",                   CV_AP(tuplet) },
        { "Sticking",                 CV_AP(sticking) },
        { "Fingering",                CV_AP(fingering) },
        { "LH Guitar Fingering",      CV_AP(lhGuitarFingering) },
        { "RH Guitar Fingering",      CV_AP(rhGuitarFingering) },
        { "String Number",            CV_AP(stringNumber) },
        { "Text Line",                CV_C(textLine, textLineTextAlign, textLinePosAbove) },
        { "Volta",                    CV_B(volta, voltaAlign, voltaOffset) },
        { "Ottava",                   CV_D(ottava, ottavaTextAlign, ottavaPosAbove) },
        { "Glissando",                CV_AP(glissando) },
        { "Pedal",                    CV_B(pedal, pedalTextAlign, pedalPosAbove) },
        { "Bend",                     CV_E(bend, bendAlign, bendOffset) },
        { "Let Ring",                 CV_B(letRing, letRingTextAlign, letRingPosAbove) },
        { "Palm Mute",                CV_B(palmMute, palmMuteTextAlign, palmMutePosAbove) },
        { "User-1",                   CV_AP(user1) },
        { "User-2",                   CV_AP(user2) },
        { "User-3",                   CV_AP(user3) },
        { "User-4",                   CV_AP(user4) },
        { "User-5",                   CV_AP(user5) },
        { "User-6",                   CV_AP(user6) },
        { "User-7",                   CV_AP(user7) },
        { "User-8",                   CV_AP(user8) },
        { "User-9",                   CV_AP(user9) },
        { "User-10",                  CV_AP(user10) },
        { "User-11",                  CV_AP(user11) },
        { "User-12",                  CV_AP(user12) },
    };
    return rows;
}

}  // namespace

const TextStyle* textStyle(Tid idx)
{
    // The id is used as an index without a check, so it must be that of a real style;
    // Tid::TEXT_STYLES is a count and not a style.
    return &table()[size_t(idx)].style;
}

// Finds a style by its exact untranslated name, upper and lower case included. An unknown name
// quietly gives the default style, so a caller cannot tell it from a real match. The name must not
// be null, as strcmp reads it directly.
const TextStyle* textStyle(const char* name)
{
    for (const TextStyleRow& r : table()) {
        if (strcmp(r.name, name) == 0)
            return &r.style;
    }
    return textStyle(Tid::DEFAULT);
}

const char* textStyleName(Tid idx)
{
    // Gives the fixed English name, the one textStyleFromName understands, and not the one to show
    // to users.
    return table()[size_t(idx)].name;
}

QString textStyleUserName(Tid idx)
{
    // The name is looked up in the "TextStyle" context at each call, so a change of language takes
    // effect at once. Without a translation, the English name comes back. The result is for
    // display only and cannot be used to find the style again.
    return QCoreApplication::translate("TextStyle", textStyleName(idx));
}

// The reverse of textStyleName: the index of the matching row becomes the id, so "Title", in row
// 1, gives Tid(1). Unlike the lookup by C string, it reports an unknown name before falling back
// to the default.
Tid textStyleFromName(const QString& name)
{
    const std::vector<TextStyleRow>& rows = table();
    for (size_t i = 0; i < rows.size(); ++i) {
        if (name == QLatin1String(rows[i].name))
            return Tid(i);
    }
    // "Technique" has no row of its own but is accepted as another name for the expression style,
    // without a warning. The test comes after the loop, so a row of that name would take
    // precedence.
    if (name == "Technique")
        return Tid::EXPRESSION;
    qWarning("text style <%s> not known", qPrintable(name));
    return Tid::DEFAULT;
}

const std::vector<Tid>& allTextStyles()
{
    // The list is made once, on first use, and shared by all callers.
    static const std::vector<Tid> styles = [] {
        std::vector<Tid> s;
        s.reserve(size_t(Tid::TEXT_STYLES));
        // Starts at 1 to leave out row 0, the default style. The end follows the enum, so a style
        // added to Tid appears here without further work.
        for (int i = 1; i < int(Tid::TEXT_STYLES); ++i)
            s.push_back(Tid(i));
        return s;
    }();
    return styles;
}

const std::vector<Tid>& primaryTextStyles()
{
    // A chosen part of the styles, written out by hand. The default style is left out, as are
    // Metronome, Tuplet, Fingering, Volta and others. Unlike allTextStyles it does not follow the
    // enum: a new style shows up here only if it is added to this list. The order is that of the
    // list itself and need not match the ids, so an index into it must not be used as a Tid.
    static const std::vector<Tid> styles {
        Tid::TITLE, Tid::SUBTITLE, Tid::COMPOSER, Tid::POET, Tid::TRANSLATOR, Tid::FRAME,
        Tid::INSTRUMENT_EXCERPT, Tid::INSTRUMENT_CHANGE, Tid::HEADER, Tid::FOOTER,
        Tid::MEASURE_NUMBER, Tid::MMREST_RANGE, Tid::TEMPO, Tid::REPEAT_LEFT, Tid::REPEAT_RIGHT,
        Tid::REHEARSAL_MARK, Tid::SYSTEM, Tid::STAFF, Tid::EXPRESSION, Tid::DYNAMICS, Tid::HAIRPIN,
        Tid::LYRICS_ODD, Tid::LYRICS_EVEN, Tid::HARMONY_A, Tid::HARMONY_B, Tid::HARMONY_ROMAN,
        Tid::HARMONY_NASHVILLE, Tid::STICKING,
        Tid::USER1, Tid::USER2, Tid::USER3, Tid::USER4, Tid::USER5, Tid::USER6,
        Tid::USER7, Tid::USER8, Tid::USER9, Tid::USER10, Tid::USER11, Tid::USER12
    };
    return styles;
}

}  // namespace Cv
