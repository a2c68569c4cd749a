// Pass 2 of the MusicXML reader: the lyrics of a note and their extenders.

#include "musicxmllyricsextend.h"
#include "musicxmlparserlyric.h"

#include <vector>

#include <QColor>
#include <QRegularExpression>

#include "notes/chord.h"
#include "notes/chordrest.h"
#include "text/lyrics.h"
#include "mxmllogger.h"
#include "mxmlreader.h"
#include "readformattedtext.h"
#include "model/segment.h"
#include "text/textbase.h"

namespace Cv {

namespace {

// Turns the lyric elements of a note into Lyrics objects keyed by verse number, and later gives
// extender lines their length. parse() reads one element and files the result in a map that the
// parser owns until takeLyrics() hands it over. A lyric whose extender starts is also noted in a
// second collection, which does not own it. setExtend() does its work once the end tick is known,
// so the lyrics must sit on their chords by then.
constexpr int MAX_LYRICS = 16;

}  // namespace

MusicXMLParserLyric::MusicXMLParserLyric(const LyricNumberHandler& handler, MxmlReader& e, Score* score,
                                         MxmlLogger* logger)
    : _lyricNumberHandler(handler), _e(e), _score(score), _logger(logger)
{
}

MusicXMLParserLyric::~MusicXMLParserLyric()
{
    // Lyrics that were not taken still belong to the parser.
    for (auto& l : _numberedLyrics) {
        delete l.second;
    }
}

std::map<int, Lyrics*> MusicXMLParserLyric::takeLyrics()
{
    std::map<int, Lyrics*> lyrics;
    // Swapping with an empty map leaves nothing behind that the destructor could delete a second
    // time.
    lyrics.swap(_numberedLyrics);
    return lyrics;
}

void MusicXMLParserLyric::skipLogCurrElem()
{
    _e.skipCurrentElement();
}

void MusicXMLParserLyric::parse()
{
    const QString number = _e.attributes().value(QLatin1String("number")).toString();
    const QColor color(_e.attributes().value(QLatin1String("color")).toString());
    const QStringRef placement = _e.attributes().value(QLatin1String("placement"));
    Lyrics::Syllabic syllabic = Lyrics::Syllabic::SINGLE;
    bool hasExtend = false;
    QString extendType;
    QString text;
    while (_e.readNextStartElement()) {
        const QStringRef tag = _e.name();
        if (isName(tag, QLatin1String("elision"))) {
            // an undertie, or the reader's own elision glyph where the file
            // names none: the score font's, so that it joins the syllables
            // under their letters rather than reading as "_"
            const QString e = readFormattedText(_e);
            // The tags are stripped only for the comparison below; what gets appended is e with
            // its markup.
            static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
            const QString plain = TextBase::unEscape(QString(e).remove(tags)).trimmed();
            text += plain.isEmpty() || plain == QString(QChar(0x203F)) ? QStringLiteral("<sym>lyricsElision</sym>") : e;
        } else if (isName(tag, QLatin1String("text"))) {
            text += readFormattedText(_e);
        } else if (isName(tag, QLatin1String("syllabic"))) {
            const QString s = _e.readElementText();
            if (isName(s, QLatin1String("single"))) {
                syllabic = Lyrics::Syllabic::SINGLE;
            } else if (isName(s, QLatin1String("begin"))) {
                syllabic = Lyrics::Syllabic::BEGIN;
            } else if (isName(s, QLatin1String("end"))) {
                syllabic = Lyrics::Syllabic::END;
            } else if (isName(s, QLatin1String("middle"))) {
                syllabic = Lyrics::Syllabic::MIDDLE;
            }
        } else if (isName(tag, QLatin1String("extend"))) {
            hasExtend = true;
            extendType = _e.attributes().value(QLatin1String("type")).toString();
            skipLogCurrElem();
        } else {
            skipLogCurrElem();
        }
    }
    // An element with an extender but no text makes no lyric, so its extend is dropped too.
    if (text.isEmpty()) {
        return;
    }
    const int no = _lyricNumberHandler.getLyricNo(number);
    if (no < 0) {
        _logger->logError("invalid lyrics number (<0)", &_e);
        return;
    }
    if (no > MAX_LYRICS) {
        _logger->logError(QString("too much lyrics (>%1)").arg(MAX_LYRICS), &_e);
        return;
    }
    // The first lyric with a number wins; checking before the allocation means a duplicate leaves
    // nothing to free.
    if (_numberedLyrics.count(no)) {
        _logger->logError(QString("duplicate lyrics number (%1)").arg(number), &_e);
        return;
    }
    Lyrics* l = new Lyrics(_score);
    l->setSyllabic(syllabic);
    l->setXmlText(text);
    if (color.isValid()) {
        l->setColor(color);
    }
    // a verse given its side (as each voice's verse on a staff of two voices)
    if (isName(placement, QLatin1String("above")) || isName(placement, QLatin1String("below"))) {
        l->setPlacement(isName(placement, QLatin1String("above")) ? Placement::ABOVE : Placement::BELOW);
        l->setPropertyFlags(Pid::PLACEMENT, PropertyFlags::UNSTYLED);
    }
    _numberedLyrics[no] = l;
    // A stop or continue type does not begin a line, so such a lyric is not noted.
    if (hasExtend && (extendType.isEmpty() || isName(extendType, QLatin1String("start")))) {
        _extendedLyrics.insert(l);
    }
}

// Ends the open extenders on one track at tick; no selects a verse, and -1 takes them all. A
// matching lyric leaves the set even if no chord or rest ends at tick, and its length then stays
// as it was.
void MusicXmlLyricsExtend::setExtend(int no, int track, const Fraction& tick)
{
    // Erasing inside the loop would invalidate its iterator, so the finished lyrics are gathered
    // first.
    std::vector<Lyrics*> done;
    for (Lyrics* l : _lyrics) {
        Element* el = l->parent();
        if (!el || el->type() != ElementType::CHORD || el->track() != track || (no != -1 && l->no() != no)) {
            continue;
        }
        const Chord* chord = static_cast<const Chord*>(el);
        const Fraction lyricTick = chord->tick();
        for (Segment* s = chord->segment(); s && s->tick() < tick; s = s->next1(SegmentType::ChordRest)) {
            const Element* e = s->element(track);
            if (!e || !(e->type() == ElementType::CHORD || e->type() == ElementType::REST
                        || e->type() == ElementType::REPEAT_MEASURE)) {
                continue;
            }
            const ChordRest* cr = static_cast<const ChordRest*>(e);
            // The length runs to the start of the last chord or rest, not to its end. With
            // quarters from 0 and tick 1/1, the last one starts at 3/4, so the result is 1 - 0 -
            // 1/4 = 3/4. A lyric whose own note ends at tick gets 0.
            if (cr->tick() + cr->actualTicks() == tick) {
                if (cr->actualTicks() > Fraction(0, 1)) {
                    l->setTicks((tick - lyricTick - cr->actualTicks()).reduced());
                }
                break;
            }
        }
        done.push_back(l);
    }
    for (Lyrics* l : done) {
        _lyrics.erase(l);
    }
}

}  // namespace Cv
