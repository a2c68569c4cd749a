/*
 * Fills the panel's list from the synthesizer's SoundFont stack and passes the panel's requests
 * back to it. A change in the synthesizer rebuilds the whole list from the stack rather than
 * editing rows.
 */
#include "midi/fluid/fluidgui.h"

#include <QListWidget>

#include "midi/fluid/fluid.h"

namespace FluidS {

FluidGui::FluidGui(Fluid* fluid) : Cv::SoundFileGui(fluid, "FluidGui", "soundFonts"), _fluid(fluid)
{
    fileList()->setAccessibleName(tr("SoundFonts"));
    fileList()->addItems(_fluid->soundFonts());
    updateButtons();
}

void FluidGui::synthesizerChanged()
{
    fileList()->clear();
    fileList()->addItems(_fluid->soundFonts());
    updateButtons();
    emit sfChanged();
}

QStringList FluidGui::soundFonts() const
{
    return _fluid->soundFonts();
}

QFileInfoList FluidGui::soundFileSearch() const
{
    return Fluid::sfFiles();
}

std::atomic<int>& FluidGui::loadProgress()
{
    return _fluid->loadProgress;
}

std::atomic<bool>& FluidGui::loadWasCanceled()
{
    return _fluid->loadWasCanceled;
}

QString FluidGui::removalKey(const QListWidgetItem* item) const
{
    return item->text();
}

void FluidGui::emitDeleted()
{
    emit sfChanged();
    emit valueChanged();
}

void FluidGui::unloadForMove(QStringList& list, int from, int to)
{
    // Unloads each listed font, not just the moved one, before reordering the caller's list:
    // moving 2 to 0 turns A, B, C into C, A, B.
    for (const QString& name : list) {
        _fluid->removeSoundFont(name);
    }
    list.move(from, to);
}

int FluidGui::buttonRowCount() const
{
    return fileList()->count();
}

}  // namespace FluidS
