#ifndef CV_TITLEWIZARD_H
#define CV_TITLEWIZARD_H

#include <QWidget>

#include "newwizardform.h"

namespace Cv {

// The title texts of a new score.
class TitleWizard : public QWidget, public NewWizardForm
{
    Q_OBJECT

public:
    explicit TitleWizard(QWidget* parent = nullptr);
};

}  // namespace Cv

#endif
