/*
 * Imports a bagpipe tune by chaining lexer, parser and CvScWriter over one open file. The part and
 * staff are made first, because the writer's header() looks up staff 0.
 */
#include "importbww.h"

#include <QFile>
#include <QObject>

#include "core/canzo.h"
#include "cvscwriter.h"
#include "lexer.h"
#include "model/masterscore.h"
#include "parser.h"
#include "model/part.h"
#include "model/staff.h"

namespace Cv {

ScoreFileError importBww(MasterScore* score, const QString& name)
{
    QFile file(name);
    if (!file.exists()) {
        return ScoreFileError::NotFound;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        return ScoreFileError::OpenError;
    }

    Part* part = new Part(score);
    part->setId("importBww");
    score->appendPart(part);
    Staff* staff = new Staff(score);
    staff->setPart(part);
    part->insertStaff(staff, -1);
    score->staves().push_back(staff);

    // The lexer reads from file while parsing, so file has to stay open until parse() returns.
    Bww::Lexer lexer(&file);
    Bww::CvScWriter writer;
    writer.setScore(score);
    score->style().set(Sid::measureSpacing, 1.0);
    Bww::Parser parser(lexer, writer);
    parser.parse();

    score->setCreated(true);
    score->setSavedOnce(false);
    // The writer gives ties only a start note; their end notes are found here, once the notes are
    // all in place.
    score->connectTies(false);
    file.close();
    // a file without a single measure is not a tune
    if (writer.measureCount() == 0) {
        Canzo::lastError = QObject::tr("no music found");
        return ScoreFileError::BadFormat;
    }
    return ScoreFileError::NoError;
}

}  // namespace Cv
