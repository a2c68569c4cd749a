// Reading and writing scores without a window: the instance the converter
// runs on, the names files are given, and what the window adds to both.

#include "file/scorefiles.h"

#include <cstdio>
#include <memory>

#include <QFileInfo>
#include <QRegularExpression>

#include "core/canzo.h"
#include "instruments/instrument.h"
#include "mastersynthesizer.h"
#include "migration/scoremigrator_3_6.h"
#include "model/excerpt.h"
#include "model/masterscore.h"
#include "model/part.h"
#include "prefs/preferences.h"

namespace Cv {

ScoreFiles* scoreFiles = nullptr;

ScoreFiles::ScoreFiles()
{
    scoreFiles = this;
}

ScoreFiles::~ScoreFiles()
{
    if (scoreFiles == this) {
        scoreFiles = nullptr;
    }
}

bool ScoreFiles::saveOnline(const QStringList&)
{
    return false;
}

bool ScoreFiles::importExtension(const QString&)
{
    return false;
}

bool ScoreFiles::runTestScripts(const QStringList&)
{
    return false;
}

bool ScoreFiles::loadPlugin(const QString&, QString*)
{
    return false;
}

void ScoreFiles::pluginTriggered(const QString&)
{
}

std::unique_ptr<ScoreFiles::ExportProgress> ScoreFiles::exportProgress(int)
{
    return std::make_unique<ExportProgress>();
}

void ScoreFiles::exportWarning(const QString&, const QString&)
{
}

bool ScoreFiles::askReplace(QString&, SaveReplacePolicy&)
{
    return true;
}

SynthesizerState ScoreFiles::synthesizerState() const
{
    if (synti) {
        return synti->state();
    }
    SynthesizerState state;
    state.setIsDefault(true);
    return state;
}

Synthesizer* ScoreFiles::synthesizer(const QString& name)
{
    return synti ? synti->synthesizer(name) : nullptr;
}

void ScoreFiles::addOpeningMigrationHandlers(ScoreMigrator_3_6& migrator, const MasterScore* score)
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

MasterScore* ScoreFiles::openScore(const QString& fn, bool switchTab, bool considerInCurrentSession,
                                 const QString& withFilename)
{
    // a missing file has no canonical path and matches nothing
    const QString path = QFileInfo(fn).canonicalFilePath();
    if (!path.isEmpty()) {
        for (MasterScore* s : scoreList) {
            if (s->fileInfo().canonicalFilePath() == path) {
                if (switchTab) {
                    showScoreTab(scoreList.indexOf(s));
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
        if (switchTab) {
            showScoreTab(tabIdx);
        }
        writeSessionFile(false);
    }
    return score;
}

QString ScoreFiles::saveFilename(QString fn)
{
    fn = fn.simplified();
    fn.replace(' ', '_');
    static const struct {
        const char16_t* from;
        const char* to;
    } spelled[] = {
        { u"\u00e4", "ae" }, { u"\u00f6", "oe" }, { u"\u00fc", "ue" }, { u"\u00df", "ss" },
        { u"\u00c4", "Ae" }, { u"\u00d6", "Oe" }, { u"\u00dc", "Ue" }, { u"\u266d", "b" }, { u"\u266f", "#" },
    };
    for (const auto& s : spelled) {
        fn.replace(QString::fromUtf16(s.from), QString::fromLatin1(s.to));
    }
    static const QRegularExpression refused("[\\\\/:*?\"<>|]");
    fn.replace(refused, "_");
    return fn;
}

namespace {

// A part name that only numbers its players: "1", "2", "1, 2", "I", "II".
bool onlyNumbers(const QString& name)
{
    static const QRegularExpression numbers("^\\s*(\\d+|[IVX]+)(\\s*[,&+/.-]\\s*(\\d+|[IVX]+))*\\s*$");
    return numbers.match(name).hasMatch();
}

// The name of the part a part score shows: the title it was given, or,
// when it shows one part under that part's name (numbered where parts
// share it), the part's name.
QString partTitle(const Excerpt* e)
{
    const QString title = e->title().simplified();
    if (e->parts().size() != 1) {
        return title;
    }
    const QString own = e->parts().front()->partName().simplified();
    static const QRegularExpression counted("^(.+)\\s\\d+$");
    const QRegularExpressionMatch m = counted.match(title);
    return title == own || (m.hasMatch() && m.captured(1) == own) ? own : title;
}

// The name a part's file takes before repeats are numbered: the part's
// name; one that only numbers its players is said with the instrument, its
// number for the instrument's own ("Horn in F 1" for "1", "Flute 1, 2" for
// a "1, 2" of flutes); one other parts have too is the instrument's name.
QString partFileTitle(const Excerpt* e, const QString& title, bool repeated)
{
    const bool numbered = onlyNumbers(title);
    const Part* p = e->parts().isEmpty() ? nullptr : e->parts().front();
    const Instrument* instrument = p ? p->instrument() : nullptr;
    const QString name = instrument ? instrument->trackName().simplified() : QString();
    if ((!numbered && !repeated) || name.isEmpty() || onlyNumbers(name)) {
        return e->title();
    }
    if (!numbered || name.endsWith(" " + title)) {
        return name;
    }
    static const QRegularExpression ownNumber("\\s+(\\d+|[IVX]+)$");
    return QString(name).remove(ownNumber) + " " + title;
}

// The name cut to at most 100 bytes in UTF-8, between two characters: a
// file name holds 255, and the prefix, a number and the suffix go with it.
QString withinFileNameLength(QString name)
{
    const int most = 100;
    if (name.size() > most) {
        name.truncate(most);
    }
    while (name.toUtf8().size() > most) {
        name.chop(name.size() >= 2 && name.at(name.size() - 1).isLowSurrogate() ? 2 : 1);
    }
    return name;
}

}  // namespace

QString ScoreFiles::partFilename(const Score* part)
{
    const QList<Excerpt*>& excerpts = part->masterScore()->excerpts();
    QStringList titles;
    for (const Excerpt* e : excerpts) {
        titles.append(partTitle(e));
    }
    QStringList plain;
    for (int i = 0; i < excerpts.size(); ++i) {
        QString name = withinFileNameLength(
            saveFilename(partFileTitle(excerpts[i], titles[i], titles.count(titles[i]) > 1)));
        // no hidden file and no file of a suffix alone: a part left without
        // a name is named by its place
        while (name.startsWith('.')) {
            name.remove(0, 1);
        }
        plain.append(name.isEmpty() ? saveFilename(tr("Part %1").arg(i + 1)) : name);
    }
    QStringList given;
    for (int i = 0; i < plain.size(); ++i) {
        QString name = plain[i];
        // a repeated name gets the first number no other part's name has
        if (plain.count(name) > 1) {
            int n = 1;
            do {
                name = QString("%1_%2").arg(plain[i]).arg(n++);
            } while (plain.contains(name) || given.contains(name));
        }
        given.append(name);
        if (excerpts[i]->partScore() == part) {
            return name;
        }
    }
    return withinFileNameLength(saveFilename(part->title()));
}

bool ScoreFiles::updateSource(const QString& scorePath, const QString& source)
{
    // saving in place writes the program's own format: never over an import
    const QString suffix = QFileInfo(scorePath).suffix();
    if (suffix.compare("cvcz", Qt::CaseInsensitive) != 0 && suffix.compare("cvcx", Qt::CaseInsensitive) != 0) {
        fprintf(stderr, "%s\n", qPrintable(tr("Cannot update the source of %1: not a Cantovia score file").arg(scorePath)));
        return false;
    }
    std::unique_ptr<MasterScore> score(readScore(scorePath));
    if (!score) {
        return false;
    }
    score->setMetaTag("source", source);
    if (!score->saveFile(false)) {
        fprintf(stderr, "%s\n", qPrintable(Canzo::lastError));
        return false;
    }
    return true;
}

}  // namespace Cv
