// Runs without a window: the converter, job files, the JSON exports and the
// other one-shot jobs of the command line. Progress goes to standard error,
// requested data to standard output.

#include "batch.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QObject>
#include <QXmlStreamReader>

#include "appglobals.h"
#include "core/canzo.h"
#include "model/excerpt.h"
#include "importmusicxml.h"
#include "model/masterscore.h"
#include "core/utils.h"
#include "diff/scorediff.h"
#include "file/scorefiles.h"

namespace Cv {

namespace {

void printErr(const char* format, const QString& arg)
{
    fprintf(stderr, format, qPrintable(arg));
}

// The element inside a one-element array, as compact JSON.
QString compactJsonOf(const QJsonValue& v)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray { v }).toJson(QJsonDocument::Compact));
}

void loadStyleFileInto(Score* score, bool announce)
{
    if (styleFile.isEmpty()) {
        return;
    }
    QFile f(styleFile);
    if (!f.open(QIODevice::ReadOnly)) {
        return;
    }
    if (announce) {
        printErr("\tusing style <%s>\n", styleFile);
    }
    score->style().load(&f);
}

// Why the style or options file named on the command line cannot be read,
// or empty; root, when given, is the element the document must start with.
QString settingsFileProblem(const QString& path, const QString& root)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        return QObject::tr("no such file");
    }
    if (!info.isFile()) {
        return QObject::tr("not a regular file");
    }
    constexpr qint64 maxSize = 16 << 20;
    if (info.size() > maxSize) {
        return QObject::tr("larger than %1 MiB").arg(maxSize >> 20);
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        return f.errorString();
    }
    QXmlStreamReader r(&f);
    if (r.readNextStartElement() && !root.isEmpty() && r.name() != root) {
        return QObject::tr("the document is <%1>, not <%2>").arg(r.name().toString(), root);
    }
    while (!r.atEnd()) {
        r.readNext();
    }
    if (r.hasError()) {
        return QObject::tr("line %1, column %2: %3").arg(r.lineNumber()).arg(r.columnNumber()).arg(r.errorString());
    }
    return QString();
}

// Whether the style and options files given can be read; a message when not.
bool settingsFilesReadable()
{
    const struct {
        const QString& path;
        const char* what;
        const char* root;
    } files[] = { { styleFile, "style", "cantoVia" }, { midiOperationsFile, "MIDI import options", "" } };
    for (const auto& f : files) {
        if (f.path.isEmpty()) {
            continue;
        }
        const QString why = settingsFileProblem(f.path, QString::fromLatin1(f.root));
        if (!why.isEmpty()) {
            fprintf(stderr, "cannot read the %s file <%s>: %s\n", f.what, qPrintable(f.path), qPrintable(why));
            return false;
        }
    }
    return true;
}

// The score file a job works on; false with a message when none was given.
bool haveScoreArguments(const QStringList& argv, int needed)
{
    if (argv.size() >= needed) {
        return true;
    }
    fputs(needed > 1 ? "Two score files are needed\n" : "No score file given\n", stderr);
    return false;
}

// Prints the differences of two score files: the changed runs of their
// texts for --raw-diff, then one message per difference for --diff.
bool compareScores(const QString& fn1, const QString& fn2)
{
    std::unique_ptr<MasterScore> s1(scoreFiles->readScore(fn1));
    if (!s1) {
        return false;
    }
    std::unique_ptr<MasterScore> s2(scoreFiles->readScore(fn2));
    if (!s2) {
        return false;
    }
    const ScoreDiff diff(s1.get(), s2.get(), !diffMode);
    if (rawDiffMode) {
        fputs((diff.rawDiff(true) + '\n').toUtf8().constData(), stdout);
    }
    if (diffMode) {
        fputs((diff.userDiff() + '\n').toUtf8().constData(), stdout);
    }
    fflush(stdout);
    return true;
}

bool saveScoreWithPartsPng(MasterScore* score, const QString& fn)
{
    if (!scoreFiles->saveAs(score, true, fn, "png")) {
        return false;
    }
    const int count = score->excerpts().size();
    for (int k = 0; k < count; ++k) {
        if (!scoreFiles->saveAs(score->excerpts().at(k)->partScore(), true, excerptPngName(fn, k, count), "png")) {
            return false;
        }
    }
    return true;
}

