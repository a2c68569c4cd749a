#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include "core/canzo.h"
#include "online/websandbox.h"
#include "../testcertificates.h"
#include "../unprivilegeduser.h"
#include "modalguard.h"
#include "runningtest.h"
#include "settingsfolder.h"

namespace {

// Run by root: the same tests again as the unprivileged user, in a folder
// of the user's own, with a secret store of the user's own when this run
// has one; their exit status, or -1 when they could not start (they then
// run as root, where every one is skipped).
int runAsUnprivilegedUser(char** argv)
{
    CvTest::UnprivilegedUser user;
    if (!user.valid()) {
        std::fprintf(stderr, "no user \"nobody\" to run the web pages as\n");
        return -1;
    }
    const QByteArray self = QFileInfo("/proc/self/exe").symLinkTarget().toLocal8Bit();
    const bool secretSession = qEnvironmentVariableIsSet("CANTOVIA_SECRET_SESSION");
    if (!user.reaches(QString::fromLocal8Bit(self), true)
        || (secretSession && !user.reaches(CANTOVIA_SECRET_SESSION_SCRIPT, false))) {
        std::fprintf(stderr, "\"nobody\" cannot reach %s\n", self.constData());
        return -1;
    }
    QTemporaryDir folder;
    const QString runtime = folder.filePath("runtime");
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString xauthority = user.copyXAuthority(folder.path());
    if (!user.own(folder.path())) {
        std::fprintf(stderr, "cannot hand %s to \"nobody\"\n", qPrintable(folder.path()));
        return -1;
    }
    if (!xauthority.isEmpty()) {
        qputenv("XAUTHORITY", xauthority.toLocal8Bit());
    }
    qputenv("HOME", folder.path().toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    // root's own folders are out of the user's reach: the user's lie in its home
    for (const char* name : { "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME" }) {
        qunsetenv(name);
    }
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    std::vector<QByteArray> args;
    if (secretSession) {
        args = { "sh", CANTOVIA_SECRET_SESSION_SCRIPT };
    }
    args.push_back(self);
    for (char** a = argv + 1; *a; ++a) {
        args.emplace_back(*a);
    }
    std::vector<char*> childArgv;
    for (QByteArray& a : args) {
        childArgv.push_back(a.data());
    }
    childArgv.push_back(nullptr);
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = fork();
    if (pid < 0) {
        return -1;
    }
    if (pid == 0) {
        if (user.become()) {
            execvp(childArgv[0], childArgv.data());
        }
        _exit(127);
    }
    int status = 0;
    pid_t waited;
    do {
        waited = waitpid(pid, &status, 0);
    } while (waited < 0 && errno == EINTR);
    if (waited != pid) {
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

// Every test here needs a web page drawn, which the program shows only with
// the web engine's sandbox.
class WebSandboxOn : public ::testing::Environment
{
public:
    void SetUp() override
    {
        if (!Cv::WebSandbox::available()) {
            GTEST_SKIP() << "no web pages here: " << qPrintable(Cv::WebSandbox::reason());
        }
    }
};

}  // namespace

// Web pages in Qt WebEngine on the X server when there is one: a home of the
// process's own whose certificate database trusts the test authority, no GPU,
// and no host but 127.0.0.1 resolved. Run by root, the tests run as an
// unprivileged user, for whom the web engine's sandbox can run.
int main(int argc, char** argv)
{
    if (CvTest::UnprivilegedUser::needed()) {
        const int status = runAsUnprivilegedUser(argv);
        if (status >= 0) {
            return status;
        }
    }
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsEmpty("DISPLAY") ? "offscreen" : "xcb");
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    const CvTest::TestCertificates& certificates = CvTest::TestCertificates::instance();
    const QString nssdb = "sql:" + home.filePath(".pki/nssdb");
    QDir(home.path()).mkpath(".pki/nssdb");
    for (const QStringList& args : { QStringList { "-N", "-d", nssdb, "--empty-password" },
                                     QStringList { "-A", "-d", nssdb, "-n", "cantovia-test-ca", "-t", "C,,", "-i",
                                                   certificates.caFile() } }) {
        QProcess certutil;
        certutil.start("certutil", args);
        if (!certutil.waitForFinished(30000) || certutil.exitCode() != 0) {
            fprintf(stderr, "certutil %s failed: %s\n", qPrintable(args.join(' ')), certutil.readAllStandardError().constData());
            return 1;
        }
    }
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --host-resolver-rules=\"MAP * ~NOTFOUND, EXCLUDE 127.0.0.1\"");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    CvTest::SettingsFolder settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    Cv::Canzo::init();
    ::testing::InitGoogleTest(&argc, argv);
    CvTest::RunningTest::install();
    ::testing::AddGlobalTestEnvironment(new WebSandboxOn);
    // a dialog nobody answers fails its test instead of waiting for ever
    CvTest::ModalGuard modalGuard;
    return RUN_ALL_TESTS();
}
