#ifndef CV_SCOREFILES_H
#define CV_SCOREFILES_H

#include <functional>
#include <memory>

#include <QCoreApplication>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include "core/cantoviacore.h"
#include "libcanzo/playback/synthesizerstate.h"

class QColor;
class QIODevice;
class QJsonObject;
class QPainter;

namespace Cv {

class Element;
class MasterScore;
class Score;
class ScoreMigrator_3_6;
class Synthesizer;

// Paints the element at its place on the page.
void paintAtPagePos(QPainter* painter, const Element* e);

// Page mode, laid out again when the score was in another mode.
void switchScoreToPageMode(Score* score);

// Reading and writing scores in every format the program knows, without a
// window: what the converter runs on. The main window is one, and shows
// what these only report: its questions, boxes and progress dialogs come in
// through the virtual hooks below, which do nothing here.
class ScoreFiles : public CantoviaCore
{
public:
    // The new instance becomes the one scoreFiles points to.
    ScoreFiles();
    ~ScoreFiles() override;

    // The same texts as the main window's, which the files' messages
    // were written in.
    static QString tr(const char* text, const char* disambiguation = nullptr, int n = -1)
    {
        return QCoreApplication::translate("Cv::Cantovia", text, disambiguation, n);
    }

    // reading and opening files
    // A new score read from the file of any readable format; null after a
    // failure, which is reported.
    MasterScore* readScore(const QString& name);
    // Reads the file and, when considerInCurrentSession, shows it in a tab;
    // null when it is open already or cannot be read. withFilename is where
    // the score will be saved.
    MasterScore* openScore(const QString& fn, bool switchTab = true, bool considerInCurrentSession = true,
                           const QString& withFilename = QString()) override;
    // The migration steps a score opened now goes through.
    static void addOpeningMigrationHandlers(ScoreMigrator_3_6& migrator, const MasterScore* score);
    // The named synthesizer of the playback synthesizer; null without one.
    Synthesizer* synthesizer(const QString& name);
    SynthesizerState synthesizerState() const;

    // saving files
    // Writes score in the format ext names, to path with "." + ext unless it
    // ends so already.
    bool saveAs(Score* score, bool saveCopy, const QString& path, const QString& ext,
                SaveReplacePolicy* replacePolicy = nullptr) override;
    // A file-system-safe file name made from a title.
    static QString saveFilename(QString fn);
    // The file name of a part score: saveFilename of its title, numbered
    // ("_1", "_2", ...) where other part scores of its master give the same.
    static QString partFilename(const Score* part);
    // One PDF holding every score in order.
    bool savePdf(const QList<Score*>& scores, const QString& path);
    // The same, written straight into path.
    bool printScoresToPdf(const QList<Score*>& scores, const QString& path);
    bool savePdf(Score* score, const QString& path);
    // The current score.
    bool savePdf(const QString& path);
    // One page, counted from 0, as PNG into an open device.
    bool savePng(Score* score, QIODevice* device, int pageIndex, bool forceWhite);
    // Every page as a file of its own, named by pageFileName.
    bool savePng(Score* score, const QString& path, SaveReplacePolicy* replacePolicy);
    // One page, counted from 0, as an SVG document into device; the
    // background is white with drawBackground, else left out. noteColors
    // colours notes by their number in the score, counted from 0.
    bool saveSvg(Score* score, QIODevice* device, int pageIndex, bool drawBackground,
                 const QHash<int, QColor>& noteColors);
    // Every page as SVG; highlight colours notes by their index in the score.
    bool saveSvg(Score* score, const QString& path, const QHash<int, QColor>& highlight,
                 SaveReplacePolicy* replacePolicy);
    // The note colours of a highlight file; empty when it cannot be read.
    static QHash<int, QColor> readNotesColors(const QString& path);
    // The MIDI file, by the MIDI export preferences.
    bool saveMidi(Score* score, const QString& path);
    bool saveMidi(Score* score, QIODevice* device);
    // A page's file: path without a final "." + ext, "-", the page number
    // padded to the digits of pageCount, "." + ext.
    static QString pageFileName(const QString& path, const QString& ext, int page, int pageCount);
    // Whether path may be written: true when it does not exist, or nobody is
    // asked, or the policy or the user's answer says so; the answers for
    // all files go into policy.
    bool mayReplace(QString& path, SaveReplacePolicy& policy);
    // Every page into a file named by pageFileName through writePage (the
    // open file and the page index); false when a file cannot be written.
    bool savePageFiles(Score* score, const QString& path, const QString& ext, SaveReplacePolicy* replacePolicy,
                       const std::function<bool(QIODevice*, int)>& writePage);
    // The same with drawPage putting the reason of a failure into its
    // string, not Canzo::lastError. With threads above 1 the files to write
    // are chosen first, then drawPage is called for that many pages at once,
    // each on a thread of its own into a buffer of its own, and the files are
    // written in page order.
    bool savePageFiles(Score* score, const QString& path, const QString& ext, SaveReplacePolicy* replacePolicy,
                       int threads, const std::function<bool(QIODevice*, int, QString*)>& drawPage);

