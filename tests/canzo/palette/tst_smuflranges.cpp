// The table of SMuFL ranges: read from the embedded file once, ranges
// without glyphs left out, and what an unreadable file gives.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "palette/smuflranges.h"

namespace tst_smuflranges {

using namespace Cv;

TEST(SmuflRanges, EmbeddedTableReadOnce)
{
    QMap<QString, QStringList>& ranges = smuflRanges();
    EXPECT_EQ(&smuflRanges(), &ranges);
    // 123 ranges, two of them without glyphs, and "All symbols"
    ASSERT_EQ(ranges.size(), 122);
    ASSERT_TRUE(ranges.contains("All symbols"));
    int glyphs = 0;
    for (auto it = ranges.constBegin(); it != ranges.constEnd(); ++it) {
        if (it.key() != "All symbols") {
            EXPECT_FALSE(it.value().isEmpty()) << qPrintable(it.key());
            glyphs += it.value().size();
        }
    }
    EXPECT_EQ(ranges.value("All symbols").size(), glyphs);
    EXPECT_EQ(glyphs, 2791);
    // "All symbols" sorts among the descriptions
    const QStringList keys = ranges.keys();
    EXPECT_GT(keys.indexOf("All symbols"), 0);
    EXPECT_LT(keys.indexOf("All symbols"), keys.size() - 1);
    // the ranges' order, each range's glyphs in its own order: accordion first
    EXPECT_EQ(ranges.value("All symbols").first(), ranges.value("Accordion").first());
    EXPECT_TRUE(ranges.value("Accordion").contains("accdnCombDot"));
}

TEST(SmuflRanges, FilesWithoutRanges)
{
    QTemporaryDir dir;
    EXPECT_EQ(readSmuflRanges(dir.filePath("missing.json")),
              (QMap<QString, QStringList> { { "All symbols", {} } }));
    QFile f(dir.filePath("ranges.json"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"({"b": {"description": "Beta", "glyphs": ["y", "z"]},
                "a": {"description": "Alpha", "glyphs": ["x"]},
                "c": {"description": "Empty", "glyphs": []}})");
    f.close();
    const QMap<QString, QStringList> r = readSmuflRanges(f.fileName());
    EXPECT_EQ(r.keys(), (QStringList { "All symbols", "Alpha", "Beta" }));
    // by the ranges' keys: "a" before "b"
    EXPECT_EQ(r.value("All symbols"), (QStringList { "x", "y", "z" }));
}

}  // namespace tst_smuflranges
