#ifndef CV_TEST_NODEPEER_H
#define CV_TEST_NODEPEER_H

// Runs a peer reader of ours in node on some files: the script prints one
// JSON object per file, each with its "file".

#include <vector>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <gtest/gtest.h>

#include "testutil.h"

namespace CvTest {

// The objects the script (a data file) prints for files, read with the npm
// package installed; empty, with the reason in skipReason, when node or the
// package is missing.
inline std::vector<QJsonObject> nodePeerReadings(const QString& script, const QString& package,
                                                 const QStringList& files, QString* skipReason)
{
    std::vector<QJsonObject> readings;
    const QString node = QStandardPaths::findExecutable("node");
    const QString modules = QString(CANTOVIA_NPM_DIR);
    if (node.isEmpty()) {
        *skipReason = "node is not installed: run scripts/deps.sh";
        return readings;
    }
    if (!QFile::exists(modules + "/" + package + "/package.json")) {
        *skipReason = QString("%1 is missing from %2: run scripts/deps.sh").arg(package, modules);
        return readings;
    }
    QProcess p;
    p.start(node, QStringList { dataPath(script), modules } + files);
    EXPECT_TRUE(p.waitForFinished(600000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
        const QJsonObject o = QJsonDocument::fromJson(line).object();
        if (o.contains("file")) {
            readings.push_back(o);
        }
    }
    return readings;
}

}  // namespace CvTest

#endif