// Every output a sound file of the score itself: nothing reads its pages.
bool soundFilesOnly(const QJsonArray& outputs, const QString& plugin)
{
    if (!plugin.isEmpty() || outputs.isEmpty()) {
        return false;
    }
    for (const QJsonValue& v : outputs) {
        const QString fn = v.toString();
        const bool sound = fn.endsWith(".wav") || fn.endsWith(".ogg") || fn.endsWith(".flac") || fn.endsWith(".mp3");
        if (!v.isString() || !sound) {
            return false;
        }
    }
    return true;
}

// Every output a file of the score itself that shows none of its parts'
// pages: score files, MusicXML, MIDI, sound, and pages without -P.
bool partPagesUnread(const QJsonArray& outputs, const QString& plugin)
{
    if (!plugin.isEmpty() || outputs.isEmpty()) {
        return false;
    }
    static const char* const suffixes[] = { ".cvcx", ".cvcz", ".xml", ".musicxml", ".mxl", ".mid", ".midi",
                                            ".wav", ".ogg", ".flac", ".mp3" };
    for (const QJsonValue& v : outputs) {
        if (!v.isString()) {
            return false;
        }
        const QString fn = v.toString();
        bool unread = !exportScoreParts && (fn.endsWith(".pdf") || fn.endsWith(".png") || fn.endsWith(".svg"));
        for (const char* suffix : suffixes) {
            unread = unread || fn.endsWith(QLatin1String(suffix));
        }
        if (!unread) {
            return false;
        }
    }
    return true;
}

// Sets one of the layout's flags while it lives, when asked.
class LayoutFlagScope
{
public:
    LayoutFlagScope(bool& flag, bool on)
        : _flag(flag), _old(flag)
    {
        _flag = on;
    }
    ~LayoutFlagScope() { _flag = _old; }
    LayoutFlagScope(const LayoutFlagScope&) = delete;
    LayoutFlagScope& operator=(const LayoutFlagScope&) = delete;

private:
    bool& _flag;
    bool _old;
};

// Why the export to fn failed: the reason its writer keeps for a dialog.
void printExportFailure(const QString& fn)
{
    const QString reason = Canzo::lastError.isEmpty() ? QObject::tr("Cannot write into %1").arg(fn)
                                                      : QString(Canzo::lastError).replace('\n', ' ');
    printErr("\t%s\n", reason);
}

bool isPageOutput(const QString& ext)
{
    return ext == "pdf" || ext == "png" || ext == "svg";
}

// A warning when a system of the pages just written to fn runs off its
// page: the score fixes a staff size at which its page cannot hold it.
void warnSystemsOffPage(const Score* score, const QString& fn)
{
    if (score->systemOverrun() > 1.0) {
        printErr("	warning: <%s>: a system is taller than the page, its lower staves run off the page; "
                 "a smaller staff size or a larger page makes it fit\n",
                 fn);
    }
}

bool exportOutput(MasterScore* score, const QString& fn, const QString& ext)
{
    if (exportScoreParts && (ext == "pdf" || ext == "png")) {
        createMissingPartScores(score, true);
        if (ext == "png") {
            return saveScoreWithPartsPng(score, fn);
        }
        QList<Score*> scores { score };
        for (const Excerpt* e : score->excerpts()) {
            scores.append(e->partScore());
        }
        return scoreFiles->savePdf(scores, fn);
    }
    return scoreFiles->saveAs(score, true, fn, ext);
}

bool convertOutput(MasterScore* score, const QString& fn)
{
    // a name cut at a NUL would write another file
    bool control = false;
    const QString shown = shownWithoutControls(fn, &control);
    if (control) {
        printErr("\tthe output name <%s> holds a control character\n", shown);
        return false;
    }
    printErr("\tto <%s>\n", fn);
    static const char* const suffixes[] = {
        ".cvcx", ".cvcz", ".xml", ".musicxml", ".mxl", ".mid", ".midi", ".pdf", ".png",
        ".svg", ".wav", ".ogg", ".flac", ".mp3", ".spos", ".mpos", ".mlog", ".metajson",
    };
    QString ext;
    for (const char* s : suffixes) {
        if (fn.endsWith(QLatin1String(s))) {
            ext = QString::fromLatin1(s + 1);
            break;
        }
    }
    if (ext.isEmpty()) {
        fputs("Unknown file type!\n", stderr);
        return false;
    }
    if (ext == "cvcx" || ext == "cvcz") {
        QFileInfo info(fn);
        Canzo::lastError.clear();
        if (ext == "cvcx" ? score->saveFile(info) : score->saveCompressedFile(info, false, true)) {
            return true;
        }
        // the saving keeps its reason for a dialog; a failed disk write says why here
        const QString reason = Canzo::lastError.isEmpty() ? QObject::tr("Cannot write into %1").arg(fn)
                                                          : QString(Canzo::lastError).replace('\n', ' ');
        printErr("\t%s\n", reason);
        return false;
    }
    Canzo::lastError.clear();
    if (ext == "mlog") {
        // false too for a score with faults, which the log then holds
        if (score->sanityCheck(fn)) {
            return true;
        }
        if (!Canzo::lastError.isEmpty()) {
            printExportFailure(fn);
        }
        return false;
    }
    if (exportOutput(score, fn, ext)) {
        if (isPageOutput(ext)) {
            warnSystemsOffPage(score, fn);
            if (exportScoreParts && ext != "svg") {
                for (const Excerpt* e : score->excerpts()) {
                    warnSystemsOffPage(e->partScore(), fn);
                }
            }
        }
        return true;
    }
    printExportFailure(fn);
    return false;
}

