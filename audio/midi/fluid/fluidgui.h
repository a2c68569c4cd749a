/*
 * Adapts the generic sound file panel to Fluid: the overrides supply font names, search results
 * and loading state, nearly all through one pointer set at construction.
 */
#ifndef FLUIDS_FLUIDGUI_H
#define FLUIDS_FLUIDGUI_H

#include "soundfilegui.h"

namespace FluidS {

class Fluid;

// The SoundFont synthesizer's panel: its SoundFonts by file name, the first
// one on top.
class FluidGui : public Cv::SoundFileGui
{
    Q_OBJECT

public:
    explicit FluidGui(Fluid* fluid);

public slots:
    void synthesizerChanged() override;

protected:
    QStringList soundFonts() const override;
    QFileInfoList soundFileSearch() const override;
    Cv::SfListDialog* makeListDialog() override { return new Cv::SfListDialog(this); }
    std::atomic<int>& loadProgress() override;
    std::atomic<bool>& loadWasCanceled() override;
    QString removalKey(const QListWidgetItem* item) const override;
    void emitDeleted() override;
    void unloadForMove(QStringList& list, int from, int to) override;
    int buttonRowCount() const override;
    bool loadedRowFirst() const override { return true; }
    bool updateButtonsAfterAdd() const override { return true; }

private:
    // Must stay valid while the panel is in use, since the overrides dereference it without a null
    // test; the class declares no destructor that frees it.
    Fluid* _fluid;
};

}  // namespace FluidS

#endif
