// Texts and lines of 1.14 files: numbered styles, HTML content, alignment
// words; old user offsets are dropped.

#include <algorithm>
#include <iterator>

#include "file/read114.h"
#include "file/read206.h"
#include "text/harmony.h"
#include "model/masterscore.h"
#include "text/lyrics.h"
#include "spanners/ottava.h"
#include "spanners/pedal.h"
#include "spanners/sline.h"
#include "text/stafftext.h"
#include "text/tempotext.h"
#include "text/text.h"
#include "text/textbase.h"
#include "spanners/textline.h"
#include "spanners/textlinebase.h"
#include "text/textstyle.h"
#include "spanners/volta.h"
#include "xmlreader.h"

namespace Cv {

namespace {

// Text styles by old style number, from 2; other numbers give Default.
const Tid oldTextStyles114[] = {
    Tid::TITLE, Tid::SUBTITLE, Tid::COMPOSER, Tid::POET, Tid::LYRICS_ODD, Tid::LYRICS_EVEN,   // 2-7
    Tid::FINGERING, Tid::INSTRUMENT_LONG, Tid::INSTRUMENT_SHORT, Tid::INSTRUMENT_EXCERPT,      // 8-11
    Tid::DYNAMICS, Tid::EXPRESSION, Tid::TEMPO, Tid::METRONOME, Tid::FOOTER,                    // 12-16
    Tid::MEASURE_NUMBER, Tid::FOOTER, Tid::FOOTER, Tid::TRANSLATOR, Tid::TUPLET, Tid::SYSTEM,   // 17-22
    Tid::STAFF, Tid::HARMONY_A, Tid::REHEARSAL_MARK, Tid::REPEAT_LEFT, Tid::VOLTA, Tid::FRAME,  // 23-28
    Tid::TEXTLINE, Tid::GLISSANDO, Tid::STRING_NUMBER, Tid::OTTAVA, Tid::DEFAULT, Tid::HEADER,  // 29-34
    Tid::FOOTER,                                                                                // 35
};

// The table starts at number 2, so the index is n - 2: 2 gives entry 0, TITLE, and 35 gives entry
// 33, the last FOOTER. Numbers 0 and 1 make the index negative and 36 runs past the end; the range
// test turns both into DEFAULT.
Tid oldTextStyle114(int n)
{
    const int i = n - 2;
    return i >= 0 && i < int(std::size(oldTextStyles114)) ? oldTextStyles114[i] : Tid::DEFAULT;
}

}  // namespace

// Handles the one child the reader stands on and must consume it whole. False means nobody took
// the tag; the callers' loops then pass it to e.unknown().
bool readTextProperties114(XmlReader& e, TextBase* t)
{
    const QStringRef tag(e.name());
    if (tag == "style") {
        // Sets up the text from a whole text style, so properties read from earlier children may
        // be overwritten by it.
        t->initTid(oldTextStyle114(e.readInt()));
    } else if (tag == "subtype" || tag == "foregroundColor") {
        e.skipCurrentElement();
    } else if (tag == "html-data") {
        // The content is nested markup, so it is taken as raw XML rather than as element text,
        // trimmed, and converted to the text's own format.
        t->setXmlText(t->convertFromHtml(e.readXml().trimmed()));
    } else if (tag == "frame") {
        // The file holds only on or off, which becomes frame type 1 or 0. The flag below detaches
        // the value from the style, so that a framed style does not override an explicit "no
        // frame".
        t->setFrameType(e.readBool() ? 1 : 0);
        t->setPropertyFlags(Pid::FRAME_TYPE, PropertyFlags::UNSTYLED);
    } else if (tag == "halign" || tag == "valign") {
        readOldTextAlign(e, t, "vcenter");
    } else if (tag == "rxoffset" || tag == "ryoffset" || tag == "yoffset" || tag == "systemFlag") {
        // These values are dropped, but the elements still have to be skipped so that the loop in
        // the caller finds the next sibling.
        e.skipCurrentElement();
    } else if (!t->readProperties(e)) {
        return false;
    }
    // Runs after each child that was read, not once at the end, so an offset that readProperties
    // took from the file is gone again whatever the order of the tags. An unread tag returns
    // before this point and leaves the text as it was.
    t->setOffset(QPointF());
    t->setAutoplace(true);
    return true;
}

void readTextElement114(XmlReader& e, TextBase* t)
{
    // An element without children leaves the text untouched, its offset and autoplace included.
    while (e.readNextStartElement()) {
        if (!readTextProperties114(e, t)) {
            e.unknown();
        }
    }
}

void readStaffText(StaffText* t, XmlReader& e)
{
    readTextElement114(e, t);
}

void readHarmony114(XmlReader& e, Harmony* h)
{
    // The harmony's own read gets the 1.14 text reader as a callback, so text tags follow the same
    // rules here as in the other texts of this format. The callback captures h by value, as a
    // pointer.
    h->read(e, [h](XmlReader& r) { return readTextProperties114(r, h); });
}

void readTempoText(TempoText* t, XmlReader& e)
{
    while (e.readNextStartElement()) {
        // "tempo" is the one tag a tempo text adds, and it is tested before the shared text reader
        // sees it.
        if (e.name() == "tempo") {
            t->setTempo(e.readDouble());
        } else if (!readTextProperties114(e, t)) {
            e.unknown();
        }
    }
}

// Shared by the volta, ottava, text line and pedal readers, which test their own tags first and
// come here for the rest. False means that the line's readProperties did not take the tag either.
bool readLineProperties114(XmlReader& e, TextLineBase* line)
{
    const QStringRef tag(e.name());
    if (tag == "beginText" || tag == "continueText" || tag == "endText") {
        const Pid pid = tag == "beginText" ? Pid::BEGIN_TEXT
                        : (tag == "continueText" ? Pid::CONTINUE_TEXT : Pid::END_TEXT);
        // The child is a complete text element, so it is read into a temporary text on the stack.
        // Just its XML text reaches the line; a style number, frame or alignment read with it goes
        // away with the temporary.
        Text text(line->score());
        readTextElement114(e, &text);
        line->setProperty(pid, text.xmlText());
        // Marks the text as set by hand, so that the line's style does not replace it.
        line->setPropertyFlags(pid, PropertyFlags::UNSTYLED);
    } else if (tag == "beginHook") {
        // An on/off value: true gives a right-angled hook, false none.
        line->setBeginHookType(e.readBool() ? HookType::HOOK_90 : HookType::NONE);
    } else if (tag == "endHook") {
        line->setEndHookType(e.readBool() ? HookType::HOOK_90 : HookType::NONE);
    } else if (tag == "beginHookType") {
        // Here 0 means the right-angled hook and any other number the 45 degree one, unlike the
        // on/off tag, where 0 means no hook. Both tags set the same property, so the later one in
        // the file counts.
        line->setBeginHookType(e.readInt() == 0 ? HookType::HOOK_90 : HookType::HOOK_45);
    } else if (tag == "endHookType") {
        line->setEndHookType(e.readInt() == 0 ? HookType::HOOK_90 : HookType::HOOK_45);
    } else if (tag == "Segment") {
        // Each "Segment" child makes one new segment, which takes the line's track before its own
        // children are read.
        LineSegment* ls = line->createLineSegment();
        ls->setTrack(line->track());
        // added first: a segment's visibility is kept by its line's segments
        line->add(ls);
        while (e.readNextStartElement()) {
            if (e.name() == "off1") {
                ls->setOffset(e.readPoint() * ls->spatium());
            } else if (!ls->readProperties(e)) {
                e.unknown();
            }
        }
        // Comes after the loop, so that neither "off1" nor an offset among the segment's
        // properties survives; the segment goes back to automatic placement.
        ls->setOffset(QPointF());
        ls->setAutoplace(true);
        // the line takes the visibility of its segment
        line->setVisible(ls->visible());
    } else {
        // The result is passed on as it is, so the caller still learns of a tag that nothing read.
        return line->readProperties(e);
    }
    return true;
}

void readVoltaLine114(XmlReader& e, Volta* volta)
{
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == "endings") {
            volta->setEndings(readOldVoltaEndings(e));
        } else if (tag == "subtype") {
            // The number is read merely to move past the element; a volta gets its numbers from
            // "endings".
            e.readInt();
        } else if (tag == "lineWidth") {
            // The file gives the width in spatium units and the volta keeps it scaled: 0.2 with a
            // spatium of 5 is stored as 1.0.
            volta->setLineWidth(e.readDouble() * volta->spatium());
            volta->setPropertyFlags(Pid::LINE_WIDTH, PropertyFlags::UNSTYLED);
        } else if (!readLineProperties114(e, volta)) {
            e.unknown();
        }
    }
    // readLineProperties114 resets the offsets of segments but not of the line itself, so the
    // volta's own offset is cleared here, after its last child.
    volta->setOffset(QPointF());
    volta->setAutoplace(true);
}

