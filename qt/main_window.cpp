#include "main_window.h"

#include "browser_lists.h"
#include "busy_cursor.h"
#include "decode_pass.h"
#include "file_system.h"
#include "folder_watch.h"
#include "message_box.h"
#include "uri_list.h"
#include "version.h"
#include "window_layout.h"
#include "window_style.h"
#include "window_title.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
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
    const int left = pixels(std::min(line.x1, line.x2));
    const int top = pixels(std::min(line.y1, line.y2));
    return {left, top, pixels(std::abs(line.x2 - line.x1)) + lineWidth, pixels(std::abs(line.y2 - line.y1)) + lineWidth};
}

void paint(QWidget* widget, QRgb background)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, background);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

std::string localeDecimalSeparator()
{
    return QLocale::system().decimalPoint().toStdString();
}

QString reasonOf(const std::error_code& error)
{
    return QString::fromStdString(error.message());
}

QString deletionFailure(const std::error_code& error)
{
    if (error == platform::FileSystemError::isFolder)
        return "it is a folder, not a file.";
    if (error == std::errc::no_such_file_or_directory)
        return "there is no such file.";
    return reasonOf(error);
}

// The name under which a folder that cannot be read anew is known, if any.
std::string startFolderName(const std::string& current)
{
    if (!current.empty())
        return current;
    const QByteArray shellFolder = qgetenv("PWD");
    return shellFolder.startsWith('/') ? shellFolder.toStdString() : std::string();
}

}  // namespace

MainWindow::MainWindow(const std::optional<std::string>& startPath, QWidget* parent) : QMainWindow(parent)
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
    buildSheet(surface);
    buildPanel(surface);
    buildCopy(surface);

    // The client area below the menu bar has a fixed size and place.
    const int menuHeight = menuBar()->sizeHint().height();
    setFixedSize(pixels(clientWidth), pixels(clientHeight) + menuHeight);
    setGeometry(QRect(QPoint(pixels(clientLeftOnScreen), pixels(clientTopOnScreen) - menuHeight), size()));

    setAcceptDrops(true);
    folderWatch = new FolderWatch(this);
    connect(folderWatch, &FolderWatch::changed, this, &MainWindow::rereadFolder);
    start(startPath);

    findChild<QLabel*>("lblVersion2")->setText(QString("Version ") + programVersionText);
    qApp->installEventFilter(this);
}

MainWindow::~MainWindow()
{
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
        if (row.field)
            sheetLabels.emplace_back(label, row.field);
    }
    showSheet();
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

    setTabOrder(panel, files);
    setTabOrder(files, folders);
    setTabOrder(folders, drives);
    setTabOrder(drives, exitButton);

    connect(drives, &DriveList::driveChanged, this, &MainWindow::openDrive);
    connect(folders, &FolderList::folderOpened, this, &MainWindow::openFolder);
    connect(files, &FileList::fileClicked, this, &MainWindow::decodeSelectedFile);
    connect(exitButton, &QPushButton::clicked, this, &QWidget::close);
}

// Ctrl+C anywhere in the window, and the context menu of the sheet's surface
// and labels; the browser panel has no context menu.
void MainWindow::buildCopy(QWidget* surface)
{
    auto* copyAction = new QAction("Copy sheet", this);
    copyAction->setObjectName("copySheet");
    copyAction->setShortcut(QKeySequence::Copy);
    addAction(copyAction);
    connect(copyAction, &QAction::triggered, this, &MainWindow::copySheet);

    sheetMenu = new QMenu(this);
    sheetMenu->setFont(windowFont());
    sheetMenu->addAction(copyAction);
    surface->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(surface, &QWidget::customContextMenuRequested, this,
            [this, surface](const QPoint& place) { sheetMenu->popup(surface->mapToGlobal(place)); });
    panel->setContextMenuPolicy(Qt::PreventContextMenu);
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!std::exchange(shownOnce, true)) {
        panel->setFocus();
        // What went wrong at the start is told over the window, once it shows.
        if (!startWarnings.isEmpty())
            QTimer::singleShot(0, this, [this] {
                for (const QString& text : std::exchange(startWarnings, {}))
                    MessageBox::warn(this, text);
            });
    }
}

void MainWindow::warn(const QString& text)
{
    if (shownOnce)
        MessageBox::warn(this, text);
    else
        startWarnings.append(text);
}

std::string MainWindow::selectedPath() const
{
    return platform::joinPath(files->folder(), files->fileName());
}

// Without a start path, or when it cannot be opened, the lists start in the
// current folder. When that cannot be listed, they start in the home folder,
// else the root, and one warning says so.
void MainWindow::start(const std::optional<std::string>& startPath)
{
    if (startPath && openPath(*startPath))
        return;
    BusyCursor busy;
    std::string current;
    FolderContents contents;
    std::error_code error = platform::currentFolder(current);
    if (!error)
        error = readWatched(current, contents, busy);
    if (!error) {
        showFolder(current, std::move(contents));
        drives->showDriveOf(current);
        return;
    }
    std::string fallback = platform::rootFolder();
    contents = {};
    for (const std::string& candidate : {platform::homeFolder(), platform::rootFolder()}) {
        std::string absolute;
        FolderContents found;
        if (!platform::absolutePath(candidate, absolute) && !readWatched(absolute, found, busy)) {
            fallback = std::move(absolute);
            contents = std::move(found);
            break;
        }
    }
    showFolder(fallback, std::move(contents));
    drives->showDriveOf(fallback);
    const std::string gone = startFolderName(current);
    warn(QString("Cannot open the start folder%1: %2. The lists show %3.")
             .arg(gone.empty() ? QString() : " " + shownText(gone), reasonOf(error), shownText(fallback)));
}