// Makes the folder that a part outputs' prefix names ("parts" of "parts/"
// and of "parts/score-") with the folders above it that are missing; false
// with a message when a file stands in its way or it cannot be made.
bool makePartOutputsFolder(const QString& prefix)
{
    const int slash = prefix.lastIndexOf('/');
    if (slash <= 0) {
        return true;
    }
    const QString folder = prefix.left(slash);
    QString path = folder.startsWith('/') ? QString("/") : QString();
    for (const QString& piece : folder.split('/', Qt::SkipEmptyParts)) {
        if (!path.isEmpty() && !path.endsWith('/')) {
            path += '/';
        }
        path += piece;
        if (piece == "." || piece == "..") {
            continue;
        }
        const QFileInfo info(path);
        if (info.isDir()) {
            continue;
        }
        // a dangling link or a file is not made into a folder
        if (info.exists() || info.isSymLink()) {
            printErr("\tcannot make the folder <%s>: a file of that name exists\n", path);
            return false;
        }
        if (::mkdir(QFile::encodeName(path).constData(), 0777) != 0 && errno != EEXIST) {
            fprintf(stderr, "\tcannot make the folder <%s>: %s\n", qPrintable(path), strerror(errno));
            return false;
        }
    }
    return true;
}

bool convertPartOutputs(MasterScore* score, const QJsonArray& element)
{
    if (element.size() != 2 || !element[0].isString() || !element[1].isString()) {
        printErr("out element array length or type mismatch: %s\n", compactJsonOf(element));
        return false;
    }
    const QString prefix = element[0].toString();
    const QString suffix = element[1].toString();
    // a name cut at a NUL would write another file
    bool control = false;
    const QString shown = shownWithoutControls(prefix + suffix, &control);
    if (control) {
        printErr("\tthe part output names <%s> hold a control character\n", shown);
        return false;
    }
    // the part scores -P prints: a score that brings none gets one per part
    createMissingPartScores(score, true);
    if (score->excerpts().isEmpty()) {
        printErr("\tno part scores to write as <%s>: the score has none\n", shown);
        return false;
    }
    if (!makePartOutputsFolder(prefix)) {
        return false;
    }
    for (Excerpt* e : score->excerpts()) {
        Score* part = e->partScore();
        const QString fn = prefix + ScoreFiles::partFilename(part) + suffix;
        printErr("\tpart <%s>\n", fn);
        Canzo::lastError.clear();
        if (!scoreFiles->saveAs(part, true, fn, QFileInfo(fn).suffix())) {
            printExportFailure(fn);
            return false;
        }
        if (isPageOutput(QFileInfo(fn).suffix())) {
            warnSystemsOffPage(part, fn);
        }
    }
    return true;
}

