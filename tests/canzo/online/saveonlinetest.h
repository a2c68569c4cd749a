#ifndef CV_TEST_SAVEONLINETEST_H
#define CV_TEST_SAVEONLINETEST_H

// File > Save Online... in the real main window: the window's login manager
// logged in through the throw-away secret store, the online service a TLS
// server of the test's own, the avatar on a plain one, both on 127.0.0.1;
// the score-details pages are kept instead of shown.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QAbstractButton>
#include <QBuffer>
#include <QByteArray>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QUrl>

#include "cantovia.h"
#include "shortcut.h"
#include "online/credentialstore.h"
#include "online/loginmanager.h"
#include "online/uploadscoredialog.h"
#include "canzo/localhttpserver.h"
#include "canzo/windowtest.h"
#include "modalscript.h"
#include "localonlynetwork.h"
#include "multipartbody.h"
#include "testcertificates.h"

namespace CvTest {

// A login manager that keeps the score-details pages it is asked to show.
class PageKeepingLoginManager : public Cv::LoginManager
{
public:
    using Cv::LoginManager::LoginManager;
    std::vector<QUrl> pages;

protected:
    void showScoreDataPage(const QUrl& url) override { pages.push_back(url); }
};

// What the upload dialog offered when it was shown.
struct UploadOffer {
    bool seen = false;
    QString title;
    QString user;
    bool updateVisible = false;
    bool updateChecked = false;
    QString link;
    bool audioVisible = false;
    bool audioEnabled = false;
    QSize avatar;
};

// Every log line of a test, to look for secrets in.
inline QStringList*& saveOnlineLog()
{
    static QStringList* lines = nullptr;
    return lines;
}
inline void keepSaveOnlineLog(QtMsgType, const QMessageLogContext&, const QString& message)
{
    if (saveOnlineLog()) {
        saveOnlineLog()->append(message);
    }
}

class SaveOnlineTest : public WindowTest
{
protected:
    static constexpr const char* ACCESS = "access-5d1e07";
    static constexpr const char* REFRESH = "refresh-c93a26";
    // the password the login tests type
    static constexpr const char* PASSWORD = "secret-pw-";

