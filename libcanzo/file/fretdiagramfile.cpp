// The file form, the compact text form, the MusicXML frame and the
// accessibility texts of fretboard diagrams.

#include <QCoreApplication>

#include "marks/fretdiagram.h"
#include "text/harmony.h"
#include "model/score.h"
#include "xmlreader.h"
#include "xmlwriter.h"

namespace Cv {

// ---------------------------------------------------------------------------
// names of item types
// ---------------------------------------------------------------------------

const std::vector<std::pair<FretMarkerType, QString>> FretItem::markerTypeNameMap {
    { FretMarkerType::CIRCLE, QStringLiteral("circle") },
    { FretMarkerType::CROSS,  QStringLiteral("cross") },
    { FretMarkerType::NONE,   QStringLiteral("none") },
};

// These names are written into files by writeNew and looked up again by nameToDotType, so changing
// one would make diagrams saved earlier load with normal dots in its place.
const std::vector<std::pair<FretDotType, QString>> FretItem::dotTypeNameMap {
    { FretDotType::NORMAL,   QStringLiteral("normal") },
    { FretDotType::CROSS,    QStringLiteral("cross") },
    { FretDotType::SQUARE,   QStringLiteral("square") },
    { FretDotType::TRIANGLE, QStringLiteral("triangle") },
};

// Characters of the old file form, where writeOld stores their code numbers: 79 for O and 88 for
// X. Other types give a null character.
QChar FretItem::markerToChar(FretMarkerType t)
{
    switch (t) {
    case FretMarkerType::CIRCLE: return QChar('O');
    case FretMarkerType::CROSS:  return QChar('X');
    default:                     return QChar();
    }
}

QString FretItem::markerTypeToName(FretMarkerType t)
{
    for (const auto& i : markerTypeNameMap) {
        if (i.first == t) {
            return i.second;
        }
    }
    // Reached when a type has no row in the table; the caller then gets an empty name, so a new
    // type needs its row.
    qWarning("Unrecognised FretMarkerType!");
    return QString();
}

FretMarkerType FretItem::nameToMarkerType(const QString& n)
{
    for (const auto& i : markerTypeNameMap) {
        if (i.second == n) {
            return i.first;
        }
    }
    qWarning("Unrecognised marker name!");
    // An unknown name reads as no marker, and the rest of the diagram still loads.
    return FretMarkerType::NONE;
}

QString FretItem::dotTypeToName(FretDotType t)
{
    for (const auto& i : dotTypeNameMap) {
        if (i.first == t) {
            return i.second;
        }
    }
    qWarning("Unrecognised FretDotType!");
    return QString();
}

FretDotType FretItem::nameToDotType(const QString& n)
{
    for (const auto& i : dotTypeNameMap) {
        if (i.second == n) {
            return i.first;
        }
    }
    qWarning("Unrecognised dot name!");
    // A dot of unknown shape is kept as a normal dot, so the fingering survives even if its look
    // does not.
    return FretDotType::NORMAL;
}

// ---------------------------------------------------------------------------
// element XML
// ---------------------------------------------------------------------------

void FretDiagram::write(XmlWriter& xml) const
{
    if (!xml.canWrite(this)) {
        return;
    }
    xml.stag(this);
    for (Pid id : { Pid::MIN_DISTANCE, Pid::FRET_OFFSET, Pid::FRETS, Pid::STRINGS, Pid::SHOW_NUT, Pid::MAG,
                    Pid::FRET_NUM_POS, Pid::ORIENTATION }) {
        writeProperty(xml, id);
    }
    Element::writeProperties(xml);
    if (_harmony) {
        _harmony->write(xml);
    }
    // The order matters to read, which skips whatever follows the fretDiagram element. Properties
    // and the harmony therefore have to be written above it, and the old form below it, where this
    // reader passes over it.
    writeNew(xml);
    writeOld(xml);
    xml.etag();
}

void FretDiagram::writeNew(XmlWriter& xml) const
{
    xml.stag(QStringLiteral("fretDiagram"));
    for (int s = 0; s < _strings; ++s) {
        const FretItem::Marker m = marker(s);
        std::vector<FretItem::Dot> ds;
        // The list for a string may hold dots that do not exist. The real ones are gathered first,
        // because the string element is left out when there is neither a marker nor a dot to put
        // in it.
        for (const FretItem::Dot& d : dot(s)) {
            if (d.exists()) {
                ds.push_back(d);
            }
        }
        if (!m.exists() && ds.empty()) {
            continue;
        }
        xml.stag(QString("string no=\"%1\"").arg(s));
        if (m.exists()) {
            xml.tag(QStringLiteral("marker"), FretItem::markerTypeToName(m.mtype));
        }
        for (const FretItem::Dot& d : ds) {
            xml.tag(QString("dot fret=\"%1\"").arg(d.fret), FretItem::dotTypeToName(d.dtype));
        }
        xml.etag();
    }
    // Frets count from 1 and each gives at most one barre. The strings go into the attributes and
    // the fret into the text; an end of -1 means the barre runs to the last string.
    for (int f = 1; f <= _frets; ++f) {
        const FretItem::Barre b = barre(f);
        if (b.exists()) {
            xml.tag(QString("barre start=\"%1\" end=\"%2\"").arg(b.startString).arg(b.endString), f);
        }
    }
    xml.etag();
}

// The form older readers know: plain dots and at most one barre, which
// runs through the last string and is written as the last dot of its start.
void FretDiagram::writeOld(XmlWriter& xml) const
{
    // Finds the lowest fret with a dot and the leftmost string that has one there. The strict
    // comparison keeps the first string on a tie: dots at fret 3 on string 1 and at fret 2 on
    // strings 2 and 4 give fret 2 and string 2.
    int lowestDotFret = -1;
    int furthestLeftLowestDot = -1;
    for (int s = 0; s < _strings; ++s) {
        for (const FretItem::Dot& d : dot(s)) {
            if (d.exists() && (lowestDotFret == -1 || d.fret < lowestDotFret)) {
                lowestDotFret = d.fret;
                furthestLeftLowestDot = s;
            }
        }
    }

    int barreStartString = -1;
    int barreFret = -1;
    for (const auto& i : _barres) {
        const FretItem::Barre& b = i.second;
        // The old form cannot name an end string, so a barre with a definite end is passed over.
        // Without a dot on the diagram no barre is chosen either.
        if (!b.exists() || b.endString != -1 || lowestDotFret == -1) {
            continue;
        }
        // The barre must lie below the lowest dot, or on its fret and start no further right. With
        // the lowest dot at fret 2 on string 2, a barre at fret 1 fits from any string, one at
        // fret 2 fits from string 0 but not from string 3.
        if (i.first < lowestDotFret || (i.first == lowestDotFret && b.startString <= furthestLeftLowestDot)) {
            barreStartString = b.startString;
            barreFret = i.first;
            break;
        }
    }

    for (int s = 0; s < _strings; ++s) {
        const FretItem::Marker m = marker(s);
        bool hasDot = false;
        for (const FretItem::Dot& d : dot(s)) {
            hasDot = hasDot || d.exists();
        }
        // The string where the barre starts is written even when it is otherwise empty, since the
        // barre needs its dot there.
        if (!hasDot && !m.exists() && s != barreStartString) {
            continue;
        }
        xml.stag(QString("string no=\"%1\"").arg(s));
        if (m.exists()) {
            xml.tag(QStringLiteral("marker"), int(FretItem::markerToChar(m.mtype).unicode()));
        }
        for (const FretItem::Dot& d : dot(s)) {
            // A dot on the very spot where the barre starts is held back, as it is written once
            // after the loop.
            if (d.exists() && !(s == barreStartString && d.fret == barreFret)) {
                xml.tag(QStringLiteral("dot"), d.fret);
            }
        }
        if (s == barreStartString) {
            xml.tag(QStringLiteral("dot"), barreFret);
        }
        xml.etag();
    }
    if (barreFret > 0) {
        // Merely a flag: the old form has no place for the barre's fret or string, which a reader
        // works out from the dots.
        xml.tag(QStringLiteral("barre"), 1);
    }
}

void FretDiagram::read(XmlReader& e)
{
    bool hasBarre = false;
    bool haveReadNew = false;
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (haveReadNew) {
            // Steps over the element with all its children; without it the loop would descend into
            // them and take them for tags of the diagram.
            e.skipCurrentElement();
            continue;
        }
        if (tag == QLatin1String("fretDiagram")) {
            readNew(e);
            haveReadNew = true;
        } else if (tag == QLatin1String("strings") || tag == QLatin1String("frets")
                   || tag == QLatin1String("fretOffset")) {
            // a diagram's grid is drawn string by string and fret by fret
            const Pid pid = tag == QLatin1String("strings") ? Pid::STRINGS
                            : tag == QLatin1String("frets") ? Pid::FRETS : Pid::FRET_OFFSET;
            const int v = e.readInt();
            // A grid needs at least one string and one fret, while the offset may be 0. A refused
            // value leaves the property as it was.
            if (e.inBounds(tag == QLatin1String("strings") ? "FretDiagram strings"
                           : tag == QLatin1String("frets") ? "FretDiagram frets" : "FretDiagram fretOffset",
                           v, pid == Pid::FRET_OFFSET ? 0 : 1, maxFileValue)) {
                setProperty(pid, v);
                // A count given in the file belongs to this diagram, so it is marked as no longer
                // following the style.
                if (isStyled(pid)) {
                    setPropertyFlags(pid, PropertyFlags::UNSTYLED);
                }
            }
        } else if (tag == QLatin1String("showNut")) {
            readProperty(e, Pid::SHOW_NUT);
        } else if (tag == QLatin1String("orientation")) {
            readProperty(e, Pid::ORIENTATION);
        } else if (tag == QLatin1String("fretNumPos")) {
            readProperty(e, Pid::FRET_NUM_POS);
        } else if (tag == QLatin1String("mag")) {
            readProperty(e, Pid::MAG);
        } else if (tag == QLatin1String("string")) {
            const int no = e.intAttribute("no", 0);
            while (e.readNextStartElement()) {
                const QStringRef t(e.name());
                if (t == QLatin1String("dot")) {
                    setDot(no, e.readInt(), false, FretDotType::NORMAL);
                } else if (t == QLatin1String("marker")) {
                    // The old marker is a character code: 88 is X and gives a cross, and any other
                    // number gives a circle.
                    setMarker(no, e.readInt() == 'X' ? FretMarkerType::CROSS : FretMarkerType::CIRCLE);
                } else {
                    e.unknown();
                }
            }
        } else if (tag == QLatin1String("barre")) {
            hasBarre = e.readBool();
        } else if (tag == QLatin1String("Harmony")) {
            Harmony* h = new Harmony(score());
            h->read(e);
            add(h);
        } else if (!Element::readProperties(e)) {
            e.unknown();
        }
    }

