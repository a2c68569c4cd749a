/*
 * Turns metronome text into a tempo in quarter notes per second and enters it in the score's tempo
 * map. One table of note symbols drives both directions: its rows become regular expressions that
 * recognize a mark in the plain text, and markup for a given duration. With follow text on,
 * finishing an edit or switching the property on calls updateTempo, which finds either a note with
 * a number or two notes, and then updateScore passes the result on. Values set through setTempo
 * are held within fixed limits.
 */
#include "tempotext.h"

#include <QCoreApplication>
#include <QHash>
#include <QRegularExpression>

#include "core/cantoviacore.h"
#include "model/measure.h"
#include "model/score.h"
#include "model/segment.h"
#include "symbols/sym.h"
#include "undo/undo.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace Cv {

namespace {

using DurationType = TDuration::DurationType;

const ElementStyle tempoStyle {
    { Sid::tempoSystemFlag, Pid::SYSTEM_FLAG },
    { Sid::tempoPlacement, Pid::PLACEMENT },
    { Sid::tempoMinDistance, Pid::MIN_DISTANCE },
};

// The limits are 5 and 999 quarter notes per minute, divided by 60 because tempos are kept per
// second.
constexpr double minTempo = 5.0 / 60.0;
constexpr double maxTempo = 999.0 / 60.0;

// One duration of the tempo patterns: its note symbol and dots, and the
// beats per second that a mark "note = 1" gives.
struct TempoDuration {
    const char* note;
    int dots;
    // The note's length in quarters divided by 60. A dotted half is 3 quarters, so "dotted half =
    // 40" gives 40 * 3 / 60 = 2 quarters per second, or 120 per minute.
    double factor;
    DurationType type;
};

// The dotted values of a duration before the plain one, the square breve
// before the round one.
const TempoDuration tempoDurations[] = {
    { "metNoteQuarterUp", 2, 1.75 / 60.0, DurationType::V_QUARTER },
    { "metNoteQuarterUp", 1, 1.5 / 60.0, DurationType::V_QUARTER },
    { "metNoteQuarterUp", 0, 1.0 / 60.0, DurationType::V_QUARTER },
    { "metNoteHalfUp", 2, 3.5 / 60.0, DurationType::V_HALF },
    { "metNoteHalfUp", 1, 3.0 / 60.0, DurationType::V_HALF },
    { "metNoteHalfUp", 0, 2.0 / 60.0, DurationType::V_HALF },
    { "metNote8thUp", 2, 0.875 / 60.0, DurationType::V_EIGHTH },
    { "metNote8thUp", 1, 0.75 / 60.0, DurationType::V_EIGHTH },
    { "metNote8thUp", 0, 0.5 / 60.0, DurationType::V_EIGHTH },
    { "metNoteWhole", 1, 6.0 / 60.0, DurationType::V_WHOLE },
    { "metNoteWhole", 0, 4.0 / 60.0, DurationType::V_WHOLE },
    { "metNote16thUp", 1, 0.375 / 60.0, DurationType::V_16TH },
    { "metNote16thUp", 0, 0.25 / 60.0, DurationType::V_16TH },
    { "metNote32ndUp", 1, 0.1875 / 60.0, DurationType::V_32ND },
    { "metNote32ndUp", 0, 0.125 / 60.0, DurationType::V_32ND },
    { "metNoteDoubleWholeSquare", 0, 8.0 / 60.0, DurationType::V_BREVE },
    { "metNoteDoubleWhole", 0, 8.0 / 60.0, DurationType::V_BREVE },
    { "metNote64thUp", 0, 0.0625 / 60.0, DurationType::V_64TH },
    { "metNote128thUp", 0, 0.03125 / 60.0, DurationType::V_128TH },
    { "metNote256thUp", 0, 0.015625 / 60.0, DurationType::V_256TH },
    { "metNote512thUp", 0, 0.0078125 / 60.0, DurationType::V_512TH },
    { "metNote1024thUp", 0, 0.00390625 / 60.0, DurationType::V_1024TH },
};

// The regular-expression source of a row as markup, with symbol tags.
QString tempoSymbolPattern(const TempoDuration& d)
{
    QString s = QString("<sym>%1</sym>").arg(d.note);
    for (int i = 0; i < d.dots; ++i) {
        s += QLatin1String("\\s*<sym>metAugmentationDot</sym>");
    }
    return s;
}

QString tempoCodePoint(const char* name)
{
    // The code point goes through a UCS-4 conversion, so one beyond 16 bits correctly becomes a
    // surrogate pair in the QString.
    const uint code = Sym::symCodes[int(Sym::name2id(QString(name)))];
    return QString::fromUcs4(&code, 1);
}

// The regular-expression source of a row as the code points a plain text holds.
QString tempoCodePattern(const TempoDuration& d)
{
    QString s = tempoCodePoint(d.note);
    for (int i = 0; i < d.dots; ++i) {
        s += QLatin1String("\\s*") + tempoCodePoint("metAugmentationDot");
    }
    return s;
}

// Compiled once per pattern for the whole run.
const QRegularExpression& cachedTempoRegex(QHash<QString, QRegularExpression>& cache, const QString& key,
                                           const QString& source)
{
    // The result refers to an entry inside the hash, so use it before another call inserts into
    // the same hash.
    auto i = cache.find(key);
    if (i == cache.end()) {
        i = cache.insert(key, QRegularExpression(source));
    }
    return *i;
}

}  // namespace

