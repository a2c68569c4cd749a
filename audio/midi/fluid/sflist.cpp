/*
 * Manages the SoundFonts that the synthesizer has loaded: finds their files in the sound folders,
 * loads, unloads and lists them. The order of sfonts matters: sfload pushes a new font to the
 * front, while addSoundFontBelow moves its font to the back. The add, remove and replace methods
 * open a StackChange and then work through sfload and sfunload, which update the patch list after
 * they edit sfonts. loadSoundFonts replaces the whole list, gathers failures in _loadProblems and
 * hands them to reportLoadProblem.
 */
#include <algorithm>
#include <cstdio>
#include <exception>
#include <mutex>
#include <set>

#include <QFileInfo>
#include <QList>
#include <QPair>

#include "extension.h"
#include "soundfolders.h"
#include "midi/fluid/channel.h"
#include "midi/fluid/fluid.h"
#include "midi/fluid/sample.h"
#include "midi/fluid/sfont.h"
#include "midi/fluid/voice.h"

namespace FluidS {

namespace {

// Says each problem once a run on standard error.
void reportLoadProblem(const QString& message)
{
    static std::mutex reportedMutex;
    static std::set<QString> reported;
    std::lock_guard<std::mutex> guard(reportedMutex);
    // The second member is true when the message was not yet in the set, so a repeated load of the
    // same broken font prints nothing more.
    if (reported.insert(message).second) {
        fprintf(stderr, "%s\n", qPrintable(message));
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

// Returns the new id, or -1 with the reason in error if the caller passed one. An empty path
// returns -1 and leaves error as it was. A font that fails is deleted here and does not reach
// sfonts.
int Fluid::sfload(const QString& path, QString* error)
{
    if (path.isEmpty()) {
        return -1;
    }
    SFont* sf = new SFont(this);
    bool ok = false;
    QString why;
    try {
        ok = sf->read(path);
        if (!ok) {
            why = loadWasCanceled ? QString("the loading was cancelled") : sf->fileError();
        }
    } catch (const QString& e) {
        why = e;
    } catch (const std::exception& e) {
        why = QString::fromLocal8Bit(e.what());
    } catch (...) {
        why = "unknown error";
    }
    // a font without a sample it can play would take the place of one that sounds
    if (ok) {
        const std::vector<Sample*>& samples = sf->getSamples();
        // none_of is true for an empty list too, so a font without samples is refused by the same
        // test.
        if (std::none_of(samples.begin(), samples.end(), [](const Sample* s) { return s->valid; })) {
            ok = false;
            why = samples.empty() ? QString("it holds no samples") : QString("none of its samples can be played");
        }
    }
    if (!ok) {
        delete sf;
        if (error) {
            *error = why;
        }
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
    // The font leaves the list before the patch list is updated and is deleted last, so the update
    // does not meet a font that is already gone.
    sfonts.remove(sf);
    _belowIds.erase(id);
    updatePatchList();
    delete sf;
    return true;
}

bool Fluid::addSoundFont(const QString& path)
{
    StackChange change(*this);
    return sfload(path) != -1;
}

bool Fluid::addSoundFontBelow(const QString& fileName)
{
    StackChange change(*this);
    for (const QFileInfo& fi : sfFiles()) {
        if (fi.fileName() != fileName) {
            continue;
        }
        const int id = sfload(fi.absoluteFilePath());
        if (id == -1) {
            continue;
        }
        SFont* sf = get_sfont_by_id(unsigned(id));
        // sfload has put the font at the front; it is moved to the back and its id noted, and the
        // patch list is updated again for the new order.
        sfonts.remove(sf);
        sfonts.push_back(sf);
        _belowIds.insert(unsigned(id));
        updatePatchList();
        return true;
    }
    return false;
}

bool Fluid::removeSoundFont(const QString& fileName)
{
    StackChange change(*this);
    // Voices are stopped first because sfunload deletes the font they may be playing from.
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
    _loadProblems.clear();
    const QFileInfoList files = sfFiles();
    bool ok = true;
    // Names are loaded from last to first because sfload pushes to the front: for A, B the font B
    // goes in first and A lands before it, so soundFonts() gives A, B again.
    for (int i = names.size() - 1; i >= 0; --i) {
        if (names[i].isEmpty()) {
            continue;
        }
        // the first file of that name that loads: one that does not is
        // said and the next of the folders is tried
        const QString fileName = QFileInfo(names[i]).fileName();
        QStringList tried;
        QList<QPair<QString, QString>> unreadable;
        QString loaded;
        // canonicalFilePath is empty for a path that does not resolve, hence the absolute path as
        // the key in that case.
        for (const QFileInfo& fi : files) {
            // a file reached by two folders is tried once
            const QString same = fi.canonicalFilePath().isEmpty() ? fi.absoluteFilePath() : fi.canonicalFilePath();
            if (fi.fileName() != fileName || tried.contains(same)) {
                continue;
            }
            tried.append(same);
            QString why;
            StackChange change(*this);
            if (sfload(fi.absoluteFilePath(), &why) != -1) {
                loaded = fi.absoluteFilePath();
                break;
            }
            // A cancelled load ends the whole call: the fonts loaded so far stay, and the
            // remaining names are not tried.
            if (loadWasCanceled) {
                return false;
            }
            unreadable.append({ fi.absoluteFilePath(), why });
        }
        const QString instead = _fallbackSaid.isEmpty() ? QString("its sounds are silent") : _fallbackSaid;
        if (tried.isEmpty()) {
            _loadProblems.append(QString("SoundFont \"%1\" not found in the SoundFont folders; %2").arg(fileName, instead));
        }
        for (const auto& u : unreadable) {
            const QString outcome = loaded.isEmpty() ? instead : QString("\"%1\" plays in its place").arg(loaded);
            _loadProblems.append(QString("SoundFont \"%1\" cannot be read (%2); %3").arg(u.first, u.second, outcome));
        }
        if (loaded.isEmpty()) {
            ok = false;
        }
    }
    for (const QString& p : _loadProblems) {
        reportLoadProblem(p);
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
