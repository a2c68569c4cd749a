// Downloads against the test's server: the time-out, a cancelled progress
// dialog, an error body, and files written whole or not at all.

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "online/downloadutils.h"
#include "canzo/localhttpserver.h"
#include "canzo/scorefiles.h"
#include "onlinetest.h"

namespace tst_downloadutils {

using namespace Cv;
using Answer = CvTest::LocalHttpServer::Answer;

class OnlineDownloads : public CvTest::OnlineTest
{
protected:
    // Made without a certificate, so it speaks plain HTTP.
    CvTest::LocalHttpServer plain;
    // Owns the progress dialogs, which is how the cancel case finds them.
    QWidget parent;
};

TEST_F(OnlineDownloads, WaitsEndByAnswerTimeOutOrCancel)
{
    // Each row gives the answer, whether the user cancels, the data expected afterwards, the
    // number of done signals and the upper time limit. The fourth value of an answer is its silent
    // flag.
    const struct {
        Answer answer;
        bool cancel;
        QByteArray data;
        int doneCount;
        int maxMs;
    } cases[] = {
        // an error page is data like any other
        { { 404, "Not Found", "no such list" }, false, "no such list", 1, 5000 },
        // a server that never answers: aborted after 300 ms
        { { 200, "OK", "", true }, false, "", 1, 5000 },
        // cancelled: back at once, the earlier data kept, no done
        { { 200, "OK", "", true }, true, "earlier", 0, 5000 },
    };
    for (const auto& c : cases) {
        // Every row first downloads "earlier" with the same object. That tells the two silent rows
        // apart: the time-out must replace this data with an empty result, the cancel must leave
        // it.
        DownloadUtils download(&parent);
        plain.answer("/earlier", 200, "OK", "earlier");
        download.setSourceUrl(plain.url("/earlier").toString());
        download.download();
        ASSERT_EQ(download.returnData(), "earlier");

        plain.answer("/list.json", { c.answer });
        download.setSourceUrl(plain.url("/list.json").toString());
        // Created after the first download, so it counts the signals of the second one only.
        QSignalSpy done(&download, &DownloadUtils::done);
        if (c.cancel) {
            // download() blocks in its own event loop, so the click is queued beforehand and runs
            // inside that loop. An ASSERT that fails in here leaves the lambda only, not the test.
            QTimer::singleShot(0, &parent, [this]() {
                ASSERT_TRUE(QTest::qWaitFor([this]() {
                    const QList<QProgressDialog*> dialogs = parent.findChildren<QProgressDialog*>();
                    return !dialogs.isEmpty() && dialogs.last()->isVisible();
                }, 5000));
                QProgressDialog* dialog = parent.findChildren<QProgressDialog*>().last();
                EXPECT_EQ(dialog->labelText(), QString::fromUtf8("Downloading\u2026"));
                QPushButton* cancel = dialog->findChild<QPushButton*>();
                ASSERT_NE(cancel, nullptr);
                QTest::mouseClick(cancel, Qt::LeftButton);
            });
        }
        QElapsedTimer t;
        t.start();
        // The cancel row gets a time-out of 20000 ms, far above its limit of 5000 ms, so only the
        // click can end it in time. The other rows show no progress dialog and give up after 300
        // ms.
        download.download(c.cancel, c.cancel ? 20000 : 300);
        const qint64 took = t.elapsed();
        EXPECT_LT(took, c.maxMs);
        // The lower bound proves that the silent row really waited; a download that gave up at
        // once would also return empty data.
        if (!c.cancel && c.answer.silent) {
            // timers may fire a little early
            EXPECT_GE(took, 250);
        }
        EXPECT_EQ(download.returnData(), c.data);
        EXPECT_EQ(done.size(), c.doneCount);
    }
}

TEST_F(OnlineDownloads, SavedWholeOrNotAtAll)
{
    DownloadUtils download(&parent);
    const QByteArray package(200000, 'p');
    plain.answer("/package.caxt", 200, "OK", package);
    download.setSourceUrl(plain.url("/package.caxt").toString());
    download.download();
    ASSERT_EQ(download.returnData(), package);

    // Saving must fail here without creating the folder. The data stays in the object, so the next
    // save needs no new download.
    const QString missingFolder = dataFolder() + "/missing";
    download.setDestinationFile(missingFolder + "/package.caxt");
    EXPECT_FALSE(download.saveFile());
    EXPECT_FALSE(QFileInfo::exists(missingFolder));

    const QString target = dataFolder() + "/package.caxt";
    download.setDestinationFile(target);
    EXPECT_TRUE(download.saveFile());
    EXPECT_EQ(CvTest::readBytes(target), package);

    // a file-size limit below the data cuts the write: a child of this
    // program saves under one and must report failure and leave nothing
    const QString cut = dataFolder() + "/cut.caxt";
    // The size limit holds for a whole process and would hit the later tests too, hence the child.
    // The variable carries the target path and also switches the probe on.
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("CANTOVIA_SAVE_PROBE", cut);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), { "--gtest_filter=OnlineDownloadsProbe.*" });
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString out = QString::fromUtf8(child.readAllStandardOutput());
    // The printed line shows that the probe got as far as saving, and exit code 0 that none of its
    // assertions failed.
    EXPECT_TRUE(out.contains("saved=0")) << qPrintable(out);
    EXPECT_EQ(child.exitCode(), 0) << qPrintable(out);
    EXPECT_FALSE(QFileInfo::exists(cut));
    // nor a temporary file beside it
    EXPECT_TRUE(QDir(dataFolder()).entryList({ "cut*" }, QDir::Files | QDir::Hidden).isEmpty());
}

// Run by the test above in a child process only.
TEST(OnlineDownloadsProbe, SavesUnderAFileSizeLimit)
{
    // Unset in an ordinary run of the test program, where the probe skips itself.
    const QString target = qEnvironmentVariable("CANTOVIA_SAVE_PROBE");
    if (target.isEmpty()) {
        GTEST_SKIP() << "run by OnlineDownloads.SavedWholeOrNotAtAll";
    }
    CvTest::LocalHttpServer plain;
    plain.answer("/package.caxt", 200, "OK", QByteArray(200000, 'p'));
    QWidget parent;
    DownloadUtils download(&parent);
    download.setSourceUrl(plain.url("/package.caxt").toString());
    download.download();
    // The download is complete before the limit is set, so the only thing that can fail afterwards
    // is the save.
    ASSERT_EQ(download.returnData().size(), 200000);
    // By default SIGXFSZ kills the process at the write that passes the limit. Ignored, that write
    // fails with an error instead, which saveFile() can report.
    std::signal(SIGXFSZ, SIG_IGN);
    // Soft and hard limit are both 65536 bytes, so a file of 200000 bytes is cut after about a
    // third.
    const rlimit limit { 64 * 1024, 64 * 1024 };
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    download.setDestinationFile(target);
    // Prints saved=0 when the save fails, the text the parent test looks for.
    printf("saved=%d\n", download.saveFile() ? 1 : 0);
    fflush(stdout);
}

}  // namespace tst_downloadutils
