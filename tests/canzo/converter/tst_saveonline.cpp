// Saving scores online from the batch: what goes up for each file, read back
// from what the login manager was handed, what is logged on the way, and one
// upload through the local server.

#include <memory>
#include <utility>
#include <vector>

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSet>

#include "appglobals.h"
#include "core/canzo.h"
#include "model/measure.h"
#include "converter/batch.h"
#include "file/safefilewriter.h"
#include "online/loginmanager.h"
#include "canzo/localhttpserver.h"
#include "canzo/windowtest.h"

namespace tst_saveonline {

using namespace Cv;
using CvTest::ModalScript;

// Checks how readScoreSource takes the online score's id and its owner's id out of a source
// address.
TEST(SaveOnlineSources, ScoreAndOwnerIds)
{
    // The score id must be a number other than 0 at the very end, so a closing slash makes the
    // source invalid. The owner is optional: without a numeric user part the source stays valid
    // and the owner is 0, as for "scores/123".
    const struct {
        const char* source;
        bool valid;
        int score;
        int owner;
    } cases[] = {
        { "https://host/user/7/scores/123", true, 123, 7 },
        { "scores/123", true, 123, 0 },
        { "https://host/user/abc/scores/123", true, 123, 0 },
        { "", false, 0, 0 },
        { "https://host/scores/abc", false, 0, 0 },
        { "https://host/user/7/scores/0", false, 0, 7 },
        { "https://host/user/7/scores/123/", false, 0, 0 },
    };
    for (const auto& c : cases) {
        // Both start at -1, a value no row expects, so a valid source has to set both, including
        // an owner of 0. For an invalid source only the return value is compared.
        int score = -1;
        int owner = -1;
        EXPECT_EQ(readScoreSource(c.source, &score, &owner), c.valid) << c.source;
        if (c.valid) {
            EXPECT_EQ(score, c.score) << c.source;
            EXPECT_EQ(owner, c.owner) << c.source;
        }
    }
}

// While armed, every finished file fails to replace its target.
class CopyFailure : public SafeFileWriter::Steps
{
public:
    bool rename(const QString& from, const QString& to) override
    {
        // When armed, the call returns false before the real rename is tried, so the files stay as
        // they were.
        return !armed && SafeFileWriter::Steps::rename(from, to);
    }
    // Set by RecordingLogin for each score it is asked about, and cleared by the fixture after
    // each run.
    bool armed = false;
};

// A login manager that answers as it is told and keeps what is uploaded.
class RecordingLogin : public LoginManager
{
public:
    // Keeps the bytes as well as the path, because the file at that path no longer exists when the
    // test looks at the upload.
    struct Upload {
        QByteArray file;
        QString path;
        int nid = 0;
        QString title;
    };

    // The pointer is borrowed from the fixture, which owns the CopyFailure as a member.
    RecordingLogin(CopyFailure* copyFailure) : LoginManager(nullptr), _copyFailure(copyFailure) {}

    bool syncGetUser() override
    {
        if (userFails) {
            return false;
        }
        // The user id matches the "user/7" in the fixture's sources; a source with "user/8"
        // therefore belongs to someone else.
        _uid = 7;
        return true;
    }
    // The title "Online <nid>"; the copy of nid fails when asked.
    bool syncGetScoreInfo(int nid) override
    {
        // Set anew on every query and before the early return, so that one file's failure does not
        // reach the next. With 127 followed by 124, the first query arms the failure and the
        // second disarms it.
        _copyFailure->armed = copyFails.contains(nid);
        if (infoFails.contains(nid)) {
            return false;
        }
        _scoreTitle = QString("Online %1").arg(nid);
        return true;
    }
    bool syncUpload(const QString& path, int nid, const QString& title) override
    {
        // Recorded before the answer is given, so a refused upload is counted too. The file has to
        // be read during this call, as it is removed before the batch returns.
        uploads.push_back({ CvTest::readBytes(path), path, nid, title });
        return !uploadFails;
    }

    bool userFails = false;
    bool uploadFails = false;
    // Both sets hold online score ids, not file names.
    QSet<int> infoFails;
    QSet<int> copyFails;
    std::vector<Upload> uploads;

private:
    CopyFailure* _copyFailure;
};

struct Logged {
    QtMsgType type;
    QString text;
};
// A global, because a Qt message handler is a plain function and cannot carry a pointer to the
// fixture.
std::vector<Logged> loggedMessages;

// Stands in for the handler that was installed before: messages of other types are dropped, not
// passed on.
void keepMessage(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtCriticalMsg || type == QtInfoMsg) {
        loggedMessages.push_back({ type, text });
    }
}

