// Chord description lists and their files.

#include "chordlist.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include "core/canzo.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace Cv {

// Ids for descriptions that bring none are counted down from here, the first being -1001, so they
// stay apart from the positive ids of a file.
int ChordList::privateID = -1000;

// ---------------------------------------------------------------------------
// render lists
// ---------------------------------------------------------------------------

void ChordList::readRenderList(const QString& s, QList<RenderAction>& rl)
{
    // The old actions are dropped, so reading a second render element replaces the first instead
    // of adding to it.
    rl.clear();
    const QStringList parts = s.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        // Tested first, so a word beginning with "m:" never becomes text. "m:0:-0.3" splits into
        // three parts and moves by x 0 and y -0.3; with another number of parts the word is
        // dropped. A word such as "maj7" has no colon after the m and goes on to the text case.
        if (part.startsWith(QLatin1String("m:"))) {
            const QStringList m = part.split(QLatin1Char(':'), Qt::SkipEmptyParts);
            if (m.size() == 3) {
                RenderAction a(RenderActionType::MOVE);
                a.movex = m[1].toDouble();
                a.movey = m[2].toDouble();
                rl.append(a);
            }
        } else if (part == QLatin1String(":push")) {
            rl.append(RenderAction(RenderActionType::PUSH));
        } else if (part == QLatin1String(":pop")) {
            rl.append(RenderAction(RenderActionType::POP));
        } else if (part == QLatin1String(":n")) {
            rl.append(RenderAction(RenderActionType::NOTE));
        } else if (part == QLatin1String(":a")) {
            rl.append(RenderAction(RenderActionType::ACCIDENTAL));
        } else {
            // Whatever is no command is kept as text to be set, including an unknown word that
            // begins with a colon.
            RenderAction a(RenderActionType::SET);
            a.text = part;
            rl.append(a);
        }
    }
}

// The reverse of readRenderList: actions are joined by single spaces, which is where the reader
// splits them.
QString ChordList::renderListText(const QList<RenderAction>& rl)
{
    QStringList parts;
    for (const RenderAction& a : rl) {
        switch (a.type) {
        case RenderActionType::SET:
            parts += a.text;
            break;
        case RenderActionType::MOVE:
            // A move by nothing has no effect and is left out, so the list read back can be
            // shorter than the one written.
            if (a.movex != 0.0 || a.movey != 0.0) {
                // Six significant digits are kept: a third is written as 0.333333.
                parts += QStringLiteral("m:%1:%2").arg(a.movex, 0, 'g', 6).arg(a.movey, 0, 'g', 6);
            }
            break;
        case RenderActionType::PUSH:
            parts += QStringLiteral(":push");
            break;
        case RenderActionType::POP:
            parts += QStringLiteral(":pop");
            break;
        case RenderActionType::NOTE:
            parts += QStringLiteral(":n");
            break;
        case RenderActionType::ACCIDENTAL:
            parts += QStringLiteral(":a");
            break;
        }
    }
    return parts.join(QLatin1Char(' '));
}

// ---------------------------------------------------------------------------
// ChordToken
// ---------------------------------------------------------------------------

void ChordToken::read(XmlReader& e)
{
    const QString c = e.attribute("class");
    if (c == QLatin1String("quality")) {
        tokenClass = ChordTokenClass::QUALITY;
    } else if (c == QLatin1String("extension")) {
        tokenClass = ChordTokenClass::EXTENSION;
    } else if (c == QLatin1String("modifier")) {
        tokenClass = ChordTokenClass::MODIFIER;
    } else {
        // A missing class and an unknown one both mean a token for all classes; write leaves the
        // attribute out for it, so it reads back the same.
        tokenClass = ChordTokenClass::ALL;
    }
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == QLatin1String("name")) {
            names += e.readElementText();
        } else if (tag == QLatin1String("render")) {
            ChordList::readRenderList(e.readElementText(), renderList);
        } else {
            e.unknown();
        }
    }
}

