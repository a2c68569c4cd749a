// The shares a long test's cases are checked in, one entry each.

#include <gtest/gtest.h>

#include <algorithm>

#include <QFile>
#include <QTemporaryDir>

#include "testutil.h"

namespace tst_testshare {

TEST(TestShare, PartsTakeEveryCaseOnceInOrderAndWeighAlike)
{
    QTemporaryDir dir;
    // files of very different sizes, and a case that is no file
    QStringList cases;
    for (int i = 0; i < 23; ++i) {
        const QString name = dir.filePath(QString("f%1").arg(i, 2, 10, QChar('0')));
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray((i % 5 == 0 ? 400000 : 1000) * (i + 1), 'x'));
        cases << name;
    }
    cases << "not a file";
    const QByteArray before = qgetenv("CANTOVIA_TEST_SHARE");
    for (const char* share : { "", "0/3", "4/3", "1/0", "x/y", "1/2/3" }) {
        qputenv("CANTOVIA_TEST_SHARE", share);
        EXPECT_EQ(CvTest::testShare(cases), cases) << share;
    }
    for (int parts : { 1, 2, 4, 7 }) {
        QStringList all;
        QList<qint64> weights;
        for (int part = 1; part <= parts; ++part) {
            qputenv("CANTOVIA_TEST_SHARE", QString("%1/%2").arg(part).arg(parts).toUtf8());
            const QStringList mine = CvTest::testShare(cases);
            qint64 weight = 0;
            int last = -1;
            for (const QString& c : mine) {
                EXPECT_GT(cases.indexOf(c), last) << parts << " parts: out of order " << qPrintable(c);
                last = cases.indexOf(c);
                weight += QFileInfo(c).size();
            }
            weights << weight;
            all << mine;
        }
        all.sort();
        QStringList sorted = cases;
        sorted.sort();
        EXPECT_EQ(all, sorted) << parts << " parts";
        // no part holds more than the heaviest case (and a little) above the lightest part
        const qint64 heaviest = 400000 * 21 + 65536 * cases.size();
        EXPECT_LE(*std::max_element(weights.begin(), weights.end()) - *std::min_element(weights.begin(), weights.end()),
                  heaviest)
            << parts << " parts";
    }
    qputenv("CANTOVIA_TEST_SHARE", before);
    if (before.isEmpty()) {
        qunsetenv("CANTOVIA_TEST_SHARE");
    }
}

}  // namespace tst_testshare
