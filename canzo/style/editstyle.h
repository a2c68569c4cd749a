#ifndef CV_EDITSTYLE_H
#define CV_EDITSTYLE_H

#include <vector>

#include <QIcon>
#include <QVariant>

#include "controls/abstractdialog.h"
#include "core/property.h"
#include "sid.h"
#include "style/stylewidget.h"
#include "editstylebaseform.h"

class QAbstractButton;
class QButtonGroup;
class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QSignalMapper;
class QToolButton;

namespace Cv {

// The names of the line styles, from the pen style 1 (solid) on.
extern const char* const lineStyles[5];

class Element;
enum class Icons : short;
class Score;

// The style dialog: binds the style values of a score to the widgets of its
// pages. Every change reaches the score at once as an undoable style change
// inside the command that showing the dialog opens; OK ends that command as
// one undo step, Cancel rolls it back.
class EditStyle : public AbstractDialog, public EditStyleBaseForm
{
    Q_OBJECT

public:
    EditStyle(Score* score, QWidget* parent = nullptr);

    // The page that edits an element's style, as a member of the form; none
    // for an element without one.
    using PageMember = QWidget* EditStyleBaseForm::*;
    static PageMember pageForElement(const Element* e);
    static bool elementHasPage(const Element* e) { return pageForElement(e) != nullptr; }
    void gotoElement(const Element* e);
    void setPage(int row);

    Score* score() const { return _score; }
    void setScore(Score* s) { _score = s; }
    const std::vector<StyleWidget>& styleWidgets() const { return _styleWidgets; }
    const StyleWidget& styleWidget(Sid idx) const;
    QVariant getValue(Sid idx);
    void setValues();
    QPushButton* applyToAllPartsButton() const { return _buttonApplyToAllParts; }

public slots:
    void accept() override;
    void reject() override;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;
    void retranslate() override;

private slots:
    void valueChanged(int idx);
    void resetStyleValue(int idx);
    void enableStyleWidget(Sid idx, bool enable);
    void buttonClicked(QAbstractButton* b);
    void on_resetStylesButton_clicked();
    void on_buttonTogglePagelist_clicked();

    // pages "Score", "Page" and "Sizes"
    void setSwingParams(bool checked);
    void concertPitchToggled(bool checked);
    void enableVerticalSpreadClicked(bool checked);
    void disableVerticalSpreadClicked(bool checked);
    void systemMinDistanceValueChanged(double val);
    void systemMaxDistanceValueChanged(double val);

    // pages "Header, Footer" and "Measure Numbers"
    void toggleHeaderOddEven(bool checked);
    void toggleFooterOddEven(bool checked);
    void setHeaderFooterToolTip();
    // page "Lyrics"
    void lyricsDashMinLengthValueChanged(double val);
    void lyricsDashMaxLengthValueChanged(double val);
    // pages "Figured Bass" and "Chord Symbols"
    void on_comboFBFont_currentIndexChanged(int index);
    void setChordStyle(bool checked);
    void selectChordDescriptionFile();
    // page "Text Styles"
    void textStyleChanged(int row);
    void editUserStyleName();
    void endEditUserStyleName();
    void resetUserStyleName();

private:
    static QIcon tableIcon(Icons i);
    void buildStyleWidgets();
    void bindStyleWidgets();
    void setWidgetValue(const StyleWidget& sw, const QVariant& val);
    void resetStyle(Score* score);
    void applyToAllParts();
    void applyFontDefaults(const QString& fontName);
    void prepareScorePages();
    void loadScorePages();
    void updateReset(const StyleWidget& sw);
    void adjustPagesStackSize(int index);
    void prepareHeaderPages();
    void addHeaderPageRows();
    void loadHeaderPages();
    void retranslateHeaderPages();
    // the pages of notes, lines and texts: their lists, rows and texts
    void prepareMarkPages();
    void appendMarkPageWidgets();
    void retranslateMarkPages();
    std::vector<QComboBox*> placementLists() const;
    // the pages of figured bass, chord symbols and fretboard diagrams
    void prepareChordPages();
    void appendChordPageWidgets();
    void loadChordPages();
    void retranslateChordPages();
    void adjustCapitalizationMargins();
    // the page of text styles: its rows by property, the edits and resets
    // of the selected style's values and the names of the user styles
    struct TextStyleRow {
        Pid pid;
        QWidget* widget;
        QToolButton* reset;
        QLabel* label;
    };
    std::vector<TextStyleRow> textStyleRows() const;
    void prepareTextStylesPage();
    void loadTextStylesPage();
    void retranslateTextStylesPage();
    void textStyleValueChanged(Pid pid, const QVariant& value);
    void resetTextStyle(Pid pid);
    void storeUserStyleName();

    Score* _score = nullptr;
    QPushButton* _buttonApplyToAllParts = nullptr;
    std::vector<StyleWidget> _styleWidgets;
    QScrollArea* _pageScrollArea = nullptr;
    bool _isTooBig = false;
    bool _hasPageScrollArea = false;
    bool _resetAllDone = false;
    QSignalMapper* _resetMapper = nullptr;
    QSignalMapper* _valueMapper = nullptr;
    QButtonGroup* _tabClefGroup = nullptr;
    QButtonGroup* _keySigNaturalsGroup = nullptr;
    QButtonGroup* _fretNumPosGroup = nullptr;
    QButtonGroup* _fbAlignGroup = nullptr;
    QButtonGroup* _fbStyleGroup = nullptr;
};

}  // namespace Cv

#endif
