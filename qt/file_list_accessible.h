#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// The accessible interface of a FileList: a list whose children are its rows,
// each named by its shown text, selectable, with the list's selection; other
// objects get none from here.
QAccessibleInterface* accessibleFileList(const QString& className, QObject* object);
