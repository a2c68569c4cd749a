#ifndef CV_TEST_CORPUSOUT_H
#define CV_TEST_CORPUSOUT_H

// With CANTOVIA_IMPORT_CORPUS_OUT set, a copy of each file the import tests
// write goes to that folder, numbered, under its own suffix: the seeds of the
// fuzz programs and a corpus for scripts/importcorpus.sh.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

namespace CvTest {

inline void keepForCorpus(const QString& path)
{
    const QString folder = qEnvironmentVariable("CANTOVIA_IMPORT_CORPUS_OUT");
    if (folder.isEmpty()) {
        return;
    }
    static int count = 0;
    QDir().mkpath(folder);
    QFile::copy(path, QDir(folder).filePath(QString("%1-%2").arg(++count, 5, 10, QChar('0')).arg(QFileInfo(path).fileName())));
}

}  // namespace CvTest

#endif
