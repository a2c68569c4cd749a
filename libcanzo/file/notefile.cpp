// Reading and writing a note with its children, ties and spanner ends.

#include "notes/note.h"

#include <algorithm>

#include <QBrush>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QStringList>
#include <QVector2D>
#include <QtMath>
#include <QtGlobal>

#include "notes/accidental.h"
#include "notes/accidentalstate.h"
#include "marks/articulation.h"
#include "marks/bagpipeembellishment.h"
#include "marks/bend.h"
#include "core/cantoviaview.h"
#include "notes/chord.h"
#include "spanners/connectorinforeader.h"
#include "core/cvpaintdevice.h"
#include "instruments/drumset.h"
#include "edit/editdata.h"
#include "edit/elementeditdata.h"
#include "text/fingering.h"
#include "spanners/glissando.h"
#include "spanners/glissandosegment.h"
#include "marks/icon.h"
#include "marks/image.h"
#include "instruments/instrument.h"
#include "signatures/keysigevent.h"
#include "model/measure.h"
#include "notes/notedot.h"
#include "edit/noteeditdata.h"
#include "model/part.h"
#include "notes/pitchspelling.h"
#include "model/score.h"
#include "symbols/scorefont.h"
#include "model/segment.h"
#include "spanners/slur.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "instruments/stringdata.h"
#include "symbols/symbol.h"
#include "text/text.h"
#include "spanners/tie.h"
#include "spanners/tiesegment.h"
#include "notes/tremolo.h"
#include "edit/transpose.h"
#include "undo/undo.h"
#include "core/utils.h"
#include "model/scoreload.h"
#include "xmlreader.h"
#include "xmlwriter.h"

