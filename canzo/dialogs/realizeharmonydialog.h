#ifndef CV_REALIZEHARMONYDIALOG_H
#define CV_REALIZEHARMONYDIALOG_H

#include <QDialog>
#include <QList>

class QComboBox;
class QGroupBox;
class QListWidget;

namespace Cv {

class Harmony;

// Shows the chord symbols to realize as notes and asks how.
class RealizeHarmonyDialog : public QDialog
{
    Q_OBJECT

public:
    explicit RealizeHarmonyDialog(QWidget* parent = nullptr);

    void setChordList(const QList<Harmony*>& list);

    // 0 "Jazz", 1 "Literal".
    int interpretation() const;
    // Whether voicing and duration apply to every symbol.
    bool optionsOverride() const;
    // RealizedHarmony::Voicing and HDuration values.
    int voicing() const;
    int duration() const;

private:
    QListWidget* _chordTable;
    QComboBox* _interpretSelect;
    QGroupBox* _optionsBox;
    QComboBox* _voicingSelect;
    QComboBox* _durationSelect;
};

}  // namespace Cv

#endif
