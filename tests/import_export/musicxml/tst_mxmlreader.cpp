// The passes' reader over a document's recorded tokens must answer as Qt's
// stream reader over the document itself, call for call: each case drives
// both with the same calls and compares everything a pass can ask.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QStringList>

#include "mxmlreader.h"
#include "mxmltokens.h"

using namespace Cv;

namespace tst_mxmlreader {

namespace {

// What the reader shows after a call, with what the call returned.
QString state(const MxmlReader& r, const QString& returned)
{
    QStringList attributes;
    for (const QXmlStreamAttribute& a : r.attributes()) {
        attributes << QString("%1|%2|%3|%4|%5")
                      .arg(a.qualifiedName().toString(), a.name().toString(), a.namespaceUri().toString(),
                           a.value().toString())
                      .arg(a.value().isNull());
    }
    return QString("%1 type=%2 name=%3/%4 text=%5 attrs=[%6] at=%7:%8 end=%9 err=%10/%11 '%12'")
           .arg(returned)
           .arg(int(r.tokenType()))
           .arg(r.name().toString())
           .arg(r.name().isNull())
           .arg(r.text().toString(), attributes.join(' '))
           .arg(r.lineNumber())
           .arg(r.columnNumber())
           .arg(r.atEnd())
           .arg(r.hasError())
           .arg(int(r.error()))
           .arg(r.errorString());
}

// Runs the calls of the script on the reader: n readNext, s
// readNextStartElement, k skipCurrentElement, t/i/c readElementText (error,
// include or skip child elements), r raiseError with a message, e without.
QStringList drive(MxmlReader& r, const QString& script)
{
    QStringList states;
    for (const QChar op : script) {
        QString returned;
        switch (op.toLatin1()) {
        case 'n':
            returned = QString::number(int(r.readNext()));
            break;
        case 's':
            returned = r.readNextStartElement() ? "true" : "false";
            break;
        case 'k':
            r.skipCurrentElement();
            break;
        case 't': {
            const QString text = r.readElementText();
            returned = QString("[%1]%2").arg(text).arg(text.isNull());
            break;
        }
        case 'i':
            returned = r.readElementText(QXmlStreamReader::IncludeChildElements);
            break;
        case 'c':
            returned = r.readElementText(QXmlStreamReader::SkipChildElements);
            break;
        case 'r':
            r.raiseError("refused here");
            break;
        case 'e':
            r.raiseError();
            break;
        }
        states << QString(op) + " " + state(r, returned);
    }
    return states;
}

void expectSameAsQt(const QByteArray& document, const QString& script)
{
    QBuffer buffer;
    buffer.setData(document);
    buffer.open(QIODevice::ReadOnly);
    MxmlReader live;
    live.setDevice(&buffer);
    const QStringList expected = drive(live, script);

    MxmlTokens tokens(document);
    MxmlReader replay;
    replay.setTokens(&tokens);
    const QStringList actual = drive(replay, script);
    ASSERT_EQ(actual.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(actual.at(i), expected.at(i)) << "call " << i << " of " << qPrintable(script) << " on\n"
                                                << document.left(300).constData();
    }
}

// Calls chosen by a fixed sequence, so that every kind meets every token.
QString mixedScript(int length, unsigned seed)
{
    static const char ops[] = "nnnsssskttic";
    QString script;
    for (int i = 0; i < length; ++i) {
        seed = seed * 1103515245u + 12345u;
        script += QChar(ops[(seed >> 16) % (sizeof(ops) - 1)]);
    }
    return script;
}

const QByteArray wellFormed
    = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<!DOCTYPE score-partwise PUBLIC \"-//Recordare//DTD MusicXML 4.0 Partwise//EN\" "
      "\"http://www.musicxml.org/dtds/partwise.dtd\">\n"
      "<score-partwise version=\"4.0\" xmlns:xlink=\"http://www.w3.org/1999/xlink\">\n"
      "  <!-- a comment -->\n"
      "  <work><work-title>Tom &amp; Jerry &#169;</work-title>"
      "<opus xlink:href=\"opus.xml\" xlink:type=\"simple\"/></work>\n"
      "  <credit page=\"1\"><credit-words default-x=\"\" justify=\"center\">A <![CDATA[<b>]]> text</credit-words></credit>\n"
      "  <?cantovia keep?>\n"
      "  <part id=\"P1\"><measure number=\"1\"><note><pitch><step>C</step><octave>4</octave></pitch>"
      "<duration>1</duration><type>quarter</type></note>"
      "<direction><direction-type><words>mixed <b>bold</b> words</words></direction-type></direction>"
      "</measure></part>\n"
      "</score-partwise>\n";

}  // namespace

TEST(MxmlTokenReplay, AnswersAsQtsReaderCallForCall)
{
    QByteArray big = "<score-partwise><part id=\"P1\">";
    for (int m = 1; m <= 3000; ++m) {
        big += QString("<measure number=\"%1\"><note default-x=\"%2.5\"><rest/><duration>4</duration>"
                       "<voice>1</voice><type>whole</type></note></measure>\n")
               .arg(m).arg(m % 97).toUtf8();
    }
    big += "</part></score-partwise>";

    const struct {
        const char* what;
        QByteArray document;
    } documents[] = {
        { "well formed, with a DTD, comments, entities, CDATA, namespaces and mixed text", wellFormed },
        { "cut short", wellFormed.left(wellFormed.indexOf("<duration>") + 12) },
        { "tags that do not match", "<a><b>t</c></a>" },
        { "an entity never declared", "<a><b>x &nosuch; y</b></a>" },
        { "empty", "" },
        { "text after the root", "<a/>trailing" },
        { "many tokens, over several batches", big },
    };
    const QString scripts[] = {
        QString(200, 'n'),                      // every token, then past the end
        QString(120, 's'),
        "sststststkkkkksssss",
        "ssssstnnn" + QString(40, 'i'),
        "sssscnnnn" + QString(40, 'c'),
        "ssrnnnsk",                            // a pass refusing the document
        "sssesnnt",
        mixedScript(400, 1),
        mixedScript(400, 7),
    };
    for (const auto& d : documents) {
        SCOPED_TRACE(d.what);
        for (const QString& script : scripts) {
            expectSameAsQt(d.document, script);
        }
    }
    // the long document read through to its end
    expectSameAsQt(big, QString(big.count('<') * 2 + 10, 'n'));
}

// Passes that stop early leave the reading thread to end on its own.
TEST(MxmlTokenReplay, TokensLeftUnreadAreDropped)
{
    QByteArray big = "<a>";
    for (int i = 0; i < 200000; ++i) {
        big += "<b>x</b>";
    }
    big += "</a>";
    for (int i = 0; i < 5; ++i) {
        MxmlTokens tokens(big);
        MxmlReader r;
        r.setTokens(&tokens);
        ASSERT_TRUE(r.readNextStartElement());
        ASSERT_TRUE(r.readNextStartElement());
        EXPECT_EQ(r.readElementText(), "x");
    }
}

}  // namespace tst_mxmlreader

namespace tst_mxmlreader {

// The passes often catch up with the reading thread just as it ends: the
// tokens taken then must still be the document's, whatever the timing.
TEST(MxmlTokenReplay, TokensTakenAsTheReadingEndsAreTheDocumentsOwn)
{
    const QByteArray documents[] = {
        "<a/>",
        "<a><b>x</b><b>y</b></a>",
        wellFormed,
    };
    for (const QByteArray& document : documents) {
        QBuffer buffer;
        buffer.setData(document);
        buffer.open(QIODevice::ReadOnly);
        MxmlReader live;
        live.setDevice(&buffer);
        const QString script(64, 'n');
        const QStringList expected = drive(live, script);
        for (int round = 0; round < 1000; ++round) {
            MxmlTokens tokens(document);
            MxmlReader replay;
            replay.setTokens(&tokens);
            ASSERT_EQ(drive(replay, script), expected) << "round " << round << " of " << document.constData();
        }
    }
}

}  // namespace tst_mxmlreader
