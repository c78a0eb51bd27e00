// The drive, folder and file lists over a file system held in memory.

#include <QAbstractItemView>
#include <QComboBox>
#include <QFrame>
#include <QListWidget>

#include "tests/qt/view_fixture.h"
#include "tests/toolkit/memory_file_system.h"

namespace zentrova::qt::testing {
namespace {

class ListViews : public ViewFixture {
protected:
    // Double-clicks a row as the user does: a click, then the double-click.
    static void doubleClickRow(QListWidget* w, int row) {
        const QPoint at = w->visualItemRect(w->item(row)).center();
        QTest::mouseClick(w->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(w->viewport(), Qt::LeftButton, {}, at);
    }

    static QStringList rows(const QListWidget* w) {
        QStringList out;
        for (int i = 0; i < w->count(); ++i) {
            out << w->item(i)->text();
        }
        return out;
    }

    toolkit::testing::MemoryFileSystem fs;
};

TEST_F(ListViews, DrivePickReachesTheModelAndShowsItsChoice) {
    auto& drives = addAt<toolkit::DriveList>({300, 300, 975, 315}, "Drive1", fs);
    drives.setDrive("c:");
    std::vector<std::string> seen;
    drives.onChange([&] {
        seen.push_back(drives.drive());
        if (drives.drive()[0] == 'd') {
            drives.setDrive("c:"); // the drive is not ready: back to the home drive
        }
    });
    open();
    auto* w = widgetOf<QComboBox>(drives);
    EXPECT_EQ(w->count(), 2);
    EXPECT_EQ(w->currentText(), "c: [/]");
    QTest::keyClick(w, Qt::Key_Down);
    EXPECT_EQ(seen, (std::vector<std::string>{"d: [/media/usb]", "c: [/]"}));
    EXPECT_EQ(w->currentText(), "c: [/]");
}

// The drop-down list is made at the first drop-down, in the box's font; a font set
// later reaches it too.
TEST_F(ListViews, DriveDropDownShowsTheBoxsFont) {
    auto& drives = addAt<toolkit::DriveList>({300, 300, 1500, 315}, "Drive1", fs);
    drives.setFont(toolkit::Font{"MS Sans Serif", 12, true});
    open();
    auto* w = widgetOf<QComboBox>(drives);
    EXPECT_EQ(w->findChild<QFrame*>(QString(), Qt::FindDirectChildrenOnly), nullptr)
        << "no list before the first drop-down";
    const QFont boxFont = w->font();
    ASSERT_TRUE(boxFont.bold());

    w->showPopup();
    ASSERT_NE(w->view(), nullptr);
    EXPECT_EQ(w->view()->font(), boxFont);
    EXPECT_EQ(w->view()->window()->font(), boxFont);
    w->hidePopup();

    drives.setFont(toolkit::Font{});
    EXPECT_FALSE(w->font().bold());
    EXPECT_EQ(w->view()->font(), w->font());
}

TEST_F(ListViews, FolderListShowsTheChainAndGoesWhereDoubleClicked) {
    auto& dirs = addAt<toolkit::DirList>({300, 300, 2535, 2565}, "Dir1", fs);
    dirs.setPath("C:\\DATA");
    std::vector<std::string> changes;
    dirs.onChange([&] { changes.push_back(dirs.path()); });
    open();
    auto* w = widgetOf<QListWidget>(dirs);
    EXPECT_EQ(rows(w), (QStringList{"C:\\", "DATA", "2001"}));
    EXPECT_EQ(w->currentRow(), 1);
    doubleClickRow(w, 2);
    EXPECT_EQ(changes, std::vector<std::string>{"C:\\DATA\\2001"});
    EXPECT_EQ(rows(w), (QStringList{"C:\\", "DATA", "2001"}));
    EXPECT_EQ(w->currentRow(), 2);
    doubleClickRow(w, 0);
    EXPECT_EQ(dirs.path(), "C:\\");
    EXPECT_EQ(rows(w), (QStringList{"C:\\", "DATA"}));
}

TEST_F(ListViews, FileClickSelectsAndDoubleClickActivates) {
    auto& files = addAt<toolkit::FileList>({300, 300, 2415, 2000}, "File1", fs);
    files.setPath("C:\\DATA");
    files.setPattern("*.TZA");
    std::vector<std::string> events;
    files.onClick([&] { events.push_back("click " + files.fileName()); });
    files.onDblClick([&] { events.push_back("dblclick " + files.fileName()); });
    open();
    auto* w = widgetOf<QListWidget>(files);
    EXPECT_EQ(rows(w), (QStringList{"A.TZA", "B.TZA"}));
    doubleClickRow(w, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"click B.TZA", "dblclick B.TZA"}));
    files.setPattern("*.*");
    EXPECT_EQ(rows(w), (QStringList{"A.TZA", "B.TZA", "NOTES.TXT"}));
    EXPECT_TRUE(w->selectedItems().isEmpty());
}

TEST_F(ListViews, NamesWithLineBreaksKeepOneLineARow) {
    fs.folders["C:\\TWO\nLINES"] = {"A\r\nB.TZA", "PLAIN.TZA"};
    auto& dirs = addAt<toolkit::DirList>({300, 300, 2535, 2565}, "Dir1", fs);
    auto& files = addAt<toolkit::FileList>({3000, 300, 2415, 2000}, "File1", fs);
    dirs.setPath("C:\\");
    files.setPath("C:\\TWO\nLINES");
    files.setPattern("*.TZA");
    open();
    auto* folderRows = widgetOf<QListWidget>(dirs);
    auto* fileRows = widgetOf<QListWidget>(files);
    const QString symbol(QChar(0x21B5));
    EXPECT_TRUE(rows(folderRows).contains("TWO" + symbol + "LINES"))
        << rows(folderRows).join('|').toStdString();
    EXPECT_EQ(rows(fileRows), (QStringList{"A" + symbol + "B.TZA", "PLAIN.TZA"}));
    EXPECT_EQ(fileRows->visualItemRect(fileRows->item(0)).height(),
              fileRows->visualItemRect(fileRows->item(1)).height());
}

} // namespace
} // namespace zentrova::qt::testing
