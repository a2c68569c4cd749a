/*
 * Keeps what changes along one staff in maps keyed by tick, such as clefs, keys, time signatures
 * and capo, and answers for a tick with the entry in force there. What holds for the whole staff,
 * such as brackets and bar-line spans, is kept in plain members. A change of size goes through
 * setProperty, which tells the staff's elements the old and new spatium and then asks the master
 * score for layout. insertTime moves the clef, key, time-signature and capo entries when time is
 * added or removed. write and read carry the settings to and from the file, and the order of the
 * clef tags matters there.
 */
#include "staff.h"

#include <algorithm>
#include <set>

#include "core/canzo.h"
#include "element.h"
#include "instruments/instrumenttemplate.h"
#include "linkedelements.h"
#include "masterscore.h"
#include "measure.h"
#include "spanners/ottava.h"
#include "part.h"
#include "score.h"
#include "segment.h"
#include "signatures/sigevent.h"
#include "signatures/timesig.h"
#include "maps/timesigmap.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace Cv {

namespace {

// The entry in force at tick: the last one at or before it.
template<typename Map>
typename Map::const_iterator inForce(const Map& m, int tick)
{
    // upper_bound finds the first entry after tick, so the one before it is in force. With entries
    // at 0 and 480, tick 479 gives the entry at 0 and tick 480 the one at 480. Before the first
    // entry the result is end(), which callers turn into their default.
    auto i = m.upper_bound(tick);
    if (i == m.begin()) {
        return m.end();
    }
    return --i;
}

// Shifts the keys at or after tick by len; a negative len first drops the
// entries inside the removed range. With keepAtTick the entry at tick itself
// neither goes nor moves; one shifted onto it replaces it.
template<typename Map>
void shiftMap(Map& m, int tick, int len, bool keepAtTick)
{
    if (len == 0) {
        return;
    }
    if (len < 0) {
        // len is negative, so tick - len lies after tick. With tick 480 and len -480 the entries
        // from 480 up to but not including 960 go; with keepAtTick the one at 480 stays.
        m.erase(keepAtTick ? m.upper_bound(tick) : m.lower_bound(tick), m.lower_bound(tick - len));
    }
    // The moved entries wait in a second map. Put straight back into m, an entry moved from 480 to
    // 960 would meet the one still at 960, and the loop would come upon it again.
    Map shifted;
    for (auto i = keepAtTick ? m.upper_bound(tick) : m.lower_bound(tick); i != m.end();) {
        shifted.emplace(i->first + len, i->second);
        i = m.erase(i);
    }
    for (auto& e : shifted) {
        // Assignment, unlike emplace, lets the moved entry win over one kept at tick: with tick
        // 480, len -480 and keepAtTick, the entry from 960 replaces the one at 480.
        m[e.first] = e.second;
    }
}

// Courtesy signatures at a measure's end stand in other segments and are not
// the staff's.
bool inTimeSigSegment(const TimeSig* ts)
{
    // addTimeSig and removeTimeSig both ask this, so a signature that was never entered is not
    // looked for on removal either.
    const Element* p = ts->parent();
    return p && p->type() == ElementType::SEGMENT
           && static_cast<const Segment*>(p)->segmentType() == SegmentType::TimeSig;
}

}  // namespace

// The staff owns its bracket items. The time signatures in _timesigs are only pointed to and are
// not deleted here.
Staff::~Staff()
{
    qDeleteAll(_brackets);
}

// Size and colour are those of the staff type at tick 0; types that begin later are not looked at.
// The ids here, in setProperty and in propertyDefault are the same, so a new property needs all
// three.
QVariant Staff::getProperty(Pid id) const
{
    switch (id) {
    case Pid::SMALL:
        return staffType(Fraction(0, 1))->small();
    case Pid::MAG:
        return staffType(Fraction(0, 1))->userMag();
    case Pid::COLOR:
        return staffType(Fraction(0, 1))->color();
    case Pid::DIST_OFFSET:
        return _userDist;
    case Pid::BAR_LINE_SPAN:
        return _barLineSpan;
    case Pid::BAR_LINE_SPAN_FROM:
        return _barLineFrom;
    case Pid::BAR_LINE_SPAN_TO:
        return _barLineTo;
    case Pid::PLAYBACK_VOICE1:
    case Pid::PLAYBACK_VOICE2:
    case Pid::PLAYBACK_VOICE3:
    case Pid::PLAYBACK_VOICE4:
        // The voice is the distance from PLAYBACK_VOICE1, which needs the four ids to follow one
        // another in Pid.
        return playbackVoice(int(id) - int(Pid::PLAYBACK_VOICE1));
    default:
        return QVariant();
    }
}

