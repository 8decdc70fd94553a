// The way almanacco-cli's output reaches its file descriptor, and what the tool
// says when it cannot get there.
#pragma once

#include <array>
#include <streambuf>
#include <string>

#include "errore_scrittura.h"  // causa_errore_scrittura, for the tool's messages

namespace almanacco {

// A buffer that writes to a file descriptor with write(2) and keeps the errno
// of the first write that failed. After a failure it takes nothing more, so
// the stream over it goes bad and stays bad. A descriptor that is closed when
// the buffer is made counts as failing with EBADF at its first write: nothing
// meant for it can land in a file that takes its number later.
class BufferDescrittore : public std::streambuf {
public:
    explicit BufferDescrittore(int descrittore);
    ~BufferDescrittore() override;
    BufferDescrittore(const BufferDescrittore&) = delete;
    BufferDescrittore& operator=(const BufferDescrittore&) = delete;

    // The errno of the first failed write; 0 while every write has succeeded.
    int errore() const { return errore_; }

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

private:
    bool svuota();
    bool scrivi(const char* s, size_t n);

    int descrittore_;
    bool chiuso_;  // closed before the first write
    int errore_ = 0;
    std::array<char, 8192> spazio_{};
};

}  // namespace almanacco
