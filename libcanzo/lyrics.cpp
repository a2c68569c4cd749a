/*
 * Keeps a syllable's verse, place in its word and melisma length on top of its text, and passes
 * them to XML and to editing through three property ids. Writing, reading, getting, setting and
 * defaults have to agree on those ids. The lyric also owns its melisma line, which removeFromScore
 * takes down.
 */
#include "lyrics.h"

#include "chordrest.h"
#include "measure.h"
#include "score.h"
#include "spanner.h"
#include "xmlreader.h"
#include "xmlwriter.h"

namespace Cv {

namespace {

const ElementStyle lyricsStyle {
    { Sid::lyricsPlacement, Pid::PLACEMENT },
};

}  // namespace

Lyrics::Lyrics(Score* s)
    : TextBase(s, Tid::LYRICS_ODD)
{
    initElementStyle(&lyricsStyle);
}

// The melisma line isn't copied: a copy starts with a null _separator, since two owners would both
// delete the same line.
Lyrics::Lyrics(const Lyrics& l)
    : TextBase(l), _no(l._no), _syllabic(l._syllabic), _ticks(l._ticks)
{
}

Lyrics::~Lyrics()
{
    // Frees the line without touching the score's list of spanners; removeFromScore takes it off
    // that list and nulls the pointer, after which this delete does nothing.
    delete _separator;
}

Fraction Lyrics::endTick() const
{
    return tick() + _ticks;
}

bool Lyrics::isMelisma() const
{
    return _separator || _ticks > Fraction(0, 1);
}

void Lyrics::removeFromScore()
{
    // Needs the lyric's tick, track and length as they were when the flag was set, or another
    // chord-rest would be looked up.
    if (_ticks > Fraction(0, 1) && score()) {
        const Fraction et = endTick();
        if (Measure* m = score()->tick2measure(et)) {
            Element* e = m->findChordRest(et, track());
            if (e && e->isChordRest()) {
                static_cast<ChordRest*>(e)->setMelismaEnd(false);
            }
        }
    }
    if (_separator) {
        if (score()) {
            // The score has to let go of the line before it is deleted, or it would keep a
            // dangling pointer.
            score()->removeUnmanagedSpanner(_separator);
        }
        delete _separator;
        _separator = nullptr;
    }
}

void Lyrics::write(XmlWriter& xml) const
{
    xml.stag(this);
    for (Pid id : { Pid::VERSE, Pid::SYLLABIC, Pid::LYRIC_TICKS }) {
        writeProperty(xml, id);
    }
    TextBase::writeProperties(xml);
    xml.etag();
}

void Lyrics::read(XmlReader& e)
{
    while (e.readNextStartElement()) {
        if (!readProperties(e)) {
            e.unknown();
        }
    }
}

bool Lyrics::readProperties(XmlReader& e)
{
    const QStringRef tag(e.name());
    return readProperty(tag, e, Pid::VERSE)
           || readProperty(tag, e, Pid::SYLLABIC)
           || readProperty(tag, e, Pid::LYRIC_TICKS)
           || TextBase::readProperties(e);
}

QVariant Lyrics::getProperty(Pid id) const
{
    switch (id) {
    case Pid::VERSE:
        return _no;
    case Pid::SYLLABIC:
        return int(_syllabic);
    case Pid::LYRIC_TICKS:
        return QVariant::fromValue(_ticks);
    default:
        return TextBase::getProperty(id);
    }
}

bool Lyrics::setProperty(Pid id, const QVariant& v)
{
    switch (id) {
    case Pid::VERSE:
        _no = v.toInt();
        break;
    case Pid::SYLLABIC:
        _syllabic = Syllabic(v.toInt());
        break;
    case Pid::LYRIC_TICKS:
        _ticks = v.value<Fraction>();
        break;
    default:
        // Returns at once, so the layout request below covers just the three properties handled
        // here.
        return TextBase::setProperty(id, v);
    }
    triggerLayout();
    return true;
}

QVariant Lyrics::propertyDefault(Pid id) const
{
    switch (id) {
    case Pid::VERSE:
    case Pid::SYLLABIC:
        // Zero serves both: the first verse, and SINGLE as the first Syllabic value.
        return 0;
    case Pid::LYRIC_TICKS:
        return QVariant::fromValue(Fraction(0, 1));
    case Pid::TEXT_STYLE:
        return QVariant::fromValue(Tid::LYRICS_ODD);
    default:
        return TextBase::propertyDefault(id);
    }
}

}  // namespace Cv