bool Staff::setProperty(Pid id, const QVariant& v)
{
    switch (id) {
    case Pid::SMALL: {
        // The old spatium must be read before the flag changes, since localSpatiumChanged hands
        // both values to the elements and does nothing when they are equal.
        const double oldSpatium = spatium(Fraction(0, 1));
        staffType(Fraction(0, 1))->setSmall(v.toBool());
        localSpatiumChanged(oldSpatium, spatium(Fraction(0, 1)), Fraction(0, 1));
        break;
    }
    case Pid::MAG: {
        const double oldSpatium = spatium(Fraction(0, 1));
        staffType(Fraction(0, 1))->setUserMag(v.toDouble());
        localSpatiumChanged(oldSpatium, spatium(Fraction(0, 1)), Fraction(0, 1));
        break;
    }
    case Pid::COLOR:
        staffType(Fraction(0, 1))->setColor(v.value<QColor>());
        break;
    case Pid::DIST_OFFSET:
        _userDist = v.toDouble();
        break;
    case Pid::BAR_LINE_SPAN:
        _barLineSpan = v.toInt();
        break;
    case Pid::BAR_LINE_SPAN_FROM:
        _barLineFrom = v.toInt();
        break;
    case Pid::BAR_LINE_SPAN_TO:
        _barLineTo = v.toInt();
        break;
    case Pid::PLAYBACK_VOICE1:
    case Pid::PLAYBACK_VOICE2:
    case Pid::PLAYBACK_VOICE3:
    case Pid::PLAYBACK_VOICE4:
        setPlaybackVoice(int(id) - int(Pid::PLAYBACK_VOICE1), v.toBool());
        break;
    default:
        // An id not handled here leaves before triggerLayout, so it changes nothing and costs no
        // layout.
        return false;
    }
    triggerLayout();
    return true;
}

QVariant Staff::propertyDefault(Pid id) const
{
    switch (id) {
    case Pid::SMALL:
        return false;
    case Pid::MAG:
        return 1.0;
    case Pid::COLOR:
        return QColor(Qt::black);
    case Pid::DIST_OFFSET:
        return 0.0;
    case Pid::BAR_LINE_SPAN:
    case Pid::BAR_LINE_SPAN_FROM:
    case Pid::BAR_LINE_SPAN_TO:
        return 0;
    case Pid::PLAYBACK_VOICE1:
    case Pid::PLAYBACK_VOICE2:
    case Pid::PLAYBACK_VOICE3:
    case Pid::PLAYBACK_VOICE4:
        return true;
    default:
        return QVariant();
    }
}

// A given st wins over the template's preset; with neither, the type already set stays. This has
// to come first, because the small flag and the line count are then written into the type at tick
// 0.
void Staff::init(const InstrumentTemplate* t, const StaffType* st, int cidx)
{
    if (st) {
        setStaffType(Fraction(0, 1), *st);
    } else if (t->staffTypePreset) {
        setStaffType(Fraction(0, 1), *t->staffTypePreset);
    }
    // The template has no data for such a staff, so only the small flag is reset and the arrays
    // are not read.
    if (cidx < 0 || cidx >= InstrumentTemplate::MAX_STAVES) {
        staffType(Fraction(0, 1))->setSmall(false);
        return;
    }
    StaffType* type = staffType(Fraction(0, 1));
    type->setSmall(t->smallStaff[cidx]);
    type->setLines(t->staffLines[cidx]);
    _defaultClefType = t->clefType(cidx);
    _barLineSpan = t->barlineSpan[cidx];
    // The template's brackets are put on its first staff only, whose spans then cover the others.
    if (cidx == 0) {
        for (int col = 0; col < InstrumentTemplate::MAX_BRACKETS; ++col) {
            if (t->bracket[col] != BracketType::NO_BRACKET) {
                setBracketType(col, t->bracket[col]);
                setBracketSpan(col, t->bracketSpan[col]);
            }
        }
    }
}

// Copies settings, not contents: clefs, keys, time signatures and playback voices stay as they
// are. s must be another staff, since this staff's brackets are deleted before those of s are
// read.
void Staff::init(const Staff* s)
{
    _staffTypeList = s->_staffTypeList;
    _defaultClefType = s->_defaultClefType;
    qDeleteAll(_brackets);
    _brackets.clear();
    for (const BracketItem* b : s->_brackets) {
        // Each staff deletes its own bracket items, so they are copied one by one and tied to this
        // staff and its score; sharing the pointers would delete them twice.
        BracketItem* n = new BracketItem(_score, b->bracketType(), b->bracketSpan());
        n->setColumn(b->column());
        n->setStaff(this);
        _brackets.append(n);
    }
    _barLineSpan = s->_barLineSpan;
    _barLineFrom = s->_barLineFrom;
    _barLineTo = s->_barLineTo;
    _cutaway = s->_cutaway;
    _hideWhenEmpty = s->_hideWhenEmpty;
    _showIfEmpty = s->_showIfEmpty;
    _hideSystemBarLine = s->_hideSystemBarLine;
    _mergeMatchingRests = s->_mergeMatchingRests;
    _color = s->_color;
    _userDist = s->_userDist;
}