bool MainWindow::openPath(const std::string& path)
{
    std::string absolute;
    auto kind = platform::EntryKind::other;
    std::error_code error = platform::absolutePath(path, absolute);
    if (!error)
        error = platform::entryKind(absolute, kind);
    if (!error && kind == platform::EntryKind::other)
        error = platform::FileSystemError::notRegularFile;
    const bool isFile = kind == platform::EntryKind::file;
    const std::string folder(isFile ? platform::parentFolder(absolute) : std::string_view(absolute));
    const std::string_view name = isFile ? platform::lastName(absolute) : std::string_view();

    BusyCursor busy;
    FolderContents contents;
    if (!error)
        error = readWatched(folder, contents, busy);
    QString failure = error ? reasonOf(error) : QString();
    if (!error && isFile && contents.files.find(name) == contents.files.size())
        failure = "the file list leaves hidden and system files out.";
    if (!failure.isEmpty()) {
        warn(QString("Cannot open %1: %2").arg(shownText(path), failure));
        return false;
    }
    showFolder(folder, std::move(contents));
    drives->showDriveOf(folder);
    if (isFile)
        files->selectFile(name);
    return true;
}

bool MainWindow::openFolder(const std::string& folder)
{
    if (folder == files->folder()) {
        rereadFolder();
        return true;
    }
    BusyCursor busy;
    FolderContents contents;
    if (const std::error_code error = readWatched(folder, contents, busy)) {
        warn(QString("Cannot open %1: %2").arg(shownText(folder), reasonOf(error)));
        return false;
    }
    showFolder(folder, std::move(contents));
    return true;
}

// The watch starts before the read, so that no change after the read goes
// untold; when the read fails, the shown folder is watched again.
std::error_code MainWindow::readWatched(const std::string& folder, FolderContents& contents, BusyCursor& busy)
{
    folderWatch->watch(folder);
    const std::error_code error = readFolder(folder, contents, [&busy] { busy.tick(); });
    if (error && folder != files->folder())
        folderWatch->watch(files->folder());
    return error;
}

void MainWindow::showFolder(const std::string& folder, FolderContents contents)
{
    folders->setFolders(folder, contents.folders);
    files->setFiles(folder, std::move(contents.files));
}

void MainWindow::rereadFolder()
{
    BusyCursor busy;
    QElapsedTimer clock;
    clock.start();
    FolderContents contents;
    // A folder that has gone lists nothing.
    (void)readWatched(files->folder(), contents, busy);
    folders->updateFolders(contents.folders);
    files->updateFiles(std::move(contents.files));
    folderWatch->setReadTime(std::chrono::milliseconds(clock.elapsed()));
}

void MainWindow::openDrive(const std::string& root)
{
    if (!openFolder(root))
        drives->showDriveOf(folders->folder());
}

// A file or folder dropped from a file manager opens as a start path does.
void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (firstLocalPath(event->mimeData()->data("text/uri-list")))
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event)
{
    const std::optional<std::string> path = firstLocalPath(event->mimeData()->data("text/uri-list"));
    if (!path)
        return;
    event->acceptProposedAction();
    // Opened once the drop has ended, so that a warning box does not keep the
    // file manager waiting.
    QTimer::singleShot(0, this, [this, path] { openPath(*path); });
}

// A file that cannot be read shows no plane; the title box's tooltip gives the reason.
void MainWindow::decodeSelectedFile()
{
    const std::string separator = localeDecimalSeparator();
    PlaneReading reading;
    (void)decodePlaneFile(files->folder(), files->fileName(), planeSheet, reading, separator);
    origins.record(selectedPath(), files->fileName(), reading, separator);
    showSheet();
}

void MainWindow::showSheet()
{
    for (const auto& [label, field] : sheetLabels) {
        label->setText(QString::fromStdString(planeSheet.*field));
        label->setToolTip(plainToolTip(origins.originOf(field)));
    }
}

void MainWindow::copySheet()
{
    QGuiApplication::clipboard()->setText(QString::fromStdString(origins.copyText(planeSheet)));
}

void MainWindow::deleteSelectedFile()
{
    const std::string path = selectedPath();
    if (MessageBox::askYesNo(this, "Delete: " + shownText(path)) != QMessageBox::Yes)
        return;
    // Exactly the entry that the box names: never a folder, never what a link leads to.
    std::error_code error;
    folderWatch->withoutTelling([&] { error = platform::removeFile(path); });
    rereadFolder();
    if (error)
        warn(QString("Cannot delete %1: %2").arg(shownText(path), deletionFailure(error)));
}

// Key preview: "n" and "." ask to delete the selected file, whichever control
// has the focus; the key then goes on to that control as usual. Each key
// reaches the window's platform window once, before any widget sees it.
bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched == windowHandle()) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if (text == "n" || text == ".")
            deleteSelectedFile();
    }
    return QMainWindow::eventFilter(watched, event);
}
