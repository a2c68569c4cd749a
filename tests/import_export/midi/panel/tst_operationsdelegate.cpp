// Editing the cells of the tracks table: the list, check-list and
// time-signature editors opened by a click, and what they write.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

#include "instruments/instrumenttemplate.h"
#include "panel/multivalueeditor.h"
#include "panel/sizedlistwidget.h"
#include "panel/timesigeditor.h"
#include "tablewindow.h"

using namespace Cv;
using Cv::MidiOperations::Opers;
using Cv::MidiOperations::QuantValue;
using CvTest::TableWindow;

namespace {

// Clicks 4 pixels inside the right edge of the row, away from a check box at its left, so that the
// click counts as one on the text.
void clickItemText(QListWidget* list, QListWidgetItem* item)
{
    const QRect r = list->visualItemRect(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(r.right() - 4, r.center().y()));
}

void clickCheckBox(QListWidget* list, QListWidgetItem* item)
{
    QStyleOptionViewItem option;
    option.initFrom(list->viewport());
    option.rect = list->visualItemRect(item);
    // The style gives a rectangle for the check box only when the option says that the item has
    // one.
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QRect box = list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
}

void waitForClose(QWidget* editor)
{
    // The pointer turns null when the editor is deleted, so the wait never touches a dead widget.
    // Hidden and deleted both count as closed, within two seconds.
    QPointer<QWidget> p(editor);
    EXPECT_TRUE(QTest::qWaitFor([&]() { return !p || !p->isVisible(); }, 2000));
}

// Row 0 of the table stands for all tracks, so track 1 is in row 2. The stored value is also the
// position in the list: 3 selects "32nd", and choosing item 4 writes 4, shown as "64th".
TEST(MidiOperationsDelegate, QuantizationListChoosesWithOneClick)
{
    TableWindow w(QSize(420, 260));
    Opers o;
    o.quantValue.setValue(1, QuantValue(3));
    w.fill(o, 2);
    ASSERT_TRUE(w.show());
    w.click(w.table.cell(2, "Max. quantization"));
    QListWidget* list = w.openEditor<QListWidget>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->parentWidget(), &w.host);
    ASSERT_EQ(list->count(), 6);
    EXPECT_EQ(list->currentRow(), 3);
    EXPECT_EQ(list->currentItem()->text(), "32nd");

    clickItemText(list, list->item(4));
    waitForClose(list);
    EXPECT_EQ(int(w.table.model.trackOpers().quantValue.value(1)), 4);
    EXPECT_EQ(w.table.text(2, "Max. quantization").toString(), "64th");
    EXPECT_EQ(w.openEditor<QListWidget>(), nullptr);
}

// A view only 110 pixels high leaves too little room for the list below the cell. At the top of
// the host the list is pushed up until it stops at 0; with the view at 200 there is room above,
// and the list must end by 310.
TEST(MidiOperationsDelegate, ALongListOpensUpwardsInsideTheHost)
{
    struct Case {
        int viewTop;
        bool clampedToTop;
    };
    for (const Case& c : { Case { 0, true }, Case { 200, false } }) {
        TableWindow w(QSize(420, 110), QPoint(0, c.viewTop));
        w.fill(Opers(), 2);
        ASSERT_TRUE(w.show());
        const QModelIndex cell = w.table.cell(2, "Max. quantization");
        // Taken in the host's coordinates, because the list is a child of the host and its y() is
        // compared with this.
        const QPoint cellTop = w.view->viewport()->mapTo(&w.host, w.view->visualRect(cell).topLeft());
        w.click(cell);
        QListWidget* list = w.openEditor<QListWidget>();
        ASSERT_NE(list, nullptr);
        EXPECT_GE(list->y(), 0);
        EXPECT_LT(list->y(), cellTop.y()) << c.viewTop;
        if (c.clampedToTop) {
            EXPECT_EQ(list->y(), 0);
        } else {
            // opened upwards: its bottom stays inside the table
            EXPECT_LE(list->geometry().bottom(), c.viewTop + 110);
        }
    }
}