void Staff::initFromStaffType(const StaffType* st)
{
    setStaffType(Fraction(0, 1), st ? *st : *StaffType::preset(StaffType::STANDARD_PRESET));
}

// A linear search through the score's staves, so loops should fetch it once. It gives -1 without a
// score or when the staff is not in the list yet.
int Staff::idx() const
{
    return _score ? _score->staves().indexOf(const_cast<Staff*>(this)) : -1;
}

int Staff::rstaff() const
{
    return _part ? _part->staves().indexOf(const_cast<Staff*>(this)) : -1;
}

// A staff without a part counts as top.
bool Staff::isTop() const
{
    return !_part || _part->staves().isEmpty() || _part->staves().front() == this;
}

QString Staff::partName() const
{
    return _part ? _part->partName() : QString();
}

// Linked staves can belong to different scores. Without links the list holds this staff alone, so
// callers need no special case.
QList<Staff*> Staff::staffList() const
{
    QList<Staff*> l;
    if (_links) {
        for (ScoreElement* e : *_links) {
            l.append(static_cast<Staff*>(e));
        }
    } else {
        l.append(const_cast<Staff*>(this));
    }
    return l;
}

// Exactly one of the linked staves in a score is meant to answer true: the first that is not a
// tablature, or the first of all when each is one. With a tablature before a notation staff, the
// notation staff is primary. Staves of other scores do not count.
bool Staff::primaryStaff() const
{
    if (!_links) {
        return true;
    }
    const Staff* first = nullptr;
    for (const Staff* s : staffList()) {
        if (s->score() != _score) {
            continue;
        }
        if (!s->isTabStaff(Fraction(0, 1))) {
            return s == this;
        }
        if (!first) {
            first = s;
        }
    }
    return first == this;
}

void Staff::triggerLayout() const
{
    if (MasterScore* ms = masterScore()) {
        ms->setLayoutAll(idx());
    }
}

bool Staff::show() const
{
    return _part ? _part->show() : true;
}

bool Staff::invisible(const Fraction& tick) const
{
    return staffType(tick)->invisible();
}

void Staff::setInvisible(const Fraction& tick, bool v)
{
    staffType(tick)->setInvisible(v);
    staffTypeListChanged(tick);
}

// brackets

int Staff::bracketLevels() const
{
    return _brackets.size();
}

// A column past the end reads as no bracket, which addBracket relies on when it fills up the other
// staves.
BracketType Staff::bracketType(int column) const
{
    return (column >= 0 && column < _brackets.size()) ? _brackets[column]->bracketType() : BracketType::NO_BRACKET;
}

int Staff::bracketSpan(int column) const
{
    return (column >= 0 && column < _brackets.size()) ? _brackets[column]->bracketSpan() : 0;
}

void Staff::setBracketType(int column, BracketType t)
{
    if (column < 0) {
        return;
    }
    // Items are appended until the column exists, so an item's index in the list and its column
    // stay equal.
    while (_brackets.size() <= column) {
        BracketItem* b = new BracketItem(_score);
        b->setColumn(_brackets.size());
        b->setStaff(this);
        _brackets.append(b);
    }
    _brackets[column]->setBracketType(t);
}

void Staff::setBracketSpan(int column, int span)
{
    if (column < 0) {
        return;
    }
    // The column is created through setBracketType, which also fills any gap before it. An
    // existing column keeps its type.
    if (column >= _brackets.size()) {
        setBracketType(column, BracketType::NO_BRACKET);
    }
    _brackets[column]->setBracketSpan(span);
}

void Staff::changeBracketColumn(int oldColumn, int newColumn)
{
    // a file keeps no more columns than these
    newColumn = std::min(newColumn, maxBracketLevels - 1);
    if (oldColumn < 0 || oldColumn >= _brackets.size() || newColumn < 0 || oldColumn == newColumn) {
        return;
    }
    if (newColumn >= _brackets.size()) {
        setBracketType(newColumn, BracketType::NO_BRACKET);
    }
    // QList::move needs both positions to exist, hence the padding above. Moving column 0 to 2
    // turns A B C into B C A, and the loop then brings the stored columns in line with the new
    // positions.
    _brackets.move(oldColumn, newColumn);
    for (int i = 0; i < _brackets.size(); ++i) {
        _brackets[i]->setColumn(i);
    }
}

