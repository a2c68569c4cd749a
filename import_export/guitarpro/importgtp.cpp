// The entry of Guitar Pro and PowerTab files: chooses the reader by suffix
// and first bytes, runs it, and finishes the score with a title frame, end
// bar lines and a part score with a tablature staff per part.

#include "importgtp.h"

#include <memory>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <QFile>
#include <QObject>

#include "core/canzo.h"
#include "guitarpro1.h"
#include "guitarpro2.h"
#include "guitarpro3.h"
#include "guitarpro4.h"
#include "guitarpro5.h"
#include "guitarpro6.h"
#include "guitarpro7.h"
#include "instruments/instrument.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "model/part.h"
#include "powertab.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "instruments/stringdata.h"
#include "style/style.h"
#include "tabpartscore.h"
#include "text/text.h"

namespace Cv {

namespace {

ScoreFileError badFormat(const QString& reason)
{
    Canzo::lastError = reason;
    return ScoreFileError::BadFormat;
}

// The reader the version block at the start of fp names; null (with the
// reason in Canzo::lastError) when none does. fp is left after the block.
std::unique_ptr<GuitarPro> readerForVersionBlock(MasterScore* score, QFile* fp, ScoreFileError* error)
{
    *error = ScoreFileError::BadFormat;
    unsigned char l = 0;
    fp->read(reinterpret_cast<char*>(&l), 1);
    const QByteArray block = fp->read(30);
    const QString s = QString::fromLatin1(block.left(qMin(int(l), block.size())));

    QString rest;
    if (s.startsWith("FICHIER GUITAR PRO ")) {
        rest = s.mid(20);
    } else if (s.startsWith("FICHIER GUITARE PRO ")) {
        rest = s.mid(21);
    } else {
        Canzo::lastError = QObject::tr("unknown Guitar Pro version text \"%1\"").arg(s);
        return nullptr;
    }
    bool ok = false;
    const int major = rest.left(1).toInt(&ok);
    const int minor = rest.mid(2).toInt();
    const int version = major * 100 + minor;
    switch (ok ? major : 0) {
    case 1: return std::unique_ptr<GuitarPro>(new GuitarPro1(score, version));
    case 2: return std::unique_ptr<GuitarPro>(new GuitarPro2(score, version));
    case 3: return std::unique_ptr<GuitarPro>(new GuitarPro3(score, version));
    case 4: return std::unique_ptr<GuitarPro>(new GuitarPro4(score, version));
    case 5: return std::unique_ptr<GuitarPro>(new GuitarPro5(score, version));
    default: break;
    }
    Canzo::lastError = QObject::tr("unknown Guitar Pro version text \"%1\"").arg(s);
    return nullptr;
}

void addFrameText(MeasureBase* frame, Score* score, Tid tid, const QString& plain)
{
    Text* text = new Text(score, tid);
    text->setPlainText(plain);
    frame->add(text);
}

void addTitleFrame(MasterScore* score, const GuitarPro& gp)
{
    MeasureBase* frame = titleFrame(score);
    if (!gp.title.isEmpty()) {
        addFrameText(frame, score, Tid::TITLE, gp.title);
    }
    QStringList sub;
    for (const QString& s : { gp.subtitle, gp.artist, gp.album }) {
        if (!s.isEmpty()) {
            sub.append(s);
        }
    }
    if (!sub.isEmpty()) {
        addFrameText(frame, score, Tid::SUBTITLE, sub.join("\n"));
    }
    if (!gp.composer.isEmpty()) {
        addFrameText(frame, score, Tid::COMPOSER, gp.composer);
    }
}

void setEndBarLines(MasterScore* score, const GuitarPro& gp)
{
    int idx = 0;
    for (Measure* m = score->firstMeasure(); m && idx < gp.bars.size(); m = m->nextMeasure(), ++idx) {
        const BarLineType t = gp.bars[idx].barLine;
        if (t != BarLineType::NORMAL && t != BarLineType::START_REPEAT && t != BarLineType::END_REPEAT
            && t != BarLineType::END_START_REPEAT) {
            m->setEndBarLineType(t, 0);
        }
    }
    if (Measure* last = score->lastMeasure()) {
        if (last->endBarLineType() != BarLineType::NORMAL) {
            last->setEndBarLineType(BarLineType::END, 0);
        }
    }
}

void finish(MasterScore* score, GuitarPro& gp)
{
    gp.finishRepeats();
    gp.fitNecksToFrets();
    // the sounding pitches under ottavas whose ends moved after they were added
    for (Staff* staff : score->staves()) {
        staff->updateOttava();
    }
    score->style().set(Sid::ArpeggioHiddenInStdIfTab, true);
    // the chord diagrams of a system stand in one row, as the files show them
    score->style().set(Sid::maxFretShiftAbove, QVariant::fromValue(Spatium(8.0)));
    addTitleFrame(score, gp);
    setEndBarLines(score, gp);

    // parts named "@..." go first, with all their staves and content, so
    // that the part scores' track maps name the staves that stay
    QList<Part*> hidden;
    for (Part* part : score->parts()) {
        const QString name = part->longName();
        if (!name.isEmpty() && name.at(0) == '@') {
            hidden.append(part);
        }
    }
    for (Part* part : hidden) {
        score->cmdRemovePart(part);
    }
    for (Part* part : score->parts()) {
        createTabPartScore(score, part);
    }
    score->setCreated(true);
}

}  // namespace

ScoreFileError importGTP(MasterScore* score, const QString& name)
{
    QFile fp(name);
    if (!fp.exists()) {
        return ScoreFileError::NotFound;
    }
    if (!fp.open(QIODevice::ReadOnly)) {
        return ScoreFileError::OpenError;
    }
    const QByteArray header = fp.read(4);
    fp.seek(0);

    if (name.endsWith(".ptb", Qt::CaseInsensitive) || header == "ptab") {
        return PowerTab(&fp, score).read();
    }
    std::unique_ptr<GuitarPro> gp;
    if (name.endsWith(".gp", Qt::CaseInsensitive)) {
        gp.reset(new GuitarPro7(score));
    } else if (name.endsWith(".gpx", Qt::CaseInsensitive) || header == "BCFZ" || header == "BCFS") {
        gp.reset(new GuitarPro6(score));
    } else if (header.mid(1, 3) != "FIC") {
        return badFormat(QObject::tr("not a Guitar Pro file"));
    } else {
        ScoreFileError error = ScoreFileError::BadFormat;
        gp = readerForVersionBlock(score, &fp, &error);
        if (!gp) {
            return error;
        }
    }
    gp->initGuitarProDrumset();
    try {
        if (!gp->read(&fp)) {
            return badFormat(gp->errorText());
        }
        gp->setTempo(0, nullptr);
#ifdef __GLIBC__
        // the tree of a version 6 or 7 document took many times its text;
        // its pages go back before the parts and the layout are made
        malloc_trim(0);
#endif
    } catch (const GuitarPro::ReadError& e) {
        return badFormat(e.reason);
    }
    finish(score, *gp);
    return ScoreFileError::NoError;
}

}  // namespace Cv
