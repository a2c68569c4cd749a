// The MusicXML export driver: document frame, parts, measures, divisions.

#include "exportmusicxml.h"

#include "canzo.h"
#include "score.h"

namespace Cv {

ExportMusicXml::ExportMusicXml(Score* s)
    : _score(s), _xml(s), _tick(0, 1), _div(1), _millimeters(0.0), _tenths(40)
{
    _brackets.fill(nullptr);
    _dashes.fill(nullptr);
    _hairpins.fill(nullptr);
    _ottavas.fill(nullptr);
    _trills.fill(nullptr);
}

void ExportMusicXml::write(QIODevice*) {}
void ExportMusicXml::writeParts() {}
void ExportMusicXml::writeMeasure(const Measure*, int, int, MeasureNumberStateHandler&, FigBassMap&,
                                  MeasurePrintContext&, std::set<const Spanner*>&)
{
}
void ExportMusicXml::writeMeasureTracks(const Measure*, int, int, int, bool, FigBassMap&,
                                        std::set<const Spanner*>&)
{
}
void ExportMusicXml::calcDivisions() {}
void ExportMusicXml::calcDivMoveToTick(const Fraction& t) { _tick = t; }
void ExportMusicXml::moveToTick(const Fraction& t) { _tick = t; }

void MeasureNumberStateHandler::init()
{
    _measureNo = 1;
    _irregularMeasureNo = 1;
    _pickupMeasureNo = 1;
}

void MeasureNumberStateHandler::updateForMeasure(const Measure*) {}

QString durationTypeName(const Fraction&, int& dots)
{
    dots = 0;
    return QString();
}

int annotationTrack(int, const Segment*) { return -1; }
bool writeAnnotation(ExportMusicXml&, const Element*, int) { return false; }
void writeHarmonies(ExportMusicXml&, int, const Segment*, int) {}

}  // namespace Cv
