/*
 * Reads a chord description file into a map by id and keeps each child of its root element as XML
 * text for writing back. The read that takes a name finds the file and passes its cantoVia element
 * to the read that takes a reader, which rebuilds the text of each child and gives the chord
 * elements to readChord. Writing uses the stored texts alone, so a change to the map does not
 * reach the file.
 */
#include "chordlist.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include "canzo.h"
#include "xmlreader.h"
#include "xmlwriter.h"

namespace Cv {

void ChordList::unload()
{
    clear();
    _elements.clear();
    _autoAdjust = false;
    _loaded = false;
}

void ChordList::configureAutoAdjust(double emag_, double eadjust_, double mmag_, double madjust_)
{
    emag = emag_;
    eadjust = eadjust_;
    mmag = mmag_;
    madjust = madjust_;
}

// A relative name is looked up in the styles folder of the shared data; a file
// that does not exist there is replaced by the standard chord descriptions.
bool ChordList::read(const QString& name)
{
    QString path = QFileInfo(name).isAbsolute() ? name : QString("%1styles/%2").arg(Canzo::_globalShare, name);
    if (!QFileInfo::exists(path))
        path = QString("%1styles/%2").arg(Canzo::_globalShare, "chords_std.xml");
    // An empty name is refused here because the path made from it would be the styles folder
    // itself or the standard file.
    if (name.isEmpty())
        return false;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        Canzo::lastError = QObject::tr("Cannot open chord description:\n%1\n%2").arg(f.fileName(), f.errorString());
        return false;
    }
    XmlReader e(&f, path);
    while (e.readNextStartElement()) {
        if (e.name() == "cantoVia") {
            read(e);
            return true;
        }
    }
    return false;
}

static QString startTag(const XmlReader& e)
{
    QString s = "<" + e.name().toString();
    // The reader hands out attribute values unescaped, so quotes, ampersands and angle brackets
    // are escaped again. The two-argument arg fills both places in one pass, so a %1 inside a
    // value stays as it is.
    for (const QXmlStreamAttribute& a : e.attributes())
        s += QString(" %1=\"%2\"").arg(a.qualifiedName().toString(), a.value().toString().toHtmlEscaped());
    return s + ">";
}

void ChordList::read(XmlReader& e)
{
    _autoAdjust = false;
    while (e.readNextStartElement()) {
        const QString tag = e.name().toString();
        if (tag == "autoAdjust") {
            nmag = e.doubleAttribute("mag");
            nadjust = e.doubleAttribute("adjust");
        }
        // The name and attributes are taken before readXml moves the reader on through the
        // content.
        const QString start = startTag(e);
        const QString element = start + e.readXml() + "</" + tag + ">";
        _elements.append(element);
        if (tag == "chord")
            readChord(element);
        else if (tag == "renderRoot")
            _loaded = true;
        else if (tag == "autoAdjust") {
            QXmlStreamReader r(element);
            r.readNextStartElement();
            const QString t = r.readElementText();
            // An element without text counts as on, and so does 1; 0 or text that is not a number
            // counts as off.
            _autoAdjust = t.isEmpty() || t.toInt() != 0;
        }
    }
}

// Takes id, names, MusicXML kind, degrees, voicing and render list of a chord element;
// names and degrees of a later element with the same id go before and after the earlier ones.
void ChordList::readChord(const QString& element)
{
    static int privateId = -1000;
    QXmlStreamReader r(element);
    r.readNextStartElement();
    int id = r.attributes().value("id").toInt();
    if (id == 0 || !contains(id)) {
        // A missing id reads as 0. Such a chord gets a fresh negative id, -1001 for the first; the
        // counter is static, so all lists share it.
        if (id == 0)
            id = --privateId;
        ChordDescription d;
        d.id = id;
        insert(id, d);
    }
    ChordDescription& d = (*this)[id];
    // Counts the names of this element so that they keep their order: with a and b already there,
    // x and y give x, y, a, b.
    int k = 0;
    while (r.readNextStartElement()) {
        const auto tag = r.name();
        const QString text = r.readElementText(QXmlStreamReader::IncludeChildElements);
        if (tag == QLatin1String("name"))
            d.names.insert(k++, text);
        else if (tag == QLatin1String("xml"))
            d.xmlKind = text;
        else if (tag == QLatin1String("degree"))
            d.xmlDegrees.append(text);
        else if (tag == QLatin1String("voicing"))
            d.voicing = text;
        else if (tag == QLatin1String("render"))
            d.renderList = text;
    }
}

void ChordList::write(XmlWriter& xml) const
{
    for (const QString& s : _elements) {
        xml.putLevel();
        xml << s << "\n";
    }
}

}  // namespace Cv
