#ifndef CV_TEST_WORKSPACETEST_H
#define CV_TEST_WORKSPACETEST_H

// The real window over a share folder of its own, holding the built
// Advanced and Basic workspaces, and the user data folder of the test;
// helpers that write workspace files and read them back.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QToolBar>
#include <QToolButton>
#include <QXmlStreamReader>

#include "appglobals.h"
#include "file/cvzipreader.h"
#include "file/cvzipwriter.h"
#include "prefs/preferences.h"
#include "canzo/windowtest.h"
#include "workspace/workspace.h"
#include "workspace/workspacesmanager.h"

namespace CvTest {

class WorkspaceTest : public WindowTest
{
protected:
    void SetUp() override
    {
        savedShare = Cv::canzoGlobalShare;
        QDir(dir.path()).mkpath("share/workspaces");
        for (const char* name : { "Advanced", "Basic" }) {
            const QString built = Cv::sharePath() + "workspaces/" + name + ".workspace";
            ASSERT_TRUE(QFile::copy(built, shareFile(name))) << qPrintable(built);
        }
        Cv::canzoGlobalShare = dir.filePath("share") + "/";
        Cv::WorkspacesManager::clearWorkspaces();
        WindowTest::SetUp();
        QDir(dir.path()).mkpath("data/workspaces");
    }
    void TearDown() override
    {
        // pending saves run while the window is there
        QCoreApplication::processEvents();
        WindowTest::TearDown();
        Cv::WorkspacesManager::clearWorkspaces();
        Cv::preferences.setLocalPreferencesEnabled(false);
        Cv::canzoGlobalShare = savedShare;
    }

    QString shareFile(const QString& name) const { return dir.filePath("share/workspaces/" + name + ".workspace"); }
    QString userFile(const QString& name) const { return dir.filePath("data/workspaces/" + name + ".workspace"); }
    QString globalFile(const QString& name) const { return dir.filePath("data/workspaces/global/" + name); }

    // A workspace file holding the document.
    static bool writeWorkspaceFile(const QString& path, const QString& workspaceXml)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        Cv::CvZipWriter zip(path);
        zip.addFile("META-INF/container.xml",
                    QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<container><rootfiles>"
                               "<rootfile full-path=\"workspace.xml\"/></rootfiles></container>\n"));
        zip.addFile("workspace.xml", workspaceXml.toUtf8());
        zip.close();
        return zip.status() == Cv::CvZipWriter::NoError;
    }
    // The document around the children of "Workspace".
    static QString document(const QString& children)
    {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"3.02\"><Workspace>" + children
               + "</Workspace></cantoVia>\n";
    }
    // An entry of a workspace file.
    static QByteArray entry(const QString& path, const QString& name)
    {
        Cv::CvZipReader zip(path);
        return zip.fileData(name);
    }
    static QStringList entryNames(const QString& path)
    {
        Cv::CvZipReader zip(path);
        QStringList names;
        for (const auto& fi : zip.fileInfoList()) {
            names.append(fi.filePath);
        }
        return names;
    }

    // The names of the children of the first element named parent.
    static QStringList childNames(const QByteArray& xml, const QString& parent = "Workspace")
    {
        QXmlStreamReader r(xml);
        QStringList names;
        int depth = 0;
        int parentDepth = -1;
        while (!r.atEnd()) {
            r.readNext();
            if (r.isStartElement()) {
                ++depth;
                if (parentDepth < 0 && r.name() == parent) {
                    parentDepth = depth;
                } else if (parentDepth >= 0 && depth == parentDepth + 1) {
                    names.append(r.name().toString());
                }
            } else if (r.isEndElement()) {
                if (depth == parentDepth) {
                    break;
                }
                --depth;
            }
        }
        return names;
    }
    // The names the workspaces have, in list order.
    static QStringList names(const QList<Cv::Workspace*>& list)
    {
        QStringList n;
        for (const Cv::Workspace* w : list) {
            n.append(w->name());
        }
        return n;
    }
    static Cv::Workspace* byName(const QString& name)
    {
        for (Cv::Workspace* w : Cv::WorkspacesManager::workspaces()) {
            if (w->name() == name) {
                return w;
            }
        }
        return nullptr;
    }
    // What the tool bar shows: its actions' command names, "" for a
    // separator.
    QStringList toolBarEntries(const char* objectName) const
    {
        QStringList entries;
        auto bar = window->findChild<QToolBar*>(objectName);
        if (!bar) {
            return { "no tool bar" };
        }
        for (QAction* a : bar->actions()) {
            auto b = qobject_cast<QToolButton*>(bar->widgetForAction(a));
            if (a->isSeparator()) {
                entries.append("");
            } else if (b && b->defaultAction()) {
                entries.append(b->defaultAction()->data().toString());
            }
        }
        return entries;
    }
    static QStringList listOf(const std::list<const char*>& l)
    {
        QStringList s;
        for (const char* e : l) {
            s.append(QString::fromLatin1(e));
        }
        return s;
    }
    // Starts over with the list scanned from the folders and the window
    // reading the workspace the preference names, as a program start does.
    void startWorkspaces()
    {
        Cv::WorkspacesManager::clearWorkspaces();
        Cv::WorkspacesManager::initCurrentWorkspace();
        window->applyCurrentWorkspace();
    }

    QString savedShare;
};

}  // namespace CvTest

#endif
