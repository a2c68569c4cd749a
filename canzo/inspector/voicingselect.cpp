/*
 * Merges index changes of three combo boxes into one signal carrying all three values, while the
 * setters change a box with signals blocked.
 */
#include "voicingselect.h"

#include <QComboBox>

namespace Cv {

VoicingSelect::VoicingSelect(QWidget* parent) : QWidget(parent)
{
    setupUi(this);
    // Literal is the default, set before the connections so that construction emits nothing.
    interpretBox->setCurrentIndex(1);
    for (QComboBox* cb : { interpretBox, voicingBox, durationBox }) {
        connect(cb, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &VoicingSelect::_voicingChanged);
    }
}

void VoicingSelect::_voicingChanged()
{
    emit voicingChanged(interpretBox->currentIndex() != 0, voicingBox->currentIndex(), durationBox->currentIndex());
}

// Blocks don't nest: each setter ends by unblocking all three boxes, so a caller's own block ends
// there too.
void VoicingSelect::blockVoicingSignals(bool block)
{
    interpretBox->blockSignals(block);
    voicingBox->blockSignals(block);
    durationBox->blockSignals(block);
}

void VoicingSelect::setLiteral(bool literal)
{
    blockVoicingSignals(true);
    interpretBox->setCurrentIndex(literal ? 1 : 0);
    blockVoicingSignals(false);
}

void VoicingSelect::setVoicing(int voicing)
{
    blockVoicingSignals(true);
    voicingBox->setCurrentIndex(voicing);
    blockVoicingSignals(false);
}

void VoicingSelect::setDuration(int duration)
{
    blockVoicingSignals(true);
    durationBox->setCurrentIndex(duration);
    blockVoicingSignals(false);
}

}  // namespace Cv