// Each case only opens the element, with or without its class; the closing etag after the shared
// content matches whichever was opened.
void ChordToken::write(XmlWriter& xml) const
{
    switch (tokenClass) {
    case ChordTokenClass::QUALITY:
        xml.stag(QStringLiteral("token class=\"quality\""));
        break;
    case ChordTokenClass::EXTENSION:
        xml.stag(QStringLiteral("token class=\"extension\""));
        break;
    case ChordTokenClass::MODIFIER:
        xml.stag(QStringLiteral("token class=\"modifier\""));
        break;
    case ChordTokenClass::ALL:
        xml.stag(QStringLiteral("token"));
        break;
    }
    for (const QString& s : names) {
        xml.tag(QStringLiteral("name"), s);
    }
    xml.tag(QStringLiteral("render"), ChordList::renderListText(renderList));
    xml.etag();
}

// ---------------------------------------------------------------------------
// ChordDescription
// ---------------------------------------------------------------------------

ChordDescription::ChordDescription(int i)
    : id(i ? i : --ChordList::privateID), exportOk(true)
{
}

// For a chord known by name only. It is marked as generated, which lets ChordList::write leave it
// out unless exportOk is set.
ChordDescription::ChordDescription(const QString& name)
    : id(--ChordList::privateID), names({ name }), generated(true)
{
}

// Names of an element that updates a description go before its earlier
// names; degrees go after its earlier degrees.
void ChordDescription::read(XmlReader& e)
{
    int k = 0;
    // This overwrites the id given by the constructor, so ChordList::read saves that one
    // beforehand and puts it back afterwards.
    id = e.intAttribute("id");
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == QLatin1String("name")) {
            // The counter keeps the new names in file order ahead of the old ones: with "C"
            // present, reading "A" and "B" gives A, B, C.
            names.insert(k++, e.readElementText());
        } else if (tag == QLatin1String("xml")) {
            xmlKind = e.readElementText();
        } else if (tag == QLatin1String("degree")) {
            xmlDegrees.append(e.readElementText());
        } else if (tag == QLatin1String("voicing")) {
            chord = HChord(e.readElementText());
        } else if (tag == QLatin1String("render")) {
            ChordList::readRenderList(e.readElementText(), renderList);
            // Marks the list as given by the file, so complete does not replace it unless it is
            // empty.
            renderListGenerated = false;
        } else {
            e.unknown();
        }
    }
}

void ChordDescription::write(XmlWriter& xml) const
{
    // Private ids are negative and mean nothing outside this run, so such a chord is written
    // without an id.
    if (id > 0) {
        xml.stag(QStringLiteral("chord id=\"%1\"").arg(id));
    } else {
        xml.stag(QStringLiteral("chord"));
    }
    for (const QString& s : names) {
        xml.tag(QStringLiteral("name"), s);
    }
    xml.tag(QStringLiteral("xml"), xmlKind);
    xml.tag(QStringLiteral("voicing"), chord.voicing());
    for (const QString& s : xmlDegrees) {
        xml.tag(QStringLiteral("degree"), s);
    }
    xml.tag(QStringLiteral("render"), ChordList::renderListText(renderList));
    xml.etag();
}

// Fills what the file left open from a parsed chord. Without one from the caller, the first name
// is parsed here; a description without names parses an empty string.
void ChordDescription::complete(ParsedChord* pc, const ChordList* cl)
{
    ParsedChord own;
    if (!pc) {
        own.parse(names.value(0), cl, false, false);
        pc = &own;
    }
    parsedChords.append(*pc);
    // A generated list may be built anew, while one read from a file stays. An empty render
    // element counts as no list, so it is generated too.
    if (renderList.isEmpty() || renderListGenerated) {
        renderList = pc->renderList(cl);
        renderListGenerated = true;
    }
    // a kind read from a file keeps its own degrees
    if (xmlKind.isEmpty()) {
        // Kind and degrees are replaced together, because degrees only make sense with the kind
        // they were worked out for.
        xmlKind = pc->xmlKind();
        xmlDegrees = pc->xmlDegrees();
    }
    xmlText = pc->xmlText();
    xmlSymbols = pc->xmlSymbols();
    xmlParens = pc->xmlParens();
    // A voicing with keys, as read from the file, is kept; only an empty one is taken from the
    // parsed chord.
    if (chord.getKeys() == 0) {
        chord = pc->chord();
    }
    quality = pc->quality();
}