void readOttava114(XmlReader& e, Ottava* o)
{
    // The order must match the values of OttavaType, since an index into this array is cast to
    // that type below.
    static const char* const names[] = { "8va", "8vb", "15ma", "15mb", "22ma", "22mb" };
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == "subtype") {
            const QString s = e.readElementText();
            // The subtype may be a number or a name. isNumber tells them apart, as toInt also
            // returns 0 for a name.
            bool isNumber = false;
            int n = s.toInt(&isNumber);
            if (isNumber) {
                // the old numbers have 15ma and 8vb the other way round
                n = n == 1 ? 2 : (n == 2 ? 1 : n);
            } else {
                // A name becomes its position, so "15ma" gives 2. An unknown name gives 6, the end
                // position, which the range test below turns into 8va, as it does for a number
                // such as 9.
                n = int(std::find(std::begin(names), std::end(names), s) - std::begin(names));
            }
            o->setOttavaType(n >= 0 && n < int(std::size(names)) ? OttavaType(n) : OttavaType::OTTAVA_8VA);
        } else if (tag == "numbersOnly") {
            o->setNumbersOnly(e.readInt() != 0);
        } else if (tag == "lineWidth") {
            o->readProperty(e, Pid::LINE_WIDTH);
        } else if (tag == "lineStyle") {
            o->readProperty(e, Pid::LINE_STYLE);
        } else if (tag == "beginSymbol" || tag == "continueSymbol") {
            e.skipCurrentElement();
        } else if (!readLineProperties114(e, o)) {
            e.unknown();
        }
    }
}

