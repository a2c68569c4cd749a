// Schema validation with libxml2. The document is parsed as a stream of SAX
// events with the schema validator plugged between the parser and our own
// handlers; ours only note where each element's start tag ends, so that an
// error is placed at the element it concerns, and stop the parser at the
// first error. libxml2 loads external entities through one process-wide
// loader: ours serves resources while a schema is parsed, refuses
// everything while a document is validated, and leaves other users of the
// library to the loader it replaced.

#include "xmlschemavalidator.h"

#include <cstring>
#include <map>
#include <mutex>
#include <vector>

#include <QFile>
#include <QIODevice>
#include <QString>

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/SAX2.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlschemas.h>

#include "validatormessagehandler.h"

namespace Cv {

namespace {

enum class Loading {
    Other,      // not ours: the loader we replaced decides
    Schema,     // our schema: resources only
    Document,   // a document: nothing
};

thread_local Loading loading = Loading::Other;
xmlExternalEntityLoader replacedLoader = nullptr;

// The contents of a resource given as "qrc:///path"; null when there is none.
const QByteArray* resource(const char* url)
{
    static std::mutex mutex;
    static std::map<QString, QByteArray> cache;
    const QString u = QString::fromUtf8(url);
    if (!u.startsWith("qrc:///")) {
        return nullptr;
    }
    const QString path = ":/" + u.mid(7);
    std::lock_guard<std::mutex> guard(mutex);
    auto it = cache.find(path);
    if (it == cache.end()) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            return nullptr;
        }
        it = cache.emplace(path, f.readAll()).first;
    }
    return &it->second;
}

xmlParserInputPtr entityLoader(const char* url, const char* id, xmlParserCtxtPtr ctxt)
{
    switch (loading) {
    case Loading::Other:
        return replacedLoader ? replacedLoader(url, id, ctxt) : nullptr;
    case Loading::Document:
        return nullptr;
    case Loading::Schema:
        break;
    }
    const QByteArray* data = url ? resource(url) : nullptr;
    if (!data) {
        return nullptr;
    }
    xmlParserInputPtr input = xmlNewStringInputStream(ctxt, reinterpret_cast<const xmlChar*>(data->constData()));
    if (input) {
        input->filename = reinterpret_cast<const char*>(xmlStrdup(reinterpret_cast<const xmlChar*>(url)));
    }
    return input;
}

void setUpLibxml()
{
    static std::once_flag once;
    std::call_once(once, [] {
        xmlInitParser();
        replacedLoader = xmlGetExternalEntityLoader();
        xmlSetExternalEntityLoader(entityLoader);
    });
}

class LoadingScope
{
public:
    explicit LoadingScope(Loading l) : saved(loading) { loading = l; }
    ~LoadingScope() { loading = saved; }
    LoadingScope(const LoadingScope&) = delete;
    LoadingScope& operator=(const LoadingScope&) = delete;

private:
    Loading saved;
};

void ignoreError(void*, xmlErrorPtr) {}
void ignoreMessage(void*, const char*, ...) {}

// Where an element's start tag ends: the column of its '>'.
struct TagEnd {
    int line;
    int column;
};

// The state of one validation, reached from the parser's _private.
struct Run {
    xmlParserCtxtPtr ctxt = nullptr;
    ValidatorMessageHandler* handler = nullptr;
    std::vector<TagEnd> open;
    TagEnd ended { 0, 0 };
    bool afterEnd = false;
    bool failed = false;
};

Run* runOf(void* ctx)
{
    return static_cast<Run*>(static_cast<xmlParserCtxtPtr>(ctx)->_private);
}

// The parser stands after the attributes of a start tag, at its "/>" or ">".
TagEnd tagEnd(xmlParserCtxtPtr ctxt)
{
    TagEnd t { ctxt->input->line, ctxt->input->col };
    const xmlChar* p = ctxt->input->cur;
    const xmlChar* end = ctxt->input->end;
    for (int n = 0; p && p < end && n < 64 && *p != '>'; ++p, ++n) {
        if (*p != '/' && *p != ' ' && *p != '\t' && *p != '\r') {
            return TagEnd { ctxt->input->line, ctxt->input->col };
        }
        ++t.column;
    }
    return t;
}

void startElement(void* ctx, const xmlChar*, const xmlChar*, const xmlChar*, int, const xmlChar**, int, int,
                  const xmlChar**)
{
    Run* run = runOf(ctx);
    run->open.push_back(tagEnd(run->ctxt));
    run->afterEnd = false;
}

void endElement(void* ctx, const xmlChar*, const xmlChar*, const xmlChar*)
{
    Run* run = runOf(ctx);
    if (!run->open.empty()) {
        run->ended = run->open.back();
        run->open.pop_back();
    }
    run->afterEnd = true;
}

void characters(void* ctx, const xmlChar*, int)
{
    runOf(ctx)->afterEnd = false;
}

