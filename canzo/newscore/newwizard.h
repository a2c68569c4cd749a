#ifndef CV_NEWWIZARD_H
#define CV_NEWWIZARD_H

#include <QWizard>

namespace Cv {

class NewWizardInfoPage;
class NewWizardInstrumentsPage;
class NewWizardKeysigPage;
class NewWizardTemplatePage;
class NewWizardTimesigPage;

// Asks for what a new score is to hold: title texts, a template or the
// instruments, key, time signature, pickup, measures and tempo. Builds
// nothing itself.
class NewWizard : public QWizard
{
    Q_OBJECT

public:
    enum Page { Info, Instruments, Template, Keysig, Timesig };

    explicit NewWizard(QWidget* parent = nullptr);

    // Lists the templates anew.
    void updateValues() const;
    int nextId() const override;
    // Whether the blank template is chosen.
    bool emptyScore() const;
    // Whether the file is the blank template, which asks for instruments.
    static bool isBlankTemplate(const QString& path);

    QString title() const;
    QString subtitle() const;
    QString composer() const;
    QString poet() const;
    QString copyright() const;

    NewWizardInfoPage* infoPage() const { return _infoPage; }
    NewWizardInstrumentsPage* instrumentsPage() const { return _instrumentsPage; }
    NewWizardTemplatePage* templatePage() const { return _templatePage; }
    NewWizardKeysigPage* keysigPage() const { return _keysigPage; }
    NewWizardTimesigPage* timesigPage() const { return _timesigPage; }

protected:
    void hideEvent(QHideEvent* event) override;

private:
    NewWizardInfoPage* _infoPage;
    NewWizardInstrumentsPage* _instrumentsPage;
    NewWizardTimesigPage* _timesigPage;
    NewWizardTemplatePage* _templatePage;
    NewWizardKeysigPage* _keysigPage;
};

}  // namespace Cv

#endif
