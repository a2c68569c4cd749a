/*
 * Fits the shared sound file panel to the SFZ sampler through overrides that mostly forward to
 * _sampler.
 */
#ifndef ZIRADUVU_ZIRADUVUGUI_H
#define ZIRADUVU_ZIRADUVUGUI_H

#include "soundfilegui.h"

class Ziraduvu;

// The SFZ sampler's panel: its instruments by file name, each row carrying
// the instrument's path.
class ZiraduvuGui : public Cv::SoundFileGui
{
    Q_OBJECT

public:
    explicit ZiraduvuGui(Ziraduvu* sampler);

public slots:
    void synthesizerChanged() override;

protected:
    QStringList soundFonts() const override;
    QFileInfoList soundFileSearch() const override;
    Cv::SfListDialog* makeListDialog() override { return new Cv::SfzListDialog(this); }
    // Refers to the sampler's own atomic, so a write through it changes the sampler's value.
    std::atomic<int>& loadProgress() override;
    std::atomic<bool>& loadWasCanceled() override;
    QString removalKey(const QListWidgetItem* item) const override;
    void emitDeleted() override;
    void unloadForMove(QStringList& list, int from, int to) override;
    int buttonRowCount() const override;
    bool loadedRowFirst() const override { return false; }
    bool updateButtonsAfterAdd() const override { return false; }

private:
    // Not owned: no code here deletes it. It must be non-null and outlive the panel, since the
    // overrides dereference it directly.
    Ziraduvu* _sampler;
};

#endif
