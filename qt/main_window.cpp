#include "main_window.h"

#include "accessible_interfaces.h"
#include "accessible_texts.h"
#include "browser_lists.h"
#include "message_box.h"
#include "uri_list.h"
#include "version.h"
#include "window_layout.h"
#include "window_style.h"
#include "window_title.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QSocketNotifier>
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

// A tooltip that looks like markup is shown as rich text: escaped, and kept
// from wrapping, it shows as written.
QString plainToolTip(const std::string& text)
{
    return "<p style='white-space:pre'>" + QString::fromStdString(text).toHtmlEscaped().replace('\n', "<br>") + "</p>";
}

}  // namespace

MainWindow::MainWindow(const std::optional<std::string>& startPath, QWidget* parent)
    : QMainWindow(parent), core(*this, localeDecimalSeparator())
{
    installAccessibleInterfaces();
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
    wakeTimer.setSingleShot(true);
    connect(&wakeTimer, &QTimer::timeout, this, [this] { core.wake(); });
    core.start(startPath);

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

    files = new FileList(core, panel);
    files->setObjectName("File1");
    files->setGeometry(boxRect(fileListBox));
    folders = new FolderList(core, panel);
    folders->setObjectName("Dir1");
    folders->setGeometry(boxRect(folderListBox));
    drives = new DriveList(core, panel);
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

    for (const ControlText& text : controlTexts) {
        auto* control = panel->objectName() == text.control ? panel : panel->findChild<QWidget*>(text.control);
        control->setAccessibleName(text.name);
        control->setAccessibleDescription(text.description);
    }
    // Dir1's header is hidden, but assistive technology still reads it.
    folders->setHeaderLabel(folders->accessibleName());

    setTabOrder(panel, files);
    setTabOrder(files, folders);
    setTabOrder(folders, drives);
    setTabOrder(drives, exitButton);

    connect(drives, &DriveList::driveChosen, this, [this](std::size_t index) { core.chooseDrive(index); });
    connect(folders, &FolderList::folderOpened, this, [this](std::size_t row) { core.openFolderRow(row); });
    connect(files, &FileList::fileClicked, this, [this](std::size_t row) { core.selectFile(row); });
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
        QTimer::singleShot(0, this, [this] { core.windowShown(); });
    }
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
    QTimer::singleShot(0, this, [this, path] { core.openPath(*path); });
}

void MainWindow::showFiles(bool sameFolder)
{
    files->showFiles(sameFolder);
}

void MainWindow::showFileSelection()
{
    files->showSelection();
}

void MainWindow::showFileAdded(std::size_t row)
{
    files->showFileAdded(row);
}

void MainWindow::showFileRemoved(std::size_t row)
{
    files->showFileRemoved(row);
}

void MainWindow::showFolders(bool sameFolder)
{
    folders->showFolders(sameFolder);
}

void MainWindow::showFolderAdded(std::size_t row)
{
    folders->showFolderAdded(row);
}

void MainWindow::showFolderRemoved(std::size_t row)
{
    folders->showFolderRemoved(row);
}

void MainWindow::showDrive()
{
    drives->showDrive();
}

void MainWindow::showSheet()
{
    for (const auto& [label, field] : sheetLabels) {
        label->setText(QString::fromStdString(core.sheet().*field));
        const std::string toolTip = core.toolTip(field);
        label->setToolTip(plainToolTip(toolTip));
        setAccessibleTexts(label, QString::fromStdString(core.labelName(field)), QString::fromStdString(toolTip));
    }
    // File1 tells the plane once the decode's event has ended, so that a
    // screen reader hears it after the entry that the focus moved to.
    if (files && !std::exchange(planeToTell, true))
        QMetaObject::invokeMethod(this, &MainWindow::tellPlane, Qt::QueuedConnection);
}

// File1's description, and its selected row's, is the plane; it is told anew
// after every decode, the same plane again too: for the list, and for the row
// where a screen reader's focus stands.
void MainWindow::tellPlane()
{
    planeToTell = false;
    const QString description = QString::fromStdString(core.planeDescription());
    if (files->accessibleDescription() != description) {
        files->setAccessibleDescription(description);
    } else {
        QAccessibleEvent told(files, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&told);
    }
    if (const std::optional<std::size_t> row = core.selectedFile()) {
        QAccessibleEvent toldRow(files, QAccessible::DescriptionChanged);
        toldRow.setChild(static_cast<int>(*row));
        QAccessible::updateAccessibility(&toldRow);
    }
}

// Only what changed is set, since each change is told to assistive technology.
void MainWindow::setAccessibleTexts(QWidget* widget, const QString& name, const QString& description)
{
    if (widget->accessibleName() != name)
        widget->setAccessibleName(name);
    if (widget->accessibleDescription() != description)
        widget->setAccessibleDescription(description);
}

void MainWindow::showWaitCursor(bool shown)
{
    if (shown)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QGuiApplication::restoreOverrideCursor();
}

bool MainWindow::askYesNo(const std::string& text)
{
    return MessageBox::askYesNo(this, QString::fromStdString(text)) == QMessageBox::Yes;
}

void MainWindow::warn(const std::string& text)
{
    MessageBox::warn(this, QString::fromStdString(text));
}

void MainWindow::waitOn(std::intptr_t handle)
{
    delete std::exchange(changes, nullptr);
    if (handle < 0)
        return;
    changes = new QSocketNotifier(static_cast<qintptr>(handle), QSocketNotifier::Read, this);
    connect(changes, &QSocketNotifier::activated, this, [this] { core.takeFolderChanges(); });
}

void MainWindow::wakeAfter(std::chrono::milliseconds delay)
{
    wakeTimer.start(delay);
}

void MainWindow::copySheet()
{
    QGuiApplication::clipboard()->setText(QString::fromStdString(core.copyText()));
}

// Key preview: "n" and "." ask to delete the selected file, whichever control
// has the focus; the key then goes on to that control as usual. Each key
// reaches the window's platform window once, before any widget sees it.
bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched == windowHandle()) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        core.typeCharacter(text.toStdString());
    }
    if (event->type() == QEvent::KeyPress && watched == files)
        decodeAgainOnEnter(*static_cast<QKeyEvent*>(event));
    return QMainWindow::eventFilter(watched, event);
}

// Enter in File1 decodes the selected file again, as a click on it does.
void MainWindow::decodeAgainOnEnter(const QKeyEvent& key)
{
    const std::optional<std::size_t> selected = core.selectedFile();
    const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    if (selected && enter && !(key.modifiers() & ~Qt::KeypadModifier))
        core.selectFile(*selected);
}