// ---------------------------------------------------------------------------
// ChordList
// ---------------------------------------------------------------------------

void ChordList::configureAutoAdjust(double emag_, double eadjust_, double mmag_, double madjust_)
{
    emag = emag_;
    eadjust = eadjust_;
    mmag = mmag_;
    madjust = madjust_;
}

double ChordList::position(const QStringList& names, ChordTokenClass tc) const
{
    // An empty list gives an empty string here, which the modifier case answers with 0.
    const QString s = names.value(0);
    switch (tc) {
    case ChordTokenClass::EXTENSION:
        return eadjust;
    case ChordTokenClass::MODIFIER:
        return s.isEmpty() ? 0.0 : madjust;
    case ChordTokenClass::QUALITY:
    case ChordTokenClass::ALL:
        break;
    }
    // the diminished and half-diminished signs are raised like an extension
    return (s == QLatin1String("o") || s == QLatin1String("0")) ? eadjust : 0.0;
}

// Reading from an open XML reader does not set the flag, so a list filled that way counts as
// loaded once it has root render actions.
bool ChordList::loaded() const
{
    return _loaded || !renderListRoot.isEmpty();
}

// Empties the descriptions and all that was read with them. The factors set by configureAutoAdjust
// stay, ready for the next file.
void ChordList::unload()
{
    _loaded = false;
    clear();
    symbols.clear();
    fonts.clear();
    renderListRoot.clear();
    renderListFunction.clear();
    renderListBase.clear();
    chordTokenList.clear();
    _autoAdjust = false;
}

// The name must include the symbol's class prefix, as readSymbol stores it; an unknown name gives
// a default-constructed symbol.
ChordSymbol ChordList::symbol(const QString& name) const
{
    return symbols.value(name);
}

// A relative name is looked up in the styles folder of the shared data; a file
// that does not exist there is replaced by the standard chord descriptions.
// A file given by its full path must be there and be whole.
bool ChordList::read(const QString& name)
{
    // tried once: a file that cannot be read is not tried on every use
    _loaded = true;
    const bool absolute = QFileInfo(name).isAbsolute();
    QString path = absolute ? name : QString("%1styles/%2").arg(Canzo::_globalShare, name);
    if (!absolute && !QFileInfo::exists(path)) {
        path = QString("%1styles/%2").arg(Canzo::_globalShare, "chords_std.xml");
    }
    // An empty name fails without setting lastError, though the list already counts as tried.
    if (name.isEmpty()) {
        return false;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        Canzo::lastError = QCoreApplication::translate("ChordList", "Cannot open chord description:\n%1\n%2")
                           .arg(f.fileName(), f.errorString());
        return false;
    }
    XmlReader e(&f, path);
    bool found = false;
    // Elements other than the wanted one are skipped whole, and the search stops at the first
    // match.
    while (!found && e.readNextStartElement()) {
        if (e.name() == QLatin1String("cantoVia")) {
            read(e);
            found = true;
        } else {
            e.skipCurrentElement();
        }
    }
    // Finding the element is not enough: a file that breaks off inside it is found but leaves the
    // reader with an error.
    if (found && !e.hasError()) {
        return true;
    }
    Canzo::lastError = QCoreApplication::translate("ChordList", "Cannot read chord description:\n%1\n%2")
                       .arg(path, e.hasError() ? e.errorString()
                                               : QCoreApplication::translate("ChordList", "not a chord description file"));
    return false;
}

