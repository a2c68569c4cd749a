// Exports that cannot be written, by every suffix: the converter ends with 1
// and the save returns false, an existing target keeps its bytes and its
// mode, and no temporary file is left beside it.

#include <gtest/gtest.h>

#include <csignal>

#include <fcntl.h>
#include <unistd.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include "writelimit.h"
#include "canzo/apprun.h"
#include "core/canzo.h"
#include "canzo/notescores.h"
#include "canzo/scorefiles.h"
#include "canzo/windowtest.h"

namespace tst_exportfailures {

using namespace Cv;
using CvTest::AppHome;

// Without this file suffixes() leaves out the four audio suffixes, so both tests still run on a
// machine that has no such font.
const char* const generalMidiFont = "/usr/share/sounds/sf2/FluidR3_GM.sf2";

// With the sound font present both tests go through all 18 of these, without it through 14.
const char* const allSuffixes[] = {
    "cvcx", "cvcz", "musicxml", "xml", "mxl", "mid", "midi", "pdf", "png",
    "svg", "wav", "flac", "ogg", "mp3", "spos", "mpos", "mlog", "metajson",
};

bool isAudio(const QString& ext)
{
    return ext == "wav" || ext == "flac" || ext == "ogg" || ext == "mp3";
}

// The suffixes whose writers can run here: audio needs a sound font.
QStringList suffixes()
{
    QStringList l;
    for (const char* s : allSuffixes) {
        if (!isAudio(s) || QFileInfo::exists(generalMidiFont)) {
            l.append(s);
        }
    }
    return l;
}

// The file an export to "<folder>/out" writes: pages get their number.
QString writtenName(const QString& ext)
{
    // "png" gives "out-1.png" and "pdf" gives "out.pdf". For images this is the first page only.
    return (ext == "png" || ext == "svg" ? "out-1." : "out.") + ext;
}

// The numeric value becomes part of the cell's folder name in both tests, so two faults must not
// share one.
enum class Fault { SizeLimit, FullDevice, ReadOnlyFolder, FolderInPlace, FifoInPlace, ReadOnlyTarget };

const struct {
    const char* name;
    Fault fault;
    // Only the converter test reads this, as a substring of the line before its last one; the
    // window test checks the returned bool alone.
    const char* reason;   // what the converter says after the target's name
} faults[] = {
    { "file-size limit", Fault::SizeLimit, "File too large" },
    { "link to a full device", Fault::FullDevice, "Not a regular file" },
    { "read-only folder", Fault::ReadOnlyFolder, "Permission denied" },
    { "folder in the target's place", Fault::FolderInPlace, "Not a regular file" },
    { "FIFO in the target's place", Fault::FifoInPlace, "Not a regular file" },
    { "read-only target", Fault::ReadOnlyTarget, "is locked" },
};

// The target's folder, prepared for one fault, with an earlier export of
// the same suffix in the target's place where the fault has a file there.
class Cell
{
public:
    // The target is put in place first and the folder's write permission is taken away last, since
    // nothing could be created in it afterwards. Checks here are EXPECT because the fatal ASSERT
    // forms cannot be used in a constructor.
    Cell(const QString& folder, const QString& ext, Fault fault, const QByteArray& old)
        : _folder(folder), _target(folder + "/" + writtenName(ext)), _fault(fault), _old(old)
    {
        QDir().mkpath(folder);
        switch (fault) {
        case Fault::SizeLimit:
        case Fault::ReadOnlyFolder:
        case Fault::ReadOnlyTarget:
            {
                // The inner block closes the file at its end, so the old bytes are flushed to disk
                // before the mode changes and the export starts.
                QFile f(_target);
                EXPECT_TRUE(f.open(QIODevice::WriteOnly));
                EXPECT_EQ(f.write(old), old.size());
            }
            // A read-only target gets 0444, the other two 0640. The latter differs from the 0644
            // that a new file commonly gets, so a target replaced by a fresh file tends to show in
            // its mode.
            _mode = fault == Fault::ReadOnlyTarget ? QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther
                                                   : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
            EXPECT_TRUE(QFile::setPermissions(_target, _mode));
            // Read back rather than kept as requested: Qt also reports the current user's own
            // permission flags, which were not in the set above, and expectUnchanged() compares
            // the whole value.
            _mode = QFile::permissions(_target);
            break;
        case Fault::FullDevice:
            // The device can be opened but every write to it fails for lack of space. The link
            // itself has to survive, so a save that replaces it with a regular file is noticed.
            EXPECT_TRUE(QFile::link("/dev/full", _target));
            break;
        case Fault::FolderInPlace:
            EXPECT_TRUE(QDir().mkpath(_target));
            break;
        case Fault::FifoInPlace:
            EXPECT_EQ(mkfifo(QFile::encodeName(_target).constData(), 0644), 0);
            // held at both ends: whoever opens it does not wait, and a writer
            // finds room for a while
            _fifoEnds = ::open(QFile::encodeName(_target).constData(), O_RDWR | O_NONBLOCK);
            EXPECT_GE(_fifoEnds, 0);
            // Raises the capacity to 1 MiB, as nothing ever reads from this FIFO and bytes written
            // to it would pile up.
            fcntl(_fifoEnds, F_SETPIPE_SZ, 1 << 20);
            break;
        }
        // Mode 0555 still lets the folder be listed and the old file be read, but no entry can be
        // created, renamed or removed. Root is not bound by this, so the fault needs an ordinary
        // user.
        if (fault == Fault::ReadOnlyFolder) {
            EXPECT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup
                                                          | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
        }
    }
    // A copy would close the same descriptor a second time and reset the folder's permissions
    // while the first cell is still in use.
    Cell(const Cell&) = delete;
    Cell& operator=(const Cell&) = delete;
    ~Cell()
    {
        if (_fifoEnds >= 0) {
            ::close(_fifoEnds);
        }
        // Gives the owner write permission back after the read-only fault, without which the
        // folder's contents could not be deleted later. For the other faults it does no harm.
        QFile::setPermissions(_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Carries no suffix: the converter test appends one, while the window test passes it to
    // saveAs() separately.
    QString base() const { return _folder + "/out"; }
    const QString& target() const { return _target; }

    // The place as it was, and nothing beside it.
    void expectUnchanged() const
    {
        const QFileInfo info(_target);
        switch (_fault) {
        case Fault::SizeLimit:
        case Fault::ReadOnlyFolder:
        case Fault::ReadOnlyTarget:
            // isFile() follows links, so the link test is needed to tell the old file from a link
            // to some other file.
            EXPECT_TRUE(info.isFile() && !info.isSymLink());
            EXPECT_TRUE(CvTest::readBytes(_target) == _old) << "the old file was changed";
            EXPECT_EQ(QFile::permissions(_target), _mode);
            break;
        case Fault::FullDevice:
            EXPECT_TRUE(info.isSymLink());
            EXPECT_EQ(info.symLinkTarget(), "/dev/full");
            break;
        case Fault::FolderInPlace:
            EXPECT_TRUE(info.isDir() && !info.isSymLink());
            EXPECT_TRUE(QDir(_target).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System));
            break;
        case Fault::FifoInPlace: {
            // lstat looks at the entry itself without following a link, and the FIFO is never
            // opened or read here.
            struct stat st;
            EXPECT_EQ(lstat(QFile::encodeName(_target).constData(), &st), 0);
            EXPECT_TRUE(S_ISFIFO(st.st_mode));
            break;
        }
        }
        // Hidden brings in temporary files whose names start with a dot, and System brings in the
        // FIFO, which would otherwise be missing from the list.
        const QStringList entries =
            QDir(_folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        EXPECT_EQ(entries, QStringList { QFileInfo(_target).fileName() }) << "files left beside the target";
    }

private:
    QString _folder;
    QString _target;
    Fault _fault;
    QByteArray _old;
    // Set and compared only for the three faults that put a regular file in place.
    QFile::Permissions _mode;
    // Stays -1 unless the fault is the FIFO, and then remains open until the cell is destroyed.
    int _fifoEnds = -1;
};

// ---------------------------------------------------------------------------
// the converter
// ---------------------------------------------------------------------------

// A child whose files may not grow beyond a size: writing further fails
// instead of ending the process.
class SizeLimitedProcess : public QProcess
{
public:
    explicit SizeLimitedProcess(rlim_t bytes) : _bytes(bytes) {}

protected:
    // Runs in the child between fork and exec, so the limit binds the converter and not the test,
    // and only simple system calls belong here.
    void setupChildProcess() override
    {
        // The default action of this signal ends the process. An ignored signal stays ignored
        // across exec, so the converter's write returns the "File too large" error instead.
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit;
        getrlimit(RLIMIT_FSIZE, &limit);
        // Only the soft limit changes; the hard one is passed back as it was read.
        limit.rlim_cur = _bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }

private:
    rlim_t _bytes;
};

class ConverterExportFailures : public ::testing::Test
{
protected:
    void SetUp() override
    {
        input = home.path("in.cvcx");
        ASSERT_TRUE(CvTest::writeText(input, CvTest::noteScoreXml(CvTest::NoteScore())));
        QDir(home.path()).mkpath("sounds");
        // The link is made even when the font does not exist; it then dangles, and suffixes() has
        // already dropped the exports that need it.
        QFile::link(generalMidiFont, home.path("sounds/FluidR3_GM.sf2"));
        home.writeSetting("application/paths/mySoundfonts", home.path("sounds"));
    }

    // Runs the converter; its exit code, -1 when it did not end by itself.
    int convert(const QStringList& args, rlim_t sizeLimit, QString* err)
    {
        SizeLimitedProcess p(sizeLimit);
        home.start(p, args + QStringList { input });
        // After two minutes the child is killed and waited for again, so that it is gone before
        // its error output is read. The -1 returned for a hang or a crash can never pass for the
        // expected 1.
        const bool ended = p.waitForFinished(120000);
        if (!ended) {
            p.kill();
            p.waitForFinished();
        }
        *err = QString::fromUtf8(p.readAllStandardError());
        return ended && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

    AppHome home;
    QString input;
};

TEST_F(ConverterExportFailures, EverySuffixEndsWithOneAndLeavesTheTargetAsItWas)
{
    // the same exports where nothing stands in the way, in one run
    const QStringList exts = suffixes();
    QJsonArray outs;
    for (const QString& ext : exts) {
        outs.append(home.path("good/out." + ext));
    }
    QDir(home.path()).mkpath("good");
    ASSERT_TRUE(CvTest::writeText(home.path("job.json"),
                                  QJsonDocument(QJsonArray { QJsonObject { { "in", input }, { "out", outs } } })
                                      .toJson()));
    // This run proves that each suffix can be written at all, and its files serve as the old
    // contents and as the measure for the size limit.
    const CvTest::AppResult good = home.run({ "-j", home.path("job.json") }, 300000);
    ASSERT_EQ(good.exitCode, 0) << qPrintable(good.err);

    // and the score with its parts, one file or one image per page
    struct Export {
        QString ext;
        bool parts;
    };
    std::vector<Export> exports;
    for (const QString& ext : exts) {
        exports.push_back({ ext, false });
    }
    // With the font there are 20 exports per fault, so 6 faults make 120 converter runs.
    exports.push_back({ "pdf", true });
    exports.push_back({ "png", true });

    for (const auto& f : faults) {
        for (const Export& e : exports) {
            SCOPED_TRACE(QString("%1 .%2%3").arg(f.name, e.ext, e.parts ? " with parts" : "").toStdString());
            // An export with parts uses the plain score's file here too, so its size limit is half
            // of the plain export.
            const QByteArray old = CvTest::readBytes(home.path("good/" + writtenName(e.ext)));
            ASSERT_FALSE(old.isEmpty());
            // Each case has its own folder, such as "cells/0-pdf-parts", so files left by one
            // cannot be counted against another.
            const QString folder = QString("cells/%1-%2%3").arg(int(f.fault)).arg(e.ext, e.parts ? "-parts" : "");
            const Cell cell(home.path(folder), e.ext, f.fault, old);
            // half of what the export needs
            const rlim_t limit = f.fault == Fault::SizeLimit ? rlim_t(old.size() / 2) : RLIM_INFINITY;
            QStringList args { "-o", cell.base() + "." + e.ext };
            if (e.parts) {
                args.prepend("-P");
            }
            QString err;
            EXPECT_EQ(convert(args, limit, &err), 1) << qPrintable(err);
            EXPECT_TRUE(err.endsWith("... failed!\n")) << qPrintable(err);
            // the line before says which file and why
            const QStringList lines = err.split('\n', Qt::SkipEmptyParts);
            // The last line is the "failed!" one, so with three lines this takes index 1. When
            // there is only one line the index is -1 and value() gives an empty string, which
            // fails the checks below without a crash.
            const QString why = lines.value(lines.size() - 2);
            EXPECT_TRUE(why.contains(cell.target())) << qPrintable(err);
            EXPECT_TRUE(why.contains(f.reason)) << qPrintable(err);
            cell.expectUnchanged();
        }
    }
}

// ---------------------------------------------------------------------------
// saving by suffix in the window
// ---------------------------------------------------------------------------

class SaveAsFailures : public CvTest::WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        QDir(dir.path()).mkpath("sounds");
        QFile::link(generalMidiFont, path("sounds/FluidR3_GM.sf2"));
        preferences.setPreference("application/paths/mySoundfonts", path("sounds"));
        // A static flag shared by the whole program, which is why TearDown() sets it back to false
        // for the tests that follow.
        Canzo::noGui = true;
    }
    void TearDown() override
    {
        Canzo::noGui = false;
        WindowTest::TearDown();
    }
};

using SizeLimit = CvTest::WriteLimit;

TEST_F(SaveAsFailures, EverySuffixReturnsFalseAndLeavesTheTargetAsItWas)
{
    MasterScore* score = readWritten("in.cvcx", CvTest::noteScoreXml(CvTest::NoteScore()));
    ASSERT_NE(score, nullptr);
    const QStringList exts = suffixes();
    QDir(dir.path()).mkpath("good");
    for (const QString& ext : exts) {
        // These saves must succeed first: the loop below reads their bytes as old contents, and a
        // false result there means something only if the same save works unhindered.
        ASSERT_TRUE(window->saveAs(score, true, path("good/out"), ext)) << qPrintable(ext);
    }
    for (const auto& f : faults) {
        for (const QString& ext : exts) {
            SCOPED_TRACE(QString("%1 .%2").arg(f.name, ext).toStdString());
            const QByteArray old = CvTest::readBytes(path("good/" + writtenName(ext)));
            ASSERT_FALSE(old.isEmpty());
            const Cell cell(path(QString("cells/%1-%2").arg(int(f.fault)).arg(ext)), ext, f.fault, old);
            bool saved;
            if (f.fault == Fault::SizeLimit) {
                // The limit lasts for this one save. The cell has already written its old file in
                // full, and the checks after the block run once the limit object is gone.
                const SizeLimit limit(rlim_t(old.size() / 2));
                saved = window->saveAs(score, true, cell.base(), ext);
            } else {
                saved = window->saveAs(score, true, cell.base(), ext);
            }
            EXPECT_FALSE(saved);
            cell.expectUnchanged();
        }
    }
}

}  // namespace tst_exportfailures