// Takes ownership of b. An empty item in column 0 is replaced and deleted, so a single placeholder
// does not push the new bracket outwards; otherwise b gets a new last column.
void Staff::addBracket(BracketItem* b)
{
    b->setStaff(this);
    if (!_brackets.isEmpty() && _brackets.front()->bracketType() == BracketType::NO_BRACKET) {
        delete _brackets.front();
        _brackets[0] = b;
        b->setColumn(0);
        return;
    }
    b->setColumn(_brackets.size());
    _brackets.append(b);
    // the other staves get an empty item in the new column
    if (_score) {
        for (Staff* s : _score->staves()) {
            if (s != this && s->bracketLevels() < _brackets.size()) {
                // The column is past the end of s, so bracketType gives NO_BRACKET and the call
                // merely creates the item.
                s->setBracketType(_brackets.size() - 1, s->bracketType(_brackets.size() - 1));
            }
        }
    }
}

// Only empty items at the end go. One between two brackets stays, as removing it would shift the
// columns behind it.
void Staff::cleanupBrackets()
{
    while (!_brackets.isEmpty() && _brackets.back()->bracketType() == BracketType::NO_BRACKET) {
        delete _brackets.takeLast();
    }
}

// staff types

const StaffType* Staff::staffTypeForElement(const Element* e) const
{
    // With one type along the staff, the parts of a chord, whose tick is
    // never negative, need not find their tick through their parents.
    if (_staffTypeList.staffTypeChanges().empty()) {
        switch (e->type()) {
        case ElementType::NOTE:
        case ElementType::CHORD:
        case ElementType::REST:
        case ElementType::STEM:
        case ElementType::HOOK:
        case ElementType::LEDGER_LINE:
            return &_staffTypeList.firstStaffType();
        default:
            break;
        }
    }
    return staffType(e->tick());
}

StaffType* Staff::setStaffType(const Fraction& tick, const StaffType& st)
{
    return _staffTypeList.setStaffType(tick, st);
}

void Staff::removeStaffType(const Fraction& tick)
{
    // Layout is asked for only if an entry was really removed.
    if (_staffTypeList.removeStaffType(tick)) {
        staffTypeListChanged(tick);
    }
}

void Staff::staffTypeListChanged(const Fraction& tick)
{
    if (MasterScore* ms = masterScore()) {
        ms->setLayout(tick, idx(), nullptr);
    }
}

int Staff::lines(const Fraction& tick) const
{
    return staffType(tick)->lines();
}

void Staff::setLines(const Fraction& tick, int lines)
{
    staffType(tick)->setLines(lines);
    staffTypeListChanged(tick);
}

double Staff::lineDistance(const Fraction& tick) const
{
    return staffType(tick)->lineDistance().val();
}

// Counts in lines: five lines and no step offset give 4.
int Staff::middleLine(const Fraction& tick) const
{
    return lines(tick) - 1 - staffType(tick)->stepOffset();
}

// Counts in half spaces from the top line, two for each gap: five lines give 8, a single line
// gives 0.
int Staff::bottomLine(const Fraction& tick) const
{
    return (lines(tick) - 1) * 2;
}

bool Staff::showLedgerLines(const Fraction& tick) const
{
    return staffType(tick)->showLedgerLines();
}

bool Staff::stemless(const Fraction& tick) const
{
    return staffType(tick)->stemless();
}

bool Staff::isTabStaff(const Fraction& tick) const
{
    return staffType(tick)->group() == StaffGroup::TAB;
}

bool Staff::isDrumStaff(const Fraction& tick) const
{
    return staffType(tick)->group() == StaffGroup::PERCUSSION;
}

bool Staff::isPitchedStaff(const Fraction& tick) const
{
    return staffType(tick)->group() == StaffGroup::STANDARD;
}

// The number of gaps times their size, measured with the type at tick 0. Five lines make four
// gaps; a single line has height 0.
double Staff::height() const
{
    const Fraction t(0, 1);
    return (lines(t) - 1) * spatium(t) * lineDistance(t);
}

// The two factors multiply: a small staff with a style value of 0.7 and a user mag of 1.5 comes to
// 1.05. Without a score there is no style to ask, and the small flag has no effect.
double Staff::mag(const Fraction& tick) const
{
    const StaffType* st = staffType(tick);
    const double small = (st->small() && _score) ? _score->styleD(Sid::smallStaffMag) : 1.0;
    return small * st->userMag();
}

double Staff::mag(const Element* e) const
{
    // the element's tick is costly to find through its parents
    if (_staffTypeList.sameSizeAtEveryTick()) {
        const StaffType& st = _staffTypeList.firstStaffType();
        return (st.small() && _score ? _score->styleD(Sid::smallStaffMag) : 1.0) * st.userMag();
    }
    return mag(e->tick());
}

double Staff::spatium(const Fraction& tick) const
{
    return _score ? _score->spatium() * mag(tick) : 0.0;
}

double Staff::spatium(const Element* e) const
{
    return _score ? _score->spatium() * mag(e) : 0.0;
}