    // an old barre lies on the first dot of the leftmost string with dots
    if (hasBarre) {
        // Done after the loop, because the flag may come before strings still to be read. With
        // just a marker on string 0, a dot at fret 1 on string 1 and one at fret 3 on string 3,
        // the barre starts at string 1 on fret 1 and runs to the last string.
        for (int s = 0; s < _strings; ++s) {
            for (const FretItem::Dot& d : dot(s)) {
                if (d.exists()) {
                    setBarre(s, -1, d.fret);
                    return;
                }
            }
        }
    }
}

void FretDiagram::readNew(XmlReader& e)
{
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == QLatin1String("string")) {
            const int no = e.intAttribute("no", 0);
            while (e.readNextStartElement()) {
                const QStringRef t(e.name());
                if (t == QLatin1String("dot")) {
                    // Attributes are taken before the text, since readElementText moves the reader
                    // on to the end tag, where they are gone.
                    const int fret = e.intAttribute("fret", 0);
                    setDot(no, fret, true, FretItem::nameToDotType(e.readElementText()));
                } else if (t == QLatin1String("marker")) {
                    setMarker(no, FretItem::nameToMarkerType(e.readElementText()));
                } else if (t == QLatin1String("fingering")) {
                    // Fingerings are not kept, but their text is consumed so that the tag is not
                    // reported as unknown.
                    e.readElementText();
                } else {
                    e.unknown();
                }
            }
        } else if (tag == QLatin1String("barre")) {
            const int start = e.intAttribute("start", -1);
            // A missing end becomes -1, which is also the value for a barre to the last string.
            // Text that is no number makes the fret 0.
            const int end = e.intAttribute("end", -1);
            const int fret = e.readElementText().toInt();
            setBarre(start, end, fret);
        } else if (!Element::readProperties(e)) {
            e.unknown();
        }
    }
}

