// Committing a save file: the new content replaces the old file only when it
// was written in full, also when the write fails while the buffer is flushed.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include "file/savefilecommit.h"
#include "writelimit.h"

namespace tst_savefilecommit {

using namespace Cv;

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(SaveFileCommit, ReplacesTheFileOnlyWhenWrittenInFull)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("list.xml");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old content\n");
    }
    // small enough to stay in the file's buffer until the commit
    const QByteArray fresh(4000, 'x');
    const struct {
        rlim_t limit;
        bool written;
    } cases[] = { { 1024, false }, { 1 << 20, true } };
    for (const auto& c : cases) {
        bool ok = false;
        {
            CvTest::WriteLimit limit(c.limit);
            QSaveFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(file.write(fresh), fresh.size()) << "taken into the buffer";
            ok = commitSaveFile(file);
        }
        EXPECT_EQ(ok, c.written) << c.limit;
        EXPECT_EQ(readAll(path), c.written ? fresh : QByteArray("old content\n")) << c.limit;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({ "list.xml" })) << "nothing left beside it";
    }
}

}  // namespace tst_savefilecommit
