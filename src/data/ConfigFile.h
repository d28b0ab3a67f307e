// The one way every configuration file under "config/" is read: the whole file
// through the shared file reader, parsed as strict JSON (no comments, no
// trailing commas, valid UTF-8; a leading UTF-8 byte order mark is allowed) at
// any depth of nesting. Files are read once, at start, never written.
//
// A missing file or a text that does not parse is reported once (one logged
// line naming the file) and leaves the document null, which every reader
// treats as having no entries.
//
// Thread rule: game thread, during start-up.
#pragma once

#include <rapidjson/document.h>

#include <string>

/// Reads "config/" + `fileName` into `doc`; false (doc null) when it is missing or bad.
bool readConfigFile(const std::string& fileName, rapidjson::Document& doc);

/// Parses `text` into `doc`; `what` names the source in the report. False (doc
/// null) when the text is empty or not strict JSON.
bool parseConfigText(const std::string& what, const std::string& text, rapidjson::Document& doc);
