#ifndef CV_NEWWIZARDTEMPLATEPAGE_H
#define CV_NEWWIZARDTEMPLATEPAGE_H

#include <QWizardPage>

namespace Cv {

class TemplateBrowser;

// The new-score wizard's choice of a template file.
class NewWizardTemplatePage : public QWizardPage
{
    Q_OBJECT

public:
    explicit NewWizardTemplatePage(QWidget* parent = nullptr);

    void initializePage() override {}
    bool isComplete() const override { return !_path.isEmpty(); }
    QString templatePath() const { return _path; }
    // Lists the shared, the user's and the extensions' templates anew.
    void buildTemplatesList();
    TemplateBrowser* templateBrowser() const { return _templateBrowser; }

public slots:
    void templateChanged(const QString& path);
    void fileAccepted(const QString& path);

private:
    TemplateBrowser* _templateBrowser;
    QString _path;
};

}  // namespace Cv

#endif