// The user distance is an absolute length, so it grows with the spatium: 10 at a spatium of 5
// becomes 12 at 6. An old value of 0 gives no ratio and leaves it alone.
void Staff::spatiumChanged(double oldValue, double newValue)
{
    if (oldValue != 0.0) {
        _userDist = _userDist * newValue / oldValue;
    }
}

// Passes a change of size to the staff's elements from tick up to the next change of staff type.
// Elements after that follow another type, whose size has not changed.
void Staff::localSpatiumChanged(double oldValue, double newValue, const Fraction& tick)
{
    if (!_score || oldValue == 0.0 || oldValue == newValue) {
        return;
    }
    const int staffIdx = idx();
    if (staffIdx < 0) {
        return;
    }
    // A negative next means that no later type follows and the walk runs to the end of the score;
    // end is not used then.
    const int next = _staffTypeList.staffTypeRange(tick).second;
    const Fraction end = next < 0 ? Fraction(-1, 1) : Fraction::fromTicks(next);
    const int startTrack = staffIdx * VOICES;
    const int endTrack = startTrack + VOICES;
    const Measure* m = _score->tick2measure(tick);
    for (Segment* s = m ? m->first() : nullptr; s; s = s->next1()) {
        // The walk starts with the first segment of the measure around tick, so the segments
        // before tick are passed over.
        if (s->tick() < tick) {
            continue;
        }
        if (next >= 0 && s->tick() >= end) {
            break;
        }
        // a chord-rest passes the change on to what it holds
        for (int t = startTrack; t < endTrack; ++t) {
            if (Element* e = s->element(t)) {
                e->localSpatiumChanged(oldValue, newValue);
            }
        }
        // Annotations are not in the track slots and are listed for all staves together, so they
        // are picked by track range.
        for (Element* e : s->annotations()) {
            if (e->track() >= startTrack && e->track() < endTrack) {
                e->localSpatiumChanged(oldValue, newValue);
            }
        }
    }
}

// clefs

ClefTypeList Staff::clefType(const Fraction& tick) const
{
    // Before the first clef entry the staff's default clef holds.
    auto i = inForce(_clefs, tick.ticks());
    return i == _clefs.end() ? _defaultClefType : i->second;
}

ClefType Staff::clef(const Fraction& tick) const
{
    const ClefTypeList c = clefType(tick);
    const bool concert = _score && _score->styleB(Sid::concertPitch);
    // In concert pitch the concert clef shows. Otherwise the transposing clef does, unless none is
    // set, in which case the concert clef stands in for it.
    if (concert || c.transposingClef == ClefType::INVALID) {
        return c.concertClef;
    }
    return c.transposingClef;
}

// -1/1 says that no entry is in force and the default clef applies.
Fraction Staff::currentClefTick(const Fraction& tick) const
{
    auto i = inForce(_clefs, tick.ticks());
    return i == _clefs.end() ? Fraction(-1, 1) : Fraction::fromTicks(i->first);
}

Fraction Staff::nextClefTick(const Fraction& tick) const
{
    // Strictly after tick: a clef at tick itself is the current one, not the next.
    auto i = _clefs.upper_bound(tick.ticks());
    return i == _clefs.end() ? Fraction(-1, 1) : Fraction::fromTicks(i->first);
}

// Generated clefs leave the map alone, here and in removeClef, so removing one cannot take away
// the entry of a real clef at the same tick.
void Staff::setClef(const Element* clef)
{
    if (!clef || clef->generated()) {
        return;
    }
    _clefs[clef->tick().ticks()] = ClefTypeList(ClefType(clef->getProperty(Pid::CONCERT_CLEF_TYPE).toInt()),
                                                ClefType(clef->getProperty(Pid::TRANSPOSING_CLEF_TYPE).toInt()));
}

void Staff::removeClef(const Element* clef)
{
    if (!clef || clef->generated()) {
        return;
    }
    _clefs.erase(clef->tick().ticks());
}

// keys

KeySigEvent Staff::keySigEvent(const Fraction& tick) const
{
    return _keys.key(tick.ticks());
}

Fraction Staff::currentKeyTick(const Fraction& tick) const
{
    const int t = tick.ticks();
    // Before the first key there is no current one, so this is answered with -1/1 and
    // currentKeyTick is not asked.
    if (_keys.empty() || _keys.begin()->first > t) {
        return Fraction(-1, 1);
    }
    return Fraction::fromTicks(_keys.currentKeyTick(t));
}

Fraction Staff::nextKeyTick(const Fraction& tick) const
{
    auto i = _keys.upper_bound(tick.ticks());
    return i == _keys.end() ? Fraction(-1, 1) : Fraction::fromTicks(i->first);
}

void Staff::setKey(const Fraction& tick, const KeySigEvent& k)
{
    _keys.setKey(tick.ticks(), k);
}

void Staff::removeKey(const Fraction& tick)
{
    _keys.erase(tick.ticks());
}