bool runJobFile(const QString& name)
{
    if (QFileInfo::exists(name) && !QFileInfo(name).isFile()) {
        printErr("json file <%s> is not a regular file\n", name);
        return false;
    }
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly)) {
        printErr("cannon open json file <%s>\n", name);
        return false;
    }
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &pe);
    if (pe.error != QJsonParseError::NoError) {
        fprintf(stderr, "error reading json file <%s> at %d: %s\n", qPrintable(name), pe.offset,
                qPrintable(pe.errorString()));
        return false;
    }
    if (!doc.isArray()) {
        printErr("json file <%s> is not an array\n", name);
        return false;
    }
    for (const QJsonValue v : doc.array()) {
        if (!v.isObject()) {
            fputs("array value is not an object\n", stderr);
            return false;
        }
        const QJsonObject job = v.toObject();
        QString in;
        QJsonArray outputs;
        QString plugin;
        for (auto i = job.constBegin(); i != job.constEnd(); ++i) {
            if (i.key() == "in") {
                in = i.value().toString();
            } else if (i.key() == "out") {
                if (i.value().isArray()) {
                    outputs = i.value().toArray();
                } else {
                    outputs.append(i.value());
                }
            } else if (i.key() == "plugin") {
                plugin = i.value().toString();
            } else {
                printErr("unknown key <%s>\n", i.key());
                return false;
            }
        }
        if (!convertFile(in, outputs, plugin)) {
            return false;
        }
    }
    return true;
}

bool runConverter(const QStringList& argv, const QString& plugin, bool processEnds)
{
    if (processJob) {
        return runJobFile(jsonFileName);
    }
    // the one score of a process about to end is left to the end
    return convertFile(argv.value(0), QJsonArray { outFileName }, plugin, !processEnds);
}

// Runs the plugin on the scores of the command line, in page mode.
bool runPluginOnScores(const QStringList& argv)
{
    for (const QString& fn : argv) {
        scoreFiles->openScore(fn, true, true);
    }
    QString pluginPath;
    if (!scoreFiles->loadPlugin(pluginName, &pluginPath)) {
        printErr("cannot load plugin <%s>\n", pluginName);
        return false;
    }
    Score* score = scoreFiles->currentScore();
    if (!score && !scoreFiles->scores().isEmpty()) {
        score = scoreFiles->scores().first();
    }
    if (!score) {
        fputs("No score to run the plugin on\n", stderr);
        return false;
    }
    loadStyleFileInto(score, false);
    const LayoutMode mode = score->layoutMode();
    score->setLayoutMode(LayoutMode::PAGE);
    scoreFiles->pluginTriggered(pluginPath);
    score->setLayoutMode(mode);
    return true;
}

}  // namespace

QString excerptPngName(const QString& fn, int k, int count)
{
    const int width = QString::number(count).size();
    return fn.left(fn.size() - 4) + QString("__excerpt__%1.png").arg(k, width, 10, QChar('0'));
}

bool convertScore(MasterScore* score, const QJsonArray& outputs, const QString& plugin)
{
    if (score->layoutMode() != LayoutMode::PAGE) {
        score->setLayoutMode(LayoutMode::PAGE);
    }
    loadStyleFileInto(score, true);
    if (!plugin.isEmpty()) {
        QString pluginPath;
        const bool loaded = scoreFiles->loadPlugin(plugin, &pluginPath);
        if (loaded) {
            printErr("\tusing plugin <%s>\n", plugin);
            scoreFiles->pluginTriggered(pluginPath);
        }
        scoreFiles->unloadPlugins();
        if (!loaded) {
            printErr("\tcannot load plugin <%s>\n", plugin);
            return false;
        }
    }
    for (const QJsonValue& v : outputs) {
        if (v.isArray()) {
            if (!convertPartOutputs(score, v.toArray())) {
                return false;
            }
        } else if (v.isString()) {
            if (!convertOutput(score, v.toString())) {
                return false;
            }
        } else {
            printErr("out element type mismatch: %s\n", compactJsonOf(v));
            return false;
        }
    }
    return true;
}

bool convertFile(const QString& fn, const QJsonArray& outputs, const QString& plugin, bool freeScore)
{
    if (fn.isEmpty()) {
        fputs("cannot convert: no input file given\n", stderr);
        return false;
    }
    if (outputs.isEmpty() && plugin.isEmpty()) {
        printErr("cannot convert <%s>: neither out nor plugin given\n", fn);
        return false;
    }
    // a name cut at a NUL would read another file
    bool control = false;
    const QString shown = shownWithoutControls(fn, &control);
    if (control) {
        printErr("cannot convert <%s>: the input name holds a control character\n", shown);
        return false;
    }
    printErr("convert <%s>...\n", fn);
    const LayoutFlagScope layout(Canzo::playbackLayoutOnly, soundFilesOnly(outputs, plugin));
    const LayoutFlagScope parts(Canzo::partPagesUnread, partPagesUnread(outputs, plugin));
    // a plugin may be shown the reader's message
    const LayoutFlagScope message(Canzo::readMessageUnread, plugin.isEmpty());
    MasterScore* score = nullptr;
    bool rv = false;
    try {
        score = scoreFiles->openScore(fn, false, false);
        if (!score) {
            return false;
        }
        scoreFiles->setCurrentScore(score);
        rv = convertScore(score, outputs, plugin);
    } catch (const std::bad_alloc&) {
        // the score is left as it is: taking it apart may need memory too
        printErr("cannot convert <%s>: out of memory\n", fn);
        fputs("... failed!\n", stderr);
        scoreFiles->setCurrentScore(nullptr);
        return false;
    }
    fputs(rv ? "... success!\n" : "... failed!\n", stderr);
    if (!plugin.isEmpty() && scoreFiles->scores().contains(score)) {
        scoreFiles->closeScore(score);
    } else if (freeScore || !plugin.isEmpty()) {
        delete score;
    }
    scoreFiles->setCurrentScore(nullptr);
    return rv;
}