    void SetUp() override
    {
        const TestCertificates& certificates = TestCertificates::instance();
        ASSERT_TRUE(certificates.isValid()) << qPrintable(certificates.error());
        WindowTest::SetUp();
        saveOnlineLog() = &_log;
        _oldHandler = qInstallMessageHandler(keepSaveOnlineLog);
        // the temporary files of the upload go here, where the test sees them
        QDir(dir.path()).mkpath("tmp");
        _savedTmp = qEnvironmentVariableIsSet("TMPDIR") ? qgetenv("TMPDIR") : QByteArray();
        _tmpChanged = true;
        qputenv("TMPDIR", path("tmp").toLocal8Bit());
        _network = LocalOnlyNetwork::install();
        server = std::make_unique<LocalHttpServer>(certificates.server(), certificates.serverKey());
        ASSERT_TRUE(server->isListening());
        ASSERT_TRUE(avatarServer.isListening());
        qputenv("CANTOVIA_TEST_API_SERVER", server->origin().toEncoded());
        qputenv("CANTOVIA_TEST_WEB_SERVER", server->origin().toEncoded());
        qputenv("CANTOVIA_TEST_CA_FILE", certificates.caFile().toLocal8Bit());
        QString error;
        if (Cv::CredentialStore::remove(&error) == Cv::CredentialStore::Result::UNAVAILABLE) {
            if (qEnvironmentVariableIsSet("CANTOVIA_SECRET_SESSION")) {
                FAIL() << "the secret store of the test session does not answer: " << qPrintable(error);
            }
            GTEST_SKIP() << "no secret store: run under scripts/secretsession.sh";
        }
        ASSERT_EQ(Cv::CredentialStore::write(ACCESS, REFRESH), Cv::CredentialStore::Result::OK);
        manager = new PageKeepingLoginManager(Cv::getAction("file-save-online"));
        window->setLoginManager(manager);
        ASSERT_TRUE(manager->load());

        const QByteArray user = "{\"name\":\"Ann\",\"id\":\"42\",\"avatar_url\":\""
            + avatarServer.url("/avatar@2x2.png").toEncoded() + "\"}";
        server->answer("/v2/user/me", 200, "OK", user);
        QImage picture(10, 10, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        QBuffer png;
        png.open(QIODevice::WriteOnly);
        picture.save(&png, "PNG");
        avatarServer.setAnswer(png.data());
    }
    void TearDown() override
    {
        if (saveOnlineLog()) {
            qInstallMessageHandler(_oldHandler);
            saveOnlineLog() = nullptr;
            for (const QString& line : _log) {
                EXPECT_FALSE(line.contains(ACCESS) || line.contains(REFRESH) || line.contains(PASSWORD))
                    << qPrintable(line);
            }
        }
        if (_network) {
            EXPECT_TRUE(_network->foreignHosts().isEmpty())
                << "asked: " << qPrintable(_network->foreignHosts().join(' '));
            LocalOnlyNetwork::uninstall();
        }
        for (const char* v : { "CANTOVIA_TEST_API_SERVER", "CANTOVIA_TEST_WEB_SERVER", "CANTOVIA_TEST_CA_FILE" }) {
            qunsetenv(v);
        }
        // the run's own temporary folder again
        if (_tmpChanged && _savedTmp.isNull()) {
            qunsetenv("TMPDIR");
        } else if (_tmpChanged) {
            qputenv("TMPDIR", _savedTmp);
        }
        Cv::CredentialStore::remove();
        if (window) {
            WindowTest::TearDown();
        }
    }

    // The upload answered with the page of online score id, revision vid.
    void answerUpload(const QString& id, const QString& vid = "1")
    {
        server->answer("/v2/score/upload-light", 200, "OK",
                       QString("{\"permalink\":\"%1\",\"id\":\"%2\",\"vid\":\"%3\"}")
                           .arg(pageOf(id), id, vid)
                           .toUtf8());
    }
    QString pageOf(const QString& id) const { return server->url("/user/42/scores/" + id).toString(); }
    // Online information of score id: the user's own (uid 42) or another's.
    void answerScoreInfo(const QString& title, int uid = 42)
    {
        server->answer("/v2/score/full-info", 200, "OK",
                       QString("{\"title\":\"%1\",\"sharing\":\"public\",\"custom_url\":\"%2\",\"user\":{\"uid\":\"%3\"}}")
                           .arg(title, pageOf("123"))
                           .arg(uid)
                           .toUtf8());
    }

    // File > Save Online..., as a user chooses it.
    void chooseSaveOnline()
    {
        QAction* action = Cv::getAction("file-save-online");
        ASSERT_NE(action, nullptr);
        QMenu* file = nullptr;
        for (QAction* m : window->menuBar()->actions()) {
            if (m->menu() && m->menu()->actions().contains(action)) {
                file = m->menu();
            }
        }
        ASSERT_NE(file, nullptr) << "no menu holds Save Online";
        ASSERT_TRUE(action->isEnabled());
        action->trigger();
    }
    // A step that records the dialog's offer, sets the update option when
    // asked and presses a button of the dialog: "Continue", "Cancel" or
    // "close" for the window's close button.
    static ModalScript::Step answerDialog(UploadOffer* offer, const QString& button, int update = -1)
    {
        return [offer, button, update](QWidget* w) {
            auto d = qobject_cast<Cv::UploadScoreDialog*>(w);
            ASSERT_NE(d, nullptr) << qPrintable(w->metaObject()->className());
            offer->seen = true;
            offer->title = d->title->text();
            offer->user = d->lblUsername->text();
            offer->updateVisible = d->updateExistingCb->isVisible();
            offer->updateChecked = d->updateExistingCb->isChecked();
            offer->link = d->linkToScore->isVisible() ? d->linkToScore->text() : QString();
            offer->audioVisible = d->uploadAudio->isVisible();
            offer->audioEnabled = d->uploadAudio->isEnabled();
            offer->avatar = d->userAvatarLabel->pixmap(Qt::ReturnByValue).size();
            if (update >= 0) {
                d->updateExistingCb->setChecked(update == 1);
            }
            if (button == "close") {
                d->close();
                return;
            }
            for (QAbstractButton* b : d->buttonBox->buttons()) {
                if (b->text().remove('&') == button) {
                    QTest::mouseClick(b, Qt::LeftButton);
                    return;
                }
            }
            FAIL() << "no button " << qPrintable(button);
        };
    }
    // The upload requests the server has.
    QList<LocalHttpServer::Request> uploads() const { return server->receivedAt("/v2/score/upload-light"); }
    bool waitForUploads(int count) const
    {
        return QTest::qWaitFor([&]() { return uploads().size() >= count; }, 8000);
    }
    // The score file of an upload request.
    static QByteArray scoreData(const LocalHttpServer::Request& r)
    {
        for (const BodyPart& p : multipartBody(r.header("Content-Type"), r.body)) {
            if (p.name == "score_data") {
                return p.body;
            }
        }
        return QByteArray();
    }
    static QString part(const LocalHttpServer::Request& r, const QString& name)
    {
        for (const BodyPart& p : multipartBody(r.header("Content-Type"), r.body)) {
            if (p.name == name) {
                return QString::fromUtf8(p.body);
            }
        }
        return QString();
    }

    // What the temporary folder holds, folders with their permissions.
    QStringList temporaryFiles() const
    {
        QStringList found;
        QDirIterator it(path("tmp"), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            const QFileInfo info = it.fileInfo();
            QString entry = QDir(path("tmp")).relativeFilePath(info.filePath());
            if (info.isDir()) {
                const bool others = info.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
                                                          | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther);
                entry = "dir" + QString(others ? " shared " : " private ") + entry;
            }
            found.append(entry);
        }
        return found;
    }

    std::unique_ptr<LocalHttpServer> server;
    LocalHttpServer avatarServer;
    PageKeepingLoginManager* manager = nullptr;

private:
    LocalOnlyNetwork* _network = nullptr;
    QStringList _log;
    QtMessageHandler _oldHandler = nullptr;
    QByteArray _savedTmp;   // null when there was none
    bool _tmpChanged = false;
};

}  // namespace CvTest

#endif