TempoText::TempoText(Score* s)
    : TextBase(s, Tid::TEMPO, ElementFlag::SYSTEM)
{
    initElementStyle(&tempoStyle);
}

Segment* TempoText::segment() const
{
    Element* p = parent();
    return p && p->type() == ElementType::SEGMENT ? static_cast<Segment*>(p) : nullptr;
}

void TempoText::setTempo(double v)
{
    // Clamps and stores only; the tempo map is untouched until updateScore or setProperty writes
    // it. A value of 0 becomes 5/60.
    _tempo = qBound(minTempo, v, maxTempo);
}

void TempoText::undoSetTempo(double v)
{
    undoChangeProperty(Pid::TEMPO, v, propertyFlags(Pid::TEMPO));
}

void TempoText::undoSetFollowText(bool v)
{
    undoChangeProperty(Pid::FOLLOW_TEXT, v, propertyFlags(Pid::FOLLOW_TEXT));
}

void TempoText::updateScore()
{
    // Without a segment there is no place in the map to set, but ticks are still recomputed and
    // the playlist is still marked for rebuilding.
    if (Segment* s = segment()) {
        score()->setTempo(s, _tempo);
    }
    score()->fixTicks();
    score()->setPlaylistDirty();
}

void TempoText::updateRelative()
{
    // Looks one tick back because the map at this text's own tick may already hold this text's
    // tempo, and multiplying that would compound the factor with each update.
    const double before = score()->tempo(tick() - Fraction::fromTicks(1));
    setTempo(before * _relative);
}

