/*
 * Runs the encoder as a child process and blocks until it ends, turning a failed start, wait or
 * exit into an error text.
 */
#include "Mp3.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <vector>

extern char** environ;

namespace sky::sound {

bool encodeMp3(const std::string& lame, const std::string& wavFile, const std::string& mp3File,
               std::string& error) {
    std::vector<std::string> args = {lame, "--quiet", "-m", "m", "--cbr", "-b", "96", wavFile, mp3File};
    // Points into the strings of args, so args must not change before the spawn.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int started = posix_spawnp(&pid, lame.c_str(), nullptr, nullptr, argv.data(), environ);
    // posix_spawnp returns the error number itself, so errno is not read here.
    if (started != 0) {
        error = "cannot start the MP3 encoder \"" + lame + "\" (" + std::strerror(started) +
                "); scripts/setup-deps installs it (package lame)";
        return false;
    }
    int status = 0;
    // A signal may interrupt the wait; EINTR just waits again.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            error = "lost the MP3 encoder while it wrote " + mp3File;
            return false;
        }
    }
    // Death by a signal has no exit code, so WIFEXITED is tested first.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = "the MP3 encoder \"" + lame + "\" failed on " + wavFile;
        return false;
    }
    return true;
}

}  // namespace sky::sound
