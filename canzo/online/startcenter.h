#ifndef CV_STARTCENTER_H
#define CV_STARTCENTER_H

#include "controls/abstractdialog.h"
#include "startcenterform.h"

class QUrl;

namespace Cv {

class MyWebEnginePage;
class MyWebView;

// The window shown at start and on File > Start Center: the recent scores
// behind a "Create New Score…" item, the open and close buttons, and beside
// them, unless the program runs without web views or shows no web pages
// (WebSandbox), the start page.
class Startcenter : public AbstractDialog, public StartcenterForm
{
    Q_OBJECT

public:
    explicit Startcenter(QWidget* parent);

    // Refills the grid from the main window's recent scores.
    void updateRecentScores();
    void readSettings();
    void writeSettings();

    // Null without web views or their sandbox.
    MyWebView* webView() const { return _webView; }
    MyWebEnginePage* webPage() const { return _webPage; }
    // The start page: the service's "/" with the program's version.
    static QUrl startPageUrl();

signals:
    // Whenever the window closes, with false.
    void closed(bool);

public slots:
    void loadScore(const QString& path);
    void newScore();
    void openScoreClicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void retranslate() override;

private:
    // Closes, then starts the command, with the welcome tour kept for later.
    void startCommand(const char* name);

    MyWebView* _webView = nullptr;
    MyWebEnginePage* _webPage = nullptr;
};

}  // namespace Cv

#endif
