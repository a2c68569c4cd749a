/*
 * Checks the text helpers of stringutils against tables of input and expected output, with the
 * cases placed right at the borders where the result changes.
 */
#include <gtest/gtest.h>

#include "stringutils.h"
#include "testutil.h"

namespace tst_stringutils {

TEST(StringUtils, FileSizesRoundHalfUp)
{
    struct Case {
        qint64 bytes;
        const char* text;
    };
    // 1535 bytes are 1.499 KB and go down, 1536 are exactly 1.5 and go up. 1048064 bytes are
    // 1023.5 KB, which would round to 1024 and so become 1 MB; one byte less stays at 1023 KB. The
    // larger units carry nothing over: one byte under 1 GB reads 1024 MB.
    const Case cases[] = {
        {-5, "-5 B"},
        {1023, "1023 B"},
        {1024, "1 KB"},
        {1535, "1 KB"},
        {1536, "2 KB"},
        {1048063, "1023 KB"},
        {1048064, "1 MB"},
        {1073741823, "1024 MB"},
        {1073741824, "1 GB"},
        {(qint64(1) << 40) - 1, "1024 GB"},
        {qint64(1) << 40, "1 TB"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(stringutils::convertFileSizeToHumanReadable(c.bytes), QString(c.text)) << c.bytes;
    }
}

TEST(StringUtils, LigaturesAndDiacritics)
{
    struct Case {
        QString in;
        QString noLigatures;
        QString noDiacritics;
    };
    // The two functions treat ü differently, as ue and as u. removeDiacritics also splits ĳ and
    // the fi ligature, but leaves Œ, ø and ß, which Unicode doesn't decompose.
    const Case cases[] = {
        {"", "", ""},
        {QString::fromUtf8("Œuvre"), "Oeuvre", QString::fromUtf8("Œuvre")},
        {QString::fromUtf8("Müller"), "Mueller", "Muller"},
        {QString::fromUtf8("Ærø ßẞ ĳ"), "Aero ssSS ij", QString::fromUtf8("Ærø ßẞ ij")},
        {QString::fromUtf8("Crème \uFB01n"), QString::fromUtf8("Crème \uFB01n"), "Creme fin"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(stringutils::removeLigatures(c.in), c.noLigatures) << c.in.toStdString();
        EXPECT_EQ(stringutils::removeDiacritics(c.in), c.noDiacritics) << c.in.toStdString();
    }
    EXPECT_TRUE(stringutils::removeLigatures(QString()).isEmpty());
}

}  // namespace tst_stringutils