// time signatures

void Staff::addTimeSig(TimeSig* ts)
{
    if (inTimeSigSegment(ts)) {
        // A signature already entered at this tick is replaced.
        _timesigs[ts->tick().ticks()] = ts;
    }
}

void Staff::removeTimeSig(TimeSig* ts)
{
    if (!inTimeSigSegment(ts)) {
        return;
    }
    auto i = _timesigs.find(ts->tick().ticks());
    // Another signature may have taken this tick since; its entry must survive the removal of the
    // old one.
    if (i != _timesigs.end() && i->second == ts) {
        _timesigs.erase(i);
    }
}

TimeSig* Staff::timeSig(const Fraction& tick) const
{
    auto i = inForce(_timesigs, tick.ticks());
    return i == _timesigs.end() ? nullptr : i->second;
}

TimeSig* Staff::nextTimeSig(const Fraction& tick) const
{
    // Unlike nextClefTick and nextKeyTick, this includes a signature at tick itself.
    auto i = _timesigs.lower_bound(tick.ticks());
    return i == _timesigs.end() ? nullptr : i->second;
}

Fraction Staff::currentTimeSigTick(const Fraction& tick) const
{
    auto i = inForce(_timesigs, tick.ticks());
    // Here the answer without a signature is 0/1, not the -1/1 that the clef and key versions
    // give.
    return i == _timesigs.end() ? Fraction(0, 1) : Fraction::fromTicks(i->first);
}

Fraction Staff::timeStretch(const Fraction& tick) const
{
    const TimeSig* ts = timeSig(tick);
    // Without a signature the staff runs unstretched, at 1/1.
    return ts ? ts->stretch() : Fraction(1, 1);
}

// The measure's signature comes from the score's time-signature map until
// measures can be looked up by tick.
const Groups& Staff::group(const Fraction& tick) const
{
    // The staff's own signature comes first, with its own grouping if it has one and else the
    // standard grouping for its value. Without one the score's map decides, and 4/4 is the last
    // resort.
    if (const TimeSig* ts = timeSig(tick)) {
        if (!ts->groups().empty()) {
            return ts->groups();
        }
        return Groups::endings(ts->sig());
    }
    if (masterScore()) {
        if (const TimeSigMap* sm = _score->sigmap()) {
            const Fraction sig = sm->timesig(tick).timesig();
            if (sig.numerator() > 0) {
                return Groups::endings(sig);
            }
        }
    }
    return Groups::endings(Fraction(4, 4));
}

// With clefs at 0, 480 and 960, inserting 480 ticks at 480 leaves them at 0, 960 and 1440.
// Removing 480 ticks at 480 drops the clef at 480 and moves the one from 960 there.
void Staff::insertTime(const Fraction& tick, const Fraction& len, bool keepAtTick)
{
    const int t = tick.ticks();
    // a length of minus one whole note is no "-1/1" marker here
    const int l = len.negative() ? -(-len).ticks() : len.ticks();
    // All four maps must move by the same amount, or clefs, keys and signatures would no longer
    // match the music. Swing, channels and staff types are not shifted here.
    shiftMap(_clefs, t, l, keepAtTick);
    shiftMap(_keys, t, l, keepAtTick);
    shiftMap(_timesigs, t, l, keepAtTick);
    shiftMap(_capoList, t, l, keepAtTick);
}

// A tablature sounds as the staves of notes of its score that it is linked
// to write, which carry the ottavas it does not print: theirs count for it
// too, and a change of theirs renews its map.
void Staff::updateOttava()
{
    _pitchOffsets.clear();
    if (!_score) {
        return;
    }
    const bool tab = isTabStaff(Fraction(0, 1));
    // a score without ottavas (most) asks for no staff's index, which takes
    // a walk through the staves
    const auto& spanners = _score->spannerMap().map();
    const bool ottavas = std::any_of(spanners.begin(), spanners.end(), [](const auto& i) {
        return i.second->type() == ElementType::OTTAVA;
    });
    std::set<int> staves;
    for (Staff* linked : staffList()) {
        // Only staves of the same score count, as _pitchOffsets is built from this score's
        // spanners.
        if (linked == this || linked->score() != _score) {
            continue;
        }
        if (tab && !linked->isTabStaff(Fraction(0, 1))) {
            if (ottavas) {
                staves.insert(linked->idx());
            }
        } else if (!tab && linked->isTabStaff(Fraction(0, 1))) {
            // The call goes no deeper: a tablature collects staves in this loop but never updates
            // others.
            linked->updateOttava();
        }
    }
    // This return has to come after the loop. When the last ottava is removed, the linked
    // tablatures must still clear their maps.
    if (!ottavas) {
        return;
    }
    staves.insert(idx());
    for (const auto& i : spanners) {
        const Spanner* s = i.second;
        if (s->type() == ElementType::OTTAVA && staves.count(s->staffIdx())) {
            const Ottava* o = static_cast<const Ottava*>(s);
            _pitchOffsets[o->tick().ticks()] = o->pitchShift();
            // The zero ends the shift at the ottava's end. If another ottava starts at that tick
            // and is visited later, its shift overwrites the zero.
            _pitchOffsets[o->tick2().ticks()] = 0;
        }
    }
}

