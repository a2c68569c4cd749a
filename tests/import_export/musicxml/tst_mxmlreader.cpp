// The passes' reader over a document's recorded tokens must answer as Qt's
// stream reader over the document itself, call for call: each case drives
// both with the same calls and compares everything a pass can ask.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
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

namespace tst_mxmlreader {

namespace {

// Every token of the document, then a few calls past its end.
QString readThrough(const QByteArray& document)
{
    return QString(document.count('<') * 2 + 8, 'n');
}

}  // namespace

// Most documents are tokenized straight from their bytes, the rest by Qt's
// reader from where that stops: the tokens must be Qt's whichever way they
// were made, texts, attributes, positions and errors alike. Every XML file
// of the shared folders, documents at the edges of what the bytes are read
// for, and damaged copies of a real file.
TEST(MxmlTokenReplay, TokensMadeFromTheBytesAreQtsOwn)
{
    QStringList files;
    for (const char* folder : { "musicxml/testsuite", "cases/musicxml", "hostile" }) {
        QDirIterator it(QString(SHARED_DIR) + "/" + folder, { "*.xml", "*.musicxml" }, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            files << it.next();
        }
    }
    ASSERT_GT(files.size(), 150);
    files.sort();
    for (const QString& path : files) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(path);
        const QByteArray document = f.readAll();
        SCOPED_TRACE(qPrintable(path));
        expectSameAsQt(document, readThrough(document));
        expectSameAsQt(document, mixedScript(300, 3));
    }

    const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    const struct {
        const char* what;
        QByteArray document;
    } edges[] = {
        { "a byte order mark", "\xef\xbb\xbf" + head + "<a>x</a>" },
        { "line ends of every kind", head + "<a>\r\n<b>1\r2</b>\r<c>3\n</c>\r\n</a>\r" },
        { "columns after characters of two, three and four bytes",
          head + "<a>\xc3\xa9<b>\xe2\x99\xaf</b><c>\xf0\x9d\x84\x9e</c><d t=\"\xc3\xa9\"/></a>" },
        { "references in texts and values",
          head + "<a t=\"&lt;&#65;&#x1D11E;&quot;\">&amp;&apos;&#233;&#x266F;&gt;</a>" },
        { "white space in values", head + "<a t=\"1\t2\n3\r\n4\r5\"/>" },
        { "a reference to no character", head + "<a>&#0;</a>" },
        { "a reference too long", head + "<a>&#0000000000065;</a>" },
        { "an undeclared entity", head + "<a>&nbsp;</a>" },
        { "an ampersand alone", head + "<a>a & b</a>" },
        { "a CDATA end in text", head + "<a>x ]]> y</a>" },
        { "an attribute twice", head + "<a t=\"1\" t=\"2\"/>" },
        { "a '<' in a value", head + "<a t=\"<\"/>" },
        { "namespaces midway", head + "<a><b/><c xmlns:x=\"u\" x:y=\"1\">t</c><x:d/></a>" },
        { "a prefix never declared", head + "<a><x:b/></a>" },
        { "a name starting xml", head + "<a><xmlthing/><b xmlns=\"u\"/></a>" },
        { "a comment with two dashes", head + "<a><!-- x -- y --></a>" },
        { "comments and a document type before the root, a comment after",
          head + "<!-- 1 -->\n<!DOCTYPE a SYSTEM \"a.dtd\">\n<!--2--><a/>\n<!-- 3 -->\n" },
        { "a document type with an internal subset", head + "<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>" },
        { "a document type of another name", head + "<!DOCTYPE b><a/>" },
        { "a public identifier of odd characters",
          head + "<!DOCTYPE a PUBLIC \"-//A B//DTD (x) 1.0//EN\" \"http://e.org/a.dtd?q=1#f\"><a/>" },
        { "a second document type", head + "<!DOCTYPE a><!DOCTYPE a><a/>" },
        { "another encoding", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xe9</a>" },
        { "the encoding in lower case, standalone", "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?><a/>" },
        { "version 1.1", "<?xml version=\"1.1\"?><a/>" },
        { "no declaration", "<a>x</a>" },
        { "bytes that are no UTF-8", head + "<a>\xc3(</a>" },
        { "an overlong form", head + "<a>\xc0\xaf</a>" },
        { "a control character", head + "<a>\x01</a>" },
        { "a non-character", head + "<a>\xef\xbf\xbe</a>" },
        { "a processing instruction", head + "<a><?p x?></a>" },
        { "CDATA", head + "<a><![CDATA[<x>]]></a>" },
        { "a tag that does not close", head + "<a><b></a>" },
        { "an end tag with spaces", head + "<a><b>x</b  ></a >" },
        { "a start tag cut short", head + "<a><b t=\"1\"" },
        { "text after the root", head + "<a/>x" },
        { "two roots", head + "<a/><b/>" },
        { "nothing after the declaration", head },
        { "an empty value and single quotes", head + "<a t='' u='x\"y'/>" },
        { "names with digits, dots and dashes", head + "<a-b.c1 d-e.f2=\"1\"><_g/></a-b.c1>" },
    };
    for (const auto& e : edges) {
        SCOPED_TRACE(e.what);
        expectSameAsQt(e.document, readThrough(e.document));
        expectSameAsQt(e.document, mixedScript(200, 5));
    }

    // a real file cut and spoiled at many places
    QFile f(QString(SHARED_DIR) + "/musicxml/testsuite/41a-MultiParts-Partorder.xml");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray real = f.readAll();
    const char spoilers[] = { '<', '>', '&', '\r', '"', ':', '\xc3', '\0' };
    for (int at = 0, k = 0; at < real.size(); at += 89, ++k) {
        SCOPED_TRACE(at);
        expectSameAsQt(real.left(at), readThrough(real));
        QByteArray spoiled = real;
        spoiled[at] = spoilers[k % sizeof(spoilers)];
        expectSameAsQt(spoiled, readThrough(spoiled));
    }
}

}  // namespace tst_mxmlreader
