#include <cstdio>
#include <mutex>
#include <set>

#include <QFileInfo>

#include "extension.h"
#include "soundfolders.h"
#include "midi/fluid/channel.h"
#include "midi/fluid/fluid.h"
#include "midi/fluid/sfont.h"
#include "midi/fluid/voice.h"

namespace FluidS {

namespace {

void reportMissingSoundFont(const QString& name)
{
    static std::mutex reportedMutex;
    static std::set<QString> reported;
    std::lock_guard<std::mutex> guard(reportedMutex);
    if (reported.insert(name).second) {
        fprintf(stderr, "SoundFont \"%s\" not found in the SoundFont folders; its sounds are silent\n", qPrintable(name));
    }
}

}  // namespace

QStringList Fluid::sfFolders()
{
    QStringList folders = Cv::soundFolders() + Cv::Extension::getDirectoriesByType(Cv::Extension::soundfontsDir);
    // The Debian SoundFonts, so that a fresh install plays General MIDI.
    folders.append("/usr/share/sounds/sf2");
    return folders;
}

QFileInfoList Fluid::sfFiles()
{
    QFileInfoList files;
    for (const QString& folder : sfFolders()) {
        if (!folder.isEmpty()) {
            Cv::scanSoundFolder(folder, { "sf", "sf2", "sf3" }, files);
        }
    }
    return files;
}

int Fluid::sfload(const QString& path)
{
    if (path.isEmpty()) {
        return -1;
    }
    SFont* sf = new SFont(this);
    bool ok = false;
    try {
        ok = sf->read(path);
    } catch (...) {
        ok = false;
    }
    if (!ok) {
        delete sf;
        return -1;
    }
    sf->set_id(++sfontIdCounter);
    sfonts.push_front(sf);
    updatePatchList();
    return int(sf->get_id());
}

bool Fluid::sfunload(unsigned id)
{
    SFont* sf = get_sfont_by_id(id);
    if (!sf) {
        return false;
    }
    sfonts.remove(sf);
    updatePatchList();
    delete sf;
    return true;
}

bool Fluid::addSoundFont(const QString& path)
{
    StackChange change(*this);
    return sfload(path) != -1;
}

bool Fluid::removeSoundFont(const QString& fileName)
{
    StackChange change(*this);
    stopAllVoices();
    SFont* sf = get_sfont_by_name(fileName);
    return sf && sfunload(sf->get_id());
}

bool Fluid::loadSoundFonts(const QStringList& names)
{
    if (names == soundFonts()) {
        return true;
    }
    {
        StackChange change(*this);
        stopAllVoices();
        for (Channel* c : channels) {
            c->reset();
        }
        while (!sfonts.empty()) {
            sfunload(sfonts.front()->get_id());
        }
    }
    const QFileInfoList files = sfFiles();
    bool ok = true;
    for (int i = names.size() - 1; i >= 0; --i) {
        if (names[i].isEmpty()) {
            continue;
        }
        const QString fileName = QFileInfo(names[i]).fileName();
        const QFileInfo* found = nullptr;
        for (const QFileInfo& fi : files) {
            if (fi.fileName() == fileName) {
                found = &fi;
                break;
            }
        }
        if (!found) {
            reportMissingSoundFont(fileName);
            ok = false;
            continue;
        }
        StackChange change(*this);
        if (sfload(found->absoluteFilePath()) == -1) {
            ok = false;
        }
    }
    return ok;
}

QStringList Fluid::soundFonts() const
{
    QStringList names;
    for (SFont* sf : sfonts) {
        names.append(QFileInfo(sf->filePath()).fileName());
    }
    return names;
}

std::vector<Cv::SoundFontInfo> Fluid::soundFontsInfo() const
{
    std::vector<Cv::SoundFontInfo> info;
    for (SFont* sf : sfonts) {
        info.emplace_back(QFileInfo(sf->filePath()).fileName(), sf->fontName());
    }
    return info;
}

SFont* Fluid::get_sfont_by_name(const QString& name) const
{
    for (SFont* sf : sfonts) {
        if (QFileInfo(sf->filePath()).fileName() == name) {
            return sf;
        }
    }
    return nullptr;
}

}  // namespace FluidS
