// The command line: options, their checks, the road a run takes (with the
// main window or without) and the hand-over of the file arguments to a
// running instance.

#include "commandline.h"

#include <cstdio>

#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>

#include "appglobals.h"
#include "cantoviaapplication.h"
#include "core/canzo.h"
#include "core/cvversion.h"
#include "mastersynthesizer.h"
#include "midioperationsdata.h"
#include "prefs/preferences.h"

namespace Cv {

namespace {

// One option as addOptions hands it to the parser. A null shortName means the option has a long
// name only, and a null valueName makes it a plain switch; longName and help are set in every row.
struct CommandLineOptionRow {
    const char* shortName;
    const char* longName;
    const char* valueName;
    const char* help;
};

// parseCommandLine looks options up by short or long name, so renaming a row means changing its
// isSet and value calls too. isConverterRun keeps lists of its own, separate from this table: a
// new option that runs without a window must be added there, and so must a new short letter that
// takes a value, or the letters of that value would be read as options.
const CommandLineOptionRow commandLineOptionRows[] = {
    { nullptr, "long-version", nullptr, "Print detailed version information" },
    { "d", "debug", nullptr, "Debug mode" },
    { "L", "layout-debug", nullptr, "Layout debug mode" },
    { "s", "no-synthesizer", nullptr, "No internal synthesizer" },
    { "m", "no-midi", nullptr, "No MIDI" },
    { "a", "use-audio", "driver", "Use audio driver: jack, alsa, pulse, or portaudio" },
    { "n", "new-score", nullptr, "Start with new score" },
    { "I", "dump-midi-in", nullptr, "Dump midi input" },
    { "O", "dump-midi-out", nullptr, "Dump midi output" },
    { "o", "export-to", "file", "Export to 'file'. Format depends on file's extension" },
    { "r", "image-resolution", "DPI", "Use with '-o <file>.png'. Set output resolution for image export" },
    { "T", "trim-image", "margin",
      "Use with '-o <file>.png' and '-o <file.svg>'. Trim exported image with specified margin (in pixels)" },
    { "x", "gui-scaling", "factor", "Set scaling factor for GUI elements" },
    { "D", "monitor-resolution", "DPI", "Specify monitor resolution" },
    { "S", "style", "style", "Load style file" },
    { "p", "plugin", "name", "Execute named plugin" },
    { nullptr, "template-mode", nullptr, "Save template mode, no page size" },
    { "F", "factory-settings", nullptr, "Use factory settings" },
    { "R", "revert-settings", nullptr, "Revert to factory settings, but keep default preferences" },
    { "i", "load-icons", nullptr, "Load icons from INSTALLPATH/icons" },
    { "j", "job", "file", "Process a conversion job" },
    { "e", "experimental", nullptr, "Enable experimental features" },
    { "c", "config-folder", "dir", "Override configuration and settings folder" },
    { "t", "test-mode", nullptr, "Set test mode flag for all files" },
    { nullptr, "run-test-script", nullptr, "Run script tests listed in the command line arguments" },
    { "M", "midi-operations", "file", "Specify MIDI import operations file" },
    { "w", "no-webview", nullptr, "No web view in start center" },
    { "P", "export-score-parts", nullptr, "Use with '-o <file>.pdf', export score and parts" },
    { nullptr, "no-fallback-font", nullptr, "Don't use a fallback musical font" },
    { "f", "force", nullptr,
      "Use with '-o <file>', ignore warnings reg. score being corrupted or from wrong version" },
    { "b", "bitrate", "bitrate", "Use with '-o <file>.mp3', sets bitrate, in kbps" },
    { "E", "install-extension", "extension file",
      "Install an extension, load soundfont as default unless -e is passed too" },
    { nullptr, "save-online", nullptr, "Upload score(s) to their source URL. Replaces existing online score(s)." },
    { nullptr, "score-media", nullptr,
      "Export all media (excepting mp3) for a given score in a single JSON file and print it to stdout" },
    { nullptr, "highlight-config", "highlight-config", "Set highlight to svg, generated from a given score" },
    { nullptr, "score-meta", nullptr, "Export score metadata to JSON document and print it to stdout" },
    { nullptr, "score-mp3", nullptr,
      "Generate mp3 for the given score and export the data to a single JSON file, print it to stdout" },
    { nullptr, "score-parts", nullptr,
      "Generate parts data for the given score and export the data to a single JSON file, print it to stdout" },
    { nullptr, "score-parts-pdf", nullptr,
      "Generate parts data for the given score and export the data to a single JSON file, print it to stdout" },
    { nullptr, "score-transpose", "options",
      "Transpose the given score and export the data to a single JSON file, print it to stdout" },
    { nullptr, "source-update", nullptr, "Update the source in the given score" },
    { nullptr, "raw-diff", nullptr, "Print a raw diff for the given scores" },
    { nullptr, "diff", nullptr, "Print a diff for the given scores" },
};

// parseCommandLine sets this as the description shown by the help option. The "plugin" key
// documented here is the one jobRunsPlugin looks for, so the two must change together.
const char* const commandLineDescription =
    "Music Score Editor\n"
    "\n"
    "Run without a window (-o, -j, -p, -E, --diff, --raw-diff, --save-online,\n"
    "--run-test-script and the JSON exports to stdout), the program does its job and ends\n"
    "with exit status 0 on success and 1 on failure. An unknown option or a missing value\n"
    "ends it with status 1.\n"
    "\n"
    "A job file (-j) is a JSON array of objects with the keys \"in\" (the score file),\n"
    "\"out\" (an output file name, or an array of names and of [\"prefix\", \"suffix\"] pairs,\n"
    "each writing every part score as prefix, part title and suffix; a folder the prefix\n"
    "names is made) and \"plugin\" (a plugin run on the score first). The jobs run in\n"
    "order; the first that fails ends the run with status 1.";

// Uses fputs rather than a format function, so a percent sign in a file name or option value is
// printed as it stands. Writing to stderr keeps messages apart from the JSON that some exports
// print to stdout.
void printToStderr(const QString& text)
{
    fputs(qPrintable(text), stderr);
    fflush(stderr);
}

// Every option of the table, with the help and version options first.
void addOptions(QCommandLineParser& parser)
{
    // These two calls claim the letters h and v as well as their long names, so no row of the
    // table can use those letters.
    parser.addHelpOption();
    parser.addVersionOption();
    for (const CommandLineOptionRow& row : commandLineOptionRows) {
        QStringList names;
        // A null pointer must not reach the list: it would become an empty option name, which
        // QCommandLineOption rejects.
        if (row.shortName) {
            names << row.shortName;
        }
        names << row.longName;
        QCommandLineOption option(names, row.help);
        // The value name is what makes the parser expect a value. With one set, "-o out.pdf" takes
        // out.pdf as the value; without it, out.pdf would count as a score file.
        if (row.valueName) {
            option.setValueName(row.valueName);
        }
        parser.addOption(option);
    }
}

// Whether a job of the job file names a plugin; false for a file that
// cannot be read as a job file, which its run then reports.
bool jobRunsPlugin(const QString& name)
{
    QFile f(name);
    constexpr qint64 mostRead = 16 << 20;
    // The limit of 16 << 20 is 16777216 bytes, and a larger file counts as naming no plugin.
    // Requiring a regular file leaves a pipe unread, since reading it here would use up the
    // content before the job run gets to it.
    if (!QFileInfo(name).isFile() || f.size() > mostRead || !f.open(QIODevice::ReadOnly)) {
        return false;
    }
    // Broken JSON gives a null document, whose array is empty, and an element that is no object
    // turns into an empty one, so neither needs a check of its own. For
    // [{"in":"a"},{"plugin":"x"}] the first element yields an empty string and the second returns
    // true.
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll());
    for (const QJsonValue v : doc.array()) {
        if (!v.toObject().value("plugin").toString().isEmpty()) {
            return true;
        }
    }
    return false;
}

// Prints the message and ends the process with status 1.
[[noreturn]] void commandLineFailure(const QString& message)
{
    // The line end is added here, so callers pass the bare text.
    printToStderr(message + "\n");
    ::exit(1);
}

}  // namespace

