/*
 * Declares a tool window whose widgets come from the inherited form and whose private slots pass
 * edits on to the global synthesizer. Most edits take effect at once, while a new tuning waits for
 * its button. The score is borrowed through setScore, and the slots that exchange state with the
 * score or the default do nothing until it is set.
 */
#ifndef CV_SYNTHCONTROL_H
#define CV_SYNTHCONTROL_H

#include <memory>

#include <QWidget>

#include "synthcontrolform.h"

namespace Cv {

class EnablePlayForWidget;
class Score;

// The synthesizer panel: edits the master synthesizer live and moves its
// whole state between the synthesizer, the score and the user's default.
class SynthControl : public QWidget, public SynthControlForm
{
    Q_OBJECT

public:
    explicit SynthControl(QWidget* parent = nullptr);
    // Defined in the source file, where EnablePlayForWidget is a complete type; unique_ptr cannot
    // delete it with the forward declaration alone.
    ~SynthControl() override;

    void setScore(Score* s);
    Score* score() const { return _score; }
    bool dirty() const { return _dirty; }
    void setMeter(float left, float right, float leftPeak, float rightPeak);
    void stop();
    void updateGui();
    void writeSettings();
    void readSettings();

signals:
    void closed(bool);

public slots:
    void setGain(float);

protected:
    bool eventFilter(QObject* obj, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private slots:
    void gainChanged(double db, int);
    void masterTuningChanged(double);
    void changeMasterTuning();
    void effectAChanged(int index);
    void effectBChanged(int index);
    void loadButtonClicked();
    void saveButtonClicked();
    void storeButtonClicked();
    void recallButtonClicked();
    void dynamicsMethodChanged(int index);
    void ccToUseChanged(int index);
    void switchExprButtonClicked();
    void switchNonExprButtonClicked();
    void resetExprButtonClicked();
    void setDirty();

private:
    void effectChanged(int slot, int index);
    void updateExpressivePatches();
    void updateMixer();
    void setAllUserBankController(bool on);

    Score* _score = nullptr;
    std::unique_ptr<EnablePlayForWidget> _enablePlay;
    // Set by setDirty and cleared by saving to the score or storing the default; saving reads it
    // to decide whether the state still counts as default.
    bool _dirty = false;
};

}  // namespace Cv

#endif