void TempoText::updateTempo()
{
    static QHash<QString, QRegularExpression> markCache;
    static QHash<QString, QRegularExpression> relativeCache;

    QString s = plainText();
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    s.replace(QLatin1String("<sym>space</sym>"), QLatin1String(" "));
    for (const TempoDuration& r : tempoDurations) {
        const QString rp = tempoCodePattern(r);
        const QRegularExpression& mark
            = cachedTempoRegex(markCache, rp, QString("%1\\s*=\\s*(\\d+[.]{0,1}\\d*)\\s*").arg(rp));
        // The pattern has no end anchor, so text after the number is ignored: "= 120 or so" still
        // gives 120.
        const QRegularExpressionMatch m = mark.match(s);
        if (m.hasMatch()) {
            const double nt = m.captured(1).toDouble() * r.factor;
            // An unchanged tempo adds no undo entry. The property change below does not lead back
            // here, since the override calls updateTempo only for FOLLOW_TEXT.
            if (nt != _tempo) {
                undoChangeProperty(Pid::TEMPO, nt, propertyFlags(Pid::TEMPO));
                _relative = 1.0;
                _isRelative = false;
                updateScore();
            }
            return;
        }
        // Tries this row on the left against every row on the right. The dotted rows must come
        // first, because the pattern is open at the end: "quarter = dotted half" would also match
        // the plain half.
        for (const TempoDuration& q : tempoDurations) {
            const QString qp = tempoCodePattern(q);
            const QRegularExpression& rel = cachedTempoRegex(relativeCache, QString("%1_%2").arg(rp, qp),
                                                             QString("%1\\s*=\\s*%2\\s*").arg(rp, qp));
            if (rel.match(s).hasMatch()) {
                _isRelative = true;
                // The left note belongs to the old tempo and the right one to the new. For
                // "quarter = dotted quarter" the factor is 1.5 / 1, so a tempo of 2 before this
                // text becomes 3.
                _relative = q.factor / r.factor;
                updateRelative();
                updateScore();
                return;
            }
        }
    }
}

int TempoText::findTempoDuration(const QString& s, int& len, TDuration& dur)
{
    len = 0;
    dur = TDuration();
    // The table's order decides which symbol is found, not its place in the text. Dotted rows
    // precede plain ones, so a dotted quarter is not taken for a quarter with its dot left outside
    // the match.
    for (const TempoDuration& r : tempoDurations) {
        const QRegularExpressionMatch m = QRegularExpression(tempoCodePattern(r)).match(s);
        if (m.hasMatch()) {
            len = m.capturedLength();
            dur = TDuration(r.type);
            dur.setDots(r.dots);
            return m.capturedStart();
        }
    }
    return -1;
}

QString TempoText::duration2tempoTextString(const TDuration& dur)
{
    for (const TempoDuration& r : tempoDurations) {
        if (r.type == dur.type() && r.dots == dur.dots()) {
            QString s = tempoSymbolPattern(r);
            // The row's source is a regular expression; replacing its optional whitespace with one
            // space turns it into plain markup. For a breve the square symbol is returned, as its
            // row comes first.
            s.replace(QLatin1String("\\s*"), QLatin1String(" "));
            return s;
        }
    }
    return QString();
}

QString TempoText::duration2userName(const TDuration& dur)
{
    static const char* const dotted[] = { "Dotted %1", "Double dotted %1", "Triple dotted %1",
                                          "Quadruple dotted %1" };
    const QString name = dur.durationTypeUserName();
    const int dots = dur.dots();
    // One to four dots index the array at dots - 1; no dots, or more than four, gives the bare
    // name.
    if (dots >= 1 && dots <= 4) {
        return QCoreApplication::translate("TempoText", dotted[dots - 1]).arg(name);
    }
    return name;
}

QVariant TempoText::getProperty(Pid id) const
{
    switch (id) {
    case Pid::TEMPO:       return _tempo;
    case Pid::FOLLOW_TEXT: return _followText;
    default:               return TextBase::getProperty(id);
    }
}

bool TempoText::setProperty(Pid id, const QVariant& v)
{
    switch (id) {
    case Pid::TEMPO:
        setTempo(v.toDouble());
        if (Segment* s = segment()) {
            // The map receives the clamped _tempo rather than the raw value, and it is updated
            // before fixTicks runs.
            score()->setTempo(s, _tempo);
        }
        score()->fixTicks();
        break;
    case Pid::FOLLOW_TEXT:
        _followText = v.toBool();
        break;
    default:
        if (!TextBase::setProperty(id, v)) {
            return false;
        }
        break;
    }
    triggerLayout();
    return true;
}

QVariant TempoText::propertyDefault(Pid id) const
{
    switch (id) {
    case Pid::TEXT_STYLE:  return QVariant::fromValue(Tid::TEMPO);
    case Pid::TEMPO:       return 2.0;
    case Pid::FOLLOW_TEXT: return false;
    default:               return TextBase::propertyDefault(id);
    }
}