bool readScoreSource(const QString& source, int* scoreId, int* ownerId)
{
    const QStringList pieces = source.split('/');
    *scoreId = pieces.last().toInt();
    *ownerId = pieces.size() >= 3 ? pieces.at(pieces.size() - 3).toInt() : 0;
    return !source.isEmpty() && *scoreId >= 1;
}

// Whether the program's data folder is there: without it chord symbols and
// instruments would be left out of what is written.
bool programDataFound()
{
    if (QFileInfo::exists(Canzo::_globalShare + "styles/chords_std.xml")
        && QFileInfo::exists(Canzo::_globalShare + "instruments/instruments.xml")) {
        return true;
    }
    fprintf(stderr, "cannot find the program's data in <%s>: it is installed with the program\n",
            qPrintable(QDir::cleanPath(Canzo::_globalShare)));
    return false;
}

void readConvertedScoreAhead(const QStringList& argv)
{
    if (converterMode && !processJob && !argv.isEmpty()) {
        readMusicXmlAhead(argv.first());
    }
}

bool runBatch(const QStringList& argv, bool processEnds)
{
    if (!settingsFilesReadable() || !programDataFound()) {
        return false;
    }
    if (cliSaveOnline) {
        return haveScoreArguments(argv, 1) && scoreFiles->saveOnline(argv);
    }
    if (exportScoreMedia) {
        return haveScoreArguments(argv, 1)
               && scoreFiles->exportAllMediaFiles(argv.first(), highlightConfigPath, "/dev/stdout");
    }
    if (exportScoreMeta) {
        return haveScoreArguments(argv, 1) && scoreFiles->exportScoreMetadata(argv.first(), "/dev/stdout");
    }
    if (exportScoreMp3) {
        return haveScoreArguments(argv, 1) && scoreFiles->exportMp3AsJSON(argv.first(), "/dev/stdout");
    }
    if (saveScoreParts) {
        return haveScoreArguments(argv, 1) && scoreFiles->saveScoreParts(argv.first(), "/dev/stdout");
    }
    if (exportScorePartsPdf) {
        return haveScoreArguments(argv, 1) && scoreFiles->exportPartsPdfsToJSON(argv.first(), "/dev/stdout");
    }
    if (scoreTransposeMode) {
        return haveScoreArguments(argv, 1)
               && scoreFiles->exportTransposedScoreToJSON(argv.first(), transposeOptions, "/dev/stdout");
    }
    if (needUpdateSource) {
        return haveScoreArguments(argv, 2) && scoreFiles->updateSource(argv.at(0), argv.at(1));
    }
    if (pluginMode && !converterMode) {
        return runPluginOnScores(argv);
    }
    if (pluginMode) {
        return runConverter(argv, pluginName, processEnds);
    }
    if (!converterMode) {
        if (!extensionName.isEmpty()) {
            if (QFileInfo(extensionName).suffix().toLower() == "caxt") {
                return scoreFiles->importExtension(extensionName);
            }
            const QFileInfo info(extensionName);
            const QString reason = !info.exists()  ? QObject::tr("no such file")
                                   : !info.isFile() ? QObject::tr("not a regular file")
                                                    : QObject::tr("an extension package's name ends in .caxt");
            printErr("cannot install extension: %s\n", QString("<%1>: %2").arg(extensionName, reason));
            return false;
        }
        if (rawDiffMode || diffMode) {
            return argv.size() == 2 && compareScores(argv[0], argv[1]);
        }
        if (scriptTestMode) {
            return scoreFiles->runTestScripts(argv);
        }
        return true;
    }
    return runConverter(argv, QString(), processEnds);
}

}  // namespace Cv