// No entry at or before tick means no capo, which is 0.
int Staff::capo(const Fraction& tick) const
{
    auto i = inForce(_capoList, tick.ticks());
    return i == _capoList.end() ? 0 : i->second;
}

SwingParameters Staff::swing(const Fraction& tick) const
{
    auto i = inForce(_swingList, tick.ticks());
    if (i != _swingList.end()) {
        return i->second;
    }
    // No swing entry is in force, so the score's style decides. A unit other than the two named
    // leaves the default of SwingParameters.
    SwingParameters sp;
    const QString unit = score()->styleV(Sid::swingUnit).toString();
    if (unit == "eighth") {
        sp.swingUnit = Canzo::division / 2;
    } else if (unit == "16th") {
        sp.swingUnit = Canzo::division / 4;
    }
    sp.swingRatio = score()->styleI(Sid::swingRatio);
    return sp;
}


// ---------------------------------------------------------------------------
// file form
// ---------------------------------------------------------------------------

namespace {

// The staff this one was linked to when written: in a part score the
// staff of the master score, else an earlier staff of the same score.
const Staff* linkedSource(const Staff* staff)
{
    if (!staff->links()) {
        return nullptr;
    }
    const Score* own = staff->score();
    const bool inMaster = own && own->isMaster();
    const int idx = staff->idx();
    for (const Staff* s : staff->staffList()) {
        if (s == staff) {
            continue;
        }
        if (inMaster) {
            // Only a staff further up counts, so the link points back to one already read. With
            // linked staves at 1 and 4, staff 4 names staff 1 and staff 1 names none.
            if (s->score() == own && s->idx() < idx) {
                return s;
            }
        } else if (s->score() && s->score()->isMaster()) {
            return s;
        }
    }
    return nullptr;
}

}  // namespace

void Staff::write(XmlWriter& xml) const
{
    // File ids count from 1. The track offset, turned into staves, is added so that the number
    // fits the place where the staff is written.
    xml.stag(QString("Staff id=\"%1\"").arg(idx() + 1 + xml.trackOffset() / VOICES));
    if (const Staff* src = linkedSource(this)) {
        xml.tag("linkedTo", src->idx() + 1);
    }
    _staffTypeList.firstStaffType().write(xml);

    const ClefTypeList defClef;
    if (_defaultClefType.concertClef != defClef.concertClef) {
        xml.tag("defaultClef", ClefInfo::tag(_defaultClefType.concertClef));
    }
    // Written only when it differs from the concert clef, because reading defaultClef sets both.
    // It must follow defaultClef, or reading that tag would overwrite it.
    if (_defaultClefType.transposingClef != _defaultClefType.concertClef) {
        xml.tag("defaultTransposingClef", ClefInfo::tag(_defaultClefType.transposingClef));
    }
    xml.tag("hideWhenEmpty", int(_hideWhenEmpty), int(HideMode::AUTO));
    xml.tag("cutaway", _cutaway, false);
    xml.tag("showIfSystemEmpty", _showIfEmpty, false);
    xml.tag("hideSystemBarLine", _hideSystemBarLine, false);
    xml.tag("mergeMatchingRests", _mergeMatchingRests, false);
    if (_color != QColor(Qt::black)) {
        xml.tag("color", _color);
    }
    // a count of staves, not a flag
    xml.tag(propertyName(Pid::BAR_LINE_SPAN), _barLineSpan, 0);
    xml.tag(propertyName(Pid::BAR_LINE_SPAN_FROM), _barLineFrom, 0);
    xml.tag(propertyName(Pid::BAR_LINE_SPAN_TO), _barLineTo, 0);
    for (const BracketItem* b : _brackets) {
        // Empty columns are left out. Each bracket carries its column as level, and setBracketType
        // fills the gaps again on reading.
        if (b->bracketType() != BracketType::NO_BRACKET || b->bracketSpan() != 0) {
            xml.tagE(QString("bracket type=\"%1\" span=\"%2\" level=\"%3\"")
                     .arg(int(b->bracketType())).arg(b->bracketSpan()).arg(b->column()));
        }
    }
    writeProperty(xml, Pid::DIST_OFFSET);
    for (int voice = 0; voice < VOICES; ++voice) {
        writeProperty(xml, Pid(int(Pid::PLAYBACK_VOICE1) + voice));
    }
    xml.etag();
}

