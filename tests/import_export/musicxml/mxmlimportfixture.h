#ifndef CV_TEST_MXMLIMPORTFIXTURE_H
#define CV_TEST_MXMLIMPORTFIXTURE_H

// Writes MusicXML files and compressed MusicXML containers into a
// temporary folder and imports them through the reader's entry points.

#include <memory>
#include <utility>

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include "core/cantoviacore.h"
#include "core/canzo.h"
#include "import_export/corpusout.h"
#include "importmusicxml.h"
#include "model/masterscore.h"
#include "musicxmlparserpass1.h"
#include "musicxmlparserpass2.h"
#include "mxmllogger.h"
#include "model/part.h"

namespace CvTest {

// A partwise document: header elements, the part list, and one part with
// one empty measure for each id (the part list's ids when none are given).
inline QByteArray partwiseDocument(const QString& partList, const QString& head = QString(),
                                   QStringList partIds = QStringList(), const QString& prolog = QString())
{
    if (partIds.isEmpty()) {
        for (const QString& piece : partList.split("<score-part id=\"").mid(1)) {
            partIds.append(piece.left(piece.indexOf('"')));
        }
    }
    QString doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + prolog + "<score-partwise version=\"3.1\">\n" + head
                  + "<part-list>\n" + partList + "</part-list>\n";
    for (const QString& id : partIds) {
        doc += QString("<part id=\"%1\"><measure number=\"1\"/></part>\n").arg(id);
    }
    return (doc + "</score-partwise>\n").toUtf8();
}

// A score-part with a name and its children.
inline QString scorePart(const QString& id, const QString& children = QString())
{
    return QString("<score-part id=\"%1\"><part-name>%1</part-name>%2</score-part>\n").arg(id, children);
}

// A zip archive made by Python's zipfile, entries deflated and in order.
inline bool pythonZip(const QString& path, const QList<QPair<QString, QByteArray>>& entries)
{
    QJsonArray list;
    for (const auto& e : entries) {
        list.append(QJsonArray { e.first, QString::fromLatin1(e.second.toBase64()) });
    }
    const char* script = R"(
import base64, json, sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED) as z:
    for name, data in json.loads(sys.argv[2]):
        z.writestr(name, base64.b64decode(data))
)";
    QProcess p;
    p.start("/usr/bin/python3", { "-c", script, path, QString::fromUtf8(QJsonDocument(list).toJson()) });
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The container document naming the root files in order.
inline QByteArray containerXml(const QStringList& rootFiles)
{
    QByteArray doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<container><rootfiles>";
    for (const QString& f : rootFiles) {
        doc += "<rootfile full-path=\"" + f.toUtf8() + "\"/>";
    }
    return doc + "</rootfiles></container>\n";
}

// The main window as the reader meets it while it lives: asked whether to go
// on with an invalid document, it keeps what it was told and answers as set.
// (The window's own box is checked by the window's score reading tests.)
class ReaderQuestions : public Cv::CantoviaCore
{
public:
    explicit ReaderQuestions(bool goOn = false) : _goOn(goOn) {}
    bool askToGoOn(const QString& text, const QString& question, const QString& details) override
    {
        ++asked;
        this->text = text;
        this->question = question;
        this->details = details;
        return _goOn;
    }
    int asked = 0;
    QString text;
    QString question;
    QString details;

private:
    bool _goOn;
};

class MxmlImportFixture : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        Cv::Canzo::testMode = true;
        Cv::Canzo::init();
    }

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        _noGui = Cv::Canzo::noGui;
        Cv::Canzo::noGui = true;
        Cv::Canzo::lastError.clear();
    }
    void TearDown() override { Cv::Canzo::noGui = _noGui; }

    QString path(const QString& name) const { return dir.filePath(name); }

    QString write(const QString& name, const QByteArray& data) const
    {
        QFile f(path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
        f.close();
        CvTest::keepForCorpus(f.fileName());
        return f.fileName();
    }

    // Imports a file by its suffix into a new score.
    Cv::ScoreFileError import(const QString& file)
    {
        score.reset(new Cv::MasterScore);
        return file.endsWith(".mxl") ? Cv::importCompressedMusicXml(score.get(), file)
                                     : Cv::importMusicXml(score.get(), file);
    }

    // Both passes over a document in memory; their messages, without the
    // position, go to errors (pass 1's are dropped when it succeeds).
    Cv::ScoreFileError runPasses(const QByteArray& doc)
    {
        score.reset(new Cv::MasterScore);
        errors.clear();
        Cv::MxmlLogger logger;
        logger.setLoggingLevel(Cv::MxmlLogger::MXML_INFO);
        logger.setSink([this](const QString& l) { errors.append(l.section(": ", 1)); });
        QByteArray data(doc);
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        Cv::MusicXMLParserPass1 pass1(score.get(), &logger);
        const Cv::ScoreFileError res = pass1.parse(&buffer);
        if (res != Cv::ScoreFileError::NoError) {
            return res;
        }
        errors.clear();
        buffer.seek(0);
        Cv::MusicXMLParserPass2 pass2(score.get(), pass1, &logger);
        return pass2.parse(&buffer);
    }

    QStringList partIds() const
    {
        QStringList ids;
        for (const Cv::Part* p : score->parts()) {
            ids.append(p->id());
        }
        return ids;
    }

    QTemporaryDir dir;
    std::unique_ptr<Cv::MasterScore> score;
    QStringList errors;

private:
    bool _noGui = false;
};

}  // namespace CvTest

#endif
