/*
 * Builds a window of fixed size from layout tables: lines and labels for the sheet, and a panel
 * with the file, folder and drive lists. Signals carry a choice along: a drive opens its root in
 * the folder list, a changed folder refills the file list, and a chosen file is decoded into
 * planeSheet, whose fields are then copied into the labels. Pairs of label and field, collected
 * while the sheet is built, tell which text goes where. A filter on the whole application watches
 * for the keys that ask to delete a file.
 */
#include "main_window.h"

#include "browser_lists.h"
#include "decode_pass.h"
#include "message_box.h"
#include "version.h"
#include "window_layout.h"
#include "window_style.h"
#include "window_title.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QPushButton>
#include <QWindow>

#include <ranges>

namespace {

QRect boxRect(const BoxSpec& box)
{
    return {pixels(box.left), pixels(box.top), pixels(box.width), pixels(box.height)};
}

// A line's box runs from its start to its end point, lineWidth pixels thick.
QRect lineRect(const LineSpec& line)
{
    // Taking the smaller coordinate and the absolute difference lets a line be given from either
    // end. The added lineWidth keeps a horizontal line, whose height difference is 0, visible.
    const int left = pixels(std::min(line.x1, line.x2));
    const int top = pixels(std::min(line.y1, line.y2));
    return {left, top, pixels(std::abs(line.x2 - line.x1)) + lineWidth, pixels(std::abs(line.y2 - line.y1)) + lineWidth};
}

void paint(QWidget* widget, QRgb background)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, background);
    widget->setPalette(palette);
    // Without this the colour would not be drawn and the parent would show through.
    widget->setAutoFillBackground(true);
}

std::string localeDecimalSeparator()
{
    return QLocale::system().decimalPoint().toStdString();
}

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent)
{
    setObjectName("frmMain");
    setWindowTitle(applicationTitle);
    setWindowIcon(QIcon(":/aethervane-viewer.xpm"));
    setFont(windowFont());
    buildMenu();

    auto* surface = new QWidget(this);
    surface->setObjectName("client");
    paint(surface, windowBackground);
    setCentralWidget(surface);
    // Of two siblings the one made later lies in front, so the panel comes after the sheet and
    // covers what it overlaps.
    buildSheet(surface);
    buildPanel(surface);

    // The client area below the menu bar has a fixed size and place.
    const int menuHeight = menuBar()->sizeHint().height();
    // The menu bar's height is added to the window and taken off its top, so the client area keeps
    // its place: with a bar of 22 pixels, the window is 22 taller and starts 22 higher.
    setFixedSize(pixels(clientWidth), pixels(clientHeight) + menuHeight);
    setGeometry(QRect(QPoint(pixels(clientLeftOnScreen), pixels(clientTopOnScreen) - menuHeight), size()));

    // Needs the lists and connections made by buildPanel, as folderChanged fills the file list on
    // the way. If the folder cannot be listed, the folder text stays empty and the drive box shows
    // no entry.
    folders->openFolder(QDir::currentPath());
    drives->showDriveOf(folders->folder());

    // The label is made from labelSpecs, so that table must keep a row of this name; findChild
    // would give null without it.
    findChild<QLabel*>("lblVersion2")->setText(QString("Version ") + programVersionText);
    // Installed on the application because the platform window, whose keys eventFilter wants, is
    // normally not created until the window is shown.
    qApp->installEventFilter(this);
}

MainWindow::~MainWindow()
{
    // Ends the filtering before the base class destructor takes down the child widgets.
    qApp->removeEventFilter(this);
}

void MainWindow::buildMenu()
{
    QMenu* fileMenu = menuBar()->addMenu("File");
    fileMenu->setObjectName("filemenu");
    fileMenu->setFont(windowFont());  // a menu is a window of its own and takes no font from the bar
    QAction* exitAction = fileMenu->addAction("Exit");
    exitAction->setObjectName("exitmenu");
    connect(exitAction, &QAction::triggered, this, &QWidget::close);
}

void MainWindow::buildSheet(QWidget* surface)
{
    for (const LineSpec& row : lineSpecs) {
        auto* line = new QWidget(surface);
        line->setObjectName(row.name);
        line->setGeometry(lineRect(row));
        paint(line, lineColour);
    }
    // Created back to front, so that the first row of the table lies in front.
    for (const LabelSpec& row : labelSpecs | std::views::reverse) {
        auto* label = new QLabel(row.text, surface);
        label->setObjectName(row.name);
        label->setGeometry(pixels(row.left), pixels(row.top), pixels(row.width), pixels(row.height));
        // Keeps texts decoded from a plane file from being read as markup.
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setFont(windowFont(row.look->font));
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, row.look->text);
        palette.setColor(QPalette::Window, systemColour(row.look->background));
        label->setPalette(palette);
        label->setAutoFillBackground(true);
        if (row.look->titleBox) {
            label->setFrameStyle(QFrame::Box | QFrame::Plain);
            label->setLineWidth(1);
            label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        } else {
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        }
        // Rows without a field are fixed captions; the others are noted for showSheet to fill.
        if (row.field)
            sheetLabels.emplace_back(label, row.field);
    }
}

