// MusicXML chord symbols and fretboard diagrams.

#include "exportmusicxml.h"
#include "exportsupport.h"

#include "marks/fretdiagram.h"
#include "text/harmony.h"
#include "musicxmlsupport.h"
#include "notes/pitchspelling.h"

namespace Cv {

namespace {

int harmonyTpcAlter(int tpc) { return (tpc + 8) / 7 - 3; }

// The number formed by the leading digits of s; 0 when it has none.
int harmonyLeadingNumber(const QString& s)
{
    int i = 0;
    while (i < s.size() && s.at(i).isDigit()) {
        ++i;
    }
    return s.left(i).toInt();
}

// ` text=""` for an added degree that a suspended kind's text already
// names (sus9 with add9, sus9 with add7 ...), so readers do not print it twice.
QString hiddenDegreeAttribute(const QString& kind, const QString& kindText, const QString& degree)
{
    if (!kind.startsWith("suspended") || !degree.startsWith("add") || degree.size() < 4 || !degree.at(3).isDigit()
        || kindText.isEmpty() || !kindText.at(0).isDigit()) {
        return QString();
    }
    const int n = degree.mid(3).toInt();
    const int k = harmonyLeadingNumber(kindText);
    return (k >= n && n % 2 == 1 && k % 2 == 1) ? QString(" text=\"\"") : QString();
}

void writeHarmonyDegree(XmlWriter& xml, const QString& kind, const QString& kindText, const QString& d)
{
    const QString hidden = hiddenDegreeAttribute(kind, kindText, d);
    int alter = 0;
    int start = 3;
    if (d.size() > 3 && d.at(3) == '#') {
        alter = 1;
        start = 4;
    } else if (d.size() > 3 && d.at(3) == 'b') {
        alter = -1;
        start = 4;
    }
    xml.stag("degree");
    xml.tag("degree-value" + hidden, d.mid(start));
    xml.tag("degree-alter", alter);
    if (d.startsWith("add")) {
        xml.tag("degree-type" + hidden, QString("add"));
    } else if (d.startsWith("sub")) {
        xml.tag("degree-type", QString("subtract"));
    } else if (d.startsWith("alt")) {
        xml.tag("degree-type", QString("alter"));
    }
    xml.etag();
}

}  // namespace

void ExportMusicXml::harmony(const Harmony* h, const FretDiagram* fd, int offset)
{
    const QString printFrame = h->hasFrame() ? "yes" : "no";
    const int rootTpc = h->rootTpc();
    if (!tpcIsValid(rootTpc)) {
        _xml.stag(QString("harmony print-frame=\"%1\"").arg(printFrame));
        const QString nameText = XmlWriter::xmlString(h->extensionName());
        switch (h->harmonyType()) {
        case HarmonyType::ROMAN:
            _xml.tag("function", h->extensionName());
            _xml.tag("kind text=\"\"", QString("none"));
            break;
        case HarmonyType::NASHVILLE:
            _xml.tag("function", h->function());
            _xml.tag(QString("kind text=\"%1\"").arg(nameText), QString("none"));
            break;
        case HarmonyType::STANDARD:
            _xml.stag("root");
            _xml.tag("root-step text=\"\"", QString("C"));
            _xml.etag();
            _xml.tag(QString("kind text=\"%1\"").arg(nameText), QString("none"));
            break;
        }
        _xml.etag();
        return;
    }

    _xml.stag(QString("harmony print-frame=\"%1\"").arg(printFrame) + colorAttribute(h));
    _xml.stag("root");
    _xml.tag("root-step", tpc2stepName(rootTpc));
    const int rootAlter = harmonyTpcAlter(rootTpc);
    if (rootAlter) {
        _xml.tag("root-alter", rootAlter);
    }
    _xml.etag();

    // the kind read from a file where the chord description gives another
    // (no description gives Neapolitan, pedal ...); one outside MusicXML's
    // list is written as "other" with its text
    QString kind = h->xmlKind();
    QString kindText = h->musicXmlText();
    QStringList degrees = h->xmlDegrees();
    const QString sourceKind = h->xmlSourceKind();
    if (!sourceKind.isEmpty() && sourceKind != kind) {
        kind = sourceKind;
        kindText.clear();
        degrees.clear();
        for (const HDegree& d : h->degreeList()) {
            degrees += d.text();
        }
    }
    if (!sourceKind.isEmpty() && !h->xmlSourceText().isEmpty()) {
        kindText = h->xmlSourceText();
    }
    const bool other = !kind.isEmpty() && (mxmlHarmonyKind(kind).isEmpty() || kind == QLatin1String("other"));
    if (other && sourceKind.isEmpty() && !h->extensionName().isEmpty()) {
        // a chord of the score's own of no kind is all its text: the parser's
        // text is only the part of it that it understood
        kindText = h->extensionName();
        degrees.clear();
    }
    if (!kind.isEmpty() && mxmlHarmonyKind(kind).isEmpty()) {
        if (kindText.isEmpty()) {
            kindText = h->extensionName().isEmpty() ? kind : h->extensionName();
        }
        kind = "other";
    } else if (!kind.isEmpty()) {
        kind = mxmlHarmonyKind(kind);
    }
    if (!kind.isEmpty()) {
        QString tag = "kind";
        if (!kindText.isEmpty()) {
            tag += QString(" text=\"%1\"").arg(XmlWriter::xmlString(kindText));
        }
        if (h->xmlSymbols() == "yes") {
            tag += " use-symbols=\"yes\"";
        }
        if (h->xmlParens() == "yes") {
            tag += " parentheses-degrees=\"yes\"";
        }
        _xml.tag(tag, kind);
    } else if (h->extensionName().isEmpty()) {
        _xml.tag("kind", QString("other"));
    } else {
        _xml.tag(QString("kind text=\"%1\"").arg(XmlWriter::xmlString(h->extensionName())), QString("other"));
    }

    // the schema wants the bass before the degrees and the frame before the offset
    const int bassTpc = h->bassTpc();
    if (tpcIsValid(bassTpc)) {
        _xml.stag("bass");
        _xml.tag("bass-step", tpc2stepName(bassTpc));
        const int bassAlter = harmonyTpcAlter(bassTpc);
        if (bassAlter) {
            _xml.tag("bass-alter", bassAlter);
        }
        _xml.etag();
    }
    if (!kind.isEmpty()) {
        for (const QString& d : degrees) {
            writeHarmonyDegree(_xml, kind, kindText, d);
        }
    }
    if (fd) {
        fd->writeMusicXML(_xml);
    }
    if (offset > 0) {
        _xml.tag("offset", offset);
    }
    _xml.etag();
}

}  // namespace Cv
