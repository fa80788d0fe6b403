#pragma once

#include <QByteArray>

#include <optional>
#include <string>

// The local path of the first file: URL of a text/uri-list (RFC 2483), as the
// exact bytes that its percent-encoding gives; nothing when there is none.
std::optional<std::string> firstLocalPath(const QByteArray& uriList);
