#include <gtest/gtest.h>

#include <unistd.h>

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include "canzo.h"
#include "../testcertificates.h"

// Web pages in Qt WebEngine on the X server when there is one: a home of the
// process's own whose certificate database trusts the test authority, no GPU,
// no sandbox when run as root, and no host but 127.0.0.1 resolved.
int main(int argc, char** argv)
{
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
    QByteArray flags = "--disable-gpu --host-resolver-rules=\"MAP * ~NOTFOUND, EXCLUDE 127.0.0.1\"";
    if (geteuid() == 0) {
        flags += " --no-sandbox";
    }
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    Cv::Canzo::init();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
