// Opening scores in the main window: the open dialog, migration and tabs,
// the typeface question of MusicXML imports and temporary copies.

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QSplitter>
#include <QTemporaryFile>
#include <QUrl>

#include "appglobals.h"
#include "cantovia.h"
#include "core/canzo.h"
#include "filedialogs.h"
#include "model/masterscore.h"
#include "migration/scoremigrator_3_6.h"
#include "prefs/preferences.h"
#include "scorepreview.h"
#include "startup/tourhandler.h"

namespace Cv {

namespace {

bool modalActive()
{
    return QApplication::activeModalWidget() || QGuiApplication::modalWindow();
}

}  // namespace

QList<QUrl> sidebarUrls()
{
    return { QUrl::fromLocalFile(QDir::homePath()),
             QUrl::fromLocalFile(QFileInfo(preferences.getString("application/paths/myScores")).absoluteFilePath()),
             QUrl::fromLocalFile(QDir::currentPath()) };
}

void addScorePreview(QFileDialog* dialog)
{
    for (QSplitter* splitter : dialog->findChildren<QSplitter*>()) {
        if (splitter->objectName() == "splitter") {
            auto preview = new ScorePreview;
            splitter->addWidget(preview);
            QObject::connect(dialog, &QFileDialog::currentChanged, preview,
                             static_cast<void (ScorePreview::*)(const QString&)>(&ScorePreview::setScore));
            return;
        }
    }
}

QString Cantovia::openFilter()
{
    const QStringList filters {
        tr("All Supported Files") + " (*.cvcz *.cvcx *.mxl *.musicxml *.xml *.mid *.midi *.kar *.md *.mgu *.sgu *.cap "
                                    "*.capx *.ove *.scw *.bmw *.bww *.gtp *.gp3 *.gp4 *.gp5 *.gpx *.gp *.ptb *.cvcz, "
                                    "*.cvcx,)",
        tr("Cantovia Files") + " (*.cvcz *.cvcx)",
        tr("MusicXML Files") + " (*.mxl *.musicxml *.xml)",
        tr("MIDI Files") + " (*.mid *.midi *.kar)",
        tr("MuseData Files") + " (*.md)",
        tr("Capella Files") + " (*.cap *.capx)",
        tr("BB Files (experimental)") + " (*.mgu *.sgu)",
        tr("Overture / Score Writer Files (experimental)") + " (*.ove *.scw)",
        tr("Bagpipe Music Writer Files (experimental)") + " (*.bmw *.bww)",
        tr("Guitar Pro Files") + " (*.gtp *.gp3 *.gp4 *.gp5 *.gpx *.gp)",
        tr("Power Tab Editor Files (experimental)") + " (*.ptb)",
        tr("Cantovia Backup Files") + " (*.cvcz, *.cvcx,)",
    };
    return filters.join(";;");
}

void Cantovia::openFiles(bool makeCurrent, bool singleFile)
{
    doLoadFiles(openFilter().split(";;"), makeCurrent, singleFile);
}

void Cantovia::doLoadFiles(const QStringList& filter, bool makeCurrent, bool singleFile)
{
    const QStringList files = getOpenScoreNames(filter.join(";;"), tr("Load Score"), singleFile);
    for (const QString& name : files) {
        openScore(name, makeCurrent, true, QString());
    }
    _tourHandler->showDelayedWelcomeTour();
}

QStringList Cantovia::getOpenScoreNames(const QString& filter, const QString& title, bool singleFile)
{
    const QString lastOpenPath =
        _settings.value("lastOpenPath", preferences.getString("application/paths/myScores")).toString();
    if (preferences.getBool("ui/application/useNativeDialogs")) {
        const QStringList files = QFileDialog::getOpenFileNames(this, title, lastOpenPath, filter);
        if (!files.isEmpty()) {
            _settings.setValue("lastOpenPath", QFileInfo(files.first()).absolutePath());
        }
        return files;
    }
    if (_loadScoreDialog) {
        _loadScoreDialog->setWindowTitle(title);
        _loadScoreDialog->setNameFilter(filter);
    } else {
        _loadScoreDialog = new QFileDialog(this);
        _loadScoreDialog->setFileMode(singleFile ? QFileDialog::ExistingFile : QFileDialog::ExistingFiles);
        _loadScoreDialog->setOption(QFileDialog::DontUseNativeDialog, true);
        _loadScoreDialog->setWindowTitle(title);
        addScorePreview(_loadScoreDialog);
        _loadScoreDialog->setNameFilter(filter);
        restoreDialogState("loadScoreDialog", _loadScoreDialog);
        _loadScoreDialog->setAcceptMode(QFileDialog::AcceptOpen);
        _loadScoreDialog->setDirectory(lastOpenPath);
    }
    _loadScoreDialog->setSidebarUrls(sidebarUrls() << QUrl::fromLocalFile(canzoGlobalShare + "/demos"));
    QStringList result;
    if (_loadScoreDialog->exec()) {
        result = _loadScoreDialog->selectedFiles();
    }
    _settings.setValue("lastOpenPath", _loadScoreDialog->directory().absolutePath());
    return result;
}

void Cantovia::addOpeningMigrationHandlers(ScoreMigrator_3_6& migrator, const MasterScore* score)
{
    migrator.registerHandler(new StyleDefaultsHandler);
    if (!preferences.getBool("import/compatibility/do_not_ask_me_again") || score->cvcVersion() > 301) {
        return;
    }
    if (preferences.getBool("import/compatibility/apply_orvane_style")) {
        migrator.registerHandler(new OrvaneStyleHandler);
    }
    if (preferences.getBool("import/compatibility/apply_brisa_style")) {
        migrator.registerHandler(new BrisaStyleHandler);
    }
    if (preferences.getBool("import/compatibility/reset_element_positions")) {
        migrator.registerHandler(new ResetAllElementsPositionsHandler);
    }
}

MasterScore* Cantovia::openScore(const QString& fn, bool switchTab, bool considerInCurrentSession,
                                 const QString& withFilename)
{
    // a missing file has no canonical path and matches nothing
    const QString path = QFileInfo(fn).canonicalFilePath();
    if (!path.isEmpty()) {
        for (MasterScore* s : scoreList) {
            if (s->fileInfo().canonicalFilePath() == path) {
                if (switchTab && !modalActive()) {
                    setCurrentScoreView(scoreList.indexOf(s));
                }
                return nullptr;
            }
        }
    }
    askAboutApplyingBrisaIfNeed(QFileInfo(fn).suffix().toLower());
    MasterScore* score = readScore(fn);
    if (!score) {
        return nullptr;
    }
    if (!withFilename.isEmpty()) {
        score->setFileInfo(QFileInfo(withFilename));
    }
    {
        ScoreMigrator_3_6 migrator;
        addOpeningMigrationHandlers(migrator, score);
        migrator.migrateScore(score);
    }
    score->updateCapo();
    // the score was laid out when read; the migration's command lays out
    // what it changed
    score->update(true);
    if (considerInCurrentSession) {
        const int tabIdx = appendScore(score);
        if (switchTab && !modalActive()) {
            setCurrentScoreView(tabIdx);
        }
        writeSessionFile(false);
    }
    return score;
}

void Cantovia::askAboutApplyingBrisaIfNeed(const QString& suffix)
{
    static const QSet<QString> musicXmlSuffixes { "xml", "musicxml", "mxl" };
    if (Canzo::noGui || !musicXmlSuffixes.contains(suffix)) {
        return;
    }
    if (preferences.getBool("import/compatibility/do_not_ask_me_again_xml")) {
        return;
    }
    QMessageBox box;
    box.setWindowTitle(tr("Cantovia"));
    box.setText(tr("Would you like to apply our default typeface (Brisa) to this score?"));
    QPushButton* noButton = box.addButton(tr("Do not apply Brisa"), QMessageBox::NoRole);
    QPushButton* yesButton = box.addButton(tr("Apply Brisa"), QMessageBox::YesRole);
    box.setDefaultButton(noButton);
    auto remember = new QCheckBox(tr("Remember my choice and don't ask again"));
    box.setCheckBox(remember);
    connect(remember, &QCheckBox::stateChanged, &box, [](int state) {
        if (state == Qt::Checked) {
            preferences.setPreference("import/compatibility/do_not_ask_me_again_xml", true);
        }
    });
    box.exec();
    preferences.setPreference("import/compatibility/apply_brisa_for_xml", box.clickedButton() == yesButton);
}

void Cantovia::importScore(bool, bool)
{
    openExternalLink("https://cantovia.org/import");
}

QTemporaryFile* Cantovia::getTemporaryScoreFileCopy(const QFileInfo& info, const QString& baseNameTemplate)
{
    QString suffix = info.suffix();
    if (suffix.endsWith(',')) {
        suffix.chop(1);
    }
    auto f = new QTemporaryFile(QDir::temp().filePath(baseNameTemplate + "." + suffix), this);
    QFile source(info.absoluteFilePath());
    const bool opened = source.open(QIODevice::ReadOnly) && f->open();
    bool ok = opened;
    while (ok) {
        const QByteArray block = source.read(1024 * 1024);
        if (block.isEmpty()) {
            ok = source.error() == QFile::NoError;
            break;
        }
        ok = f->write(block) == block.size();
    }
    source.close();
    f->close();
    if (!ok) {
        delete f;
        return nullptr;
    }
    return f;
}

}  // namespace Cv