// One measure of rests; the work title names the file.
QString onlineScoreXml(const QString& workTitle, const QString& source)
{
    // The arg call belongs only to the QString in the middle, not to the whole sum. Both values go
    // in with one call, so a percent sign in the source is not taken for a place marker.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"3.02\">\n<Score>\n"
           "<Division>480</Division>\n"
           + QString("<metaTag name=\"source\">%1</metaTag>\n<metaTag name=\"workTitle\">%2</metaTag>\n")
             .arg(source, workTitle)
           + CvTest::partXml("Flute")
           + "<Staff id=\"1\"><Measure><voice><TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig>"
             "<Rest><durationType>measure</durationType><duration>4/4</duration></Rest></voice></Measure>"
             "</Staff>\n</Score>\n</cantoVia>\n";
}

// Gives each test a window, a set of score files and a login manager that records. The files
// differ in their source tag, which decides how far each one gets, and their work title is their
// own file name, so an uploaded score can be traced back to its file.
class SaveOnline : public CvTest::WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // Installed before the files are written, but still disarmed, so the saves below replace
        // their targets normally.
        SafeFileWriter::setSteps(&copyFailure);
        login = new RecordingLogin(&copyFailure);
        window->setLoginManager(login);
        // Two files share the online score 123. The ids 126 and 127 are the ones for which the
        // table test makes the information and the copy fail, and "bad.cvcz" has an empty source.
        const struct {
            const char* name;
            const char* source;
        } files[] = {
            { "a.cvcz", "https://host/user/7/scores/123" },
            { "b.cvcx", "https://host/user/7/scores/123" },
            { "c.cvcz", "scores/124" },
            { "bad.cvcz", "" },
            { "other.cvcz", "https://host/user/8/scores/125" },
            { "noinfo.cvcz", "https://host/user/7/scores/126" },
            { "nocopy.cvcz", "https://host/user/7/scores/127" },
        };
        // Each file starts as plain XML, "a.cvcz" for example as a.cvcx, and is then read and
        // saved compressed. "b.cvcx" stays plain, so the upload also meets an uncompressed input.
        for (const auto& f : files) {
            // the compressed ones are written by the program
            const QString plain = path(QFileInfo(f.name).completeBaseName() + ".cvcx");
            ASSERT_TRUE(CvTest::writeText(plain, onlineScoreXml(f.name, f.source)));
            if (QString(f.name).endsWith(".cvcz")) {
                std::unique_ptr<MasterScore> s(window->readScore(plain));
                ASSERT_NE(s, nullptr);
                ASSERT_TRUE(window->saveAs(s.get(), true, path(f.name), "cvcz"));
            }
        }
    }
    void TearDown() override
    {
        // The steps are a member of this fixture, so the writer must let go of them before the
        // fixture is destroyed.
        SafeFileWriter::setSteps(nullptr);
        WindowTest::TearDown();
    }
    // Runs the upload as the batch does, catching the log.
    bool saveOnline(const QStringList& names)
    {
        QStringList paths;
        for (const QString& n : names) {
            paths.append(path(n));
        }
        // The log is global and the table test calls this once per row, so each run has to start
        // with an empty one.
        loggedMessages.clear();
        // The flag is global to the program; the old value is put back below so that other tests
        // are not affected.
        const bool noGui = Canzo::noGui;
        Canzo::noGui = true;
        ModalScript script;
        // Installed only around the upload, so that messages from the set-up or the checks are not
        // collected.
        QtMessageHandler previous = qInstallMessageHandler(keepMessage);
        const bool rv = window->saveOnline(paths);
        // If the last file asked about was one whose copy fails, the failure is still armed here
        // and would break every later save.
        copyFailure.armed = false;
        qInstallMessageHandler(previous);
        Canzo::noGui = noGui;
        EXPECT_EQ(script.unexpected(), 0);
        return rv;
    }
    // The work title of an uploaded file, read as a score.
    QString uploadedScore(const RecordingLogin::Upload& u)
    {
        // The counter gives each upload a file name of its own, also across the rows of the table.
        const QString copy = path(QString("uploaded%1.cvcz").arg(++_uploadsRead));
        EXPECT_TRUE(CvTest::writeBytes(copy, u.file));
        std::unique_ptr<MasterScore> s(window->readScore(copy));
        // A score that cannot be read becomes a text no row expects, so the comparison fails with
        // a clear message instead of following a null pointer.
        return s ? s->metaTag("workTitle") : QString("(unreadable)");
    }

    CopyFailure copyFailure;
    RecordingLogin* login = nullptr;

