// Conversion job files run by the real program: each failure with its
// message stops the job; what came before it is done.

#include <gtest/gtest.h>

#include <QMap>
#include <QRegularExpression>

#include "canzo/apprun.h"
#include "canzo/scorefiles.h"

namespace tst_jobfile {

using CvTest::AppHome;
using CvTest::AppResult;

// Every test gets its own AppHome holding one single-part score, in.cvcx. A test writes its job
// text with placeholders; runJob fills them in, stores the result as job.json and starts the
// program on it, and made then tells which outputs exist on disk.
class JobFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CvTest::writeText(home.path("in.cvcx"), CvTest::scoreXml({ "Flute" }, false)));
    }
    // IN, OUT/ and JOB replaced by the input, the output folder and the job
    // file in one pass, so that a folder name holding "IN" stays as it is.
    QString fill(const QString& text) const
    {
        // The keys have to be the alternatives of the pattern below, since a match without a key
        // would be replaced by an empty string. Matching is case-sensitive, so in {"in": "IN"} the
        // key stays and only the value becomes a path.
        const QMap<QString, QString> values { { "IN", home.path("in.cvcx") },
                                              { "OUT/", home.path() + "/" },
                                              { "JOB", home.path("job.json") } };
        QString filled;
        // The end of the last match: text between two matches is copied as it stands, and inserted
        // paths are not searched again.
        int from = 0;
        QRegularExpressionMatchIterator i = QRegularExpression("IN|OUT/|JOB").globalMatch(text);
        while (i.hasNext()) {
            const QRegularExpressionMatch m = i.next();
            filled += text.mid(from, m.capturedStart() - from) + values.value(m.captured());
            from = m.capturedEnd();
        }
        // Adds what follows the last match. Without a match from is still 0, so a text such as "["
        // comes back whole.
        return filled + text.mid(from);
    }
    AppResult runJob(const QString& job, const QStringList& more = {})
    {
        CvTest::writeText(home.path("job.json"), fill(job));
        return home.run(more + QStringList { "-j", home.path("job.json") });
    }
    bool made(const QString& name) const { return QFile::exists(home.path(name)); }

    AppHome home;
};

TEST_F(JobFile, FailuresStopTheJob)
{
    // The messages use the same placeholders as the jobs, so <JOB> and <IN> are compared with the
    // real paths. An output named later.cvcx stands where the job must not arrive, either behind
    // the failing part or within it.
    const struct {
        const char* job;
        const char* message;     // standard error contains this
        const char* madeBefore;  // an output of the job made before the failure, or null
    } cases[] = {
        { "[", "error reading json file <JOB> at 1: ", nullptr },
        { "{\"in\": \"IN\"}", "json file <JOB> is not an array\n", nullptr },
        { "[1, {\"in\": \"IN\", \"out\": \"OUT/later.cvcx\"}]", "array value is not an object\n", nullptr },
        { "[{\"in\": \"IN\", \"out\": \"OUT/first.cvcx\"}, {\"bogus\": 1, \"in\": \"IN\"},"
          " {\"in\": \"IN\", \"out\": \"OUT/later.cvcx\"}]",
          "unknown key <bogus>\n", "first.cvcx" },
        { "[{\"in\": \"IN\"}, {\"in\": \"IN\", \"out\": \"OUT/later.cvcx\"}]",
          "cannot convert <IN>: neither out nor plugin given\n", nullptr },
        { "[{\"out\": \"OUT/later.cvcx\"}]", "cannot convert: no input file given\n", nullptr },
        { "[{\"in\": \"IN\", \"out\": [\"OUT/first.cvcx\", [\"p\"], \"OUT/later.cvcx\"]}]",
          "out element array length or type mismatch: [[\"p\"]]\n", "first.cvcx" },
        { "[{\"in\": \"IN\", \"out\": [[\"p\", 2]]}]", "out element array length or type mismatch: [[\"p\",2]]\n",
          nullptr },
        { "[{\"in\": \"IN\", \"out\": [3, \"OUT/later.cvcx\"]}]", "out element type mismatch: [3]\n", nullptr },
        // a plugin that cannot be loaded fails the conversion
        { "[{\"in\": \"IN\", \"plugin\": \"nothing.qml\"}, {\"in\": \"IN\", \"out\": \"OUT/later.cvcx\"}]",
          "\tcannot load plugin <nothing.qml>\n... failed!\n", nullptr },
    };
    for (const auto& c : cases) {
        // All rows share one home, so an output left by an earlier row would fail the next row
        // that expects none.
        QFile::remove(home.path("first.cvcx"));
        const AppResult r = runJob(c.job);
        const QString message = fill(c.message);
        EXPECT_EQ(r.exitCode, 1) << c.job;
        EXPECT_TRUE(r.err.contains(message)) << c.job << ": " << qPrintable(r.err);
        EXPECT_FALSE(made("later.cvcx")) << c.job;
        // Only whether madeBefore is null counts here; the file looked for is first.cvcx in every
        // row.
        EXPECT_EQ(made("first.cvcx"), c.madeBefore != nullptr) << c.job;
    }
    const AppResult missing = home.run({ "-j", home.path("none.json") });
    EXPECT_EQ(missing.exitCode, 1);
    // Compared whole, so a job file that cannot be opened gives this one line and nothing else.
    EXPECT_EQ(missing.err, QString("cannon open json file <%1>\n").arg(home.path("none.json")));
}

TEST_F(JobFile, EveryElementConverted)
{
    const AppResult r = runJob("[{\"in\": \"IN\", \"out\": \"OUT/a.cvcx\"},"
                               " {\"in\": \"IN\", \"out\": [\"OUT/b.cvcz\", \"OUT/c.mlog\"]}]");
    EXPECT_EQ(r.exitCode, 0) << qPrintable(r.err);
    EXPECT_TRUE(made("a.cvcx") && made("b.cvcz") && made("c.mlog"));
    // Success is reported once for each job element, not for each output: three files are made
    // here, but two messages are expected.
    EXPECT_EQ(r.err.count("... success!\n"), 2);

    // An empty array is a valid job: nothing to do, no message, exit code 0.
    const AppResult empty = runJob("[]");
    EXPECT_EQ(empty.exitCode, 0);
    EXPECT_TRUE(empty.err.isEmpty()) << qPrintable(empty.err);
}

TEST_F(JobFile, JobWinsOverOutputAndPluginOptions)
{
    // The options name an output and a plugin that the job does not mention. Neither may leave a
    // trace: no option.cvcx on disk, and no other.qml in the messages, where a failed load would
    // name it.
    const AppResult r = runJob("[{\"in\": \"IN\", \"out\": \"OUT/job.cvcx\"}]",
                               { "-o", home.path("option.cvcx"), "-p", "other.qml" });
    EXPECT_EQ(r.exitCode, 0) << qPrintable(r.err);
    EXPECT_TRUE(made("job.cvcx"));
    EXPECT_FALSE(made("option.cvcx"));
    EXPECT_FALSE(r.err.contains("other.qml")) << qPrintable(r.err);
}

}  // namespace tst_jobfile
