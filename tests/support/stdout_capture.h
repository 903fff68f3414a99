#pragma once

#include <QStringList>
#include <QTemporaryFile>

namespace zazo::test {

// Sends the process's standard output to a file while it lives, so a test can read the
// lines the program logged. Only lines starting with ">>> " are the program's own; the
// rest (test reports) is passed on to the real output when the capture ends.
class StdoutCapture {
public:
    StdoutCapture();
    ~StdoutCapture();
    StdoutCapture(const StdoutCapture &) = delete;
    StdoutCapture &operator=(const StdoutCapture &) = delete;

    // The program's log lines written so far (">>> [Component] …").
    QStringList logLines() const;

private:
    QTemporaryFile file_;
    int savedFd_ = -1;
};

} // namespace zazo::test