private:
    int _uploadsRead = 0;
};

// Runs the batch upload over lists of good and failing files. A file that fails turns the result
// to false, but the files after it are still uploaded.
TEST_F(SaveOnline, EachFileUploadsItsOwnScoreOrFailsAlone)
{
    const QString malformed = "Error: 'source' tag missing or malformed in %1";
    const QString notOwner = "Error: You are not the owner of the online score for %1";
    // The uploads are listed in the order of the files. A failure need not log a critical message:
    // the rows without information and without a copy expect false and an empty list.
    const struct {
        const char* what;
        QStringList files;
        bool userFails;
        bool uploadFails;
        bool result;
        std::vector<std::pair<int, QString>> uploads;  // score id, work title
        QStringList critical;                          // %1: the file
        QStringList uploaded;
    } cases[] = {
        { "no user", { "a.cvcz" }, true, false, false, {}, {}, {} },
        { "same online score", { "a.cvcz", "b.cvcx" }, false, false, true,
          { { 123, "a.cvcz" }, { 123, "b.cvcx" } }, {}, { "a.cvcz", "b.cvcx" } },
        { "malformed tag", { "bad.cvcz", "c.cvcz" }, false, false, false, { { 124, "c.cvcz" } },
          { malformed.arg(path("bad.cvcz")) }, { "c.cvcz" } },
        { "other owner", { "other.cvcz", "a.cvcz" }, false, false, false, { { 123, "a.cvcz" } },
          { notOwner.arg(path("other.cvcz")) }, { "a.cvcz" } },
        { "no information", { "a.cvcz", "noinfo.cvcz" }, false, false, false, { { 123, "a.cvcz" } }, {}, { "a.cvcz" } },
        { "no copy", { "a.cvcz", "nocopy.cvcz", "c.cvcz" }, false, false, false,
          { { 123, "a.cvcz" }, { 124, "c.cvcz" } }, {}, { "a.cvcz", "c.cvcz" } },
        { "unreadable", { "missing.cvcz", "c.cvcz" }, false, false, false, { { 124, "c.cvcz" } }, {}, { "c.cvcz" } },
        { "upload refused", { "a.cvcz" }, false, true, false, { { 123, "a.cvcz" } }, {}, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The login manager lives through all rows, so everything that steers it is set again and
        // its record is emptied.
        login->userFails = c.userFails;
        login->uploadFails = c.uploadFails;
        login->infoFails = { 126 };
        login->copyFails = { 127 };
        login->uploads.clear();
        EXPECT_EQ(saveOnline(c.files), c.result);

        // Must stop the test on a difference, because the loop uses one index for both lists.
        ASSERT_EQ(login->uploads.size(), c.uploads.size());
        for (size_t i = 0; i < c.uploads.size(); ++i) {
            const RecordingLogin::Upload& u = login->uploads[i];
            EXPECT_EQ(u.nid, c.uploads[i].first);
            // The title sent is the one the online score has, not the work title in the file.
            EXPECT_EQ(u.title, QString("Online %1").arg(c.uploads[i].first));
            // A zip archive starts with these two letters. It holds for "b.cvcx" too, so a plain
            // score goes up compressed.
            EXPECT_TRUE(u.file.startsWith("PK"));
            // Tells the files apart where the id cannot: a.cvcz and b.cvcx both go to 123, but
            // each must carry its own content.
            EXPECT_EQ(uploadedScore(u), c.uploads[i].second);
            EXPECT_EQ(QFileInfo(u.path).fileName(), "score.cvcz");
            // nothing is left of the temporary folder
            EXPECT_FALSE(QFileInfo::exists(QFileInfo(u.path).path()));
        }
        QStringList critical;
        QStringList info;
        for (const Logged& m : loggedMessages) {
            (m.type == QtCriticalMsg ? critical : info).append(m.text);
        }
        EXPECT_EQ(critical, c.critical);
        QStringList uploaded;
        for (const QString& f : c.uploaded) {
            uploaded.append("Uploaded score " + path(f));
        }
        // reading the uploads back above logs nothing of interest here
        EXPECT_EQ(info.filter("Uploaded score"), uploaded);
    }
}

// A login manager whose requests go to the local server and wait for it.
class LocalServerLogin : public LoginManager
{
public:
    // The server is borrowed and has to outlive every request sent through this object.
    explicit LocalServerLogin(CvTest::LocalHttpServer* server) : LoginManager(nullptr), _server(server) {}

    bool syncGetUser() override
    {
        _uid = 7;
        return send("GET", "/user/me");
    }
    bool syncGetScoreInfo(int nid) override
    {
        // The title is fixed here and not read from the answer, so the server can reply "{}" to
        // everything.
        _scoreTitle = "Road Title";
        return send("GET", QString("/score/%1").arg(nid));
    }
    bool syncUpload(const QString& path, int nid, const QString& title) override
    {
        return send("POST", QString("/score/%1/%2").arg(nid).arg(title), CvTest::readBytes(path));
    }

private:
    // Makes an asynchronous request look synchronous, as the login manager's calls must return
    // their result. GET requests pass no body.
    bool send(const QByteArray& verb, const QString& where, const QByteArray& body = QByteArray())
    {
        QNetworkRequest request(_server->url(where));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/octet-stream");
        QNetworkReply* reply = _network.sendCustomRequest(request, verb, body);
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        // Runs until the reply signals that it is finished. The signal comes from event
        // processing, so it cannot slip by between the connect above and this line.
        loop.exec();
        const bool ok = reply->error() == QNetworkReply::NoError;
        reply->deleteLater();
        return ok;
    }

    CvTest::LocalHttpServer* _server;
    QNetworkAccessManager _network;
};

// The batch's option, the score read and copied by the program, its copy
// sent over the wire once.
TEST_F(SaveOnline, BatchUploadReachesTheServer)
{
    CvTest::LocalHttpServer server;
    ASSERT_TRUE(server.isListening());
    server.setAnswer("{}");
    window->setLoginManager(new LocalServerLogin(&server));
    // The recording manager has been replaced, so the fixture's pointer to it must not be used
    // from here on.
    login = nullptr;
    const QString plain = path("road.cvcx");
    ASSERT_TRUE(CvTest::writeText(plain, CvTest::titledScoreXml(40, "https://host/user/7/scores/321")));
    {
        // The block frees this score before the batch opens the file for itself.
        std::unique_ptr<MasterScore> s(window->readScore(plain));
        ASSERT_NE(s, nullptr);
        ASSERT_FALSE(s->pages().isEmpty());
        ASSERT_TRUE(window->saveAs(s.get(), true, path("road.cvcz"), "cvcz"));
    }

    const bool noGui = Canzo::noGui;
    Canzo::noGui = true;
    // Both flags are global and are reset right after the batch, before any check, so a failure
    // below cannot leave them set for other tests.
    cliSaveOnline = true;
    ModalScript script;
    const bool ok = runBatch({ path("road.cvcz") });
    cliSaveOnline = false;
    Canzo::noGui = noGui;
    EXPECT_TRUE(ok);
    EXPECT_EQ(script.unexpected(), 0);

    // One request of each kind, in the order the upload needs them: who the user is, what the
    // score is called, then the file. The space in the title is encoded in the path.
    EXPECT_EQ(server.requests(), QStringList({ "GET /user/me HTTP/1.1", "GET /score/321 HTTP/1.1",
                                               "POST /score/321/Road%20Title HTTP/1.1" }));
    ASSERT_EQ(server.bodies().size(), 3);
    // Index 2 is the POST, the third request; the two GET requests have entries of their own
    // before it.
    ASSERT_TRUE(CvTest::writeBytes(path("received.cvcz"), server.bodies().at(2)));
    std::unique_ptr<MasterScore> received(window->readScore(path("received.cvcz")));
    ASSERT_NE(received, nullptr);
    EXPECT_EQ(received->nmeasures(), 40);
    EXPECT_EQ(received->metaTag("source"), "https://host/user/7/scores/321");
    // The title frame comes before the 40 bars and must survive the copy, as the title below is
    // expected from the uploaded file.
    const MeasureBase* frame = received->first();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->type(), ElementType::VBOX);
    EXPECT_EQ(window->saveMetadataJSON(received.get())["title"].toString(), "Forty Bars");
}

}  // namespace tst_saveonline
