#include "uri_list.h"

#include <QList>

#include <algorithm>
#include <climits>
#include <string_view>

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

// True when a percent-encoded byte of path stands for a separator, which no
// name can hold: such a URL names no file.
bool encodesSeparator(const QByteArray& path)
{
    const QByteArray lower = path.toLower();
#ifdef _WIN32
    if (lower.contains("%5c"))
        return true;
#endif
    return lower.contains("%2f");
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

// True when the system takes no path as long as path.
bool isTooLong(std::string_view path)
{
#ifdef _WIN32
    // 32,767 UTF-16 code units: a WTF-8 sequence of four bytes is two, any other one.
    const auto units = std::ranges::count_if(path, [](char c) { return (c & 0xC0) != 0x80; }) +
                       std::ranges::count_if(path, [](char c) { return (c & 0xF8) == 0xF0; });
    return units > 32767;
#else
    return path.size() >= PATH_MAX;  // PATH_MAX counts the NUL at the end
#endif
}

}  // namespace

std::optional<std::string> firstLocalPath(const QByteArray& uriList)
{
    for (const QByteArray& line : uriList.split('\n')) {
        const QByteArray uri = line.trimmed();
        if (uri.isEmpty() || uri.startsWith('#'))
            continue;
        const std::optional<QByteArray> encoded = encodedLocalPath(uri);
        if (!encoded || encodesSeparator(*encoded))
            continue;
        const QByteArray decoded = QByteArray::fromPercentEncoding(*encoded);
        if (decoded.contains('\0'))
            continue;
        std::string path = systemPath(decoded);
        if (!isTooLong(path))
            return path;
    }
    return std::nullopt;
}
