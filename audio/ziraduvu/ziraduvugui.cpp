/*
 * Keeps the panel's list in step with the sampler: rows are rebuilt from its fonts, showing bare
 * file names but holding the full paths that removalKey returns.
 */
#include "ziraduvu/ziraduvugui.h"

#include <QFileInfo>
#include <QListWidget>

#include "ziraduvu/ziraduvu.h"

ZiraduvuGui::ZiraduvuGui(Ziraduvu* sampler) : Cv::SoundFileGui(sampler, "ZiraduvuGui", "files"), _sampler(sampler)
{
    // Only in this body, with the base built and _sampler set, do virtual calls reach this class's
    // overrides.
    updateButtons();
}

void ZiraduvuGui::synthesizerChanged()
{
    fileList()->clear();
    for (const QString& path : _sampler->soundFonts()) {
        auto item = new QListWidgetItem(QFileInfo(path).fileName(), fileList());
        item->setData(Qt::UserRole, path);
    }
}

QStringList ZiraduvuGui::soundFonts() const
{
    return _sampler->soundFonts();
}

QFileInfoList ZiraduvuGui::soundFileSearch() const
{
    return Ziraduvu::sfzFiles();
}

std::atomic<int>& ZiraduvuGui::loadProgress()
{
    return _sampler->loadProgress;
}

std::atomic<bool>& ZiraduvuGui::loadWasCanceled()
{
    return _sampler->loadWasCanceled;
}

QString ZiraduvuGui::removalKey(const QListWidgetItem* item) const
{
    return item->data(Qt::UserRole).toString();
}

void ZiraduvuGui::emitDeleted()
{
    emit valueChanged();
    emit sfChanged();
}

// The caller's list takes the new order, while the sampler is told to drop every font, not just
// the moved one.
void ZiraduvuGui::unloadForMove(QStringList& list, int from, int to)
{
    list.move(from, to);
    _sampler->removeSoundFonts(_sampler->soundFonts());
}

int ZiraduvuGui::buttonRowCount() const
{
    return _sampler->soundFonts().size();
}