// ---------------------------------------------------------------------------
// compact text: one character per string
// ---------------------------------------------------------------------------

FretDiagram* FretDiagram::fromString(Score* score, const QString& s)
{
    // The caller owns the result. As an example, "X-554-" gives six strings: a cross on string 0,
    // a barre from string 1, and dots at 5, 5 and 4. The offset becomes 2, so the dots land on
    // shown frets 3, 3 and 2, and the barre on shown fret 1 is the instrument's fret 3.
    FretDiagram* fd = new FretDiagram(score);
    fd->setStrings(s.size());
    fd->setFrets(4);
    // Without these flags the two counts would still be marked as coming from the style.
    fd->setPropertyFlags(Pid::STRINGS, PropertyFlags::UNSTYLED);
    fd->setPropertyFlags(Pid::FRETS, PropertyFlags::UNSTYLED);

    int offset = 0;
    int barreString = -1;
    // Dots wait here because the offset depends on the highest fret, which is known once the whole
    // text has been read.
    std::vector<std::pair<int, int>> dotsToAdd;
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c == QLatin1Char('X')) {
            fd->setMarker(i, FretMarkerType::CROSS);
        } else if (c == QLatin1Char('O')) {
            fd->setMarker(i, FretMarkerType::CIRCLE);
        } else if (c == QLatin1Char('-')) {
            // The first dash fixes where the barre starts; later ones change nothing, as the barre
            // runs to the last string anyway.
            if (barreString == -1) {
                barreString = i;
            }
        } else if (c.digitValue() != -1) {
            const int fret = c.digitValue();
            dotsToAdd.push_back({ i, fret });
            // Frets up to 3 need no shift. Above that the highest one is moved to the third of the
            // four shown frets: 7 gives an offset of 4.
            if (fret > 3) {
                offset = std::max(offset, fret - 3);
            }
        }
    }
    if (offset != 0) {
        fd->setFretOffset(offset);
    }
    for (const auto& d : dotsToAdd) {
        fd->setDot(d.first, d.second - offset, true, FretDotType::NORMAL);
    }
    if (barreString >= 0) {
        fd->setBarre(barreString, -1, 1);
    }
    return fd;
}

