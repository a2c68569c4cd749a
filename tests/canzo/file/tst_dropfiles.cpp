// Scores reaching the window from drops, downloads from a server of the test
// on 127.0.0.1, and later starts of the program.

#include <sys/inotify.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>

#include "canzo/apprun.h"
#include "instancepeer.h"
#include "canzo/localhttpserver.h"
#include "scoreview/scoreview.h"
#include "canzo/windowtest.h"

namespace tst_dropfiles {

using namespace Cv;

// Counts the renames that replace a file of the folder; one per write of a
// file written through a temporary file.
class ReplacementCounter
{
public:
    explicit ReplacementCounter(const QString& folder)
    {
        _fd = inotify_init1(IN_NONBLOCK);
        inotify_add_watch(_fd, QFile::encodeName(folder).constData(), IN_MOVED_TO);
    }
    ~ReplacementCounter() { close(_fd); }
    int count(const QString& name)
    {
        alignas(inotify_event) char buffer[4096];
        ssize_t n;
        while ((n = read(_fd, buffer, sizeof buffer)) > 0) {
            for (char* p = buffer; p < buffer + n;) {
                auto e = reinterpret_cast<inotify_event*>(p);
                if (e->len && name == QFile::decodeName(e->name)) {
                    ++_count;
                }
                p += sizeof(inotify_event) + e->len;
            }
        }
        return _count;
    }

private:
    int _fd = -1;
    int _count = 0;
};

class DroppedFiles : public CvTest::WindowTest
{
protected:
    QUrl fileUrl(const QString& name) { return QUrl::fromLocalFile(writeScore(name)); }
    int currentIndex() const { return window->scores().indexOf(window->currentScoreView()->score()->masterScore()); }
    // Drags the data over the window and drops it, as the desktop does;
    // whether the drop was accepted.
    bool dragAndDrop(const QMimeData& mime)
    {
        QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &enter);
        QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &drop);
        return drop.isAccepted();
    }
};