void readTextLine114(XmlReader& e, TextLine* tl)
{
    const QString programVersion = tl->score()->masterScore()->programVersion();
    auto symbolText = [&](const QString& s) {
        // A leading digit marks an old symbol number, anything else is already a name. The test
        // for empty comes first because s[0] needs a character. For example "191" from a 1.1 file
        // becomes keyboardPedalUp.
        const QString name = !s.isEmpty() && s[0].isDigit() ? oldSymbolName114(s.toInt(), programVersion) : s;
        return QString("<sym>%1</sym>").arg(name);
    };
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == "lineVisible") {
            tl->setLineVisible(e.readBool());
        } else if (tag == "beginHookHeight") {
            tl->setBeginHookHeight(Spatium(e.readDouble()));
        } else if (tag == "endHookHeight" || tag == "hookHeight") {
            tl->setEndHookHeight(Spatium(e.readDouble()));
            tl->setPropertyFlags(Pid::END_HOOK_HEIGHT, PropertyFlags::UNSTYLED);
        } else if (tag == "hookUp") {
            // A negative height turns the end hook upwards. The tag itself is the message; its
            // content is skipped.
            tl->setEndHookHeight(Spatium(-1.0));
            e.skipCurrentElement();
        } else if (tag == "beginSymbol" || tag == "symbol") {
            tl->setBeginText(symbolText(e.readElementText()));
        } else if (tag == "continueSymbol") {
            tl->setContinueText(symbolText(e.readElementText()));
        } else if (tag == "endSymbol") {
            tl->setEndText(symbolText(e.readElementText()));
        } else if (tag == "beginSymbolOffset" || tag == "continueSymbolOffset" || tag == "endSymbolOffset") {
            // The offset is read and not kept.
            e.readPoint();
        } else if (tag == "beginTextPlace") {
            tl->setBeginTextPlace(readPlacement(e));
        } else if (tag == "continueTextPlace") {
            tl->setContinueTextPlace(readPlacement(e));
        } else if (tag == "endTextPlace") {
            tl->setEndTextPlace(readPlacement(e));
        } else if (!readLineProperties114(e, tl)) {
            e.unknown();
        }
    }
}