// A code gives the symbol's one character (a surrogate pair beyond the
// basic plane); a code that is no character is ignored.
void ChordList::readSymbol(XmlReader& e, int fontIdx)
{
    ChordSymbol cs;
    cs.fontIdx = fontIdx;
    cs.name = e.attribute("name");
    cs.value = e.attribute("value");
    const QString code = e.attribute("code");
    const QString symClass = e.attribute("class");
    // Moves past the element before any return below, so the caller's loop goes on with the next
    // one even when this symbol is ignored. The attributes must be taken before this.
    e.skipCurrentElement();
    if (!code.isEmpty()) {
        bool ok = false;
        // Base 0 lets the prefix choose the number format: "0x41" and "65" both give the letter A.
        const qlonglong n = code.toLongLong(&ok, 0);
        if (!ok) {
            // Text that is no number is used as the value itself and replaces a value attribute;
            // the null code tells write to store the value instead of a code.
            cs.code = QChar(0);
            cs.value = code;
        } else if (n < 0 || n > 0x10ffff || (n >= 0xd800 && n <= 0xdfff)) {
            qWarning("ChordList: symbol <%s> has code %s, which is no character; ignored", qPrintable(cs.name),
                     qPrintable(code));
            return;
        } else if (n < 0x10000) {
            cs.code = QChar(ushort(n));
            cs.value = QString(cs.code);
        } else {
            cs.code = QChar(0);
            const uint cp = uint(n);
            // For 0x1d11e the high half is 0xd800 + (0xd11e >> 10) = 0xd834 and the low half
            // 0xdc00 + 0x11e = 0xdd1e. One QChar cannot hold both, so the pair goes into the value
            // and the code stays null.
            cs.value = QString(QChar(ushort(0xd800 + ((cp - 0x10000) >> 10)))) + QChar(ushort(0xdc00 + (cp & 0x3ff)));
        }
    }
    if (cs.value.isEmpty()) {
        // With neither code nor value the symbol stands for its own name, taken before the class
        // is put in front.
        cs.value = cs.name;
    }
    // The class prefix keeps symbols of the same name from different classes apart. With the same
    // full name, the later one replaces the earlier.
    cs.name = symClass + cs.name;
    symbols.insert(cs.name, cs);
}

void ChordList::read(XmlReader& e)
{
    // Counting from the fonts already present keeps symbol indexes right when a second file is
    // read into the same list: with 2 fonts there, the first new one gets index 2.
    int fontIdx = fonts.size();
    // Off unless this input turns it on, so the setting of an earlier file does not carry over.
    _autoAdjust = false;
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == QLatin1String("font")) {
            ChordFont f;
            f.family = e.attribute("family", QStringLiteral("default"));
            if (f.family == QLatin1String("CantoJazz")) {
                f.family = QStringLiteral("CantoJazz Text");
            }
            f.mag = 1.0;
            f.fontClass = e.attribute("class");
            while (e.readNextStartElement()) {
                if (e.name() == QLatin1String("sym")) {
                    // The font is appended only after its children are read; fontIdx is already
                    // the index it will get.
                    readSymbol(e, fontIdx);
                } else if (e.name() == QLatin1String("mag")) {
                    f.mag = e.readDouble();
                } else {
                    e.unknown();
                }
            }
            // Works only for fonts that come after the autoAdjust element, since the flag is still
            // off before it. A font of class extension with mag 1.5 and emag 0.8 ends at 1.2;
            // fonts of other classes than these two keep their size.
            if (_autoAdjust) {
                if (f.fontClass == QLatin1String("extension")) {
                    f.mag *= emag;
                } else if (f.fontClass == QLatin1String("modifier")) {
                    f.mag *= mmag;
                }
            }
            fonts.append(f);
            ++fontIdx;
        } else if (tag == QLatin1String("autoAdjust")) {
            nmag = e.doubleAttribute("mag");
            nadjust = e.doubleAttribute("adjust");
            _autoAdjust = e.readBool();
        } else if (tag == QLatin1String("token")) {
            ChordToken t;
            t.read(e);
            chordTokenList.append(t);
        } else if (tag == QLatin1String("chord")) {
            const int id = e.intAttribute("id");
            // A chord with a known id is taken out and updated, so a later file can add to an
            // earlier description. Id 0 stands for no id and makes a new description with a
            // private one.
            ChordDescription cd = (id != 0 && contains(id)) ? take(id) : ChordDescription(id);
            const int keptId = cd.id;
            cd.read(e);
            // The description must carry the id it is stored under, above all a private one, which
            // the read has overwritten.
            cd.id = keptId;
            // An updated description may have a new first name; since complete appends its result,
            // the old parse has to go first.
            cd.parsedChords.clear();
            // The parser is given the list as read so far, so tokens further down the file are not
            // yet in it.
            cd.complete(nullptr, this);
            insert(keptId, cd);
        } else if (tag == QLatin1String("renderRoot")) {
            readRenderList(e.readElementText(), renderListRoot);
        } else if (tag == QLatin1String("renderFunction")) {
            readRenderList(e.readElementText(), renderListFunction);
        } else if (tag == QLatin1String("renderBase")) {
            readRenderList(e.readElementText(), renderListBase);
        } else {
            e.unknown();
        }
    }
}

