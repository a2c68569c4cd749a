// The shared files that stand in for the components a workspace does not
// store: tool bars, menu bar and window state.

#include <functional>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QSaveFile>

#include "appglobals.h"
#include "cantovia.h"
#include "model/masterscore.h"
#include "mastersynthesizer.h"
#include "workspace.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace Cv {

static QString globalFilePath(const char* name)
{
    return QString("%1/workspaces/global/%2").arg(dataPath, QString::fromLatin1(name));
}

// Composes the document and replaces the file only when all of it was
// written; a failure is reported and the old file stays.
static bool writeGlobalFile(const char* name, const std::function<void(XmlWriter&)>& component)
{
    QDir().mkpath(dataPath + "/workspaces/global");
    const QString path = globalFilePath(name);
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    {
        XmlWriter xml(gscore, &buffer);
        xml.header();
        xml.stag("cantoVia version=\"3.02\"");
        component(xml);
        xml.etag();
        xml.flush();
    }
    QSaveFile file(path);
    // unbuffered, so that a failed write is seen before the commit
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || file.write(buffer.data()) != buffer.data().size()
        || !file.commit()) {
        Workspace::reportWriteFailure(path);
        return false;
    }
    return true;
}

bool Workspace::writeGlobalToolBar()
{
    return writeGlobalFile("toolbar.xml", [](XmlWriter& xml) {
        const std::pair<const char*, const std::list<const char*>*> bars[] = {
            { "noteInput", &canzo->noteInputMenuEntries() },
            { "fileOperation", &canzo->fileOperationEntries() },
            { "playbackControl", &canzo->playbackControlEntries() },
        };
        for (const auto& bar : bars) {
            xml.stag(QString("Toolbar name=\"%1\"").arg(bar.first));
            for (const char* entry : *bar.second) {
                xml.tag("action", QString::fromLatin1(entry));
            }
            xml.etag();
        }
    });
}

bool Workspace::writeGlobalGUIState()
{
    return writeGlobalFile("guistate.xml", [](XmlWriter& xml) {
        xml.tag("State", QString::fromLatin1(canzo->saveState(0).toBase64()));
    });
}

bool Workspace::writeGlobalMenuBar(QMenuBar* mb)
{
    return writeGlobalFile("menubar.xml", [mb](XmlWriter& xml) { writeMenuBar(xml, mb); });
}

// Hands each child of the file's "cantoVia" elements to handle; nothing
// when the file is missing or unreadable.
static void readGlobalFile(const char* name, const std::function<void(XmlReader&)>& handle)
{
    QFile file(globalFilePath(name));
    if (!file.open(QIODevice::ReadOnly)) {
        return;
    }
    const QByteArray data = file.readAll();
    if (!data.isEmpty()) {
        Workspace::readCantoViaChildren(data, handle);
    }
}

void Workspace::readCantoViaChildren(const QByteArray& data, const std::function<void(XmlReader&)>& handle)
{
    XmlReader e(data);
    e.setPasteMode(true);
    while (e.readNextStartElement()) {
        if (e.name() != "cantoVia") {
            e.skipCurrentElement();
            continue;
        }
        while (e.readNextStartElement()) {
            handle(e);
        }
    }
}

void Workspace::readGlobalToolBar()
{
    readGlobalFile("toolbar.xml", [](XmlReader& e) {
        if (e.name() == "Toolbar") {
            readToolBar(e);
        } else {
            e.skipCurrentElement();
        }
    });
}

void Workspace::readGlobalGUIState()
{
    readGlobalFile("guistate.xml", [](XmlReader& e) {
        if (e.name() == "State") {
            restoreWindowState(e.readElementText());
        } else {
            e.skipCurrentElement();
        }
    });
}

void Workspace::readGlobalMenuBar()
{
    readGlobalFile("menubar.xml", [](XmlReader& e) {
        if (e.name() == "MenuBar") {
            readMenuBarElement(e);
        } else {
            e.skipCurrentElement();
        }
    });
}

}  // namespace Cv