void TempoText::undoChangeProperty(Pid id, const QVariant& v, PropertyFlags ps)
{
    TextBase::undoChangeProperty(id, v, ps);
    // The base call has to come first: the test reads the flag after the change, so only switching
    // follow text on rereads the text.
    if (id == Pid::FOLLOW_TEXT && _followText) {
        updateTempo();
        cvCore->updateInspector();
    }
}

void TempoText::write(XmlWriter& xml) const
{
    xml.stag(this);
    const int precision = xml.realNumberPrecision();
    // 17 significant digits restore a double exactly. A tempo such as 80 / 60 would otherwise come
    // back slightly different, and updateTempo would see a change where there is none. The
    // writer's own precision is put back afterwards.
    xml.setRealNumberPrecision(17);
    xml.tag("tempo", _tempo);
    xml.setRealNumberPrecision(precision);
    if (_followText) {
        xml.tag("followText", _followText);
    }
    TextBase::writeProperties(xml);
    xml.etag();
}

void TempoText::read(XmlReader& e)
{
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == "tempo") {
            setTempo(e.readDouble());
        } else if (tag == "followText") {
            _followText = e.readInt();
        } else if (!TextBase::readProperties(e)) {
            e.unknown();
        }
    }
    // a mark without text shows the tempo, invisibly
    if (xmlText().isEmpty()) {
        setXmlText(QString("<sym>metNoteQuarterUp</sym> = %1").arg(qRound(_tempo * 60.0)));
        setVisible(false);
    }
}

void TempoText::endEdit(EditData& ed)
{
    // The base class finishes the text edit before updateTempo reads the text.
    TextBase::endEdit(ed);
    if (_followText) {
        // the tempo joins the step of the edit
        reopenLastStep();
        updateTempo();
        // Closes the step that was reopened above, so every path through this block must reach it.
        score()->endCmd();
    }
}

void TempoText::layout()
{
    TextBase::layout();
    Segment* s = segment();
    if (!s) {
        return;
    }
    // a mark at a measure's start stands over the time signature there
    if (autoplace() && s->rtick().isZero()) {
        Segment* p = s->prev(SegmentType::TimeSig);
        if (p) {
            // Moves from the segment's origin to the time signature's, then by the offset of the
            // signature on this staff: with the segments at 55 and 30 and an offset of 2, the mark
            // shifts by -25 + 2 = -23.
            move(QPointF(p->x() - s->x(), 0.0));
            if (Element* e = p->element(staffIdx() * VOICES)) {
                move(QPointF(e->x(), 0.0));
            }
        }
    }
    autoplaceSegmentElement(placeAbove(), true);
}

QString TempoText::accessibleInfo() const
{
    TDuration t1;
    TDuration t2;
    int len1 = 0;
    int len2 = 0;
    const QString text = plainText();
    // Text without " = " gives the same string for both parts.
    const QString firstPart = text.split(QLatin1String(" = ")).first();
    const QString secondPart = text.split(QLatin1String(" = ")).back();
    const int x1 = findTempoDuration(firstPart, len1, t1);
    int x2 = -1;
    if (_relative != 0.0) {
        x2 = findTempoDuration(secondPart, len2, t2);
    }
    // Without a note symbol on the left, as with a plain tempo word, the general text description
    // is used.
    if (x1 == -1) {
        return TextBase::accessibleInfo();
    }
    const QString note = QCoreApplication::translate("TempoText", "note");
    // No symbol on the right means a number or other text, which is repeated as it stands;
    // otherwise both notes are spelled out by name.
    if (x2 == -1) {
        return QString("%1: %2 %3 = %4").arg(userName(), duration2userName(t1), note, secondPart);
    }
    return QString("%1: %2 %3 = %4 %5").arg(userName(), duration2userName(t1), note, duration2userName(t2), note);
}

}  // namespace Cv
