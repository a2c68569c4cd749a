#ifndef CANZO_TESTS_HOSTILEFILE_H
#define CANZO_TESTS_HOSTILEFILE_H

// A crafted file for the converter, and the check of a run on it: the
// reader's reason and no output, or a score holding the file's notes.

#include <functional>

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>

#include "canzo/apprun.h"
#include "canzo/scorefiles.h"

namespace CvTest {

struct HostileFile {
    const char* name;
    QByteArray bytes;
    int notes;              // the notes of the score written, or -1: refused
    const char* message;    // part of the reason when refused
};

// A home of the converter's own; out() names a file in it.
class ConverterHome : public ::testing::Test
{
protected:
    QString out(const QString& name) const { return home.path(name); }
    AppHome home;
};

// MuseData lines as a file.
inline QByteArray museData(const QStringList& lines)
{
    return lines.join('\n').toUtf8() + '\n';
}

inline QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Each file written into the home and converted by run to a score.
template <typename Files>
void expectNotesOrReason(const AppHome& home, const Files& files,
                         const std::function<AppResult(const QStringList&)>& run)
{
    const QString out = home.path("x.cvcx");
    for (const HostileFile& f : files) {
        SCOPED_TRACE(f.name);
        const QString in = home.path(f.name);
        ASSERT_TRUE(writeBytes(in, f.bytes));
        QFile::remove(out);
        const AppResult r = run({ "-o", out, in });
        ASSERT_TRUE(r.finished);
        if (f.notes < 0) {
            EXPECT_EQ(r.exitCode, 1) << qPrintable(r.err);
            EXPECT_TRUE(r.err.contains(f.message)) << qPrintable(r.err);
            EXPECT_FALSE(r.err.contains("success")) << qPrintable(r.err);
            EXPECT_FALSE(QFile::exists(out));
        } else {
            EXPECT_EQ(r.exitCode, 0) << qPrintable(r.err);
            EXPECT_EQ(fileBytes(out).count("<Note>"), f.notes);
        }
    }
}

}  // namespace CvTest

#endif