// Points the INI settings of both scopes, and dataPath, at the folder. A path that is no existing
// folder returns false with nothing changed. QSettings::setPath does not affect QSettings objects
// that already exist, so this has to run before the settings are opened.
bool CantoviaApplication::setCustomConfigFolder(const QString& path)
{
    if (!QFileInfo(path).isDir()) {
        return false;
    }
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, path);
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, path);
    dataPath = path;
    return true;
}

// Scans the raw arguments for an option that marks a batch, help or version run. It needs neither
// a parser nor an application object, so chooseHeadlessPlatform can call it early. True does not
// yet mean that the run can do without the window: -p also gives true, and needsWindow sorts those
// cases out.
bool CantoviaApplication::isConverterRun(const QStringList& arguments)
{
    for (const QString& a : arguments) {
        // After a bare -- the remaining arguments are file names, even when they start with a
        // dash.
        if (a == "--") {
            break;
        }
        if (a.startsWith("--")) {
            // Cuts off an attached value, so --job=list.json is compared as "job". The prefix
            // tests take in whole families, such as --score-meta and --score-parts, or --help and
            // --help-all.
            const QString name = a.mid(2).section('=', 0, 0);
            if (name == "export-to" || name == "job" || name.startsWith("score-") || name.startsWith("help")
                || name == "version" || name == "long-version" || name == "plugin" || name == "install-extension"
                || name == "save-online" || name == "source-update" || name == "diff" || name == "raw-diff"
                || name == "run-test-script") {
                return true;
            }
        } else if (a.size() > 1 && a.startsWith('-')) {
            // short options, alone or compacted; -o and -j end the group with their value
            for (const QChar c : a.mid(1)) {
                // Letters are examined from left to right, as in a compacted group: -do passes
                // over d, then finds o and returns true.
                if (c == 'o' || c == 'j' || c == 'p' || c == 'E' || c == 'h' || c == '?' || c == 'v') {
                    return true;
                }
                // In -Sopen the letters after S are the name of a style file. Without the break,
                // its o would pass for the option -o.
                if (c == 'a' || c == 'r' || c == 'T' || c == 'x' || c == 'D' || c == 'S' || c == 'c' || c == 'M'
                    || c == 'b') {
                    break;  // the rest is this option's value
                }
            }
        }
    }
    return false;
}

