#ifndef CV_ZOOMVALIDATOR_H
#define CV_ZOOMVALIDATOR_H

#include <QValidator>

#include "zoomindex.h"

namespace Cv {

// Accepts whole percentages from 6.25 to 40000, with or without "%".
class ZoomValidator : public QValidator
{
    Q_OBJECT

public:
    struct Result {
        int percent;
        ZoomIndex index;
        QValidator::State state;
    };

    explicit ZoomValidator(QObject* parent = nullptr) : QValidator(parent) {}

    State validate(QString& input, int& pos) const override;
    // The level, the fixed entry it names or the free index, and the state.
    static Result validationHelper(const QString& input);
};

}  // namespace Cv

#endif
