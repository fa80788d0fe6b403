#pragma once

#include <QByteArray>

#include <optional>
#include <string>

// The local path of the first file: URL of a text/uri-list (RFC 2483) that
// names a file, as the exact bytes that its percent-encoding gives; nothing
// when there is none. A URL names no file when a percent-encoded byte of its
// path is a separator (%2F; on Windows %5C too) or NUL, or when its path is
// longer than the system takes (on Linux PATH_MAX, 4,096 bytes with the NUL).
std::optional<std::string> firstLocalPath(const QByteArray& uriList);