// Works on the raw argv because it must run before the application object exists: Qt picks its
// platform plugin while that object is constructed, and a later change of the environment has no
// effect. A -platform argument overrides the variable, and the last one given counts. A
// QT_QPA_OFFSCREEN_NO_GLX already in the environment is left alone and gives false.
bool chooseHeadlessPlatform(int argc, char** argv)
{
    bool chosen = qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
    QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    QStringList args;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == "-platform") {
            chosen = true;
            platform = i + 1 < argc ? QString::fromLocal8Bit(argv[i + 1]) : QString();
        }
        args << a;
    }
    if (!CantoviaApplication::isConverterRun(args)) {
        return false;
    }
    // QT_QPA_PLATFORM counts as a choice even when it is set to nothing, whereas an empty DISPLAY
    // or WAYLAND_DISPLAY counts as no display.
    if (!chosen && qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        platform = QStringLiteral("offscreen");
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // A platform name may carry parameters after a colon, so "offscreen:x" is cut to "offscreen"
    // before the comparison. The test also covers an offscreen platform the user chose, not just
    // the one set above.
    if (platform.section(':', 0, 0) == QLatin1String("offscreen")
        && !qEnvironmentVariableIsSet("QT_QPA_OFFSCREEN_NO_GLX")) {
        qputenv("QT_QPA_OFFSCREEN_NO_GLX", "1");
        return true;
    }
    return false;
}

// Decides in two stages. Whatever isConverterRun does not recognize is interactive and gets the
// window; the rest is parsed in full, because some batch runs still depend on it. For example,
// --score-meta with a score gives false, while -p with a plugin name gives true.
bool CantoviaApplication::needsWindow(const QStringList& arguments)
{
    if (!isConverterRun(arguments)) {
        return true;
    }
    // This parser is used with parse, not process, because process would print errors or help and
    // end the program here. parse skips the first entry as the program name, hence the empty
    // string put in front of the arguments.
    QCommandLineParser parser;
    addOptions(parser);
    // a wrong command line fails alike on either road
    if (!parser.parse(QStringList { QString() } + arguments)) {
        return false;
    }
    for (const char* name : { "p", "E", "save-online", "run-test-script" }) {
        if (parser.isSet(name)) {
            return true;
        }
    }
    // a package opened like a score is installed by the window
    for (const QString& file : parser.positionalArguments()) {
        if (file.endsWith(".caxt", Qt::CaseInsensitive)) {
            return true;
        }
    }
    // A job run stays without the window unless one of its jobs names a plugin, which takes a look
    // into the job file itself.
    return parser.isSet("j") && jobRunsPlugin(parser.value("j"));
}

