// The part scores of one score file as one JSON document: every part as a
// compressed score file, or the score and every part as PDF.

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryFile>

#include "appglobals.h"
#include "batch.h"
#include "file/scorefiles.h"
#include "model/excerpt.h"
#include "model/masterscore.h"
#include "undo/partcommands.h"

namespace Cv {

namespace {

// The score of inPath read, styled and in page mode, with its part scores;
// null when it cannot be read.
MasterScore* readScoreWithParts(ScoreFiles* files, const QString& inPath)
{
    // The caller owns the returned score and must delete it; both exporters below do so after
    // their last use of its parts.
    MasterScore* score = files->readScore(inPath);
    if (!score) {
        return nullptr;
    }
    // A style file that is set but cannot be opened is passed over silently: the score then keeps
    // the style it was read with and the export goes on.
    if (!styleFile.isEmpty()) {
        QFile f(styleFile);
        if (f.open(QIODevice::ReadOnly)) {
            score->style().load(&f);
        }
    }
    score->setLayoutMode(LayoutMode::PAGE);
    // Comes after the style and page mode, so the part scores are made from a score that already
    // has both. No undo command is needed for a score that lives only for the export.
    createMissingPartScores(score, false);
    return score;
}

// Writes the document whole to outPath; false when anything of it was not written.
bool writeJsonTo(const QString& outPath, const QJsonObject& doc)
{
    QFile f(outPath);
    if (!f.open(QIODevice::WriteOnly)) {
        return false;
    }
    const QByteArray data = QJsonDocument(doc).toJson(QJsonDocument::Compact);
    // A short write counts as failure. The flush pushes buffered bytes out while their result can
    // still be seen, and the error is read after close because closing can fail too.
    const bool written = f.write(data) == data.size() && f.flush();
    f.close();
    return written && f.error() == QFileDevice::NoError;
}

}  // namespace

void createMissingPartScores(MasterScore* score, bool undoable)
{
    // One existing excerpt is enough to leave the score alone, so a second call does not duplicate
    // parts.
    if (!score->excerpts().isEmpty()) {
        return;
    }
    // One command encloses the whole loop, so the new parts form a single undo step.
    if (undoable) {
        score->startCmd();
    }
    for (Excerpt* e : Excerpt::createAllExcerpt(score)) {
        // a part score's style has multimeasure rests on
        e->setPartScore(new Score(score));
        score->undo(new AddExcerpt(e));
        Excerpt::createExcerpt(e);
    }
    if (undoable) {
        score->endCmd();
    }
}

// Builds the compressed file in memory and returns it as base64, since a JSON string cannot hold
// raw bytes. An empty array means failure.
QByteArray ScoreFiles::exportCvczAsJSON(Score* score)
{
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    // the document inside is named after the file the title gives
    const QString entryName = saveFilename(score->title()) + ".cvcx";
    if (!score->saveCompressedFile(&buffer, entryName, false, true)) {
        return QByteArray();
    }
    return buffer.data().toBase64();
}

QByteArray ScoreFiles::exportPdfAsJSON(Score* score)
{
    QTemporaryFile tmp;
    // The open must come first: it creates the file and gives fileName() its unique name. Nothing
    // has been read through tmp by then, so readAll starts at the first byte.
    if (!tmp.open() || !printScoresToPdf(QList<Score*> { score }, tmp.fileName())) {
        return QByteArray();
    }
    return tmp.readAll().toBase64();
}

bool ScoreFiles::saveScoreParts(const QString& inPath, const QString& outPath)
{
    MasterScore* score = readScoreWithParts(this, inPath);
    if (!score) {
        return false;
    }
    // Three parallel arrays: index i means the same part in each. The break below can leave them
    // uneven, but then no document is written.
    QJsonArray parts;
    QJsonArray partsMeta;
    QJsonArray partsBin;
    bool allMade = true;
    for (const Excerpt* e : score->excerpts()) {
        Score* part = e->partScore();
        parts.append(part->title());
        QJsonObject meta;
        for (auto i = part->metaTags().cbegin(); i != part->metaTags().cend(); ++i) {
            meta.insert(i.key(), i.value());
        }
        partsMeta.append(meta);
        const QByteArray bin = exportCvczAsJSON(part);
        if (bin.isEmpty()) {
            fprintf(stderr, "Cannot write part <%s>: %s\n", qPrintable(part->title()),
                    qPrintable(Canzo::lastError));
            allMade = false;
            break;
        }
        partsBin.append(QString::fromLatin1(bin));
    }
    bool rv = false;
    if (allMade) {
        QJsonObject doc;
        doc.insert("parts", parts);
        doc.insert("partsMeta", partsMeta);
        doc.insert("partsBin", partsBin);
        rv = writeJsonTo(outPath, doc);
    }
    delete score;
    return rv;
}

bool ScoreFiles::exportPartsPdfsToJSON(const QString& inPath, const QString& outPath)
{
    const QFileInfo in(inPath);
    // A name for the document only; nothing is written there. Just the last suffix is replaced:
    // "/a/song.v2.cvcz" gives "/a/song.v2.pdf".
    const QString scoreName = in.path() + "/" + in.completeBaseName() + ".pdf";
    MasterScore* score = readScoreWithParts(this, inPath);
    if (!score) {
        return false;
    }
    QJsonObject doc;
    doc.insert("score", scoreName);
    QByteArray bin = exportPdfAsJSON(score);
    bool allMade = !bin.isEmpty();
    doc.insert("scoreBin", QString::fromLatin1(bin));

    QList<Score*> scores { score };
    QJsonArray parts;
    QJsonArray partsBin;
    for (const Excerpt* e : score->excerpts()) {
        scores.append(e->partScore());
        parts.append(e->title());
        // After the first failure no more parts are printed and allMade stays false, so outPath is
        // not touched.
        bin = allMade ? exportPdfAsJSON(e->partScore()) : QByteArray();
        allMade = allMade && !bin.isEmpty();
        partsBin.append(QString::fromLatin1(bin));
    }
    doc.insert("parts", parts);
    doc.insert("partsBin", partsBin);
    doc.insert("scoreFullPostfix", QString("-Score_and_parts") + ".pdf");

    bool rv = false;
    QTemporaryFile tmp;
    if (allMade && tmp.open() && printScoresToPdf(scores, tmp.fileName())) {
        doc.insert("scoreFullBin", QString::fromLatin1(tmp.readAll().toBase64()));
        rv = writeJsonTo(outPath, doc);
    }
    delete score;
    return rv;
}

}  // namespace Cv