// Setting one track is enough to make an option differ, as the other keeps the default: off for
// 2-plets, on for 3-plets. Row 0 edits both tracks at once, so differing options show as partial.
TEST(MidiOperationsDelegate, AllTupletsCheckListMarksDifferences)
{
    TableWindow w(QSize(600, 330));
    Opers o;
    o.search2plets.setValue(0, true);   // 2-plets differ between the tracks
    o.search3plets.setValue(1, false);  // 3-plets too
    w.fill(o, 2);
    ASSERT_TRUE(w.show());
    w.click(w.table.cell(0, "Tuplets"));
    auto* editor = w.openEditor<MultiValueEditor>();
    ASSERT_NE(editor, nullptr);
    QListWidget* list = editor->listWidget();
    ASSERT_EQ(list->count(), 7);
    EXPECT_EQ(list->item(0)->text(), "All");
    EXPECT_EQ(list->item(0)->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(list->item(1)->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(list->item(2)->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(list->item(3)->checkState(), Qt::Checked);

    // a click on the text of a partial item checks it
    clickItemText(list, list->item(2));
    EXPECT_EQ(list->item(2)->checkState(), Qt::Checked);
    EXPECT_EQ(list->item(0)->checkState(), Qt::PartiallyChecked);
    // The data leaves out the "All" item: seven items give six values, and the first, still
    // "undefined", belongs to 2-plets at item 1.
    EXPECT_EQ(editor->data(), QStringList({ "undefined", "true", "true", "true", "true", "true" }));

    // OK writes "undefined" for the items left partial: 2-plets stay as they were
    QTest::mouseClick(editor->findChild<QPushButton*>(), Qt::LeftButton);
    waitForClose(editor);
    const Opers& written = w.table.model.trackOpers();
    EXPECT_TRUE(written.search2plets.value(0));
    EXPECT_FALSE(written.search2plets.value(1));
    EXPECT_TRUE(written.search3plets.value(1));
    // Track 1 gained 3-plets from the edit and still lacks 2-plets. The tracks therefore still
    // differ, and row 0 shows an ellipsis instead of a list.
    EXPECT_EQ(w.table.text(2, "Tuplets").toString(), "3, 4, 5, 7, 9");
    EXPECT_EQ(w.table.text(0, "Tuplets").toString(), QString(QChar(0x2026)));
}

TEST(MidiOperationsDelegate, CheckListAllItemFollowsAndLeads)
{
    // After the leading marker the values come in pairs of name and state. Three pairs make three
    // items, and "All" in front makes four; their mixed states leave "All" partial.
    const QStringList values { "__MultiValue__", "2-plets", "undefined", "3-plets", "false", "5-plets", "true" };
    MultiValueEditor editor(values);
    editor.resize(200, 200);
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    QListWidget* list = editor.listWidget();
    ASSERT_EQ(list->count(), 4);
    EXPECT_EQ(list->item(0)->checkState(), Qt::PartiallyChecked);

    // checking "All" checks every item
    clickCheckBox(list, list->item(0));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(list->item(i)->checkState(), Qt::Checked) << i;
    }
    // unchecking them one by one: "All" is partial until the last goes
    clickCheckBox(list, list->item(1));
    clickCheckBox(list, list->item(2));
    EXPECT_EQ(list->item(0)->checkState(), Qt::PartiallyChecked);
    clickCheckBox(list, list->item(3));
    EXPECT_EQ(list->item(0)->checkState(), Qt::Unchecked);
    // Unchecked items are reported as "false", not "undefined", so an edit can tell switching off
    // from leaving alone.
    EXPECT_EQ(editor.data(), QStringList({ "false", "false", "false" }));
    // a click on the text steps an unchecked item to checked
    clickItemText(list, list->item(3));
    EXPECT_EQ(list->item(3)->checkState(), Qt::Checked);
    EXPECT_EQ(list->item(0)->checkState(), Qt::PartiallyChecked);
}

// The editor hands over positions in its combo boxes, not the numbers shown: "12" is at position 7
// and "8" at position 2. The model stores 7 and 2, and the cell turns them back into "12 / 8".
TEST(MidiOperationsDelegate, TimeSignatureEditorWritesTheComboPositions)
{
    TableWindow w(QSize(600, 260));
    w.fill(Opers(), 2, true);
    ASSERT_TRUE(w.show());
    w.click(w.table.cell(0, "Time signature"));
    auto* editor = w.openEditor<TimeSigEditor>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->numeratorBox()->currentText(), "4");
    EXPECT_EQ(editor->denominatorBox()->currentText(), "4");
    EXPECT_EQ(editor->numeratorBox()->count(), 10);
    EXPECT_EQ(editor->denominatorBox()->count(), 5);

    editor->numeratorBox()->setCurrentIndex(editor->numeratorBox()->findText("12"));
    editor->denominatorBox()->setCurrentIndex(editor->denominatorBox()->findText("8"));
    EXPECT_EQ(editor->data(), QStringList({ "7", "2" }));
    QTest::mouseClick(editor->findChild<QPushButton*>(), Qt::LeftButton);
    waitForClose(editor);
    EXPECT_EQ(int(w.table.model.trackOpers().timeSigNumerator.value()), 7);
    EXPECT_EQ(int(w.table.model.trackOpers().timeSigDenominator.value()), 2);
    EXPECT_EQ(w.table.text(0, "Time signature").toString(), "12 / 8");
}

TEST(MidiOperationsDelegate, InstrumentCellsOfferOnlyRealChoices)
{
    // The options hold plain pointers to the templates, which are declared before the window so
    // that they outlive it.
    InstrumentTemplate flute;
    flute.trackName = "Flute";
    InstrumentTemplate oboe;
    oboe.trackName = "Oboe";
    TableWindow w(QSize(700, 260));
    Opers o;
    o.cvInstrIndex.setDefaultValue(0);
    // Track 0 has three entries to choose from, the null one listed as "-". Track 1 has a single
    // entry, so its cell shows no arrow and a click opens no list.
    o.cvInstrList.setValue(0, { &flute, nullptr, &oboe });
    o.cvInstrList.setValue(1, { &oboe });
    w.fill(o, 2);
    ASSERT_TRUE(w.show());

    // the arrow: a line of the pen colour 17 pixels from the right, in the middle
    const auto hasArrow = [&](int row) {
        // The delegate paints one cell into a white image with a blue pen, so a blue pixel at the
        // expected spot means that the arrow was drawn. The image is 220 wide, right() is 219, and
        // the pixel read is at 206, 11.
        QImage image(220, 24, QImage::Format_RGB32);
        image.fill(Qt::white);
        QStyleOptionViewItem option;
        option.initFrom(w.view);
        option.rect = image.rect();
        QPainter painter(&image);
        painter.setPen(Qt::blue);
        w.delegate->paint(&painter, option, w.table.cell(row, "Cantovia instrument"));
        painter.end();
        return image.pixelColor(option.rect.right() - 17 + 4, 12 - 1) == QColor(Qt::blue);
    };
    EXPECT_TRUE(hasArrow(1));
    EXPECT_FALSE(hasArrow(2));

    w.click(w.table.cell(2, "Cantovia instrument"));
    EXPECT_EQ(w.openEditor<QListWidget>(), nullptr);

    w.click(w.table.cell(1, "Cantovia instrument"));
    QListWidget* list = w.openEditor<QListWidget>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(1)->text(), "-");
    // Item 2 is the oboe, since the null entry keeps its place at position 1.
    clickItemText(list, list->item(2));
    waitForClose(list);
    EXPECT_EQ(w.table.text(1, "Cantovia instrument").toString(), "Oboe");
}

// The list has positions 0 to 5, so a stored 7 matches none of them and the first row is selected
// instead. Choosing item 5 then replaces the value for track 0, shown in row 1.
TEST(MidiOperationsDelegate, QuantizationBeyondTheListOpensAtTheFirstEntry)
{
    TableWindow w(QSize(420, 260));
    Opers o;
    o.quantValue.setDefaultValue(QuantValue(7), false);
    w.fill(o, 2);
    ASSERT_TRUE(w.show());
    w.click(w.table.cell(1, "Max. quantization"));
    QListWidget* list = w.openEditor<QListWidget>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->currentRow(), 0);
    clickItemText(list, list->item(5));
    waitForClose(list);
    EXPECT_EQ(w.table.text(1, "Max. quantization").toString(), "128th");
}

}  // namespace
