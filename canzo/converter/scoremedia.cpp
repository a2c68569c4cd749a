// The batch JSON documents: a score's metadata, its renderings, its MP3
// and a transposed copy, each as one object of base64 values.

#include <functional>

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryFile>
#include <QtGlobal>

#include "file/scorefiles.h"
#include "core/canzo.h"
#include "customjsonwriter.h"
#include "exportmusicxml.h"
#include "model/masterscore.h"
#include "edit/transpose.h"

namespace Cv {

namespace {

// The compact form has no line breaks or indentation. Callers add it with isJson set, so it lands
// as a nested object and not as a quoted string.
QByteArray compactJson(const QJsonObject& o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// A buffer open for reading and writing, for one export to fill.
struct MediaBuffer {
    // QBuffer fills its own internal array here, so data() gives everything written, wherever the
    // export left the position.
    MediaBuffer() { buffer.open(QIODevice::ReadWrite); }
    QBuffer buffer;
};

// The pages one by one as a JSON array of base64 values; false when a page
// was not made.
bool addPageArray(CustomJsonWriter& json, const char* key, int pages,
                  const std::function<bool(QIODevice*, int)>& writePage)
{
    json.addKey(key);
    json.addRaw(" [");
    bool rv = true;
    for (int i = 0; i < pages; ++i) {
        MediaBuffer b;
        // The page is made before rv is looked at, so one failed page does not stop the later
        // ones. Its value is still added, perhaps empty, which keeps element i of the array
        // matched to page i.
        rv = writePage(&b.buffer, i) && rv;
        // With 3 pages, values 0 and 1 are followed by a comma and value 2 is not; with no pages
        // the loop is skipped and the array stays empty.
        json.addValue(b.buffer.data().toBase64(), i == pages - 1);
    }
    // The comma is fixed, so the caller must write another key after this array.
    json.addRaw("],\n");
    return rv;
}

// A position document as a base64 value; false when it is empty or cut.
bool addPositions(ScoreFiles* files, CustomJsonWriter& json, const char* key, Score* score, bool segments)
{
    MediaBuffer b;
    const bool rv = files->savePositions(score, &b.buffer, segments) && !b.buffer.data().isEmpty();
    // Key and value are written even when the export failed, so the document stays well formed and
    // only the result tells of the failure.
    json.addKey(key);
    json.addValue(b.buffer.data().toBase64());
    return rv;
}

// The defaults of targetKey and interval lie outside the ranges that parseTransposeOptions()
// accepts, so an option left out can be told from a real 0.
struct TransposeOptions {
    TransposeMode mode = TransposeMode::TO_KEY;
    TransposeDirection direction = TransposeDirection::UP;
    int targetKey = -8;
    int interval = -1;
    bool keySignatures = false;
    bool chordNames = false;
    bool doubleSharpsFlats = false;
};

// The options of a transposition job; false, with the reason logged, at
// the first one that is wrong.
bool parseTransposeOptions(const QString& text, TransposeOptions& o)
{
    // Text that does not parse gives a null document, which is no object either, so malformed JSON
    // and a top-level array both end at this check.
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
    if (!doc.isObject()) {
        qCritical("Transpose options JSON is not an object: %s", qUtf8Printable(text));
        return false;
    }
    const QJsonObject options = doc.object();
    const QString mode = options["mode"].toString();
    if (mode == "by_key" || mode == "to_key") {
        o.mode = TransposeMode::TO_KEY;
    } else if (mode == "by_interval") {
        o.mode = TransposeMode::BY_INTERVAL;
    } else if (mode == "diatonically") {
        o.mode = TransposeMode::DIATONICALLY;
    } else {
        qCritical("Transpose: invalid \"mode\" option: %s", qUtf8Printable(mode));
        return false;
    }
    const QString direction = options["direction"].toString();
    if (direction == "up") {
        o.direction = TransposeDirection::UP;
    } else if (direction == "down") {
        o.direction = TransposeDirection::DOWN;
    } else if (direction == "closest") {
        o.direction = TransposeDirection::CLOSEST;
    } else {
        qCritical("Transpose: invalid \"direction\" option: %s", qUtf8Printable(direction));
        return false;
    }
    // toInt() falls back to -8 when the value is missing, a string or not whole. With mode
    // "to_key", a targetKey of "2" or 2.5 thus becomes -8 and is refused below, while -7 to 7
    // pass.
    o.targetKey = options["targetKey"].toInt(-8);
    if (o.mode == TransposeMode::TO_KEY && (o.targetKey < -7 || o.targetKey > 7)) {
        qCritical("Transpose: invalid targetKey: %d", o.targetKey);
        return false;
    }
    // Only the number that goes with the mode is checked: by key, an interval of -1 passes
    // through; in the other two modes it must be 0 to 25.
    o.interval = options["transposeInterval"].toInt(-1);
    if (o.mode != TransposeMode::TO_KEY && (o.interval < 0 || o.interval > 25)) {
        qCritical("Transpose: invalid transposeInterval: %d", o.interval);
        return false;
    }
    // toBool() converts nothing: the string "true" or the number 1 counts as false here.
    o.keySignatures = options["transposeKeySignatures"].toBool(false);
    o.chordNames = options["transposeChordNames"].toBool(false);
    o.doubleSharpsFlats = options["useDoubleSharpsFlats"].toBool(false);
    return true;
}

// The score as a compressed score file in a temporary file of the working
// folder, as base64; empty when it could not be made.
QByteArray transposedCvcz(Score* score)
{
    // The X's are replaced to make the name unique, and the file is removed when tmp goes out of
    // scope, on the early returns too.
    QTemporaryFile tmp(QDir::current().filePath(QString("%1_transposed.XXXXXX.cvcz").arg(score->title())));
    if (!tmp.open()) {
        return QByteArray();
    }
    // completeBaseName() cuts only the last suffix: "Song_transposed.a1B2c3.cvcz" gives the entry
    // "Song_transposed.a1B2c3.cvcx".
    const QString entryName = QFileInfo(tmp.fileName()).completeBaseName() + ".cvcx";
    if (!score->saveCompressedFile(&tmp, entryName, false, true) || !tmp.flush()) {
        return QByteArray();
    }
    // QTemporaryFile keeps its name after close(), so the second open() takes the same file again,
    // now read from its start.
    tmp.close();
    if (!tmp.open()) {
        return QByteArray();
    }
    const QByteArray data = tmp.readAll();
    return data.isEmpty() ? QByteArray() : data.toBase64();
}

}  // namespace

bool ScoreFiles::exportScoreMetadata(const QString& inPath, const QString& outPath)
{
    MasterScore* score = readScore(inPath);
    if (!score) {
        return false;
    }
    switchScoreToPageMode(score);
    CustomJsonWriter json(outPath);
    json.addKey("metadata");
    json.addValue(compactJson(saveMetadataJSON(score)), true, true);
    // close() gives the result of all the writes above; the destructor would also end the file,
    // but its result would be lost.
    const bool rv = json.close();
    delete score;
    return rv;
}

bool ScoreFiles::exportMp3AsJSON(const QString& inPath, const QString& outPath)
{
    MasterScore* score = readScore(inPath);
    if (!score) {
        return false;
    }
    CustomJsonWriter json(outPath);
    json.addKey("mp3");
    MediaBuffer b;
    bool wasCanceled = false;
    // An encoder that reports success but leaves no bytes counts as failed. The "mp3" key then
    // still gets its value, and the file is completed.
    const bool encoded = saveMp3(score, &b.buffer, wasCanceled) && !b.buffer.data().isEmpty();
    json.addValue(b.buffer.data().toBase64(), true);
    const bool rv = json.close() && encoded;
    delete score;
    return rv;
}

bool ScoreFiles::exportAllMediaFiles(const QString& inPath, const QString& highlightConfigPath,
                                   const QString& outPath)
{
    MasterScore* score = readScore(inPath);
    if (!score) {
        return false;
    }
    switchScoreToPageMode(score);
    CustomJsonWriter json(outPath);
    // Counted once, after the switch to page mode, so that both page arrays have the same length.
    const int pages = score->npages();
    bool rv = addPageArray(json, "pngs", pages, [this, score](QIODevice* d, int i) {
        return savePng(score, d, i, true);
    });
    // The call stands left of && so that it runs even after an earlier failure; the other way
    // round, its key would be missing from the document.
    rv = addPageArray(json, "svgs", pages, [this, score, &highlightConfigPath](QIODevice* d, int i) {
        return saveSvg(score, d, i, true, readNotesColors(highlightConfigPath));
    }) && rv;
    rv = addPositions(this, json, "sposXML", score, true) && rv;
    rv = addPositions(this, json, "mposXML", score, false) && rv;
    const QByteArray pdf = exportPdfAsJSON(score);
    if (pdf.isEmpty()) {
        qCritical("Cannot write the PDF: %s", qUtf8Printable(Canzo::lastError));
        rv = false;
    }
    json.addKey("pdf");
    // Added as returned, without toBase64() as for the other exports, so exportPdfAsJSON() must
    // give text that needs no escaping.
    json.addValue(pdf);
    MediaBuffer midi;
    rv = saveMidi(score, &midi.buffer) && rv;
    json.addKey("midi");
    json.addValue(midi.buffer.data().toBase64());
    MediaBuffer mxl;
    if (!saveMxl(score, &mxl.buffer)) {
        qCritical("Cannot write compressed MusicXML: %s", qUtf8Printable(Canzo::lastError));
        rv = false;
    }
    json.addKey("mxml");
    json.addValue(mxl.buffer.data().toBase64());
    json.addKey("metadata");
    json.addValue(compactJson(saveMetadataJSON(score)), true, true);
    rv = json.close() && rv;
    delete score;
    return rv;
}

bool ScoreFiles::exportTransposedScoreToJSON(const QString& inPath, const QString& optionsJson,
                                           const QString& outPath)
{
    // The options are checked before the score is read, so a wrong one costs no loading and leaves
    // outPath untouched.
    TransposeOptions o;
    if (!parseTransposeOptions(optionsJson, o)) {
        return false;
    }
    MasterScore* score = readScore(inPath);
    if (!score) {
        return false;
    }
    switchScoreToPageMode(score);
    // transpose() is handed no range, so the whole score is selected first.
    score->cmdSelectAll();
    score->startCmd();
    if (!score->transpose(o.mode, o.direction, Key(o.targetKey), o.interval, o.keySignatures, o.chordNames,
                          o.doubleSharpsFlats)) {
        qCritical("Transposition failed");
        // Each way out after startCmd() must end the command; true is passed on failure, false on
        // success. The writer is not yet made here, so no output file appears.
        score->endCmd(true);
        delete score;
        return false;
    }
    score->endCmd(false);

    CustomJsonWriter json(outPath);
    json.addKey("cvcz");
    const QByteArray cvcz = transposedCvcz(score);
    if (cvcz.isEmpty()) {
        qCritical("Transpose: adding cvcz failed");
    }
    // An empty value is still written and the PDF still tried, so the file has both keys whatever
    // fails.
    json.addValue(cvcz);
    const QByteArray pdf = exportPdfAsJSON(score);
    if (pdf.isEmpty()) {
        qCritical("Cannot write the PDF: %s", qUtf8Printable(Canzo::lastError));
    }
    json.addKey("pdf");
    json.addValue(pdf, true);
    // close() comes first so that it runs whichever of the two values is empty.
    const bool rv = json.close() && !cvcz.isEmpty() && !pdf.isEmpty();
    delete score;
    return rv;
}

}  // namespace Cv