// Every attribute value is escaped, so any family or symbol name survives.
void ChordList::write(XmlWriter& xml) const
{
    // The font's place in the list serves as its id, and its symbols are written inside it, which
    // is how the reader links them again.
    for (int i = 0; i < fonts.size(); ++i) {
        const ChordFont& f = fonts.at(i);
        xml.stag(QStringLiteral("font id=\"%1\" family=\"%2\"").arg(i).arg(XmlWriter::xmlString(f.family)));
        xml.tag(QStringLiteral("mag"), f.mag);
        for (const ChordSymbol& s : symbols) {
            if (s.fontIdx != i) {
                continue;
            }
            // A null code marks a symbol whose value is text or a surrogate pair, so the value is
            // written. Others are written as a hexadecimal code, with the prefix the reader needs.
            if (s.code.isNull()) {
                xml.tagE(QStringLiteral("sym name=\"%1\" value=\"%2\"")
                         .arg(XmlWriter::xmlString(s.name), XmlWriter::xmlString(s.value)));
            } else {
                xml.tagE(QStringLiteral("sym name=\"%1\" code=\"0x%2\"")
                         .arg(XmlWriter::xmlString(s.name)).arg(s.code.unicode(), 0, 16));
            }
        }
        xml.etag();
    }
    // Comes after the fonts, whose stored sizes already include the adjustment; placed before them
    // it would let a reader scale them again.
    if (_autoAdjust) {
        xml.tagE(QStringLiteral("autoAdjust mag=\"%1\" adjust=\"%2\"").arg(nmag, 0, 'g', 6).arg(nadjust, 0, 'g', 6));
    }
    for (const ChordToken& t : chordTokenList) {
        t.write(xml);
    }
    if (!renderListRoot.isEmpty()) {
        xml.tag(QStringLiteral("renderRoot"), renderListText(renderListRoot));
    }
    if (!renderListFunction.isEmpty()) {
        xml.tag(QStringLiteral("renderFunction"), renderListText(renderListFunction));
    }
    if (!renderListBase.isEmpty()) {
        xml.tag(QStringLiteral("renderBase"), renderListText(renderListBase));
    }
    for (const ChordDescription& cd : *this) {
        // Descriptions read from a file are written; generated ones only when marked for export.
        if (!cd.generated || cd.exportOk) {
            cd.write(xml);
        }
    }
}

bool ChordList::write(const QString& name) const
{
    QString path = name;
    // Only a name without a suffix gets one: "jazz" becomes "jazz.xml", while "jazz.v2" stays as
    // it is.
    if (QFileInfo(path).suffix().isEmpty()) {
        path += QStringLiteral(".xml");
    }
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        Canzo::lastError = QCoreApplication::translate("ChordList", "Open chord description\n%1\nfailed: %2")
                           .arg(f.fileName(), f.errorString());
        return false;
    }
    XmlWriter xml(nullptr, &f);
    xml.header();
    xml.stag(QStringLiteral("cantoVia version=\"3.02\""));
    write(xml);
    xml.etag();
    xml.flush();
    // Writes are buffered, so a full disk may show only when the buffer is flushed; without this
    // check a cut-off file would be reported as written.
    if (!f.flush() || f.error() != QFile::NoError) {
        Canzo::lastError = QCoreApplication::translate("ChordList", "Write chord description failed: %1").arg(f.errorString());
        return false;
    }
    return true;
}

}  // namespace Cv
