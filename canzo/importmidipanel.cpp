/*
 * Keeps the path of the current MIDI file, shows its name beside a close button and remembers
 * which file is being read again. It stores these paths without reading the files.
 */
#include "importmidipanel.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace Cv {

ImportMidiPanel::ImportMidiPanel(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("importMidiPanel");
    _fileName = new QLabel;
    auto close = new QToolButton;
    close->setObjectName("closeButton");
    close->setText(tr("Close"));
    // Hides first, so a directly connected receiver of closeClicked() finds the panel already
    // hidden.
    connect(close, &QToolButton::clicked, this, [this]() {
        hide();
        emit closeClicked();
    });
    auto layout = new QHBoxLayout(this);
    layout->addWidget(_fileName, 1);
    layout->addWidget(close);
}

bool ImportMidiPanel::isMidiFile(const QString& path)
{
    // Only the last suffix counts, in any letter case: take.2.MID gives mid.
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == "mid" || suffix == "midi" || suffix == "kar";
}

void ImportMidiPanel::setMidiFile(const QString& path)
{
    _midiFile = path;
    _fileName->setText(QFileInfo(path).fileName());
}

void ImportMidiPanel::excludeMidiFile(const QString& path)
{
    // Paths are compared as plain strings, so the spelling given to setMidiFile() is needed here.
    if (path == _midiFile) {
        _midiFile.clear();
        _fileName->clear();
    }
    if (path == _reopening) {
        _reopening.clear();
    }
}

void ImportMidiPanel::instrumentTemplatesChanged()
{
    // the panel shows no track table yet, so holds no choices to read again
}

}  // namespace Cv
