#ifndef CV_TEMPLATEBROWSER_H
#define CV_TEMPLATEBROWSER_H

#include <QFileInfo>
#include <QSet>
#include <QWidget>

#include "templatebrowserform.h"

class QTreeWidgetItem;

namespace Cv {

class TemplateItem;

// Score files shown by folder, with a search box and the picture of the
// chosen file.
class TemplateBrowser : public QWidget, public TemplateBrowserForm
{
    Q_OBJECT

public:
    explicit TemplateBrowser(QWidget* parent = nullptr);

    // Whether leading numbers are cut from the shown names.
    void setStripNumbers(bool strip) { _stripNumbers = strip; }
    // Folders become categories of their score files; files lying among
    // them go under the custom templates.
    void setScores(const QFileInfoList& entries);
    TemplateItem* genTemplateItem(QTreeWidgetItem* parent, const QFileInfo& fi);
    void filter(const QString& text);
    // The name shown for a folder or file name.
    QString displayName(const QString& name) const;

signals:
    void scoreSelected(const QString& path);
    void scoreActivated(const QString& path);

public slots:
    void scoreClicked();
    void handleItemActivated(QTreeWidgetItem* item);

protected:
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool _stripNumbers = false;
    QSet<QString> _listed;
};

}  // namespace Cv

#endif
