// A test whose window shows a modal box nobody answers fails within
// seconds, naming the box and its text, instead of waiting for ever: a
// child run of this program opens a file its reader refuses through the
// window's open road, with no script to answer the "Load Error" box.

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>

#include "file/cvzipwriter.h"
#include "canzo/windowtest.h"

namespace tst_unanswereddialog {

class UnansweredDialog : public CvTest::WindowTest
{
protected:
    // A Capella file whose reader stops at the end of its document.
    QString writeRefusedFile()
    {
        Cv::CvZipWriter zip(path("refused.capx"));
        zip.addFile("score.xml", "<score><systems>");
        zip.close();
        return path("refused.capx");
    }
};

// Run by the test below in a child process only: opens the file and, once
// the box is gone, tells how the road ended.
TEST_F(UnansweredDialog, DISABLED_RefusedFileOpenedWithNobodyToAnswer)
{
    Cv::MasterScore* score = window->openScore(writeRefusedFile());
    std::printf("road ended, score %s\n", score ? "opened" : "refused");
    std::fflush(stdout);
}

TEST_F(UnansweredDialog, FailsTheTestWithinSecondsAndPrintsTheBox)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer clock;
    clock.start();
    child.start(QCoreApplication::applicationFilePath(),
                { "--gtest_filter=UnansweredDialog.DISABLED_RefusedFileOpenedWithNobodyToAnswer",
                  "--gtest_also_run_disabled_tests" });
    const bool ended = child.waitForFinished(60000);
    if (!ended) {
        child.kill();
        child.waitForFinished();
    }
    const QString out = QString::fromUtf8(child.readAll());
    ASSERT_TRUE(ended) << "the child still waited after " << clock.elapsed() << " ms:\n" << qPrintable(out);
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << qPrintable(out);
    EXPECT_EQ(child.exitCode(), 1) << qPrintable(out);
    // the box, its text and the reader's reason, in the failure
    const QRegularExpression failure("waited \\d+ ms for an answer nobody gives: QMessageBox \"Load Error\": "
                                     "Cannot read file /\\S+/refused\\.capx:<br/>bad format: "
                                     "Load failed: line 1, column 16: Premature end of document\\.");
    EXPECT_TRUE(failure.match(out).hasMatch()) << qPrintable(out);
    // the road went on as after Escape, and the test's own time is that of
    // the grace, not of a wait for ever
    EXPECT_TRUE(out.contains("road ended, score refused")) << qPrintable(out);
    const QRegularExpressionMatch failed = QRegularExpression(
        "\\[  FAILED  \\] UnansweredDialog\\.DISABLED_RefusedFileOpenedWithNobodyToAnswer \\((\\d+) ms\\)").match(out);
    ASSERT_TRUE(failed.hasMatch()) << qPrintable(out);
    EXPECT_LT(failed.captured(1).toInt(), 20000) << qPrintable(out);
}

}  // namespace tst_unanswereddialog