TEST_F(DroppedFiles, OnlyLocalFilesAreOffered)
{
    const struct {
        QList<QUrl> urls;
        bool accepted;
    } cases[] = {
        { { QUrl("https://example.org/a.cvcx") }, false },
        { {}, false },
        { { QUrl("https://example.org/a.cvcx"), fileUrl("a.cvcx") }, true },
    };
    for (const auto& c : cases) {
        QMimeData mime;
        mime.setText("a.cvcx");
        if (!c.urls.isEmpty()) {
            mime.setUrls(c.urls);
        }
        QDragEnterEvent e(QPoint(20, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &e);
        EXPECT_EQ(e.isAccepted(), c.accepted) << c.urls.size();
    }
}

TEST_F(DroppedFiles, EachScoreOpensInATabAndTheSessionIsWrittenOnce)
{
    ReplacementCounter sessionWrites(dataPath);
    const int before = sessionWrites.count("session");
    QMimeData mime;
    mime.setUrls({ fileUrl("a.cvcx"), QUrl("https://example.org/web.cvcx"), fileUrl("b.cvcx"), fileUrl("c.cvcx") });
    EXPECT_TRUE(dragAndDrop(mime));
    ASSERT_EQ(window->scores().size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(window->scores()[i]->fileInfo().fileName(), QString("abc"[i]) + ".cvcx");
    }
    EXPECT_EQ(currentIndex(), 2);
    EXPECT_EQ(sessionWrites.count("session") - before, 1);
    EXPECT_TRUE(sessionText().contains(path("c.cvcx")));

    // the same file again replaces its tab; an unreadable one is skipped
    CvTest::writeText(path("bad.cvcx"), "<notAScore/>");
    QMimeData again;
    again.setUrls({ QUrl::fromLocalFile(path("a.cvcx")), QUrl::fromLocalFile(path("bad.cvcx")) });
    CvTest::BoxSeen seen;
    // the reader asks whether to load the corrupted file anyway
    CvTest::ModalScript script({ CvTest::pressButton(QMessageBox::Cancel, &seen) });
    EXPECT_TRUE(dragAndDrop(again));
    EXPECT_EQ(seen.text, "File \"" + path("bad.cvcx") + "\" corrupted.");
    ASSERT_EQ(window->scores().size(), 3);
    EXPECT_EQ(currentIndex(), 0);
    EXPECT_EQ(window->scores()[0]->fileInfo().fileName(), "a.cvcx");
}

// Downloads through a server of the test, with the temporary folder inside
// the test's own folder.
class DownloadedScores : public CvTest::WindowTest
{
protected:
    void SetUp() override
    {
        CvTest::WindowTest::SetUp();
        _savedTmp = qgetenv("TMPDIR");
        QDir().mkpath(path("outer/inner/tmp"));
        qputenv("TMPDIR", path("outer/inner/tmp").toLocal8Bit());
    }
    void TearDown() override
    {
        qputenv("TMPDIR", _savedTmp);
        CvTest::WindowTest::TearDown();
    }
    // Every file and link below the test's folder, relative to it.
    QStringList filesBelow(const QString& folder) const
    {
        QStringList found;
        QDirIterator it(path(folder), QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            found << QDir(path(folder)).relativeFilePath(it.next());
        }
        found.sort();
        return found;
    }

    CvTest::LocalHttpServer server;
    QByteArray _savedTmp;
};

TEST_F(DownloadedScores, AreOpenedAsNewScoresFromAPrivateFolder)
{
    ASSERT_TRUE(server.isListening());
    // a link planted under the name the server gives, pointing at a file
    // that must keep its content
    CvTest::writeText(path("victim.cvcx"), "keep");
    ASSERT_TRUE(QFile::link(path("victim.cvcx"), path("outer/inner/tmp/Planted.cvcx")));

    const struct {
        QByteArray disposition;
        QString urlPath;
        QString tabName;
    } cases[] = {
        { "attachment; filename=\"My Duo.cvcx\"", "/get/1", "My Duo" },
        { "attachment; filename=\"../../Up.cvcx\"", "/get/2", "Up" },
        { "attachment; filename=\"/var/tmp/Absolute.cvcx\"", "/get/3", "Absolute" },
        { "attachment; filename=\"Planted.cvcx\"", "/get/4", "Planted" },
        // no usable name in the header: the address's last component
        { "attachment; filename=\"..\"", "/scores/From Path.cvcx", "From Path" },
        { QByteArray(), "/scores/Plain.cvcx", "Plain" },
    };
    // a box would mean a download that could not be opened
    CvTest::ModalScript script;
    int opened = 0;
    for (const auto& c : cases) {
        QList<QPair<QByteArray, QByteArray>> headers;
        if (!c.disposition.isEmpty()) {
            headers.append({ "Content-Disposition", c.disposition });
        }
        server.setAnswer(CvTest::scoreXml({ "Flute" }, false).toUtf8(), headers);
        window->loadFile(server.url(c.urlPath).toString(QUrl::FullyEncoded));

        ASSERT_EQ(window->scores().size(), ++opened) << qPrintable(c.urlPath);
        MasterScore* score = window->scores().last();
        EXPECT_EQ(score->fileInfo().completeBaseName(), c.tabName);
        EXPECT_TRUE(score->created()) << qPrintable(c.tabName);
        EXPECT_FALSE(QFileInfo::exists(score->fileInfo().absoluteFilePath())) << qPrintable(c.tabName);
        EXPECT_EQ(window->currentScoreView()->score(), score);
    }
    // nothing was written beside the temporary folder or through the link,
    // and no temporary file or folder stayed
    EXPECT_EQ(CvTest::readBytes(path("victim.cvcx")), QByteArray("keep"));
    EXPECT_EQ(filesBelow("outer"), QStringList({ "inner/tmp/Planted.cvcx" }));
    EXPECT_FALSE(QFileInfo::exists("/var/tmp/Absolute.cvcx"));
    EXPECT_EQ(server.requests().size(), opened);
    EXPECT_EQ(script.unexpected(), 0);
}

TEST_F(DownloadedScores, AFailedDownloadOpensNothing)
{
    server.setAnswer("missing", {}, "404 Not Found");
    window->loadFile(server.url("/get/x.cvcx"));
    EXPECT_TRUE(window->scores().isEmpty());
    EXPECT_EQ(server.requests().size(), 1);
    EXPECT_TRUE(filesBelow("outer").isEmpty());
}

TEST_F(DroppedFiles, FilesOfALaterStartOpenInTheRunningWindow)
{
    CvTest::AppHome home;
    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", home.path("runtime").toLocal8Bit());
    {
        InstancePeer peer("canzo3");
        ASSERT_TRUE(peer.listen());
        QObject::connect(&peer, &InstancePeer::messageReceived, window.get(), &Cantovia::handleMessage);

        const CvTest::AppResult second = home.runServing({ writeScore("one.cvcx"), writeScore("two.cvcx") });
        EXPECT_EQ(second.exitCode, 0) << qPrintable(second.err);
        ASSERT_EQ(window->scores().size(), 2);
        EXPECT_EQ(window->scores()[0]->fileInfo().fileName(), "one.cvcx");
        EXPECT_EQ(currentIndex(), 1);

        // a start without files changes nothing; an open file is switched to
        const CvTest::AppResult third = home.runServing({});
        EXPECT_EQ(third.exitCode, 0);
        home.runServing({ path("one.cvcx") });
        EXPECT_EQ(window->scores().size(), 2);
        EXPECT_EQ(currentIndex(), 0);
    }
    qputenv("XDG_RUNTIME_DIR", savedRuntime);
}

}  // namespace tst_dropfiles
