#include "uri_list.h"

#include <QList>

namespace {

// The path of a file: URL on this machine, still percent-encoded, or nothing.
std::optional<QByteArray> encodedLocalPath(const QByteArray& uri)
{
    const qsizetype colon = uri.indexOf(':');
    if (colon < 0 || uri.left(colon).compare("file", Qt::CaseInsensitive) != 0)
        return std::nullopt;
    QByteArray rest = uri.mid(colon + 1);
    if (rest.startsWith("//")) {
        const qsizetype pathStart = rest.indexOf('/', 2);
        const QByteArray host = rest.mid(2, pathStart < 0 ? -1 : pathStart - 2);
        if (!host.isEmpty() && host.compare("localhost", Qt::CaseInsensitive) != 0)
            return std::nullopt;
        rest = pathStart < 0 ? QByteArray() : rest.mid(pathStart);
    }
    // A query or fragment is no part of the path.
    if (const qsizetype end = rest.indexOf('?'); end >= 0)
        rest.truncate(end);
    if (const qsizetype end = rest.indexOf('#'); end >= 0)
        rest.truncate(end);
    if (!rest.startsWith('/'))
        return std::nullopt;
    return rest;
}

// The system's own form of a URL's path: on Windows /C:/x is C:\x.
std::string systemPath(QByteArray path)
{
#ifdef _WIN32
    if (path.size() >= 3 && path[2] == ':')
        path.remove(0, 1);
    path.replace('/', '\\');
#endif
    return path.toStdString();
}

}  // namespace

std::optional<std::string> firstLocalPath(const QByteArray& uriList)
{
    for (const QByteArray& line : uriList.split('\n')) {
        const QByteArray uri = line.trimmed();
        if (uri.isEmpty() || uri.startsWith('#'))
            continue;
        const std::optional<QByteArray> encoded = encodedLocalPath(uri);
        if (!encoded)
            continue;
        const QByteArray path = QByteArray::fromPercentEncoding(*encoded);
        if (!path.contains('\0'))
            return systemPath(path);
    }
    return std::nullopt;
}
