// The headless host run as a program, as a newcomer or CI types it.
// SKY_HEADLESS_EXE names the program (a compile definition of the test
// executable).
#pragma once

#include <string>

#include "ProgramRun.h"

namespace skytest {

/// `environment`: "NAME=value ..." set for the run alone.
inline Outcome runHeadless(const std::string& args, const std::string& environment = std::string()) {
    return runCommand(environment + " " + std::string(SKY_HEADLESS_EXE) + " " + args);
}

}  // namespace skytest
