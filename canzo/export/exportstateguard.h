#ifndef CV_EXPORTSTATEGUARD_H
#define CV_EXPORTSTATEGUARD_H

#include "core/canzo.h"
#include "model/score.h"

namespace Cv {

// Keeps the engine's paint globals and the score's printing flag while an
// export paints, and puts them back when it ends, failed or not.
class ExportStateGuard
{
public:
    explicit ExportStateGuard(Score* score)
        : _score(score), _pixelRatio(Canzo::pixelRatio), _pdfPrinting(Canzo::pdfPrinting),
          _svgPrinting(Canzo::svgPrinting), _printing(score->printing())
    {
    }
    ~ExportStateGuard()
    {
        Canzo::pixelRatio = _pixelRatio;
        Canzo::pdfPrinting = _pdfPrinting;
        Canzo::svgPrinting = _svgPrinting;
        _score->setPrinting(_printing);
    }
    ExportStateGuard(const ExportStateGuard&) = delete;
    ExportStateGuard& operator=(const ExportStateGuard&) = delete;

private:
    Score* _score;
    double _pixelRatio;
    bool _pdfPrinting;
    bool _svgPrinting;
    bool _printing;
};

}  // namespace Cv

#endif
