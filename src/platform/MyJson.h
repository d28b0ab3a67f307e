// The payload type of analytics events: a JSON object with string keys and
// integer, boolean and text values. Object keys are kept sorted, so two payloads
// with the same values compare and print the same whatever the order they were
// set in.
#pragma once

#include <nlohmann/json.hpp>

using MyJson = nlohmann::json;