namespace Cv {

// The first matching branch of readProperties decides how each child is read back, so most of this
// order is free. A tie or other spanner is spread over two notes: its start is written by the note
// holding it in _tieFor or _spannerFor, its end by the one holding it in _tieBack or _spannerBack.
void Note::write(XmlWriter& xml) const
{
    xml.stag(this);
    Element::writeProperties(xml);

    if (_accidental) {
        _accidental->write(xml);
    }
    for (const Element* e : _el) {
        e->write(xml);
    }
    // Dots are written only when one of them differs from a plain dot.
    const bool writeDots = std::any_of(_dots.begin(), _dots.end(), [this](const NoteDot* d) {
        // The last test catches a hidden note whose dots are still shown. A hidden dot already
        // counts as different whatever the state of the note.
        return !d->offset().isNull() || !d->visible() || d->color() != QColor(Qt::black) || d->visible() != visible();
    });
    // One differing dot brings the plain ones into the file as well, so the dots there match _dots
    // in number and order.
    if (writeDots) {
        for (const NoteDot* d : _dots) {
            d->write(xml);
        }
    }
    if (_tieFor) {
        _tieFor->writeSpannerStart(xml, this, track());
    }
    if (_tieBack) {
        _tieBack->writeSpannerEnd(xml, this, track());
    }
    const Chord* ch = chord();
    // Reading an "Events" element sets the chord to User, so events of any other type must stay
    // out of the file or they would come back as the user's own. A note without a chord has no
    // such type and writes whatever events it holds.
    if ((!ch || ch->playEventType() == PlayEventType::User) && !_playEvents.empty()) {
        xml.stag("Events");
        for (const NoteEvent& e : _playEvents) {
            e.write(xml);
        }
        xml.etag();
    }
    for (Pid id : { Pid::PITCH, Pid::TPC1, Pid::TPC2, Pid::SMALL, Pid::MIRROR, Pid::DOT_POSITION, Pid::HEAD_SCHEME,
                    Pid::HEAD_GROUP, Pid::VELO_OFFSET, Pid::PLAY, Pid::TUNING, Pid::FRET, Pid::STRING, Pid::GHOST,
                    Pid::HEAD_TYPE, Pid::VELO_TYPE, Pid::FIXED, Pid::FIXED_LINE }) {
        writeProperty(xml, id);
    }
    for (const Spanner* sp : _spannerFor) {
        sp->writeSpannerStart(xml, this, track());
    }
    for (const Spanner* sp : _spannerBack) {
        sp->writeSpannerEnd(xml, this, track());
    }
    xml.etag();
}

// Takes the one element the reader stands on. Tags not listed here are left to Element, and its
// false makes read() report the element as unknown.
bool Note::readProperties(XmlReader& e)
{
    const QStringRef tag(e.name());

    if (tag == "pitch") {
        // within MIDI's range, where a note has its place on a staff
        _pitch = int(e.clamped("Note pitch", e.readInt(), 0, 127));
    } else if (tag == "tpc") {
        _tpc[0] = e.readInt();
        // A file without "tpc2" thus gets one spelling for both pitches. "tpc2" has to follow
        // "tpc", since this line would overwrite an earlier one.
        _tpc[1] = _tpc[0];
    } else if (tag == "track") {
        const int t = e.readInt();
        // The range is tested only while a score is loading and nothing is being pasted: with 8
        // tracks it is 0 to 7. A track that fails the test leaves the note on the one it has.
        if (e.pasteMode() || !ScoreLoad::loading() || e.inBounds("track", t, 0, score()->ntracks() - 1)) {
            setTrack(t);
        }
    } else if (tag == "Accidental") {
        Accidental* a = new Accidental(score());
        // The child gets the note's track before it is read, as do the fingerings, texts, symbols,
        // images and bends below, so its own read already finds that track set.
        a->setTrack(track());
        a->read(e);
        add(a);
    } else if (tag == "Spanner") {
        Spanner::readSpanner(e, this, track());
    } else if (tag == "tpc2") {
        _tpc[1] = e.readInt();
    } else if (tag == "small") {
        setSmall(e.readInt());
    } else if (tag == "mirror") {
        readProperty(e, Pid::MIRROR);
    } else if (tag == "dotPosition") {
        readProperty(e, Pid::DOT_POSITION);
    } else if (tag == "fixed") {
        _fixed = e.readBool();
    } else if (tag == "fixedLine") {
        // the lines a pitch can reach: beyond them only ledger lines
        _fixedLine = int(e.clamped("Note fixedLine", e.readInt(), -AccidentalState::steps, AccidentalState::steps));
    } else if (tag == "headScheme") {
        readProperty(e, Pid::HEAD_SCHEME);
    } else if (tag == "head") {
        readProperty(e, Pid::HEAD_GROUP);
    } else if (tag == "velocity") {
        _veloOffset = e.readInt();
    } else if (tag == "play") {
        _play = e.readInt();
    } else if (tag == "tuning") {
        _tuning = e.readDouble();
    } else if (tag == "fret") {
        _fret = e.readInt();
    } else if (tag == "string") {
        setString(e.readInt());
    } else if (tag == "ghost") {
        _ghost = e.readInt();
    } else if (tag == "headType") {
        readProperty(e, Pid::HEAD_TYPE);
    } else if (tag == "veloType") {
        readProperty(e, Pid::VELO_TYPE);
    } else if (tag == "line") {
        _line = int(e.clamped("Note line", e.readInt(), -AccidentalState::steps, AccidentalState::steps));
    } else if (tag == "Fingering") {
        Fingering* f = new Fingering(score());
        f->setTrack(track());
        f->read(e);
        add(f);
    } else if (tag == "Text") {
        Text* t = new Text(score());
        t->setTrack(track());
        t->read(e);
        add(t);
    } else if (tag == "Symbol") {
        Symbol* sym = new Symbol(score());
        sym->setTrack(track());
        sym->read(e);
        add(sym);
    } else if (tag == "Image") {
        if (Canzo::noImages) {
            // The element must still be consumed, otherwise the next start element found would be
            // a child of the image, taken for a child of the note.
            e.skipCurrentElement();
        } else {
            Image* image = new Image(score());
            image->setTrack(track());
            image->read(e);
            add(image);
        }
    } else if (tag == "Bend") {
        Bend* b = new Bend(score());
        b->setTrack(track());
        b->read(e);
        add(b);
    } else if (tag == "NoteDot") {
        NoteDot* dot = new NoteDot(score());
        dot->read(e);
        add(dot);
    } else if (tag == "Events") {
        // The file's list replaces the one the note holds. An "Events" element without any "Event"
        // leaves it empty and still sets the chord to User.
        _playEvents.clear();
        while (e.readNextStartElement()) {
            if (e.name() == "Event") {
                NoteEvent ne;
                ne.read(e);
                _playEvents.push_back(ne);
            } else {
                e.unknown();
            }
        }
        if (Chord* ch = chord()) {
            ch->setPlayEventType(PlayEventType::User);
        }
    } else if (tag == "offset") {
        Element::readProperties(e);
    } else {
        return Element::readProperties(e);
    }
    return true;
}

// Works from what is known to what is missing: if both spellings are invalid, one is made from
// pitch and key, and the other then follows from it by the instrument's transposition. Spellings
// that are already valid are left alone.
void Note::completeSpelling()
{
    _pitch = qBound(0, _pitch, 127);

    const Chord* ch = chord();
    if (!tpcIsValid(_tpc[0]) && !tpcIsValid(_tpc[1])) {
        const Key key = ch ? staffKey(ch->tick()) : Key::C;
        const int t = pitch2tpc(_pitch, key, Prefer::NEAREST);
        // Only the spelling of the current display mode is filled, index 0 for concert pitch and 1
        // for written pitch. The next block can therefore count on at least one valid entry.
        _tpc[concertPitch() ? 0 : 1] = t;
    }
    if (!tpcIsValid(_tpc[0]) || !tpcIsValid(_tpc[1])) {
        Interval v = instrumentInterval(ch ? ch->tick() : Fraction(-1, 1));
        if (tpcIsValid(_tpc[0])) {
            // The interval leads from written to concert pitch, so it is flipped for the other
            // direction. With a chromatic value of -2, a concert C gives a written D; the branch
            // below takes the written D back to C unflipped.
            v.flip();
            _tpc[1] = v.isZero() ? _tpc[0] : Cv::transposeTpc(_tpc[0], v, true);
        } else {
            _tpc[0] = v.isZero() ? _tpc[1] : Cv::transposeTpc(_tpc[1], v, true);
        }
    }
}

void Note::read(XmlReader& e)
{
    // Both start invalid so that completeSpelling can tell which spellings the file left out.
    _tpc[0] = Tpc::TPC_INVALID;
    _tpc[1] = Tpc::TPC_INVALID;

    while (e.readNextStartElement()) {
        if (!readProperties(e)) {
            e.unknown();
        }
    }
    completeSpelling();

    const Staff* st = staff();
    // These cases keep pitch and spelling as completeSpelling left them. On a drum staff the pitch
    // selects a sound, so there is no spelling for it to agree with.
    if (!st || st->isDrumStaff(e.tick()) || e.pasteMode() || Canzo::testMode) {
        return;
    }
    // The pitch follows the concert spelling within its octave.
    const int tpc1Class = (tpc2pitch(_tpc[0]) + 12) % 12;
    if (tpc1Class != _pitch % 12) {
        // Pitch 61 with a concert spelling of C becomes 0 + 61 - 1 = 60.
        _pitch = tpc1Class + _pitch - _pitch % 12;
    }
    // The written spelling follows the pitch and the instrument.
    Interval v = instrumentInterval(e.tick());
    const int tpc2Class = (tpc2pitch(_tpc[1]) + 12) % 12;
    // The pitch is the concert one, so taking away the interval gives the written one: 60 with a
    // chromatic value of -2 gives 62, class 2. The second remainder is needed because % keeps the
    // sign in C++: -2 becomes 10.
    const int written = ((_pitch - v.chromatic) % 12 + 12) % 12;
    if (tpc2Class != written) {
        // The spelling of the current display mode is the one that is kept. In concert pitch only
        // the written spelling is rebuilt; otherwise the concert spelling and the pitch move to
        // fit the written one.
        if (concertPitch()) {
            v.flip();
            _tpc[1] = Cv::transposeTpc(_tpc[0], v, true);
        } else {
            _tpc[0] = Cv::transposeTpc(_tpc[1], v, true);
            // With pitch 60, a chromatic value of -2 and a written E, the classes are 4 and 2: the
            // concert spelling becomes D and the pitch 62.
            _pitch += tpc2Class - written;
        }
    }
    // Moving the pitch to its spelling must not leave the MIDI range: an
    // octave back keeps the spelling.
    while (_pitch > 127) {
        // Pitch 127 with a spelling of class 11 has become 120 + 11 = 131 above, and the written
        // spelling can add up to 11 more. One octave may not be enough then, hence the loop.
        _pitch -= 12;
    }
    while (_pitch < 0) {
        _pitch += 12;
    }
}

// Called for either end of a connector, and returns true when the note has taken that end. Ties,
// text lines and glissandos are the types a note accepts.
bool Note::readAddConnector(ConnectorInfoReader* info, bool pasteMode)
{
    Element* c = info->connector();
    if (!c) {
        return false;
    }
    const ElementType t = c->type();
    if (t != ElementType::TIE && t != ElementType::TEXT_LINE && t != ElementType::GLISSANDO) {
        return false;
    }
    Spanner* sp = static_cast<Spanner*>(c);
    const Location& l = info->currentLocation();
    if (info->isStart()) {
        // A tie hangs on the note lastTiedNote() returns, while the other spanners start at this
        // note itself.
        Note* start = t == ElementType::TIE ? lastTiedNote() : nullptr;
        // a note starts one tie: a second is not kept
        if (start && start->_tieFor && start->_tieFor != sp) {
            // Nothing in the tie has been changed up to here, so a refused one is handed back as
            // it came.
            return false;
        }
        sp->setTrack(l.track());
        sp->setTick(tick());
        if (t == ElementType::TIE) {
            Tie* tie = static_cast<Tie*>(sp);
            tie->setStartNote(start);
            start->_tieFor = tie;
        } else {
            // The line runs from note to note, so its start and end elements are notes, and each
            // end is entered in the list of its own note.
            sp->setAnchor(Spanner::Anchor::NOTE);
            sp->setStartElement(this);
            addSpannerFor(sp);
            sp->setParent(this);
        }
        return true;
    }
    if (info->isEnd()) {
        sp->setTrack2(l.track());
        sp->setTick2(tick());
        sp->setEndElement(this);
        if (t == ElementType::TIE) {
            _tieBack = static_cast<Tie*>(sp);
        } else {
            if (t == ElementType::GLISSANDO) {
                if (Chord* ch = chord()) {
                    ch->setEndsGlissando(true);
                }
            }
            addSpannerBack(sp);
        }
        // The spanner is complete only now; pasted ones join the score here.
        if (pasteMode) {
            score()->undoAddElement(sp);
        }
        return true;
    }
    return false;
}

}  // namespace Cv