// The order of the steps matters. Canzo::noGui is raised but never cleared here, and the hand-over
// near the end relies on all batch options having been read by then. showHelp and
// commandLineFailure end the process, so the code after such a call can count on the condition
// having been met.
CommandLineParseResult parseCommandLine(const QStringList& arguments,
                                        const std::function<bool(const QString&)>& handOver)
{
    CommandLineParseResult result;

    QCommandLineParser parser;
    parser.setApplicationDescription(commandLineDescription);
    addOptions(parser);
    parser.addPositionalArgument("scorefiles", "The files to open", "[scorefile...]");
    // process handles help, version and malformed command lines itself and ends the program. From
    // here on the options are known and those that take a value have one, though it may be an
    // empty string, as with --style=.
    parser.process(arguments);

    // Comes before the globals are written, so this road leaves without having changed any of
    // them.
    if (parser.isSet("long-version")) {
        printToStderr(QString("%1: Music Score Editor; Version %2; Build %3\n")
                      .arg("Cantovia", QCoreApplication::applicationVersion(), revision));
        result.exit = true;
        return result;
    }

    // An option given with an empty value shows the help and ends with 1.
    auto value = [&parser](const char* name) {
        const QString v = parser.value(name);
        if (v.isEmpty()) {
            parser.showHelp(1);
        }
        return v;
    };

    Canzo::debugMode = parser.isSet("d");
    Canzo::noVerticalStretch = Canzo::noHorizontalStretch = parser.isSet("L");
    noSeq = parser.isSet("s");
    noMidi = parser.isSet("m");
    if (parser.isSet("a")) {
        audioDriver = value("a");
    }
    startWithNewScore = parser.isSet("n");
    externalIcons = parser.isSet("i");
    midiInputTrace = parser.isSet("I");
    midiOutputTrace = parser.isSet("O");
    Canzo::useFallbackFont = !parser.isSet("no-fallback-font");
    // A plain assignment, so it has to stay ahead of -j and the JSON exports, which raise
    // converterMode further down without -o.
    converterMode = parser.isSet("o");
    if (converterMode) {
        Canzo::noGui = true;
        outFileName = value("o");
    }
    processJob = parser.isSet("j");
    if (processJob) {
        Canzo::noGui = true;
        converterMode = true;
        // Read without the value helper, so that a message about the missing name can be printed
        // before the help.
        jsonFileName = parser.value("j");
        if (jsonFileName.isEmpty()) {
            printToStderr("json file name missing\n");
            parser.showHelp(1);
        }
    }
    pluginMode = parser.isSet("p");
    if (pluginMode) {
        Canzo::noGui = true;
        pluginName = value("p");
    }
    if (parser.isSet("E")) {
        Canzo::noGui = true;
        extensionName = parser.value("E");
    }
    Canzo::saveTemplateMode = parser.isSet("template-mode");
    // A numeric option's value; a text that is no number is reported and gives the fallback.
    auto number = [&value](const char* name, bool integer, double fallback, const char* message, bool* ok) {
        const QString v = value(name);
        // An integer option refuses fractions: -T 12.5 is reported and gives the fallback, while
        // -r 12.5 is accepted. Both conversions write ok on each call, so the callers below can
        // share one variable.
        const double n = integer ? double(v.toInt(ok)) : v.toDouble(ok);
        if (*ok) {
            return n;
        }
        printToStderr(QString(message).arg(v));
        return fallback;
    };
    bool ok = false;
    if (parser.isSet("r")) {
        const double dpi = number("r", false, 0.0, "PNG resolution value '%1' not recognized, using default "
                                  "setting from preferences instead.\n", &ok);
        // The fallback is dropped when ok is false: -r 150 sets a temporary resolution of 150, and
        // -r abc leaves the preference as it is. The bitrate below works the same way.
        if (ok) {
            preferences.setTemporaryPreference("export/png/resolution", dpi);
        }
    }
    // Here, and for -x and -D, the fallback itself is stored instead of testing ok, so -T abc
    // leaves trimMargin at -1.
    if (parser.isSet("T")) {
        trimMargin = int(number("T", true, -1, "Trim margin value '%1' not recognized, so no trimming will be "
                                "done.\n", &ok));
    }
    if (parser.isSet("x")) {
        guiScaling = number("x", false, 0.0, "GUI scaling value '%1' not recognized, so the values detected by "
                            "Qt are taken.\n", &ok);
    }
    if (parser.isSet("D")) {
        userDPI = number("D", false, 0.0, "DPI value '%1' not recognized, so the values detected by Qt are "
                         "taken.\n", &ok);
    }
    if (parser.isSet("S")) {
        styleFile = value("S");
    }
    deletePreferences = parser.isSet("F");
    // -F sets both flags and -R just this one, so -R does not ask for the preferences to be
    // deleted.
    useFactorySettings = parser.isSet("F") || parser.isSet("R");
    enableExperimental = parser.isSet("e");
    if (parser.isSet("c")) {
        CantoviaApplication::setCustomConfigFolder(value("c"));
    }
    Canzo::testMode = parser.isSet("t");
    if (parser.isSet("M")) {
        midiOperationsFile = value("M");
        midiImportOperations.setOperationsFile(midiOperationsFile);
    }
    noWebView = parser.isSet("w");
    exportScoreParts = parser.isSet("P");
    // At this point converterMode can come from -o or -j. The JSON exports set it further down, so
    // -P with one of them, but without -o or -j, ends in the help.
    if (exportScoreParts && !converterMode) {
        parser.showHelp(1);
    }
    ignoreWarnings = parser.isSet("f");
    if (parser.isSet("b")) {
        const int bitRate = int(number("b", true, 0, "MP3 bitrate value '%1' not recognized, using default "
                                       "setting from preferences instead.\n", &ok));
        if (ok) {
            preferences.setTemporaryPreference("export/mp3/bitRate", bitRate);
        }
    }
    if (parser.isSet("save-online")) {
        cliSaveOnline = true;
        Canzo::noGui = true;
        // Asks the parser for the files because result.argv is not filled until all options have
        // been read.
        if (parser.positionalArguments().isEmpty()) {
            commandLineFailure(QCoreApplication::translate("CantoviaApplication",
                                                           "Must specify at least one score to save online."));
        }
    }
    if (parser.isSet("score-media")) {
        exportScoreMedia = true;
        Canzo::noGui = true;
        converterMode = true;
        // This path is looked at only together with --score-media; without that option it is not
        // stored.
        if (parser.isSet("highlight-config")) {
            highlightConfigPath = parser.value("highlight-config");
        }
    }
    // Raises the given flag, noGui and converterMode together. An absent option leaves all three
    // untouched, so a mode set by an earlier option is not undone.
    auto jsonExport = [&parser](const char* name, bool& flag) {
        if (parser.isSet(name)) {
            flag = true;
            Canzo::noGui = true;
            converterMode = true;
        }
    };
    jsonExport("score-meta", exportScoreMeta);
    jsonExport("score-mp3", exportScoreMp3);
    jsonExport("score-parts", saveScoreParts);
    jsonExport("score-parts-pdf", exportScorePartsPdf);
    if (parser.isSet("score-transpose")) {
        scoreTransposeMode = true;
        transposeOptions = parser.value("score-transpose");
        Canzo::noGui = true;
        converterMode = true;
    }
    if (parser.isSet("source-update")) {
        Canzo::noGui = true;
        needUpdateSource = true;
    }
    if (parser.isSet("raw-diff")) {
        rawDiffMode = true;
        Canzo::noGui = true;
    }
    if (parser.isSet("diff")) {
        diffMode = true;
        Canzo::noGui = true;
    }
    if (parser.isSet("run-test-script")) {
        // Relies on both diff options having been read above, so this block has to follow them.
        if (rawDiffMode || diffMode) {
            commandLineFailure(QCoreApplication::translate("CantoviaApplication",
                                                           "--run-test-script is incompatible with --diff and --raw-diff"));
        }
        scriptTestMode = true;
        Canzo::noGui = true;
    }

    result.argv = parser.positionalArguments();

    // Batch runs do their own job: only an interactive start hands its files over.
    if (handOver && !Canzo::noGui) {
        // An empty string tells the running instance of a start without files. If it is delivered,
        // this process has nothing left to do.
        if (result.argv.isEmpty()) {
            if (handOver(QString())) {
                result.exit = true;
                return result;
            }
        } else {
            // Stays true only if each file is delivered. The first refusal stops the loop, and
            // this process then carries on with the whole of argv: with three files and the second
            // refused, the third is not offered.
            bool delivered = true;
            for (const QString& file : qAsConst(result.argv)) {
                // The running instance may have another working directory, so a relative name is
                // resolved here, where it still means what the user typed.
                if (!handOver(QFileInfo(file).absoluteFilePath())) {
                    delivered = false;
                    break;
                }
            }
            if (delivered) {
                result.exit = true;
                return result;
            }
        }
    }

    // Diff runs get here without a hand-over, since they set noGui. The count must be exactly two:
    // one file or three end the process with status 1.
    if ((rawDiffMode || diffMode) && result.argv.size() != 2) {
        commandLineFailure(QCoreApplication::translate("CantoviaApplication",
                                                       "Only two scores are needed for performing a comparison"));
    }
    if (scriptTestMode && result.argv.isEmpty()) {
        commandLineFailure(QCoreApplication::translate("CantoviaApplication", "Please specify scripts to execute"));
    }
    return result;
}

}  // namespace Cv
