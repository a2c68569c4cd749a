#ifndef CV_SOUNDFILEGUI_H
#define CV_SOUNDFILEGUI_H

#include <atomic>

#include <QDialog>
#include <QFileInfoList>
#include <QFutureWatcher>
#include <QList>
#include <QPair>

#include "synthesizergui.h"

class QListWidget;
class QListWidgetItem;
class QProgressDialog;
class QPushButton;
class QTimer;
class QToolButton;

namespace Cv {

// A sound file as (name shown, absolute path).
using SoundFileNamePath = QPair<QString, QString>;

// Lets the user choose some of the sound files a search found.
class SfListDialog : public QDialog
{
    Q_OBJECT

public:
    explicit SfListDialog(QWidget* parent, const QString& title = tr("SoundFont Files"));
    void add(const QString& name, const QString& path);
    QList<SoundFileNamePath> chosen() const { return _chosen; }
    QListWidget* list() const { return _list; }

private slots:
    void okClicked();
    void cancelClicked() { reject(); }

private:
    QListWidget* _list;
    QList<SoundFileNamePath> _chosen;
};

class SfzListDialog : public SfListDialog
{
    Q_OBJECT

public:
    explicit SfzListDialog(QWidget* parent) : SfListDialog(parent, tr("SFZ Files")) {}
};

// The panel of a synthesizer's sound files: a list with add, delete and
// moves; loads run on the global thread pool behind a modal progress dialog.
class SoundFileGui : public SynthesizerGui
{
    Q_OBJECT

public:
    SoundFileGui(Synthesizer* s, const QString& formName, const QString& listName);
    ~SoundFileGui() override;

    QListWidget* fileList() const { return _list; }
    // Loads list in place of what is loaded, behind the progress dialog.
    void loadSoundFontsAsync(const QStringList& list);
    void moveSoundfontInTheList(int from, int to);

public slots:
    void soundFontTopClicked();
    void soundFontBottomClicked();
    void soundFontUpClicked();
    void soundFontDownClicked();
    void soundFontAddClicked();
    void soundFontDeleteClicked();
    void onSoundFontLoaded();
    void updateProgress();
    void cancelLoadClicked();
    void updateButtons();

protected:
    // What the two synthesizers' panels do differently.
    virtual QStringList soundFonts() const = 0;
    virtual QFileInfoList soundFileSearch() const = 0;
    virtual SfListDialog* makeListDialog() = 0;
    virtual std::atomic<int>& loadProgress() = 0;
    virtual std::atomic<bool>& loadWasCanceled() = 0;
    // The text the synthesizer removes a row's file by.
    virtual QString removalKey(const QListWidgetItem* item) const = 0;
    virtual void emitDeleted() = 0;
    // Unloads everything and moves list's entry from to to.
    virtual void unloadForMove(QStringList& list, int from, int to) = 0;
    virtual int buttonRowCount() const = 0;
    virtual bool loadedRowFirst() const = 0;
    virtual bool updateButtonsAfterAdd() const = 0;

    void loadNextSoundFont();

private:
    void moveCurrentRow(int to);
    void runProgressDialog();

    QListWidget* _list;
    QToolButton* _top;
    QToolButton* _up;
    QToolButton* _down;
    QToolButton* _bottom;
    QPushButton* _delete;
    QPushButton* _add;
    QFutureWatcher<bool> _loadWatcher;
    QString _loadedSfPath;
    QString _loadedSfName;
    QProgressDialog* _progressDialog;
    QTimer* _progressTimer;
    QList<SoundFileNamePath> _sfToLoad;
    bool _reloading = false;
};

}  // namespace Cv

#endif