void report(Run* run, xmlErrorPtr error, bool atElement)
{
    if (error->level == XML_ERR_WARNING) {
        return;
    }
    if (run->failed) {
        return;
    }
    run->failed = true;
    int line = error->line;
    int column = error->int2;
    if (atElement) {
        if (run->afterEnd) {
            line = run->ended.line;
            column = run->ended.column;
        } else if (!run->open.empty()) {
            line = run->open.back().line;
            column = run->open.back().column;
        }
    }
    QString text = QString::fromUtf8(error->message ? error->message : "");
    while (text.endsWith('\n')) {
        text.chop(1);
    }
    // one line per message: line breaks of a quoted value become spaces
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    run->handler->addMessage(QtFatalMsg, line, column, text);
    // the first error decides
    xmlStopParser(run->ctxt);
}

void validityError(void* data, xmlErrorPtr error)
{
    report(static_cast<Run*>(data), error, true);
}

void parseError(void* ctx, xmlErrorPtr error)
{
    report(runOf(ctx), error, false);
}

int readDevice(void* context, char* buffer, int len)
{
    const qint64 n = static_cast<QIODevice*>(context)->read(buffer, len);
    return n < 0 ? -1 : int(n);
}

int closeDevice(void*)
{
    return 0;
}

}  // namespace

XmlSchemaValidator::XmlSchemaValidator(const QByteArray& schema)
{
    setUpLibxml();
    const LoadingScope scope(Loading::Schema);
    xmlSchemaParserCtxtPtr pctxt = xmlSchemaNewMemParserCtxt(schema.constData(), schema.size());
    if (!pctxt) {
        return;
    }
    xmlSchemaSetParserStructuredErrors(pctxt, ignoreError, nullptr);
    _schema = xmlSchemaParse(pctxt);
    xmlSchemaFreeParserCtxt(pctxt);
}

XmlSchemaValidator::~XmlSchemaValidator()
{
    if (_schema) {
        xmlSchemaFree(static_cast<xmlSchemaPtr>(_schema));
    }
}

bool XmlSchemaValidator::validate(QIODevice* dev, ValidatorMessageHandler* handler) const
{
    if (!_schema) {
        return false;
    }
    const LoadingScope scope(Loading::Document);
    xmlSchemaValidCtxtPtr vctxt = xmlSchemaNewValidCtxt(static_cast<xmlSchemaPtr>(_schema));
    if (!vctxt) {
        return false;
    }
    Run run;
    run.handler = handler;
    xmlSchemaSetValidStructuredErrors(vctxt, validityError, &run);

    // The library's own handlers keep the document's entity declarations;
    // ours replace those that would build a tree.
    xmlSAXHandler sax;
    std::memset(&sax, 0, sizeof(sax));
    xmlSAXVersion(&sax, 2);
    sax.startElementNs = startElement;
    sax.endElementNs = endElement;
    sax.characters = characters;
    sax.cdataBlock = characters;
    sax.ignorableWhitespace = characters;
    sax.reference = nullptr;
    sax.comment = nullptr;
    sax.processingInstruction = nullptr;
    sax.startElement = nullptr;
    sax.endElement = nullptr;
    sax.serror = parseError;
    sax.warning = ignoreMessage;
    sax.error = ignoreMessage;
    sax.fatalError = ignoreMessage;

    xmlParserCtxtPtr ctxt = xmlCreateIOParserCtxt(&sax, nullptr, readDevice, closeDevice, dev, XML_CHAR_ENCODING_NONE);
    if (!ctxt) {
        xmlSchemaFreeValidCtxt(vctxt);
        return false;
    }
    run.ctxt = ctxt;
    ctxt->_private = &run;
    xmlCtxtUseOptions(ctxt, XML_PARSE_NOENT | XML_PARSE_NONET);

    // what the library would print goes nowhere
    const xmlGenericErrorFunc genericError = xmlGenericError;
    void* const genericContext = xmlGenericErrorContext;
    xmlSetGenericErrorFunc(nullptr, ignoreMessage);
    xmlSchemaSAXPlugPtr plug = xmlSchemaSAXPlug(vctxt, &ctxt->sax, &ctxt->userData);
    bool valid = false;
    if (plug) {
        const int parsed = xmlParseDocument(ctxt);
        valid = parsed == 0 && ctxt->wellFormed && !run.failed && xmlSchemaIsValid(vctxt) == 1;
        xmlSchemaSAXUnplug(plug);
    }
    xmlSetGenericErrorFunc(genericContext, genericError);
    if (!valid && !run.failed) {
        if (xmlErrorPtr last = xmlCtxtGetLastError(ctxt)) {
            report(&run, last, false);
        }
    }
    if (ctxt->myDoc) {
        xmlFreeDoc(ctxt->myDoc);
        ctxt->myDoc = nullptr;
    }
    xmlFreeParserCtxt(ctxt);
    xmlSchemaFreeValidCtxt(vctxt);
    return valid;
}

}  // namespace Cv