void readPedal114(XmlReader& e, Pedal* p)
{
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        // The symbols are skipped because the pedal gets a fixed begin text after the loop.
        if (tag == "beginSymbol" || tag == "beginSymbolOffset" || tag == "endSymbol" || tag == "endSymbolOffset"
            || tag == "subtype") {
            e.skipCurrentElement();
        } else if (tag == "endHookHeight" || tag == "hookHeight") {
            p->setEndHookHeight(Spatium(e.readDouble()));
            p->setPropertyFlags(Pid::END_HOOK_HEIGHT, PropertyFlags::UNSTYLED);
        } else if (tag == "lineWidth") {
            p->setLineWidth(e.readDouble() * p->spatium());
            p->setPropertyFlags(Pid::LINE_WIDTH, PropertyFlags::UNSTYLED);
        } else if (tag == "lineStyle") {
            // The number is used directly as a Qt::PenStyle value, without a range test.
            p->setLineStyle(Qt::PenStyle(e.readInt()));
            p->setPropertyFlags(Pid::LINE_STYLE, PropertyFlags::UNSTYLED);
        } else if (!readLineProperties114(e, p)) {
            e.unknown();
        }
    }
    // Set after all children, so it replaces a begin text that readLineProperties114 took from the
    // file.
    p->setBeginText("<sym>keyboardPedalPed</sym>");
}

void readLyrics114(XmlReader& e, Lyrics* l)
{
    // 0 stands for "no end tick given"; the value is turned into a length only after the loop.
    int endTick = 0;
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == "no") {
            l->setNo(e.readInt());
        } else if (tag == "syllabic") {
            const QString s = e.readElementText();
            static const char* const words[] = { "single", "begin", "end", "middle" };
            for (int i = 0; i < int(std::size(words)); ++i) {
                if (s == QLatin1String(words[i])) {
                    // The position in words is the Syllabic value, so the order must follow that
                    // enum. An unknown word matches nothing and leaves the syllabic as it was.
                    l->setSyllabic(Lyrics::Syllabic(i));
                }
            }
        } else if (tag == "endTick") {
            endTick = e.readInt();
        } else if (tag == "ticks") {
            l->setTicks(Fraction::fromTicks(e.readInt()));
        } else if (tag == "Number") {
            // The verse number's text is read into a temporary and dropped; reading it keeps the
            // reader in step.
            Text number(l->score());
            readTextElement114(e, &number);
        } else if (!readTextProperties114(e, l)) {
            e.unknown();
        }
    }
    if (endTick == -1) {
        // -1 is a marker, not a position, and is passed on as the length -1/1 instead of being
        // subtracted from.
        l->setTicks(Fraction(-1, 1));
    } else if (endTick != 0) {
        // The file holds an absolute end, the lyrics a length: an end tick of 1920 with the reader
        // at 1440 gives 480 ticks. This replaces a length read from "ticks".
        l->setTicks(Fraction::fromTicks(endTick) - e.tick());
    }
}

QString oldSymbolName114(int n, const QString& programVersion)
{
    // Numbers from programs before 1.1 lie five lower: 134 from "1.0" becomes 139, ornamentTrill.
    // The versions are compared as strings, and an empty one means no shift.
    if (!programVersion.isEmpty() && programVersion < "1.1") {
        n += 5;
    }
    switch (n) {
    case 139: return "ornamentTrill";
    case 191: return "keyboardPedalUp";
    case 197: return "keyboardPedalPed";
    default:  return "noSym";
    }
}

}  // namespace Cv