void Staff::read(XmlReader& e)
{
    while (e.readNextStartElement()) {
        if (!readProperties(e)) {
            // A tag that readProperties does not claim must still be consumed, or the loop would
            // go on inside it.
            e.unknown();
        }
    }
}

bool Staff::readProperties(XmlReader& e)
{
    const QStringRef tag(e.name());
    if (tag == "StaffType") {
        StaffType st;
        st.read(e);
        setStaffType(Fraction(0, 1), st);
    } else if (tag == "linkedTo") {
        // The file counts from 1. In a part score the number means a staff of the master score, in
        // the master a staff of the same score, as linkedSource chose it.
        const int n = e.readInt() - 1;
        Score* src = (_score && !_score->isMaster()) ? static_cast<Score*>(_score->masterScore()) : _score;
        Staff* st = src ? src->staff(n) : nullptr;
        // a staff never links to itself or to a staff that is already its copy
        if (st && st != this && !isLinked(st)) {
            linkTo(st);
        }
    } else if (tag == "defaultClef") {
        const ClefType ct = ClefInfo::tag2type(e.readElementText());
        if (ct != ClefType::INVALID) {
            // the transposing clef follows unless given on its own
            _defaultClefType = ClefTypeList(ct);
        }
    } else if (tag == "defaultTransposingClef") {
        const ClefType ct = ClefInfo::tag2type(e.readElementText());
        if (ct != ClefType::INVALID) {
            _defaultClefType.transposingClef = ct;
        }
    } else if (tag == "hideWhenEmpty") {
        // A number outside the range is pulled to the nearest mode before the cast, so the enum
        // never holds an undefined value.
        _hideWhenEmpty = HideMode(qBound(0, e.readInt(), int(HideMode::INSTRUMENT)));
    } else if (tag == "cutaway") {
        _cutaway = e.readBool();
    } else if (tag == "showIfSystemEmpty") {
        _showIfEmpty = e.readBool();
    } else if (tag == "hideSystemBarLine") {
        _hideSystemBarLine = e.readBool();
    } else if (tag == "mergeMatchingRests") {
        _mergeMatchingRests = e.readBool();
    } else if (tag == "color") {
        _color = e.readColor();
    } else if (tag == propertyName(Pid::BAR_LINE_SPAN)) {
        const int span = e.readInt();
        // A span out of bounds is dropped and the current value stays.
        if (e.inBounds("barLineSpan", span, 0, maxFileSpan)) {
            _barLineSpan = span;
        }
    } else if (tag == propertyName(Pid::BAR_LINE_SPAN_FROM) || tag == propertyName(Pid::BAR_LINE_SPAN_TO)) {
        // in half staff spaces from the top line
        const int v = e.readInt();
        if (e.inBounds("barLine span end", v, -4 * StaffType::maxLines, 4 * StaffType::maxLines)) {
            (tag == propertyName(Pid::BAR_LINE_SPAN_FROM) ? _barLineFrom : _barLineTo) = v;
        }
    } else if (tag == "bracket") {
        // Without a level the bracket goes into the next free column. A missing type reads as -1,
        // which the range check below lets through.
        const int col = e.intAttribute("level", bracketLevels());
        const int type = e.intAttribute("type", -1);
        const int span = e.intAttribute("span", 0);
        // The attributes must be read before this, as skipping moves the reader past the element.
        e.skipCurrentElement();
        if (col >= 0 && col < maxBracketLevels && e.inBounds("bracket span", span, 0, maxFileSpan)) {
            // Any other number becomes no bracket, though the span is still stored.
            setBracketType(col, (type >= -1 && type <= int(BracketType::LINE)) ? BracketType(type)
                                                                               : BracketType::NO_BRACKET);
            setBracketSpan(col, span);
        }
    } else if (tag == propertyName(Pid::DIST_OFFSET)) {
        readProperty(e, Pid::DIST_OFFSET);
    } else if (readProperty(tag, e, Pid::PLAYBACK_VOICE1) || readProperty(tag, e, Pid::PLAYBACK_VOICE2)
               || readProperty(tag, e, Pid::PLAYBACK_VOICE3) || readProperty(tag, e, Pid::PLAYBACK_VOICE4)) {
        // a voice that playback leaves out
    } else {
        return false;
    }
    return true;
}

void Staff::setChannel(const Fraction& tick, int voice, int channel)
{
    // A voice outside the range is ignored, since it would index past the per-voice maps.
    if (voice >= 0 && voice < VOICES) {
        _channelList[voice][tick.ticks()] = channel;
    }
}

// Channels are kept per voice, and a change holds until the next entry of the same voice. Channel
// 0 is the answer before the first.
int Staff::channel(const Fraction& tick, int voice) const
{
    const std::map<int, int>& l = channelList(voice);
    auto i = inForce(l, tick.ticks());
    return i == l.end() ? 0 : i->second;
}

}  // namespace Cv
