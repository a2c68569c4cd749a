// Pass 1 of the MusicXML reader: driver, top level and part list.

#include "musicxmlparserpass1.h"
#include "musicxmlsupport.h"

#include <QIODevice>
#include <QObject>
#include <QRegularExpression>
#include <QSet>

#include "core/canzo.h"
#include "marks/layoutbreak.h"
#include "model/measure.h"
#include "musicxmlframes.h"
#include "mxmllogger.h"
#include "model/part.h"
#include "prefs/preferences.h"
#include "model/score.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "maps/timesigmap.h"
#include "frames/vbox.h"

namespace Cv {

namespace {

// Adds a break of the type to the measure or frame before target.
void addLayoutBreak(Score* score, MeasureBase* target, LayoutBreak::Type type)
{
    MeasureBase* prev = target->prev();
    // The first measure or frame has nothing before it that could carry the break, and with the
    // import preference off the file's breaks are ignored; both cases leave the score unchanged.
    if (!prev || !preferences.getBool("import/musicXML/importBreaks")) {
        return;
    }
    LayoutBreak* lb = new LayoutBreak(score);
    lb->setLayoutBreakType(type);
    prev->add(lb);
}

}  // namespace

MusicXMLParserPass1::MusicXMLParserPass1(Score* score, MxmlLogger* logger)
    : _score(score), _logger(logger)
{
}

MusicXMLParserPass1::~MusicXMLParserPass1()
{
    // The credits are read by credit() during the parse and used again when addBreaks builds the
    // frames of each page, so they live as long as the parser.
    qDeleteAll(_credits);
}

// Only opens the device and moves to the root element, without reading further; false means that
// no start element was found.
bool MusicXMLParserPass1::initReader(QIODevice* device)
{
    _e.setDevice(device);
    return _e.readNextStartElement();
}

void MusicXMLParserPass1::skipLogCurrElem()
{
    // Logged before the skip, while the reader still stands at the start of the element that is
    // passed over.
    _logger->logDebugInfo(QString("skipping '%1'").arg(_e.name().toString()), &_e);
    _e.skipCurrentElement();
}

void MusicXMLParserPass1::initPartState(const QString&)
{
    // 0/0 is the invalid fraction, which stands for "no time signature yet". Together with the
    // cleared octave shifts it keeps one part's state from running on into the next part.
    _timeSigDura = Fraction(0, 0);
    _octaveShifts.clear();
}

ScoreFileError MusicXMLParserPass1::parse(QIODevice* device)
{
    _e.setDevice(device);
    return readDocument();
}

ScoreFileError MusicXMLParserPass1::parse(MxmlTokens* tokens)
{
    _e.setTokens(tokens);
    return readDocument();
}

// Runs the whole pass in a fixed order: the parse collects parts, credits and page starts, then
// come the measure lengths, the start times summed from them, a time signature at 0, and last the
// measures themselves. addBreaks needs all of these results. A failed parse returns before any
// measure is made.
ScoreFileError MusicXMLParserPass1::readDocument()
{
    _logger->logDebugTrace("MusicXMLParserPass1::parse device");
    _parts.clear();
    const ScoreFileError res = parse();
    if (res != ScoreFileError::NoError) {
        return res;
    }

    determineMeasureLength(_measureLength);
    _measureStart.resize(_measureLength.size());
    // A running sum: lengths of 4/4, 3/4 and 4/4 give the starts 0, 4/4 and 7/4. Each start needs
    // the one before it, so the loop has to go upwards.
    for (int i = 0; i < _measureLength.size(); ++i) {
        _measureStart[i] = i == 0 ? Fraction(0, 1) : _measureStart.at(i - 1) + _measureLength.at(i - 1);
    }

    // addBreaks looks up the nominal signature of each measure here, so the map needs an entry at
    // 0. Without one from the file the length of the first measure serves, for example 3/4 for a
    // first measure of three quarters, or 4/4 when there are no measures.
    TimeSigMap* sigmap = _score->sigmap();
    if (sigmap->find(0) == sigmap->end()) {
        _logger->logDebugInfo("no valid time signature at tick = 0");
        sigmap->add(0, _measureLength.isEmpty() ? Fraction(4, 4) : _measureLength.first());
    }

    if (_credits.isEmpty()) {
        createDefaultHeaderFrame(_score);
    }
    addBreaks();
    return ScoreFileError::NoError;
}

// Whether a measure's number in the file says it is not counted: a first
// measure numbered 0 that is shorter than its time signature (a pickup), or
// a number that repeats the one before it with letters (2a after 2, 2b after 2a).
static bool uncountedMeasureNumber(int index, const QString& number, const QString& previous, const Fraction& length,
                                   const Fraction& timeSig)
{
    // A first measure of 1/4 numbered 0 under a 4/4 signature is uncounted. A full 4/4 measure
    // numbered 0 is counted, and measureNumberOffset then gives it the offset 0 - 1 = -1.
    if (index == 0) {
        return isName(number, QLatin1String("0")) && length < timeSig;
    }
    // Splits a number into digits and letters: "2a" gives "2" and "a". After "2" it is uncounted,
    // as the digits agree and there are letters; a second plain "2" has no letters and is counted,
    // and so is "3a" after "2". Numbers of another form, such as "X1", do not match and are
    // counted too.
    static const QRegularExpression split(QStringLiteral("^(\\d+)([A-Za-z]*)$"));
    const QRegularExpressionMatch m = split.match(number);
    const QRegularExpressionMatch p = split.match(previous);
    return m.hasMatch() && p.hasMatch() && !m.captured(2).isEmpty() && m.captured(1) == p.captured(1);
}

// How far a counted measure's number in the file lies from next, the
// number the score would give it; 0 for a number that is not one plain
// number a score shows.
static int measureNumberOffset(const QString& number, int next)
{
    // Six digits at most keep toInt well within the range of an int. For "3" where the score would
    // give 2 the offset is 1; for "12b" it is 0, so the score simply counts on.
    static const QRegularExpression plain(QStringLiteral("^\\d{1,6}$"));
    return plain.match(number).hasMatch() ? number.toInt() - next : 0;
}

// The measures with the credit frames of every page and the imported
// page and system breaks.
void MusicXMLParserPass1::addBreaks()
{
    int pageNr = 0;
    const int n = _measureLength.size();
    // the measures' numbers as the first part that has them gives them
    QStringList numbers;
    // Filled side by side with numbers, one entry per measure. As n is the largest measure count
    // of the parts, at least one part has measure i, and the two lists stay in step with the
    // index.
    std::vector<bool> implicit;
    for (int i = 0; i < n; ++i) {
        for (const MusicXmlPart& part : _parts) {
            if (i < part.nMeasures()) {
                numbers << part.measureNumbers().at(i);
                implicit.push_back(part.measureImplicit(i));
                break;
            }
        }
    }
    // the number the score gives the next counted measure
    int next = 1;
    for (int i = 0; i < n; ++i) {
        VBox* pageFrame = nullptr;
        const bool pageStart = _pageStartMeasureNrs.count(i) > 0;
        if (pageStart || i == 0) {
            // The page number goes up at the first measure even if the file marks no page start
            // there, so the first page is 1.
            ++pageNr;
            // The frame at the top of the page has to be created before the measure is added,
            // since the score's list is built in order. The result may be null, which the choice
            // of the break's target below allows for.
            pageFrame = createCreditWordsFrame(_score, _credits, pageNr, _pageSize, true);
        }
        Measure* measure = new Measure(_score);
        measure->setTick(_measureStart.at(i));
        // The actual length, which can differ from the nominal signature set next: a pickup may
        // have 1/4 here under 4/4. The test for uncounted measures compares the two, so both must
        // be set before it.
        measure->setTicks(_measureLength.at(i));
        measure->setTimesig(_score->sigmap()->timesig(_measureStart.at(i)).nominal());
        measure->setNo(i);
        // value() gives a default string for an index outside the list, so the first measure can
        // ask for a number before it. An uncounted measure leaves next alone: with 1, 2, 2a, 3 the
        // measure 3 still meets next = 3 and needs no offset.
        if (uncountedMeasureNumber(i, numbers.value(i), numbers.value(i - 1), measure->ticks(), measure->timesig())) {
            measure->setIrregular(true);
        } else if (i < int(implicit.size()) && !implicit[size_t(i)]) {
            // numbered on from where the file's numbers go (1, 3 where it leaves out 2)
            const int offset = measureNumberOffset(numbers.value(i), next);
            // Traced for the numbers 1, 3, 4: the first has offset 0 and next becomes 2; the
            // second has offset 3 - 2 = 1 and next becomes 2 + 1 + 1 = 4; the third has offset 0
            // again.
            measure->setNoOffset(offset);
            next += offset + 1;
        }
        _score->measures()->add(measure);

        // A break belongs to whatever comes before the new page, so with a frame at the top it
        // must go before that frame and not between frame and measure. The target has to be in the
        // score's list already, as addLayoutBreak asks for its predecessor.
        MeasureBase* target = pageFrame ? static_cast<MeasureBase*>(pageFrame) : measure;
        // the first page and system need no break, not even after the title frame
        if (i > 0 && pageStart) {
            // The page start is tested first, so a measure that starts both a page and a system
            // gets just the page break.
            addLayoutBreak(_score, target, LayoutBreak::PAGE);
        } else if (i > 0 && _systemStartMeasureNrs.count(i) > 0) {
            addLayoutBreak(_score, target, LayoutBreak::LINE);
        }
        if (_pageStartMeasureNrs.count(i + 1) > 0 || i == n - 1) {
            // The frame at the foot of the page follows its last measure, which is the one before
            // the next page start or the last of the score. pageNr is still that of the page being
            // closed.
            createCreditWordsFrame(_score, _credits, pageNr, _pageSize, false);
        }
    }
}

ScoreFileError MusicXMLParserPass1::parse()
{
    _logger->logDebugTrace("MusicXMLParserPass1::parse");
    // the reason goes to the load error's details too
    if (!_e.readNextStartElement()) {
        // a document the XML reader cannot parse says why
        Canzo::lastError = _e.hasError()
                           ? xmlErrorText(_e)
                           : QObject::tr("this is not a MusicXML score-partwise file, node <score-partwise> not found");
        _logger->logError(Canzo::lastError, &_e);
        return ScoreFileError::BadFormat;
    }
    if (_e.name() != QLatin1String("score-partwise")) {
        Canzo::lastError = QObject::tr("this is not a MusicXML score-partwise file (top-level node '%1')")
                           .arg(_e.name().toString());
        _logger->logError(Canzo::lastError, &_e);
        _e.skipCurrentElement();
        return ScoreFileError::BadFormat;
    }
    // Returns nothing, even on an XML error: the reading loops just end, because
    // readNextStartElement gives false for an error as well as for an end tag. The error state of
    // the reader is therefore tested afterwards.
    scorePartwise();
    // what follows the root's end: a score there would be lost without a word
    while (!_e.atEnd() && !_e.hasError()) {
        _e.readNext();
    }
    // a document cut short or not well-formed is not read as far as it goes
    if (_e.hasError()) {
        // Tested before the declared parts are looked at, so a document that breaks off early
        // reports its XML error and not a lack of parts.
        Canzo::lastError = xmlErrorText(_e);
        _logger->logError(Canzo::lastError);
        return ScoreFileError::BadFormat;
    }
    // parts whose ids the part list does not declare are skipped: a score
    // left with none of them says so rather than open empty
    if (_readParts == 0 && !_undeclaredParts.isEmpty()) {
        Canzo::lastError = _parts.isEmpty()
                           ? QObject::tr("the file has no <part-list>: its %n part(s) are not declared", nullptr,
                                         _undeclaredParts.size())
                           : QObject::tr("no part of the file is declared in its <part-list> (part '%1')")
                             .arg(_undeclaredParts.first());
        _logger->logError(Canzo::lastError);
        return ScoreFileError::BadFormat;
    }
    // One part that could be read is enough for success; undeclared parts beside it do not make
    // the load fail.
    return ScoreFileError::NoError;
}

QString MusicXMLParserPass1::xmlErrorText(const MxmlReader& e)
{
    return QObject::tr("XML error at line %1 column %2: %3")
           .arg(e.lineNumber()).arg(e.columnNumber()).arg(e.errorString());
}

void MusicXMLParserPass1::scorePartwise()
{
    _logger->logDebugTrace("MusicXMLParserPass1::scorePartwise", &_e);
    MusicXmlPartGroupList partGroupList;
    // A branch has to read its element up to the end tag, as readElementText and
    // skipCurrentElement do. If one stopped halfway, the next call would meet the rest of that
    // element, and its end tag would end this loop too early.
    while (_e.readNextStartElement()) {
        // Only a reference to the reader's text, so it is compared before the branch moves the
        // reader on and not used after that.
        const QStringRef tag = _e.name();
        if (isName(tag, QLatin1String("part"))) {
            part();
        } else if (isName(tag, QLatin1String("part-list"))) {
            partList(partGroupList);
        } else if (isName(tag, QLatin1String("work"))) {
            while (_e.readNextStartElement()) {
                if (isName(_e.name(), QLatin1String("work-number"))) {
                    _score->setMetaTag("workNumber", _e.readElementText());
                } else if (isName(_e.name(), QLatin1String("work-title"))) {
                    _score->setMetaTag("workTitle", _e.readElementText());
                } else {
                    skipLogCurrElem();
                }
            }
        } else if (isName(tag, QLatin1String("movement-number"))) {
            _score->setMetaTag("movementNumber", _e.readElementText());
        } else if (isName(tag, QLatin1String("movement-title"))) {
            _score->setMetaTag("movementTitle", _e.readElementText());
        } else if (isName(tag, QLatin1String("identification"))) {
            identification();
        } else if (isName(tag, QLatin1String("defaults"))) {
            defaults();
        } else if (isName(tag, QLatin1String("credit"))) {
            credit(_credits);
        } else {
            skipLogCurrElem();
        }
    }
    // Has to wait until the parts are read: scorePart gives a part a single staff, while brackets
    // and bar lines need the final number of staves.
    setBrackets(partGroupList);
    // partList hands over the stopped groups on the heap and setBrackets only reads them, so they
    // are freed here.
    qDeleteAll(partGroupList);
}

// Brackets of the part groups, braces of the parts with several staves.
void MusicXMLParserPass1::setBrackets(const MusicXmlPartGroupList& partGroupList)
{
    const QList<Part*>& parts = _score->parts();
    // Parts that form a group by themselves. The group already decides about their bracket, even
    // when its symbol is none, so the second loop gives them no brace.
    QSet<const Part*> alone;
    // start and span count "score-part" elements, while parts holds the parts really made. With
    // three elements, one of them a duplicate id, there are two parts, and a group over the three
    // has span 3 and is dropped by the check. Comparing span with size - start, after start is
    // known to be in range, also avoids a sum that could overflow.
    for (const MusicXmlPartGroup* pg : partGroupList) {
        // a duplicate part id, or a group started after the last part
        if (pg->start < 0 || pg->start >= parts.size() || pg->span < 0 || pg->span > parts.size() - pg->start) {
            _logger->logError(QString("part-group of %1 parts from part %2 lies beyond the %3 parts")
                              .arg(pg->span).arg(pg->start + 1).arg(parts.size()));
            continue;
        }
        Part* part = parts.at(pg->start);
        // The group's span is in parts but a bracket's is in staves: a one-staff part and a
        // two-staff part give 3.
        int staves = 0;
        for (int i = pg->start; i < pg->start + pg->span; ++i) {
            staves += parts.at(i)->nstaves();
        }
        if (pg->span == 1) {
            alone.insert(part);
        }
        Staff* staff = part->staff(0);
        if (pg->type != BracketType::NO_BRACKET) {
            int column = pg->column;
            // one column per part is more than any score uses
            if (column >= parts.size()) {
                _logger->logError(QString("part-group number %1 too large, bracket put in column %2")
                                  .arg(column + 1).arg(parts.size()));
                // At least one part exists here, as start lies below the size, so the column
                // cannot become negative. With two parts, column 5 becomes 1, the second column,
                // which the message calls 2.
                column = parts.size() - 1;
            }
            staff->setBracketType(column, pg->type);
            staff->setBracketSpan(column, staves);
        }
        // Independent of the symbol: a group without a bracket can still join its bar lines.
        if (pg->barlineSpan) {
            joinBarLines(_score->staffIdx(part), staves);
        }
    }
    // Comes after the groups, so that the column of a brace is counted from the bracket levels
    // they have already put on the part's first staff.
    for (Part* part : parts) {
        const int n = part->nstaves();
        if (n <= 1 || alone.contains(part)) {
            continue;
        }
        Staff* staff = part->staff(0);
        const int column = staff->bracketLevels() + 1;
        staff->setBracketType(column, BracketType::BRACE);
        staff->setBracketSpan(column, n);
        // Bar lines run through the part only if its staves are of one staff group. A standard
        // staff above a tablature staff gets the brace but keeps separate bar lines.
        const StaffGroup group = staff->constStaffType(Fraction(0, 1))->group();
        bool same = true;
        for (const Staff* s : part->staves()) {
            same = same && s->constStaffType(Fraction(0, 1))->group() == group;
        }
        if (same) {
            joinBarLines(_score->staffIdx(part), n);
        }
    }
}

// A staff's bar lines go on into the next staff when its span is set: the
// bar lines of count staves from the first are joined by all but the last.
void MusicXMLParserPass1::joinBarLines(int firstStaff, int count)
{
    // For three staves from staff 2 the spans of staves 2 and 3 are set and staff 4 ends the line;
    // a count of 1 sets nothing. The second bound keeps the index within the score's staves.
    for (int i = firstStaff; i < firstStaff + count - 1 && i < _score->nstaves(); ++i) {
        _score->staff(i)->setBarLineSpan(1);
    }
}

void MusicXMLParserPass1::partList(MusicXmlPartGroupList& partGroupList)
{
    _logger->logDebugTrace("MusicXMLParserPass1::partList", &_e);
    int scoreParts = 0;
    // Holds the groups still open, by number. A stop moves a group from here to partGroupList, so
    // a group is owned by one of the two and freed once.
    MusicXmlPartGroupMap partGroups;
    while (_e.readNextStartElement()) {
        if (isName(_e.name(), QLatin1String("part-group"))) {
            // The count of "score-part" elements so far is also the index of the next part, which
            // is what a group starting here begins with.
            partGroup(scoreParts, partGroupList, partGroups);
        } else if (isName(_e.name(), QLatin1String("score-part"))) {
            scorePart();
            // Counts a duplicate id too, although scorePart makes no part for it; setBrackets
            // checks the ranges for that reason.
            ++scoreParts;
        } else {
            skipLogCurrElem();
        }
    }
    // groups never stopped
    qDeleteAll(partGroups);
}

void MusicXMLParserPass1::partGroup(const int scoreParts, MusicXmlPartGroupList& partGroupList,
                                    MusicXmlPartGroupMap& partGroups)
{
    _logger->logDebugTrace("MusicXMLParserPass1::partGroup", &_e);
    bool barlineSpan = true;
    // Attributes belong to the start tag, so number and type are read before the loop moves on to
    // the children. Number 1 becomes column 0, and a missing number, which toInt turns into 0,
    // ends up in column 0 as well.
    int number = _e.attributes().value(QLatin1String("number")).toInt();
    if (number > 0) {
        --number;
    }
    const QString type = _e.attributes().value(QLatin1String("type")).toString();
    QString symbol;
    while (_e.readNextStartElement()) {
        if (isName(_e.name(), QLatin1String("group-name")) || isName(_e.name(), QLatin1String("group-abbreviation"))) {
            _e.skipCurrentElement();
        } else if (isName(_e.name(), QLatin1String("group-symbol"))) {
            symbol = _e.readElementText();
        } else if (isName(_e.name(), QLatin1String("group-barline"))) {
            // Only "no" separates the bar lines; another value, or no such element, leaves them
            // joined.
            if (_e.readElementText() == QLatin1String("no")) {
                barlineSpan = false;
            }
        } else {
            skipLogCurrElem();
        }
    }

    if (isName(type, QLatin1String("start"))) {
        // A second start with a number that is still open is ignored, and the next stop closes the
        // first group.
        if (partGroups.contains(number)) {
            return;
        }
        BracketType bracketType;
        if (symbol.isEmpty() || isName(symbol, QLatin1String("none"))) {
            bracketType = BracketType::NO_BRACKET;
        } else if (isName(symbol, QLatin1String("brace"))) {
            bracketType = BracketType::BRACE;
        } else if (isName(symbol, QLatin1String("bracket"))) {
            bracketType = BracketType::NORMAL;
        } else if (isName(symbol, QLatin1String("line"))) {
            bracketType = BracketType::LINE;
        } else if (isName(symbol, QLatin1String("square"))) {
            bracketType = BracketType::SQUARE;
        } else {
            // An unknown symbol drops the whole group. Its stop then finds no open group and does
            // nothing.
            return;
        }
        MusicXmlPartGroup* pg = new MusicXmlPartGroup;
        pg->span = 0;
        pg->start = scoreParts;
        pg->type = bracketType;
        pg->barlineSpan = barlineSpan;
        pg->column = number;
        partGroups.insert(number, pg);
    } else if (isName(type, QLatin1String("stop"))) {
        // Taking the group out of the map frees its number for a later group. For a number that is
        // not open, take gives null.
        MusicXmlPartGroup* pg = partGroups.take(number);
        if (pg) {
            // A group started after one part and stopped after three has start 1 and span 3 - 1 =
            // 2, the second and third part. From here on the list owns it.
            pg->span = scoreParts - pg->start;
            partGroupList.append(pg);
        }
    } else {
        _logger->logError(QString("part-group type '%1' not supported").arg(type), &_e);
    }
}

void MusicXMLParserPass1::scorePart()
{
    _logger->logDebugTrace("MusicXMLParserPass1::scorePart", &_e);
    const QString id = _e.attributes().value(QLatin1String("id")).toString().trimmed();
    // The first declaration wins. The duplicate is skipped with its children, so its names and
    // instruments do not overwrite those already read.
    if (_parts.contains(id)) {
        _logger->logError(QString("duplicate part id '%1'").arg(id), &_e);
        skipLogCurrElem();
        return;
    }
    // The part's data, its instruments and the score's Part are kept in three maps under the same
    // id; the lookups further down rely on finding them together.
    _parts.insert(id, MusicXmlPart(id));
    _instruments.insert(id, MusicXMLInstruments());
    Part* part = new Part(_score);
    part->setId(id);
    _partMap.insert(id, part);
    _score->appendPart(part);
    Staff* staff = new Staff(_score);
    staff->setPart(part);
    // The staff has to be listed in the part and in the score: brackets count the part's staves,
    // while tracks are worked out from the index in the score.
    part->staves().push_back(staff);
    _score->staves().push_back(staff);

    while (_e.readNextStartElement()) {
        const QStringRef tag = _e.name();
        if (isName(tag, QLatin1String("part-name"))) {
            // Read before readElementText, which moves the reader off the start tag and its
            // attributes. Without the attribute the name counts as printed.
            _parts[id].setPrintName(_e.attributes().value(QLatin1String("print-object")) != QLatin1String("no"));
            _parts[id].setName(_e.readElementText());
        } else if (isName(tag, QLatin1String("part-abbreviation"))) {
            _parts[id].setPrintAbbr(_e.attributes().value(QLatin1String("print-object")) != QLatin1String("no"));
            _parts[id].setAbbr(_e.readElementText());
        } else if (isName(tag, QLatin1String("part-name-display")) || isName(tag, QLatin1String("part-abbreviation-display"))) {
            _e.skipCurrentElement();
        } else if (isName(tag, QLatin1String("score-instrument"))) {
            scoreInstrument(id);
        } else if (isName(tag, QLatin1String("midi-device"))) {
            if (_e.attributes().hasAttribute("port")) {
                // Ports count from 1 in the file and from 0 here, so port 1 is stored as 0.
                // Without an id the port goes to the instruments of the part read so far; an id
                // the part does not have is ignored.
                const int port = _e.attributes().value(QLatin1String("port")).toInt();
                const QString instrId = _e.attributes().value(QLatin1String("id")).toString();
                MusicXMLInstruments& instruments = _instruments[id];
                if (instrId.isEmpty()) {
                    for (MusicXMLInstrument& instrument : instruments) {
                        instrument.midiPort = port - 1;
                    }
                } else if (instruments.contains(instrId)) {
                    instruments[instrId].midiPort = port - 1;
                }
            }
            _e.readElementText();
        } else if (isName(tag, QLatin1String("midi-instrument"))) {
            midiInstrument(id);
        } else {
            skipLogCurrElem();
        }
    }
}

void MusicXMLParserPass1::scoreInstrument(const QString& partId)
{
    _logger->logDebugTrace("MusicXMLParserPass1::scoreInstrument", &_e);
    const QString instrId = _e.attributes().value(QLatin1String("id")).toString();
    MusicXMLInstruments& instruments = _instruments[partId];
    while (_e.readNextStartElement()) {
        const QStringRef tag = _e.name();
        if (isName(tag, QLatin1String("instrument-name"))) {
            // The name creates the instrument, so sound and virtual instrument take effect only
            // when they follow it. A repeated id replaces the entry but keeps its first place in
            // the order.
            instruments.insert(instrId, MusicXMLInstrument(_e.readElementText()));
            if (!_instrumentOrder[partId].contains(instrId)) {
                // The map does not keep the order of the file, which usedInstruments needs, hence
                // this separate list.
                _instrumentOrder[partId].append(instrId);
            }
        } else if (isName(tag, QLatin1String("instrument-sound"))) {
            // The text is read even if the instrument is unknown, as the element must be consumed
            // either way. The test before the index operator keeps it from creating an empty
            // instrument.
            const QString sound = _e.readElementText();
            if (instruments.contains(instrId)) {
                instruments[instrId].sound = sound;
            }
        } else if (isName(tag, QLatin1String("virtual-instrument"))) {
            while (_e.readNextStartElement()) {
                if (isName(_e.name(), QLatin1String("virtual-library"))) {
                    const QString lib = _e.readElementText();
                    if (instruments.contains(instrId)) {
                        instruments[instrId].virtLib = lib;
                    }
                } else if (isName(_e.name(), QLatin1String("virtual-name"))) {
                    const QString name = _e.readElementText();
                    if (instruments.contains(instrId)) {
                        instruments[instrId].virtName = name;
                    }
                } else {
                    skipLogCurrElem();
                }
            }
        } else {
            skipLogCurrElem();
        }
    }
}

void MusicXMLParserPass1::midiInstrument(const QString& partId)
{
    _logger->logDebugTrace("MusicXMLParserPass1::midiInstrument", &_e);
    const QString instrId = _e.attributes().value(QLatin1String("id")).toString();
    // The pointer taken into this map stays valid through the loop, because nothing is inserted
    // while it is in use. For an unknown id it is null, and the values are read and dropped.
    MusicXMLInstruments& instruments = _instruments[partId];
    // values go only to an instrument the part has
    MusicXMLInstrument* instrument = instruments.contains(instrId) ? &instruments[instrId] : nullptr;
    // a whole number in [1, max], logged and clamped when outside
    auto oneBased = [this](int max, const char* what) {
        // Text that is not a number gives 0 and is handled like any value outside the range:
        // logged and raised to 1. A channel of 17 is lowered to 16, which is then stored as 15.
        int value = _e.readElementText().toInt();
        if (value < 1 || value > max) {
            _logger->logError(QString("incorrect %1: %2").arg(what).arg(value), &_e);
            value = qBound(1, value, max);
        }
        return value;
    };
    while (_e.readNextStartElement()) {
        const QStringRef tag = _e.name();
        if (isName(tag, QLatin1String("midi-channel"))) {
            const int channel = oneBased(16, "midi-channel");
            if (instrument) {
                instrument->midiChannel = channel - 1;
            }
        } else if (isName(tag, QLatin1String("midi-program"))) {
            const int program = oneBased(128, "midi-program");
            if (instrument) {
                instrument->midiProgram = program - 1;
            }
        } else if (isName(tag, QLatin1String("midi-unpitched"))) {
            const int unpitched = _e.readElementText().toInt();
            // Counted from 1 in the file like channel and program: 36 is stored as 35.
            if (instrument) {
                instrument->unpitched = unpitched - 1;
            }
        } else if (isName(tag, QLatin1String("volume"))) {
            const double vol = _e.readElementText().toDouble();
            // Unlike channel and program, a volume or pan outside its range is logged and dropped,
            // not clamped, and the instrument keeps the value it had.
            if (vol < 0 || vol > 100) {
                _logger->logError(QString("incorrect midi-volume: %1").arg(vol), &_e);
            } else if (instrument) {
                instrument->midiVolume = mxmlVolumeFromPercent(vol);
            }
        } else if (isName(tag, QLatin1String("pan"))) {
            const double pan = _e.readElementText().toDouble();
            if (pan < -90 || pan > 90) {
                _logger->logError(QString("incorrect midi-pan: %1").arg(pan), &_e);
            } else if (instrument) {
                instrument->midiPan = mxmlPanFromDegrees(pan);
            }
        } else {
            skipLogCurrElem();
        }
    }
}

// A measure is as long as its longest version in the parts: 3/4 in one and 4/4 in another give
// 4/4. Parts that end earlier have no say in the later measures.
void MusicXMLParserPass1::determineMeasureLength(QVector<Fraction>& ml) const
{
    ml.clear();
    int n = 0;
    for (const MusicXmlPart& part : _parts) {
        n = qMax(n, part.nMeasures());
    }
    for (int i = 0; i < n; ++i) {
        // 0/0 marks that no part has been looked at yet. The validity test comes first in the
        // condition, so the first duration is taken without being compared with the invalid
        // fraction.
        Fraction length(0, 0);
        for (const MusicXmlPart& part : _parts) {
            if (i < part.nMeasures() && (!length.isValid() || length < part.measureDuration(i))) {
                length = part.measureDuration(i);
            }
        }
        ml.append(length);
    }
}

Fraction MusicXMLParserPass1::getMeasureStart(const int i) const
{
    // The starts exist only after a successful readDocument. For an index outside them the result
    // is the invalid 0/0, which callers can tell from a real start at 0.
    return (i >= 0 && i < _measureStart.size()) ? _measureStart.at(i) : Fraction(0, 0);
}

int MusicXMLParserPass1::trackForPart(const QString& id) const
{
    // Four tracks per staff: a part whose first staff has index 2 starts at track 8. The index is
    // that of the moment, so it moves when a part before this one gains staves.
    return _score->staffIdx(_partMap.value(id)) * 4;
}

QMap<QString, VoiceDesc> MusicXMLParserPass1::getVoiceList(const QString id) const
{
    // Returns a copy, and an empty map for an unknown id; getInstrList and getIntervals follow the
    // same pattern.
    return _parts.contains(id) ? _parts.value(id).voicelist : QMap<QString, VoiceDesc>();
}

QStringList MusicXMLParserPass1::usedInstruments(const QString& id) const
{
    QStringList used;
    const QSet<QString> named = _namedInstruments.value(id);
    const MusicXMLInstruments instruments = _instruments.value(id);
    // Walks the order of the file and keeps what is both named and declared: with i1, i2, i3
    // declared and i3, i1 named the result is i1, i3.
    for (const QString& instrId : _instrumentOrder.value(id)) {
        if (named.contains(instrId) && instruments.contains(instrId)) {
            used.append(instrId);
        }
    }
    return used;
}

MusicXmlInstrList MusicXMLParserPass1::getInstrList(const QString id) const
{
    return _parts.contains(id) ? _parts.value(id)._instrList : MusicXmlInstrList();
}

MusicXmlIntervalList MusicXMLParserPass1::getIntervals(const QString id) const
{
    return _parts.contains(id) ? _parts.value(id)._intervals : MusicXmlIntervalList();
}

int MusicXMLParserPass1::octaveShift(const QString& id, const int staff, const Fraction f) const
{
    // Goes through getMusicXmlPart to work on the stored part by reference, without copying it for
    // a single lookup.
    return _parts.contains(id) ? getMusicXmlPart(id).octaveShift(staff, f) : 0;
}

const MusicXmlPart& MusicXMLParserPass1::getMusicXmlPart(const QString& id) const
{
    // One shared empty part stands in for unknown ids, so the reference returned refers to a real
    // object in either case. A reference to a stored part holds only until _parts is changed, for
    // example cleared by the next readDocument.
    static const MusicXmlPart none;
    const auto it = _parts.constFind(id);
    return it == _parts.constEnd() ? none : *it;
}

MusicXMLInstrument* MusicXMLParserPass1::setDrumsetDefault(const QString& partId, const QString& instrId,
                                                           const NoteHead::Group hg, const int line,
                                                           const Direction sd)
{
    // Both ids are checked first, since the index operators below would otherwise add an empty
    // entry for an unknown one.
    if (!_instruments.contains(partId) || !_instruments[partId].contains(instrId)) {
        return nullptr;
    }
    MusicXMLInstrument& instrument = _instruments[partId][instrId];
    instrument.notehead = hg;
    instrument.line = line;
    instrument.stemDirection = sd;
    // Points into the parser's own map, which keeps ownership; changes made through it are seen by
    // later lookups of the instrument.
    return &instrument;
}

}  // namespace Cv