// ---------------------------------------------------------------------------
// MusicXML
// ---------------------------------------------------------------------------

// A frame with the first fret shown and instrument frets; a diagram that
// would give no frame-note writes no frame.
void FretDiagram::writeMusicXML(XmlWriter& xml) const
{
    // Notes are collected before anything is written, so that an empty result can leave out the
    // frame element itself.
    struct FrameNote {
        int string;
        int fret;
        const char* barre;   // null, "start" or "stop"
    };
    std::vector<FrameNote> notes;
    for (int i = 0; i < _strings; ++i) {
        // MusicXML counts strings from the other side, starting at 1: on six strings index 0
        // becomes string 6 and index 5 becomes string 1.
        const int mxmlString = _strings - i;
        std::vector<int> starts;
        std::vector<int> ends;
        for (const auto& b : _barres) {
            if (!b.second.exists()) {
                continue;
            }
            // Gathers the frets at which a barre begins or ends on this string. An open end of -1
            // is resolved to the last string here, since a stop has to be written on a definite
            // one.
            if (b.second.startString == i) {
                starts.push_back(b.first);
            } else if (b.second.endString == i || (b.second.endString == -1 && i == _strings - 1)) {
                ends.push_back(b.first);
            }
        }
        // A circle is an open string, written as fret 0, and dots on that string are then ignored.
        // A cross adds no note of its own: a muted string is shown by having none.
        if (marker(i).mtype == FretMarkerType::CIRCLE) {
            notes.push_back({ mxmlString, 0, nullptr });
        } else {
            for (const FretItem::Dot& d : dot(i)) {
                if (!d.exists()) {
                    continue;
                }
                // Dots are stored relative to the shown grid. With an offset of 2, a dot at 3 is
                // the instrument's fret 5.
                notes.push_back({ mxmlString, d.fret + _fretOffset, nullptr });
                // A dot lying on the end of a barre shares one note with it. The matched fret is
                // erased from its list so that the loops below do not write that place a second
                // time.
                auto s = std::find(starts.begin(), starts.end(), d.fret);
                auto e = std::find(ends.begin(), ends.end(), d.fret);
                if (s != starts.end()) {
                    notes.back().barre = "start";
                    starts.erase(s);
                } else if (e != ends.end()) {
                    notes.back().barre = "stop";
                    ends.erase(e);
                }
            }
        }
        // Barre ends with no dot on them get notes of their own. A barre at fret 1 across six
        // strings with offset 2 and no dots gives string 6, fret 3, start and string 1, fret 3,
        // stop; the strings between get nothing.
        for (int f : starts) {
            notes.push_back({ mxmlString, f + _fretOffset, "start" });
        }
        for (int f : ends) {
            notes.push_back({ mxmlString, f + _fretOffset, "stop" });
        }
    }
    if (notes.empty()) {
        return;
    }
    xml.stag(QStringLiteral("frame"));
    xml.tag(QStringLiteral("frame-strings"), _strings);
    xml.tag(QStringLiteral("frame-frets"), _frets);
    // Shown fret 1 is the instrument's fret _fretOffset + 1, in step with the frets in the notes.
    xml.tag(QStringLiteral("first-fret"), _fretOffset + 1);
    for (const FrameNote& n : notes) {
        xml.stag(QStringLiteral("frame-note"));
        xml.tag(QStringLiteral("string"), n.string);
        xml.tag(QStringLiteral("fret"), n.fret);
        if (n.barre) {
            xml.tagE(QString("barre type=\"%1\"").arg(QLatin1String(n.barre)));
        }
        xml.etag();
    }
    xml.etag();
}

