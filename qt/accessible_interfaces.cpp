#include "accessible_interfaces.h"

#include "browser_lists.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QFrame>

namespace {

// Drive1: named by its accessible name, its value the drive shown, its one
// child the list that drops down, which its actions open and close.
class DriveListInterface : public QAccessibleWidget {
public:
    explicit DriveListInterface(QComboBox* drives) : QAccessibleWidget(drives, QAccessible::ComboBox) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return drives()->currentText();
        return QAccessibleWidget::text(kind);
    }

    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 ? QAccessible::queryAccessibleInterface(drives()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && child->object() == drives()->view() ? 0 : -1;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QStringList actionNames() const override
    {
        return QAccessibleWidget::actionNames() << showMenuAction() << pressAction();
    }
    void doAction(const QString& action) override
    {
        if (action != showMenuAction() && action != pressAction())
            return QAccessibleWidget::doAction(action);
        if (drives()->view()->isVisible())
            drives()->hidePopup();
        else
            drives()->showPopup();
    }

private:
    QComboBox* drives() const { return static_cast<QComboBox*>(widget()); }
};

QAccessibleInterface* windowInterfaces(const QString& className, QObject* object)
{
    if (className == QLatin1String(DriveList::staticMetaObject.className()))
        return new DriveListInterface(static_cast<DriveList*>(object));
    // The panel is a plain frame, known by its name, which it has before it first shows.
    if (className == QLatin1String("QFrame") && object->objectName() == QLatin1String("Pic1"))
        return new QAccessibleWidget(static_cast<QFrame*>(object), QAccessible::Pane);
    return nullptr;
}

}  // namespace

void installAccessibleInterfaces()
{
    static const bool installed = (QAccessible::installFactory(windowInterfaces), true);
    (void)installed;
}