    // offline audio export
    // A ".wav", ".ogg" or ".flac" file; false, with no file left, for other
    // names, an empty rendering, a failed write or a cancel.
    bool saveAudio(Score* score, const QString& name);
    // Interleaved stereo 32-bit float frames into device, which it opens and
    // closes; updateProgress takes the fraction done, false cancels.
    bool saveAudio(Score* score, QIODevice* device, std::function<bool(float)> updateProgress);

    // MP3 export
    // Whether the encoder library loads without asking the user.
    bool canSaveMp3();
    // False, with no file left, when encoding failed or was cancelled.
    bool saveMp3(Score* score, const QString& name);
    // False when nothing or only part of the stream was written; wasCanceled
    // tells whether the user stopped it.
    bool saveMp3(Score* score, QIODevice* device, bool& wasCanceled);

    // part exports, as JSON documents
    bool saveScoreParts(const QString& inPath, const QString& outPath);
    bool exportPartsPdfsToJSON(const QString& inPath, const QString& outPath);
    // The score as a compressed score file, as base64 text; empty when it
    // could not be written.
    static QByteArray exportCvczAsJSON(Score* score);
    QByteArray exportPdfAsJSON(Score* score);

    // score following, score facts and media as JSON
    // Where each chord-rest segment (segments) or each measure lies on the
    // page images and when the performance reaches it; false when the
    // document was not written whole.
    bool savePositions(Score* score, QIODevice* device, bool segments);
    bool savePositions(Score* score, const QString& path, bool segments);
    // The score's facts: titles, counts, signatures, tempo, parts, page size
    // and the texts of the title frame styles.
    QJsonObject saveMetadataJSON(Score* score);
    // The facts as indented JSON; false when the file was not written whole.
    bool saveMetadataJSON(Score* score, const QString& path);
    // The batch documents: each reads the score file inPath and writes one
    // JSON object to outPath; false when the score cannot be read or a part
    // of the document was not made or not written.
    bool exportScoreMetadata(const QString& inPath, const QString& outPath);
    bool exportMp3AsJSON(const QString& inPath, const QString& outPath);
    bool exportAllMediaFiles(const QString& inPath, const QString& highlightConfigPath, const QString& outPath);
    bool exportTransposedScoreToJSON(const QString& inPath, const QString& optionsJson, const QString& outPath);
    // Writes source into the "source" tag of the score file; true when the
    // file was read and saved.
    bool updateSource(const QString& scorePath, const QString& source);

    // The jobs of a run that need the main window; none of them runs here.
    // Uploads every score file over the online score its "source" tag names;
    // true when all were uploaded.
    virtual bool saveOnline(const QStringList& inFilePaths);
    // Installs an extension package; false when it was not installed.
    virtual bool importExtension(const QString& name);
    // Runs the scripts of the command line; true when every one passed.
    virtual bool runTestScripts(const QStringList& scripts);
    // Registers the plugin file found by name; false when there is none or
    // it is no plugin. path, when given, receives the file found.
    virtual bool loadPlugin(const QString& name, QString* path = nullptr);
    virtual void pluginTriggered(const QString& path);
    virtual void unloadPlugins() {}

    // Shows why a file could not be read; true when the user chose to go on
    // with it, which is offered when canIgnore.
    virtual bool showReadError(const QString&, const QString&, bool) { return false; }
    // Offers to install the SoundFont file into the user's SoundFont folder.
    virtual void installSoundFont(const QString&) {}

    // The progress of a long export: the window's dialog, nothing here.
    class ExportProgress
    {
    public:
        virtual ~ExportProgress() = default;
        // The fraction done; false when the user cancelled.
        virtual bool update(float) { return true; }
        virtual bool wasCanceled() const { return false; }
    };
    // Shown from now on, with steps up to maximum, until it goes.
    virtual std::unique_ptr<ExportProgress> exportProgress(int maximum);
    // A warning of an export nobody is asked about here.
    virtual void exportWarning(const QString& title, const QString& text);
    // Where the user says the MP3 encoder library of that name is, of the
    // file types of filter, starting in folder; empty when nobody is asked,
    // or the user declined or cancelled.
    virtual QString locateLameLibrary(const QString&, const QString&, const QString&) { return QString(); }

protected:
    // What the window does as a score is read, opened or saved.
    virtual void setMidiReopenInProgress(const QString&) {}
    virtual void allowShowMidiPanel(const QString&) {}
    virtual void addRecentScore(Score*) {}
    // Says that the score read from another format holds no notes, where the
    // window shows its messages.
    virtual void showNoNotes(const MasterScore*, const QString&) {}
    virtual void askAboutApplyingBrisaIfNeed(const QString&) {}
    // Shows the score of the tab index.
    virtual void showScoreTab(int) {}
    virtual void writeSessionFile(bool) {}
    // Writes a score file; a copy, or the score's own file from now on.
    virtual bool saveOwnFormat(Score* score, bool saveCopy, const QString& fn, bool compressed);
    // Asks whether path is to be replaced; true to replace it. The answers
    // for all files go into policy.
    virtual bool askReplace(QString& path, SaveReplacePolicy& policy);
    // The reason a file of saveAs could not be written, in Canzo::lastError.
    virtual void showSaveFailure(const QString&) {}
};

// The instance the converter works through, the main window when there is
// one; null before the first.
extern ScoreFiles* scoreFiles;

}  // namespace Cv

#endif
