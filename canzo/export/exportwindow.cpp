// What the window shows of exports: the progress dialog of long ones, their
// warnings, and the question where the MP3 encoder library is.

#include <QCoreApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QProgressDialog>

#include "cantovia.h"
#include "core/canzo.h"
#include "prefs/preferences.h"

namespace Cv {

namespace {

// An application-modal dialog that shows how far the export is and lets the
// user cancel it.
class DialogProgress : public ScoreFiles::ExportProgress
{
public:
    // The dialog is set up before it is shown, so it appears with its range and texts in place.
    DialogProgress(QWidget* parent, int maximum)
        : _dialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowTitleHint), _maximum(maximum)
    {
        Cantovia::setUpExportProgress(_dialog, maximum);
        _dialog.show();
    }
    ~DialogProgress() override { _dialog.close(); }

    // Returns false once the user has cancelled, which tells the renderer to stop. done is a
    // fraction of the whole: 0.25 with a maximum of 4000 shows 1000.
    bool update(float done) override
    {
        if (_dialog.wasCanceled()) {
            return false;
        }
        _dialog.setValue(int(done * float(_maximum)));
        // The export runs in the thread of the window, so without this the dialog would not
        // repaint and a click on Cancel would not arrive. A cancel that comes in here is reported
        // by the next update.
        QCoreApplication::processEvents();
        return true;
    }
    bool wasCanceled() const override { return _dialog.wasCanceled(); }

private:
    QProgressDialog _dialog;
    int _maximum;
};

}  // namespace

void Cantovia::setUpExportProgress(QProgressDialog& dialog, int maximum)
{
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setCancelButtonText(tr("Cancel"));
    dialog.setLabelText(tr("Exporting…"));
    // By default the dialog resets and hides itself on reaching the maximum. With both switched
    // off it stays until its owner closes it, even while the end of the stream is still being
    // written.
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    dialog.setRange(0, maximum);
}

// Without a GUI the base class supplies the progress object, and no dialog is created.
std::unique_ptr<ScoreFiles::ExportProgress> Cantovia::exportProgress(int maximum)
{
    if (Canzo::noGui) {
        return ScoreFiles::exportProgress(maximum);
    }
    return std::make_unique<DialogProgress>(this, maximum);
}

// Without a GUI the text is dropped, so callers have to report the failure by their return value
// too.
void Cantovia::exportWarning(const QString& title, const QString& text)
{
    // an old-style warning box without parent
    if (!Canzo::noGui) {
        QMessageBox::warning(nullptr, title, text, QString(), QString());
    }
}

// Returns an empty string both when the user declines and when the file dialog is cancelled. The
// texts are looked up under "MP3Exporter", not under the window's own context.
QString Cantovia::locateLameLibrary(const QString& name, const QString& folder, const QString& filter)
{
    const int answer = QMessageBox::question(
        nullptr, QCoreApplication::translate("MP3Exporter", "Save as MP3"),
        QCoreApplication::translate("MP3Exporter",
                                    "Cantovia does not export MP3 files directly, but instead uses the freely "
                                    "available LAME library. You must obtain %1 separately (for details check "
                                    "the handbook), and then locate the file for Cantovia.\nYou only need to do "
                                    "this once.\n\nWould you like to locate %2 now?")
            .arg(name, name),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
    if (answer != QMessageBox::Yes) {
        return QString();
    }
    const QFileDialog::Options options = preferences.getBool("ui/application/useNativeDialogs")
                                             ? QFileDialog::Options()
                                             : QFileDialog::DontUseNativeDialog;
    return QFileDialog::getOpenFileName(nullptr, QCoreApplication::translate("MP3Exporter", "Where is %1 ?").arg(name),
                                        folder, filter, nullptr, options);
}

}  // namespace Cv