void MainWindow::buildPanel(QWidget* surface)
{
    panel = new QFrame(surface);
    panel->setObjectName("Pic1");
    panel->setGeometry(boxRect(panelBox));
    panel->setFocusPolicy(Qt::StrongFocus);
    paint(panel, panelBackground);
    QPalette panelPalette = panel->palette();
    panelPalette.setColor(QPalette::WindowText, systemColour(panelText));
    panel->setPalette(panelPalette);

    files = new FileList(panel);
    files->setObjectName("File1");
    files->setGeometry(boxRect(fileListBox));
    folders = new FolderList(panel);
    folders->setObjectName("Dir1");
    folders->setGeometry(boxRect(folderListBox));
    drives = new DriveList(panel);
    drives->setObjectName("Drive1");
    drives->setGeometry(boxRect(driveListBox));
    // Views and the combo box draw with different palette roles, so background and text are each
    // set for three of them.
    for (QWidget* list : std::initializer_list<QWidget*>{files, folders, drives}) {
        QPalette palette = list->palette();
        for (QPalette::ColorRole role : {QPalette::Base, QPalette::Window, QPalette::Button})
            palette.setColor(role, listBackground);
        for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
            palette.setColor(role, listText);
        list->setPalette(palette);
    }
    auto* exitButton = new QPushButton("Exit", panel);
    exitButton->setObjectName("Command1");
    exitButton->setGeometry(boxRect(exitButtonBox));
    exitButton->setAutoDefault(false);
    // Drive1 and Command1 show the focus by themselves; the panel's ring shows
    // in the gaps between its controls.
    new FocusRing(panel, FocusRing::Stacking::behindChildren);
    new FocusRing(files, FocusRing::Stacking::inFront);
    new FocusRing(folders, FocusRing::Stacking::inFront);

    // Each call puts its second widget right after its first, so the calls must follow the chain
    // from the panel to the exit button.
    setTabOrder(panel, files);
    setTabOrder(files, folders);
    setTabOrder(folders, drives);
    setTabOrder(drives, exitButton);

    connect(drives, &DriveList::driveChanged, this, &MainWindow::openDrive);
    connect(folders, &FolderList::folderChanged, files, &FileList::setFolder);
    connect(files, &FileList::fileClicked, this, &MainWindow::decodeSelectedFile);
    connect(exitButton, &QPushButton::clicked, this, &QWidget::close);
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Only the first show moves the focus to the panel; a later one leaves it where it was.
    if (!std::exchange(shownOnce, true))
        panel->setFocus();
}

QString MainWindow::selectedPath() const
{
    // Does not check for a selection: without one the text ends in the separator and names the
    // folder itself.
    return files->folderText() + QDir::separator() + files->fileNameText();
}

void MainWindow::openDrive(const QString& root)
{
    // The drive box already shows the new choice at this point, so a refused move must set it back
    // to the drive of the folder still open.
    if (!folders->openFolder(root))
        drives->showDriveOf(folders->folder());
}

void MainWindow::decodeSelectedFile()
{
    // The window has no use for the reason: an unreadable file shows no plane.
    (void)decodePlaneFile(QFile::encodeName(files->folderText()).toStdString(),
                          QFile::encodeName(files->fileNameText()).toStdString(), planeSheet,
                          localeDecimalSeparator());
    showSheet();
}

void MainWindow::showSheet()
{
    // Each field is a pointer to a member of PlaneSheet, so the loop needs no knowledge of the
    // single fields.
    for (const auto& [label, field] : sheetLabels)
        label->setText(QString::fromStdString(planeSheet.*field));
}

void MainWindow::deleteSelectedFile()
{
    // Taken once, before the question, so that the file named in the box is the one deleted. The
    // warning needs it too, after refresh has dropped the selection.
    const QString path = selectedPath();
    if (MessageBox::askYesNo(this, "Delete: " + path) != QMessageBox::Yes)
        return;
    const QFileInfo info(path);
    QString failure;
    // A link passes even if its target is gone or is a folder, which isFile alone would refuse
    // because it follows links. With nothing selected the path is the folder's own, which gives
    // the first message.
    if (!info.isSymLink() && !info.isFile()) {
        failure = info.exists() ? "it is a folder, not a file." : "there is no such file.";
    } else if (QFile file(path); !file.remove()) {
        failure = file.errorString();
    }
    // Done after a failure too, since the file may have vanished meanwhile, and before the
    // warning, so that the list is up to date behind the box.
    files->refresh();
    if (!failure.isEmpty())
        MessageBox::warn(this, QString("Cannot delete %1: %2").arg(path, failure));
}

// Key preview: "n" and "." ask to delete the selected file, whichever control
// has the focus; the key then goes on to that control as usual. Each key
// reaches the window's platform window once, before any widget sees it.
bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A message box has a platform window of its own, so an "n" typed there does not start a
    // second deletion.
    if (event->type() == QEvent::KeyPress && watched == windowHandle()) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        // The text includes the effect of Shift, so a capital "N" does not match.
        if (text == "n" || text == ".")
            deleteSelectedFile();
    }
    return QMainWindow::eventFilter(watched, event);
}