// ---------------------------------------------------------------------------
// accessibility
// ---------------------------------------------------------------------------

QString FretDiagram::accessibleInfo() const
{
    // The harmony is optional, so both texts here have a wording for a diagram without one.
    const QString chordName = _harmony
                              ? QCoreApplication::translate("QObject", "with chord symbol %1").arg(_harmony->harmonyName())
                              : QCoreApplication::translate("QObject", "without chord symbol");
    return QString("%1 %2").arg(userName(), chordName);
}

// Builds the spoken text in three steps: strings that have something on them, then barres, then
// the name, chord and string count put in front. Parts are joined by plain formats, so empty ones
// leave extra spaces behind.
QString FretDiagram::screenReaderInfo() const
{
    QString detail;
    for (int i = 0; i < _strings; ++i) {
        // Strings are spoken from 1 in index order, so index 0 is string 1 here although
        // writeMusicXML calls it the last one.
        const QString stringIdent = QCoreApplication::translate("QObject", "string %1").arg(i + 1);
        QString markerName;
        switch (marker(i).mtype) {
        case FretMarkerType::CIRCLE:
            markerName = QCoreApplication::translate("QObject", "circle marker");
            break;
        case FretMarkerType::CROSS:
            markerName = QCoreApplication::translate("QObject", "cross marker");
            break;
        default:
            break;
        }
        std::vector<int> fretsWithDots;
        for (const FretItem::Dot& d : dot(i)) {
            if (d.exists()) {
                // Spoken as the fret on the instrument, not on the shown grid.
                fretsWithDots.push_back(d.fret + _fretOffset);
            }
        }
        if (fretsWithDots.empty() && markerName.isEmpty()) {
            continue;
        }
        QString fretInfo;
        const int dotsCount = int(fretsWithDots.size());
        if (dotsCount == 1) {
            fretInfo = QString::number(fretsWithDots.front());
        } else if (dotsCount > 1) {
            // Puts "and" before the last fret. Frets 1, 2 and 3 grow from " 1" to " 1 2" and then
            // to " 1 2 and 3"; the leading space comes from the empty start.
            for (int j = 0; j < dotsCount; ++j) {
                const QString format = j == dotsCount - 1 ? QCoreApplication::translate("QObject", "%1 and %2")
                                                          : QString("%1 %2");
                fretInfo = format.arg(fretInfo).arg(fretsWithDots[j]);
            }
        }
        // The count both fills %n and picks the plural form of the translation.
        const QString dotsInfo = QCoreApplication::translate("QObject", "%n dot(s) on fret(s) %1", "", dotsCount)
                                 .arg(fretInfo);
        // One call with all four texts replaces the places in a single pass, so a percent sign
        // inside one of them is not taken for a place of the next.
        detail = QString("%1 %2 %3 %4").arg(detail, stringIdent, markerName, dotsInfo);
    }

    QString barreInfo;
    for (const auto& i : _barres) {
        const FretItem::Barre& b = i.second;
        if (!b.exists()) {
            continue;
        }
        const QString fretInfo = QCoreApplication::translate("QObject", "fret %1").arg(i.first);
        QString newBarreInfo;
        // A full barre may be stored with an end of -1 or with the last index: on six strings 0 to
        // -1 and 0 to 5 are both full. From 1 to -1 is partial, spoken as beginning at string 2
        // with no end named.
        if (b.startString == 0 && (b.endString == -1 || b.endString == _strings - 1)) {
            newBarreInfo = QCoreApplication::translate("QObject", "barré %1").arg(fretInfo);
        } else {
            const QString startPart = QCoreApplication::translate("QObject", "beginning string %1").arg(b.startString + 1);
            const QString endPart = b.endString != -1
                                    ? QCoreApplication::translate("QObject", "and ending string %1").arg(b.endString + 1)
                                    : QString();
            newBarreInfo = QCoreApplication::translate("QObject", "partial barré %1 %2 %3")
                           .arg(fretInfo, startPart, endPart);
        }
        barreInfo = QString("%1 %2").arg(barreInfo, newBarreInfo);
    }

    detail = QString("%1 %2").arg(detail, barreInfo);
    // Trimmed first, because the joining above leaves a space even when no string or barre added
    // anything.
    if (detail.trimmed().isEmpty()) {
        detail = QCoreApplication::translate("QObject", "no content");
    }
    // Takes the harmony's own spoken form, where accessibleInfo uses its written name.
    const QString chordName = _harmony
                              ? QCoreApplication::translate("QObject", "with chord symbol %1")
                              .arg(_harmony->generateScreenReaderInfo())
                              : QCoreApplication::translate("QObject", "without chord symbol");
    const QString basicInfo = QString("%1 %2").arg(userName(), chordName);
    const QString generalInfo = QCoreApplication::translate("QObject", "%n string(s) total", "", _strings);
    return QString("%1 %2 %3").arg(basicInfo, generalInfo, detail);
}

}  // namespace Cv
