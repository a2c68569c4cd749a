#ifndef CV_NEWWIZARDINSTRUMENTSPAGE_H
#define CV_NEWWIZARDINSTRUMENTSPAGE_H

#include <QWizardPage>

namespace Cv {

class InstrumentsWidget;
class Score;

// The new-score wizard's choice of instruments for the blank template.
class NewWizardInstrumentsPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit NewWizardInstrumentsPage(QWidget* parent = nullptr);

    void initializePage() override;
    bool isComplete() const override { return _complete; }
    // Adds the chosen parts to the score and gives it the chosen order.
    void createInstruments(Score* score);
    InstrumentsWidget* instrumentsWidget() const { return _instrumentsWidget; }

public slots:
    void setComplete(bool complete);

private:
    bool _complete = false;
    InstrumentsWidget* _instrumentsWidget;
};

}  // namespace Cv

#endif
