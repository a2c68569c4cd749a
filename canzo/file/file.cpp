// Reading a score file of any format by its suffix, reporting what failed,
// and handing the sound files and packages that are opened like scores to
// the window, which installs them.

#include <cstdio>

#include <QDir>
#include <QFileInfo>

#include "appglobals.h"
#include "core/canzo.h"
#include "file/importlimits.h"
#include "fileerror.h"
#include "file/scorefiles.h"
#include "text/instrumentchange.h"
#include "instruments/instrumenttemplate.h"
#include "notes/chord.h"
#include "model/masterscore.h"
#include "mastersynthesizer.h"
#include "model/movements.h"
#include "model/part.h"
#include "prefs/preferences.h"
#include "model/scoreload.h"
#include "model/segment.h"
#include "model/staffstate.h"
#include "style/style.h"

#include "importbb.h"
#include "importbww.h"
#include "importcapella.h"
#include "importgtp.h"
#include "importmidi.h"
#include "importmusedata.h"
#include "importmusicxml.h"
#include "importove.h"

namespace Cv {

namespace {

using ImportFunction = ScoreFileError (*)(MasterScore*, const QString&);

struct ImporterRow {
    const char* suffix;
    ImportFunction import;
};

const ImporterRow importers[] = {
    { "xml", importMusicXml },      { "musicxml", importMusicXml }, { "mxl", importCompressedMusicXml },
    { "mid", importMidi },          { "midi", importMidi },         { "kar", importMidi },
    { "md", importMuseData },       { "mgu", importBB },            { "sgu", importBB },
    { "cap", importCapella },       { "capx", importCapXml },       { "ove", importOve },
    { "scw", importOve },           { "bmw", importBww },           { "bww", importBww },
    { "gtp", importGTP },           { "gp3", importGTP },           { "gp4", importGTP },
    { "gp5", importGTP },           { "gpx", importGTP },           { "gp", importGTP },
    { "ptb", importGTP },
};

// The style the user chose for imported scores, else the chord list of the
// score's own style.
void applyImportStyle(MasterScore* score)
{
    const QString styleFile = preferences.getString("import/style/styleFile");
    if (styleFile.isEmpty()) {
        score->style().checkChordList();
        return;
    }
    QFile f(styleFile);
    if (f.open(QIODevice::ReadOnly)) {
        score->style().load(&f, false);
    }
}

ScoreFileError importByTable(MasterScore* score, const QString& name, const QString& suffix)
{
    applyImportStyle(score);
    for (const ImporterRow& row : importers) {
        if (suffix == QLatin1String(row.suffix)) {
            const ScoreFileError rv = row.import(score, name);
            if (rv != ScoreFileError::NoError) {
                return rv;
            }
            // whatever the reader let through is never laid out
            const QString tooLarge = ImportLimits::check(score);
            if (!tooLarge.isEmpty()) {
                Canzo::lastError = tooLarge;
                return ScoreFileError::BadFormat;
            }
            // a damaged file may read as nothing: no success without music
            if (!score->firstMeasure() || score->parts().isEmpty()) {
                Canzo::lastError = QObject::tr("the file holds no measures of music");
                return ScoreFileError::BadFormat;
            }
            score->setMetaTag("originalFormat", suffix);
            score->connectTies(false);
            score->setCreated(true);
            return ScoreFileError::NoError;
        }
    }
    return ScoreFileError::UnknownType;
}

// Instruments that came without articulations, as importers build them and
// files of other programs or older lists hold them, play the lists' ones;
// those of instrument changes too, which undo and redo bring back.
void takeListArticulations(MasterScore* score)
{
    for (Score* s : score->scoreList()) {
        for (Part* p : s->parts()) {
            for (const auto& i : p->instruments()) {
                i.second->takeListArticulations();
            }
        }
        for (Segment* seg = s->firstSegment(SegmentType::ChordRest); seg; seg = seg->next1(SegmentType::ChordRest)) {
            for (Element* e : seg->annotations()) {
                if (e->type() == ElementType::INSTRUMENT_CHANGE) {
                    static_cast<InstrumentChange*>(e)->instrument()->takeListArticulations();
                } else if (e->type() == ElementType::STAFF_STATE) {
                    static_cast<StaffState*>(e)->instrument()->takeListArticulations();
                }
            }
        }
    }
}

// Brings a score just read into a playable state laid out at the next update.
void finishReading(MasterScore* score)
{
    takeListArticulations(score);
    for (Part* p : score->parts()) {
        p->updateHarmonyChannels(false, false);
    }
    score->rebuildMidiMapping();
    score->setSoloMute();
    for (Score* s : score->scoreList()) {
        s->setPlaylistDirty();
        s->addLayoutFlags(1);
        s->masterScore()->setLayoutAll(-1, nullptr);
    }
    score->updateChannel();
    score->updateExpressive(scoreFiles ? scoreFiles->synthesizer("Fluid") : nullptr);
    score->setSavedOnce(false);
    // a score just read plays from its start: an importer that built it
    // with the editing commands leaves their selection and play position
    for (Score* s : score->scoreList()) {
        s->deselectAll();
    }
    score->setPos(POS::CURRENT, Fraction(0, 1));
    // styled first, so that one layout gives the finished pages
    score->styleChanged();
    score->update(true);
    for (Score* s : score->scoreList()) {
        s->fitSpatiumToPages();
    }
}

bool isScoreFileSuffix(const QString& suffix)
{
    return suffix == "cvcz" || suffix == "cvcx" || suffix == "cvcz," || suffix == "cvcx,";
}

// Whether the score read from name is one of another format without a
// single note.
bool importWithoutNotes(const MasterScore* score, const QString& name)
{
    if (isScoreFileSuffix(QFileInfo(name).suffix().toLower())) {
        return false;
    }
    for (Segment* s = score->firstSegment(SegmentType::ChordRest); s; s = s->next1(SegmentType::ChordRest)) {
        for (const Element* e : s->elist()) {
            if (e && e->type() == ElementType::CHORD && !static_cast<const Chord*>(e)->notes().empty()) {
                return false;
            }
        }
    }
    return true;
}

bool isVersionWarning(ScoreFileError error)
{
    return error == ScoreFileError::TooOld || error == ScoreFileError::TooNew
           || error == ScoreFileError::Version300 || error == ScoreFileError::Corrupted;
}

}  // namespace

ScoreFileError readScore(MasterScore* score, const QString& name, bool skipChecks)
{
    ScoreLoad sl;
    const QFileInfo info(name);
    // a pipe or a device would be waited on, or read without end
    if (info.exists() && !info.isFile()) {
        Canzo::lastError = QObject::tr("%1 is not a regular file").arg(name);
        return ScoreFileError::GenericError;
    }
    const QString suffix = info.suffix().toLower();
    score->setName(info.completeBaseName());
    score->setImportedFilePath(name);
    // only the file, or the style chosen for imports, fixes the staff size
    score->style().setSpatiumFromFile(false);
    if (synti) {
        score->setSynthesizerState(synti->state());
    }

    if (isScoreFileSuffix(suffix)) {
        if (!info.exists()) {
            return ScoreFileError::NotFound;
        }
        const ScoreFileError rv = score->loadCvc(name, skipChecks);
        if (rv != ScoreFileError::NoError) {
            return rv;
        }
        if (suffix.endsWith(',')) {
            score->setCreated(true);
            score->setAutosaveDirty(false);
        } else {
            if (score->fileInfo().path().startsWith(":/")) {
                score->setCreated(true);
            }
            score->setAutosaveDirty(true);
        }
    } else if (suffix == "sf2" || suffix == "sf3") {
        importSoundfont(name);
        return ScoreFileError::Installed;
    } else if (suffix == "caxt") {
        importExtension(name);
        return ScoreFileError::Installed;
    } else {
        const ScoreFileError rv = importByTable(score, name, suffix);
        if (rv != ScoreFileError::NoError) {
            return rv;
        }
    }

    finishReading(score);
    if (!skipChecks && !Canzo::noGui && !score->sanityCheck(QString())) {
        return ScoreFileError::Corrupted;
    }
    return ScoreFileError::NoError;
}

bool reportReadError(const QString& name, ScoreFileError error, bool ask)
{
    QString msg = QObject::tr("Cannot read file %1:\n").arg(name);
    QString detailedMsg;
    switch (error) {
    case ScoreFileError::NoError:
    case ScoreFileError::UserAbort:
    case ScoreFileError::Installed:
        // nothing failed that the user did not see
        return false;
    case ScoreFileError::NotFound:
        msg = QObject::tr("File \"%1\" not found.").arg(name);
        break;
    case ScoreFileError::BadFormat:
        msg += QObject::tr("bad format");
        detailedMsg = Canzo::lastError;
        break;
    case ScoreFileError::UnknownType:
        msg += QObject::tr("unknown type");
        break;
    case ScoreFileError::NoRootFile:
        msg += Canzo::lastError;
        break;
    case ScoreFileError::TooOld:
        msg += QObject::tr("It was last saved with a version older than 2.0.0.\n"
                           "You can convert this score by opening and then\n"
                           "saving with Cantovia version 2.x.\n"
                           "Visit the %1Cantovia download page%2 to obtain such a 2.x version.")
               .arg("<a href=\"https://cantovia.org/download#older-versions\">", "</a>");
        break;
    case ScoreFileError::TooNew:
        msg += QObject::tr("This score was saved using a newer version of Cantovia.\n"
                           "Visit the %1Cantovia website%2 to obtain the latest version.")
               .arg("<a href=\"https://cantovia.org\">", "</a>");
        break;
    case ScoreFileError::Version300:
        msg += QObject::tr("It was last saved with a developer version of 3.0.\n");
        break;
    case ScoreFileError::Corrupted:
        msg = QObject::tr("File \"%1\" corrupted.").arg(name);
        detailedMsg = Canzo::lastError;
        break;
    case ScoreFileError::CriticallyCorrupted:
        msg = QObject::tr("File \"%1\" is critically corrupted and cannot be processed.").arg(name);
        detailedMsg = Canzo::lastError;
        break;
    case ScoreFileError::GenericError:
    case ScoreFileError::OpenError:
    default:
        msg += Canzo::lastError;
        break;
    }
    const bool canIgnore = isVersionWarning(error);
    // without a box to unfold, the details follow the message
    const QString printed = detailedMsg.isEmpty() ? msg : msg + "\n" + detailedMsg;
    if (converterMode) {
        if (canIgnore && ignoreWarnings) {
            fprintf(stderr, "%s\n\nWarning ignored, forcing score to load\n", qPrintable(printed));
            return true;
        }
        fprintf(stderr, "%s\n", qPrintable(printed));
        return false;
    }
    // a run without a window (a plugin run, the score comparison) has nobody to ask
    if (pluginMode || Canzo::noGui) {
        fprintf(stderr, "%s\n", qPrintable(printed));
        return false;
    }
    return scoreFiles && scoreFiles->showReadError(msg, detailedMsg, ask && canIgnore);
}

void importSoundfont(const QString& name)
{
    // nobody to ask: the converter says why it has no score
    if (Canzo::noGui) {
        fprintf(stderr, "%s\n", qPrintable(QObject::tr("Cannot read file %1:\nit is a SoundFont, not a score; "
                                                         "SoundFonts are installed from the main window")
                                            .arg(name)));
        return;
    }
    if (scoreFiles) {
        scoreFiles->installSoundFont(name);
    }
}

void importExtension(const QString& name)
{
    if (scoreFiles) {
        scoreFiles->importExtension(name);
    }
}

MasterScore* ScoreFiles::readScore(const QString& name)
{
    if (name.isEmpty()) {
        return nullptr;
    }
    if (instrumentTemplates().isEmpty()) {
        QString list = preferences.getString("application/paths/instrumentList1");
        if (list.isEmpty()) {
            list = preferences.getString("application/paths/instrumentList2");
        }
        loadInstrumentTemplates(list);
    }
    auto score = new MasterScore(Canzo::_baseStyle);
    setMidiReopenInProgress(name);
    ScoreFileError rv = Cv::readScore(score, name, false);
    if (rv == ScoreFileError::TooOld || rv == ScoreFileError::TooNew || rv == ScoreFileError::Corrupted) {
        if (!reportReadError(name, rv, true)) {
            delete score;
            return nullptr;
        }
        if (rv == ScoreFileError::Corrupted) {
            rv = ScoreFileError::NoError;
        } else {
            delete score;
            score = new MasterScore();
            score->setMovements(new Movements());
            score->setStyle(Canzo::_baseStyle, false);
            rv = Cv::readScore(score, name, true);
        }
    }
    if (rv == ScoreFileError::NoError) {
        if (importWithoutNotes(score, name)) {
            // said where the converter's warnings go, else in the status line
            const QString warning = tr("%1 holds no notes");
            if (converterMode || pluginMode) {
                fprintf(stderr, "\twarning: %s\n", qPrintable(warning.arg("<" + name + ">")));
            } else {
                showNoNotes(score, warning.arg(QFileInfo(name).fileName()));
            }
        }
        allowShowMidiPanel(name);
        addRecentScore(score);
        return score;
    }
    if (rv != ScoreFileError::UserAbort && rv != ScoreFileError::Installed) {
        reportReadError(name, rv, false);
    }
    delete score;
    return nullptr;
}

}  // namespace Cv
